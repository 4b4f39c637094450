// A schedule that prints several form numbers of the print tables (the operating, committee and
// party sub-schedules of KDF-1310, the interest, non-profit and other ones of KDF-1250, the forms
// KDF-2510 lists) and one whose query orders its lines other than by page (KDF-4200): on the 2007
// and the 2003 forms, each stored page prints on a sheet of its own, every page's lines add up to
// the page's printed total and the last page's schedule total to all of them, as poppler reads the
// printed PDF file.
#include "Forms2007Fixture.h"

#include "Currency.h"
#include "ReportDocument.h"
#include "ReportFormat.h"

using namespace twtest;

namespace {

// What a treasurer reads on one sheet of a schedule.
struct Sheet {
    QStringList names;      // the lines' names, top to bottom
    QString pageTotal;      // "Total this page"
    QString total;          // "Total of this schedule"; "" where the sheet has none
};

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

    // The 2003-form report of the committee on the fixture's cover and summary rows.
    long report2003(long committee, const QString& commType, const QString& subType)
    {
        const long r = seedReport(committee, commType, subType, {{"Form_1100", 2}});
        exec("update comm_report_new set form_version_Code = '2003' where unique_id = ?", {r});
        return r;
    }

    // The report `formType` made from `folder` as the Reports window makes it, printed to a PDF
    // file: the sheets of `form`, each checked against the PDF page it printed on.
    std::vector<Sheet> printed(long report, const char* folder, long reportType, long formType, bool landscape,
                               const QString& form)
    {
        auto f = facade(report, formType);
        f->setReportFilePath(tw::ProgramPaths::programFolder() + QLatin1String(folder));
        f->setReportType(reportType);
        const QStringList pdf = printToPdf(*f, formType, landscape);
        auto* doc = qobject_cast<tw::report::ReportDocument*>(f->ReportObject());
        if (!doc)
            return {};
        const auto& pages = doc->pages().pages;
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
};

TEST_F(SectionPages, SubSchedulesPrintAsOneSequenceOfPagesThatAddUp)
{
    const Seeded2007 s = seed2007Report();
    seedSubSchedules(s.report);
    const long r2003 = report2003(s.committee, "CNC", "QTR1");
    seedSubSchedules(r2003);
    struct Version {
        long report;
        const char* folder;
        long reportType, formType;
    };
    for (const Version& v : {Version{s.report, "/Reports/2007/", 4, 2005}, Version{r2003, "/Reports/2002/", 3, 1005}}) {
        SCOPED_TRACE(v.folder);
        // The operating sub-schedule's two pages, then the committee's and the party's: each
        // stored page's lines together, in the query's order (operating payments before debt
        // payments), none of them alone on a sheet of its own.
        const auto operating = printed(v.report, v.folder, v.reportType, v.formType, false, "KDF-1310");
        EXPECT_EQ(names(operating),
                  QStringList({"ACME PRINTING,CITY HALL,BRIGHT SIGNS", "DELTA POST", "COUNTY COMMITTEE", "STATE PARTY"}));
        expectAddsUp(operating, "760.00");
        // Interest, the non-profit's and the organisation's contributions, in the order of the
        // summary lines they feed.
        const auto other = printed(v.report, v.folder, v.reportType, v.formType, false, "KDF-1250");
        EXPECT_EQ(names(other), QStringList({"FIRST BANK OF ALDER", "GOOD CAUSES INC", "ACME CORP"}));
        expectAddsUp(other, "252.15");
    }
}

// KDF-4200 lists a page's lines by their type, the later types' first: a page's lines still print
// on its own sheet.
TEST_F(SectionPages, LinesOrderedByTypeStayOnTheirPage)
{
    const Seeded2007 s = seed2007Report();
    for (const char* version : {"2007", "2003"}) {
        SCOPED_TRACE(version);
        const bool is2007 = version[3] == '7';
        const long r = is2007 ? seedReport(s.committee, "PAC", "QTR1") : report2003(s.committee, "PAC", "QTR1");
        expense(r, "4200", "NMG", "A GIFT SHOP", "40.00", 1, "140.00", 2, "225.00", 1);
        expense(r, "4200", "CCPC", "B FUND", "100.00", 1, "140.00", 2, "225.00", 2);
        expense(r, "4200", "CCPC", "C FUND", "60.00", 2, "85.00", 2, "225.00", 3);
        expense(r, "4200", "NMG", "D GIFT SHOP", "25.00", 2, "85.00", 2, "225.00", 4);
        exec("update \"2002_Report_Cover\" set Form_4200 = 4 where report_id = ?", {r});
        const auto sheets = printed(r, is2007 ? "/Reports/2007/" : "/Reports/2002/", is2007 ? 4 : 3, is2007 ? 2006 : 1006,
                                    false, "KDF-4200");
        EXPECT_EQ(names(sheets), QStringList({"A GIFT SHOP,B FUND", "D GIFT SHOP,C FUND"}));
        expectAddsUp(sheets, "225.00");
    }
}

// A qualifying report lists the contributions of several forms, each form's pages numbered from 1
// by the print tables: they print one after the other.
TEST_F(SectionPages, QualifyingContributionsOfSeveralFormsPrintOnPagesOfTheirOwn)
{
    const Seeded2007 s = seed2007Report();
    for (const char* version : {"2007", "2003"}) {
        SCOPED_TRACE(version);
        const bool is2007 = version[3] == '7';
        const long r = is2007 ? seedReport(s.committee, "CNC", "VEQ") : report2003(s.committee, "CNC", "JQY");
        receipt(r, "1210", "GEN", "ANN VOTER", "5.00", 1, "15.00", 1, "15.00", 1);
        receipt(r, "1210", "GEN", "BEN VOTER", "10.00", 1, "15.00", 1, "15.00", 2);
        receipt(r, "1220", "GEN", "TALLOWMERE PARTY", "20.00", 1, "20.00", 1, "20.00", 3);
        const auto sheets = printed(r, is2007 ? "/Reports/2007/" : "/Reports/2002/", is2007 ? 4 : 3, is2007 ? 2009 : 1009,
                                    true, "KDF-2510");
        EXPECT_EQ(names(sheets), QStringList({"ANN VOTER,BEN VOTER", "TALLOWMERE PARTY"}));
        expectAddsUp(sheets, "35.00");
    }
}

}
