/*
 * Holds the arithmetic behind a report's summary page. Amounts are written into per-group arrays
 * indexed by line number, and totals are added up from those arrays at the moment they are read,
 * so lines can be written in any order and no total goes stale. The Amount pair routes a group and
 * line to the matching line method, and PageColumns supplies such pairs, so a caller can walk the
 * whole page in one loop. Additions and subtractions go through checked helpers that raise an
 * error instead of wrapping.
 */
#include "clsReportSummary.h"

#include "AppError.h"
#include "ControlFormats.h"

namespace {

// Currency is a 64-bit count of ten-thousandths: its range is the range of the count.
tw::Currency add(tw::Currency a, tw::Currency b)
{
    int64_t r = 0;
    // The builtin returns true when the exact sum does not fit in 64 bits. Adding raw counts
    // involves no rounding: 1.50 plus 0.25 is 15000 + 2500 = 17500, or 1.75.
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

// Line numbers index the array directly and are not checked here, so the lists passed in must stay
// below N. Overflow is tested after each line, so a partial sum can raise even if a later negative
// line would bring it back in range.
template <size_t N>
tw::Currency sum(const std::array<tw::Currency, N>& lines, std::initializer_list<int> which)
{
    tw::Currency total;
    for (int line : which)
        total = add(total, lines[size_t(line)]);
    return total;
}

// Tested on the signed long before any cast to size_t; a negative line would otherwise become a
// huge index.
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
    // With receipts 50, expenditures 20 and a beginning balance of 100 this gives 30, then 130.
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

// Copying a whole page through here is harmless: writes to derived lines are dropped and their
// values follow from the stored ones.
void clsReportSummary::setAmount(Group group, long line, tw::Currency amount)
{
    switch (group) {
    case Group::Balance: setBalanceAmount(line, amount); return;
    case Group::Receipt: setReceiptAmount(line, amount); return;
    case Group::Expenditure: setExpenditureAmount(line, amount); return;
    case Group::Other: setOtherAmount(line, amount); return;
    }
}

const std::array<clsReportSummary::PageColumn, 35>& clsReportSummary::PageColumns()
{
    static const std::array<PageColumn, 35> columns = {{
        {"begin_balance", Group::Balance, 1},
        {"rec_aggregate", Group::Receipt, 1},
        {"rec_individual", Group::Receipt, 2},
        {"rec_individual_total", Group::Receipt, 12},
        {"rec_party_cont", Group::Receipt, 3},
        {"rec_Committee_cont", Group::Receipt, 4},
        {"rec_cont_total", Group::Receipt, 13},
        {"rec_loan_proceeds", Group::Receipt, 5},
        {"rec_refunds", Group::Receipt, 6},
        {"rec_interest", Group::Receipt, 7},
        {"rec_nfp_cont", Group::Receipt, 8},
        {"rec_outside_source", Group::Receipt, 9},
        {"rec_gns_cont", Group::Receipt, 10},
        {"rec_exempt_sale", Group::Receipt, 15},
        {"rec_legal_expense_other", Group::Receipt, 14},
        {"rec_total", Group::Receipt, 11},
        {"exp_operating", Group::Expenditure, 1},
        {"exp_committee_cont", Group::Expenditure, 2},
        {"exp_coordinated", Group::Expenditure, 3},
        {"exp_aggregated_non_media", Group::Expenditure, 9},
        {"exp_loan_repayments", Group::Expenditure, 4},
        {"exp_refunds", Group::Expenditure, 5},
        {"exp_inkind", Group::Expenditure, 6},
        {"exp_interest_paid", Group::Expenditure, 7},
        {"exp_total", Group::Expenditure, 8},
        {"end_balance", Group::Balance, 2},
        {"add_nonmonetary_gifts", Group::Other, 1},
        {"add_outstanding_loans", Group::Other, 2},
        {"add_debts_by_comm", Group::Other, 4},
        {"add_debts_to_comm", Group::Other, 3},
        {"add_account_transfers", Group::Other, 5},
        {"add_admin_support", Group::Other, 6},
        {"add_forgiven_loans", Group::Other, 7},
        {"add_48hr_notice_sum", Group::Other, 8},
        {"add_contributions_to_refund", Group::Other, 9},
    }};
    return columns;
}
