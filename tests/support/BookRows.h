#pragma once
// Receipts, expenditures and debts written straight into the books (of committee 7 unless a test
// sets rowDefaults), for the tests of the sums and snapshots the reports take from them.
#include "ServiceFixture.h"

namespace twtest {

class BookRows : public ServiceFixture {
public:   // table-driven cases build their books through the fixture
    static tw::Currency dollars(const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); }

    long receipt(const char* type, const char* amount, const char* date, Cols more = {})
    {
        return transaction("receipts", type, amount, date, std::move(more));
    }
    long expenditure(const char* type, const char* amount, const char* date, Cols more = {})
    {
        return transaction("expenditures", type, amount, date, std::move(more));
    }
    // Empties the books between the cases of a table.
    void clearBooks()
    {
        for (const char* table : {"receipts", "expenditures", "debts", "debts_incurred_items", "X_Comm_Name"})
            exec(QString("DELETE FROM %1").arg(table));
    }

protected:
    // Columns every receipt and expenditure gets unless a case says otherwise.
    Cols rowDefaults{{"Committee_id", 7}};

private:
    long transaction(const char* table, const char* type, const char* amount, const char* date, Cols more)
    {
        Cols cols = rowDefaults;
        merge(cols, {{"type_code", type}, {"Amount", dollars(amount)}, {"trans_date", date}});
        merge(cols, std::move(more));
        return insert(table, cols);
    }
};

}
