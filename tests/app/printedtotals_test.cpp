// Every total a report prints equals the books: quarters rebuilt by the program's own engines and
// printed to a PDF file as the Reports window prints them, each summary page read back line by
// line: in both columns the lines a total counts add up to it, the ending balance is the beginning
// plus receipts less expenditures, and each total is the one worked out by hand from the books. The
// schedules behind a line (goods and services, small expenditures on the 2003 forms, debts, the
// 1998 schedules) are read on their own pages, and the filing data file keeps what the page shows.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ProgramPaths.h"
#include "ReportForms.h"
#include "ReportRefresh.h"
#include "ReportSteps.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "clsReportExport.h"
#include "clsReport_IFace.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <map>
#include <set>

using tw::Currency;
using tw::Value;

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

QStringList numbered(int from, int to, QStringList more = {})
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n);
    return out + more;
}

// Which numbered lines of a summary page a total counts.
struct Layout {
    const char* name;
    QStringList receipts;
    QString receiptTotal;
    QStringList expenditures;
    QString expenditureTotal;
    QString ending;
};
const Layout k2007{"2007", numbered(2, 12, {"12a"}), "13", numbered(14, 20, {"20a"}), "21", "22"};
const Layout k2003{"2003", numbered(2, 11, {"11a", "11b"}), "12", numbered(13, 18, {"18a", "18b"}), "19", "20"};

// A page's numbered lines as pdftotext lays them out ("13. Total receipts   1,234.50   5,678.90"):
// each line's amounts, this period first.
using Lines = std::map<QString, std::vector<Currency>>;
Lines linesOf(const QString& page)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*(\d+[a-z]?)\.\s+\S.*?((?:\s+-?[\d,]*\d\.\d\d)+)\s*$)"));
    Lines out;
    for (const QString& text : page.split(QChar('\n'))) {
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        std::vector<Currency> amounts;
        for (const QString& a : m.captured(2).split(QChar(' '), Qt::SkipEmptyParts))
            amounts.push_back(*Currency::parse(a));
        out[m.captured(1)] = amounts;
    }
    return out;
}

class PrintedTotals : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }

    // A candidate committee of the state level with its account CHK1, the current one.
    long committee(const char* name)
    {
        const long c = addCommittee({{"Comm_name", name}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                     {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 4},
                                     {"last_election_year", 2026}, {"org_date", "2000-01-01"},
                                     {"Name_ID", addName(QString::fromLatin1(name))}});
        addAccount(c, "CHK1");
        chooseCommittee(c);
        return c;
    }
    // A first report on the forms of `version`, with what the report editor saves for it: the
    // period's beginning balance and the cycle's.
    long report(long c, const char* start, const char* end, const char* version, const char* begin, Cols more = {})
    {
        Cols cols{{"report_year", QString::fromLatin1(start).left(4).toInt()}, {"start_date", start}, {"end_date", end},
                  {"form_version_Code", version}, {"schedule_code", "S"}, {"Fundraiser_count", 0}};
        merge(cols, std::move(more));
        const long r = addFlaggedReport(c, cols);
        insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money(begin)},
                                       {"Begin_balance", money(begin)}});
        return r;
    }
    long person(const char* first, const char* last)
    {
        return addPerson(QString::fromLatin1(first), QString::fromLatin1(last),
                         {{"name_type_code", "IND"}, {"m_state", "QV"}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
    }
    long org(const char* name, const char* type) { return addName(QString::fromLatin1(name), true, {{"name_type_code", type}}); }
    long book(const char* table, long c, const char* type, long name, const char* amount, const char* date, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"type_code", type}, {"Name_ID", name}, {"Amount", money(amount)},
                  {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}};
        if (QLatin1String(table) == QLatin1String("expenditures"))
            merge(cols, {{"purpose_type_codes", "P"}, {"Purpose", "SUPPLIES"}});
        merge(cols, std::move(more));
        return insert(table, cols);
    }
    bool rebuild(long c, long r)
    {
        long version = 0;
        const std::optional<ReportHeader> report = ReportHeader::Read(c, r);
        return report && modMisc::CheckForReportUpdate(*report, version, true, false);
    }
    // The report printed to a PDF file with the templates the Reports window's View shows it
    // with; the text of each page.
    QStringList print(long r, const QString& name)
    {
        const QString version = scalar("SELECT form_version_Code FROM comm_report_new WHERE unique_id = ?", {r}).text();
        const QString subType = scalar("SELECT Sub_type_code FROM comm_report_new WHERE unique_id = ?", {r}).text();
        const clsCommitteeInfo& c = modGlobal::CommitteeInfo();
        const ReportForms::Choice form = ReportForms::ForVersion(version == "2007" ? 4 : version == "2003" ? 3 : 2,
                                                                 c.LevelCode(), c.CommTypeCode(), subType);
        clsReport_IFace f;
        f.setReportFilePath(tw::ProgramPaths::programFolder() + form.folder);
        f.setFormType(form.formType);
        f.ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        EXPECT_EQ(f.CreateReport(ReportForms::PrintedOn(*ReportHeader::Read(c.ID(), r), form)), "");
        const QString file = folder() + "/" + name + ".pdf";
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        f.PrintReport();
        EXPECT_TRUE(QFile::exists(file)) << twtest::describeBoxes(*boxes).toStdString();
        return twtest::pdfPageTexts(file);
    }
    // The page of a form; fails the test when none is printed.
    static QString pageOf(const QStringList& pages, const QString& form)
    {
        for (const QString& p : pages)
            if (p.contains(form))
                return p;
        ADD_FAILURE() << form.toStdString() << " is not printed";
        return {};
    }
    // On each column of the page: the lines of each total add up to it, and the ending balance
    // is the beginning balance, plus receipts, less expenditures.
    static void expectLinesAddUp(const Lines& l, const Layout& layout)
    {
        SCOPED_TRACE(layout.name);
        for (int column = 0; column < 2; ++column) {
            SCOPED_TRACE(column == 0 ? "this period" : "the election cycle");
            auto at = [&](const QString& n) {
                const auto found = l.find(n);
                if (found == l.end() || int(found->second.size()) <= column) {
                    ADD_FAILURE() << "line " << n.toStdString() << " is not printed with its amounts";
                    return Currency();
                }
                return found->second[size_t(column)];
            };
            auto sum = [&](const QStringList& lines) {
                Currency total;
                for (const QString& n : lines)
                    total += at(n);
                return total;
            };
            EXPECT_EQ(sum(layout.receipts), at(layout.receiptTotal));
            EXPECT_EQ(sum(layout.expenditures), at(layout.expenditureTotal));
            EXPECT_EQ(at("1") + at(layout.receiptTotal) - at(layout.expenditureTotal), at(layout.ending));
        }
    }
    static Currency period(const Lines& l, const QString& n)
    {
        const auto found = l.find(n);
        return found == l.end() || found->second.empty() ? Currency::min() : found->second[0];
    }
};

// An interest payment counts in the total of expenditures: it has a line of its own on both
// summary pages, and each page's lines add up to its totals.
TEST_F(PrintedTotals, AnInterestPaymentIsPrintedOnALineOfBothSummaryPages)
{
    struct Case {
        const Layout& layout;
        const char* start;
        const char* end;
        QString interestLine;
    };
    const Case cases[] = {{k2007, "2024-01-01", "2024-03-31", "20a"}, {k2003, "2006-01-01", "2006-03-31", "18b"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout.name);
        const long c = committee(qPrintable(QString("FRIENDS OF %1").arg(k.layout.name)));
        const long r = report(c, k.start, k.end, k.layout.name, "5000");
        const QString day = QString::fromLatin1(k.start).left(8) + "15";
        book("receipts", c, "GEN", person("ANN", "GIVER"), "1000", qPrintable(day));
        book("expenditures", c, "OPER", org("ACME PRINTING", "ORG"), "3000", qPrintable(day));
        book("expenditures", c, "RFND", person("ROY", "REFUNDED"), "95.74", qPrintable(day));
        book("expenditures", c, "INTR", org("FIRST BANK", "FIN"), "12.34", qPrintable(day), {{"Purpose", "INTEREST"}});
        ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();

        const Lines l = linesOf(pageOf(print(r, k.layout.name), "KDF-1100"));
        expectLinesAddUp(l, k.layout);
        EXPECT_EQ(period(l, k.interestLine), money("12.34"));
        EXPECT_EQ(period(l, k.layout.expenditureTotal), money("3108.08"));
        EXPECT_EQ(period(l, k.layout.receiptTotal), money("1000"));
        EXPECT_EQ(period(l, k.layout.ending), money("2891.92"));
        // The stored total, which the filing data file reads, keeps the interest.
        EXPECT_EQ(scalar("SELECT exp_total FROM report_summary WHERE Report_id = ? AND type_code = 'RP'", {r}).toCurrency(),
                  money("3108.08"));
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    }
}

// The 2003 forms have no line for small expenditures reported in aggregate: a 2025 report on them
// lists each on KDF-1310, and its summary lines add up to the total that counts them.
TEST_F(PrintedTotals, SmallExpendituresOfA2003FormsReportOf2025AreOnItsLines)
{
    const long c = committee("FRIENDS OF ALDER");
    const long r = report(c, "2025-01-01", "2025-03-31", "2003", "1000");
    book("receipts", c, "GEN", person("ANN", "GIVER"), "600", "2025-01-10");
    const long store = org("CORNER STORE", "ORG");
    book("expenditures", c, "OPER", store, "20", "2025-02-01");
    book("expenditures", c, "OPER", store, "15.50", "2025-02-02");
    book("expenditures", c, "CCPC", org("ALLIED PAC", "PAC"), "30", "2025-02-03");
    book("expenditures", c, "CPE", org("QUARVEL PARTY", "PTY"), "40", "2025-02-04");
    book("expenditures", c, "OPER", org("ACME PRINTING", "ORG"), "300", "2025-02-05");
    ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();

    const QStringList pages = print(r, "2025");
    const Lines l = linesOf(pageOf(pages, "KDF-1100"));
    expectLinesAddUp(l, k2003);
    EXPECT_EQ(period(l, "13"), money("335.50"));   // operating: 300.00, 20.00 and 15.50
    EXPECT_EQ(period(l, "14"), money("30"));
    EXPECT_EQ(period(l, "15"), money("40"));
    EXPECT_EQ(period(l, "18a"), money("0"));
    EXPECT_EQ(period(l, "19"), money("405.50"));
    EXPECT_EQ(period(l, "20"), money("1194.50"));
    const QString schedule = pages.filter("KDF-1310").join(QChar('\f'));
    for (const char* shown : {"CORNER STORE", "20.00", "15.50", "ALLIED PAC", "30.00", "QUARVEL PARTY", "40.00"})
        EXPECT_TRUE(schedule.contains(shown)) << shown << ":\n" << schedule.toStdString();

    // The filing data file lists every one of them and the same totals.
    clsReportExport file;
    file.setPath(folder());
    file.setFileName("2025.twd");
    ASSERT_TRUE(file.CreateExport(*ReportHeader::Read(c, r)));
    QFile written(QDir(folder()).filePath("2025.twd"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList records = QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"));
    auto recorded = [&](const char* tag, const char* amount) {
        for (const QString& r : records)
            if (r.startsWith(QLatin1String(tag)) && (r + ",").contains(QLatin1String(amount)))
                return true;
        return false;
    };
    for (const char* amount : {",20.0000,", ",15.5000,", ",30.0000,", ",40.0000,", ",300.0000,"})
        EXPECT_TRUE(recorded("~EXP,", amount)) << amount << ":\n" << records.join("\n").toStdString();
    EXPECT_TRUE(recorded("~SUM,", ",405.5000,")) << records.join("\n").toStdString();
    EXPECT_TRUE(recorded("~SUM,", ",1194.5000,")) << records.join("\n").toStdString();
}

// A 2006 quarter on the 2003 forms: the small purchases at the committee's fair are listed on its
// goods-and-services schedule and counted once, on the summary's goods-and-services line; the
// large purchase is listed with its buyer and counted among the contributions.
TEST_F(PrintedTotals, SmallPurchasesAtAFundRaiserCountOnceOnTheGoodsAndServicesLine)
{
    const long c = committee("FRIENDS OF BIRCH");
    const long r = report(c, "2006-04-01", "2006-06-30", "2003", "1000");
    const long fair = insert("gns", {{"Committee_id", c}, {"Name_ID", org("TOWN HALL", "ORG")}, {"start_date", "2006-05-06"},
                                     {"end_date", "2006-05-06"}, {"Description", "SPRING FAIR"}, {"Attendance", 40}});
    const long pie = insert("gns_items", {{"Committee_id", c}, {"gns_id", fair}, {"Description", "PIE"}, {"Amount", money("5")}});
    const long quilt =
        insert("gns_items", {{"Committee_id", c}, {"gns_id", fair}, {"Description", "QUILT"}, {"Amount", money("150")}});
    auto purchase = [&](long buyer, long item, const char* amount) {
        const long p = book("receipts", c, "GNS", buyer, amount, "2006-05-06", {{"gns_link", fair}, {"payment_form", "CSH"}});
        insert("receipts_gns_items", {{"Committee_id", c}, {"receipt_id", p}, {"gns_item_id", item}, {"Count", 1},
                                      {"Amount", money(amount)}});
    };
    for (const char* buyer : {"ABLE", "BAKER", "CHARLIE"}) {
        const long n = person("PAT", buyer);
        for (int i = 0; i < 7; ++i)
            purchase(n, pie, "5");
    }
    purchase(person("LARGE", "BUYER"), quilt, "150");
    book("receipts", c, "GEN", person("LARGE", "GIVER"), "250", "2006-05-01");
    ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();

    const QStringList pages = print(r, "2006");
    const Lines l = linesOf(pageOf(pages, "KDF-1100"));
    expectLinesAddUp(l, k2003);
    EXPECT_EQ(period(l, "3"), money("400"));   // the large purchase and the gift
    EXPECT_EQ(period(l, "11"), money("105"));
    EXPECT_EQ(period(l, "12"), money("505"));
    EXPECT_EQ(period(l, "20"), money("1505"));
    const QString schedule = pageOf(pages, "KDF-1260");
    EXPECT_TRUE(schedule.contains("SPRING FAIR")) << schedule.toStdString();
    EXPECT_EQ(scalar("SELECT End_balance FROM report_summary WHERE Report_id = ? AND type_code = 'RP'", {r}).toCurrency(),
              money("1505"));
}

// The debt schedule of the 2007 and the 2003 forms: each printed sheet's total is the balances
// printed on it, also for a creditor owed 280.00 whose seven items fold onto two printed rows of
// five. The 2007 form prints each row on a page of its own, the creditor's balance on the second,
// where its total is; the 2003 form prints both rows on the creditor's page, each on a sheet of its
// own with the creditor at its head, the balance on the last. Every item is printed once, each page
// counts each balance once, and the schedule's total is every balance.
TEST_F(PrintedTotals, EveryPageOfTheDebtScheduleTotalsTheBalancesPrintedOnIt)
{
    const QRegularExpression money2(QStringLiteral(R"(-?[\d,]*\d\.\d\d)"));
    const QRegularExpression pageOf(QStringLiteral(R"(Page (\d+) of \d+)"));
    for (const char* version : {"2007", "2003"}) {
        SCOPED_TRACE(version);
        exec("DELETE FROM debts_incurred_items");
        exec("DELETE FROM debts");
        const long c = committee(QString("FRIENDS OF CEDAR %1").arg(version).toLatin1().constData());
        const long r = report(c, "2006-01-01", "2006-03-31", version, "1000");
        auto debt = [&](const char* creditor, const char* begin, int items, const char* each, int month) {
            const long who = org(creditor, "ORG");
            const long d = insert("debts", {{"Committee_id", c}, {"Name_ID", who}, {"type_code", "BY"},
                                            {"begin_balance", money(begin)}, {"start_date", "2005-06-01"},
                                            {"Description", creditor}});
            for (int n = 1; n <= items; ++n)
                insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", d}, {"Name_ID", who},
                                                {"Amount", money(each)},
                                                {"trans_date", QString("2006-%1-%2").arg(month, 2, 10, QChar('0')).arg(n, 2, 10, QChar('0'))},
                                                {"purpose_type_codes", "P"}, {"Description", "PRINTING"}});
        };
        debt("ALPHA PRINTING", "40", 1, "10", 1);
        debt("BRAVO SIGNS", "70", 7, "30", 2);
        ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();

        const QStringList pages = print(r, QString("debts-%1").arg(version));
        QStringList schedule;
        for (const QString& p : pages)
            if (p.contains("KDF-1610"))
                schedule << p;
        ASSERT_EQ(schedule.size(), 3) << "ALPHA's sheet and two of BRAVO's";
        const struct {
            const char* creditor;
            const char* balance;
        } debts[] = {{"ALPHA PRINTING", "50.00"}, {"BRAVO SIGNS", "280.00"}};
        std::map<QString, std::set<int>> printedOn;   // each creditor's balance: the page numbers it is printed on
        std::map<int, Currency> pageTotals;
        QString all;
        for (const QString& page : schedule) {
            SCOPED_TRACE(page.toStdString());
            all += page;
            const auto number = pageOf.match(page);
            ASSERT_TRUE(number.hasMatch());
            const int n = number.captured(1).toInt();
            // The balances printed on the sheet, and its own total: the first amount under its label.
            Currency balances;
            for (const auto& d : debts)
                if (page.contains(d.creditor) && page.contains(d.balance)) {
                    balances += money(d.balance);
                    printedOn[d.creditor].insert(n);
                }
            const int label = page.indexOf("Total this page");
            ASSERT_GE(label, 0);
            const auto total = money2.match(page, label);
            ASSERT_TRUE(total.hasMatch());
            EXPECT_EQ(money(total.captured(0).toLatin1().constData()), balances);
            EXPECT_TRUE(!pageTotals.count(n) || pageTotals[n] == balances) << "the sheets of one page show its one total";
            pageTotals[n] = balances;
        }
        Currency totals;
        for (const auto& [n, total] : pageTotals)
            totals += total;
        for (const auto& d : debts)
            EXPECT_EQ(printedOn[d.creditor].size(), 1u) << d.creditor << "'s balance is on one page";
        EXPECT_EQ(totals, money("330"));
        EXPECT_TRUE(schedule.last().contains("330.00")) << "the schedule's total";
        for (int day = 1; day <= 7; ++day) {
            const QString date = QString("02/%1/2006").arg(day, 2, 10, QChar('0'));
            EXPECT_EQ(all.count(date), 1) << date.toStdString() << " printed once";
        }
        EXPECT_EQ(all.count("01/01/2006"), 1) << "ALPHA's item";
    }
}

// The same kind of quarter on the 1998 forms: the summary's totals are its contributions' and
// expenditures' schedules, and its ending balance the beginning plus receipts less expenditures.
TEST_F(PrintedTotals, The1998SummaryTotalsItsSchedules)
{
    const long c = committee("FRIENDS OF DOGWOOD");
    const long r = report(c, "2006-01-01", "2006-03-31", "1998", "1000");
    book("receipts", c, "GEN", person("SAM", "SMALL"), "25", "2006-01-10");
    book("receipts", c, "GEN", person("ANN", "GIVER"), "250", "2006-01-11");
    book("receipts", c, "GEN", org("QUARVEL PARTY", "PTY"), "300", "2006-01-12");
    book("receipts", c, "GEN", org("ALLIED PAC", "PAC"), "400", "2006-01-13");
    book("receipts", c, "LOAN", person("LOU", "LENDER"), "1000", "2006-01-14");
    book("receipts", c, "INT", org("FIRST BANK", "FIN"), "3.50", "2006-01-15");
    book("expenditures", c, "OPER", org("ACME PRINTING", "ORG"), "300", "2006-02-01");
    book("expenditures", c, "CCPC", org("OTHER PAC", "PAC"), "100", "2006-02-02");
    book("expenditures", c, "LNRP", person("LOU", "LENDER"), "200", "2006-02-03");
    ASSERT_TRUE(rebuild(c, r)) << twtest::describeBoxes(*boxes).toStdString();

    const QStringList pages = print(r, "1998");
    const QString page = pageOf(pages, "Total receipts");
    for (const char* shown : {"1,978.50", "600.00", "2,378.50"})
        EXPECT_TRUE(page.contains(shown)) << shown << ":\n" << page.toStdString();
    auto stored = [&](const char* sql) { return scalar(sql, {r}).toLong(); };
    EXPECT_EQ(stored("SELECT rec_total + 0 FROM \"1998_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'"),
              stored("SELECT sum(amount) FROM \"1998_Report_Contributions\" WHERE report_id = ?"));
    EXPECT_EQ(stored("SELECT exp_total + 0 FROM \"1998_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'"),
              stored("SELECT sum(amount) FROM \"1998_Report_Expenditures\" WHERE report_id = ?"));
}

// An independent-expenditure report made in the report editor, with five independent
// expenditures over two pages of KDF-2520: every page says they total 1,500.25.
TEST_F(PrintedTotals, AnIndependentExpenditureReportMadeInTheEditorPrintsItsTotal)
{
    const long c = committee("FRIENDS OF ELM");
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), c);
    long r = 0;
    QStringList seen;
    drive::nested(*dialogs, "frmReportList", [&](QDialog& list) {
        drive::showActive(&list);
        drive::nested(*dialogs, "frmReportInfo", [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(d.findChild<QComboBox*>("cboReportType"), "INDEPENDENT EXPENDITURE REPORT");
            drive::retype(d.findChild<QLineEdit*>("txtYear"), "2024");
            drive::leaveTo(d.findChild<QLineEdit*>("txtStartDate"));
            drive::retype(d.findChild<QLineEdit*>("txtStartDate"), "03/01/2024");
            drive::retype(d.findChild<QLineEdit*>("txtEndDate"), "03/31/2024");
            drive::retype(d.findChild<QLineEdit*>("txtDueDate"), "04/05/2024");
            drive::click(d.findChild<QPushButton*>("cmdOk"));
            EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
        }, [&] { drive::click(list.findChild<QPushButton*>("cmdCreateInformational")); });
        r = long(scalar("SELECT max(unique_id) FROM comm_report_new").toLong());
        const char* const payees[] = {"ALPHA ADS", "BRAVO RADIO", "CHARLIE PRINT", "DELTA MAIL", "ECHO SIGNS"};
        const char* const amounts[] = {"100.05", "200.10", "300.15", "400.20", "499.75"};
        for (int i = 0; i < 5; ++i)
            book("expenditures", c, "IEXP", org(payees[i], "ORG"), amounts[i], qPrintable(QString("2024-03-%1").arg(10 + i)),
                 {{"candidate_full_name", "PAT RUNNER"}, {"office_sought", "MAYOR"}, {"declare_code", "S"}});
        exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {r});
        QTreeView* reports = list.findChild<QTreeView*>("lvReport");
        drive::clickRow(reports, drive::rowOf(reports, 0, QString::number(r)));
        QCoreApplication::processEvents();
        boxes->clear();
        drive::click(list.findChild<QPushButton*>("cmdUpdate"));
        EXPECT_FALSE(flagged(r)) << twtest::describeBoxes(*boxes).toStdString();
        tw::ui::PrinterChoice target;
        target.outputFile = folder() + "/independent.pdf";
        printerChooser->answer = target;
        seen = twtest::viewEveryPageAndPrint(*dialogs, list, r);
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    ASSERT_GT(r, 0);
    EXPECT_EQ(scalar("SELECT exp_total FROM \"2002_Report_Summary\" WHERE report_id = ? AND type_code = 'RP'", {r}).toCurrency(),
              money("1500.25"));
    EXPECT_EQ(scalar("SELECT exp_total FROM report_summary WHERE Report_id = ? AND type_code = 'RP'", {r}).toCurrency(),
              money("1500.25"));
    const QStringList pages = twtest::pdfPageTexts(folder() + "/independent.pdf");
    ASSERT_EQ(pages.size(), 2) << seen.join(", ").toStdString();
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("KDF-2520")) << page.toStdString();
        EXPECT_TRUE(page.contains("1,500.25")) << page.toStdString();
    }
    EXPECT_TRUE(pages[1].contains("ECHO SIGNS")) << pages[1].toStdString();
}

}
