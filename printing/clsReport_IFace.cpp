/*
 * Builds, runs and prints one report at a time: disclosure reports on three sets of forms, blank
 * agency forms, and lists. CreateReport goes through Make, which picks a setup method by report
 * type; that method puts a fresh engine in engine_, gives it a template, a query and parameters,
 * and runs it. Disclosure reports are recursive: the main form is set up first, then the same
 * setup method is called once per section, attaching each as a subreport of engine_. Connection
 * settings, the template folder and the form type are members, so they must be set before
 * CreateReport. Methods that answer in text give an error message, or an empty string when the
 * report was made.
 */
#include "clsReport_IFace.h"

#include "Clock.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ReportApplication.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "clsForm2002.h"
#include "clsForm2007.h"
#include "DisclosureAssembly.h"
#include "modErrorMgmt.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

using tw::report::ReportEngine;

namespace {

// Prefix for the place names given to RaiseError; each method appends its own name.
const QString kClass = QStringLiteral("clsReport_IFace.");
const QString kInvalidReportType = QStringLiteral("Invalid Report type.");
const QString kInvalidFormType = QStringLiteral("Invalid form type.");
const QString kUnknownReport = QStringLiteral("Unknown report.");
const QString kNoParameters = QStringLiteral("Parameter data could not be retrieved.");
const QString kNoSubreport = QStringLiteral("Could not add subreport.");
constexpr long kSubreportKind = 4;
constexpr long kDataListKind = 2;

// Both ends of a pair count, so a single code is written as a pair of itself: {2015, 2015} takes
// 2015, while 2013 and 2014 fall in the gap after {2001, 2012}.
bool inRanges(long code, std::initializer_list<std::pair<long, long>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(), [code](const auto& r) { return code >= r.first && code <= r.second; });
}

// The codes the 2007 forms print.
bool Accepted2007(long code)
{
    // Sections pass through the same test as main codes, because each one is set up by its own
    // call of SetupReport_Disclosure2007. A code added to a section list in MainCode2007 must
    // therefore be in these ranges too, or the whole report ends with the invalid form type text.
    return inRanges(code, {{2001, 2012}, {2015, 2015}, {2019, 2026}, {2031, 2033}, {2041, 2044}, {2051, 2051},
                           {2061, 2062}, {2065, 2065}, {2071, 2072}, {2118, 2120}, {2122, 2129}, {2162, 2169},
                           {2173, 2173}, {2209, 2210}, {2219, 2219}, {2229, 2229}});
}

using disclosure::MainCode;

// The 2007 main codes: their sections in the order attached, or the code built in their place.

const std::vector<long>& StateSections2007()
{
    // The order here is the order of attachment and is not numeric: 2165 follows 2021, 2173 and
    // 2166 follow 2026, and 2065 stands between 2031 and 2032. Sorting the list would change the
    // order in which the schedules are attached.
    static const std::vector<long> s{2011, 2012, 2015, 2020, 2021, 2165, 2022, 2023, 2024, 2025, 2026, 2173, 2166,
                                     2031, 2065, 2032, 2033, 2041, 2042, 2043, 2044, 2051, 2061, 2062, 2071, 2072};
    return s;
}

// A code answers with sections to attach or with one code to build in its place. For example, 2009
// attaches 2126 and 2128, while 2209 builds 2126 alone. A code built in place must itself reach
// the default case, as 2126 does, because it is looked up here again; two codes naming each other
// would recurse without end.
MainCode MainCode2007(long code)
{
    switch (code) {
    case 2005:
    case 2007: return {StateSections2007(), 0};
    case 2006:
    case 2008: return {{2162, 2163, 2164, 2071}, 0};
    case 2001: return {{2118, 2119, 2120}, 0};
    case 2002: return {{}, 2118};
    case 2003: return {{2122, 2123, 2124, 2125}, 0};
    case 2004: return {{}, 2122};
    case 2009: return {{2126, 2128}, 0};
    case 2209: return {{}, 2126};
    case 2019: return {{2127, 2128}, 0};
    case 2219: return {{}, 2127};
    case 2010: return {{}, 2129};
    case 2210: return {{}, 2229};
    case 2167: return {{2168, 2169}, 0};
    // No sections and no replacement: the code's own form is the whole report.
    default: return {};
    }
}

enum class Param { CommitteeName, IDNumber, IsAmendment, CertDate, SignedName, ReportStartDate, IsElectronicSubmit };

// The parameters each 2007 section is given, in order.
std::vector<Param> Parameters2007(long code)
{
    using P = Param;
    // Read only for sections attached as subreports; a main report gets no parameters from this
    // table. A code that is not listed, such as 2015, is attached without any.
    switch (code) {
    case 2011:
    case 2162: return {P::IsElectronicSubmit};
    case 2012: return {P::CommitteeName, P::IDNumber, P::IsAmendment, P::CertDate, P::SignedName};
    case 2020: case 2026: case 2033: case 2041: case 2042: case 2043: case 2061: case 2062: case 2071: case 2072:
    case 2173: return {P::CommitteeName, P::IDNumber, P::IsAmendment};
    case 2021: case 2022: case 2023: case 2024: case 2025: case 2031: case 2032: case 2044: case 2051: case 2065:
    case 2165: case 2166: return {P::CommitteeName, P::IDNumber, P::IsAmendment, P::ReportStartDate};
    case 2163: return {P::CommitteeName, P::IDNumber, P::IsAmendment, P::SignedName};
    case 2164: return {P::CommitteeName, P::IDNumber};
    default: return {};
    }
}

const QString kInvalidData = QStringLiteral("Invalid Data input.");
const QString kNoData = QStringLiteral("No data was returned when trying to read the DB.");

// The parameters a blank form's template is given, each empty; false for a code that is no blank form.
bool BlankFormParameters(long code, std::vector<Param>& params)
{
    using P = Param;
    // Cleared first, so a true answer with an empty list means a valid form that takes no
    // parameters, and nothing is left over from the caller's vector.
    params.clear();
    // 1136 and 1137 are left out of the ranges on purpose of use: they are pages of 1135, attached
    // by AddSubreport, and asking for one as a form of its own is refused.
    if (inRanges(code, {{1011, 1011}, {1015, 1015}, {1101, 1105}, {1110, 1112}, {1120, 1123}, {1131, 1135},
                        {1138, 1140}, {1160, 1160}, {1162, 1162}, {1181, 1183}}))
        return true;
    if (code == 1012) {
        params = {P::CommitteeName, P::IDNumber, P::IsAmendment, P::CertDate, P::SignedName};
        return true;
    }
    if (inRanges(code, {{1020, 1026}, {1031, 1033}, {1041, 1044}, {1051, 1051}, {1061, 1062}, {1071, 1072},
                        {1161, 1161}, {1163, 1164}})) {
        params = {P::CommitteeName, P::IDNumber, P::IsAmendment};
        return true;
    }
    return false;
}

// Used for blank forms only. SetupDisclosure writes the same names out itself, so a renamed
// parameter has to be changed in both places.
QString ParameterName(Param p)
{
    switch (p) {
    case Param::CommitteeName: return QStringLiteral("CommitteeName");
    case Param::IDNumber: return QStringLiteral("IDNumber");
    case Param::IsAmendment: return QStringLiteral("IsAmendment");
    case Param::CertDate: return QStringLiteral("CertDate");
    case Param::SignedName: return QStringLiteral("SignedName");
    case Param::ReportStartDate: return QStringLiteral("ReportStartDate");
    case Param::IsElectronicSubmit: return QStringLiteral("IsElectronicSubmit");
    }
    return {};
}

// Yes/no parameters travel to the templates as these words, not as booleans.
QString TrueFalse(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

}

clsReport_IFace::clsReport_IFace()
    : application_(std::make_unique<tw::report::ReportApplication>()), engine_(std::make_unique<ReportEngine>())
{
}

// The report is closed while its engine still exists, and the engine goes before the application
// object that was passed to its runs.
clsReport_IFace::~clsReport_IFace()
{
    // ResetReport: the folder forgotten, the report closed, the engine and application released.
    reportFilePath_.clear();
    if (engine_)
        engine_->CloseReport();
    engine_.reset();
    application_.reset();
}

// Only stores the settings. An engine gets them when connect() is called on it, so they must be in
// place before a report is created.
void clsReport_IFace::ConnectionVariables(const QString& database, const QString& source, const QString& user,
                                          const QString& password, bool trusted)
{
    database_ = database;
    source_ = source;
    user_ = user;
    password_ = password;
    trusted_ = trusted;
}

void clsReport_IFace::connect(ReportEngine& engine) const
{
    engine.ConnectDatabase(database_, source_, user_, password_, trusted_, 1);
}

// The list is created empty on first use and returned by reference, so what a caller appends stays
// in this object. Calling this even just to look makes the list exist.
QVariantList& clsReport_IFace::TransactionAreas()
{
    if (!transactionAreas_)
        transactionAreas_.emplace();
    return *transactionAreas_;
}

QVariantList& clsReport_IFace::TransactionTypes()
{
    if (!transactionTypes_)
        transactionTypes_.emplace();
    return *transactionTypes_;
}

// Takes the status as a positive code; callers holding a negative row count flip its sign first.
// Only the text for a failed layout differs between blank forms and other reports.
QString clsReport_IFace::StatusText(long status, bool blankForm)
{
    using namespace tw::report;
    switch (status) {
    case kLayoutFailed: return blankForm ? QStringLiteral("Generic error failure.") : QStringLiteral("Generic failure.");
    case kNoRows: return QStringLiteral("No records found.");
    case kNoDatabase: return QStringLiteral("No database was loaded.");
    case kNoTemplate: return QStringLiteral("Unable to open crystal report.");
    case kSqlRefused: return QStringLiteral("Unable to set the report database tables to the DB data.");
    case kBadParameter: return QStringLiteral("Unable to set report parameters.");
    case kSubreportFailed: return QStringLiteral("Subreport failed to load.");
    case kReadFailed: return QStringLiteral("Unable to read records of the report.");
    case kColumnMissing: return QStringLiteral("A form reads a column its query does not give.");
    default: return {};   // made; any other value leaves the result as it was
    }
}

QString clsReport_IFace::RunText(long status, bool blankForm) const
{
    // A missing column is the one status whose text needs details, and only the engine that ran
    // the report can name the file and the column. Without an engine the general text from
    // StatusText is used.
    if (status == tw::report::kColumnMissing && engine_)
        return QStringLiteral("The form %1 reads the column %2, which its query does not give.")
            .arg(engine_->Missing().file, engine_->Missing().column);
    return StatusText(status, blankForm);
}

QString clsReport_IFace::CreateReport() { return Make(); }

QString clsReport_IFace::Make()
{
    try {
        // The report type is either one of the form versions or a plain number for a form or list.
        // Types 14 to 16 share one setup method, which looks at reportType_ again to tell them
        // apart.
        switch (reportType_) {
        case FormVersionCode::Forms1998: return SetupReport_Disclosure1998(formType_, false, nullptr);
        case FormVersionCode::Forms2003: return SetupReport_Disclosure2003(formType_, false, nullptr);
        case FormVersionCode::Forms2007: return SetupReport_Disclosure2007(formType_, false, nullptr);
        case 9: return SetupReport_Form();
        case 10: return QString::number(SetupReport_CommitteeList());
        case 11: return QString::number(SetupReport_DetailsList());
        case 12: return QString::number(SetupReport_OfficersList());
        case 14:
        case 15:
        case 16: return SetupReport_DataList();
        default: return kInvalidReportType;
        }
    } catch (...) {
        // RaiseError is told the place first, then the bare throw passes the same exception on to
        // the caller. The setup methods below follow this pattern too.
        modErrorMgmt::RaiseError(kClass + QStringLiteral("CreateReport"));
        throw;
    }
}

QString clsReport_IFace::CreateReport(const ReportHeader& report)
{
    // Takes the committee and the form version from the header, so Make can choose the setup
    // method. The form type is not taken from it and must already be set on this object.
    report_ = report;
    orgName_ = report.committeeName;
    orgID_ = report.committeeID;
    reportType_ = report.formVersion;
    return Make();
}

// Null until an engine holds a report. SetReportInfo closes the report and drops its engine, so
// fetch the pointer again after each new report instead of keeping it.
QObject* clsReport_IFace::ReportObject() const { return engine_ ? engine_->Report() : nullptr; }

void clsReport_IFace::setReportOrientation(int orientation)
{
    // Acts on the report now open and does nothing without one; the orientation is not remembered
    // for the next report.
    if (auto* report = engine_ ? engine_->Report() : nullptr)
        report->setPageOrientation(orientation);
}

long clsReport_IFace::PrintReport()
{
    try {
        if (engine_ && engine_->Report())
            return engine_->PrintOut();
        return PrintAnswer::Printed;
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("PrintReport"));
        throw;
    }
}

QString clsReport_IFace::PrintError() const
{
    const tw::report::ReportDocument* report = engine_ ? engine_->Report() : nullptr;
    return report ? report->printError() : QString();
}

// Starts each main report on a new engine, so that no parameter, subreport or query of the last
// one carries over. It must not run while sections are being attached: they hold a bare pointer to
// engine_, which this would leave dangling.
void clsReport_IFace::SetReportInfo()
{
    try {
        if (engine_) {
            engine_->CloseReport();
            engine_.reset();
        }
        engine_ = std::make_unique<ReportEngine>();
        connect(*engine_);   // whether the file is there shows when the report runs
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetReportInfo"));
        throw;
    }
}

// One blank agency form of the 2003 forms on a fresh engine, its parameters all empty; KDF-3500
// with its two pages as subreports. Filled forms need the committee.
QString clsReport_IFace::SetupReport_Form()
{
    try {
        // Filling a form needs a committee, and IDs below 1 are none; a blank form goes through
        // without one.
        if (populate_ && orgID_ < 1)
            return kInvalidData;
        clsForm2002 form;
        form.setFormType(formType_);
        form.setOrgID(orgID_);
        form.setEffectiveDate(tw::clock().now());
        SetReportInfo();
        form.setPopulateReportWithData(populate_);

        std::vector<Param> params;
        // An unknown code is refused here, before any template or query is asked for.
        if (!BlankFormParameters(formType_, params))
            return kInvalidFormType;
        // The templates still get each parameter by name, with an empty value, so the form prints
        // with those places blank.
        for (Param p : params)
            engine_->AddParameter(ParameterName(p), QString());
        // These three forms also depend on an item and its section; a blank one uses item 0 in the
        // receipts section. Both are set before CreateSQL is called on the form.
        if (formType_ >= 1181 && formType_ <= 1183) {
            form.setItemID(0);
            form.setItemSectionType(ItemSection::Receipts);
        }

        engine_->ReportTitle(QStringLiteral("Form"));
        engine_->ReportFile(form.GetFormFileName());
        engine_->ReportFolder(reportFilePath_);
        engine_->ReportSQL(form.CreateSQL());

        const bool withPages = formType_ == 1135;
        // Both pages are attached before PrepareReport, 1136 first and then 1137. Any error text
        // stops the form at once, so it is not run with a page missing.
        if (withPages)
            for (long page : {1136L, 1137L})
                if (QString e = AddSubreport(page, engine_.get()); !e.isEmpty())
                    return e;

        const long rows = engine_->PrepareReport(withPages);
        // A negative answer is a status with its sign flipped: -n stands for status n. Zero is a
        // proper count but leaves nothing to print, so it gets its own message.
        if (rows < 0)
            return StatusText(-rows, true);
        if (rows == 0)
            return kNoData;
        return RunText(engine_->RunReport(application_.get(), withPages), true);
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_Form"));
        throw;
    }
}

// A page of a blank form (KDF-3500's main page, 1136, and its further accounts, 1137) attached to
// the receiving engine.
QString clsReport_IFace::AddSubreport(long formCode, ReportEngine* receiver)
{
    try {
        if (populate_ && orgID_ < 1)
            return kInvalidData;
        clsForm2002 form;
        form.setOrgID(orgID_);
        form.setEffectiveDate(tw::clock().now());
        form.setPopulateReportWithData(populate_);
        auto section = std::make_unique<ReportEngine>();
        // Called with other codes this answers with an error and attaches nothing; the unattached
        // engine is freed on return.
        if (formCode != 1136 && formCode != 1137)
            return kInvalidFormType;
        form.setFormType(formCode);
        section->ReportFile(form.GetFormFileName());
        section->ReportFolder(reportFilePath_);
        section->ReportKind(kSubreportKind);
        section->ReportSQL(form.CreateSQL());
        section->ParentReport(receiver);
        connect(*section);
        // The section is moved into the receiver, so it must be complete and connected by this
        // point. With a null receiver the call is skipped and the section is freed here.
        if (!receiver || !receiver->AttachSubreport(std::move(section)))
            return kNoSubreport;
        return {};
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("AddSubreport"));
        throw;
    }
}

QString clsReport_IFace::SetupReport_DataList()
{
    try {
        SetReportInfo();
        engine_->ReportTitle(QStringLiteral("Contributor List"));
        engine_->ReportFile(QStringLiteral("contlist.rpt"));
        engine_->ReportFolder(reportFilePath_);
        engine_->DataKind(kDataListKind);
        // One template serves three lists. Type 14 uses the EmpList layout; 15 and 16 both use
        // AmtList and differ only in title, contributions for 15 and expenditures for 16.
        engine_->AddParameter(QStringLiteral("ListType"), reportType_ == 14 ? QStringLiteral("EmpList") : QStringLiteral("AmtList"));
        engine_->AddParameter(QStringLiteral("Title"), reportType_ == 14   ? QStringLiteral("Contributor Employment Information")
                                                       : reportType_ == 15 ? QStringLiteral("Contribution Amount Information")
                                                                           : QStringLiteral("Expenditure Amount Information"));
        // The query is not built here: sql_ must hold the list's query before the report is
        // created.
        engine_->ReportSQL(sql_);
        if (const long rows = engine_->PrepareReport(true); rows < 0)
            return RunText(-rows);
        return RunText(engine_->RunReport(application_.get(), true));
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_DataList"));
        throw;
    }
}

// Never finished: the template is named, nothing is prepared or run.
long clsReport_IFace::SetupReport_CommitteeList()
{
    try {
        SetReportInfo();
        engine_->ReportTitle(QStringLiteral("Committee List"));
        engine_->ReportFile(QStringLiteral("CommitteeListNew.rpt"));
        engine_->ReportFolder(reportFilePath_);
        engine_->ReportSQL(QString());
        return 0;
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_CommitteeList"));
        throw;
    }
}

long clsReport_IFace::SetupReport_DetailsList()
{
    try {
        SetReportInfo();
        return 0;
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_DetailsList"));
        throw;
    }
}

long clsReport_IFace::SetupReport_OfficersList()
{
    try {
        SetReportInfo();
        return 0;
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_OfficersList"));
        throw;
    }
}

// Returns the engine unattached, so the caller can still add parameters before AttachSection moves
// it away. The receiver is only pointed to, not owned, and must outlive the section.
std::unique_ptr<ReportEngine> clsReport_IFace::SectionEngine(const QString& file, const QString& sql,
                                                             const std::vector<tw::Value>& values,
                                                             ReportEngine* receiver) const
{
    auto section = std::make_unique<ReportEngine>();
    section->ReportFile(file);
    section->ReportFolder(reportFilePath_);
    section->ReportKind(kSubreportKind);
    section->ReportSQL(sql);
    section->ReportSQLParameters(values);
    section->ParentReport(receiver);
    connect(*section);
    return section;
}

QString clsReport_IFace::AttachSection(std::unique_ptr<ReportEngine> section, ReportEngine* receiver)
{
    // The file name is read before the move, because the pointer is empty afterwards and the error
    // text still needs the name.
    const QString file = section ? section->ReportFile() : QString();
    if (!receiver || !receiver->AttachSubreport(std::move(section)))
        return kNoSubreport + QStringLiteral("\r\nThe form ") + file + QStringLiteral(" is missing or cannot be read.");
    return {};
}

// Works on the engine that SetReportInfo has just made, so that must have run first. The bound
// values go with the query they belong to; setting one without the other would mismatch them.
void clsReport_IFace::SetMainReport(const QString& file, const QString& sql, const std::vector<tw::Value>& values)
{
    engine_->ReportTitle(QStringLiteral("Disclosure Report"));
    engine_->ReportFile(file);
    engine_->ReportFolder(reportFilePath_);
    engine_->ReportSQL(sql);
    engine_->ReportSQLParameters(values);
}

std::shared_ptr<tw::db::Recordset> clsReport_IFace::ParameterRow(const QString& sql, QString& result)
{
    connect(*engine_);
    tw::db::RecordsetPtr rs;
    if (engine_->OpenRecordset(rs, sql) < 0) {
        result.clear();   // no report made: the caller says "No report created."
        return nullptr;
    }
    // Both ends true at once is how an empty recordset shows itself. The result text is written
    // only when null is returned; with a row it is left untouched.
    if (!rs || (rs->eof() && rs->bof())) {
        result = kNoParameters;
        return nullptr;
    }
    return rs;
}

// The text constants are local to this file, so these two accessors hand them to code elsewhere.
const QString& clsReport_IFace::UnknownReportText() { return kUnknownReport; }
const QString& clsReport_IFace::InvalidFormTypeText() { return kInvalidFormType; }

// The count of rows is not looked at: the run's status says what happened. A count that could
// not be read says so at once.
QString clsReport_IFace::RunMainReport()
{
    // As with blank forms, a negative count is a status with its sign flipped. Zero goes on to the
    // run, whose own status then decides the text.
    if (const long rows = engine_->PrepareReport(true); rows < 0)
        return RunText(-rows);
    return RunText(engine_->RunReport(application_.get(), true));
}

// A disclosure report on the 2007 forms, or the exempt sale plan.
QString clsReport_IFace::SetupReport_Disclosure2007(long formCode, bool subreport, ReportEngine* receiver)
{
    try {
        // Describes the 2007 forms to the shared SetupDisclosure. The first entry is this very
        // method, so each section comes back through here and gets its own clsForm2007. Section
        // codes are already those of Parameters2007, so the mapping returns them unchanged. The
        // last entry lets this version print the exempt sale plan.
        const disclosure::Version version{&clsReport_IFace::SetupReport_Disclosure2007, Accepted2007, MainCode2007,
                                          [](long code) { return code; }, true};
        clsForm2007 form(report_);
        form.setExemptSaleID(exemptSaleID_);
        return SetupDisclosure(version, form, formCode, subreport, receiver);
    } catch (...) {
        modErrorMgmt::RaiseError(kClass + QStringLiteral("SetupReport_Disclosure2007"));
        throw;
    }
}

// A section that cannot be set up ends the report with its text, as a main template that cannot be
// read does: a report without its cover or a schedule is never printed as if it were whole.
QString clsReport_IFace::SetupDisclosure(const disclosure::Version& version, FormVersion& form, long formCode,
                                         bool subreport, ReportEngine* receiver)
{
    // A plan is identified by its sale ID and needs no report ID; anything else without a report
    // ID of at least 1 is refused before an engine is made.
    const bool plan = version.plans && exemptSaleID_ >= 1;
    if (report_.reportID < 1 && !plan)
        return kUnknownReport;
    form.setPopulateReportWithData(true);
    // Only the main report starts a new engine. A section must leave engine_ alone, since that is
    // the receiver it is about to be attached to.
    if (!subreport)
        SetReportInfo();

    // The parameter row is read once for a main form and kept in reportParams_, where the sections
    // called later find it. This is why the main form has to be set up before them.
    if (!subreport && !(version.plans && exemptSaleID_ != 0)) {
        QString result;
        const auto rs = ParameterRow(form.GetParameterFieldsSQL(), result);
        if (!rs)
            return result;
        // Columns are taken by position, from the second on: ID number, amendment flag,
        // certification date. A query giving fewer columns leaves the number empty and the flag
        // false, and a missing or null date becomes the current one.
        reportParams_.IDNumber = rs->fieldCount() > 1 ? rs->field(1).text() : QString();
        reportParams_.IsAmendment = rs->fieldCount() > 2 && rs->field(2).toBool();
        const auto certified = rs->fieldCount() > 3 ? rs->field(3).toDate() : std::nullopt;
        reportParams_.CertDate = certified ? *certified : tw::clock().now();
    }

    if (!version.accepts(formCode))
        return kInvalidFormType;
    form.setFormType(formCode);

    // Kept as its own statement before the calls that use it. C++ does not fix the order in which
    // arguments are evaluated, so with CreateSQL inside the argument list the bound values could
    // be read before the query was built.
    const QString sql = form.CreateSQL();
    if (subreport) {
        auto section = SectionEngine(form.GetFormFileName(), sql, form.SqlParameters(), receiver);
        // The version maps its code to the one listed in Parameters2007, so different sets of
        // forms can share that table. The main form's values are reused here, not read again.
        for (Param p : Parameters2007(version.parametersOf(formCode))) {
            switch (p) {
            case Param::CommitteeName: section->AddParameter(QStringLiteral("CommitteeName"), orgName_); break;
            case Param::IDNumber: section->AddParameter(QStringLiteral("IDNumber"), reportParams_.IDNumber); break;
            case Param::IsAmendment:
                section->AddParameter(QStringLiteral("IsAmendment"), TrueFalse(reportParams_.IsAmendment));
                break;
            case Param::CertDate:
                section->AddParameter(QStringLiteral("CertDate"), tw::datetext::mdy(reportParams_.CertDate));
                break;
            case Param::SignedName: section->AddParameter(QStringLiteral("SignedName"), QString()); break;
            case Param::ReportStartDate: section->AddParameter(QStringLiteral("ReportStartDate"), report_.startDate); break;
            case Param::IsElectronicSubmit:
                section->AddParameter(QStringLiteral("IsElectronicSubmit"), TrueFalse(isElectronicSubmit_));
                break;
            }
        }
        return AttachSection(std::move(section), receiver);
    }

    SetMainReport(form.GetFormFileName(), sql, form.SqlParameters());

    const disclosure::MainCode main = version.main(formCode);
    // The replacement is set up as a main report in its own right: it gets a new engine,
    // discarding the one just filled, and reads the parameter row again. For 2002 this runs the
    // whole path with 2118.
    if (main.inPlace)
        return (this->*version.setup)(main.inPlace, false, nullptr);
    // Sections are attached in list order, and the first error text ends the loop before anything
    // is run. For 2009 this method is entered three times: once for the main form, then for 2126
    // and 2128.
    for (long code : main.sections)
        if (QString failed = (this->*version.setup)(code, true, engine_.get()); !failed.isEmpty())
            return failed;
    return RunMainReport();
}
