#pragma once
// A push button whose caption wraps onto as many lines as its width needs, as the report list's
// buttons carry long captions ("A&mend Report [Submitted]") on narrow faces. The caption stays the
// button's text: its access key, its accessible name and findChild by text work as on any button.
#include <QPushButton>

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;
};
