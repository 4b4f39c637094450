// The 2003 forms of a disclosure report: what each code's query is (codes without one, the main
// rows and their cover-only forms, the blank and filled shapes) and what the schedules' queries
// give on rows that show a fault (endorsers, gift types, deleted lines, qualifying lines, the
// independent expenditure report's running numbers); and the assembly: the sections each main code
// attaches, in order, or the section it prints in its place, and the parameters each is given.
#include "Forms2007Fixture.h"

#include "AppError.h"
#include "ReportEngine.h"
#include "ReportForms.h"
#include "clsForm2002.h"

#include <QDir>
#include <QFile>
#include <map>

using namespace twtest;

namespace {

class Forms2003 : public Forms2007Fixture {
protected:
    static clsForm2002 form(long code, long report, bool populate = true)
    {
        clsForm2002 f(disclosure(report));
        f.setPopulateReportWithData(populate);
        f.setFormType(code);
        return f;
    }
    // The rows of a form's query, each row's chosen columns (from 1) joined by "|".
    QStringList rowsOf(long code, long report, std::initializer_list<int> columns, bool populate = true)
    {
        clsForm2002 f = form(code, report, populate);
        const QString sql = f.CreateSQL();
        const auto rs = query(sql);
        EXPECT_TRUE(rs) << code << ": " << sql.toStdString();
        QStringList out;
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int c : columns)
                cells << (c <= rs->fieldCount() ? rs->field(c - 1).text() : QStringLiteral("?"));
            out << cells.join('|');
        }
        return out;
    }
    long columnsOf(long code, long report, bool populate = true)
    {
        const auto rs = query(form(code, report, populate).CreateSQL());
        return rs ? rs->fieldCount() : -1;
    }
};

// Every code the assembly gives the 2003 forms' version, by what it makes.
const long kReportCodes[] = {1004, 1005, 1006, 1007, 1008, 1009, 1011, 1012, 1014, 1015, 1020, 1021, 1022,
                             1023, 1024, 1025, 1026, 1031, 1032, 1033, 1041, 1042, 1043, 1044, 1051, 1061,
                             1062, 1071, 1072, 1122, 1123, 1124, 1125, 1126, 1162, 1163, 1164, 1224};

TEST_F(Forms2003, CodesWithoutATemplateOrQuery)
{
    for (long code : {1010L, 1209L, 1210L, 1013L, 1225L, 1003L, 1016L, 2005L}) {
        clsForm2002 f = form(code, 5);
        EXPECT_EQ(f.GetFormFileName(), "") << code;
        EXPECT_EQ(f.CreateSQL(), "") << code;
    }
    // A template and no query.
    for (long code : {1170L, 1180L}) {
        EXPECT_NE(form(code, 5).GetFormFileName(), "") << code;
        EXPECT_EQ(form(code, 5).CreateSQL(), "") << code;
    }
    // A filled form with no report makes nothing.
    for (long code : kReportCodes)
        EXPECT_EQ(form(code, 0).CreateSQL(), "") << code;
}

TEST_F(Forms2003, EveryReportQueryRunsFilledAndBlankWithItsColumns)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    // The number of columns each template receives: the column lists of the forms (the summaries
    // with the amounts their totals count beyond the form's own lines after them, KDF-1610 with
    // the five item places of a stored row).
    const std::map<long, int> columns{
        {1004, 23}, {1005, 23}, {1006, 5}, {1007, 23}, {1008, 5}, {1009, 3}, {1011, 34}, {1012, 8}, {1014, 23},
        {1015, 69}, {1020, 11}, {1021, 39}, {1022, 34}, {1023, 37}, {1024, 32}, {1025, 32}, {1026, 31},
        {1031, 33}, {1032, 32}, {1033, 28}, {1041, 44}, {1042, 30}, {1043, 28}, {1044, 54}, {1051, 29},
        {1061, 92}, {1062, 37}, {1071, 15}, {1072, 10}, {1122, 20}, {1123, 22}, {1124, 37}, {1125, 31},
        {1126, 35}, {1162, 34}, {1163, 12}, {1164, 43}, {1224, 37}};
    for (long code : kReportCodes)
        for (bool populate : {true, false}) {
            const QString sql = form(code, s.report, populate).CreateSQL();
            ASSERT_FALSE(sql.isEmpty()) << code;
            const auto rs = query(sql);
            ASSERT_TRUE(rs) << code << (populate ? " filled: " : " blank: ") << sql.toStdString();
            EXPECT_EQ(rs->fieldCount(), columns.at(code)) << code << (populate ? " filled" : " blank");
        }
}

TEST_F(Forms2003, MainRowsAndTheirCoverOnlyForms)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    exec("update \"2002_Report_Cover\" set Form_1205 = 4, Form_1720 = 2, Form_4200 = 3 where report_id = ?", {s.report});
    EXPECT_EQ(rowsOf(1005, s.report, {2, 3, 4, 5, 23}), QStringList{"1|1|2|4|2"});
    EXPECT_EQ(rowsOf(1004, s.report, {2, 3, 4, 5, 23}), QStringList{"1|1|2|4|2"});
    QStringList zeros;
    for (int i = 0; i < 19; ++i)
        zeros << "0";
    for (long code : {1007L, 1014L}) {
        clsForm2002 f = form(code, s.report);
        EXPECT_EQ(f.GetFormFileName(), form(code == 1007 ? 1005 : 1004, 1).GetFormFileName());
        const QString sql = f.CreateSQL();
        EXPECT_TRUE(sql.startsWith(QString("SELECT unique_id, 1 as %1, Form_1010, Form_1100, 0 AS Form_1205, ")
                                       .arg(code == 1007 ? "Form_1000" : "Form_2530")))
            << sql.toStdString();
        EXPECT_EQ(rowsOf(code, s.report, {2, 3, 4}), QStringList{"1|1|2"});
        QStringList rest;
        for (int c = 5; c <= 23; ++c)
            rest << rowsOf(code, s.report, {c});
        EXPECT_EQ(rest, zeros) << code;
    }
    EXPECT_EQ(rowsOf(1006, s.report, {2, 3, 4, 5}), QStringList{"1|1|3|1"});
    EXPECT_TRUE(form(1008, s.report).CreateSQL().startsWith(
        "SELECT unique_id, 1 as Form_4100, Form_1010, 0 AS Form_4200, 0 AS Form_1710 FROM"));
    EXPECT_EQ(rowsOf(1008, s.report, {2, 3, 4, 5}), QStringList{"1|1|0|0"});
    EXPECT_EQ(rowsOf(1009, s.report, {2, 3}), QStringList{"1|1"});
}

TEST_F(Forms2003, BlankAndFilledShapes)
{
    // The blank receipts page: its columns, the table, key 0 and the section, and nothing after.
    EXPECT_EQ(form(1020, 77, false).CreateSQL(),
              "SELECT true AS flag, page_current, page_max, amendment_code, account_code, payment_form_desc, description, "
              "trans_date, amount, amount_page, amount_max FROM \"2002_Report_Receipt\" WHERE report_id = 0 "
              "AND form_number = '1205' ");
    EXPECT_TRUE(form(1020, 77).CreateSQL().endsWith(
        "WHERE report_id = 77 AND form_number = '1205' AND delete_flag = false ORDER BY order_number "));
    // The two independent expenditure forms differ by the first page alone.
    for (bool populate : {true, false}) {
        const QString all = form(1124, 77, populate).CreateSQL(), first = form(1224, 77, populate).CreateSQL();
        EXPECT_EQ(form(1124, 77).GetFormFileName(), form(1224, 77).GetFormFileName());
        EXPECT_NE(all, first);
        EXPECT_EQ(QString(first).replace("and i.page_current = 1 ", ""), all);
        EXPECT_TRUE(first.endsWith("and i.page_current = 1 order by i.name_sort ")) << first.toStdString();
        EXPECT_TRUE(all.endsWith("order by i.name_sort "));
    }
    // The federal accounts' blank form is three rows; the filled one has no limit.
    EXPECT_TRUE(form(1163, 77, false).CreateSQL().endsWith("WHERE report_id = 0 LIMIT 3 "));
    EXPECT_FALSE(form(1163, 77).CreateSQL().contains("LIMIT"));
    // The support page is ordered by description either way and never leaves a line out.
    for (bool populate : {true, false}) {
        const QString support = form(1071, 77, populate).CreateSQL();
        EXPECT_TRUE(support.endsWith("ORDER BY description ")) << support.toStdString();
        EXPECT_FALSE(support.contains("delete_flag"));
    }
    // The events and transfers have one section each: no section filter, and no delete filter.
    for (long code : {1026L, 1072L}) {
        const QString sql = form(code, 77).CreateSQL();
        EXPECT_FALSE(sql.contains("form_number")) << code;
        EXPECT_FALSE(sql.contains("delete_flag")) << code;
    }
    // Only a filled gifts page asks for the gift types.
    EXPECT_TRUE(form(1033, 77).CreateSQL().contains("LET.is_gift_Type = true"));
    EXPECT_FALSE(form(1033, 77, false).CreateSQL().contains("is_gift_Type"));
    // The amendment and certification columns of a blank cover are null.
    EXPECT_TRUE(form(1011, 77, false).CreateSQL().startsWith("SELECT null AS amendment, RC.comm_name"));
    EXPECT_TRUE(form(1011, 77).CreateSQL().contains("'' as signer, '2026-06-15 10:30:00' as cert_date "));
}

TEST_F(Forms2003, CoversAndSummariesReadTheReport)
{
    const Seeded2007 s = seed2007Report();
    exec("update comm_report_new set sub_type_extra_name = 'SPECIAL RUNOFF' where unique_id = ?", {s.report});
    // The cover: the agency codes of the committee type, and a special report's own name.
    EXPECT_EQ(rowsOf(1011, s.report, {2, 3, 18, 22, 23, 24}), QStringList{"FRIENDS OF O'BRIEN|CNC-001234-S-001|PAT TREASURER|S|QTR1|FIRST QUARTER"});
    exec("update \"2002_Report_Cover\" set report_type_code = 'sc' where report_id = ?", {s.report});
    EXPECT_EQ(rowsOf(1011, s.report, {24}), QStringList{"SPECIAL RUNOFF"});
    // The informational cover has no report type: the accounts follow the fund type.
    EXPECT_EQ(rowsOf(1125, s.report, {22, 26}), QStringList{"FIRST BANK OF ALDER|SECOND SAVINGS"});
    // The summary: the period's amounts, then the cycle's.
    EXPECT_EQ(rowsOf(1015, s.report, {2, 5, 6, 7, 17, 34, 35, 45}),
              QStringList{"FRIENDS OF O'BRIEN|2025|1325.25||1234.5|0||5678.9"});
    // The informational summary: the period's activity without the balances.
    EXPECT_EQ(rowsOf(1126, s.report, {5, 6, 7, 16}), QStringList{"2025||1234.5|1234.5"});
    // The federal cover: the committee's contributions and non-monetary gifts as one sum.
    EXPECT_EQ(rowsOf(1162, s.report, {2, 18}), QStringList{"FRIENDS OF O'BRIEN|"});
    exec("update \"2002_Report_Summary\" set exp_committee_cont = ?, add_nonmonetary_gifts = ? where report_id = ?",
         {money("100.00"), money("23.00"), s.report});
    EXPECT_EQ(rowsOf(1162, s.report, {18}), QStringList{"1230000"}) << "a sum reads as the stored ten-thousandths";
}

TEST_F(Forms2003, ScheduleRowsOfTheFaultCases)
{
    const Seeded2007 s = seed2007Report();
    const long r = s.report;
    // A loan with three endorsers: a row for each, the loan's columns on every one.
    const long loan = receiptLine(r, "1410", "CAROL LENDER", "1000.00", {{"lender_name", "FIRST BANK"}});
    for (const char* e : {"DAN", "EVE", "FAY"})
        insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", loan}, {"name", e}});
    EXPECT_EQ(rowsOf(1041, r, {5, 26, 28}),
              (QStringList{"CAROL LENDER|FIRST BANK|DAN", "CAROL LENDER|FIRST BANK|EVE", "CAROL LENDER|FIRST BANK|FAY"}));
    // A forgiven loan: one row carrying both of its endorsers.
    const long forgiven = receiptLine(r, "1440", "GUS FORGIVER", "400.00");
    insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", forgiven}, {"name", "HAL"},
                                               {"amount", money("200.00")}, {"name2", "IDA"}, {"amount2", money("150.00")}});
    EXPECT_EQ(rowsOf(1044, r, {5, 23, 36, 38, 51}), QStringList{"GUS FORGIVER|HAL|200|IDA|150"});
    // Gifts: only the lines whose gift type is one print on a filled page.
    expenditureLine(r, "1330", "GIFT TO A CANDIDATE", "80.00", {{"gift_type_code", "CCPC"}});
    expenditureLine(r, "1330", "NOT A GIFT TYPE", "90.00", {{"gift_type_code", "NMG"}, {"order_number", 2}});
    EXPECT_EQ(rowsOf(1033, r, {5, 20}), QStringList{"GIFT TO A CANDIDATE|C"});
    // A deleted line is left out of a filled page; its blank page reads no line.
    receiptLine(r, "1210", "MERGED AWAY", "10.00", {{"delete_flag", true}, {"order_number", 2}});
    receiptLine(r, "1210", "ALICE CONTRIBUTOR", "250.00");
    EXPECT_EQ(rowsOf(1021, r, {5}), QStringList{"ALICE CONTRIBUTOR"});
    EXPECT_TRUE(rowsOf(1021, r, {5}, false).isEmpty());
    // The qualifying list: this period's receipts of every form, the forgiven loan and the interest
    // among them, as the cover counts them.
    receiptLine(r, "1250A", "BANK INTEREST", "3.25");
    receiptLine(r, "1220", "EARLIER GIFT", "20.00", {{"is_prior2", true}});
    EXPECT_EQ(rowsOf(1123, r, {4}), (QStringList{"ALICE CONTRIBUTOR", "BANK INTEREST", "CAROL LENDER", "GUS FORGIVER"}));
    // The support page in the order of its descriptions, filled or not.
    insert("2002_Report_Support", {{"report_id", r}, {"description", "RENT"}, {"amount", money("50.00")}});
    insert("2002_Report_Support", {{"report_id", r}, {"description", "COPIES"}, {"amount", money("5.00")}});
    EXPECT_EQ(rowsOf(1071, r, {13}), (QStringList{"COPIES", "RENT"}));
    // A debt line with two item rows, one of them deleted.
    const long debt = insert("2002_Report_Debt", {{"report_id", r}, {"form_number", "1610"}, {"name", "PRINTER OWED"},
                                                  {"order_number", 1}, {"page_current", 1}, {"page_max", 1},
                                                  {"end_balance", money("210.00")}, {"amount_max", money("210.00")}});
    insert("2002_Report_Debt_Item", {{"report_id", r}, {"report_debt_id", debt}, {"trans_date", "2026-02-01"},
                                     {"name", "PRINTER OWED"}, {"description", "FLYERS"}, {"description2", "POSTERS"}});
    insert("2002_Report_Debt_Item", {{"report_id", r}, {"report_debt_id", debt}, {"trans_date", "2026-02-02"},
                                     {"description", "GONE"}, {"delete_flag", true}});
    EXPECT_EQ(rowsOf(1061, r, {5, 23, 37, 92}), QStringList{"PRINTER OWED|FLYERS|POSTERS|210"});
}

TEST_F(Forms2003, IndependentExpenditureEntriesAreNumberedAndOrderedByName)
{
    const Seeded2007 s = seed2007Report();
    const long r = s.report;
    exec("update \"2002_Report_Cover\" set comm_type_code = 'PAC' where report_id = ?", {r});
    struct Entry {
        const char* name;
        const char* sort;
        int page;
    } entries[] = {{"CAROL VENDOR", "VENDOR CAROL", 1}, {"ANN VENDOR", "VENDOR ANN", 2}, {"BEN VENDOR", "VENDOR BEN", 1}};
    for (const Entry& e : entries)
        insert("2002_Ind_Exp_Report", {{"report_id", r}, {"form_number", "2520"}, {"page_current", e.page},
                                       {"page_max", 2}, {"name", e.name}, {"name_sort", e.sort}, {"declare_code", "SUP"},
                                       {"Amount", money("10.00")}});
    // Each entry's number is its place by entry, whatever the order printed.
    EXPECT_EQ(rowsOf(1124, r, {6, 17, 19}), (QStringList{"A|2|ANN VENDOR", "A|3|BEN VENDOR", "A|1|CAROL VENDOR"}));
    EXPECT_EQ(rowsOf(1224, r, {17, 19}), (QStringList{"3|BEN VENDOR", "1|CAROL VENDOR"}));
    const auto d = query("select upper(\"Desc\") from lk_declaration_type where code = 'SUP'");
    ASSERT_TRUE(d && !d->eof());
    EXPECT_EQ(rowsOf(1124, r, {33}).value(0), d->field(0).text());
}

// A builder's error reaches the caller with the class and the builder added to its source.
TEST_F(Forms2003, ABuildersErrorNamesIt)
{
    struct Probe : clsForm2002 {
        QString fail() { return Build("GetFormSQL_1205", []() -> QString { tw::raiseError(13, "Probe", "Type mismatch"); }); }
    } probe;
    try {
        probe.fail();
        ADD_FAILURE() << "no error";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.info().source, "Probe (clsForm2002.GetFormSQL_1205)");
        EXPECT_EQ(e.info().description, "Type mismatch");
    }
}

// ---- the assembly ----

// Stand-in templates for every 2003 code, in a folder of the test's own: the sections a report
// attaches can be read whatever the program's templates are.
class Assembly2003 : public Forms2003 {
protected:
    void SetUp() override
    {
        Forms2003::SetUp();
        forms = folder() + "/stand-ins/";
        QDir().mkpath(forms);
        for (long code = 1004; code <= 1224; ++code) {
            const QString file = form(code, 1).GetFormFileName();
            if (file.isEmpty())
                continue;
            QFile f(forms + QString(file).replace(".rpt", ".twt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(R"({"format": "twt-1", "kind": "form", "form": "KDF-STAND-IN",
                        "parameters": ["CommitteeName", "IDNumber", "IsAmendment", "CertDate", "SignedName",
                                       "ReportStartDate", "IsElectronicSubmit"]})");
        }
    }
    std::unique_ptr<clsReport_IFace> report2003(long formType)
    {
        auto f = facade(formType);
        f->setReportType(3);
        f->setReportFilePath(forms);
        return f;
    }
    static ReportHeader disclosure2003(long reportID) { return disclosure(reportID, FormVersionCode::Forms2003); }
    static QStringList attached(const clsReport_IFace& f)
    {
        QStringList out;
        for (const auto& s : f.CurrentEngine()->Subreports())
            out << s->ReportFile();
        return out;
    }
    static QStringList files(std::initializer_list<long> codes)
    {
        QStringList out;
        for (long c : codes)
            out << form(c, 1).GetFormFileName();
        return out;
    }
    QString forms;
};

const std::initializer_list<long> kSchedules{1020, 1021, 1022, 1023, 1024, 1025, 1026, 1031, 1032, 1033,
                                             1041, 1042, 1043, 1044, 1051, 1061, 1062, 1071, 1072};

TEST_F(Assembly2003, EachMainCodeAttachesItsSectionsOrPrintsOneInItsPlace)
{
    const Seeded2007 s = seed2007Report();
    QStringList state = files({1011, 1012, 1015}) + files(kSchedules);
    QStringList informational = files({1125, 1012, 1126}) + files(kSchedules);
    struct Case {
        long code;
        const char* main;
        QStringList sections;
        long mainCode;   // the code whose query the main report runs
    } cases[] = {
        {1005, "2003_QV_Disclosure.rpt", state, 1005},
        {1007, "2003_QV_Disclosure.rpt", state, 1007},
        {1004, "2003_QV_Informational.rpt", informational, 1004},
        {1014, "2003_QV_Informational.rpt", informational, 1014},
        {1006, "2003_FED_Disclosure.rpt", files({1162, 1163, 1164, 1071}), 1006},
        {1008, "2003_FED_Disclosure.rpt", files({1162, 1163, 1164, 1071}), 1008},
        {1009, "2003_Judicial_Qualify_Report.rpt", files({1122, 1123}), 1009},
        // printed in another's place, as the main report
        {1209, "kdf-2500.rpt", {}, 1122},
        {1010, "kdf-2520.rpt", {}, 1124},
        {1210, "kdf-2520.rpt", {}, 1224},
        // a section given as the main code: that section alone
        {1015, "kdf-1100.rpt", {}, 1015},
    };
    for (const Case& c : cases) {
        auto f = report2003(c.code);
        EXPECT_EQ(f->CreateReport(disclosure2003(s.report)), "") << c.code << ": " << f->CurrentEngine()->ErrorDetail().toStdString();
        const tw::report::ReportEngine& main = *f->CurrentEngine();
        EXPECT_EQ(main.ReportFile(), c.main) << c.code;
        EXPECT_EQ(main.ReportTitle(), "Disclosure Report") << c.code;
        EXPECT_EQ(main.ReportSQL(), form(c.mainCode, s.report).CreateSQL()) << c.code;
        EXPECT_EQ(attached(*f), c.sections) << c.code;
        EXPECT_TRUE(main.Parameters().empty()) << c.code << ": a main report gets no parameters";
    }
    // The state report's 22 sections run the queries of their codes, in order.
    auto f = report2003(1005);
    ASSERT_EQ(f->CreateReport(disclosure2003(s.report)), "");
    const auto& subs = f->CurrentEngine()->Subreports();
    ASSERT_EQ(subs.size(), 22u);
    const std::vector<long> codes = [] {
        std::vector<long> v{1011, 1012, 1015};
        v.insert(v.end(), kSchedules.begin(), kSchedules.end());
        return v;
    }();
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(subs[i]->ReportSQL(), form(codes[i], s.report).CreateSQL()) << codes[i];
        EXPECT_EQ(subs[i]->ReportKind(), 4);
        EXPECT_EQ(subs[i]->ParentReport(), f->CurrentEngine());
    }
}

TEST_F(Assembly2003, SectionsAreGivenTheirParameters)
{
    const Seeded2007 s = seed2007Report();
    exec("update comm_report_new set amendment_sequence = 1 where unique_id = ?", {s.report});
    using P = std::vector<std::pair<QString, QString>>;
    const P p3{{"CommitteeName", "FRIENDS OF O'BRIEN"}, {"IDNumber", "CNC-001234-S-001"}, {"IsAmendment", "True"}};
    P p4 = p3;
    p4.push_back({"ReportStartDate", "01/01/2026"});
    P p5 = p3;
    p5.push_back({"CertDate", "06/15/2026"});
    p5.push_back({"SignedName", ""});
    P signedP3 = p3;
    signedP3.push_back({"SignedName", ""});
    std::map<QString, P> want{{"kdf-1000.rpt", {{"IsElectronicSubmit", "True"}}}, {"kdf-1010.rpt", p5},
                              {"kdf-1100.rpt", {}},   {"kdf-2530.rpt", {}}, {"kdf-2540.rpt", {}},
                              {"kdf-4100.rpt", {}},   {"kdf-4110.rpt", signedP3},
                              {"kdf-4200.rpt", {{"CommitteeName", "FRIENDS OF O'BRIEN"}, {"IDNumber", "CNC-001234-S-001"}}},
                              {"kdf-2500.rpt", {}},   {"kdf-2510.rpt", {}}};
    for (long c : {1020L, 1026L, 1033L, 1041L, 1042L, 1043L, 1061L, 1062L, 1071L, 1072L})
        want[form(c, 1).GetFormFileName()] = p3;
    for (long c : {1021L, 1022L, 1023L, 1024L, 1025L, 1031L, 1032L, 1044L, 1051L})
        want[form(c, 1).GetFormFileName()] = p4;
    int seen = 0;
    for (long main : {1005L, 1004L, 1006L, 1009L}) {
        auto f = report2003(main);
        f->setIsElectronicSubmit(true);
        ASSERT_EQ(f->CreateReport(disclosure2003(s.report)), "") << main;
        for (const auto& sub : f->CurrentEngine()->Subreports()) {
            ASSERT_TRUE(want.count(sub->ReportFile())) << sub->ReportFile().toStdString();
            EXPECT_EQ(sub->Parameters(), want.at(sub->ReportFile())) << main << " " << sub->ReportFile().toStdString();
            ++seen;
        }
    }
    EXPECT_EQ(seen, 22 + 22 + 4 + 2);
}

// Every choice of the Reports window and the submission that prints on the 2003 forms, full and
// short, is a main code the set-up makes, from the 2002 folder.
TEST_F(Assembly2003, EveryChoiceOnThe2003FormsIsMade)
{
    const Seeded2007 s = seed2007Report();
    int choices = 0;
    for (long version : {2L, 3L, 4L})
        for (const char* level : {"S", "F"})
            for (const char* type : {"CNC", "527", "IXE"})
                for (const char* sub : {"QTR1", "JQY", "VEQ", "MVEQ", "CIX", "NPC"}) {
                    const ReportForms::Choice c = ReportForms::ForVersion(version, level, type, sub);
                    if (c.reportType != 3)
                        continue;
                    ++choices;
                    EXPECT_EQ(c.folder, "/Reports/2002/");
                    for (long code : {c.formType, c.shortFormType}) {
                        auto f = report2003(code);
                        EXPECT_EQ(f->CreateReport(disclosure2003(s.report)), "") << version << level << type << sub << " " << code;
                        EXPECT_FALSE(f->CurrentEngine()->ReportFile().isEmpty()) << code;
                    }
                }
    EXPECT_GT(choices, 4);
}

TEST_F(Assembly2003, WhatTheAssemblyRefuses)
{
    const Seeded2007 s = seed2007Report();
    auto none = report2003(1005);
    EXPECT_EQ(none->CreateReport(disclosure2003(0)), "Unknown report.");
    EXPECT_EQ(none->ReportObject(), nullptr);
    // A report without its header row: no parameters, nothing attached.
    auto gone = report2003(1005);
    EXPECT_EQ(gone->CreateReport(disclosure2003(s.report + 100)), "Parameter data could not be retrieved.");
    EXPECT_TRUE(gone->CurrentEngine()->Subreports().empty());
    EXPECT_EQ(gone->ReportObject(), nullptr);
    for (long code : {1003L, 1013L, 1016L, 1030L, 1101L, 1135L, 1181L, 1211L, 1225L, 2005L}) {
        auto f = report2003(code);
        EXPECT_EQ(f->CreateReport(disclosure2003(s.report)), "Invalid form type.") << code;
    }
    // The data file gone: the parameter query cannot run, and no report is made.
    auto f = report2003(1005);
    f->ConnectionVariables(folder() + "/dbs/missing.mdb", QString(), QString(), QString(), false);
    EXPECT_EQ(f->CreateReport(disclosure2003(s.report)), "");
    EXPECT_EQ(f->ReportObject(), nullptr);
}

}
