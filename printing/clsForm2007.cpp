/*
 * Turns a 2007 form code into the name of its report template and the SQL that feeds it. CreateSQL
 * clears params_, picks a builder by FormType(), and that builder joins text pieces from the
 * helpers here and from the base class into one statement. The builders run inside Build or
 * BuildKeyed, which get the method's name and, for BuildKeyed, the ID the form depends on: the
 * report's for most forms, exemptSaleID_ for the exempt sale plan. The statement and params_
 * belong together: GetFormSQL_2600_1 writes placeholders and leaves their values in params_, so a
 * caller reads both before the next CreateSQL.
 */
#include "clsForm2007.h"

#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "Currency.h"
#include "Recordset.h"

#include <QRegularExpression>

#include <map>

namespace {

// The template of every 2007 code; a code not here has none.
const std::map<long, const char*>& fileNames()
{
    // Built on the first call and constant from then on. The keys are the same codes that
    // CreateSQL switches on, so a new form needs an entry here and a case there; with only one of
    // them it has either a query without a template or a template without a query. Codes that
    // differ only in how much they print share a file, such as 2001 with 2002 and 2129 with 2229.
    static const std::map<long, const char*> names{
        {2001, "2007_Independent_Expenditure_Report.rpt"},
        {2002, "2007_Independent_Expenditure_Report.rpt"},
        {2003, "2007_Electioneering_Report.rpt"},
        {2004, "2007_Electioneering_Report.rpt"},
        {2005, "2007_QV_Disclosure.rpt"},
        {2006, "2007_FED_Disclosure.rpt"},
        {2007, "2007_QV_Disclosure.rpt"},
        {2008, "2007_FED_Disclosure.rpt"},
        {2009, "2007_Citizen-Funded_Election_Qualify_Report.rpt"},
        {2011, "kdf-1000.rpt"},
        {2012, "kdf-1010.rpt"},
        {2015, "kdf-1100.rpt"},
        {2019, "2007_Muni_Citizen-Funded_Election_Qualify_Report.rpt"},
        {2020, "kdf-1205.rpt"},
        {2021, "kdf-1210.rpt"},
        {2022, "kdf-1220.rpt"},
        {2023, "kdf-1230.rpt"},
        {2024, "kdf-1240.rpt"},
        {2025, "kdf-1250.rpt"},
        {2026, "kdf-1260.rpt"},
        {2031, "kdf-1310.rpt"},
        {2032, "kdf-1320.rpt"},
        {2033, "kdf-1330.rpt"},
        {2041, "kdf-1410.rpt"},
        {2042, "kdf-1420.rpt"},
        {2043, "kdf-1430.rpt"},
        {2044, "kdf-1440.rpt"},
        {2051, "kdf-1510.rpt"},
        {2061, "kdf-1610.rpt"},
        {2062, "kdf-1620.rpt"},
        {2065, "kdf-1315.rpt"},
        {2071, "kdf-1710.rpt"},
        {2072, "kdf-1720.rpt"},
        {2118, "kdf-2210A.rpt"},
        {2119, "kdf-2210B.rpt"},
        {2120, "kdf-2210C.rpt"},
        {2122, "kdf-2310.rpt"},
        {2123, "kdf-2320.rpt"},
        {2124, "kdf-2330.rpt"},
        {2125, "kdf-2340.rpt"},
        {2126, "kdf-2501.rpt"},
        {2127, "kdf-2502.rpt"},
        {2128, "kdf-2510.rpt"},
        {2129, "kdf-2520.rpt"},
        {2162, "kdf-4100.rpt"},
        {2163, "kdf-4110.rpt"},
        {2164, "kdf-4200.rpt"},
        {2165, "kdf-1215.rpt"},
        {2166, "kdf-1270.rpt"},
        {2167, "kdf-2600.rpt"},
        {2168, "kdf-2600-1.rpt"},
        {2169, "kdf-2600-2.rpt"},
        {2173, "kdf-1265.rpt"},
        {2229, "kdf-2520.rpt"},
    };
    // A reference to the one static map is returned, so an iterator from one call may be compared
    // with end() from another, as GetFormFileName does.
    return names;
}

// The 31 amounts of a summary row, in the order the summary page reads them.
const char* const kSummaryAmounts[] = {
    "begin_balance", "rec_aggregate", "rec_individual", "rec_party_cont", "rec_committee_cont", "rec_loan_proceeds",
    "rec_refunds", "rec_interest", "rec_nfp_cont", "rec_outside_source", "rec_legal_expense_other", "rec_exempt_sale",
    "rec_total", "exp_operating", "exp_committee_cont", "exp_coordinated", "exp_aggregated_non_media",
    "exp_loan_repayments", "exp_refunds", "exp_inkind", "exp_total", "end_balance", "add_nonmonetary_gifts",
    "add_outstanding_loans", "add_debts_by_comm", "add_debts_to_comm", "add_account_transfers", "add_admin_support",
    "add_forgiven_loans", "add_48hr_notice_sum", "add_contributions_to_refund"};
// What the page's totals count beyond those: goods-and-services receipts (a cycle that began
// before 2007 carries them) and interest paid, each printed on a line of its own.
const std::vector<const char*> kSummaryExtras{"rec_gns_cont", "exp_interest_paid"};

// A person's printed name: an organisation's name, or first, middle and last name and suffix
// joined by single blanks, the blanks of missing parts trimmed.
QString FullName(const QString& a)
{
    // Each step appends a blank and the next part, then trims on the right, so an empty part
    // leaves no double blank. With first name Ann, no middle name, last name Lee and no suffix the
    // text grows from "Ann" to "Ann Lee", and the blank added for the suffix is trimmed. The outer
    // ltrim removes the blank left in front when first and middle name are both empty. The
    // argument is a table alias and replaces every %1.
    return QStringLiteral("iif(%1.is_org = true, %1.org_name, ltrim(rtrim(jcat(rtrim(jcat(rtrim(jcat(%1.first_name, ' ', "
                          "%1.middle_name)), ' ', %1.last_name)), ' ', %1.suffix_code))))")
        .arg(a);
}

// The zip with "-" and its four-digit extension when there is one.
QString FullZip(const QString& a)
{
    // In SQL a null compared with '' is not true, so the extension goes through jcat before the
    // test instead of being compared directly. A zip of 12345 with extension 6789 gives
    // 12345-6789; without an extension it stays 12345.
    return QStringLiteral("jcat(%1.m_zip, iif(jcat('', %1.m_zip_plus_4) = '', '', '-'), %1.m_zip_plus_4)").arg(a);
}

// "(aaa) nnn-nnnn": the parentheses and blank only with an area code, the "-" only with a number.
QString UsPhone(const QString& area, const QString& number)
{
    // The number is cut by position, three characters and then four, so it has to be stored as
    // seven plain digits: area 785 and number 5551234 give "(785) 555-1234". Both arguments are
    // SQL expressions, not values, which lets one helper serve the home and the work phone
    // columns.
    return QStringLiteral("jcat(iif(jcat('', %1) = '', '', jcat('(', %1, ') ')), substr(%2, 1, 3), "
                          "iif(jcat('', %2) = '', '', '-'), substr(%2, 4, 4))")
        .arg(area, number);
}

// VB's Val: the number the text starts with, 0 for none.
double LeadingNumber(const QString& text)
{
    // The pattern is anchored at the start, so text after the number is ignored and text before it
    // means no number: "12 boxes" gives 12, ".5" gives 0.5, "about 12" gives 0. Leading blanks are
    // allowed by the pattern and trimmed before the conversion.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The money counterpart of LeadingNumber, for amounts that were typed as free text. Text that does
// not start with a number gives a default Currency instead of an error, so one odd entry does not
// stop the form from printing.
tw::Currency LeadingMoney(const QString& text)
{
    // The matched digits are handed to Currency as text: "25.10 each" is parsed from "25.10". A
    // double cannot hold most decimal fractions exactly, so going through one is kept for the
    // fallback below.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = number.match(text);
    if (!m.hasMatch())
        return tw::Currency{};
    // When parse yields nothing for the matched text, the amount comes from the double that
    // LeadingNumber reads out of the same input.
    const auto c = tw::Currency::parse(m.captured(0).trimmed());
    return c ? *c : tw::Currency::fromDouble(LeadingNumber(text));
}

}

// A code without a template gives a null string, so the caller has to check for an empty name
// before it opens a report.
QString clsForm2007::GetFormFileName() const
{
    // The lookup uses find and not operator[], which a const map does not offer and which would
    // add an entry for an unknown code.
    const auto it = fileNames().find(FormType());
    return it == fileNames().end() ? QString() : QString::fromLatin1(it->second);
}

// An empty result means that the code has no query or that its builder declined; a failure arrives
// as an exception instead. The name passed to Shared or built into a method is the form's number,
// while the case label is the form's code, so 2020 leads to form 1205.
QString clsForm2007::CreateSQL()
{
    try {
        // Done before the switch so that values bound for an earlier form cannot stay behind and
        // be paired with a statement that has no placeholders for them.
        params_.clear();
        switch (FormType()) {
        case 2001: return GetFormSQL_IEX_Disclosure(false);
        // The codes 2002, 2004, 2007 and 2008 use the same builders as 2001, 2003, 2005 and 2006,
        // with coverOnly set. Note that the pairs are not all neighbours: 2005 goes with 2007 and
        // 2006 with 2008.
        case 2002: return GetFormSQL_IEX_Disclosure(true);
        case 2003: return GetFormSQL_ELE_Disclosure(false);
        case 2004: return GetFormSQL_ELE_Disclosure(true);
        case 2005: return GetFormSQL_QV_Disclosure(false);
        case 2006: return GetFormSQL_FED_Disclosure(false);
        case 2007: return GetFormSQL_QV_Disclosure(true);
        case 2008: return GetFormSQL_FED_Disclosure(true);
        case 2009: return GetFormSQL_VEQ_Disclosure();
        case 2011: return GetFormSQL_1000();
        case 2012: return Shared("GetFormSQL_1010", 1010);
        case 2015: return GetFormSQL_1100();
        case 2019: return GetFormSQL_MVEQ_Disclosure();
        case 2020: return Shared("GetFormSQL_1205", 1205);
        case 2021: return Shared("GetFormSQL_1210", 1210);
        case 2022: return Shared("GetFormSQL_1220", 1220);
        case 2023: return Shared("GetFormSQL_1230", 1230);
        case 2024: return Shared("GetFormSQL_1240", 1240);
        case 2025: return Shared("GetFormSQL_1250", 1250);
        case 2026: return Shared("GetFormSQL_1260", 1260);
        case 2031: return GetFormSQL_1310();
        case 2032: return GetFormSQL_1320();
        case 2033: return Shared("GetFormSQL_1330", 1330);
        case 2041: return Shared("GetFormSQL_1410", 1410);
        case 2042: return Shared("GetFormSQL_1420", 1420);
        case 2043: return Shared("GetFormSQL_1430", 1430);
        case 2044: return GetFormSQL_1440();
        case 2051: return Shared("GetFormSQL_1510", 1510);
        case 2061: return GetFormSQL_1610();
        case 2062: return GetFormSQL_1620();
        case 2065: return GetFormSQL_1315();
        case 2071: return GetFormSQL_1710();
        case 2072: return Shared("GetFormSQL_1720", 1720);
        case 2118: return GetFormSQL_2210A();
        case 2119: return GetFormSQL_2210B();
        case 2120: return GetFormSQL_2210C();
        case 2122: return GetFormSQL_2310();
        case 2123: return GetFormSQL_2320();
        case 2124: return GetFormSQL_2330();
        case 2125: return GetFormSQL_2340();
        case 2126: return GetFormSQL_2501();
        case 2127: return GetFormSQL_2502();
        case 2128: return Shared("GetFormSQL_2510", 2510);
        case 2129: return GetFormSQL_2520(false);
        case 2162: return Shared("GetFormSQL_4100", 4100);
        case 2163: return Shared("GetFormSQL_4110", 4110);
        case 2164: return Shared("GetFormSQL_4200", 4200);
        case 2165: return GetFormSQL_1215();
        case 2166: return GetFormSQL_1270();
        case 2167: return GetFormSQL_2600();
        case 2168: return GetFormSQL_2600_1();
        case 2169: return GetFormSQL_2600_2();
        case 2173: return GetFormSQL_1265();
        // The same form as 2129 and the same template, limited to the rows of its first page.
        case 2229: return GetFormSQL_2520(true);
        // An unknown code is answered with an empty string, in line with GetFormFileName, and does
        // not count as an error.
        default: return {};
        }
    } catch (...) {
        // The bare throw passes the current exception on unchanged after the method's name has
        // been given to RaiseError. Without it control would run off the end of a function that
        // must return a string.
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.CreateSQL"));
        throw;
    }
}

// Only a wrapper that adds this method's name to a failure; the text comes from
// ParameterFieldsSQL. It does not clear params_ itself, as CreateSQL does.
QString clsForm2007::GetParameterFieldsSQL()
{
    try {
        return ParameterFieldsSQL();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetParameterFieldsSQL"));
        throw;
    }
}

QString clsForm2007::GetFormSQL_QV_Disclosure(bool coverOnly)
{
    // The lambda captures coverOnly by reference, so BuildKeyed has to run it before this method
    // returns; the same holds for the other builders that take a flag. MainRow gets the main
    // form's column, then the columns that stay in both variants, then those that coverOnly leaves
    // out. A new section belongs in the last list unless it must also appear on the cover-only
    // report.
    return BuildKeyed("GetFormSQL_QV_Disclosure", ReportID(), [&] {
        // The cover, its further accounts and the summary print on the cover-only report too.
        return MainRow(QStringLiteral("Form_1000"), {QStringLiteral("Form_1010"), QStringLiteral("Form_1100")},
                       {QStringLiteral("Form_1205"), QStringLiteral("Form_1210"), QStringLiteral("Form_1215"),
                        QStringLiteral("Form_1220"), QStringLiteral("Form_1230"), QStringLiteral("Form_1240"),
                        QStringLiteral("Form_1250"), QStringLiteral("Form_1260"), QStringLiteral("Form_1265"),
                        QStringLiteral("Form_1270"), QStringLiteral("Form_1310"), QStringLiteral("Form_1315"),
                        QStringLiteral("Form_1320"), QStringLiteral("Form_1330"), QStringLiteral("Form_1410"),
                        QStringLiteral("Form_1420"), QStringLiteral("Form_1430"), QStringLiteral("Form_1440"),
                        QStringLiteral("Form_1510"), QStringLiteral("Form_1610"), QStringLiteral("Form_1620"),
                        QStringLiteral("Form_1710"), QStringLiteral("Form_1720")},
                       coverOnly);
    });
}

QString clsForm2007::GetFormSQL_FED_Disclosure(bool coverOnly)
{
    // Here the further accounts of Form_1010 stay with the cover, and only Form_4200 and Form_1710
    // depend on coverOnly.
    return BuildKeyed("GetFormSQL_FED_Disclosure", ReportID(), [&] {
        return MainRow(QStringLiteral("Form_4100"), {QStringLiteral("Form_1010")},
                       {QStringLiteral("Form_4200"), QStringLiteral("Form_1710")}, coverOnly);
    });
}

QString clsForm2007::GetFormSQL_IEX_Disclosure(bool coverOnly)
{
    // There is no column that stays beside the cover, so the first list is empty and a cover-only
    // report is left with Form_2210A alone.
    return BuildKeyed("GetFormSQL_IEX_Disclosure", ReportID(), [&]() -> QString {
        return MainRow(QStringLiteral("Form_2210A"), {}, {QStringLiteral("Form_2210B"), QStringLiteral("Form_2210C")},
                       coverOnly);
    });
}

QString clsForm2007::GetFormSQL_ELE_Disclosure(bool coverOnly)
{
    // Built like the independent expenditure report: Form_2310 is the cover, and the three
    // sections after it are dropped when only the cover is wanted.
    return BuildKeyed("GetFormSQL_ELE_Disclosure", ReportID(), [&]() -> QString {
        return MainRow(QStringLiteral("Form_2310"), {},
                       {QStringLiteral("Form_2320"), QStringLiteral("Form_2330"), QStringLiteral("Form_2340")}, coverOnly);
    });
}

QString clsForm2007::GetFormSQL_VEQ_Disclosure()
{
    // "1 as Form_2510" selects a constant under the name of a section column, so that section is
    // marked as present in every row without being read from a table. The list of optional
    // sections is empty, which is why coverOnly is simply false.
    return BuildKeyed("GetFormSQL_VEQ_Disclosure", ReportID(), [&] {
        return MainRow(QStringLiteral("Form_2501"), {QStringLiteral("1 as Form_2510")}, {}, false);
    });
}

QString clsForm2007::GetFormSQL_MVEQ_Disclosure()
{
    // The row is the same as in GetFormSQL_VEQ_Disclosure; what sets the two reports apart is the
    // template, code 2019 against 2009. A change to the sections of one has to be weighed for the
    // other.
    return BuildKeyed("GetFormSQL_MVEQ_Disclosure", ReportID(), [&] {
        return MainRow(QStringLiteral("Form_2501"), {QStringLiteral("1 as Form_2510")}, {}, false);
    });
}

// KDF-1000, the cover page.
QString clsForm2007::GetFormSQL_1000()
{
    // BuildKeyed is told which ID the query hangs on, here the report's, so the lambda itself
    // needs no check of the kind that CoverSQL_2210A_2310 makes.
    return BuildKeyed("GetFormSQL_1000", ReportID(), [&] { return StateCoverSQL(true, true); });
}

// KDF-1100, the summary: the report period's row and the election cycle's side by side.
QString clsForm2007::GetFormSQL_1100()
{
    // The number of amounts is taken from the array, so a name added to kSummaryAmounts is passed
    // on without a second edit. Its place in the array still matters, because the page reads the
    // amounts in that order.
    return BuildKeyed("GetFormSQL_1100", ReportID(),
                      [&] { return SummarySQL(kSummaryAmounts, int(std::size(kSummaryAmounts)), true, kSummaryExtras); });
}

// The cover of the independent expenditure and electioneering reports: the committee, its
// custodian of records, and the period's receipts and expenditures.
QString clsForm2007::CoverSQL_2210A_2310()
{
    // The check is made here because both callers use Build, which is not given the ID. When
    // Declines says so, the result is an empty string and not a statement.
    if (Declines(ReportID()))
        return {};
    // The last two tests stand in WHERE, so although the joins are outer joins, a cover prints
    // only if it has a report type of schedule 'ENT' and a summary row of type 'RP'. The summary
    // holds the election cycle's row as well, and without the 'RP' test the cover could come out
    // twice. The text of SignerColumn and CertDateColumn stands between a comma and FROM, so
    // together they must end the column list without a comma. Key has to end in a blank, since AND
    // follows it directly.
    return QStringLiteral("SELECT RC.is_amendment, RC.comm_name, RC.comm_is_us, RC.comm_street1, RC.comm_street2, "
                          "RC.comm_country, RC.comm_postal, RC.comm_city, RC.comm_state, RC.comm_zip, RC.comm_phone, "
                          "RC.comm_phone_ext, RC.comm_entity_type, RC.comm_federal_id, RC.filed_date, "
                          "RC.comm_employers_name, RC.comm_profession, RT.code AS report_type, RC.report_year, RC.start_date, "
                          "RC.end_date, RC.cust_name, RC.cust_is_us, RC.cust_street1, RC.cust_street2, RC.cust_country, "
                          "RC.cust_postal, RC.cust_city, RC.cust_state, RC.cust_zip, RC.cust_phone, RC.cust_phone_ext, "
                          "RC.cust_employers_name, RC.cust_profession, SM.rec_total, SM.exp_total, ")
           + SignerColumn() + CertDateColumn() + QStringLiteral("FROM \"2002_Report_Cover\" RC ")
           + QStringLiteral("LEFT OUTER JOIN LK_Comm_Type LCT ON RC.comm_type_code = LCT.code ")
           + QStringLiteral("LEFT OUTER JOIN LK_Fund_Type LFT ON RC.fund_type_code = LFT.code ")
           + QStringLiteral("LEFT OUTER JOIN Comm_Report_New CRN ON RC.report_id = CRN.unique_id ")
           + QStringLiteral("LEFT OUTER JOIN \"2002_Report_Summary\" SM ON RC.report_id = SM.report_id ")
           + QStringLiteral("LEFT OUTER JOIN LK_Report_Type RT ON RC.report_type_code = RT.KD_code ")
           + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID()) + QStringLiteral("AND RT.schedule_type_code = 'ENT' ")
           + QStringLiteral("AND SM.type_code = 'RP' ");
}

QString clsForm2007::GetFormSQL_2210A()
{
    // The cover is the same text as for form 2310; only the name given to Build differs, so a
    // failure is reported under the form that was asked for.
    return Build("GetFormSQL_2210A", [&] { return CoverSQL_2210A_2310(); });
}

QString clsForm2007::GetFormSQL_2310()
{
    return Build("GetFormSQL_2310", [&] { return CoverSQL_2210A_2310(); });
}

QString clsForm2007::GetFormSQL_2501()
{
    // Forms 2501 and 2502 share QualifyingCoverSQL, so a change there reaches both.
    return BuildKeyed("GetFormSQL_2501", ReportID(), [&] { return QualifyingCoverSQL(); });
}

QString clsForm2007::GetFormSQL_2502()
{
    return BuildKeyed("GetFormSQL_2502", ReportID(), [&] { return QualifyingCoverSQL(); });
}

// KDF-1215: receipts of a reimbursed payment, with the reimbursee's name and address as the
// report's snapshot holds them. The snapshot's report is a condition of the join, so a line whose
// reimbursee has no snapshot name still prints, its reimbursee columns empty.
QString clsForm2007::GetFormSQL_1215()
{
    // The key is used twice, once by SectionQuery for the receipt lines and once in the join for
    // the names. A reimbursee can be held in the snapshots of several reports under the same
    // original_id; without the report_id condition in the join the line would then print once for
    // each of them.
    return BuildKeyed("GetFormSQL_1215", ReportID(), [&]() -> QString {
        const QString key = Key(ReportID());
        return SectionQuery(Lead(QStringLiteral("r")) + QStringLiteral(", r.name, r.is_us, r.street1, r.street2, r.country, "
                                                                         "r.postal, r.city, r.state, r.zip, ")
                                       + FullName(QStringLiteral("n"))
                                       + QStringLiteral(" AS reimb_name, n.m_is_us AS reimb_is_us, n.m_address1 AS reimb_address1, "
                                                        "n.m_address2 AS reimb_address2, n.m_country AS reimb_country, "
                                                        "n.m_attn AS reimb_attn, n.m_city AS reimb_city, n.m_state AS reimb_state, ")
                                       + FullZip(QStringLiteral("n"))
                                       + QStringLiteral(" AS reimb_zip, r.description, r.trans_date, r.is_credit_payment, r.amount, ")
                                       + PageAmounts(QStringLiteral("r")),
                            Receipts() + QStringLiteral("r LEFT OUTER JOIN Report_Name n on r.reimbursee_id = n.original_id AND n.report_id = ")
                                + key,
                            QStringLiteral("r.report_id"), QStringLiteral("AND r.form_number = '1215' "),
                            DeleteFilter(QStringLiteral("r")), OrderByLine(QStringLiteral("r")));
    });
}

QString clsForm2007::GetFormSQL_1270()
{
    return BuildKeyed("GetFormSQL_1270", ReportID(), [&]() -> QString {
        // Every form number beginning 1270 prints in one sequence of pages.
        const QString a = QStringLiteral("RR");
        // The %1 is left open on purpose. SequencedPages gets the text as it is, to put in the
        // prefix it needs for its own count, and SectionQuery below gets it with "RR." filled in.
        // Comparing the first four characters takes in 1270 itself and longer numbers such as
        // 1270A.
        const QString filter = QStringLiteral("AND substr(%1form_number, 1, 4) = '1270' ");
        // The result comes in pieces that belong to one statement: page, pages and total go into
        // the column list and join goes into FROM. Leaving one out, or changing the filter in only
        // one of the two places, would make the page numbers disagree with the lines printed.
        const PageSequence pages = SequencedPages(Receipts(), a, filter, {});
        return SectionQuery(pages.page + QStringLiteral(", ") + pages.pages + QStringLiteral(", RR.amendment_code, ") + Address(a)
                                       + QStringLiteral(", RR.source_type_code, RR.comment, RR.sum_to_date, ")
                                       + Slots(a, QStringLiteral("account_code, payment_form_desc, description, trans_date, amount"), 2)
                                       + QStringLiteral(", RR.amount_page, ") + pages.total,
                            Receipts() + QStringLiteral("RR LEFT OUTER JOIN LK_Receipt_Type LRT ON RR.type_Code = LRT.code ")
                                + pages.join,
                            QStringLiteral("RR.report_id"), filter.arg(QStringLiteral("RR.")), DeleteFilter(a),
                            QStringLiteral("ORDER BY RR.type_code, RR.order_number "));
    });
}

QString clsForm2007::GetFormSQL_1440()
{
    return BuildKeyed("GetFormSQL_1440", ReportID(), [&]() -> QString {
        const QString a = QStringLiteral("R");
        // The original amount and the balance are selected beside the line's own amount. The alias
        // in the variable, the one in the FROM text and the one in the form_number test must all
        // be the same R.
        return SectionQuery(Lead(a) + QStringLiteral(", ") + Address(a) + QStringLiteral(", ")
                                       + List(a, QStringLiteral("comment, original_date, sum_to_date, original_amount, trans_date, "
                                                                "balance, amount, amount_page, amount_max")),
                            Receipts() + QStringLiteral("R "), QStringLiteral("R.report_id"),
                            QStringLiteral("AND R.form_number = '1440' "), DeleteFilter(a), OrderByLine(a));
    });
}

// The line's place among all the report's receipt lines, every section and deleted lines counted.
QString clsForm2007::RunningReceiptNumber(const QString& alias, const QString& alias2) const
{
    // A subquery counts the report's lines whose unique_id is not greater than the current one:
    // with IDs 10, 14 and 20 the line with ID 14 gets number 2. The two aliases must differ,
    // because with the same name the inner table would hide the outer one, the comparison would be
    // of a row with itself, and each line would get the full count.
    return QStringLiteral("(SELECT count(*) FROM \"2002_Report_Receipt\" %2 WHERE %2.report_id = %3AND %2.unique_id <= %1.unique_id) as line_number")
        .arg(alias, alias2, Key(ReportID()));
}

namespace {

QString RunningListColumns(const QString& a)
{
    // Shared by GetFormSQL_2210B and GetFormSQL_2330, whose pages read the same columns. It is a
    // free function and not a member, hence the FormVersion:: before List.
    return FormVersion::List(a, QStringLiteral("name, is_us, street1, street2, country, postal, city, state, zip, phone, phone_ext, "
                                  "profession, trans_date, amount, amount_page, amount_max"));
}

}

// KDF-2210B and KDF-2330: every receipt line of the report, deleted ones as well.
QString clsForm2007::GetFormSQL_2210B()
{
    return BuildKeyed("GetFormSQL_2210B", ReportID(), [&]() -> QString {
        // The two empty strings are the section filter and the delete filter. They match
        // RunningReceiptNumber, which leaves nothing out either: if only this query dropped
        // deleted lines, three lines with the second deleted would be numbered 1 and 3.
        return SectionQuery(QStringLiteral("R.page_current, R.page_max, ") + RunningReceiptNumber("R", "R2")
                                       + QStringLiteral(", ") + RunningListColumns(QStringLiteral("R")),
                            Receipts() + QStringLiteral("R "), QStringLiteral("R.report_id"), QString(), QString(),
                            QStringLiteral("ORDER BY R.order_number "));
    });
}

QString clsForm2007::GetFormSQL_2330()
{
    return BuildKeyed("GetFormSQL_2330", ReportID(), [&]() -> QString {
        // The same query as in GetFormSQL_2210B under the alias i. The alias occurs in the
        // columns, the running number, FROM, the report_id test and ORDER BY, and has to be
        // changed in all of them together.
        return SectionQuery(QStringLiteral("i.page_current, i.page_max, ") + RunningReceiptNumber("i", "i2")
                                       + QStringLiteral(", ") + RunningListColumns(QStringLiteral("i")),
                            Receipts() + QStringLiteral("i "), QStringLiteral("i.report_id"), QString(), QString(),
                            QStringLiteral("ORDER BY i.order_number "));
    });
}

// KDF-1310, operating expenditures: debt payments and independent expenditures count as operating.
QString clsForm2007::GetFormSQL_1310()
{
    return BuildKeyed("GetFormSQL_1310", ReportID(), [&] {
        return OperatingSQL(QStringLiteral("account_code, payment_form_desc, purpose_type, trans_date, amount, purpose"));
    });
}

QString clsForm2007::GetFormSQL_1315()
{
    return BuildKeyed("GetFormSQL_1315", ReportID(), [&]() -> QString {
        // Lead, PageAmounts, DeleteFilter and OrderByLine get an empty alias because a single
        // table is read and its columns are written bare. If a join is added, all of them and the
        // column list need an alias, or shared column names become ambiguous.
        return SectionQuery(Lead({}) + QStringLiteral(", account_code, payment_form_desc, purpose_type, trans_date, amount, "
                                                             "purpose, ")
                                       + PageAmounts({}),
                            Expenditures(), QStringLiteral("report_id"), QStringLiteral("AND form_number = '1315' "),
                            DeleteFilter({}), OrderByLine({}));
    });
}

QString clsForm2007::GetFormSQL_1320()
{
    return BuildKeyed("GetFormSQL_1320", ReportID(), [&] {
        return CommitteeExpendituresSQL(QStringLiteral("purpose_type, account_code, payment_form_desc, purpose, trans_date, amount"));
    });
}

namespace {

// The three candidate slots of an expenditure line, I.name ... I.name2 ..., each named with its
// slot's digit as the forms read them: candidate1, declare_code1, ..., candidate2, ...
QString CandidateSlots(const QString& names)
{
    // The table leaves the digit off its first slot, while the output has one in each slot: I.name
    // AS candidate1, I.name2 AS candidate2, I.amount AS amount1, I.amount3 AS amount3. Only "name"
    // is renamed. The names are split at a comma and one blank, so the list must be written
    // exactly that way, and a list of six names yields 18 columns.
    QStringList out;
    for (int i = 1; i <= 3; ++i)
        for (const QString& n : names.split(QStringLiteral(", ")))
            out << QStringLiteral("I.") + n + (i == 1 ? QString() : QString::number(i)) + QStringLiteral(" AS ")
                       + (n == u"name" ? QStringLiteral("candidate") : n) + QString::number(i);
    return out.join(QStringLiteral(", "));
}

}

// KDF-2210C and KDF-2340: the report's expenditures with up to three candidates a line; the
// running number counts every expenditure line of the report. An expenditure's lines print in
// their items' order under its page, and only its first carries the page's amount: a sheet's
// total is the expenditures that begin on it, and a sheet that a later line begins holds the rest
// of one begun before.
QString clsForm2007::CandidateSQL(bool withDeclaration)
{
    // Needed here for the same reason as in CoverSQL_2210A_2310: the callers go through Build,
    // which does not know the ID.
    if (Declines(ReportID()))
        return {};
    // The two lists differ only in declare_code, which form 2210C reads and form 2340 does not.
    const QString candidate = withDeclaration
                                  ? QStringLiteral("name, declare_code, office_sought_code, office_name, county_district_name, amount")
                                  : QStringLiteral("name, office_sought_code, office_name, county_district_name, amount");
    // The item join repeats the expenditure for each of its items, so its columns repeat too, and
    // the iif keeps amount_page from being added up more than once. With items 7 and 8 and a page
    // amount of 500, the row of item 7 carries 500 and that of item 8 carries 0. An expenditure
    // without items has a null I.unique_id and keeps its amount; the null test on I.Delete_flag
    // keeps its row in the result. The line number counts expenditures, so the rows of one
    // expenditure share it.
    return SectionQuery(QStringLiteral("E.page_current, E.page_max, (SELECT count(*) FROM \"2002_Report_Expenditure\" E2 "
                                              "WHERE E2.report_id = ")
                                   + Key(ReportID())
                                   + QStringLiteral("AND E2.unique_id <= E.unique_id) as line_number, E.trans_date, "
                                                    "E.communication_date, E.purpose, ")
                                   + Address(QStringLiteral("E")) + QStringLiteral(", E.amount, ")
                                   + CandidateSlots(candidate)
                                   + QStringLiteral(", iif(I.unique_id IS NULL OR I.unique_id = (SELECT min(F.unique_id) "
                                                    "FROM \"2002_Report_Expenditure_Item\" F WHERE F.report_expenditure_id = "
                                                    "E.unique_id), E.amount_page, 0) AS amount_page, E.amount_max"),
                        Expenditures() + QStringLiteral("E LEFT OUTER JOIN \"2002_Report_Expenditure_Item\" I "
                                                       "on E.unique_id = I.Report_expenditure_id "),
                        QStringLiteral("E.report_id"), QStringLiteral("AND (I.Delete_flag Is Null Or I.Delete_flag=False) "),
                        QString(), QStringLiteral("ORDER BY E.order_number, I.unique_id "));
}

QString clsForm2007::GetFormSQL_2210C()
{
    return Build("GetFormSQL_2210C", [&] { return CandidateSQL(true); });
}

QString clsForm2007::GetFormSQL_2340()
{
    return Build("GetFormSQL_2340", [&] { return CandidateSQL(false); });
}

QString clsForm2007::GetFormSQL_1265()
{
    return BuildKeyed("GetFormSQL_1265", ReportID(), [&]() -> QString {
        // Lines with the same order_number are settled by submit_date and then by plan_desc. No
        // section filter is passed, since this table is read whole for the report, and no delete
        // filter either.
        return SectionQuery(QStringLiteral("page_current, page_max, Plan_desc, Submit_date, Account_code, Items_sold, "
                                                  "Total_amount_raised, Sum_to_date, Conducted_accordingly, "
                                                  "Conducted_accordingly_comments, Exceeding_purchases, "
                                                  "Exceeding_purchases_comments, amount_page, amount_max"),
                            QStringLiteral("\"2002_Report_Exempt_Sale\" "), QStringLiteral("report_id"), QString(), QString(),
                            QStringLiteral("ORDER BY order_number, submit_date, plan_desc "));
    });
}

// KDF-1710: ordered by description on the blank form too.
QString clsForm2007::GetFormSQL_1710()
{
    return BuildKeyed("GetFormSQL_1710", ReportID(), [&] {
        return SupportSQL(QStringLiteral("records_amount, computer_amount, billing_amount, mailing_amount, fundraising_amount, "
                                         "membership_amount, supplies_amount, space_amount"));
    });
}

// The debt sections: each printed row of a debt's items on its own page, as the print tables page
// the item rows; one a sheet on KDF-1610, two on KDF-1620.
QString clsForm2007::GetFormSQL_1610()
{
    return BuildKeyed("GetFormSQL_1610", ReportID(), [&] {
        // The 1 is the number of printed rows a sheet holds. It has to agree with the template,
        // because the page numbers are worked out from it. Each item brings its own name and
        // address here.
        return DebtScheduleSQL(QStringLiteral("1610"), QStringLiteral("i"), 1,
                               DebtSlots(QStringLiteral("trans_date, amount, purpose_type, description, name, is_us, street1, "
                                                        "street2, country, postal, city, state, zip, phone, phone_ext"),
                                         5));
    });
}

QString clsForm2007::GetFormSQL_1620()
{
    return BuildKeyed("GetFormSQL_1620", ReportID(), [&] {
        // Two rows share a sheet, and the items carry only date, amount and description, so the
        // list is much shorter than that of form 1610.
        return DebtScheduleSQL(QStringLiteral("1620"), QStringLiteral("i"), 2,
                               DebtSlots(QStringLiteral("trans_date, amount, description"), 5));
    });
}

// KDF-2320, the electioneering report's names: four a page, the page of each name its place
// among the report's names.
QString clsForm2007::GetFormSQL_2320()
{
    return BuildKeyed("GetFormSQL_2320", ReportID(), [&]() -> QString {
        const QString key = Key(ReportID());
        // The page comes from integer division: the fourth name gives (4-1)/4+1 = 1 and the fifth
        // gives (5-1)/4+1 = 2; a report with nine names has (9-1)/4+1 = 3 pages. The 4 stands in
        // both subqueries and must change in both. A US phone is formatted and its extension put
        // in a column of its own; a foreign one is joined with its extension, and the extension
        // column is then empty so that it does not print twice. "Desc" is quoted because DESC is
        // an SQL keyword.
        return QStringLiteral("SELECT true AS flag, (select ((count(*)-1)/4)+1 FROM \"2002_Report_Name\" n2 WHERE n2.report_id = ")
               + key + QStringLiteral("AND n2.unique_id <= ni.unique_id) as page_current, ")
               + QStringLiteral("(select ((count(*)-1)/4)+1 FROM \"2002_Report_Name\" n3 WHERE n3.report_id = ") + key
               + QStringLiteral(") as page_max, ") + FullName(QStringLiteral("ni")) + QStringLiteral(" as full_name, ")
               + QStringLiteral("ni.m_is_us, ni.m_address1, ni.m_address2, ni.m_country, ni.m_address3, ni.m_city, ni.m_state, ")
               + FullZip(QStringLiteral("ni")) + QStringLiteral(" as full_zip, ")
               + QStringLiteral("iif(ni.m_is_us = true, ") + UsPhone(QStringLiteral("ni.h_area_code"), QStringLiteral("ni.h_phone_number"))
               + QStringLiteral(", jcat(ni.h_area_code, ni.h_phone_number, ni.h_extension)) as full_phone, ")
               + QStringLiteral("iif(ni.m_is_us = true, ni.h_extension, '') as extension, ")
               + QStringLiteral("iif(ni.is_specific_field = true, LSF.\"Desc\", ni.employer) as employers_name, ni.occupation ")
               + QStringLiteral("FROM \"2002_Report_Name\" ni LEFT OUTER JOIN LK_Specific_Field LSF ON ni.specific_field_code = LSF.code ")
               + QStringLiteral("WHERE ni.report_id = ") + key;
    });
}

// KDF-2520, the stand-alone independent expenditure form. It starts from the report's cover, so a
// report without independent expenditures still prints one form (its 'RP' summary row given).
QString clsForm2007::GetFormSQL_2520(bool firstPageOnly)
{
    return BuildKeyed("GetFormSQL_2520", ReportID(), [&]() -> QString {
        const QString key = Key(ReportID());
        // The text passed in is the running number: how many of the report's 2520 expenditures
        // have a unique_id up to this one. The count joins the summary as well, so it needs the
        // type_code test too; without it each expenditure would be counted once for every summary
        // row. The columns refer to the aliases c, i, s and d, which the FROM clause below has to
        // supply.
        return IndependentExpenditureColumns(
                   QStringLiteral("(select count(*) from \"2002_ind_exp_report\" i2 left outer join \"2002_report_summary\" s2 "
                                  "on i2.report_id = s2.report_id where i2.report_id = ")
                   + key
                   + QStringLiteral("and i2.form_number = '2520' and s2.type_code = 'rp' and i2.unique_id <= i.unique_id)"))
               + QStringLiteral("from \"2002_report_cover\" c ")
               + QStringLiteral("left outer join \"2002_ind_exp_report\" i on c.report_id = i.report_id ")
               + QStringLiteral("left outer join \"2002_report_summary\" s on c.report_id = s.report_id ")
               + QStringLiteral("left outer join lk_declaration_type d on i.declare_code = d.code ")
               + QStringLiteral("where c.report_id = ") + key
               + QStringLiteral("and (i.form_number = '2520' or i.form_number is null) ")
               + QStringLiteral("and s.type_code = 'rp' ") + (firstPageOnly ? QStringLiteral("and i.page_current = 1 ") : QString())
               + QStringLiteral("order by i.name_sort ");
    });
}

// KDF-2600, the exempt sale plan: one row, the number of the plan's items.
QString clsForm2007::GetFormSQL_2600()
{
    return BuildKeyed("GetFormSQL_2600", exemptSaleID_, [&]() -> QString {
        // count(*) without grouping returns a row even when nothing matches, so a plan without
        // items gives 0 and not an empty result. The key is the plan's ID, not the report's.
        return QStringLiteral("select count(*) AS item_count from exempt_sales_items where exempt_sale_id = ") + Key(exemptSaleID_);
    });
}

// The plan's first page: the committee, the plan, its treasurer (one row for each treasurer in
// office over the whole plan period, the latest appointed first) and the first five items by
// unique_id that have a description, five columns each, their values bound to the query. The
// groups that no item fills (all five, for a plan without items) are null.
QString clsForm2007::GetFormSQL_2600_1()
{
    return BuildKeyed("GetFormSQL_2600_1", exemptSaleID_, [&]() -> QString {
        const QString key = Key(exemptSaleID_);
        // Items that cannot be read are never a plan without items: the print fails with its box.
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select Item_desc, Fair_market_value, Party_price, Quantity, Anticipated_income "
                           "from exempt_sales_items where exempt_sale_id = ? order by unique_id LIMIT 5"),
            {tw::Value(qint64(PopulateReportWithData() ? exemptSaleID_ : 0))});
        // A flat list, five values for each item in the order of kItem below. Its size is
        // therefore a multiple of five and at most 25, which the column loop relies on.
        std::vector<tw::Value> items;
        for (; !rs->eof(); rs->moveNext()) {
            const QString desc = rs->field(0).text();
            if (desc.isEmpty())
                continue;   // an item without a description leaves no group; the later ones move up
            items.emplace_back(desc);
            items.emplace_back(LeadingMoney(rs->field(1).text()));
            items.emplace_back(LeadingMoney(rs->field(2).text()));
            // The quantity is free text as well and is rounded to a whole number: "2 dozen" gives
            // 2 and "2.5" gives 3.
            items.emplace_back(qint64(qRound64(LeadingNumber(rs->field(3).text()))));
            items.emplace_back(LeadingMoney(rs->field(4).text()));
        }
        // These columns are written without placeholders, so the first question mark in the
        // statement is the first item's description. A placeholder added here would shift every
        // item value by one.
        QString sql = QStringLiteral("select ci.comm_name, es.plan_desc, es.start_date, es.end_date, ")
                      + FullName(QStringLiteral("ni")) + QStringLiteral(" as treas_name, ni.m_address1, ni.m_city, ni.m_state, ")
                      + FullZip(QStringLiteral("ni")) + QStringLiteral(" as full_zip, ")
                      + UsPhone(QStringLiteral("ni.w_area_code"), QStringLiteral("ni.w_phone_number")) + QStringLiteral(" as full_phone");
        // Five item groups, named as the page reads them; those without an item are empty.
        static const char* const kItem[] = {"item_desc", "fair_market_value", "party_price", "quantity", "anticipated_income"};
        // The remainder picks the column and the quotient the group: i = 7 gives 7 % 5 = 2 and 7 /
        // 5 + 1 = 2, so party_price2. With two items there are ten values, so i = 0 to 9 get
        // placeholders and i = 10 starts the empty groups with null AS item_desc3. All 25 names
        // are thus present for the page, however many items there are.
        for (size_t i = 0; i < 5 * std::size(kItem); ++i)
            sql += (i < items.size() ? QStringLiteral(", ? AS ") : QStringLiteral(", null AS "))
                   + QLatin1String(kItem[i % std::size(kItem)]) + QString::number(i / std::size(kItem) + 1);
        // Moved only after the loop, which still needs items.size(). One placeholder was written
        // for each value, so the count of question marks and of bound values agree.
        params_ = std::move(items);
        // A treasurer must cover the whole period: one whose end_date falls before the plan's end
        // is not joined, while an empty begin_date or end_date counts as open. An officer marked
        // as deleted still counts if that happened after the plan's end.
        return sql + QStringLiteral(" from exempt_sales es ")
               + QStringLiteral("left outer join comm_info ci on es.committee_id = ci.unique_id ")
               // The treasurer's conditions belong to the join: a plan whose committee has no treasurer
               // in office over the plan period still prints, its treasurer left empty.
               + QStringLiteral("left outer join comm_officer co on es.committee_id = co.committee_id ")
               + QStringLiteral("and co.name_code = 'TRS' ")
               + QStringLiteral("and (co.begin_date is null OR co.begin_date <= es.start_date) ")
               + QStringLiteral("and (co.end_date is null or co.end_date >= es.end_date)  ")
               + QStringLiteral("and (co.date_deleted is null OR co.date_deleted > es.end_date) ")
               + QStringLiteral("left outer join name_info ni on co.name_id = ni.unique_id ")
               + QStringLiteral("where es.unique_id = ") + key + QStringLiteral("order by co.begin_date desc ");
    });
}

// The continuation page: every item after the first five.
QString clsForm2007::GetFormSQL_2600_2()
{
    return BuildKeyed("GetFormSQL_2600_2", exemptSaleID_, [&]() -> QString {
        const QString key = Key(exemptSaleID_);
        // The inner query picks the same five rows as GetFormSQL_2600_1, by the same order and
        // limit, and NOT IN removes them: of seven items the sixth and seventh print here, and a
        // plan with five or fewer gives no rows. If the number of item groups on the first page
        // changes, this limit has to change with it, or items are printed twice or left out.
        return QStringLiteral("select Item_desc, Fair_market_value, Party_price, Quantity, Anticipated_income ")
               + QStringLiteral("from exempt_sales_items where exempt_sale_id = ") + key
               + QStringLiteral("and unique_id not in (select unique_id from exempt_sales_items where exempt_sale_id = ") + key
               + QStringLiteral("order by unique_id LIMIT 5) order by unique_id ");
    });
}
