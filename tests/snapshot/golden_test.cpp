// The snapshot of a generated book, table by table, against the copy kept in
// tests/fixtures/snapshot_golden.txt: however the rebuild reads the books and writes its rows,
// the same book must give the same stored values.
//
// The book is drawn from a fixed seed: two committees, every receipt and expenditure type, loans
// with endorsers, forgiveness, repayments and refunds of repayments, debts both ways with their
// items and payments, events with items, transfers, support, exempt sales, amounts from before the
// program, and reports over old and new rules, chained, amended and of the qualifying kinds.
//
// Every column of every snapshot table is compared in its stored form (SQLite's quote()), except
// the tables' own autonumber keys (unique_id): those are the order rows happen to be written in.
// A column that points at another snapshot row (gns_link, report_receipt_id, Report_GnS_ID,
// report_expenditure_id, report_exempt_sale_id) is written as the book row that row copies. The
// time stamps (date_logged) come from the fixture's fixed clock and are compared too. Each
// report's summary lines are held to the schedules they total (CrossFoot.h), its rows' balances
// and totals to date to the books (RowFiguresInTheBooks.h), and, once the snapshot is taken, the
// pages of its print tables to what they hold (PageAmounts.h).
//
// TW_WRITE_GOLDEN=1 writes the file anew from the code as it is (review its diff before keeping it).
#include "BuildPaths.h"
#include "CrossFoot.h"
#include "PageAmounts.h"
#include "ReportRefresh.h"
#include "RowFiguresInTheBooks.h"
#include "SnapshotBooks.h"
#include "Transaction.h"
#include "clsReportTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdint>

using tw::Currency;
using tw::Value;

namespace {

// A small generator of our own, so that the book is the same on every machine and library.
class Draw {
public:
    explicit Draw(uint64_t seed) : s_(seed) {}
    uint64_t next()
    {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ULL;
    }
    int below(int n) { return int(next() % uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <size_t N>
    const char* pick(const char* const (&from)[N]) { return from[below(int(N))]; }
    // Whole dollars and cents from 1.00 to `top`.00, now and then a round limit.
    Currency money(int top)
    {
        switch (below(12)) {
        case 0: return Currency::fromDollars(50);
        case 1: return Currency::fromDollars(100);
        case 2: return twtest::BookRows::dollars("50.01");
        default: return Currency::fromRaw((100 + int64_t(below(top * 100))) * 100);
        }
    }

private:
    uint64_t s_;
};

// A day of a window (ISO), now and then with a time of day.
QString dayIn(Draw& d, const QDate& first, const QDate& last)
{
    const QDate day = first.addDays(d.below(int(first.daysTo(last)) + 1));
    QString text = day.toString(Qt::ISODate);
    if (d.chance(8))
        text += QStringLiteral(" 14:30:00");
    return text;
}

const char* const kSnapshotTables[] = {
    "report_cover",   "report_officer",  "report_account",         "report_summary",     "report_receipt",
    "report_receipt_endorser", "report_gns", "report_gns_item",    "report_expenditure", "report_expenditure_item",
    "report_debt",    "report_debt_item", "report_transfer",       "report_support",     "report_exempt_sale",
    "report_name",    "report_exempt_sale_item",
};

// Columns that point at another snapshot row, and the table of that row.
struct Pointer {
    const char* table;
    const char* column;
    const char* to;
};
const Pointer kPointers[] = {
    {"report_receipt", "gns_link", "report_gns"},
    {"report_receipt_endorser", "report_receipt_id", "report_receipt"},
    {"report_gns_item", "Report_GnS_ID", "report_gns"},
    {"report_expenditure_item", "report_expenditure_id", "report_expenditure"},
    {"report_exempt_sale_item", "report_exempt_sale_id", "report_exempt_sale"},
};

class GoldenSnapshot : public twtest::SnapshotBooks {
protected:
    // ---- the book ----
    struct Committee {
        long id = 0;
        std::vector<long> people;     // individuals, most of them of "QV"
        std::vector<long> others;     // organisations and committees
        std::vector<long> receipts;   // of the kinds that can be refunded
        std::vector<long> expenditures;
        std::vector<long> loans;
        std::vector<long> events;
        std::vector<long> debtsBy, debtsTo;
        long account = 0;
    };

    long anyName(Draw& d, const Committee& k) { return d.chance(80) ? k.people[size_t(d.below(int(k.people.size())))]
                                                                     : k.others[size_t(d.below(int(k.others.size())))]; }
    template <typename T>
    static T any(Draw& d, const std::vector<T>& from) { return from[size_t(d.below(int(from.size())))]; }

    void names(Draw& d, Committee& k, const char* tag)
    {
        for (int i = 0; i < 40; ++i) {
            const char* states[] = {"QV", "QV", "QV", "QV", "NY"};
            Cols more{{"m_state", d.pick(states)}, {"comm_level_code", d.chance(50) ? "C" : "M"},
                      {"reg_county_code", "001"}, {"reg_municipality_code", "M01"},
                      {"date_last_modified", "2023-01-02 08:00:00"}, {"occupation", "CLERK"}};
            if (d.chance(20))
                more.push_back({"Middle_name", "Q"});
            if (d.chance(10))
                more.push_back({"Nick_name", "JACK"});
            if (d.chance(10))
                more.push_back({"suffix_code", "JR"});
            k.people.push_back(individual(qPrintable(QStringLiteral("%1P%2").arg(QLatin1String(tag)).arg(i)), more));
        }
        const char* kinds[] = {"PAC", "CAN", "PTY", "FIN", "ORG"};
        for (int i = 0; i < 12; ++i)
            k.others.push_back(addName(QStringLiteral("%1 ORG %2").arg(QLatin1String(tag)).arg(i), true,
                                       {{"name_type_code", d.pick(kinds)}, {"m_state", "QV"},
                                        {"comm_level_code", "C"}, {"reg_county_code", "001"},
                                        {"date_last_modified", "2022-05-06"}}));
        // Amounts from before the program, some dated on a report's last day.
        const char* effective[] = {"2023-12-31", "2024-03-31", "2024-01-15", "2006-06-30", "2024-06-30"};
        for (long person : k.people)
            if (d.chance(30))
                insert("x_comm_name", {{"Committee_id", k.id}, {"Name_ID", person},
                                       {"last_effective_date", d.pick(effective)},
                                       {"pre_software_rec_amount", d.money(90)},
                                       {"pre_software_exp_amount", d.chance(50) ? Value(d.money(90)) : Value()},
                                       {"family_relation_code", d.chance(20) ? Value("SPO") : Value()}});
    }

    // A day of the committee's books: mostly the year to mid-2024, now and then 2005-2006.
    QString bookDay(Draw& d)
    {
        return d.chance(75) ? dayIn(d, QDate(2023, 7, 1), QDate(2024, 7, 15)) : dayIn(d, QDate(2005, 6, 1), QDate(2006, 12, 31));
    }

    long bookRow(const char* table, Committee& k, const char* type, Currency amount, const QString& day, long name,
                 Cols more)
    {
        Cols cols{{"Committee_id", k.id}, {"Name_ID", name}, {"type_code", type}, {"Amount", amount},
                  {"trans_date", day}, {"Account_Code", "CHK1"}, {"payment_form", "CHK"},
                  {"date_last_modified", "2024-07-01 09:00:00"}, {"Description", "DESC"}, {"Purpose", "PURPOSE"}};
        merge(cols, std::move(more));
        const long id = insert(QLatin1String(table), cols);
        exec(QStringLiteral("UPDATE %1 SET Group_id = unique_id WHERE unique_id = ?").arg(QLatin1String(table)), {id});
        return id;
    }
    long receiptRow(Committee& k, const char* type, Currency amount, const QString& day, long name, Cols more = {})
    {
        return bookRow("receipts", k, type, amount, day, name, std::move(more));
    }
    long expenditureRow(Committee& k, const char* type, Currency amount, const QString& day, long name, Cols more = {})
    {
        return bookRow("expenditures", k, type, amount, day, name, std::move(more));
    }

    void books(Draw& d, Committee& k)
    {
        k.account = addAccount(k.id, "CHK1");
        addAccount(k.id, "SAV1", {{"account_type_code", "SAV"}, {"close_date", "2023-01-01"}});
        addOfficerRow(k.id, "TRS", k.people[0]);
        addOfficerRow(k.id, "CND", k.people[1], {{"begin_date", "2020-01-01"}});
        addOfficerRow(k.id, "DEP", k.people[2], {{"date_deleted", "2024-02-01"}});

        // Events with three items each.
        for (int e = 0; e < 4; ++e) {
            const long event = insert("gns", {{"Committee_id", k.id}, {"Name_ID", any(d, k.others)},
                                              {"Description", QStringLiteral("EVENT %1").arg(e)},
                                              {"start_date", e < 2 ? "2024-02-10" : "2006-09-01"}, {"Attendance", 40 + e},
                                              {"date_last_modified", "2024-02-11"}});
            k.events.push_back(event);
            for (int i = 0; i < 3; ++i)
                insert("gns_items", {{"Committee_id", k.id}, {"gns_id", event},
                                     {"Description", QStringLiteral("ITEM %1.%2").arg(e).arg(i)},
                                     {"Amount", Currency::fromDollars(10 + 15 * i)}});
        }
        // Debts both ways, with items inside and outside the periods.
        for (int i = 0; i < 6; ++i) {
            const bool by = i % 2 == 0;
            const long debt = insert("debts", {{"Committee_id", k.id}, {"Name_ID", anyName(d, k)}, {"type_code", by ? "BY" : "TO"},
                                               {"start_date", i < 4 ? "2023-11-01" : "2024-04-10"},
                                               {"Description", QStringLiteral("DEBT %1").arg(i)},
                                               {"begin_balance", d.money(500)}, {"amount_incurred", d.money(300)},
                                               {"date_last_modified", "2024-01-03"}, {"Date_effective", "2023-11-01"}});
            (by ? k.debtsBy : k.debtsTo).push_back(debt);
            for (int j = 0; j < 3; ++j)
                insert("debts_incurred_items", {{"Committee_id", k.id}, {"debt_id", debt}, {"Name_ID", anyName(d, k)},
                                                {"trans_date", dayIn(d, QDate(2023, 11, 1), QDate(2024, 6, 30))},
                                                {"Amount", d.money(200)}, {"Description", "INCURRED"},
                                                {"date_last_modified", "2024-01-04"}});
        }

        // Receipts of every kind.
        const char* plain[] = {"GEN", "GEN", "GEN", "GEN", "GEN", "GNS", "OUTS", "CNRE", "LEFO", "INT", "DON", "ADSP", "DEBT"};
        for (int i = 0; i < 260; ++i) {
            const char* type = d.pick(plain);
            const QString day = bookDay(d);
            Cols more;
            long name = d.chance(85) ? any(d, k.people) : any(d, k.others);
            if (QLatin1String(type) == "GNS")
                more.push_back({"gns_link", any(d, k.events)});
            else if (QLatin1String(type) == "DEBT")
                more.push_back({"debt_link", any(d, k.debtsTo)});
            else if (QLatin1String(type) == "ADSP")
                more.push_back({"support_type_code", "RENT"});
            else if (QLatin1String(type) == "CNRE")
                more.insert(more.end(), {{"reimbursee_id", any(d, k.people)}, {"is_credit_payment", "Y"}});
            else if (QLatin1String(type) == "OUTS")
                more.push_back({"source_type_code", "IND"});
            if (d.chance(12))
                more.push_back({"payment_form", "KND"});
            if (d.chance(5))
                more.push_back({"date_deleted", d.chance(50) ? "2024-01-01" : "2023-12-31"});
            if (d.chance(10))
                more.push_back({"original_amount", d.money(300)});
            const long id = receiptRow(k, type, d.money(d.chance(60) ? 60 : 400), day, name, more);
            if (QLatin1String(type) == "GEN" || QLatin1String(type) == "GNS")
                k.receipts.push_back(id);
            if (QLatin1String(type) == "GNS")
                insert("receipts_gns_items", {{"Committee_id", k.id}, {"receipt_id", id},
                                              {"gns_item_id", scalar("SELECT min(unique_id) + ? FROM gns_items WHERE gns_id = ?",
                                                                     {d.below(3), any(d, k.events)}).toLong()},
                                              {"Count", 1 + d.below(4)}});
        }
        // Small buyers at the first event, reported in aggregate with the items they bought.
        for (int i = 0; i < 3; ++i) {
            const long buyer = individual(qPrintable(QStringLiteral("BUYER%1").arg(i)));
            const long id = receiptRow(k, "GNS", Currency::fromDollars(20 + 5 * i), "2024-02-10", buyer,
                                       {{"gns_link", k.events[0]}, {"payment_form", i == 2 ? "CSH" : "CHK"}});
            insert("receipts_gns_items", {{"Committee_id", k.id}, {"receipt_id", id},
                                          {"gns_item_id", scalar("SELECT min(unique_id) + ? FROM gns_items WHERE gns_id = ?",
                                                                 {i % 2, k.events[0]}).toLong()},
                                          {"Count", 1 + i}});
        }
        // A handful of contributors who pass the limit within a period, after earlier receipts.
        for (int i = 3; i < 9; ++i) {
            const long who = k.people[size_t(i)];
            for (const char* day : {"2023-08-01", "2023-10-15", "2023-12-31 18:00:00"})
                receiptRow(k, "GEN", twtest::BookRows::dollars("30.00"), day, who, {{"payment_form", i % 2 ? "KND" : "CHK"}});
            receiptRow(k, "GEN", twtest::BookRows::dollars("45.00"), "2024-01-01", who);
            receiptRow(k, "GEN", twtest::BookRows::dollars("20.00"), "2024-03-31", who);
            receiptRow(k, "GEN", twtest::BookRows::dollars("60.00"), "2006-08-01", who);
            receiptRow(k, "GEN", twtest::BookRows::dollars("50.00"), "2006-10-01", who);
        }

        // Loans with endorsers, forgiveness, repayments, and refunds of repayments.
        for (int i = 0; i < 8; ++i) {
            const QString day = i < 6 ? dayIn(d, QDate(2023, 9, 1), QDate(2024, 3, 31)) : QStringLiteral("2006-07-15");
            const long lender = any(d, k.people);
            const long loan = receiptRow(k, "LOAN", Currency::fromDollars(1000 + 250 * i), day, lender,
                                         {{"Rate", i % 3 == 0 ? Value() : Value(4.5 + i)}, {"loan_number", QStringLiteral("L%1").arg(i)},
                                          {"lender_id", lender}, {"lender_name", "LENDER"}, {"end_date", "2026-01-01"}});
            k.loans.push_back(loan);
            for (int e = 0; e < 2; ++e)
                insert("receipts_endorsers", {{"Committee_id", k.id}, {"receipt_id", loan},
                                              {"Name_ID", e == 1 && i % 4 == 0 ? Value() : Value(any(d, k.people))},
                                              {"is_amount", e == 0}, {"Share", 50.0}, {"Amount", Currency::fromDollars(100 * (e + 1))},
                                              {"date_deleted", i % 3 == 1 && e == 1 ? Value("2023-06-01") : Value()},
                                              {"date_last_modified", "2024-01-05"}});
            const QDate from = QDate::fromString(day.left(10), Qt::ISODate);
            if (i % 2 == 0)
                receiptRow(k, "FRLN", Currency::fromDollars(200), dayIn(d, from, from.addDays(120)), lender, {{"receipt_link", loan}});
            for (int r = 0; r < 3; ++r) {
                const long repaid = expenditureRow(k, r == 2 && i % 3 == 0 ? "RFND" : "LNRP", Currency::fromDollars(150 + 50 * r),
                                                   dayIn(d, from, from.addDays(200)), lender, {{"receipt_link", loan}});
                if (r == 1 && i % 2 == 1)
                    receiptRow(k, "RFND", Currency::fromDollars(200), dayIn(d, from.addDays(10), from.addDays(220)), lender,
                               {{"expenditure_link", repaid}});
            }
            expenditureRow(k, "INTR", Currency::fromDollars(12), dayIn(d, from, from.addDays(100)), lender, {{"receipt_link", loan}});
            if (i == 5)   // paid off exactly by the period's end
                expenditureRow(k, "LNRP", Currency::fromDollars(1000 + 250 * i) - Currency::fromDollars(200) - Currency::fromDollars(450),
                               QStringLiteral("2024-03-31"), lender, {{"receipt_link", loan}});
        }
        if (k.loans.size() > 1)
            receiptRow(k, "RFND", Currency::fromDollars(75), "2024-02-02", any(d, k.people), {{"receipt_link", k.loans[1]}});

        // Expenditures of every kind.
        const char* kinds[] = {"OPER", "OPER", "OPER", "CCPC", "CPE", "NMG", "DEBT", "IEXP", "RFND"};
        const char* purposes[] = {"", "A", "B", "BC", "I", "Q"};
        for (int i = 0; i < 220; ++i) {
            const char* type = d.pick(kinds);
            Cols more{{"purpose_type_codes", d.chance(20) ? Value() : Value(d.pick(purposes))}};
            if (QLatin1String(type) == "CPE")
                more.push_back({"coord_party_id", d.chance(80) ? Value(any(d, k.others)) : Value(0)});
            else if (QLatin1String(type) == "NMG")
                more.insert(more.end(), {{"gift_type_code", "CCPC"}, {"payment_form", "KND"}});
            else if (QLatin1String(type) == "DEBT")
                more.push_back({"debt_link", any(d, k.debtsBy)});
            else if (QLatin1String(type) == "RFND")
                more.insert(more.end(), {{"receipt_link", any(d, k.receipts)}, {"original_amount", d.money(300)}});
            else if (QLatin1String(type) == "IEXP")
                more.insert(more.end(), {{"declare_code", "S"}, {"candidate_full_name", "A CANDIDATE"},
                                         {"office_sought", "MAYOR"}, {"Communication_date", "2024-02-01"}});
            if (d.chance(5))
                more.push_back({"date_deleted", d.chance(50) ? "2024-01-01" : "2023-12-31"});
            if (d.chance(8))
                more.push_back({"Description", Value()});
            const long id = expenditureRow(k, type, d.money(d.chance(50) ? 60 : 900), bookDay(d), anyName(d, k), more);
            k.expenditures.push_back(id);
            if (QLatin1String(type) == "IEXP")
                for (int j = 0; j < 1 + d.below(2); ++j)
                    insert("expenditure_items", {{"Committee_id", k.id}, {"expenditure_id", id}, {"Name_ID", any(d, k.people)},
                                                 {"declare_code", j ? "O" : "S"}, {"office_sought_code", "MAY"},
                                                 {"office_name", "MAYOR"}, {"county_district_name", "NORTH"},
                                                 {"Amount", d.money(100)},
                                                 {"date_deleted", j == 1 && d.chance(30) ? Value("2023-01-01") : Value()}});
        }
        // Refunds received of expenditures, and refunds paid of receipts in the same period.
        for (int i = 0; i < 10; ++i)
            receiptRow(k, "RFND", d.money(40), bookDay(d), anyName(d, k), {{"expenditure_link", any(d, k.expenditures)}});
        // Payments of the debts.
        for (long debt : k.debtsBy)
            expenditureRow(k, "DEBT", d.money(100), dayIn(d, QDate(2024, 1, 1), QDate(2024, 6, 30)), anyName(d, k), {{"debt_link", debt}});
        for (long debt : k.debtsTo)
            receiptRow(k, "DEBT", d.money(100), dayIn(d, QDate(2024, 1, 1), QDate(2024, 6, 30)), any(d, k.people), {{"debt_link", debt}});

        // Transfers between the accounts, and an exempt-sale plan.
        for (int i = 0; i < 6; ++i)
            insert("transfers", {{"Committee_id", k.id}, {"Account_from_link", k.account}, {"Account_from_code", "CHK1"},
                                 {"account_to_code", "SAV1"}, {"Amount", d.money(500)}, {"trans_date", bookDay(d)},
                                 {"Purpose", "MOVE"}, {"date_last_modified", "2024-01-06"}});
        const long plan = insert("exempt_sales", {{"Committee_id", k.id}, {"Plan_desc", "BAKE SALE"}, {"Account_Code", "CHK1"},
                                                  {"start_date", "2024-01-10"}, {"end_date", "2024-05-10"},
                                                  {"submit_date", "2023-12-01"}, {"date_last_modified", "2023-12-02"}});
        insert("exempt_sales_items", {{"Committee_id", k.id}, {"exempt_sale_id", plan}, {"item_desc", "PIE"}, {"quantity", 30},
                                      {"fair_market_value", Currency::fromDollars(12)}, {"party_price", Currency::fromDollars(10)}});
    }

    // A report of the committee, with its account balances, sale results and amounts from before.
    long reportOf(const Committee& k, Cols cols, long previous = 0)
    {
        const long id = report(k.id, std::move(cols));
        if (previous)
            exec("UPDATE comm_report_new SET Previous_Group_ID = (SELECT Group_id FROM comm_report_new WHERE unique_id = ?) "
                 "WHERE unique_id = ?", {previous, id});
        insert("comm_report_account", {{"report_id", id}, {"committee_id", k.id}, {"account_id", k.account},
                                       {"begin_balance", Currency::fromDollars(1000)}, {"end_balance", Currency::fromDollars(1234)}});
        const long plan = scalar("SELECT min(unique_id) FROM exempt_sales WHERE Committee_id = ?", {k.id}).toLong();
        insert("comm_report_exempt_sale", {{"Report_id", id}, {"Committee_id", k.id}, {"exempt_sale_id", plan},
                                           {"Total_items", 20}, {"Total_raised", Currency::fromDollars(200)}});
        insert("report_exempt_sale_item", {{"committee_id", k.id}, {"Report_id", id}, {"original_exempt_sale_id", plan},
                                           {"item_desc", "PIE"}, {"party_price", Currency::fromDollars(10)},
                                           {"Quantity", 30}, {"quantity_sold", 20}});
        return id;
    }

    // ---- the dump ----
    QStringList columnsOf(const QString& table)
    {
        QStringList out;
        for (auto rs = query(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table)); !rs->eof();
             rs->moveNext())
            out << rs->text("name");
        return out;
    }
    QString dump()
    {
        QString out;
        QTextStream s(&out);
        for (const char* t : kSnapshotTables) {
            const QString table = QString::fromLatin1(t);
            QStringList shown, exprs;
            for (const QString& c : columnsOf(table)) {
                if (c == u"unique_id")
                    continue;
                shown << c;
                QString e = QStringLiteral("quote(X.\"%1\")").arg(c);
                for (const Pointer& p : kPointers)
                    if (table == QLatin1String(p.table) && c.compare(QLatin1String(p.column), Qt::CaseInsensitive) == 0)
                        e = QStringLiteral("coalesce((SELECT 'row of ' || quote(T.original_id) || ' ' || quote(T.type_code) "
                                           "FROM %1 T WHERE T.unique_id = X.\"%2\"), %3)")
                                .arg(QLatin1String(p.to), c, e)
                                .replace(QStringLiteral(" || ' ' || quote(T.type_code)"),
                                         QLatin1String(p.to) == QLatin1String("report_receipt")
                                             ? QStringLiteral(" || ' ' || quote(T.type_code) || ' ' || quote(T.is_prior)")
                                             : QString());
                exprs << e;
            }
            s << "## " << table << "\n# " << shown.join(u'|') << "\n";
            QStringList rows;
            for (auto rs = query(QStringLiteral("SELECT %1 FROM %2 X").arg(exprs.join(QStringLiteral(", ")), table)); !rs->eof();
                 rs->moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    cells << rs->field(i).text();
                rows << cells.join(u'|');
            }
            rows.sort();
            for (const QString& r : rows)
                s << r << "\n";
        }
        return out;
    }

    static QString goldenPath() { return twtest::buildPath("TW_FIXTURES_DIR") + QStringLiteral("/snapshot_golden.txt"); }
};

TEST_F(GoldenSnapshot, AGeneratedBookGivesTheKeptRows)
{
    Draw d(20240401);
    // The book is written in one go (each row on its own would wait for the disk).
    auto writing = std::make_unique<tw::db::Transaction>(modGlobal::gDBConnection1);
    Committee a;
    a.id = c;   // four-year cycles to 2006, 2010, ... 2026
    for (const char* day : {"2006-11-07", "2024-04-23", "2024-11-05"})
        election(day);
    names(d, a, "A");
    books(d, a);

    const long b = committee({{"Comm_name", "SECOND COMMITTEE"}, {"comm_level_code", "F"}, {"election_cycle_length", 2},
                              {"last_election_year", 2022}});
    Committee k2;
    k2.id = b;
    useCommittee(b);
    election("2024-11-05");
    names(d, k2, "B");
    books(d, k2);
    useCommittee(a.id);

    // Committee A: the second half of 2006 (cycle totals), two quarters of 2024 chained, the first
    // quarter amended, a qualifying report of the second quarter and a report showing every receipt.
    const long h2006 = reportOf(a, {{"report_year", 2006}, {"Sub_type_code", "SA2"}, {"start_date", "2006-07-01"},
                                    {"end_date", "2006-12-31"}});
    const long q1 = reportOf(a, {{"submit_date", "2024-04-15"}});
    insert("comm_report_summary", {{"Committee_id", a.id}, {"Report_id", q1}, {"Begin_balance", Currency::fromDollars(5000)},
                                   {"Rec_individual", Currency::fromDollars(700)}, {"Exp_operating", Currency::fromDollars(300)}});
    const long q2 = reportOf(a, {{"Sub_type_code", "QTR2"}, {"Sub_type_desc", "SECOND QUARTER"},
                                 {"start_date", "2024-04-01"}, {"end_date", "2024-06-30"}}, q1);
    const long q1a = reportOf(a, {{"amendment_sequence", 1}});
    exec("UPDATE comm_report_new SET Group_id = ? WHERE unique_id = ?", {q1, q1a});
    const long jqy = reportOf(a, {{"Sub_type_code", "JQY"}, {"start_date", "2024-04-01"}, {"end_date", "2024-06-30"}});
    const long all = reportOf(a, {{"Sub_type_code", "QTR4"}, {"start_date", "2023-10-01"}, {"end_date", "2023-12-31"},
                                  {"report_year", 2023}, {"show_all_receipts", 1}, {"show_all_expenditures", 1}});
    // Committee B, at the federal level: a quarter and an independent-expenditure report.
    const long bq1 = reportOf(k2, {});
    const long bcix = reportOf(k2, {{"Sub_type_code", "CIX"}});

    writing->commit();
    writing.reset();

    struct Run {
        long committee;
        long report;
    };
    const Run runs[] = {{a.id, h2006}, {a.id, q1}, {a.id, q2}, {a.id, q1a}, {a.id, jqy}, {a.id, all}, {b, bq1}, {b, bcix}};
    for (const Run& r : runs) {
        loadCommittee(r.committee);
        long formVersion = 0;
        ASSERT_TRUE(refresh(r.committee, r.report, formVersion, true, true))
            << r.report << " " << twtest::describeBoxes(*boxes).toStdString();
    }
    ASSERT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // Each summary line is its schedule's total, printed and stored; each row's balance and total
    // to date the books'.
    for (const Run& r : runs) {
        twtest::expectSummaryFootsItsSchedules(r.report);
        twtest::expectRowFiguresAreTheBooks(r.report);
    }

    const QString got = dump();

    // The book's print tables, built as the rebuild builds them once the snapshot above is taken:
    // on every schedule each page's amount is what the page rule puts on it, and the pages add up
    // to their lines' totals.
    // (Their summary page also takes the beginning balance of the amounts from before the program,
    // which the snapshot does not read: the period's, where the book gives only the cycle's.)
    exec("UPDATE comm_report_summary SET Previous_balance = Begin_balance WHERE Previous_balance IS NULL");
    ReportTablesBuilder::SetFactory([] { return std::make_unique<clsReportTables>(); });
    for (const Run& r : runs) {
        SCOPED_TRACE(QStringLiteral("report %1").arg(r.report).toStdString());
        loadCommittee(r.committee);
        long formVersion = 0;
        ASSERT_TRUE(refresh(r.committee, r.report, formVersion, true, true)) << twtest::describeBoxes(*boxes).toStdString();
        twtest::expectPageAmountsAddUp(r.report);
    }
    EXPECT_GT(scalar("SELECT count(DISTINCT page_current) FROM \"2002_Report_Receipt\"").toLong(), 1)
        << "the book reaches a second page";
    // The book must reach the parts of the rebuild it is there for.
    for (const char* t : kSnapshotTables)
        EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toLong(), 0) << t;
    EXPECT_GT(scalar("SELECT count(*) FROM report_receipt WHERE is_prior = 1").toLong(), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM report_receipt WHERE type_code = 'OTLN'").toLong(), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM report_receipt WHERE is_aggregate = 1").toLong(), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM report_receipt WHERE Balance <> 0").toLong(), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM report_expenditure WHERE Balance <> 0").toLong(), 0);

    if (qEnvironmentVariableIntValue("TW_WRITE_GOLDEN") == 1) {
        QFile f(goldenPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(got.toUtf8());
        GTEST_SKIP() << "written " << goldenPath().toStdString();
    }
    QFile f(goldenPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath().toStdString();
    const QString kept = QString::fromUtf8(f.readAll());
    if (got == kept)
        return;
    // The first lines that differ, and the whole dump beside the build for a closer look.
    const QStringList g = got.split(u'\n'), k = kept.split(u'\n');
    int shown = 0;
    QString table;
    for (qsizetype i = 0; i < std::max(g.size(), k.size()) && shown < 6; ++i) {
        const QString gl = i < g.size() ? g[i] : QString(), kl = i < k.size() ? k[i] : QString();
        if (kl.startsWith(QStringLiteral("## ")))
            table = kl;
        if (gl != kl) {
            ADD_FAILURE() << table.toStdString() << " line " << i + 1 << "\n  kept: " << kl.toStdString()
                          << "\n  got:  " << gl.toStdString();
            ++shown;
        }
    }
    QFile out(QDir::current().filePath(QStringLiteral("snapshot_golden.actual.txt")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(got.toUtf8());
    FAIL() << "the snapshot differs from " << goldenPath().toStdString() << "; the whole dump is in "
           << QFileInfo(out).absoluteFilePath().toStdString();
}

}
