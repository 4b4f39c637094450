#pragma once
// The kinds of transaction a list shows (its TransType): the table each one lives in, the words
// its windows and messages use and the entry window that opens its rows. Code 5 is not used.
#include <QString>

namespace TransType {

enum Code : long { Receipts = 1, Expenditures = 2, Debts = 3, Transfers = 4, GnS = 6, ExemptSales = 7 };

struct Kind {
    long code;
    QString name;          // "Receipts", ..., "Exempt_Sales"
    QString title;         // the list's caption before " for " and the committee
    QString table;         // the table its rows live in (and are deleted from)
    QString noun;          // "A " + noun + " must be selected first."
    QString entryWindow;   // the entry window's name in the window registry
    QString typeLookup;    // the lookup table of its type filter; "" when it has none
    QString dateColumn;    // the date its filter and its "Date" column use
};

// The kind of that code, or nullptr for a code no list shows.
const Kind* Of(long code);

}
