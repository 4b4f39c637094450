// The rule of the receipts a report lists in aggregate, which the print tables and the snapshot
// both take: the one table of its bounds (ReceiptsInAggregateCases.h), each case's receipt with the
// totals beside it. The print tables' and the snapshot's tests build the same cases' books.
#include "ReceiptsInAggregate.h"
#include "ReceiptsInAggregateCases.h"
#include "ReportHeader.h"

#include <gtest/gtest.h>

using tw::Currency;
using tw::Value;

namespace {

Value textOrNull(const char* text) { return text ? Value(QString::fromLatin1(text)) : Value(); }
Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

TEST(ReceiptsInAggregate, EachCaseOfTheTableIsListedInAggregateAsTheRuleSays)
{
    for (const twtest::ReceiptInAggregateCase& k : twtest::ReceiptsInAggregateCases()) {
        SCOPED_TRACE(k.what);
        const Value amount = k.amount ? Value(money(k.amount)) : Value();
        const EarlierReceipts::Sums sums{money(k.cycle), money(k.election), money(k.period)};
        ReportHeader report;
        report.showAllReceipts = k.showAll;
        report.reportCode = QString::fromLatin1(k.kind);
        EXPECT_EQ(ReceiptsInAggregate::Listed(textOrNull(k.type), textOrNull(k.nameType),
                                              k.state ? QString::fromLatin1(k.state) : QString(),
                                              QDate::fromString(QString::fromLatin1(k.date), Qt::ISODate), amount, sums,
                                              ReceiptsInAggregate::ShowsEveryReceipt(report)),
                  k.listed);
    }
}

}
