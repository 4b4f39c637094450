/*
 * Searches, loads, edits, saves and deletes filed documents, and runs the server's MEF checks. For
 * a search, SetupFilter turns the criteria into a where clause and remembers it, and
 * GetDocumentList accepts that text and loads the matching rows. The load methods fill the
 * recordset inherited from ServerDataClass; the properties read and write its current row, and
 * SaveData inserts that row or sends its changed columns. The two lists and the checks also keep
 * their row count in count_. Apart from RunMEFChecks, the methods that catch an error pass it to
 * RaiseError under their own name.
 */
#include "clsDocument.h"

#include "AppError.h"
#include "FilterRegistry.h"
#include "VbConvert.h"
#include "modErrorMgmt.h"

namespace TW_document_bus {

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace {

// Outlives every object that holds filters in it.
tw::agency::FilterRegistry& filters()
{
    // Allocated once and never deleted, so the destruction of statics at program exit cannot take
    // the registry away from a document object that is destroyed later.
    static auto* r = new tw::agency::FilterRegistry;
    return *r;
}

// "?" -> "_", "*" -> "%": the server's one-character and any-text wildcards.
QString wildcards(QString s)
{
    // A second pass changes nothing, because the result holds neither "?" nor "*". SetupFilter
    // applies this to the name inputs, and GetDocumentList applies it again to the whole filter.
    s.replace(u'?', u'_');
    s.replace(u'*', u'%');
    return s;
}

// The number a text begins with, as it stands in SQL (0 when there is none).
QString leadingNumber(const QString& text)
{
    // Fifteen significant digits keep long keys in plain digits: 1234567 stays "1234567", where
    // the default of six digits would give "1.23457e+06", which no longer names the same key. "412
    // abc" gives "412".
    return QString::number(tw::agency::vb::Val(text), 'g', 15);
}

}

// The table name given here is what Table() returns later, for GetData, for the procedure names
// and for the delete. madeFilters_ is tied to the shared registry, the same one that
// GetDocumentList asks.
clsDocument::clsDocument() : ServerDataClass(QStringLiteral("ref_document")), madeFilters_(filters()) {}

const tw::agency::ClassInfo& clsDocument::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsDocument"),
                                            QStringLiteral("1b31cf45-06d6-406f-bf89-de02add1acf4"),
                                            QStringLiteral("ac291717-a012-4d70-ac25-ca3c80817388"),
                                            {}};
    return info;
}

// ---- properties ----

int32_t clsDocument::UniqueID() const { return readLong(QStringLiteral("unique_id")); }
// The properties go by column name to the current row of whatever was loaded last, so a column
// must be among those the load selected. A setter changes the row in memory; the server sees the
// change when SaveData runs. Dates cross this interface as text, through readDate and writeDate.
QString clsDocument::DocTypeCode() const { return readText(QStringLiteral("doc_type_code")); }
void clsDocument::setDocTypeCode(const QString& v) { writeText(QStringLiteral("doc_type_code"), v); }
QString clsDocument::DocSubTypeCode() const { return readText(QStringLiteral("doc_sub_type_code")); }
void clsDocument::setDocSubTypeCode(const QString& v) { writeText(QStringLiteral("doc_sub_type_code"), v); }
QString clsDocument::DocYear() const { return readText(QStringLiteral("doc_year")); }
void clsDocument::setDocYear(const QString& v) { writeText(QStringLiteral("doc_year"), v); }
QString clsDocument::IsAmendment() const { return readText(QStringLiteral("Is_amendment")); }
void clsDocument::setIsAmendment(const QString& v) { writeText(QStringLiteral("Is_amendment"), v); }
QString clsDocument::NameListed() const { return readText(QStringLiteral("name_listed")); }
void clsDocument::setNameListed(const QString& v) { writeText(QStringLiteral("name_listed"), v); }
QString clsDocument::Title() const { return readText(QStringLiteral("Title")); }
void clsDocument::setTitle(const QString& v) { writeText(QStringLiteral("Title"), v); }
QString clsDocument::DueDate() const { return readDate(QStringLiteral("due_date")); }
void clsDocument::setDueDate(const QString& v) { writeDate(QStringLiteral("due_date"), v); }
QString clsDocument::ReferredCountyCode() const { return readText(QStringLiteral("referred_county_code")); }
void clsDocument::setReferredCountyCode(const QString& v) { writeText(QStringLiteral("referred_county_code"), v); }
QString clsDocument::PenaltyAppealDecisionCode() const { return readText(QStringLiteral("penalty_appeal_decision_code")); }
void clsDocument::setPenaltyAppealDecisionCode(const QString& v)
{
    writeText(QStringLiteral("penalty_appeal_decision_code"), v);
}
// The two penalty amounts are handled as Currency, through readMoney and writeMoney, and not as
// text or floating point.
Currency clsDocument::AmountDue() const { return readMoney(QStringLiteral("Amount_Due")); }
void clsDocument::setAmountDue(Currency v) { writeMoney(QStringLiteral("Amount_Due"), v); }
Currency clsDocument::AmountPaid() const { return readMoney(QStringLiteral("amount_paid")); }
void clsDocument::setAmountPaid(Currency v) { writeMoney(QStringLiteral("amount_paid"), v); }
QString clsDocument::DeliveryMethodCode() const { return readText(QStringLiteral("delivery_method_code")); }
void clsDocument::setDeliveryMethodCode(const QString& v) { writeText(QStringLiteral("delivery_method_code"), v); }
QString clsDocument::DocReasonCode() const { return readText(QStringLiteral("doc_reason_code")); }
void clsDocument::setDocReasonCode(const QString& v) { writeText(QStringLiteral("doc_reason_code"), v); }
QString clsDocument::ReportVersionCode() const { return readText(QStringLiteral("report_version_code")); }
void clsDocument::setReportVersionCode(const QString& v) { writeText(QStringLiteral("report_version_code"), v); }
QString clsDocument::ReceiveSendDate() const { return readDate(QStringLiteral("receive_send_date")); }
void clsDocument::setReceiveSendDate(const QString& v) { writeDate(QStringLiteral("receive_send_date"), v); }
QString clsDocument::EntryDate() const { return readDate(QStringLiteral("entry_date")); }
void clsDocument::setEntryDate(const QString& v) { writeDate(QStringLiteral("entry_date"), v); }
QString clsDocument::OtherDate() const { return readDate(QStringLiteral("other_date")); }
void clsDocument::setOtherDate(const QString& v) { writeDate(QStringLiteral("other_date"), v); }
QString clsDocument::ImportDate() const { return readDate(QStringLiteral("import_date")); }
void clsDocument::setImportDate(const QString& v) { writeDate(QStringLiteral("import_date"), v); }
QString clsDocument::BeginDate() const { return readDate(QStringLiteral("begin_date")); }
void clsDocument::setBeginDate(const QString& v) { writeDate(QStringLiteral("begin_date"), v); }
QString clsDocument::EndDate() const { return readDate(QStringLiteral("end_date")); }
void clsDocument::setEndDate(const QString& v) { writeDate(QStringLiteral("end_date"), v); }
QString clsDocument::SignedDate() const { return readDate(QStringLiteral("signed_date")); }
void clsDocument::setSignedDate(const QString& v) { writeDate(QStringLiteral("signed_date"), v); }
QString clsDocument::SignerOfficerType() const { return readText(QStringLiteral("signer_officer_type_code")); }
void clsDocument::setSignerOfficerType(const QString& v) { writeText(QStringLiteral("signer_officer_type_code"), v); }
QString clsDocument::SignerOfficerID() const { return readText(QStringLiteral("signer_officer_id")); }
void clsDocument::setSignerOfficerID(const QString& v) { writeText(QStringLiteral("signer_officer_id"), v); }
QString clsDocument::SignerName() const { return readText(QStringLiteral("signer_name")); }
void clsDocument::setSignerName(const QString& v) { writeText(QStringLiteral("signer_name"), v); }
QString clsDocument::DeleteDate() const { return readDate(QStringLiteral("delete_date")); }
void clsDocument::setDeleteDate(const QString& v) { writeDate(QStringLiteral("delete_date"), v); }
QString clsDocument::HasNoReportData() const { return readText(QStringLiteral("has_no_report_data")); }
void clsDocument::setHasNoReportData(const QString& v) { writeText(QStringLiteral("has_no_report_data"), v); }
QString clsDocument::NoReportDataReason() const { return readText(QStringLiteral("no_report_data_reason")); }
void clsDocument::setNoReportDataReason(const QString& v) { writeText(QStringLiteral("no_report_data_reason"), v); }
// Unlike AmountDue and AmountPaid, the report totals are read and written as text, and
// RunMEFChecks takes its totals as text too.
QString clsDocument::TotalReceipts() const { return readText(QStringLiteral("total_receipts")); }
void clsDocument::setTotalReceipts(const QString& v) { writeText(QStringLiteral("total_receipts"), v); }
QString clsDocument::TotalExpenditures() const { return readText(QStringLiteral("total_expenditures")); }
void clsDocument::setTotalExpenditures(const QString& v) { writeText(QStringLiteral("total_expenditures"), v); }
QString clsDocument::NoTotals() const { return readText(QStringLiteral("has_no_totals")); }
void clsDocument::setNoTotals(const QString& v) { writeText(QStringLiteral("has_no_totals"), v); }
// These last columns have no setter and are not among the inputs of an insert.
// GetCommitteeDocumentList selects the first two under these aliases; the committee columns after
// them come from the joined committee view in GetDocumentList.
QString clsDocument::DocTypeCodeDesc() const { return readText(QStringLiteral("doc_type_code_desc")); }
QString clsDocument::DocNameDesc() const { return readText(QStringLiteral("doc_name_desc")); }
QString clsDocument::PreviousID() const { return readText(QStringLiteral("previous_id")); }
QString clsDocument::CommStatus() const { return readText(QStringLiteral("status_desc")); }
QString clsDocument::CommType() const { return readText(QStringLiteral("comm_type_desc")); }
QString clsDocument::InhouseName() const { return readText(QStringLiteral("Inhouse_name")); }

// With nothing loaded there is no row to read, and the answer is False. Otherwise the column's
// text goes through the CBool conversion.
bool clsDocument::HasImage() const
{
    if (!DataReady())
        return false;
    return tw::agency::vb::CBool(Value(readText(QStringLiteral("has_image"))));
}

// ---- image folder and filter ----

void clsDocument::SetImageDirs()
{
    try {
        // The present path is handed over together with the setting's name. If the read throws,
        // the assignment does not happen and imagePath_ keeps its value.
        imagePath_ = systemSetting(QStringLiteral("PATH_TIF"), imagePath_);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.SetImageDirs"));
    }
}

// Builds the where clause for GetDocumentList. UseComm chooses between documents with a committee
// link and those without; with it set, UseName chooses between the candidate's first and last name
// and the committee names that NameType lists. Criteria left empty add no condition, and all
// conditions given must hold together. With no condition at all the result is an empty text, which
// is not remembered.
QString clsDocument::SetupFilter(const QString& DocType, const QString& DocName, const QString& Year, bool UseComm,
                                 const QString& CommType, const QString& Name, const QString& First,
                                 const QString& Last, bool UseName, const QString& DateType, const QString& BeginDate,
                                 const QString& EndDate, const QString& User, const QString& NameType, bool NotLinked)
{
    tw::db::DbConnection& c = connection();
    auto pattern = [&](const QString& s) {
        // Wildcards are turned first and the result is escaped, so the position test below sees
        // the text as it will stand in the SQL.
        QString p = c.EscapeText(wildcards(s));
        const qsizetype first = p.indexOf(u'%');
        // A wildcard in the middle opens the end as well: "SMI*TH" becomes "SMI%TH%". "*SMITH" and
        // "SMITH*" have theirs at an edge and stay "%SMITH" and "SMITH%", and "SMITH" without one
        // must match the whole column.
        if (first > 0 && first < p.size() - 1)
            p += u'%';
        return p;
    };
    const QString name = pattern(Name), first = pattern(First), last = pattern(Last);
    // These inputs are compared for equality or as dates, so they are escaped without turning
    // wildcards or adding one at the end.
    const QString year = c.EscapeText(Year), commType = c.EscapeText(CommType), docType = c.EscapeText(DocType),
                  docName = c.EscapeText(DocName), begin = c.EscapeText(BeginDate), end = c.EscapeText(EndDate),
                  user = c.EscapeText(User);
    // A place that takes an input stays empty for an empty input or a lone quote.
    auto given = [](const QString& raw) { return !raw.isEmpty() && raw != u"'"; };
    auto quoted = [](const QString& escaped) { return u'\'' + escaped + u'\''; };
    // The empty ESCAPE switches off the escape character of like, so a backslash in the pattern
    // stands for itself.
    auto like = [&](const char* column, const QString& p) {
        return QString::fromLatin1(column) + QStringLiteral(" like ") + quoted(p) + QStringLiteral(" ESCAPE ''");
    };

    // The names of the date types are matched exactly, in capitals. With another text dateColumn
    // stays empty, and BeginDate and EndDate are then ignored.
    QString dateColumn;
    if (DateType == u"ENTERED DATE")
        dateColumn = QStringLiteral("RD.entry_date");
    else if (DateType == u"RECEIVED DATE")
        dateColumn = QStringLiteral("RD.receive_send_date");
    else if (DateType == u"LAST UPDATE DATE")
        dateColumn = QStringLiteral("RD.update_date");
    // The committee name counts when the search is by committee and not by candidate. Both the raw
    // and the escaped text are tested, so an input that escaping leaves empty adds no condition.
    const bool byName = UseComm && !UseName && given(Name) && !name.isEmpty();

    // One slot per condition; the slot number fixes its position in the clause. The table aliases
    // used in the texts (RD, XCD, OC, cnd, xrd) are those of the statement in GetDocumentList and
    // must change together with it.
    QString places[16];
    // Two quotes alone also count as no year, besides the empty text and the single quote that
    // given() rules out.
    if (given(Year) && Year != u"''")
        places[1] = QStringLiteral("RD.Doc_year = ") + quoted(year);
    // "No Committee" is a choice and not a code: GetDocumentList joins the links with an outer
    // join, so a document without a link has a Null org_id there.
    if (CommType == u"No Committee")
        places[3] = QStringLiteral("XCD.org_id is null");
    else if (given(CommType))
        places[3] = QStringLiteral("oc.comm_type_code = ") + quoted(commType);
    if (byName && NameType.contains(u'O'))
        places[5] = like("OC.org_name", name);
    // The inner "is not null" matters: with one Null in the list, "not in" is true for no row and
    // the search would come back empty. This slot is shared with the first name, which is needed
    // only when UseComm is set.
    if (!UseComm)
        places[6] = QStringLiteral("RD.unique_id not in (select document_id from xrf_org_document "
                                   "where document_id is not null)");
    else if (UseName && given(First) && !first.isEmpty())
        places[6] = like("cnd.first_name", first);
    if (UseComm && UseName && given(Last) && !last.isEmpty())
        places[7] = like("cnd.last_name", last);
    if (given(DocType))
        places[8] = QStringLiteral("RD.Doc_type_code = ") + quoted(docType);
    if (given(DocName))
        places[9] = QStringLiteral("RD.Doc_sub_type_code = ") + quoted(docName);
    // The cast drops the time of day, so both bounds are inclusive: with an end date of
    // 03/31/2020, a document entered that day at 15:00 is still found.
    if (!dateColumn.isEmpty() && given(BeginDate))
        places[10] = QStringLiteral("cast(%1 as date) >= ").arg(dateColumn) + quoted(begin);
    if (!dateColumn.isEmpty() && given(EndDate))
        places[11] = QStringLiteral("cast(%1 as date) <= ").arg(dateColumn) + quoted(end);
    if (given(User))
        places[12] = QStringLiteral("RD.user_id = ") + quoted(user);
    if (byName && NameType.contains(u'I'))
        places[13] = like("OC.inhouse_name", name);
    if (byName && NameType.contains(u'A'))
        places[14] = like("OC.old_acronym", name);
    // Keeps documents that have no report link and are not marked as lacking report data; a Null
    // mark counts as 0, that is, as not marked.
    if (NotLinked)
        places[15] = QStringLiteral("xrd.report_id is null and coalesce(RD.has_no_report_data, 0) = 0");

    // Conditions are joined in slot order and empty slots are skipped. A search for the year 2019
    // alone collects " RD.Doc_year = '2019' and" and ends as "where RD.Doc_year = '2019' ".
    QString filter;
    for (int i = 1; i <= 15; ++i)
        if (!places[i].isEmpty())
            filter += u' ' + places[i] + QStringLiteral(" and");
    if (filter.isEmpty())
        return {};
    filter = QStringLiteral("where") + filter;
    filter.chop(3);   // the last "and": the text ends in white space
    // Remembered in its final form, after the last cut. GetDocumentList must be given this text as
    // returned; a caller that adds to it has a filter that was never made here.
    madeFilters_.remember(filter);
    return filter;
}

// ---- loads ----

bool clsDocument::GetData(int32_t UniqueID)
{
    try {
        // Loads from the table itself, so the columns of the detail view are not selected here.
        // The key column and table name go to the same base method that XrfOrgDocument uses.
        return loadSingleRow(QStringLiteral("unique_id"), UniqueID, Table());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.GetData"));
        return false;
    }
}

bool clsDocument::GetDataDetail(int32_t UniqueID)
{
    try {
        // Reads the detail view and not the table, and always by key: unlike GetData, it starts no
        // new row. load returns an error text, empty on success, and DataReady then decides the
        // result.
        if (!load(QStringLiteral("SELECT rd.* FROM vw_tw_ref_document_detail rd where rd.unique_id = ")
                  + QString::number(UniqueID))
                 .isEmpty())
            return false;
        return DataReady();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.GetDataDetail"));
        return false;
    }
}

bool clsDocument::GetDocumentList(const QString& Filter)
{
    try {
        filters().require(Filter);   // only a filter that SetupFilter made goes into the SQL
        // The outer joins keep documents without a committee, a candidate or a report. They also
        // repeat a document: one linked to two committees and one report comes back as two rows.
        // The cnd part supplies the candidate's name for committees of type cnc, which is what the
        // first and last name conditions of SetupFilter test.
        const QString sql = QStringLiteral(
            "SELECT RD.unique_id, RD.doc_type_code, RD.doc_type_desc, RD.doc_sub_type_code, RD.doc_sub_type_desc, "
            "RD.doc_year, RD.name_listed, RD.title, RD.delivery_method_code, RD.delivery_method_desc, "
            "RD.Doc_reason_code, RD.Doc_reason_desc, RD.receive_send_date, RD.orig_date, RD.delete_date, "
            "RD.update_date, RD.orig_user_id as \"user_id\", RD.has_image, OC.org_name, OC.inhouse_name, "
            "RD.report_version_code, OC.id_1 || '-' || OC.id_2 || '-' || OC.id_3 || '-' || OC.id_4 as \"comm_id\", "
            "OC.ref_group_id as \"org_group_id\", RD.is_amendment, oc.previous_id, oc.status_desc, "
            "oc.comm_type_desc, RD.update_date, RD.begin_date, RD.end_date, xrd.report_id, "
            "case when xrd.report_id is null then '' else 'X' end as \"has_rpt_link\" "
            "FROM vw_tw_ref_document_detail RD "
            "left outer join XRF_Org_Document XCD on RD.unique_id = XCD.document_id "
            "left outer join vw_tw_ORG_Committee_ref_current OC on XCD.org_id = OC.ref_group_id "
            "left outer join (SELECT oo1.ref_group_id, oo1.name_type_code, ona1.first_name, ona1.middle_name, "
            "ona1.last_name, ona1.suffix, ona1.nick_name FROM VW_TW_ORG_Officers_Ref_Current oo1 "
            "left outer join VW_TW_ORG_Name_address_detail ona1 on oo1.entity_id = ona1.unique_id "
            "where oo1.name_type_code = 'cnd') cnd on oc.ref_group_id = cnd.ref_group_id "
            "and oc.Comm_type_code = 'cnc' "
            "left outer join xrf_report_document xrd on RD.unique_id = xrd.document_id ")
            + wildcards(Filter)
            // The agency's server sorts Nulls first.
            + QStringLiteral(" ORDER BY inhouse_name NULLS FIRST, RD.name_listed NULLS FIRST, "
                             "RD.receive_send_date desc NULLS LAST, RD.orig_date NULLS FIRST, "
                             "RD.Doc_type_code NULLS FIRST, RD.doc_sub_type_code NULLS FIRST");
        if (!load(sql).isEmpty() || !DataReady())
            return false;
        // This counts joined rows, so a document with several links is counted once for each
        // combination.
        count_ = RecordCount();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.GetDocumentList"));
        return false;
    }
}

bool clsDocument::GetCommitteeDocumentList(const QString& OrgGroupID)
{
    try {
        // Cleared first, so that a failed or empty load does not leave the count of an earlier
        // list.
        count_ = 0;
        // The order goes by position in the select list: 5 is receive_send_date, then 1, 2 and 3
        // are type, year and subtype. Moving or inserting a column changes the sorting. The group
        // key passes through leadingNumber, so a text without a leading number asks for group 0.
        const QString sql =
            QStringLiteral("SELECT RD.doc_type_desc as \"Doc_type_code_desc\", RD.doc_year, "
                           "RD.doc_sub_type_desc as \"doc_name_desc\", "
                           "RD.Title , RD.receive_send_date, RD.entry_date, RD.unique_id "
                           "FROM XRF_Org_Document XCD "
                           "left outer join vw_tw_ref_document_detail RD ON XCD.document_id = RD.unique_id "
                           "left outer join ref_org ro on xcd.org_id = ro.unique_id "
                           "WHERE ro.group_id = ")
            + leadingNumber(OrgGroupID)
            + QStringLiteral(" and RD.Delete_date is null "
                             "ORDER BY 5 NULLS FIRST, 1 NULLS FIRST, 2 NULLS FIRST, 3 NULLS FIRST ");
        if (!load(sql).isEmpty() || !DataReady())
            return false;
        count_ = RecordCount();
        return true;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.GetCommitteeDocumentList"));
        return false;
    }
}

// ---- saving, deleting, checks ----

bool clsDocument::SaveData()
{
    try {
        // A new row goes through the insert procedure with the full list of inputs below, while a
        // loaded row takes the second half of this method and sends just what changed. In the
        // list, the left name is the procedure's parameter and the right one the column it is read
        // from.
        if (isNewRow()) {
            tw::db::Recordset& rs = recordset();
            static const char* const inputs[][2] = {
                {"@Doc_type_code", "doc_type_code"},
                {"@Doc_sub_type_code", "doc_sub_type_code"},
                {"@Doc_year", "doc_year"},
                {"@Is_amendment", "Is_amendment"},
                {"@Name_listed", "name_listed"},
                {"@Title", "Title"},
                {"@due_date", "due_date"},
                {"@referred_county_code", "referred_county_code"},
                {"@penalty_appeal_decision_code", "penalty_appeal_decision_code"},
                {"@amount_due", "Amount_Due"},
                {"@amount_paid", "amount_paid"},
                {"@Delivery_method_code", "delivery_method_code"},
                {"@Doc_reason_code", "doc_reason_code"},
                {"@Report_version_code", "report_version_code"},
                {"@Receive_send_date", "receive_send_date"},
                {"@Entry_date", "entry_date"},
                {"@Other_date", "other_date"},
                {"@Import_date", "import_date"},
                {"@Begin_date", "begin_date"},
                {"@End_date", "end_date"},
                {"@Signed_date", "signed_date"},
                {"@Signer_officer_type_code", "signer_officer_type_code"},
                {"@Signer_officer_id", "signer_officer_id"},
                {"@Signer_name", "signer_name"},
                {"@Delete_date", "delete_date"},
                {"@has_no_report_data", "has_no_report_data"},
                {"@no_report_data_reason", "no_report_data_reason"},
                {"@total_receipts", "total_receipts"},
                {"@total_expenditures", "total_expenditures"},
                {"@has_no_totals", "has_no_totals"},
            };
            // The values are taken out of the row before the procedure is prepared, and are added
            // to it afterwards in the order of the list.
            Parameters params;
            for (const auto& [param, column] : inputs)
                params.emplace_back(QString::fromLatin1(param), rs.field(QString::fromLatin1(column)).value());
            tw::db::DbConnection& c = connection();
            if (!c.PrepareProcedure(QStringLiteral("sp_insert_") + Table()).isEmpty())
                return false;
            for (const auto& [param, value] : params)
                (void)c.AddParameter(param, value);
            RecordsetPtr none;
            long affected = 0;
            if (!c.RunProcedure(affected, false, none, 0).isEmpty())
                return false;
            // The key of the inserted row comes back in this parameter. It is read before
            // FinishProcedure ends the call, and GetData then uses it to replace the new row with
            // the stored one, so that a later SaveData is an update.
            const Value id = c.GetParameter(QStringLiteral("@Unique_id"));
            Value done;
            c.FinishProcedure(done);
            // No transaction for a new document. A failed reload reports False although the row
            // was inserted: the caller then finds it by its filter, rather than insert it again.
            return GetData(tw::agency::vb::CLng(id));
        }

        const int32_t key = tw::agency::vb::CLng(recordset().field(QStringLiteral("unique_id")).value());
        // A transaction that is already open on the connection is used for the update; a new one
        // is started only when there is none.
        if (!connection().InTransaction())
            connection().BeginTransaction();
        // sendChangedColumns answers with an error text, so an empty one means success. That
        // result decides how the transaction ends and is also what the caller gets.
        const bool sent = sendChangedColumns(Table(), key).isEmpty();
        endOpenTransaction(sent);
        rollbackAll();
        return sent;
    } catch (...) {
        rollbackAll();
        modErrorMgmt::RaiseError(QStringLiteral("clsDocument.SaveData"));
        return false;
    }
}

// The common path of DeleteData and RemoveReportLink. The DataReady test looks at whether this
// object has something loaded, not at whether the row named in the parameters exists.
bool clsDocument::callOne(const QString& procedure, const Parameters& params, const char* operation)
{
    try {
        if (!DataReady())
            return true;   // nothing loaded: nothing is deleted
        return endingCall(procedure, params);
    } catch (...) {
        rollbackAll();
        modErrorMgmt::RaiseError(QString::fromLatin1(operation));
        return false;
    }
}

bool clsDocument::DeleteData(int32_t UniqueID)
{
    // The procedure is a general one that takes the table name as a parameter. The row deleted is
    // the one the argument names, which need not be the current row.
    return callOne(QStringLiteral("sp_delete_table"),
                   {{QStringLiteral("@table"), Value(Table())}, {QStringLiteral("@unique_id"), Value(UniqueID)}},
                   "clsDocument.DeleteData");
}

bool clsDocument::RemoveReportLink(int32_t ReportID, int32_t DocumentID)
{
    // Removes the link between a report and a document through its own procedure; both keys are
    // needed to name it.
    return callOne(QStringLiteral("sp_delete_xrf_report_document"),
                   {{QStringLiteral("@report_id"), Value(ReportID)}, {QStringLiteral("@document_id"), Value(DocumentID)}},
                   "clsDocument.RemoveReportLink");
}

// Runs one server procedure whose first parameter selects the check. The answers come back in
// three output parameters and, for the list types, also as rows in this object's recordset, which
// the list then replaces. A False result does not mean that the answers are unchanged: they are
// stored before the error of the run is looked at.
bool clsDocument::RunMEFChecks(MEFRunType RunType, const QString& OrgID, const QString& DocID,
                               const QString& DocumentYear, const QString& DocumentSubTypeCode,
                               const QString& StartDate, const QString& EndDate, const QString& TotalReceipts,
                               const QString& TotalExpenditures, bool& MatchFound, bool& MEFFlag, int16_t& ElectionID)
{
    try {
        count_ = 0;
        // The two 48-hour list types ask the server for rows; the other types are run for their
        // output parameters.
        const bool rows = RunType == FortyEightHourList || RunType == FortyEightHourListAmend;
        tw::db::DbConnection& c = connection();
        if (!c.PrepareProcedure(QStringLiteral("sp_misc_mef_checks")).isEmpty()) {
            endOpenTransaction(false);
            return false;
        }
        const Parameters params{{QStringLiteral("@get_type_flag"), Value(int32_t(RunType))},
                                {QStringLiteral("@org_id"), Value(OrgID)},
                                {QStringLiteral("@document_id"), Value(DocID)},
                                {QStringLiteral("@doc_year"), Value(DocumentYear)},
                                {QStringLiteral("@doc_sub_type_code"), Value(DocumentSubTypeCode)},
                                {QStringLiteral("@begin_date"), Value(StartDate)},
                                {QStringLiteral("@end_date"), Value(EndDate)},
                                {QStringLiteral("@total_receipts"), Value(TotalReceipts)},
                                {QStringLiteral("@total_expenditures"), Value(TotalExpenditures)}};
        // The parameters can be added only after PrepareProcedure has succeeded. Apart from the
        // run type they all go as text, just as the caller gave them.
        for (const auto& [param, value] : params)
            (void)c.AddParameter(param, value);
        long affected = 0;
        const QString e = c.RunProcedure(affected, rows, recordsetSlot(), 0);

        // The outputs are read straight after the run, whether or not it failed. A Null match or
        // flag becomes False, so these two never keep what the caller passed in once this point is
        // passed.
        const Value match = c.GetParameter(QStringLiteral("@match_found"));
        MatchFound = match.isNull() ? false : tw::agency::vb::CBool(match);
        const Value flag = c.GetParameter(QStringLiteral("@flag_mef"));
        MEFFlag = flag.isNull() ? false : tw::agency::vb::CBool(flag);
        const Value election = c.GetParameter(QStringLiteral("@election_id"));
        // ElectionID is treated differently from the two flags: it is overwritten only by a
        // number. A Null, or a text such as "none", leaves the caller's value; the text " 12 "
        // passes, since the test trims it, and gives 12.
        if (!election.isNull()) {
            bool numeric = election.type() == Value::Type::Int || election.type() == Value::Type::Double
                           || election.type() == Value::Type::Currency;
            if (election.type() == Value::Type::Text)
                election.asText()->trimmed().toDouble(&numeric);
            if (numeric)
                ElectionID = tw::agency::vb::CInt(election);
        }

        // Checked only now, after the outputs have been stored; count_ is still 0 from the start
        // of the method.
        if (!e.isEmpty()) {
            endOpenTransaction(false);
            return false;
        }
        // Taken before the transaction is ended, from whatever rows this object holds at that
        // moment.
        if (DataReady())
            count_ = RecordCount();
        endOpenTransaction(true);
        return true;
    } catch (...) {
        // The checks raise nothing: the in-and-out values keep what was stored in them so far, and
        // the open transaction is rolled back. A connection that fails again while rolling back
        // (an AppError of its own) has failed with the error being handled: False says so.
        try {
            endOpenTransaction(false);
        } catch (const tw::AppError&) {
        }
        return false;
    }
}

}
