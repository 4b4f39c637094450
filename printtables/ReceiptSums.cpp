#include "ReceiptSums.h"

#include "modDBCalulate.h"

#include <utility>

namespace ReportTables {

SumsToDate::SumsToDate(long committeeID, QString cycleStart) : committeeID_(committeeID), cycleStart_(std::move(cycleStart))
{
}

void SumsToDate::want(bool receiptSide, long nameID, const QString& start, const QString& end, bool addPreSoftware)
{
    figures_.try_emplace(Key{receiptSide, nameID, start, end, addPreSoftware});
}

void SumsToDate::take()
{
    for (auto& [key, figure] : figures_) {
        if (!taken_.insert(key).second)
            continue;
        const auto& [receiptSide, nameID, start, end, addPreSoftware] = key;
        tw::Currency period;
        tw::Currency toDate;
        ++singleCalls_;
        if (modDBCalulate::GetSumToDateValues(receiptSide, committeeID_, nameID, cycleStart_, start, end, period, toDate,
                                              addPreSoftware)
                .isEmpty())
            figure = SumToDate{period, toDate};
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
    std::vector<tw::Currency> out;
    out.reserve(loans.size());
    for (const auto& [loan, asOf] : loans)
        out.push_back(modDBCalulate::GetBalanceOfLoan(loan, asOf));
    return out;
}

}
