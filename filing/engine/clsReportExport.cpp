/*
 * Builds the records of one report in memory and has a file written only when every kind of record
 * was read. CreateExport runs a table of steps, and each step goes through RunKind, which turns a
 * query's rows into records and adds them to mobDocument. A step can stop the run in two ways: a
 * result of -1 with the error already in lastError_, or an exception that CreateExport catches and
 * stores there. Either way the document and writer are released before the library is told the
 * outcome.
 */
#include "clsReportExport.h"

#include "ExportDocument.h"
#include "ExportKinds.h"
#include "ExportWriter.h"
#include "ProgressService.h"
#include "Recordset.h"
#include "ReportExportLibrary.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "tw_version.h"

#include <functional>

namespace {

const QString kClass = QStringLiteral("clsReportExport.");

}

clsReportExport::clsReportExport() { SetDefaults(); }

clsReportExport::~clsReportExport() { ReleaseObjects(); }

void clsReportExport::SetDefaults()
{
    report_ = ReportHeader();
    includeHeader_ = false;
    fieldSeparator_ = QStringLiteral(",");
    fileName_.clear();
    path_.clear();
    rowIndicator_ = QStringLiteral("~");
    source_ = QString::fromUtf8(tw::version::kTitle);
    stringSeparator_ = QStringLiteral("\"");
    version_ = QString::fromUtf8(tw::version::kVersion);
}

// The writer goes first because it was handed a plain pointer to the document. Resetting an empty
// pointer does nothing, so the destructor can run this again after CreateExport has.
void clsReportExport::ReleaseObjects()
{
    mobExporter.reset();
    mobDocument.reset();
    library_.reset();
}

// Only shows the text: the export's result is what Write returns, so a message alone does not make
// it fail.
void clsReportExport::mobExporter_DllError(const QString& message) { modGlobal::ShowMessage(message, QString()); }

bool clsReportExport::CreateExport(const ReportHeader& report)
{
    // Cleared before the settings are checked, so that a refused call does not leave an earlier
    // export's error in LastError.
    lastError_ = {};
    report_ = report;
    if (fileName_.isEmpty() || path_.isEmpty() || report_.committeeID < 1 || report_.reportID < 1)
        return false;
    // Each export starts from no cover: a report without one never carries another's identifiers.
    mlngCoverID = 0;
    mstrReportType.clear();
    library_ = ReportExportLibrary::Installed();
    bool result = false;
    try {
        mobDocument = library_->CreateDocument();
        ExportHeader& h = mobDocument->Header();
        h.setFieldSeparator(QStringLiteral(","));
        h.setFlagA(QStringLiteral("Y"));
        h.setFlagB(QStringLiteral("Y"));
        h.setRowIndicator(QStringLiteral("~"));
        h.setSource(QStringLiteral("%1 v.%2.%3.%4")
                        .arg(QString::fromUtf8(tw::version::kTitle))
                        .arg(tw::version::kMajor)
                        .arg(tw::version::kMinor)
                        .arg(tw::version::kRevision));
        h.setStringSeparator(QStringLiteral("\""));
        h.setVersion(QStringLiteral("4.12.0"));

        struct Step {
            const ExportKind& kind;
            std::function<long()> run;
        };
        const Step steps[] = {
            {ExportKinds::Cover(), [this] { return CreateExport_Cover(); }},
            // Its result is not examined: a failure there raises.
            {ExportKinds::Names(), [this] { CreateExport_AddNames(); return 0L; }},
            {ExportKinds::Officers(), [this] { return CreateExport_Officers(); }},
            {ExportKinds::Accounts(), [this] { return CreateExport_Accounts(); }},
            {ExportKinds::Summary(), [this] { return CreateExport_Summary(); }},
            {ExportKinds::GnS(), [this] { return CreateExport_GnS(); }},
            {ExportKinds::GnSItems(), [this] { return CreateExport_GnSItems(); }},
            {ExportKinds::Receipts(), [this] { return CreateExport_Receipts(); }},
            {ExportKinds::LoanEndorsers(), [this] { return CreateExport_LoanEndorsers(); }},
            {ExportKinds::Expenditures(), [this] { return CreateExport_Expenditures(); }},
            {ExportKinds::Debts(), [this] { return CreateExport_Debts(); }},
            {ExportKinds::DebtItems(), [this] { return CreateExport_DebtItems(); }},
            {ExportKinds::Transfers(), [this] { return CreateExport_Transfers(); }},
            {ExportKinds::Support(), [this] { return CreateExport_Support(); }},
            {ExportKinds::ExemptSales(), [this] { return CreateExport_ExemptSales(); }},
            {ExportKinds::ExemptSaleItems(), [this] { return CreateExport_ExemptSaleItems(); }},
            {ExportKinds::ExpenditureItems(), [this] { return CreateExport_ExpenditureItems(); }},
        };
        const long total = long(std::size(steps));
        bool complete = true;
        // Progress is reported before each step, from 0 to 16 of 17. Only -1 ends the loop, so the
        // 1 that the cover returns for an added record counts as success just as 0 does.
        for (long i = 0; i < total && complete; ++i) {
            tw::ui::reportProgress(QString::fromLatin1(steps[i].kind.section), i, total);
            complete = steps[i].run() != -1;
        }
        if (complete) {
            mobDocument->Finish();
            mobExporter = library_->CreateWriter();
            mobExporter->setDllError([this](const QString& m) { mobExporter_DllError(m); });
            mobExporter->setFileName(fileName_);
            mobExporter->setPath(path_);
            mobExporter->setDocument(mobDocument.get());
            // A file that was not written is no export, whatever else the writer told.
            result = mobExporter->Write();
        }
    } catch (...) {
        lastError_ = tw::currentError();
        result = false;
    }
    // ReleaseObjects drops library_, so this copy keeps the library alive for ExportEnded, which
    // is called once the writer and document are gone.
    std::shared_ptr<ReportExportLibrary> library = library_;
    ReleaseObjects();
    library->ExportEnded(result, lastError_);
    return result;
}

namespace {

// A kind's query with each of its named parameters (`named`) made a numbered one, and their values
// in that order: a query binds only what it names.
std::vector<tw::Value> numberedParameters(QString& sql, const std::vector<std::pair<QString, tw::Value>>& named)
{
    // The number is the value's position once pushed, so the first name found becomes ?1 and a
    // name the query lacks leaves no gap. For report 57, a query ending in "= :report" then ends
    // in "= ?1" and the values hold 57; a name used twice shares one number.
    std::vector<tw::Value> values;
    for (const auto& [name, value] : named) {
        if (!sql.contains(name))
            continue;
        values.push_back(value);
        sql.replace(name, QStringLiteral("?%1").arg(values.size()));
    }
    return values;
}

}

// The definition can stay out of the header as long as only this file calls it. Record is deduced
// from the Add method passed in, which so fixes the type being filled.
template <class Record>
long clsReportExport::RunKind(const ExportKind& kind, void (ExportDocument::*add)(Record), bool raiseOnFailedQuery)
{
    tw::db::RecordsetPtr rs;
    try {
        QString sql = ExportFieldMap::Query(kind);
        // A kind without query text counts as done with no rows, and the export goes on.
        if (!mobDocument || sql.isEmpty())
            return 0;
        const std::vector<tw::Value> params =
            numberedParameters(sql, {{QStringLiteral(":report"), tw::Value(report_.reportID)}});
        if (!modGlobal::GetData(sql, params, rs)) {
            // A kind that could not be read would be missing from the file: the export fails.
            if (raiseOnFailedQuery)
                tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), modGlobal::LastDataError());
            // Nothing is thrown on this path, so CreateExport's handler does not run and the error
            // is stored here.
            lastError_ = {tw::err::DbGeneric,
                          QStringLiteral("Tarnwick (") + kClass + QLatin1StringView(kind.routine) + u')',
                          modGlobal::LastDataError(), {}, 0};
            return -1;
        }
        long status = 0;
        if (rs && !(rs->eof() && rs->bof())) {
            ExportColumns columns(*rs);
            while (!rs->eof()) {
                // A new record for each row: the previous one was moved into the document, and a
                // field left unset must not show an earlier row's value.
                Record record;
                ExportRow row{*rs, columns, record, mlngCoverID, mstrReportType};
                if (kind.beginRow)
                    kind.beginRow(row);
                for (const ExportField& f : kind.fields)
                    ExportFieldMap::Apply(f, row);
                (mobDocument.get()->*add)(std::move(record));
                // For such a kind, a query that gives three rows adds one record and returns 1;
                // the recordset is still closed after the loop.
                if (kind.firstRowOnly) {
                    status = 1;
                    break;
                }
                rs->moveNext();
            }
        }
        if (rs)
            rs->close();
        return status;
    } catch (...) {
        // An exception skips the close above, and RaiseError normally leaves by throwing, so the
        // recordset has to be closed before it.
        if (rs && rs->isOpen())
            rs->close();
        modErrorMgmt::RaiseError(kClass + QLatin1StringView(kind.routine));
        throw;   // RaiseError found no error number: pass the error on as it is
    }
}

// Like the other routines that return a long, this pairs a kind with its Add method and hands
// RunKind's status to CreateExport. A routine runs only if it has an entry in the steps table
// there.
long clsReportExport::CreateExport_Cover() { return RunKind(ExportKinds::Cover(), &ExportDocument::AddCover); }

// A raised error passes through RunKind's handler, which adds the routine's name, and ends in
// CreateExport's catch. The returned text is dropped there and the step reports 0.
QString clsReportExport::CreateExport_AddNames()
{
    // Its result is not examined, so a failed query raises.
    RunKind(ExportKinds::Names(), &ExportDocument::AddName, true);
    return {};
}

long clsReportExport::CreateExport_Officers() { return RunKind(ExportKinds::Officers(), &ExportDocument::AddOfficer); }
long clsReportExport::CreateExport_Accounts() { return RunKind(ExportKinds::Accounts(), &ExportDocument::AddAccount); }
long clsReportExport::CreateExport_Summary() { return RunKind(ExportKinds::Summary(), &ExportDocument::AddSummary); }
long clsReportExport::CreateExport_GnS() { return RunKind(ExportKinds::GnS(), &ExportDocument::AddGnS); }
long clsReportExport::CreateExport_GnSItems() { return RunKind(ExportKinds::GnSItems(), &ExportDocument::AddGnSItem); }
long clsReportExport::CreateExport_Receipts() { return RunKind(ExportKinds::Receipts(), &ExportDocument::AddReceipt); }
long clsReportExport::CreateExport_LoanEndorsers()
{
    return RunKind(ExportKinds::LoanEndorsers(), &ExportDocument::AddLoanEndorser);
}
long clsReportExport::CreateExport_Expenditures()
{
    return RunKind(ExportKinds::Expenditures(), &ExportDocument::AddExpenditure);
}
long clsReportExport::CreateExport_Debts() { return RunKind(ExportKinds::Debts(), &ExportDocument::AddDebt); }
long clsReportExport::CreateExport_DebtItems() { return RunKind(ExportKinds::DebtItems(), &ExportDocument::AddDebtItem); }
long clsReportExport::CreateExport_Transfers() { return RunKind(ExportKinds::Transfers(), &ExportDocument::AddTransfer); }
long clsReportExport::CreateExport_Support() { return RunKind(ExportKinds::Support(), &ExportDocument::AddSupport); }
long clsReportExport::CreateExport_ExemptSales()
{
    return RunKind(ExportKinds::ExemptSales(), &ExportDocument::AddExemptSale);
}
long clsReportExport::CreateExport_ExemptSaleItems()
{
    return RunKind(ExportKinds::ExemptSaleItems(), &ExportDocument::AddExemptSaleItem);
}
// Runs last, yet a failure here still leaves no file, because Finish and Write come only after the
// whole loop has succeeded.
long clsReportExport::CreateExport_ExpenditureItems()
{
    return RunKind(ExportKinds::ExpenditureItems(), &ExportDocument::AddExpenditureItem);
}
