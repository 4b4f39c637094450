#pragma once
// What an item written or deleted through the item windows changes beyond its own row. The item
// list and the item detail window write at once, whatever the window of the item's parent does
// afterwards (saves, or is left with Cancel), so each of their writes goes through ItemWritten,
// inside the write's own transaction, and leaves the books as the parent's save would:
//   - the reports are marked that hold the item's own dates (a debt's item; the receipts that buy
//     an event's item) and, under a stored parent, the parent's dates as stored (a debt's start,
//     a loan's or a goods-and-services receipt's or an independent expenditure's date, an event's
//     or a plan's start and end), with the reports whose snapshot holds the parent;
//   - under a stored parent, what the parent's amounts are made of is set again: a debt's incurred
//     amount and balance from its items; an event's purchases at its items' prices, then its
//     receipts' amounts and its own from them (a receipt's purchase counts for the event the receipt
//     is stored with, never for another event chosen in its window and not saved); a report's
//     quantity sold of a plan in its results.
// A parent not stored yet (its window adding it) has none of this: its own save does it. A
// declaration of public finance marks nothing, as in the committee window.
#include <QDateTime>
#include <QtGlobal>
#include <vector>

namespace ItemWrites {

// What a stored item is tied to beyond its parent, as the books hold it; nothing for an item not
// stored (itemID below 1, or gone).
struct Ties {
    std::vector<QDateTime> days;   // a debt item's date; the dates of the receipts buying an event's item
    std::vector<long> events;      // a purchase: the event of the item it names
    bool bought = false;           // an event's item: some receipt buys it
};
Ties TiesOf(long itemType, long itemID);

// After an item of the kind under parent linkID (otherID: the list's second key; for a report's
// results the report) was stored (itemID its key) or deleted (itemID 0); `before`: TiesOf the item
// before the write. False when a statement did not run, and nothing of this is kept then; an
// error raises.
bool ItemWritten(long itemType, long committeeID, long linkID, long otherID, const Ties& before, long itemID);

// The quantity a report holds sold of a plan's items, as its results store it: each stored count
// read as the number its text begins with, the total kept whole after each item, halves going
// to the even number.
qint64 QuantitySold(long planID, long reportID);

}
