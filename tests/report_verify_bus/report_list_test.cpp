// clsReport_List and clsError_List over recording connections: the queue filter, the save with its
// history entry, the property conversions and the edges of the loads.
#include "AppError.h"
#include "ValuePrinter.h"
#include "DateText.h"
#include "RecordingConnection.h"
#include "clsError_List.h"
#include "clsReport_List.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace TW_Report_Verify_bus;
using tw::Value;
using tw::db::ColumnType;
using twtest::RecordingConnection;
using twtest::RecordingScope;
using twtest::Reply;

namespace {

// Every row must give its eight values in this column order, because they are matched by position.
// An empty list of rows still yields the columns, which is how the scripts below answer a query
// that finds nothing.
tw::db::RecordsetPtr reportRows(const std::vector<std::vector<Value>>& rows)
{
    return twtest::table({{"unique_id", ColumnType::Integer},
                          {"group_id", ColumnType::Integer},
                          {"assigned_user_id", ColumnType::Integer},
                          {"report_year", ColumnType::Integer},
                          {"begin_date", ColumnType::DateTime},
                          {"enter_process_code", ColumnType::Text},
                          {"check_out_user_id", ColumnType::Integer},
                          {"is_locked_report", ColumnType::Boolean}},
                         rows);
}

// Runs a clsReport_List over two recording connections. The scope is declared before the list, so
// it exists when SetUp builds the list and is destroyed after it. The raw pointers c and h point
// into the scope and are valid only as long as it lives.
class ReportListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = std::make_unique<clsReport_List>();
        // The size is asserted first because the next two lines index into the vector. The
        // position is the only thing that tells the two connections apart, so the order in which
        // the object creates them matters here.
        ASSERT_EQ(scope.made.size(), 2u);   // the object's connection and its history entry's
        c = scope.made[0].get();
        h = scope.made[1].get();
        ASSERT_TRUE(list->ConnectionVariables("agency", "server", "verifier", "pw", false));
        // Statements are told apart by fragments of their text, tested in order. Those with "is
        // null" or "unique_id = 0" get the columns without rows; any other one gets report 200 in
        // state IN, whatever key it asked for.
        c->onSql = [](const QString& sql, const std::vector<Value>&) {
            if (sql.contains("is null"))
                return Reply{{}, reportRows({})};
            if (sql.contains("unique_id = 0"))
                return Reply{{}, reportRows({})};
            return Reply{{}, reportRows({{Value(200), Value(200), Value(), Value(2007),
                                          Value(tw::datetext::make(2007, 1, 1)), Value("IN"), Value(), Value(true)}})};
        };
        // Whether the object's transaction was open when the history entry was written.
        h->onSql = [this](const QString&, const std::vector<Value>&) {
            historyWrittenInTransaction = c->InTransaction();
            // A non-empty historyError makes the history statement fail. It is read at each call
            // through the captured fixture, so a test can switch the failure on and off between
            // two saves.
            return Reply{historyError, {}};
        };
    }
    // Gives the values bound by the latest history statement, or an empty vector when none was
    // sent. A test that indexes the result must therefore know that an entry was written.
    std::vector<Value> lastHistory() const { return h->sqlParams.empty() ? std::vector<Value>() : h->sqlParams.back(); }

    RecordingScope scope;
    std::unique_ptr<clsReport_List> list;
    RecordingConnection* c = nullptr;
    RecordingConnection* h = nullptr;
    QString historyError;
    // Holds a meaningful answer only after a history statement has run, since it starts as true.
    // The acceptance test first asserts that an entry has five values.
    bool historyWrittenInTransaction = true;
};

TEST_F(ReportListTest, TheHistoryConnectsWithTheSameSettings)
{
    // The log shows the word "password" where the real one would stand, so the value itself is
    // compared through lastPassword.
    EXPECT_EQ(c->log.first(), "Connect agency server verifier password");
    EXPECT_EQ(h->log.first(), "Connect agency server verifier password");
    EXPECT_EQ(h->lastPassword, "pw");
}

TEST_F(ReportListTest, TheQueueFilterIsParsedStrictlyAndItsCodesBound)
{
    // One filter text and what must become of it. The part before | is a condition on
    // enter_process_code, the part after it lists import result codes separated by ','.
    struct Case {
        const char* filter;
        bool runs;
        std::vector<QString> bound;   // after the two product texts
        const char* where;
    };
    // For the first filter the values are $1 Tarnwick, $2 TW, $3 IN, $4 IR and $5 XX, so the
    // numbering runs on from the condition into the result codes. With nothing after | one more
    // value is still bound. The operator's case and spacing are normalised: "NOT   IN" becomes
    // "not in". A different operator, a missing quote or bracket, a doubled quote or text after
    // the condition means that no statement is sent.
    const Case cases[] = {
        {"in ('IN','IR')|XX", true, {"IN", "IR", "XX"},
         "WHERE (rr.enter_process_code in ($3, $4) AND rr.entered_method_code IN ('I', 'T')) "
         "OR ri.import_result_code IN ($5) "},
        {"= 'IN'|", true, {"IN", ""}, "(rr.enter_process_code = $3 AND"},
        {"<> 'QZ'|A','B", true, {"QZ", "A", "B"}, "(rr.enter_process_code <> $3 AND"},
        {"not in ('IA', 'IR')|", true, {"IA", "IR", ""}, "(rr.enter_process_code not in ($3, $4) AND"},
        {"NOT   IN ('IA')|X", true, {"IA", "X"}, "(rr.enter_process_code not in ($3) AND"},
        {"; drop table ref_report|", false, {}, ""},
        {"like 'I%'|", false, {}, ""},
        {"= 'IN' or 1=1|", false, {}, ""},
        {"in 'IN'|", false, {}, ""},
        {"= IN|", false, {}, ""},
        {"in ('IN'); delete from ref_report; --|", false, {}, ""},
        {"= 'I''N'|", false, {}, ""},
    };
    for (const Case& k : cases) {
        // Both records are emptied for each case, so that the single statement expected below is
        // at index 0 and belongs to this filter.
        c->log.clear();
        c->sqlParams.clear();
        list->GetDataList(k.filter);
        const QStringList sql = c->lines("ExecuteSql");
        // A malformed condition is refused quietly: the call returns and sends nothing. Only the
        // filter without |, tried after the loop, raises an error.
        ASSERT_EQ(sql.size(), k.runs ? 1 : 0) << k.filter;
        if (!k.runs)
            continue;
        std::vector<Value> want{Value("Tarnwick"), Value("TW")};
        for (const QString& b : k.bound)
            want.emplace_back(b);
        EXPECT_EQ(c->sqlParams[0], want) << k.filter;
        // Only a fragment of the statement is compared, so the expected text may stop in the
        // middle of the WHERE clause.
        EXPECT_TRUE(sql[0].contains(QString::fromUtf8(k.where))) << k.filter << "\n" << sql[0].toStdString();
        EXPECT_FALSE(sql[0].contains("QZ")) << "codes are bound, never written into the SQL";
    }
    try {
        list->GetDataList("= 'IN'");
        FAIL() << "a filter without | must raise";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_TRUE(e.info().source.endsWith(" (clsReport_list.GetDataList)"));
    }
    EXPECT_EQ(list->Count(), 0);
}

// The path of a decision: load the row, set the code, save. The save sends the changed column on
// the object's connection, writes the history entry on the other one, and then commits both.
TEST_F(ReportListTest, AnAcceptanceStoresTheChangeAndItsHistoryEntryTogether)
{
    ASSERT_TRUE(list->GetData(200));
    EXPECT_EQ(list->Count(), 1);
    list->setEnterProcessCode("IA");
    ASSERT_TRUE(list->SaveData());
    ASSERT_EQ(c->runs.size(), 1u);
    EXPECT_EQ(c->runs[0].first, "sp_update_table");
    // Of the eight loaded columns only the one that was set is sent, addressed by table, column
    // and key.
    EXPECT_EQ(c->runs[0].second,
              (twtest::Params{{"@table", Value("ref_report")}, {"@column", Value("enter_process_code")},
                              {"@unique_id", Value(200)}, {"@value", Value("IA")}}));
    EXPECT_EQ(c->log.filter(QRegularExpression("Transaction|Finish")),
              QStringList({"BeginTransaction", "EndTransaction commit", "FinishProcedure"}));
    const auto p = lastHistory();
    ASSERT_EQ(p.size(), 5u);
    // The report and group keys are bound as text, although the row holds them as integers.
    EXPECT_EQ(p[0], Value("200"));   // report
    EXPECT_EQ(p[1], Value("RIVA"));
    EXPECT_TRUE(p[2].isNull());      // no reason
    EXPECT_EQ(p[3], Value("200"));   // group
    // Only the type is checked, so the test does not depend on a particular date.
    EXPECT_EQ(p[4].type(), Value::Type::Date);
    // The entry is written while the decision is not yet committed, in a transaction of its own
    // connection that commits with it.
    EXPECT_TRUE(historyWrittenInTransaction);
    EXPECT_EQ(h->log.filter(QRegularExpression("Transaction")), QStringList({"BeginTransaction", "EndTransaction commit"}));

    // A second save resends the column and adds another entry.
    ASSERT_TRUE(list->SaveData("again"));
    EXPECT_EQ(c->runs.size(), 2u);
    EXPECT_EQ(h->sqlParams.size(), 2u);
    EXPECT_EQ(lastHistory()[2], Value("again"));
}

// Together with the acceptance test this fixes the mapping from state to history: IA writes RIVA,
// IR writes RIVR, another code writes an entry with a Null action, and IN writes none.
TEST_F(ReportListTest, WhatEachStateWritesToTheHistory)
{
    ASSERT_TRUE(list->GetData(200));
    list->setEnterProcessCode("IR");
    ASSERT_TRUE(list->SaveData("Schedule B missing"));
    EXPECT_EQ(lastHistory()[1], Value("RIVR"));
    EXPECT_EQ(lastHistory()[2], Value("Schedule B missing"));

    // Any other code: an entry without an action code (the entry starts blank).
    list->setEnterProcessCode("XX");
    ASSERT_TRUE(list->SaveData());
    EXPECT_TRUE(lastHistory()[1].isNull());

    // "IN": no entry at all.
    const size_t before = h->sqlParams.size();
    // Loading again brings back the scripted row with state IN and drops the XX set before, so
    // this save has no changed column and no decision.
    ASSERT_TRUE(list->GetData(200));
    ASSERT_TRUE(list->SaveData());
    EXPECT_EQ(h->sqlParams.size(), before);
    // The two calls are those of the IR and the XX save.
    EXPECT_TRUE(c->runs.size() == 2u);   // the IN row was unchanged: no call for it
}

// The decision and its entry stand or fall together, whichever of the two statements fails.
TEST_F(ReportListTest, ADecisionWhoseEntryIsNotStoredIsNotStoredEither)
{
    ASSERT_TRUE(list->GetData(200));
    list->setEnterProcessCode("IA");
    historyError = "permission denied for table ref_report_history";
    EXPECT_FALSE(list->SaveData());
    EXPECT_EQ(c->lines("EndTransaction"), QStringList({"EndTransaction rollback"}));
    EXPECT_EQ(h->lines("EndTransaction"), QStringList({"EndTransaction rollback"}));
    historyError.clear();
    // The rollback does not lose the pending change: the same object saves again without a new
    // setter call, and the column goes out a second time, which makes two runs.
    EXPECT_TRUE(list->SaveData());
    EXPECT_EQ(c->runs.size(), 2u);
    EXPECT_EQ(c->lines("EndTransaction").last(), "EndTransaction commit");

    // A failed column: no entry, rolled back.
    c->onRun = [](const QString&, const twtest::Params&, bool) { return Reply{"refused", {}}; };
    // The state is still IA, and a repeated save resends the column, so there is a call for the
    // connection to refuse. The count taken here shows that the history is not reached after that
    // refusal.
    const size_t entries = h->sqlParams.size();
    EXPECT_FALSE(list->SaveData());
    EXPECT_EQ(h->sqlParams.size(), entries);
    EXPECT_EQ(c->lines("EndTransaction").last(), "EndTransaction rollback");
}

TEST_F(ReportListTest, AClosedHistoryConnectionFailsTheSaveBeforeAnythingIsSent)
{
    // The switch takes effect at the next connect, hence the second ConnectionVariables call. That
    // call still returns true, so the closed history connection shows up only when a decision is
    // saved.
    h->connectOpens = false;
    ASSERT_TRUE(list->ConnectionVariables("agency", "server", "verifier", "pw", false));   // the entry's did not open
    ASSERT_TRUE(list->GetData(200));
    list->setEnterProcessCode("IR");
    // The second attempt shows that a refused save leaves nothing behind that would let the next
    // one through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(list->SaveData("Schedule B missing"));
        EXPECT_TRUE(c->runs.empty());
        EXPECT_TRUE(c->lines("BeginTransaction").isEmpty());
        EXPECT_TRUE(h->sqlParams.empty());
    }
    // "IN" is no decision: it needs no entry.
    list->setEnterProcessCode("IN");
    list->setCheckOutUserID("12");
    EXPECT_TRUE(list->SaveData());
    // One call although three setters ran: the code went from IN to IR and back to IN, which
    // leaves a single changed column.
    EXPECT_EQ(c->runs.size(), 1u);

    // Connected again: the decision and its entry.
    h->connectOpens = true;
    ASSERT_TRUE(list->ConnectionVariables("agency", "server", "verifier", "pw", false));
    // The row is loaded afresh, so the decision starts from the scripted state IN and not from the
    // edits above.
    ASSERT_TRUE(list->GetData(200));
    list->setEnterProcessCode("IR");
    ASSERT_TRUE(list->SaveData("Schedule B missing"));
    EXPECT_EQ(lastHistory()[1], Value("RIVR"));
    EXPECT_EQ(lastHistory()[2], Value("Schedule B missing"));
}

// With the flag set, SaveData leaves out the FinishProcedure that ends the save in the acceptance
// test.
TEST_F(ReportListTest, TheCallersTransactionFlagKeepsTheCallOpen)
{
    ASSERT_TRUE(list->GetData(200));
    list->setInTransaction(true);
    EXPECT_TRUE(list->InTransaction());
    list->setEnterProcessCode("IA");
    ASSERT_TRUE(list->SaveData());
    EXPECT_TRUE(c->lines("FinishProcedure").isEmpty());
}

TEST_F(ReportListTest, EdgesOfTheLoads)
{
    // The key -1 loads a blank row: the data counts as ready, but the row has no key, so it cannot
    // be saved.
    ASSERT_TRUE(list->GetData(-1));
    EXPECT_TRUE(list->DataReady());
    EXPECT_EQ(list->UniqueID(), "");
    try {
        list->SaveData();
        FAIL() << "a blank row has no key";
    } catch (const tw::AppError& e) {
        EXPECT_TRUE(e.info().source.endsWith(" (clsReport_list.SaveData)"));
    }
    // The error must not leave the transaction open or a history entry behind.
    EXPECT_FALSE(c->InTransaction());
    EXPECT_TRUE(h->sqlParams.empty());

    // Unlike -1, the key 0 is looked up like a real one, and finding no row makes the load fail.
    EXPECT_FALSE(list->GetData(0));
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(c->lines("ExecuteSql").last(), "ExecuteSql select * from ref_report where unique_id = 0 ");

    // A report that is not there leaves the header values as they were; the result is never set.
    c->onSql = [](const QString&, const std::vector<Value>&) {
        return Reply{{}, twtest::table({{"is_amendment", ColumnType::Integer}, {"report_type_desc", ColumnType::Text},
                                        {"report_sub_type_desc", ColumnType::Text},
                                        {"report_version_desc", ColumnType::Text}},
                                       {{Value(1), Value("Quarterly"), Value("First Quarter"), Value("Original")}})};
    };
    EXPECT_TRUE(list->GetHeaderInfo(200).isNull());
    EXPECT_TRUE(list->HIsAmendment());
    EXPECT_EQ(list->HRepType(), "Quarterly");
    // With the script removed, the lookup of 999 brings no row, so the texts read below are still
    // those of report 200.
    c->onSql = nullptr;
    list->GetHeaderInfo(999);
    EXPECT_EQ(list->HRepSubType(), "First Quarter");
    EXPECT_EQ(list->HReportVersion(), "Original");
}

// Each setter is checked against the raw field, because a getter may convert the value again.
// Numbers take the leading digits, so "2007abc" gives 2007 and "12x" gives 12. Empty input differs
// by column: the year becomes 0, while the user and the state become Null.
TEST_F(ReportListTest, PropertyWritesConvertAsTheQueueExpects)
{
    ASSERT_TRUE(list->GetData(200));
    auto raw = [&](const char* col) { return list->mRecSet()->field(col).value(); };
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* column;
        Value want;
    };
    const Case cases[] = {
        {"empty year", [&] { list->setReportYear(""); }, "report_year", Value(0)},
        {"year with letters", [&] { list->setReportYear("2007abc"); }, "report_year", Value(2007)},
        {"a date", [&] { list->setBeginDate("6/3/2007"); }, "begin_date", Value(tw::datetext::make(2007, 6, 3))},
        {"no date", [&] { list->setBeginDate("abc"); }, "begin_date", Value()},
        {"no user", [&] { list->setCheckOutUserID(""); }, "check_out_user_id", Value()},
        {"a user with letters", [&] { list->setCheckOutUserID("12x"); }, "check_out_user_id", Value(12)},
        {"no state", [&] { list->setEnterProcessCode(""); }, "enter_process_code", Value()},
        {"a flag", [&] { list->setAssignedUserID(4); }, "assigned_user_id", Value(4)},
    };
    for (const Case& k : cases) {
        k.write();
        EXPECT_EQ(raw(k.column), k.want) << k.what;
    }
    // The text is read month first, as June 3, and comes back padded to two digits.
    list->setBeginDate("6/3/2007");
    EXPECT_EQ(list->BeginDate(), "06/03/2007");
    EXPECT_EQ(list->AssignedUserID(), 4);
    // The Null is written straight into the recordset because the setter is given a number.
    list->mRecSet()->field("assigned_user_id").setValue(Value());
    EXPECT_EQ(list->AssignedUserID(), 0);   // a Null flag reads 0
}

// No reply is scripted, so the query brings no rows. The load then reports false and leaves no
// recordset at all, and callers must check for that before using mRecSet.
TEST(ErrorList, AnImportWithoutErrorsGivesNothing)
{
    RecordingScope scope;
    clsError_List errors;
    errors.ConnectionVariables("a", "b", "c", "d", false);
    EXPECT_FALSE(errors.GetErrorList(300));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(errors.mRecSet(), nullptr);
    // value(0) gives an empty string when nothing was logged, so a missing statement fails the
    // comparison without an index out of range.
    EXPECT_EQ(scope.last().lines("ExecuteSql").value(0),
              "ExecuteSql select unique_id, error_severity_desc, report_section_desc, field_name, "
              "coalesce(message, external_message, '') as \"Message\", update_date "
              "From vw_tw_ref_report_import_errors_detail Where import_report_id = 300");
}

}
