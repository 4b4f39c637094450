/*
 * Turns search fields into an SQL condition and lists the current committees that meet it.
 * SetupFilter writes the condition and records it in a registry shared by all objects of the
 * class; GetDataList, GetAffectedDataList and GetCommittee check the text they are given against
 * that registry before it becomes part of a query. The search by document uses the class's own
 * condition with a bound number instead. After a load, the getters read the current row, so a
 * search has to run before they have anything to return.
 */
#include "clsOrg.h"

#include "AppError.h"
#include "FilterRegistry.h"
#include "VbConvert.h"
#include "modErrorMgmt.h"

namespace TW_document_bus {

using tw::Value;

namespace {

// Outlives every object that holds filters in it.
tw::agency::FilterRegistry& filters()
{
    // One registry serves every clsOrg, so a filter made by one object can be used by another
    // while its maker lives. The pointer is never deleted, which keeps the registry valid even for
    // objects destroyed during program exit.
    static auto* r = new tw::agency::FilterRegistry;
    return *r;
}

// The officers of a kind with their names; candidates also carry their office.
QString officers(const char* kind, bool withOffice)
{
    // Returns a parenthesised subquery to be joined under an alias. Rows with no name_type_code
    // pass for either kind, so such an officer can appear as both candidate and treasurer. Only
    // rows without an end date count. The kind is pasted into the SQL as text, so pass literals
    // only, as list does.
    return QStringLiteral("(SELECT oo.org_group_id, oo.name_type_code, na.first_name, na.middle_name, na.last_name, "
                          "na.suffix, na.nick_name%1 FROM org_officers oo "
                          "LEFT OUTER JOIN org_name_address na ON oo.entity_id = na.unique_id "
                          "WHERE (oo.name_type_code = '%2' OR oo.name_type_code IS NULL) "
                          "AND oo.trans_end_date IS NULL)")
        .arg(withOffice ? QStringLiteral(", oo.cand_office_code") : QString(), QString::fromLatin1(kind));
}

// The current version of each committee: the committee row in force, and the record of the group
// with the latest transaction date (or none).
const QString kCurrent = QStringLiteral(
    "fn.trans_end_date IS NULL AND (ro.trans_date = (SELECT max(r2.trans_date) FROM ref_org r2 "
    "WHERE r2.group_id = ro.group_id) OR ro.trans_date IS NULL)");

}

clsOrg::clsOrg() : ServerDataClass(QStringLiteral("ref_org")), madeFilters_(filters()) {}

const tw::agency::ClassInfo& clsOrg::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsOrg"),
                                            QStringLiteral("95523ea3-d5b0-4e36-bfb8-6bafa987aa26"),
                                            QStringLiteral("0a59aea2-b9c4-42b4-9422-aff8f4f249c3"),
                                            {}};
    return info;
}

// ---- properties ----

QDateTime clsOrg::readDateValue(const QString& column) const
{
    // Without a current row the result is an invalid QDateTime, not an error. With a row, a Null
    // or a value that is no date raises, and the dereference at the end relies on raiseError not
    // returning.
    if (!DataReady())
        return {};
    const Value v = readValue(column);
    if (v.isNull())
        tw::raiseError(tw::err::InvalidUseOfNull, QStringLiteral("clsOrg"), QStringLiteral("Invalid use of Null"));
    const auto d = v.toDate();
    if (!d)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("clsOrg"), QStringLiteral("Type mismatch"));
    return *d;
}

QString clsOrg::UniqueID() const { return readText(QStringLiteral("unique_id")); }
QString clsOrg::GroupID() const { return readText(QStringLiteral("group_id")); }
// The DataReady test comes first so that an object with no row gives 0 instead of reading a
// column.
int16_t clsOrg::IsFund() const { return DataReady() ? tw::agency::vb::CInt(readValue(QStringLiteral("is_fund"))) : 0; }
QString clsOrg::ID1() const { return readText(QStringLiteral("id_1")); }
QString clsOrg::ID2() const { return readText(QStringLiteral("id_2")); }
QString clsOrg::ID3() const { return readText(QStringLiteral("id_3")); }
QString clsOrg::ID4() const { return readText(QStringLiteral("id_4")); }
QString clsOrg::CurrentStatusCode() const { return readText(QStringLiteral("current_status_code")); }
QString clsOrg::EnteredMethodCode() const { return readText(QStringLiteral("entered_method_code")); }
QDateTime clsOrg::EnteredDate() const { return readDateValue(QStringLiteral("entered_date")); }
QDateTime clsOrg::TransDate() const { return readDateValue(QStringLiteral("trans_date")); }
QString clsOrg::CheckOutUserID() const { return readText(QStringLiteral("check_out_user_id")); }
QString clsOrg::CheckOutDate() const { return readDate(QStringLiteral("check_out_date")); }
QString clsOrg::CheckInUserID() const { return readText(QStringLiteral("check_in_user_id")); }
QString clsOrg::CheckInDate() const { return readDate(QStringLiteral("check_in_date")); }
QString clsOrg::Reason() const { return readText(QStringLiteral("Reason")); }
QString clsOrg::UpdateDate() const { return readDate(QStringLiteral("update_date")); }
QString clsOrg::OrigUserID() const { return readText(QStringLiteral("Orig_user_id")); }
QString clsOrg::OrigDate() const { return readDate(QStringLiteral("orig_date")); }
QString clsOrg::FullID() const { return readText(QStringLiteral("full_id")); }
QString clsOrg::OrgName() const { return readText(QStringLiteral("org_name")); }
QString clsOrg::InhouseName() const { return readText(QStringLiteral("Inhouse_name")); }
QString clsOrg::OrgID() const { return readText(QStringLiteral("org_id")); }
QString clsOrg::PreviousID() const { return readText(QStringLiteral("previous_id")); }
QString clsOrg::CommTypeCode() const { return readText(QStringLiteral("comm_type_code")); }
QString clsOrg::CommTypeDesc() const { return readText(QStringLiteral("comm_type_desc")); }
QString clsOrg::CandFirstName() const { return readText(QStringLiteral("cand_first_name")); }
QString clsOrg::CandMiddleName() const { return readText(QStringLiteral("cand_middle_name")); }
QString clsOrg::CandLastName() const { return readText(QStringLiteral("cand_last_name")); }
QString clsOrg::CandSuffix() const { return readText(QStringLiteral("cand_suffix")); }
QString clsOrg::CandNickName() const { return readText(QStringLiteral("cand_nick_name")); }
QString clsOrg::TreasFirstName() const { return readText(QStringLiteral("treas_first_name")); }
QString clsOrg::TreasMiddleName() const { return readText(QStringLiteral("treas_middle_name")); }
QString clsOrg::TreasLastName() const { return readText(QStringLiteral("treas_last_name")); }
QString clsOrg::TreasSuffix() const { return readText(QStringLiteral("treas_suffix")); }
QString clsOrg::TreasNickName() const { return readText(QStringLiteral("treas_nick_name")); }
QString clsOrg::UserID() const { return readText(QStringLiteral("user_id")); }
QString clsOrg::TransType() const { return readText(QStringLiteral("trans_type")); }
QString clsOrg::StatusDesc() const { return readText(QStringLiteral("current_status_desc")); }
// Reads the same column as CurrentStatusCode, so the two always agree.
QString clsOrg::StatusCode() const { return readText(QStringLiteral("current_status_code")); }

// ---- the search ----

QString clsOrg::SetupFilter(const QString& CommType, const QString& CommLevel, const QString& Status,
                            const QString& InfoType, const QString& Name, const QString& FirstName,
                            const QString& Office, const QString& Party, const QString& NameType)
{
    tw::db::DbConnection& c = connection();
    // Turns the user's wildcards into those of LIKE, then escapes: "Sm?th*" becomes "Sm_th%"
    // before EscapeText sees it. The result goes between quotes in the SQL, so the escaping must
    // not be dropped.
    auto prepared = [&](QString s) {
        s.replace(u'?', u'_');
        s.replace(u'*', u'%');
        return c.EscapeText(s);
    };
    const QString name = prepared(Name), first = prepared(FirstName);
    QString filter;
    // Each condition starts with AND and ends with a blank, so the pieces can be chained and
    // placed straight after a WHERE clause that already has a condition. CommType "cnc" alone
    // gives "AND fn.comm_type_code = 'cnc' ".
    auto add = [&](const QString& condition) { filter += QStringLiteral("AND ") + condition + u' '; };
    auto equals = [&](const char* column, const QString& value) {
        if (!value.isEmpty())
            add(QString::fromLatin1(column) + QStringLiteral(" = '") + c.EscapeText(value.trimmed()) + u'\'');
    };
    // Expects a value that has been through prepared, since it does no escaping itself. A value of
    // blanks alone adds nothing; otherwise its outer blanks stay part of the pattern.
    auto contains = [&](const QString& expression, const QString& value) {
        if (!value.trimmed().isEmpty())
            add(expression + QStringLiteral(" LIKE '%") + value + QStringLiteral("%' ESCAPE ''"));
    };

    equals("fn.comm_type_code", CommType);
    equals("fn.comm_level_code", CommLevel);
    equals("ro.current_status_code", Status);
    // Depends on the cand subquery carrying cand_office_code, which is why list asks officers for
    // the office there.
    equals("cand.cand_office_code", Office);
    // The name search, by InfoType compared exactly.
    if (InfoType == u"1") {
        // Each capital letter in NameType adds its own condition, and all of them must hold: "OI"
        // finds committees where both org_name and inhouse_name contain the text. With none of the
        // three letters the name is ignored.
        if (NameType.contains(u'O'))
            contains(QStringLiteral("fn.org_name"), name);
        if (NameType.contains(u'I'))
            contains(QStringLiteral("fn.inhouse_name"), name);
        if (NameType.contains(u'A'))
            contains(QStringLiteral("fn.old_acronym"), name);
    } else if (InfoType == u"2") {
        // The four parts are searched as one string, so a match may run across them: with parts
        // "12" and "34" side by side, "23" is found.
        contains(QStringLiteral("ro.id_1 || ro.id_2 || ro.id_3 || ro.id_4"), name);
    } else if (InfoType == u"7") {
        contains(QStringLiteral("fn.previous_id"), name);
    } else if (InfoType == u"3" || InfoType == u"4") {
        // "3" searches the candidate and "4" the treasurer. The aliases must match those list
        // gives its two officer subqueries. This is the only branch that uses FirstName.
        const QString who = InfoType == u"3" ? QStringLiteral("cand") : QStringLiteral("treas");
        contains(who + QStringLiteral(".last_name"), name);
        contains(who + QStringLiteral(".first_name"), first);
    }
    equals("fn.party_code", Party);
    // Must follow the last add: list and GetCommittee hand the text they receive to the registry,
    // so what is remembered has to be exactly what is returned.
    madeFilters_.remember(filter);
    return filter;
}

bool clsOrg::list(const char* operation, bool withNrr, const QString& extraJoin, const QString& condition,
                  const std::vector<Value>& params, bool conditionIsFilter)
{
    try {
        // Stands inside the try, so a refused filter is reported through RaiseError under the
        // caller's operation name, and before any SQL is built.
        if (conditionIsFilter)
            filters().require(condition);   // only a filter that SetupFilter made goes into the SQL
        // All six pieces go in with one arg call, which does not rescan inserted text. That
        // matters because a search for "12" brings in '%12%', which a chained arg call could take
        // for a place marker. Candidate names are blank unless the type is 'cnc'. DISTINCT merges
        // only identical rows, so a committee with two different open treasurers appears twice.
        // The test against 'NRR' also drops records whose comm_type_code is Null, which withNrr
        // keeps.
        const QString sql =
            QStringLiteral(
                "SELECT DISTINCT fn.org_id, ro.group_id, ro.id_1, ro.id_2, ro.id_3, ro.id_4, fn.previous_id, "
                "fn.org_name, fn.comm_type_code, fn.comm_type_desc, cand.name_type_code, "
                "CASE WHEN fn.comm_type_code = 'cnc' THEN cand.first_name ELSE '' END AS cand_first_name, "
                "CASE WHEN fn.comm_type_code = 'cnc' THEN cand.middle_name ELSE '' END AS cand_middle_name, "
                "CASE WHEN fn.comm_type_code = 'cnc' THEN cand.last_name ELSE '' END AS cand_last_name, "
                "CASE WHEN fn.comm_type_code = 'cnc' THEN cand.suffix ELSE '' END AS cand_suffix, "
                "CASE WHEN fn.comm_type_code = 'cnc' THEN cand.nick_name ELSE '' END AS cand_nick_name, "
                "treas.name_type_code, treas.first_name AS treas_first_name, treas.middle_name AS treas_middle_name, "
                "treas.last_name AS treas_last_name, treas.suffix AS treas_suffix, treas.nick_name AS treas_nick_name, "
                "fn.inhouse_name, ro.current_status_desc, fn.party_code, ro.current_status_code "
                "FROM vw_tw_ref_org_detail ro "
                "LEFT OUTER JOIN vw_tw_org_committee_detail fn ON ro.group_id = fn.org_group_id "
                "LEFT OUTER JOIN %1 cand ON cand.org_group_id = fn.org_group_id "
                "LEFT OUTER JOIN %2 treas ON treas.org_group_id = fn.org_group_id %3"
                "WHERE %4 %5%6")
                .arg(officers("cnd", true), officers("trs", false), extraJoin, kCurrent,
                     withNrr ? QString() : QStringLiteral("AND fn.comm_type_code <> 'NRR' "), condition);
        // True needs both an empty result from load and a current row, so a search that finds
        // nothing gives False without raising.
        return load(sql, params).isEmpty() && DataReady();
    } catch (...) {
        modErrorMgmt::RaiseError(QString::fromLatin1(operation));
        return false;
    }
}

bool clsOrg::GetDataList(const QString& Filter)
{
    return list("clsOrg_Data.GetDataList", false, QString(), Filter, {}, true);
}

bool clsOrg::GetAffectedDataList(const QString& Filter)
{
    return list("clsOrg_Data.GetAffectedDataList", true, QString(), Filter, {}, true);
}

bool clsOrg::GetAffectedCommitteeDocumentList(const QString& DocumentID)
{
    bool whole = false;
    // Blanks around the number are accepted, but "12.5", "abc" or a number too large for an int
    // return False here, before any query is run.
    const int id = DocumentID.trimmed().toInt(&whole);
    if (!whole)
        return false;
    // The join is an outer one, but the condition on xaod.document_id removes committees without a
    // link to the document. The number travels as parameter $1, and conditionIsFilter keeps its
    // default of false because this text was never registered by SetupFilter.
    return list("clsOrg_Data.GetAffectedCommitteeDocumentList", true,
                QStringLiteral("LEFT OUTER JOIN XRF_AFF_ORG_DOCUMENT xaod ON ro.group_id = xaod.Org_id "),
                QStringLiteral("AND xaod.document_id = $1::integer "), {Value(id)});
}

bool clsOrg::GetCommittee(const QString& Filter)
{
    try {
        filters().require(Filter);
        // Returns fewer columns than list: no officer names, org_id, comm_type_code or
        // current_status_code, so the getters for those have nothing to read after this load. It
        // also puts no condition of its own on the committee type. The filter can follow kCurrent
        // directly because each of its parts begins with AND.
        const QString sql = QStringLiteral("SELECT DISTINCT ro.group_id, ro.id_1, ro.id_2, ro.id_3, ro.id_4, "
                                           "fn.previous_id, fn.org_name, fn.comm_type_desc, fn.inhouse_name, "
                                           "ro.current_status_desc "
                                           "FROM vw_tw_ref_org_detail ro "
                                           "LEFT OUTER JOIN vw_tw_org_committee_detail fn ON ro.group_id = fn.org_group_id "
                                           "WHERE ")
                            + kCurrent + u' ' + Filter;
        return load(sql).isEmpty() && DataReady();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsOrg_Data.GetCommittee"));
        return false;
    }
}

}
