#pragma once
// Saves one report to the filing data file: every row of the report's snapshot becomes one record
// of the export library, kind by kind in a fixed order, and the library's writer writes the file.
// The export reads the snapshot and writes nothing to the database. One object serves one export:
// the caller sets the file's properties, calls CreateExport once with the report's header and drops
// it. Each kind's query names the report it reads (:report), bound to the report's key.
#include "AppError.h"
#include "ReportHeader.h"

#include <QString>
#include <memory>

class ExportDocument;
class ExportWriter;
class ReportExportLibrary;
struct ExportKind;

class clsReportExport {
public:
    clsReportExport();
    ~clsReportExport();
    clsReportExport(const clsReportExport&) = delete;
    clsReportExport& operator=(const clsReportExport&) = delete;

    // The report of the last CreateExport.
    long CommitteeID() const { return report_.committeeID; }
    long ReportID() const { return report_.reportID; }
    // The file's name without its folder, and its folder.
    const QString& FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    const QString& Path() const { return path_; }
    void setPath(const QString& folder) { path_ = folder; }

    // Kept for the caller only: the file's header always has its fixed values.
    bool IncludeHeader() const { return includeHeader_; }
    void setIncludeHeader(bool v) { includeHeader_ = v; }
    bool IsOldReport() const { return report_.isOldReport; }
    const QString& FieldSeparator() const { return fieldSeparator_; }
    void setFieldSeparator(const QString& v) { fieldSeparator_ = v; }
    const QString& RowIndicator() const { return rowIndicator_; }
    void setRowIndicator(const QString& v) { rowIndicator_ = v; }
    const QString& Source() const { return source_; }
    void setSource(const QString& v) { source_ = v; }
    const QString& StringSeparator() const { return stringSeparator_; }
    void setStringSeparator(const QString& v) { stringSeparator_ = v; }
    const QString& Version() const { return version_; }
    void setVersion(const QString& v) { version_ = v; }

    // True when every kind of the report was read and the file was written. False for unusable
    // settings (an empty FileName or Path, an ID below 1: no query runs), for a kind that failed (the file is
    // not written) and for a file that could not be written. No error leaves it; problems the
    // writer tells are shown in a message box each.
    bool CreateExport(const ReportHeader& report);

    // The error that ended the last CreateExport (number 0: none); the export window shows its
    // description with its failure question.
    const tw::ErrorInfo& LastError() const { return lastError_; }

private:
    void SetDefaults();
    void ReleaseObjects();
    void mobExporter_DllError(const QString& message);

    long CreateExport_Cover();
    QString CreateExport_AddNames();
    long CreateExport_Officers();
    long CreateExport_Accounts();
    long CreateExport_Summary();
    long CreateExport_GnS();
    long CreateExport_GnSItems();
    long CreateExport_Receipts();
    long CreateExport_LoanEndorsers();
    long CreateExport_Expenditures();
    long CreateExport_Debts();
    long CreateExport_DebtItems();
    long CreateExport_Transfers();
    long CreateExport_Support();
    long CreateExport_ExemptSales();
    long CreateExport_ExemptSaleItems();
    long CreateExport_ExpenditureItems();

    // The kind routine: the kind's query, then one record per row filled by the kind's field map
    // and handed to `add`. 0 when done (the cover: 1 when it added its record), -1 when the query
    // failed (or, with raiseOnFailedQuery, an error); an error on the way is raised again with the
    // routine's name in its source.
    template <class Record>
    long RunKind(const ExportKind& kind, void (ExportDocument::*add)(Record), bool raiseOnFailedQuery = false);

    ReportHeader report_;
    bool includeHeader_ = false;
    QString fieldSeparator_;
    QString fileName_;
    QString path_;
    QString rowIndicator_;
    QString source_;
    QString stringSeparator_;
    QString version_;

    std::shared_ptr<ReportExportLibrary> library_;
    std::unique_ptr<ExportDocument> mobDocument;
    std::unique_ptr<ExportWriter> mobExporter;
    long mlngCoverID = 0;
    QString mstrReportType;
    tw::ErrorInfo lastError_;
};
