// File > Compact Database: the file gives its space back and the program goes on with the same
// committee; every way it can fail leaves the books as they were.
#include "AppError.h"
#include "ProgramWindows.h"
#include "CurrentCommittee.h"
#include "CompactDatabaseCommand.h"
#include "DatabaseCompaction.h"
#include "ProgramPaths.h"
#include "TarnwickApp.h"
#include "TwFixture.h"
#include "clsCommitteeInfo.h"
#include "frmCommittee.h"
#include "clsComment.h"
#include "clsDB_Updates.h"
#include "frmMessage.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "OtherProgram.h"
#include "SingleInstance.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <cerrno>
#include <set>
#include <sqlite3.h>

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* kCompactText = "Compacting Database...\r\n\r\nThis may take some time, depending on the size of the database.";

// The print-table builder of the last rebuilt report, as far as compaction sees it: it keeps a
// private connection open on the data file.
class HeldBuilder : public modGlobal::ReportTablesHolder {
public:
    HeldBuilder() { modGlobal::SetUpDatabase(connection, false); }
    tw::db::DbConnectionPtr connection;
};

class Compact : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        modGlobal::StartupHooks h;
        h.runUpgrade = [] {
            clsDB_Updates u;
            u.setCatalogName_Data(tw::ProgramPaths::dataFile());
            u.setCatalogName_Orig(tw::ProgramPaths::templateFile());
            return u.UpdateDB();
        };
        h.showMainWindow = [this] { ++mainWindowShown; };
        modGlobal::SetStartupHooks(h);
        frmMessage::log().clear();

        committee = insert("comm_info", {{"Comm_name", "FRIENDS OF QUIVERA"}, {"tav_id", "1-2-3-4"}});
        insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2025}, {"Sub_type_desc", "ANNUAL"},
                                   {"start_date", "2025-01-01"}});
        insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2026}, {"Sub_type_desc", "PRIMARY"},
                                   {"start_date", "2026-01-01"}});
        CurrentCommittee::Set(committee, CurrentCommittee::TavID());
        CurrentCommittee::Set(CurrentCommittee::ID(), "1-2-3-4");
    }

    void TearDown() override
    {
        tw::db::SetRenameFunction({});
        modGlobal::SetStartupHooks({});
        TwFixture::TearDown();
    }

    // What the main window lists for the current committee when it is activated.
    QStringList reportList()
    {
        tw::db::RecordsetPtr rs;
        QStringList out;
        if (!modGlobal::GetData("SELECT report_year, Sub_type_desc FROM comm_report_new WHERE Committee_id = ? "
                                "ORDER BY start_date DESC",
                                {tw::Value(CurrentCommittee::ID())}, rs))
            return {"<query failed>"};
        for (; !rs->eof(); rs->moveNext())
            out << rs->text("report_year") + " " + rs->text("Sub_type_desc");
        return out;
    }

    // The globals let go of the file, so that everything is in the file itself, and take it again.
    void settle()
    {
        modGlobal::ReleaseGlobals();
        ASSERT_TRUE(tw::db::JournalFilesOf(dataFile()).isEmpty());
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }

    QByteArray settledBytes()
    {
        settle();
        QFile f(dataFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void fillAndEmptyReceipts(int n)
    {
        exec(QString("INSERT INTO receipts (Committee_id, type_code, Description) "
                     "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
                     "SELECT %2, 'GEN', printf('%0200d', n) FROM c")
                 .arg(n)
                 .arg(committee));
        exec("DELETE FROM receipts");
    }

    void run()
    {
        CompactDatabaseCommand::Run([this] {
            ++reactivated;
            listedAfter = reportList();
        });
    }

    void expectOneCompactError()
    {
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        const auto& b = boxes->shown[0];
        EXPECT_EQ(b.title, "Tarnwick Error Notification");
        EXPECT_TRUE(b.text.startsWith("Error attempting to compact the database.\r\n")) << b.text.toStdString();
        EXPECT_TRUE(b.text.contains("[modMisc.CompactDB]")) << b.text.toStdString();
    }

    long committee = 0;
    int mainWindowShown = 0;
    int reactivated = 0;
    QStringList listedAfter;
};

TEST_F(Compact, TheFileShrinksAndTheSameCommitteeIsCurrentWithItsReports)
{
    fillAndEmptyReceipts(20000);
    settle();
    const qint64 before = QFileInfo(dataFile()).size();
    const QStringList listed = reportList();
    ASSERT_EQ(listed, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));

    run();

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_LT(QFileInfo(dataFile()).size(), before / 2);
    EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
    EXPECT_EQ(CurrentCommittee::ID(), committee);
    EXPECT_EQ(CurrentCommittee::TavID(), "1-2-3-4");
    EXPECT_EQ(reactivated, 1);
    EXPECT_EQ(listedAfter, listed);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_TRUE(modGlobal::gDBConnection1 && modGlobal::gDBConnection2);
    ASSERT_GE(frmMessage::log().size(), 2u);
    EXPECT_EQ(frmMessage::log().front().caption, "Compact Database");
    EXPECT_EQ(frmMessage::log().front().text, kCompactText);
    EXPECT_EQ(frmMessage::log().back().text, "\r\n\r\nLoading...");   // the upgrade ran again
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info").toLong(), 1);
}

TEST_F(Compact, TheNoteDialogWorksAfterwards)
{
    run();
    ASSERT_TRUE(modGlobal::gComment);
    dialogs->on("frmComment", [](QDialog& d) {
        auto* text = d.findChild<QPlainTextEdit*>("txtComment");
        auto* ok = d.findChild<QPushButton*>("cmdOk");
        ASSERT_TRUE(text && ok);
        text->setPlainText("PAID AT THE DOOR");
        ok->click();
    });
    modGlobal::Comment().setComment("");
    modGlobal::Comment().OpenCommentWindow(WindowMode::Edit);
    EXPECT_EQ(dialogs->opened, std::vector<QString>({"frmComment"}));
    EXPECT_EQ(modGlobal::Comment().Comment(), "PAID AT THE DOOR");
}

TEST_F(Compact, TwiceInARowWorksBothTimes)
{
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        fillAndEmptyReceipts(2000);
        run();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
        EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
    }
    EXPECT_EQ(reactivated, 2);
}

TEST_F(Compact, ThePrintTableBuilderIsReleasedFirst)
{
    fillAndEmptyReceipts(5000);
    settle();
    const qint64 before = QFileInfo(dataFile()).size();
    modGlobal::gReportTables = std::make_shared<HeldBuilder>();
    ASSERT_TRUE(std::static_pointer_cast<HeldBuilder>(modGlobal::gReportTables)->connection->IsOpen());
    run();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(modGlobal::gReportTables);
    EXPECT_LT(QFileInfo(dataFile()).size(), before);
}

TEST_F(Compact, ALeftoverNewFileGivesTheErrorBoxAndTouchesNothing)
{
    QFile leftover(dataFile() + ".new");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("half a database");
    leftover.close();
    const QByteArray books = settledBytes();

    run();

    expectOneCompactError();
    EXPECT_EQ(settledBytes(), books);
    QFile again(dataFile() + ".new");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "half a database");
    EXPECT_EQ(reactivated, 1);   // the program goes on with the file it has
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
}

// The copy is written, then the move over the old file fails, as when the program is stopped there.
TEST_F(Compact, AFailedMoveLeavesTheBooksAndTheNextStartOpensThem)
{
    fillAndEmptyReceipts(2000);
    const QByteArray books = settledBytes();
    int tried = 0;
    tw::db::SetRenameFunction([&](const char*, const char*) {
        ++tried;
        errno = EIO;
        return -1;
    });

    run();

    EXPECT_EQ(tried, 1);
    expectOneCompactError();
    EXPECT_TRUE(boxes->shown[0].text.contains("could not be moved")) << boxes->shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dataFile() + ".new"));   // so the next attempt is not refused
    EXPECT_EQ(settledBytes(), books);

    // The next start.
    tw::db::SetRenameFunction({});
    modGlobal::ReleaseGlobals();
    boxes->clear();
    ASSERT_TRUE(modGlobal::Main());
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "FRIENDS OF QUIVERA");
    EXPECT_EQ(reportList(), QStringList({"2026 PRIMARY", "2025 ANNUAL"}));

    run();   // and compaction works again
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Compact, AnotherHolderOfTheFileStopsTheCompaction)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dataFile().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM comm_info", nullptr, nullptr, nullptr), SQLITE_OK);
    exec("INSERT INTO comm_info (Comm_name) VALUES ('WRITTEN WHILE HELD')");

    run();

    expectOneCompactError();
    EXPECT_TRUE(boxes->shown[0].text.contains("in use")) << boxes->shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
    sqlite3_close(other);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info").toLong(), 2);
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
}

// The books kept elsewhere and linked into dbs/: the link stays, the file it names is compacted.
TEST_F(Compact, ALinkedDataFileStaysALink)
{
    modGlobal::ReleaseGlobals();
    const QString books = folder() + "/elsewhere/books.mdb";
    ASSERT_TRUE(QDir().mkpath(folder() + "/elsewhere"));
    ASSERT_TRUE(QFile::rename(dataFile(), books));
    ASSERT_TRUE(QFile::link(books, dataFile()));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    fillAndEmptyReceipts(5000);
    settle();
    const qint64 before = QFileInfo(books).size();

    run();

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(QFileInfo(dataFile()).isSymLink());
    EXPECT_EQ(QFileInfo(dataFile()).symLinkTarget(), QFileInfo(books).absoluteFilePath());
    EXPECT_LT(QFileInfo(books).size(), before);
    EXPECT_FALSE(QFile::exists(books + ".new"));
    EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
}

// Through the program's own main window: the committee the treasurer chose stays chosen, with its
// reports listed and its facts loaded again.
TEST_F(Compact, TheMainWindowKeepsTheChosenCommitteeAndItsReports)
{
    auto committeeRow = [&](const char* name) {
        return insert("comm_info", {{"Comm_name", name}, {"comm_type_code", "PAC"}, {"comm_level_code", "S"},
                                    {"org_type_code", "C"}, {"tav_id", "ABC-123456-P-001"}, {"date_effective", "2020-01-01"},
                                    {"org_date", "2020-01-01"}, {"election_cycle_length", 2}, {"last_election_year", 2024}});
    };
    committeeRow("ALPHA PAC");
    const long zulu = committeeRow("ZULU PAC");
    insert("comm_report_new", {{"Committee_id", zulu}, {"report_year", 2024}, {"Sub_type_desc", "Q3"},
                               {"amendment_sequence", 0}, {"start_date", "2024-07-01"}});
    fillAndEmptyReceipts(2000);
    TarnwickApp::installStartupHooks();
    ASSERT_TRUE(modGlobal::Main());
    frmCommittee* w = TarnwickApp::mainWindow();
    ASSERT_TRUE(w);
    auto* chooser = w->findChild<QComboBox*>("cboCommittee");
    auto* reports = w->findChild<QTreeView*>("lvReports");
    ASSERT_TRUE(chooser && reports);
    const int at = chooser->findText("ZULU PAC", Qt::MatchStartsWith);
    ASSERT_GE(at, 0);
    chooser->setCurrentIndex(at);
    ASSERT_EQ(CurrentCommittee::ID(), zulu);
    boxes->clear();

    w->findChild<QAction*>("mnuFileCompact")->trigger();

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(CurrentCommittee::ID(), zulu);
    EXPECT_TRUE(chooser->currentText().startsWith("ZULU PAC")) << chooser->currentText().toStdString();
    ASSERT_TRUE(modGlobal::gCommitteeInfo);
    EXPECT_EQ(modGlobal::gCommitteeInfo->ID(), zulu);
    ASSERT_EQ(modLvwAPI::RowCount(reports), 1);
    EXPECT_EQ(modLvwAPI::CellText(reports, 0, 4), "2024 Q3");
    EXPECT_TRUE(modGlobal::gComment);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info").toLong(), 3);
    TarnwickApp::releaseMainWindow();
}

// ---- other programs on the books ----

// A 96 MB book, compacted while a second Tarnwick (another folder, the data file reached through a
// link) tries to start and another program deletes rows, each delete a start of its own: the
// second Tarnwick is refused, every delete the other program was told had succeeded is in the
// compacted book and no other row is missing, and the book passes the integrity check.
TEST_F(Compact, ABigBookCompactedWhileOtherProgramsTryItKeepsEveryConfirmedChange)
{
    const long rows = 160000;
    exec(QString("INSERT INTO name_info (Last_name, phone_reported, Comment) WITH RECURSIVE c(n) AS (SELECT 1 "
                 "UNION ALL SELECT n + 1 FROM c WHERE n < %1) SELECT printf('NAME %06d', n), 'W', printf('%0480d', n) FROM c")
             .arg(rows));
    fillAndEmptyReceipts(20000);
    settle();
    const qint64 before = QFileInfo(dataFile()).size();
    ASSERT_GE(before, 96ll << 20);
    ASSERT_TRUE(tw::SingleInstance::acquire(dataFile()));   // as the running program holds it

    QTemporaryDir dir;
    const QString second = dir.path() + "/second";
    ASSERT_TRUE(twtest::makeProgramFolder(second, false));
    ASSERT_TRUE(QFile::link(dataFile(), second + "/dbs/tw_data.mdb"));

    twtest::OtherProgram deleter;
    ASSERT_TRUE(deleter.helper({"delete", dataFile(), "1", "600"}));
    for (int i = 0; i < 400 && !deleter.lines().join('\n').contains("deleted 20\n"); ++i)
        QThread::msleep(5);
    twtest::OtherProgram starter;
    ASSERT_TRUE(starter.start(second + "/Tarnwick", {}));

    run();

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    ASSERT_TRUE(starter.waitForEnd(10000)) << "the second Tarnwick kept running";
    EXPECT_EQ(starter.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(starter.process().exitCode(), 0);
    ASSERT_TRUE(deleter.waitForEnd(60000));
    std::set<long> confirmed;
    for (const QString& line : deleter.lines())
        if (line.startsWith("deleted "))
            confirmed.insert(line.mid(8).toLong());
    EXPECT_GE(confirmed.size(), 20u);

    settle();
    EXPECT_LT(QFileInfo(dataFile()).size(), before);
    EXPECT_EQ(scalar("PRAGMA integrity_check").text(), "ok");
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), rows - long(confirmed.size()));
    auto present = query("SELECT unique_id FROM name_info WHERE unique_id <= 600 ORDER BY unique_id");
    std::set<long> kept;
    for (; !present->eof(); present->moveNext())
        kept.insert(long(present->field(0).toLong()));
    for (long id = 1; id <= 600; ++id)
        EXPECT_NE(kept.count(id), confirmed.count(id)) << "row " << id;
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
}

// A compaction stopped in the middle of the copy, or just before the copy replaces the file,
// leaves its ".new" (and the copy's journal) beside the untouched books; the next compaction
// knows them for its own, removes them and compacts.
TEST_F(Compact, WhatAStoppedCompactionLeftIsRemovedByTheNext)
{
    exec("INSERT INTO name_info (Last_name, phone_reported, Comment) WITH RECURSIVE c(n) AS (SELECT 1 "
         "UNION ALL SELECT n + 1 FROM c WHERE n < 40000) SELECT printf('NAME %06d', n), 'W', printf('%0480d', n) FROM c");
    for (const char* where : {"in-copy", "at-rename"}) {
        SCOPED_TRACE(where);
        fillAndEmptyReceipts(5000);
        const QByteArray books = settledBytes();
        modGlobal::ReleaseGlobals();

        twtest::OtherProgram stopped;
        ASSERT_TRUE(stopped.helper({"compact", dataFile(), where}));
        ASSERT_TRUE(stopped.waitForEnd(30000));
        ASSERT_EQ(stopped.process().exitStatus(), QProcess::CrashExit) << stopped.lines().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(dataFile() + ".new"));
        EXPECT_TRUE(QFile::exists(dataFile() + ".compacting"));
        EXPECT_EQ(QFile::exists(dataFile() + ".new-journal"), std::string(where) == "in-copy");
        EXPECT_EQ(bytesOf(dataFile()), books);

        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        boxes->clear();
        run();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        for (const char* left : {".new", ".new-journal", ".compacting"})
            EXPECT_FALSE(QFile::exists(dataFile() + left)) << left;
        EXPECT_LT(QFileInfo(dataFile()).size(), books.size());
        EXPECT_EQ(scalar("PRAGMA integrity_check").text(), "ok");
        EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 40000);
        EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
    }
}

// ---- CompactDB itself ----

TEST_F(Compact, NothingToCompactIsAFailureWithoutABox)
{
    modGlobal::ReleaseGlobals();
    const QString missing = folder() + "/dbs/none.mdb";
    const std::pair<QString, QString> cases[] = {{"", dataFile()}, {dataFile(), ""}, {missing, missing}, {folder() + "/dbs", folder() + "/dbs"}};
    for (const auto& [source, dest] : cases) {
        SCOPED_TRACE(source.toStdString() + " -> " + dest.toStdString());
        EXPECT_FALSE(modMisc::CompactDB(source, dest, false));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Compact, ACopyElsewhereKeepsOrRemovesTheSource)
{
    fillAndEmptyReceipts(2000);
    modGlobal::ReleaseGlobals();
    const qint64 size = QFileInfo(dataFile()).size();
    const QString copy = folder() + "/copy.mdb";
    QFile stale(copy);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an older copy");
    stale.close();

    ASSERT_TRUE(modMisc::CompactDB(dataFile(), copy, false));
    EXPECT_TRUE(QFile::exists(dataFile()));
    EXPECT_LT(QFileInfo(copy).size(), size);

    const QString moved = folder() + "/moved.mdb";
    ASSERT_TRUE(modMisc::CompactDB(copy, moved, true));
    EXPECT_FALSE(QFile::exists(copy));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(moved.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM comm_report_new", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Compact, AnotherSpellingOfTheSameFileIsCompactedInPlace)
{
    modGlobal::ReleaseGlobals();
    const QString sameFile = folder() + "/dbs/../dbs/tw_data.mdb";
    ASSERT_TRUE(modMisc::CompactDB(dataFile(), sameFile, false));
    EXPECT_TRUE(QFile::exists(dataFile()));
    EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_report_new").toLong(), 2);
}

}
