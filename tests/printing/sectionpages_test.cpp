// A schedule that prints several form numbers of the print tables (the operating, committee and
// party sub-schedules of KDF-1310, the interest, non-profit and other ones of KDF-1250, the forms
// KDF-2510 lists) and one whose query orders its lines other than by page (KDF-4200): on the 2007
// and the 2003 forms, each stored page prints on a sheet of its own, every page's lines add up to
// the page's printed total and the last page's schedule total to all of them, as poppler reads the
// printed PDF file. And an entry of several rows (a loan with its endorsers, a debt with its item
// rows, the support with its other kinds) prints once, its parts under it.
#include "Forms2007Fixture.h"

#include "Currency.h"
#include "PdfText.h"
#include "ReportDocument.h"
#include "ReportFormat.h"

#include <QRegularExpression>

using namespace twtest;

namespace {

// What a treasurer reads on one sheet of a schedule.
struct Sheet {
    QStringList names;      // the lines' names, top to bottom
    QString pageTotal;      // "Total this page"
    QString total;          // "Total of this schedule"; "" where the sheet has none
};

// The forms a report prints on: their folder and the facade's report kind.
struct Version {
    const char* name;
    const char* folder;
    long reportType;
    bool is2007() const { return name[3] == '7'; }
};
const Version kVersions[] = {{"2007", "/Reports/2007/", 4}, {"2003", "/Reports/2002/", 3}};

class SectionPages : public Forms2007Fixture {
protected:
    // The line of `form` on `page` of its form number: the page's total and the form number's
    // pages and total as the print-table build writes them.
    void expense(long report, const QString& form, const char* type, const QString& name, const char* amount, int page,
                 const char* pageTotal, int pages, const char* total, int order)
    {
        expenditureLine(report, form, name, amount,
                        {{"type_code", type}, {"page_current", page}, {"page_max", pages}, {"order_number", order},
                         {"amount_page", money(pageTotal)}, {"amount_max", money(total)}});
    }
    void receipt(long report, const QString& form, const char* type, const QString& name, const char* amount, int page,
                 const char* pageTotal, int pages, const char* total, int order)
    {
        receiptLine(report, form, name, amount,
                    {{"type_code", type}, {"page_current", page}, {"page_max", pages}, {"order_number", order},
                     {"amount_page", money(pageTotal)}, {"amount_max", money(total)}});
    }

    // A report of the committee on the version's forms, on the fixture's cover and summary rows.
    long reportOn(const Version& v, long committee, const QString& commType, const QString& subType)
    {
        const long r = seedReport(committee, commType, subType, {{"Form_1100", 2}});
        exec("update comm_report_new set form_version_Code = ? where unique_id = ?", {v.name, r});
        return r;
    }
    // The report `formType` made from the version's folder as the Reports window makes it, printed
    // to a PDF file: the text of each page.
    QStringList printPdf(long report, const Version& v, long formType, bool landscape)
    {
        auto f = facade(formType);
        f->setReportFilePath(tw::ProgramPaths::programFolder() + QLatin1String(v.folder));
        f->setReportType(v.reportType);
        const QStringList pdf = printToPdf(*f, f->CreateReport(disclosure(report, v.reportType)), formType, landscape);
        doc_ = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
        facade_ = std::move(f);
        return pdf;
    }

    // The same, and the sheets of `form`, each checked against the PDF page it printed on.
    std::vector<Sheet> printed(long report, const Version& v, long formType, bool landscape, const QString& form)
    {
        const QStringList pdf = printPdf(report, v, formType, landscape);
        tw::report::ReportDocument* doc = doc_;
        if (!doc)
            return {};
        const auto pages = doc->pages().pages;
        EXPECT_EQ(pdf.size(), int(pages.size()));
        std::vector<Sheet> out;
        int count = 0;
        for (const auto& p : pages)
            count += p.form == form;
        for (size_t i = 0; i < pages.size() && i < size_t(pdf.size()); ++i) {
            const auto& p = pages[i];
            if (p.form != form)
                continue;
            Sheet s;
            tw::Currency lines;
            for (int line = 1; p.has("name", line); ++line) {
                s.names << p.text("name", line);
                for (const char* slot : {"amount", "amount2", "amount3", "amount4", "amount5"})
                    if (const auto a = tw::Currency::parse(p.text(slot, line).remove(u',')))
                        lines += *a;
            }
            s.pageTotal = p.text("amount_page");
            s.total = p.text("amount_max");
            const int n = int(out.size()) + 1;
            // As the treasurer reads the sheet: its place in the form, its lines adding to its total.
            const QString onPdf = pdf[int(i)];
            EXPECT_TRUE(onPdf.contains(QStringLiteral("Page %1 of %2").arg(n).arg(count))) << onPdf.toStdString();
            EXPECT_EQ(tw::report::moneyText(lines), s.pageTotal) << form.toStdString() << " page " << n;
            EXPECT_TRUE(onPdf.contains(s.pageTotal)) << onPdf.toStdString();
            for (const QString& name : s.names)
                EXPECT_TRUE(onPdf.contains(name)) << name.toStdString() << " on\n" << onPdf.toStdString();
            EXPECT_EQ(onPdf.contains("Total of this schedule"), n == count) << onPdf.toStdString();
            out.push_back(s);
        }
        return out;
    }
    // The sheets' page totals add up to the schedule total on the last, which is `total`.
    static void expectAddsUp(const std::vector<Sheet>& sheets, const char* total)
    {
        ASSERT_FALSE(sheets.empty());
        tw::Currency sum;
        for (const Sheet& s : sheets)
            sum += tw::Currency::parse(QString(s.pageTotal).remove(u',')).value_or(tw::Currency());
        EXPECT_EQ(tw::report::moneyText(sum), sheets.back().total);
        EXPECT_EQ(sheets.back().total, total);
    }
    static QStringList names(const std::vector<Sheet>& sheets)
    {
        QStringList out;
        for (const Sheet& s : sheets)
            out << s.names.join(u',');
        return out;
    }

    // The state report's operating expenditures: on the operating sub-schedule's first page two
    // payments and a debt payment, on its second one more; one line each on the committee and party
    // sub-schedules. The other receipts: interest, a non-profit's and an organisation's contributions.
    void seedSubSchedules(long report)
    {
        expense(report, "1310-O", "OPER", "ACME PRINTING", "300.00", 1, "510.00", 2, "590.00", 1);
        expense(report, "1310-O", "DEBT", "BRIGHT SIGNS", "150.00", 1, "510.00", 2, "590.00", 2);
        expense(report, "1310-O", "OPER", "CITY HALL", "60.00", 1, "510.00", 2, "590.00", 3);
        expense(report, "1310-O", "OPER", "DELTA POST", "80.00", 2, "80.00", 2, "590.00", 4);
        expense(report, "1310-C", "CCPC", "COUNTY COMMITTEE", "100.00", 1, "100.00", 1, "100.00", 5);
        expense(report, "1310-P", "CPE", "STATE PARTY", "70.00", 1, "70.00", 1, "70.00", 6);
        receipt(report, "1250-O", "GEN", "ACME CORP", "100.00", 1, "100.00", 1, "100.00", 1);
        receipt(report, "1250-C", "GEN", "GOOD CAUSES INC", "150.00", 1, "150.00", 1, "150.00", 2);
        receipt(report, "1250-I", "INT", "FIRST BANK OF ALDER", "2.15", 1, "2.15", 1, "2.15", 3);
        exec("update \"2002_Report_Cover\" set Form_1310 = 6, Form_1250 = 3 where report_id = ?", {report});
    }

private:
    std::unique_ptr<clsReport_IFace> facade_;   // the last report printed, which its document belongs to
    tw::report::ReportDocument* doc_ = nullptr;
};

TEST_F(SectionPages, SubSchedulesPrintAsOneSequenceOfPagesThatAddUp)
{
    const Seeded2007 s = seed2007Report();
    for (const Version& v : kVersions) {
        SCOPED_TRACE(v.name);
        const long r = reportOn(v, s.committee, "CNC", "QTR1");
        seedSubSchedules(r);
        const long state = v.is2007() ? 2005 : 1005;
        // The operating sub-schedule's two pages, then the committee's and the party's: each
        // stored page's lines together, in the query's order (operating payments before debt
        // payments), none of them alone on a sheet of its own.
        const auto operating = printed(r, v, state, false, "KDF-1310");
        EXPECT_EQ(names(operating),
                  QStringList({"ACME PRINTING,CITY HALL,BRIGHT SIGNS", "DELTA POST", "COUNTY COMMITTEE", "STATE PARTY"}));
        expectAddsUp(operating, "760.00");
        // Interest, the non-profit's and the organisation's contributions, in the order of the
        // summary lines they feed.
        const auto other = printed(r, v, state, false, "KDF-1250");
        EXPECT_EQ(names(other), QStringList({"FIRST BANK OF ALDER", "GOOD CAUSES INC", "ACME CORP"}));
        expectAddsUp(other, "252.15");
    }
}

// KDF-4200 lists a page's lines by their type, the later types' first: a page's lines still print
// on its own sheet.
TEST_F(SectionPages, LinesOrderedByTypeStayOnTheirPage)
{
    const Seeded2007 s = seed2007Report();
    for (const Version& v : kVersions) {
        SCOPED_TRACE(v.name);
        const long r = reportOn(v, s.committee, "PAC", "QTR1");
        expense(r, "4200", "NMG", "A GIFT SHOP", "40.00", 1, "140.00", 2, "225.00", 1);
        expense(r, "4200", "CCPC", "B FUND", "100.00", 1, "140.00", 2, "225.00", 2);
        expense(r, "4200", "CCPC", "C FUND", "60.00", 2, "85.00", 2, "225.00", 3);
        expense(r, "4200", "NMG", "D GIFT SHOP", "25.00", 2, "85.00", 2, "225.00", 4);
        exec("update \"2002_Report_Cover\" set Form_4200 = 4 where report_id = ?", {r});
        const auto sheets = printed(r, v, v.is2007() ? 2006 : 1006, false, "KDF-4200");
        EXPECT_EQ(names(sheets), QStringList({"A GIFT SHOP,B FUND", "D GIFT SHOP,C FUND"}));
        expectAddsUp(sheets, "225.00");
    }
}

// A qualifying report lists the contributions of several forms, each form's pages numbered from 1
// by the print tables: they print one after the other.
TEST_F(SectionPages, QualifyingContributionsOfSeveralFormsPrintOnPagesOfTheirOwn)
{
    const Seeded2007 s = seed2007Report();
    for (const Version& v : kVersions) {
        SCOPED_TRACE(v.name);
        const long r = reportOn(v, s.committee, "CNC", v.is2007() ? "VEQ" : "JQY");
        receipt(r, "1210", "GEN", "ANN VOTER", "5.00", 1, "15.00", 1, "15.00", 1);
        receipt(r, "1210", "GEN", "BEN VOTER", "10.00", 1, "15.00", 1, "15.00", 2);
        receipt(r, "1220", "GEN", "TALLOWMERE PARTY", "20.00", 1, "20.00", 1, "20.00", 3);
        const auto sheets = printed(r, v, v.is2007() ? 2009 : 1009, true, "KDF-2510");
        EXPECT_EQ(names(sheets), QStringList({"ANN VOTER,BEN VOTER", "TALLOWMERE PARTY"}));
        expectAddsUp(sheets, "35.00");
    }
}

TEST_F(SectionPages, AnEntryOfSeveralRowsPrintsOnceWithItsPartsUnderIt)
{
    const Seeded2007 s = seed2007Report();
    for (const Version& v : kVersions) {
        SCOPED_TRACE(v.name);
        const bool is2007 = v.is2007();
        const long r = reportOn(v, s.committee, "CNC", "QTR1");
        // A loan of 1,000.00 with three endorsers: one page of the print tables, three rows.
        const long loan = receiptLine(r, "1410", "CAROL LENDER", "1000.00", {{"lender_name", "FIRST LENDING"}});
        for (const char* endorser : {"ED ONE", "ED TWO", "ED THREE"})
            insert("2002_Report_Receipt_Individual", {{"report_id", r}, {"report_receipt_id", loan}, {"name", endorser},
                                                       {"amount", money("333.33")}});
        // The parent entity's support: the kinds' totals on every row, two other kinds of their own.
        for (const char* other : {"", "PHONES", "WEBSITE"})
            insert("2002_Report_Support", {{"report_id", r}, {"committee_name", "FRIENDS OF O'BRIEN"},
                                           {"parent_entity_name", "ALDER UNION"}, {"records_amount", money("125.00")},
                                           {"labor_amount", money("250.00")},
                                           {"amount", money(*other == 'P' ? "60.00" : *other == 'W' ? "40.00" : "0.00")},
                                           {"description", *other ? tw::Value(other) : tw::Value()},
                                           {"amount_page", money("475.00")}, {"amount_max", money("475.00")}});
        exec("update \"2002_Report_Cover\" set Form_1410 = 1, Form_1710 = 3 where report_id = ?", {r});
        if (!is2007) {
            // A forgiven loan with two rows of two endorsers, a debt with a row of four items.
            const long forgiven = receiptLine(r, "1440", "FRANK FORGIVER", "400.00", {{"balance", money("0.00")}});
            for (const char* pair : {"GRACE", "IVY"})
                insert("2002_Report_Receipt_Individual",
                       {{"report_id", r}, {"report_receipt_id", forgiven}, {"name", QString("%1 GUARANTOR").arg(pair)},
                        {"name2", QString("%1 BACKER").arg(pair)}, {"amount", money("100.00")}, {"amount2", money("100.00")}});
            const long debt = insert("2002_Report_Debt", {{"report_id", r}, {"form_number", "1610"}, {"name", "PRINTER OWED"},
                                                          {"order_number", 1}, {"delete_flag", false}, {"page_current", 1},
                                                          {"page_max", 1}, {"end_balance", money("400.00")},
                                                          {"amount_page", money("400.00")}, {"amount_max", money("400.00")}});
            insert("2002_Report_Debt_Item", {{"report_id", r}, {"report_debt_id", debt}, {"delete_flag", false},
                                             {"trans_date", "2026-02-01"}, {"description", "FLYERS 1"},
                                             {"amount", money("100.00")}, {"description2", "FLYERS 2"},
                                             {"amount2", money("100.00")}, {"description3", "POSTERS 1"},
                                             {"amount3", money("100.00")}, {"description4", "POSTERS 2"},
                                             {"amount4", money("100.00")}});
            exec("update \"2002_Report_Cover\" set Form_1440 = 1, Form_1610 = 1 where report_id = ?", {r});
        }
        const QStringList pdf = printPdf(r, v, is2007 ? 2005 : 1005, false);
        struct Entry {
            const char* form;
            QStringList parts;   // each once on the form's one page
            const char* total;
        };
        std::vector<Entry> entries{{"KDF-1410", {"CAROL LENDER", "ED ONE", "ED TWO", "ED THREE"}, "1,000.00"},
                                   {"KDF-1710", {"125.00", "250.00", "PHONES", "60.00", "WEBSITE", "40.00"}, "475.00"}};
        if (!is2007)
            entries.push_back({"KDF-1440", {"FRANK FORGIVER", "GRACE GUARANTOR", "GRACE BACKER", "IVY GUARANTOR", "IVY BACKER"}, "400.00"});
        if (!is2007)
            entries.push_back({"KDF-1610", {"PRINTER OWED", "FLYERS 1", "FLYERS 2", "POSTERS 1", "POSTERS 2"}, "400.00"});
        for (const Entry& e : entries) {
            const QStringList pages = formPages(pdf, e.form);
            ASSERT_EQ(pages.size(), 1) << e.form << ":\n" << pages.join(u'\f').toStdString();
            for (const QString& part : e.parts)
                EXPECT_EQ(pages[0].count(part), 1) << e.form << " " << part.toStdString() << ":\n" << pages[0].toStdString();
            EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Total of this schedule(.*\\n){0,2}.*\\b%1\\b")
                                                                 .arg(QRegularExpression::escape(e.total)))))
                << e.form << ":\n" << pages[0].toStdString();
        }
    }
}

}
