/*
 * Builds one SQL query for the list the caller picks, loads its rows, and lets the getters read
 * the current one. GetData is the entry point: a switch writes the query, binding the caller's
 * filter values into a parameter set, and loadList runs the two together. Queries made through the
 * plain helper are also narrowed to the effective date. The getters and the header's lookups by
 * code read whatever the last load returned, so GetData has to come first.
 */
#include "clsLookup_List.h"

#include "modErrorMgmt.h"

namespace TW_document_bus {

using tw::Value;
using tw::agency::QueryParams;

clsLookup_List::clsLookup_List() = default;

const tw::agency::ClassInfo& clsLookup_List::Info()
{
    static const tw::agency::ClassInfo info{QStringLiteral("TW_document_bus"), QStringLiteral("clsLookup_List"),
                                            QStringLiteral("7a228b55-f0dd-407b-a9b0-2712fc2534c3"),
                                            QStringLiteral("57da18a5-a7bc-4a5f-b99d-f4634bb529f4"),
                                            {}};
    return info;
}

// Every getter names a column of the loaded query, and not every list returns them all: the
// officer-name list has only code and description, and the county list has no date columns.
QString clsLookup_List::Code() const { return readText(QStringLiteral("Code")); }
QString clsLookup_List::Description() const { return readText(QStringLiteral("Description")); }
QString clsLookup_List::Sequence() const { return readText(QStringLiteral("Sequence")); }
QString clsLookup_List::EffectiveDate() const { return readDate(QStringLiteral("effective_date")); }
QString clsLookup_List::ExpireDate() const { return readDate(QStringLiteral("expire_date")); }
QString clsLookup_List::UpdateDate() const { return readDate(QStringLiteral("update_date")); }

bool clsLookup_List::GetData(twList List, QDate EffTransDate, int32_t, const QString& Filter1, const QString& Filter2)
{
    try {
        // Each list's query is made from its own parts alone.
        QueryParams p;
        const QString byDefault = QStringLiteral(" ORDER BY sequence, description");
        // Captures p by reference, so a value bound for the list's own condition and whatever
        // inForceQuery binds end up in the one set given to loadList.
        auto plain = [&](const char* table, const QString& extraColumns = QString(), const QString& own = QString(),
                         const QString& order = QStringLiteral(" ORDER BY sequence, description")) {
            return inForceQuery(p, QStringLiteral("SELECT *%1 FROM %2").arg(extraColumns, QString::fromLatin1(table)),
                                own, EffTransDate, order);
        };
        QString sql;
        switch (List) {
        case twL_DeliveryMethod:
            // The quoted aliases matter: GetLink in the header looks for a column called Link, so
            // renaming one here breaks that lookup.
            sql = plain("lks_delivery_method", QStringLiteral(", date_name AS \"Link\", reason_name AS \"Reason\""));
            break;
        case twL_DocumentType:
            sql = plain("lks_document_type",
                        QStringLiteral(", has_subset AS \"BitCheck\", CAST(has_subset AS varchar(2)) AS \"Link\""));
            break;
        case twL_DocumentReason:
            sql = plain("lks_document_reason", QString(), QStringLiteral("group_code = ") + p.bind(Value(Filter1)));
            break;
        case twL_ReportVersion:
            // Skips plain, so EffTransDate has no effect and every version is listed.
            sql = QStringLiteral("SELECT * FROM lks_report_version") + byDefault;
            break;
        case twL_CommitteeType: sql = plain("lks_committee_type", QString(), QStringLiteral("code <> 'NRR'")); break;
        case twL_NameType: sql = plain("lks_name_type"); break;
        case twL_CommitteeLevel: sql = plain("lks_committee_level"); break;
        case twL_OrgStatus: sql = plain("lks_org_status"); break;
        case twL_Office: sql = plain("lku_office"); break;
        case twL_Party: sql = plain("lku_party", QString(), QString(), QStringLiteral(" ORDER BY sequence")); break;
        case twL_DocumentSubType:
            // A prefix match: Filter1 "AB" finds sub types whose doc_type_code is "AB" or "ABC",
            // but not "CAB".
            sql = plain("lku_document_sub_type", QString(),
                        QStringLiteral("doc_type_code LIKE %1 || '%' ESCAPE ''").arg(p.bind(Value(Filter1))),
                        QStringLiteral(" ORDER BY description"));
            break;
        case twL_Users:
            sql = usersQuery();
            break;
        case twL_OfficerType:
            sql = plain("lks_name_type", QString(), QStringLiteral("is_officer = 1 OR code = 'CND'"));
            break;
        case twL_OfficerName:
            // The rtrim drops the blank left by a missing middle name: "Ann", none, "Lee" gives
            // "Ann Lee". An officer without an address row still appears, with a blank
            // description. Filter1 must read as a number, or the cast fails the query.
            sql = QStringLiteral(
                      "SELECT oo.group_id AS code, rtrim(coalesce(na.first_name, '') || ' ' || "
                      "coalesce(na.middle_name, '')) || ' ' || coalesce(na.last_name, '') AS description "
                      "FROM VW_TW_ORG_Officers_Ref_Current oo LEFT OUTER JOIN org_name_address na "
                      "ON oo.entity_id = na.unique_id WHERE oo.org_group_id = %1::numeric AND oo.name_type_code = %2")
                      .arg(p.bind(Value(Filter1)), p.bind(Value(Filter2)));
            break;
        case twL_ReportSubType:
            // With an empty Filter1 no condition is added and both scheduled and unscheduled sub
            // types are listed.
            sql = plain("lku_report_sub_type", QString(),
                        Filter1.isEmpty() ? QString()
                                          : QStringLiteral("is_scheduled = %1::numeric").arg(p.bind(Value(Filter1))));
            break;
        // The same table as twL_CommitteeType, but keeping the 'NRR' row.
        case twL_AffCommitteeType: sql = plain("lks_committee_type"); break;
        case twL_Penalty_Appeal_Decision: sql = plain("lks_penalty_appeal_decision"); break;
        case twL_County:
            // The UNION adds a 'STA' row for the whole state. ORDER BY 3 sorts on Brenik_id, where
            // that row has 0, so it comes ahead of counties with positive numbers.
            sql = QStringLiteral("SELECT code AS \"Code\", description AS \"Description\", brenik_id AS \"Brenik_id\", "
                                 "sequence AS \"Sequence\" FROM LKS_COUNTY "
                                 "UNION SELECT 'STA', 'State', 0, 0 ORDER BY 3");
            break;
        default:
            return refuseList();   // twL_None, or no list of this library
        }
        return loadList(sql, p);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsLookupList.GetData"));
        return false;
    }
}

}
