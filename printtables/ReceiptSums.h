#pragma once
// The sums to date and loan balances the receipt and expenditure schedules need: thousands of figures per build,
// each asked for once, and taken set by set where the books allow it, giving what
// modDBCalulate::GetSumToDateValues and GetBalanceOfLoan give one by one.
#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace ReportTables {

// GetSumToDateValues's two results for one name and window.
struct SumToDate {
    tw::Currency period;   // the window from `start` (with the amount from before the program when asked)
    tw::Currency toDate;   // the amount from before the program + the cycle from the cycle start
};

// The sums of one committee and cycle start, asked for first (want) and then taken together.
class SumsToDate {
public:
    SumsToDate(long committeeID, QString cycleStart);

    // receiptSide false: the sums of the committee's expenditures to the name. start and end
    // "mm/dd/yyyy".
    void want(bool receiptSide, long nameID, const QString& start, const QString& end, bool addPreSoftware);
    // Takes every figure wanted that is not had yet: the names of one side and end together, every
    // window and flag of theirs over one read (GetSumToDateValuesOfNamesInWindows). A figure no set
    // gave is asked of GetSumToDateValues alone, whose box says why when it fails (failed()).
    void take();
    // A figure wanted and taken; nothing when its sums failed (or it was never wanted).
    std::optional<SumToDate> of(bool receiptSide, long nameID, const QString& start, const QString& end,
                                bool addPreSoftware) const;
    // Whether a figure taken so far could not be had: its GetSumToDateValues call has shown why.
    bool failed() const { return failed_; }

    // The sets asked for and the GetSumToDateValues calls made so far (the figures no set gave).
    long setCalls() const { return setCalls_; }
    long singleCalls() const { return singleCalls_; }

private:
    using Key = std::tuple<bool, long, QString, QString, bool>;
    long committeeID_;
    QString cycleStart_;
    std::map<Key, std::optional<SumToDate>> figures_;   // wanted; nullopt until taken or when failed
    std::set<Key> taken_;
    long setCalls_ = 0;
    long singleCalls_ = 0;
    bool failed_ = false;
};

// GetBalanceOfLoan for each (loan receipt's unique_id, as-of date), in the same order: all in one
// statement, or loan by loan when that cannot be had.
std::vector<tw::Currency> LoanBalances(const std::vector<std::pair<long, QDateTime>>& loans);

}
