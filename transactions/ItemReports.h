#pragma once
// The reports an item changes once it is stored or deleted. The item windows write at once,
// whether or not the window of the item's parent is saved afterwards, so the item itself marks
// the reports that hold what it changed as having new information: a debt's item those whose
// period holds its date (before and after the change), a loan's endorser and an independent
// expenditure's candidate those whose period holds the parent's date as stored, a plan's item the
// reports that report the plan. The other kinds mark nothing here.
#include "Value.h"

namespace ItemReports {

// `before` and `after`: the item's own date before and after the change (read for a debt's item
// only), Null when it has none. False when a marking statement did not run; an error raises.
bool MarkReportsOfItem(long itemType, long committeeID, long linkID, const tw::Value& before, const tw::Value& after);

}
