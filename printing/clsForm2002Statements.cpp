// The 2003 forms that only the blank forms reach: the organisation statements and their further
// pages, the independent expenditure and 48-hour notices, the committee forms and the loan forms.
// A blank variant selects a null for each column its template takes, named as the filled form
// names it, from a row that is never there (key 0), or, for the committee forms, from the
// committee itself.
#include "clsForm2002.h"

#include "Clock.h"
#include "DateText.h"
#include "modCommitteeSQL.h"

namespace {

// The number ends in a blank so that the next piece of SQL can follow at once: 42 gives "42 ". A
// key below 1 is not caught here; the builders that use it return before this call when the
// committee or item is missing.
QString id(long key) { return QString::number(key) + u' '; }

// A name as the forms print it: an organisation's name, or first, middle and last name and suffix
// with single blanks between the parts there are. No comma follows it.
QString fullName(const QString& alias, const char* as)
{
    // Each join is trimmed on the right, which drops the blank a missing part leaves: Ann, no
    // middle name, Lee becomes "Ann Lee". The outer ltrim drops the blank in front when the first
    // name is missing. The alias goes in with its dot, at each %1, so NI2 reads NI2.is_org,
    // NI2.org_name and so on. The caller adds the separator after the name.
    const QString a = alias + u'.';
    return QStringLiteral("iif(%1is_org = true, %1org_name, ltrim(rtrim(jcat(rtrim(jcat(rtrim(jcat(%1first_name, ' ', "
                          "%1middle_name)), ' ', %1last_name)), ' ', %1suffix_code)))) AS %2")
        .arg(a, QLatin1String(as));
}

// The mailing zip, with "-" and the four-digit extension when there is one.
const QString kFullZip = QStringLiteral("jcat(ni2.m_zip, iif(ni2.m_zip_plus_4 is null, '', '-'), ni2.m_zip_plus_4) AS full_zip, ");
// The work phone: "(aaa) nnn-nnnn".
const QString kFullPhone = QStringLiteral(
    "jcat(iif(ni2.w_area_code is null, '', '('), ni2.w_area_code, iif(ni2.w_area_code is null, '', ') '), "
    "substr(ni2.w_phone_number,1,3), iif(ni2.w_phone_number is null,'','-'), substr(ni2.w_phone_number,4,4)) AS full_phone, ");

// The now of a filled form as a date literal.
QString nowLiteral() { return u'\'' + tw::datetext::storage(tw::clock().now()) + u'\''; }

// The statement's column blocks.
const QString kCommitteeBlock = QStringLiteral(
    "IsAmendment, IDNumber, CommitteeName, CommitteeStreet1, CommitteeStreet2, CommitteeCity, CommitteeState, "
    "CommitteeZip, CommitteePhone, CommitteePhoneExt, OrganizeDate, ");
// This block ends without a comma or a blank because its users close it differently: the 2100
// statements add the stored CertDate, while form 4000 adds a cert_date of its own.
const QString kOfficerBlockNoCert = QStringLiteral(
    "TreasurerName, TreasurerStreet1, TreasurerStreet2, TreasurerCity, TreasurerState, TreasurerZip, TreasurerPhone, "
    "TreasurerPhoneExt, TreasurerEmail, CustodianName, CustodianStreet1, CustodianStreet2, CustodianCity, "
    "CustodianState, CustodianZip, CustodianPhone, CustodianPhoneExt, CustodianEmail, AssistantAmendCode, "
    "AssistantName, AssistantStreet1, AssistantStreet2, AssistantCity, AssistantState, AssistantZip, AssistantPhone, "
    "AssistantPhoneExt, AssistantEmail, AccountAmendCode, FinName, Purpose, AccountCode, AccountType");
// This is built from the block above when the program starts. Constants of one source file are
// initialised in the order they are written, so this one has to stay below it, or it would be
// built from an empty text.
const QString kOfficerBlock = kOfficerBlockNoCert + QStringLiteral(", CertDate ");

// The committee forms' columns.
const QString kTreasurerAndCandidate = QStringLiteral(
    "committee_id, candidate_full_name, treasurer_full_name, m_address1, m_address2, m_city, m_state, full_zip, "
    "full_phone, w_extension");

// Forms 2110 and 4010 share this list. It ends in a comma because FurtherPages puts the
// certification date straight after it.
const QString kAssistantsAndAccounts = QStringLiteral(
    "page_current, page_max, assistant_amendment_code, assistant_name, assistant_street1, assistant_street2, "
    "assistant_city, assistant_state, assistant_zip, assistant_phone, assistant_phone_ext, assistant_email, "
    "account_amendment_code, fin_name, purpose, account_code, account_type_desc, ");

// The blank rows of form 3500's two parts and of the loan forms select their nulls from here. The
// text stops after the equals sign, so a key has to follow.
const QString kCover = QStringLiteral("FROM \"2002_Report_Cover\" WHERE report_id = ");

// The committee forms' join to their candidates current on the day (XX, with `columns` and the
// candidate's name), and the filter to the committee's treasurer current on it (CO2).
QString CandidateAndTreasurer(const QString& columns, const QString& day, long committee)
{
    // The begin date counts and the end date does not: an officer from 1 March to 1 June is
    // current on 31 May but not on 1 June, when a successor starting that day takes over. The
    // candidate's date tests stay inside the subquery, so a committee without a current candidate
    // keeps its row with a null name. The treasurer's tests are in the outer WHERE, so without a
    // current treasurer there is no row. `columns` must select CO1.committee_id, which the join
    // needs, and end in a comma; the caller's FROM must bring in CO2.
    return QStringLiteral("LEFT OUTER JOIN ( SELECT ") + columns + fullName(QStringLiteral("NI1"), "candidate_full_name")
           + QStringLiteral(" FROM comm_officer CO1 LEFT OUTER JOIN name_info NI1 ON CO1.name_id = NI1.unique_id ")
           + QStringLiteral("WHERE CO1.name_code = 'CND' ") + QStringLiteral("AND (CO1.begin_date is null OR CO1.begin_date <= ")
           + day + QStringLiteral(") AND (CO1.end_Date is null OR CO1.end_Date > ") + day
           + QStringLiteral(")) as XX ON XX.committee_id = CO2.committee_id ")
           + QStringLiteral("WHERE CO2.committee_id = ") + id(committee) + QStringLiteral("AND CO2.name_code = 'TRS' ")
           + QStringLiteral("AND (CO2.begin_date is null OR CO2.begin_date <= ") + day
           + QStringLiteral(") AND (CO2.end_Date is null OR CO2.end_Date > ") + day + QStringLiteral(") ");
}

}

// The committee forms take this into a local `day` after their checks for a missing committee and
// a blank form, because the blank queries hold no date. The same text then goes into each date
// comparison of the query.
QString clsForm2002::TheDay() const
{
    return modCommitteeSQL::SqlValue(tw::datetext::vbText(EffectiveDate()), QString());
}

// ---- organisation statements -------------------------------------------------------------------

QString clsForm2002::Statement(const char* builder, const QString& populatedColumns, const QString& blankColumns)
{
    return BuildKeyed(builder, OrgID(), [&]() -> QString {
        // FROM is added without a blank before it, so `populatedColumns` has to end in one. Both
        // lists must name the same columns in the same order, since the template reads the blank
        // and the filled form alike.
        return QStringLiteral("SELECT ") + (PopulateReportWithData() ? populatedColumns : NullsNamed(blankColumns))
               + QStringLiteral("FROM \"2002_SoO_Cover\" WHERE org_id = ") + Key(OrgID());
    });
}

QString clsForm2002::GetFormSQL_2100A()
{
    // The candidate's columns stand between the committee and the officers. The table's columns
    // already have the names the form uses, so one list serves both as the filled SELECT and as
    // the names of the blank form's nulls. The four statements that follow work the same way.
    const QString columns = kCommitteeBlock
                            + QStringLiteral("IsPrimaryCommittee, CandidateIDNumber, CandidateName, CandidateStreet1, "
                                             "CandidateStreet2, CandidateCity, CandidateState, CandidateZip, Party, "
                                             "OfficeSought, Jurisdiction, ")
                            + kOfficerBlock;
    return Statement("GetFormSQL_2100A", columns, columns);
}

QString clsForm2002::GetFormSQL_2100B()
{
    // Two candidates share one row, told apart by the 1 or 2 in their column names.
    // PrecentageShare1 and PrecentageShare2 are spelled as the query asks the table for them;
    // changing the spelling here alone would select a different column.
    const QString columns = kCommitteeBlock
                            + QStringLiteral("IsPrimaryCommittee, IsFundraiserCommittee, EventName, EventLocation, "
                                             "Candidate1IDNumber, Candidate1Name, Candidate1Street1, Candidate1Street2, "
                                             "Candidate1City, Candidate1State, Candidate1Zip, Party1, OfficeSought1, "
                                             "Jurisdiction1, PrecentageShare1, "
                                             "Candidate2IDNumber, Candidate2Name, Candidate2Street1, Candidate2Street2, "
                                             "Candidate2City, Candidate2State, Candidate2Zip, Party2, OfficeSought2, "
                                             "Jurisdiction2, PrecentageShare2, ")
                            + kOfficerBlock;
    return Statement("GetFormSQL_2100B", columns, columns);
}

QString clsForm2002::GetFormSQL_2100C()
{
    const QString columns = kCommitteeBlock + QStringLiteral("PartyType, PartyName, ") + kOfficerBlock;
    return Statement("GetFormSQL_2100C", columns, columns);
}

QString clsForm2002::GetFormSQL_2100D()
{
    // The connected organisation's columns here are like those of form 4000, but that form also
    // takes a FederalIDNumber and a ConnectedOrgType and has them in another order, so the two
    // lists are kept apart.
    const QString columns = kCommitteeBlock
                            + QStringLiteral("CategoryCode, PACType, PACTypeDefinition, MemberDefinition, ConnectedOrgName, "
                                             "ConnectedOrgStreet1, ConnectedOrgStreet2, ConnectedOrgCity, "
                                             "ConnectedOrgState, ConnectedOrgZip, ConnectedOrgPhone, "
                                             "ConnectedOrgPhoneExt, ConnectedOrgRelation, ")
                            + kOfficerBlock;
    return Statement("GetFormSQL_2100D", columns, columns);
}

QString clsForm2002::GetFormSQL_2100E()
{
    const QString columns = kCommitteeBlock + QStringLiteral("ReferendumName, ReferendumDate, DeclarationCode, ") + kOfficerBlock;
    return Statement("GetFormSQL_2100E", columns, columns);
}

// The federal statement: the name before the ID, the connected organisation, and the day it is
// printed as its certification date.
QString clsForm2002::GetFormSQL_4000()
{
    // The common committee block cannot be used here, because it puts IDNumber before
    // CommitteeName. The list is left open at its end so that the two modes can each add their own
    // certification date.
    const QString columns = QStringLiteral("IsAmendment, CommitteeName, IDNumber, CommitteeStreet1, CommitteeStreet2, "
                                           "CommitteeCity, CommitteeState, CommitteeZip, CommitteePhone, CommitteePhoneExt, "
                                           "OrganizeDate, ConnectedOrgName, FederalIDNumber, ConnectedOrgStreet1, "
                                           "ConnectedOrgStreet2, ConnectedOrgCity, ConnectedOrgState, ConnectedOrgZip, "
                                           "ConnectedOrgPhone, ConnectedOrgPhoneExt, ConnectedOrgRelation, ConnectedOrgType, ")
                            + kOfficerBlockNoCert;
    // Both lists end in cert_date, so the column keeps its place and name in either mode. The
    // filled form gets the date as a literal fixed when the SQL is built, not when it is run; the
    // blank form gets a null.
    return Statement("GetFormSQL_4000", columns + QStringLiteral(", ") + nowLiteral() + QStringLiteral(" AS cert_date "),
                     columns + QStringLiteral(", cert_date"));
}

QString clsForm2002::FurtherPages(const char* builder, const QString& columns, const QString& from, const QString& certDate)
{
    // Unlike Statement, this selects the same real columns in both modes. Only the key and the
    // certification date tell a blank form from a filled one.
    return BuildKeyed(builder, OrgID(), [&]() -> QString {
        // The pieces are joined as they come: `columns` has to end in a comma, and `certDate` and
        // `from` in a blank. With a null date the list closes with "Null as cert_date FROM ...".
        return QStringLiteral("SELECT ") + columns + certDate + QStringLiteral("as cert_date ") + from
               + QStringLiteral("WHERE org_id = ") + Key(OrgID());
    });
}

QString clsForm2002::GetFormSQL_2110()
{
    // The date is chosen here and handed over as finished SQL, either the quoted literal of now or
    // the word Null, each with the blank that FurtherPages needs after it.
    return FurtherPages("GetFormSQL_2110", kAssistantsAndAccounts, QStringLiteral("FROM \"2002_SoO_Cover_Extra\" "),
                        PopulateReportWithData() ? nowLiteral() + u' ' : QStringLiteral("Null "));
}

QString clsForm2002::GetFormSQL_2120()
{
    // A row carries a fund with its manager and an account, and the page numbers come first as on
    // the other further pages. The list ends in a comma for the date that follows.
    return FurtherPages("GetFormSQL_2120",
                        QStringLiteral("page_current, page_max, fund_name, fund_tav_id, fund_type_code, fund_other_desc, "
                                       "manager_type_code, manager_name, account_amendment_code, fin_name, purpose, "
                                       "account_code, account_type_desc, "),
                        QStringLiteral("FROM \"2002_SoO_Fund\" "),
                        PopulateReportWithData() ? nowLiteral() + u' ' : QStringLiteral("Null "));
}

QString clsForm2002::GetFormSQL_2130()
{
    QString columns = QStringLiteral("page_current, page_max, ");
    // Each pass writes one candidate's twelve columns, with the number put in at each %1: the
    // first gives candidate1_name, party_desc1 and share1, the second the same names with 2. The
    // text ends in a comma, so the passes can follow each other and the date can follow the last.
    for (const char* n : {"1", "2"})
        columns += QStringLiteral("candidate%1_amendment_code, candidate%1_name, candidate%1_street1, candidate%1_street2, "
                                  "candidate%1_city, candidate%1_state, candidate%1_zip, candidate%1_id, party_desc%1, "
                                  "share%1, office_desc%1, jurisdiction%1, ")
                       .arg(QLatin1String(n));
    return FurtherPages("GetFormSQL_2130", columns, QStringLiteral("FROM \"2002_SoO_Cover_Candidate\" "),
                        PopulateReportWithData() ? nowLiteral() + u' ' : QStringLiteral("Null "));
}

QString clsForm2002::GetFormSQL_4010()
{
    // The table and the columns are those of form 2110; the two queries differ in the builder's
    // name alone.
    return FurtherPages("GetFormSQL_4010", kAssistantsAndAccounts, QStringLiteral("FROM \"2002_SoO_Cover_Extra\" "),
                        PopulateReportWithData() ? nowLiteral() + u' ' : QStringLiteral("null "));
}

// ---- notices -------------------------------------------------------------------------------------

// One row per entry of the report, every column but the first empty: the notice is filled in by
// hand. The columns are named is_entry, entry_1, ... entry_n.
QString clsForm2002::Notice(const char* builder, int entries, const QString& from)
{
    return BuildKeyed(builder, ReportID(), [&]() -> QString {
        QStringList names;
        // Counting starts at 1, so 76 entries give entry_1 to entry_76. These names are what the
        // template binds to, and the flag in front of them makes 77 columns.
        for (int i = 1; i <= entries; ++i)
            names << QStringLiteral("entry_%1").arg(i);
        // The entries are null on the filled form too. The table decides how many rows come out,
        // not what is in them.
        QString sql = QStringLiteral("SELECT true AS is_entry, ") + NullsNamed(names.join(QStringLiteral(", "))) + from
                      + QStringLiteral("WHERE report_id = ") + Key(ReportID());
        // Only the filled notice drops deleted entries and sorts the rest by order_number. The
        // condition can be added directly because the text of Key ends in a blank.
        if (PopulateReportWithData())
            sql += QStringLiteral("AND delete_flag = false ORDER BY order_number ");
        return sql;
    });
}

// The counts 76 and 60 are the number of entry columns each template takes. Changing one without
// its template leaves names that are not read or not found.
QString clsForm2002::GetFormSQL_2210() { return Notice("GetFormSQL_2210", 76, QStringLiteral("FROM \"2002_Ind_Exp_Report\"  ")); }
QString clsForm2002::GetFormSQL_2220() { return Notice("GetFormSQL_2220", 60, QStringLiteral("FROM \"2002_48_Hour_Notice\"  ")); }

// ---- committee forms -----------------------------------------------------------------------------

// The committee's treasurer and candidate current on the effective date: one row per pair. Blank,
// one row of the committee itself. Both need the committee.
QString clsForm2002::TreasurerAndCandidate(const char* builder)
{
    return Build(builder, [&]() -> QString {
        // This check comes before the one for a blank form, because the blank query is keyed on
        // the committee as well. Without a committee the query text is empty.
        if (OrgID() < 1)
            return {};
        // The nulls come from the committee's own record instead of a report's, so a committee
        // that Comm_info does not hold gives no row even on a blank form.
        if (!PopulateReportWithData())
            return QStringLiteral("SELECT ") + NullsNamed(kTreasurerAndCandidate) + QStringLiteral("FROM Comm_info WHERE unique_id = ")
                   + id(OrgID());
        const QString day = TheDay();
        // The columns have to stay in the order of kTreasurerAndCandidate, which names the blank
        // row. The zip and phone pieces end in a comma, so another column must follow them;
        // w_extension closes the list. A committee with one current treasurer and two current
        // candidates gives two rows, with the treasurer's address on both.
        return QStringLiteral("SELECT CO2.committee_id, XX.candidate_full_name, ") + fullName(QStringLiteral("NI2"), "treasurer_full_name")
               + QStringLiteral(", NI2.m_address1, NI2.m_address2, NI2.m_city, NI2.m_state, ") + kFullZip + kFullPhone
               + QStringLiteral("ni2.w_extension ")
               + QStringLiteral("FROM (comm_officer CO2 LEFT OUTER JOIN name_info NI2 ON CO2.name_id = NI2.unique_id) ")
               + CandidateAndTreasurer(QStringLiteral("CO1.committee_id, "), day, OrgID());
    });
}

// Six forms share this one query and differ in the builder's name alone, so a change to
// TreasurerAndCandidate reaches all of them. Forms 3500 and 3800 have queries of their own.
QString clsForm2002::GetFormSQL_3100() { return TreasurerAndCandidate("GetFormSQL_3100"); }
QString clsForm2002::GetFormSQL_3200() { return TreasurerAndCandidate("GetFormSQL_3200"); }
QString clsForm2002::GetFormSQL_3300() { return TreasurerAndCandidate("GetFormSQL_3300"); }
QString clsForm2002::GetFormSQL_3400() { return TreasurerAndCandidate("GetFormSQL_3400"); }
QString clsForm2002::GetFormSQL_3600() { return TreasurerAndCandidate("GetFormSQL_3600"); }
QString clsForm2002::GetFormSQL_3700() { return TreasurerAndCandidate("GetFormSQL_3700"); }

QString clsForm2002::GetFormSQL_3800()
{
    return Build("GetFormSQL_3800", [&]() -> QString {
        if (OrgID() < 1)
            return {};
        // These twelve names match the filled SELECT below one for one, including the column
        // `unused`, which is null in both modes and holds the last place.
        if (!PopulateReportWithData())
            return QStringLiteral("SELECT ")
                   + NullsNamed(QStringLiteral("committee_id, candidate_full_name, m_address1, m_address2, m_city, m_state, "
                                               "full_zip, office_desc, treasurer_full_name, comm_name, cand_id, unused"))
                   + QStringLiteral("FROM Comm_info WHERE unique_id = ") + id(OrgID());
        const QString day = TheDay();
        // The query starts from comm_info because the form also takes the committee's name and
        // office. The address is the treasurer's, and the candidate's cand_id is passed through
        // the subquery's columns. Although the joins are outer ones, the treasurer conditions in
        // the WHERE still leave out a committee without a current treasurer.
        return QStringLiteral("SELECT CI.unique_id AS committee_id, XX.candidate_full_name, NI2.m_address1, NI2.m_address2, "
                              "NI2.m_city, NI2.m_state, ")
               + kFullZip + QStringLiteral("CI.office_desc, ") + fullName(QStringLiteral("NI2"), "treasurer_full_name")
               + QStringLiteral(", CI.comm_name, XX.cand_id, null AS unused ")
               + QStringLiteral("FROM ((comm_info CI LEFT OUTER JOIN comm_officer CO2 ON CI.unique_id = CO2.committee_id) ")
               + QStringLiteral("LEFT OUTER JOIN name_info NI2 ON CO2.name_id = NI2.unique_id) ")
               + CandidateAndTreasurer(QStringLiteral("CO1.committee_id, CO1.cand_id, "), day, OrgID());
    });
}

// The committee, the constant 1 that prints the main page and the number of accounts open on the
// effective date, which prints the further accounts' page.
QString clsForm2002::GetFormSQL_3500()
{
    return Build("GetFormSQL_3500", [&]() -> QString {
        if (OrgID() < 1)
            return {};
        // Both counters are 1 here, so the blank form gets its main page and its accounts page
        // without any account being counted.
        if (!PopulateReportWithData())
            return QStringLiteral("SELECT null AS committee_id, 1 AS main_page, 1 AS account_total FROM Comm_info WHERE unique_id = ")
                   + id(OrgID());
        const QString day = TheDay();
        // An account closed on the effective date still counts, since the close date is tested
        // with >=, while an officer whose term ends that day does not. The accounts are counted
        // per committee before the join, so the committee stays one row. With no open account the
        // total is null, not 0, because the subquery then has no row to join.
        return QStringLiteral("SELECT CI.unique_id AS committee_id, 1 AS main_page, XX.account_total FROM comm_info CI "
                              "LEFT OUTER JOIN ( ")
               + QStringLiteral("SELECT committee_id, count(*) AS account_total FROM Comm_Account ")
               + QStringLiteral("WHERE (open_date is null OR open_date <= ") + day
               + QStringLiteral(") AND (close_date is null OR close_date >= ") + day
               + QStringLiteral(") GROUP BY committee_id) as XX ON XX.committee_id = CI.unique_id ")
               + QStringLiteral("WHERE CI.unique_id = ") + id(OrgID());
    });
}

QString clsForm2002::GetFormSQL_3500_Main()
{
    return Build("GetFormSQL_3500_Main", [&]() -> QString {
        // Only the blank form has a query here; a filled one gets an empty text. No committee is
        // asked for, as the nulls are keyed on the report.
        if (PopulateReportWithData())
            return {};
        return QStringLiteral("SELECT ")
               + NullsNamed(QStringLiteral("is_amendment, comm_name, tav_id, comm_street1, comm_street2, comm_city, comm_state, "
                                           "comm_zip, comm_phone, comm_phone_ext, treasurer_name, treasurer_street1, "
                                           "treasurer_city, treasurer_state, treasurer_zip, fin_name1, fin_street1, fin_city1, "
                                           "fin_state1, fin_zip1, account_code1, account_type1, purpose1, fin_name2, fin_street2, "
                                           "fin_city2, fin_state2, fin_zip2, account_code2"))
               + kCover + Key(ReportID());
    });
}

// Fifteen empty account lines.
QString clsForm2002::GetFormSQL_3500_Sub()
{
    return Build("GetFormSQL_3500_Sub", [&]() -> QString {
        // As with the main page, the filled form gets an empty text.
        if (PopulateReportWithData())
            return {};
        const QString one = QStringLiteral("SELECT ")
                            + NullsNamed(QStringLiteral("fin_name, street1, city, state, zip, account_code, account_type, "
                                                        "purpose, open_date, close_date, balance"))
                            + kCover + Key(ReportID());
        // The text starts with one SELECT and the loop, counting from 1 to 14, adds fourteen more,
        // which makes fifteen. It has to be UNION ALL: a plain UNION would merge the rows, which
        // are all alike, into one.
        QString sql = one;
        for (int i = 1; i < 15; ++i)
            sql += QStringLiteral("UNION ALL ") + one;
        return sql;
    });
}

// ---- loan forms ----------------------------------------------------------------------------------

QString clsForm2002::Loan(const char* builder, const QString& populatedColumns, const QString& blankColumns)
{
    return Build(builder, [&]() -> QString {
        // The section type is checked first, so a blank loan form needs a known one too, although
        // its query does not use it.
        if (!ItemSection::IsKnown(ItemSectionType()))
            return {};
        if (!PopulateReportWithData())
            return QStringLiteral("SELECT ") + NullsNamed(blankColumns) + kCover + Key(ReportID());
        // This check comes after the blank form's return, so a blank loan form needs neither a
        // committee nor an item. A filled one needs both.
        if (OrgID() < 1 || ItemID() < 1)
            return {};
        // The item has to belong to the committee: the receipt is joined on the committee and then
        // picked by its own key, so another committee's ItemID gives no row. The lender is joined
        // loosely, and a receipt without a name record still prints, with a null lender.
        // `populatedColumns` has to end in a blank.
        return QStringLiteral("SELECT ") + populatedColumns
               + QStringLiteral("FROM (Comm_info CI LEFT OUTER JOIN Receipts R ON CI.unique_id = R.committee_id) ")
               + QStringLiteral("LEFT OUTER JOIN Name_info RN ON R.name_id = RN.unique_id ")
               + QStringLiteral("WHERE CI.unique_id = ") + id(OrgID()) + QStringLiteral("AND R.unique_id = ") + id(ItemID());
    });
}

// No table holds a loan's endorsers as one text: the column is empty.
QString clsForm2002::GetFormSQL_6100()
{
    return Loan("GetFormSQL_6100",
                QStringLiteral("R.unique_id, CI.comm_name, ") + fullName(QStringLiteral("RN"), "lender_full_name")
                    + QStringLiteral(", R.trans_date, jcat(R.lender_name, ' [Acct #: ', R.loan_number, ']') as Lending_source, "
                                     "R.amount, NULL AS ENDORSER_LIST, ")
                    + QStringLiteral("jcat(strftime('%m/%d/%Y', R.trans_Date), ' - ', iif(R.end_date is null, '?\?\?', "
                                     "strftime('%m/%d/%Y', R.end_date))) as Loan_period, ")
                    + QStringLiteral("R.rate, R.purpose "),
                QStringLiteral("unique_id, comm_name, lender_full_name, trans_date, Lending_source, amount, ENDORSER_LIST, "
                               "Loan_period, rate, purpose"));
}

QString clsForm2002::GetFormSQL_6200()
{
    // The receipt's original_amount and its amount are separate columns, and the form takes both.
    // The blank names follow the same order, with the lender before the committee, unlike form
    // 6100.
    return Loan("GetFormSQL_6200",
                QStringLiteral("R.unique_id, ") + fullName(QStringLiteral("RN"), "lender_full_name")
                    + QStringLiteral(", CI.comm_name, R.original_date, R.original_amount, R.amount "),
                QStringLiteral("unique_id, lender_full_name, comm_name, original_date, original_amount, amount"));
}

QString clsForm2002::GetFormSQL_6300()
{
    // AccountOwnerName and IsPaymentDraft are null on the filled form as well. They are still
    // selected by name so that both modes give the template the same six columns.
    return Loan("GetFormSQL_6300",
                QStringLiteral("R.unique_id, ") + fullName(QStringLiteral("RN"), "lender_full_name")
                    + QStringLiteral(", R.amount, CI.comm_name, null as AccountOwnerName, null as IsPaymentDraft "),
                QStringLiteral("unique_id, lender_full_name, amount, comm_name, AccountOwnerName, IsPaymentDraft"));
}
