#pragma once
// Which debts a report lists: one rule for the printed debt schedules (the print tables, every
// layout), the filing data file (the snapshot) and the summary's debts owed (GetDebtsOwedSum),
// so that the paper and the file list the same debts and owe what they list.
//
//     const ListedDebts::Marks m{"?1", "?2", "?3"};   // the committee, the first day, the day after the last
//     "SELECT ... FROM debts d WHERE " + ListedDebts::Listed("d", m)
//
// A condition over the debts alias `alias`, with the marks of the values the statement binds: the
// committee, the period's first day and the day after its last, each bound as a whole day (a day
// stored with a time of day is on its day: "on or before the last day" is "before the day after").
#include <QString>

namespace ListedDebts {

struct Marks {
    QString committee;
    QString firstDay;       // empty: no first day, so no debt is left out for its deletion
    QString dayAfterLast;
};

// The committee's debts of the period: begun by its last day (or without a start) and not deleted
// before its first day (deleted on it or later, or not at all).
QString OfPeriod(const QString& alias, const Marks& m);

// A debt's present balance in the books: the one stored with it, or, where none is stored (older
// books kept none), what its begin balance, every item incurred on it and every payment of its
// kind ("DEBT" expenditures for a "BY" debt, "DEBT" receipts for a "TO" one) of the committee
// give, as the summary's debts owed count it. Never null.
QString Balance(const QString& alias, const Marks& m);

// The debts of the period a report lists: those still owing in the books (a present Balance other
// than 0), or paid off now with an item incurred, or a payment of the debt's kind, dated on or
// after the first day. A debt stored without a balance is listed while its books owe, as the
// summary counts it owed.
QString Listed(const QString& alias, const Marks& m);

}
