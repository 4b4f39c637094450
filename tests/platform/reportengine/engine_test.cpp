// The report engine over templates of our own format: what RunReport gives for each way a report
// can fail, how a schedule, a container, an empty form and a list are laid out, and that a
// report's SQL reads the books and never writes them.
#include "ReportApplication.h"
#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportTemplate.h"
#include "ReportViewer.h"
#include "FileBytes.h"
#include "FullFolder.h"
#include "PdfText.h"
#include "RefusingConnection.h"
#include "TwFixture.h"
#include "WholeFile.h"
#include "WindowDriver.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <malloc.h>
#include <unistd.h>

using tw::report::LaidOutPage;
using tw::report::ReportEngine;

namespace {

// A schedule of three lines a sheet, paged by page_current: the page number and the page total on
// every sheet, the form total only on the last.
const char* kSchedule = R"({
  "format": "twt-1", "kind": "schedule", "form": "KDF-9000", "title": "Test schedule",
  "columns": ["flag", "page_current", "page_max", "name", "amount", "amount_page", "amount_max"],
  "parameters": ["CommitteeName"],
  "items": [
    {"type": "value", "id": "form", "rect": [36, 36, 120, 20], "value": "sys:form", "style": "formNo"},
    {"type": "field", "id": "committee", "label": "Name of committee", "rect": [36, 60, 300, 24], "value": "param:CommitteeName"},
    {"type": "value", "id": "page", "rect": [400, 60, 150, 14], "value": ["Page ", "col:page_current", " of ", "col:page_max"]},
    {"type": "field", "id": "page_total", "label": "Total this page", "rect": [400, 600, 150, 24], "value": "col:amount_page", "format": "money"},
    {"type": "field", "id": "total", "label": "Total", "rect": [400, 630, 150, 24], "value": "col:amount_max", "format": "money", "show": "lastPage"}
  ],
  "lines": {"perPage": 3, "pageColumn": "page_current", "origin": [36, 100], "step": [0, 40], "items": [
    {"type": "field", "id": "name", "label": "Name", "rect": [0, 0, 300, 26], "value": "col:name"},
    {"type": "field", "id": "amount", "label": "Amount", "rect": [310, 0, 100, 26], "value": "col:amount", "format": "money", "align": "right"}
  ]}
})";

const char* kForm = R"({
  "format": "twt-1", "kind": "form", "form": "KDF-9001", "title": "Test form",
  "columns": ["name", "amount", "filed", "amended"],
  "items": [
    {"type": "box", "rect": [30, 30, 552, 732]},
    {"type": "value", "id": "form", "rect": [36, 36, 120, 20], "value": "sys:form"},
    {"type": "field", "id": "name", "label": "Name", "rect": [36, 80, 300, 26], "value": "col:name"},
    {"type": "field", "id": "amount", "label": "Amount", "rect": [340, 80, 100, 26], "value": "col:amount", "format": "money"},
    {"type": "field", "id": "filed", "label": "Filed", "rect": [450, 80, 100, 26], "value": "col:filed", "format": "date"},
    {"type": "check", "id": "amended", "label": "Amended", "rect": [36, 120, 100, 12], "value": "col:amended"}
  ]
})";

const char* kContainer = R"({
  "format": "twt-1", "kind": "container", "title": "Test report",
  "columns": ["id", "count_a", "count_b", "count_c", "count_d"],
  "sections": [
    {"file": "sec-a.rpt", "showIf": {"col": "count_a", "above": 0}},
    {"file": "sec-b.rpt", "showIf": {"col": "count_b", "above": 0}},
    {"file": "sec-c.rpt", "showIf": {"col": "count_c", "above": 0}},
    {"file": "sec-d.rpt", "showIf": {"col": "count_d", "above": 0}}
  ]
})";

QString section(const QString& form)
{
    return QStringLiteral(R"({"format": "twt-1", "kind": "form", "form": "%1",
        "items": [{"type": "value", "id": "form", "rect": [36, 36, 120, 20], "value": "sys:form"}]})")
        .arg(form);
}

const char* kList = R"({
  "format": "twt-1", "kind": "list", "form": "LIST", "title": "A list",
  "columns": ["full_name", "amount"],
  "parameters": ["ListType"],
  "items": [{"type": "value", "id": "title", "rect": [36, 36, 0, 20], "value": "sys:title", "style": "title"}],
  "table": {"top": 72, "bottomMargin": 36, "rowHeight": 12, "columns": [
    {"id": "name", "title": "Name", "value": "col:full_name", "width": 3},
    {"id": "amount", "title": "Amount", "value": "col:amount", "format": "money", "width": 1, "align": "right"},
    {"id": "type", "title": "Kind", "value": "param:ListType", "width": 1, "showIf": {"param": "ListType", "equals": "EmpList"}}
  ]}
})";

using twtest::fileBytes;

// The form's query: every column it declares, those the table has no value for as null.
const char* const kFormSql = "select name, amount, null as filed, null as amended from t_lines";

class Engine : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        forms = folder() + "/forms/";
        QDir().mkpath(forms);
        exec("CREATE TABLE t_lines (id INTEGER PRIMARY KEY, page_current INTEGER, page_max INTEGER, name TEXT, "
             "amount CURRENCY, amount_page CURRENCY, amount_max CURRENCY)");
        exec("CREATE TABLE t_counts (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, c INTEGER, d INTEGER)");
        write("sched.twt", kSchedule);
        write("form.twt", kForm);
        write("main.twt", kContainer);
        write("list.twt", kList);
        for (const char* s : {"a", "b", "c", "d"})
            write(QString("sec-%1.twt").arg(s), section(QString("SECTION %1").arg(QString(s).toUpper())).toUtf8());
    }

    void write(const QString& name, const QByteArray& text)
    {
        QFile f(forms + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    std::unique_ptr<ReportEngine> engine(const QString& file, const QString& sql, const QString& db = {})
    {
        auto e = std::make_unique<ReportEngine>();
        e->ConnectDatabase(db.isEmpty() ? dataFile() : db, "", "user", "secret", false, 1);
        e->ReportTitle("Test");
        e->ReportFile(file);
        e->ReportFolder(forms);
        e->ReportSQL(sql);
        return e;
    }

    std::unique_ptr<ReportEngine> subreport(const QString& file, const QString& sql, ReportEngine& main)
    {
        auto e = engine(file, sql);
        e->ReportKind(4);
        e->ParentReport(&main);
        return e;
    }

    static std::vector<LaidOutPage> pages(ReportEngine& e) { return e.Report()->pages().pages; }

    void lines(const std::vector<int>& pageNumbers)
    {
        int i = 0;
        for (int p : pageNumbers) {
            ++i;
            insert("t_lines", {{"page_current", p}, {"page_max", pageNumbers.back()}, {"name", QString("NAME %1").arg(i)},
                               {"amount", tw::Currency::fromDollars(i * 100)},
                               {"amount_page", tw::Currency::fromDollars(p * 1000)},
                               {"amount_max", tw::Currency::fromCents(123450)}});
        }
    }

    tw::report::ReportApplication app;
    QString forms;
};

TEST_F(Engine, StatusOfEachWayAReportCanFail)
{
    write("broken.twt", "{ \"format\": \"twt-1\", \"kind\": \"form\", ");   // cut off
    write("badref.twt", R"({"format": "twt-1", "kind": "form", "columns": ["a"],
                           "items": [{"type": "value", "rect": [0, 0, 10, 10], "value": "col:b"}]})");
    insert("t_lines", {{"page_current", 1}, {"name", "A"}});
    struct Case {
        const char* what;
        QString file, sql, db;
        long status;
    } cases[] = {
        {"a missing template", "nothing.rpt", "select 1", {}, 5},
        {"a template with a syntax error", "broken.rpt", "select 1", {}, 5},
        {"a template naming a column it does not declare", "badref.rpt", "select 1", {}, 5},
        {"a file name with a folder in it", "../forms/form.rpt", "select 1", {}, 5},
        {"an unknown column", "form.rpt", "select no_such_column from t_lines", {}, 6},
        {"an unknown table", "form.rpt", "select name from no_such_table", {}, 6},
        {"a statement that writes", "form.rpt", "delete from t_lines", {}, 6},
        {"a missing data file", "form.rpt", "select name from t_lines", folder() + "/dbs/none.mdb", 4},
        {"a list whose SQL gives no row", "list.rpt", "select name as full_name, amount from t_lines where 0", {}, 3},
        {"a container whose SQL gives no row", "main.rpt", "select id, a as count_a, b as count_b, c as count_c, d as count_d "
                                                           "from t_counts", {}, 3},
        {"a template column its query does not give", "form.rpt", "select name, amount from t_lines", {}, 10},
        {"a list's column its query does not give", "list.rpt", "select name, amount from t_lines where 0", {}, 10},
        {"a form", "form.rpt", kFormSql, {}, 1},
    };
    for (const Case& c : cases) {
        auto e = engine(c.file, c.sql, c.db);
        EXPECT_EQ(e->RunReport(&app, true), c.status) << c.what << ": " << e->ErrorDetail().toStdString();
        EXPECT_EQ(e->Report() != nullptr, c.status == 1) << c.what;
    }
    // The report's SQL never writes: the read-only connection refused the delete.
    EXPECT_EQ(scalar("select count(*) from t_lines").toLong(), 1);
}

TEST_F(Engine, ParametersAreDeclaredAndTyped)
{
    write("typed.twt", R"({"format": "twt-1", "kind": "form", "parameters": ["Name", {"name": "Flag", "type": "bool"},
                           {"name": "Day", "type": "date"}],
                           "items": [{"type": "value", "id": "n", "rect": [0, 0, 200, 10], "value": "param:Name"},
                                     {"type": "value", "id": "f", "rect": [0, 20, 200, 10], "value": "param:Flag", "format": "check"},
                                     {"type": "value", "id": "d", "rect": [0, 40, 200, 10], "value": "param:Day", "format": "date"}]})");
    struct Case {
        std::vector<std::pair<QString, QString>> params;
        long status;
        QStringList shown;   // n, f, d
    } cases[] = {
        {{{"Name", "O'BRIEN"}, {"Flag", "True"}, {"Day", "6/5/2026"}}, 1, {"O'BRIEN", "X", "06/05/2026"}},
        {{{"name", "lower case name"}, {"Flag", "False"}}, 1, {"lower case name", "", ""}},
        {{}, 1, {"", "", ""}},   // a declared parameter not given prints nothing
        {{{"Undeclared", "x"}}, 7, {}},
        {{{"Flag", "maybe"}}, 7, {}},
        {{{"Day", "not a date"}}, 7, {}},
    };
    for (const Case& c : cases) {
        auto e = engine("typed.rpt", "");
        for (const auto& [k, v] : c.params)
            e->AddParameter(k, v);
        ASSERT_EQ(e->RunReport(&app, true), c.status) << e->ErrorDetail().toStdString();
        if (c.status != 1)
            continue;
        const LaidOutPage p = pages(*e).at(0);
        EXPECT_EQ((QStringList{p.text("n"), p.text("f"), p.text("d")}), c.shown);
    }
}

TEST_F(Engine, ScheduleSheetsFollowThePageColumn)
{
    lines({1, 1, 1, 2, 2, 2, 3});
    auto e = engine("sched.rpt", "select true as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    e->AddParameter("CommitteeName", "FRIENDS OF O'BRIEN");
    EXPECT_EQ(e->PrepareReport(true), 7);
    ASSERT_EQ(e->RunReport(&app, true), 1) << e->ErrorDetail().toStdString();
    const auto& p = pages(*e);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text("page"), "Page 1 of 3");
    EXPECT_EQ(p[2].text("page"), "Page 3 of 3");
    EXPECT_EQ(p[0].text("name", 1), "NAME 1");
    EXPECT_EQ(p[0].text("name", 3), "NAME 3");
    EXPECT_EQ(p[1].text("amount", 2), "500.00");
    EXPECT_EQ(p[2].text("name", 1), "NAME 7");
    EXPECT_FALSE(p[2].has("name", 2)) << "the last sheet has one line";
    EXPECT_EQ(p[1].text("page_total"), "2,000.00");
    EXPECT_EQ(p[0].text("committee"), "FRIENDS OF O'BRIEN");
    EXPECT_EQ(p[0].text("form"), "KDF-9000");
    // The form total only on the last sheet.
    EXPECT_FALSE(p[0].has("total"));
    EXPECT_FALSE(p[1].has("total"));
    EXPECT_EQ(p[2].text("total"), "1,234.50");
}

TEST_F(Engine, SheetsBeyondThePageColumnsLinesContinue)
{
    // Four lines given one page number: the fourth goes on a second sheet of the same page.
    lines({1, 1, 1, 1});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const auto& p = pages(*e);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].text("page"), "Page 1 of 1");
    EXPECT_EQ(p[1].text("name", 1), "NAME 4");
    EXPECT_EQ(p[1].text("total"), "1,234.50");
}

TEST_F(Engine, SheetsGatherEachPagesRowsWhereverTheQueryPutsThem)
{
    // The query's order by another key scatters the pages' rows: each page's rows still share a
    // sheet, in the query's order among themselves, and the sheets follow the pages' numbers.
    lines({2, 1, 2, 10, 1});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines "
                                 "order by name desc");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const auto& p = pages(*e);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text("name", 1), "NAME 5");
    EXPECT_EQ(p[0].text("name", 2), "NAME 2");
    EXPECT_EQ(p[0].text("page_total"), "1,000.00");
    EXPECT_EQ(p[1].text("name", 1), "NAME 3");
    EXPECT_EQ(p[1].text("name", 2), "NAME 1");
    EXPECT_EQ(p[1].text("page_total"), "2,000.00");
    EXPECT_EQ(p[2].text("name", 1), "NAME 4");
    EXPECT_FALSE(p[2].has("name", 2));
    EXPECT_EQ(p[2].text("page_total"), "10,000.00") << "page 10 after page 2";
}

TEST_F(Engine, ContainerPrintsItsAttachedSectionsWithRowsInTemplateOrder)
{
    insert("t_counts", {{"a", 1}, {"b", 0}, {"c", 2}, {"d", 5}});
    auto main = engine("main.rpt", "select id, a as count_a, b as count_b, c as count_c, d as count_d from t_counts");
    // Attached in another order than the template's; d cannot be attached (no template file).
    QFile::remove(forms + "sec-d.twt");
    EXPECT_TRUE(main->AttachSubreport(subreport("sec-c.rpt", "", *main)));
    EXPECT_TRUE(main->AttachSubreport(subreport("sec-a.rpt", "", *main)));
    EXPECT_TRUE(main->AttachSubreport(subreport("sec-b.rpt", "", *main)));
    EXPECT_FALSE(main->AttachSubreport(subreport("sec-d.rpt", "", *main)));
    EXPECT_EQ(main->Subreports().size(), 3u);
    ASSERT_EQ(main->RunReport(&app, true), 1) << main->ErrorDetail().toStdString();
    QStringList forms;
    for (const LaidOutPage& p : pages(*main))
        forms << p.text("form");
    EXPECT_EQ(forms, (QStringList{"SECTION A", "SECTION C"}));
}

// Each page is laid out alone, when it is asked for: any page, in any order, is the page of its
// section at its place, across sections of every kind, and again after the list re-flows.
TEST_F(Engine, AnyPageIsLaidOutAloneAtItsPlace)
{
    write("mixed.twt", R"({"format": "twt-1", "kind": "container", "columns": ["id"],
        "sections": [{"file": "sec-a.rpt"}, {"file": "sched.rpt"}, {"file": "list.rpt"}, {"file": "sec-b.rpt"}]})");
    lines({1, 1, 1, 2, 2, 2, 3});
    auto main = engine("mixed.rpt", "select 1 as id");
    ASSERT_TRUE(main->AttachSubreport(subreport("sec-a.rpt", "", *main)));
    ASSERT_TRUE(main->AttachSubreport(subreport(
        "sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id", *main)));
    ASSERT_TRUE(main->AttachSubreport(subreport(
        "list.rpt", "with recursive k(n) as (select 1 union all select n + 1 from k where n < 130) select 'PERSON ' || n as full_name, n as amount from k",
        *main)));
    ASSERT_TRUE(main->AttachSubreport(subreport("sec-b.rpt", "", *main)));
    ASSERT_EQ(main->RunReport(&app, true), 1) << main->ErrorDetail().toStdString();
    tw::report::ReportDocument& doc = *main->Report();

    struct Page {
        int number;
        const char* form;
        int sheet, sheets;
        const char* line;   // the text of line 1: a schedule's name, a list's name
    };
    // Upright, 56 rows of the list a page; on its side 41.
    const std::vector<Page> upright = {{7, "LIST", 3, 3, "PERSON 113"}, {1, "SECTION A", 1, 1, ""},
                                       {5, "LIST", 1, 3, "PERSON 1"},   {3, "KDF-9000", 2, 3, "NAME 4"},
                                       {8, "SECTION B", 1, 1, ""},      {6, "LIST", 2, 3, "PERSON 57"},
                                       {2, "KDF-9000", 1, 3, "NAME 1"}, {4, "KDF-9000", 3, 3, "NAME 7"}};
    const std::vector<Page> lying = {{9, "SECTION B", 1, 1, ""}, {8, "LIST", 4, 4, "PERSON 124"},
                                     {6, "LIST", 2, 4, "PERSON 42"}, {4, "KDF-9000", 3, 3, "NAME 7"}};
    struct Orientation {
        int orientation, count;
        const std::vector<Page>& want;
    };
    for (const auto& [orientation, count, want] : {Orientation{1, 8, upright}, Orientation{2, 9, lying}}) {
        doc.setPageOrientation(orientation);
        EXPECT_EQ(doc.pageCount(), count) << "orientation " << orientation;
        for (const Page& w : want) {
            const LaidOutPage p = doc.page(w.number);
            const QString where = QString("page %1 in orientation %2").arg(w.number).arg(orientation);
            EXPECT_EQ(p.form, w.form) << where.toStdString();
            EXPECT_EQ(p.text("form"), p.form == "LIST" ? "" : w.form) << where.toStdString();
            EXPECT_EQ(p.sheet, w.sheet) << where.toStdString();
            EXPECT_EQ(p.sheets, w.sheets) << where.toStdString();
            EXPECT_EQ(p.text("name", 1), w.line) << where.toStdString();
        }
    }
    // Beyond either end there is no page.
    for (int beyond : {0, -1, 10})
        EXPECT_TRUE(doc.page(beyond).items.empty()) << beyond;
}

// A report of several sections counts its pages from the rows before any page is laid out; its
// last page, laid out first as a jump to the end does, and every page taken from the end back
// are the pages of a whole layout; and a printed range is those pages of the whole print. The
// schedule's page column scatters its pages' rows through the query's order, and one page's rows
// run over two sheets.
TEST_F(Engine, PagesCountedBeforeLayoutAndReachedInAnyOrderAreTheWholeReportsPages)
{
    write("mixed.twt", R"({"format": "twt-1", "kind": "container", "columns": ["id"],
        "sections": [{"file": "sec-a.rpt"}, {"file": "sched.rpt"}, {"file": "list.rpt"}, {"file": "sec-b.rpt"}]})");
    // By name, last first: NAME 8 (page 3), 7 (1), 6 (3), 5 (1), 4 (1), 3 (2), 2 (1), 1 (1).
    lines({1, 1, 2, 1, 1, 3, 1, 3});
    auto made = [&] {
        auto main = engine("mixed.rpt", "select 1 as id");
        EXPECT_TRUE(main->AttachSubreport(subreport("sec-a.rpt", "", *main)));
        EXPECT_TRUE(main->AttachSubreport(subreport(
            "sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by name desc",
            *main)));
        EXPECT_TRUE(main->AttachSubreport(subreport(
            "list.rpt", "with recursive k(n) as (select 1 union all select n + 1 from k where n < 130) select 'PERSON ' || n as full_name, n as amount from k",
            *main)));
        EXPECT_TRUE(main->AttachSubreport(subreport("sec-b.rpt", "", *main)));
        EXPECT_EQ(main->RunReport(&app, true), 1) << main->ErrorDetail().toStdString();
        return main;
    };
    struct Page {
        const char* form;
        int sheet, sheets;
        const char* line;   // line 1's name
        const char* page;   // the schedule's "Page n of m"
    };
    const std::vector<Page> want = {
        {"SECTION A", 1, 1, "", ""},
        {"KDF-9000", 1, 4, "NAME 7", "Page 1 of 3"},
        {"KDF-9000", 2, 4, "NAME 2", "Page 1 of 3"},   // page 1's fourth and fifth rows
        {"KDF-9000", 3, 4, "NAME 3", "Page 2 of 3"},
        {"KDF-9000", 4, 4, "NAME 8", "Page 3 of 3"},
        {"LIST", 1, 3, "PERSON 1", ""},
        {"LIST", 2, 3, "PERSON 57", ""},
        {"LIST", 3, 3, "PERSON 113", ""},
        {"SECTION B", 1, 1, "", ""},
    };
    const int count = int(want.size());

    auto lazy = made();
    tw::report::ReportDocument& doc = *lazy->Report();
    EXPECT_EQ(doc.pageCount(), count);
    auto whole = made();
    const std::vector<LaidOutPage>& all = pages(*whole);
    ASSERT_EQ(int(all.size()), count);
    for (int n = count; n >= 1; --n) {
        const LaidOutPage p = doc.page(n);
        const Page& w = want[size_t(n - 1)];
        SCOPED_TRACE(QString("page %1").arg(n).toStdString());
        EXPECT_EQ(p.form, w.form);
        EXPECT_EQ(p.sheet, w.sheet);
        EXPECT_EQ(p.sheets, w.sheets);
        EXPECT_EQ(p.text("name", 1), w.line);
        EXPECT_EQ(p.text("page"), w.page);
        EXPECT_EQ(p.has("total"), n == 5) << "the schedule's total on its last sheet only";
        // Item for item what the whole layout drew there.
        const LaidOutPage& e = all[size_t(n - 1)];
        EXPECT_EQ(p.size, e.size);
        ASSERT_EQ(p.items.size(), e.items.size());
        for (size_t i = 0; i < p.items.size(); ++i) {
            EXPECT_EQ(p.items[i].text, e.items[i].text) << i;
            EXPECT_EQ(p.items[i].rect, e.items[i].rect) << i;
            EXPECT_EQ(p.items[i].size, e.items[i].size) << i;
        }
    }

    // Printed whole, then ranges: each range is those pages of the whole print.
    const QString wholeFile = folder() + "/whole.pdf";
    doc.SelectPrinter("", "", "", wholeFile);
    doc.PrintOut(false, 1);
    const QStringList printed = twtest::pdfPageTexts(wholeFile);
    ASSERT_EQ(printed.size(), count);
    EXPECT_TRUE(printed[2].contains("NAME 2") && printed[2].contains("Page 1 of 3")) << printed[2].toStdString();
    EXPECT_TRUE(printed[7].contains("PERSON 113"));
    EXPECT_TRUE(printed[8].contains("SECTION B"));
    for (const auto& [from, to] : {std::pair(9, 9), std::pair(2, 5), std::pair(5, 7), std::pair(1, 1)}) {
        const QString file = folder() + QString("/range-%1-%2.pdf").arg(from).arg(to);
        doc.SelectPrinter("", "", "", file);
        doc.PrintOut(false, 1, from, to);
        EXPECT_EQ(twtest::pdfPageTexts(file), printed.mid(from - 1, to - from + 1)) << from << " to " << to;
    }
}

// The pages printed or paged past are not kept: printing every page of a long list, or paging
// through it all in the viewer, holds no more memory at the end than a few of its pages take.
TEST_F(Engine, PagesPrintedOrPagedPastAreNotKept)
{
    // 200 pages of 56 rows; few distinct texts, so that measuring them keeps little.
    const auto list = [&](int rows) {
        auto e = engine("list.rpt", QString("with recursive k(n) as (select 1 union all select n + 1 from k where n < %1) "
                                            "select 'PERSON ' || (n % 50) as full_name, n % 50 as amount from k")
                                        .arg(rows));
        EXPECT_EQ(e->RunReport(&app, true), 1) << e->ErrorDetail().toStdString();
        return e;
    };
    auto e = list(11200);
    tw::report::ReportDocument& doc = *e->Report();
    const int count = doc.pageCount();
    ASSERT_EQ(count, 200);
    const auto heap = [] { return double(mallinfo2().uordblks); };
    // What keeping them would cost: every page laid out and held.
    const double laying = heap();
    const double kept = [&] {
        std::vector<LaidOutPage> all;
        for (int n = 1; n <= count; ++n)
            all.push_back(doc.page(n));
        return heap() - laying;
    }();
    ASSERT_GT(kept, 2e6) << "the pages must weigh enough to tell";
    const double bound = kept / 10;

    // A page of another report printed and shown first, so that the PDF writer's fonts and the
    // viewer's own parts are in memory before it is measured.
    auto small = list(1);
    const QString file = folder() + "/list.pdf";
    ASSERT_TRUE(small->Report()->writePdf(file));
    tw::report::ReportViewer viewer;
    viewer.resize(700, 900);
    viewer.setReportSource(small->Report());
    viewer.ViewReport();
    drive::showActive(&viewer);
    auto* page = viewer.findChild<QAbstractScrollArea*>("previewPages");
    ASSERT_TRUE(page);
    page->viewport()->repaint();

    const double before = heap();
    ASSERT_TRUE(doc.writePdf(file));
    EXPECT_EQ(twtest::pdfInfo(file, "Pages"), "200");
    EXPECT_LT(heap() - before, bound) << "held after printing " << count << " pages; keeping them takes " << kept;
    viewer.setReportSource(&doc);
    viewer.ViewReport();
    page->viewport()->repaint();
    for (int n = 2; n <= count; ++n) {
        drive::key(page, Qt::Key_PageDown);
        page->viewport()->repaint();
    }
    EXPECT_EQ(viewer.currentPage(), count);
    EXPECT_LT(heap() - before, bound) << "held after paging through " << count << " pages; keeping them takes " << kept;
}

TEST_F(Engine, SubreportThatCannotRunFailsTheReport)
{
    insert("t_counts", {{"a", 1}});
    auto main = engine("main.rpt", "select id, a as count_a, b as count_b, c as count_c, d as count_d from t_counts");
    ASSERT_TRUE(main->AttachSubreport(subreport("sec-a.rpt", "select nothing from t_counts", *main)));
    EXPECT_EQ(main->RunReport(&app, true), 8);
    EXPECT_EQ(main->Report(), nullptr);
}

TEST_F(Engine, FormWithoutRowsPrintsOnePageWithItsFrame)
{
    auto e = engine("form.rpt", kFormSql);
    EXPECT_EQ(e->PrepareReport(true), 1) << "a fixed form prints when empty";
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const auto& p = pages(*e);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text("form"), "KDF-9001");
    EXPECT_EQ(p[0].text("name"), "");
    EXPECT_TRUE(p[0].texts().contains("Name")) << "the labels print on a blank form";
    const long boxes = std::count_if(p[0].items.begin(), p[0].items.end(),
                                     [](const auto& i) { return i.kind == tw::report::PageItem::Kind::Box; });
    EXPECT_EQ(boxes, 5) << "the frame, three field boxes and the check box";

    // An empty SQL counts nothing; a list with no row counts nothing either. SQL that cannot be
    // run is no form without rows: its status says so.
    EXPECT_EQ(engine("form.rpt", "")->PrepareReport(true), 0);
    EXPECT_EQ(engine("form.rpt", "select nothing from t_lines")->PrepareReport(true), -tw::report::kSqlRefused);
    EXPECT_EQ(engine("list.rpt", "select name as full_name, amount from t_lines")->PrepareReport(true), 0);
    // Nor is a data file that fails while the rows are counted.
    for (const twtest::ReadFault fault : {twtest::ReadFault::AtFirstStep, twtest::ReadFault::AfterFirstRow}) {
        twtest::RefusingConnection::install({}, [fault](const QString& sql, const std::vector<tw::Value>&) {
            return sql.startsWith("SELECT count(*)") ? fault : twtest::ReadFault::None;
        });
        EXPECT_EQ(engine("form.rpt", kFormSql)->PrepareReport(true), -tw::report::kReadFailed);
    }
    twtest::RefusingConnection::failsReads() = {};
    // A template that cannot be read is not a lack of data: the run says what is wrong.
    auto missing = engine("missing.rpt", kFormSql);
    EXPECT_EQ(missing->PrepareReport(true), 1);
    EXPECT_EQ(missing->RunReport(&app, true), 5);
}

// Each declared column is the result's column of its name, wherever the query puts it and in
// whatever letter case; a column the template does not declare is not read.
TEST_F(Engine, ColumnsBindByNameWhereverTheQueryPutsThem)
{
    insert("t_lines", {{"name", "ONLY NAME"}, {"amount", tw::Currency::fromCents(-2050)}});
    auto e = engine("form.rpt", "select 1 as AMENDED, '2026-03-04' as filed, page_current, amount as Amount, name from t_lines");
    ASSERT_EQ(e->RunReport(&app, true), 1) << e->ErrorDetail().toStdString();
    const LaidOutPage p = pages(*e).at(0);
    EXPECT_EQ(p.text("name"), "ONLY NAME");
    EXPECT_EQ(p.text("amount"), "-20.50");
    EXPECT_EQ(p.text("filed"), "03/04/2026");
    EXPECT_EQ(p.text("amended"), "X");
    // Two columns the query gives in each other's place print in their own boxes.
    auto swapped = engine("form.rpt", "select amount, name, null as amended, null as filed from t_lines");
    ASSERT_EQ(swapped->RunReport(&app, true), 1);
    EXPECT_EQ(pages(*swapped).at(0).text("name"), "ONLY NAME");
    EXPECT_EQ(pages(*swapped).at(0).text("amount"), "-20.50");
}

// A column the template declares and its query does not give refuses the report, main report or
// subreport, with or without rows: nothing is made, and the template and the column are named.
TEST_F(Engine, AColumnTheQueryDoesNotGiveRefusesTheReport)
{
    insert("t_counts", {{"a", 1}});
    auto e = engine("form.rpt", "select name, amount, null as filed from t_lines");
    EXPECT_EQ(e->RunReport(&app, true), tw::report::kColumnMissing);
    EXPECT_EQ(e->Report(), nullptr);
    EXPECT_EQ(e->Missing().file, "form.rpt");
    EXPECT_EQ(e->Missing().column, "amended");

    auto main = engine("main.rpt", "select id, a as count_a, b as count_b, c as count_c, d as count_d from t_counts");
    ASSERT_TRUE(main->AttachSubreport(subreport("sched.rpt", "select page_current, page_max, name, amount, amount_page, "
                                                             "amount_max from t_lines", *main)));
    EXPECT_EQ(main->RunReport(&app, true), tw::report::kColumnMissing);
    EXPECT_EQ(main->Report(), nullptr);
    EXPECT_EQ(main->Missing().file, "sched.rpt");
    EXPECT_EQ(main->Missing().column, "flag");

    // Given it, the same report is made and nothing is left of the refusal.
    auto whole = engine("form.rpt", kFormSql);
    ASSERT_EQ(whole->RunReport(&app, true), 1);
    EXPECT_TRUE(whole->Missing().column.isEmpty());
}

TEST_F(Engine, ListFlowsAcrossThePageAsItLies)
{
    for (int i = 1; i <= 100; ++i)
        insert("t_lines", {{"name", QString("PERSON %1").arg(i)}, {"amount", tw::Currency::fromDollars(i)}});
    auto e = engine("list.rpt", "select name as full_name, amount from t_lines order by id");
    e->AddParameter("ListType", "AmtList");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    tw::report::ReportDocument& doc = *e->Report();
    const int upright = doc.pageCount();
    const double uprightWidth = doc.pages().pages[0].size.width();
    doc.setPageOrientation(2);
    const int lying = doc.pageCount();
    EXPECT_GT(lying, upright) << "fewer rows fit a page on its side";
    EXPECT_GT(doc.pages().pages[0].size.width(), uprightWidth);
    int rows = 0;
    for (const LaidOutPage& page : doc.pages().pages)
        for (int line = 1; page.has("name", line); ++line)
            ++rows;
    EXPECT_EQ(rows, 100) << "every row on one page or another";
    EXPECT_EQ(doc.pages().pages[0].text("name", 1), "PERSON 1");
    EXPECT_FALSE(doc.pages().pages[0].has("type", 1)) << "the column shown only for the employment list";
    auto emp = engine("list.rpt", "select name as full_name, amount from t_lines order by id");
    emp->AddParameter("ListType", "EmpList");
    ASSERT_EQ(emp->RunReport(&app, true), 1);
    EXPECT_EQ(pages(*emp)[0].text("type", 1), "EmpList");
}

TEST_F(Engine, TextTooLongShrinksThenEndsWithAnEllipsis)
{
    insert("t_lines", {{"name", "A FAIRLY LONG COMMITTEE NAME THAT DOES NOT FIT"}});
    write("narrow.twt", R"({"format": "twt-1", "kind": "form", "columns": ["name"],
        "styles": {"value": {"font": "mono", "size": 10, "minSize": 6}},
        "items": [{"type": "value", "id": "wide", "rect": [0, 0, 400, 14], "value": "col:name"},
                  {"type": "value", "id": "shrunk", "rect": [0, 20, 200, 14], "value": "col:name"},
                  {"type": "value", "id": "cut", "rect": [0, 40, 60, 14], "value": "col:name"}]})");
    auto e = engine("narrow.rpt", "select name from t_lines");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const LaidOutPage p = pages(*e).at(0);
    auto item = [&](const QString& id) {
        return *std::find_if(p.items.begin(), p.items.end(), [&](const auto& i) { return i.fieldId == id; });
    };
    EXPECT_EQ(item("wide").size, 10);
    EXPECT_EQ(item("wide").text, "A FAIRLY LONG COMMITTEE NAME THAT DOES NOT FIT");
    EXPECT_LT(item("shrunk").size, 10);
    EXPECT_GE(item("shrunk").size, 6);
    EXPECT_EQ(item("shrunk").text, "A FAIRLY LONG COMMITTEE NAME THAT DOES NOT FIT");
    EXPECT_EQ(item("cut").size, 6);
    EXPECT_TRUE(item("cut").text.endsWith(QChar(0x2026))) << item("cut").text.toStdString();
}

// A value printed whole (a name) loses no letter: one that fits prints exactly as any other text;
// one that does not is broken between its words over the lines its box holds, or set smaller on
// one line where the box holds one, whichever prints larger; never with an ellipsis.
TEST_F(Engine, ATextPrintedWholeIsBrokenOrSetSmallerNeverCut)
{
    const QString name = QStringLiteral("A FAIRLY LONG COMMITTEE NAME THAT DOES NOT FIT");
    insert("t_lines", {{"name", name}});
    struct Case {
        const char* id;
        int width;
        int height;
        int lines;          // of the printed text
        double least;       // its size at least...
        double most;        // ...and at most
    };
    const Case cases[] = {
        {"wide", 400, 14, 1, 10, 10},      // fits at its size: as without "whole"
        {"shrunk", 200, 14, 1, 6, 9.75},   // fits smaller, at the least size or above: as without "whole"
        {"broken", 120, 40, 3, 6, 10},     // too long for one line at the least size, the box holds three
        {"smaller", 120, 8, 1, 2, 5.75},   // too long, and the box holds one line only
    };
    QStringList items;
    for (const Case& c : cases)
        items << QStringLiteral(R"({"type": "value", "id": "%1", "rect": [0, %2, %3, %4], "value": "col:name", "whole": true})")
                     .arg(QLatin1String(c.id))
                     .arg(items.size() * 50)
                     .arg(c.width)
                     .arg(c.height);
    items << QStringLiteral(R"({"type": "value", "id": "plain", "rect": [0, 300, 200, 14], "value": "col:name"})");
    write("whole.twt", QStringLiteral(R"({"format": "twt-1", "kind": "form", "columns": ["name"],
        "styles": {"value": {"font": "mono", "size": 10, "minSize": 6}}, "items": [%1]})")
                           .arg(items.join(QStringLiteral(", ")))
                           .toUtf8());
    auto e = engine("whole.rpt", "select name from t_lines");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const LaidOutPage p = pages(*e).at(0);
    auto item = [&](const QString& id) {
        return *std::find_if(p.items.begin(), p.items.end(), [&](const auto& i) { return i.fieldId == id; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto i = item(QLatin1String(c.id));
        EXPECT_EQ(QString(i.text).replace(u'\n', u' '), name);
        EXPECT_EQ(i.text.count(u'\n') + 1, c.lines) << i.text.toStdString();
        EXPECT_GE(i.size, c.least);
        EXPECT_LE(i.size, c.most);
    }
    // What fits prints as it would without "whole".
    EXPECT_EQ(item("shrunk").size, item("plain").size);
    EXPECT_EQ(item("shrunk").text, item("plain").text);
}

TEST_F(Engine, OpenRecordsetReadsForTheCaller)
{
    insert("t_lines", {{"name", "A"}});
    auto e = engine("form.rpt", "");
    tw::db::RecordsetPtr rs;
    EXPECT_EQ(e->OpenRecordset(rs, "select name from t_lines"), 0);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field(0).text(), "A");
    EXPECT_LT(e->OpenRecordset(rs, "select nothing from t_lines"), 0);
    EXPECT_FALSE(rs);
    EXPECT_LT(engine("form.rpt", "", folder() + "/dbs/none.mdb")->OpenRecordset(rs, "select 1"), 0);
}

TEST_F(Engine, TemplatesThatBreakTheFormatAreRefused)
{
    struct Case {
        const char* what;
        const char* json;
    } cases[] = {
        {"no format", R"({"kind": "form"})"},
        {"an unknown kind", R"({"format": "twt-1", "kind": "chart"})"},
        {"an unknown key", R"({"format": "twt-1", "kind": "form", "script": "rm -rf /"})"},
        {"an unknown item type", R"({"format": "twt-1", "kind": "form", "items": [{"type": "image", "rect": [0,0,1,1]}]})"},
        {"an undeclared parameter", R"({"format": "twt-1", "kind": "form", "items": [{"type": "value", "rect": [0,0,1,1], "value": "param:X"}]})"},
        {"an unknown format", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "items": [{"type": "value", "rect": [0,0,1,1], "value": "col:a", "format": "sql"}]})"},
        {"a condition with two tests", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "items": [{"type": "box", "rect": [0,0,1,1], "showIf": {"col": "a", "truthy": true, "above": 1}}]})"},
        {"a schedule without lines", R"({"format": "twt-1", "kind": "schedule"})"},
        {"a container with items", R"({"format": "twt-1", "kind": "container", "sections": [{"file": "a.rpt"}], "items": []})"},
        {"a base in another folder", R"({"format": "twt-1", "kind": "form", "extends": "../../etc/passwd"})"},
        {"a missing base", R"({"format": "twt-1", "kind": "form", "extends": "none.twt"})"},
        {"a base that extends another", R"({"format": "twt-1", "kind": "form", "extends": "base2.twt"})"},
        {"columns named twice", R"({"format": "twt-1", "kind": "form", "columns": ["a", "A"]})"},
        {"a negative width", R"({"format": "twt-1", "kind": "form", "items": [{"type": "box", "rect": [0,0,-1,1]}]})"},
        {"a sort on no column", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "sort": [{"col": "b"}]})"},
        {"a sorted container", R"({"format": "twt-1", "kind": "container", "columns": ["a"], "sections": [{"file": "a.rpt"}], "sort": [{"col": "a"}]})"},
        {"a box printed whole", R"({"format": "twt-1", "kind": "form", "items": [{"type": "box", "rect": [0,0,1,1], "whole": true}]})"},
        {"a name of no column", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "names": ["col:b"]})"},
        {"a name of no parameter", R"({"format": "twt-1", "kind": "form", "names": ["param:CommitteeName"]})"},
        {"a name that is no reference", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "names": ["a"]})"},
        {"a name listed twice", R"({"format": "twt-1", "kind": "form", "columns": ["a"], "names": ["col:a", "col:A"]})"},
    };
    write("base1.twt", R"({"format": "twt-1", "items": [{"type": "box", "rect": [1, 2, 3, 4]}]})");
    write("base2.twt", R"({"format": "twt-1", "extends": "base1.twt"})");
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(tw::report::ReportTemplate::parse(c.json, forms, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // One level of extends: the base's items come first, its styles are merged.
    QString error;
    const auto t = tw::report::ReportTemplate::parse(
        R"({"format": "twt-1", "kind": "form", "extends": "base1.twt", "styles": {"value": {"size": 12}},
            "items": [{"type": "text", "rect": [0, 0, 10, 10], "text": "mine"}]})",
        forms, &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->items.size(), 2u);
    EXPECT_EQ(t->items[0].type, tw::report::TemplateItem::Type::Box);
    EXPECT_EQ(t->items[1].text, "mine");
    EXPECT_EQ(t->style("value").size, 12);
    EXPECT_EQ(t->style("value").family, "DejaVu Sans Mono");

    // The names: a column (any letter case) and a parameter; nothing else is one.
    const auto named = tw::report::ReportTemplate::parse(
        R"({"format": "twt-1", "kind": "form", "columns": ["name", "amount"], "parameters": ["CommitteeName", "IDNumber"],
            "names": ["col:NAME", "param:CommitteeName"]})",
        forms, &error);
    ASSERT_TRUE(named) << error.toStdString();
    const auto ref = [](tw::report::ValuePart::Kind kind, int column, const char* text) {
        tw::report::ValuePart p;
        p.kind = kind;
        p.column = column;
        p.text = QString::fromLatin1(text);
        return p;
    };
    using Kind = tw::report::ValuePart::Kind;
    EXPECT_TRUE(named->holdsName(ref(Kind::Column, 0, "name")));
    EXPECT_FALSE(named->holdsName(ref(Kind::Column, 1, "amount")));
    EXPECT_TRUE(named->holdsName(ref(Kind::Parameter, -1, "committeename")));
    EXPECT_FALSE(named->holdsName(ref(Kind::Parameter, -1, "IDNumber")));
}

// A base in a sibling folder of the report folder ("../shared/frame.twt") is how the forms of two
// versions share a frame; no name, and no link, reaches a file outside the report folder.
TEST_F(Engine, BaseInASiblingFolderIsReadOnlyInsideTheReportFolder)
{
    const QString root = folder();   // the report folder: it holds forms/ and its siblings
    QDir().mkpath(root + "/shared");
    const auto put = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(text);
    };
    const QByteArray frame = R"({"format": "twt-1", "form": "KDF-7777", "title": "Shared frame",
        "items": [{"type": "value", "id": "form", "rect": [36, 36, 120, 20], "value": "sys:form"}]})";
    put(root + "/shared/frame.twt", frame);
    // Outside the report folder, and a link inside it that points there.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    put(outside.path() + "/frame.twt", frame);
    ASSERT_TRUE(QFile::link(outside.path(), root + "/linked"));
    QDir().mkpath(forms + "/deeper");

    const QString mine = R"(, "items": [{"type": "text", "id": "mine", "rect": [36, 80, 100, 20], "text": "MINE"}]})";
    const auto child = [&](const QString& base) {
        return (QStringLiteral(R"({"format": "twt-1", "kind": "form", "extends": ")") + base + u'"' + mine).toUtf8();
    };
    write("framed.twt", child("../shared/frame.twt"));
    auto e = engine("framed.rpt", "select 1");
    ASSERT_EQ(e->RunReport(&app, true), 1) << e->ErrorDetail().toStdString();
    EXPECT_EQ(pages(*e).at(0).text("form"), "KDF-7777");
    EXPECT_EQ(pages(*e).at(0).text("mine"), "MINE");

    const QString refused[] = {
        outside.path() + "/frame.twt",        // an absolute path
        "../../" + QFileInfo(outside.path()).fileName() + "/frame.twt",
        "../linked/frame.twt",                // a link out of the report folder
        "../shared/../../frame.twt",
        "../shared/./frame.twt",
        "deeper/../../shared/frame.twt",
        "..\\shared\\frame.twt",
        "../shared/frame.json",
        "../nowhere/frame.twt",
    };
    for (const QString& base : refused) {
        write("outside.twt", child(base));
        auto r = engine("outside.rpt", "select 1");
        EXPECT_EQ(r->RunReport(&app, true), 5) << base.toStdString();
        EXPECT_FALSE(r->ErrorDetail().isEmpty()) << base.toStdString();
    }
}

// A template that is itself a link is read by the rule of a base: from inside the report folder
// only. As a main report it is refused (5); as a section it cannot be attached.
TEST_F(Engine, ATemplateLinkedOutOfTheReportFolderIsRefused)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QDir().mkpath(folder() + "/shared");
    for (const QString& dir : {outside.path(), folder() + "/shared"}) {
        QFile f(dir + "/linked.twt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(section("LINKED").toUtf8());
    }
    struct Case {
        const char* what;
        QString target;
        bool read;
    } cases[] = {
        {"a link to a file outside", outside.path() + "/linked.twt", false},
        {"a link to a sibling folder of the report folder", "../shared/linked.twt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(forms + "linked.twt");
        ASSERT_TRUE(QFile::link(c.target, forms + "linked.twt"));
        auto main = engine("linked.rpt", "select 1");
        EXPECT_EQ(main->RunReport(&app, true), c.read ? 1 : 5) << main->ErrorDetail().toStdString();
        if (!c.read) {
            EXPECT_TRUE(main->ErrorDetail().contains("outside the report folder")) << main->ErrorDetail().toStdString();
        }
        auto container = engine("main.rpt", "select 1 as id, 1 as count_a, 0 as count_b, 0 as count_c, 0 as count_d");
        EXPECT_EQ(container->AttachSubreport(subreport("linked.rpt", "select 1", *container)), c.read);
    }
}

// A query that asks for no order prints in the template's: the row named "first" ahead, then by
// name in any letter case (empty first), the same names by their amount as money, not as text.
TEST_F(Engine, RowsTakeTheTemplatesOrder)
{
    write("sorted.twt", R"({
      "format": "twt-1", "kind": "schedule", "form": "KDF-9002",
      "columns": ["name", "amount"],
      "sort": [{"col": "name", "first": "Aggregated"}, {"col": "amount"}],
      "lines": {"perPage": 10, "origin": [36, 100], "step": [0, 20], "items": [
        {"type": "value", "id": "name", "rect": [0, 0, 200, 14], "value": "col:name"},
        {"type": "value", "id": "amount", "rect": [210, 0, 100, 14], "value": "col:amount", "format": "money"}
      ]}
    })");
    const std::pair<const char*, int> rows[] = {{"ZED", 5}, {"bob", 2000}, {"AGGREGATED", 1}, {"adams", 7}, {"", 9}, {"Bob", 300}};
    int id = 0;
    for (const auto& r : rows)
        insert("t_lines", {{"id", ++id}, {"name", QString(r.first)}, {"amount", tw::Currency::fromDollars(r.second)}});
    auto e = engine("sorted.rpt", "select name, amount from t_lines");
    ASSERT_EQ(e->RunReport(&app, true), 1) << e->ErrorDetail().toStdString();
    const auto& p = pages(*e);
    ASSERT_EQ(p.size(), 1u);
    const char* want[][2] = {{"AGGREGATED", "1.00"}, {"", "9.00"}, {"adams", "7.00"}, {"Bob", "300.00"}, {"bob", "2,000.00"}, {"ZED", "5.00"}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(p[0].text("name", k + 1), want[k][0]) << "line " << k + 1;
        EXPECT_EQ(p[0].text("amount", k + 1), want[k][1]) << "line " << k + 1;
    }
}

TEST_F(Engine, PrintOutGoesToTheChosenPdfFile)
{
    lines({1, 1, 1, 2, 2, 2, 3});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    // Cancelled: 5, and nothing written.
    EXPECT_EQ(e->PrintOut(), 5);
    EXPECT_EQ(printerChooser->askedMaxPage, 3);
    EXPECT_TRUE(printerChooser->askedPortrait);
    tw::ui::PrinterChoice c;
    c.outputFile = folder() + "/out.pdf";
    printerChooser->answer = c;
    EXPECT_EQ(e->PrintOut(), 0);
    EXPECT_TRUE(QFile::exists(c.outputFile));
    // A file that cannot be written, or a printer that does not exist: 2.
    c.outputFile = folder() + "/no/such/folder/out.pdf";
    printerChooser->answer = c;
    EXPECT_EQ(e->PrintOut(), 2);
    c.outputFile.clear();
    c.device = "NO SUCH PRINTER";
    printerChooser->answer = c;
    EXPECT_EQ(e->PrintOut(), 2);
    EXPECT_TRUE(boxes->shown.empty());
}


// A PDF that cannot be written whole is not written at all: on a full disk, or one that fills up
// half way, the print fails with the system's reason, the file of that name stays as it was and
// nothing is left beside it. With room again the whole report is written.
TEST_F(Engine, APdfThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    lines({1, 1, 1, 2, 2, 2, 3});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const QString dir = folder() + "/out";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + "/report.pdf";
    ASSERT_TRUE(twtest::putFileBytes(file, "the report filed last week"));
    tw::ui::PrinterChoice c;
    c.outputFile = file;
    printerChooser->answer = c;
    for (qint64 room : {0, 3000}) {
        SCOPED_TRACE(room);
        twtest::FullFolder::Fill(dir, room);
        EXPECT_EQ(e->PrintOut(), 2);
        EXPECT_EQ(e->Report()->printError(),
                  "The file \"" + file + "\" could not be written: No space left on device");
        QString why;
        EXPECT_FALSE(e->Report()->writePdf(file, &why));
        EXPECT_EQ(why, "No space left on device");
        EXPECT_EQ(fileBytes(file), "the report filed last week");
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    }
    tw::WholeFile::setOpener({});
    EXPECT_EQ(e->PrintOut(), 0);
    EXPECT_TRUE(e->Report()->printError().isEmpty());
    EXPECT_EQ(twtest::pdfPages(file).size(), 3);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    EXPECT_TRUE(boxes->shown.empty());
}

// The child of the next test: prints the report to the PDF file TW_KILLED_PDF and is killed, as a
// power cut or the task manager would, once TW_KILL_AFTER bytes of it are on the disk.
TEST_F(Engine, DISABLED_ChildKilledWhilePrinting)
{
    class KilledFile : public QFile {
    public:
        KilledFile(const QString& path, qint64 after) : QFile(path), after_(after) {}
    protected:
        qint64 writeData(const char* data, qint64 len) override
        {
            const qint64 n = QFile::writeData(data, len);
            if ((written_ += n) >= after_ && flush())
                ::kill(::getpid(), SIGKILL);
            return n;
        }
    private:
        qint64 after_;
        qint64 written_ = 0;
    };
    const qint64 after = qEnvironmentVariableIntValue("TW_KILL_AFTER");
    tw::WholeFile::setOpener([after](const QString& path) -> std::unique_ptr<QFileDevice> {
        auto f = std::make_unique<KilledFile>(path, after);
        f->open(QIODevice::WriteOnly | QIODevice::NewOnly);
        return f;
    });
    lines({1, 1, 1, 2, 2, 2, 3});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    tw::ui::PrinterChoice c;
    c.outputFile = qEnvironmentVariable("TW_KILLED_PDF");
    printerChooser->answer = c;
    e->PrintOut();
    FAIL() << "the print was not killed";
}

TEST_F(Engine, APrintKilledHalfwayLeavesNoFileUnderItsName)
{
    // The whole report, to know what half of it is.
    lines({1, 1, 1, 2, 2, 2, 3});
    auto e = engine("sched.rpt", "select 1 as flag, page_current, page_max, name, amount, amount_page, amount_max from t_lines order by id");
    ASSERT_EQ(e->RunReport(&app, true), 1);
    const QString whole = folder() + "/whole.pdf";
    ASSERT_TRUE(e->Report()->writePdf(whole));
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 2000);

    const QString dir = folder() + "/out";
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "over the report printed before" : "a new file");
        const QString file = dir + (before ? "/again.pdf" : "/report.pdf");
        if (before) {
            ASSERT_TRUE(twtest::putFileBytes(file, "the report printed before"));
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TW_KILLED_PDF", file);
        env.insert("TW_KILL_AFTER", QString::number(size / 2));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=Engine.DISABLED_ChildKilledWhilePrinting"});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
        if (before)
            EXPECT_EQ(fileBytes(file), "the report printed before");
        else
            EXPECT_FALSE(QFile::exists(file));
        // What the print had written stays hidden beside it, never under the name.
        const QStringList partial = QDir(dir).entryList({"." + QFileInfo(file).fileName() + ".*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(partial.size(), 1) << QDir(dir).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
        EXPECT_GE(QFileInfo(dir + "/" + partial[0]).size(), size / 2) << "killed before half of it was written";
    }
    // The next print of each name takes the name whole and removes what the killed one left.
    for (const char* name : {"report.pdf", "again.pdf"}) {
        SCOPED_TRACE(name);
        tw::ui::PrinterChoice c;
        c.outputFile = dir + "/" + name;
        printerChooser->answer = c;
        EXPECT_EQ(e->PrintOut(), 0) << e->Report()->printError().toStdString();
        EXPECT_EQ(twtest::pdfPages(c.outputFile).size(), 3);
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"again.pdf", "report.pdf"}));
}

}
