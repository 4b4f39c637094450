#include "RowFiguresInTheBooks.h"

#include "ControlFormats.h"
#include "CrossFoot.h"
#include "ReportHeader.h"
#include "Value.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>

using tw::Currency;
using tw::Value;

namespace twtest {

namespace {

// A money column (a number of dollars where a column holds a floating-point one), or a sum or
// other expression over money columns as the ten-thousandths the books store.
QString money(const Value& v)
{
    switch (v.type()) {
    case Value::Type::Null: return Currency().toString();
    case Value::Type::Int: return Currency::fromRaw(v.toLong()).toString();
    case Value::Type::Double: return Currency::fromDouble(v.toDouble()).toString();
    default: return v.toCurrency().toString();
    }
}

// Every statement below binds ?1 the report, ?2 its committee, ?3 the day after the period's last
// and ?4 the report's exempt sales to date in the books; each gives a row's id, its figure and the
// books' figure.

// The balance of the loan L at the end of the day of the books' row W.
#define OWED_AT_ROWS_DAY TWTEST_LOAN_OWED_IN_THE_BOOKS("L", "date(W.trans_date, '+1 day')")
// A debt D's balance at the period's end.
#define DEBT_OWED                                                                                                     \
    "ifnull(D.begin_balance, 0) "                                                                                     \
    "+ ifnull((SELECT sum(i.Amount) FROM debts_incurred_items i WHERE i.debt_id = D.unique_id "                       \
    "  AND i.Committee_id = D.Committee_id AND i.trans_date < ?3), 0) "                                               \
    "- ifnull((SELECT sum(p.Amount) FROM expenditures p WHERE D.type_code = 'BY' AND p.debt_link = D.unique_id "      \
    "  AND p.Committee_id = D.Committee_id AND p.type_code = 'DEBT' AND p.trans_date < ?3), 0) "                      \
    "- ifnull((SELECT sum(p.Amount) FROM receipts p WHERE D.type_code = 'TO' AND p.debt_link = D.unique_id "          \
    "  AND p.Committee_id = D.Committee_id AND p.type_code = 'DEBT' AND p.trans_date < ?3), 0)"

// A repayment's row of the 2002 tables in each of its entry's slots.
#define REPAYMENT_SLOT(k)                                                                                             \
    "SELECT Original_id" k " AS id, Balance" k " AS figure FROM \"2002_Report_Expenditure\" "                          \
    "WHERE report_id = ?1 AND type_code = 'LNRP' AND Original_id" k " > 0"

struct Figures {
    const char* what;
    const char* sql;
};
const Figures kFigures[] = {
    {"the loan repayments' balances, printed",
     "SELECT W.unique_id, r.figure, " OWED_AT_ROWS_DAY " FROM (" REPAYMENT_SLOT("") " UNION ALL " REPAYMENT_SLOT("2")
     " UNION ALL " REPAYMENT_SLOT("3") " UNION ALL " REPAYMENT_SLOT("4") " UNION ALL " REPAYMENT_SLOT("5")
     " UNION ALL SELECT Original_id, Balance FROM \"1998_Report_Expenditures\" WHERE report_id = ?1 AND type_code = 'LNRP'"
     ") r JOIN expenditures W ON W.unique_id = r.id JOIN receipts L ON L.unique_id = W.receipt_link"},
    {"the loan repayments' balances, stored",
     "SELECT W.unique_id, r.Balance, " OWED_AT_ROWS_DAY " FROM report_expenditure r "
     "JOIN expenditures W ON W.unique_id = r.original_id JOIN receipts L ON L.unique_id = W.receipt_link "
     "WHERE r.Report_id = ?1 AND r.type_code = 'LNRP'"},
    {"the forgiven loans' balances, printed",
     "SELECT W.unique_id, r.figure, " OWED_AT_ROWS_DAY " FROM ("
     "SELECT Original_id AS id, balance AS figure FROM \"2002_Report_Receipt\" WHERE report_id = ?1 AND type_code = 'FRLN' "
     "AND ifnull(outstanding_loan_flag, 0) = 0 UNION ALL "
     "SELECT Original_id, Balance FROM \"1998_Report_Contributions\" WHERE report_id = ?1 AND type_code = 'FRLN'"
     ") r JOIN receipts W ON W.unique_id = r.id JOIN receipts L ON L.unique_id = W.receipt_link"},
    {"the forgiven loans' balances, stored",
     "SELECT W.unique_id, r.Balance, " OWED_AT_ROWS_DAY " FROM report_receipt r "
     "JOIN receipts W ON W.unique_id = r.original_id JOIN receipts L ON L.unique_id = W.receipt_link "
     "WHERE r.Report_id = ?1 AND r.type_code = 'FRLN'"},
    {"the loans still owed, printed",
     "SELECT L.unique_id, r.balance, " TWTEST_LOAN_OWED_IN_THE_BOOKS("L", "?3") " FROM \"2002_Report_Receipt\" r "
     "JOIN receipts L ON L.unique_id = r.Original_id WHERE r.report_id = ?1 AND r.outstanding_loan_flag <> 0"},
    {"the loans still owed, stored",
     "SELECT L.unique_id, r.Balance, " TWTEST_LOAN_OWED_IN_THE_BOOKS("L", "?3") " FROM report_receipt r "
     "JOIN receipts L ON L.unique_id = r.original_id WHERE r.Report_id = ?1 AND r.type_code = 'OTLN'"},
    {"the exempt sales to date, printed",
     "SELECT Original_id, sum_to_date, ?4 FROM \"2002_Report_Exempt_Sale\" WHERE report_id = ?1"},
    {"the exempt sales to date, stored", "SELECT original_id, sum_to_date, ?4 FROM report_exempt_sale WHERE Report_id = ?1"},
    {"the debts' balances, printed",
     "SELECT D.unique_id, r.end_balance, " DEBT_OWED " FROM (SELECT Original_id, end_balance FROM \"2002_Report_Debt\" "
     "WHERE report_id = ?1 UNION ALL SELECT Original_id, end_balance FROM \"1998_Report_Debts\" WHERE report_id = ?1) r "
     "JOIN debts D ON D.unique_id = r.Original_id"},
    {"the debts' balances, stored",
     "SELECT D.unique_id, r.End_balance, " DEBT_OWED " FROM report_debt r JOIN debts D ON D.unique_id = r.original_id "
     "WHERE r.Report_id = ?1"},
};

// The report's exempt sales to date in the books: the total raised by the committee's plans in
// its reports of the cycle of the report's first day, up to the earlier of its last day and the
// cycle's; of the reports of one period, year, type and sub-type (a report and its amendments) only
// the latest amendment.
Value exemptSalesToDate(long committeeID, const ReportHeader& h)
{
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    const auto first = modControlFuns::DateOfText(committee.GetCycleStartDate(h.startDate));
    const auto cycleEnd = modControlFuns::DateOfText(committee.GetCycleEndDate(h.startDate));
    const auto end = modControlFuns::DateOfText(h.endDate);
    if (!first || !cycleEnd || !end)
        return Value(QStringLiteral("no cycle"));
    const auto rs = modGlobal::Query(
        QStringLiteral("SELECT sum(s.Total_raised) FROM comm_report_new r "
                       "JOIN comm_report_exempt_sale s ON s.Report_id = r.unique_id "
                       "WHERE r.Committee_id = ?1 AND r.start_date >= ?2 AND r.start_date < ?3 "
                       "AND r.end_date >= ?2 AND r.end_date < ?3 "
                       "AND NOT EXISTS (SELECT 1 FROM comm_report_new v WHERE v.Committee_id = r.Committee_id "
                       " AND v.start_date = r.start_date AND v.end_date = r.end_date AND v.report_year IS r.report_year "
                       " AND v.type_code IS r.type_code AND v.Sub_type_code IS r.Sub_type_code "
                       " AND (ifnull(v.amendment_sequence, 0), v.unique_id) > (ifnull(r.amendment_sequence, 0), r.unique_id))"),
        {Value(committeeID), Value(first->toString(Qt::ISODate)),
         Value(std::min(*end, *cycleEnd).addDays(1).toString(Qt::ISODate))});
    return rs && !rs->eof() && !rs->field(0).value().isNull() ? rs->field(0).value() : Value(int64_t(0));
}

}

void expectRowFiguresAreTheBooks(long reportID)
{
    SCOPED_TRACE(QStringLiteral("the row figures of report %1 and the books").arg(reportID).toStdString());
    const auto report = modGlobal::Query(QStringLiteral("SELECT Committee_id FROM comm_report_new WHERE unique_id = ?"),
                                         {Value(reportID)});
    ASSERT_TRUE(report && !report->eof()) << "no report " << reportID;
    const long committee = long(report->field(0).toLong());
    const std::optional<ReportHeader> h = ReportHeader::Read(committee, reportID);
    ASSERT_TRUE(h);
    const auto end = modControlFuns::DateOfText(h->endDate);
    ASSERT_TRUE(end) << h->endDate.toStdString();
    const std::vector<Value> params{Value(reportID), Value(committee), Value(end->addDays(1).toString(Qt::ISODate)),
                                    exemptSalesToDate(committee, *h)};
    for (const Figures& f : kFigures) {
        QStringList shown, books;
        for (auto rs = queryNumbered(QLatin1String(f.sql), params); rs && !rs->eof(); rs->moveNext()) {
            const QString id = rs->field(0).text() + u'|';
            shown << id + money(rs->field(1).value());
            books << id + (rs->field(2).value().type() == Value::Type::Text ? rs->field(2).text() : money(rs->field(2).value()));
        }
        shown.sort();
        books.sort();
        EXPECT_EQ(shown, books) << f.what << " (id|figure) and the books";
    }
}

}
