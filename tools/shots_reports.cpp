/*
 * Prepares the windows for the report list, report information, account balances and summary
 * amounts. committeeWithReports writes a committee with six reports and makes it the current one;
 * accountsAndPlans then hangs accounts, balances and exempt sales on one of those reports. Scenes
 * that need the third quarter look it up by its code between these two steps. The summary windows
 * take their figures from a static object once they are loaded, not from the database. Lookups by
 * code alone count on the sample rows having been written once to the database in use.
 */
#include "ScreenshotWindows.h"

#include "CurrentCommittee.h"
#include "Recordset.h"
#include "SummaryAmountsWindow.h"
#include "clsCommitteeInfo.h"
#include "clsReportSummary.h"
#include "modGlobal.h"

#include <QTreeView>

namespace tw::tools {

namespace {

// A sample row written (a failure ends the tool with its message); its key.
long run(const QString& sql, const std::vector<Value>& params = {})
{
    // For an update the returned key is still that of an earlier insert, so callers use the result
    // only after an insert.
    modGlobal::Query(sql, params);
    return long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
}

// A committee with a year of quarterly reports: the first filed and amended twice, the second
// filed, the third waiting with new information, and an informational report.
long committeeWithReports()
{
    const long committee = run(QStringLiteral("insert into comm_info (org_type_code, comm_type_code, comm_level_code, Comm_name, "
                                              "tav_id, Date_effective) values ('C', 'PAC', 'S', 'FRIENDS OF ANN LEE', "
                                              "'CNC-000123-A-001', '2023-01-15')"));
    // A first version is its own group, so Group_id takes the row's key, which is known only after
    // the insert.
    run(QStringLiteral("update comm_info set Group_id = unique_id where unique_id = ?"), {Value(committee)});
    // A null submit means a report not yet filed; newInfo goes into has_updated_info.
    struct Row { const char* type; const char* sub; const char* desc; int seq; const char* start; const char* end;
                 const char* due; const char* submit; int newInfo; };
    const Row rows[] = {
        {"DIS", "QTR1", "FIRST QUARTER", 0, "2026-01-01", "2026-03-31", "2026-04-15", "2026-04-10", 0},
        {"DIS", "QTR1", "FIRST QUARTER", 1, "2026-01-01", "2026-03-31", "2026-04-15", "2026-05-02", 0},
        {"DIS", "QTR1", "FIRST QUARTER", 2, "2026-01-01", "2026-03-31", "2026-04-15", "2026-05-20", 0},
        {"DIS", "QTR2", "SECOND QUARTER", 0, "2026-04-01", "2026-06-30", "2026-07-15", "2026-07-14", 0},
        {"DIS", "QTR3", "THIRD QUARTER", 0, "2026-07-01", "2026-09-30", "2026-10-15", nullptr, 1},
        {"INF", "CIX", "INDEPENDENT EXPENDITURES", 0, "2026-08-01", "2026-08-20", "2026-08-22", nullptr, 0},
    };
    // The order of the rows is the order of their keys, with the original first quarter ahead of
    // its two amendments.
    for (const Row& r : rows) {
        // A report without a submission date gets no filing method either; both are stored as
        // null, so the two columns agree. Here that holds for the third quarter and the
        // informational report.
        const long id = run(QStringLiteral("insert into comm_report_new (Committee_id, report_year, type_code, Sub_type_code, "
                                           "Sub_type_desc, amendment_sequence, start_date, end_date, due_date, submit_date, "
                                           "filing_method_desc, schedule_code, schedule_desc, form_version_Code, has_updated_info) "
                                           "values (?, 2026, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 'STATE', '2007', ?)"),
                            {Value(committee), Value(r.type), Value(r.sub), Value(r.desc), Value(r.seq), Value(r.start),
                             Value(r.end), Value(r.due), r.submit ? Value(r.submit) : Value(),
                             r.submit ? Value("ELECTRONIC") : Value(), Value(r.newInfo)});
        // Each row becomes its own group, amendments included. The update after the loop counts on
        // this: it stores the second quarter's unique_id as Previous_Group_ID, which works because
        // its Group_id is the same number. It also needs QTR2 to be a single row.
        run(QStringLiteral("update comm_report_new set Group_id = unique_id where unique_id = ?"), {Value(id)});
    }
    // The third quarter follows the second.
    run(QStringLiteral("update comm_report_new set Previous_Group_ID = (select unique_id from comm_report_new "
                       "where Sub_type_code = 'QTR2'), Fundraiser_count = 2 where Sub_type_code = 'QTR3'"));
    // The windows read the committee from this global object, so a new one takes the place of
    // whatever was there. The key must be set before GetCommitteeInfo, which is given no argument
    // to tell it which committee to read.
    modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
    modGlobal::gCommitteeInfo->setID(committee);
    modGlobal::gCommitteeInfo->GetCommitteeInfo();
    // The identifier repeats the tav_id inserted above and has to be changed together with it.
    CurrentCommittee::Set(committee, QStringLiteral("CNC-000123-A-001"));
    return committee;
}

// Two bank accounts with the balances of the third quarter (one still without its end balance),
// and two exempt-sale plans in its period, one with its results entered.
void accountsAndPlans(long committee, long report)
{
    // The bank is stored once and both accounts point to it through name_id.
    const long bank = run(QStringLiteral("insert into name_info (is_org, org_name, name_type_code) values (1, "
                                         "'FIRST BANK OF ALDER', 'FIN')"));
    run(QStringLiteral("update name_info set group_id = unique_id where unique_id = ?"), {Value(bank)});
    // The account keys are kept because the balance rows below refer to them.
    const long checking = run(QStringLiteral("insert into comm_account (committee_id, name_id, account_code, open_date) "
                                             "values (?, ?, 'CHK1', '2023-01-15')"),
                              {Value(committee), Value(bank)});
    const long savings = run(QStringLiteral("insert into comm_account (committee_id, name_id, account_code, open_date) "
                                            "values (?, ?, 'SAV1', '2024-06-01')"),
                             {Value(committee), Value(bank)});
    run(QStringLiteral("insert into comm_report_account (report_id, committee_id, account_id, begin_balance, end_balance) "
                       "values (?, ?, ?, 12504000, 9871250)"),
        {Value(report), Value(committee), Value(checking)});
    // Leaving out end_balance stores null, which is the case of an account whose end balance has
    // not been entered. The negative begin balance shows an overdrawn account.
    run(QStringLiteral("insert into comm_report_account (report_id, committee_id, account_id, begin_balance) "
                       "values (?, ?, ?, -250000)"),
        {Value(report), Value(committee), Value(savings)});
    // This plan lies wholly inside the third quarter, and its key is kept for the results row at
    // the end.
    const long fair = run(QStringLiteral("insert into exempt_sales (Committee_id, Plan_desc, approved, start_date, end_date) "
                                         "values (?, 'COUNTY FAIR BOOTH', 1, '2026-08-01', '2026-08-10')"),
                          {Value(committee)});
    // This plan starts on 2026-09-20, inside the quarter, but runs on to 2026-12-20. It gets no
    // results row, so the window shows one plan with results and one without.
    run(QStringLiteral("insert into exempt_sales (Committee_id, Plan_desc, approved, start_date, end_date) "
                       "values (?, 'HOLIDAY BAKE SALE', 1, '2026-09-20', '2026-12-20')"),
        {Value(committee)});
    run(QStringLiteral("insert into comm_report_exempt_sale (Report_id, Committee_id, exempt_sale_id, Total_items, "
                       "Total_raised) values (?, ?, ?, 140, 21000000)"),
        {Value(report), Value(committee), Value(fair)});
}

// The summary amounts of a first report: a balance carried in, a few receipts and expenditures.
clsReportSummary& sampleSummary()
{
    // Static because the window is given its address and may read it after this function has
    // returned. A second call sets the same amounts again, so the contents do not build up.
    static clsReportSummary summary;
    summary.setBalanceAmount(1, tw::Currency::fromDollars(2500));
    // Amounts with cents go through fromCents: 45050 is 450.50, and 1245 below is 12.45.
    summary.setReceiptAmount(1, tw::Currency::fromCents(45050));
    summary.setReceiptAmount(2, tw::Currency::fromDollars(3200));
    summary.setReceiptAmount(7, tw::Currency::fromCents(1245));
    summary.setExpenditureAmount(1, tw::Currency::fromDollars(1875));
    // A negative amount, so that the picture also shows how one is displayed.
    summary.setExpenditureAmount(5, tw::Currency::fromDollars(-40));
    summary.setOtherAmount(6, tw::Currency::fromDollars(600));
    return summary;
}

void withSampleSummary(QWidget& w, const QString&)
{
    // The cast gives null for a window of another class, which is then left as it is.
    if (auto* window = qobject_cast<SummaryAmountsWindow*>(&w)) {
        // The same 2500 is set as balance amount 1 in sampleSummary, so the previous end balance
        // and the balance carried in agree.
        window->setPreviousEndBalance(tw::Currency::fromDollars(2500));
        window->SetReportSummary(&sampleSummary());
    }
}

}

void addReportScenes(Scenes& s)
{
    s[QStringLiteral("frmReportList")] = {
        [](const QString&) -> WindowProperties {
            // The call inside the list also makes the new committee the current one, before the
            // window gets its properties.
            return {{"Mode", 2},
                    {"CommitteeID", qlonglong(committeeWithReports())},
                    {"CommitteeType", "PAC"},
                    {"IsSelectable", false},
                    {"IsEditable", true}};
        },
        {}};
    // The report information window: the third quarter being edited with its accounts (tab "0")
    // or its exempt sales (tab "1") in front, or ("INF") a new informational report.
    s[QStringLiteral("frmReportInfo")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = committeeWithReports();
            // A new report has no key yet, so this returns before the accounts and plans are
            // written and passes no ReportID.
            if (tab == u"INF")
                return {{"Mode", 1}, {"CommitteeID", qlonglong(committee)}, {"FormType", "INF"}};
            // Only one row has the code QTR3, so the lookup needs no order or further filter.
            const long third = long(modGlobal::Query(QStringLiteral("select unique_id from comm_report_new "
                                                                    "where Sub_type_code = 'QTR3'"))
                                        ->field(0)
                                        .toLong());
            // This must follow the lookup, since the balances and results are stored under the
            // report's key.
            accountsAndPlans(committee, third);
            return {{"Mode", 2}, {"CommitteeID", qlonglong(committee)}, {"FormType", "DIS"}, {"ReportID", qlonglong(third)}};
        },
        {}};
    // The balances of the checking account for the third quarter.
    s[QStringLiteral("frmReportAccountInfo")] = {
        [](const QString&) -> WindowProperties {
            const long committee = committeeWithReports();
            const long third = long(modGlobal::Query(QStringLiteral("select unique_id from comm_report_new "
                                                                    "where Sub_type_code = 'QTR3'"))
                                        ->field(0)
                                        .toLong());
            accountsAndPlans(committee, third);
            // The account exists only once accountsAndPlans has run, so the lookup cannot move
            // above it.
            const long checking = long(modGlobal::Query(QStringLiteral("select unique_id from comm_account "
                                                                       "where account_code = 'CHK1'"))
                                           ->field(0)
                                           .toLong());
            return {{"Mode", 2}, {"AccountID", qlonglong(checking)}, {"ReportID", qlonglong(third)}, {"IsNewReport", false}};
        },
        {}};
    // The summary amounts of a first report, for a committee that may type administrative support.
    for (const char* name : {"frmSummary07", "frmSummaryOld"})
        s[QString::fromLatin1(name)] = {[](const QString&) -> WindowProperties {
                                            // The returned key is not needed; the call is made
                                            // because it sets the current committee. Both summary
                                            // windows share these steps.
                                            committeeWithReports();
                                            return {{"Mode", 2}, {"AllowAdminSupport", true}};
                                        },
                                        {}, &withSampleSummary};
}

}
