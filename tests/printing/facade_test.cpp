// The printing facade: its dispatch by report kind, the engine status texts, PrintReport and the
// data lists' set-up; and the 2007 disclosure report's assembly over the seeded print rows.
#include "PrintingFixture.h"

#include "ReportDocument.h"
#include "ReportEngine.h"
#include "clsForm2007.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace twtest;
using tw::report::ReportEngine;

namespace {

// Adds two readers to the printing fixture, so that a test can compare what was attached to the
// engine with what reached the laid-out pages. The two differ: a section whose query gives no rows
// stays attached but adds no page.
class Facade : public PrintingFixture {
protected:
    // Gives the form name of each laid-out page, in page order. The cast yields null both when no
    // report was made and when the object is of another type, so an empty list stands for either.
    // Tests that need to know that no report exists check ReportObject() itself.
    static QStringList forms(clsReport_IFace& f)
    {
        QStringList out;
        auto* doc = qobject_cast<tw::report::ReportDocument*>(f.ReportObject());
        if (doc)
            for (const auto& p : doc->pages().pages)
                out << p.form;
        return out;
    }
    // Reads the engine's list of subreports rather than the document, so it also works when no
    // document was made. The order is that of attachment, and the tests compare it exactly.
    static QStringList attached(const clsReport_IFace& f)
    {
        QStringList out;
        for (const auto& s : f.CurrentEngine()->Subreports())
            out << s->ReportFile();
        return out;
    }
};

TEST_F(Facade, KindsNotPrintedLeaveTheEngineAlone)
{
    const Seeded2007 s = seed2007Report();
    for (long kind : {0, 1, 5, 6, 7, 8, 13, 17}) {
        // A fresh facade for each kind keeps the state of one refusal from hiding a change made by
        // the next.
        auto f = facade();
        f->setReportType(kind);
        // Taken after setReportType, so the comparison below covers CreateReport alone: a refused
        // kind must neither replace the engine nor give it a report file.
        const ReportEngine* before = f->CurrentEngine();
        EXPECT_EQ(f->CreateReport(), "Invalid Report type.") << kind;
        EXPECT_EQ(f->CurrentEngine(), before) << kind;
        EXPECT_EQ(f->CurrentEngine()->ReportFile(), "") << kind;
        EXPECT_EQ(f->ReportObject(), nullptr) << kind;
    }
    // The lists that were never finished give "0", not the empty text, and make no report.
    for (long kind : {10, 11, 12}) {
        auto f = facade();
        f->setReportType(kind);
        EXPECT_EQ(f->CreateReport(), "0") << kind;
        EXPECT_EQ(f->ReportObject(), nullptr) << kind;
    }
}

TEST_F(Facade, PrintReportBeforeAnyReportPrintsNothing)
{
    // No CreateReport call comes first, so there is no report object. PrintReport has to give 0
    // before it reaches the printer chooser, and the box check at the end covers the orientation
    // call as well.
    auto f = facade();
    EXPECT_EQ(f->PrintReport(), 0);
    EXPECT_EQ(printerChooser->calls, 0) << "no printer dialog";
    f->setReportOrientation(2);   // no report: nothing to turn
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(Facade, EngineStatusTexts)
{
    // The codes 0, 12 and -1 lie outside the table of failures and give an empty text, just as 1
    // does. An empty text therefore doesn't tell a caller that the status was a known one.
    const std::vector<std::pair<long, QString>> texts{
        {1, ""},
        {2, "Generic failure."},
        {3, "No records found."},
        {4, "No database was loaded."},
        {5, "Unable to open crystal report."},
        {6, "Unable to set the report database tables to the DB data."},
        {7, "Unable to set report parameters."},
        {8, "Subreport failed to load."},
        {9, "Unable to read records of the report."},
        {10, "A form reads a column its query does not give."},
        {0, ""},
        {12, ""},
        {-1, ""},
    };
    for (const auto& [status, text] : texts)
        EXPECT_EQ(clsReport_IFace::StatusText(status), text) << status;
    // With the second argument true, the same status 2 gives a different wording from the one in
    // the table above.
    EXPECT_EQ(clsReport_IFace::StatusText(2, true), "Generic error failure.");
}

// Each kind runs three queries through one facade: no rows, a missing column, then a full row. The
// last must succeed, which shows that an earlier failure leaves nothing behind that blocks the
// next run.
TEST_F(Facade, DataListSetUp)
{
    // The kind selects only the parameters; template, report title and data kind stay the same.
    // Kinds 15 and 16 even share the list AmtList and differ in the title alone, so the title is
    // what tells contributions from expenditures.
    struct Case {
        long kind;
        const char* list;
        const char* title;
    } cases[] = {{14, "EmpList", "Contributor Employment Information"},
                 {15, "AmtList", "Contribution Amount Information"},
                 {16, "AmtList", "Expenditure Amount Information"}};
    for (const Case& c : cases) {
        auto f = facade(100);
        f->setReportType(c.kind);
        f->setReportFilePath(tw::ProgramPaths::programFolder() + "/Reports/misc/");
        // A list without rows prints nothing.
        // The list's template takes every column by its name.
        const QString one = "select 'ANN LEE' as full_name, null as m_address1, null as m_address2, null as m_city, "
                            "null as m_state, null as m_full_zip, null as occupation, null as employer, null as email, "
                            "null as phone, null as trans_date, null as amount";
        // The false condition removes the single row but keeps every column, so the result is the
        // no-records text and not the one about a missing column.
        f->setSQL(one + " where 0");
        EXPECT_EQ(f->CreateReport(), "No records found.");
        // Here there is a row, but just one column. The text names m_address1, the column that
        // follows full_name in the complete query.
        f->setSQL("select 'ANN LEE' as full_name");
        EXPECT_EQ(f->CreateReport(), "The form contlist.rpt reads the column m_address1, which its query does not give.");
        EXPECT_FALSE(f->ReportObject());
        f->setSQL(one);
        EXPECT_EQ(f->CreateReport(), "");
        EXPECT_TRUE(f->ReportObject());
        const ReportEngine& e = *f->CurrentEngine();
        EXPECT_EQ(e.ReportTitle(), "Contributor List");
        EXPECT_EQ(e.ReportFile(), "contlist.rpt");
        EXPECT_EQ(e.DataKind(), 2);
        // The engine holds the query text exactly as it was given to setSQL, with nothing added to
        // it.
        EXPECT_EQ(e.ReportSQL(), one);
        using P = std::vector<std::pair<QString, QString>>;
        // Parameters are compared as an ordered list of pairs, so ListType has to come before
        // Title. For kind 14 the Title parameter is "Contributor Employment Information" while
        // ReportTitle() remains "Contributor List".
        EXPECT_EQ(e.Parameters(), (P{{"ListType", c.list}, {"Title", c.title}})) << c.kind;
    }
}

// ---- the 2007 disclosure report ----

TEST_F(Facade, StateReportPrintsItsCoverAccountsAndSummary)
{
    const Seeded2007 s = seed2007Report();
    auto f = facade();
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "") << f->CurrentEngine()->ErrorDetail().toStdString();
    // Every section is attached, in the order of the report; those the cover counts no rows of print nothing.
    EXPECT_EQ(attached(*f), (QStringList{"kdf-1000.rpt", "kdf-1010.rpt", "kdf-1100.rpt", "kdf-1205.rpt", "kdf-1210.rpt",
                                         "kdf-1215.rpt", "kdf-1220.rpt", "kdf-1230.rpt", "kdf-1240.rpt", "kdf-1250.rpt",
                                         "kdf-1260.rpt", "kdf-1265.rpt", "kdf-1270.rpt", "kdf-1310.rpt", "kdf-1315.rpt",
                                         "kdf-1320.rpt", "kdf-1330.rpt", "kdf-1410.rpt", "kdf-1420.rpt", "kdf-1430.rpt",
                                         "kdf-1440.rpt", "kdf-1510.rpt", "kdf-1610.rpt", "kdf-1620.rpt", "kdf-1710.rpt",
                                         "kdf-1720.rpt"}));
    EXPECT_EQ(f->CurrentEngine()->ReportFile(), "2007_QV_Disclosure.rpt");
    EXPECT_EQ(f->CurrentEngine()->ReportTitle(), "Disclosure Report");
    // Of the 26 attached sections three give a page. This is the counterpart to the list above:
    // attaching is unconditional here, while printing depends on the rows.
    EXPECT_EQ(forms(*f), (QStringList{"KDF-1000", "KDF-1010", "KDF-1100"}));
    auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
    // The page indexes below rely on the form order just checked: 0 is the cover, 1 the further
    // accounts, 2 the summary.
    const auto pages = doc->pages().pages;
    EXPECT_EQ(pages[0].text("comm_name"), "FRIENDS OF O'BRIEN");
    EXPECT_EQ(pages[0].text("tav_id"), "CNC-001234-S-001");
    EXPECT_EQ(pages[0].text("start_date"), "01/01/2026");
    EXPECT_EQ(pages[0].text("treasurer_name"), "PAT TREASURER");
    EXPECT_EQ(pages[0].text("begin_balance2"), "250.00");
    EXPECT_EQ(pages[0].text("comm_type"), "CNC") << "the committee type's agency code";
    EXPECT_EQ(pages[1].text("committee"), "FRIENDS OF O'BRIEN") << "the further accounts name the committee by parameter";
    EXPECT_EQ(pages[1].text("agency_id"), "CNC-001234-S-001");
    EXPECT_EQ(pages[1].text("fin_name1", 1), "THIRD TRUST COMPANY");
    EXPECT_EQ(pages[1].text("begin_balance1", 1), "75.25");
    EXPECT_EQ(pages[1].text("cert_date"), "06/15/2026");
    // text() gives the value as printed, so the format is part of what is checked: two decimals
    // and a comma between thousands, as in 1,234.50.
    EXPECT_EQ(pages[2].text("rp_rec_total"), "1,234.50");
    EXPECT_EQ(pages[2].text("ec_rec_total"), "5,678.90");
    EXPECT_EQ(pages[2].text("ec_exp_total"), "4,321.00");
    EXPECT_EQ(pages[2].text("cycle_start_year"), "2025");
}

TEST_F(Facade, SectionParametersAndTheAmendment)
{
    const Seeded2007 s = seed2007Report();
    // The flag follows the amendment sequence of the report's header row: null and 0 both count as
    // no amendment, 2 as an amendment.
    struct Case {
        tw::Value sequence;
        const char* amendment;
    } cases[] = {{tw::Value(), "False"}, {tw::Value(0), "False"}, {tw::Value(2), "True"}};
    for (const Case& c : cases) {
        // The header row is changed in place before CreateReport runs, because the section
        // parameters are read from it during that call.
        exec("update comm_report_new set amendment_sequence = ? where unique_id = ?", {c.sequence, s.report});
        auto f = facade();
        f->setIsElectronicSubmit(true);
        ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
        const auto& subs = f->CurrentEngine()->Subreports();
        // Must stop the test on failure, since the lines below index into the list. The positions
        // are those of the report's order: 0 the cover, 1 the accounts, 2 the summary.
        ASSERT_EQ(subs.size(), 26u);
        using P = std::vector<std::pair<QString, QString>>;
        // The submit flag set on the facade reaches the cover as the text "True", and is its only
        // parameter. The accounts section gets the committee and certification values instead.
        EXPECT_EQ(subs[0]->Parameters(), (P{{"IsElectronicSubmit", "True"}}));
        // The certification date is today's when the report has none.
        EXPECT_EQ(subs[1]->Parameters(), (P{{"CommitteeName", "FRIENDS OF O'BRIEN"},
                                            {"IDNumber", "CNC-001234-S-001"},
                                            {"IsAmendment", c.amendment},
                                            {"CertDate", "06/15/2026"},
                                            {"SignedName", ""}}));
        EXPECT_TRUE(subs[2]->Parameters().empty());
        EXPECT_EQ(subs[1]->ReportKind(), 4);
        // A subreport points back to the main engine that it was attached to.
        EXPECT_EQ(subs[1]->ParentReport(), f->CurrentEngine());
    }
}

TEST_F(Facade, CoverOnlyReport)
{
    const Seeded2007 s = seed2007Report();
    // Gives two schedules a count above zero, one at each end of the schedule columns, so that the
    // zeros expected for the cover-only type can't simply come from empty seed data.
    exec("update \"2002_Report_Cover\" set Form_1205 = 4, Form_1720 = 1 where report_id = ?", {s.report});
    clsForm2007 form(disclosure(s.report));
    form.setPopulateReportWithData(true);
    form.setFormType(2007);
    EXPECT_EQ(form.GetFormFileName(), "2007_QV_Disclosure.rpt");
    const auto rs = query(form.CreateSQL());
    ASSERT_TRUE(rs && !rs->eof());
    // One leading column plus one count for each of the 26 sections, in the order of attachment.
    // Field n thus belongs to section n: field 4 is Form_1205 and field 26 is Form_1720.
    ASSERT_EQ(rs->fieldCount(), 27);
    EXPECT_EQ(rs->field(1).toLong(), 1) << "the cover itself";
    EXPECT_EQ(rs->field(2).toLong(), 1);
    EXPECT_EQ(rs->field(3).toLong(), 2);
    // The cover-only type overrides the stored counts with 0 from the first schedule on. Form_1205
    // holds 4 in the table, yet field 4 reads 0 here.
    for (int i = 4; i < 27; ++i)
        EXPECT_EQ(rs->field(i).value(), tw::Value(0)) << "column " << i + 1;
    // The same form object builds the other query once its type is changed. Now the stored counts
    // come through, 4 in field 4 and 1 in field 26.
    form.setFormType(2005);
    const auto full = query(form.CreateSQL());
    EXPECT_EQ(full->field(4).toLong(), 4);
    EXPECT_EQ(full->field(26).toLong(), 1);
    // The cover-only report prints the same first pages.
    auto f = facade(2007);
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
    // Form_1205 and Form_1720 are still set to 4 and 1 in the table, so the absence of their pages
    // comes from the cover-only type.
    EXPECT_EQ(forms(*f), (QStringList{"KDF-1000", "KDF-1010", "KDF-1100"}));
}

TEST_F(Facade, WhatTheAssemblyRefuses)
{
    const Seeded2007 s = seed2007Report();
    auto none = facade();
    // An id of 0 gets its own text, different from that for a nonzero id without a header row
    // below.
    EXPECT_EQ(none->CreateReport(disclosure(0)), "Unknown report.");
    EXPECT_EQ(none->ReportObject(), nullptr);

    // A report without its header row: no parameters, nothing attached.
    auto gone = facade();
    EXPECT_EQ(gone->CreateReport(disclosure(s.report + 100)), "Parameter data could not be retrieved.");
    EXPECT_TRUE(gone->CurrentEngine()->Subreports().empty());
    EXPECT_EQ(gone->ReportObject(), nullptr);

    // The report id is valid here, so the form code alone causes the refusal. Neighbouring numbers
    // say nothing about validity: 2014 and 2016 are refused while 2015 prints a section.
    for (long code : {2000, 2013, 2014, 2016, 2030, 2100, 2230, 1005}) {
        auto f = facade(code);
        EXPECT_EQ(f->CreateReport(disclosure(s.report)), "Invalid form type.") << code;
    }
}

// A section that cannot be set up ends the report as a main template that cannot be read does: no
// report is made that lacks its cover or a schedule, and the text names the form. A template read
// through a link is refused, as a base is, when the link leads out of the report folder.
TEST_F(Facade, ASectionThatCannotBeLoadedEndsTheReport)
{
    const Seeded2007 s = seed2007Report();
    // The cases delete and replace templates, so they work on a copy under the test's own folder
    // and leave the shared report folder as it is.
    const QString reports = folder() + "/copy/Reports";
    ASSERT_TRUE(copyReports(reports));
    const QString dir = reports + "/2007/";
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto put = [](const QString& path, const QByteArray& text) {
        // Removing first matters when a previous case left a link at this path: opening a link for
        // writing would change the file it points to, inside the outside or common folder. The
        // result is ignored because the file may already be gone.
        QFile::remove(path);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    const QByteArray cover = bytes(dir + "kdf-1000.twt");
    const QByteArray frame = bytes(dir + "kdf-1000-frame.twt");
    const QByteArray schedule = bytes(dir + "kdf-1205.twt");
    // The two cases about the base mean something only while the cover extends the frame, so this
    // is checked before any template is spoiled.
    ASSERT_TRUE(cover.contains("\"extends\": \"kdf-1000-frame.twt\""));
    // The outside copies hold the same bytes as the real templates. A refusal in the link cases is
    // therefore due to where the link leads and not to the content.
    ASSERT_TRUE(put(outside.path() + "/kdf-1000.twt", cover));
    ASSERT_TRUE(put(outside.path() + "/kdf-1000-frame.twt", frame));
    ASSERT_TRUE(put(reports + "/common/kdf-1000.twt", cover));

    // The text names the form as .rpt although the template on disk is a .twt file, and it names
    // the cover even when the base is what cannot be read.
    const QString coverGone = "Could not add subreport.\r\nThe form kdf-1000.rpt is missing or cannot be read.";
    // Each spoil function reports whether it managed to change the files, and captures the paths
    // by reference, so it must run while they are in scope. The relative link in the last case is
    // resolved from the link's own folder: from Reports/2007, "../common" leads to Reports/common.
    struct Case {
        const char* what;
        std::function<bool()> spoil;
        QString text;
    } cases[] = {
        {"the cover's template is missing", [&] { return QFile::remove(dir + "kdf-1000.twt"); }, coverGone},
        {"its base is missing", [&] { return QFile::remove(dir + "kdf-1000-frame.twt"); }, coverGone},
        {"its base is a link out of the report folder",
         [&] {
             return QFile::remove(dir + "kdf-1000-frame.twt")
                    && QFile::link(outside.path() + "/kdf-1000-frame.twt", dir + "kdf-1000-frame.twt");
         },
         coverGone},
        {"it is a link to a copy outside the report folder",
         [&] { return QFile::remove(dir + "kdf-1000.twt") && QFile::link(outside.path() + "/kdf-1000.twt", dir + "kdf-1000.twt"); },
         coverGone},
        {"a schedule's template is missing", [&] { return QFile::remove(dir + "kdf-1205.twt"); },
         "Could not add subreport.\r\nThe form kdf-1205.rpt is missing or cannot be read."},
        // Inside the report folder a link is read as the file itself.
        {"the cover is a link to a copy in the shared folder",
         [&] { return QFile::remove(dir + "kdf-1000.twt") && QFile::link("../common/kdf-1000.twt", dir + "kdf-1000.twt"); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the three templates that a case may have touched. Without this the cover
        // removed by the first case would make the later ones fail for the wrong reason.
        ASSERT_TRUE(put(dir + "kdf-1000.twt", cover) && put(dir + "kdf-1000-frame.twt", frame)
                    && put(dir + "kdf-1205.twt", schedule));
        ASSERT_TRUE(c.spoil());
        auto f = facade();
        // Points the facade at the copied folder; the spoiled templates would otherwise play no
        // part in the run.
        f->setReportFilePath(dir);
        EXPECT_EQ(f->CreateReport(disclosure(s.report)), c.text) << f->CurrentEngine()->ErrorDetail().toStdString();
        if (c.text.isEmpty())
            EXPECT_EQ(forms(*f), (QStringList{"KDF-1000", "KDF-1010", "KDF-1100"}));
        else
            EXPECT_EQ(f->ReportObject(), nullptr);
    }
}

TEST_F(Facade, SectionCodeAsMainCodePrintsThatSectionAlone)
{
    const Seeded2007 s = seed2007Report();
    // Code 2015 makes the summary, the third section of the full report, the main report itself.
    // Cover and accounts are then not attached.
    auto f = facade(2015);
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
    EXPECT_TRUE(f->CurrentEngine()->Subreports().empty());
    EXPECT_TRUE(f->CurrentEngine()->Parameters().empty()) << "a main report gets no parameters";
    EXPECT_EQ(forms(*f), (QStringList{"KDF-1100"}));
}

TEST_F(Facade, EachMainCodeAttachesItsSectionsOrPrintsAnotherInItsPlace)
{
    const Seeded2007 s = seed2007Report();
    // An empty section list marks a code whose form is itself the main report. Code 2001, for
    // example, attaches kdf-2210A.rpt as a section under its own main template, while 2002 prints
    // that same file as the main report.
    struct Case {
        long code;
        const char* main;
        QStringList sections;
    } cases[] = {
        {2006, "2007_FED_Disclosure.rpt", {"kdf-4100.rpt", "kdf-4110.rpt", "kdf-4200.rpt", "kdf-1710.rpt"}},
        {2008, "2007_FED_Disclosure.rpt", {"kdf-4100.rpt", "kdf-4110.rpt", "kdf-4200.rpt", "kdf-1710.rpt"}},
        {2001, "2007_Independent_Expenditure_Report.rpt", {"kdf-2210A.rpt", "kdf-2210B.rpt", "kdf-2210C.rpt"}},
        {2003, "2007_Electioneering_Report.rpt", {"kdf-2310.rpt", "kdf-2320.rpt", "kdf-2330.rpt", "kdf-2340.rpt"}},
        {2009, "2007_Citizen-Funded_Election_Qualify_Report.rpt", {"kdf-2501.rpt", "kdf-2510.rpt"}},
        {2019, "2007_Muni_Citizen-Funded_Election_Qualify_Report.rpt", {"kdf-2502.rpt", "kdf-2510.rpt"}},
        // printed in another's place, as the main report
        {2002, "kdf-2210A.rpt", {}},
        {2004, "kdf-2310.rpt", {}},
        {2209, "kdf-2501.rpt", {}},
        {2219, "kdf-2502.rpt", {}},
        {2010, "kdf-2520.rpt", {}},
        {2210, "kdf-2520.rpt", {}},
    };
    for (const Case& c : cases) {
        auto f = facade(c.code);
        EXPECT_EQ(f->CreateReport(disclosure(s.report)), "") << c.code << ": " << f->CurrentEngine()->ErrorDetail().toStdString();
        EXPECT_EQ(f->CurrentEngine()->ReportFile(), c.main) << c.code;
        // An exact comparison, so an extra section or a changed order fails as well as a missing
        // one.
        EXPECT_EQ(attached(*f), c.sections) << c.code;
        EXPECT_TRUE(f->CurrentEngine()->Parameters().empty()) << c.code;
    }
    // The second of the stand-alone form's codes prints its first page only.
    EXPECT_TRUE(facade(2210)->CreateReport(disclosure(s.report)).isEmpty());
}

TEST_F(Facade, ExemptSalePlanRunsNoParameterQuery)
{
    const Seeded2007 s = seed2007Report();
    const long plan = insert("exempt_sales", {{"Committee_id", s.committee}, {"Plan_desc", "BAKE SALE"},
                                              {"start_date", "2026-06-01"}, {"end_date", "2026-06-30"}});
    // No report header row at all: a report's parameter query would find nothing.
    auto f = facade(2167);
    // The plan is identified by this id and not by a report, which is why CreateReport is called
    // without a disclosure argument. It has to be set before that call.
    f->setExemptSaleID(plan);
    EXPECT_EQ(f->CreateReport(), "") << f->CurrentEngine()->ErrorDetail().toStdString();
    EXPECT_EQ(f->CurrentEngine()->ReportFile(), "kdf-2600.rpt");
    // Both sections are attached even though the plan has no items; the page list below shows that
    // they add nothing.
    EXPECT_EQ(attached(*f), (QStringList{"kdf-2600-1.rpt", "kdf-2600-2.rpt"}));
    // A plan without items prints page 1 alone.
    EXPECT_EQ(forms(*f), QStringList{"KDF-2600"});
}

TEST_F(Facade, MissingDataFile)
{
    const Seeded2007 s = seed2007Report();
    auto f = facade();
    // Redirects the facade to a file that doesn't exist, after the seeding and before the report
    // is run.
    f->ConnectionVariables(folder() + "/dbs/missing.mdb", QString(), QString(), QString(), false);
    // The parameter query cannot run: no report, and nothing to say but "No report created."
    EXPECT_EQ(f->CreateReport(disclosure(s.report)), "");
    // An empty text from CreateReport doesn't prove that a report was made. A caller has to look
    // at ReportObject() too, as this case returns the same text as success.
    EXPECT_EQ(f->ReportObject(), nullptr);
}

TEST_F(Facade, ReportReadsTheBooksAsTheyWereWhenItRan)
{
    const Seeded2007 s = seed2007Report();
    auto f = facade();
    ASSERT_EQ(f->CreateReport(disclosure(s.report)), "");
    // Changes the table after the report was made, so a layout that queried the data again would
    // show CHANGED on the cover.
    exec("update \"2002_Report_Cover\" set comm_name = 'CHANGED' where report_id = ?", {s.report});
    auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
    doc->setPageOrientation(2);   // laid out again, from the rows it read
    // The pages are fetched after the orientation change, so the name checked is from the new
    // layout and not from the one made by CreateReport.
    EXPECT_EQ(doc->pages().pages[0].text("comm_name"), "FRIENDS OF O'BRIEN");
}

}
