// The query path, the literal routines, the shared boxes and the program launcher.
#include "AppError.h"
#include "ServiceFixture.h"
#include "clsLauncher.h"
#include "modCommitteeSQL.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"

#include <QDir>
#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

using namespace modGlobal;
using tw::ui::Icon;

namespace {

// Exercises routines that the program's windows share: running SQL through GetData and Query,
// building SQL literals, showing message and error boxes, passing errors upward with RaiseError,
// and starting programs. Boxes are recorded in boxes->shown, where the tests read icon, title and
// text. Some tests empty a global connection or the message service to see how the routines
// refuse, then put back the saved connection or install a new service for what follows.
class ShellServices : public twtest::ServiceFixture {};

TEST_F(ShellServices, GetDataFailsQuietlyAndReraisesWithItsName)
{
    tw::db::RecordsetPtr rs;
    // Blank SQL and a statement the database rejects both come back as a plain false; only the
    // missing connection further down raises.
    EXPECT_FALSE(GetData("   ", rs));
    EXPECT_FALSE(rs);
    EXPECT_FALSE(GetData("UPDATE no_such_table SET x = 1", rs));
    EXPECT_TRUE(GetData("SELECT 1 AS one", rs, true));
    EXPECT_EQ(rs->field("one").toLong(), 1);
    // The connection is a global, so it is kept here and put back once the error has been
    // examined.
    auto saved = gDBConnection1;
    gDBConnection1.reset();
    try {
        (void)GetData("SELECT 1", rs);
        FAIL() << "no error raised";
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        EXPECT_EQ(e.number, tw::err::ObjectNotSet);
        // GetData adds its own name in brackets to the end of the error's source, so a report
        // shows where the error passed through.
        EXPECT_TRUE(e.source.endsWith(" [GetData]")) << e.source.toStdString();
    }
    gDBConnection1 = saved;
}

TEST_F(ShellServices, QueryRaisesWhatGetDataReportsQuietly)
{
    using modGlobal::QueryFlag;
    // Bound values, the flags for what the caller does with the rows, the second connection.
    exec("CREATE TABLE t (unique_id INTEGER PRIMARY KEY AUTOINCREMENT, s TEXT)");
    // The apostrophe needs no doubling because the value is bound and never becomes part of the
    // SQL text.
    Query("INSERT INTO t (s) VALUES (?)", {tw::Value("O'BRIEN")});
    // Scrollable is what makes recordCount() give 1 here, and Editable what allows the setValue
    // and update below. Without flags the same table gives a read-only recordset whose count is
    // -1.
    auto rs = Query("SELECT * FROM t WHERE s = ?", {tw::Value("O'BRIEN")}, QueryFlag::Editable | QueryFlag::Scrollable);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_FALSE(rs->readOnly());
    rs->field("s").setValue(tw::Value("OBRIEN"));
    rs->update();
    // Reading the new text through the other connection shows that the update reached the shared
    // database and not just the recordset.
    EXPECT_EQ(Query("SELECT s FROM t", {}, QueryFlag::SecondConnection)->text("s"), "OBRIEN");
    EXPECT_TRUE(Query("SELECT s FROM t")->readOnly());
    EXPECT_EQ(Query("SELECT s FROM t")->recordCount(), -1) << "forward only unless asked";

    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
        const char* description;
    };
    auto saved = gDBConnection2;
    // The order matters. The last case empties the second connection, and its error leaves
    // LastDataError() alone, so the text checked after the loop is still the one from the two
    // statements.
    const Case cases[] = {
        {"blank SQL", [] { Query("  "); }, tw::err::InvalidProcedureCall, "Invalid procedure call: the query has no SQL."},
        {"an error text", [] { Query("UPDATE no_such_table SET x = 1"); }, tw::err::DbGeneric, "no such table: no_such_table"},
        {"two statements", [] { Query("SELECT 1; SELECT 2"); }, tw::err::DbGeneric, "Only one SQL statement may be run at a time."},
        {"no connection", [] {
             gDBConnection2.reset();
             Query("SELECT 1", {}, QueryFlag::SecondConnection);
         },
         tw::err::ObjectNotSet, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error raised";
        } catch (...) {
            const tw::ErrorInfo e = tw::currentError();
            EXPECT_EQ(e.number, c.number);
            EXPECT_TRUE(e.source.endsWith("[Query]")) << e.source.toStdString();
            // A null description means that only the number and the source are checked for that
            // case.
            if (c.description) {
                EXPECT_EQ(e.description, c.description);
            }
        }
    }
    gDBConnection2 = saved;
    EXPECT_EQ(LastDataError(), "Only one SQL statement may be run at a time.");
    EXPECT_TRUE(boxes->shown.empty());
}

// The lists' sorts run on the second connection in short runs merged from a temporary file: its
// temporary data is kept in files and its cache small. The rebuild's connection keeps both in memory.
TEST_F(ShellServices, TheSecondConnectionSortsThroughTemporaryFiles)
{
    using modGlobal::QueryFlag;
    auto pragma = [](const char* name, QueryFlags flags) {
        return Query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)), {}, flags)->field(0).toLong();
    };
    // In SQLite a temp_store of 1 means files and 2 means memory. A negative cache_size is an
    // amount in KiB: -2000 is about 2 MB, -65536 is 64 MB.
    EXPECT_EQ(pragma("temp_store", QueryFlag::SecondConnection), 1);
    EXPECT_EQ(pragma("cache_size", QueryFlag::SecondConnection), -2000);
    EXPECT_EQ(pragma("temp_store", {}), 2);
    EXPECT_EQ(pragma("cache_size", {}), -65536);
}

TEST_F(ShellServices, LiteralsReadBackAsWritten)
{
    exec("CREATE TABLE t (d DATETIME, s TEXT)");
    const QString text = "O'Brien's \"shop\"";
    // SqlValue returns a complete literal for the date, while SqlText only escapes its text and
    // leaves the surrounding quotes to the caller.
    exec("INSERT INTO t (d, s) VALUES (" + modCommitteeSQL::SqlValue("02/29/2024") + ", '" + modCommitteeSQL::SqlText(text) + "')");
    EXPECT_EQ(scalar("SELECT s FROM t").text(), text);
    // The stored date must equal its own literal, not exceed it, and sort before the next day.
    // From 02/29 to 03/01 the month changes as well, so a comparison by day number alone would get
    // the order wrong.
    EXPECT_EQ(scalar("SELECT count(*) FROM t WHERE d = " + modCommitteeSQL::SqlValue("02/29/2024")).toLong(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM t WHERE d > " + modCommitteeSQL::SqlValue("02/29/2024")).toLong(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM t WHERE d < " + modCommitteeSQL::SqlValue("03/01/2024")).toLong(), 1);
    // Money is written as a whole number of ten-thousandths: 12.34 becomes 123400.
    EXPECT_EQ(modCommitteeSQL::SqlMoney(*tw::Currency::parse(u"12.34")), "123400");
    auto saved = gDBConnection2;
    gDBConnection2.reset();
    // Without the second connection both routines return an empty string and raise nothing.
    EXPECT_EQ(modCommitteeSQL::SqlValue("02/29/2024"), "");
    EXPECT_EQ(modCommitteeSQL::SqlText("a"), "");
    gDBConnection2 = saved;
}

TEST_F(ShellServices, BoxTexts)
{
    struct Case {
        std::function<void()> show;
        Icon icon;
        QString title;
        QString text;
    };
    // An empty kind becomes "General" in ShowMessage. ShowInfo puts two line breaks ahead of its
    // text, but a text of blanks alone gives an empty box. ShowError adds the procedure in
    // brackets after the source when one is given, and with no error current it still shows its
    // box, with number 0.
    const Case cases[] = {
        {[] { ShowMessage("Saved.", ""); }, Icon::Information, "Tarnwick Message", "General Message :\r\nSaved."},
        {[] { ShowMessage("Done.", "Report Information"); }, Icon::Information, "Tarnwick Message",
         "Report Information Message :\r\nDone."},
        {[] { modErrorMgmt::ShowInfo("Threshold Met", "  File a report.  "); }, Icon::Information,
         "Tarnwick - Threshold Met", "\r\n\r\nFile a report."},
        {[] { modErrorMgmt::ShowInfo("Empty", "   "); }, Icon::Information, "Tarnwick - Empty", ""},
        // Only blanks are trimmed: tabs and closing line breaks stay.
        {[] { modErrorMgmt::ShowInfo("Mail", "  Send to:  \r\n\r\n\tBOX 1\r\n\r\n  "); }, Icon::Information,
         "Tarnwick - Mail", "\r\n\r\nSend to:  \r\n\r\n\tBOX 1\r\n\r\n"},
        {[] {
             // The box is asked for inside the handler because ShowError is not handed the error:
             // it picks up the one being handled.
             try { tw::raiseError(3021, "rs", "No current record."); } catch (...) { ShowError("Bad.", ""); }
         },
         Icon::Exclamation, "Tarnwick Error Notification", "Bad.\r\nNumber: 3021\r\nSource: rs\r\nDescription: No current record."},
        {[] {
             try { tw::raiseError(5, "rs", "x"); } catch (...) { ShowError("Bad.", "frmX.GetData"); }
         },
         Icon::Exclamation, "Tarnwick Error Notification", "Bad.\r\nNumber: 5\r\nSource: rs [frmX.GetData]\r\nDescription: x"},
        {[] { ShowError("No error.", "p"); }, Icon::Exclamation, "Tarnwick Error Notification",
         "No error.\r\nNumber: 0\r\nSource:  [p]\r\nDescription: "},
        {[] {
             try { tw::raiseError(9, "eng", "gone"); } catch (...) { modErrorMgmt::ShowErrorReport("ViewReport", ""); }
         },
         Icon::Critical, "ViewReport",
         "An Error occurred in the 'Tarnwick' application:\r\nNumber: 9\r\nDescription: gone\r\nSource: eng"},
        {[] {
             // The extra text is trimmed and set above the standard report with a blank line
             // between them; the case before passes none and gets the report alone.
             try { tw::raiseError(9, "eng", "gone"); } catch (...) { modErrorMgmt::ShowErrorReport("cap", " Unable to print. "); }
         },
         Icon::Critical, "cap",
         "Unable to print.\r\n\r\nAn Error occurred in the 'Tarnwick' application:\r\nNumber: 9\r\nDescription: gone\r\nSource: eng"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that shown[0] is the box of this case and a second box would
        // fail the size check.
        boxes->clear();
        c.show();
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].icon, c.icon);
        EXPECT_EQ(boxes->shown[0].title, c.title);
        EXPECT_EQ(boxes->shown[0].text, c.text);
    }
}

TEST_F(ShellServices, WithoutMessageBoxesNoBoxIsAnsweredForAnybody)
{
    tw::ui::setMessageService(nullptr);
    // With no service installed, a message and a question both raise, so a Yes/No question such as
    // "Delete it?" never gets an answer nobody gave.
    EXPECT_THROW(ShowMessage("Saved.", "General"), tw::AppError);
    EXPECT_THROW(tw::ui::messages().show(nullptr, Icon::Question, tw::ui::Buttons::YesNo, "Delete", "Delete it?"),
                 tw::AppError);
    auto scripted = std::make_unique<tw::ui::ScriptedMessageService>();
    // The plain pointer is taken before the move hands the service over; afterwards scripted is
    // empty and boxes is the way to reach it.
    boxes = scripted.get();
    tw::ui::setMessageService(std::move(scripted));
    ShowMessage("Saved.", "General");
    EXPECT_EQ(boxes->shown.size(), 1u) << "a test's script answers";
}

TEST_F(ShellServices, RaiseErrorChains)
{
    EXPECT_NO_THROW(modErrorMgmt::RaiseError("A.b"));   // nothing current, number 0
    try {
        // Each level catches, adds its procedure in parentheses to the source and raises again, so
        // the names read from the innermost outward. A text given on the way is appended to the
        // description.
        try {
            try {
                tw::raiseError(11, "clsX", "Division by zero");
            } catch (...) {
                modErrorMgmt::RaiseError("clsX.Inner");
            }
        } catch (...) {
            modErrorMgmt::RaiseError("clsX.Outer", " more");
        }
    } catch (...) {
        auto e = tw::currentError();
        EXPECT_EQ(e.number, 11);
        EXPECT_EQ(e.source, "clsX (clsX.Inner) (clsX.Outer)");
        EXPECT_EQ(e.description, "Division by zero more");
    }
    try {
        try {
            tw::raiseError(11, "s", "d");
        } catch (...) {
            // With the third argument true the text replaces the description instead of extending
            // it, and the number 42 takes the place of 11.
            modErrorMgmt::RaiseError("P", "replaced", true, 42);
        }
    } catch (...) {
        auto e = tw::currentError();
        EXPECT_EQ(e.number, 42);
        EXPECT_EQ(e.description, "replaced");
    }
    try {
        // No error is current, but a number is given, so one is raised. Its source starts with a
        // space because the name is appended to an empty source.
        modErrorMgmt::RaiseError("P", "fresh", true, 1001);
        FAIL();
    } catch (...) {
        EXPECT_EQ(tw::currentError().source, " (P)");
    }
}

TEST_F(ShellServices, SplitTavIdAndFileExists)
{
    // Exactly four parts are required, though they may be empty: "---" splits into four empty
    // strings, while three or five parts give no result.
    EXPECT_EQ(SplitTavID("ABC-123456-C-001"), QStringList({"ABC", "123456", "C", "001"}));
    EXPECT_EQ(SplitTavID("---"), QStringList({"", "", "", ""}));
    EXPECT_FALSE(SplitTavID("A-B-C"));
    EXPECT_FALSE(SplitTavID("A-B-C-D-E"));
    EXPECT_FALSE(SplitTavID(""));

    EXPECT_TRUE(FileExists(dataFile()));
    EXPECT_FALSE(FileExists(folder() + "/dbs"));
    EXPECT_FALSE(FileExists(folder() + "/nothing.here"));
    EXPECT_FALSE(FileExists(""));
    if (geteuid() != 0) {   // root reads every file
        QFile f(folder() + "/locked.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // An empty permission set takes away all access, so the file is there but cannot be read,
        // and FileExists answers false.
        QFile::setPermissions(f.fileName(), {});
        EXPECT_FALSE(FileExists(f.fileName()));
    }
}

TEST_F(ShellServices, Launcher)
{
    clsLauncher l;
    // A result of 0 means that nothing was started. An empty command gives 0 without an error
    // text, unlike a program that cannot be found.
    EXPECT_EQ(l.ShellAppAndWait("", 1, 1000), 0);
    EXPECT_EQ(l.GetError(), "");
    EXPECT_EQ(l.ShellAppAndWait("/no/such/program --x", 1, 1000), 0);
    EXPECT_EQ(l.GetError(), "Failed to start the application [/no/such/program --x].");
    EXPECT_NE(l.ShellAppAndWait("/bin/true", 1, 5000), 0);
    // A program that ran and ended, whatever its exit code, was started.
    clsLauncher ran;
    // Shells use exit code 127 for a command they could not find, so this case shows that such a
    // code is not mistaken for a failed start.
    EXPECT_NE(ran.ShellAppAndWait("/bin/sh -c \"exit 127\"", 1, 5000), 0);
    EXPECT_EQ(ran.GetError(), "");
    // A program still running when the wait ends is left running; the test reaps it once it ends.
    EXPECT_EQ(l.ShellAppAndWait("/bin/sleep 0.3", 1, 50), 1);
    int status = 0;
    // This waits for any child, so it relies on the launches above having been reaped already. The
    // clean exit status checked below would not fit the shell that ended with 127.
    const pid_t reaped = waitpid(-1, &status, 0);
    EXPECT_GT(reaped, 0) << "no child left to reap";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}
