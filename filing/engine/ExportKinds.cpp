/*
 * Describes each kind of record in the filing data file as a table: a query and an ordered list of
 * fields with their conversions. Small builders at the top make the entries, and the computed
 * steps below them handle what depends on several columns, on the report type or on a field
 * already written. The cover has to be exported before the other kinds, because its first step
 * stores the cover identifier and report type that they read through the row. Order inside a map
 * matters too: some steps read back a field that an earlier entry set. Each table is a
 * function-local static, built on the first call and then shared by reference.
 */
#include "ExportKinds.h"

#include "ExportConversions.h"
#include "ExportRecords.h"

#include <initializer_list>

using C = ExportConversion;
using ExportConversions::Text;

namespace ExportKinds {

namespace {

// Only the pointer to the column name is kept, and the column lookup goes by that address, so pass
// a string literal and not a temporary buffer.
ExportField field(int position, const char* column, ExportConversion conversion = C::Text)
{
    ExportField f;
    f.position = position;
    f.column = column;
    f.conversion = conversion;
    return f;
}

// The null column keeps the entry out of the select list; the conversion alone decides what is
// written.
ExportField constant(int position, ExportConversion conversion)
{
    return field(position, nullptr, conversion);
}

// Takes a finished entry and adds the name kind to it, so it can wrap a field of any conversion.
ExportField whose(ExportWhose w, ExportField f)
{
    f.whose = w;
    return f;
}

ExportField individual(int position, const char* column, ExportConversion conversion = C::Text)
{
    return whose(ExportWhose::Individuals, field(position, column, conversion));
}

// Unlike individual, this has no conversion argument: the organisation columns all go out as text,
// with "" for Null.
ExportField organisation(int position, const char* column)
{
    return whose(ExportWhose::Organisations, field(position, column));
}

// The condition is added to whatever the entry already demands. Wrapped around individual, it
// needs both an individual's row and a matching yes/no column. The query builder selects the
// condition column by itself, so it need not be repeated in alsoReads.
ExportField when(ExportWhen w, const char* column, ExportField f)
{
    f.when = w;
    f.whenColumn = column;
    return f;
}

// Exactly one of the codes: upper and lower case differ.
bool isOneOf(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == QLatin1StringView(c))
            return true;
    return false;
}

// Three groups of area code, number and extension, in the order telephone tries them. That step
// picks them by index and Names lists all nine in alsoReads, so a change of order here changes
// which number is preferred.
const char* const kPhoneColumns[] = {"w_area_code", "w_phone_number", "w_extension", "h_area_code", "h_phone_number",
                                     "h_extension", "c_area_code", "c_phone_number", "c_extension"};

// ---- cover ----

void coverIdentifiers(ExportRow& row)
{
    // Runs as the cover's beginRow, ahead of its fields, because field 1 writes row.coverID. Both
    // values are references held outside the row, which is how they outlast the cover and reach
    // the later kinds.
    row.coverID = ExportConversions::Integer32(row.value("unique_id"));   // Null: 94
    row.reportType = Text(row.value("report_type_code"));
}

// Needs no alsoReads entry, since field 10 of the cover already selects report_type_code.
void reportClass(ExportRow& row) { row.record.setText(13, ReportClass(Text(row.value("report_type_code")))); }

// ---- names ----

void nameKind(ExportRow& row)
{
    // Row by row: a Null is an individual, never the kind of the row before it.
    const tw::Value isOrg = row.value("is_org");
    row.organisation = !isOrg.isNull() && isOrg.toBool();
}

// Splits one code over two fields, as NameTypeOf decides. The code is matched as stored, and a
// Null is read as "".
void nameType(ExportRow& row)
{
    const NameType t = NameTypeOf(Text(row.value("name_type_code")));
    row.record.setText(41, t.committeeType);
    row.record.setText(6, t.type);
}

void telephone(ExportRow& row)
{
    struct Phone { const char* area; const char* number; const char* extension; };
    static const Phone kPhones[] = {{kPhoneColumns[0], kPhoneColumns[1], kPhoneColumns[2]},
                                    {kPhoneColumns[3], kPhoneColumns[4], kPhoneColumns[5]},
                                    {kPhoneColumns[6], kPhoneColumns[7], kPhoneColumns[8]}};
    // The three parts are written together from one group, so a number never goes out with the
    // area code or extension of another.
    auto write = [&row](const Phone& p) {
        row.record.setText(37, Text(row.value(p.area)));
        row.record.setText(38, Text(row.value(p.number)));
        row.record.setText(39, Text(row.value(p.extension)));
    };
    // For all other report types the first group is written even when it is empty.
    if (!ChoosesTelephone(row.reportType)) {
        write(kPhones[0]);
        return;
    }
    // The first group with an area code or a number wins; an extension alone does not count. With
    // only h_phone_number filled, the first group is passed over and the second is written whole.
    // If no group qualifies, fields 37 to 39 are not set at all.
    for (const Phone& p : kPhones)
        if (!Text(row.value(p.area)).isEmpty() || !Text(row.value(p.number)).isEmpty()) {
            write(p);
            return;
        }
}


// ---- summary ----

void prepareTotals(ExportRow& row) { static_cast<ExportSummaryRecord&>(row.record).PrepareTotals(); }

// ---- receipts and expenditures ----

// Whether the flag field already set holds 1: an aggregate row.
bool aggregated(const ExportRow& row, int flagPosition) { return row.record.Field(flagPosition) == "1"; }

// An aggregate row goes under a fixed name and names no one, but its name reference is still
// converted: a row without one fails as any other.
void aggregateName(ExportRow& row, int flagPosition, QStringView fixedName)
{
    // Converted ahead of the branch on purpose: a Null raises error 94 for an aggregate row as
    // well, though its value is then dropped for "".
    const QString nameID = ExportConversions::ExactText(row.value("Original_Name_id"));
    if (aggregated(row, flagPosition)) {
        row.record.setText(3, fixedName);
        row.record.setText(4, u"");
    } else {
        row.record.setText(3, Text(row.value("Name")));
        row.record.setText(4, nameID);
    }
}

// Position 8 is where the receipts map puts is_aggregate; the two have to change together.
void receiptName(ExportRow& row) { aggregateName(row, 8, u"Aggregated Individual Contribution"); }
// Position 36 is where the expenditures map puts is_aggregate, and the same tie holds.
void expenditureName(ExportRow& row) { aggregateName(row, 36, u"Aggregated Non-Media Expenditure"); }

// The expenditure link when it is set, else the receipt link; Null when neither is.
tw::Value chosenLink(const ExportRow& row)
{
    // Set means not Null, so an expenditure_link of 0 is still chosen and receipt_link is then not
    // looked at.
    const tw::Value expenditure = row.value("expenditure_link");
    return expenditure.isNull() ? row.value("receipt_link") : expenditure;
}

// A receipt's links name nothing with 0.
QString receiptLinkText(const tw::Value& link)
{
    // A Null and a 0 both end as "", while a link of 57 goes out as "57".
    const QString text = Text(link);
    return text == u"0" ? QString() : text;
}

void eventLink(ExportRow& row) { row.record.setText(6, receiptLinkText(row.value("gns_link"))); }
// Uses the same choice of link as expenditures do, but blanks a 0.
void receiptTransactionLink(ExportRow& row) { row.record.setText(18, receiptLinkText(chosenLink(row))); }

// The expenditure's link as it is, 0 included: the agency's reader tells the two apart.
void expenditureTransactionLink(ExportRow& row)
{
    // No link gives "", and a link of 0 stays "0". The Null test comes first because ExactText
    // would raise error 94 for it.
    const tw::Value link = chosenLink(row);
    row.record.setText(19, link.isNull() ? QString() : ExportConversions::ExactText(link));
}

void creditPayment(ExportRow& row)
{
    // Only a capital "Y" gives "1"; "y", "N" and Null all give "0". The field is set as text, not
    // through the Flag conversion.
    row.record.setText(36, Text(row.value("is_credit_payment")) == u"Y" ? u"1" : u"0");
}

// An endorser guarantees an amount or a share of the loan, never both; with no answer, an amount
// of nothing.
void endorsement(ExportRow& row)
{
    // The two flags are not opposites, since both are false for a Null. With is_amount false and
    // Share 0.5, fields 6 to 8 become 0.5, 0 and no. With is_amount true and Amount 500 they
    // become 0, 500 and yes. With Null they become 0, 0 and yes. The unused column is not
    // converted, so a bad value in it does not stop the export.
    const tw::Value byAmount = row.value("is_amount");
    const bool byShare = !byAmount.isNull() && !byAmount.toBool();
    const bool amountGiven = !byAmount.isNull() && byAmount.toBool();
    row.record.setDouble(6, byShare ? ExportConversions::Double(row.value("Share")) : 0.0);
    row.record.setAmount(7, amountGiven ? ExportConversions::Amount(row.value("Amount")) : tw::Currency());
    row.record.setYesNo(8, !byShare);
}

}

QString ReportClass(const QString& code)
{
    // Any code outside the list, an empty or unknown one included, falls into "DIS".
    return isOneOf(code, {"48HR", "IEX", "JQY", "ECR", "CIX", "NPC", "VEQ", "MVEQ"}) ? QStringLiteral("INF")
                                                                                  : QStringLiteral("DIS");
}

// Sorts a code into one of two groups or leaves it as it is. "PAC" gives "COM" with "PAC" kept
// beside it; "BLD" gives "FND" and the code itself is not carried on; a code in neither list comes
// back unchanged with an empty partner.
NameType NameTypeOf(const QString& code)
{
    if (isOneOf(code, {"CNC", "REF", "PTY", "PAC", "JNT"}))
        return {QStringLiteral("COM"), code};
    if (isOneOf(code, {"BLD", "BOO", "CNF", "PCF", "PPF", "SFT"}))
        return {QStringLiteral("FND"), QString()};
    return {code, QString()};
}

// The test telephone makes before it looks beyond the first group; the report type is the one
// stored from the cover.
bool ChoosesTelephone(const QString& reportType) { return isOneOf(reportType, {"JQY", "VEQ", "MVEQ"}); }

// Only the first row is used. unique_id has to stand in alsoReads because no field names it: field
// 1 is written from the stored identifier. The year passes through text before it becomes an
// integer, so a Null or blank year raises error 13, and a Null is_amendment raises 94. The two
// counts take a Null as 0.
const ExportKind& Cover()
{
    static const ExportKind k{
        "CreateExport_Cover", "Cover",
        "from report_cover RA where RA.report_id = :report order by RA.unique_id",
        true, &coverIdentifiers,
        {constant(1, C::CoverID), field(2, "Tav_ID"), field(3, "Comm_name"), field(4, "comm_type_code"),
         field(5, "Fund_type_code"), field(6, "filed_date"), field(7, "report_year", C::Integer16OfText),
         field(8, "start_date"), field(9, "end_date"), field(10, "report_type_code"),
         field(11, "Report_type_special_name"), field(12, "report_level_code"), ComputedField(&reportClass),
         field(14, "signer_name"), field(15, "Qualifying_Count", C::Integer16OrZero),
         field(16, "is_amendment", C::Integer16), field(20, "Used_segregated_account", C::Flag),
         field(21, "candidate_name"), field(22, "judicial_seat"), field(23, "Fundraiser_count", C::Integer16OrZero)},
        {"unique_id"}};
    return k;
}

// nameKind settles for each row whether it is an organisation, and the organisation and individual
// entries depend on that; is_org reaches the query through field 4. Occupation goes to field 22
// when is_profession is true and to 21 when it is false, and field 24 or 23 is chosen the same way
// by is_specific_field. With a Null flag neither of the pair is written. Field 1 takes
// original_id, though the rows are ordered by unique_id.
const ExportKind& Names()
{
    static const ExportKind k{
        "CreateExport_AddNames", "Names", "FROM report_name WHERE report_id = :report ORDER BY unique_id", false,
        &nameKind,
        {field(4, "is_org", C::YesNoUnlessNull), field(5, "m_is_us", C::YesNoUnlessNull),
         organisation(9, "org_name"), organisation(7, "comm_level_code"), organisation(8, "level_desc"),
         organisation(11, "Tav_ID"), organisation(12, "federal_id"),
         individual(15, "Title"), individual(16, "First_name"), individual(17, "Middle_name"),
         individual(18, "Last_name"), individual(19, "suffix_code"), individual(20, "Nick_name"),
         when(ExportWhen::ColumnTrue, "is_profession", individual(22, "occupation")),
         when(ExportWhen::ColumnFalse, "is_profession", individual(21, "occupation")),
         when(ExportWhen::ColumnTrue, "is_specific_field", individual(24, "specific_field_code")),
         when(ExportWhen::ColumnFalse, "is_specific_field", individual(23, "employer")),
         individual(3, "is_best_efforts", C::Flag), individual(25, "gender_code"), individual(26, "dob"),
         individual(27, "voter_reg_number"), individual(47, "family_relation_code"),
         ComputedField(&nameType),
         field(28, "m_address1"), field(29, "m_address2"), field(30, "m_city"), field(31, "m_county_desc"),
         field(32, "m_state"), field(33, "m_zip"), field(34, "m_zip_plus_4"), field(35, "m_country"),
         field(36, "m_address3"), ComputedField(&telephone),
         field(40, "email1"), field(13, "office_desc"), field(14, "district_desc"),
         constant(2, C::CoverID), field(1, "original_id", C::ExactText), constant(43, C::EmptyText),
         constant(42, C::EmptyText)},
        {"name_type_code", kPhoneColumns[0], kPhoneColumns[1], kPhoneColumns[2], kPhoneColumns[3], kPhoneColumns[4],
         kPhoneColumns[5], kPhoneColumns[6], kPhoneColumns[7], kPhoneColumns[8]}};
    return k;
}

// The whole query stands in sql, so from stays empty and the fields do not shape the select list:
// a column added to the map must be added to both halves, at the same place, since a union pairs
// columns by position and takes the names of the first half. A cover with unique_id 57 appears as
// -57, which sorts ahead of officers whose identifiers are positive.
const ExportKind& Officers()
{
    // The committee itself first, as an officer with the cover's negated identifier, then the
    // report's officers by their 26 columns (district_desc read as district).
    static const ExportKind k{
        "CreateExport_Officers", "Officers", "", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Name"),
         field(4, "Original_Name_id", C::ExactText), field(5, "name_code"), field(7, "cand_id"),
         field(8, "jurisdiction_desc"), field(9, "party_desc"), field(10, "Position"), field(11, "office_desc"),
         constant(15, C::Zero)},
        {},
        "select -1 * unique_id as unique_id, original_id, report_id, original_name_id, 'COM' as name_code, "
        "report_name as name, start_date as begin_date, end_date, '' as office_code, '' as office_desc, "
        "'' as district, '' as party_code, '' as party_desc, 0 as share, '' as acronym, '' as fecnumber, "
        "0 as is_parent_entity, '' as relationship, '' as \"position\", '' as cand_id, '' as comment, "
        "date_entered, date_logged, '' as jurisdiction_code, '' as jurisdiction_desc, amend_id "
        "from report_cover where report_id = :report "
        "union all "
        "select unique_id, original_id, report_id, original_name_id, name_code, name, begin_date, end_date, "
        "office_code, office_desc, district_desc, party_code, party_desc, share, acronym, fecnumber, "
        "is_parent_entity, relationship, \"position\", cand_id, comment, date_entered, date_logged, "
        "jurisdiction_code, jurisdiction_desc, amend_id "
        "from report_officer where report_id = :report "
        "order by unique_id"};
    return k;
}

// A row without its own identifier or a name reference stops the export, but a Null balance is
// written as 0.
const ExportKind& Accounts()
{
    static const ExportKind k{
        "CreateExport_Accounts", "Accounts",
        "from report_account RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Name"),
         field(4, "Original_Name_id", C::ExactText), field(5, "Account_Code"), field(6, "begin_balance", C::Amount),
         field(7, "End_balance", C::Amount), field(8, "Purpose"), field(9, "open_date"), field(10, "close_date"),
         constant(11, C::EmptyText), constant(12, C::EmptyText), field(15, "account_type"), constant(16, C::Zero),
         field(17, "Comment")}};
    return k;
}

// Almost every figure is an ExactAmount, so a Null total stops the export instead of passing as 0.
// Rec_exempt_sale is the exception and accepts a Null or blank. prepareTotals sits after the first
// group and before End_balance, exp_total and rec_total; sorting the entries by position would
// break that sequence.
const ExportKind& Summary()
{
    // The library's record reads its fields in two groups, so they are set in exactly this order,
    // its totals prepared between them.
    static const ExportKind k{
        "CreateExport_Summary", "Summary",
        "from report_summary RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(36, "Add_account_transfers", C::ExactAmount), field(37, "add_admin_support", C::ExactAmount),
         field(5, "begin_balance", C::ExactAmount), field(26, "exp_committee_cont", C::ExactAmount),
         field(27, "exp_coordinated", C::ExactAmount), constant(9, C::Zero),
         field(34, "Add_debts_by_comm", C::ExactAmount), field(35, "Add_debts_to_comm", C::ExactAmount),
         field(3, "cycle_start_year"), field(38, "add_forgiven_loans", C::ExactAmount),
         field(24, "rec_gns_cont", C::ExactAmount), field(13, "rec_aggregate", C::ExactAmount),
         field(14, "rec_individual", C::ExactAmount), field(30, "exp_inkind", C::ExactAmount),
         field(21, "rec_interest", C::ExactAmount), field(29, "Exp_interest_paid", C::ExactAmount),
         field(19, "rec_loan_proceeds", C::ExactAmount), field(28, "exp_loan_repayments", C::ExactAmount),
         field(32, "Add_nonmonetary_gifts", C::ExactAmount), field(22, "rec_nfp_cont", C::ExactAmount),
         field(39, "add_48hr_notice_sum", C::ExactAmount), field(25, "exp_operating", C::ExactAmount),
         field(17, "rec_committee_cont", C::ExactAmount), field(23, "rec_outside_source", C::ExactAmount),
         field(33, "Add_outstanding_loans", C::ExactAmount), field(16, "rec_party_cont", C::ExactAmount),
         field(31, "exp_refunds", C::ExactAmount), field(20, "rec_refunds", C::ExactAmount),
         constant(2, C::CoverID), field(1, "unique_id", C::ExactText), field(4, "type_code"),
         ComputedField(&prepareTotals),
         field(6, "End_balance", C::ExactAmount), field(12, "exp_total", C::ExactAmount),
         field(11, "rec_total", C::ExactAmount), field(40, "rec_count_total", C::Integer16),
         field(41, "Add_contributions_to_refund", C::ExactAmount),
         field(42, "Exp_aggregated_non_media", C::ExactAmount), field(43, "Rec_legal_expense_other", C::ExactAmount),
         field(44, "Rec_exempt_sale", C::AmountOrEmpty)}};
    return k;
}

// Amount and attendance may be Null and then count as 0; the event's own identifier and its name
// reference may not.
const ExportKind& GnS()
{
    static const ExportKind k{
        "CreateExport_GnS", "Fund-raising events",
        "FROM report_gns WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Name"),
         field(4, "Original_Name_id", C::ExactText), field(5, "Description"), field(6, "Amount", C::Amount),
         field(7, "Attendance", C::Integer32OrZero), field(8, "start_date"), field(9, "end_date"),
         constant(10, C::EmptyText), constant(11, C::EmptyText), constant(14, C::Zero), field(15, "Comment")}};
    return k;
}

// Report_GnS_ID is exact text, so an item that refers to no event raises error 94. The counts by
// form of payment are 32-bit whole numbers and take a Null as 0.
const ExportKind& GnSItems()
{
    static const ExportKind k{
        "CreateExport_GnSItems", "Fund-raising event items",
        "FROM report_gns_item WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Report_GnS_ID", C::ExactText),
         field(4, "Account_Code"), field(5, "Description"), field(6, "amount_per", C::Amount),
         field(7, "amount_total", C::Amount), field(8, "Count", C::Integer32OrZero),
         field(9, "payment_check", C::Integer32OrZero), field(10, "payment_cash", C::Integer32OrZero),
         field(11, "payment_other", C::Integer32OrZero), field(12, "trans_date"), constant(13, C::EmptyText),
         constant(14, C::EmptyText), constant(17, C::Zero), field(18, "Comment")}};
    return k;
}

// is_aggregate is placed ahead of receiptName, which reads it back from field 8. Purpose fills
// both 17 and 23 but is selected once. The columns in alsoReads are used by computed steps alone;
// without them the query would lack those columns and the steps would raise error 3265.
const ExportKind& Receipts()
{
    static const ExportKind k{
        "CreateExport_Receipts", "Receipts",
        "from report_receipt RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(8, "is_aggregate", C::Flag),
         ComputedField(&receiptName), field(5, "type_code"), ComputedField(&eventLink), field(7, "Report_debt_id"),
         field(9, "is_prior", C::Flag), field(10, "Account_Code"), field(11, "payment_form_code"),
         field(12, "payment_number"), field(13, "trans_date"), field(14, "Amount", C::Amount),
         field(15, "sum_to_date", C::Amount), field(16, "Description"), field(17, "Purpose"),
         ComputedField(&receiptTransactionLink), field(19, "original_date"), field(20, "original_amount", C::Amount),
         field(21, "end_date"), field(22, "Rate", C::DoubleOrZero), field(23, "Purpose"), field(24, "lender_name"),
         field(25, "loan_number"), field(26, "Balance", C::Amount), constant(27, C::EmptyText),
         constant(28, C::EmptyText), constant(31, C::Zero), constant(32, C::Zero), field(33, "Comment"),
         field(34, "item_number", C::Integer16OrZero), field(35, "reimbursee_id"), ComputedField(&creditPayment),
         field(37, "source_type_code")},
        {"Name", "Original_Name_id", "gns_link", "expenditure_link", "receipt_link", "is_credit_payment"}};
    return k;
}

// endorsement sets fields 6, 7 and 8 in one step, which is why none of them has an entry and their
// three source columns stand in alsoReads. An endorser must refer to a receipt, or the export
// stops with error 94.
const ExportKind& LoanEndorsers()
{
    static const ExportKind k{
        "CreateExport_LoanEndorsers", "Loan endorsers",
        "FROM report_receipt_endorser WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "report_receipt_id", C::ExactText),
         field(4, "Name"), field(5, "Original_Name_id", C::ExactText), ComputedField(&endorsement),
         field(9, "sum_to_date", C::Amount), constant(10, C::EmptyText), constant(11, C::EmptyText),
         constant(14, C::Zero), field(15, "Comment")},
        {"is_amount", "Amount", "Share"}};
    return k;
}

// Field 36 comes first because expenditureName decides by it. The transaction link differs from
// that of receipts in keeping a 0. Report_debt_id is plain text here, so an expenditure that pays
// no debt gives "".
const ExportKind& Expenditures()
{
    static const ExportKind k{
        "CreateExport_Expenditures", "Expenditures",
        "from report_expenditure RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(36, "is_aggregate", C::Flag), field(1, "unique_id", C::ExactText), constant(2, C::CoverID),
         ComputedField(&expenditureName), field(5, "type_code"), field(6, "gift_type_code"), field(7, "Account_Code"),
         field(8, "payment_form_code"), field(9, "payment_number"), field(10, "trans_date"),
         field(11, "Amount", C::Amount), field(12, "sum_to_date", C::Amount), field(13, "Description"),
         field(14, "Purpose"), field(15, "Coord_Party_Name"), field(16, "Coord_party_tav_id"),
         field(17, "comm_level_code"), field(18, "comm_level_name_desc"), ComputedField(&expenditureTransactionLink),
         field(20, "original_date"), field(21, "original_amount", C::Amount), field(22, "Balance", C::Amount),
         field(23, "declare_code"), field(24, "Report_debt_id"), constant(25, C::EmptyText),
         constant(26, C::EmptyText), constant(29, C::Zero), field(30, "Comment"),
         field(31, "item_number", C::Integer16OrZero), field(32, "Communication_date"),
         field(33, "candidate_full_name"), field(34, "office_sought"), field(35, "purpose_type")},
        {"Name", "Original_Name_id", "expenditure_link", "receipt_link"}};
    return k;
}

// The four amounts are converted one by one from their columns; the end balance is taken as stored
// and not worked out from the others.
const ExportKind& Debts()
{
    static const ExportKind k{
        "CreateExport_Debts", "Debts",
        "from report_debt RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {constant(11, C::EmptyText), constant(12, C::EmptyText), field(1, "unique_id", C::ExactText),
         constant(2, C::CoverID), field(3, "Name"), field(4, "Original_Name_id", C::ExactText), field(5, "type_code"),
         field(6, "Description"), field(7, "begin_balance", C::Amount), field(8, "amount_paid", C::Amount),
         field(9, "amount_incurred", C::Amount), field(10, "End_balance", C::Amount), constant(15, C::Zero),
         field(16, "Comment")}};
    return k;
}

// Report_debt_id is plain text as well, so a Null in either reference gives "" and the row is
// still written.
const ExportKind& DebtItems()
{
    // The item's name reference is plain text: an item need not name anyone.
    static const ExportKind k{
        "CreateExport_DebtItems", "Debt items",
        "FROM report_debt_item WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {constant(9, C::EmptyText), constant(10, C::EmptyText), field(1, "unique_id", C::ExactText),
         constant(2, C::CoverID), field(3, "Report_debt_id"), field(4, "Name"), field(5, "Original_Name_id"),
         field(6, "Description"), field(7, "Amount", C::Amount), field(8, "trans_date"), constant(13, C::Zero),
         field(14, "Comment"), field(15, "purpose_type")}};
    return k;
}

// A plain map without computed steps. Its query becomes "select unique_id, Account_from_code,
// account_to_code, trans_date, Amount, Comment from report_transfer RA ...", with the constants
// left out.
const ExportKind& Transfers()
{
    static const ExportKind k{
        "CreateExport_Transfers", "Transfers",
        "from report_transfer RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Account_from_code"),
         field(4, "account_to_code"), field(5, "trans_date"), field(6, "Amount", C::Amount),
         constant(7, C::EmptyText), constant(8, C::EmptyText), constant(11, C::Zero), field(12, "Comment")}};
    return k;
}

// The supporting entity goes out by name only, as text, so a Null name gives "" and does not stop
// the export.
const ExportKind& Support()
{
    static const ExportKind k{
        "CreateExport_Support", "Support",
        "from report_support RA where RA.report_id = :report order by RA.unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "parent_entity_Name"),
         field(4, "type_code"), field(5, "Description"), field(6, "Amount", C::Amount), constant(7, C::EmptyText),
         constant(8, C::EmptyText), constant(11, C::Zero), field(12, "Comment")}};
    return k;
}

// 12.34567 in sum_to_date is written as 12.3457. The two yes/no answers become 1 or 0, a Null
// counting as 0, and each has its comment in the field after it.
const ExportKind& ExemptSales()
{
    // sum_to_date is a double of dollars: the amount conversion rounds it to four decimals.
    static const ExportKind k{
        "CreateExport_ExemptSales", "Exempt sales",
        "FROM report_exempt_sale WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Plan_desc"),
         field(4, "submit_date"), field(5, "Account_Code"), field(6, "total_amount_raised", C::Amount),
         field(7, "sum_to_date", C::Amount), field(8, "Items_sold", C::Integer32OrZero),
         field(9, "Conducted_accordingly", C::Flag), field(10, "Conducted_accordingly_comments"),
         field(11, "Exceeding_purchases", C::Flag), field(12, "Exceeding_purchases_comments"),
         constant(13, C::EmptyText), constant(14, C::EmptyText), constant(18, C::EmptyText)}};
    return k;
}

// The reference to the sale is plain text, so an item without one is still written with "".
// Prices, quantities and incomes that are Null become 0.
const ExportKind& ExemptSaleItems()
{
    // The report's items by their own report, whatever plan they belong to.
    static const ExportKind k{
        "CreateExport_ExemptSaleItems", "Exempt sale items",
        "FROM report_exempt_sale_item WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "report_exempt_sale_id"),
         field(4, "item_desc"), field(5, "fair_market_value", C::Amount), field(6, "party_price", C::Amount),
         field(7, "Quantity", C::Integer32OrZero), field(8, "quantity_sold", C::Integer32OrZero),
         field(9, "anticipated_income", C::Amount), field(10, "actual_income", C::Amount),
         constant(11, C::EmptyText), constant(12, C::EmptyText)}};
    return k;
}

// Both the expenditure and the name reference may be Null and then give "". Only a missing
// unique_id raises error 94 here; the amount takes a Null as 0, but a text that is no amount still
// raises error 13.
const ExportKind& ExpenditureItems()
{
    static const ExportKind k{
        "CreateExport_ExpenditureItems", "Expenditure items",
        "FROM report_expenditure_item WHERE report_id = :report ORDER BY unique_id", false, nullptr,
        {constant(8, C::EmptyText), field(1, "unique_id", C::ExactText), constant(2, C::CoverID),
         field(3, "report_expenditure_id"), field(4, "Name"), field(5, "Original_Name_id"),
         field(13, "office_sought_code"), field(14, "office_name"), field(15, "county_district_name"),
         field(16, "Amount", C::Amount), field(17, "declare_code")}};
    return k;
}
}
