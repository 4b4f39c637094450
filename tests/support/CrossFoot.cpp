/*
 * Compares a report's summary amounts with totals worked out again by SQL from the print tables,
 * the snapshot tables and, for loans, the books. The report and its committee are read first,
 * giving the four numbered figures the statements bind and the print layout that applies. A
 * public-finance kind is then checked by its count of contributors and goes no further; a report
 * with calculated lines walks a table of lines, where a null statement means there is nothing to
 * compare. Mismatches are recorded without stopping, so one run shows the other lines too.
 */
#include "CrossFoot.h"

#include "StoredMoney.h"

#include "Value.h"
#include "modGlobal.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <vector>

using tw::Currency;
using tw::Value;

namespace twtest {

namespace {

// Every statement below binds ?1 the report, ?2 its committee, ?3 the period's first day and ?4
// the day after its last.

// What the committee's loans still owe at the period's end, from the books.
const char* const kLoansOwedInTheBooks = "SELECT sum(" TWTEST_LOAN_OWED_IN_THE_BOOKS("L", "?4") ") "
                                         "FROM receipts L WHERE L.committee_id = ?2 AND L.type_code = 'LOAN' "
                                         "AND L.trans_date < ?4";

// The total printed at the foot of a schedule of the 2002 tables: its rows' amount_max.
#define SCHEDULE_TOTAL(table, condition) \
    "SELECT max(amount_max) FROM \"" table "\" WHERE report_id = ?1 AND " condition

// A summary line and the schedule that itemises it.
struct Line {
    // Names the line in the trace of a failure; no query uses it.
    const char* what;
    const char* column;                 // in both summary tables
    bool atEnd;                         // a balance at the period's end, the same in the cycle's column
    bool levelF;                        // a level "F" committee's period shows it
    // Each statement is held to the printed amount on its own, so a schedule with a total at its
    // foot and balances in its rows is checked both ways.
    std::vector<const char*> printed;   // the schedule's totals in the 2002 tables
    const char* printed1998;            // its total in the 1998 tables (nullptr: none)
    // Also decides whether the stored summary is compared with the printed one: with neither this
    // nor a books figure, the line is checked on the printed side alone.
    const char* stored;                 // its total in the snapshot (nullptr: the snapshot's rows do not tell it)
    const char* books;                  // the books' own figure (nullptr: none of our rules gives it)
};

// Column names go into the text of queries on report_summary and on both print summaries, so a new
// entry needs a column found under that name in all three. The statements may use ?1 to ?4 with
// the meanings given above and no other marks.
const Line kLines[] = {
    {"loans outstanding", "add_outstanding_loans", true, false,
     {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1430'"),
      "SELECT sum(balance) FROM \"2002_Report_Receipt\" WHERE report_id = ?1 AND outstanding_loan_flag <> 0"},
     nullptr, "SELECT sum(Balance) FROM report_receipt WHERE Report_id = ?1 AND type_code = 'OTLN'", kLoansOwedInTheBooks},
    {"debts owed by the committee", "add_debts_by_comm", true, false,
     {SCHEDULE_TOTAL("2002_Report_Debt", "form_number = '1610'"),
      "SELECT sum(end_balance) FROM \"2002_Report_Debt\" WHERE report_id = ?1 AND type_code = 'BY'"},
     "SELECT sum(end_balance) FROM \"1998_Report_Debts\" WHERE report_id = ?1 AND type_code = 'BY'",
     "SELECT sum(End_balance) FROM report_debt WHERE Report_id = ?1 AND type_code = 'BY'", nullptr},
    {"debts owed to the committee", "add_debts_to_comm", true, false,
     {SCHEDULE_TOTAL("2002_Report_Debt", "form_number = '1620'"),
      "SELECT sum(end_balance) FROM \"2002_Report_Debt\" WHERE report_id = ?1 AND type_code = 'TO'"},
     "SELECT sum(end_balance) FROM \"1998_Report_Debts\" WHERE report_id = ?1 AND type_code = 'TO'",
     "SELECT sum(End_balance) FROM report_debt WHERE Report_id = ?1 AND type_code = 'TO'", nullptr},
    {"forgiven loans", "add_forgiven_loans", false, false, {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1440'")},
     nullptr, nullptr, nullptr},
    {"loan proceeds", "rec_loan_proceeds", false, false, {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1410'")},
     nullptr, nullptr, nullptr},
    {"loan repayments", "exp_loan_repayments", false, false,
     {SCHEDULE_TOTAL("2002_Report_Expenditure", "form_number = '1420'")}, nullptr, nullptr, nullptr},
    {"transfers between accounts", "add_account_transfers", false, false,
     {SCHEDULE_TOTAL("2002_Report_Transfer", "1 = 1")}, nullptr,
     "SELECT sum(Amount) FROM report_transfer WHERE Report_id = ?1", nullptr},
    {"administrative support", "add_admin_support", false, true, {SCHEDULE_TOTAL("2002_Report_Support", "1 = 1")},
     nullptr, nullptr, nullptr},
    {"itemised individual contributions", "rec_individual", false, false,
     {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1210'")}, nullptr, nullptr, nullptr},
    {"aggregated individual contributions", "rec_aggregate", false, false,
     {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1205'")}, nullptr, nullptr, nullptr},
    {"party contributions", "rec_party_cont", false, false, {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1220'")},
     nullptr, nullptr, nullptr},
    {"contributions from committees", "rec_committee_cont", false, false,
     {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1230'")}, nullptr, nullptr, nullptr},
    {"refunds received", "rec_refunds", false, false, {SCHEDULE_TOTAL("2002_Report_Receipt", "form_number = '1240'")},
     nullptr, nullptr, nullptr},
    {"operating expenditures", "exp_operating", false, false,
     {SCHEDULE_TOTAL("2002_Report_Expenditure", "form_number = '1310-O'")}, nullptr, nullptr, nullptr},
    {"refunds made", "exp_refunds", false, false, {SCHEDULE_TOTAL("2002_Report_Expenditure", "form_number = '1320'")},
     nullptr, nullptr, nullptr},
    {"in-kind contributions made", "exp_inkind", false, false,
     {SCHEDULE_TOTAL("2002_Report_Expenditure", "form_number = '1510'")}, nullptr, nullptr, nullptr},
};

// The net amounts a receipt of a public-finance qualifying report may have to qualify its
// contributor, both included.
struct Qualifying {
    // Matched against the report's Sub_type_code.
    const char* kind;
    // Dollars as text, parsed to Currency when the query is built; both must parse, since the
    // result is dereferenced unchecked.
    const char* lower;
    const char* upper;
};
const Qualifying kQualifying[] = {{"JQY", "10", "500"}, {"VEQ", "10", "200"}, {"MVEQ", "5", "20"}};

// Amounts are compared through this text, so two figures agree when they would be written the
// same.
QString shown(Currency c) { return c.toString(); }

// The first value of the statement's first row, binding as many of `params` as it numbers.
Value scalar(const QString& sql, const std::vector<Value>& params)
{
    // A query without a recordset and one without rows both give an empty Value, so callers cannot
    // tell the two apart.
    const auto rs = queryNumbered(sql, params);
    return rs && !rs->eof() ? rs->field(0).value() : Value();
}

// The summary column's amount of the column (RP, EC) in `table`.
Value summaryOf(const QString& table, const char* column, const char* type, long reportID)
{
    // SQL cannot bind the name of a column or table, so these two are put into the text, the table
    // in quotes because some names begin with a digit. The report and the column type are bound as
    // ?1 and ?2, which here do not follow the numbering of the schedule statements.
    return scalar(QStringLiteral("SELECT %1 FROM \"%2\" WHERE report_id = ?1 AND type_code = ?2")
                      .arg(QLatin1String(column), table),
                  {Value(reportID), Value(QString::fromLatin1(type))});
}

// Checks the qualifying count in up to four places: the filed summary against the snapshot's
// receipts, then, for the 2002 layout, the cover against the printed receipts and against the
// filed summary. The total is compared between cover and summary only.
void expectQualifying(const Qualifying& q, bool layout2002, const std::vector<Value>& params)
{
    SCOPED_TRACE("the qualifying contributors");
    const long reportID = long(params[0].toLong());
    // The three-argument arg() replaces its marks in a single pass, so the "%1" given for %1
    // survives and each count below fills in its own column name. For JQY the text keeps %1 >= the
    // raw value of 10 and %1 <= the raw value of 500: the bounds are written in Currency's raw
    // units, not in dollars.
    const QString bounds = QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
                               .arg(QStringLiteral("%1"), QString::number(Currency::parse(QString::fromLatin1(q.lower))->raw()),
                                    QString::number(Currency::parse(QString::fromLatin1(q.upper))->raw()));
    // The summary record files the count, calculated period or not: the contributors the snapshot
    // lists within the bounds.
    const Value storedCount = scalar(QStringLiteral("SELECT rec_count_total FROM report_summary WHERE Report_id = ?1 "
                                                    "AND type_code = 'RP'"),
                                     params);
    const Value storedTotal =
        scalar(QStringLiteral("SELECT rec_total FROM report_summary WHERE Report_id = ?1 AND type_code = 'RP'"), params);
    // Each receipt row is tested against the bounds by itself and its contributor is counted once.
    // For JQY, rows of 20 and 30 from one contributor count as one, while two rows of 6 count as
    // none, as they are not added up. A null is_prior is taken as not prior, and rows whose
    // Original_Name_id is null, zero or negative are left out.
    const long listed = long(scalar(QStringLiteral("SELECT count(DISTINCT Original_Name_id) FROM report_receipt "
                                                   "WHERE Report_id = ?1 AND ifnull(is_prior, 0) = 0 "
                                                   "AND Original_Name_id > 0")
                                        + bounds.arg(QStringLiteral("Amount")),
                                    params)
                                 .toLong());
    // A null filed count becomes -1, which no count can equal, so a count that was not filed fails
    // even when the snapshot lists nobody.
    EXPECT_EQ(storedCount.isNull() ? -1 : long(storedCount.toLong()), listed)
        << q.kind << ": the filed count and the snapshot's contributors";
    if (layout2002) {
        // The cover prints the contributors the receipt schedule lists within the bounds, and the
        // count and total the summary record files.
        const long printed = long(scalar(QStringLiteral("SELECT count(DISTINCT original_name_id) FROM \"2002_Report_Receipt\" "
                                                        "WHERE report_id = ?1 AND ifnull(is_prior, 0) = 0 "
                                                        "AND original_name_id > 0")
                                             + bounds.arg(QStringLiteral("amount")),
                                         params)
                                      .toLong());
        const auto cover = modGlobal::Query(
            QStringLiteral("SELECT qualifying_count, qualifying_total FROM \"2002_Report_Cover\" WHERE report_id = ?"),
            {Value(reportID)});
        // The fields are read just below, so a missing row has to end this function here.
        ASSERT_TRUE(cover && !cover->eof()) << "no cover row";
        const Value count = cover->field(0).value(), total = cover->field(1).value();
        // Unlike the filed count, a null on the cover is read as 0 and agrees with a schedule that
        // lists nobody within the bounds.
        EXPECT_EQ(count.isNull() ? 0 : count.text().toLong(), printed)
            << q.kind << " from " << q.lower << " to " << q.upper << ": the cover's count and the schedule's contributors";
        EXPECT_EQ(count.isNull() ? 0 : count.text().toLong(), storedCount.toLong()) << q.kind << ": the cover's count and the filed one";
        EXPECT_EQ(shown(storedMoney(total)), shown(storedMoney(storedTotal)))
            << q.kind << ": the cover's total and the filed one";
    }
}

}

// Binds a leading part of the figures, up to the highest mark in the statement, because SQLite
// numbers its parameters up to that mark and refuses a value bound beyond it.
tw::db::RecordsetPtr queryNumbered(const QString& sql, const std::vector<Value>& params)
{
    // Takes one digit after the question mark, so the marks can run from ?1 to ?9.
    static const QRegularExpression mark(QStringLiteral("\\?(\\d)"));
    size_t used = 0;
    // The highest number counts, not how many marks there are: the loans' books statement uses
    // only ?2 and ?4 but needs all four figures, while one that uses ?1 several times needs one.
    for (const auto& m : mark.globalMatch(sql))
        used = std::max(used, size_t(m.captured(1).toInt()));
    // The smaller of the two sizes keeps the end of the range inside params when a statement
    // numbers more figures than were given.
    return modGlobal::Query(sql, std::vector<Value>(params.begin(), params.begin() + std::min(used, params.size())));
}

void expectSummaryFootsItsSchedules(long reportID)
{
    // Stays in force to the end of the function, so failures inside expectQualifying carry the
    // report's number too.
    SCOPED_TRACE(QStringLiteral("the summary of report %1 and its schedules").arg(reportID).toStdString());
    const auto report = modGlobal::Query(QStringLiteral("SELECT r.Committee_id, r.Sub_type_code, r.start_date, r.end_date, "
                                                        "c.comm_level_code, c.comm_type_code FROM comm_report_new r "
                                                        "LEFT JOIN comm_info c ON c.unique_id = r.Committee_id "
                                                        "WHERE r.unique_id = ?"),
                                         {Value(reportID)});
    // The left join keeps a report whose committee has no row, so this fails only when the query
    // fails or the report itself is missing.
    ASSERT_TRUE(report && !report->eof()) << "no report " << reportID;
    const long committee = long(report->field(0).toLong());
    const QString kind = report->field(1).text();
    // A value that is no date becomes an invalid QDate, which the assertion on the period stops
    // before it can be bound.
    const auto dayOf = [](const Value& v) { return v.toDate() ? v.toDate()->date() : QDate(); };
    const QDate first = dayOf(report->field(2).value()), last = dayOf(report->field(3).value());
    const QString level = report->field(4).text(), type = report->field(5).text();
    ASSERT_TRUE(first.isValid() && last.isValid());
    // The order gives the marks their meaning. The last figure is the day after the period, to be
    // used with "<": a period ending 2004-03-31 binds 2004-04-01, so a row of the last day still
    // counts even if its text carries a time. ISO text sorts in date order, which the comparison
    // relies on.
    const std::vector<Value> params{Value(reportID), Value(committee), Value(first.toString(Qt::ISODate)),
                                    Value(last.addDays(1).toString(Qt::ISODate))};

    // The layout is told from the rows present: one 2002 summary row is enough. Without any, the
    // 1998 names are used, whether or not that table has rows for the report.
    const bool layout2002 =
        scalar(QStringLiteral("SELECT count(*) FROM \"2002_Report_Summary\" WHERE report_id = ?1"), {Value(reportID)}).toLong() > 0;
    const QString printedSummary = layout2002 ? QStringLiteral("2002_Report_Summary") : QStringLiteral("1998_Report_Summary");

    // This comes before the lines are considered, because a qualifying report's amounts are not
    // totals of the schedules in kLines.
    for (const Qualifying& q : kQualifying)
        if (kind == QLatin1String(q.kind)) {
            expectQualifying(q, layout2002, params);
            return;   // its summary is a count, not lines of schedules
        }
    // No lines calculated: the report's own figures.
    if (kind == u"CIX" || type == u"IXE" || type == u"527")
        return;

    const bool levelF = level == u"F";
    // A book rebuilt with the print-table builder stood in (the snapshot's own tests) has no print
    // tables: its summary holds only the lines it takes from the books, in the columns it
    // calculated (one written without a calculation holds no amount at all).
    const bool printedTables =
        layout2002
        || scalar(QStringLiteral("SELECT count(*) FROM \"1998_Report_Summary\" WHERE report_id = ?1"), {Value(reportID)})
                   .toLong()
               > 0;
    // One amount other than zero is enough to call the column calculated. In SQL a null compared
    // with 0 gives null, which does not hide a true term beside it, so null amounts simply do not
    // count; a column whose seven amounts are all zero or null is treated as not calculated.
    const auto calculated = [&](const char* column) {
        return scalar(QStringLiteral("SELECT begin_balance <> 0 OR rec_total <> 0 OR exp_total <> 0 OR End_balance <> 0 "
                                     "OR Add_outstanding_loans <> 0 OR Add_debts_by_comm <> 0 OR Add_debts_to_comm <> 0 "
                                     "FROM report_summary WHERE Report_id = ?1 AND type_code = ?2"),
                      {Value(reportID), Value(QString::fromLatin1(column))})
                   .toLong()
               != 0;
    };
    for (const Line& l : kLines) {
        // The two conditions add up: a level "F" report without print tables has no line left, as
        // its one line in kLines is not a balance at the period's end.
        if ((levelF && !l.levelF) || (!printedTables && !l.atEnd))
            continue;
        SCOPED_TRACE(l.what);
        // The period's column is checked for every line kept. The cycle's column joins it only for
        // balances, since other amounts accumulate over the cycle and would not equal one period's
        // schedule; level "F" committees and NPC reports are held to the period alone.
        std::vector<const char*> columns{"RP"};
        if (l.atEnd && !levelF && kind != u"NPC")
            columns.push_back("EC");
        // The schedule's totals, each the same.
        std::vector<std::pair<QString, Currency>> printedTotals, storedTotals;
        // The 2002 layout checks all the line's printed statements, the 1998 layout its single one
        // if it has any. Without print tables the list gets no schedule total.
        if (layout2002) {
            for (const char* sql : l.printed)
                printedTotals.push_back({QStringLiteral("printed: ") + QLatin1String(sql), storedMoney(scalar(QLatin1String(sql), params))});
        } else if (l.printed1998 && printedTables) {
            printedTotals.push_back({QStringLiteral("printed: ") + QLatin1String(l.printed1998),
                                     storedMoney(scalar(QLatin1String(l.printed1998), params))});
        }
        if (l.stored)
            storedTotals.push_back({QStringLiteral("stored: ") + QLatin1String(l.stored), storedMoney(scalar(QLatin1String(l.stored), params))});
        // The books' figure joins both lists, so the printed and the stored amount are each held
        // to it. For loans in the 2002 layout that makes three printed totals and two stored ones.
        if (l.books) {
            const Currency books = storedMoney(scalar(QLatin1String(l.books), params));
            printedTotals.push_back({QStringLiteral("the books"), books});
            storedTotals.push_back({QStringLiteral("the books"), books});
        }
        // The totals were worked out once, before this loop, and are compared with each column in
        // turn. For loans in the 2002 layout a column gets six comparisons: three printed, one
        // between stored and printed, and two stored.
        for (const char* column : columns) {
            const Currency stored = storedMoney(summaryOf(QStringLiteral("report_summary"), l.column, column, reportID));
            if (printedTables) {
                const Currency printed = storedMoney(summaryOf(printedSummary, l.column, column, reportID));
                for (const auto& [where, total] : printedTotals) {
                    EXPECT_EQ(shown(printed), shown(total)) << column << " " << l.column << " of "
                                                            << printedSummary.toStdString() << ", " << where.toStdString();
                }
                // Without a stored total the snapshot's amount is not held to the printed one.
                if (!storedTotals.empty()) {
                    EXPECT_EQ(shown(stored), shown(printed)) << column << " " << l.column << " stored and printed";
                }
            } else if (!calculated(column)) {
                // Passes over this column only; the other one may still have been calculated.
                continue;
            }
            for (const auto& [where, total] : storedTotals) {
                EXPECT_EQ(shown(stored), shown(total)) << column << " " << l.column << " of report_summary, "
                                                       << where.toStdString();
            }
        }
    }
}

}
