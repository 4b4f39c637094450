/*
 * Renders one registered window to a PNG without touching the program's own data. screenshotMain
 * copies a data file into a temporary program folder, opens two connections, builds the window,
 * grabs it and saves the picture. A scene from scenes() can take part at three points: properties
 * before the window is made, created before its Load, loaded after it. The exit code is 0 for a
 * saved picture, 1 for a failure on the way and 2 for wrong arguments.
 */
#include "SqliteConnection.h"
#include "ScreenshotWindows.h"

#include "AppError.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "ProgramWindows.h"
#include "ReportEngines.h"
#include "clsComment.h"
#include "modGlobal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace tw::tools {

const Scenes& scenes()
{
    // Built on the first call and shared by the later ones, so the iterators taken in
    // screenshotMain stay valid.
    static const Scenes s = [] {
        Scenes all;
        addShellScenes(all);
        addNameBookScenes(all);
        addCommitteeScenes(all);
        addReportScenes(all);
        addTransactionScenes(all);
        addCalendarScenes(all);
        addReceiptScenes(all);
        addExpenditureScenes(all);
        addFilingScenes(all);
        return all;
    }();
    return s;
}

int screenshotMain(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tw::db::RegisterSqliteBackend();
    ProgramWindows::Register();
    ReportEngines::Install();
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: screenshot WINDOW OUT.png [DATAFILE] [TAB]\nwindows:");
        for (const QString& name : windows().names())
            std::fprintf(stderr, " %s", qPrintable(name));
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (!windows().has(args[1])) {
        std::fprintf(stderr, "unknown window %s\n", qPrintable(args[1]));
        return 2;
    }
    // A program folder of its own, so the real books are never touched.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dbs"));
    const QString programDir = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalFilePath();
    const QString tpl = programDir + QStringLiteral("/dbs/tw_data_empty.mdb");
    QFile::copy(tpl, dir.path() + QStringLiteral("/dbs/tw_data_empty.mdb"));
    // An empty third argument also selects the template, so a tab can be given without a data
    // file: WINDOW OUT.png "" 2.
    const QString source = args.size() > 3 && !args[3].isEmpty() ? args[3] : tpl;
    if (!QFile::copy(source, dir.path() + QStringLiteral("/dbs/tw_data.mdb"))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    // QFile::copy carries the permissions over, so a read-only source would give a data file the
    // scenes could not write their rows to.
    QFile::setPermissions(dir.path() + QStringLiteral("/dbs/tw_data.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(programDir + QStringLiteral("/Tarnwick.html"), dir.path() + QStringLiteral("/Tarnwick.html"));
    ProgramPaths::overrideFolder(dir.path());
    auto boxes = std::make_unique<ui::ScriptedMessageService>();
    // The service takes over ownership; this plain pointer remains for reading the recorded boxes
    // after the grab.
    ui::ScriptedMessageService* shownBoxes = boxes.get();
    ui::setMessageService(std::move(boxes));
    modGlobal::gUpperCaseInput = true;
    // The shared note object, as the main window makes it.
    modGlobal::gComment = std::make_shared<clsComment>();
    if (!modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true)
        || !modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false)) {
        std::fprintf(stderr, "cannot open the data file\n");
        return 1;
    }
    const QString tab = args.size() > 4 ? args[4] : QString();
    QWidget* w = nullptr;
    try {
        const auto scene = scenes().find(args[1]);
        // The callback may write sample rows and return their keys, so it has to run before the
        // window is created.
        const WindowProperties props =
            scene != scenes().end() && scene->second.properties ? scene->second.properties(tab) : WindowProperties();
        w = qobject_cast<QWidget*>(windows().create(args[1], props, nullptr).release());
        if (w && scene != scenes().end() && scene->second.created)
            scene->second.created(*w, tab);
        // Load is found by name through the meta-object, so windows without one are simply shown
        // as created.
        if (w && w->metaObject()->indexOfMethod("Load()") >= 0)
            QMetaObject::invokeMethod(w, "Load");
        if (w && scene != scenes().end() && scene->second.loaded)
            scene->second.loaded(*w, tab);
    } catch (...) {
        std::fprintf(stderr, "%s\n", qPrintable(tw::currentError().description));
    }
    if (!w) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    if (!tab.isEmpty())
        if (auto* tabs = w->findChild<QTabWidget*>())
            tabs->setCurrentIndex(tab.toInt());
    w->show();
    w->adjustSize();
    // Handling one event can post others, such as layout and paint requests, so several rounds run
    // before the grab.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QPixmap shot = w->grab();
    // A box the window showed while opening is worth knowing of: the picture may not be what was meant.
    for (const auto& box : shownBoxes->shown)
        std::fprintf(stderr, "box \"%s\": %s\n", qPrintable(box.title), qPrintable(box.text));
    // The result is only kept here, so that the window and the globals are released before a
    // failed write is reported.
    const bool saved = shot.save(args[2], "PNG");
    delete w;
    modGlobal::ReleaseGlobals();
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}

}
