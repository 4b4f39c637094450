#include "ScheduleRows.h"

#include "DateText.h"
#include "ReportFormat.h"
#include "StoredMoney.h"
#include "Value.h"
#include "modGlobal.h"

using tw::Currency;
using tw::Value;

namespace twtest {

namespace {

// Each statement binds ?1 the report and gives, for every row: its form number, the day and the
// amount its line shows, what it adds to its sheet's total (null: nothing of its own), how many
// printed lines repeat them and the page it is stored on.
const char* const kRows[] = {
    // Receipts: a loan still owed shows and counts its balance; an earlier receipt is printed and
    // not counted.
    "SELECT form_number, trans_date, iif(ifnull(outstanding_loan_flag, 0) <> 0, balance, amount), "
    "iif(ifnull(is_prior, 0) <> 0, 0, iif(form_number = '1430', balance, amount)), 1, "
    "iif(ifnull(delete_flag, 0) = 0, page_current, NULL) "
    "FROM \"2002_Report_Receipt\" WHERE report_id = ?1 ORDER BY unique_id",
    // Expenditures: an independent expenditure prints its running number, day and amount on each
    // of its candidate lines.
    "SELECT E.form_number, E.trans_date, E.amount, E.amount, "
    "max(1, (SELECT count(*) FROM \"2002_Report_Expenditure_Item\" I WHERE I.report_expenditure_id = E.unique_id "
    "AND ifnull(I.delete_flag, 0) = 0)), iif(ifnull(E.delete_flag, 0) = 0, E.page_current, NULL), "
    "(SELECT count(*) FROM \"2002_Report_Expenditure\" E2 WHERE E2.report_id = E.report_id AND E2.unique_id <= E.unique_id) "
    "FROM \"2002_Report_Expenditure\" E WHERE E.report_id = ?1 ORDER BY E.unique_id",
    "SELECT d.form_number, i.trans_date, i.amount, NULL, 1, NULL FROM \"2002_Report_Debt_Item\" i "
    "JOIN \"2002_Report_Debt\" d ON d.unique_id = i.report_debt_id WHERE i.report_id = ?1 AND i.original_id IS NOT NULL "
    "ORDER BY i.unique_id",
    "SELECT '1720', trans_date, amount, amount, 1, page_current FROM \"2002_Report_Transfer\" WHERE report_id = ?1 "
    "ORDER BY unique_id",
    "SELECT '1260', trans_date, amount_total, amount_total, 1, NULL FROM \"2002_Report_GnS_Item\" "
    "WHERE report_id = ?1 AND original_item_id IS NOT NULL ORDER BY unique_id",
    "SELECT '1265', submit_date, total_amount_raised, total_amount_raised, 1, page_current "
    "FROM \"2002_Report_Exempt_Sale\" WHERE report_id = ?1 ORDER BY unique_id",
    "SELECT form_number, trans_date, amount, amount, 1, page_current FROM \"2002_Ind_Exp_Report\" WHERE report_id = ?1 "
    "AND form_number = '2520' ORDER BY unique_id",
};

QString amountText(const Value& v) { return tw::report::moneyText(storedMoney(v)); }

}

QString printedForm(const QString& formNumber)
{
    const QString line = formNumber.left(4);
    for (const char* f : {"1250", "1270", "1310", "4200"})
        if (line == QLatin1String(f))
            return QStringLiteral("KDF-") + line;
    return QStringLiteral("KDF-") + formNumber;
}

QString printedDay(const QString& stored)
{
    const auto day = tw::datetext::parse(stored.trimmed());
    return day ? day->date().toString(QStringLiteral("MM/dd/yyyy")) : stored;
}

std::vector<ScheduleRow> scheduleRows(long reportID, bool qualifying)
{
    std::vector<ScheduleRow> out;
    for (const char* sql : kRows)
        for (auto rs = modGlobal::Query(QLatin1String(sql), {Value(reportID)}); rs && !rs->eof(); rs->moveNext()) {
            const QString form = rs->field(0).text();
            if (form.isEmpty())
                continue;
            ScheduleRow r;
            r.form = qualifying && sql == kRows[0] ? QStringLiteral("KDF-2510") : printedForm(form);
            r.day = printedDay(rs->field(1).text());
            r.amount = amountText(rs->field(2).value());
            if (!rs->field(3).value().isNull())
                r.share = storedMoney(rs->field(3).value());
            r.lines = int(rs->field(4).toLong());
            if (!rs->field(5).value().isNull())
                r.page = long(rs->field(5).toLong());
            r.formNumber = form;
            // An independent expenditure's line begins with its running number and prints its
            // amount below its payee's address.
            if (r.form == u"KDF-2210C" || r.form == u"KDF-2340") {
                r.line = rs->field(6).text();
                r.within = 7;
            }
            out.push_back(r);
        }
    return out;
}

QRegularExpression shownAt(const ScheduleRow& row)
{
    const QString start = row.line.isEmpty() ? QStringLiteral("(^|\\s)") : QStringLiteral("^\\s*%1\\s+").arg(row.line);
    return QRegularExpression(QStringLiteral("%1%2(\\s|$)(.*\\n){0,%4}?.*?(^|\\s)%3(\\s|$)")
                                  .arg(start, QRegularExpression::escape(row.day), QRegularExpression::escape(row.amount))
                                  .arg(row.within),
                              QRegularExpression::MultilineOption);
}

}
