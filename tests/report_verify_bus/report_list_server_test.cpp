// The imported report queue against the stand-in server database: the queue query, accepting and
// rejecting with history entries, a history table that refuses the entry, and the import errors.
#include "AppError.h"
#include "ValuePrinter.h"
#include "ServerTestDb.h"
#include "TW_Report_Verify_bus.h"
#include "clsError_List.h"
#include "clsReport_List.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace TW_Report_Verify_bus;
using tw::Value;
using twtest::ServerDb;

namespace {

// Also used to connect an object again after it has lost a connection.
bool connect(clsReport_List& list)
{
    ServerDb& s = ServerDb::get();
    return list.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false);
}

// Joins a report's entries as code:reason in the order of their unique_id, for example
// "RIVA:,RIVA:". A Null reason reads as empty text. A report without entries gives Null, not "",
// because string_agg over no rows is Null; the tests check for that with isNull().
QString history(int report)
{
    return ServerDb::get().adminValue(
        "SELECT string_agg(history_type_code || ':' || coalesce(reason, ''), ',' ORDER BY unique_id) "
        "FROM ref_report_history WHERE report_id = $1",
        {QString::number(report)});
}

struct QueueRow {
    int import;
    QString status;
};

// The tests share one server database and add their own rows to it, so each uses report numbers of
// its own, such as 400 and 401 or 410.
class ReportListServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(connect(list)); }
    // Fetches the record set on each call, so it follows the latest load, and returns the raw
    // value, which keeps Null apart from empty text.
    Value col(const char* name) { return list.mRecSet()->field(name).value(); }
    // Moves to the queue row of that import.
    bool seek(int import)
    {
        // Leaves the cursor on the row found, where col() and the getters then read. Without a
        // match it stays at the end, so callers assert the result first.
        for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
            if (col("import_report_id") == Value(import))
                return true;
        return false;
    }
    clsReport_List list;
};

// The argument has two parts around the bar: a condition on the report's process code, and an
// import result code whose imports are listed as well. The expected rows are exact, so the queue
// must not hold rows that other tests insert when this one runs.
TEST_F(ReportListServerTest, TheQueueListsImportsByStateAndByResultCode)
{
    ASSERT_TRUE(list.GetDataList("in ('IN','IR')|XX"));
    std::vector<int> imports;
    for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
        imports.push_back(int(col("import_report_id").toLong()));
    // IN and IR reports entered by import or typing, and every XX import; newest import first.
    EXPECT_EQ(imports, (std::vector<int>{306, 305, 304, 302, 301, 300}));
    EXPECT_EQ(list.Count(), 6);

    struct Case {
        int import;
        // Typed values, so a number, empty text and Null do not pass for each other: import 306
        // has an empty severe_errors but a Null Source.
        Value verStatus, rejectReason, errors, severe, filenameSent, source;
    };
    // An undecided report shows "NA" with an empty reason, and a rejected one shows "R" with the
    // reason.
    const Case cases[] = {
        {300, Value("NA"), Value(""), Value(2), Value(""), Value("STA-C-001_2007_Q1_0.twd"), Value("TW v.4.4.33")},
        {301, Value("NA"), Value(""), Value(1), Value("X"), Value(""), Value("TW v.4.4.33")},
        {302, Value("R"), Value("Schedule A missing"), Value(2), Value("X"), Value(""), Value("Other Software 2.0")},
        {306, Value("R"), Value("lower case reason"), Value(0), Value(""), Value(""), Value()},
        {304, Value("NA"), Value(""), Value(0), Value(""), Value("STA-48-004_2007.twd"), Value("TW v.4.4.33")},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(seek(k.import)) << k.import;
        EXPECT_EQ(col("VerStatus"), k.verStatus) << k.import;
        EXPECT_EQ(col("RejectReason"), k.rejectReason) << k.import;
        EXPECT_EQ(col("errors"), k.errors) << k.import;
        EXPECT_EQ(col("severe_errors"), k.severe) << k.import;
        EXPECT_EQ(col("filename_sent"), k.filenameSent) << k.import;
        EXPECT_EQ(col("Source"), k.source) << k.import;
    }
    // An import whose report is missing: listed by its result code, with Null report columns.
    ASSERT_TRUE(seek(305));
    // The Nulls tell a missing report from an undecided one, which would show "NA" and an empty
    // reason.
    EXPECT_TRUE(col("ref_report_id").isNull());
    EXPECT_TRUE(col("report_year").isNull());
    EXPECT_TRUE(col("VerStatus").isNull());
    EXPECT_TRUE(col("RejectReason").isNull());
    // The cursor still stands on 305, so it has to go back before the getters are read.
    ASSERT_TRUE(seek(300));
    EXPECT_EQ(col("org_name"), Value("O'BRIEN FOR SENATE"));
    EXPECT_EQ(col("fund_type_desc"), Value("General Fund"));
    // The getter gives the whole stored path, while filename_sent in the table above is just the
    // file name at its end.
    EXPECT_EQ(list.Filename(), "C:\\Filings\\2007\\Inbound\\STA-C-001_2007_Q1_0.twd");
    EXPECT_EQ(list.ReportYear(), "2007");
    EXPECT_EQ(list.BeginDate(), "01/01/2007");
    EXPECT_THROW(list.UniqueID(), tw::AppError);   // the queue has no unique_id column

    EXPECT_TRUE(list.GetDataList("= 'IA'|"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.GetDataList("not in ('IA','IR')|"));
    EXPECT_EQ(list.Count(), 2);   // the IN reports entered by import or typing
    // No match makes the call answer false and also empties the object: the count falls from 2 to
    // 0.
    EXPECT_FALSE(list.GetDataList("= 'ZZ'|"));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ReportListServerTest, AcceptingAndRejectingWriteTheirHistory)
{
    // Report 400 has group 390, so the check on group_id below would notice the report number
    // being stored in its place.
    ServerDb::get().admin("INSERT INTO ref_report (unique_id, group_id, report_year, enter_process_code, "
                          "entered_method_code) VALUES (400, 390, 2008, 'IN', 'I'), (401, 401, 2008, 'IN', 'I')");
    // Each import has the number of its report, which is why seek(401) later finds report 401.
    ServerDb::get().admin("INSERT INTO ref_report_import (unique_id, report_id, import_result_code) VALUES "
                          "(400, 400, 'OK'), (401, 401, 'OK')");

    ASSERT_TRUE(list.GetData(400));
    list.setEnterProcessCode("IA");
    // The stamp is read back in whole seconds, so it can look slightly earlier than the moment the
    // save began. Two seconds of slack on either side cover that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    ASSERT_TRUE(list.SaveData());
    EXPECT_EQ(ServerDb::get().adminValue("SELECT enter_process_code FROM ref_report WHERE unique_id = 400"), "IA");
    // Accepting writes RIVA, here with no reason. Rejecting, further down, writes RIVR with the
    // reason passed to SaveData.
    EXPECT_EQ(history(400), "RIVA:");
    EXPECT_EQ(ServerDb::get().adminValue("SELECT group_id FROM ref_report_history WHERE report_id = 400"), "390");
    const QDateTime stamped = QDateTime::fromString(
        ServerDb::get().adminValue("SELECT to_char(update_date, 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM ref_report_history "
                                   "WHERE report_id = 400"),
        Qt::ISODate);
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime().addSecs(2));

    ASSERT_TRUE(list.GetData(401));
    list.setEnterProcessCode("IR");
    ASSERT_TRUE(list.SaveData("Schedule B missing"));
    EXPECT_EQ(history(401), "RIVR:Schedule B missing");
    ASSERT_TRUE(list.GetDataList("in ('IR')|"));
    // Shows that the queue takes its status and reason from what SaveData has just stored.
    ASSERT_TRUE(seek(401));
    EXPECT_EQ(col("VerStatus"), Value("R"));
    EXPECT_EQ(col("RejectReason"), Value("Schedule B missing"));

    // Unchanged "IA": no call, another entry each time (the loaded values are not refreshed).
    ASSERT_TRUE(list.GetData(400));
    ASSERT_TRUE(list.SaveData());
    ASSERT_TRUE(list.SaveData());
    EXPECT_EQ(history(400), "RIVA:,RIVA:,RIVA:");

    // "IN": no entry.
    ServerDb::get().admin("UPDATE ref_report SET enter_process_code = 'IN' WHERE unique_id = 401");
    // Loaded again because the process code was changed directly in the database, and SaveData
    // works from the loaded values.
    ASSERT_TRUE(list.GetData(401));
    list.setCheckOutUserID("12");
    ASSERT_TRUE(list.SaveData());
    // Still the one entry from the rejection, although the save itself stored the new user.
    EXPECT_EQ(history(401), "RIVR:Schedule B missing");
    EXPECT_EQ(ServerDb::get().adminValue("SELECT check_out_user_id FROM ref_report WHERE unique_id = 401"), "12");
}

TEST_F(ReportListServerTest, AHistoryThatRefusesTheEntryMakesTheSaveFail)
{
    ServerDb& s = ServerDb::get();
    s.admin("INSERT INTO ref_report (unique_id, group_id, enter_process_code, entered_method_code) "
            "VALUES (410, 410, 'IN', 'I')");
    // Takes the right away from the role that the list logs in with, so the report can still be
    // updated but its history entry cannot be written.
    s.admin(QStringLiteral("REVOKE INSERT ON ref_report_history FROM %1").arg(s.info().role));
    ASSERT_TRUE(list.GetData(410));
    list.setEnterProcessCode("IA");
    EXPECT_FALSE(list.SaveData());
    // Neither the decision nor its entry: the queue never shows a decision without its history.
    EXPECT_EQ(s.adminValue("SELECT enter_process_code FROM ref_report WHERE unique_id = 410"), "IN");
    EXPECT_TRUE(history(410).isNull());

    s.admin(QStringLiteral("GRANT INSERT ON ref_report_history TO %1").arg(s.info().role));
    // Saved without loading or setting anything again: the refused save left the new code on the
    // object, so trying again is enough.
    EXPECT_TRUE(list.SaveData());
    EXPECT_EQ(s.adminValue("SELECT enter_process_code FROM ref_report WHERE unique_id = 410"), "IA");
    EXPECT_EQ(history(410), "RIVA:");
}

// A decision is stored over one connection and its history over another. When the second is gone,
// the first must store nothing either.
TEST_F(ReportListServerTest, ALostHistoryConnectionStoresNothingUntilConnectedAgain)
{
    ServerDb& s = ServerDb::get();
    s.admin("INSERT INTO ref_report (unique_id, group_id, enter_process_code, entered_method_code) "
            "VALUES (411, 411, 'IN', 'I')");
    // The history's own connection, the newer of the object's two, goes away.
    ASSERT_EQ(s.adminValue("SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND usename = $2",
                           {s.database(), s.info().role}),
              "2");
    s.admin("SELECT pg_terminate_backend(pid) FROM (SELECT pid FROM pg_stat_activity WHERE datname = $1 AND usename = $2 "
            "ORDER BY backend_start DESC LIMIT 1) newest",
            {s.database(), s.info().role});
    ASSERT_TRUE(list.GetData(411));
    list.setEnterProcessCode("IR");
    // The second attempt matters because the object has already met the broken connection by then,
    // and it must not go on to save the decision without an entry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(list.SaveData("Schedule C missing")) << attempt;
        EXPECT_EQ(s.adminValue("SELECT enter_process_code FROM ref_report WHERE unique_id = 411"), "IN") << attempt;
        EXPECT_TRUE(history(411).isNull()) << attempt;
    }
    // Connecting the same object again brings the history connection back. The test then loads the
    // report and sets the code afresh before it saves.
    ASSERT_TRUE(connect(list));
    ASSERT_TRUE(list.GetData(411));
    list.setEnterProcessCode("IR");
    ASSERT_TRUE(list.SaveData("Schedule C missing"));
    EXPECT_EQ(s.adminValue("SELECT enter_process_code FROM ref_report WHERE unique_id = 411"), "IR");
    EXPECT_EQ(history(411), "RIVR:Schedule C missing");
}

TEST_F(ReportListServerTest, TheQueueShowsTheReasonOfTheLatestOfTwoDecisionsInOneSecond)
{
    ServerDb& s = ServerDb::get();
    s.admin("INSERT INTO ref_report (unique_id, group_id, report_year, enter_process_code, entered_method_code) "
            "VALUES (412, 412, 2008, 'IN', 'I')");
    s.admin("INSERT INTO ref_report_import (unique_id, report_id, import_result_code) VALUES (412, 412, 'OK')");
    ASSERT_TRUE(list.GetData(412));
    list.setEnterProcessCode("IR");
    ASSERT_TRUE(list.SaveData("FIRST REASON"));
    // The code is "IR" already, yet this save adds a second entry with its own reason.
    ASSERT_TRUE(list.SaveData("SECOND REASON"));
    // Both stamped with the same second, as two quick decisions are.
    s.admin("UPDATE ref_report_history SET update_date = '2024-05-01 10:00:00' WHERE report_id = 412");
    ASSERT_TRUE(list.GetDataList("in ('IR')|"));
    ASSERT_TRUE(seek(412));
    // The date alone cannot decide between the two entries, so the queue has to pick the one
    // written later.
    EXPECT_EQ(col("RejectReason"), Value("SECOND REASON"));
}

TEST_F(ReportListServerTest, EdgesAndReads)
{
    // -1 succeeds with no row, whereas 0 below fails. In both cases the count is 0.
    ASSERT_TRUE(list.GetData(-1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ReportYear(), "");
    try {
        // With no row loaded, saving raises an error instead of answering false, and the error's
        // source names the method.
        list.SaveData();
        FAIL();
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().source.endsWith(" (clsReport_list.SaveData)"));
    }
    EXPECT_FALSE(list.GetData(0));
    EXPECT_EQ(list.Count(), 0);

    ASSERT_TRUE(list.GetData(202));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IsLockedReport(), 1);
    EXPECT_EQ(list.AssignedUserID(), 4);
    EXPECT_EQ(list.ReportTypeCode(), "ANN");
    list.setReportTypeCode("");
    EXPECT_EQ(list.mRecSet()->field("report_type_code").value(), Value(""));   // stays empty, not Null
    ASSERT_TRUE(list.GetData(201));
    // The flag getters return numbers, and a Null flag counts as 0.
    EXPECT_EQ(list.IsAuditedReport(), 0);   // Null

    // The date alone is padded to two digits, as in 06/05/2007, unlike the date with time, which
    // is parsed below without leading zeros.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$").match(list.GetServerDate()).hasMatch())
        << list.GetServerDate().toStdString();
    // The server's date and time: the time left out only at midnight, as dates are written.
    const QString full = list.GetServerDate(true);
    const QDateTime serverNow = QDateTime::fromString(
        ServerDb::get().adminValue("SELECT to_char(localtimestamp(0), 'YYYY-MM-DD\"T\"HH24:MI:SS')"), Qt::ISODate);
    QDateTime told = QDateTime::fromString(full, "M/d/yyyy h:mm:ss AP");
    // At midnight the text holds just a date, which the first format cannot parse. It is then read
    // as that day at 00:00.
    if (!told.isValid())
        told = QDateTime(QDate::fromString(full, "M/d/yyyy"), QTime(0, 0));
    ASSERT_TRUE(told.isValid()) << full.toStdString();
    // Five seconds allow for the time that passes between the two questions to the server.
    EXPECT_LE(std::abs(told.secsTo(serverNow)), 5) << full.toStdString() << " is not the server's time";

    // The call itself returns Null. Its results are read afterwards through the getters that begin
    // with H.
    EXPECT_TRUE(list.GetHeaderInfo(202).isNull());
    EXPECT_TRUE(list.HIsAmendment());
    EXPECT_EQ(list.HRepType(), "Annual");
    EXPECT_EQ(list.HRepSubType(), "Year End");
    EXPECT_EQ(list.HReportVersion(), "Amended");
    list.GetHeaderInfo(9999);
    // A report that is not found leaves the header values of the last one found, here those of
    // 202.
    EXPECT_EQ(list.HRepType(), "Annual");
}

TEST(ErrorListServer, ListsAnImportsErrorsWithTheirMessage)
{
    clsError_List errors;
    ServerDb& s = ServerDb::get();
    ASSERT_TRUE(errors.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    ASSERT_TRUE(errors.GetErrorList(302));
    EXPECT_EQ(errors.Count(), 2);
    auto rs = errors.mRecSet();
    const QStringList columns{"unique_id", "error_severity_desc", "report_section_desc", "field_name", "Message",
                              "update_date"};
    // The names are checked by position, so a column that is added, dropped or moved fails.
    ASSERT_EQ(rs->fieldCount(), columns.size());
    for (int i = 0; i < rs->fieldCount(); ++i)
        EXPECT_EQ(rs->column(i).name, columns[i]);
    QStringList messages;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        messages << rs->field("Message").value().text() + "|" + rs->field("error_severity_desc").value().text();
    // Sorted to be free of the server's order. The error without a message comes second because
    // the bar sorts after the letters.
    messages.sort();
    EXPECT_EQ(messages, QStringList({"Account unknown|Warning", "|Fatal"}));
    ASSERT_TRUE(errors.GetErrorList(300));
    // The record set is fetched again after the second load. A missing message must arrive as
    // empty text, never as Null.
    for (rs = errors.mRecSet(), rs->moveFirst(); !rs->eof(); rs->moveNext())
        EXPECT_FALSE(rs->field("Message").value().isNull());

    EXPECT_FALSE(errors.GetErrorList(303));
    EXPECT_EQ(errors.Count(), 0);
    // An import without errors leaves no record set at all, so a caller has to check the result
    // before using it.
    EXPECT_EQ(errors.mRecSet(), nullptr);
}

// A verifier's program, as a new user would write it.
TEST(VerifierNewUser, RejectsTheFirstWaitingReportAndReadsItsErrors)
{
    // Report 420 and import 900 have different numbers, so mixing up the two ids below would show.
    // Import 900 is also the highest number here, which puts it at the top of the queue.
    ServerDb::get().admin("INSERT INTO ref_report (unique_id, group_id, report_year, begin_date, enter_process_code, "
                          "entered_method_code) VALUES (420, 420, 2009, '2009-01-01', 'IN', 'I')");
    ServerDb::get().admin("INSERT INTO ref_report_import (unique_id, report_id, filename, import_result_code) "
                          "VALUES (900, 420, 'C:\\Filings\\2009\\Inbound\\NEW_FILER_2009.twd', 'OK')");
    ServerDb::get().admin("INSERT INTO ref_report_import_errors (import_report_id, error_severity_code, message) "
                          "VALUES (900, 'W1', 'Check the address')");

    auto obj = CreateObject("TW_Report_Verify_bus.clsReport_List");
    // This pointer only borrows the object. It stays valid as long as obj does.
    auto* queue = dynamic_cast<clsReport_List*>(obj.get());
    ASSERT_TRUE(queue);
    ASSERT_TRUE(connect(*queue));
    ASSERT_TRUE(queue->GetDataList("in ('IN','IR')|"));
    auto rs = queue->mRecSet();
    // Stops at the first undecided row or at the end. The end is tested first, so no field is read
    // there.
    for (rs->moveFirst(); !rs->eof() && rs->field("VerStatus").value().text() != "NA";)
        rs->moveNext();
    ASSERT_FALSE(rs->eof());
    // Both ids are copied out now, because GetData below replaces the queue rows they come from.
    const int report = int(rs->field("ref_report_id").value().toLong());
    const int import = int(rs->field("import_report_id").value().toLong());
    EXPECT_EQ(report, 420);   // the newest import comes first

    ASSERT_TRUE(queue->GetData(report));
    queue->setEnterProcessCode("IR");
    ASSERT_TRUE(queue->SaveData("Totals do not add up"));

    ASSERT_TRUE(queue->GetDataList("in ('IN','IR')|"));
    // The queue was loaded anew, so its record set has to be fetched again too.
    rs = queue->mRecSet();
    rs->moveFirst();
    // A rejected report keeps its place in the queue, since the order follows the import and not
    // the decision.
    EXPECT_EQ(rs->field("ref_report_id").value(), Value(420));
    EXPECT_EQ(rs->field("VerStatus").value(), Value("R"));
    EXPECT_EQ(rs->field("RejectReason").value(), Value("Totals do not add up"));
    EXPECT_EQ(rs->field("filename_sent").value(), Value("NEW_FILER_2009.twd"));

    auto errObj = CreateObject("TW_Report_Verify_bus.clsError_List");
    auto* errors = dynamic_cast<clsError_List*>(errObj.get());
    ServerDb& s = ServerDb::get();
    ASSERT_TRUE(errors->ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    // Errors belong to the import, so this takes 900 and not the report number 420.
    ASSERT_TRUE(errors->GetErrorList(import));
    EXPECT_EQ(errors->mRecSet()->field("Message").value(), Value("Check the address"));
}

}
