#pragma once
// The about box: the program's title, version, description and platform notice, from the
// program's own version information. OK is both the default and the cancel button.
// There is no System Information tool here: its button says so.
#include <QDialog>
#include <memory>

namespace Ui { class frmAbout; }

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // Starts the System Information tool or tells that it is unavailable.
    void StartSysInfo();
    // Reads a text value of the system's settings registry into value. There is no registry on
    // this platform: value is emptied and the result is false.
    static bool GetKeyValue(long root, const QString& keyPath, const QString& valueName, QString& value);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::frmAbout> ui;
};
