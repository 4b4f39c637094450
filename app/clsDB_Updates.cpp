#include "clsDB_Updates.h"

#include "AppError.h"
#include "ConversionReportSupport.h"
#include "DatabaseUpdater.h"
#include "DateText.h"
#include "MessageService.h"
#include "ProgressService.h"
#include "TableRebuild.h"
#include "Transaction.h"
#include "clsCommitteeInfo.h"
#include "frmCommitteeInfo.h"
#include "frmMessage.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <array>

namespace {

// The print tables' phone columns that older versions declared 15 characters wide.
struct PhoneColumn {
    const char* table;
    const char* column;
};
constexpr std::array<PhoneColumn, 21> kPhoneColumns{{
    {"2002_48_Hour_Notice", "Phone"},
    {"2002_Ind_Exp_Report", "Phone"},
    {"2002_Report_Cover", "Comm_phone"},
    {"2002_Report_Cover", "Cust_phone"},
    {"2002_Report_Debt", "Phone"},
    {"2002_Report_Debt_Item", "Phone"},
    {"2002_Report_Debt_Item", "Phone2"},
    {"2002_Report_Debt_Item", "Phone3"},
    {"2002_Report_Debt_Item", "Phone4"},
    {"2002_Report_Debt_Item", "Phone5"},
    {"2002_Report_Expenditure", "Phone"},
    {"2002_Report_GnS", "Phone"},
    {"2002_Report_Receipt", "Phone"},
    {"2002_Report_Receipt_Individual", "Phone"},
    {"2002_Report_Receipt_Individual", "Phone2"},
    {"2002_SoO_Cover", "Comm_phone"},
    {"2002_SoO_Cover", "Treasurer_phone"},
    {"2002_SoO_Cover", "Custodian_phone"},
    {"2002_SoO_Cover", "Assistant_phone"},
    {"2002_SoO_Cover", "Connected_org_phone"},
    {"2002_SoO_Cover_Extra", "Assistant_phone"},
}};

// Columns that older versions left empty; the reports read them as amounts, counts or flags.
// A group set in one statement is set only where all of it is empty.
constexpr std::array<const char*, 15> kNullFieldStatements{{
    "UPDATE \"2002_report_cover\" SET form_1215 = 0 WHERE form_1215 IS NULL",
    "UPDATE \"2002_report_cover\" SET form_1270 = 0 WHERE form_1270 IS NULL",
    "UPDATE \"2002_report_cover\" SET form_1315 = 0 WHERE form_1315 IS NULL",
    "UPDATE \"2002_report_cover\" SET form_1265 = 0 WHERE form_1265 IS NULL",
    "UPDATE \"2002_report_cover\" SET form_2510 = 0 WHERE form_2510 IS NULL",
    "UPDATE \"2002_report_cover\" SET form_2210A = 0, form_2210B = 0, form_2210C = 0, form_2310 = 0, "
    "form_2320 = 0, form_2330 = 0, form_2340 = 0 "
    "WHERE form_2210A IS NULL AND form_2210B IS NULL AND form_2210C IS NULL AND form_2310 IS NULL "
    "AND form_2320 IS NULL AND form_2330 IS NULL AND form_2340 IS NULL",
    // empty means true
    "UPDATE \"2002_report_cover\" SET cust_is_us = 1 WHERE cust_is_us IS NULL",
    "UPDATE report_summary SET rec_count_total = 0 WHERE rec_count_total IS NULL",
    "UPDATE report_summary SET rec_legal_expense_other = 0, exp_aggregated_non_media = 0, "
    "add_contributions_to_refund = 0 "
    "WHERE rec_legal_expense_other IS NULL AND exp_aggregated_non_media IS NULL "
    "AND add_contributions_to_refund IS NULL",
    "UPDATE report_summary SET rec_exempt_sale = 0 WHERE rec_exempt_sale IS NULL",
    "UPDATE \"2002_report_summary\" SET rec_legal_expense_other = 0 "
    "WHERE rec_legal_expense_other IS NULL AND report_id > 0",
    "UPDATE \"2002_report_summary\" SET rec_exempt_sale = 0 WHERE rec_exempt_sale IS NULL AND report_id > 0",
    "UPDATE \"2002_report_summary\" SET exp_aggregated_non_media = 0 "
    "WHERE exp_aggregated_non_media IS NULL AND report_id > 0",
    "UPDATE \"2002_report_summary\" SET add_contributions_to_refund = 0 "
    "WHERE add_contributions_to_refund IS NULL AND report_id > 0",
    // an empty choice of the phone shown on reports is the work phone
    "UPDATE name_info SET phone_reported = 'W' WHERE phone_reported IS NULL",
}};

// The child rows an entry window writes under the key it reserved for its new row before that row
// is stored, and the parent table the key names: a window that never stored its row (the program
// killed before the save) leaves them under a key no row has, and no window shows or removes them.
struct ChildRows {
    const char* table;
    const char* key;
    const char* parent;
};
constexpr std::array<ChildRows, 9> kChildRows{{
    {"debts_incurred_items", "debt_id", "debts"},
    {"receipts_endorsers", "receipt_id", "receipts"},
    {"receipts_gns_items", "receipt_id", "receipts"},
    {"gns_items", "gns_id", "gns"},
    {"expenditure_items", "expenditure_id", "expenditures"},
    {"exempt_sales_items", "exempt_sale_id", "exempt_sales"},
    {"comm_report_account", "report_id", "comm_report_new"},
    {"comm_report_exempt_sale", "Report_id", "comm_report_new"},
    {"report_exempt_sale_item", "Report_id", "comm_report_new"},
}};

// Goods-and-services receipts ended with 2007: later ones are general receipts.
const char* const kGnsToGeneral = "UPDATE receipts SET type_code = 'GEN', gns_link = NULL "
                                  "WHERE type_code = 'GNS' AND trans_date > '2007-01-01'";

const char* const kBadIncurredItems = "SELECT d.name_id AS debt_name_id, di.* "
                                      "FROM debts_incurred_items di "
                                      "INNER JOIN debts d ON d.unique_id = di.debt_id "
                                      "WHERE d.type_code = 'BY' "
                                      "AND (di.name_id IS NULL OR di.name_id < 1)";

const char* const kConvertedReports =
    "SELECT ci.unique_id AS committee_id, ci.comm_name, ci.tav_id, ci.comm_type_code, ci.comm_level_code, "
    "cr.unique_id AS report_id, cr.report_year, cr.sub_type_code, "
    "CAST(cr.report_year AS TEXT) || ' ' || cr.sub_type_desc AS report_name, "
    "iif(cr.amendment_sequence > 0, 1, 0) AS is_amendment, "
    "cr.start_date, cr.end_date, cr.is_old_Report, cr.form_version_code "
    "FROM comm_info ci "
    "INNER JOIN comm_report_new cr ON ci.unique_id = cr.committee_id "
    "WHERE cr.is_old_report <> 0 AND cr.convert_date IS NOT NULL";

QString quoted(const char* name) { return u'"' + QString::fromLatin1(name) + u'"'; }

QDateTime dateOrRaise(const QString& text)
{
    const auto d = tw::datetext::parse(text);
    if (!d)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return *d;
}

}

clsDB_Updates::clsDB_Updates() = default;
clsDB_Updates::~clsDB_Updates() = default;

bool clsDB_Updates::UpdateDB()
{
    if (data_.isEmpty() || orig_.isEmpty())
        return false;
    std::unique_ptr<frmMessage> wait;
    bool updated = false;
    try {
        wait = std::make_unique<frmMessage>();
        wait->setMessage(QStringLiteral("Tarnwick"), QStringLiteral("\r\n\r\nLoading..."));
        wait->showAndPaint();

        tw::db::DatabaseUpdater updater;
        updater.setDataPath(data_);
        updater.setTemplatePath(orig_);
        updated = updater.Update();
        const long conversion = updater.ConversionNeeded();

        // A file the updater may not touch (not ours, newer, held by another program) is not
        // ours to fix either: the fixes would write to it, or wait on its lock one by one.
        if (!updater.Refused()) {
            if (conversion == 1)
                UpdateConversionReports();
            RemoveChildRowsWithoutParent();
            UpdateBadIncurredDebts();
            UpdateGnStoGenReceipts();
            UpdateNullFields();
            UpdatePhoneFieldLengths();
        }
    } catch (...) {
        const tw::ErrorInfo e = tw::currentError();
        tw::ui::messages().show(nullptr, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("UpdateDB Error"),
                                e.source + QStringLiteral("-->") + e.description);
        updated = false;
    }
    // The wait window only goes away: its own close does nothing that can fail.
    if (wait)
        wait->close();
    wait.reset();
    conn_.reset();
    return updated;
}

void clsDB_Updates::OpenPrivateConnection()
{
    // Statements on a connection that did not open raise, and the fix reports it.
    modGlobal::SetUpDatabase(conn_, false);
}

void clsDB_Updates::RunStatement(const QString& sql)
{
    tw::db::RecordsetPtr none;
    (void)conn_->ExecuteSql(sql, none, false, true);   // a failing statement is passed over
}

void clsDB_Updates::UpdatePhoneFieldLengths()
{
    try {
        OpenPrivateConnection();
        for (const PhoneColumn& p : kPhoneColumns) {
            // No row comes back: only the column's description is wanted.
            tw::db::RecordsetPtr rs;
            const QString e = conn_->ExecuteSql(QStringLiteral("SELECT %1 FROM %2 WHERE Unique_id IS NULL")
                                                    .arg(quoted(p.column), quoted(p.table)),
                                                rs, false, true);
            if (!e.isEmpty() || !rs || !rs->isOpen())
                tw::raiseError(tw::err::DbGeneric, QStringLiteral("DbConnection"), e);
            if (rs->field(0).definedSize() != 15)
                continue;
            try {
                tw::db::ChangeColumnType(*conn_, QString::fromLatin1(p.table), QString::fromLatin1(p.column),
                                         QStringLiteral("TEXT(16)"));
            } catch (const tw::AppError&) {
                // As any statement of the fixes: a failure is passed over, and the next start tries again.
            }
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error changing phone field lengths."),
                             QStringLiteral("clsDB_Updates.UpdatePhoneFieldLengths"));
    }
}

void clsDB_Updates::UpdateNullFields()
{
    try {
        OpenPrivateConnection();
        for (const char* sql : kNullFieldStatements)
            RunStatement(QString::fromLatin1(sql));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error updating new NULL fields."), QStringLiteral("clsDB_Updates.UpdateNullFields"));
    }
}

void clsDB_Updates::UpdateGnStoGenReceipts()
{
    try {
        OpenPrivateConnection();
        RunStatement(QString::fromLatin1(kGnsToGeneral));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error updating GnS Receipts to General Receipts."),
                             QStringLiteral("clsDB_Updates.UpdateGnStoGenReceipts"));
    }
}

void clsDB_Updates::RemoveChildRowsWithoutParent()
{
    try {
        OpenPrivateConnection();
        // All of them or none: a statement that fails leaves every row for the next start. A parent
        // marked deleted is still there and keeps its rows; a row naming no parent at all is left.
        tw::db::Transaction tx(*conn_);
        auto remove = [this](const QString& sql) {
            tw::db::RecordsetPtr none;
            const QString e = conn_->ExecuteSql(sql, none, false, true);
            if (!e.isEmpty())
                tw::raiseError(tw::err::DbGeneric, QStringLiteral("DbConnection"), e);
        };
        for (const ChildRows& c : kChildRows)
            remove(QStringLiteral("DELETE FROM %1 WHERE %2 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %3 p WHERE p.unique_id = %1.%2)")
                       .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.parent)));
        // The rows the committee window writes under a new committee's key before the committee
        // is stored, as its Cancel removes them; a committee of older books may be known by its
        // group. Rows under no committee (0) were never written under a reserved key and stay.
        for (const char* table : frmCommitteeInfo::CommitteeRowTables())
            remove(QStringLiteral("DELETE FROM %1 WHERE committee_id > 0 AND NOT EXISTS (SELECT 1 FROM comm_info p "
                                  "WHERE p.unique_id = %1.committee_id OR p.Group_id = %1.committee_id)")
                       .arg(QLatin1String(table)));
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error removing the items of transactions, reports and committees "
                                            "that were never saved."),
                             QStringLiteral("clsDB_Updates.RemoveChildRowsWithoutParent"));
    }
}

void clsDB_Updates::UpdateBadIncurredDebts()
{
    try {
        OpenPrivateConnection();
        tw::db::RecordsetPtr rs;
        const QString e = conn_->ExecuteSql(QString::fromLatin1(kBadIncurredItems), rs, false, true);
        if (!e.isEmpty() || !rs || !rs->isOpen() || rs->eof())
            return;
        // Each incurred item without a name takes its debt's; a debt without one has nothing to give.
        tw::db::Transaction tx(*conn_);
        for (; !rs->eof(); rs->moveNext()) {
            const tw::Value name = rs->field(QStringLiteral("debt_name_id")).value();
            if (name.isNull())
                continue;
            tw::db::RecordsetPtr none;
            // As any statement of the fixes: one that fails is passed over.
            (void)conn_->ExecuteSql(QStringLiteral("UPDATE debts_incurred_items SET name_id = ? WHERE unique_id = ?"),
                                    {name, rs->field(QStringLiteral("unique_id")).value()}, none, false, true);
        }
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error updating bad incurred debts on converted reports."),
                             QStringLiteral("clsDB_Updates.UpdateBadIncurredDebts"));
    }
}

void clsDB_Updates::UpdateConversionReports()
{
    try {
        OpenPrivateConnection();
        if (ConversionReportSupport::IsInstalled())
            RebuildConvertedReports();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error updating conversion reports."),
                             QStringLiteral("clsDB_Updates.UpdateConversionReports"));
    }
    // No committee stays current: the main window chooses one again.
    if (modGlobal::gCommitteeInfo) {
        try {
            modGlobal::gCommitteeInfo->setID(0);
            modGlobal::gCommitteeInfo->GetCommitteeInfo();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error updating conversion reports."),
                                 QStringLiteral("clsDB_Updates.UpdateConversionReports"));
        }
    }
}

void clsDB_Updates::RebuildConvertedReports()
{
    tw::db::RecordsetPtr reports;
    const QString e = conn_->ExecuteSql(QString::fromLatin1(kConvertedReports), reports, false, true);
    if (!e.isEmpty() || !reports || !reports->isOpen() || reports->eof())
        return;
    const std::unique_ptr<ConversionReportSupport> builder = ConversionReportSupport::Create();
    if (!builder)
        return;
    const tw::Currency aggregateLimit = tw::Currency::fromDollars(100);

    const tw::ui::ProgressScope progress(QStringLiteral("Converted reports"));
    for (; !reports->eof(); reports->moveNext()) {
        const tw::Value committee = reports->field(QStringLiteral("Committee_id")).value();
        if (committee.isNull())
            continue;
        if (!modGlobal::gCommitteeInfo)
            modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        clsCommitteeInfo& info = *modGlobal::gCommitteeInfo;
        info.setID(long(committee.toLong()));
        info.GetCommitteeInfo();

        const long reportId = long(reports->field(QStringLiteral("Report_id")).toLong());
        const QString start = modControlFuns::FormatDateText(reports->field(QStringLiteral("start_date")).text());
        const QString end = modControlFuns::FormatDateText(reports->field(QStringLiteral("end_date")).text());
        const QString year = reports->field(QStringLiteral("report_year")).text().trimmed();
        const QString commName = reports->field(QStringLiteral("Comm_name")).text().trimmed();
        const QString subType = reports->field(QStringLiteral("Sub_type_code")).text().trimmed();
        const QString reportName = reports->field(QStringLiteral("report_name")).text().trimmed();
        const bool isAmendment = reports->field(QStringLiteral("is_amendment")).toBool();

        const QString cycleStart = info.GetCycleStartDate(start);
        // The later of the two dates that are known.
        QString aggregationStart = QStringLiteral("1/1/1900");
        if (!cycleStart.isEmpty())
            aggregationStart = cycleStart;
        const QString organized = info.OrganizeDate();
        if (!organized.isEmpty() && (cycleStart.isEmpty() || dateOrRaise(cycleStart) < dateOrRaise(organized)))
            aggregationStart = organized;

        if (year.isEmpty() || start.isEmpty() || end.isEmpty() || subType.isEmpty() || commName.isEmpty() || reportId < 1)
            continue;

        const tw::ui::ProgressScope report(reportName);
        tw::ui::reportProgress(QStringLiteral("Summary"));
        builder->UpdateReportSummary(reportId, isAmendment, reportName, 2, start, aggregationStart);

        tw::db::RecordsetPtr rows;
        const QString ce = conn_->ExecuteSql(QStringLiteral("SELECT * FROM \"1998_Report_Contributions\" WHERE Report_id = ? "
                                                            "ORDER BY name_sort, trans_Date, amount"),
                                             {tw::Value(reportId)}, rows, true, true);
        if (!ce.isEmpty() || !rows || !rows->isOpen())
            return;

        // The builder and the sums read on their own connections; only these rows are written here.
        tw::db::Transaction tx(*conn_);
        long done = 0;
        for (; !rows->eof(); rows->moveNext()) {
            tw::ui::reportProgress(QStringLiteral("Contributions"), ++done, rows->rowCount());
            const QString typeCode = rows->field(QStringLiteral("type_code")).text().trimmed();
            const bool isReceipt = typeCode != u"RFND";
            tw::Currency periodAmount;
            tw::Currency sumToDate;
            const QString sumError = builder->GetSumToDateValues(
                isReceipt, info.ID(), long(rows->field(QStringLiteral("Original_Name_id")).toLong()), cycleStart,
                start, end, periodAmount, sumToDate, false);
            if (typeCode.isEmpty())
                continue;
            // A failed sum leaves nothing worth writing (the amounts would be another row's).
            if (!sumError.isEmpty())
                continue;
            const bool aggregated = typeCode == u"GEN"
                                    && rows->field(QStringLiteral("name_type_code")).text().trimmed() == u"IND"
                                    && rows->field(QStringLiteral("State")).text().trimmed() == u"QV"
                                    && sumToDate <= aggregateLimit;
            const QString sql = aggregated
                                    ? QStringLiteral("UPDATE \"1998_Report_Contributions\" SET sum_to_date = ?, "
                                                     "is_aggregate = 1 WHERE unique_id = ?")
                                    : QStringLiteral("UPDATE \"1998_Report_Contributions\" SET sum_to_date = ? "
                                                     "WHERE unique_id = ?");
            tw::db::RecordsetPtr none;
            // A row that cannot be written keeps its old sum; the others are still worth writing.
            (void)conn_->ExecuteSql(sql, {tw::Value(sumToDate), rows->field(QStringLiteral("unique_id")).value()},
                                    none, false, true);
        }
        tx.commit();
    }
}
