#include "clsReportTables.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "ReportTablesCommon.h"
#include "Transaction.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <iterator>

using tw::Value;
using tw::db::RecordsetPtr;
using namespace ReportTables;

namespace {

// The tables of each layout, in the order their rows are deleted.
const char* const k1998Tables[] = {
    "1998_Report_Cover",         "1998_Report_Account",       "1998_Report_Summary", "1998_Report_Contributions",
    "1998_Report_Expenditures",  "1998_Report_Loan_Endorsers", "1998_Report_Debts",
};
const char* const k2002Tables[] = {
    "2002_Report_Cover",          "2002_Report_Cover_Extra", "2002_Report_Receipt_Individual",
    "2002_Report_Receipt",        "2002_Report_Expenditure", "2002_Report_Expenditure_Item",
    "2002_Report_Debt_Item",      "2002_Report_Debt",        "2002_Report_Transfer",
    "2002_Report_GnS_Item",       "2002_Report_GnS",         "2002_Report_Summary",
    "2002_Report_Support",        "2002_Ind_Exp_Report",     "2002_Report_Exempt_Sale",
    "2002_Report_Name",
};

}

namespace ReportTables {

std::vector<Section> RunOrder()
{
    return {
        {QStringLiteral("CRT_Cover"), QStringLiteral("Print tables: cover page"), CRT_Cover},
        {QStringLiteral("CRT_Receipts"), QStringLiteral("Print tables: receipts"), CRT_Receipts},
        {QStringLiteral("CRT_Expenditures"), QStringLiteral("Print tables: expenditures"), CRT_Expenditures},
        {QStringLiteral("CRT_Debts"), QStringLiteral("Print tables: debts"), CRT_Debts},
        {QStringLiteral("CRT_GnS"), QStringLiteral("Print tables: goods and services"), CRT_GnS},
        {QStringLiteral("CRT_Transfers"), QStringLiteral("Print tables: transfers"), CRT_Transfers},
        {QStringLiteral("CRT_Support"), QStringLiteral("Print tables: administrative support"), CRT_Support},
        {QStringLiteral("CRT_Ind_Exp"), QStringLiteral("Print tables: independent expenditures"), CRT_Ind_Exp},
        {QStringLiteral("CRT_Exempt_Sales"), QStringLiteral("Print tables: exempt sales"), CRT_Exempt_Sales},
        {QStringLiteral("CRT_Summary"), QStringLiteral("Print tables: summary page"), CRT_Summary},
        {QStringLiteral("UpdateSectionAmounts"), QStringLiteral("Print tables: section counts"), UpdateSectionAmounts},
    };
}

}

clsReportTables::clsReportTables() : clsReportTables(RunOrder()) {}

clsReportTables::clsReportTables(std::vector<Section> runOrder) : runOrder_(std::move(runOrder)) {}

clsReportTables::~clsReportTables() = default;

// Whether it opened is asked by the build, which fails with its box on one that did not.
clsReportTables::BuildDatabase::BuildDatabase(ReportTablesState& s) : s_(s) { modGlobal::SetUpDatabase(s_.mConnection, true); }

// However the build ends, the builder keeps no connection after it.
clsReportTables::BuildDatabase::~BuildDatabase() { s_.mConnection.reset(); }

QString clsReportTables::ReportDate() const { return modControlFuns::FormatDateText(s_.mReportDate); }

void clsReportTables::setReportDate(const QString& date)
{
    s_.mReportDate = date.isEmpty() ? QString() : modControlFuns::FormatDateText(date);
}

namespace {

// Runs a section under its name, inside the procedure that drives the build: it finishes, or the
// build ends. A section that gives false without having said why gets the box that says which
// schedule could not be written.
void runSection(const QString& procedure, const QString& caption, const std::function<bool()>& section)
{
    Run(procedure, [&] {
        if (!section())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The report's %1 could not be written.")
                               .arg(QString(caption).remove(QStringLiteral("Print tables: "))));
        return true;
    });
}

}

void clsReportTables::CreateReportTable(bool clearOnly, bool& ok)
{
    ok = Run(QStringLiteral("CreateReportTable"), [&] {
        if (s_.mCommitteeID < 1 || s_.mReportID < 1)
            return false;
        if (clearOnly)
            return ClearOnly();
        // The sections take the cycle, election, type and level rules from the loaded committee:
        // a build of another committee's report would apply another committee's rules.
        if (!modGlobal::gCommitteeInfo || modGlobal::gCommitteeInfo->ID() != s_.mCommitteeID)
            return false;
        const BuildDatabase database(s_);
        RequireOpen(s_.mConnection);
        if (!ReadReport())
            return false;
        if (s_.mStartDate.isEmpty() || s_.mReportYear.isEmpty() || s_.mEndDate.isEmpty() || s_.mSubTypeCode.isEmpty()
            || s_.mCommitteeName.isEmpty())
            return false;

        // Every transaction of the build is held by a guard around the work that opened it (the
        // clear, each page pass), so whichever way the build ends none is left open.
        const BuildConnection rows;
        if (!(s_.Is2002Layout() ? Clear2002ReportTables() : Clear1998ReportTables()))
            return false;
        for (const Section& section : runOrder_) {
            ReportProgress(section.caption);
            runSection(section.procedure, section.caption, [&] { return section.run(s_); });
        }
        return true;
    });
}

// A clear alone reads only the report's layout: no committee rules, no period. What stops it says
// so in a box, a report the committee does not have included, so a caller that goes on only
// after the clear (a report's delete) never leaves print rows without their report.
bool clsReportTables::ClearOnly()
{
    const BuildDatabase database(s_);
    RequireOpen(s_.mConnection);
    RecordsetPtr rs;
    Execute(*s_.mConnection,
            QStringLiteral("SELECT form_version_code FROM comm_report_new WHERE committee_id = ? AND unique_id = ?"),
            {Value(s_.mCommitteeID), Value(s_.mReportID)}, rs);
    if (!rs || rs->eof())
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("The report %1 is not one of the committee's: its print tables were not cleared.")
                           .arg(s_.mReportID));
    s_.mFormVersion = FormVersionCode::OfStored(rs->text(QStringLiteral("form_version_code")).trimmed());
    const BuildConnection rows;
    return s_.Is2002Layout() ? Clear2002ReportTables() : Clear1998ReportTables();
}

bool clsReportTables::ReadReport()
{
    RecordsetPtr rs;
    Execute(*s_.mConnection,
            QStringLiteral("SELECT cr.start_date, cr.end_date, cr.report_year, ci.comm_name, ci.tav_id, "
                           "ci.comm_type_code, ci.comm_level_code, cr.sub_type_code, "
                           "CAST(cr.report_year AS TEXT) || ' ' || cr.sub_type_desc AS report_name, "
                           "cr.show_all_receipts, cr.show_all_expenditures, "
                           "CASE WHEN cr.amendment_sequence > 0 THEN 1 ELSE 0 END AS is_amendment, "
                           "cr.form_version_code, cr.is_old_Report "
                           "FROM comm_info ci LEFT OUTER JOIN comm_report_new cr ON ci.unique_id = cr.committee_id "
                           "WHERE ci.unique_id = ? AND cr.unique_id = ?"),
            {Value(s_.mCommitteeID), Value(s_.mReportID)}, rs);
    if (!rs || rs->eof())
        return false;
    auto text = [&](const char* column) { return rs->text(QLatin1String(column)).trimmed(); };
    auto flag = [&](const char* column) {
        const Value v = rs->value(QLatin1String(column));
        return !v.isNull() && v.toLong() != 0;
    };
    s_.mStartDate = modControlFuns::FormatDateText(rs->text(QStringLiteral("start_date")));
    s_.mEndDate = modControlFuns::FormatDateText(rs->text(QStringLiteral("end_date")));
    s_.mReportYear = text("report_year");
    s_.mCommitteeName = text("comm_name");
    s_.mTavID = text("tav_id");
    s_.mCommTypeCode = text("comm_type_code");
    s_.mLevelCode = text("comm_level_code");
    s_.mSubTypeCode = text("sub_type_code");
    s_.mReportName = text("report_name");
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    s_.mCycleStartDate = modControlFuns::FormatDateText(committee.GetCycleStartDate(s_.mStartDate));
    s_.mShowAllReceipts = flag("show_all_receipts");
    s_.mShowAllExpenditures = flag("show_all_expenditures");

    s_.mActivityStartDate = ActivityStartDate(committee.OrganizeDate(), s_.mCycleStartDate);

    s_.mIsAmendment = flag("is_amendment");
    const QString version = text("form_version_code");
    s_.mFormVersion = FormVersionCode::OfStored(version);
    return true;
}

std::vector<const char*> clsReportTables::LayoutTables(long formVersion)
{
    if (FormVersionCode::Is2002Layout(formVersion))
        return {std::begin(k2002Tables), std::end(k2002Tables)};
    return {std::begin(k1998Tables), std::end(k1998Tables)};
}

bool clsReportTables::Clear1998ReportTables()
{
    return ClearReportTables(QStringLiteral("Clear1998ReportTables"), FormVersionCode::Forms1998);
}

bool clsReportTables::Clear2002ReportTables()
{
    return ClearReportTables(QStringLiteral("Clear2002ReportTables"), FormVersionCode::Forms2007);
}

// All of the report's rows of the layout, or, when a delete fails, none: one transaction on a
// connection of its own, committed before any section writes.
bool clsReportTables::ClearReportTables(const QString& procedure, long formVersion)
{
    return Run(procedure, [&] {
        if (s_.mReportID < 1)
            return false;
        RowConnection c;
        tw::db::Transaction tx(*c);
        for (const char* table : LayoutTables(formVersion))
            Execute(*c, QStringLiteral("DELETE FROM \"%1\" WHERE report_id = ?").arg(QLatin1String(table)),
                    {Value(s_.mReportID)});
        return tx.commit();
    });
}

void clsReportTables::UpdateReportSummary(long reportID, bool isAmendment, const QString& reportName, long formVersion,
                                          const QString& startDate, const QString& activityStartDate, bool& ok)
{
    ok = Run(QStringLiteral("UpdateReportSummary"), [&] {
        if (startDate.isEmpty() || reportID < 1 || activityStartDate.isEmpty())
            return false;
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        s_.mCommitteeID = committee.ID();
        s_.mReportID = reportID;
        s_.mFormVersion = FormVersionCode::Code(formVersion);
        s_.mStartDate = startDate;
        s_.mCommitteeName = committee.CommitteeName();
        s_.mTavID = committee.Tav_ID();
        s_.mReportName = reportName;
        s_.mIsAmendment = isAmendment;
        s_.mActivityStartDate = activityStartDate;
        const BuildDatabase database(s_);
        RequireOpen(s_.mConnection);
        const QString table = formVersion == FormVersionCode::Forms1998 ? QStringLiteral("1998_Report_Summary") : QStringLiteral("2002_Report_Summary");
        Execute(*s_.mConnection, QStringLiteral("DELETE FROM \"%1\" WHERE report_id = ?").arg(table), {Value(reportID)});
        runSection(QStringLiteral("CRT_Summary"), QStringLiteral("summary page"), [&] { return CRT_Summary(s_); });
        return true;
    });
}
