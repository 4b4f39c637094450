/*
 * Runs a report from a template file, a query and parameters to a laid-out ReportDocument ready to
 * print. A caller connects a data file, adds parameters and subreports, may ask PrepareReport for
 * the row count, then calls RunReport and PrintOut. RunReport checks the parameters, reads the
 * main section and each subreport over one connection and transaction, and builds the document
 * from the rows. Failures come back as status codes with the reason in error_. Subreports are
 * engines too, but they use their parent's connection.
 */
#include "ReportEngine.h"

#include "AppError.h"
#include "DateText.h"
#include "ProgressService.h"
#include "ReportApplication.h"
#include "ReportDocument.h"
#include "ReportFormat.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"
#include "Transaction.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace tw::report {

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

// Only notes the path and checks that a file is there; the file is opened later, by connection().
// A kind other than the local file leaves the path empty and gives false.
bool ReportEngine::ConnectDatabase(const QString& database, const QString& source, const QString& user,
                                   const QString& password, bool trusted, long kind)
{
    // Only the local data file is read; the other connection data has no meaning for it.
    Q_UNUSED(source);
    Q_UNUSED(user);
    Q_UNUSED(password);
    Q_UNUSED(trusted);
    // The open connection belongs to the earlier file; kept, it would go on serving reads after
    // the path changed.
    db_.reset();
    database_ = kind == tw::db::kLocalFile ? database : QString();
    return !database_.isEmpty() && QFileInfo(database_).isFile();
}

// Opens the data file read-only at first need and reuses it afterwards. A subreport climbs to its
// parent, so the whole report shares one connection. The status is set only when null is returned.
tw::db::DbConnection* ReportEngine::connection(long& status)
{
    if (parent_)
        return parent_->connection(status);
    if (db_ && db_->IsOpen())
        return db_.get();
    if (database_.isEmpty()) {
        error_ = QStringLiteral("No data file was given.");
        status = kNoDatabase;
        return nullptr;
    }
    auto c = tw::db::CreateConnection(tw::db::kLocalFileReadOnly);
    bool opened = false;
    c->Connect(database_, QString(), QString(), QString(), false, 0, QString(), QString(), opened);
    if (!opened) {
        error_ = QStringLiteral("The data file %1 cannot be opened.").arg(database_);
        status = kNoDatabase;
        return nullptr;
    }
    // Kept only once it has opened, so a failed attempt is made afresh at the next call.
    db_ = std::move(c);
    return db_.get();
}

std::shared_ptr<const ReportTemplate> ReportEngine::loadTemplate()
{
    const QString path = ReportTemplate::fileFor(folder_, file_);
    if (path.isEmpty()) {
        error_ = QStringLiteral("\"%1\" names no template.").arg(file_);
        return nullptr;
    }
    return ReportTemplate::load(path, &error_);
}

bool ReportEngine::AddParameter(const QString& name, const QString& value)
{
    if (name.trimmed().isEmpty())
        return false;
    // The name is trimmed but the value is kept as given, since blanks may matter in a text.
    // Whether the template declares the name is checked only when the report runs.
    params_.emplace_back(name.trimmed(), value);
    return true;
}

// Takes ownership whatever the outcome: a refused subreport is destroyed on return, so its error
// text is copied first. Loading the template here is what lets RunReport use the template of each
// attached subreport without a null check.
bool ReportEngine::AttachSubreport(std::unique_ptr<ReportEngine> subreport)
{
    if (!subreport)
        return false;
    subreport->template_ = subreport->loadTemplate();
    if (!subreport->template_) {
        error_ = subreport->error_;
        return false;
    }
    subreport->parent_ = this;
    subs_.push_back(std::move(subreport));
    return true;
}

// Gives 0 with an open recordset, or a negated status with rs empty, so callers can test the sign.
long ReportEngine::OpenRecordset(tw::db::RecordsetPtr& rs, const QString& sql)
{
    rs.reset();
    long status = 0;
    tw::db::DbConnection* db = connection(status);
    if (!db)
        return -status;
    if (sql.trimmed().isEmpty()) {
        error_ = QStringLiteral("The query is empty.");
        return -kSqlRefused;
    }
    const QString e = db->ExecuteSql(sql, rs, true, true);
    if (!e.isEmpty() || !rs || !rs->isOpen()) {
        error_ = e.isEmpty() ? QStringLiteral("The SQL is no query.") : e;
        rs.reset();
        return -kSqlRefused;
    }
    return 0;
}

// Gives the row count when there are rows, a negated status when counting fails, and 0 for an
// empty query. With no rows, 1 tells the caller to go on, because the template prints even when
// empty or its load error is still to be told by RunReport.
long ReportEngine::PrepareReport(bool subreport)
{
    Q_UNUSED(subreport);
    if (sql_.trimmed().isEmpty())
        return 0;
    long status = 0;
    tw::db::DbConnection* db = connection(status);
    if (!db)
        return 0;
    tw::db::RecordsetPtr rs;
    // Counted without reading the rows. A count that cannot be read is no report without rows.
    const QString e =
        db->ExecuteSql(QStringLiteral("SELECT count(*) FROM (") + sql_ + QStringLiteral("\n)"), sqlParams_, rs, true, false);
    if (!e.isEmpty() || !rs || rs->eof()) {
        error_ = e.isEmpty() ? QStringLiteral("The report's rows could not be counted.") : e;
        return db->LastErrorWasStatement() ? -kSqlRefused : -kReadFailed;
    }
    const long rows = long(rs->field(0).toLong());
    if (rows > 0)
        return rows;
    if (!template_)
        template_ = loadTemplate();
    // A template that cannot be read is the run's to report (status 5), not a lack of data.
    return !template_ || template_->printsWhenEmpty() ? 1 : 0;
}

// Turns the parameter texts into typed values and stops at the first bad one. For a yes/no,
// "TRUE", "1" and "-1" are true, an empty text, "false" and "0" are false, and "yes" is refused.
// An empty date is accepted and stays a valueless Value.
long ReportEngine::checkParameters(const ReportTemplate& tpl, SectionData& out)
{
    for (const auto& [name, text] : params_) {
        const TemplateParameter* p = tpl.parameter(name);
        if (!p) {
            error_ = QStringLiteral("%1 declares no parameter %2.").arg(file_, name);
            return kBadParameter;
        }
        Value v;
        const QString t = text.trimmed();
        switch (p->type) {
        // The untrimmed text is used here; the other types read the trimmed one.
        case TemplateParameter::Type::Text: v = Value(text); break;
        case TemplateParameter::Type::Bool:
            if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1" || t == u"-1")
                v = Value(true);
            else if (t.isEmpty() || t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0")
                v = Value(false);
            else {
                error_ = QStringLiteral("%1: \"%2\" is no yes or no for %3.").arg(file_, text, name);
                return kBadParameter;
            }
            break;
        case TemplateParameter::Type::Date:
            if (!t.isEmpty()) {
                const auto d = tw::datetext::parse(t);
                if (!d) {
                    error_ = QStringLiteral("%1: \"%2\" is no date for %3.").arg(file_, text, name);
                    return kBadParameter;
                }
                v = Value(*d);
            }
            break;
        }
        // Stored under the declared name in lower case, so readers must look it up that way. A
        // parameter given twice keeps its last value.
        out.params[p->name.toLower()] = v;
    }
    return 0;
}

// The connection is handed in rather than fetched, so that a subreport reads inside the
// transaction RunReport opened on it.
long ReportEngine::readSection(tw::db::DbConnection& db, const ReportTemplate& tpl, SectionData& out)
{
    const QString& sql = sql_;
    if (sql.trimmed().isEmpty())
        return 0;   // a form with nothing to read prints blank
    tw::db::RecordsetPtr rs;
    const QString e = db.ExecuteSql(sql, sqlParams_, rs, true, false);
    if (!e.isEmpty()) {
        error_ = e;
        // Refused, or failed while the rows were read? A text that stands as a query reads with no row.
        tw::db::RecordsetPtr probe;
        // The line break before the closing parenthesis ends a trailing "--" comment in the query,
        // which would otherwise swallow the parenthesis. PrepareReport wraps its count the same
        // way.
        const bool query =
            db.ExecuteSql(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) LIMIT 0"), sqlParams_, probe, true, false)
                .isEmpty();
        return query ? kReadFailed : kSqlRefused;
    }
    if (!rs || !rs->isOpen()) {
        error_ = QStringLiteral("The report's SQL is no query.");
        return kSqlRefused;
    }
    // Each declared column from the result's column of its name, whatever place the query gives it.
    const int n = tpl.columnCount();
    // Maps each declared column to its index in the result: columns A and B against a result of B,
    // X, A give 2 and 0. Looking the names up once spares a search for every row.
    std::vector<int> from(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        from[size_t(i)] = rs->indexOf(tpl.columns[i]);
        if (from[size_t(i)] < 0) {
            // The file and column are also kept apart from the message, so they can be had without
            // reading its text.
            missing_ = {file_, tpl.columns[i]};
            error_ = QStringLiteral("%1 declares the column %2, which its query does not give.").arg(file_, tpl.columns[i]);
            return kColumnMissing;
        }
    }
    // A negative row count is taken as 0; cast to size_t as it is, it would ask for an enormous
    // reserve.
    out.rows.reserve(size_t(std::max(0L, rs->rowCount())));
    for (; !rs->eof(); rs->moveNext()) {
        Row row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row[size_t(i)] = rs->field(from[size_t(i)]).value();
        out.rows.push_back(std::move(row));
    }
    sortRows(tpl, out.rows);
    return 0;
}

long ReportEngine::RunReport(ReportApplication* app, bool subreport)
{
    Q_UNUSED(app);
    Q_UNUSED(subreport);
    // The earlier report goes first, so a run that fails leaves no old report for PrintOut to
    // print.
    CloseReport();
    missing_ = {};
    try {
        // The template may already be there from PrepareReport or an earlier run, and is then not
        // read again.
        if (!template_)
            template_ = loadTemplate();
        if (!template_)
            return kNoTemplate;
        tw::ui::ProgressScope progress(title_);
        auto data = std::make_shared<ReportData>();
        data->main.tpl = template_;
        data->main.file = file_;
        // Parameters are checked before the data file is touched, so a bad one costs no reading.
        if (const long st = checkParameters(*template_, data->main))
            return st;
        long status = 0;
        tw::db::DbConnection* db = connection(status);
        if (!db)
            return status;
        {
            // Every section reads the same state of the books.
            tw::db::Transaction read(*db);
            tw::ui::reportProgress(file_);
            if (const long st = readSection(*db, *template_, data->main))
                return st;
            // Sections are added in the order the subreports were attached.
            for (const auto& sub : subs_) {
                SectionData section;
                section.tpl = sub->template_;
                section.file = sub->file_;
                tw::ui::reportProgress(sub->file_);
                // The subreport's own status is dropped for one common code; only its error text
                // tells what was wrong.
                if (sub->checkParameters(*sub->template_, section)) {
                    error_ = sub->error_;
                    return kSubreportFailed;
                }
                // A subreport's template that declares a column its query does not give refuses
                // the report as its own would.
                if (const long st = sub->readSection(*db, *sub->template_, section)) {
                    error_ = sub->error_;
                    missing_ = sub->missing_;
                    return st == kColumnMissing ? kColumnMissing : kSubreportFailed;
                }
                data->subreports.push_back(std::move(section));
            }
        }
        // Only the main section of these two kinds must have rows. Other kinds go on with none,
        // and a subreport without rows stops nothing.
        if ((template_->kind == TemplateKind::Container || template_->kind == TemplateKind::List) && data->main.rows.empty()) {
            error_ = QStringLiteral("%1: the SQL gave no row.").arg(file_);
            return kNoRows;
        }
        auto doc = std::make_unique<ReportDocument>(title_, std::move(data));
        doc->pageCount();   // its pages counted now, so a failure is this run's
        // Set only after the pages were counted, so report_ never holds a document whose layout
        // failed.
        report_ = std::move(doc);
        return kMade;
    } catch (...) {
        // Any exception from the template, the reading or the layout ends here as one status, so
        // none reaches the caller from this block.
        error_ = tw::currentError().description;
        report_.reset();
        return kLayoutFailed;
    }
}

long ReportEngine::PrintOut()
{
    // Without a made report no dialog is shown.
    if (!report_)
        return PrintAnswer::Failed;
    return report_->PrintWithDialog(QApplication::activeWindow());
}

void ReportEngine::CloseReport() { report_.reset(); }

}
