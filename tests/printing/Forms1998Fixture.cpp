/*
 * Writes a 1998 report's print rows straight into their tables and sets up the facade and header
 * to print it with. seed1998Report() adds the committee first, then its comm_report_new row, and
 * ties the print rows to that row's id; seedBareReport() takes a committee that already exists and
 * stops after the cover. facade1998() and disclosure1998() name the same committee as the seeded
 * rows, so what is printed and what was seeded agree. The ids go back to the caller, who needs the
 * report's to ask for its header.
 */
#include "Forms1998Fixture.h"

#include "Currency.h"
#include "ProgramPaths.h"

namespace twtest {

// The apostrophe is part of the test data: pasted unescaped into an SQL text, it would end the
// string literal early.
const char* const Forms1998Fixture::kCommittee = "O'BRIEN FOR MAYOR";
const char* const Forms1998Fixture::kTavID = "MAY-000098-M-001";

// The amount comes as text, so 2345.60 never passes through a double. It has to be a text parse()
// can read, as the result is dereferenced at once.
tw::Value Forms1998Fixture::money(const char* amount) { return tw::Value(*tw::Currency::parse(QString::fromLatin1(amount))); }

// The path ends in a slash, so a file name can be appended to it directly.
QString Forms1998Fixture::reports1998() const { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/1998/"); }

std::unique_ptr<clsReport_IFace> Forms1998Fixture::facade1998(long formType)
{
    // The base fixture's facade comes first; the 1998 folder and report type are then set over
    // what it was given. The caller owns the result.
    auto f = facade(formType, kCommittee);
    f->setReportFilePath(reports1998());
    f->setReportType(2);
    return f;
}

ReportHeader Forms1998Fixture::disclosure1998(long reportID)
{
    // The version passed here goes with the form_version_Code "1998" that both seeding methods
    // write.
    return disclosure(reportID, FormVersionCode::Forms1998, kCommittee);
}

long Forms1998Fixture::seedBareReport(long committee)
{
    // The second quarter keeps this report apart from the first quarter one of seed1998Report()
    // when both belong to one committee.
    const long report = insert("comm_report_new",
                               {{"Committee_id", committee}, {"report_year", 1998}, {"type_code", "DIS"},
                                {"Sub_type_code", "Q2"}, {"Sub_type_desc", "SECOND QUARTER"}, {"amendment_sequence", 0},
                                {"start_date", "1998-04-01"}, {"end_date", "1998-06-30"}, {"form_version_Code", "1998"},
                                {"has_updated_info", false}});
    // The counts are zero because no account, summary or line rows follow; a row added for this
    // report needs its count raised here too.
    insert("1998_Report_Cover", {{"report_id", report}, {"comm_name", kCommittee}, {"tav_id", kTavID},
                                 {"start_date", "1998-04-01"}, {"end_date", "1998-06-30"}, {"Account_count", 0},
                                 {"Summary_count", 0}, {"Contribution_count", 0}, {"Expenditure_count", 0},
                                 {"Loan_proceed_count", 0}, {"Loan_repayment_count", 0}, {"Debt_count", 0}});
    return report;
}

Seeded1998 Forms1998Fixture::seed1998Report()
{
    Seeded1998 s;
    s.committee = addCommittee({{"Comm_name", kCommittee}, {"tav_id", kTavID}, {"comm_type_code", "CNC"},
                                {"comm_level_code", "M"}});
    s.report = insert("comm_report_new",
                      {{"Committee_id", s.committee}, {"report_year", 1998}, {"type_code", "DIS"}, {"Sub_type_code", "Q1"},
                       {"Sub_type_desc", "FIRST QUARTER"}, {"amendment_sequence", 0}, {"start_date", "1998-01-01"},
                       {"end_date", "1998-03-31"}, {"due_date", "1998-04-15"}, {"form_version_Code", "1998"},
                       {"has_updated_info", false}});
    // The report heads a group of its own. Its Group_id is its own unique_id, known only after the
    // insert, hence a second statement.
    exec("UPDATE comm_report_new SET Group_id = unique_id WHERE unique_id = ?", {s.report});

    // The counts must match the rows inserted below. Contribution_count is 3 although four rows go
    // into 1998_Report_Contributions, as the loan is counted under Loan_proceed_count; likewise
    // the two expenditure rows are split into one expenditure and one loan repayment.
    insert("1998_Report_Cover",
           {{"report_id", s.report}, {"is_amendment", 0}, {"comm_name", kCommittee}, {"tav_id", kTavID},
            {"comm_street1", "12 ELM STREET"}, {"comm_city", "ALDERTON"}, {"comm_state", "TM"}, {"comm_zip", "55501"},
            {"comm_phone", "(555) 123-4567"}, {"report_year", 1998}, {"start_date", "1998-01-01"},
            {"end_date", "1998-03-31"}, {"filed_date", "1998-04-10"}, {"comm_type_code", "CNC"},
            {"report_type_code", "Q1"}, {"report_type_desc", "FIRST QUARTER"}, {"treasurer_name", "PAT TREASURER"},
            {"treasurer_street1", "4 OAK LANE"}, {"treasurer_city", "ALDERTON"}, {"assistant_name", "SAM ASSISTANT"},
            {"custodian_name", "CASEY CUSTODIAN"}, {"Account_count", 2}, {"Summary_count", 2},
            {"Contribution_count", 3}, {"Expenditure_count", 1}, {"Loan_proceed_count", 1},
            {"Loan_repayment_count", 1}, {"Debt_count", 1}, {"Loan_endorser_count", 2}});
    for (const auto& [bank, code] : {std::pair{"FIRST BANK OF ALDER", "CHK1"}, std::pair{"SECOND SAVINGS", "SAV1"}})
        insert("1998_Report_Account", {{"report_id", s.report}, {"name", bank}, {"street1", "1 MAIN STREET"},
                                       {"city", "ALDERTON"}, {"state", "TM"}, {"zip", "55501"},
                                       {"account_type", "CHECKING"}, {"account_number", QString(code) + "-0001"},
                                       {"account_code", code}});
    struct Summary {
        const char* type;
        const char* begin;
        const char* receipts;
        const char* spent;
        const char* end;
    };
    // Both rows balance: 100.00 + 1410.00 - 225.00 = 1285.00 and 0.00 + 2345.60 - 987.65 =
    // 1357.95. The detail amounts below are shared and add up to the RP totals alone: 410.00 +
    // 1000.00 = 1410.00 received, 125.00 + 100.00 = 225.00 spent.
    for (const Summary& c : {Summary{"RP", "100.00", "1410.00", "225.00", "1285.00"},
                             Summary{"EC", "0.00", "2345.60", "987.65", "1357.95"}})
        insert("1998_Report_Summary",
               {{"report_id", s.report}, {"type_code", c.type}, {"comm_name", kCommittee}, {"tav_id", kTavID},
                {"cycle_start_year", "1997"}, {"begin_balance", money(c.begin)}, {"rec_individual", money("375.00")},
                {"rec_aggregate", money("35.00")}, {"rec_individual_total", money("410.00")},
                {"rec_cont_total", money("410.00")}, {"rec_loan_proceeds", money("1000.00")},
                {"rec_total", money(c.receipts)}, {"exp_operating", money("125.00")},
                {"exp_loan_repayments", money("100.00")}, {"exp_total", money(c.spent)}, {"end_balance", money(c.end)},
                {"add_debts_by_comm", money("210.00")}});

    // The caller's columns are merged over these defaults, which the loan relies on to replace IND
    // with its own type. The new row's id is returned for rows that hang on it.
    const auto contribution = [&](Cols cols) {
        Cols all{{"report_id", s.report}, {"type_code", "IND"}, {"type_desc", "INDIVIDUAL"}, {"trans_date", "1998-02-10"}};
        merge(all, std::move(cols));
        return insert("1998_Report_Contributions", all);
    };
    // The contributions go in out of name_sort order (ZIMMER, AAA, ABLE), so a list sorted by name
    // differs from one in the order of insertion.
    contribution({{"name", "ZOE ZIMMER"}, {"name_sort", "ZIMMER ZOE"}, {"street1", "9 PINE ROAD"}, {"city", "ALDERTON"},
                  {"state", "TM"}, {"zip", "55502"}, {"occupation", "TEACHER"}, {"employer", "ALDER SCHOOLS"},
                  {"amount", money("250.00")}, {"sum_to_date", money("300.00")}, {"is_aggregate", false}});
    contribution({{"name", "AGGREGATE"}, {"name_sort", "AAA"}, {"amount", money("35.00")}, {"sum_to_date", money("35.00")},
                  {"is_aggregate", true}});
    contribution({{"name", "ADAM ABLE"}, {"name_sort", "ABLE ADAM"}, {"street1", "3 BIRCH WAY"}, {"city", "ALDERTON"},
                  {"amount", money("125.00")}, {"sum_to_date", money("125.00")}, {"is_aggregate", false}});
    // The id is kept because the endorsers refer to this row twice: by its print row id and by
    // Original_id 77.
    s.loan = contribution({{"type_code", "LOAN"}, {"type_desc", "LOAN"}, {"Original_id", 77}, {"name", "CAROL LENDER"},
                           {"name_sort", "LENDER CAROL"}, {"street1", "5 CEDAR COURT"}, {"amount", money("1000.00")},
                           {"end_date", "1998-12-31"}, {"rate", 5.5}, {"purpose", "SAVINGS BOND"},
                           {"is_aggregate", false}});
    // Two endorsers at 500.00 cover the loan's 1000.00 and make up the cover's Loan_endorser_count
    // of 2.
    for (const char* endorser : {"DAN ENDORSER", "ERIN ENDORSER"})
        insert("1998_Report_Loan_Endorsers", {{"report_id", s.report}, {"report_receipt_id", s.loan},
                                              {"original_receipt_id", 77}, {"name", endorser}, {"is_amount", true},
                                              {"amount", money("500.00")}, {"occupation", "BAKER"}});
    insert("1998_Report_Expenditures",
           {{"report_id", s.report}, {"type_code", "OPER"}, {"type_desc", "OPERATING"}, {"name", "ALDER PRINTING"},
            {"name_sort", "ALDER PRINTING"}, {"street1", "7 MILL STREET"}, {"trans_date", "1998-03-02"},
            {"amount", money("125.00")}, {"sum_to_date", money("125.00")}, {"purpose", "YARD SIGNS"}});
    // A repayment shares the expenditures table and is told apart by its type_code. The balance
    // follows from the loan above: 1000.00 - 100.00 = 900.00.
    insert("1998_Report_Expenditures",
           {{"report_id", s.report}, {"type_code", "LNRP"}, {"type_desc", "LOAN REPAYMENT"}, {"name", "CAROL LENDER"},
            {"name_sort", "LENDER CAROL"}, {"trans_date", "1998-03-20"}, {"original_date", "1998-01-15"},
            {"amount", money("100.00")}, {"Balance", money("900.00")}});
    // 0.00 + 210.00 - 0.00 = 210.00, the same figure as add_debts_by_comm in the summary rows.
    insert("1998_Report_Debts", {{"report_id", s.report}, {"type_code", "BY"}, {"name", "PRINTER OWED"},
                                 {"description", "BROCHURES"}, {"begin_balance", money("0.00")},
                                 {"amount_incurred", money("210.00")}, {"amount_paid", money("0.00")},
                                 {"end_balance", money("210.00")}});
    return s;
}

}
