#pragma once
// Receipts, expenditures and debts written straight into the books (of committee 7 unless a test
// sets rowDefaults), for the tests of the sums and snapshots the reports take from them.
#include "ServiceFixture.h"

namespace twtest {

class BookRows : public ServiceFixture {
public:   // table-driven cases build their books through the fixture
    static tw::Currency dollars(const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); }

    long receipt(const char* type, const char* amount, const char* date, Cols more = {});
    long expenditure(const char* type, const char* amount, const char* date, Cols more = {});
    // Empties the books between the cases of a table.
    void clearBooks();

protected:
    // Columns every receipt and expenditure gets unless a case says otherwise.
    Cols rowDefaults{{"Committee_id", 7}};

private:
    long transaction(const char* table, const char* type, const char* amount, const char* date, Cols more);
};

}
