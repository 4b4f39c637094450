// The print-table builder as its callers drive it: which layout a report builds, what it reads
// of the report, what a clear deletes (all of it or nothing), which reports it refuses, the run
// order with its stop at the first failing section, and the summary rebuilt alone.
#include "AppError.h"
#include "MessageService.h"
#include "PrintTableBooks.h"
#include "RefusingConnection.h"
#include "ReportTablesCommon.h"

#include <QElapsedTimer>

using tw::Value;

namespace {

// The lengths 7 and 16 of these two lists are written as plain numbers in plantRows, counts1998
// and counts2002, and again in the all(7, ...) and all(16, ...) expectations. A table added to or
// taken from a list needs those numbers changed with it.
const char* const k1998Tables[] = {"1998_Report_Cover", "1998_Report_Account", "1998_Report_Summary",
                                   "1998_Report_Contributions", "1998_Report_Expenditures",
                                   "1998_Report_Loan_Endorsers", "1998_Report_Debts"};
const char* const k2002Tables[] = {"2002_Report_Cover", "2002_Report_Cover_Extra", "2002_Report_Receipt_Individual",
                                   "2002_Report_Receipt", "2002_Report_Expenditure", "2002_Report_Expenditure_Item",
                                   "2002_Report_Debt_Item", "2002_Report_Debt", "2002_Report_Transfer",
                                   "2002_Report_GnS_Item", "2002_Report_GnS", "2002_Report_Summary",
                                   "2002_Report_Support", "2002_Ind_Exp_Report", "2002_Report_Exempt_Sale",
                                   "2002_Report_Name"};

// Tests run clsReportTables against real book rows, then compare row counts per table and the
// message boxes shown. plantRows and the counts helpers share the two table lists, so an
// expectation such as all(16, 2) covers a whole layout in one comparison.
class Builder : public twtest::PrintTableBooks {
protected:
    // The refusal rule is reached through a static call and so outlives the fixture. It is emptied
    // and the plain SQLite backend registered again before the base tears down, so that no refusal
    // reaches that work or the next test.
    void TearDown() override
    {
        twtest::RefusingConnection::refuses() = {};
        tw::db::RegisterSqliteBackend();
        PrintTableBooks::TearDown();
    }
    // Two rows of the report in every print table of both layouts.
    void plantRows(long reportID)
    {
        // The list is recognised by its address, since a pointer to its first element no longer
        // carries its length. Two rows per table, not one, let a clear that removes just a single
        // row show up.
        for (const char* const* list : {k1998Tables, k2002Tables})
            for (int i = 0; i < (list == k1998Tables ? 7 : 16); ++i)
                for (int n = 0; n < 2; ++n)
                    insert(list[i], {{"report_id", reportID}});
    }
    // The report's rows in each table of a list.
    std::vector<long> counts(const char* const* list, int size, long reportID)
    {
        std::vector<long> out;
        // The counts come out in list order, so the index at which two vectors differ names the
        // table in the list.
        for (int i = 0; i < size; ++i)
            out.push_back(count(list[i], reportID));
        return out;
    }
    std::vector<long> counts1998(long reportID) { return counts(k1998Tables, 7, reportID); }
    std::vector<long> counts2002(long reportID) { return counts(k2002Tables, 16, reportID); }
    // The expected counts when each table holds the same number of rows: all(7, 2) is seven twos.
    static std::vector<long> all(int size, long n) { return std::vector<long>(size_t(size), n); }

};

TEST_F(Builder, TheReportsFormVersionChoosesItsLayout)
{
    // The form version code stored on the report, the version number the builder should make of
    // it, and the cover table that shows which layout was written.
    struct Case {
        Value code;
        long version;
        const char* cover;
    };
    // Versions 4 and 3 share the 2002 layout. An empty code and a null one are separate cases, and
    // both must come out as version 2 with the 1998 layout.
    const Case cases[] = {{"2007", 4, "2002_Report_Cover"}, {"2003", 3, "2002_Report_Cover"},
                          {"1998", 2, "1998_Report_Cover"}, {"", 2, "1998_Report_Cover"},
                          {Value(), 2, "1998_Report_Cover"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.text().toStdString());
        exec("UPDATE comm_report_new SET form_version_Code = ?, is_old_report = 1 WHERE unique_id = ?", {c.code, b.report2007});
        // A clear empties the tables of the report's own layout only.
        for (const char* cover : {"1998_Report_Cover", "2002_Report_Cover"})
            exec(QString("DELETE FROM \"%1\"").arg(cover));
        // A new builder for each case, so the version read for one code cannot carry over to the
        // next.
        clsReportTables tables;
        EXPECT_TRUE(build(tables, b.report2007));
        EXPECT_EQ(tables.FormVersion(), c.version);
        EXPECT_EQ(count(c.cover, b.report2007), 1);
        // The cover table of the opposite layout must stay empty: for version 2 that is the 2002
        // cover, for 3 and 4 the 1998 one.
        EXPECT_EQ(count(c.version == 2 ? "2002_Report_Cover" : "1998_Report_Cover", b.report2007), 0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Builder, ReadsTheReportsFactsBeforeTheFirstSection)
{
    // Setting the sequence to 1 is what makes isAmendment() true below. Only the receipts flag is
    // switched on, so the expenditures flag, expected false, shows that the two are read apart.
    exec("UPDATE comm_report_new SET amendment_sequence = 1, show_all_receipts = 1 WHERE unique_id = ?", {b.report2007});
    clsReportTables tables;
    ASSERT_TRUE(build(tables, b.report2007));
    // The header stays readable in the builder's state after the build has ended, unlike the
    // connection, which is let go.
    const ReportHeader& h = tables.State().h;
    EXPECT_EQ(h.startDate, "01/01/2024");
    EXPECT_EQ(h.endDate, "03/31/2024");
    EXPECT_EQ(h.year, "2024");
    EXPECT_EQ(h.reportName, "2024 FIRST QUARTER");
    EXPECT_EQ(h.committeeName, "FRIENDS OF QUARVEL");
    EXPECT_EQ(h.agencyID, "ABC-123456-C-001");
    EXPECT_EQ(h.committeeType, "CAN");
    EXPECT_EQ(h.committeeLevel, "S");
    EXPECT_EQ(h.reportCode, "QTR1");
    EXPECT_EQ(h.cycleStartDate, "01/01/2023");
    EXPECT_EQ(h.activityStartDate, "01/01/2023");   // organised in 2020, before the cycle began
    EXPECT_TRUE(h.isAmendment());
    EXPECT_TRUE(h.showAllReceipts);
    EXPECT_FALSE(h.showAllExpenditures);
    EXPECT_EQ(h.reportDate, "06/15/2026");
}

TEST_F(Builder, TheActivityStartIsTheLaterOfOrganisationAndCycleStart)
{
    struct Case {
        const char* organized;
        const char* cycleStart;
        const char* start;
    };
    // Besides the plain comparison, the cases fix the text that comes back: an unpadded 3/15/2006
    // returns as 03/15/2006, a missing date yields to the other one, and with both missing the
    // result is 1/1/1900, without padding.
    const Case cases[] = {{"03/15/2006", "01/01/2005", "03/15/2006"}, {"01/01/2004", "01/01/2005", "01/01/2005"},
                          {"", "01/01/2005", "01/01/2005"},           {"3/15/2006", "", "03/15/2006"},
                          {"", "", "1/1/1900"}};
    for (const Case& c : cases)
        EXPECT_EQ(ReportHeader::ActivityStartDate(c.organized, c.cycleStart), c.start) << c.organized << " " << c.cycleStart;
}

// The cover is filed under the header's report date only when that is a date.
TEST_F(Builder, TheReportDateIsKeptOnlyWhenItIsADate)
{
    // One builder serves all five dates. Each build clears the report's earlier cover first, so
    // the row read back is the one just written.
    clsReportTables tables;
    // 02/30/2024 looks like a date but is no calendar day. 12/31/1700 is a calendar day and is
    // still left out, so being well formed is not enough.
    const std::pair<const char*, const char*> cases[] = {{"3/5/2024", "03/05/2024"}, {"abc", ""}, {"", ""},
                                                         {"02/30/2024", ""}, {"12/31/1700", ""}};
    for (const auto& [set, read] : cases) {
        // The header is changed by hand and passed straight to CreateReportTable, because the date
        // under test comes from the caller's header.
        ReportHeader h = header(b.report2007);
        h.reportDate = set;
        // A date that cannot be used does not fail the build; the cover is still written, with its
        // filing date left empty.
        ASSERT_TRUE(tables.CreateReportTable(h)) << set;
        // The ifnull turns a null filing date into empty text, which lets good and bad dates be
        // compared in the same way.
        EXPECT_EQ(row("2002_Report_Cover", b.report2007, "ifnull(strftime('%m/%d/%Y', filed_date), '')"), read) << set;
    }
}

TEST_F(Builder, AClearDeletesExactlyTheReportsRowsOfItsLayout)
{
    // A third report that is never cleared. Its rows in both layouts show that the deletes are
    // limited by report as well as by table.
    const long other = report({{"Sub_type_code", "QTR4"}, {"start_date", "2024-10-01"}, {"end_date", "2024-12-31"}});
    for (long r : {b.report2007, b.report1998, other})
        plantRows(r);

    ASSERT_TRUE(build(b.report2007, true));
    EXPECT_EQ(counts2002(b.report2007), all(16, 0));
    EXPECT_EQ(counts1998(b.report2007), all(7, 2)) << "the other layout's tables are not the report's";

    ASSERT_TRUE(build(b.report1998, true));
    EXPECT_EQ(counts1998(b.report1998), all(7, 0));
    EXPECT_EQ(counts2002(b.report1998), all(16, 2));

    EXPECT_EQ(counts2002(other), all(16, 2));
    EXPECT_EQ(counts1998(other), all(7, 2));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Builder, AClearThatFailsHalfWayLeavesEveryRowInPlace)
{
    plantRows(b.report2007);
    // The closing quote in the prefix matters: without it the rule would also refuse the delete
    // from 2002_Report_GnS_Item. Rows already deleted from other tables when this statement is
    // refused must come back.
    refuse([](const QString& sql, const std::vector<Value>&) {
        return sql.startsWith("DELETE FROM \"2002_Report_GnS\"");
    });
    // The clear alone (a report deleted) and the clear of a build: each says so once.
    for (bool clearOnly : {true, false}) {
        SCOPED_TRACE(clearOnly);
        // Emptied in each round, so that the single box expected below belongs to that round
        // alone.
        boxes->clear();
        EXPECT_FALSE(build(b.report2007, clearOnly));
        EXPECT_EQ(counts2002(b.report2007), all(16, 2));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        // The source names the clearing procedure in both rounds, so a failed clear inside a build
        // is not reported a second time under the build's own name.
        EXPECT_EQ(boxes->shown[0].text, "clsReportTables Error\r\nNumber: -2147467259\r\n"
                                        "Source: Tarnwick [Clear2002ReportTables]\r\nDescription: refused for the test");
    }
}

// A build needs the committee's whole report and the committee loaded; a clear alone (the report is
// being deleted) needs only the committee's report row, whatever its period and whichever committee
// is loaded, and where it cannot clear it says so, so that the delete stops before the report is
// gone.
TEST_F(Builder, ABuildNeedsAWholeReportAndAClearOnlyTheCommitteesReport)
{
    // A second committee with a report of its own, while the books' first committee stays the
    // loaded one. This separates owning the report from being loaded.
    const long elsewhere = addCommittee({{"Comm_name", "ELSEWHERE PAC"}, {"comm_type_code", "PAC"}});
    const long theirs = report({{"Committee_id", elsewhere}});
    struct Case {
        const char* why;
        // The committee passed to the builder, which need not be the loaded one.
        long committee;
        long reportID;
        const char* column;   // made empty on the report, nullptr for none
        bool cleared;         // by a clear alone
        size_t boxes;         // of a clear alone
    };
    // The first two rows use the same report and differ in the committee passed: with the wrong
    // owner the clear is refused with a box, with the right owner it succeeds though that
    // committee is not loaded. Report 0 fails without a box.
    const Case cases[] = {
        {"another committee's report", b.committee, theirs, nullptr, false, 1},
        {"the report of a committee that is not the loaded one", elsewhere, theirs, nullptr, true, 0},
        {"no sub-type", b.committee, b.report2007, "Sub_type_code", true, 0},
        {"no start date", b.committee, b.report2007, "start_date", true, 0},
        {"no end date", b.committee, b.report2007, "end_date", true, 0},
        {"no year", b.committee, b.report2007, "report_year", true, 0},
        {"no report", b.committee, 0, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Read before the column is emptied, since the end of the round writes the old value back
        // and the next case needs a whole report again.
        const auto saved = query("SELECT * FROM comm_report_new WHERE unique_id = ?", {b.report2007});
        if (c.column)
            exec(QString("UPDATE comm_report_new SET %1 = NULL WHERE unique_id = ?").arg(c.column), {b.report2007});
        // The report whose cover is checked for deletion. For the case with report 0 this falls
        // back to the books' own report, which must then keep its row.
        const long target = c.reportID == theirs ? theirs : b.report2007;
        for (bool clearOnly : {false, true}) {
            SCOPED_TRACE(clearOnly);
            boxes->clear();
            // Both reports get exactly one cover row before each call, so a clear in the previous
            // round cannot affect this one and a delete of the wrong report is seen.
            for (long r : {b.report2007, theirs}) {
                exec("DELETE FROM \"2002_Report_Cover\" WHERE report_id = ?", {r});
                insert("2002_Report_Cover", {{"report_id", r}});
            }
            clsReportTables tables;
            const bool ok = clearOnly ? tables.ClearReportTables(c.committee, c.reportID)
                                      : tables.CreateReportTable(header(c.reportID, c.committee));
            // Only a clear alone may delete here. Each build in these cases must be refused before
            // its own clear, which leaves the planted cover in place.
            const bool cleared = clearOnly && c.cleared;
            EXPECT_EQ(ok, cleared);
            EXPECT_EQ(count("2002_Report_Cover", target), cleared ? 0 : 1);
            EXPECT_EQ(count("2002_Report_Cover", target == theirs ? b.report2007 : theirs), 1);
            // A refused build shows no box in these cases; only a clear alone reports that the
            // report is not the committee's.
            ASSERT_EQ(boxes->shown.size(), clearOnly ? c.boxes : 0u) << twtest::describeBoxes(*boxes).toStdString();
            if (!boxes->shown.empty()) {
                EXPECT_TRUE(boxes->shown[0].text.contains("is not one of the committee's")) << boxes->shown[0].text.toStdString();
            }
        }
        if (c.column)
            exec(QString("UPDATE comm_report_new SET %1 = ? WHERE unique_id = ?").arg(c.column),
                 {saved->value(c.column), b.report2007});
    }
    // A committee with no name cannot have a cover either.
    exec("UPDATE comm_info SET Comm_name = NULL WHERE unique_id = ?", {b.committee});
    // The report still has the cover planted in the last round above, which asked for report 0 and
    // cleared nothing. The count of 1 below therefore means that this build stopped before its
    // clear.
    boxes->clear();
    EXPECT_FALSE(build(b.report2007));
    EXPECT_EQ(count("2002_Report_Cover", b.report2007), 1);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Builder, EverySectionRunsInOrderAndTheBuildTakesNoFixedWait)
{
    preSoftware(b.report2007, "1000", "1000");
    // The bound is wall-clock time for a whole build, so a fixed pause of a second or more
    // anywhere in the run would break it.
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(build(b.report2007));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(progressLog->sections(), (QStringList{"Print tables: cover page", "Print tables: receipts", "Print tables: expenditures",
                                  "Print tables: debts", "Print tables: goods and services", "Print tables: transfers",
                                  "Print tables: administrative support", "Print tables: independent expenditures",
                                  "Print tables: exempt sales", "Print tables: summary page",
                                  "Print tables: section counts"}));
    // The summary has two rows for each report, RP before EC, and the 1000 entered for each
    // appears as both its opening and closing balance.
    EXPECT_EQ(rows("2002_Report_Summary", b.report2007, "type_code, begin_balance, end_balance"),
              (QStringList{"RP|1000|1000", "EC|1000|1000"}));
    // A second build starts again from the clear: one cover, two summary rows.
    EXPECT_TRUE(build(b.report2007));
    EXPECT_EQ(count("2002_Report_Cover", b.report2007), 1);
    EXPECT_EQ(count("2002_Report_Summary", b.report2007), 2);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Builder, TheFirstSectionThatFailsEndsTheBuild)
{
    preSoftware(b.report2007, "1000", "1000");
    // What the build before it left.
    ASSERT_TRUE(build(b.report2007));
    // The cover's key is kept as well as the counts, because a cover deleted and written anew
    // would leave the counts unchanged.
    const QStringList cover = rows("2002_Report_Cover", b.report2007, "unique_id");
    const std::vector<long> before = counts2002(b.report2007);
    ASSERT_EQ(count("2002_Report_Summary", b.report2007), 2);
    // Drops the first build's progress, so the log compared below holds the failing build only.
    progressLog->clear();
    int laterRuns = 0;
    auto order = ReportTables::RunOrder();
    for (auto& section : order) {
        // The cover section is left as it is and really runs, so by the time the receipts fail
        // there is work to undo. Each later section is wrapped to count its runs.
        if (section.procedure == "CRT_Receipts")
            section.run = [](ReportTablesState&) { return false; };
        else if (section.procedure != "CRT_Cover")
            section.run = [&, run = section.run](ReportTablesState& s) { ++laterRuns; return run(s); };
    }
    clsReportTables tables(order);
    EXPECT_FALSE(build(tables, b.report2007));
    // The print tables as they were: the earlier build's rows, its cover the same row.
    EXPECT_EQ(counts2002(b.report2007), before);
    EXPECT_EQ(rows("2002_Report_Cover", b.report2007, "unique_id"), cover);
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0) << "no transaction is left open";
    EXPECT_EQ(laterRuns, 0);
    // The receipts are in the log though they failed: a section is announced before it runs, and
    // the ones after it are not announced at all.
    EXPECT_EQ(progressLog->sections(), (QStringList{"Print tables: cover page", "Print tables: receipts"}));
    // A section that gives up without a box of its own gets the one that names its schedule.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "clsReportTables Error\r\nNumber: -2147467259\r\nSource: Tarnwick [CRT_Receipts]\r\n"
                                    "Description: The report's receipts could not be written.");
}

// A step that has shown a box of its own (a summary that needs another report first, say) ends
// the build without a second one.
TEST_F(Builder, ASectionThatShowedItsOwnBoxEndsTheBuildWithoutASecond)
{
    auto order = ReportTables::RunOrder();
    for (auto& section : order)
        if (section.procedure == "CRT_Summary")
            section.run = [](ReportTablesState&) -> bool {
                tw::ui::messages().show(nullptr, tw::ui::Icon::Information, tw::ui::Buttons::Ok, "Tarnwick", "Not yet.");
                ReportTables::EndAfterBoxShown();
            };
    clsReportTables tables(order);
    EXPECT_FALSE(build(tables, b.report2007));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "Not yet.");
    EXPECT_EQ(count("2002_Report_Summary", b.report2007), 0);
    EXPECT_EQ(scalar("SELECT Form_1100 FROM \"2002_Report_Cover\" WHERE report_id = ?", {b.report2007}).toLong(), 0)
        << "nothing after it runs";
}

TEST_F(Builder, ASectionThatRaisesShowsTheBoxWithItsNameAndEndsTheBuild)
{
    auto order = ReportTables::RunOrder();
    for (auto& section : order)
        if (section.procedure == "CRT_Debts")
            section.run = [](ReportTablesState&) -> bool { tw::raiseError(13, "Tarnwick", "Type mismatch"); };
    clsReportTables tables(order);
    EXPECT_FALSE(build(tables, b.report2007));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_EQ(boxes->shown[0].text,
              "clsReportTables Error\r\nNumber: 13\r\nSource: Tarnwick [CRT_Debts]\r\nDescription: Type mismatch");
    // The summary section comes after the debts in the run order, so it must have written nothing.
    EXPECT_EQ(count("2002_Report_Summary", b.report2007), 0);
}

// Each build works on the program's first connection and keeps it only while it runs: without
// that connection open it builds nothing and says so, and the next build, on the same builder,
// works on it again and leaves no transaction open.
TEST_F(Builder, ABuildWhoseConnectionDoesNotOpenBuildsNothingAndSaysSo)
{
    auto tables = std::make_unique<clsReportTables>();
    EXPECT_FALSE(tables->State().mConnection) << "a builder holds no connection before it builds";
    // Made while the first connection is still in place, so that what fails below is the builder
    // and not the preparation of its input.
    const ReportHeader h = header(b.report2007);
    // The first connection is gone while the builder builds.
    tw::db::DbConnectionPtr first = std::move(modGlobal::gDBConnection1);
    // An assertion that fails in here leaves only the lambda, so the test still goes on to put the
    // connection back. The box list is emptied at the end so that the next step counts from none.
    auto saysSo = [&](const char* procedure) {
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, QString("clsReportTables Error\r\nNumber: -2147467259\r\nSource: Tarnwick [%1]\r\n"
                                                "Description: The print tables could not open a connection to the data file.")
                                            .arg(procedure));
        boxes->clear();
    };
    EXPECT_FALSE(tables->CreateReportTable(h));
    saysSo("CreateReportTable");
    // The summary alone reads the report first, and says it could not.
    bool ok = true;
    tables->UpdateReportSummary(b.report2007, false, "2024 FIRST QUARTER", 4, "01/01/2024", "01/01/2023", ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    // Only the heading and the procedure name are compared, because this path fails while reading
    // the report and its description differs from the one above.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("clsReportTables Error\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[UpdateReportSummary]")) << boxes->shown[0].text.toStdString();
    boxes->clear();
    // Put back before the count below, which needs the connection for its query.
    modGlobal::gDBConnection1 = std::move(first);
    EXPECT_EQ(count("2002_Report_Cover", b.report2007), 0);

    // The same builder as before, to show that a failed build leaves nothing behind that would
    // hinder the next one.
    EXPECT_TRUE(build(*tables, b.report2007)) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(count("2002_Report_Cover", b.report2007), 1);
    EXPECT_FALSE(tables->State().mConnection) << "nor after it built";
    EXPECT_EQ(modGlobal::gDBConnection1->TransactionDepth(), 0);
}

TEST_F(Builder, TheSummaryAloneReplacesOnlyThatReportsSummaryRows)
{
    const long other = report({{"Sub_type_code", "QTR4"}, {"start_date", "2024-10-01"}, {"end_date", "2024-12-31"}});
    // Rows marked OLD go into both layouts for both reports. Afterwards the marker may be gone
    // from one place only: the 1998 summary of the report that was rebuilt.
    for (long r : {b.report1998, other})
        for (const char* type : {"RP", "EC"}) {
            insert("1998_Report_Summary", {{"report_id", r}, {"type_code", type}, {"comm_name", "OLD"}});
            insert("2002_Report_Summary", {{"report_id", r}, {"type_code", type}, {"comm_name", "OLD"}});
        }
    clsReportTables tables;
    bool ok = true;
    tables.UpdateReportSummary(b.report1998, false, "2024 THIRD QUARTER PLUS", 2, "", "01/01/2023", ok);
    EXPECT_FALSE(ok) << "no start date";
    tables.UpdateReportSummary(b.report1998, false, "2024 THIRD QUARTER PLUS", 2, "07/01/2024", "", ok);
    EXPECT_FALSE(ok) << "no activity start";
    // A refused call must not have deleted the old rows before it noticed the missing date.
    EXPECT_EQ(rows("1998_Report_Summary", b.report1998, "comm_name"), (QStringList{"OLD", "OLD"}));

    // The flag comes in as false from the calls before, so the call has to set it on success too.
    tables.UpdateReportSummary(b.report1998, true, "2024 THIRD QUARTER PLUS", 2, "07/01/2024", "03/01/2020", ok);
    EXPECT_TRUE(ok);
    // Several columns come straight from the arguments: the report name as given, the year 2020
    // from the activity start 03/01/2020, and True from the amendment flag. The original_id of a
    // summary row holds the committee's id, not the report's.
    EXPECT_EQ(rows("1998_Report_Summary", b.report1998, "original_id, type_code, comm_name, report_type_desc, tav_id, "
                                                       "cycle_start_year, is_amendment"),
              (QStringList{QString("%1|RP|FRIENDS OF QUARVEL|2024 THIRD QUARTER PLUS|ABC-123456-C-001|2020|True").arg(b.committee),
                           QString("%1|EC|FRIENDS OF QUARVEL|2024 THIRD QUARTER PLUS|ABC-123456-C-001|2020|True").arg(b.committee)}));
    // Version 2 was passed, so even this report's own rows in the 2002 table stay as they were.
    EXPECT_EQ(rows("2002_Report_Summary", b.report1998, "comm_name"), (QStringList{"OLD", "OLD"}));
    EXPECT_EQ(rows("1998_Report_Summary", other, "comm_name"), (QStringList{"OLD", "OLD"}));
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
