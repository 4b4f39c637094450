// The road from the books to a report's snapshot of what the committee spent and moved: a
// transfer typed into the transfer window from the main window's menu, an operating expenditure, a
// debt with an incurred item and the exempt-sale results of a plan in the books, then "&Update
// Selected Report" in the Reports window; the snapshot holds each of them.
#include "CurrentCommittee.h"
#include "EnginesFixture.h"
#include "TransferSteps.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>

using drive::child;
using tw::Currency;

namespace {

// Fills the books, drives the windows as a user would and reads the report's own tables back. The
// expenditure, the debt with its item and payment, and the exempt sale are inserted straight into
// the database, while the transfer goes through its real window. That typed transfer matters to
// the order: it is what marks the report as needing an update before the Reports window is opened.
// The update then fills the report_* tables, and cells() turns their rows into text that is
// compared whole.
class SpendingRoad : public twtest::EnginesFixture {
protected:
    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
    // Fields are joined by '|' and rows by line breaks, as in "CHK1|SAV1|250|3/10/2026". No rows
    // give an empty string and a surplus row adds a line, so comparing the whole text also checks
    // how many rows were written. The SQL must have exactly one placeholder, for the report.
    QString cells(const QString& sql, long reportID)
    {
        QStringList out;
        for (auto rs = query(sql, {reportID}); !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << rs->field(i).text();
            out << row.join(u'|');
        }
        return out.join(u'\n');
    }
};

TEST_F(SpendingRoad, WhatTheCommitteeSpentAndMovedReachesTheUpdatedReport)
{
    const long c = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                 {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026},
                                 {"org_date", "2020-01-01"}, {"Name_ID", addName("FRIENDS OF ANN LEE")}});
    addAccount(c, "CHK1");
    // The type and number set here reappear in the label by which the transfer window offers the
    // account, "SAV1 [SAVINGS (5678)]".
    addAccount(c, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
    // The dated movements below, from 3 February to 10 March 2026, fall inside this period.
    const long report = addReport(c, {{"report_year", 2026}, {"start_date", "2026-01-01"}, {"end_date", "2026-03-31"}});

    // What the expenditure, debt and report editor windows store.
    const long printer = addName("ACME PRINTING");
    const long stamps = insert("expenditures", {{"Committee_id", c}, {"Name_ID", addName("POST OFFICE")}, {"type_code", "OPER"},
                                                {"Amount", money("40.00")}, {"trans_date", "2026-02-03"}, {"Purpose", "POSTAGE"},
                                                {"Description", "STAMPS"}});
    // The stored balances agree with the two rows that follow: 500 + 100 incurred - 150 paid =
    // 450.
    const long debt = insert("debts", {{"Committee_id", c}, {"Name_ID", printer}, {"type_code", "BY"},
                                       {"begin_balance", money("500.00")}, {"End_balance", money("450.00")},
                                       {"start_date", "2025-06-01"}});
    insert("debts_incurred_items", {{"Committee_id", c}, {"debt_id", debt}, {"Name_ID", printer}, {"Amount", money("100.00")},
                                    {"trans_date", "2026-02-15"}});
    // The payment belongs to the debt only through debt_link; it is the 150 expected as
    // amount_paid in the snapshot.
    insert("expenditures", {{"Committee_id", c}, {"Name_ID", printer}, {"type_code", "DEBT"}, {"Amount", money("150.00")},
                            {"trans_date", "2026-03-01"}, {"debt_link", debt}});
    const long plan = insert("exempt_sales", {{"Committee_id", c}, {"Plan_desc", "BAKE SALE"}, {"submit_date", "2025-11-01"}});
    // The totals match the two items below: 20 + 3 = 23 sold, and 20 x 2.50 + 3 x 8.00 = 74.00
    // raised.
    insert("comm_report_exempt_sale", {{"Report_id", report}, {"Committee_id", c}, {"exempt_sale_id", plan},
                                       {"Total_items", 23}, {"Total_raised", money("74.00")}});
    const long cookies = insert("report_exempt_sale_item", {{"committee_id", c}, {"Report_id", report},
                                                            {"original_exempt_sale_id", plan}, {"quantity_sold", 20},
                                                            {"party_price", money("2.50")}});
    const long pies = insert("report_exempt_sale_item", {{"committee_id", c}, {"Report_id", report},
                                                         {"original_exempt_sale_id", plan}, {"quantity_sold", 3},
                                                         {"party_price", money("8.00")}});

    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    // The test never chooses the committee itself, so this makes sure the right one is current
    // before the menus are used.
    ASSERT_EQ(CurrentCommittee::ID(), c);

    // A transfer between the two accounts, typed in.
    twtest::typeTransferFromTheMainMenu(main, *dialogs, "250", "3/10/2026", "CHK1 [CHECKING (1234)]", "SAV1 [SAVINGS (5678)]");
    ASSERT_EQ(scalar("SELECT count(*) FROM transfers").toLong(), 1);

    // The report, marked by the transfer, updated from the Reports window.
    drive::showActive(&main);
    // The second lambda opens the window from the menu; the first one works in it while it is
    // open.
    drive::nested(*dialogs, "frmReportList", [&](QDialog& w) {
        QTreeView* list = w.findChild<QTreeView*>("lvReport");
        // Column 2 shows whether the report needs an update: "Y" after the transfer, "N" once the
        // update has run.
        EXPECT_EQ(drive::cells(list, 2), QStringList{"Y"});
        drive::clickRow(list, 0);
        // Lets whatever the row click queued be handled before the button is used.
        QCoreApplication::processEvents();
        QPushButton* update = w.findChild<QPushButton*>("cmdUpdate");
        // The caption may be broken over lines, so line breaks are dropped before comparing.
        ASSERT_EQ(update->text().remove(u'\n'), "&Update Selected Report");
        drive::click(update);
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "Information updated for 2026 FIRST QUARTER report.");
        EXPECT_EQ(drive::cells(list, 2), QStringList{"N"});
        drive::click(w.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });

    // Stored without purpose codes, the stamps are listed by their payee, as the printed schedule
    // lists them.
    EXPECT_EQ(cells("SELECT Name, Amount, is_aggregate, Purpose FROM report_expenditure WHERE Report_id = ? "
                    "AND original_id = " + QString::number(stamps), report),
              "POST OFFICE|40|False|POSTAGE STAMPS");
    EXPECT_EQ(cells("SELECT Name, begin_balance, amount_incurred, amount_paid, End_balance FROM report_debt WHERE Report_id = ?",
                    report),
              "ACME PRINTING|500|100|150|450");
    // Only the incurred item is expected here; the payment of 150 shows up solely in the debt's
    // amount_paid.
    EXPECT_EQ(cells("SELECT Name, Amount, trans_date FROM report_debt_item WHERE Report_id = ?", report),
              "ACME PRINTING|100|2/15/2026");
    EXPECT_EQ(cells("SELECT Account_from_code, account_to_code, Amount, trans_date FROM report_transfer WHERE Report_id = ?",
                    report),
              "CHK1|SAV1|250|3/10/2026");
    // The snapshot row has an ID of its own, different in kind from the plan's; the item rows
    // below must point to it.
    const QString sale = cells("SELECT unique_id FROM report_exempt_sale WHERE Report_id = ?", report);
    // The plan has results in this one report only, so the sum to date equals the report's total.
    EXPECT_EQ(cells("SELECT Plan_desc, Items_sold, total_amount_raised, sum_to_date FROM report_exempt_sale WHERE Report_id = ?",
                    report),
              "BAKE SALE|23|74|74");
    // Joining with || inside SQL yields the raw stored amount, in ten-thousandths, instead of the
    // formatted one: 20 x 2.50 = 50.00 is 500000 and 3 x 8.00 = 24.00 is 240000. The snapshot
    // items keep the unique_id of the rows inserted above, and the cookies, inserted first, sort
    // first.
    EXPECT_EQ(cells("SELECT unique_id || '|' || report_exempt_sale_id || '|' || actual_income FROM report_exempt_sale_item "
                    "WHERE Report_id = ? ORDER BY unique_id", report),
              QString("%1|%2|500000\n%3|%2|240000").arg(cookies).arg(sale).arg(pies));
    main.close();
}

}
