#pragma once
// The wait window: a caption and one text, shown without blocking while long work runs.
#include <QDialog>
#include <memory>

class QLabel;
namespace Ui { class frmMessage; }

class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);
    ~frmMessage() override;

    QLabel* lblMessage() const;
    void setMessage(const QString& caption, const QString& text);
    // Shows the window and lets it paint once before the caller's work starts.
    void showAndPaint();

    // Every wait window shown in this run, caption and text, for those who check (tests).
    struct Shown { QString caption; QString text; };
    static std::vector<Shown>& log();

private:
    std::unique_ptr<Ui::frmMessage> ui;
};
