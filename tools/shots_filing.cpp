#include "ScreenshotWindows.h"

#include "Currency.h"
#include "ReportRebuild.h"
#include "Recordset.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace tw::tools {

namespace {

// The sample committee's first quarter of 2026 (2007 forms); its key.
long firstQuarter(long committee)
{
    modGlobal::Query(QStringLiteral("insert into comm_report_new (Committee_id, report_year, type_code, Sub_type_code, "
                                    "Sub_type_desc, amendment_sequence, start_date, end_date, due_date, schedule_desc, "
                                    "form_version_Code) values (?, 2026, 'DIS', 'QTR1', 'FIRST QUARTER', 0, '2026-01-01', "
                                    "'2026-03-31', '2026-04-15', 'STATE', '2007')"),
                     {Value(committee)});
    const long report = long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
    modGlobal::Query(QStringLiteral("update comm_report_new set Group_id = unique_id where unique_id = ?"), {Value(report)});
    return report;
}

}

void addFilingScenes(Scenes& s)
{
    // The export window over the first quarter of the sample committee, its name proposed.
    s[QStringLiteral("frmReportExport")] = {
        [](const QString&) -> WindowProperties {
            const long committee = sampleBooks();
            const long report = firstQuarter(committee);
            return {{"CommitteeID", qlonglong(committee)}, {"ReportID", qlonglong(report)}, {"IsOldReport", false}};
        },
        {}};
    // The findings of the same quarter, rebuilt and audited as the Reports window's Update does it.
    s[QStringLiteral("frmAuditList")] = {
        [](const QString&) -> WindowProperties {
            const long committee = sampleBooks();
            const long report = firstQuarter(committee);
            long formVersion = 0;
            if (auto rebuild = ReportRebuild::Create())
                rebuild->CheckForReportUpdate(*ReportHeader::Read(committee, report), formVersion, true, false);
            return {{"CommitteeID", qlonglong(committee)}, {"ReportID", qlonglong(report)}};
        },
        {}};
    // The submission of the same quarter, chosen, with balances for the committee's accounts;
    // "527" shows the window of a committee that keeps no accounts on its reports.
    s[QStringLiteral("frmSubmit")] = {
        [](const QString& tab) -> WindowProperties {
            const long committee = sampleBooks();
            const long report = firstQuarter(committee);
            if (tab == u"527") {
                modGlobal::Query(QStringLiteral("update comm_info set comm_type_code = '527' where unique_id = ?"),
                                 {Value(committee)});
                modGlobal::gCommitteeInfo->GetCommitteeInfo();
            }
            // The banks are found by their first version's key.
            modGlobal::Query(QStringLiteral("update name_info set Group_id = unique_id where Group_id is null"));
            modGlobal::Query(QStringLiteral("insert into comm_report_account (report_id, account_id, committee_id, begin_balance, "
                                            "end_balance) select ?, unique_id, committee_id, ?, ? from comm_account "
                                            "where committee_id = ?"),
                             {Value(report), Value(Currency::fromDollars(1250)), Value(Currency::fromDollars(-40)),
                              Value(committee)});
            return {};
        },
        [](QWidget& w, const QString&) {
            if (auto* reports = w.findChild<QComboBox*>(QStringLiteral("cboReport")); reports && reports->count() > 0)
                reports->setCurrentIndex(0);
            if (auto* methods = w.findChild<QComboBox*>(QStringLiteral("cboMethod")); methods && methods->count() > 0)
                methods->setCurrentIndex(0);
            if (auto* date = w.findChild<QLineEdit*>(QStringLiteral("txtSubmitDate")))
                date->setText(QStringLiteral("04/10/2026"));
        },
        {}};
}

}
