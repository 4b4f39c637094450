/*
 * Loads and saves rows of ref_report and builds the joined list of imports. ConnectionVariables
 * comes first, since it connects both this object and history_. GetData then loads one row or
 * starts a blank one, the setters change its columns, and SaveData sends the changes, together
 * with a history entry when the state is a decision. GetDataList instead takes a filter text,
 * splits it into codes and binds them as parameters. Both loaders set count_, so a later load
 * replaces the earlier count. The methods that query catch exceptions and hand them to
 * modErrorMgmt::RaiseError under their own name.
 */
#include "clsReport_List.h"

#include "AppError.h"
#include "DateText.h"
#include "VbConvert.h"
#include "modErrorMgmt.h"

#include <QRegularExpression>

namespace TW_Report_Verify_bus {

using tw::Value;
using tw::db::RecordsetPtr;

namespace {

// The first part of a queue filter: "=" or "<>" with one quoted code, "in" or "not in" with a
// parenthesised list of quoted codes. Anything else is refused: it never reaches the SQL.
bool parseStateCondition(const QString& text, QString& op, QStringList& codes)
{
    // The word boundary after "in" keeps a longer word such as "inside" from passing as the
    // operator. Matching ignores case, and the dot also takes line breaks, so the rest of the text
    // always reaches the stricter patterns below.
    static const QRegularExpression head(QStringLiteral("^\\s*(=|<>|not\\s+in\\b|in\\b)\\s*(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    // One quoted code and nothing after it but blanks. A code can't hold a quote, so "= 'IN' or 1"
    // does not match.
    static const QRegularExpression one(QStringLiteral("^'([^']*)'\\s*$"));
    // At least one code is required, so "in ()" is refused and the SQL never gets an empty list.
    static const QRegularExpression list(QStringLiteral("^\\(\\s*'[^']*'(\\s*,\\s*'[^']*')*\\s*\\)\\s*$"));
    static const QRegularExpression code(QStringLiteral("'([^']*)'"));
    const auto h = head.match(text);
    if (!h.hasMatch())
        return false;
    // Lower case and single blanks leave exactly four possible texts: "=", "<>", "in" and "not
    // in". GetDataList compares against these and puts the text into the SQL itself, so no other
    // form may come out of here. "NOT   IN" becomes "not in".
    op = h.captured(1).toLower().simplified();
    const QString rest = h.captured(2);
    codes.clear();
    if (op == u"=" || op == u"<>") {
        const auto m = one.match(rest);
        if (!m.hasMatch())
            return false;
        codes << m.captured(1);
        return true;
    }
    if (!list.match(rest).hasMatch())
        return false;
    // The whole list has already matched, so this only collects the codes in their order: "('IA',
    // 'IR')" gives IA and IR.
    for (auto it = code.globalMatch(rest); it.hasNext();)
        codes << it.next().captured(1);
    return true;
}

// Gives n numbered parameters and moves next past them, so that a following call continues the
// count. With next at 3 and n at 2 the result is "$3, $4" and next ends at 5.
QString placeholders(int& next, qsizetype n)
{
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("$%1").arg(next++);
    return p.join(QStringLiteral(", "));
}

}

// The table name passed here is what Table() gives GetData and SaveData. The history object is
// created with this one and kept until its end, so the methods use history_ without a null check.
clsReport_List::clsReport_List()
    : ServerDataClass(QStringLiteral("ref_report")), history_(std::make_unique<tw::db::ReportHistoryEntry>())
{
}

clsReport_List::~clsReport_List() = default;

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// classInfo hands out the same object.
const tw::agency::ClassInfo& clsReport_List::Info()
{
    static const tw::agency::ClassInfo info{
        QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsReport_List"),
        QStringLiteral("357284a9-63e6-436b-9f9c-bd495d094aaa"), QStringLiteral("e460b8f6-0207-4b35-89db-5158c6a762ea"),
        {QStringLiteral("52edfebb-acd4-4969-adc6-ad621ac9289c"), QStringLiteral("3b57b209-6b2b-4af9-bd58-18d25b2bff46"),
         QStringLiteral("6bd9ae73-fef6-41ab-85e6-f2c769265103")}};
    return info;
}

// ---- properties ----

int16_t clsReport_List::readFlag(const QString& column) const
{
    // A Null flag reads as 0, so a caller can't tell an unset flag from a cleared one.
    // AssignedUserID reads through here too: a report assigned to nobody gives 0.
    const Value v = readValue(column);
    return v.isNull() ? int16_t(0) : tw::agency::vb::CInt(v);
}

// A text that is no date clears the column instead of raising, so a caller that must keep the old
// date has to check the text before setting it. A valid date is stored in the one form that mdy
// writes, whatever form it was given in.
void clsReport_List::writeDateOrNull(const QString& column, const QString& text)
{
    const auto d = tw::datetext::parse(text);
    writeValue(column, d ? Value(tw::datetext::mdy(*d)) : Value());
}

// An empty text clears the column to Null, which keeps "no user" apart from a number.
// setReportYear differs here: it stores 0 for an empty text.
void clsReport_List::writeLeadingNumberOrNull(const QString& column, const QString& text)
{
    writeValue(column, text.isEmpty() ? Value() : Value(tw::agency::vb::ValWhole(text)));
}

// Reads the column unique_id, which GetData's row has. The rows of GetDataList carry the report's
// key as ref_report_id and the import's key as import_report_id instead.
QString clsReport_List::UniqueID() const { return readText(QStringLiteral("unique_id")); }
QString clsReport_List::GroupID() const { return readText(QStringLiteral("group_id")); }
void clsReport_List::setGroupID(const QString& v) { writeText(QStringLiteral("group_id"), v); }
int16_t clsReport_List::AssignedUserID() const { return readFlag(QStringLiteral("assigned_user_id")); }
// The parameter is an int16_t, so a user number above 32767 does not fit through this property.
void clsReport_List::setAssignedUserID(int16_t v) { writeValue(QStringLiteral("assigned_user_id"), Value(v)); }
int16_t clsReport_List::IsAuditedReport() const { return readFlag(QStringLiteral("is_audited_report")); }
void clsReport_List::setIsAuditedReport(int16_t v) { writeValue(QStringLiteral("is_audited_report"), Value(v)); }
int16_t clsReport_List::IsPrimaryReport() const { return readFlag(QStringLiteral("is_primary_report")); }
void clsReport_List::setIsPrimaryReport(int16_t v) { writeValue(QStringLiteral("is_primary_report"), Value(v)); }
int16_t clsReport_List::IsLockedReport() const { return readFlag(QStringLiteral("is_locked_report")); }
void clsReport_List::setIsLockedReport(int16_t v) { writeValue(QStringLiteral("is_locked_report"), Value(v)); }
QString clsReport_List::ReportYear() const { return readText(QStringLiteral("report_year")); }
void clsReport_List::setReportYear(const QString& v)
{
    writeValue(QStringLiteral("report_year"), Value(v.isEmpty() ? int64_t(0) : tw::agency::vb::ValWhole(v)));
}
QString clsReport_List::ReportTypeCode() const { return readText(QStringLiteral("report_type_code")); }
void clsReport_List::setReportTypeCode(const QString& v) { writeRawText(QStringLiteral("report_type_code"), v); }
QString clsReport_List::ReportSubTypeCode() const { return readText(QStringLiteral("report_sub_type_code")); }
void clsReport_List::setReportSubTypeCode(const QString& v) { writeRawText(QStringLiteral("report_sub_type_code"), v); }
QString clsReport_List::ReportGroupCode() const { return readText(QStringLiteral("report_group_code")); }
void clsReport_List::setReportGroupCode(const QString& v) { writeRawText(QStringLiteral("report_group_code"), v); }
QString clsReport_List::ReportVersionCode() const { return readText(QStringLiteral("report_version_code")); }
void clsReport_List::setReportVersionCode(const QString& v) { writeRawText(QStringLiteral("report_version_code"), v); }
int16_t clsReport_List::IsAmendment() const { return readFlag(QStringLiteral("is_amendment")); }
void clsReport_List::setIsAmendment(int16_t v) { writeValue(QStringLiteral("is_amendment"), Value(v)); }
QString clsReport_List::BeginDate() const { return readDate(QStringLiteral("begin_date")); }
void clsReport_List::setBeginDate(const QString& v) { writeDateOrNull(QStringLiteral("begin_date"), v); }
QString clsReport_List::EndDate() const { return readDate(QStringLiteral("end_date")); }
void clsReport_List::setEndDate(const QString& v) { writeDateOrNull(QStringLiteral("end_date"), v); }
// The state that decides what SaveData does: "IN" saves the columns alone, any other value also
// needs a history entry. Set it before calling SaveData.
QString clsReport_List::EnterProcessCode() const { return readText(QStringLiteral("enter_process_code")); }
void clsReport_List::setEnterProcessCode(const QString& v) { writeText(QStringLiteral("enter_process_code"), v); }
QString clsReport_List::Filename() const { return readText(QStringLiteral("Filename")); }
void clsReport_List::setFilename(const QString& v) { writeRawText(QStringLiteral("Filename"), v); }
QString clsReport_List::FilenameSent() const { return readText(QStringLiteral("Filename_Sent")); }
void clsReport_List::setFilenameSent(const QString& v) { writeRawText(QStringLiteral("Filename_Sent"), v); }
QString clsReport_List::OccurDate() const { return readDate(QStringLiteral("Occur_Date")); }
void clsReport_List::setOccurDate(const QString& v) { writeDateOrNull(QStringLiteral("Occur_Date"), v); }
QString clsReport_List::UpdateDate() const { return readDate(QStringLiteral("update_date")); }
QString clsReport_List::Description() const { return readText(QStringLiteral("Description")); }
QString clsReport_List::CheckOutUserID() const { return readText(QStringLiteral("check_out_user_id")); }
void clsReport_List::setCheckOutUserID(const QString& v) { writeLeadingNumberOrNull(QStringLiteral("check_out_user_id"), v); }
QString clsReport_List::CheckOutDate() const { return readDate(QStringLiteral("check_out_date")); }
void clsReport_List::setCheckOutDate(const QString& v) { writeDateOrNull(QStringLiteral("check_out_date"), v); }
QString clsReport_List::CheckInUserID() const { return readText(QStringLiteral("check_in_user_id")); }
void clsReport_List::setCheckInUserID(const QString& v) { writeLeadingNumberOrNull(QStringLiteral("check_in_user_id"), v); }
QString clsReport_List::CheckInDate() const { return readDate(QStringLiteral("check_in_date")); }
void clsReport_List::setCheckInDate(const QString& v) { writeDateOrNull(QStringLiteral("check_in_date"), v); }
QString clsReport_List::Source() const { return readText(QStringLiteral("Source")); }
QString clsReport_List::HasNoDocument() const { return readText(QStringLiteral("has_no_document")); }
void clsReport_List::setHasNoDocument(const QString& v) { writeText(QStringLiteral("has_no_document"), v); }
QString clsReport_List::NoDocumentReason() const { return readText(QStringLiteral("no_document_reason")); }
void clsReport_List::setNoDocumentReason(const QString& v) { writeText(QStringLiteral("no_document_reason"), v); }

// ---- methods ----

bool clsReport_List::ConnectionVariables(const QString& DatabaseName, const QString& Source, const QString& UsrName,
                                         const QString& Pass, bool UseTrusted)
{
    // The result speaks for this object's own connection only. A true here does not mean that a
    // decision can be saved, since that also needs the history connection.
    const bool opened = ServerDataClass::ConnectionVariables(DatabaseName, Source, UsrName, Pass, UseTrusted);
    bool historyOpened = false;   // not examined: SaveData learns from the entry's own result
    history_->ConnectionVariables(DatabaseName, Source, UsrName, Pass, UseTrusted, historyOpened);
    return opened;
}

// Replaces the row in hand. The changes made through the setters go to the database only with
// SaveData.
bool clsReport_List::GetData(int32_t UniqueID)
{
    try {
        count_ = 0;
        // The key -1 is reserved for "new", so it can never be used to look up a stored report.
        setNewRow(UniqueID == -1);
        // A new row still needs a query, because the recordset takes its columns from it; the null
        // key is there to select no stored row.
        const QString where = isNewRow() ? QStringLiteral("where unique_id is null ")
                                         : QStringLiteral("where unique_id = %1 ").arg(UniqueID);
        // load gives an error text, and an empty one means success.
        if (!load(QStringLiteral("select * from ") + Table() + u' ' + where).isEmpty() || !hasRecordset())
            return false;
        // Counted before addNew, so for a blank new row Count() stays at 0 although the method
        // returns true. For a key that does not exist the count is 0 and the result false.
        count_ = recordset().rowCount();
        if (isNewRow()) {
            recordset().addNew();
            return true;
        }
        return count_ > 0;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_list.GetData"));
        return false;
    }
}

bool clsReport_List::GetDataList(const QString& Filter)
{
    try {
        count_ = 0;
        // Text after a second "|" is ignored, since only the first two parts are read.
        const QStringList parts = Filter.split(u'|');
        if (parts.size() < 2)
            tw::raiseError(9, QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("Subscript out of range"));
        QString op;
        QStringList states;
        if (!parseStateCondition(parts[0], op, states))
            return false;
        // The second part comes without its outer quotes: "A','B" splits into A and B. An empty
        // part still gives one empty code, so the IN list below always has at least one parameter.
        const QStringList results = parts[1].split(QStringLiteral("','"));

        // The order of params must follow the numbers in the SQL: $1 and $2 are the product texts,
        // then come the states, then the result codes. For "in ('IA','IR')|A','B" the states take
        // $3 and $4 and the results $5 and $6. Changing the order of one side alone would bind
        // codes to the wrong condition.
        std::vector<Value> params{Value(ProductTitle()), Value(ProductShortName())};
        int next = 3;
        const QString statePlaces = placeholders(next, states.size());
        const QString resultPlaces = placeholders(next, results.size());
        for (const QString& s : states)
            params.emplace_back(s);
        for (const QString& r : results)
            params.emplace_back(r);
        // "=" and "<>" take a bare parameter, "in" and "not in" need the parentheses. Only the
        // checked operator and the parameter numbers enter the text, never a code.
        const QString stateCondition = (op == u"=" || op == u"<>") ? QStringLiteral("rr.enter_process_code %1 %2").arg(op, statePlaces)
                                                                  : QStringLiteral("rr.enter_process_code %1 (%2)").arg(op, statePlaces);
        // The agency's server reads the import tables without locks; PostgreSQL readers never wait.
        const QString sql = QStringLiteral(
            "SELECT rr.unique_id AS ref_report_id, coalesce(err.errors, 0) AS errors, rr.report_group_desc, "
            "rr.report_year, rr.report_type_desc, rr.report_sub_type_desc, rr.begin_date, rr.end_date, "
            "rr.is_amendment, rr.report_version_desc, ri.unique_id AS import_report_id, ri.filed_date AS \"Filed_date\", "
            "CASE WHEN rr.enter_process_code = 'IN' THEN 'NA' WHEN rr.enter_process_code = 'IR' THEN 'R' END "
            "AS \"VerStatus\", "
            "CASE WHEN rr.enter_process_code = 'IN' THEN '' WHEN rr.enter_process_code = 'IR' THEN hist.reason END "
            "AS \"RejectReason\", "
            "na.org_name, na.tav_id, ri.filename, "
            "CASE WHEN coalesce(ri.filename, '') = '' THEN '' ELSE substr(ri.filename, 25) END AS filename_sent, "
            "ri.import_date AS \"Import_date\", na.comm_type_desc, cv.fund_type_desc, "
            "replace(ri.source, $1, $2) AS \"Source\", "
            "CASE WHEN coalesce(err.severe, 0) > 0 THEN 'X' ELSE '' END AS severe_errors "
            "FROM REF_Report_Import ri "
            "LEFT JOIN VW_TW_REF_Report_Detail rr ON ri.report_id = rr.unique_id "
            "LEFT JOIN LATERAL (SELECT h.reason FROM REF_Report_History h WHERE h.report_id = rr.unique_id "
            "AND h.history_type_code IN ('riva', 'rivr', 'rpnw') ORDER BY h.update_date DESC NULLS LAST, h.unique_id DESC LIMIT 1) hist "
            "ON true "
            "LEFT JOIN VW_TW_Rpt_Cover_Detail cv ON rr.unique_id = cv.report_id "
            "LEFT JOIN VW_TW_Rpt_Name_address_detail na ON na.unique_id = cv.entity_id "
            "LEFT JOIN (SELECT import_report_id, count(*) AS errors, "
            "count(*) FILTER (WHERE error_severity_code IN ('E2', 'FE')) AS severe "
            "FROM ref_report_import_errors GROUP BY import_report_id) err ON err.import_report_id = ri.unique_id "
            "WHERE (%1 AND rr.entered_method_code IN ('I', 'T')) OR ri.import_result_code IN (%2) "
            "ORDER BY ri.unique_id DESC, rr.report_year DESC NULLS LAST, rr.begin_date DESC NULLS LAST")
                                .arg(stateCondition, resultPlaces);
        if (!load(sql, params).isEmpty() || !DataReady())
            return false;
        // An empty list is still a success: the method returns true with a count of 0, unlike
        // GetData, which returns false when the key has no row.
        count_ = RecordCount();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_list.GetDataList"));
        return false;
    }
}

// Fills the four values behind HIsAmendment, HRepType, HRepSubType and HReportVersion from a
// recordset of its own, so the row loaded by GetData stays in place.
Value clsReport_List::GetHeaderInfo(int32_t repID)
{
    try {
        RecordsetPtr rs;
        const QString e = connection().ExecuteSql(
            QStringLiteral("select * from VW_TW_REF_Report_Detail where unique_id = %1").arg(repID), rs, false, true);
        // Leaves the header values of an earlier call untouched when the report isn't found. As
        // the result is empty either way, the caller can't see the difference from it.
        if (!e.isEmpty() || !rs || !rs->isOpen() || rs->rowCount() == 0)
            return {};
        rs->moveFirst();
        hIsAmendment_ = tw::agency::vb::Val(rs->field(QStringLiteral("is_amendment")).value().text()) != 0;
        hRepType_ = rs->field(QStringLiteral("report_type_desc")).value().text();
        hRepSubType_ = rs->field(QStringLiteral("report_sub_type_desc")).value().text();
        hReportVersion_ = rs->field(QStringLiteral("report_version_desc")).value().text();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_List.GetHeaderInfo"));
    }
    return {};   // the result is never assigned
}

QString clsReport_List::GetServerDate(bool FullDateTime)
{
    try {
        RecordsetPtr rs;
        // Both forms use the server's local time, not this machine's clock. The long form is
        // rounded to whole seconds; the short one is already formatted by the server, so it does
        // not depend on local settings. An empty text means that the query failed or gave no row.
        const QString sql = FullDateTime ? QStringLiteral("select localtimestamp(0) as \"Date\" ")
                                         : QStringLiteral("select to_char(localtimestamp, 'MM/DD/YYYY') as \"Date\" ");
        if (!connection().ExecuteSql(sql, rs, false, true).isEmpty() || !rs || rs->rowCount() == 0)
            return {};
        rs->moveFirst();
        return rs->field(QStringLiteral("Date")).value().text();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_list.GetServerDate"));
        return {};
    }
}

bool clsReport_List::SaveData(const QString& rejectreason)
{
    try {
        tw::db::Recordset& rs = recordset();
        // The key of the loaded row, which tells sendChangedColumns which report to update.
        // GetData must have loaded that row before.
        const int32_t key = tw::agency::vb::CLng(rs.field(QStringLiteral("unique_id")).value());
        // A decision is stored with its history entry or not at all: without a connection to
        // write the entry, nothing is sent.
        const QString code = EnterProcessCode();
        const bool decided = code != u"IN";
        // Asked for in every save, but a refusal stops only a decision. A report still in state
        // "IN" is saved without the history.
        const bool entryReady = history_->NewEntry(true);
        if (decided && !entryReady)
            return false;
        // A transaction that is already open is joined, not nested, so the changes then share its
        // outcome.
        if (!connection().InTransaction())
            connection().BeginTransaction();
        // Sent before the history entry is written, but not yet committed, so a refused entry can
        // still undo it. A non-empty text is an error.
        if (!sendChangedColumns(Table(), key).isEmpty()) {
            rollbackAll();
            return false;   // no history entry for a decision that was not stored
        }
        if (decided) {
            // From here on the entries must be closed by EndEntries: true after a successful save,
            // false when the save is refused or an exception is caught.
            history_->BeginEntries();
            history_->setGroupID(rs.field(QStringLiteral("group_id")).value().text());
            history_->setReportID(rs.field(QStringLiteral("unique_id")).value().text());
            // Taken from this machine's clock, not from GetServerDate.
            history_->setActionDate(tw::datetext::make(QDate::currentDate(), QTime::currentTime()));
            if (code == u"IA")
                history_->setActionCode(QStringLiteral("RIVA"));
            else if (code == u"IR")
                history_->setActionCode(QStringLiteral("RIVR"));
            history_->setReason(rejectreason);
            // The result comes back through the argument; starting at false makes a call that
            // leaves it alone count as refused.
            bool saved = false;
            history_->SaveData(saved);
            if (!saved) {
                history_->EndEntries(false);
                rollbackAll();
                return false;
            }
            // The two connections commit one after the other: the entry first, so that a commit of
            // the decision that fails after it leaves a report still waiting beside a spare entry,
            // never a decision without its reason.
            history_->EndEntries(true);
        }
        endOpenTransaction(true);
        // inTransaction_ is set from outside through setInTransaction and is only read here. While
        // it is true, FinishProcedure is left out.
        if (!inTransaction_) {
            tw::Value done;
            connection().FinishProcedure(done);
        }
        rollbackAll();
        return true;
    } catch (...) {
        // Both connections are cleaned up before the error is passed on, since RaiseError may not
        // return here.
        history_->EndEntries(false);
        rollbackAll();
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_list.SaveData"));
        return false;
    }
}

}
