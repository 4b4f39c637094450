// The 2007 forms' queries and templates: every code's template against its query (filled and
// blank, prepared on the fixture), its parameters, its lines a page and its sections; and what
// the schedules' queries give on rows that show a fault: endorsers, deleted and prior lines, a
// reimbursee missing from the snapshot, debts over two pages, the names page, the stand-alone
// independent expenditure form and the exempt sale plan.
#include "Forms2007Fixture.h"

#include "ReportEngine.h"
#include "ReportTemplate.h"
#include "clsForm2007.h"

#include <map>
#include <set>

using namespace twtest;
using tw::report::ReportTemplate;

namespace {

class Forms2007 : public Forms2007Fixture {
protected:
    clsForm2007 form(long code, long key, bool populate = true, bool plan = false)
    {
        clsForm2007 f(disclosure(plan ? 0 : key));
        if (plan)
            f.setExemptSaleID(key);
        f.setPopulateReportWithData(populate);
        f.setFormType(code);
        return f;
    }
    // The upper-cased description of a declaration code.
    QString declared(const char* code)
    {
        const auto rs = query("select upper(\"Desc\") from lk_declaration_type where code = ?", {code});
        return rs && !rs->eof() ? rs->field(0).text() : QString();
    }
    std::shared_ptr<const ReportTemplate> templateOf(long code)
    {
        QString error;
        auto t = ReportTemplate::load(ReportTemplate::fileFor(reports2007(), form(code, 1).GetFormFileName()), &error);
        EXPECT_TRUE(t) << code << ": " << error.toStdString();
        return t;
    }
};

// The parameters the assembly gives each section.
std::vector<QString> parametersOf(long code)
{
    const std::vector<QString> p3{"CommitteeName", "IDNumber", "IsAmendment"};
    std::vector<QString> p4 = p3;
    p4.push_back("ReportStartDate");
    static const std::set<long> three{2020, 2026, 2033, 2041, 2042, 2043, 2061, 2062, 2071, 2072, 2173};
    static const std::set<long> four{2021, 2022, 2023, 2024, 2025, 2031, 2032, 2044, 2051, 2065, 2165, 2166};
    if (code == 2011 || code == 2162)
        return {"IsElectronicSubmit"};
    if (code == 2012)
        return {"CommitteeName", "IDNumber", "IsAmendment", "CertDate", "SignedName"};
    if (code == 2163)
        return {"CommitteeName", "IDNumber", "IsAmendment", "SignedName"};
    if (code == 2164)
        return {"CommitteeName", "IDNumber"};
    if (three.count(code))
        return p3;
    if (four.count(code))
        return p4;
    return {};
}

const std::map<long, std::vector<long>> kSections{
    {2005, {2011, 2012, 2015, 2020, 2021, 2165, 2022, 2023, 2024, 2025, 2026, 2173, 2166,
            2031, 2065, 2032, 2033, 2041, 2042, 2043, 2044, 2051, 2061, 2062, 2071, 2072}},
    {2006, {2162, 2163, 2164, 2071}}, {2001, {2118, 2119, 2120}}, {2003, {2122, 2123, 2124, 2125}},
    {2009, {2126, 2128}}, {2019, {2127, 2128}}, {2167, {2168, 2169}}};

// The forms the viewer turns landscape, and the sections they print.
const std::set<long> kLandscape{2001, 2002, 2003, 2004, 2009, 2019, 2118, 2119, 2120, 2122, 2123, 2124, 2125,
                                2126, 2127, 2128, 2129, 2229};

TEST_F(Forms2007, EveryTemplateMatchesItsQueryParametersLinesAndSections)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    const long plan = seedPlan(s.committee, {"A", "B", "C", "D", "E", "F"});
    int checked = 0;
    for (long code = 2001; code <= 2229; ++code) {
        clsForm2007 probe = form(code, 1);
        if (probe.GetFormFileName().isEmpty())
            continue;
        ++checked;
        const auto t = templateOf(code);
        if (!t)
            continue;
        const bool isPlan = code >= 2167 && code <= 2169;
        for (bool populate : {true, false}) {
            clsForm2007 f = form(code, isPlan ? plan : s.report, populate, isPlan);
            const QString sql = f.CreateSQL();
            ASSERT_FALSE(sql.isEmpty()) << code;
            const auto rs = query(sql, f.SqlParameters());
            ASSERT_TRUE(rs) << code << (populate ? " filled: " : " blank: ") << sql.toStdString();
            EXPECT_EQ(rs->fieldCount(), int(t->columns.size())) << code << (populate ? " filled" : " blank");
        }
        std::vector<QString> declared;
        for (const auto& p : t->parameters)
            declared.push_back(p.name);
        EXPECT_EQ(declared, parametersOf(code)) << code;
        if (t->kind == tw::report::TemplateKind::Schedule) {
            ASSERT_TRUE(t->lines) << code;
            EXPECT_EQ(t->lines->perPage, linesOfPage(t->form, 2026)) << t->form.toStdString();
        }
        if (kSections.count(code)) {
            ASSERT_EQ(t->kind, tw::report::TemplateKind::Container) << code;
            const auto& want = kSections.at(code);
            ASSERT_EQ(t->sections.size(), want.size()) << code;
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ(t->sections[i].file, form(want[i], 1).GetFormFileName()) << code << " section " << i;
        }
        EXPECT_EQ(t->orientation == 2, kLandscape.count(code) > 0) << code;
    }
    EXPECT_EQ(checked, 54);
}

TEST_F(Forms2007, MainQueriesAndTheirCoverOnlyForms)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    exec("update \"2002_Report_Cover\" set Form_4200 = 3, Form_2210B = 4, Form_2210C = 5, Form_2320 = 6, Form_2330 = 7, "
         "Form_2340 = 8 where report_id = ?", {s.report});
    struct Case {
        long full, cover;
        const char* fullRow;
        const char* coverRow;
    } cases[] = {
        {2001, 2002, "1|4|5|?", "1|0|0|?"},   // three sections: no fifth column
        {2003, 2004, "1|6|7|8", "1|0|0|0"},
        {2006, 2008, "1|1|3|1", "1|1|0|0"},
    };
    for (const Case& c : cases) {
        clsForm2007 full = form(c.full, s.report), cover = form(c.cover, s.report);
        EXPECT_EQ(full.GetFormFileName(), cover.GetFormFileName()) << c.full;
        EXPECT_EQ(rowsOf(full, {2, 3, 4, 5}), QStringList{c.fullRow}) << c.full;
        EXPECT_EQ(rowsOf(cover, {2, 3, 4, 5}), QStringList{c.coverRow}) << c.cover;
    }
    clsForm2007 veq = form(2009, s.report), mveq = form(2019, s.report);
    EXPECT_EQ(veq.CreateSQL(), mveq.CreateSQL());
    EXPECT_EQ(rowsOf(veq, {2, 3}), QStringList{"1|1"});
}

TEST_F(Forms2007, ReceiptSectionsLeaveOutDeletedAndPriorLines)
{
    const Seeded2007 s = seed2007Report();
    const long r = s.report;
    // A loan with two endorsers and one with none.
    const long two = receiptLine(r, "1410", "LOAN WITH TWO", "800.00", {{"order_number", 1}});
    for (const char* who : {"ENDORSER ONE", "ENDORSER TWO"})
        insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", two}, {"name", who}});
    receiptLine(r, "1410", "LOAN WITHOUT", "300.00", {{"order_number", 2}});
    clsForm2007 loans = form(2041, r);
    EXPECT_EQ(rowsOf(loans, {5, 25, 28}),
              (QStringList{"LOAN WITH TWO|800.00|ENDORSER ONE", "LOAN WITH TWO|800.00|ENDORSER TWO", "LOAN WITHOUT|300.00|NULL"}));

    // A deleted line of each receipt section, and one kept.
    struct Case {
        long code;
        const char* form;
        bool keepsDeleted;
    } cases[] = {{2020, "1205", false}, {2021, "1210", false}, {2165, "1215", false}, {2022, "1220", false},
                 {2023, "1230", false}, {2024, "1240", false}, {2025, "1250A", false}, {2166, "1270", false},
                 {2043, "1430", false}, {2044, "1440", false}, {2128, "1210", false}, {2119, "2210B", true},
                 {2124, "2330", true}};
    for (const Case& c : cases) {
        exec("delete from \"2002_Report_Receipt\" where report_id = ?", {r});
        receiptLine(r, c.form, "DELETED LINE", "1.00", {{"delete_flag", true}, {"order_number", 1}});
        receiptLine(r, c.form, "KEPT LINE", "2.00", {{"order_number", 2}});
        clsForm2007 f = form(c.code, r);
        const QString sql = f.CreateSQL();
        const auto rs = query(sql);
        ASSERT_TRUE(rs) << c.code << ": " << sql.toStdString();
        int rows = 0;
        for (; !rs->eof(); rs->moveNext())
            ++rows;
        EXPECT_EQ(rows, c.keepsDeleted ? 2 : 1) << c.code;
        if (c.keepsDeleted) {   // the kept line is the report's second receipt line
            EXPECT_EQ(rowsOf(f, {4}), (QStringList{"1", "2"})) << c.code;
        }
    }

    // The qualifying contributions: the lines of every form (the cover counts every receipt of the
    // period), but none with a slot from an earlier period.
    exec("delete from \"2002_Report_Receipt\" where report_id = ?", {r});
    receiptLine(r, "1210", "THIS PERIOD", "5.00", {{"order_number", 1}});
    receiptLine(r, "1210", "FIRST SLOT EARLIER", "5.00", {{"is_prior", true}, {"order_number", 2}});
    receiptLine(r, "1220", "THIRD SLOT EARLIER", "5.00", {{"is_prior3", true}, {"order_number", 3}});
    receiptLine(r, "1250", "OTHER RECEIPT", "5.00", {{"order_number", 4}});
    receiptLine(r, "1250B", "INTEREST", "5.00", {{"order_number", 5}});
    clsForm2007 qualifying = form(2128, r);
    EXPECT_EQ(rowsOf(qualifying, {4}), (QStringList{"THIS PERIOD", "OTHER RECEIPT", "INTEREST"}));
}

TEST_F(Forms2007, ReimburseeMissingFromTheSnapshotStillPrints)
{
    const Seeded2007 s = seed2007Report();
    const long r = s.report;
    insert("report_name", {{"original_id", 71}, {"Report_id", r}, {"is_org", false}, {"First_name", "ROBIN"},
                           {"Middle_name", ""}, {"Last_name", "PAYER"}, {"suffix_code", "JR"}, {"m_zip", "55502"},
                           {"m_zip_plus_4", "1234"}});
    // The same name in another report's snapshot does not repeat the line.
    insert("report_name", {{"original_id", 71}, {"Report_id", r + 50}, {"is_org", true}, {"org_name", "OTHER SNAPSHOT"}});
    receiptLine(r, "1215", "KNOWN REIMBURSEE", "10.00", {{"reimbursee_id", 71}, {"order_number", 1}});
    receiptLine(r, "1215", "UNKNOWN REIMBURSEE", "20.00", {{"reimbursee_id", 72}, {"order_number", 2}});
    clsForm2007 f = form(2165, r);
    EXPECT_EQ(rowsOf(f, {5, 14, 22, 26}),
              (QStringList{"KNOWN REIMBURSEE|ROBIN PAYER JR|55502-1234|10.00", "UNKNOWN REIMBURSEE|||20.00"}));
}

TEST_F(Forms2007, SupportIsOrderedByDescriptionEvenBlank)
{
    const Seeded2007 s = seed2007Report();
    for (const char* d : {"ZEBRA", "", "APPLE"})
        insert("2002_Report_Support", {{"report_id", s.report}, {"description", d}});
    clsForm2007 f = form(2071, s.report);
    EXPECT_EQ(rowsOf(f, {15}), (QStringList{"", "APPLE", "ZEBRA"}));
    EXPECT_TRUE(form(2071, s.report, false).CreateSQL().endsWith("WHERE report_id = 0 ORDER BY description "));
    // Every other schedule orders only when filled.
    EXPECT_FALSE(form(2021, s.report, false).CreateSQL().contains("ORDER BY"));
    EXPECT_TRUE(form(2129, s.report, false).CreateSQL().endsWith("order by i.name_sort "));
}

// A debt's balance prints on its last line, on the last page the print tables give its item rows,
// and each line carries its sheet's total, the balances printed on it (one line a sheet on
// KDF-1610); here the stored page amounts agree with them.
TEST_F(Forms2007, DebtPageTotalsAreTheStoredOnesAndTheBalanceIsOnItsPage)
{
    const Seeded2007 s = seed2007Report();
    const long r = s.report;
    auto debt = [&](long report, long original, const char* form, const char* balance, int order, int page,
                    const char* pageAmount, const char* total, bool deleted = false) {
        return insert("2002_Report_Debt", {{"report_id", report}, {"original_id", original}, {"form_number", form},
                                           {"order_number", order}, {"delete_flag", deleted}, {"name", "OWED"},
                                           {"end_balance", money(balance)}, {"page_current", page},
                                           {"amount_page", money(pageAmount)}, {"amount_max", money(total)}});
    };
    auto item = [&](long report, long debtRow, long original, int page, int pages, const char* date) {
        insert("2002_Report_Debt_Item", {{"report_id", report}, {"report_debt_id", debtRow}, {"original_debt_id", original},
                                         {"page_current", page}, {"page_max", pages}, {"delete_flag", false},
                                         {"trans_date", date}, {"amount", money("1.00")}});
    };
    // Debt 1's items fold over pages 1 and 2, and it is placed on page 2; debt 2 is on page 3. A
    // deleted debt row, a 1620 debt and another report's debt on page 1 change nothing.
    const long d1 = debt(r, 11, "1610", "100.00", 2, 2, "100.00", "140.00");
    item(r, d1, 11, 1, 3, "2026-01-05");
    item(r, d1, 11, 2, 3, "2026-01-06");
    const long d2 = debt(r, 12, "1610", "40.00", 3, 3, "40.00", "140.00");
    item(r, d2, 12, 3, 3, "2026-01-07");
    debt(r, 14, "1610", "7.00", 1, 1, "7.00", "140.00", true);
    const long owed = debt(r, 13, "1620", "999.00", 1, 1, "999.00", "999.00");
    item(r, owed, 13, 1, 1, "2026-01-08");
    const Seeded2007 other = seed2007Report();
    const long d9 = debt(other.report, 11, "1610", "5000.00", 1, 1, "5000.00", "5000.00");
    item(other.report, d9, 11, 1, 1, "2026-01-05");

    clsForm2007 f = form(2061, r);
    // page, the debt's balance, the item's date, Amount_page, Amount_max (stored ten-thousandths)
    EXPECT_EQ(rowsOf(f, {2, 20, 21, 96, 97}),
              (QStringList{"1|NULL|2026-01-05|0|140.00", "2|1000000|2026-01-06|1000000|140.00",
                           "3|400000|2026-01-07|400000|140.00"}));
    clsForm2007 to = form(2062, r);
    EXPECT_EQ(rowsOf(to, {2, 20, 36, 37}), QStringList{"1|9990000|9990000|999.00"});
}

TEST_F(Forms2007, NamesPageHoldsFourNames)
{
    const Seeded2007 s = seed2007Report();
    seedElectioneering(s.report, 11);
    clsForm2007 f = form(2123, s.report);
    EXPECT_EQ(rowsOf(f, {2}), (QStringList{"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3"}));
    EXPECT_EQ(rowsOf(f, {3}).value(0), "3");
    const QStringList first = rowsOf(f, {4, 12, 13});
    EXPECT_EQ(first.value(0), "HARPER SPEAKER1|55503|(555) 444-5555");
}

TEST_F(Forms2007, StandAloneIndependentExpenditureForm)
{
    const Seeded2007 s = seed2007Report();
    clsForm2007 all = form(2129, s.report), first = form(2229, s.report);
    EXPECT_EQ(all.GetFormFileName(), first.GetFormFileName());
    QString a = all.CreateSQL(), f = first.CreateSQL();
    EXPECT_EQ(f.remove("and i.page_current = 1 "), a);
    // No independent expenditure: one form from the cover, its expenditure columns empty.
    EXPECT_EQ(rowsOf(all, {5, 6, 16, 19}), QStringList{"FRIENDS OF O'BRIEN|C|987.65|NULL"});
    exec("delete from \"2002_Report_Summary\" where report_id = ? and type_code = 'RP'", {s.report});
    EXPECT_TRUE(rowsOf(all, {5}).isEmpty()) << "without its period's summary the form has no row";
    const long report = seedReport(s.committee, "PAC", "CIX");
    seedStandAlone(report);
    clsForm2007 ix = form(2129, report);
    EXPECT_EQ(rowsOf(ix, {6, 17, 19, 33, 35}), QStringList{"A|1|KIM VENDOR|" + declared("SUP") + "|720.00"});
}

TEST_F(Forms2007, ExemptSalePlanPages)
{
    const Seeded2007 s = seed2007Report();
    const long seven = seedPlan(s.committee, {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"});
    clsForm2007 page1 = form(2168, seven, true, true);
    const QStringList rows = rowsOf(page1, {1, 2, 5, 9, 10, 11, 12, 14, 31, 35});
    // The bound amounts read as stored ten-thousandths, as the form's money fields take them.
    EXPECT_EQ(rows, QStringList{"FRIENDS OF O'BRIEN|SUMMER FAIR PLAN|TERRY TREASURER|55504-0007|(555) 777-8888|ONE|120000|10|"
                                "FIVE|1000000"});
    EXPECT_EQ(page1.SqlParameters().size(), 25u);
    EXPECT_FALSE(page1.CreateSQL().contains("ONE")) << "the items are bound, not written into the query";
    clsForm2007 page2 = form(2169, seven, true, true);
    EXPECT_EQ(rowsOf(page2, {1, 4}), (QStringList{"SIX|60", "SEVEN|70"}));
    clsForm2007 count = form(2167, seven, true, true);
    EXPECT_EQ(rowsOf(count, {1}), QStringList{"7"});

    // An item without a description: its group is left out and the later ones move up.
    const long gap = seedPlan(s.committee, {"ONE", "TWO", "", "FOUR", "FIVE"});
    clsForm2007 gapped = form(2168, gap, true, true);
    EXPECT_EQ(rowsOf(gapped, {11, 16, 21, 26, 31, 35}).value(0), "ONE|TWO|FOUR|FIVE|NULL|NULL") << "the fifth group empty";
    EXPECT_EQ(gapped.SqlParameters().size(), 20u);

    // A plan without items still prints its first page, every item group empty.
    const long empty = seedPlan(s.committee, {});
    clsForm2007 none = form(2168, empty, true, true);
    EXPECT_EQ(rowsOf(none, {2, 11, 35}), QStringList{"SUMMER FAIR PLAN|NULL|NULL"});
    clsForm2007 zero = form(2167, empty, true, true);
    EXPECT_EQ(rowsOf(zero, {1}), QStringList{"0"});

    // A committee without a treasurer in office over the plan period: the plan still prints.
    exec("update comm_officer set end_date = '2026-07-01' where committee_id = ? and name_code = 'TRS'", {s.committee});
    EXPECT_EQ(rowsOf(page1, {2, 5}), QStringList{"SUMMER FAIR PLAN|"});

    // Without a plan the three builders make nothing, whatever the report.
    for (long code : {2167, 2168, 2169}) {
        clsForm2007 f(disclosure(s.report));
        f.setExemptSaleID(0);
        f.setPopulateReportWithData(true);
        f.setFormType(code);
        EXPECT_EQ(f.CreateSQL(), "") << code;
    }
}

}
