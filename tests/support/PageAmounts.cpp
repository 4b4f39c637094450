#include "PageAmounts.h"

#include "StoredMoney.h"
#include "Value.h"
#include "modGlobal.h"

#include <gtest/gtest.h>

#include <QString>

#include <map>
#include <set>

using tw::Currency;
using tw::Value;

namespace twtest {

namespace {

// One schedule's pages in one table. Both statements bind ?1 the report. `entries` gives each
// entry's form line, the page it is stored on (that of the row it prints within, for a further
// row of an entry) and what it adds to the page; `pages` each row that carries a page's amount:
// its form line, page, amount_page and amount_max.
struct Schedule {
    const char* table;
    const char* entries;
    const char* pages;
};

// A further row of an entry, printed in a slot of the entry's first row: the page of that row.
#define HEAD_PAGE(table, slots) \
    "ifnull(R.page_current, (SELECT H.page_current FROM \"" table "\" H WHERE H.report_id = R.report_id " \
    "AND H.form_number IS R.form_number AND ifnull(H.delete_flag, 0) = 0 AND R.Original_id IN (" slots ")))"

const Schedule kSchedules[] = {
    {"2002_Report_Receipt",
     "SELECT R.form_number, " HEAD_PAGE("2002_Report_Receipt", "H.Original_id2, H.Original_id3") ", "
     "iif(ifnull(R.is_prior, 0) <> 0, 0, iif(R.form_number = '1430', R.balance, R.amount)) "
     "FROM \"2002_Report_Receipt\" R WHERE R.report_id = ?1",
     "SELECT form_number, page_current, amount_page, amount_max FROM \"2002_Report_Receipt\" "
     "WHERE report_id = ?1 AND ifnull(delete_flag, 0) = 0"},
    {"2002_Report_Expenditure",
     "SELECT R.form_number, "
     HEAD_PAGE("2002_Report_Expenditure", "H.Original_id2, H.Original_id3, H.Original_id4, H.Original_id5") ", R.amount "
     "FROM \"2002_Report_Expenditure\" R WHERE R.report_id = ?1",
     "SELECT form_number, page_current, amount_page, amount_max FROM \"2002_Report_Expenditure\" "
     "WHERE report_id = ?1 AND ifnull(delete_flag, 0) = 0"},
    {"2002_Report_Debt",
     "SELECT form_number, page_current, end_balance FROM \"2002_Report_Debt\" WHERE report_id = ?1 "
     "AND ifnull(delete_flag, 0) = 0",
     "SELECT form_number, page_current, amount_page, amount_max FROM \"2002_Report_Debt\" WHERE report_id = ?1 "
     "AND ifnull(delete_flag, 0) = 0"},
    {"2002_Report_GnS",
     "SELECT '1260', G.page_current, I.amount_total FROM \"2002_Report_GnS_Item\" I "
     "JOIN \"2002_Report_GnS\" G ON G.unique_id = I.report_gns_id WHERE I.report_id = ?1",
     "SELECT '1260', page_current, amount_page, amount_max FROM \"2002_Report_GnS\" WHERE report_id = ?1"},
    {"2002_Report_Transfer", "SELECT '1720', page_current, amount FROM \"2002_Report_Transfer\" WHERE report_id = ?1",
     "SELECT '1720', page_current, amount_page, amount_max FROM \"2002_Report_Transfer\" WHERE report_id = ?1"},
    {"2002_Report_Exempt_Sale",
     "SELECT '1265', page_current, total_amount_raised FROM \"2002_Report_Exempt_Sale\" WHERE report_id = ?1",
     "SELECT '1265', page_current, amount_page, amount_max FROM \"2002_Report_Exempt_Sale\" WHERE report_id = ?1"},
    // The notice's table holds rows of no form too, which print nowhere.
    {"2002_Ind_Exp_Report",
     "SELECT form_number, page_current, amount FROM \"2002_Ind_Exp_Report\" WHERE report_id = ?1 AND form_number = '2520'",
     "SELECT form_number, page_current, amount_page, amount_max FROM \"2002_Ind_Exp_Report\" WHERE report_id = ?1 "
     "AND form_number = '2520' AND ifnull(delete_flag, 0) = 0"},
};

QString money(Currency c) { return c.toString(); }
// A stored amount, "none" for null.
QString money(const Value& v) { return v.isNull() ? QStringLiteral("none") : money(storedMoney(v)); }

}

void expectPageAmountsAddUp(long reportID)
{
    for (const Schedule& s : kSchedules) {
        SCOPED_TRACE(s.table);
        struct Line {
            std::map<long, Currency> entries;                 // each page: what its entries add up to
            std::map<long, std::set<QString>> pageAmounts;     // each page: the amounts its rows carry
            std::map<long, Currency> pageAmount;
            std::set<QString> totals;
            int unplaced = 0;
        };
        std::map<QString, Line> lines;
        for (auto rs = modGlobal::Query(QLatin1String(s.entries), {Value(reportID)}); rs && !rs->eof(); rs->moveNext()) {
            Line& l = lines[rs->field(0).text()];
            if (rs->field(1).value().isNull())
                ++l.unplaced;
            else if (!rs->field(2).value().isNull())
                l.entries[long(rs->field(1).toLong())] += storedMoney(rs->field(2).value());
        }
        for (auto rs = modGlobal::Query(QLatin1String(s.pages), {Value(reportID)}); rs && !rs->eof(); rs->moveNext()) {
            Line& l = lines[rs->field(0).text()];
            if (!rs->field(1).value().isNull()) {
                const long page = long(rs->field(1).toLong());
                l.pageAmounts[page].insert(money(rs->field(2).value()));
                if (!rs->field(2).value().isNull())
                    l.pageAmount[page] = storedMoney(rs->field(2).value());
            }
            l.totals.insert(money(rs->field(3).value()));
        }
        for (const auto& [form, l] : lines) {
            // Rows of no form line print on no sheet.
            if (form.isEmpty())
                continue;
            SCOPED_TRACE(QStringLiteral("form line '%1'").arg(form).toStdString());
            EXPECT_EQ(l.unplaced, 0) << "entries stored on no page";
            Currency pages;
            for (const auto& [page, amounts] : l.pageAmounts) {
                const Currency entries = l.entries.count(page) ? l.entries.at(page) : Currency();
                ASSERT_EQ(amounts.size(), 1u) << "page " << page << " is stored with more than one amount";
                EXPECT_EQ(*amounts.begin(), money(entries))
                    << "page " << page << ": its amount, and what the entries stored on it add up to";
                if (l.pageAmount.count(page))
                    pages += l.pageAmount.at(page);
            }
            for (const auto& [page, amount] : l.entries)
                EXPECT_TRUE(l.pageAmounts.count(page) || amount == Currency())
                    << "page " << page << " holds entries of " << money(amount).toStdString()
                    << " and no row carries its amount";
            ASSERT_EQ(l.totals.size(), 1u) << "the line is stored with more than one total";
            EXPECT_EQ(money(pages), *l.totals.begin()) << "the pages' amounts and the line's total";
        }
    }
}

}
