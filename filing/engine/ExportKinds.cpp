#include "ExportKinds.h"

#include "ExportConversions.h"
#include "ExportRecord.h"

#include <initializer_list>

using C = ExportConversion;
using ExportConversions::Text;

namespace ExportKinds {

namespace {

ExportField field(int position, const char* column, ExportConversion conversion = C::Text)
{
    ExportField f;
    f.position = position;
    f.column = column;
    f.conversion = conversion;
    return f;
}

ExportField constant(int position, ExportConversion conversion)
{
    return field(position, nullptr, conversion);
}

ExportField whose(ExportWhose w, ExportField f)
{
    f.whose = w;
    return f;
}

ExportField individual(int position, const char* column, ExportConversion conversion = C::Text)
{
    return whose(ExportWhose::Individuals, field(position, column, conversion));
}

ExportField organisation(int position, const char* column)
{
    return whose(ExportWhose::Organisations, field(position, column));
}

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

// A kind still to come: it stands in the order and adds nothing.
ExportKind notYet(const char* routine, const char* section) { return ExportKind{routine, section, "", false, nullptr, {}}; }

const char* const kPhoneColumns[] = {"w_area_code", "w_phone_number", "w_extension", "h_area_code", "h_phone_number",
                                     "h_extension", "c_area_code", "c_phone_number", "c_extension"};

// ---- cover ----

void coverIdentifiers(ExportRow& row)
{
    row.coverID = ExportConversions::Integer32(row.value("unique_id"));   // Null: 94
    row.reportType = Text(row.value("report_type_code"));
}

void reportClass(ExportRow& row) { row.record.setText(13, ReportClass(Text(row.value("report_type_code")))); }

// ---- names ----

void nameKind(ExportRow& row)
{
    // Row by row: a Null is an individual, never the kind of the row before it.
    const tw::Value isOrg = row.value("is_org");
    row.organisation = !isOrg.isNull() && isOrg.toBool();
}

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
    auto write = [&row](const Phone& p) {
        row.record.setText(37, Text(row.value(p.area)));
        row.record.setText(38, Text(row.value(p.number)));
        row.record.setText(39, Text(row.value(p.extension)));
    };
    if (!ChoosesTelephone(row.reportType)) {
        write(kPhones[0]);
        return;
    }
    for (const Phone& p : kPhones)
        if (!Text(row.value(p.area)).isEmpty() || !Text(row.value(p.number)).isEmpty()) {
            write(p);
            return;
        }
}

}

QString ReportClass(const QString& code)
{
    return isOneOf(code, {"48HR", "IEX", "JQY", "ECR", "CIX", "NPC", "VEQ", "MVEQ"}) ? QStringLiteral("INF")
                                                                                  : QStringLiteral("DIS");
}

NameType NameTypeOf(const QString& code)
{
    if (isOneOf(code, {"CNC", "REF", "PTY", "PAC", "JNT"}))
        return {QStringLiteral("COM"), code};
    if (isOneOf(code, {"BLD", "BOO", "CNF", "PCF", "PPF", "SFT"}))
        return {QStringLiteral("FND"), QString()};
    return {code, QString()};
}

bool ChoosesTelephone(const QString& reportType) { return isOneOf(reportType, {"JQY", "VEQ", "MVEQ"}); }

const ExportKind& Cover()
{
    static const ExportKind k{
        "CreateExport_Cover", "Cover",
        "from report_cover RA where RA.report_id = ? order by RA.unique_id",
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

const ExportKind& Names()
{
    static const ExportKind k{
        "CreateExport_AddNames", "Names", "FROM report_name WHERE report_id = ? ORDER BY unique_id", false,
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
        "from report_cover where report_id = ? "
        "union all "
        "select unique_id, original_id, report_id, original_name_id, name_code, name, begin_date, end_date, "
        "office_code, office_desc, district_desc, party_code, party_desc, share, acronym, fecnumber, "
        "is_parent_entity, relationship, \"position\", cand_id, comment, date_entered, date_logged, "
        "jurisdiction_code, jurisdiction_desc, amend_id "
        "from report_officer where report_id = ? "
        "order by unique_id"};
    return k;
}

const ExportKind& Accounts()
{
    static const ExportKind k{
        "CreateExport_Accounts", "Accounts",
        "from report_account RA where RA.report_id = ? order by RA.unique_id", false, nullptr,
        {field(1, "unique_id", C::ExactText), constant(2, C::CoverID), field(3, "Name"),
         field(4, "Original_Name_id", C::ExactText), field(5, "Account_Code"), field(6, "begin_balance", C::Amount),
         field(7, "End_balance", C::Amount), field(8, "Purpose"), field(9, "open_date"), field(10, "close_date"),
         constant(11, C::EmptyText), constant(12, C::EmptyText), field(15, "account_type"), constant(16, C::Zero),
         field(17, "Comment")}};
    return k;
}

const ExportKind& Summary() { static const ExportKind k = notYet("CreateExport_Summary", "Summary"); return k; }
const ExportKind& GnS() { static const ExportKind k = notYet("CreateExport_GnS", "Fund-raising events"); return k; }
const ExportKind& GnSItems() { static const ExportKind k = notYet("CreateExport_GnSItems", "Fund-raising event items"); return k; }
const ExportKind& Receipts() { static const ExportKind k = notYet("CreateExport_Receipts", "Receipts"); return k; }
const ExportKind& LoanEndorsers() { static const ExportKind k = notYet("CreateExport_LoanEndorsers", "Loan endorsers"); return k; }
const ExportKind& Expenditures() { static const ExportKind k = notYet("CreateExport_Expenditures", "Expenditures"); return k; }
const ExportKind& Debts() { static const ExportKind k = notYet("CreateExport_Debts", "Debts"); return k; }
const ExportKind& DebtItems() { static const ExportKind k = notYet("CreateExport_DebtItems", "Debt items"); return k; }
const ExportKind& Transfers() { static const ExportKind k = notYet("CreateExport_Transfers", "Transfers"); return k; }
const ExportKind& Support() { static const ExportKind k = notYet("CreateExport_Support", "Support"); return k; }
const ExportKind& ExemptSales() { static const ExportKind k = notYet("CreateExport_ExemptSales", "Exempt sales"); return k; }
const ExportKind& ExemptSaleItems() { static const ExportKind k = notYet("CreateExport_ExemptSaleItems", "Exempt sale items"); return k; }
const ExportKind& ExpenditureItems() { static const ExportKind k = notYet("CreateExport_ExpenditureItems", "Expenditure items"); return k; }

}
