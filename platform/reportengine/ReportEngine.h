#pragma once
// One report of a printing facade: the main report or one subreport. It reads the data file through
// a read-only connection of its own (a subreport through its main report's), so a report's SQL can
// never write; loads a template of our own format ("X.rpt" is read from "X.twt" in the same folder);
// and runs the main report with its attached subreports in one read transaction, binding each
// column the template declares to the result's column of that name (letter case aside). A declared
// column that the result does not give refuses the report: nothing is made.
//
// RunReport's status: 1 made; 2 failed while laying out; 3 a container or list whose SQL gave no
// row; 4 the data file is missing or cannot be opened; 5 the template is missing, unreadable or
// breaks the format; 6 the SQL was refused; 7 a parameter the template does not declare, or a value
// its type cannot take; 8 an attached subreport could not run; 9 the rows could not be read; 10 a
// template, the main one or a subreport's, declares a column its query does not give
// (MissingColumn() names both).
//
// The connection data's user and password are taken and ignored: they are never kept, logged or shown.
#include "DbConnection.h"
#include "Recordset.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace tw::report {

// RunReport's status, as above; the printing facade words each failure for the user.
enum RunStatus : long {
    kMade = 1,
    kLayoutFailed = 2,
    kNoRows = 3,
    kNoDatabase = 4,
    kNoTemplate = 5,
    kSqlRefused = 6,
    kBadParameter = 7,
    kSubreportFailed = 8,
    kReadFailed = 9,
    kColumnMissing = 10,
};

// The template (its file as the code tables name it) and the column of a run refused with
// kColumnMissing.
struct MissingColumn {
    QString file;
    QString column;
};

class ReportApplication;
class ReportDocument;
class ReportTemplate;
struct SectionData;

class ReportEngine {
public:
    ReportEngine();
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // kind 1: the local data file. True when the file is there to be read.
    bool ConnectDatabase(const QString& database, const QString& source, const QString& user, const QString& password,
                         bool trusted, long kind);

    void ReportTitle(const QString& title) { title_ = title; }
    const QString& ReportTitle() const { return title_; }
    void ReportFile(const QString& file) { file_ = file; }
    const QString& ReportFile() const { return file_; }
    void ReportFolder(const QString& folder) { folder_ = folder; }
    const QString& ReportFolder() const { return folder_; }
    void ReportSQL(const QString& sql) { sql_ = sql; }
    const QString& ReportSQL() const { return sql_; }
    // Values bound to the ?-placeholders of the SQL, in order; a value never becomes SQL text.
    void ReportSQLParameters(std::vector<tw::Value> values) { sqlParams_ = std::move(values); }
    const std::vector<tw::Value>& ReportSQLParameters() const { return sqlParams_; }
    // 4 on a subreport's engine.
    void ReportKind(long kind) { kind_ = kind; }
    long ReportKind() const { return kind_; }
    // 2 for the data lists. Every kind of template binds its columns by name.
    void DataKind(long kind) { dataKind_ = kind; }
    long DataKind() const { return dataKind_; }
    void ParentReport(ReportEngine* parent) { parent_ = parent; }
    ReportEngine* ParentReport() const { return parent_; }

    // The template's parameter gets the value. False for an empty name.
    bool AddParameter(const QString& name, const QString& value);
    const std::vector<std::pair<QString, QString>>& Parameters() const { return params_; }

    // Attaches a subreport whose template can be found and read; false (and the subreport dropped)
    // when it cannot.
    bool AttachSubreport(std::unique_ptr<ReportEngine> subreport);
    const std::vector<std::unique_ptr<ReportEngine>>& Subreports() const { return subs_; }

    // Runs a query for the caller: 0 and the rows, or a negative status (the SQL refused, no data file).
    long OpenRecordset(tw::db::RecordsetPtr& rs, const QString& sql);

    // The number of rows the report's SQL gives, or 1 when there is none and the template prints
    // empty (every fixed form) or cannot be read (the run says so); 0 for an empty SQL or one that
    // gives no row; a negative status when the rows could not be counted: -kSqlRefused for SQL the
    // data file cannot run, -kReadFailed for a data file that failed while it was read.
    long PrepareReport(bool subreport);

    // Makes the report (status above); the made report is Report().
    long RunReport(ReportApplication* app, bool subreport);

    // The made report, or nullptr.
    ReportDocument* Report() const { return report_.get(); }

    // Prints the made report on the printer the user chooses in the printer dialog (the default
    // printer chosen; the PDF file target offered): 0 printed, 5 the dialog was cancelled, 2 the
    // printer (or file) could not be opened or no report was made.
    long PrintOut();

    // Drops the made report.
    void CloseReport();

    // Why the last load or run failed, for the developer; never shown to the user.
    const QString& ErrorDetail() const { return error_; }
    // After a run refused with kColumnMissing: which template reads which column.
    const MissingColumn& Missing() const { return missing_; }

private:
    long readSection(tw::db::DbConnection& db, const ReportTemplate& tpl, SectionData& out);
    long checkParameters(const ReportTemplate& tpl, SectionData& out);
    tw::db::DbConnection* connection(long& status);
    std::shared_ptr<const ReportTemplate> loadTemplate();

    QString database_;
    tw::db::DbConnectionPtr db_;
    QString title_, file_, folder_, sql_;
    std::vector<tw::Value> sqlParams_;
    long kind_ = 0;
    long dataKind_ = 0;
    ReportEngine* parent_ = nullptr;
    std::vector<std::pair<QString, QString>> params_;
    std::vector<std::unique_ptr<ReportEngine>> subs_;
    std::shared_ptr<const ReportTemplate> template_;
    std::unique_ptr<ReportDocument> report_;
    QString error_;
    MissingColumn missing_;
};

}
