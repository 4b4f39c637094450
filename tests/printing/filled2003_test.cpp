// The 2003 forms printed filled: a report of each kind (state, informational, federal, judicial
// qualifying, stand-alone independent expenditure), each with a line on every schedule, made by the
// facade from the 2002 folder and written to a PDF file; on the pages of each form poppler reads its
// number, the committee and a line's name and amount. And every choice of templates the Reports
// window can make for the 2003 and 2007 forms prints.
#include "Forms2007Fixture.h"

#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportForms.h"
#include "ReportTemplate.h"
#include "clsForm2002.h"
#include "clsForm2007.h"

#include <QFile>
#include <functional>
#include <map>
#include <set>
#include <tuple>

using namespace twtest;

namespace {

using Expected = FormTexts;

const QString kCommittee = QStringLiteral("FRIENDS OF O'BRIEN");

class Filled2003 : public Forms2007Fixture {
protected:
    // A facade set up as the Reports window sets it for the choice's folder and kind.
    std::unique_ptr<clsReport_IFace> facadeFor(const QString& folder, long reportType, long formType)
    {
        auto f = facade(formType);
        f->setReportFilePath(tw::ProgramPaths::programFolder() + folder);
        f->setReportType(reportType);
        return f;
    }
    QStringList print(long reportID, long formType, bool landscape)
    {
        auto f = facadeFor("/Reports/2002/", 3, formType);
        return printToPdf(*f, f->CreateReport(disclosure(reportID, 3)), formType, landscape);
    }
    static void expect(const QStringList& pages, const std::vector<Expected>& table, long formType)
    {
        expectOnForms(pages, table, formType);
    }
    // A 2003-form report of the committee: the cover, summary rows and accounts of the 2007 fixture.
    long report2003(long committee, const QString& commType, const QString& subType)
    {
        const long r = seedReport(committee, commType, subType,
                                  {{"fin_name1", "FIRST BANK OF ALDER"}, {"account_code1", "CHK1"},
                                   {"begin_balance1", money("1000.00")}, {"Form_1010", 1}, {"Form_1100", 2}});
        exec("update comm_report_new set form_version_Code = '2003' where unique_id = ?", {r});
        insert("2002_Report_Cover_Extra", {{"report_id", r}, {"fin_name1", "THIRD TRUST COMPANY"}, {"account_code1", "EVT1"},
                                           {"begin_balance1", money("75.25")}, {"end_balance1", money("80.25")},
                                           {"order_number", 1}});
        return r;
    }
};

// The schedules of the state and informational reports, with the fixture's line on each.
const std::vector<Expected> kSchedules{
    {"KDF-1205", {kCommittee, "AGGREGATED SMALL GIFTS", "35.00"}},
    {"KDF-1210", {kCommittee, "ALICE CONTRIBUTOR", "250.00", "TEACHER"}},
    {"KDF-1220", {kCommittee, "TALLOWMERE PARTY", "500.00"}},
    {"KDF-1230", {kCommittee, "ALDER PAC", "300.00"}},
    {"KDF-1240", {kCommittee, "VENDOR REFUNDS INC", "45.00"}},
    {"KDF-1250", {kCommittee, "FIRST BANK OF ALDER", "3.25"}},
    {"KDF-1260", {kCommittee, "SPRING DINNER", "DINNER TICKET", "400.00"}},
    {"KDF-1310", {kCommittee, "ALDER PRINTING", "125.00", "PRINTING"}},
    {"KDF-1320", {kCommittee, "CANDIDATE COMMITTEE", "150.00"}},
    {"KDF-1330", {kCommittee, "INKIND RECIPIENT", "80.00"}},
    {"KDF-1410", {kCommittee, "CAROL LENDER", "DAN ENDORSER", "1,000.00"}},
    {"KDF-1420", {kCommittee, "CAROL LENDER", "100.00"}},
    {"KDF-1430", {kCommittee, "EVE OWED", "1,500.00"}},
    {"KDF-1440", {kCommittee, "FRANK FORGIVER", "400.00", "GRACE GUARANTOR", "HANK BACKER"}},
    {"KDF-1510", {kCommittee, "GENEROUS GIVER", "55.00"}},
    {"KDF-1610", {kCommittee, "PRINTER OWED", "210.00"}},
    {"KDF-1620", {kCommittee, "DEBTOR OWING", "75.00"}},
    {"KDF-1710", {kCommittee, "ALDER UNION", "20.00"}},
    {"KDF-1720", {kCommittee, "SAV1", "650.00"}},
};

TEST_F(Filled2003, EveryKindOfReportPrintsEveryForm)
{
    const Seeded2007 s = seed2007Report();
    using Kind = ReportKind;
    // The state schedules on a report of its own; the 2003 loans forgiven line carries its endorsers.
    const auto schedules = [&](long r) {
        seedStateSchedules({s.committee, r});
        const auto line = query("select unique_id from \"2002_Report_Receipt\" where report_id = ? and form_number = '1440'", {r});
        ASSERT_TRUE(line && !line->eof());
        insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", line->field(0).toLong()},
                                                   {"name", "GRACE GUARANTOR"}, {"amount", money("200.00")},
                                                   {"name2", "HANK BACKER"}, {"amount2", money("200.00")}});
    };
    std::vector<Expected> state{{"KDF-1000", {kCommittee, "CNC-001234-S-001", "PAT TREASURER", "FIRST BANK OF ALDER",
                                              "1,000.00", "FIRST QUARTER"}},
                                {"KDF-1010", {kCommittee, "THIRD TRUST COMPANY", "75.25"}},
                                {"KDF-1100", {kCommittee, "1,234.50", "987.65", "Total receipts", "Non-monetary gifts made"}}};
    state.insert(state.end(), kSchedules.begin(), kSchedules.end());
    std::vector<Expected> informational{{"KDF-2530", {kCommittee, "PAT TREASURER", "FIRST BANK OF ALDER", "1,000.00"}},
                                        {"KDF-1010", {kCommittee, "THIRD TRUST COMPANY", "75.25"}},
                                        {"KDF-2540", {kCommittee, "1,234.50", "987.65", "Non-monetary gifts made"}}};
    informational.insert(informational.end(), kSchedules.begin(), kSchedules.end());
    const std::vector<Kind> kinds{
        {1005, "CNC", "QTR1", false, schedules, state, 22},
        {1004, "PAC", "NPC", false, schedules, informational, 22},
        {1006, "PAC", "QTR1", false, [&](long r) { seedFederal(r); },
         {{"KDF-4100", {kCommittee, "PAT TREASURER", "123.00"}},
          {"KDF-4110", {kCommittee, "THIRD TRUST COMPANY", "80.25"}},
          {"KDF-4200", {kCommittee, "STATE CANDIDATE FUND", "275.00"}},
          {"KDF-1710", {kCommittee, "ALDER UNION", "20.00"}}}, 4},
        {1009, "CNC", "JQY", true, [&](long r) { seedQualifying(r); },
         {{"KDF-2500", {kCommittee, "QUINN CANDIDATE", "1,200.00", "PAT TREASURER"}},
          {"KDF-2510", {"JUDY QUALIFIER", "V123", "5.00"}}}, 2},
        {1010, "PAC", "CIX", true, [&](long r) { seedStandAlone(r); },
         {{"KDF-2520", {kCommittee, "KIM VENDOR", "QUINN CANDIDATE", "720.00", "SUPPORT"}}}, 1},
    };
    for (const Kind& k : kinds) {
        const long report = report2003(s.committee, k.commType, k.subType);
        k.seed(report);
        const QStringList pages = print(report, k.formType, k.landscape);
        EXPECT_EQ(pages.size(), k.pages) << k.formType;
        expect(pages, k.table, k.formType);
        // The non-monetary gifts are the committee's own, given from its "NMG" expenditures.
        EXPECT_FALSE(pages.join(u'\f').contains("gifts received", Qt::CaseInsensitive)) << k.formType;
    }
}

// The cover-only reports print the cover pages and no schedule.
TEST_F(Filled2003, CoverOnlyReportsPrintTheirCoverPages)
{
    const Seeded2007 s = seed2007Report();
    const long state = report2003(s.committee, "CNC", "QTR1");
    seedStateSchedules({s.committee, state});
    const QStringList pages = print(state, 1007, false);
    ASSERT_EQ(pages.size(), 3);
    for (const char* form : {"KDF-1000", "KDF-1010", "KDF-1100"})
        EXPECT_TRUE(pages.join('\f').contains(form)) << form;
    EXPECT_FALSE(pages.join('\f').contains("KDF-1205"));

    const long federal = report2003(s.committee, "PAC", "QTR1");
    seedFederal(federal);
    const QStringList fed = print(federal, 1008, false);
    ASSERT_EQ(fed.size(), 2) << "the cover and the further accounts";
    EXPECT_TRUE(fed[0].contains("KDF-4100"));
    EXPECT_TRUE(fed[1].contains("KDF-4110"));
}

// A report whose sections print on more than one page: the page numbers the print-table build gave.
TEST_F(Filled2003, ASchedulesSecondPage)
{
    const Seeded2007 s = seed2007Report();
    const long r = report2003(s.committee, "CNC", "QTR1");
    for (int i = 1; i <= 5; ++i)
        receiptLine(r, "1210", QStringLiteral("GIVER NUMBER %1").arg(i), "10.00",
                    {{"page_current", i <= 3 ? 1 : 2}, {"page_max", 2}, {"order_number", i}});
    exec("update \"2002_Report_Cover\" set Form_1210 = 5 where report_id = ?", {r});
    const QStringList pages = print(r, 1005, false);
    QStringList schedule;
    for (const QString& p : pages)
        if (p.contains("KDF-1210"))
            schedule << p;
    ASSERT_EQ(schedule.size(), 2);
    EXPECT_TRUE(schedule[0].contains("Page 1 of 2") && schedule[0].contains("GIVER NUMBER 3"));
    EXPECT_FALSE(schedule[0].contains("GIVER NUMBER 4"));
    EXPECT_TRUE(schedule[1].contains("Page 2 of 2") && schedule[1].contains("GIVER NUMBER 5"));
}

// The template of a main code: the report printed in its place has its own.
long mainSection(long code)
{
    static const std::map<long, long> inPlace{{1209, 1122}, {1010, 1124}, {1210, 1224}, {2002, 2118}, {2004, 2122},
                                              {2209, 2126}, {2219, 2127}, {2010, 2129}, {2210, 2229}};
    const auto it = inPlace.find(code);
    return it == inPlace.end() ? code : it->second;
}

QString fileOf(long reportType, long code)
{
    if (reportType == 3) {
        clsForm2002 f;
        f.setFormType(mainSection(code));
        return f.GetFormFileName();
    }
    clsForm2007 f;
    f.setFormType(mainSection(code));
    return f.GetFormFileName();
}

// Every choice the Reports window and the submission can make for a report on the 2003 or the
// 2007 forms: its folder holds the main template, the set-up accepts the code, and the report
// prints a page or more.
TEST_F(Filled2003, EveryChoiceOfTemplatesPrints)
{
    const Seeded2007 s = seed2007Report();
    std::set<std::tuple<QString, long, long>> tried;
    for (long version : {3L, 4L})
        for (const char* level : {"S", "C", "F"})
            for (const char* type : {"CNC", "PAC", "527", "IXE"})
                for (const char* sub : {"QTR1", "JQY", "VEQ", "MVEQ", "CIX", "NPC"}) {
                    const ReportForms::Choice c = ReportForms::ForVersion(version, level, type, sub);
                    for (long code : {c.formType, c.shortFormType}) {
                        if (!tried.insert({c.folder, c.reportType, code}).second)
                            continue;
                        const QString where = QStringLiteral("version %1, %2 %3 %4: code %5")
                                                  .arg(version).arg(level, type, sub).arg(code);
                        const QString file = fileOf(c.reportType, code);
                        ASSERT_FALSE(file.isEmpty()) << where.toStdString();
                        EXPECT_TRUE(QFile::exists(tw::report::ReportTemplate::fileFor(
                            tw::ProgramPaths::programFolder() + c.folder, file)))
                            << where.toStdString() << ": " << file.toStdString();
                        const long report = seedReport(s.committee, type, sub);
                        exec("update comm_report_new set form_version_Code = ? where unique_id = ?",
                             {QString(version == 3 ? "2003" : "2007"), report});
                        receiptLine(report, QLatin1String(sub) == u"JQY" ? "1210" : "1205", "A GIVER", "9.00");
                        seedStandAlone(report);
                        auto f = facadeFor(c.folder, c.reportType, code);
                        EXPECT_EQ(f->CreateReport(disclosure(report, c.reportType)), "") << where.toStdString();
                        auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
                        ASSERT_TRUE(doc) << where.toStdString();
                        EXPECT_GE(doc->pageCount(), 1) << where.toStdString();
                    }
                }
    EXPECT_GE(tried.size(), 18u);
}

}
