// The books kept whole at start-up and exit: what start-up refuses (with one box, the file left
// byte for byte), one program per data file, the side files folded in at a clean exit, and a
// backup copied back beside the log of a killed program. The other programs are real processes.
#include "BuildPaths.h"
#include "BooksFixture.h"

namespace {

using twtest::Books;
using twtest::OtherProgram;
using twtest::overwrite;
using twtest::runSql;
using twtest::valueInFileAlone;
using twtest::bytesOf;

// ---- what start-up refuses ----

TEST_F(Books, AnotherProgramsFileANewerBookAndADamagedOneAreRefusedUntouched)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* caption;
        const char* says;
    };
    const Case cases[] = {
        {"another program's SQLite file, at rest in WAL mode",
         [](const QString& f) {
             QFile::remove(f);
             ASSERT_EQ(runSql(f, "PRAGMA journal_mode=WAL; CREATE TABLE lk_state (code TEXT); INSERT INTO lk_state VALUES ('MINE');"), "");
         },
         "Tarnwick - Not A Tarnwick Data File", "It belongs to another program and was left as it is."},
        {"another program's mark",
         [](const QString& f) { ASSERT_EQ(runSql(f, "PRAGMA application_id = 42;"), ""); },
         "Tarnwick - Not A Tarnwick Data File", "not a Tarnwick data file"},
        {"a book from a newer version",
         [](const QString& f) {
             ASSERT_EQ(runSql(f, "INSERT INTO system (db_version, last_modified_date, update_date) VALUES (45, '2027-03-01', '2027-03-01');"
                                 "INSERT INTO lk_state (Code, \"Desc\") VALUES ('ZZ', 'A STATE OF VERSION 45');"),
                       "");
         },
         "Tarnwick - Data File Of A Newer Version", "Its database version is 45; this version of Tarnwick knows up to 44."},
        {"a damaged book",
         [](const QString& f) {
             QByteArray b = bytesOf(f);
             const qsizetype page = 4096;
             ASSERT_GT(b.size(), 12 * page);
             b.replace(10 * page, page, QByteArray(page, '\xff'));
             overwrite(f, b);
         },
         "Tarnwick - Data File Damaged", "Nothing was written to it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFile());
        ASSERT_TRUE(QFile::copy(templateFile(), dataFile()));
        QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
        c.make(dataFile());
        boxes->clear();
        expectRefused(c.caption, bytesOf(dataFile()));
        if (!boxes->shown.empty()) {
            EXPECT_TRUE(boxes->shown[0].text.contains(c.says)) << boxes->shown[0].text.toStdString();
        }
    }
}

// ---- the book as one file ----

TEST_F(Books, ACleanExitLeavesTheDataFileAloneAsTheWholeBook)
{
    ASSERT_TRUE(modGlobal::Main());
    enterCommittee("FRIENDS OF QUIVERA");
    // While the program runs, the committee may sit in the log beside the file.
    EXPECT_FALSE(tw::db::JournalFilesOf(dataFile()).isEmpty());

    TarnwickApp::endRun(true);

    EXPECT_TRUE(tw::db::JournalFilesOf(dataFile()).isEmpty()) << tw::db::JournalFilesOf(dataFile()).join(", ").toStdString();
    EXPECT_EQ(valueInFileAlone(dataFile(), "SELECT Comm_name FROM comm_info"), "FRIENDS OF QUIVERA");
    EXPECT_EQ(valueInFileAlone(dataFile(), "PRAGMA integrity_check"), "ok");
}

// The treasurer's way to a restored backup: enter a committee, quit, copy the book away, start
// again and add an officer, the program is killed, the old copy goes back. The next start opens
// a whole book, or refuses with a box and leaves the copy byte for byte; following the box's
// advice then opens the old book.
TEST_F(Books, ABackupCopiedBackBesideTheLogOfAKilledProgramIsOpenedWholeOrRefusedUntouched)
{
    struct Case {
        const char* name;
        QStringList session;   // what the killed program wrote
        int autocheckpoint;    // pages; small: much of its work reached the file before it was killed
        bool refused;
    };
    QStringList longSession;
    longSession << "INSERT INTO comm_officer (committee_id, name_code, office_desc) VALUES (1, 'TRS', 'TREASURER')";
    longSession << "INSERT INTO name_info (Last_name, Comment) WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                   "FROM c WHERE n < 3000) SELECT printf('SMITH %05d', n), printf('%0300d', n) FROM c";
    for (int i = 0; i < 20; ++i)
        longSession << QString("UPDATE name_info SET Group_id = unique_id, name_type_code = 'IND' WHERE unique_id % 20 = %1").arg(i);
    longSession << "DELETE FROM name_info WHERE unique_id % 3 = 0";
    const Case cases[] = {
        {"an officer added, nothing folded in yet",
         {"INSERT INTO comm_officer (committee_id, name_code, office_desc) VALUES (1, 'TRS', 'TREASURER')"}, 1000, false},
        {"a long session, much of it folded into the file", longSession, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dataFile());
        ASSERT_TRUE(QFile::copy(templateFile(), dataFile()));
        QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
        boxes->clear();

        ASSERT_TRUE(modGlobal::Main());
        enterCommittee("FRIENDS OF QUIVERA");
        TarnwickApp::endRun(true);
        const QByteArray backup = bytesOf(dataFile());

        OtherProgram killed;
        ASSERT_TRUE(killed.helper(QStringList{"session", dataFile(), "kill", QString::number(c.autocheckpoint)} + c.session));
        ASSERT_TRUE(killed.waitForEnd(20000));
        ASSERT_TRUE(killed.lines().contains("done")) << killed.lines().join('\n').toStdString();
        EXPECT_EQ(killed.process().exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(QFileInfo(dataFile() + "-wal").size() > 0);

        overwrite(dataFile(), backup);

        if (!c.refused) {
            ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(integrity(), "ok");
            EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "FRIENDS OF QUIVERA");
            TarnwickApp::endRun(true);
            continue;
        }
        expectRefused("Tarnwick - Data File Damaged", backup);
        ASSERT_FALSE(boxes->shown.empty());
        EXPECT_TRUE(boxes->shown[0].text.contains("tw_data.mdb-wal")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("copied back from a backup")) << boxes->shown[0].text.toStdString();

        // What the box says: the side files moved out of the folder, and the old book opens whole.
        const QString away = folder() + "/moved-away";
        ASSERT_TRUE(QDir().mkpath(away));
        for (const QString& side : tw::db::JournalFilesOf(dataFile()))
            ASSERT_TRUE(QFile::rename(side, away + "/" + QFileInfo(side).fileName()));
        boxes->clear();
        ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(integrity(), "ok");
        EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "FRIENDS OF QUIVERA");
        EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer").toLong(), 0);
        TarnwickApp::endRun(true);
    }
}

// A book last written without write-ahead logging (by an older version or another tool) whose
// writer was killed in the middle of a transaction: its rollback journal is part of the book. The
// start rolls it back and opens the book whole, as it was before that transaction; moving the
// journal away is what would break it.
TEST_F(Books, ARollbackJournalOfAKilledWriterIsRolledBackAndTheBookOpensWhole)
{
    ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
    enterCommittee("FRIENDS OF QUIVERA");
    tw::db::RecordsetPtr rs;
    ASSERT_TRUE(modGlobal::GetData("INSERT INTO name_info (Last_name, Comment) WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
                                   "SELECT n + 1 FROM c WHERE n < 3000) SELECT printf('SMITH %05d', n), 'KEPT' FROM c",
                                   rs));
    TarnwickApp::endRun(true);

    // The killed writer changed every page of the names, more than its cache holds.
    OtherProgram killed;
    ASSERT_TRUE(killed.helper(QStringList{"unlogged", dataFile(),
                                          "UPDATE name_info SET Comment = printf('%0400d', unique_id), Last_name = 'HALF ' || Last_name",
                                          "DELETE FROM name_info WHERE unique_id % 3 = 0",
                                          "UPDATE comm_info SET Comm_name = 'HALF WRITTEN'"}));
    ASSERT_TRUE(killed.waitForEnd(20000));
    ASSERT_TRUE(killed.lines().contains("written")) << killed.lines().join('\n').toStdString();
    EXPECT_EQ(killed.process().exitStatus(), QProcess::CrashExit);
    ASSERT_GT(QFileInfo(dataFile() + "-journal").size(), 0);
    EXPECT_FALSE(QFileInfo::exists(dataFile() + "-wal"));
    // Without its journal the file holds half of a transaction (broken pages, or its changes): the
    // reason the journal must never be moved away.
    EXPECT_TRUE(valueInFileAlone(dataFile(), "PRAGMA integrity_check") != "ok"
                || valueInFileAlone(dataFile(), "SELECT count(*) FROM name_info WHERE Comment = 'KEPT'") != "3000")
        << valueInFileAlone(dataFile(), "SELECT count(*) FROM name_info").toStdString();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        boxes->clear();
        ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(integrity(), "ok");
        EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "FRIENDS OF QUIVERA");
        EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE Last_name LIKE 'SMITH %' AND Comment = 'KEPT'").toLong(), 3000)
            << "the book as it was before the interrupted transaction";
        EXPECT_EQ(scalar("SELECT count(*) FROM name_info WHERE Last_name LIKE 'HALF %'").toLong(), 0);
        TarnwickApp::endRun(true);
        EXPECT_TRUE(tw::db::JournalFilesOf(dataFile()).isEmpty()) << tw::db::JournalFilesOf(dataFile()).join(", ").toStdString();
    }
}

// A refusal of a damaged book beside a rollback journal never advises moving the journal away.
TEST_F(Books, TheAdviceToMoveSideFilesAwayIsNeverGivenForARollbackJournal)
{
    ASSERT_TRUE(modGlobal::Main());
    enterCommittee("FRIENDS OF QUIVERA");
    TarnwickApp::endRun(true);
    // A book kept without a log whose pages are broken, with an empty journal beside it (nothing
    // to roll back).
    ASSERT_EQ(runSql(dataFile(), "PRAGMA journal_mode=DELETE"), "");
    QByteArray bytes = bytesOf(dataFile());
    const qsizetype page = 4096;
    ASSERT_GT(bytes.size(), 12 * page);
    bytes.replace(10 * page, page, QByteArray(page, '\xff'));
    overwrite(dataFile(), bytes);
    QFile journal(dataFile() + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    EXPECT_FALSE(modGlobal::Main());
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Data File Damaged");
    EXPECT_FALSE(boxes->shown[0].text.contains("tw_data.mdb-journal")) << boxes->shown[0].text.toStdString();
    EXPECT_FALSE(boxes->shown[0].text.contains("move them out")) << boxes->shown[0].text.toStdString();
}

// ---- a book that cannot be written ----

// Checked as the owner of the books would meet it: as another user when the tests run as root
// (root writes every file), as this user otherwise.
TEST(BooksReadOnly, AReadOnlyBookIsToldAtStartAndWorksOnceWritableAgain)
{
    QTemporaryDir dir;
    const QString dbs = dir.path() + "/dbs";
    const QString data = dbs + "/tw_data.mdb";
    const QString tpl = dbs + "/tw_data_empty.mdb";
    ASSERT_TRUE(QDir().mkpath(dbs));
    ASSERT_TRUE(QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), tpl));
    ASSERT_TRUE(QFile::copy(twtest::buildPath("TW_TEMPLATE_DB"), data));
    ASSERT_EQ(runSql(data, "PRAGMA journal_mode=WAL;"), "");   // as a book is after a run
    const QString helper = dir.path() + "/tw_book_helper";
    ASSERT_TRUE(QFile::copy(twtest::buildPath("TW_BOOK_HELPER"), helper));
    const bool root = ::geteuid() == 0;
    for (const QString& p : {dir.path(), dbs, data, tpl, helper}) {
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), twtest::kOtherUser, twtest::kOtherUser), 0);
        }
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(helper).constData(), 0755);

    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        OtherProgram p;
        if (root)
            p.asOtherUser();
        EXPECT_TRUE(p.start(helper, {"check", data, tpl}));
        EXPECT_TRUE(p.waitForEnd(20000));
        const QStringList out = p.lines();
        if (root && !out.contains(QString("uid %1").arg(twtest::kOtherUser)))
            ADD_FAILURE() << "could not run as another user: " << out.join('\n').toStdString();
        return out;
    };
    // A side file that an earlier program left read-only (as a read-only book once made them).
    const QString shm = data + "-shm";
    struct Case { const char* name; mode_t file; mode_t folder; mode_t side; const char* verdict; const char* says; };
    const Case cases[] = {
        {"a read-only file", 0444, 0755, 0, "Tarnwick - Data File Read-Only", "connect refused"},
        {"a read-only folder", 0644, 0555, 0, "Tarnwick - Data File Read-Only", nullptr},
        {"a read-only side file", 0644, 0755, 0444, "Tarnwick - Data File Read-Only", nullptr},
        {"the permissions restored", 0644, 0755, 0, "ok", "connect opened"},
    };
    const QByteArray before = bytesOf(data);
    for (const Case& c : cases) {
        ::chmod(QFile::encodeName(data).constData(), c.file);
        if (c.side) {
            QFile f(shm);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(32768, '\0'));
            f.close();
            if (root) {
                ASSERT_EQ(::chown(QFile::encodeName(shm).constData(), twtest::kOtherUser, twtest::kOtherUser), 0);
            }
            ::chmod(QFile::encodeName(shm).constData(), c.side);
        }
        ::chmod(QFile::encodeName(dbs).constData(), c.folder);
        const QStringList out = check(c.name);
        ::chmod(QFile::encodeName(dbs).constData(), 0755);
        if (c.side) {
            EXPECT_TRUE(QFile::exists(shm)) << "the side file is left for its owner to deal with";
            QFile::remove(shm);
        }
        EXPECT_TRUE(out.contains(c.verdict)) << c.name << ": " << out.join('\n').toStdString();
        if (c.says) {
            EXPECT_TRUE(out.contains(c.says)) << c.name << ": " << out.join('\n').toStdString();
        }
        // No side file is left that the next start could not use.
        EXPECT_TRUE(tw::db::JournalFilesOf(data).isEmpty()) << c.name << ": " << tw::db::JournalFilesOf(data).join(", ").toStdString();
        EXPECT_EQ(bytesOf(data), before) << c.name;
    }
}

// ---- one program per data file ----

// The first program runs; a second on the same data file through a link from another folder,
// with another runtime folder, or as another user, ends at once, and the first goes on.
TEST(BooksOneProgram, ASecondProgramOnTheSameDataFileEndsAtOnce)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/first", b = dir.path() + "/second";
    ASSERT_TRUE(twtest::makeProgramFolder(a));
    ASSERT_TRUE(twtest::makeProgramFolder(b, false));
    ASSERT_TRUE(QFile::link(a + "/dbs/tw_data.mdb", b + "/dbs/tw_data.mdb"));
    for (const QString& p : {dir.path(), a, a + "/dbs", b, b + "/dbs"})
        twtest::openToEveryone(p);

    OtherProgram first;
    ASSERT_TRUE(first.start(a + "/Tarnwick", {}));
    for (int i = 0; i < 200 && !QFile::exists(a + "/dbs/tw_data.mdb-wal"); ++i)
        QThread::msleep(25);
    ASSERT_TRUE(first.running());
    ASSERT_TRUE(QFile::exists(a + "/dbs/tw_data.mdb.lock"));

    QTemporaryDir runtime, home;
    struct Case { const char* name; QString program; bool otherRuntime; bool otherUser; };
    std::vector<Case> cases = {
        {"through a link from another folder", b + "/Tarnwick", false, false},
        {"with another runtime folder and home", a + "/Tarnwick", true, false},
    };
    if (::geteuid() == 0)
        cases.push_back({"as another user, through the link", b + "/Tarnwick", true, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProgram second;
        if (c.otherRuntime) {
            second.environment().insert("XDG_RUNTIME_DIR", runtime.path());
            second.environment().insert("HOME", home.path());
        }
        if (c.otherUser) {
            ::chown(QFile::encodeName(runtime.path()).constData(), twtest::kOtherUser, twtest::kOtherUser);
            ::chown(QFile::encodeName(home.path()).constData(), twtest::kOtherUser, twtest::kOtherUser);
            second.asOtherUser();
        }
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(second.start(c.program, {}));
        ASSERT_TRUE(second.waitForEnd(8000)) << "the second program kept running";
        EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process().exitCode(), 0);
        EXPECT_TRUE(first.running());
    }
    EXPECT_FALSE(QFile::exists(b + "/dbs/tw_data.mdb.lock"));   // the lock is beside the real file only
    first.process().kill();
    first.waitForEnd(5000);
}

}
