#pragma once
// Showing a window modal goes through this service, so tests can drive the dialogs a window opens.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDialog;

namespace tw::ui {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows dlg modal and returns its result code when it closed.
    virtual int runModal(QDialog& dlg) = 0;
};

class QtDialogRunner : public DialogRunner {
public:
    int runModal(QDialog& dlg) override;
};

// Tests: the handler registered for the dialog's objectName drives it (types, clicks) while it is
// shown; a dialog still open after its handler is closed with the close box. Each run is logged.
class ScriptedDialogRunner : public DialogRunner {
public:
    using Handler = std::function<void(QDialog&)>;
    int runModal(QDialog& dlg) override;

    void on(const QString& objectName, Handler h) { handlers[objectName].push_back(std::move(h)); }
    std::map<QString, std::vector<Handler>> handlers;   // used in order; the last one stays
    std::vector<QString> opened;                        // objectNames, in order
};

DialogRunner& dialogs();
void setDialogRunner(std::unique_ptr<DialogRunner> r);

// Shows dlg modal through the installed runner.
int runModal(QDialog& dlg);

}
