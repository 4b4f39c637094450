/*
 * Finds a transaction kind by its code in one fixed table, which is built on first use and lives
 * for the run, so the returned pointers stay valid.
 */
#include "TransType.h"

#include <array>

namespace TransType {

const Kind* Of(long code)
{
    static const std::array<Kind, 6> kinds{{
        {Receipts, "Receipts", "Receipts List", "receipts", "Receipt", "frmReceipt", "lk_receipt_type", "trans_date"},
        {Expenditures, "Expenditures", "Expenditures List", "expenditures", "Expenditure", "frmExpenditure",
         "lk_expenditure_type", "trans_date"},
        {Debts, "Debts", "Debts List", "debts", "Debt", "frmDebt", "lk_debt_type", "start_date"},
        {Transfers, "Transfers", "Account Transfers List", "transfers", "Transfer", "frmTransfer", "", "trans_date"},
        // The event's noun is the whole kind name, not the name less its last letter.
        {GnS, "GnS", "Goods and Services List", "gns", "GnS", "frmGnS", "", "start_date"},
        {ExemptSales, "Exempt_Sales", "Exempt Sales List", "exempt_sales", "Exempt_Sale", "frmExemptSale", "",
         "start_date"},
    }};
    // The search compares codes, not positions: GnS is 6 but sits at index 4, and 5 falls through
    // to nullptr.
    for (const Kind& k : kinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

}
