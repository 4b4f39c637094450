// Every 2007 template printed filled: a report of each kind (state, federal, independent
// expenditure, electioneering, the two qualifying reports, the stand-alone independent
// expenditure form) and an exempt sale plan, each with a line on every schedule, written to a PDF
// file; on the pages of each form poppler reads its number, the committee and a line's name and
// amount.
#include "Forms2007Fixture.h"


#include <QFile>
#include <algorithm>
#include <functional>

using namespace twtest;

namespace {

using Expected = FormTexts;

const QString kCommittee = QStringLiteral("FRIENDS OF O'BRIEN");

using Kind = ReportKind;

class FilledForms : public Forms2007Fixture {
protected:
    QStringList print(long reportID, long formType, bool landscape, long plan = 0)
    {
        auto f = facade(formType);
        f->setExemptSaleID(plan);
        // A plan is made from its settings, a report from the header the Reports window hands over.
        const QString made = plan ? f->CreateReport() : f->CreateReport(disclosure(reportID));
        return printToPdf(*f, made, formType, landscape);
    }
    static void expect(const QStringList& pages, const std::vector<Expected>& table, long formType)
    {
        expectOnForms(pages, table, formType);
    }
    // A report of each kind but the state report, with a line on every schedule, and what its
    // forms print.
    std::vector<Kind> otherKinds()
    {
        return {
            {2006, "PAC", "QTR1", false, [&](long r) { seedFederal(r); },
             {{"KDF-4100", {kCommittee, "PAT TREASURER", "123.00"}},
              {"KDF-4110", {kCommittee, "THIRD TRUST COMPANY", "80.25"}},
              {"KDF-4200", {kCommittee, "STATE CANDIDATE FUND", "275.00"}},
              {"KDF-1710", {kCommittee, "ALDER UNION", "20.00"}}}},
            {2001, "IXE", "QTR1", true, [&](long r) { seedIndependent(r); },
             {{"KDF-2210A", {kCommittee, "CASEY CUSTODIAN", "1,234.50"}},
              {"KDF-2210B", {"GINA GIVER", "125.00"}},
              {"KDF-2210C", {"AD AGENCY", "QUINN CANDIDATE", "640.00"}}}},
            {2003, "527", "QTR1", true, [&](long r) { seedElectioneering(r); },
             {{"KDF-2310", {kCommittee, "CASEY CUSTODIAN", "987.65"}},
              {"KDF-2320", {"HARPER SPEAKER1", "(555) 444-5555"}},
              {"KDF-2330", {"IVAN DONOR", "330.00"}},
              {"KDF-2340", {"RADIO STATION", "QUINN CANDIDATE", "440.00"}}}},
            {2009, "CNC", "VEQ", true, [&](long r) { seedQualifying(r); },
             {{"KDF-2501", {kCommittee, "QUINN CANDIDATE", "1,200.00"}}, {"KDF-2510", {"JUDY QUALIFIER", "5.00"}}}},
            {2019, "CNC", "MVEQ", true, [&](long r) { seedQualifying(r); },
             {{"KDF-2502", {kCommittee, "QUINN CANDIDATE", "1,200.00"}}, {"KDF-2510", {"JUDY QUALIFIER", "5.00"}}}},
            {2010, "PAC", "CIX", true, [&](long r) { seedStandAlone(r); },
             {{"KDF-2520", {kCommittee, "KIM VENDOR", "QUINN CANDIDATE", "720.00", "SUPPORT"}}}},
        };
    }
};

TEST_F(FilledForms, StateReportPrintsEverySchedule)
{
    const Seeded2007 s = seed2007Report();
    seedStateSchedules(s);
    // A second page of contributions from individuals.
    exec("update \"2002_Report_Receipt\" set page_max = 2 where form_number = '1210'");
    receiptLine(s.report, "1210", "SECOND PAGE GIVER", "75.00", {{"page_current", 2}, {"page_max", 2}, {"order_number", 2}});
    const QStringList pages = print(s.report, 2005, false);
    EXPECT_EQ(pages.size(), 27) << "the cover, accounts, summary, 23 schedules and the second page of KDF-1210";
    const std::vector<Expected> table{
        {"KDF-1205", {kCommittee, "AGGREGATED SMALL GIFTS", "35.00"}},
        {"KDF-1210", {kCommittee, "ALICE CONTRIBUTOR", "250.00", "Page 1 of 2", "Page 2 of 2", "SECOND PAGE GIVER"}},
        {"KDF-1215", {kCommittee, "BOB REIMBURSED", "ROBIN PAYER", "55502-1234", "60.00"}},
        {"KDF-1220", {kCommittee, "TALLOWMERE PARTY", "500.00"}},
        {"KDF-1230", {kCommittee, "ALDER PAC", "300.00"}},
        {"KDF-1240", {kCommittee, "VENDOR REFUNDS INC", "45.00"}},
        {"KDF-1250", {kCommittee, "FIRST BANK OF ALDER", "3.25"}},
        {"KDF-1260", {kCommittee, "SPRING DINNER", "DINNER TICKET", "400.00"}},
        {"KDF-1265", {kCommittee, "BAKE SALE PLAN", "90.00"}},
        {"KDF-1270", {kCommittee, "OUTSIDE SOURCE LLC", "700.00"}},
        {"KDF-1310", {kCommittee, "ALDER PRINTING", "125.00"}},
        {"KDF-1315", {kCommittee, "POSTAGE STAMPS", "18.00"}},
        {"KDF-1320", {kCommittee, "CANDIDATE COMMITTEE", "150.00"}},
        {"KDF-1330", {kCommittee, "INKIND RECIPIENT", "80.00"}},
        {"KDF-1410", {kCommittee, "CAROL LENDER", "DAN ENDORSER", "1,000.00"}},
        {"KDF-1420", {kCommittee, "CAROL LENDER", "100.00"}},
        {"KDF-1430", {kCommittee, "EVE OWED", "1,500.00"}},
        {"KDF-1440", {kCommittee, "FRANK FORGIVER", "400.00"}},
        {"KDF-1510", {kCommittee, "GENEROUS GIVER", "55.00"}},
        {"KDF-1610", {kCommittee, "PRINTER OWED", "210.00"}},
        {"KDF-1620", {kCommittee, "DEBTOR OWING", "75.00"}},
        {"KDF-1710", {kCommittee, "ALDER UNION", "20.00"}},
        {"KDF-1720", {kCommittee, "SAV1", "650.00"}},
    };
    expect(pages, table, 2005);
}

TEST_F(FilledForms, EveryOtherKindOfReport)
{
    const Seeded2007 s = seed2007Report();
    for (const Kind& k : otherKinds()) {
        const long report = seedReport(s.committee, k.commType, k.subType);
        k.seed(report);
        expect(print(report, k.formType, k.landscape), k.table, k.formType);
    }
}

TEST_F(FilledForms, ExemptSalePlanOverTwoPages)
{
    const Seeded2007 s = seed2007Report();
    const long plan = seedPlan(s.committee, {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"});
    const QStringList pages = print(0, 2167, false, plan);
    ASSERT_EQ(pages.size(), 2);
    for (const char* t : {"KDF-2600", "FRIENDS OF O'BRIEN", "SUMMER FAIR PLAN", "TERRY TREASURER", "ONE", "FIVE", "12.00",
                          "100.00"})
        EXPECT_TRUE(pages[0].contains(t)) << t << ":\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains("SIX"));
    for (const char* t : {"KDF-2600", "SIX", "SEVEN", "70"})
        EXPECT_TRUE(pages[1].contains(t)) << t << ":\n" << pages[1].toStdString();
}

// A committee's name that fills its box is printed whole, shrunk to fit rather than cut: on the
// stand-alone independent expenditure form, the other reports' covers the forms' descriptions
// draw alike, and the exempt sale plan the treasurer signs and mails.
TEST_F(FilledForms, ALongCommitteeNameIsPrintedWhole)
{
    const Seeded2007 s = seed2007Report();
    const QString name36 = "COMMITTEE TO KEEP ALDER LIBRARY OPEN";
    const QString name44 = "CITIZENS FOR RENEWING ALDER COUNTY PARKS AND TRAILS";
    ASSERT_EQ(name36.size(), 36);
    ASSERT_EQ(std::count_if(name44.begin(), name44.end(), [](QChar c) { return c.isLetter(); }), 44);
    // The cover of each kind of report.
    for (const Kind& k : otherKinds()) {
        const QString form = k.table.front().form;
        SCOPED_TRACE(form.toStdString());
        const long report = seedReport(s.committee, k.commType, k.subType);
        k.seed(report);
        exec("update \"2002_Report_Cover\" set comm_name = ? where report_id = ?", {name36, report});
        const QStringList onForm = print(report, k.formType, k.landscape).filter(form);
        ASSERT_FALSE(onForm.isEmpty());
        EXPECT_TRUE(onForm[0].contains(name36)) << onForm[0].toStdString();
        EXPECT_FALSE(onForm[0].contains(QChar(0x2026))) << "nothing is cut";
    }
    exec("update comm_info set comm_name = ? where unique_id = ?", {name44, s.committee});
    const QStringList plan = print(0, 2167, false, seedPlan(s.committee, {"ONE"}));
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan[0].contains(name44)) << plan[0].toStdString();
    EXPECT_FALSE(plan[0].contains(QChar(0x2026))) << "nothing is cut";
}

}
