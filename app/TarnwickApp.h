#pragma once
// Start-up and the main window's life for the running program.
#include <QApplication>

class frmCommittee;

class TarnwickApp : public QApplication {
    Q_OBJECT
public:
    TarnwickApp(int& argc, char** argv);
    // No exception may cross the event loop: one that escapes a handler is shown, and the program goes on.
    bool notify(QObject* receiver, QEvent* e) override;

    // Installs the Qt services and the start-up hooks.
    static void installServices();
    static void installStartupHooks();
    static frmCommittee* mainWindow();
    static void releaseMainWindow();
    // The end of a run: the windows and the shared objects go, and after a start that opened the
    // books, their side files are folded into the data file so that it alone is the whole book.
    static void endRun(bool booksOpened);
};
