/*
 * Loads the code list that a twList value names and reads its current row through text and date
 * getters. GetData chooses the SQL in one switch, gathers the bound values in a QueryParams and
 * hands both to loadList; most dated lists get their query from inForceQuery, while those put
 * together by hand add the inForce condition themselves. FilterVersionList is a separate way in,
 * for the report versions in force on a given day.
 */
#include "clsLookup_List.h"

#include "modErrorMgmt.h"

#include <QRegularExpression>

namespace TW_Report_Verify_bus {

using tw::Value;
using tw::agency::QueryParams;

// Takes a filter such as 'REC', 'EXP' apart into REC and EXP. The whole text must be quoted codes
// parted by commas; anything else, an empty filter included, gives false and leaves codes empty.
bool parseSectionCodes(const QString& filter, QStringList& codes)
{
    // Blanks around the codes and commas are allowed, but a quote cannot be part of a code, not
    // even doubled: 'a''b' fails because no comma stands between the two quoted pieces.
    static const QRegularExpression list(QStringLiteral("^\\s*'[^']*'(\\s*,\\s*'[^']*')*\\s*$"));
    static const QRegularExpression code(QStringLiteral("'([^']*)'"));
    codes.clear();
    if (!list.match(filter).hasMatch())
        return false;
    // This pattern is not anchored and simply pairs up quotes, so it relies on the check above; a
    // stray quote would shift the pairs.
    for (auto it = code.globalMatch(filter); it.hasNext();)
        codes << it.next().captured(1);
    return true;
}

clsLookup_List::clsLookup_List() = default;

const tw::agency::ClassInfo& clsLookup_List::Info()
{
    static const tw::agency::ClassInfo info{
        QStringLiteral("TW_Report_Verify_bus"), QStringLiteral("clsLookup_List"),
        QStringLiteral("428a5763-3e6e-4a7c-8f70-7101e2bf3d7c"), QStringLiteral("f0c94c63-02e5-4bdc-a37d-79cd67f017e9"),
        {QStringLiteral("28937fed-13b0-4015-a7e9-51d6b70731ad"), QStringLiteral("bb09665a-a9c6-4df6-b163-522e4894d8fe")}};
    return info;
}

// The getters read by column name, so ask only for what the loaded list selects: twL_Elections,
// for instance, brings just code and description.
QString clsLookup_List::Code() const { return readText(QStringLiteral("Code")); }
QString clsLookup_List::Description() const { return readText(QStringLiteral("Description")).trimmed(); }
QString clsLookup_List::Sequence() const { return readText(QStringLiteral("Sequence")); }
QString clsLookup_List::HasBusinessStatement() const { return readText(QStringLiteral("has_business_statement")); }
QString clsLookup_List::HasPaymentNumber() const { return readText(QStringLiteral("has_payment_number")); }
QString clsLookup_List::EffectiveDate() const { return readDate(QStringLiteral("effective_date")); }
QString clsLookup_List::ExpireDate() const { return readDate(QStringLiteral("expire_date")); }
QString clsLookup_List::UpdateDate() const { return readDate(QStringLiteral("update_date")); }
QString clsLookup_List::Abbrev() const { return readText(QStringLiteral("Abbrev")); }
QString clsLookup_List::Section() const { return readText(QStringLiteral("Section")); }
QString clsLookup_List::CountyID() const { return readText(QStringLiteral("County_ID")); }
QString clsLookup_List::Label() const { return readText(QStringLiteral("Label")); }

bool clsLookup_List::GetData(twList List, QDate EffTransDate, int32_t ID, const QString& Filter1, const QString& Filter2)
{
    try {
        // Each list's query is made from its own parts alone; a list without an order of its own
        // comes in the server's order.
        QueryParams p;
        // Builds the query of a table with effective dates: own is the list's extra condition,
        // order its ending. The table name is joined into the SQL as it stands, so it must stay a
        // literal from the switch below. p is captured by reference, so what is bound here reaches
        // loadList.
        auto dated = [&](const char* table, const QString& own = QString(), const QString& order = QString()) {
            return inForceQuery(p, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table), own, EffTransDate,
                                order);
        };
        const QString bySequence = QStringLiteral(" ORDER BY sequence");
        // Each case either fills sql and breaks to the loadList call at the end, or returns
        // through refuseList; a new list must do one or the other.
        QString sql;
        switch (List) {
        case twL_County: sql = dated("LKS_COUNTY"); break;
        case twL_Gender: sql = dated("lks_gender"); break;
        case twL_PhoneLocation: sql = dated("lku_phone_location"); break;
        case twL_ReportGroup: sql = dated("lku_report_group"); break;
        case twL_ReportType: sql = dated("lku_report_type"); break;
        case twL_State: sql = dated("lks_state"); break;
        case twL_Suffix: sql = dated("lku_suffix"); break;
        case twL_ReceiptPayemnt: sql = dated("lks_payment_type"); break;
        case twL_CommitteeType: sql = dated("lks_committee_type"); break;
        case twL_CommitteeLevel: sql = dated("lks_committee_level"); break;
        case twL_SpecificField: sql = dated("lku_specific_field"); break;
        case twL_ExpenditureType: sql = dated("lks_expenditure_type"); break;
        case twL_DeclarationType: sql = dated("lks_declaration_type"); break;
        case twL_DebtType: sql = dated("lks_debt_type"); break;
        case twL_NoteType: sql = dated("lks_note_type"); break;
        case twL_FundType: sql = dated("lks_fund_type"); break;
        case twL_EnteredMethod: sql = dated("lks_entered_method"); break;
        case tWL_AuditType: sql = dated("lks_audit_type"); break;
        case twL_Party: sql = dated("lku_party"); break;
        case twL_Office: sql = dated("lku_office"); break;
        case twL_OrgStatus: sql = dated("lks_org_status"); break;
        case twL_NameType: sql = dated("lks_name_type", QStringLiteral("is_officer_table = 1"), bySequence); break;
        case twL_ReportSubType:
            // Both filters are prefixes: a Filter1 of ab matches the type codes ab and abc. ESCAPE
            // '' makes a backslash an ordinary character, though % and _ in a filter still act as
            // wildcards. DISTINCT folds the copies of a subtype that belongs to several matching
            // group rows, and the st. prefix puts the date test on the subtype.
            sql = QStringLiteral("SELECT DISTINCT st.* FROM lku_report_sub_type st JOIN lku_report_group_type g "
                                 "ON st.code = g.report_sub_type_code WHERE st.type_code LIKE %1 || '%' ESCAPE '' "
                                 "AND g.report_group_code LIKE %2 || '%' ESCAPE '' AND ")
                      .arg(p.bind(Value(Filter1)), p.bind(Value(Filter2)))
                  + inForce(p, EffTransDate, QStringLiteral("st."));
            break;
        case twL_ReceiptTypeInSection:
            sql = dated("lks_receipt_type", QStringLiteral("in_receipt_section = 1"), bySequence);
            break;
        case twL_AccountCode:
            if (ID == -1) {
                // Each link without a report, with each account of its committee (Null without one).
                sql = QStringLiteral("SELECT oa.account_abbr AS code FROM xrf_org_report x "
                                     "LEFT OUTER JOIN ref_org ro ON x.org_id = ro.group_id "
                                     "LEFT OUTER JOIN org_accounts oa ON oa.org_id = ro.group_id "
                                     "WHERE x.report_id IS NULL");
            } else {
                // ID is a report's unique_id while the links carry its group_id, so ref_report is
                // joined to get from one to the other. Several links or accounts may share an
                // abbreviation; DISTINCT gives it once. EffTransDate plays no part in either
                // account query.
                sql = QStringLiteral("SELECT DISTINCT oa.account_abbr AS code FROM org_accounts oa "
                                     "JOIN ref_org ro ON oa.org_group_id = ro.group_id "
                                     "JOIN xrf_org_report x ON x.org_id = ro.group_id "
                                     "JOIN ref_report rr ON x.report_id = rr.group_id "
                                     "WHERE rr.unique_id = %1 AND oa.account_abbr IS NOT NULL AND oa.account_abbr <> ''")
                          .arg(p.bind(Value(ID)));
            }
            break;
        case twL_AdminSupportType: sql = dated("lks_support_item_type", QString(), bySequence); break;
        case twL_CommitteeLevelNoFed: sql = dated("lks_committee_level", QStringLiteral("code <> 'f'")); break;
        case twL_Users:
            sql = usersQuery();
            break;
        case twL_TransactionType: sql = dated("lks_trans_type", QStringLiteral("group_code = 'rpt'")); break;
        case twL_ReportVersion:
            sql = dated("lks_report_version", QString(), QStringLiteral(" ORDER BY sequence DESC"));
            break;
        case twL_ReceiptTypeNotInSection:
            sql = dated("lks_receipt_type", QStringLiteral("in_receipt_section = 0"), bySequence);
            break;
        case twL_GiftType: sql = dated("lks_expenditure_type", QStringLiteral("is_gift_type = 1")); break;
        case twL_EnterProcess: sql = dated("lks_enter_process", QStringLiteral("allow_report_entry = 1")); break;
        case twL_IndExpTypes: sql = dated("lks_name_type", QStringLiteral("is_ind_exp = 1")); break;
        case twL_ElecOfficeList:
            // The "n" offices whatever their dates, and the council row while any office is in force.
            sql = QStringLiteral("SELECT * FROM lku_office WHERE code LIKE 'n%' ESCAPE '' UNION ALL "
                                 "SELECT 'COS', 'State Executive Council', 'S', 0, 0, 2, 0, '1/1/80', NULL, 0, "
                                 "localtimestamp WHERE EXISTS (SELECT 1 FROM lku_office WHERE ")
                  + inForce(p, EffTransDate) + u')';
            break;
        case twL_ElecCouncilTypes: sql = dated("lku_office", QStringLiteral("is_council_of_state = 1")); break;
        case twL_ElecElectionType:
            // Election types come whatever their dates, except pr2; the date test applies only to
            // the office row appended as a further type. Its values must line up with the columns
            // of lks_election_type.
            sql = QStringLiteral("SELECT * FROM lks_election_type WHERE code <> 'pr2' UNION ALL "
                                 "SELECT code, description, 30, 0, NULL, '1/1/80', NULL, localtimestamp "
                                 "FROM lku_office WHERE code = 'oth' AND ")
                  + inForce(p, EffTransDate);
            break;
        case twL_TransType:
            sql = dated("lks_report_section", QStringLiteral("code IN ('rec', 'exp', 'dbt', 'trn')"), bySequence);
            break;
        case twL_TransSubType: {
            QStringList sections;
            if (!parseSectionCodes(Filter1, sections))
                return refuseList();   // not a list of quoted codes: nothing reaches the SQL
            // Stacks three type tables under a section label. The cast in the first branch gives
            // section the citext type in all three, and description fills the abbrev column for
            // debt types so that the branches match. num sorts before sequence, so a filter of
            // 'DBT', 'REC' still lists the receipt types first.
            sql = QStringLiteral("SELECT * FROM (SELECT 'REC'::citext AS section, code, description, abbrev, 1 AS num, "
                                 "sequence FROM lks_receipt_type WHERE in_receipt_section = 1 UNION ALL "
                                 "SELECT 'EXP', code, description, abbrev, 2, sequence FROM lks_expenditure_type "
                                 "UNION ALL SELECT 'DBT', code, description, description, 3, sequence FROM lks_debt_type) "
                                 "types WHERE section IN (%1) ORDER BY num, sequence")
                      .arg(p.bindAll(sections));
            break;
        }
        case twL_ReportYear:
            // PostgreSQL puts nulls first in a descending order; without NULLS LAST a report with
            // no year would head the list.
            sql = QStringLiteral("SELECT DISTINCT report_year AS code, report_year AS description FROM ref_report "
                                 "ORDER BY 1 DESC NULLS LAST");
            break;
        case twL_FamilyMember: sql = dated("lku_family_member", QString(), bySequence); break;
        case twL_VoterMatchStatus: sql = dated("lks_voter_match_status", QString(), bySequence); break;
        case twL_PurposeType: sql = dated("lks_purpose_type", QString(), bySequence); break;
        case twL_SourceExplanationType: sql = dated("lku_source_explanation_type", QString(), bySequence); break;
        case twL_Municipality: sql = QStringLiteral("SELECT * FROM sp_TW_ss_municipality_list()"); break;
        case twL_Elections:
            // Sorted by the date column, not by the text shown: as MM/DD/YYYY text, 12/01/2019
            // would come ahead of 11/05/2020.
            sql = QStringLiteral("SELECT to_char(election_date, 'MM/DD/YYYY') AS code, "
                                 "to_char(election_date, 'MM/DD/YYYY') AS description FROM ref_election "
                                 "ORDER BY election_date DESC");
            break;
        case twL_TimeLength: sql = QStringLiteral("SELECT * FROM lks_time_length ORDER BY sequence"); break;
        default:
            return refuseList();   // twL_None, or no list of this library
        }
        // The placeholders in sql refer to the values held in p, so the two must travel together.
        return loadList(sql, p);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsLookupList.GetData"));
        return false;
    }
}

// Lists the report versions, highest sequence first. With a BeginDate the start counts and the
// expiry does not: for 2024-07-01, a version effective that day is listed and one expiring that
// day is not. An empty BeginDate lists them whatever their dates.
bool clsLookup_List::FilterVersionList(const QString& BeginDate)
{
    try {
        QueryParams p;
        QString sql = QStringLiteral("SELECT * FROM lks_report_version ");
        if (!BeginDate.isEmpty()) {
            // Bound once and used twice: arg puts the same placeholder in both places where %1
            // stands. The cast makes the server compare dates rather than text.
            const QString d = p.bind(Value(BeginDate)) + QStringLiteral("::date");
            sql += QStringLiteral("WHERE effective_date <= %1 AND (expire_date > %1 OR expire_date IS NULL) ").arg(d);
        }
        return loadList(sql + QStringLiteral("ORDER BY sequence DESC"), p);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsLookupList.FilterVersionList"));
        return false;
    }
}

}
