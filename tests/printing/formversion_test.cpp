// The form versions' shared rules (guard, key, query shape, criteria) on the 2007 forms, and the
// templates the build lays out: each parses, reads as many columns as its SQL gives, and the state
// report lists its sections in the order they are attached.
#include "PrintingFixture.h"

#include "ReportTemplate.h"
#include "clsForm2007.h"

#include <QDir>
#include <QDirIterator>

using namespace twtest;

namespace {

// Builds forms from a type code, a report number and the populate switch, and compares the SQL and
// file names they return with literal text. Checks that read a report's rows seed it first. The
// template checks at the end load files from disk and hold them against the same forms, so a
// change to a query's columns or to the order of sections has to be made on both sides.
class FormVersions : public PrintingFixture {
protected:
    static clsForm2007 form(long code, long reportID, bool populate = true)
    {
        clsForm2007 f(disclosure(reportID));
        f.setPopulateReportWithData(populate);
        f.setFormType(code);
        return f;
    }
};

// A code added here is held to three rules at once: no SQL without a report, a template that
// loads, and a query with as many columns as that template.
const long kBuilt[] = {2005, 2007, 2011, 2012, 2015};

TEST_F(FormVersions, CodesWithoutATemplateOrBuilder)
{
    for (long code : {0L, 1005L, 2000L, 2010L, 2013L, 2209L, 2210L, 2219L, 2230L}) {
        // Report 5 is a usable key, so the empty SQL comes from the code and not from the guard
        // against a missing report.
        clsForm2007 f = form(code, 5);
        EXPECT_EQ(f.GetFormFileName(), "") << code;
        EXPECT_EQ(f.CreateSQL(), "") << code;
    }
    EXPECT_EQ(form(2129, 5).GetFormFileName(), form(2229, 5).GetFormFileName());
}

TEST_F(FormVersions, FilledFormsWithoutAReportGiveNothing)
{
    for (long code : kBuilt)
        EXPECT_EQ(form(code, 0).CreateSQL(), "") << code;
    EXPECT_EQ(form(2005, 0).GetParameterFieldsSQL(), "");
    // A negative number is turned away like 0, so the guard is wider than a test for zero.
    EXPECT_EQ(form(2005, -3).GetParameterFieldsSQL(), "");
}

TEST_F(FormVersions, KeyIsTheReportWithOneBlank)
{
    // The blank after the key matters because further clauses are appended straight to it; without
    // it 1234 and a following AND would run together.
    EXPECT_TRUE(form(2005, 1234).CreateSQL().endsWith("WHERE report_id = 1234 "));
    EXPECT_TRUE(form(2011, 1234).CreateSQL().endsWith("WHERE RC.report_id = 1234 "));
    EXPECT_TRUE(form(2005, 1234).GetParameterFieldsSQL().endsWith("WHERE rn.unique_id = 1234 "));
    EXPECT_TRUE(form(2015, 1234).CreateSQL().contains("WHERE S1.report_id = 1234 AND S1.type_code = 'RP' "));
    // The further accounts end with the key itself.
    EXPECT_TRUE(form(2012, 1234).CreateSQL().endsWith("WHERE report_id = 1234"));
    // Blank: key 0, whatever the report.
    EXPECT_TRUE(form(2005, 1234, false).CreateSQL().endsWith("WHERE report_id = 0 "));
    // Report 0 is turned away only on a filled form; with populate off the query is still built.
    EXPECT_TRUE(form(2012, 0, false).CreateSQL().endsWith("WHERE report_id = 0"));
}

TEST_F(FormVersions, SectionQueryShape)
{
    clsForm2007 f = form(2021, 77);
    const QString cols = "true, page_current, page_max, amendment_code, name ";
    const QString from = "\"2002_Report_Receipt\" ";
    EXPECT_EQ(f.SectionSQL(cols, from, f.ReportID(), "report_id", "AND form_number = '1210' ", "", "ORDER BY order_number "),
              "SELECT true, page_current, page_max, amendment_code, name FROM \"2002_Report_Receipt\" WHERE report_id = 77 "
              "AND form_number = '1210' AND delete_flag = false ORDER BY order_number ");
    // Blank: key 0, the section's filter, neither the delete filter nor the order.
    f.setPopulateReportWithData(false);
    // ReportID() is passed here as before, yet the text must show 0, so the swap to the blank key
    // happens inside SectionSQL. The is_prior filter is dropped along with the delete filter,
    // while the form_number filter stays.
    EXPECT_EQ(f.SectionSQL(cols, from, f.ReportID(), "report_id", "AND form_number = '1210' ", "AND is_prior = false ",
                           "ORDER BY order_number "),
              "SELECT true, page_current, page_max, amendment_code, name FROM \"2002_Report_Receipt\" WHERE report_id = 0 "
              "AND form_number = '1210' ");
    EXPECT_FALSE(f.Declines(0));
    f.setPopulateReportWithData(true);
    EXPECT_TRUE(f.Declines(0));
}

TEST_F(FormVersions, CoverColumnsOfABlankForm)
{
    // A blank form puts null or an empty text in place of a cover column rather than dropping it,
    // so the columns after it keep their positions.
    const QString blank = form(2011, 9, false).CreateSQL();
    EXPECT_TRUE(blank.startsWith("SELECT null AS amendment, RC.comm_name")) << blank.toStdString();
    EXPECT_TRUE(blank.contains("'' as signer, Null as cert_date ")) << blank.toStdString();
    const QString filled = form(2011, 9).CreateSQL();
    EXPECT_TRUE(filled.startsWith("SELECT RC.is_amendment AS amendment, RC.comm_name"));
    // seed2007Report() has not run yet, so the date is a literal in the select list and not read
    // from a row of that report.
    EXPECT_TRUE(filled.contains("'' as signer, '2026-06-15 10:30:00' as cert_date ")) << filled.toStdString();
    EXPECT_TRUE(form(2015, 9, false).CreateSQL().startsWith("SELECT null AS amendment, S1.comm_name"));
    // The blank parameter query finds no row.
    seed2007Report();
    // A report is stored by now, so the empty result comes from key 0 and not from an empty table.
    const auto rs = query(form(2005, 0, false).GetParameterFieldsSQL());
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->eof());
}

TEST_F(FormVersions, CriteriaLists)
{
    clsForm2007 f;
    f.AddCriteria_Status("   ");
    EXPECT_EQ(f.StatusCriteria().Count(), 0);
    f.AddCriteria_Status(" A ");
    // Codes are trimmed before they are compared, so the second " A " is a duplicate of the stored
    // "A" and the count stays 1.
    f.AddCriteria_Status(" A ");
    ASSERT_EQ(f.StatusCriteria().Count(), 1);
    EXPECT_EQ(f.StatusCriteria().Code(0), "A");
    f.AddCriteria_Year("abc");
    EXPECT_EQ(f.YearCriteria().Count(), 0);
    f.AddCriteria_Year(" 2007 ");
    f.AddCriteria_Year("2008");
    std::vector<tw::Value> years;
    // CriteriaText gives one mark per code and fills the vector in the same order, so 2007 binds
    // to the first mark and 2008 to the second.
    EXPECT_EQ(clsForm2007::CriteriaText(f.YearCriteria(), years), "?,?");
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].text(), "2007");
    EXPECT_EQ(years[1].text(), "2008");
    std::vector<tw::Value> none;
    EXPECT_EQ(clsForm2007::CriteriaText(clsCodeArray(), none), "");
    EXPECT_TRUE(none.empty());
    f.AddCriteria_CommitteeType("PAC");
    f.AddCriteria_CommitteeType("pac");
    EXPECT_EQ(f.CommitteeTypeCriteria().Count(), 2) << "codes are told apart by letter case";
}

// A code is bound to its mark: one with quotes or SQL in it matches itself and nothing else.
TEST_F(FormVersions, CriteriaCodesAreBoundNotWrittenIntoTheQuery)
{
    clsForm2007 f;
    f.AddCriteria_Status("O'BRIEN");
    f.AddCriteria_Status("') OR 1=1 --");
    std::vector<tw::Value> values;
    // The inline table holds both codes and a plain B, so no seeded data is needed. A doubled
    // quote in a literal is one quote, which makes the third row equal to the second code. Written
    // into the text unbound, that code would end the literal and change the condition.
    const QString sql = "SELECT c FROM (SELECT 'O''BRIEN' AS c UNION ALL SELECT 'B' UNION ALL SELECT ''') OR 1=1 --') "
                        "WHERE c IN (" + clsForm2007::CriteriaText(f.StatusCriteria(), values) + ") ORDER BY c";
    const auto rs = query(sql, values);
    ASSERT_TRUE(rs) << sql.toStdString();
    QStringList found;
    for (; !rs->eof(); rs->moveNext())
        found << rs->field(0).text();
    EXPECT_EQ(found, QStringList({"') OR 1=1 --", "O'BRIEN"}));
}

TEST_F(FormVersions, ParameterQueryReadsTheReport)
{
    const Seeded2007 s = seed2007Report();
    const auto rs = query(form(2005, s.report).GetParameterFieldsSQL());
    ASSERT_TRUE(rs && !rs->eof());
    ASSERT_EQ(rs->fieldCount(), 4);
    EXPECT_EQ(rs->field(0).text(), "2026QTR1");
    EXPECT_EQ(rs->field(1).text(), "CNC-001234-S-001");
    EXPECT_FALSE(rs->field(2).toBool());
    EXPECT_EQ(rs->field(3).text(), "2026-06-15 10:30:00");
}

// Every template of the build's folders parses; each 2007 template built so far reads as many
// columns as its query gives, filled and blank, and the queries run on the template database.
TEST_F(FormVersions, TemplatesMatchTheirQueries)
{
    const QString reports = tw::ProgramPaths::programFolder() + "/Reports";
    int parsed = 0;
    for (QDirIterator it(reports, {"*.twt"}, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
         it.hasNext();) {
        const QString path = it.next();
        if (path.contains("/common/") || path.endsWith("-frame.twt"))
            continue;   // bases, not templates
        QString error;
        EXPECT_TRUE(tw::report::ReportTemplate::load(path, &error)) << error.toStdString();
        ++parsed;
    }
    // Guards against a wrong or empty folder, where the loop above would run zero times and pass.
    EXPECT_GE(parsed, 4);

    seed2007Report();
    for (long code : kBuilt)
        for (bool populate : {true, false}) {
            clsForm2007 f = form(code, 1, populate);
            QString error;
            const auto t = tw::report::ReportTemplate::load(
                tw::report::ReportTemplate::fileFor(reports2007(), f.GetFormFileName()), &error);
            ASSERT_TRUE(t) << code << ": " << error.toStdString();
            const auto rs = query(f.CreateSQL());
            ASSERT_TRUE(rs) << code;
            EXPECT_EQ(rs->fieldCount(), t->columns.size()) << code << (populate ? " filled" : " blank");
        }
}

TEST_F(FormVersions, StateReportListsItsSectionsInAttachOrder)
{
    // This is the attach order, not the numeric one: 2165 stands between 2021 and 2022, and 2173
    // comes before 2166.
    const long sections[] = {2011, 2012, 2015, 2020, 2021, 2165, 2022, 2023, 2024, 2025, 2026, 2173, 2166,
                             2031, 2065, 2032, 2033, 2041, 2042, 2043, 2044, 2051, 2061, 2062, 2071, 2072};
    QString error;
    const auto t = tw::report::ReportTemplate::load(reports2007() + "2007_QV_Disclosure.twt", &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->sections.size(), std::size(sections));
    // Column 0 of the main row is no section's count: 2011 at index 0 goes with column 1, and 2072
    // at index 25 with column 26.
    for (size_t i = 0; i < std::size(sections); ++i) {
        EXPECT_EQ(t->sections[i].file, form(sections[i], 1).GetFormFileName()) << sections[i];
        // Each section is shown by its own count column of the main row, in the same order.
        EXPECT_EQ(t->sections[i].showIf.column, int(i) + 1) << sections[i];
    }
}

}
