#pragma once
// The rows each printed schedule of a report lists, as the print tables hold them, and how its
// printed pages show one: its day, with its amount on the day's line or one of the few after it.
// The paper-and-file checks find every row on its form's pages (PaperAndFile.h); the sheet-total
// check finds the sheet each begins on (SheetTotals.h).
#include "Currency.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

namespace twtest {

struct ScheduleRow {
    QString form;     // the printed form: "KDF-1310" (its sub-schedules 1310-O, -C and -P print on it)
    QString day;      // the day its line shows, "MM/dd/yyyy"
    QString amount;   // the amount beside it, as printed: "1,234.50"
    // What it adds to the "Total this page" of the sheet it begins on; none where the sheet's
    // total is not its rows' (a debt's items: the debt schedules total their debts' balances).
    std::optional<tw::Currency> share;
    int lines = 1;    // the printed lines that repeat its day and amount (an expenditure's candidate lines)
    // The page it is stored on; none for a further row of an entry, which prints within another
    // row's line, and for a row that prints under another (a debt's item, an event's).
    std::optional<long> page;
    QString formNumber;   // as stored ("1310-O")
    int within = 3;   // the text lines from its day down to its amount
    QString line;     // the running number its line begins with, where its day follows it
};

// The printed form of a form number: "1310-O" and the other sub-schedules of 1250, 1270, 1310 and
// 4200 print on their form ("KDF-1310"), every other number on its own ("KDF-2210B").
QString printedForm(const QString& formNumber);

// A day as the books or the print tables store it, as the pages print it ("MM/dd/yyyy"); a text
// that is no day as it is.
QString printedDay(const QString& stored);

// Every row of the report's schedules (receipts, expenditures, debts' items, transfers, the items
// bought at events that are reported in aggregate, exempt sales, independent expenditures), each
// further row of an entry with its own day and amount as the entry prints it, those of a form in
// the order they are written. A public-finance qualifying report (`qualifying`) lists its receipts
// on KDF-2510.
std::vector<ScheduleRow> scheduleRows(long reportID, bool qualifying);

// Where a page's text shows the row (after its running number, where its line begins with one), as
// few lines as can be from its day down to its amount.
QRegularExpression shownAt(const ScheduleRow& row);

}
