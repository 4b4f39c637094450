// The printed report and the filing data file are one report. A committee's backlog of quarters
// across the end of an election cycle, on the 2007 and the 2003 forms, with an amendment, is
// rebuilt by the program's own engines; each report is printed to a PDF file and filed, and the
// two are held together with the print tables the page is printed from (PaperAndFile.h): the same
// receipts, earlier receipts and aggregated ones, loans, expenditures, debts and transfers, the
// summary records equal to the printed summary page line by line, both ending balances equal.
// The book holds what the paper and the file have been seen to differ on: interest paid, gifts and
// transfers in the cycle's column, a debt paid off on a period's first day and one on its last,
// contributors who pass the limit with earlier receipts (one of them a loan that is no earlier
// receipt), small receipts and expenditures in aggregate, a small payment of a debt owed to the
// committee (printed by name), purchases at a fair, a legal expense fund's receipt, rows that older
// books mark deleted, a forgiven loan, exempt sales, an independent expenditure and small
// expenditures that only the 2007 forms list in aggregate, and only with purpose codes. A report
// across 01/01/2007 gives each row the sum to date of its own day on both. The earlier receipts of
// contributors at each bound of the rules are the same in the print tables and the snapshot; so are
// the bounds of the rules both take, on paper and in the file: a gift from another state on either
// side of 08/19/2007, expenditures of 12/15/2006 and 01/01/2007, a debt deleted on a period's first
// day and one the day before. And on
// the 1998 forms the same holds: the summary page adds up in both columns, whose ending balances
// are one, and lists what its totals count; the debts printed are the filed ones; an aggregated
// contribution prints the total to date filed with it.
#include "EnginesFixture.h"
#include "EntrySteps.h"
#include "FormVersionCode.h"
#include "PaperAndFile.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ReportFormat.h"
#include "ReportRefresh.h"
#include "RowFigures.h"
#include "SheetTotals.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <tuple>

using tw::Currency;
using tw::Value;

namespace {

Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

// The texts under every `label` of a page, in the page's order: on the first line below the
// label's that holds anything, from the label's column to the next label's; an amount's label
// gives its first amount there ("" none).
// The balances KDF-1430 prints for the loans still owed, sorted.
QStringList printedOwedLoans(const QStringList& paper, FormVersionCode::Code layout)
{
    QStringList owed;
    for (const QString& row : twtest::printedRowFigures(paper, layout, "KDF-1430"))
        owed << row.section(u'|', 2);
    owed.sort();
    return owed;
}

QStringList underEach(const QString& page, const QString& label, bool amounts)
{
    static const QRegularExpression text(QStringLiteral("\\S")), amount(QStringLiteral(R"(^-?[\d,]*\d\.\d\d\b)"));
    QStringList out;
    const QStringList lines = page.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        for (qsizetype at = lines[i].indexOf(label); at >= 0; at = lines[i].indexOf(label, at + 1)) {
            const auto next = text.match(lines[i], at + label.size());
            const QString under = twtest::lineBelow(lines, i).mid(at, next.hasMatch() ? next.capturedStart() - at : -1).trimmed();
            out << (amounts ? amount.match(under).captured(0) : under);
        }
    return out;
}

class PaperAndFile : public twtest::EnginesFixture {
protected:
    void SetUp() override
    {
        EnginesFixture::SetUp();
        ASSERT_TRUE(twtest::linkReports(folder()));
    }

    // A candidate's committee of the state level on two-year cycles (2023-2024, 2025-2026), with
    // its checking and savings accounts, the current one.
    long committee()
    {
        const long c = addCommittee({{"Comm_name", "FRIENDS OF HAZEL"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                     {"tav_id", "CNC-000777-S-001"}, {"election_cycle_length", 2},
                                     {"last_election_year", 2024}, {"org_date", "2000-01-01"},
                                     {"Name_ID", addName("FRIENDS OF HAZEL", true)}});
        addAccount(c, "CHK1");
        addAccount(c, "SAV1", {{"account_type_code", "SAV"}});
        chooseCommittee(c);
        return c;
    }
    // A committee of the state level on four-year cycles to 2006 (2003-2006, 2007-2010), with its
    // checking account and a general election on 11/07/2006, the current one.
    long committeeOf2006(const char* name, const char* agencyID)
    {
        const long id = addCommittee({{"Comm_name", name}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                      {"tav_id", agencyID}, {"election_cycle_length", 4}, {"last_election_year", 2006},
                                      {"org_date", "2000-01-01"}, {"Name_ID", addName(QString::fromLatin1(name), true)}});
        addAccount(id, "CHK1");
        chooseCommittee(id);
        insert("comm_election", {{"Committee_id", id}, {"election_type_code", "GEN"}, {"election_date", "2006-11-07"}});
        return id;
    }
    long person(const char* first, const char* last, const char* state = "QV")
    {
        return addPerson(QString::fromLatin1(first), QString::fromLatin1(last),
                         {{"name_type_code", "IND"}, {"m_state", state}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
    }
    long org(const char* name, const char* type)
    {
        return addName(QString::fromLatin1(name), true, {{"name_type_code", type}, {"m_is_us", true}, {"m_city", "QUARVEL"}});
    }
    long book(const char* table, const char* type, long name, const char* amount, const char* date, Cols more = {})
    {
        Cols cols{{"Committee_id", c}, {"type_code", type}, {"Name_ID", name}, {"Amount", money(amount)},
                  {"trans_date", date}, {"payment_form", "CHK"}, {"Account_Code", "CHK1"}};
        if (QLatin1String(table) == QLatin1String("expenditures"))
            merge(cols, {{"purpose_type_codes", "P"}, {"Purpose", "SUPPLIES"}});
        merge(cols, std::move(more));
        return insert(table, cols);
    }
    long receipt(const char* type, long name, const char* amount, const char* date, Cols more = {})
    {
        return book("receipts", type, name, amount, date, std::move(more));
    }
    long expenditure(const char* type, long name, const char* amount, const char* date, Cols more = {})
    {
        return book("expenditures", type, name, amount, date, std::move(more));
    }
    long quarter(const char* subType, const char* desc, const char* start, const char* end, const char* version,
                 long previous, Cols more = {})
    {
        Cols cols{{"report_year", QString::fromLatin1(start).left(4).toInt()}, {"Sub_type_code", subType},
                  {"Sub_type_desc", desc}, {"start_date", start}, {"end_date", end}, {"form_version_Code", version},
                  {"schedule_code", "S"}, {"Fundraiser_count", 0}, {"previous_group_id", previous}};
        merge(cols, std::move(more));
        return addFlaggedReport(c, cols);
    }
    // The first quarter of 2025 on the forms of `version`, after no report of the program, begun
    // at the 500.00 the treasurer gave.
    long firstQuarterOf2025(const char* version)
    {
        const long r = quarter("QTR1", "FIRST QUARTER", "2025-01-01", "2025-03-31", version, 0);
        insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("500")},
                                       {"Begin_balance", money("500")}});
        return r;
    }
    bool rebuild(long r)
    {
        long version = 0;
        const std::optional<ReportHeader> report = ReportHeader::Read(c, r);
        return report && modMisc::CheckForReportUpdate(*report, version, true, true);
    }
    // The report printed and filed, and both held together.
    using Filed = twtest::PrintedAndFiled;
    Filed printAndFile(long r, const QString& name) { return twtest::printAndFile(*printerChooser, c, r, folder(), name); }
    // The filed summary record's figure at `position` of the column.
    static QString filed(const twtest::FiledFile& file, const char* column, int position)
    {
        for (const QStringList& r : file.records("SUM"))
            if (r.value(4) == QLatin1String(column))
                return r.value(position);
        return "none";
    }
    // A filed amount ("1234.5000") as the page prints it ("1,234.50").
    static QString shown(const QString& filedAmount)
    {
        const auto amount = Currency::parse(filedAmount);
        return amount ? tw::report::moneyText(*amount) : filedAmount;
    }
    // What a printed page shows under a field's label, where it first shows it (underEach); "none"
    // without the label.
    static QString under(const QString& page, const QString& label)
    {
        return underEach(page, label, false).value(0, QStringLiteral("none"));
    }
    // The entries printed on a form's pages (KDF-1210, KDF-1310), each "name|date|amount|total to
    // date" of its first line, in the pages' order.
    static QStringList printedEntries(const QStringList& paper, const char* form)
    {
        static const QRegularExpression money(QStringLiteral(R"(-?[\d,]*\d\.\d\d)"));
        static const QRegularExpression dated(QStringLiteral(R"((\d\d/\d\d/\d\d\d\d)\s+(-?[\d,]*\d\.\d\d))"));
        QStringList out;
        // Each entry begins with its full name, below the label.
        for (const twtest::NamedEntry& e : twtest::namedEntries(twtest::formPages(paper, QString::fromLatin1(form)))) {
            const QString& name = e.name;
            const QString& entry = e.text;
            const qsizetype label = entry.indexOf(QStringLiteral("Total to date"));
            const QString toDate = money.match(entry, entry.indexOf(u'\n', label)).captured(0);
            const auto line = dated.match(entry, label);
            out << QStringList{name, line.captured(1), line.captured(2), toDate}.join(u'|');
        }
        return out;
    }
    // The filed receipts that are earlier receipts: "contributor|type|amount".
    static QStringList earlier(const twtest::FiledFile& file)
    {
        QStringList out;
        for (const QStringList& r : file.records("REC"))
            if (r.value(9) == u"1")
                out << QStringList{r.value(3), r.value(5), r.value(14)}.join(u'|');
        out.sort();
        return out;
    }

    long c = 0;
};

TEST_F(PaperAndFile, EveryReportOfABacklogIsTheSameOnPaperAndInTheFile)
{
    c = committee();
    const long ann = person("ANN", "SMALL"), bob = person("BOB", "LARGE"), carol = person("CAROL", "AWAY", "NY");
    const long dan = person("DAN", "LATE"), eve = person("EVE", "EARLY"), lou = person("LOU", "LENDER");
    const long debra = person("DEBRA", "OWES");
    const long acme = org("ACME PRINTING", "ORG"), signs = org("BRIGHT SIGNS", "ORG"), party = org("QUARVEL PARTY", "PTY");
    const long pac = org("ALDER PAC", "PAC"), bank = org("FIRST BANK", "FIN"), shop = org("GIFT SHOP", "ORG");
    const long media = org("MEDIA HOUSE", "ORG");

    // Before the first report in the program: Eve's 45.00, and Ann's loan of 100.00, repaid at
    // once. The third quarter of 2024 is the first report, and the treasurer's amounts before it:
    // the cycle began at 805.00, received 300.00, spent 100.00 and paid 5.00 of interest.
    receipt("GEN", eve, "45", "2024-05-01");
    const long annLoan = receipt("LOAN", ann, "100", "2024-06-15");
    expenditure("LNRP", ann, "100", "2024-06-30", {{"receipt_link", annLoan}});

    // The third quarter: small gifts of Ann and Carol, Bob's large one, Eve's that takes her past
    // the limit, a party's and a committee's, a loan, interest received and paid, a debt paid off
    // on the quarter's first day and a printer's six jobs on account, a non-monetary gift, a
    // contribution to a committee and a transfer to savings.
    receipt("GEN", ann, "30", "2024-07-10");
    receipt("GEN", carol, "20", "2024-08-20");
    receipt("GEN", bob, "500", "2024-08-01");
    receipt("GEN", eve, "10", "2024-09-10");
    receipt("GEN", party, "300", "2024-08-05");
    receipt("GEN", pac, "200", "2024-08-06");
    const long loan = receipt("LOAN", lou, "1000", "2024-07-15", {{"lender_id", lou}, {"lender_name", "LOU LENDER"}});
    receipt("INT", bank, "3.50", "2024-09-30");
    const long owedAcme = insert("debts", {{"Committee_id", c}, {"Name_ID", acme}, {"type_code", "BY"},
                                           {"begin_balance", money("80")}, {"End_balance", money("0")},
                                           {"start_date", "2024-06-01"}, {"Description", "OLD INVOICE"}});
    expenditure("DEBT", acme, "80", "2024-07-01", {{"debt_link", owedAcme}});
    const long owedSigns = insert("debts", {{"Committee_id", c}, {"Name_ID", signs}, {"type_code", "BY"},
                                            {"begin_balance", money("0")}, {"End_balance", money("0")},
                                            {"start_date", "2024-08-01"}, {"Description", "SIGNS ON ACCOUNT"}});
    for (int job = 1; job <= 6; ++job)
        insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", owedSigns}, {"Name_ID", signs},
                                        {"Amount", money("25")}, {"trans_date", QString("2024-08-%1").arg(job + 10)},
                                        {"purpose_type_codes", "P"}, {"Description", "YARD SIGNS"}});
    const long owedByDebra = insert("debts", {{"Committee_id", c}, {"Name_ID", debra}, {"type_code", "TO"},
                                              {"begin_balance", money("60")}, {"End_balance", money("60")},
                                              {"start_date", "2024-05-01"}, {"Description", "LOANED TABLES"}});
    expenditure("OPER", acme, "250", "2024-07-20");
    expenditure("INTR", bank, "12.34", "2024-08-15", {{"receipt_link", loan}, {"Purpose", "INTEREST"}});
    expenditure("NMG", shop, "120", "2024-08-25", {{"payment_form", "KND"}, {"gift_type_code", "CCPC"}});
    expenditure("CCPC", pac, "75", "2024-09-01");
    insert("transfers", {{"Committee_id", c}, {"Account_from_code", "CHK1"}, {"account_to_code", "SAV1"},
                         {"Amount", money("500")}, {"trans_date", "2024-09-15"}, {"Purpose", "RESERVE"}});

    // The fourth quarter, on the 2003 forms: Ann passes the limit (her loan is no contribution),
    // Bob gives again, a loan repayment, the printer's jobs paid off on the quarter's last day.
    receipt("GEN", ann, "40", "2024-10-05");
    receipt("GEN", bob, "250", "2024-11-01");
    expenditure("LNRP", lou, "200", "2024-11-15", {{"receipt_link", loan}});
    expenditure("OPER", acme, "90", "2024-10-10");
    // A small expenditure: the 2003 forms have no line for it in aggregate, so both list it by its payee.
    expenditure("OPER", shop, "25", "2024-12-05");
    expenditure("DEBT", signs, "150", "2024-12-31", {{"debt_link", owedSigns}});

    // A new cycle: part of the loan forgiven, Bob's gift, an independent expenditure, a small
    // payment reported in aggregate, interest paid, the exempt sale's results and a transfer back.
    receipt("FRLN", lou, "100", "2025-02-01", {{"receipt_link", loan}, {"payment_form", Value()}, {"Account_Code", Value()}});
    receipt("GEN", bob, "100", "2025-01-15");
    expenditure("IEXP", media, "300", "2025-02-10",
                {{"declare_code", "S"}, {"candidate_full_name", "A CANDIDATE"}, {"office_sought", "MAYOR"},
                 {"Communication_date", "2025-02-01"}});
    expenditure("OPER", acme, "20", "2025-03-05");
    // Small, but stored without purpose codes: listed by its payee on paper and in the file.
    expenditure("OPER", shop, "15", "2025-03-20", {{"purpose_type_codes", Value()}});
    // A receipt of other legal expense funds sums its own year up to its day, not the committee's
    // gift after it.
    receipt("LEFO", pac, "40", "2025-02-20");
    receipt("GEN", pac, "10", "2025-03-10");
    expenditure("INTR", bank, "1", "2025-03-31", {{"receipt_link", loan}, {"Purpose", "INTEREST"}});
    insert("transfers", {{"Committee_id", c}, {"Account_from_code", "SAV1"}, {"account_to_code", "CHK1"},
                         {"Amount", money("200")}, {"trans_date", "2025-03-01"}, {"Purpose", "BACK"}});
    const long plan = insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", "BAKE SALE"}, {"Account_Code", "CHK1"},
                                              {"start_date", "2025-01-10"}, {"end_date", "2025-03-10"},
                                              {"submit_date", "2024-12-01"}});
    insert("exempt_sales_items", {{"Committee_id", c}, {"exempt_sale_id", plan}, {"item_desc", "PIE"}, {"quantity", 30},
                                  {"fair_market_value", money("12")}, {"party_price", money("10")}});
    receipt("GEN", bob, "20", "2025-05-01");
    // The second quarter: Debra pays a little of what she owes (a small receipt of an individual
    // that the page lists by name), and rows of older books marked deleted before the quarter began:
    // a gift, a payment, a transfer and a job on the printer's account.
    receipt("DEBT", debra, "15", "2025-05-10", {{"debt_link", owedByDebra}});
    // A spring fair: Carol's quilt square and Ann's whole quilt, one a purchase reported in
    // aggregate, the other over the election's limit and itemised.
    const long fair = insert("gns", {{"Committee_id", c}, {"Name_ID", org("TOWN HALL", "ORG")}, {"start_date", "2025-05-20"},
                                     {"end_date", "2025-05-20"}, {"Description", "SPRING FAIR"}});
    auto bought = [&](long who, const char* item, const char* price) {
        const long id = receipt("GNS", who, price, "2025-05-20", {{"gns_link", fair}});
        insert("receipts_gns_items",
               {{"Committee_id", c}, {"receipt_id", id}, {"Count", 1}, {"Amount", money(price)},
                {"gns_item_id", insert("gns_items", {{"Committee_id", c}, {"gns_id", fair},
                                                     {"Description", item}, {"Amount", money(price)}})}});
    };
    bought(carol, "QUILT SQUARE", "15");
    bought(ann, "QUILT", "60");
    receipt("GEN", bob, "75", "2025-05-15", {{"date_deleted", "2025-03-15"}});
    expenditure("OPER", acme, "40", "2025-06-01", {{"date_deleted", "2025-01-10"}});
    insert("transfers", {{"Committee_id", c}, {"Account_from_code", "CHK1"}, {"account_to_code", "SAV1"},
                         {"Amount", money("30")}, {"trans_date", "2025-06-02"}, {"Purpose", "RESERVE"},
                         {"date_deleted", "2025-02-01"}});
    insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", owedSigns}, {"Name_ID", signs},
                                    {"Amount", money("25")}, {"trans_date", "2025-06-03"}, {"purpose_type_codes", "P"},
                                    {"Description", "YARD SIGNS"}, {"date_deleted", "2025-01-01"}});

    const long q3 = quarter("QTR3", "THIRD QUARTER", "2024-07-01", "2024-09-30", "2007", 0);
    const Cols before{{"Committee_id", c}, {"Previous_balance", money("1000")}, {"Begin_balance", money("805")},
                      {"Rec_individual", money("300")}, {"Exp_operating", money("100")}, {"Exp_interest", money("5")}};
    auto beforeOf = [&](long r) {
        Cols cols = before;
        cols.push_back({"Report_id", r});
        insert("comm_report_summary", cols);
    };
    beforeOf(q3);
    const long q4 = quarter("QTR4", "FOURTH QUARTER", "2024-10-01", "2024-12-31", "2003", q3);
    const long q1 = quarter("QTR1", "FIRST QUARTER", "2025-01-01", "2025-03-31", "2007", q4);
    insert("comm_report_exempt_sale", {{"Report_id", q1}, {"Committee_id", c}, {"exempt_sale_id", plan},
                                       {"Total_items", 20}, {"Total_raised", money("200")}});
    const long q2 = quarter("QTR2", "SECOND QUARTER", "2025-04-01", "2025-06-30", "2007", q1);

    // The backlog brought up to date, the third quarter filed; then a gift of that quarter found,
    // the quarter amended and the reports after it rebuilt.
    for (long r : {q3, q4})
        ASSERT_TRUE(rebuild(r)) << r << " " << twtest::describeBoxes(*boxes).toStdString();
    const Filed third = printAndFile(q3, "q3");
    exec("UPDATE comm_report_new SET submit_date = '2024-10-15' WHERE unique_id = ?", {q3});
    receipt("GEN", dan, "60", "2024-09-20");
    const long q3a = quarter("QTR3", "THIRD QUARTER", "2024-07-01", "2024-09-30", "2007", 0, {{"amendment_sequence", 1}});
    exec("UPDATE comm_report_new SET Group_id = ? WHERE unique_id = ?", {q3, q3a});
    beforeOf(q3a);
    for (long r : {q3a, q4, q1, q2})
        ASSERT_TRUE(rebuild(r)) << r << " " << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    const Filed amended = printAndFile(q3a, "q3a");
    const Filed fourth = printAndFile(q4, "q4");
    const Filed first = printAndFile(q1, "q1");
    const Filed second = printAndFile(q2, "q2");

    // The third quarter: the cycle's column holds the interest paid before the program; Eve's gift
    // from before the program is listed as earlier; the debt paid on the quarter's first day is in
    // both, and so are the printer's six jobs.
    EXPECT_EQ(filed(third.file, "EC", 29), "17.3400");
    EXPECT_EQ(filed(third.file, "RP", 6), "2646.1600");   // 1,000.00 + 2,063.50 - 417.34
    EXPECT_EQ(earlier(third.file), (QStringList{"EVE EARLY|GEN|45.0000"}));
    const QString debts = third.paper.filter("KDF-1610").join(u'\f');
    EXPECT_TRUE(debts.contains("ACME PRINTING") && debts.contains("BRIGHT SIGNS")) << debts.toStdString();
    EXPECT_EQ(third.file.records("DBT").size(), 3u);
    EXPECT_EQ(amended.file.records("DBT").size(), 3u);
    EXPECT_EQ(filed(amended.file, "RP", 6), "2706.1600");   // with Dan's 60.00

    // The fourth quarter, on the 2003 forms: its cycle's column keeps the third quarter's interest,
    // gift and transfer; Ann's earlier gift is listed, her loan is not.
    for (const auto& [position, amount] : {std::pair{29, "17.3400"}, {32, "120.0000"}, {36, "500.0000"}})
        EXPECT_EQ(filed(fourth.file, "EC", position), amount) << position;
    const auto lines = twtest::summaryLines(fourth.paper);
    for (const auto& [line, amount] : {std::pair{"18b", "17.34"}, {"21", "120.00"}, {"25", "500.00"}})
        EXPECT_EQ(lines.count(line) ? lines.at(line).back() : QString(), amount) << line;
    EXPECT_EQ(earlier(fourth.file), (QStringList{"ANN SMALL|GEN|30.0000"}));
    // The printer's account paid off on the quarter's last day, and the debt owed to the committee.
    EXPECT_EQ(fourth.file.records("DBT").size(), 2u);

    // The new cycle opens both columns at the balance the year ended with; its own interest,
    // transfer and exempt sale carry into the next quarter's cycle column.
    EXPECT_EQ(filed(first.file, "EC", 5), filed(fourth.file, "RP", 6));
    EXPECT_EQ(filed(first.file, "RP", 5), filed(fourth.file, "RP", 6));
    // (The transfers hold the second quarter's transfer that older books mark deleted: the paper
    // counts it, and the file lists it.)
    for (const auto& [position, amount] : {std::pair{29, "1.0000"}, {36, "230.0000"}, {44, "200.0000"}})
        EXPECT_EQ(filed(second.file, "EC", position), amount) << position;
    for (const Filed* f : {&third, &amended, &fourth, &first, &second})
        for (const QStringList& r : f->file.records("REC"))
            EXPECT_FALSE(r.value(9) == u"1" && r.value(5) == u"LOAN") << "a loan carried in as an earlier receipt";

    // The second quarter: Debra's small payment is printed and filed by her name; the rows marked
    // deleted before the quarter are printed and filed alike.
    EXPECT_TRUE(second.paper.filter("KDF-1210").join(u'\f').contains("DEBRA OWES"));
    QStringList filedReceipts;
    for (const QStringList& r : second.file.records("REC"))
        filedReceipts << QStringList{r.value(3), r.value(5), r.value(14), r.value(8)}.join(u'|');
    EXPECT_TRUE(filedReceipts.contains("DEBRA OWES|DEBT|15.0000|0")) << filedReceipts.join(u'\n').toStdString();
    EXPECT_TRUE(filedReceipts.contains("BOB LARGE|GEN|75.0000|0")) << filedReceipts.join(u'\n').toStdString();
    EXPECT_EQ(second.file.records("TRN").size(), 1u);
}

// An independent-expenditure committee and a 527 committee, each on its own forms (KDF-2210C,
// KDF-2340): an expenditure prints with its candidates, three a line and two lines a sheet, every
// line under its page. One whose lines do not fit in the room left on a sheet begins the next, one
// of more than a sheet's lines runs over sheets that hold nothing else, and each sheet's "Total this
// page" is the expenditures that begin on it: the sheets add up to the schedule's total, and each
// expenditure is stored on the sheet it begins on.
TEST_F(PaperAndFile, AnExpenditureWhoseCandidatesRunOverSheetsCountsOnTheSheetItBeginsOn)
{
    struct Case {
        const char* type;
        const char* agencyID;
        const char* form;
    };
    for (const Case& k : {Case{"IXE", "IXE-000902-S-001", "KDF-2210C"}, Case{"527", "527-000903-S-001", "KDF-2340"}}) {
        SCOPED_TRACE(k.type);
        c = addCommittee({{"Comm_name", QStringLiteral("ALDER %1 FUND").arg(QLatin1String(k.type))},
                          {"comm_type_code", k.type}, {"comm_level_code", "S"}, {"tav_id", k.agencyID},
                          {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2020-01-01"},
                          {"Name_ID", addName(QStringLiteral("ALDER %1 FUND").arg(QLatin1String(k.type)), true)}});
        addAccount(c, "CHK1");
        chooseCommittee(c);
        receipt("GEN", person("GINA", "GIVER"), "5000", "2026-01-02");
        // Expenditures of a day to payees that print in this order, with 140.00 for each candidate
        // (35.00 for one without).
        int candidates = 0;
        auto spend = [&](const char* day, std::initializer_list<int> counts) {
            std::vector<long> out;
            for (const int n : counts) {
                const QString payee = QStringLiteral("%1%2 MEDIA").arg(QLatin1String(day).mid(5, 2)).arg(out.size() + 1, 2, 10,
                                                                                                       QLatin1Char('0'));
                const long e = expenditure("IEXP", org(qPrintable(payee), "ORG"),
                                           n ? qPrintable(QString::number(140 * n)) : "35", day,
                                           {{"Communication_date", day}});
                for (int i = 0; i < n; ++i)
                    insert("expenditure_items",
                           {{"Committee_id", c}, {"expenditure_id", e},
                            {"Name_ID", person(qPrintable(QStringLiteral("CANDIDATE%1").arg(++candidates, 3, 10, QLatin1Char('0'))),
                                               "RUNNER")},
                            {"declare_code", "S"}, {"office_name", "MAYOR"}, {"Amount", money("140")}});
                out.push_back(e);
            }
            return out;
        };
        const std::vector<long> first = spend("2026-02-10", {2, 13, 1});
        spend("2026-04-10", {1, 2, 4, 0, 3, 7, 4});
        const long q1 = quarter("QTR1", "FIRST QUARTER", "2026-01-01", "2026-03-31", "2007", 0);
        const long q2 = quarter("QTR2", "SECOND QUARTER", "2026-04-01", "2026-06-30", "2007", q1);
        for (long r : {q1, q2})
            ASSERT_TRUE(rebuild(r)) << r << " " << twtest::describeBoxes(*boxes).toStdString();
        const Filed one = printAndFile(q1, QStringLiteral("%1-q1").arg(QLatin1String(k.type)));
        const Filed two = printAndFile(q2, QStringLiteral("%1-q2").arg(QLatin1String(k.type)));

        // The first quarter: 280.00 on sheet 1; the expenditure of thirteen candidates, five lines,
        // begins sheet 2, is stored on it and runs over sheets 3 and 4, where the next does not
        // begin: it begins sheet 5.
        EXPECT_EQ(twtest::sheetTotals(one.paper, QLatin1String(k.form)),
                  (QStringList{"280.00", "1,820.00", "0.00", "0.00", "140.00"}));
        for (const auto& [row, page] : {std::pair{first[1], 2L}, {first[2], 5L}})
            EXPECT_EQ(scalar("SELECT page_current FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND Original_id = ?",
                             {q1, row})
                          .toLong(),
                      page);
        // The second quarter: the seven candidates' 980.00 on sheet 4, the rest of them alone on
        // sheet 5, the next four candidates' 560.00 on sheet 6; 2,975.00 in all.
        EXPECT_EQ(twtest::sheetTotals(two.paper, QLatin1String(k.form)),
                  (QStringList{"420.00", "560.00", "455.00", "980.00", "0.00", "560.00"}));
    }
}

// An independent-expenditure entity and a 527 organisation, each on its own forms, take their
// donations in the receipt window, one by check and one in kind, and make an independent
// expenditure naming its candidate. The gift in kind is listed among the expenditures made
// (KDF-2210C, KDF-2340) beside the independent expenditure, as the state forms list one among the
// in-kind contributions; the cover (KDF-2210A, KDF-2310) prints the totals of the two lists the
// report prints, 5,300.00 received and 1,300.00 spent, and the file carries them.
TEST_F(PaperAndFile, AnEntitysCoverPrintsTheTotalsOfItsOwnLists)
{
    struct Case {
        const char* type;
        const char* agencyID;
        const char* cover;
        const char* expenditures;
    };
    modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
    for (const Case& k : {Case{"IXE", "IXE-000904-S-001", "KDF-2210A", "KDF-2210C"},
                          Case{"527", "527-000905-S-001", "KDF-2310", "KDF-2340"}}) {
        SCOPED_TRACE(k.type);
        const QString name = QStringLiteral("BIRCH %1 FUND").arg(QLatin1String(k.type));
        c = addCommittee({{"Comm_name", name}, {"comm_type_code", k.type}, {"comm_level_code", "S"}, {"tav_id", k.agencyID},
                          {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2020-01-01"},
                          {"Name_ID", addName(name, true)}});
        chooseCommittee(c);
        const struct {
            long who;
            const char* shown;
            const char* amount;
            const char* date;
            const char* inKind;   // its description, or nullptr for a check
        } donations[] = {{person("GINA", "GIVER"), "GINA GIVER", "5000", "1/2/2026", nullptr},
                         {person("HAL", "HELPER"), "HAL HELPER", "300", "1/5/2026", "OFFICE SPACE"}};
        for (const auto& g : donations)
            drive::nested(*dialogs, "frmReceipt", [&](QDialog& d) {
                drive::showActive(&d);
                ASSERT_EQ(drive::items(drive::child<QComboBox>(&d, "cboType")), QStringList{"DONATION"});
                twtest::findInNameBook(*dialogs, d, g.who, QString::fromLatin1(g.shown));
                drive::type(drive::child<QLineEdit>(&d, "txtAmount"), QString::fromLatin1(g.amount));
                drive::type(drive::child<QLineEdit>(&d, "txtDate"), QString::fromLatin1(g.date));
                if (g.inKind) {
                    drive::choose(drive::child<QComboBox>(&d, "cboFormOfPayment"), "In-Kind");
                    drive::type(drive::child<QLineEdit>(&d, "txtDescription"), QString::fromLatin1(g.inKind));
                } else {
                    drive::choose(drive::child<QComboBox>(&d, "cboFormOfPayment"), "CHECK");
                    drive::type(drive::child<QLineEdit>(&d, "txtPaymentNumber"), "301");
                }
                drive::click(drive::child<QPushButton>(&d, "cmdAddClose"));
                EXPECT_FALSE(d.isVisible()) << "the donation was not stored: "
                                            << twtest::describeBoxes(*boxes).toStdString();
                if (d.isVisible())
                    drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
            }, [&] { tw::windows().open("frmReceipt", {{"Mode", 1}, {"CommitteeID", qlonglong(c)}}, nullptr); });
        ASSERT_EQ(scalar("SELECT count(*) FROM receipts WHERE committee_id = ? AND type_code = 'DON' AND payment_form = 'KND' "
                         "AND Account_Code IS NULL",
                         {c})
                      .toLong(),
                  1);
        // The independent expenditure as its window stores it: no account, its candidate in its list.
        const long e = expenditure("IEXP", org("BIRCH MEDIA", "ORG"), "1000", "2026-02-10",
                                   {{"Communication_date", "2026-02-10"}, {"Account_Code", Value()}});
        insert("expenditure_items", {{"Committee_id", c}, {"expenditure_id", e}, {"Name_ID", person("CARL", "RUNNER")},
                                     {"declare_code", "S"}, {"office_name", "MAYOR"}, {"Amount", money("1000")}});
        const long q1 = quarter("QTR1", "FIRST QUARTER", "2026-01-01", "2026-03-31", "2007", 0);
        ASSERT_TRUE(rebuild(q1)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(q1, QStringLiteral("%1-cover").arg(QLatin1String(k.type)));

        EXPECT_EQ(twtest::amountsBelow(twtest::formPages(f.paper, QLatin1String(k.cover)), "Total receipts"),
                  (QStringList{"5,300.00", "1,300.00"}));
        EXPECT_EQ(twtest::amountsBelow(twtest::formPages(f.paper, QLatin1String(k.expenditures)), "Total of this schedule"),
                  (QStringList{"1,300.00", "1,300.00"}));
        EXPECT_EQ(filed(f.file, "RP", 11), "5300.0000");
        EXPECT_EQ(filed(f.file, "RP", 12), "1300.0000");
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A report from the fourth quarter of 2006 to the first of 2007: each receipt and expenditure is
// printed and filed with the sum to date of its own day's rule, the cycle's total for one dated in
// 2006 and the election period's for one dated from 01/01/2007.
TEST_F(PaperAndFile, AReportAcross2007GivesEachRowTheSumToDateOfItsOwnDay)
{
    c = committeeOf2006("FRIENDS OF ASH", "CNC-000779-S-001");
    const long anna = person("ANNA", "GIVER"), acme = org("ACME PRINTING", "ORG");
    receipt("GEN", anna, "60", "2005-03-01");
    const long late2006 = receipt("GEN", anna, "45", "2006-11-15");
    const long early2007 = receipt("GEN", anna, "30", "2007-02-01");
    expenditure("OPER", acme, "100", "2005-06-01");
    const long spent2006 = expenditure("OPER", acme, "200", "2006-12-01");
    const long spent2007 = expenditure("OPER", acme, "300", "2007-01-15");
    const long r = quarter("QTR4", "FOURTH QUARTER", "2006-10-01", "2007-03-31", "2003", 0);
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("1000")},
                                   {"Begin_balance", money("1000")}});
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed across = printAndFile(r, "across");

    // The cycle from 01/01/2003 holds everything up to the report's end; the election period of a
    // day of 2006 ends with 2006, that of a day of 2007 began after the election of 11/07/2006.
    auto sumOf = [&](const char* table, long id) {
        const bool receipts = QString(table).contains("eceipt");
        return query(QString("SELECT sum_to_date FROM \"%1\" WHERE report_id = ? AND original_id = ?%2")
                         .arg(table, receipts ? " AND ifnull(is_prior, 0) = 0" : ""),
                     {r, id})
            ->field(0)
            .toCurrency()
            .toString();
    };
    EXPECT_EQ(sumOf("2002_Report_Receipt", late2006), "135");
    EXPECT_EQ(sumOf("report_receipt", late2006), "135");
    EXPECT_EQ(sumOf("report_receipt", early2007), "75");
    EXPECT_EQ(sumOf("2002_Report_Expenditure", spent2006), "600");
    EXPECT_EQ(sumOf("report_expenditure", spent2006), "600");
    EXPECT_EQ(sumOf("report_expenditure", spent2007), "500");
}

// A lender's repayment that came back: the committee paid the lender nothing it counts (a loan
// repayment is no expenditure to the lender), so the refund of the repayment takes nothing off.
// The repayment and the refund both show a sum to date of 0.00, on the page and in the file, on
// the 2007 and the 2003 forms alike.
TEST_F(PaperAndFile, ARefundedLoanRepaymentGivesTheLenderNoNegativeSumToDate)
{
    c = committee();
    const long lou = person("LOU", "LENDER");
    const long loan = receipt("LOAN", lou, "1000", "2025-01-15", {{"lender_id", lou}, {"lender_name", "LOU LENDER"}});
    const long repaid = expenditure("LNRP", lou, "100", "2025-02-10", {{"receipt_link", loan}});
    const long back = receipt("RFND", lou, "100", "2025-03-05",
                              {{"expenditure_link", repaid}, {"original_date", "2025-02-10"}, {"original_amount", money("100")}});
    for (const char* version : {"2007", "2003"}) {
        SCOPED_TRACE(version);
        const long r = firstQuarterOf2025(version);
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(r, QStringLiteral("refunded") + version);

        // The refund received, on the refunds' schedule with its total to date.
        const QString refunds = twtest::formPages(f.paper, "KDF-1240").join(u'\f');
        EXPECT_TRUE(refunds.contains("LOU LENDER")) << refunds.toStdString();
        EXPECT_EQ(under(refunds, "Total to date"), "0.00") << refunds.toStdString();
        EXPECT_FALSE(f.paper.join(u'\f').contains("-100.00")) << f.paper.join(u'\f').toStdString();
        // In the file: the refund's and the repayment's sums to date.
        QStringList filed;
        for (const QStringList& rec : f.file.records("REC"))
            if (rec.value(5) == u"RFND")
                filed << QStringLiteral("REC|") + rec.value(1) + u'|' + rec.value(15);
        for (const QStringList& rec : f.file.records("EXP"))
            if (rec.value(5) == u"LNRP")
                filed << QStringLiteral("EXP|") + rec.value(1) + u'|' + rec.value(12);
        auto snapshotRow = [&](const char* table, long original) {
            return query(QString("SELECT unique_id FROM %1 WHERE report_id = ? AND original_id = ?").arg(table), {r, original})
                ->field(0)
                .text();
        };
        EXPECT_EQ(filed, (QStringList{"REC|" + snapshotRow("report_receipt", back) + "|0.0000",
                                      "EXP|" + snapshotRow("report_expenditure", repaid) + "|0.0000"}));
        // And the print tables the page is printed from.
        for (const auto& [table, original] : {std::pair{"2002_Report_Receipt", back}, {"2002_Report_Expenditure", repaid}})
            EXPECT_EQ(query(QString("SELECT sum_to_date FROM \"%1\" WHERE report_id = ? AND original_id = ?").arg(table),
                            {r, original})
                          ->field(0)
                          .toCurrency()
                          .toString(),
                      "0")
                << table;
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// The 2003 KDF-1610 prints each stored row of a debt's items, up to five, on a sheet of its own,
// as the print tables page it: a printer's five jobs on one sheet, a sign maker's seven on two of
// five and two. Each sheet's total is the balances printed on it (the sign maker's on its last
// sheet), the schedule's total on the last sheet.
TEST_F(PaperAndFile, On2003FormsEachStoredRowOfADebtsItemsPrintsOnASheetOfItsOwn)
{
    c = committee();
    struct Creditor {
        const char* name;
        const char* job;
        int items;
        const char* amount;
    };
    for (const Creditor& owed : {Creditor{"ACME PRINTING", "JOB", 5, "100"}, Creditor{"BRIGHT SIGNS", "SIGN", 7, "25"}}) {
        const long who = org(owed.name, "ORG");
        const long debt = insert("debts", {{"Committee_id", c}, {"Name_ID", who}, {"type_code", "BY"},
                                           {"begin_balance", money("0")}, {"start_date", "2025-01-02"},
                                           {"Description", "ON ACCOUNT"}});
        for (int k = 1; k <= owed.items; ++k)
            insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", debt}, {"Name_ID", who},
                                            {"Amount", money(owed.amount)}, {"trans_date", QString("2025-02-%1").arg(k + 10)},
                                            {"purpose_type_codes", "P"}, {"Description", QString("%1 %2").arg(owed.job).arg(k)}});
    }
    const long r = firstQuarterOf2025("2003");
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(r, "debts2003");

    struct Sheet {
        const char* creditor;
        QStringList items;
        const char* balance;      // the outstanding balance printed on the sheet ("" none)
        const char* pageTotal;
        const char* formTotal;    // "none": not on this sheet
    };
    const std::vector<Sheet> expected{
        {"ACME PRINTING", {"JOB 1", "JOB 2", "JOB 3", "JOB 4", "JOB 5"}, "500.00", "500.00", "none"},
        {"BRIGHT SIGNS", {"SIGN 1", "SIGN 2", "SIGN 3", "SIGN 4", "SIGN 5"}, "", "0.00", "none"},
        {"BRIGHT SIGNS", {"SIGN 6", "SIGN 7"}, "175.00", "175.00", "675.00"},
    };
    const QStringList sheets = twtest::formPages(f.paper, "KDF-1610");
    ASSERT_EQ(sheets.size(), qsizetype(expected.size())) << sheets.join(u'\f').toStdString();
    for (size_t n = 0; n < expected.size(); ++n) {
        const Sheet& e = expected[n];
        const QString& sheet = sheets[qsizetype(n)];
        SCOPED_TRACE(sheet.toStdString());
        EXPECT_TRUE(sheet.contains(QString("Page %1 of %2").arg(n + 1).arg(expected.size())));
        EXPECT_TRUE(sheet.contains(e.creditor));
        EXPECT_FALSE(sheet.contains(QLatin1String(e.creditor) == u"ACME PRINTING" ? "BRIGHT SIGNS" : "ACME PRINTING"));
        QStringList printed;
        for (const auto& m : QRegularExpression(QStringLiteral("\\b(JOB|SIGN) \\d\\b")).globalMatch(sheet))
            printed << m.captured();
        EXPECT_EQ(printed, e.items);
        EXPECT_EQ(under(sheet, "Outstanding balance"), e.balance);
        EXPECT_EQ(under(sheet, "Total this page"), e.pageTotal);
        EXPECT_EQ(under(sheet, "Total of this schedule"), e.formTotal);
    }
}

// A quarter as a new treasurer keeps it: a law office's two debts, LEGAL ADVICE (200.00 and 150.00
// incurred) and FILING REVIEW (90.00, unpaid), beside a printer's bill of 4,520.00 carried in from
// older books, which kept no balance with it (it owes what its begin balance gives); a loan
// of 800.00 whose repayment of 100.00 came back by a refund, and one of 300.00 on which a refund of
// 25.00 was paid. On the 2007 and the 2003 forms alike each debt prints under its own description
// with its own balance, and the debt schedule's total is the summary's line of debts owed by the
// committee and the filed figure: 4,960.00 (350.00 + 90.00 + 4,520.00). The loans still owed are
// 800.00 and 275.00: 1,075.00 on their schedule, on the summary line and in the file.
TEST_F(PaperAndFile, ACreditorsTwoDebtsAndTheLoansStillOwedAreTheSummarysLinesOnPaperAndInTheFile)
{
    c = committee();
    const long law = org("HALE LAW OFFICE", "ORG"), printer = org("ACME PRINTING", "ORG");
    // Each debt with the balance the debt window keeps in the books (nullptr: none kept).
    auto debt = [&](long who, const char* description, const char* begin, const char* owed) {
        return insert("debts", {{"Committee_id", c}, {"Name_ID", who}, {"type_code", "BY"}, {"begin_balance", money(begin)},
                                {"End_balance", owed ? money(owed) : Value()}, {"start_date", "2025-01-02"},
                                {"Description", description}});
    };
    auto incurred = [&](long debtID, const char* amount, const char* date, const char* description) {
        insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", debtID}, {"Name_ID", law}, {"Amount", money(amount)},
                                        {"trans_date", date}, {"purpose_type_codes", "P"}, {"Description", description}});
    };
    const long advice = debt(law, "LEGAL ADVICE", "0", "350");
    incurred(advice, "200", "2025-01-10", "ADVICE");
    incurred(advice, "150", "2025-02-20", "MORE ADVICE");
    incurred(debt(law, "FILING REVIEW", "0", "90"), "90", "2025-03-05", "REVIEW");
    debt(printer, "PRINTING BILL", "4520", nullptr);

    const long lou = person("LOU", "LENDER"), ann = person("ANN", "BORROW");
    const long first = receipt("LOAN", lou, "800", "2025-01-15", {{"lender_id", lou}, {"lender_name", "LOU LENDER"}});
    const long repaid = expenditure("LNRP", lou, "100", "2025-02-01", {{"receipt_link", first}});
    receipt("RFND", lou, "100", "2025-03-10",
            {{"expenditure_link", repaid}, {"original_date", "2025-02-01"}, {"original_amount", money("100")}});
    const long second = receipt("LOAN", ann, "300", "2025-01-20", {{"lender_id", ann}, {"lender_name", "ANN BORROW"}});
    expenditure("RFND", ann, "25", "2025-02-15", {{"receipt_link", second}, {"original_amount", money("300")}});

    for (const auto& [version, debtsLine, loansLine] : {std::tuple{"2007", "25", "24"}, {"2003", "23", "22"}}) {
        SCOPED_TRACE(version);
        const long r = firstQuarterOf2025(version);
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(r, QStringLiteral("owed") + version);

        // The summary page and the filed summary records, both columns.
        const auto lines = twtest::summaryLines(f.paper);
        EXPECT_EQ(lines.count(debtsLine) ? lines.at(debtsLine) : std::vector<QString>{},
                  (std::vector<QString>{"4,960.00", "4,960.00"}));
        EXPECT_EQ(lines.count(loansLine) ? lines.at(loansLine) : std::vector<QString>{},
                  (std::vector<QString>{"1,075.00", "1,075.00"}));
        for (const char* column : {"RP", "EC"}) {
            EXPECT_EQ(filed(f.file, column, 34), "4960.0000") << column;
            EXPECT_EQ(filed(f.file, column, 33), "1075.0000") << column;
        }
        // The debt schedule: each debt under its own description with its own balance, the
        // schedule's total the summary's line.
        const QString debts = twtest::formPages(f.paper, "KDF-1610").join(u'\f');
        for (const char* t : {"LEGAL ADVICE", "FILING REVIEW", "PRINTING BILL", "350.00", "90.00", "4,520.00"})
            EXPECT_TRUE(debts.contains(t)) << t << "\n" << debts.toStdString();
        EXPECT_TRUE(debts.contains(QRegularExpression("Total of this schedule(.*\\n){0,2}.*\\b4,960\\.00\\b")))
            << debts.toStdString();
        QStringList owed;
        for (const QStringList& rec : f.file.records("DBT"))
            owed << rec.value(10);
        owed.sort();
        EXPECT_EQ(owed, (QStringList{"350.0000", "4520.0000", "90.0000"}));
        // The loans still owed: each with its balance on their schedule and in the file.
        const QString loans = twtest::formPages(f.paper, "KDF-1430").join(u'\f');
        for (const char* t : {"LOU LENDER", "800.00", "ANN BORROW", "275.00"})
            EXPECT_TRUE(loans.contains(t)) << t << "\n" << loans.toStdString();
        EXPECT_TRUE(loans.contains(QRegularExpression("Total of this schedule(.*\\n){0,2}.*\\b1,075\\.00\\b")))
            << loans.toStdString();
        QStringList balances;
        for (const QStringList& rec : f.file.records("REC"))
            if (rec.value(5) == u"OTLN")
                balances << rec.value(26);
        balances.sort();
        EXPECT_EQ(balances, (QStringList{"275.0000", "800.0000"}));
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// The public-finance qualifying reports of one quarter, each printed on its own forms (the
// judicial report on the 2003 KDF-2500, the others on KDF-2501 and 2502) with KDF-2510: gifts of
// 10.00, 15.00, 100.00, 200.00 and 450.00 from five contributors qualify five of them for "JQY"
// (10.00 to 500.00), four for "VEQ" (10.00 to 200.00) and two for "MVEQ" (5.00 to 20.00). The
// cover prints the count and the total, 775.00; the summary record files both, and each gift is
// on KDF-2510 by its contributor, as it is filed. So it is for a report kept as the report editor
// saves it (showing every receipt, and without amounts from before the program, so its period is
// not calculated) and for one kept otherwise: with small gifts in aggregate, as other reports list
// them, and with amounts from before the program, which give its period a calculated summary.
TEST_F(PaperAndFile, AQualifyingReportPrintsAndFilesTheContributorsWithinItsKindsBounds)
{
    c = committee();
    const char* gifts[] = {"10", "15", "100", "200", "450"};
    const char* names[] = {"ANN", "BOB", "CAROL", "DAN", "EVE"};
    for (int i = 0; i < 5; ++i)
        receipt("GEN", person(names[i], "VOTER"), gifts[i], "2025-02-10");
    insert("comm_public_finance", {{"committee_id", c}, {"election_year", "2025"}, {"Seat_name", "SEAT 3"}});
    for (const auto& [kind, contributors] : {std::pair{"JQY", "5"}, {"VEQ", "4"}, {"MVEQ", "2"}})
        for (const bool asTheEditorSavesIt : {true, false}) {
            SCOPED_TRACE(std::string(kind) + (asTheEditorSavesIt ? ", as the report editor saves it" : ", kept otherwise"));
            const long r = quarter(kind, "QUALIFYING", "2025-01-01", "2025-03-31", "2007", 0,
                                   {{"show_all_receipts", asTheEditorSavesIt ? 1 : 0}});
            if (!asTheEditorSavesIt)
                insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("500")},
                                               {"Begin_balance", money("500")}});
            ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
            const Filed f = printAndFile(r, QStringLiteral("qualifying%1%2").arg(kind).arg(asTheEditorSavesIt ? "" : "Kept"));
            const QString cover = f.paper.value(0);
            EXPECT_EQ(under(cover, "Qualifying contributions"), contributors) << cover.toStdString();
            // (The date certified follows the total closely on KDF-2501 and 2502.)
            EXPECT_EQ(under(cover, "Qualifying total").section(u' ', 0, 0), "775.00") << cover.toStdString();
            EXPECT_EQ(filed(f.file, "RP", 40), contributors);
            EXPECT_EQ(filed(f.file, "RP", 11), "775.0000");
            const QString listed = twtest::formPages(f.paper, "KDF-2510").join(u'\f');
            for (const char* name : names)
                EXPECT_TRUE(listed.contains(QStringLiteral("%1 VOTER").arg(QLatin1String(name))))
                    << name << "\n" << listed.toStdString();
            for (const char* amount : {"10.00", "15.00", "100.00", "200.00", "450.00"})
                EXPECT_TRUE(listed.contains(amount)) << amount << "\n" << listed.toStdString();
            for (const QStringList& rec : f.file.records("REC"))
                EXPECT_EQ(rec.value(8), "0") << "filed in aggregate: " << rec.join(u'|').toStdString();
        }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// The earlier receipts of contributors at each bound of the rules, in a report of each side of
// 01/01/2007 and of 08/19/2007: the print tables (which the paper prints) and the snapshot (which
// the file carries) list the same ones.
TEST_F(PaperAndFile, TheEarlierReceiptsAreTheSameInThePrintTablesAndTheSnapshot)
{
    c = committeeOf2006("FRIENDS OF OAK", "CNC-000778-S-001");
    struct Gift {
        const char* type;
        const char* amount;
        const char* date;
        Cols more;
    };
    struct Case {
        const char* who;
        const char* state;
        std::vector<Gift> gifts;
    };
    // Reports: the third quarter of 2006 (the cycle's limit of 100.00, contributors from "QV"
    // only), the second quarter of 2007 (the election's limit of 50.00, "QV" only), the fourth
    // quarter of 2007 (anyone), and one from the fourth quarter of 2006 to the first of 2007.
    const Case cases[] = {
        {"CYCLE PASSER", "QV", {{"GEN", "60", "2005-03-01", {}}, {"GEN", "50", "2006-08-01", {}}}},
        {"CYCLE OVER BEFORE", "QV", {{"GEN", "110", "2005-03-01", {}}, {"GEN", "10", "2006-08-01", {}}}},
        {"AWAY BEFORE AUGUST", "NY", {{"GEN", "40", "2007-02-01", {}}, {"GEN", "30", "2007-05-01", {}}}},
        {"QV BEFORE AUGUST", "QV", {{"GEN", "40", "2007-02-01", {}}, {"GEN", "30", "2007-05-01", {}}}},
        {"AWAY AFTER AUGUST", "NY", {{"GEN", "40", "2007-09-01", {}}, {"GEN", "30", "2007-11-01", {}}}},
        {"GOODS BUYER", "QV", {{"GEN", "60", "2005-03-01", {}}, {"GNS", "50", "2006-08-01", {}}}},
        {"LENDER", "QV",
         {{"LOAN", "30", "2007-02-01", {}}, {"GEN", "10", "2007-03-01", {{"payment_form", "KND"}}},
          {"GEN", "5", "2007-03-02", {{"payment_form", Value()}}}, {"GEN", "30", "2007-05-01", {}}}},
        {"REFUNDED", "QV", {{"RFND", "20", "2007-02-01", {}}, {"GEN", "25", "2007-02-02", {}}, {"GEN", "30", "2007-05-01", {}}}},
        // Past both limits within a report across 01/01/2007: the earlier receipts of the first
        // receipt (by its day) that passed one, the cycle's.
        {"STRADDLER", "QV", {{"GEN", "60", "2006-03-01", {}}, {"GEN", "45", "2006-11-15", {}}, {"GEN", "10", "2007-02-01", {}}}},
    };
    // A purchase at the fair is worth the items it bought.
    const long fair = insert("gns", {{"Committee_id", c}, {"Name_ID", addName("TOWN HALL", true)}, {"start_date", "2006-08-01"},
                                     {"end_date", "2006-08-01"}, {"Description", "FAIR"}});
    std::map<long, QString> who;
    for (const Case& k : cases) {
        const long n = addPerson(QString::fromLatin1(k.who), QStringLiteral("GIVER"),
                                 {{"name_type_code", "IND"}, {"m_state", k.state}, {"m_is_us", true}});
        who[n] = QString::fromLatin1(k.who);
        for (const Gift& g : k.gifts) {
            const bool purchase = QLatin1String(g.type) == QLatin1String("GNS");
            Cols more = g.more;
            if (purchase)
                more.push_back({"gns_link", fair});
            const long id = receipt(g.type, n, g.amount, g.date, more);
            if (purchase)
                insert("receipts_gns_items",
                       {{"Committee_id", c}, {"receipt_id", id}, {"Count", 1},
                        {"gns_item_id", insert("gns_items", {{"Committee_id", c}, {"gns_id", fair}, {"Description", "QUILT"},
                                                             {"Amount", money(g.amount)}})}});
        }
    }
    struct Report {
        const char* start;
        const char* end;
        const char* version;
    };
    for (const Report& p : {Report{"2006-07-01", "2006-09-30", "2003"}, Report{"2007-04-01", "2007-06-30", "2007"},
                            Report{"2007-10-01", "2007-12-31", "2007"}, Report{"2006-10-01", "2007-03-31", "2003"}}) {
        SCOPED_TRACE(p.start);
        const long r = addFlaggedReport(c, {{"report_year", QString(p.start).left(4).toInt()}, {"start_date", p.start},
                                            {"end_date", p.end}, {"form_version_Code", p.version}, {"schedule_code", "S"},
                                            {"Fundraiser_count", 0}});
        insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("0")},
                                       {"Begin_balance", money("0")}});
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        auto listed = [&](const char* table, const char* name, const char* amount) {
            QStringList out;
            for (auto rs = query(QString("SELECT %1, type_code, %2 FROM %3 WHERE report_id = ? AND is_prior <> 0")
                                     .arg(name, amount, table),
                                 {r});
                 !rs->eof(); rs->moveNext())
                out << who[long(rs->field(0).toLong())] + u'|' + rs->field(1).text() + u'|' +
                           rs->field(2).toCurrency().toString();
            out.sort();
            return out;
        };
        const QStringList paper = listed("\"2002_Report_Receipt\"", "original_name_id", "amount");

        EXPECT_EQ(paper, listed("report_receipt", "Original_Name_id", "Amount"));
        const std::map<QString, QStringList> expected{
            {"2006-07-01", {"CYCLE PASSER|GEN|60", "GOODS BUYER|GEN|60"}},
            {"2007-04-01", {"LENDER|GEN|5", "QV BEFORE AUGUST|GEN|40", "REFUNDED|GEN|25"}},
            {"2007-10-01", {"AWAY AFTER AUGUST|GEN|40"}},
            {"2006-10-01", {"STRADDLER|GEN|60"}},
        };
        EXPECT_EQ(paper, expected.at(p.start));
    }
}


// Three quarters on the 1998 forms, the second the first of a new cycle, interest of 12.34 paid in
// it and none in the third: the 1998 summary page counts it in the cycle's total expenditures of
// the third quarter, and both its columns end at one balance, as the filed summary records do;
// the new cycle opens both columns where the year ended. Every amount the page's totals count has
// a line of its own in both columns, so each column adds up: the cycle's amounts from before the
// program and the quarter's receipts from a not-for-profit organisation, from outside sources, at
// a fair and of a legal expense fund, a refund made and a contribution received in kind. Each
// report is held together with its file as the later forms are (PaperAndFile.h). The debts
// printed are the filed ones: a debt paid off in an earlier quarter, one deleted, one paid on a
// quarter's first day, one owed to the committee paid on a quarter's last day and one still
// owed. The aggregated contribution prints the total to date filed with it. The third quarter's
// small expenditure is printed by its payee, and filed so.
TEST_F(PaperAndFile, OnThe1998FormsTheCycleColumnEndsWhereThePeriodDoesOnPaperAndInTheFile)
{
    c = committee();
    const long ann = person("ANN", "SMALL"), bob = person("BOB", "LARGE"), debra = person("DEBRA", "OWES");
    const long carol = person("CAROL", "BUYER");
    const long bank = org("FIRST BANK", "FIN"), acme = org("ACME PRINTING", "ORG"), signs = org("BRIGHT SIGNS", "ORG");
    const long shop = org("GIFT SHOP", "ORG"), pac = org("ALDER PAC", "PAC"), charity = org("HELPING HANDS", "NFP");
    const long outside = org("OUTSIDE GROUP", "ORG");
    auto debt = [&](const char* type, long name, const char* begin, const char* end, const char* start,
                    const char* description, Cols more = {}) {
        Cols cols{{"Committee_id", c},          {"Name_ID", name},         {"type_code", type},
                  {"begin_balance", money(begin)}, {"End_balance", money(end)}, {"start_date", start},
                  {"Description", description}};
        merge(cols, std::move(more));
        return insert("debts", cols);
    };

    // The fourth quarter of 2024: Ann's small gift, a printer's old bill paid off, a sign maker's
    // bill deleted in December, and tables lent to Debra.
    receipt("GEN", ann, "20", "2024-11-10");
    const long oldBill = debt("BY", acme, "80", "0", "2024-10-01", "OLD BILL");
    expenditure("DEBT", acme, "80", "2024-11-15", {{"debt_link", oldBill}});
    debt("BY", signs, "30", "30", "2024-10-01", "GONE", {{"date_deleted", "2024-12-15"}});
    const long tables = debt("TO", debra, "60", "0", "2024-10-01", "TABLES LENT");
    const long firstDay = debt("BY", shop, "50", "0", "2024-12-01", "PAID ON THE FIRST DAY");

    // The first quarter of 2025: a loan with its interest, the shop's bill paid on the first day,
    // Debra's payment on the last, a new bill still owed, and a receipt of every kind the page
    // has no line of the first forms for.
    const long loan = receipt("LOAN", bank, "1000", "2025-01-05", {{"lender_id", bank}, {"lender_name", "FIRST BANK"}});
    expenditure("INTR", bank, "12.34", "2025-02-15", {{"receipt_link", loan}, {"Purpose", "INTEREST"}});
    expenditure("OPER", acme, "400", "2025-01-20");
    expenditure("DEBT", shop, "50", "2025-01-01", {{"debt_link", firstDay}});
    receipt("DEBT", debra, "60", "2025-03-31", {{"debt_link", tables}});
    const long owed = debt("BY", acme, "0", "100", "2025-02-01", "STILL OWED");
    insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", owed}, {"Name_ID", acme}, {"Amount", money("120")},
                                    {"trans_date", "2025-02-01"}, {"purpose_type_codes", "P"}, {"Description", "POSTERS"}});
    receipt("GEN", charity, "25", "2025-01-25");
    receipt("OUTS", outside, "30", "2025-02-05");
    receipt("LEFO", pac, "40", "2025-02-20");
    const long fair = insert("gns", {{"Committee_id", c}, {"Name_ID", org("TOWN HALL", "ORG")}, {"start_date", "2025-02-22"},
                                     {"end_date", "2025-02-22"}, {"Description", "WINTER FAIR"}});
    const long bought = receipt("GNS", carol, "15", "2025-02-22", {{"gns_link", fair}});
    insert("receipts_gns_items",
           {{"Committee_id", c}, {"receipt_id", bought}, {"Count", 1}, {"Amount", money("15")},
            {"gns_item_id", insert("gns_items", {{"Committee_id", c}, {"gns_id", fair}, {"Description", "QUILT SQUARE"},
                                                 {"Amount", money("15")}})}});
    expenditure("RFND", ann, "5", "2025-03-01", {{"Purpose", "REFUND"}});
    receipt("GEN", bob, "45", "2025-03-05", {{"payment_form", "KND"}, {"Description", "CHAIRS"}});

    // The second quarter: Ann's second gift, the printer's small job and a payment on the bill.
    receipt("GEN", ann, "60", "2025-04-10");
    expenditure("OPER", acme, "50", "2025-06-10");
    expenditure("DEBT", acme, "20", "2025-05-01", {{"debt_link", owed}});

    // Before the program the cycle of 2023 and 2024 received and spent on lines of every kind.
    const long q4 = quarter("QTR4", "FOURTH QUARTER", "2024-10-01", "2024-12-31", "1998", 0);
    insert("comm_report_summary",
           {{"Committee_id", c}, {"Report_id", q4}, {"Previous_balance", money("5000")}, {"Begin_balance", money("4000")},
            {"Rec_individual", money("1200")}, {"Rec_nfp_cont", money("10")}, {"Rec_outside_source", money("20")},
            {"Rec_gns_cont", money("30")}, {"Rec_legal_expense_other", money("40")}, {"Rec_exempt_sale", money("50")},
            {"Exp_operating", money("262.66")}, {"Exp_interest", money("12.34")}, {"Exp_refunds", money("15")},
            {"Exp_inkind", money("25")}, {"Exp_aggregated_non_media", money("35")}});
    const long q1 = quarter("QTR1", "FIRST QUARTER", "2025-01-01", "2025-03-31", "1998", q4);
    const long q2 = quarter("QTR2", "SECOND QUARTER", "2025-04-01", "2025-06-30", "1998", q1);
    for (long r : {q4, q1, q2})
        ASSERT_TRUE(rebuild(r)) << r << " " << twtest::describeBoxes(*boxes).toStdString();

    // A line of the printed summary page by its label: its two amounts, this period's first.
    auto line = [](const QStringList& paper, const char* label) {
        const QRegularExpression amounts(QStringLiteral(R"(-?[\d,]*\d\.\d\d)"));
        for (const QString& page : paper)
            for (const QString& text : page.normalized(QString::NormalizationForm_KC).split(u'\n'))
                if (text.trimmed().startsWith(QLatin1String(label) + QStringLiteral("  "))) {
                    QStringList out;
                    for (auto m = amounts.globalMatch(text); m.hasNext();)
                        out << m.next().captured(0);
                    return out.join(u'|');
                }
        return QString("no line");
    };
    std::map<long, Filed> reports;
    for (long r : {q4, q1, q2})
        reports[r] = printAndFile(r, QString("r%1").arg(r));
    struct Want {
        long report;
        const char* begin;
        const char* expenditures;
        const char* end;
        const char* filedInterest;   // the filed summaries' interest paid: this period|the cycle
        QStringList debts;           // the debts printed and filed
    };
    const Want want[] = {
        {q4, "5,000.00|4,000.00", "80.00|430.00", "4,940.00|4,940.00", "0.0000|12.3400",
         {"GONE", "OLD BILL", "PAID ON THE FIRST DAY", "TABLES LENT"}},
        {q1, "4,940.00|4,940.00", "512.34|512.34", "5,642.66|5,642.66", "12.3400|12.3400",
         {"PAID ON THE FIRST DAY", "STILL OWED", "TABLES LENT"}},
        {q2, "5,642.66|4,940.00", "70.00|582.34", "5,632.66|5,632.66", "0.0000|12.3400", {"STILL OWED"}},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.report);
        const auto& [paper, file] = reports[w.report];
        EXPECT_EQ(line(paper, "Beginning balance"), w.begin);
        EXPECT_EQ(line(paper, "Total expenditures"), w.expenditures);
        EXPECT_EQ(line(paper, "Ending balance"), w.end);
        QStringList begins, totals, ends, interest;
        for (const char* column : {"RP", "EC"}) {
            begins << shown(filed(file, column, 5));
            totals << shown(filed(file, column, 12));
            ends << shown(filed(file, column, 6));
            interest << filed(file, column, 29);
        }
        EXPECT_EQ(begins.join(u'|'), w.begin);
        EXPECT_EQ(totals.join(u'|'), w.expenditures);
        EXPECT_EQ(ends.join(u'|'), w.end);
        EXPECT_EQ(interest.join(u'|'), w.filedInterest);
        QStringList printed, filedDebts;
        const QString schedule = paper.filter("Debts and Obligations").join(u'\f');
        for (const char* d : {"OLD BILL", "GONE", "TABLES LENT", "PAID ON THE FIRST DAY", "STILL OWED"})
            if (schedule.contains(QLatin1String(d)))
                printed << d;
        for (const QStringList& r : file.records("DBT"))
            filedDebts << r.value(6);
        printed.sort();
        filedDebts.sort();
        EXPECT_EQ(printed, w.debts);
        EXPECT_EQ(filedDebts, w.debts);
    }
    // The lines the page adds for what its totals count: the cycle's amounts from before the
    // program on the fourth quarter, the first quarter's own beside them.
    for (const auto& [report, label, amounts] :
         {std::tuple{q4, "Exempt sales", "0.00|50.00"}, {q4, "Aggregated non-media expenditures", "0.00|35.00"},
          {q4, "Interest paid and other expenditures", "0.00|12.34"}, {q1, "Interest paid and other expenditures", "12.34|12.34"},
          {q1, "Contributions from not-for-profit organizations", "25.00|25.00"}, {q1, "Receipts from outside sources", "30.00|30.00"},
          {q1, "Legal expense and other receipts", "40.00|40.00"}, {q1, "Goods and services events", "15.00|15.00"},
          {q1, "Refunds of contributions", "5.00|5.00"}, {q1, "In-kind contributions made", "45.00|45.00"}})
        EXPECT_EQ(line(reports[report].paper, label), amounts) << report << " " << label;
    // Ann's gift of the fourth quarter, in aggregate, with the total to date the file carries.
    const QString contributions = reports[q4].paper.filter("Contributions Received").join(u'\f');
    EXPECT_TRUE(contributions.contains(QRegularExpression(QStringLiteral("Total to date\\s*\\n.*\\s20\\.00\\s*$"),
                                                          QRegularExpression::MultilineOption)))
        << contributions.toStdString();
    // The small expenditure of 2025, printed by its payee, is filed by its payee.
    const auto& [paper, file] = reports[q2];
    EXPECT_TRUE(paper.join(u'\f').contains("ACME PRINTING")) << paper.join(u'\f').toStdString();
    QStringList expenditures;
    for (const QStringList& r : file.records("EXP"))
        expenditures << QStringList{r.value(3), r.value(11), r.value(36)}.join(u'|');
    expenditures.sort();
    EXPECT_EQ(expenditures, (QStringList{"ACME PRINTING|20.0000|0", "ACME PRINTING|50.0000|0"}));
}
}

// The bounds of the rules the print tables and the snapshot share, each held on paper and in the
// file: gifts from another state the day before 08/19/2007 and on it, a payee's expenditures of
// 12/15/2006 and of 01/01/2007, a debt that an older book marks deleted on a period's first day
// beside one deleted the day before (whole days, as the book stores them).

// On a report of the third quarter of 2007, a gift of 25.00 from an individual in another state
// dated 08/18/2007 is itemised and one dated 08/19/2007 is listed in aggregate: in the print
// tables, on the printed schedules, in the snapshot and in the file's flag.
TEST_F(PaperAndFile, AGiftFromAnotherStateIsListedInAggregateFrom08192007)
{
    c = committeeOf2006("FRIENDS OF ELM", "CNC-000780-S-001");
    const long early = receipt("GEN", person("AWAY", "EARLY", "NY"), "25", "2007-08-18");
    const long late = receipt("GEN", person("AWAY", "LATE", "NY"), "25", "2007-08-19");
    const long r = quarter("QTR3", "THIRD QUARTER", "2007-07-01", "2007-09-30", "2007", 0);
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("1000")},
                                   {"Begin_balance", money("1000")}});
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(r, "away");

    auto listed = [&](const char* sql, long id) { return query(QString::fromLatin1(sql), {r, id})->field(0).text(); };
    for (const auto& [id, form, aggregate] : {std::tuple{early, "1210", "False"}, std::tuple{late, "1205", "True"}}) {
        SCOPED_TRACE(id == early ? "08/18/2007" : "08/19/2007");
        EXPECT_EQ(listed("SELECT form_number FROM \"2002_Report_Receipt\" WHERE report_id = ? AND original_id = ?", id), form);
        EXPECT_EQ(listed("SELECT is_aggregate FROM report_receipt WHERE Report_id = ? AND original_id = ?", id), aggregate);
    }
    // The page: the gift of 08/18/2007 by its contributor with its total to date, the other among
    // the aggregated contributions, without its contributor.
    EXPECT_EQ(printedEntries(f.paper, "KDF-1210"), QStringList{"AWAY EARLY|08/18/2007|25.00|25.00"});
    const QString inAggregate = twtest::formPages(f.paper, "KDF-1205").join(u'\f');
    EXPECT_TRUE(inAggregate.contains(QRegularExpression(QStringLiteral("08/19/2007\\s+25\\.00")))) << inAggregate.toStdString();
    EXPECT_FALSE(inAggregate.contains("08/18/2007")) << inAggregate.toStdString();
    EXPECT_FALSE(f.paper.join(u'\f').contains("AWAY LATE"));
    // The file: contributor, day, flag listed in aggregate.
    QStringList filed;
    for (const QStringList& rec : f.file.records("REC"))
        filed << QStringList{rec.value(3), rec.value(13), rec.value(8)}.join(u'|');
    filed.sort();
    EXPECT_EQ(filed, (QStringList{"AWAY EARLY|08/18/2007|0", "Aggregated Individual Contribution|08/19/2007|1"}));
}

// A payee paid on 12/15/2006 and on 01/01/2007, in a report from 10/01/2006 to 03/31/2007: the
// first row shows the cycle's total (from 01/01/2003 to the report's end), the second the total of
// the election period that began with the election of 11/07/2006, on paper and in the file.
TEST_F(PaperAndFile, AnExpenditureOfTheFirstDayOf2007ShowsTheElectionPeriodsSumToDate)
{
    c = committeeOf2006("FRIENDS OF ELM", "CNC-000780-S-001");
    const long acme = org("ACME PRINTING", "ORG");
    expenditure("OPER", acme, "100", "2005-06-01");
    const long before = expenditure("OPER", acme, "200", "2006-12-15");
    const long first = expenditure("OPER", acme, "300", "2007-01-01");
    const long r = quarter("QTR4", "FOURTH QUARTER", "2006-10-01", "2007-03-31", "2003", 0);
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("1000")},
                                   {"Begin_balance", money("1000")}});
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(r, "spent");

    for (const auto& [expenditure, sum] : {std::pair{before, "600"}, std::pair{first, "500"}}) {
        EXPECT_EQ(query("SELECT sum_to_date FROM \"2002_Report_Expenditure\" WHERE report_id = ? AND original_id = ?",
                        {r, expenditure})
                      ->field(0)
                      .toCurrency()
                      .toString(),
                  sum);
        EXPECT_EQ(query("SELECT sum_to_date FROM report_expenditure WHERE Report_id = ? AND original_id = ?", {r, expenditure})
                      ->field(0)
                      .toCurrency()
                      .toString(),
                  sum);
    }
    EXPECT_EQ(printedEntries(f.paper, "KDF-1310"),
              (QStringList{"ACME PRINTING|12/15/2006|200.00|600.00", "ACME PRINTING|01/01/2007|300.00|500.00"}));
    QStringList filed;
    for (const QStringList& rec : f.file.records("EXP"))
        filed << QStringList{rec.value(3), rec.value(10), rec.value(11), rec.value(12)}.join(u'|');
    EXPECT_EQ(filed, (QStringList{"ACME PRINTING|12/15/2006|200.0000|600.0000", "ACME PRINTING|01/01/2007|300.0000|500.0000"}));
}

// Two debts owed by the committee that an older book marks deleted, one on the quarter's first
// day and one the day before, both stored as whole days: on every form the quarter lists the
// first and owes it, on paper and in the file, and leaves the other out of both.
TEST_F(PaperAndFile, ADebtDeletedOnThePeriodsFirstDayIsListedAndOneDeletedTheDayBeforeIsNot)
{
    c = committee();
    insert("debts", {{"Committee_id", c}, {"Name_ID", org("FIRST DAY PRINTING", "ORG")}, {"type_code", "BY"},
                     {"begin_balance", money("100")}, {"End_balance", money("100")}, {"start_date", "2024-06-01"},
                     {"Description", "DELETED ON THE FIRST DAY"}, {"date_deleted", "2025-01-01"}});
    insert("debts", {{"Committee_id", c}, {"Name_ID", org("DAY BEFORE SIGNS", "ORG")}, {"type_code", "BY"},
                     {"begin_balance", money("40")}, {"End_balance", money("40")}, {"start_date", "2024-06-01"},
                     {"Description", "DELETED THE DAY BEFORE"}, {"date_deleted", "2024-12-31"}});
    for (const char* version : {"2007", "2003", "1998"}) {
        SCOPED_TRACE(version);
        const long r = quarter("QTR1", "FIRST QUARTER", "2025-01-01", "2025-03-31", version, 0);
        insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("1000")},
                                       {"Begin_balance", money("1000")}});
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(r, QStringLiteral("deleted") + version);

        const QString schedule = (QLatin1String(version) == QLatin1String("1998") ? f.paper.filter("Debts and Obligations")
                                                                                    : twtest::formPages(f.paper, "KDF-1610"))
                                     .join(u'\f');
        EXPECT_TRUE(schedule.contains("FIRST DAY PRINTING") && schedule.contains("DELETED ON THE FIRST DAY"))
            << schedule.toStdString();
        EXPECT_FALSE(f.paper.join(u'\f').contains("DAY BEFORE SIGNS"));
        QStringList debts;
        for (const QStringList& rec : f.file.records("DBT"))
            debts << QStringList{rec.value(3), rec.value(6), rec.value(10)}.join(u'|');
        EXPECT_EQ(debts, QStringList{"FIRST DAY PRINTING|DELETED ON THE FIRST DAY|100.0000"});
        EXPECT_EQ(filed(f.file, "RP", 34), "100.0000") << "the debts owed by the committee";
    }
}

// A referendum committee organised on 07/01/2025 for the vote of 11/04/2025: its election cycle, as
// the sums to date bound it, reaches back a hundred years before the vote, but its activity in the
// cycle begins with its organisation. The page and the file both say the cycle began in 2025.
TEST_F(PaperAndFile, AReferendumCommitteesCycleBeganTheYearItWasOrganisedOnPaperAndInTheFile)
{
    c = addCommittee({{"Comm_name", "ALDER WATER FUTURE"}, {"comm_type_code", "REF"}, {"comm_level_code", "M"},
                      {"tav_id", "REF-000901-M-001"}, {"org_date", "2025-07-01"}, {"ref_date", "2025-11-04"},
                      {"Name_ID", addName("ALDER WATER FUTURE", true)}});
    addAccount(c, "CHK1");
    chooseCommittee(c);
    receipt("GEN", person("ANN", "VOTER"), "120", "2025-10-24");
    expenditure("OPER", org("ALDER PRINT SHOP", "ORG"), "45", "2025-10-30");
    const long r = quarter("PRE", "PRE-ELECTION", "2025-10-21", "2025-11-07", "2007", 0, {{"schedule_code", "M"}});
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", r}, {"Previous_balance", money("0")},
                                   {"Begin_balance", money("0")}});
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(r, "referendum");

    const QStringList summaries = twtest::formPages(f.paper, "KDF-1100");
    ASSERT_FALSE(summaries.isEmpty());
    // The year under its label: the first text below it, in the label's column.
    const QStringList lines = summaries.front().split(u'\n');
    QString began;
    for (qsizetype i = 0; i < lines.size() && began.isEmpty(); ++i) {
        const qsizetype at = lines[i].indexOf(QStringLiteral("Election cycle began"));
        for (qsizetype k = i + 1; at >= 0 && k < lines.size() && began.isEmpty(); ++k)
            began = lines[k].mid(at, 20).trimmed();
    }
    EXPECT_EQ(began, "2025") << summaries.front().left(600).toStdString();
    ASSERT_EQ(f.file.records("SUM").size(), 2u);
    for (const QStringList& sum : f.file.records("SUM"))
        EXPECT_EQ(sum.value(3), "2025") << sum.join(u'|').toStdString();
}

// A loan's rows show what it still owes at the end of their own day, by the rule of the loans
// still owed (forgiven, repaid and refunds paid on it, a repayment that came back not counted):
// a 300.00 loan with a refund of 25.00 paid on it and then a repayment of 50.00 shows
// 225.00 on the repayment, as KDF-1430, the summary's loans outstanding and the file do. The same
// holds for a forgiveness after a refund, for a refund received that names the loan (no repayment of
// it), and for two repayments, each with the balance of its own day, on every layout. A repayment
// the lender sent part of back counts at what is left of it: 400.00 lent, 150.00 repaid, 50.00 of
// that sent back and 100.00 repaid leave 200.00. A repayment that names a general contribution
// (as a book written by another road may hold) shows nothing owed, as no loan still owed counts it.
TEST_F(PaperAndFile, ALoansRowsShowWhatItStillOwesAtTheEndOfTheirDayOnEverySchedule)
{
    c = committee();
    struct Entry {
        const char* table;
        const char* type;
        const char* amount;
        const char* date;
        int refunds = -1;   // a refund received of the loan's entry at that place (its repayment)
    };
    struct Loan {
        const char* lender;
        const char* amount;
        const char* date;
        std::vector<Entry> entries;
        QStringList repaid;     // the repayments' rows: "day|amount|balance", as the page shows them
        QStringList forgiven;   // the forgiveness' rows
        const char* owed;       // on KDF-1430; nullptr: not listed
        const char* as = "LOAN";   // what the books keep the receipt as (another road wrote it)
    };
    const Loan loans[] = {
        {"LOU LENDER", "300", "2025-01-20",
         {{"expenditures", "RFND", "25", "2025-02-15"}, {"expenditures", "LNRP", "50", "2025-03-01"}},
         {"03/01/2025|50.00|225.00"}, {}, "225.00"},
        {"ANN BORROW", "500", "2025-01-10",
         {{"expenditures", "RFND", "30", "2025-01-25"}, {"receipts", "FRLN", "100", "2025-03-10"}},
         {}, {"03/10/2025|100.00|370.00"}, "370.00"},
        {"TWO PAYMENTS", "200", "2025-01-12",
         {{"expenditures", "LNRP", "50", "2025-02-01"}, {"expenditures", "LNRP", "30", "2025-03-01"}},
         {"02/01/2025|50.00|150.00", "03/01/2025|30.00|120.00"}, {}, "120.00"},
        // 50.00 of the first repayment sent back by the lender: it paid 100.00 of the loan.
        {"PART REFUND", "400", "2025-01-05",
         {{"expenditures", "LNRP", "150", "2025-02-01"}, {"receipts", "RFND", "50", "2025-02-15", 0},
          {"expenditures", "LNRP", "100", "2025-03-01"}},
         {"02/01/2025|150.00|250.00", "03/01/2025|100.00|200.00"}, {}, "200.00"},
        // A repayment that names a general contribution: no loan, so nothing is owed on it.
        {"GINA GIFT", "1000", "2025-01-08", {{"expenditures", "LNRP", "100", "2025-02-10"}},
         {"02/10/2025|100.00|0.00"}, {}, nullptr, "GEN"},
    };
    QStringList repaid, forgiven, owed;
    for (const Loan& l : loans) {
        const QStringList name = QString::fromLatin1(l.lender).split(u' ');
        const long lender = person(name[0].toLatin1().constData(), name[1].toLatin1().constData());
        const bool isLoan = QLatin1String(l.as) == QLatin1String("LOAN");
        const long loan = receipt(l.as, lender, l.amount, l.date,
                                  isLoan ? Cols{{"lender_id", lender}, {"lender_name", l.lender}} : Cols{});
        std::vector<long> booked;
        for (const Entry& e : l.entries) {
            Cols link{{"receipt_link", loan}};
            if (e.refunds >= 0)
                link = {{"expenditure_link", booked.at(size_t(e.refunds))},
                        {"original_amount", money(l.entries.at(size_t(e.refunds)).amount)}};
            else if (QLatin1String(e.type) == QLatin1String("RFND"))
                link.push_back({"original_amount", money(l.amount)});
            if (QLatin1String(e.type) == QLatin1String("FRLN"))
                merge(link, {{"payment_form", Value()}, {"Account_Code", Value()}});
            booked.push_back(book(e.table, e.type, lender, e.amount, e.date, link));
        }
        repaid << l.repaid;
        forgiven << l.forgiven;
        if (l.owed)
            owed << QString::fromLatin1(l.owed);
    }
    repaid.sort();
    forgiven.sort();
    owed.sort();
    for (const char* version : {"2007", "2003", "1998"}) {
        SCOPED_TRACE(version);
        const long r = firstQuarterOf2025(version);
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(r, QStringLiteral("loanrows") + version);
        const auto layout = FormVersionCode::OfStored(QLatin1String(version));

        // On paper: each row's balance beside its day and amount.
        if (layout == FormVersionCode::Forms1998) {
            EXPECT_EQ(twtest::printedRowFigures(f.paper, layout, "Loan Repayments"), repaid);
        } else {
            EXPECT_EQ(twtest::printedRowFigures(f.paper, layout, "KDF-1420"), repaid);
            EXPECT_EQ(twtest::printedRowFigures(f.paper, layout, "KDF-1440"), forgiven);
            EXPECT_EQ(printedOwedLoans(f.paper, layout), owed);
            const char* loansLine = layout == FormVersionCode::Forms2007 ? "24" : "22";
            const auto lines = twtest::summaryLines(f.paper);
            EXPECT_EQ(lines.count(loansLine) ? lines.at(loansLine).front() : QString(), "915.00");
        }
        // In the file: the repayments' and the forgiveness' balances, and the loans still owed.
        QStringList filedRepaid, filedForgiven;
        for (const QStringList& rec : f.file.records("EXP"))
            if (rec.value(5) == u"LNRP")
                filedRepaid << QStringList{rec.value(10), shown(rec.value(11)), shown(rec.value(22))}.join(u'|');
        for (const QStringList& rec : f.file.records("REC"))
            if (rec.value(5) == u"FRLN")
                filedForgiven << QStringList{rec.value(13), shown(rec.value(14)), shown(rec.value(26))}.join(u'|');
        filedRepaid.sort();
        filedForgiven.sort();
        EXPECT_EQ(filedRepaid, repaid);
        EXPECT_EQ(filedForgiven, forgiven);
        EXPECT_EQ(filed(f.file, "RP", 33), "915.0000");
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// A stored loan made a general contribution in its window and saved: one that its repayment or its
// forgiveness names is refused with a box that says why, stays the loan it was in the books, and
// prints and files its rows' balances as the loans still owed it is listed among (900.00 on the
// repayment of a 1,000.00 loan, 300.00 on the forgiveness of a 500.00 one, 1,200.00 on line 24);
// one that nothing names is saved as the contribution it was made.
TEST_F(PaperAndFile, ALoanThatItsRepaymentOrForgivenessNamesStaysALoanWhenItsTypeIsChanged)
{
    c = committee();
    modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
    const long checking = long(scalar("SELECT unique_id FROM comm_account WHERE committee_id = ? AND account_code = 'CHK1'",
                                      {c})
                                   .toLong());
    struct Case {
        const char* first;
        const char* last;
        const char* amount;
        const char* named;      // what names the loan ("LNRP", "FRLN"), nullptr nothing
        const char* row;        // that row on paper: "day|amount|balance"
        const char* owed;       // on KDF-1430; nullptr: not listed
    };
    const Case cases[] = {
        {"LOU", "LENDER", "1000", "LNRP", "02/10/2025|100.00|900.00", "900.00"},
        {"ANN", "BORROW", "500", "FRLN", "02/20/2025|200.00|300.00", "300.00"},
        {"NED", "NOBODY", "300", nullptr, nullptr, nullptr},
    };
    QStringList repaid, forgiven, owed;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first);
        const QString lenderName = QStringLiteral("%1 %2").arg(QLatin1String(k.first), QLatin1String(k.last));
        const long lender = person(k.first, k.last);
        const long loan = receipt("LOAN", lender, k.amount, "2025-01-15",
                                  {{"lender_id", lender}, {"lender_name", lenderName}, {"account_link", checking},
                                   {"Date_effective", "2020-01-01"}, {"date_last_modified", "2025-01-15 10:00:00"}});
        if (k.named && QLatin1String(k.named) == QLatin1String("LNRP")) {
            expenditure("LNRP", lender, "100", "2025-02-10", {{"receipt_link", loan}});
            repaid << QString::fromLatin1(k.row);
        } else if (k.named) {
            receipt("FRLN", lender, "200", "2025-02-20",
                    {{"receipt_link", loan}, {"payment_form", Value()}, {"Account_Code", Value()}});
            forgiven << QString::fromLatin1(k.row);
        }
        if (k.owed)
            owed << QString::fromLatin1(k.owed);
        const QString modified = scalar("SELECT date_last_modified FROM receipts WHERE unique_id = ?", {loan}).text();

        boxes->clear();
        drive::nested(*dialogs, "frmReceipt",
                      [&](QDialog& d) {
                          drive::showActive(&d);
                          drive::choose(drive::child<QComboBox>(&d, "cboType"), "GENERAL CONTRIBUTION");
                          drive::click(drive::child<QPushButton>(&d, "cmdAddClose"));
                          if (!k.named) {
                              EXPECT_FALSE(d.isVisible()) << twtest::describeBoxes(*boxes).toStdString();
                              EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
                              return;
                          }
                          EXPECT_TRUE(d.isVisible()) << "the change was saved";
                          ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
                          EXPECT_EQ(boxes->shown[0].title, "Type Change Cancelled");
                          EXPECT_EQ(boxes->shown[0].text, "There are links to this Loan from repayments or forgiven loans. "
                                                          "\r\nThe receipt type will NOT be changed.");
                          if (d.isVisible())
                              drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
                      },
                      [&] {
                          tw::windows().open("frmReceipt", {{"ReceiptID", qlonglong(loan)}, {"Mode", 2}, {"CommitteeID", qlonglong(c)}},
                                             nullptr);
                      });
        // Refused, nothing of it is stored.
        const tw::db::RecordsetPtr stored =
            query("SELECT type_code, date_last_modified, lender_name FROM receipts WHERE unique_id = ?", {loan});
        EXPECT_EQ(stored->field(0).text(), k.named ? "LOAN" : "GEN");
        if (k.named) {
            EXPECT_EQ(stored->field(1).text(), modified);
            EXPECT_EQ(stored->field(2).text(), lenderName);
        }
    }
    boxes->clear();
    const long r = firstQuarterOf2025("2007");
    ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(r, "loantype");
    const auto layout = FormVersionCode::Forms2007;
    EXPECT_EQ(twtest::printedRowFigures(f.paper, layout, "KDF-1420"), repaid);
    EXPECT_EQ(twtest::printedRowFigures(f.paper, layout, "KDF-1440"), forgiven);
    owed.sort();
    EXPECT_EQ(printedOwedLoans(f.paper, layout), owed);
    const auto lines = twtest::summaryLines(f.paper);
    EXPECT_EQ(lines.count("24") ? lines.at("24").front() : QString(), "1,200.00");
    QStringList filedRows;
    for (const QStringList& rec : f.file.records("EXP"))
        if (rec.value(5) == u"LNRP")
            filedRows << QStringList{rec.value(10), shown(rec.value(11)), shown(rec.value(22))}.join(u'|');
    for (const QStringList& rec : f.file.records("REC"))
        if (rec.value(5) == u"FRLN")
            filedRows << QStringList{rec.value(13), shown(rec.value(14)), shown(rec.value(26))}.join(u'|');
    EXPECT_EQ(filedRows, repaid + forgiven);
    EXPECT_EQ(filed(f.file, "RP", 33), "1200.0000");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// The exempt sales' total to date counts, of a report and its amendments, the latest amendment,
// and a report of another kind over the same dates as a report of its own: a fourth quarter of
// 2024 that raised 1,000.00, its amendment 2,000.00, an independent-expenditure report over the
// same dates, and four plans of the first quarter of 2025 raising 170.00, with an
// independent-expenditure report over its dates too: each plan's total to date is 2,170.00 on
// KDF-1265, in the snapshot and in the file.
TEST_F(PaperAndFile, AnExemptSalesTotalToDateCountsTheLatestAmendmentOfEachReportOnPaperAndInTheFile)
{
    // Four-year cycles to 2026: the fourth quarter of 2024 and the first of 2025 are of one cycle.
    c = addCommittee({{"Comm_name", "FRIENDS OF ROWAN"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                      {"tav_id", "CNC-000781-S-001"}, {"election_cycle_length", 4}, {"last_election_year", 2026},
                      {"org_date", "2000-01-01"}, {"Name_ID", addName("FRIENDS OF ROWAN", true)}});
    addAccount(c, "CHK1");
    chooseCommittee(c);
    auto plan = [&](const char* description, const char* submitted) {
        return insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", description}, {"Account_Code", "CHK1"},
                                       {"start_date", "2024-10-10"}, {"end_date", "2025-03-10"}, {"submit_date", submitted}});
    };
    auto reported = [&](long report, long sale, int items, const char* raised) {
        insert("comm_report_exempt_sale", {{"Report_id", report}, {"Committee_id", c}, {"exempt_sale_id", sale},
                                           {"Total_items", items}, {"Total_raised", money(raised)}});
    };
    const long fair = plan("FALL FAIR", "2024-09-01");
    const long q4 = quarter("QTR4", "FOURTH QUARTER", "2024-10-01", "2024-12-31", "2007", 0);
    reported(q4, fair, 10, "1000");
    const long q4a = quarter("QTR4", "FOURTH QUARTER", "2024-10-01", "2024-12-31", "2007", 0, {{"amendment_sequence", 1}});
    exec("UPDATE comm_report_new SET Group_id = ? WHERE unique_id = ?", {q4, q4a});
    reported(q4a, fair, 20, "2000");
    quarter("CIX", "INDEPENDENT EXPENDITURE", "2024-10-01", "2024-12-31", "2007", 0);
    const long q1 = quarter("QTR1", "FIRST QUARTER", "2025-01-01", "2025-03-31", "2007", q4a);
    insert("comm_report_summary", {{"Committee_id", c}, {"Report_id", q1}, {"Previous_balance", money("500")},
                                   {"Begin_balance", money("500")}});
    quarter("CIX", "INDEPENDENT EXPENDITURE", "2025-01-01", "2025-03-31", "2007", 0);
    const char* raised[] = {"10", "20", "40", "100"};
    const char* plans[] = {"BAKE SALE", "BOOK SALE", "CAR WASH", "RAFFLE"};
    QStringList expected;
    for (int k = 0; k < 4; ++k) {
        reported(q1, plan(plans[k], QString("2024-12-0%1").arg(k + 1).toLatin1().constData()), k + 1, raised[k]);
        expected << QStringLiteral("%1|%2|2,170.00").arg(QLatin1String(plans[k]), shown(QString::fromLatin1(raised[k])));
    }
    ASSERT_TRUE(rebuild(q1)) << twtest::describeBoxes(*boxes).toStdString();
    const Filed f = printAndFile(q1, "exemptsales");

    EXPECT_EQ(twtest::printedRowFigures(f.paper, FormVersionCode::Forms2007, "KDF-1265"), expected);
    QStringList filedSales;
    for (const QStringList& rec : f.file.records("EXS"))
        filedSales << QStringList{rec.value(3), shown(rec.value(6)), shown(rec.value(7))}.join(u'|');
    filedSales.sort();
    EXPECT_EQ(filedSales, expected);
    for (const char* table : {"report_exempt_sale", "\"2002_Report_Exempt_Sale\""})
        EXPECT_EQ(query(QString("SELECT DISTINCT sum_to_date FROM %1 WHERE report_id = ?").arg(table), {q1})->field(0).toDouble(),
                  2170.0)
            << table;
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

// Debts that older books kept without a balance are listed while their books owe: a printer's
// bill of 300.00 with 80.00 incurred and 120.00 paid in the quarter (260.00), a sign maker's jobs
// of 150.00 before the quarter less 40.00 paid (110.00, nothing in the quarter), a bill of 200.00
// paid off after the quarter's end (200.00 at its end), and 75.00 owed to the committee of which
// 25.00 came in (50.00); a bill of 100.00 paid off before the quarter is not listed. On every form,
// on paper and in the file, each with its balance at the quarter's end.
TEST_F(PaperAndFile, DebtsKeptWithoutABalanceAreListedWhileTheirBooksOweOnPaperAndInTheFile)
{
    c = committee();
    struct Debt {
        const char* creditor;
        const char* type;
        const char* description;
        const char* begin;
        std::vector<std::pair<const char*, const char*>> incurred;   // amount, day
        std::vector<std::pair<const char*, const char*>> paid;
        const char* owed;   // at the quarter's end; nullptr: not listed
    };
    const Debt debts[] = {
        {"ACME PRINTING", "BY", "PRINTING BILL", "300", {{"80", "2025-02-10"}}, {{"120", "2025-03-01"}}, "260.00"},
        {"BRIGHT SIGNS", "BY", "YARD SIGNS", "0", {{"150", "2024-11-10"}}, {{"40", "2024-12-01"}}, "110.00"},
        {"CORNER HALL", "BY", "HALL RENT", "200", {}, {{"200", "2025-04-10"}}, "200.00"},
        {"DEBRA OWES", "TO", "LOANED TABLES", "75", {}, {{"25", "2025-02-20"}}, "50.00"},
        {"EARLY PAID", "BY", "OLD INVOICE", "100", {}, {{"100", "2024-12-15"}}, nullptr},
    };
    QStringList listed;
    for (const Debt& d : debts) {
        const long who = org(d.creditor, "ORG");
        const long debt = insert("debts", {{"Committee_id", c}, {"Name_ID", who}, {"type_code", d.type},
                                           {"begin_balance", money(d.begin)}, {"End_balance", Value()},
                                           {"start_date", "2024-06-01"}, {"Description", d.description}});
        for (const auto& [amount, day] : d.incurred)
            insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", debt}, {"Name_ID", who}, {"Amount", money(amount)},
                                            {"trans_date", day}, {"purpose_type_codes", "P"}, {"Description", "WORK"}});
        for (const auto& [amount, day] : d.paid)
            book(QLatin1String(d.type) == QLatin1String("TO") ? "receipts" : "expenditures", "DEBT", who, amount, day,
                 {{"debt_link", debt}});
        if (d.owed)
            listed << QStringList{d.type, d.creditor, d.description, d.owed}.join(u'|');
    }
    listed.sort();
    for (const auto& [version, byLine, toLine] : {std::tuple{"2007", "25", "26"}, {"2003", "23", "24"}, {"1998", "", ""}}) {
        SCOPED_TRACE(version);
        const long r = firstQuarterOf2025(version);
        ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
        const Filed f = printAndFile(r, QStringLiteral("unkept") + version);

        QStringList filedDebts;
        for (const QStringList& rec : f.file.records("DBT"))
            filedDebts << QStringList{rec.value(5), rec.value(3), rec.value(6), shown(rec.value(10))}.join(u'|');
        filedDebts.sort();
        EXPECT_EQ(filedDebts, listed);
        const QString paper = f.paper.join(u'\f');
        EXPECT_FALSE(paper.contains("EARLY PAID"));
        for (const Debt& d : debts)
            if (d.owed) {
                EXPECT_TRUE(paper.contains(QLatin1String(d.description))) << d.description;
            }
        if (*byLine) {
            const auto lines = twtest::summaryLines(f.paper);
            EXPECT_EQ(lines.count(byLine) ? lines.at(byLine).front() : QString(), "570.00");
            EXPECT_EQ(lines.count(toLine) ? lines.at(toLine).front() : QString(), "50.00");
        }
        EXPECT_EQ(filed(f.file, "RP", 34), "570.0000");
        EXPECT_EQ(filed(f.file, "RP", 35), "50.0000");
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}


// ---- the sheets of the debt schedules ----

// What each printed sheet of a debt schedule shows: each line's debt (its description) with the
// outstanding balance printed on it ("" none), the sheet's "Total this page" and "Total of this
// schedule" ("" where the sheet has none).
struct DebtSheet {
    std::vector<std::pair<QString, QString>> lines;
    QString pageTotal, scheduleTotal;
};
std::vector<DebtSheet> debtSheets(const QStringList& paper, const char* form)
{
    std::vector<DebtSheet> out;
    for (const QString& page : twtest::formPages(paper, QString::fromLatin1(form))) {
        DebtSheet s;
        const QStringList debts = underEach(page, QStringLiteral("Description"), false),
                          balances = underEach(page, QStringLiteral("Outstanding balance"), true);
        EXPECT_EQ(debts.size(), balances.size()) << page.toStdString();
        for (qsizetype k = 0; k < debts.size(); ++k)
            s.lines.emplace_back(debts[k], balances.value(k));
        s.pageTotal = underEach(page, QStringLiteral("Total this page"), true).value(0);
        s.scheduleTotal = underEach(page, QStringLiteral("Total of this schedule"), true).value(0);
        out.push_back(s);
    }
    return out;
}

// Two quarters of many creditors, each on the 2007 and the 2003 forms: a printer's accounts, owed
// by the committee and to it, whose second item was bought elsewhere (another payee, whose name
// sorts after every other creditor's: an account's printed rows are those of its own purchases
// and, after the other creditors', the one from elsewhere), with enough items to run over eight
// sheets; and seven items of one day of a sign maker, owed by the committee and to it, which fold
// into two rows of one day. On every sheet
// of KDF-1610 and KDF-1620 the "Total this page" is the balances the sheet shows; each debt's
// balance is printed once, on the last sheet that prints the debt; the sheets add up to the
// schedule's total, the print tables' and the summary's. The paper and the file agree as for any
// report.
TEST_F(PaperAndFile, EachDebtsBalancePrintsOnItsLastSheetAndEachSheetTotalsTheBalancesItShows)
{
    c = committee();
    struct Items {
        const char* payee;   // nullptr: the creditor
        const char* amount;
        const char* first;   // the first item's day
        int count;           // items on the days from `first` on (on `first` alone: `oneDay`)
        bool oneDay;
    };
    struct Owed {
        const char* type;
        const char* creditor;
        const char* begin;
        std::vector<Items> items;
    };
    struct Book {
        const char* name;
        std::vector<Owed> debts;
        const char* owedBy;   // the schedules' totals
        const char* owedTo;
    };
    const std::vector<Owed> tenOthers = [] {
        static const char* const names[] = {"BAKER", "CARTER", "DELTA", "EAGLE", "FALCON",
                                            "GARNET", "HARBOR", "IVORY", "JUNIPER", "KESTREL"};
        static const char* const begins[] = {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
        std::vector<Owed> out;
        for (int n = 0; n < 10; ++n)
            out.push_back({"BY", names[n], begins[n], {{nullptr, "5", "2025-03-02", 1, false}}});
        return out;
    }();
    std::vector<Owed> elsewhere{{"BY", "ACME PRINTING", "100", {{nullptr, "1", "2025-01-05", 1, false},
                                                                {"ZENITH SUPPLY", "2", "2025-01-06", 1, false},
                                                                {nullptr, "3", "2025-02-01", 30, false}}},
                                {"TO", "ACME PRINTING", "50", {{nullptr, "1", "2025-01-05", 1, false},
                                                               {"ZENITH SUPPLY", "2", "2025-01-06", 1, false},
                                                               {nullptr, "3", "2025-02-01", 10, false}}},
                                {"TO", "BAKER", "10", {{nullptr, "5", "2025-03-02", 1, false}}},
                                {"TO", "CARTER", "20", {{nullptr, "5", "2025-03-02", 1, false}}},
                                {"TO", "DELTA", "30", {{nullptr, "5", "2025-03-02", 1, false}}}};
    elsewhere.insert(elsewhere.end(), tenOthers.begin(), tenOthers.end());
    const std::vector<Book> books{
        // Owed by the committee: 193.00 to the printer (100.00 + 1.00 + 2.00 + 90.00) and 600.00 to the
        // others; owed to it: 83.00 by the printer (50.00 + 1.00 + 2.00 + 30.00) and 75.00 by the others.
        {"elsewhere", elsewhere, "793.00", "158.00"},
        {"one day",
         {{"BY", "ALPHA", "10", {{nullptr, "3", "2025-02-10", 1, false}}},
          {"BY", "BRAVO", "140", {{nullptr, "3", "2025-02-10", 7, true}}},
          {"BY", "CHARLIE", "30", {{nullptr, "3", "2025-02-11", 1, false}}},
          {"BY", "DELTA", "40", {{nullptr, "3", "2025-02-12", 2, false}}},
          {"TO", "AARON", "7", {{nullptr, "3", "2025-02-09", 1, false}}},
          {"TO", "ABLE", "27", {{nullptr, "3", "2025-02-09", 1, false}}},
          {"TO", "ALPHA", "37", {{nullptr, "3", "2025-02-10", 1, false}}},
          {"TO", "BRAVO", "139", {{nullptr, "3", "2025-02-10", 7, true}}}},
         "253.00", "240.00"},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.name);
        exec("DELETE FROM debts_incurred_items");
        exec("DELETE FROM debts");
        for (const Owed& o : book.debts) {
            const QString creditor = QStringLiteral("%1 %2").arg(QLatin1String(o.creditor), QLatin1String(o.type));
            const long who = org(qPrintable(creditor), "ORG");
            const long debt = insert("debts", {{"Committee_id", c}, {"Name_ID", who}, {"type_code", o.type},
                                               {"begin_balance", money(o.begin)}, {"start_date", "2024-06-01"},
                                               {"Description", "OWED " + creditor}});
            for (const Items& it : o.items) {
                const long payee = it.payee ? org(it.payee, "ORG") : who;
                for (int k = 0; k < it.count; ++k)
                    insert("debts_incurred_items",
                           {{"Committee_id", c}, {"debt_id", debt}, {"Name_ID", payee}, {"Amount", money(it.amount)},
                            {"trans_date", QDate::fromString(it.first, Qt::ISODate).addDays(it.oneDay ? 0 : k).toString(Qt::ISODate)},
                            {"purpose_type_codes", "P"}, {"Description", QStringLiteral("ITEM %1").arg(k + 1)}});
            }
        }
        for (const char* version : {"2007", "2003"}) {
            SCOPED_TRACE(version);
            const long r = firstQuarterOf2025(version);
            ASSERT_TRUE(rebuild(r)) << twtest::describeBoxes(*boxes).toStdString();
            const Filed f = printAndFile(r, QStringLiteral("%1 %2").arg(QLatin1String(book.name), QLatin1String(version)));

            for (const auto& [form, code, total] : {std::tuple{"KDF-1610", "1610", book.owedBy}, {"KDF-1620", "1620", book.owedTo}}) {
                SCOPED_TRACE(form);
                // Each debt of the schedule with its balance, as the print tables keep it.
                std::map<QString, QString> balances;
                for (auto rs = query("SELECT description, end_balance FROM \"2002_Report_Debt\" WHERE report_id = ? "
                                     "AND form_number = ?",
                                     {r, code});
                     rs && !rs->eof(); rs->moveNext())
                    balances[rs->field(0).text()] = tw::report::moneyText(rs->field(1).toCurrency());
                Currency owed;
                for (const auto& [debt, balance] : balances)
                    owed += *Currency::parse(balance);
                const std::vector<DebtSheet> sheets = debtSheets(f.paper, form);
                if (balances.empty()) {
                    EXPECT_TRUE(sheets.empty());
                    continue;
                }
                ASSERT_FALSE(sheets.empty());
                std::map<QString, std::vector<size_t>> shownOn;   // each debt: the sheet of each line that prints its balance
                std::map<QString, size_t> lastSheet;              // each debt: the last sheet that prints it
                Currency sheetsTotal;
                for (size_t n = 0; n < sheets.size(); ++n) {
                    const DebtSheet& sheet = sheets[n];
                    SCOPED_TRACE(QStringLiteral("sheet %1").arg(n + 1).toStdString());
                    Currency onSheet;
                    for (const auto& [debt, balance] : sheet.lines) {
                        ASSERT_TRUE(balances.count(debt)) << debt.toStdString();
                        lastSheet[debt] = n;
                        if (balance.isEmpty())
                            continue;
                        EXPECT_EQ(balance, balances[debt]) << debt.toStdString();
                        shownOn[debt].push_back(n);
                        onSheet += *Currency::parse(balance);
                    }
                    EXPECT_EQ(sheet.pageTotal, tw::report::moneyText(onSheet)) << "the sheet's total is the balances it shows";
                    sheetsTotal += *Currency::parse(sheet.pageTotal.isEmpty() ? QStringLiteral("0") : sheet.pageTotal);
                    EXPECT_EQ(sheet.scheduleTotal, n + 1 == sheets.size() ? QString::fromLatin1(total) : QString());
                }
                for (const auto& [debt, balance] : balances) {
                    SCOPED_TRACE(debt.toStdString());
                    const std::vector<size_t>& on = shownOn[debt];
                    if (on.empty()) {
                        ADD_FAILURE() << "the debt's balance is printed on no sheet";
                        continue;
                    }
                    EXPECT_EQ(on.size(), 1u) << "the debt's balance is printed once";
                    EXPECT_EQ(on.back(), lastSheet[debt]) << "on the debt's last sheet";
                }
                EXPECT_EQ(tw::report::moneyText(owed), QString::fromLatin1(total)) << "the schedule's debts";
                EXPECT_EQ(tw::report::moneyText(sheetsTotal), QString::fromLatin1(total)) << "the sheets add up to the schedule";
            }
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}
