/*
 * Gathers the sums a build needs and reads them in as few calls as the grouping allows. want
 * records a key, take fills its figure and of reads it back, so take must run between the two and
 * of must repeat the same five arguments. A later take asks only for keys not yet settled.
 * LoanBalances batches loans in a similar way but keeps no state.
 */
#include "ReceiptSums.h"

#include "modDBCalulate.h"

#include <algorithm>
#include <map>
#include <utility>

namespace ReportTables {

SumsToDate::SumsToDate(long committeeID, QString cycleStart) : committeeID_(committeeID), cycleStart_(std::move(cycleStart))
{
}

void SumsToDate::want(bool receiptSide, long nameID, const QString& start, const QString& end, bool addPreSoftware)
{
    // A repeated want leaves the entry alone, so a figure already had is not wiped. Dates are
    // compared as text: the same day written two ways makes two keys.
    figures_.try_emplace(Key{receiptSide, nameID, start, end, addPreSoftware});
}

void SumsToDate::take()
{
    // The figures not had yet, set by set: the names of one side and end in one statement, every
    // window start and flag of theirs summed over the same read of their rows.
    std::map<std::pair<bool, QString>, std::map<std::pair<QString, bool>, std::vector<long>>> sets;
    for (const auto& [key, figure] : figures_) {
        if (taken_.count(key))
            continue;
        const auto& [receiptSide, nameID, start, end, addPreSoftware] = key;
        // Names 5 and 7 from one start and name 5 from a second, with the same side and end, make
        // one set of two windows.
        sets[{receiptSide, end}][{start, addPreSoftware}].push_back(nameID);
    }
    for (const auto& [set, windows] : sets) {
        const auto& [receiptSide, end] = set;
        std::vector<modDBCalulate::SecondWindow> starts;
        std::vector<long> names;
        for (const auto& [window, ofWindow] : windows) {
            starts.push_back({window.first, window.second});
            names.insert(names.end(), ofWindow.begin(), ofWindow.end());
        }
        std::sort(names.begin(), names.end());
        // A name wanted in several windows occurs several times; unique removes only neighbours,
        // hence the sort before it.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        ++setCalls_;
        const auto found =
            modDBCalulate::GetSumToDateValuesOfNamesInWindows(receiptSide, committeeID_, names, cycleStart_, starts, end);
        // These keys stay out of taken_, so the loop below asks for them singly.
        if (!found)
            continue;
        // The results are matched to windows by position, which holds because starts was filled
        // from the same map in the same order.
        size_t w = 0;
        for (const auto& [window, ofWindow] : windows) {
            const auto& sums = (*found)[w++];
            // Only the pairs of name and window that were wanted are stored, though the call
            // covers every name in every window.
            for (const long name : ofWindow) {
                const Key key{receiptSide, name, window.first, end, window.second};
                if (const auto it = sums.find(name); it != sums.end()) {
                    figures_[key] = SumToDate{it->second.periodAmount, it->second.sumToDate};
                    taken_.insert(key);
                }
            }
        }
    }
    // What no set gave is asked name by name; a sum that fails there has shown why, and no
    // other is asked for (its box would be a second one).
    for (auto& [key, figure] : figures_) {
        // failed_ is never reset, so after one failure later calls of take still try the sets but
        // make no single calls.
        if (failed_)
            break;
        // The insert is test and mark in one: a key is marked before its call, so a failed one is
        // not asked for again.
        if (!taken_.insert(key).second)
            continue;
        const auto& [receiptSide, nameID, start, end, addPreSoftware] = key;
        tw::Currency period;
        tw::Currency toDate;
        ++singleCalls_;
        // An empty text means success; any other leaves the figure without a value.
        if (modDBCalulate::GetSumToDateValues(receiptSide, committeeID_, nameID, cycleStart_, start, end, period, toDate,
                                              addPreSoftware)
                .isEmpty())
            figure = SumToDate{period, toDate};
        else
            failed_ = true;
    }
}

std::optional<SumToDate> SumsToDate::of(bool receiptSide, long nameID, const QString& start, const QString& end,
                                        bool addPreSoftware) const
{
    const auto found = figures_.find(Key{receiptSide, nameID, start, end, addPreSoftware});
    return found == figures_.end() ? std::nullopt : found->second;
}

std::vector<tw::Currency> LoanBalances(const std::vector<std::pair<long, QDateTime>>& loans)
{
    if (auto all = modDBCalulate::GetBalancesOfLoans(loans))
        return std::move(*all);
    // The fallback asks in the order of the input, so result i still belongs to loan i.
    std::vector<tw::Currency> out;
    out.reserve(loans.size());
    for (const auto& [loan, asOf] : loans)
        out.push_back(modDBCalulate::GetBalanceOfLoan(loan, asOf));
    return out;
}

}
