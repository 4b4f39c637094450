#pragma once
// A quarter of a small committee's books with every kind of transaction the schedules of a
// disclosure report print, written straight into the data file for the end-to-end tests of the
// print tables and of the forms that print them:
//
//   receipts       three small contributions ($25 each, listed in aggregate), two large ones
//                  ($250, $400), one from a non-profit ($150), bank interest ($3.50), a loan of
//                  $1,000 with an endorser for all of it, an in-kind gift of $75, and two buyers of
//                  goods at the quarter's event ($12, $30)
//   expenditures   printing ($300), supplies ($20, listed in aggregate), a loan repayment ($200)
//   debt           the printer, owed for two jobs of the quarter ($80, $120)
//   event          a fund-raiser selling two kinds of goods
//   transfers      two between CHK1 and SAV1 ($500 and $120)
//   support        from the parent entity: records ($100), labour ($250), and two other kinds
//                  ("WEBSITE" $40, "PHONES" $60)
//   exempt sales   one plan, reported with the quarter's report: 30 items, $300 raised
//
// The committee's own facts (its accounts CHK1 and SAV1, its parent entity when the support is to
// print) and the report come from the test's fixture; the quarter writes on the program's first
// connection, so any fixture with the global connections open can use it (a failed statement
// raises, failing the test).
#include "Value.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace twtest {

class QuarterBooks {
public:
    using Columns = std::vector<std::pair<QString, tw::Value>>;

    explicit QuarterBooks(long committee) : committee_(committee) {}

    // What one quarter wrote.
    struct Quarter {
        long loan = 0;           // the loan receipt
        long inKind = 0;         // the in-kind gift
        long debt = 0;
        long event = 0;
        long plan = 0;           // the exempt sales plan
        long parentEntity = 0;   // the name record the support came from
    };
    // The quarter beginning on `first`, its exempt sales plan reported with `reportID`.
    Quarter write(const QDate& first, long reportID);

    // The report's rows each schedule of the quarter holds, by print table, for the layout of the
    // report's form version ("2007", "2003" or "1998") with the support printed (a parent entity).
    static std::vector<std::pair<QString, long>> ExpectedRows(const QString& formVersion);

private:
    // One row of the table; its key. Names and book rows are their own first versions.
    static long insert(const QString& table, const Columns& cols, bool versioned = false);
    long name(const QString& org, const QString& first, const QString& last, const char* type);
    long book(const QString& table, Columns cols);

    long committee_;
};

}
