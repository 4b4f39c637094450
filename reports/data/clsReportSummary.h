#pragma once
// One column of a report's summary page in memory: money by line in four groups (balance,
// receipts, expenditures, other additions). Stored lines keep what was last written; the total
// lines are worked out from them on every read and ignore writes. No database, no windows: the
// summary calculation, the report editor and the snapshot share it.
//
//     clsReportSummary s;
//     s.setBalanceAmount(1, tw::Currency::fromDollars(100));
//     s.setReceiptAmount(1, tw::Currency::fromDollars(50));
//     s.BalanceAmount(2);   // 150: receipts 11 - expenditures 8 + balance 1
//
// Line numbers outside a group read 0 and take no writes. A total beyond the range of Currency
// raises the overflow error (6) to the reader.
#include "Currency.h"

#include <QString>
#include <array>

class clsReportSummary {
public:
    // Lines per group.
    static constexpr int kBalanceLines = 2;
    static constexpr int kReceiptLines = 15;
    static constexpr int kExpenditureLines = 9;
    static constexpr int kOtherLines = 9;

    // 1 beginning balance, 2 ending balance (derived).
    tw::Currency BalanceAmount(long line) const;
    void setBalanceAmount(long line, tw::Currency amount);
    // 1 to 10, 14 and 15 stored; 11 total receipts, 12 individuals' total, 13 contributions' total derived.
    tw::Currency ReceiptAmount(long line) const;
    void setReceiptAmount(long line, tw::Currency amount);
    // 1 to 7 and 9 stored; 8 total expenditures derived.
    tw::Currency ExpenditureAmount(long line) const;
    void setExpenditureAmount(long line, tw::Currency amount);
    // 1 to 9, all stored.
    tw::Currency OtherAmount(long line) const;
    void setOtherAmount(long line, tw::Currency amount);

    // A line of a group named by the group, for tables that map boxes or columns to lines.
    enum class Group { Balance, Receipt, Expenditure, Other };
    tw::Currency Amount(Group group, long line) const;
    void setAmount(Group group, long line, tw::Currency amount);

    // The page's 35 amount columns as the summary tables hold them (the snapshot's report_summary
    // and the print tables' 1998_Report_Summary and 2002_Report_Summary), in their order, each with
    // the line it shows. Three are crossed: exp_aggregated_non_media shows expenditure line 9,
    // add_debts_by_comm other line 4 and add_debts_to_comm other line 3.
    struct PageColumn {
        const char* name;
        Group group;
        long line;
    };
    static const std::array<PageColumn, 35>& PageColumns();

    // Carried for callers; nothing in the program gives them a meaning.
    long SummaryType() const { return summaryType_; }
    void setSummaryType(long type) { summaryType_ = type; }
    // "mm/dd/yyyy" when written with a date, else "".
    QString ReportingPeriodStartDate() const { return rpStart_; }
    void setReportingPeriodStartDate(const QString& date);
    QString ReportingPeriodEndDate() const { return rpEnd_; }
    void setReportingPeriodEndDate(const QString& date);
    QString ElectionCycleStartDate() const { return ecStart_; }
    void setElectionCycleStartDate(const QString& date);
    QString ElectionCycleEndDate() const { return ecEnd_; }
    void setElectionCycleEndDate(const QString& date);

private:
    tw::Currency totalReceipts() const;
    tw::Currency totalExpenditures() const;

    tw::Currency beginBalance_;
    std::array<tw::Currency, kReceiptLines + 1> receipts_{};          // by line; 0 unused
    std::array<tw::Currency, kExpenditureLines + 1> expenditures_{};
    std::array<tw::Currency, kOtherLines + 1> other_{};
    long summaryType_ = 0;
    QString rpStart_, rpEnd_, ecStart_, ecEnd_;
};
