/*
 * Receipts and expenditures differ only in the table they name: both go through one insert that
 * starts from the fixture's default columns, adds the type, amount and date, then the caller's
 * own.
 */
#include "BookRows.h"

namespace twtest {

long BookRows::receipt(const char* type, const char* amount, const char* date, Cols more)
{
    return transaction("receipts", type, amount, date, std::move(more));
}

long BookRows::expenditure(const char* type, const char* amount, const char* date, Cols more)
{
    return transaction("expenditures", type, amount, date, std::move(more));
}

void BookRows::clearBooks()
{
    for (const char* table : {"receipts", "expenditures", "debts", "debts_incurred_items", "X_Comm_Name"})
        exec(QString("DELETE FROM %1").arg(table));
}

long BookRows::transaction(const char* table, const char* type, const char* amount, const char* date, Cols more)
{
    // A copy, so one row's columns do not reach the next row's defaults.
    Cols cols = rowDefaults;
    merge(cols, {{"type_code", type}, {"Amount", dollars(amount)}, {"trans_date", date}});
    merge(cols, std::move(more));
    return insert(table, cols);
}

}
