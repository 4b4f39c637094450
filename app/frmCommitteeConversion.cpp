// The main window's conversion of old reports: the database version read at load, and the hidden
// command that rebuilds the reports brought in from an earlier format and records in the version
// store that they are converted.
#include "frmCommittee.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "ProgressService.h"
#include "ReportName.h"
#include "ReportRefresh.h"
#include "ReportHeader.h"
#include "Transaction.h"
#include "WaitCursor.h"
#include "clsCommitteeInfo.h"
#include "clsDB_Updates.h"
#include "frmMessage.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"

#include <QApplication>
#include <optional>

using tw::Value;
using tw::ui::Buttons;
using tw::ui::Icon;

void frmCommittee::GetLatestDBVersion()
{
    mDBVersion = 0;
    try {
        // A version that cannot be read says so; no version row is version 0.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT db_version, last_modified_date, update_date FROM system "
                                            "ORDER BY last_modified_date DESC, update_date DESC LIMIT 1"));
        if (rs->eof())
            return;
        const Value v = rs->value(QStringLiteral("db_version"));
        if (!v.isNull())
            mDBVersion = long(v.toLong());
    } catch (...) {
        mDBVersion = 0;
        modGlobal::ShowError(QStringLiteral("Unable to get latest database version."),
                             QStringLiteral("frmCommittee.GetLatestDBVersion"));
    }
}

bool frmCommittee::ReportsNeedConversion()
{
    try {
        // A flag that cannot be read says so, never that nothing needs converting.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT converted_reports FROM system_conversion WHERE db_version = ?"),
                             {Value(mDBVersion)});
        if (rs->eof())
            return false;
        const Value converted = rs->value(QStringLiteral("converted_reports"));
        return !converted.isNull() && !converted.toBool();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to get information on conversion."),
                             QStringLiteral("frmCommittee.ReportsNeedConversion"));
        return false;
    }
}

bool frmCommittee::UpdateConversionRecords()
{
    try {
        tw::db::RecordsetPtr rs;
        return modGlobal::GetData(QStringLiteral("UPDATE system_conversion SET converted_reports = 1 "
                                                 "WHERE db_version = ? AND converted_reports = 0"),
                                  {Value(mDBVersion)}, rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to update database control of conversion."),
                             QStringLiteral("frmCommittee.UpdateConversionRecords"));
        return false;
    }
}

bool frmCommittee::UpdateReports()
{
    const bool wasConverting = converting_;
    converting_ = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{converting_, wasConverting};
    try {
        {
            clsDB_Updates upgrade;
            upgrade.setCatalogName_Data(tw::ProgramPaths::dataFile());
            upgrade.setCatalogName_Orig(tw::ProgramPaths::templateFile());
            if (!upgrade.UpdateDB())
                tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Database Updates"),
                                        QStringLiteral("Could not update the database correctly."));
        }

        // The type of a report is its sub-type, as every rebuild of the snapshot reads it. Each
        // committee's reports go earliest period first: a report's summary begins from the one
        // before it, which must be rebuilt already.
        // Reports that cannot be listed say so in the box; none marked is the conversion's false.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT CR.unique_id, CR.committee_id "
                                            "FROM comm_info CI LEFT OUTER JOIN comm_report_new CR "
                                            "ON CI.unique_id = CR.committee_id "
                                            "WHERE CR.is_old_report <> 0 AND CR.convert_check <> 0 "
                                            "ORDER BY CR.committee_id, CR.start_date, CR.amendment_sequence, CR.unique_id"));
        if (rs->eof())
            return false;

        // Each report's print tables and snapshot ask for sums to date: the sums of one window are
        // kept for the whole run.
        const modDBCalulate::SumToDateConnection sums;
        // One progress window for the run, naming the report being rebuilt.
        const tw::ui::ProgressScope progress(QStringLiteral("Saving converted reports"));
        for (; !rs->eof(); rs->moveNext()) {
            const long committeeID = long(rs->value(QStringLiteral("committee_id")).toLong());
            const long reportID = long(rs->value(QStringLiteral("unique_id")).toLong());

            // The builders read the report's committee from the current committee object.
            if (modGlobal::gCommitteeInfo)
                modGlobal::gCommitteeInfo->Clear();
            else
                modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
            modGlobal::gCommitteeInfo->setID(committeeID);
            modGlobal::gCommitteeInfo->GetCommitteeInfo();

            std::optional<ReportHeader> report = ReportHeader::Read(committeeID, reportID);
            if (!report)
                return false;
            // A period that ends before it starts is refused before anything of the report is
            // built, as the editor refuses to save one: the run stops on it, to be converted again
            // once its dates are put right.
            if (report->periodReversed())
                tw::raiseError(tw::err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                               ReportHeader::PeriodReversedText());
            // A converted report is filed under the day it was submitted, else today.
            if (!report->filingDate.isEmpty())
                report->reportDate = report->filingDate;
            const tw::ui::ProgressScope shown(
                ReportName::Shown(*report));
            // The rebuild's own steps, without its audit and stamp; both tables or neither.
            tw::db::Transaction tx(modGlobal::gDBConnection1);
            if (!modMisc::BuildReportData(*report))
                return false;
            tx.commit();
        }
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to update Report."), QStringLiteral("frmCommittee.UpdateReports"));
        return false;
    }
}

void frmCommittee::FinishConversion()
{
    std::unique_ptr<frmMessage> wait;
    std::optional<tw::ui::WaitCursor> busy;
    // Puts the window back as it was; the box that follows shows with the normal pointer.
    auto cleanUp = [&] {
        setEnabled(true);
        if (wait)
            wait->close();
        wait.reset();
        busy.reset();
    };
    try {
        show();
        busy.emplace();
        if (!ReportsNeedConversion()) {
            busy.reset();
            return;
        }
        wait = std::make_unique<frmMessage>();
        wait->setMessage(QStringLiteral("Data Conversion"), QStringLiteral("Saving converted reports..."));
        wait->showAndPaint();
        setEnabled(false);
        QCoreApplication::processEvents();

        if (!UpdateReports()) {
            cleanUp();
            tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Finish Conversion Error"),
                                    QStringLiteral("Could not build converted reports for viewing."));
            return;
        }
        if (!UpdateConversionRecords()) {
            cleanUp();
            tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("frmCommittee.FinishConversion"),
                                    QStringLiteral("Trouble accessing the database."));
            return;
        }
        cleanUp();
    } catch (...) {
        cleanUp();
        modGlobal::ShowError(QStringLiteral("Unable to finish conversion by saving the converted reports."),
                             QStringLiteral("frmCommittee.FinishConversion"));
    }
}
