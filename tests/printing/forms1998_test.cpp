// The 1998 forms: what each section's query gives on the fixture report (the heading texts as
// bound values, the contributions' two branches, the cover's account rows, a loan's endorsers, the
// committee's agency ID), every template against its query and the assembly's list, the report
// the facade assembles for each main code, the filled report printed to a PDF file, and every
// choice the Reports window can make for a 1998-form report.
#include "Forms1998Fixture.h"

#include "DateText.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportForms.h"
#include "ReportTemplate.h"
#include "clsForm1998.h"

#include <QFile>

#include <set>

using namespace twtest;
using tw::report::ReportTemplate;

namespace {

const QString kPeriod = QStringLiteral("01/01/1998 - 03/31/1998");
const QString kAggregated = QStringLiteral("Aggregated Individual Contributions");

class Forms1998 : public Forms1998Fixture {
protected:
    // A version object set up as the assembly sets it.
    clsForm1998 form(long code, long key, bool populate = true)
    {
        clsForm1998 f(disclosure1998(key));
        f.setPopulateReportWithData(populate);
        f.setSortType("NAME");
        f.setDateRange(kPeriod);
        f.setTav_ID(kTavID);
        f.setFormType(code);
        return f;
    }
    std::shared_ptr<const ReportTemplate> templateOf(long code)
    {
        QString error;
        auto t = ReportTemplate::load(ReportTemplate::fileFor(reports1998(), form(code, 1).GetFormFileName()), &error);
        EXPECT_TRUE(t) << code << ": " << error.toStdString();
        return t;
    }
    // The report the facade makes for `code`, written to a PDF file; the text of each page.
    QStringList printed(long report, long code)
    {
        auto f = facade1998(code);
        EXPECT_EQ(f->CreateReport(disclosure1998(report)), "") << code << ": " << f->CurrentEngine()->ErrorDetail().toStdString();
        auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
        if (!doc) {
            ADD_FAILURE() << code << ": no report";
            return {};
        }
        const QString file = folder() + QStringLiteral("/1998-%1.pdf").arg(code);
        EXPECT_TRUE(doc->writePdf(file));
        return pdfPages(file);
    }
};

// The sections each main code attaches, in order.
const std::map<long, std::vector<long>> kSections{{101, {111, 113, 114, 117, 115, 118, 119}}, {102, {111, 113}}};

TEST_F(Forms1998, MainQueryAndItsCoverOnlyForm)
{
    const Seeded1998 s = seed1998Report();
    clsForm1998 full = form(101, s.report), cover = form(102, s.report);
    EXPECT_EQ(full.GetFormFileName(), "1998_QV_Disclosure.rpt");
    EXPECT_EQ(cover.GetFormFileName(), full.GetFormFileName());
    // unique_id, then the cover, accounts, summary, contributions, expenditures, loan proceeds,
    // loan repayments and debts.
    EXPECT_EQ(rowsOf(full, {2, 3, 4, 5, 6, 7, 8, 9}), QStringList{"1|2|2|3|1|1|1|1"});
    EXPECT_EQ(rowsOf(cover, {2, 3, 4, 5, 6, 7, 8, 9}), QStringList{"1|2|2|0|0|0|0|0"});
}

// The heading texts are bound values: the name with its apostrophe arrives as it is, and no
// section's SQL holds it.
TEST_F(Forms1998, HeadingTextsReachEverySectionUnchanged)
{
    const Seeded1998 s = seed1998Report();
    struct Case {
        long code;
        int headings;   // CommitteeName, Tav_ID, DateRange, SortType: how many lead the row
    } cases[] = {{113, 2}, {114, 4}, {115, 3}, {117, 4}, {118, 3}, {119, 3}};
    const QStringList all{kCommittee, kTavID, kPeriod, "NAME"};
    for (const Case& c : cases) {
        clsForm1998 f = form(c.code, s.report);
        const QStringList rows = rowsOf(f, {1, 2, 3, 4});
        ASSERT_FALSE(rows.isEmpty()) << c.code;
        for (const QString& row : rows)
            EXPECT_EQ(row.split('|').mid(0, c.headings), all.mid(0, c.headings)) << c.code;
        EXPECT_FALSE(f.CreateSQL().contains("O'BRIEN")) << c.code;
        EXPECT_FALSE(f.CreateSQL().contains("NAME'")) << c.code;
    }
}

TEST_F(Forms1998, ContributionsAggregatedFirstUnderTheirLabel)
{
    const Seeded1998 s = seed1998Report();
    clsForm1998 f = form(114, s.report);
    EXPECT_EQ(f.CreateSQL().count(" union all "), 1);
    // sort key, name, street, sum to date: the aggregated row's own, as the file carries it
    const QStringList rows = rowsOf(f, {5, 7, 8, 22});
    ASSERT_EQ(rows.size(), 3) << "the loan prints in its own section";
    EXPECT_EQ(rows[0], kAggregated + "|" + kAggregated + "||35.00");
    EXPECT_EQ(std::set<QString>(rows.begin() + 1, rows.end()),
              (std::set<QString>{"ABLE ADAM|ADAM ABLE|3 BIRCH WAY|125.00", "ZIMMER ZOE|ZOE ZIMMER|9 PINE ROAD|300.00"}));
    // Every row has the 22 columns, the amount in the 21st.
    EXPECT_EQ(rowsOf(f, {21}), (QStringList{"35.00", "250.00", "125.00"}));

    clsForm1998 e = form(117, s.report);
    EXPECT_EQ(rowsOf(e, {4, 7, 19, 21}), QStringList{"NAME|ALDER PRINTING|125.00|YARD SIGNS"}) << "no loan repayment";
    clsForm1998 r = form(118, s.report);
    EXPECT_EQ(rowsOf(r, {4, 14, 15}), QStringList{"CAROL LENDER|100.00|900.00"});
}

TEST_F(Forms1998, CoverHasARowForEveryAccountAndOneWithout)
{
    const Seeded1998 s = seed1998Report();
    clsForm1998 f = form(111, s.report);
    // committee, agency ID, the committee type letter, then the account's name and code
    EXPECT_EQ(rowsOf(f, {2, 3, 15, 45, 53}),
              (QStringList{QString(kCommittee) + "|" + kTavID + "|C|FIRST BANK OF ALDER|CHK1",
                           QString(kCommittee) + "|" + kTavID + "|C|SECOND SAVINGS|SAV1"}));
    const long bare = seedBareReport(s.committee);
    clsForm1998 b = form(111, bare);
    EXPECT_EQ(rowsOf(b, {2, 44, 45, 53}), QStringList{QString(kCommittee) + "|NULL|NULL|NULL"});
    // The committee type letter: T for a party, else the code's first letter, null without one.
    for (const auto& [code, letter] : {std::pair<tw::Value, QString>{"PTY", "T"}, {"PAC", "P"}, {tw::Value(), "NULL"}}) {
        exec("UPDATE \"1998_Report_Cover\" SET comm_type_code = ? WHERE report_id = ?", {code, bare});
        EXPECT_EQ(rowsOf(b, {15}), QStringList{letter}) << code.text().toStdString();
    }
}

TEST_F(Forms1998, LoanGivesARowForEachEndorser)
{
    const Seeded1998 s = seed1998Report();
    clsForm1998 f = form(115, s.report);
    // lender, amount, endorser
    EXPECT_EQ(rowsOf(f, {5, 15, 20}), (QStringList{"CAROL LENDER|1000.00|DAN ENDORSER", "CAROL LENDER|1000.00|ERIN ENDORSER"}));
    exec("DELETE FROM \"1998_Report_Loan_Endorsers\"");
    EXPECT_EQ(rowsOf(f, {5, 20}), QStringList{"CAROL LENDER|NULL"}) << "a loan without endorsers prints once";
}

// The parameter query gives the committee's agency ID, so the headings show it; then the period.
TEST_F(Forms1998, ParameterRowHoldsTheCommitteesAgencyID)
{
    const Seeded1998 s = seed1998Report();
    clsForm1998 f = form(101, s.report);
    const auto rs = query(f.GetParameterFieldsSQL());
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->field(0).text(), kTavID);
    EXPECT_EQ(tw::datetext::mdy(*rs->field(1).toDate()), "01/01/1998");
    EXPECT_EQ(tw::datetext::mdy(*rs->field(2).toDate()), "03/31/1998");
    clsForm1998 none = form(101, 0);
    EXPECT_EQ(none.GetParameterFieldsSQL(), "");
    clsForm1998 blank = form(101, s.report, false);
    const auto empty = query(blank.GetParameterFieldsSQL());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->eof()) << "a blank form's key is 0";
}

TEST_F(Forms1998, CodesWithoutATemplateAndReportsWithoutAKey)
{
    for (long code : {0L, 100L, 103L, 107L, 110L, 120L, 2005L}) {
        clsForm1998 f = form(code, 5);
        EXPECT_EQ(f.GetFormFileName(), "") << code;
        EXPECT_EQ(f.CreateSQL(), "") << code;
    }
    for (long code = 101; code <= 119; ++code) {
        clsForm1998 f = form(code, 0);
        EXPECT_EQ(f.CreateSQL(), "") << code << ": a filled form needs its report";
        EXPECT_TRUE(f.SqlParameters().empty()) << code;
    }
    clsForm1998 blank = form(119, 1234, false);
    EXPECT_TRUE(blank.CreateSQL().contains("WHERE report_id = 0 ")) << blank.CreateSQL().toStdString();
    clsForm1998 keyed = form(119, 1234);
    EXPECT_TRUE(keyed.CreateSQL().contains("WHERE report_id = 1234 ")) << keyed.CreateSQL().toStdString();
    EXPECT_FALSE(keyed.CreateSQL().contains("ORDER BY")) << "the 1998 sections ask for no order";
    EXPECT_FALSE(keyed.CreateSQL().contains("delete_flag"));
}

TEST_F(Forms1998, EveryTemplateMatchesItsQueryAndTheAssembly)
{
    const Seeded1998 s = seed1998Report();
    int checked = 0;
    for (long code = 101; code <= 119; ++code) {
        if (form(code, 1).GetFormFileName().isEmpty())
            continue;
        ++checked;
        const auto t = templateOf(code);
        if (!t)
            continue;
        for (bool populate : {true, false}) {
            clsForm1998 f = form(code, s.report, populate);
            const QString sql = f.CreateSQL();
            const auto rs = query(sql, f.SqlParameters());
            ASSERT_TRUE(rs) << code << ": " << sql.toStdString();
            EXPECT_EQ(rs->fieldCount(), int(t->columns.size())) << code << (populate ? " filled" : " blank");
        }
        EXPECT_TRUE(t->parameters.empty()) << code << ": the 1998 sections are given no parameters";
        EXPECT_TRUE(t->form.isEmpty()) << code << ": the 1998 forms carry titles, not numbers";
        EXPECT_FALSE(t->title.isEmpty()) << code;
        if (kSections.count(code)) {
            ASSERT_EQ(t->kind, tw::report::TemplateKind::Container) << code;
            // The container lists the full report's sections; each shown by its own count column.
            const auto& want = kSections.at(101);
            ASSERT_EQ(t->sections.size(), want.size());
            const QStringList counts{"Cover_Count", "Summary_Count", "Contribution_Count", "Expenditure_Count",
                                     "Loan_Proceed_Count", "Loan_Repayment_Count", "Debt_Count"};
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(t->sections[i].file, form(want[i], 1).GetFormFileName()) << i;
                EXPECT_EQ(t->sections[i].showIf.name, counts[qsizetype(i)]) << i;
            }
        }
    }
    EXPECT_EQ(checked, 11);
}

TEST_F(Forms1998, AssemblyAttachesTheSectionsOfEachMainCode)
{
    const Seeded1998 s = seed1998Report();
    for (const auto& [main, sections] : kSections) {
        auto f = facade1998(main);
        ASSERT_EQ(f->CreateReport(disclosure1998(s.report)), "") << main << ": " << f->CurrentEngine()->ErrorDetail().toStdString();
        const auto& subs = f->CurrentEngine()->Subreports();
        std::vector<QString> files, want;
        for (const auto& sub : subs)
            files.push_back(sub->ReportFile());
        for (long code : sections)
            want.push_back(form(code, 1).GetFormFileName());
        EXPECT_EQ(files, want) << main;
        // Each section with a heading gets the committee, its agency ID and the period as bound values.
        for (const auto& sub : subs) {
            EXPECT_TRUE(sub->Parameters().empty()) << "the 1998 sections take no report parameter";
            const auto& values = sub->ReportSQLParameters();
            if (sub->ReportFile() == "Cover.rpt") {
                EXPECT_TRUE(values.empty());
                continue;
            }
            ASSERT_GE(values.size(), 2u) << sub->ReportFile().toStdString();
            EXPECT_EQ(values[0].text(), kCommittee);
            EXPECT_EQ(values[1].text(), kTavID) << sub->ReportFile().toStdString();
            if (values.size() > 2) {
                EXPECT_EQ(values[2].text(), kPeriod) << sub->ReportFile().toStdString();
            }
        }
        EXPECT_EQ(f->CurrentEngine()->ReportTitle(), "Disclosure Report");
    }
    // A report without its period's dates still prints; the sections' period is " - ".
    exec("UPDATE comm_report_new SET start_date = NULL, end_date = NULL WHERE unique_id = ?", {s.report});
    auto undated = facade1998(101);
    ASSERT_EQ(undated->CreateReport(disclosure1998(s.report)), "");
    const auto& debts = undated->CurrentEngine()->Subreports().back();
    ASSERT_EQ(debts->ReportFile(), "Debts.rpt");
    EXPECT_EQ(debts->ReportSQLParameters()[2].text(), " - ");
    // A section code as the main code builds that section alone.
    auto one = facade1998(119);
    EXPECT_EQ(one->CreateReport(disclosure1998(s.report)), "");
    EXPECT_TRUE(one->CurrentEngine()->Subreports().empty());
    EXPECT_EQ(one->CurrentEngine()->ReportFile(), "Debts.rpt");
}

TEST_F(Forms1998, AssemblyRefusals)
{
    const Seeded1998 s = seed1998Report();
    struct Case {
        long report, code;
        const char* result;
    } cases[] = {
        {s.report, 103, "Invalid form type."}, {s.report, 2005, "Invalid form type."},
        {0, 101, "Unknown report."},           {s.report + 100, 101, "Parameter data could not be retrieved."},
    };
    for (const Case& c : cases) {
        auto f = facade1998(c.code);
        EXPECT_EQ(f->CreateReport(disclosure1998(c.report)), c.result) << c.report << "/" << c.code;
        EXPECT_FALSE(f->ReportObject()) << c.code;
    }
}

// A section whose template cannot be read ends the report: no report without its cover.
TEST_F(Forms1998, ASectionThatCannotBeLoadedEndsTheReport)
{
    const Seeded1998 s = seed1998Report();
    const QString reports = folder() + "/copy/Reports";
    ASSERT_TRUE(copyReports(reports));
    for (const char* file : {"Cover", "Debts"}) {
        SCOPED_TRACE(file);
        const QString dir = reports + "/1998/";
        ASSERT_TRUE(QFile::rename(dir + file + ".twt", dir + file + ".gone"));
        auto f = facade1998(101);
        f->setReportFilePath(dir);
        EXPECT_EQ(f->CreateReport(disclosure1998(s.report)),
                  QString("Could not add subreport.\r\nThe form %1.rpt is missing or cannot be read.").arg(file));
        EXPECT_FALSE(f->ReportObject());
        ASSERT_TRUE(QFile::rename(dir + file + ".gone", dir + file + ".twt"));
    }
}

// Every section printed filled: its title, the committee, and a name and an amount of its line.
TEST_F(Forms1998, FilledReportPrintsEverySection)
{
    const Seeded1998 s = seed1998Report();
    const QStringList pages = printed(s.report, 101);
    ASSERT_EQ(pages.size(), 7) << "one page for each section";
    struct Expected {
        const char* title;
        QStringList texts;
    } table[] = {
        {"Cover Page", {kCommittee, kTavID, "PAT TREASURER", "CASEY CUSTODIAN", "FIRST BANK OF ALDER", "SECOND SAVINGS",
                        "CHK1-0001", "01/01/1998", "03/31/1998"}},
        {"Summary Page", {kCommittee, kTavID, "1,410.00", "2,345.60", "1,357.95", "210.00", "1997"}},
        {"Contributions Received", {kCommittee, kTavID, kPeriod, "Listed by NAME", kAggregated, "ZOE ZIMMER", "250.00",
                                    "300.00", "ADAM ABLE", "125.00", "TEACHER"}},
        {"Expenditures Made", {kCommittee, kTavID, kPeriod, "ALDER PRINTING", "125.00", "YARD SIGNS"}},
        {"Loans Received", {kCommittee, kTavID, kPeriod, "CAROL LENDER", "1,000.00", "DAN ENDORSER", "ERIN ENDORSER",
                            "SAVINGS BOND"}},
        {"Loan Repayments", {kCommittee, kTavID, kPeriod, "CAROL LENDER", "100.00", "900.00"}},
        {"Debts and Obligations", {kCommittee, kTavID, kPeriod, "PRINTER OWED", "210.00", "BROCHURES"}},
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        const QString& page = pages[qsizetype(i)];
        EXPECT_TRUE(page.contains(table[i].title)) << i << ":\n" << page.toStdString();
        for (const QString& t : table[i].texts)
            EXPECT_TRUE(page.contains(t)) << table[i].title << " lacks " << t.toStdString() << ":\n" << page.toStdString();
    }
    // The aggregated row first, the itemised ones by sort name.
    const QString& contributions = pages[2];
    EXPECT_LT(contributions.indexOf(kAggregated), contributions.indexOf("ADAM ABLE"));
    EXPECT_LT(contributions.indexOf("ADAM ABLE"), contributions.indexOf("ZOE ZIMMER"));

    // The cover-only report: the cover and the summary.
    const QStringList cover = printed(s.report, 102);
    ASSERT_EQ(cover.size(), 2);
    EXPECT_TRUE(cover[0].contains("Cover Page"));
    EXPECT_TRUE(cover[1].contains("Summary Page"));
}

// A report without accounts or lines prints its cover (empty account slots) and nothing else.
TEST_F(Forms1998, BareReportPrintsItsCover)
{
    const Seeded1998 s = seed1998Report();
    const QStringList pages = printed(seedBareReport(s.committee), 101);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Cover Page"));
    EXPECT_TRUE(pages[0].contains(kCommittee));
    EXPECT_FALSE(pages[0].contains("FIRST BANK OF ALDER"));
}

// Every choice of the Reports window for a 1998-form report (version 2, and any version other than
// 3 and 4) names the 1998 folder with its main template, and both of its codes print.
TEST_F(Forms1998, EveryChoiceForA1998ReportPrints)
{
    const Seeded1998 s = seed1998Report();
    std::set<long> printedCodes;
    for (long version : {2L, 0L, 1L, 5L})
        for (const char* level : {"S", "C", "M", "F"})
            for (const char* type : {"CNC", "PAC", "PTY", "527", "IXE"})
                for (const char* sub : {"Q1", "JQY", "VEQ", "MVEQ", "CIX", "NPC"}) {
                    const auto choice = ReportForms::ForVersion(version, level, type, sub);
                    const QString where = QString("%1/%2/%3/%4").arg(version).arg(level, type, sub);
                    ASSERT_EQ(choice.folder, "/Reports/1998/") << where.toStdString();
                    ASSERT_EQ(choice.reportType, 2) << where.toStdString();
                    for (long code : {choice.formType, choice.shortFormType}) {
                        const QString file = ReportTemplate::fileFor(tw::ProgramPaths::programFolder() + choice.folder,
                                                                     form(code, 1).GetFormFileName());
                        ASSERT_TRUE(QFile::exists(file)) << where.toStdString() << ": " << code;
                        printedCodes.insert(code);
                    }
                }
    ASSERT_EQ(printedCodes, (std::set<long>{101, 102}));
    for (long code : printedCodes) {
        auto f = facade1998(code);
        ASSERT_EQ(f->CreateReport(disclosure1998(s.report)), "") << code;
        auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
        ASSERT_TRUE(doc);
        EXPECT_GE(doc->pages().pages.size(), 1u) << code;
    }
}

}
