// The rule of the debts a report lists, which the print tables (every layout), the snapshot and the
// summary's debts owed take: one table of its bounds over a first quarter, each debt with what was
// incurred and paid on it, the days as the books store them (whole days, or with a time of day).
#include "BookRows.h"
#include "DateText.h"
#include "ListedDebts.h"

using tw::Value;

namespace {

class ListedDebtsRule : public twtest::BookRows {
protected:
    // The descriptions of the debts `condition` picks over the alias d, in key order.
    QStringList picked(const QString& condition, const std::vector<Value>& params)
    {
        QStringList out;
        for (auto rs = query(QStringLiteral("SELECT d.Description FROM debts d WHERE ") + condition + " ORDER BY d.unique_id",
                             params);
             !rs->eof(); rs->moveNext())
            out << rs->field(0).text();
        return out;
    }
};

TEST_F(ListedDebtsRule, WhichDebtsOfTheCommitteeAQuarterTakesAndWhichItLists)
{
    // The quarter 01/01/2024 to 03/31/2024.
    const Value committee(7), firstDay(tw::datetext::make(2024, 1, 1)), dayAfterLast(tw::datetext::make(2024, 4, 1));
    enum Kind { Item, PaidBy, PaidTo, TheirPayment };
    struct Activity {
        Kind kind;
        const char* date;
    };
    struct Case {
        const char* what;
        const char* type;
        const char* owed;        // the present balance in the books; nullptr: empty
        Value start;
        Value deleted;
        std::vector<Activity> activity;
        bool ofPeriod;           // begun by the last day and not deleted before the first
        bool listed;
        long committee = 7;
        const char* begin = "100";
    };
    const Value none;
    const std::vector<Case> cases{
        // Owing now: listed whatever happened on it.
        {"OWED", "BY", "100", "2023-01-15", none, {}, true, true},
        {"OWED TO US, PAID ON THE LAST DAY", "TO", "100", "2023-01-15", none, {{PaidTo, "2024-03-31"}}, true, true},
        {"OWED, WITHOUT A START", "BY", "25", none, none, {}, true, true},
        {"OWED, ITS ONLY ITEM AFTER THE QUARTER", "BY", "300", "2023-06-01", none, {{Item, "2024-05-01"}}, true, true},
        // Begun by the last day, whole or with a time of day; not after it.
        {"BEGINS ON THE LAST DAY", "TO", "10", "2024-03-31", none, {}, true, true},
        {"BEGINS ON THE LAST DAY AT NOON", "TO", "10", "2024-03-31 12:00:00", none, {}, true, true},
        {"BEGINS THE DAY AFTER", "BY", "100", "2024-04-01", none, {}, false, false},
        {"BEGINS LATER", "BY", "75", "2024-10-15", none, {}, false, false},
        // Deleted before the first day: not the quarter's; on it, whole or later in the day, it is.
        {"DELETED THE DAY BEFORE", "BY", "75", "2023-01-15", "2023-12-31", {}, false, false},
        {"DELETED THE DAY BEFORE, IN THE EVENING", "BY", "100", "2023-06-01", "2023-12-31 20:00:00", {}, false, false},
        {"DELETED ON THE FIRST DAY", "BY", "100", "2023-06-01", "2024-01-01", {}, true, true},
        {"DELETED ON THE FIRST DAY, IN THE MORNING", "BY", "100", "2023-06-01", "2024-01-01 08:00:00", {}, true, true},
        // Paid off now: listed only with an item or a payment of its kind on or after the first day.
        {"SETTLED BEFORE", "BY", "0", "2023-01-15", none, {{Item, "2023-11-01"}, {PaidBy, "2023-12-31"}}, true, false},
        {"PAID LATE THE DAY BEFORE", "BY", "0", "2023-06-01", none, {{PaidBy, "2023-12-31 15:00:00"}}, true, false},
        {"PAID ON THE FIRST DAY", "BY", "0", "2023-01-15", none, {{PaidBy, "2024-01-01"}}, true, true},
        {"PAID LATE ON THE FIRST DAY", "BY", "0", "2023-06-01", none, {{PaidBy, "2024-01-01 15:00:00"}}, true, true},
        {"PAID THE DAY AFTER", "BY", "0", "2023-01-15", none, {{PaidBy, "2024-01-02"}}, true, true},
        {"INCURRED ON THE FIRST DAY", "BY", "0", "2023-06-01", none, {{Item, "2024-01-01"}}, true, true},
        {"INCURRED AND PAID IN THE QUARTER", "BY", "0", "2023-06-01", none, {{Item, "2024-02-01"}, {PaidBy, "2024-02-01"}},
         true, true},
        {"ACTIVE ONLY AFTER THE QUARTER", "BY", "0", "2023-01-15", none, {{Item, "2024-05-01"}, {PaidBy, "2024-05-02"}},
         true, true},
        {"PAID BEFORE, OWED AND PAID AFTER", "BY", "0", "2023-01-15", none,
         {{PaidBy, "2023-12-31"}, {Item, "2024-05-01"}, {PaidBy, "2024-05-02"}}, true, true},
        {"REPAID TO US", "TO", "0", "2023-06-01", none, {{PaidTo, "2024-02-02"}}, true, true},
        // A payment of the other kind pays nothing of the debt.
        {"OWED BY US, A RECEIPT IN THE QUARTER", "BY", "0", "2023-06-01", none, {{PaidTo, "2024-02-02"}}, true, false},
        {"OWED TO US, AN EXPENDITURE IN THE QUARTER", "TO", "0", "2023-06-01", none, {{PaidBy, "2024-02-02"}}, true, false},
        // No present balance stored (older books kept none): the balance its books give, as the
        // summary's debts owed count it: the begin balance, every item and every payment of its
        // kind of the committee, whatever their days.
        {"NO PRESENT BALANCE, PAID IN THE QUARTER", "BY", nullptr, "2023-06-01", none, {{PaidBy, "2024-02-01"}}, true, true},
        {"NO PRESENT BALANCE, OWED", "BY", nullptr, "2023-06-01", none, {}, true, true},
        {"NO PRESENT BALANCE, SETTLED BEFORE", "BY", nullptr, "2023-06-01", none, {{PaidBy, "2023-12-31"}}, true, false, 7,
         "10"},
        {"NO PRESENT BALANCE, INCURRED AND SETTLED BEFORE", "TO", nullptr, "2023-06-01", none,
         {{Item, "2023-07-01"}, {PaidTo, "2023-08-01"}, {PaidTo, "2023-09-01"}}, true, false, 7, "10"},
        {"NO PRESENT BALANCE, SETTLED AFTER THE QUARTER", "BY", nullptr, "2023-06-01", none, {{PaidBy, "2024-05-01"}}, true,
         true, 7, "10"},
        {"NO PRESENT BALANCE, PAID OFF IN THE QUARTER", "TO", nullptr, "2023-06-01", none, {{PaidTo, "2024-02-01"}}, true,
         true, 7, "10"},
        // A payment of the other kind, or another committee's, pays nothing of it.
        {"NO PRESENT BALANCE, AN EXPENDITURE BEFORE", "TO", nullptr, "2023-06-01", none, {{PaidBy, "2023-12-01"}}, true,
         true, 7, "10"},
        {"NO PRESENT BALANCE, ANOTHER COMMITTEE'S PAYMENT BEFORE", "BY", nullptr, "2023-06-01", none,
         {{TheirPayment, "2023-12-01"}}, true, true, 7, "10"},
        {"ANOTHER COMMITTEE'S", "BY", "100", "2023-06-01", none, {}, false, false, 8},
    };
    QStringList ofPeriod, listed, deletedBefore;
    for (const Case& k : cases) {
        const long debt = insert("debts", {{"Committee_id", k.committee}, {"type_code", k.type}, {"Description", k.what},
                                           {"begin_balance", dollars(k.begin)},
                                           {"End_balance", k.owed ? Value(dollars(k.owed)) : Value()},
                                           {"start_date", k.start}, {"date_deleted", k.deleted}});
        for (const Activity& a : k.activity) {
            if (a.kind == Item)
                insert("debts_incurred_items", {{"Committee_id", 7}, {"debt_id", debt}, {"Amount", dollars("10")},
                                                {"trans_date", a.date}});
            else
                insert(a.kind == PaidTo ? "receipts" : "expenditures",
                       {{"Committee_id", a.kind == TheirPayment ? 8 : 7}, {"type_code", "DEBT"}, {"debt_link", debt},
                        {"Amount", dollars("10")}, {"trans_date", a.date}});
        }
        if (k.ofPeriod)
            ofPeriod << k.what;
        if (k.listed)
            listed << k.what;
        if (k.committee == 7 && !k.ofPeriod && !k.deleted.isNull())
            deletedBefore << k.what;
    }
    const ListedDebts::Marks marks{"?1", "?2", "?3"};
    EXPECT_EQ(picked(ListedDebts::OfPeriod("d", marks), {committee, firstDay, dayAfterLast}), ofPeriod);
    EXPECT_EQ(picked(ListedDebts::Listed("d", marks), {committee, firstDay, dayAfterLast}), listed);

    // Without a first day (the debts owed at a day) no debt is left out for its deletion.
    QStringList begun = picked(ListedDebts::OfPeriod("d", {"?1", QString(), "?2"}), {committee, dayAfterLast});
    for (const QString& d : deletedBefore)
        EXPECT_TRUE(begun.removeOne(d)) << d.toStdString();
    EXPECT_EQ(begun, ofPeriod);
}

}
