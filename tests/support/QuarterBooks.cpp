/*
 * Writes one quarter's worth of a committee's books as rows in the data file. Every row goes
 * through one insert, which returns the new key, and later rows use those keys to point back: an
 * endorser to its loan, a sale to its event and goods. Names are written before the rows that
 * carry their Name_ID. Dates are day offsets from the quarter's first day, so the same books fit
 * any quarter. The keys a test needs afterwards come back in the Quarter.
 */
#include "QuarterBooks.h"

#include "Currency.h"
#include "DateText.h"
#include "modGlobal.h"

#include <QStringList>
#include <algorithm>

namespace twtest {

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
tw::Currency money(const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); }

// The columns of `more` replace those of the same name in `cols`; the others are added.
void merge(QuarterBooks::Columns& cols, const QuarterBooks::Columns& more)
{
    // Names are compared with case: "amount" would not replace "Amount" but be added as a second
    // column.
    for (const auto& [name, value] : more) {
        auto same = std::find_if(cols.begin(), cols.end(), [&](const auto& c) { return c.first == name; });
        if (same != cols.end())
            same->second = value;
        else
            cols.push_back({name, value});
    }
}

}

// Table and column names go into the SQL text as they stand, while the values are bound. With
// `versioned` the row also becomes the first of its own version group.
long QuarterBooks::insert(const QString& table, const Columns& cols, bool versioned)
{
    QStringList names, marks;
    std::vector<tw::Value> values;
    // Names, marks and values grow in the same pass, so the nth mark always belongs to the nth
    // column.
    for (const auto& [column, value] : cols) {
        names << column;
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    modGlobal::Query(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                     values);
    // SQLite keeps the last rowid per connection, so this must follow the INSERT on the same
    // connection with no other insert between.
    const long id = long(modGlobal::Query(QStringLiteral("SELECT last_insert_rowid()"))->field(0).toLong());
    // Group_id repeats the row's own key, which is known only once the row exists, hence a second
    // statement.
    if (versioned)
        modGlobal::Query(QStringLiteral("UPDATE \"%1\" SET Group_id = unique_id WHERE unique_id = ?").arg(table), {id});
    return id;
}

// An empty first name makes the record an organisation: `org` is stored and `last` ignored.
// Otherwise it is a person and `org` is ignored.
long QuarterBooks::name(const QString& org, const QString& first, const QString& last, const char* type)
{
    Columns cols{{"Date_effective", "2000-01-01"}, {"is_org", first.isEmpty()}, {"name_type_code", type},
                 {"m_is_us", true},                {"m_address1", "7 OAK ST"},   {"m_city", "QUARVEL"},
                 {"m_state", "QV"},                {"m_zip", "12345"},          {"occupation", "TEACHER"},
                 {"employer", "QUARVEL SCHOOLS"}};
    if (first.isEmpty())
        cols.push_back({"org_name", org});
    else
        cols.insert(cols.end(), {{"first_name", first}, {"last_name", last}});
    return insert("name_info", cols, true);
}

long QuarterBooks::book(const QString& table, Columns cols)
{
    // These two are put in front without a merge, so a caller must not pass Committee_id or
    // Date_effective itself, or the column would be listed twice.
    cols.insert(cols.begin(), {{"Committee_id", committee_}, {"Date_effective", "2020-01-01"}});
    return insert(table, cols, true);
}

QuarterBooks::Quarter QuarterBooks::write(const QDate& first, long reportID)
{
    Quarter q;
    // Offsets count from 0: with a quarter starting 01/01/2024, day(0) is that day, day(60) is
    // March 1 and day(89) is March 30. The largest offset used is 89, which stays inside even a
    // 90-day quarter.
    auto day = [&](int n) { return tw::Value(tw::datetext::make(first.addDays(n))); };
    // A check into CHK1 unless `more` says otherwise; the in-kind gift, for example, replaces CHK
    // with KND and adds a Description.
    auto receipt = [&](const char* type, const char* amount, int n, long nameID, Columns more = {}) {
        Columns cols{{"Name_ID", nameID},    {"type_code", type},     {"Amount", money(amount)},
                     {"trans_date", day(n)}, {"payment_form", "CHK"}, {"payment_number", "1001"},
                     {"Account_Code", "CHK1"}, {"date_last_modified", day(n)}};
        merge(cols, more);
        return book("receipts", cols);
    };
    auto expenditure = [&](const char* type, const char* amount, int n, long nameID, Columns more = {}) {
        // The amount is stored twice, as Amount and original_amount, so a caller replacing one
        // through `more` would have to replace the other too.
        Columns cols{{"Name_ID", nameID},      {"type_code", type},       {"Amount", money(amount)},
                     {"original_amount", money(amount)}, {"trans_date", day(n)}, {"payment_form", "CHK"},
                     {"Account_Code", "CHK1"}, {"purpose_type_codes", "P"}, {"Purpose", "PRINTING"}};
        merge(cols, more);
        return book("expenditures", cols);
    };

    // Contributions, small and large, and the other receipts of the quarter.
    const char* const small[] = {"ADAMS", "BAKER", "CLARK"};
    // Each contribution has its own contributor and day (offsets 10, 11 and 12), so no one
    // person's total goes above $25.
    for (int i = 0; i < 3; ++i)
        receipt("GEN", "25", 10 + i, name({}, "SAM", QString::fromLatin1(small[i]), "IND"));
    receipt("GEN", "250", 20, name({}, "LEE", "LARGE", "IND"));
    receipt("GEN", "400", 21, name({}, "MAX", "MAJOR", "IND"));
    receipt("GEN", "150", 22, name("GOOD CAUSES INC", {}, {}, "NFP"));
    const long bank = name("FIRST BANK", {}, {}, "FIN");
    receipt("INT", "3.50", 80, bank);
    // Kept in a variable because the repayment below must go to the same name record as the loan.
    const long lender = name({}, "LOU", "LENDER", "IND");
    q.loan = receipt("LOAN", "1000", 5, lender);
    // The endorsement is tied to the loan by its key, so the loan has to be written first.
    book("receipts_endorsers", {{"receipt_id", q.loan}, {"Name_ID", name({}, "ED", "ENDORSER", "IND")},
                                {"is_amount", true}, {"Amount", money("1000")}});
    q.inKind = receipt("GEN", "75", 30, name({}, "KIM", "KINDLY", "IND"),
                       {{"payment_form", "KND"}, {"Description", "CATERING"}});

    // Expenditures: printing, supplies in aggregate, a repayment of the loan.
    const long printer = name("ACME PRINTING", {}, {}, "ORG");
    expenditure("OPER", "300", 15, printer);
    expenditure("OPER", "20", 16, name("CORNER STORE", {}, {}, "ORG"), {{"Purpose", "SUPPLIES"}});
    // receipt_link ties the repayment to the loan, of which $1,000 - $200 = $800 then remains.
    expenditure("LNRP", "200", 60, lender, {{"receipt_link", q.loan}, {"Purpose", "REPAYMENT"}});

    // The printer's debt for two jobs of the quarter.
    q.debt = book("debts", {{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", day(40)},
                            {"Description", "PRINTING ON ACCOUNT"}, {"begin_balance", money("0")},
                            {"End_balance", money("200")}});
    // The debt's balances above are written by hand, not summed from its items: 0 + 80 + 120 must
    // give the End_balance of 200, so a changed item needs a changed balance.
    book("debts_incurred_items", {{"debt_id", q.debt}, {"Name_ID", printer}, {"trans_date", day(40)},
                                  {"Amount", money("80")}, {"purpose_type_codes", "P"}, {"Description", "FLYERS"}});
    book("debts_incurred_items", {{"debt_id", q.debt}, {"Name_ID", printer}, {"trans_date", day(41)},
                                  {"Amount", money("120")}, {"purpose_type_codes", "P"}, {"Description", "POSTERS"}});

    // The quarter's fund-raiser: two buyers of its goods.
    q.event = book("gns", {{"Name_ID", name("TOWN HALL", {}, {}, "ORG")}, {"start_date", day(50)}, {"end_date", day(50)},
                           {"Description", "SPRING FAIR"}, {"Attendance", 40}});
    const long pie = book("gns_items", {{"gns_id", q.event}, {"Description", "PIE"}, {"Amount", money("3")}});
    const long mug = book("gns_items", {{"gns_id", q.event}, {"Description", "MUG"}, {"Amount", money("10")}});
    // Count times the item's price must equal the receipt's amount below: 4 pies at $3 make $12, 3
    // mugs at $10 make $30.
    const std::pair<long, int> sales[] = {{pie, 4}, {mug, 3}};
    const char* const buyers[] = {"BUYER", "SHOPPER"};
    for (int i = 0; i < 2; ++i) {
        const auto [item, n] = sales[i];
        const tw::Currency amount = money(i == 0 ? "12" : "30");
        // Written with book rather than the receipt helper, so these cash sales carry no payment
        // number.
        const long r = book("receipts", {{"Name_ID", name({}, "PAT", QString::fromLatin1(buyers[i]), "IND")},
                                         {"type_code", "GNS"}, {"gns_link", q.event}, {"Amount", amount},
                                         {"trans_date", day(50)}, {"payment_form", "CSH"}, {"Account_Code", "CHK1"}});
        book("receipts_gns_items", {{"receipt_id", r}, {"gns_item_id", item}, {"Count", n}, {"Amount", amount}});
    }

    // Money moved between the committee's own accounts.
    book("transfers", {{"Account_from_code", "CHK1"}, {"account_to_code", "SAV1"}, {"Amount", money("500")},
                       {"trans_date", day(25)}});
    // The two transfers run in opposite directions, leaving CHK1 down and SAV1 up by 500 - 120 =
    // $380.
    book("transfers", {{"Account_from_code", "SAV1"}, {"account_to_code", "CHK1"}, {"Amount", money("120")},
                       {"trans_date", day(70)}});

    // Administrative support from the parent entity.
    q.parentEntity = name("QUARVEL UNION", {}, {}, "ORG");
    const std::pair<const char*, const char*> support[] = {{"REC", "100"}, {"PEL", "250"}, {"OTH", "40"}, {"OTH", "60"}};
    const char* const otherKinds[] = {"WEBSITE", "PHONES"};
    // Moves on only at an OTH row, so $40 gets WEBSITE and $60 gets PHONES, while REC and PEL get
    // an empty Description. Another OTH row needs another entry in otherKinds.
    int other = 0;
    for (const auto& [type, amount] : support)
        receipt("ADSP", amount, 35, q.parentEntity,
                {{"support_type_code", type},
                 {"Description", std::string_view(type) == "OTH" ? tw::Value(otherKinds[other++]) : tw::Value()}});

    // An exempt sales plan, and what the quarter's report says it raised.
    q.plan = book("exempt_sales", {{"Plan_desc", "CALENDAR SALE"}, {"Account_Code", "CHK1"}, {"start_date", day(0)},
                                   {"end_date", day(89)}, {"approved", true}, {"Status", "A"}, {"submit_date", day(1)}});
    // Goes through insert directly, without a version group or effective date, so the committee is
    // given here by hand.
    insert("comm_report_exempt_sale", {{"Report_id", reportID}, {"Committee_id", committee_}, {"exempt_sale_id", q.plan},
                                        {"Total_items", 30}, {"Total_raised", money("300")},
                                        {"Conducted_accordingly", true}, {"Exceeding_purchases", false}});
    return q;
}

}
