#include "clsReportTables.h"

#include "AppError.h"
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

// The build runs on the program's first connection, in a transaction of its own (a savepoint when
// the rebuild holds one): one that is not open fails the build with its box.
clsReportTables::BuildDatabase::BuildDatabase(ReportTablesState& s) : s_(s)
{
    s_.mConnection = modGlobal::gDBConnection1;
    RequireOpen(s_.mConnection);
    tx_ = std::make_unique<tw::db::Transaction>(s_.mConnection);
}

// A part of the work rolled back inside it (a step that kept a level of its own and lost it) is no
// build: it says so, and nothing of it is kept, rather than give false without a word.
bool clsReportTables::BuildDatabase::commit()
{
    if (s_.mConnection->InnerPartRolledBack())
        tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                       QStringLiteral("A part of the report's print tables was not written."));
    return tx_->commit();
}

// However the build ends, the builder keeps no connection after it; one not committed is rolled back.
clsReportTables::BuildDatabase::~BuildDatabase()
{
    tx_.reset();
    s_.mConnection.reset();
}

namespace {

// Runs a section under its name, inside the procedure that drives the build: it finishes, or the
// build ends. A section that gives false without having said why gets the box that says which
// schedule could not be written.
void runSection(const ReportTablesState& s, const QString& procedure, const QString& caption,
                const std::function<bool()>& section)
{
    Run(s, procedure, [&] {
        if (!section())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The report's %1 could not be written.")
                               .arg(QString(caption).remove(QStringLiteral("Print tables: "))));
        return true;
    });
}

}

bool clsReportTables::CreateReportTable(const ReportHeader& report)
{
    s_.h = report;
    s_.summaryOnly = false;
    return Run(s_, QStringLiteral("CreateReportTable"), [&] {
        if (s_.h.committeeID < 1 || s_.h.reportID < 1)
            return false;
        // The sections take the cycle, election, type and level rules from the loaded committee:
        // a build of another committee's report would apply another committee's rules.
        if (!modGlobal::gCommitteeInfo || modGlobal::gCommitteeInfo->ID() != s_.h.committeeID)
            return false;
        if (s_.h.startDate.isEmpty() || s_.h.year.isEmpty() || s_.h.endDate.isEmpty() || s_.h.reportCode.isEmpty()
            || s_.h.committeeName.isEmpty())
            return false;
        BuildDatabase database(s_);
        if (!(s_.Is2002Layout() ? Clear2002ReportTables() : Clear1998ReportTables()))
            return false;
        for (const Section& section : runOrder_) {
            ReportProgress(section.caption);
            runSection(s_, section.procedure, section.caption, [&] { return section.run(s_); });
        }
        return database.commit();
    });
}

// A clear alone reads only the report's layout: no committee rules, no period. What stops it says
// so in a box, a report the committee does not have included, so a caller that goes on only
// after the clear (a report's delete) never leaves print rows without their report.
bool clsReportTables::ClearReportTables(long committeeID, long reportID)
{
    s_.h = ReportHeader();
    s_.h.committeeID = committeeID;
    s_.h.reportID = reportID;
    return Run(s_, QStringLiteral("CreateReportTable"), [&] {
        if (committeeID < 1 || reportID < 1)
            return false;
        BuildDatabase database(s_);
        RecordsetPtr rs;
        Execute(s_.db(),
                QStringLiteral("SELECT form_version_code FROM comm_report_new WHERE committee_id = ? AND unique_id = ?"),
                {Value(committeeID), Value(reportID)}, rs);
        if (!rs || rs->eof())
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The report %1 is not one of the committee's: its print tables were not cleared.")
                               .arg(reportID));
        s_.h.formVersion = FormVersionCode::OfStored(rs->text(QStringLiteral("form_version_code")).trimmed());
        if (!(s_.Is2002Layout() ? Clear2002ReportTables() : Clear1998ReportTables()))
            return false;
        return database.commit();
    });
}

std::vector<const char*> clsReportTables::LayoutTables(long formVersion)
{
    if (FormVersionCode::Is2002Layout(formVersion))
        return {std::begin(k2002Tables), std::end(k2002Tables)};
    return {std::begin(k1998Tables), std::end(k1998Tables)};
}

bool clsReportTables::Clear1998ReportTables()
{
    return clearLayout(QStringLiteral("Clear1998ReportTables"), FormVersionCode::Forms1998);
}

bool clsReportTables::Clear2002ReportTables()
{
    return clearLayout(QStringLiteral("Clear2002ReportTables"), FormVersionCode::Forms2007);
}

// The report's rows of the layout, inside the build's transaction.
bool clsReportTables::clearLayout(const QString& procedure, long formVersion)
{
    return Run(s_, procedure, [&] {
        if (s_.h.reportID < 1)
            return false;
        for (const char* table : LayoutTables(formVersion))
            Execute(s_.db(), QStringLiteral("DELETE FROM \"%1\" WHERE report_id = ?").arg(QLatin1String(table)),
                    {Value(s_.h.reportID)});
        return true;
    });
}

void clsReportTables::UpdateReportSummary(long reportID, bool isAmendment, const QString& reportName, long formVersion,
                                          const QString& startDate, const QString& activityStartDate, bool& ok)
{
    ok = Run(s_, QStringLiteral("UpdateReportSummary"), [&] {
        if (startDate.isEmpty() || reportID < 1 || activityStartDate.isEmpty())
            return false;
        // The report as its row has it, but for what the caller gives: the summary chains from the
        // report before it as a rebuild's does.
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        const std::optional<ReportHeader> read = ReportHeader::Read(committee.ID(), reportID);
        if (!read)
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The report %1 is not one of the committee's: its summary was not written.")
                               .arg(reportID));
        ReportHeader& h = s_.h;
        h = *read;
        h.formVersion = FormVersionCode::Code(formVersion);
        h.startDate = startDate;
        h.committeeName = committee.CommitteeName();
        h.agencyID = committee.Tav_ID();
        h.reportName = reportName;
        h.amendmentSequence = isAmendment ? 1 : 0;
        h.activityStartDate = activityStartDate;
        h.showAllReceipts = false;
        s_.summaryOnly = true;
        BuildDatabase database(s_);
        const QString table = formVersion == FormVersionCode::Forms1998 ? QStringLiteral("1998_Report_Summary") : QStringLiteral("2002_Report_Summary");
        Execute(s_.db(), QStringLiteral("DELETE FROM \"%1\" WHERE report_id = ?").arg(table), {Value(reportID)});
        runSection(s_, QStringLiteral("CRT_Summary"), QStringLiteral("summary page"), [&] { return CRT_Summary(s_); });
        return database.commit();
    });
}
