// File > Compact Database: the file gives its space back and the program goes on with the same
// committee; every way it can fail leaves the books as they were.
#include "BookMark.h"
#include "CompactFixture.h"
#include "FileBytes.h"
#include "ReportEngines.h"
#include "ReportRefresh.h"
#include "ShortBusyWait.h"

#include <cstring>
#include <unistd.h>

namespace {

using twtest::Compact;
using twtest::bytesOf;
using twtest::kCompactText;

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

// A report rebuilt just before holds nothing of the file: no connection of its own, no
// transaction left open on the program's two. The compaction goes through.
TEST_F(Compact, AReportRebuiltBeforeHoldsNothingOfTheFile)
{
    fillAndEmptyReceipts(5000);
    settle();
    const qint64 before = QFileInfo(dataFile()).size();
    ReportEngines::Install();
    chooseCommittee(committee);
    const long report = addFlaggedReport(committee);
    long formVersion = 0;
    ASSERT_TRUE(modMisc::CheckForReportUpdate(*ReportHeader::Read(committee, report), formVersion, true, false))
        << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
    EXPECT_EQ(modGlobal::gDBConnection2->TransactionDepth(), 0);
    run();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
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
    const twtest::ShortBusyWait shortWait;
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

// ---- another program on the books ----

// Another program has the book open (only reading it, or in the middle of a write): the program
// finds out before it lets anything go. One box says the book is in use; the connections are the
// ones it had, start-up does not run again, and what is saved right after is kept. Once the other
// program lets go, the compaction goes through.
TEST_F(Compact, WhileAnotherProgramHoldsTheBookNothingIsLetGo)
{
    const twtest::ShortBusyWait shortWait;
    for (const char* how : {"open", "wal"}) {
        SCOPED_TRACE(how);
        fillAndEmptyReceipts(2000);
        settle();
        const qint64 before = QFileInfo(dataFile()).size();
        modGlobal::gComment = std::make_shared<clsComment>();
        // Their addresses only: a reference held here would keep them open.
        const void* first = modGlobal::gDBConnection1.get();
        const void* second = modGlobal::gDBConnection2.get();
        const void* comment = modGlobal::gComment.get();
        twtest::OtherProgram other;
        ASSERT_TRUE(other.helper({"hold", dataFile(), how}));
        ASSERT_TRUE(other.waitForLine("held")) << other.lines().join('\n').toStdString();
        boxes->clear();
        reactivated = mainWindowShown = 0;

        run();

        expectOneCompactError();
        EXPECT_TRUE(boxes->shown[0].text.contains("is in use by another program (process ")) << boxes->shown[0].text.toStdString();
        EXPECT_EQ(modGlobal::gDBConnection1.get(), first);
        EXPECT_EQ(modGlobal::gDBConnection2.get(), second);
        EXPECT_EQ(modGlobal::gComment.get(), comment);
        EXPECT_EQ(mainWindowShown, 0) << "start-up ran again";
        EXPECT_EQ(reactivated, 1);
        EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
        EXPECT_FALSE(QFile::exists(dataFile() + ".new"));
        // A reader does not keep the program from saving.
        if (std::string(how) == "open")
            exec("INSERT INTO comm_info (Comm_name) VALUES ('SAVED WHILE READ')");
        ASSERT_TRUE(other.finish());
        exec("INSERT INTO comm_info (Comm_name) VALUES ('SAVED AFTERWARDS')");

        boxes->clear();
        run();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(mainWindowShown, 1);
        EXPECT_LT(QFileInfo(dataFile()).size(), before);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info WHERE Comm_name = 'SAVED WHILE READ'").toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info WHERE Comm_name = 'SAVED AFTERWARDS'").toLong(), 2);
}

// The compaction went through, and another program began a write before the program had the
// book again: it opens the book all the same (a read waits for nobody) and says so once; the
// upgrade, which would wait on the other program, is left for the next start.
TEST_F(Compact, ABookTakenByAnotherProgramRightAfterIsOpenedAllTheSame)
{
    const twtest::ShortBusyWait shortWait;
    fillAndEmptyReceipts(2000);
    settle();
    twtest::OtherProgram other;
    tw::db::SetRenameFunction([&](const char* from, const char* to) {
        const int rc = std::rename(from, to);
        EXPECT_TRUE(other.helper({"hold", dataFile(), "wal"}));
        EXPECT_TRUE(other.waitForLine("held")) << other.lines().join('\n').toStdString();
        return rc;
    });
    frmMessage::log().clear();

    run();

    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Data File In Use");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("The data file was compacted and is now in use by another program:"));
    ASSERT_TRUE(modGlobal::gDBConnection1 && modGlobal::gDBConnection2 && modGlobal::gComment);
    EXPECT_EQ(mainWindowShown, 1);
    EXPECT_EQ(reactivated, 1);
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
    EXPECT_EQ(frmMessage::log().back().text, kCompactText) << "the upgrade ran against the other program";
    ASSERT_TRUE(other.finish());
    exec("INSERT INTO comm_info (Comm_name) VALUES ('SAVED AFTERWARDS')");
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_info").toLong(), 2);
}

// The book cannot be opened again after the compaction (here: it no longer carries the program's
// mark): the program asks, Retry opens it once it can be opened, and Cancel leaves the program
// without its books, which the main window then closes.
TEST_F(Compact, ABookThatDoesNotOpenAgainIsAskedForUntilItDoesOrTheProgramCloses)
{
    auto mark = [&](int32_t id) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dataFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, QString("PRAGMA application_id = %1").arg(id).toUtf8().constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    };
    tw::db::SetRenameFunction([&](const char* from, const char* to) {
        const int rc = std::rename(from, to);
        mark(42);
        return rc;
    });
    for (const auto answer : {tw::ui::Answer::Retry, tw::ui::Answer::Cancel}) {
        SCOPED_TRACE(int(answer));
        boxes->clear();
        reactivated = 0;
        int asked = 0;
        boxes->onShow = [&](const tw::ui::BoxRecord& b) {
            if (b.title != "Tarnwick - Data File Not Opened")
                return;
            // The first time the treasurer puts the book right; Retry then opens it.
            if (++asked == 1 && answer == tw::ui::Answer::Retry)
                mark(tw::db::kBookApplicationId);
        };
        boxes->expect(answer);
        bool booksOpen = true;
        booksOpen = CompactDatabaseCommand::Run([this] { ++reactivated; });
        ASSERT_EQ(asked, 1);
        const auto& b = boxes->shown.at(0);
        EXPECT_EQ(b.buttons, tw::ui::Buttons::RetryCancel);
        EXPECT_TRUE(b.text.startsWith("Tarnwick could not open its data file again after compacting it:")) << b.text.toStdString();
        EXPECT_TRUE(b.text.contains("is not a Tarnwick data file")) << b.text.toStdString();
        if (answer == tw::ui::Answer::Retry) {
            EXPECT_TRUE(booksOpen);
            EXPECT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
            EXPECT_EQ(reactivated, 1);
            ASSERT_TRUE(modGlobal::gDBConnection1 && modGlobal::gComment);
            EXPECT_EQ(reportList(), QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
        } else {
            EXPECT_FALSE(booksOpen);
            EXPECT_EQ(reactivated, 0);
            EXPECT_FALSE(modGlobal::gDBConnection1);
        }
    }
    boxes->onShow = {};
    mark(tw::db::kBookApplicationId);
}

// A backup made as a hard link of the data file is that file: compaction leaves it the books of
// before, whole, while the data file becomes the compacted copy. Without another name the old
// file is made unreadable, as before, for a program that still had it open.
TEST_F(Compact, AHardLinkOfTheDataFileStaysTheBooksOfBefore)
{
    const QString backup = folder() + "/backup.mdb";
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        fillAndEmptyReceipts(2000);
        const QByteArray books = settledBytes();
        if (linked) {
            ASSERT_EQ(::link(dataFile().toUtf8().constData(), backup.toUtf8().constData()), 0) << std::strerror(errno);
        }
        QFile stillOpen(dataFile());   // as another program that opened the old file holds it
        ASSERT_TRUE(stillOpen.open(QIODevice::ReadOnly));

        run();

        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_LT(QFileInfo(dataFile()).size(), books.size());
        EXPECT_EQ(stillOpen.read(16), linked ? books.left(16) : QByteArray(16, '\0'));
        stillOpen.close();
        if (linked) {
            EXPECT_TRUE(twtest::fileBytes(backup) == books) << "the backup is the file of before, byte for byte";
        }
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(backup.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM comm_report_new", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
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
