#include "clsReportSummary.h"

#include "AppError.h"
#include "ControlFormats.h"

namespace {

// Currency is a 64-bit count of ten-thousandths: its range is the range of the count.
tw::Currency add(tw::Currency a, tw::Currency b)
{
    int64_t r = 0;
    if (__builtin_add_overflow(a.raw(), b.raw(), &r))
        tw::raiseError(tw::err::Overflow, QStringLiteral("clsReportSummary"), QStringLiteral("Overflow"));
    return tw::Currency::fromRaw(r);
}

tw::Currency subtract(tw::Currency a, tw::Currency b)
{
    int64_t r = 0;
    if (__builtin_sub_overflow(a.raw(), b.raw(), &r))
        tw::raiseError(tw::err::Overflow, QStringLiteral("clsReportSummary"), QStringLiteral("Overflow"));
    return tw::Currency::fromRaw(r);
}

template <size_t N>
tw::Currency sum(const std::array<tw::Currency, N>& lines, std::initializer_list<int> which)
{
    tw::Currency total;
    for (int line : which)
        total = add(total, lines[size_t(line)]);
    return total;
}

bool inRange(long line, int last) { return line >= 1 && line <= last; }

}

tw::Currency clsReportSummary::totalReceipts() const
{
    return sum(receipts_, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15});
}

tw::Currency clsReportSummary::totalExpenditures() const
{
    return sum(expenditures_, {1, 2, 3, 4, 5, 6, 7, 9});
}

tw::Currency clsReportSummary::BalanceAmount(long line) const
{
    switch (line) {
    case 1: return beginBalance_;
    case 2: return add(subtract(totalReceipts(), totalExpenditures()), beginBalance_);
    default: return {};
    }
}

void clsReportSummary::setBalanceAmount(long line, tw::Currency amount)
{
    if (line == 1)
        beginBalance_ = amount;
}

tw::Currency clsReportSummary::ReceiptAmount(long line) const
{
    switch (line) {
    case 11: return totalReceipts();
    case 12: return sum(receipts_, {1, 2});
    case 13: return sum(receipts_, {1, 2, 3, 4});
    default: return inRange(line, kReceiptLines) ? receipts_[size_t(line)] : tw::Currency();
    }
}

void clsReportSummary::setReceiptAmount(long line, tw::Currency amount)
{
    if (inRange(line, kReceiptLines) && line != 11 && line != 12 && line != 13)
        receipts_[size_t(line)] = amount;
}

tw::Currency clsReportSummary::ExpenditureAmount(long line) const
{
    if (line == 8)
        return totalExpenditures();
    return inRange(line, kExpenditureLines) ? expenditures_[size_t(line)] : tw::Currency();
}

void clsReportSummary::setExpenditureAmount(long line, tw::Currency amount)
{
    if (inRange(line, kExpenditureLines) && line != 8)
        expenditures_[size_t(line)] = amount;
}

tw::Currency clsReportSummary::OtherAmount(long line) const
{
    return inRange(line, kOtherLines) ? other_[size_t(line)] : tw::Currency();
}

void clsReportSummary::setOtherAmount(long line, tw::Currency amount)
{
    if (inRange(line, kOtherLines))
        other_[size_t(line)] = amount;
}

void clsReportSummary::setReportingPeriodStartDate(const QString& date) { rpStart_ = modControlFuns::FormatDateText(date); }
void clsReportSummary::setReportingPeriodEndDate(const QString& date) { rpEnd_ = modControlFuns::FormatDateText(date); }
void clsReportSummary::setElectionCycleStartDate(const QString& date) { ecStart_ = modControlFuns::FormatDateText(date); }
void clsReportSummary::setElectionCycleEndDate(const QString& date) { ecEnd_ = modControlFuns::FormatDateText(date); }

tw::Currency clsReportSummary::Amount(Group group, long line) const
{
    switch (group) {
    case Group::Balance: return BalanceAmount(line);
    case Group::Receipt: return ReceiptAmount(line);
    case Group::Expenditure: return ExpenditureAmount(line);
    case Group::Other: return OtherAmount(line);
    }
    return {};
}

void clsReportSummary::setAmount(Group group, long line, tw::Currency amount)
{
    switch (group) {
    case Group::Balance: setBalanceAmount(line, amount); return;
    case Group::Receipt: setReceiptAmount(line, amount); return;
    case Group::Expenditure: setExpenditureAmount(line, amount); return;
    case Group::Other: setOtherAmount(line, amount); return;
    }
}
