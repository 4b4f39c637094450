#pragma once
// The main window: the committee chooser, the current committee's reports and the menus.
#include <QMainWindow>
#include <memory>

namespace Ui { class frmCommittee; }

class frmCommittee : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCommittee(QWidget* parent = nullptr);
    ~frmCommittee() override;

    // The window's loading: fills the chooser and the report list.
    void Load();
    bool isLoadedWindow() const { return loaded_; }
    // The activation step; also called after every modal window it opened has closed.
    void onActivated();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::frmCommittee> ui;
    bool loaded_ = false;
};
