// The 2003 forms of a disclosure report: the main templates' rows, the covers, accounts and
// summaries, and the schedules, each read from one report's print tables. The sections the 2007
// forms print alike come from FormVersion; the ones below differ from them in their columns.
#include "clsForm2002.h"

#include <iterator>

namespace {

// The counts of the state and the informational report's 19 schedules, in the order they are attached.
const QStringList& ScheduleCounts()
{
    static const QStringList counts{"Form_1205", "Form_1210", "Form_1220", "Form_1230", "Form_1240",
                                    "Form_1250", "Form_1260", "Form_1310", "Form_1320", "Form_1330",
                                    "Form_1410", "Form_1420", "Form_1430", "Form_1440", "Form_1510",
                                    "Form_1610", "Form_1620", "Form_1710", "Form_1720"};
    return counts;
}

// The 28 amounts of a summary row, in the order the summary page reads them; the informational
// report's summary has them without the two balances.
const char* const kSummaryAmounts[] = {
    "begin_balance", "rec_aggregate", "rec_individual", "rec_party_cont", "rec_committee_cont", "rec_loan_proceeds",
    "rec_refunds", "rec_interest", "rec_nfp_cont", "rec_outside_source", "rec_gns_cont", "rec_total",
    "exp_operating", "exp_committee_cont", "exp_coordinated", "exp_loan_repayments", "exp_refunds", "exp_inkind",
    "exp_total", "end_balance", "add_nonmonetary_gifts", "add_outstanding_loans", "add_debts_by_comm",
    "add_debts_to_comm", "add_account_transfers", "add_admin_support", "add_forgiven_loans", "add_48hr_notice_sum"};
const char* const kActivityAmounts[] = {
    "rec_aggregate", "rec_individual", "rec_party_cont", "rec_committee_cont", "rec_loan_proceeds", "rec_refunds",
    "rec_interest", "rec_nfp_cont", "rec_outside_source", "rec_gns_cont", "rec_total", "exp_operating",
    "exp_committee_cont", "exp_coordinated", "exp_loan_repayments", "exp_refunds", "exp_inkind", "exp_total",
    "add_nonmonetary_gifts", "add_outstanding_loans", "add_debts_by_comm", "add_debts_to_comm",
    "add_account_transfers", "add_admin_support", "add_forgiven_loans", "add_48hr_notice_sum"};
// What the pages' totals count beyond those, each printed on a line of its own: legal expense
// and other receipts, exempt sales (a cycle that carries them), aggregated non-media
// expenditures (likewise) and interest paid.
const std::vector<const char*> kSummaryExtras{"rec_legal_expense_other", "rec_exempt_sale", "exp_aggregated_non_media",
                                              "exp_interest_paid"};

}

// ---- main templates ----

// The state and the informational report: the cover, its further accounts and the summary print on
// the cover-only report too.
QString clsForm2002::MainDisclosure(const char* builder, const QString& first, bool coverOnly)
{
    return BuildKeyed(builder, ReportID(), [&] {
        return MainRow(first, {QStringLiteral("Form_1010"), QStringLiteral("Form_1100")}, ScheduleCounts(), coverOnly);
    });
}

QString clsForm2002::GetFormSQL_QV_Disclosure(bool coverOnly)
{
    return MainDisclosure("GetFormSQL_QV_Disclosure", QStringLiteral("Form_1000"), coverOnly);
}

QString clsForm2002::GetFormSQL_QV_Informational(bool coverOnly)
{
    return MainDisclosure("GetFormSQL_QV_Informational", QStringLiteral("Form_2530"), coverOnly);
}

QString clsForm2002::GetFormSQL_FED_Disclosure(bool coverOnly)
{
    return BuildKeyed("GetFormSQL_FED_Disclosure", ReportID(), [&] {
        return MainRow(QStringLiteral("Form_4100"), {QStringLiteral("Form_1010")},
                       {QStringLiteral("Form_4200"), QStringLiteral("Form_1710")}, coverOnly);
    });
}

QString clsForm2002::GetFormSQL_JQY_Disclosure()
{
    return BuildKeyed("GetFormSQL_JQY_Disclosure", ReportID(),
                 [&] { return MainRow(QStringLiteral("Form_2500"), {QStringLiteral("1 as Form_2510")}, {}, false); });
}

// ---- covers, accounts and summaries ----

QString clsForm2002::GetFormSQL_1000()
{
    return BuildKeyed("GetFormSQL_1000", ReportID(), [&] { return StateCoverSQL(false, true); });
}

// KDF-2530, the informational report's cover: no report level, type or type description.
QString clsForm2002::GetFormSQL_2530()
{
    return BuildKeyed("GetFormSQL_2530", ReportID(), [&] { return StateCoverSQL(false, false); });
}

// KDF-2500, the judicial qualifying report's page.
QString clsForm2002::GetFormSQL_2500()
{
    return BuildKeyed("GetFormSQL_2500", ReportID(), [&] { return QualifyingCoverSQL(); });
}

QString clsForm2002::GetFormSQL_1100()
{
    return BuildKeyed("GetFormSQL_1100", ReportID(),
                 [&] { return SummarySQL(kSummaryAmounts, int(std::size(kSummaryAmounts)), true, kSummaryExtras); });
}

// KDF-2540, the informational report's summary: the report period's activity alone.
QString clsForm2002::GetFormSQL_2540()
{
    return BuildKeyed("GetFormSQL_2540", ReportID(),
                 [&] { return SummarySQL(kActivityAmounts, int(std::size(kActivityAmounts)), false, kSummaryExtras); });
}

// ---- receipts ----

// KDF-1440, loans forgiven: an endorser row of the print table carries two endorsers, so a line
// prints both from one row.
QString clsForm2002::GetFormSQL_1440()
{
    return BuildKeyed("GetFormSQL_1440", ReportID(), [&] {
        const QString r = QStringLiteral("R");
        return SectionQuery(Lead(r) + QStringLiteral(", ") + Address(r) + QStringLiteral(", ")
                                + List(r, QStringLiteral("comment, original_date, sum_to_date, original_amount, trans_date, "
                                                         "balance, amount"))
                                + QStringLiteral(", ")
                                + Renamed(QStringLiteral("E"), Address({}) + QStringLiteral(", profession, employers_name, amount, sum_to_date"),
                                          QStringLiteral("e_"))
                                // The second endorser, named as the page reads it: E.name2 AS e_name_2, ...
                                + QStringLiteral(", E.name2 AS e_name_2, E.is_us2 AS e_is_us_2, E.street1_2 AS e_street1_2, "
                                                 "E.street2_2 AS e_street2_2, E.country2 AS e_country_2, E.postal2 AS e_postal_2, "
                                                 "E.city2 AS e_city_2, E.state2 AS e_state_2, E.zip2 AS e_zip_2, E.phone2 AS e_phone_2, "
                                                 "E.phone_ext2 AS e_phone_ext_2, E.profession2 AS e_profession_2, "
                                                 "E.employers_name2 AS e_employers_name_2, E.amount2 AS e_amount_2, "
                                                 "E.sum_to_date2 AS e_sum_to_date_2, ")
                                + PageAmounts(r),
                            Receipts() + QStringLiteral("R left outer join \"2002_Report_Receipt_Individual\" E "
                                                        "ON R.unique_id = E.report_receipt_id "),
                            QStringLiteral("R.report_id"), QStringLiteral("AND R.form_number = '1440' "), DeleteFilter(r),
                            OrderByLine(r));
    });
}

// ---- expenditures ----

QString clsForm2002::GetFormSQL_1310()
{
    return BuildKeyed("GetFormSQL_1310", ReportID(),
                 [&] { return OperatingSQL(QStringLiteral("account_code, payment_form_desc, purpose, trans_date, amount")); });
}

QString clsForm2002::GetFormSQL_1320()
{
    return BuildKeyed("GetFormSQL_1320", ReportID(), [&] {
        return CommitteeExpendituresSQL(QStringLiteral("purpose, account_code, payment_form_desc, description, trans_date, amount"));
    });
}

// ---- the other sections ----

// The debt sections: each stored row of a debt's items (up to five, on KDF-1610 each with its
// payee's name and address) under its debt, on the debt's page, as the print tables page them;
// KDF-1610 prints each row on a sheet of its own with the creditor at its head, KDF-1620 two rows a
// sheet.
QString clsForm2002::GetFormSQL_1610()
{
    return BuildKeyed("GetFormSQL_1610", ReportID(), [&] {
        return DebtScheduleSQL(QStringLiteral("1610"), QStringLiteral("D"), 1,
                               DebtSlots(QStringLiteral("trans_date, amount, description, name, is_us, street1, street2, "
                                                        "country, postal, city, state, zip, phone, phone_ext"),
                                         5));
    });
}

QString clsForm2002::GetFormSQL_1620()
{
    return BuildKeyed("GetFormSQL_1620", ReportID(), [&] {
        return DebtScheduleSQL(QStringLiteral("1620"), QStringLiteral("D"), 2,
                               DebtSlots(QStringLiteral("trans_date, amount, description"), 5));
    });
}

QString clsForm2002::GetFormSQL_1710()
{
    return BuildKeyed("GetFormSQL_1710", ReportID(), [&] {
        return SupportSQL(QStringLiteral("records_amount, computer_amount, billing_amount, mailing_amount, supplies_amount, "
                                         "space_amount"));
    });
}

// KDF-2520, the independent expenditure report: its entries, each with its running number among
// the report's entries by unique_id (deleted ones counted), ordered by name on the blank form too.
// The first-page form (1224) prints page 1 alone.
QString clsForm2002::GetFormSQL_2520(bool firstPageOnly)
{
    return BuildKeyed("GetFormSQL_2520", ReportID(), [&] {
        const QString key = Key(ReportID());
        return IndependentExpenditureColumns(QStringLiteral("( ")
                                             + QStringLiteral("   select count(*) ")
                                             + QStringLiteral("   from \"2002_ind_exp_report\" i2 ")
                                             + QStringLiteral("   left outer join \"2002_report_cover\" c2 on i2.report_id = c2.report_id ")
                                             + QStringLiteral("   left outer join \"2002_report_summary\" s2 on i2.report_id = s2.report_id ")
                                             + QStringLiteral("   left outer join lk_declaration_type d2 on i2.declare_code = d2.code ")
                                             + QStringLiteral("   where i2.report_id = ") + key
                                             + QStringLiteral("   and i2.form_number = '2520' ")
                                             + QStringLiteral("   and s2.type_code = 'rp' ")
                                             + QStringLiteral("   and i2.unique_id <= i.unique_id ")
                                             + QStringLiteral(")"))
               + QStringLiteral("from \"2002_ind_exp_report\" i ")
               + QStringLiteral("left outer join \"2002_report_cover\" c on i.report_id = c.report_id ")
               + QStringLiteral("left outer join \"2002_report_summary\" s on i.report_id = s.report_id ")
               + QStringLiteral("left outer join lk_declaration_type d on i.declare_code = d.code ")
               + QStringLiteral("where i.report_id = ") + key + QStringLiteral("and i.form_number = '2520' ")
               + QStringLiteral("and s.type_code = 'rp' ") + (firstPageOnly ? QStringLiteral("and i.page_current = 1 ") : QString())
               + QStringLiteral("order by i.name_sort ");
    });
}
