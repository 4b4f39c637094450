// The road a new treasurer takes to a printed quarter, checked as a paper form is checked: a
// political action committee's quarter with a debt payment beside its operating expenditures, a
// contribution to a committee and a coordinated expenditure, bank interest, a non-profit's and an
// organisation's contributions, an in-kind contribution and a non-monetary gift, on the 2007 and
// the 2003 forms. The report is updated and viewed from the Reports window and printed to a PDF
// file; on each schedule every page's lines add up to its "Total this page" and the last page's
// "Total of this schedule" to all of them, every total to date reads as money, each gift schedule
// is titled after the summary line it feeds, and the summary's lines are those of the schedules.
#include "PacQuarterFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportFormat.h"
#include "ReportSteps.h"
#include "UpdateReportSteps.h"

#include <QRegularExpression>

namespace {

// One page of a schedule as the treasurer reads it: the lines' names and amounts, the page total.
struct Page {
    std::vector<std::pair<const char*, const char*>> lines;
    const char* total;
};

class PrintedPageRoad : public twtest::PacQuarterFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }
    static tw::Value money(const char* text) { return tw::Value(*tw::Currency::parse(QString::fromLatin1(text))); }
    long org(const char* name, const char* type)
    {
        return addName(QString::fromLatin1(name), true, {{"name_type_code", type}, {"m_is_us", true}, {"m_address1", "1 MAIN ST"},
                                                        {"m_city", "QUARVEL"}, {"m_state", "QV"}, {"m_zip", "12345"}});
    }
    void spend(long committee, long payee, const char* type, const char* amount, const char* date, Cols more = {})
    {
        Cols cols{{"Name_ID", payee}, {"type_code", type}, {"Amount", money(amount)}, {"original_amount", money(amount)},
                  {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}, {"purpose_type_codes", "P"},
                  {"Purpose", "SERVICES"}};
        merge(cols, std::move(more));
        addBookRow("expenditures", committee, cols);
    }
    void receive(long committee, long from, const char* type, const char* amount, const char* date)
    {
        addBookRow("receipts", committee, {{"Name_ID", from}, {"type_code", type}, {"Amount", money(amount)},
                                           {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}});
    }

    // The pages of `form` ("KDF-1310"): those that begin with its number.
    static QStringList pagesOf(const QStringList& pdf, const QString& form)
    {
        QStringList out;
        for (const QString& p : pdf)
            if (p.trimmed().startsWith(form + u' '))
                out << QString(p).replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl"));
        return out;
    }
    // Each page holds its lines and its total, its place in the form, and the schedule total only
    // on the last, where it is the sum of every page's total.
    static void expectPages(const QStringList& pdf, const QString& form, const std::vector<Page>& want)
    {
        SCOPED_TRACE(form.toStdString());
        const QStringList pages = pagesOf(pdf, form);
        ASSERT_EQ(pages.size(), int(want.size())) << pages.join(u'\f').toStdString();
        tw::Currency schedule;
        for (int k = 0; k < pages.size(); ++k) {
            const QString& p = pages[k];
            const Page& w = want[size_t(k)];
            // The lines in their order, each amount below its name and above the next line's name.
            tw::Currency lines;
            qsizetype at = 0;
            for (size_t i = 0; i < w.lines.size(); ++i) {
                const auto& [name, amount] = w.lines[i];
                const qsizetype n = p.indexOf(QLatin1String(name), at);
                const qsizetype next = i + 1 < w.lines.size() ? p.indexOf(QLatin1String(w.lines[i + 1].first), n + 1) : p.size();
                const qsizetype a = n < 0 ? -1 : p.indexOf(QLatin1String(amount), n);
                EXPECT_TRUE(n >= 0 && a >= 0 && a < next) << name << " " << amount << " on page " << k + 1 << ":\n"
                                                           << p.toStdString();
                at = std::max<qsizetype>(at, n + 1);
                lines += *tw::Currency::parse(QString::fromLatin1(amount).remove(u','));
            }
            // The test's own sum of the lines is the page's printed total.
            EXPECT_EQ(tw::Currency::parse(QString::fromLatin1(w.total).remove(u',')), lines) << "page " << k + 1;
            EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Total this page(.*\\n){0,2}.*\\b%1\\b")
                                                          .arg(QRegularExpression::escape(QLatin1String(w.total))))))
                << "page " << k + 1 << " total " << w.total << ":\n" << p.toStdString();
            EXPECT_TRUE(p.contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size()))) << p.toStdString();
            schedule += lines;
            const bool last = k + 1 == pages.size();
            EXPECT_EQ(p.contains("Total of this schedule"), last) << "page " << k + 1;
            if (last) {
                EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Total of this schedule(.*\\n){0,2}.*\\b%1\\b")
                                                              .arg(QRegularExpression::escape(tw::report::moneyText(schedule))))))
                    << "schedule total " << tw::report::moneyText(schedule).toStdString() << ":\n" << p.toStdString();
            }
        }
    }
};

TEST_P(PrintedPageRoad, EverySchedulesTotalsAddUpOnThePrintedPage)
{
    const QString version = QString::fromLatin1(GetParam());
    const PacQuarter pac = writePacQuarter(version);
    const long c = pac.committee;
    // Beside the quarter's printing: a debt to a sign maker paid off, two more payments, a
    // contribution to a committee and a coordinated expenditure, all above the amounts listed in
    // aggregate; an organisation's contribution; a second gift of a contributor; a gift in kind.
    const long signs = org("BRIGHT SIGNS", "ORG");
    const long debt = addBookRow("debts", c, {{"Name_ID", signs}, {"type_code", "BY"}, {"start_date", "2023-11-01"},
                                              {"Description", "SIGNS ON ACCOUNT"}, {"begin_balance", money("150")},
                                              {"End_balance", money("0")}});
    spend(c, signs, "DEBT", "150", "2024-01-20", {{"debt_link", debt}});
    spend(c, org("CITY HALL", "ORG"), "OPER", "160", "2024-02-01");
    spend(c, org("DELTA POST", "ORG"), "OPER", "180", "2024-02-02");
    spend(c, org("ALDER PAC", "PAC"), "CCPC", "200", "2024-02-03");
    spend(c, org("QUARVEL PARTY", "PTY"), "CPE", "170", "2024-02-04");
    spend(c, org("GIFT SHOP", "ORG"), "NMG", "120", "2024-02-05", {{"payment_form", "KND"}, {"gift_type_code", "CCPC"}});
    receive(c, org("ACME CORP", "ORG"), "GEN", "100", "2024-02-06");
    const long large = scalar("SELECT unique_id FROM name_info WHERE last_name = 'LARGE'").toLong();
    receive(c, large, "GEN", "1000", "2024-02-07");
    // The committee's first report in the program: its balance before the period.
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", pac.report}, {"Previous_balance", money("1000")},
                                   {"Begin_balance", money("1000")}});

    twtest::updateTheOnlyReport(*dialogs, *boxes, c);
    ASSERT_FALSE(HasFatalFailure());
    boxes->clear();
    // The print tables number each sub-schedule's pages and keep its own total.
    EXPECT_EQ(scalar("SELECT sum(pages) FROM (SELECT max(page_max) AS pages FROM \"2002_Report_Expenditure\" "
                     "WHERE report_id = ? AND form_number LIKE '1310-%' AND delete_flag = 0 GROUP BY form_number)",
                     {pac.report}).toLong(),
              4);
    for (const auto& [form, amount] : {std::pair{"1250-I", "3.50"}, {"1250-C", "150.00"}, {"1250-O", "100.00"}})
        EXPECT_EQ(tw::report::moneyText(tw::Currency::fromRaw(scalar("SELECT max(amount_max) FROM \"2002_Report_Receipt\" "
                                                                     "WHERE report_id = ? AND form_number = ?",
                                                                     {pac.report, form}).toLong())),
                  amount) << form;

    const QString file = folder() + "/FIRST QUARTER.pdf";
    twtest::viewAndPrintToFile(*dialogs, *printerChooser, pac.report, file);
    const QStringList pdf = twtest::pdfPageTexts(file);
    ASSERT_FALSE(pdf.isEmpty());

    // Operating expenditures: the operating sub-schedule's two pages (the debt payment on the page
    // it is stored on, after the page's operating payments), then the committee's and the party's.
    // Only the 2007 forms report the small payment to the corner store in aggregate; the 2003
    // schedule lists it.
    const bool v2007 = version == "2007";
    const std::vector<std::pair<const char*, const char*>> second =
        v2007 ? std::vector<std::pair<const char*, const char*>>{{"DELTA POST", "180.00"}}
              : std::vector<std::pair<const char*, const char*>>{{"CORNER STORE", "20.00"}, {"DELTA POST", "180.00"}};
    expectPages(pdf, "KDF-1310",
                {{{{"ACME PRINTING", "300.00"}, {"CITY HALL", "160.00"}, {"BRIGHT SIGNS", "150.00"}}, "610.00"},
                 {second, v2007 ? "180.00" : "200.00"},
                 {{{"ALDER PAC", "200.00"}}, "200.00"},
                 {{{"QUARVEL PARTY", "170.00"}}, "170.00"}});
    // Interest, the non-profit's and the organisation's contributions.
    expectPages(pdf, "KDF-1250",
                {{{{"FIRST BANK", "3.50"}}, "3.50"}, {{{"GOOD CAUSES INC", "150.00"}}, "150.00"},
                 {{{"ACME CORP", "100.00"}}, "100.00"}});
    expectPages(pdf, "KDF-1510", {{{{"KIM KINDLY", "75.00"}}, "75.00"}});
    expectPages(pdf, "KDF-1330", {{{{"GIFT SHOP", "120.00"}}, "120.00"}});

    // Each gift schedule titled after the summary line it feeds.
    EXPECT_TRUE(pagesOf(pdf, "KDF-1510").value(0).contains("In-Kind Contributions"));
    EXPECT_TRUE(pagesOf(pdf, "KDF-1330").value(0).contains("Non-Monetary Gifts"));
    // The large contributor's total to date, as money.
    const QString individuals = pagesOf(pdf, "KDF-1210").join(u'\f');
    EXPECT_TRUE(individuals.contains("1,250.00")) << individuals.toStdString();
    EXPECT_FALSE(individuals.contains(QRegularExpression("\\b1250\\b"))) << individuals.toStdString();
    // No label cut short anywhere in the report.
    EXPECT_FALSE(pdf.join(u'\f').contains(QChar(0x2026)));

    // The summary's lines hold each sub-schedule's own total, as the print tables keep it.
    const QString summary = pagesOf(pdf, "KDF-1100").join(u'\f');
    for (const auto& [line, amount] :
         {std::pair{"Interest and other income", "3.50"}, {"Contributions from not-for-profit organizations", "150.00"},
          {"Receipts from outside sources", "100.00"}, {"Operating expenditures", v2007 ? "790.00" : "810.00"},
          {"Contributions to committees", "200.00"}, {"Coordinated expenditures", "170.00"},
          {"In-kind contributions made", "75.00"}, {"Non-monetary gifts made", "120.00"}})
        EXPECT_TRUE(summary.contains(QRegularExpression(QStringLiteral("%1\\s+%2\\b").arg(QLatin1String(line),
                                                                                          QRegularExpression::escape(QLatin1String(amount))))))
            << line << " " << amount << ":\n" << summary.toStdString();
    // The gifts are the committee's own, given from its "NMG" expenditures.
    EXPECT_FALSE(summary.contains("gifts received", Qt::CaseInsensitive)) << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FormVersions, PrintedPageRoad, ::testing::Values("2007", "2003"));

}
