#include "DialogRunner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace tw::ui {

namespace {
std::unique_ptr<DialogRunner>& slot()
{
    static std::unique_ptr<DialogRunner> r = std::make_unique<QtDialogRunner>();
    return r;
}
}

DialogRunner& dialogs() { return *slot(); }

void setDialogRunner(std::unique_ptr<DialogRunner> r)
{
    slot() = r ? std::move(r) : std::make_unique<QtDialogRunner>();
}

int runModal(QDialog& dlg) { return dialogs().runModal(dlg); }

int QtDialogRunner::runModal(QDialog& dlg) { return dlg.exec(); }

int ScriptedDialogRunner::runModal(QDialog& dlg)
{
    opened.push_back(dlg.objectName());
    // A modal dialog has the keyboard while it is open, and gives it back to the window below it.
    QPointer<QWidget> below = QApplication::activeWindow();
    dlg.setModal(true);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.activateWindow();
    QCoreApplication::processEvents();
    QPointer<QDialog> shown(&dlg);
    auto it = handlers.find(dlg.objectName());
    if (it != handlers.end() && !it->second.empty()) {
        Handler h = it->second.front();
        if (it->second.size() > 1)
            it->second.erase(it->second.begin());
        h(dlg);
    }
    // A dialog that went while it was shown (its owner taken away) is not closed again.
    if (!shown)
        return QDialog::Rejected;
    if (dlg.isVisible())
        dlg.close();   // the close box
    if (below && below->isVisible()) {
        QApplication::setActiveWindow(below);
        QCoreApplication::processEvents();
    }
    return dlg.result();
}

}
