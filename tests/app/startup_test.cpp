// Start-up: the data file from the template, the silent ends, the error box, one instance.
#include "AppError.h"
#include "DatabaseCompaction.h"
#include "ProgramWindows.h"
#include "ProgramPaths.h"
#include "SingleInstance.h"
#include "TarnwickApp.h"
#include "ProgramFixture.h"
#include "frmCommittee.h"
#include "frmMessage.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Runs modGlobal::Main() inside the fixture's folder after arranging the data file, the template
// or the folder's permissions, and judges the start by its return value, the boxes shown and the
// files left behind. A refused start returns false and must neither create a data file nor alter
// the one that is there. A failed upgrade is different: it is reported, yet the start succeeds.
// One test replaces the upgrade and the showing of the window through start-up hooks, and tables()
// looks into a file without using the program's own connections.
class Startup : public twtest::ProgramFixture {
protected:
    // The names are sorted so that two files can be compared directly. A file that cannot be
    // opened gives an empty list, which is why the existence of the data file is checked
    // separately.
    QStringList tables(const QString& file)
    {
        QStringList out;
        sqlite3* db = nullptr;
        // Read-only without the create flag, so looking at a missing file does not make one.
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name", -1, &st, nullptr);
        // SQLite's text pointer lasts only until the next step, so each name is copied into a
        // QString at once.
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(Startup, OnlyTheTemplateMakesTheDataFileAndOpensTheWindow)
{
    ASSERT_TRUE(modGlobal::Main());
    EXPECT_TRUE(QFile::exists(dataFile()));
    // The copy is written under this temporary name, which must be gone once the data file is in
    // place.
    EXPECT_FALSE(QFile::exists(dataFile() + ".tmp"));
    EXPECT_EQ(tables(dataFile()), tables(templateFile()));
    frmCommittee* w = TarnwickApp::mainWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tarnwick [QV]");
    EXPECT_TRUE(modGlobal::gDBConnection1 && modGlobal::gDBConnection2);
    EXPECT_TRUE(modGlobal::gUpperCaseInput);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // back() on an empty log would be undefined, hence the assertion first.
    ASSERT_FALSE(frmMessage::log().empty());
    EXPECT_EQ(frmMessage::log().back().caption, "Tarnwick");
    EXPECT_EQ(frmMessage::log().back().text, "\r\n\r\nLoading...");
}

TEST_F(Startup, NeitherFileEndsSilently)
{
    QFile::remove(templateFile());
    EXPECT_FALSE(modGlobal::Main());
    EXPECT_FALSE(TarnwickApp::mainWindow());
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_FALSE(QFile::exists(dataFile()));
}

// Not a database at all: refused with a box that says so, and left as it is.
TEST_F(Startup, ADataFileThatIsNoDatabaseIsRefusedWithABox)
{
    QFile f(dataFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Without SQLite's file header these bytes make SQLite itself report "file is not a database",
    // the text looked for in the box.
    f.write(QByteArray(8192, 'z'));
    f.close();
    EXPECT_FALSE(modGlobal::Main());
    EXPECT_FALSE(TarnwickApp::mainWindow());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Data File Damaged");
    EXPECT_TRUE(boxes->shown[0].text.contains("file is not a database")) << boxes->shown[0].text.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(8192, 'z'));
    EXPECT_TRUE(tw::db::JournalFilesOf(dataFile()).isEmpty());
}

TEST_F(Startup, ACopyThatCannotBeWrittenShowsTheErrorBox)
{
    // The copy's temporary name is taken by a folder, as when the disk refuses the write.
    ASSERT_TRUE(QDir().mkpath(dataFile() + ".tmp/blocked"));
    // The inner folder keeps the one at the temporary name from being empty, so simply deleting it
    // fails too.
    EXPECT_FALSE(modGlobal::Main());
    ASSERT_EQ(boxes->shown.size(), 1u);
    const auto& b = boxes->shown[0];
    EXPECT_EQ(b.title, "Tarnwick Error Notification");
    const QStringList lines = b.text.split("\r\n");
    // Four lines are expected: procedure, number, source and description. The assertion guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Error in sub Main.");
    EXPECT_EQ(lines[1], "Number: 75");
    EXPECT_TRUE(lines[2].startsWith("Source: "));
    EXPECT_FALSE(lines[2].contains(" ["));   // no procedure name
    EXPECT_TRUE(lines[3].startsWith("Description: Path/File access error"));
    EXPECT_FALSE(QFile::exists(dataFile()));
}

// Books that are there but cannot be read are never replaced by an empty copy of the template.
TEST_F(Startup, ADataFileThatCannotBeReadIsNeverReplaced)
{
    // The books on a drive that is not mounted, reached through a link.
    const QString books = folder() + "/usb/tw_data.mdb";
    // The link's target does not exist, so QFile::exists(), which follows links, says false just
    // as on a first start. A start relying on that alone would go on to copy the template.
    ASSERT_TRUE(QFile::link(books, dataFile()));

    EXPECT_FALSE(modGlobal::Main());
    EXPECT_FALSE(TarnwickApp::mainWindow());
    ASSERT_EQ(boxes->shown.size(), 1u);
    const QStringList lines = boxes->shown[0].text.split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Error in sub Main.");
    // Number 70 stands for books that cannot be read; a copy that cannot be written gives 75.
    EXPECT_EQ(lines[1], "Number: 70");
    EXPECT_TRUE(QFileInfo(dataFile()).isSymLink());
    EXPECT_FALSE(QFile::exists(books));
    EXPECT_FALSE(QFile::exists(dataFile() + ".tmp"));

    if (geteuid() != 0) {   // root reads every file
        // Removes the link itself, so that a real file can take its name.
        QFile::remove(dataFile());
        QFile f(dataFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the books");
        f.close();
        // The file can be seen but not opened for reading. This has to come after the contents are
        // written.
        QFile::setPermissions(dataFile(), QFile::WriteOwner);
        // Drops the box of the first start, so that the count below is the second one's alone.
        boxes->clear();
        EXPECT_FALSE(modGlobal::Main());
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error in sub Main.\r\nNumber: 70\r\n"));
        QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the books");
    }
}

TEST_F(Startup, AReadOnlyDbsFolderShowsTheErrorBox)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    // Without the write permission, files in the folder can still be found and read, but none can
    // be created.
    QFile::setPermissions(folder() + "/dbs", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(modGlobal::Main());
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // folder could then not be cleared.
    QFile::setPermissions(folder() + "/dbs", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error in sub Main.\r\nNumber: 75\r\nSource: ")) << boxes->shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dataFile()));
}

TEST_F(Startup, AFailedUpgradeIsReportedOnceAndTheWindowStillOpens)
{
    modGlobal::StartupHooks h;
    h.runUpgrade = [] { return false; };
    bool shown = false;
    h.showMainWindow = [&] { shown = true; };
    modGlobal::SetStartupHooks(h);
    // The failed upgrade does not stop the start: Main still returns true and goes on to show the
    // window.
    EXPECT_TRUE(modGlobal::Main());
    EXPECT_TRUE(shown);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Database Updates");
    EXPECT_EQ(boxes->shown[0].text, "Could not update the database correctly.");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
}

TEST_F(Startup, RunningAgainAfterReleaseReopensEverything)
{
    ASSERT_TRUE(modGlobal::Main());
    // Drops the connections but leaves the data file, so the second start opens existing books
    // instead of copying the template.
    modGlobal::ReleaseGlobals();
    EXPECT_FALSE(modGlobal::gDBConnection1);
    ASSERT_TRUE(modGlobal::Main());   // this process holds the lock already
    EXPECT_TRUE(modGlobal::gDBConnection1 && modGlobal::gDBConnection2);
}

}
