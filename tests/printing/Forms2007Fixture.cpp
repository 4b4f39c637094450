/*
 * Seeds print rows for reports on the later forms and holds the helpers that print a form to PDF
 * and look for its texts. seedReport() comes first, since it makes the report, its cover and its
 * summary; the seeders for the kinds of report then add lines under that report's id. Several of
 * them end by updating the cover's form counts, and without a cover row that update would change
 * nothing. seedPlan() stands apart: it belongs to a committee, not to a report. On the checking
 * side, the pages printToPdf() returns are what expectOnForms() searches, while linesOfPage()
 * answers how many entries a form's page holds.
 */
#include "Forms2007Fixture.h"

#include "Currency.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesReceipts.h"

#include <map>

namespace twtest {

tw::Value Forms2007Fixture::money(const char* amount)
{
    // The text must be one that Currency::parse() can read, since its result is dereferenced
    // without a detour.
    return tw::Value(*tw::Currency::parse(QString::fromLatin1(amount)));
}

namespace {

using Cols = std::vector<std::pair<QString, tw::Value>>;

// The columns of an address block on a print row.
Cols address(const QString& name, Cols more)
{
    Cols c{{"name", name}, {"is_us", true}, {"street1", "1 MAIN STREET"}, {"city", "ALDERTON"}, {"state", "TM"},
           {"zip", "55501"}, {"phone", "(555) 222-3333"}};
    // The extra columns are appended, not merged, so a column of the block above must not be given
    // again in them: it would stand in the list twice.
    c.insert(c.end(), more.begin(), more.end());
    return c;
}

Cols paged(long report, const QString& form, const tw::Value& amount, Cols more)
{
    // The entry stands alone on its form: page 1 of 1, first in order, with its own amount as both
    // the page's and the form's total. A second line of the same form in one report would claim
    // the same place, and neither total would include the other.
    Cols c{{"report_id", report}, {"form_number", form}, {"page_current", 1}, {"page_max", 1}, {"order_number", 1},
           {"amount_page", amount}, {"amount_max", amount}, {"delete_flag", false}};
    c.insert(c.end(), more.begin(), more.end());
    return c;
}

}

long Forms2007Fixture::receiptLine(long report, const QString& form, const QString& name, const char* amount, Cols more)
{
    // amount goes into three columns: the line's own, amount_page and amount_max. Giving another
    // "amount" through more would change the first and leave the two totals behind.
    Cols c = paged(report, form, money(amount),
                   address(name, {{"amount", money(amount)}, {"trans_date", "2026-02-10"}, {"account_code", "CHK1"},
                                  {"payment_form_desc", "CHECK"}, {"description", "CONTRIBUTION"}, {"is_prior", false},
                                  {"is_prior2", false}, {"is_prior3", false}}));
    // Merged last, so the caller's columns win over the defaults: the 1205 line, for one, replaces
    // CONTRIBUTION with its own description.
    merge(c, std::move(more));
    return insert("2002_Report_Receipt", c);
}

long Forms2007Fixture::expenditureLine(long report, const QString& form, const QString& name, const char* amount,
                                       Cols more)
{
    // Built in the same way as a receipt line, but with a purpose and without the is_prior flags,
    // and written to the expenditure table.
    Cols c = paged(report, form, money(amount),
                   address(name, {{"amount", money(amount)}, {"trans_date", "2026-02-12"}, {"account_code", "CHK1"},
                                  {"payment_form_desc", "CHECK"}, {"purpose", "PRINTING"}, {"description", "SERVICES"}}));
    merge(c, std::move(more));
    // The id is what an expenditure item needs for its report_expenditure_id.
    return insert("2002_Report_Expenditure", c);
}

void Forms2007Fixture::seedStateSchedules(const Seeded2007& s)
{
    // The report's cover must exist by now, because the last step here updates it.
    const long r = s.report;
    // The name is empty because the line sums up small gifts and has no one giver; the description
    // says what it is.
    receiptLine(r, "1205", "", "35.00", {{"description", "AGGREGATED SMALL GIFTS"}});
    receiptLine(r, "1210", "ALICE CONTRIBUTOR", "250.00", {{"profession", "TEACHER"}, {"employers_name", "ALDER SCHOOLS"}});
    // The 1215 line below finds this person through original_id 9001, which its reimbursee_id
    // repeats. Change one and the other has to follow.
    const long reimbursee = insert("report_name", {{"original_id", 9001}, {"Report_id", r}, {"is_org", false},
                                                   {"First_name", "ROBIN"}, {"Middle_name", ""}, {"Last_name", "PAYER"},
                                                   {"m_is_us", true}, {"m_address1", "9 OAK ROAD"}, {"m_city", "ALDERTON"},
                                                   {"m_state", "TM"}, {"m_zip", "55502"}, {"m_zip_plus_4", "1234"}});
    // The row's own id is not needed, as the link goes by original_id.
    Q_UNUSED(reimbursee);
    receiptLine(r, "1215", "BOB REIMBURSED", "60.00", {{"reimbursee_id", 9001}, {"is_credit_payment", "Y"}});
    receiptLine(r, "1220", "TALLOWMERE PARTY", "500.00");
    receiptLine(r, "1230", "ALDER PAC", "300.00", {{"comm_type_code", "PAC"}, {"comm_level_code", "S"}});
    receiptLine(r, "1240", "VENDOR REFUNDS INC", "45.00", {{"original_amount", money("90.00")}});
    // The line carries the form number with its letter, 1250A, while the cover counts it in
    // Form_1250.
    receiptLine(r, "1250A", "FIRST BANK OF ALDER", "3.25", {{"type_code", "INT"}});
    receiptLine(r, "1270", "OUTSIDE SOURCE LLC", "700.00", {{"source_type_code", "ORG"}});
    // The id is kept for the endorser's row, which hangs on this loan.
    const long loan = receiptLine(r, "1410", "CAROL LENDER", "1000.00", {{"lender_name", "CAROL LENDER"}, {"rate", 5.0}});
    // The share fits the amount: 50.0 percent of the loan's 1000.00 is 500.00.
    insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", loan}, {"name", "DAN ENDORSER"},
                                               {"is_us", true}, {"amount", money("500.00")}, {"share", 50.0}});
    receiptLine(r, "1430", "EVE OWED", "2000.00", {{"balance", money("1500.00")}, {"original_amount", money("2000.00")}});
    receiptLine(r, "1440", "FRANK FORGIVER", "400.00", {{"balance", money("0.00")}});

    expenditureLine(r, "1310", "ALDER PRINTING", "125.00", {{"type_code", "OPER"}, {"purpose_type", "PRT"}});
    expenditureLine(r, "1315", "", "18.00", {{"purpose", "POSTAGE STAMPS"}, {"purpose_type", "PST"}});
    expenditureLine(r, "1320", "CANDIDATE COMMITTEE", "150.00", {{"comm_type_code", "CNC"}});
    expenditureLine(r, "1330", "INKIND RECIPIENT", "80.00", {{"gift_type_code", "CCPC"}});
    // This repays the 1410 loan of the same lender: 1000.00 - 100.00 leaves the balance of 900.00.
    expenditureLine(r, "1420", "CAROL LENDER", "100.00", {{"balance", money("900.00")}});
    expenditureLine(r, "1510", "GENEROUS GIVER", "55.00", {{"name_type_code", "IND"}});

    // The event's amount has to agree with its item below, which refers to it by the id returned
    // here.
    const long event = insert("2002_Report_GnS",
                              address("SPRING DINNER HALL", {{"report_id", r}, {"page_current", 1}, {"page_max", 1},
                                                             {"order_number", 1}, {"amount_page", money("400.00")},
                                                             {"amount_max", money("400.00")}, {"attendance", 40},
                                                             {"description", "SPRING DINNER"}, {"start_date", "2026-03-01"},
                                                             {"end_date", "2026-03-01"}, {"amount", money("400.00")}}));
    // 40 tickets at 10.00 make the 400.00 of the event row, and the count equals its attendance.
    insert("2002_Report_GnS_Item", {{"report_id", r}, {"report_gns_id", event}, {"count_all", 40}, {"payment_check", 1},
                                    {"description", "DINNER TICKET"}, {"account_code", "CHK1"}, {"trans_date", "2026-03-01"},
                                    {"amount_per", money("10.00")}, {"amount_total", money("400.00")}});
    // With a single sale on a single page, the amount raised, the sum to date and both page totals
    // are the same 90.00.
    insert("2002_Report_Exempt_Sale", {{"report_id", r}, {"order_number", 1}, {"page_current", 1}, {"page_max", 1},
                                       {"Plan_desc", "BAKE SALE PLAN"}, {"Submit_date", "2026-01-05"}, {"Account_code", "CHK1"},
                                       {"Items_sold", 30}, {"Total_amount_raised", money("90.00")},
                                       {"Sum_to_date", money("90.00")}, {"amount_page", money("90.00")},
                                       {"amount_max", money("90.00")}});
    // Both debt forms share one body. 1610 gets the debt the committee owes (original id 501,
    // 210.00) and 1620 the one owed to it (502, 75.00); the different names and amounts show on
    // which form a row was printed.
    for (const char* form : {"1610", "1620"}) {
        // Wrapped in QLatin1String so that the characters are compared; form is a plain pointer.
        const bool by = QLatin1String(form) == u"1610";
        // Nothing was brought forward and nothing paid, so the end balance equals the amount
        // incurred.
        const long debt = insert("2002_Report_Debt",
                                 address(by ? "PRINTER OWED" : "DEBTOR OWING",
                                         {{"report_id", r}, {"original_id", by ? 501 : 502}, {"form_number", form},
                                          {"order_number", 1}, {"delete_flag", false}, {"description", "UNPAID BILL"},
                                          {"begin_balance", money("0.00")}, {"amount_incurred", money(by ? "210.00" : "75.00")},
                                          {"amount_paid", money("0.00")}, {"end_balance", money(by ? "210.00" : "75.00")}}));
        // The item points at its debt twice, by the print row's id and by the original id, so 501
        // and 502 must be chosen the same way in both inserts. Its amount is the whole of what was
        // incurred.
        insert("2002_Report_Debt_Item", {{"report_id", r}, {"report_debt_id", debt}, {"original_debt_id", by ? 501 : 502},
                                         {"page_current", 1}, {"page_max", 1}, {"delete_flag", false},
                                         {"trans_date", "2026-02-01"}, {"amount", money(by ? "210.00" : "75.00")},
                                         {"description", "FLYERS"}, {"name", by ? "PRINTER OWED" : "DEBTOR OWING"}});
    }
    insert("2002_Report_Support", {{"report_id", r}, {"is_amendment", false}, {"committee_name", "FRIENDS OF O'BRIEN"},
                                   {"tav_id", "CNC-001234-S-001"}, {"parent_entity_name", "ALDER UNION"},
                                   {"records_amount", money("20.00")}, {"amount", money("20.00")},
                                   {"description", "OFFICE HELP"}, {"amount_max", money("20.00")}});
    insert("2002_Report_Transfer", {{"report_id", r}, {"order_number", 1}, {"page_current", 1}, {"page_max", 1},
                                    {"account_from_code", "CHK1"}, {"account_to_code", "SAV1"}, {"trans_date", "2026-02-20"},
                                    {"amount", money("650.00")}, {"amount_page", money("650.00")},
                                    {"amount_max", money("650.00")}});
    // Column names cannot be bound as parameters, so they are joined into the statement's text:
    // "Form_1205 = 1, Form_1210 = 1, ...". They come from the fixed list here, and the report's id
    // is still bound. A schedule added above needs its column in this list, or the cover keeps its
    // old count.
    QStringList counts;
    for (const char* c : {"Form_1205", "Form_1210", "Form_1215", "Form_1220", "Form_1230", "Form_1240", "Form_1250",
                          "Form_1260", "Form_1265", "Form_1270", "Form_1310", "Form_1315", "Form_1320", "Form_1330",
                          "Form_1410", "Form_1420", "Form_1430", "Form_1440", "Form_1510", "Form_1610", "Form_1620",
                          "Form_1710", "Form_1720"})
        counts << QString::fromLatin1(c) + " = 1";
    // The table's name begins with a digit, which SQL accepts only in a quoted identifier.
    exec("update \"2002_Report_Cover\" set " + counts.join(", ") + " where report_id = ?", {r});
}

long Forms2007Fixture::seedReport(long committee, const QString& commType, const QString& subType, Cols cover)
{
    // subType is written to this row as both code and description. The cover below has its own
    // fixed report type, q1, whatever subType is.
    const long report = insert("comm_report_new",
                               {{"Committee_id", committee}, {"report_year", 2026}, {"type_code", "DIS"},
                                {"Sub_type_code", subType}, {"Sub_type_desc", subType}, {"amendment_sequence", 0},
                                {"start_date", "2026-01-01"}, {"end_date", "2026-03-31"}, {"form_version_Code", "2007"},
                                {"has_updated_info", false}});
    Cols c{{"report_id", report}, {"is_amendment", 0}, {"comm_name", "FRIENDS OF O'BRIEN"}, {"tav_id", "CNC-001234-S-001"},
           {"comm_is_us", true}, {"comm_street1", "12 ELM STREET"}, {"comm_city", "ALDERTON"}, {"comm_state", "TM"},
           {"comm_zip", "55501"}, {"report_year", 2026}, {"start_date", "2026-01-01"}, {"end_date", "2026-03-31"},
           {"treasurer_name", "PAT TREASURER"}, {"comm_type_code", commType}, {"report_level_code", "S"},
           {"report_type_code", "q1"}, {"report_type_desc", "FIRST QUARTER"}, {"cust_name", "CASEY CUSTODIAN"},
           {"candidate_name", "QUINN CANDIDATE"}, {"qualifying_count", "12"}, {"qualifying_total", "1200.00"}};
    // Appended as in address(), not merged: cover is for columns the list above lacks, and one
    // named there already would be given twice.
    c.insert(c.end(), cover.begin(), cover.end());
    insert("2002_Report_Cover", c);
    // The two rows differ in type_code alone, so their amounts cannot tell which of them was
    // printed.
    for (const char* type : {"RP", "EC"})
        insert("2002_Report_Summary", {{"report_id", report}, {"type_code", type}, {"comm_name", "FRIENDS OF O'BRIEN"},
                                       {"tav_id", "CNC-001234-S-001"}, {"rec_total", money("1234.50")},
                                       {"exp_total", money("987.65")}, {"exp_committee_cont", money("100.00")},
                                       {"add_nonmonetary_gifts", money("23.00")}});
    return report;
}

void Forms2007Fixture::seedFederal(long report)
{
    // An account beyond the main cover row, in a table of its own with numbered columns; its
    // balances of 75.25 and 80.25 occur nowhere else in these seeds.
    insert("2002_Report_Cover_Extra", {{"report_id", report}, {"fin_name1", "THIRD TRUST COMPANY"}, {"account_code1", "EVT1"},
                                       {"begin_balance1", money("75.25")}, {"end_balance1", money("80.25")},
                                       {"order_number", 1}});
    expenditureLine(report, "4200A", "STATE CANDIDATE FUND", "275.00", {{"type_code", "CONT"}});
    insert("2002_Report_Support", {{"report_id", report}, {"committee_name", "FRIENDS OF O'BRIEN"},
                                   {"parent_entity_name", "ALDER UNION"}, {"amount", money("20.00")},
                                   {"description", "OFFICE HELP"}, {"amount_max", money("20.00")}});
    // The 4200A line is counted under Form_4200. The counts are set, not added to: after
    // seedStateSchedules() on the same report there would be two support rows and Form_1710 would
    // still say 1.
    exec("update \"2002_Report_Cover\" set Form_1010 = 1, Form_4200 = 1, Form_1710 = 1 where report_id = ?", {report});
}

void Forms2007Fixture::seedIndependent(long report)
{
    receiptLine(report, "2210B", "GINA GIVER", "125.00", {{"profession", "NURSE"}});
    // The id is kept for the item below, which names the candidate the money was spent on and
    // carries the full 640.00.
    const long e = expenditureLine(report, "2210C", "AD AGENCY", "640.00",
                                   {{"communication_date", "2026-02-15"}, {"purpose", "TV ADVERTISING"}});
    insert("2002_Report_Expenditure_Item", {{"report_id", report}, {"report_expenditure_id", e}, {"name", "QUINN CANDIDATE"},
                                            {"declare_code", "SUP"}, {"office_name", "MAYOR"}, {"amount", money("640.00")}});
    exec("update \"2002_Report_Cover\" set Form_2210B = 1, Form_2210C = 1 where report_id = ?", {report});
}

void Forms2007Fixture::seedElectioneering(long report, int names)
{
    // The speakers are numbered from 1, so a test can look for SPEAKER1 up to the last one. With
    // names at 0 no row is written. linesOfPage() gives KDF-2320 four lines, so five names are
    // more than one page holds.
    for (int i = 1; i <= names; ++i)
        insert("2002_Report_Name", {{"report_id", report}, {"is_org", false}, {"first_name", "HARPER"},
                                    {"last_name", QStringLiteral("SPEAKER%1").arg(i)}, {"m_is_us", true},
                                    {"m_address1", "4 PINE LANE"}, {"m_city", "ALDERTON"}, {"m_state", "TM"},
                                    {"m_zip", "55503"}, {"h_area_code", "555"}, {"h_phone_number", "4445555"},
                                    {"employer", "ALDER RADIO"}, {"occupation", "HOST"}});
    receiptLine(report, "2330", "IVAN DONOR", "330.00", {{"profession", "FARMER"}});
    const long e = expenditureLine(report, "2340", "RADIO STATION", "440.00",
                                   {{"communication_date", "2026-02-18"}, {"purpose", "RADIO SPOTS"}});
    insert("2002_Report_Expenditure_Item", {{"report_id", report}, {"report_expenditure_id", e}, {"name", "QUINN CANDIDATE"},
                                            {"office_name", "MAYOR"}, {"amount", money("440.00")}});
    // Form_2320 takes the number of names, unlike the other two, which count the single line
    // written above. The values are bound in the order of the question marks: names, then the
    // report.
    exec("update \"2002_Report_Cover\" set Form_2320 = ?, Form_2330 = 1, Form_2340 = 1 where report_id = ?",
         {names, report});
}

void Forms2007Fixture::seedQualifying(long report)
{
    // An ordinary 1210 receipt with a voter's registration and county added. The cover is left
    // alone: its qualifying count of 12 and total of 1200.00 come from seedReport(), not from this
    // 5.00.
    receiptLine(report, "1210", "JUDY QUALIFIER", "5.00", {{"voter_reg_number", "V123"}, {"county_desc", "ALDER"}});
}

void Forms2007Fixture::seedStandAlone(long report)
{
    // One row holds both the vendor paid, in the address block, and the candidate concerned, so no
    // item row follows. Its amount is also the page's total, as the form has a single entry.
    insert("2002_Ind_Exp_Report", address("KIM VENDOR", {{"report_id", report}, {"form_number", "2520"}, {"page_current", 1},
                                                         {"page_max", 1}, {"Purpose", "MAILERS"},
                                                         {"candidate_full_name", "QUINN CANDIDATE"},
                                                         {"office_sought", "MAYOR"}, {"declare_code", "SUP"},
                                                         {"trans_date", "2026-02-22"}, {"Amount", money("720.00")},
                                                         {"amount_page", money("720.00")}, {"name_sort", "VENDOR KIM"}}));
}

long Forms2007Fixture::seedPlan(long committee, const QStringList& items)
{
    const auto known = query("select count(*) from comm_officer where committee_id = ? and name_code = 'TRS'", {committee});
    // A treasurer is added only where the committee has none, so a second plan for it does not
    // bring a second treasurer. If the query gives no recordset, this step is skipped.
    if (known && known->field(0).toLong() == 0) {
    const long person = addPerson("TERRY", "TREASURER", {{"m_address1", "7 BIRCH ROAD"}, {"m_city", "ALDERTON"},
                                                         {"m_state", "TM"}, {"m_zip", "55504"}, {"m_zip_plus_4", "0007"},
                                                         {"w_area_code", "555"}, {"w_phone_number", "7778888"}});
    // The officer row links the person to the committee, and it starts in 2020, well before the
    // plan's dates in 2026.
    addOfficerRow(committee, "TRS", person, {{"begin_date", "2020-01-01"}});
    }
    const long plan = insert("exempt_sales", {{"Committee_id", committee}, {"Plan_desc", "SUMMER FAIR PLAN"},
                                              {"Account_Code", "CHK1"}, {"start_date", "2026-06-01"},
                                              {"end_date", "2026-08-31"}});
    // The quantity follows the item's place, 10 for the first, 20 for the second, while the prices
    // stay the same; the quantity and description are what tell the lines apart. An empty list
    // leaves a plan without items.
    int n = 0;
    for (const QString& item : items) {
        ++n;
        insert("exempt_sales_items", {{"Committee_id", committee}, {"exempt_sale_id", plan}, {"item_desc", item},
                                      {"quantity", n * 10}, {"fair_market_value", money("12.00")},
                                      {"party_price", money("10.00")}, {"anticipated_income", money("100.00")}});
    }
    return plan;
}

QStringList Forms2007Fixture::printToPdf(clsReport_IFace& f, const QString& made, long formType, bool landscape)
{
    // made is the text the print call returned, empty when it succeeded. The engine is asked for
    // its detail only on a failure, and the method goes on, so a missing document is reported as
    // well.
    EXPECT_EQ(made, "") << formType << ": " << f.CurrentEngine()->ErrorDetail().toStdString();
    // The cast gives null when there is no report object or it is of another type; the test is
    // then marked failed and the caller gets an empty list of pages.
    auto* doc = qobject_cast<tw::report::ReportDocument*>(f.ReportObject());
    if (!doc) {
        ADD_FAILURE() << formType << ": no report";
        return {};
    }
    // The orientation has to be set before the PDF is written; the check below reads it back from
    // the file itself.
    doc->setPageOrientation(landscape ? 2 : 1);
    // The file is named by form type, so printing the same type again within one test uses the
    // same path.
    const QString file = folder() + QStringLiteral("/form%1.pdf").arg(formType);
    EXPECT_TRUE(doc->writePdf(file));
    EXPECT_EQ(pdfLandscape(file), landscape) << formType;
    return pdfPages(file);
}

void Forms2007Fixture::expectOnForms(const QStringList& pages, const std::vector<FormTexts>& table, long formType)
{
    for (const FormTexts& e : table) {
        QString onForm;
        // Pages are matched by a part of their text and joined, so an expected text may stand on
        // any continuation page of the form. A form name that begins another's name gathers the
        // pages of both.
        for (const QString& p : pages)
            if (p.contains(QLatin1String(e.form)))
                onForm += p;
        // A failed ASSERT leaves this method alone: the remaining forms of the table go unchecked,
        // but the calling test runs on.
        ASSERT_FALSE(onForm.isEmpty()) << formType << ": no page of " << e.form;
        for (const QString& t : e.texts)
            EXPECT_TRUE(onForm.contains(t)) << formType << ": " << e.form << " lacks " << t.toStdString() << ":\n"
                                            << onForm.toStdString();
    }
}

int Forms2007Fixture::linesOfPage(const QString& form, int reportYear)
{
    // Templates whose lines are the parts of an entry at the page's head (an event's items, a
    // loan's endorsers, a debt's item rows), or that lay out pages of their own.
    static const std::map<QString, int> own{{"KDF-1260", 10}, {"KDF-1265", 3}, {"KDF-1410", 4}, {"KDF-1610", 1},
                                            {"KDF-1620", 2}, {"KDF-1720", 23}, {"KDF-2320", 4}};
    static const std::map<QString, int> own2003{{"KDF-1440", 2}};
    // The older layout is asked first and only for years before 2007: KDF-1440 gives 2 for 2005,
    // while for 2007 it goes on to the lookups below.
    if (reportYear < 2007 && own2003.count(form))
        return own2003.at(form);
    if (own.count(form))
        return own.at(form);
    // Drops the four characters of "KDF-", since the tables below list bare numbers: KDF-1210
    // becomes 1210.
    const QString f = form.mid(4);
    if (f == "2510")
        return ReportTables::kQualifyingReceiptForms.entriesPerPage;
    if (f == "2520")
        return ReportTables::kIndExpRowsPerPage;
    // The settings only tell whether the form is listed; the number comes from
    // ReceiptPageLayout(), which also takes the year. Receipts are searched before expenditures,
    // so a form found here never reaches the second loop.
    for (const auto& p : ReportTables::ReceiptPageSettings())
        if (f == QLatin1String(p.form))
            return ReportTables::ReceiptPageLayout(f, reportYear, false).entriesPerPage;
    for (const auto& p : ReportTables::ExpenditurePageSettings())
        if (f == QLatin1String(p.form))
            return p.entriesPerPage;
    // Reached only by forms that neither table lists. The prefix then decides: 12 and 14 take the
    // general receipt layout, and the rest, such as an unlisted 15 form, the general expenditure
    // one.
    if (f.startsWith("12") || f.startsWith("14"))
        return ReportTables::kOtherReceiptForms.entriesPerPage;
    return ReportTables::kOtherExpenditureForms.entriesPerPage;
}

}
