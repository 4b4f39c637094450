/*
 * Gives each compaction test its own books and a way to watch what the program does with them.
 * SetUp installs start-up hooks that run the real upgrade but only count the main window, then
 * stores a committee and makes it current. A test can grow the file, take its settled bytes for
 * comparison, and start the command with run(), whose callback records the report list as the
 * command hands control back. The hooks, the rename function and the current committee live
 * outside the fixture, so TearDown clears the first two for the next test.
 */
#pragma once
// The compaction tests' books and steps: a committee with two reports, the program's start-up
// hooks, File > Compact Database run as the main window runs it, and the books read back.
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

namespace twtest {

inline const char* const kCompactText = "Compacting Database...\r\n\r\nThis may take some time, depending on the size of the database.";

class Compact : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        modGlobal::StartupHooks h;
        // Both paths are asked for when the hook runs, not when it is installed, and the hook's
        // result is whatever UpdateDB returns.
        h.runUpgrade = [] {
            clsDB_Updates u;
            u.setCatalogName_Data(tw::ProgramPaths::dataFile());
            u.setCatalogName_Orig(tw::ProgramPaths::templateFile());
            return u.UpdateDB();
        };
        // Counts instead of opening a window, so a test can tell whether start-up got this far. It
        // holds this fixture's address, so it must be replaced before the fixture goes.
        h.showMainWindow = [this] { ++mainWindowShown; };
        modGlobal::SetStartupHooks(h);
        frmMessage::log().clear();

        committee = insert("comm_info", {{"Comm_name", "FRIENDS OF QUIVERA"}, {"tav_id", "1-2-3-4"}});
        insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2025}, {"Sub_type_desc", "ANNUAL"},
                                   {"start_date", "2025-01-01"}});
        insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2026}, {"Sub_type_desc", "PRIMARY"},
                                   {"start_date", "2026-01-01"}});
        // The first call changes only the key and the second only the tav_id; each passes the
        // other value back as it stands.
        CurrentCommittee::Set(committee, CurrentCommittee::TavID());
        CurrentCommittee::Set(CurrentCommittee::ID(), "1-2-3-4");
    }

    void TearDown() override
    {
        // An empty function and empty hooks take the place of whatever the test installed.
        tw::db::SetRenameFunction({});
        modGlobal::SetStartupHooks({});
        TwFixture::TearDown();
    }

    // What the main window lists for the current committee when it is activated.
    QStringList reportList()
    {
        tw::db::RecordsetPtr rs;
        QStringList out;
        // A failed query gives a marker entry, so it can't be mistaken for a committee without
        // reports.
        if (!modGlobal::GetData("SELECT report_year, Sub_type_desc FROM comm_report_new WHERE Committee_id = ? "
                                "ORDER BY start_date DESC",
                                {tw::Value(CurrentCommittee::ID())}, rs))
            return {"<query failed>"};
        // Newest start date first: the books from SetUp give "2026 PRIMARY", then "2025 ANNUAL".
        for (; !rs->eof(); rs->moveNext())
            out << rs->text("report_year") + " " + rs->text("Sub_type_desc");
        return out;
    }

    // The globals let go of the file, so that everything is in the file itself, and take it again.
    void settle()
    {
        // The release must come first, as the check for side files only makes sense once the
        // globals no longer hold the file.
        modGlobal::ReleaseGlobals();
        ASSERT_TRUE(tw::db::JournalFilesOf(dataFile()).isEmpty());
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    }

    // The bytes are read after the globals have reopened the file. A file that cannot be opened
    // gives an empty array.
    QByteArray settledBytes()
    {
        settle();
        QFile f(dataFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The recursive query counts from 1 while n is below the limit, so 3 gives the rows 1, 2 and
    // 3. The delete then empties the whole table, including receipts a test stored earlier.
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
        // listedAfter is read inside the callback, so it shows the books as they are at that
        // moment; it stays empty if the callback is not called.
        CompactDatabaseCommand::Run([this] {
            ++reactivated;
            listedAfter = reportList();
        });
    }

    void expectOneCompactError()
    {
        // Must stop here on a wrong count, because the lines below read the first box.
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

}
