#pragma once
// The sections of a print-table build, each one function over the build's state, and the order
// the builder runs them in. A section follows the contract of ReportTablesCommon.h: it returns
// true when it finished its work, and also when it writes nothing for this report (a layout, a
// report kind or a committee type without its schedule: IsSpecialReport, IsEntityCommittee,
// ReportTablesState::Is2002Layout); false ends the build, and what it wrote is undone.
//
// Where each section lives. A schedule's row procedures (its inserts, its extra slots, its page
// pass) belong in its section's file, as functions local to it or in a header of its own beside
// it; every file shares only this header, ReportTablesState.h, ReportTablesCommon.h (contract,
// connections, days, skip tests, progress, JsonRows) and PrintColumns.h (the printed name,
// address and phone expressions that every statement uses).
//
// A paged schedule is read once, its pages worked out in memory, and each of its rows written
// once with its page_current, order_number, amount_page, page_max and amount_max (and delete_flag
// where an entry prints more than one row): one statement a table, the values bound (a JSON array
// read through json_each). The forms read those five columns.
//
//   section                  file                              tables written
//   CRT_Cover                clsReportTablesCover.cpp          the cover, 2002_Report_Name, the account page
//                                                              (1998) or 2002_Report_Cover_Extra
//   CRT_Receipts             clsReportTablesReceipts.cpp       receipts, endorsers and forgivers,
//                                                              outstanding loans
//   CRT_Expenditures         clsReportTablesExpenditures.cpp   expenditures and in-kind rows, their items
//   CRT_Debts                clsReportTablesDebts.cpp          debts and their items
//   CRT_GnS                  clsReportTablesDebts.cpp          goods-and-services events and item lines
//   CRT_Transfers            clsReportTablesTransfers.cpp      transfers
//   CRT_Support              clsReportTablesTransfers.cpp      administrative support
//   CRT_Ind_Exp              clsReportTablesExpenditures.cpp   independent expenditures
//   CRT_Exempt_Sales         clsReportTablesTransfers.cpp      exempt sales
//   CRT_Summary              clsReportTablesSummary.cpp        the summary page ('RP' and 'EC')
//   UpdateSectionAmounts     clsReportTablesTransfers.cpp      the cover's counts of every schedule
//
// The summary calculation reads the amount_max of the receipt, expenditure, transfer, support and
// exempt-sale rows by form_number, so the summary runs after every other section, and it refuses
// (failing the rebuild) a form line whose rows hold more than one distinct amount_max, a null
// counting as one: a section gives every row of a form (merged, prior and unnumbered rows
// included) the same total. Its expenditure line 7 is form_number = '': where a form-number
// statement gives the empty text, write the empty text, never null. The counts read every table
// and run last. A section reads and writes on the build's connection (s.db()), inside the build's
// transaction: what an earlier section wrote is there for a later one.
//
// Errors: the builder runs each section under Run with the section's name, so an error raised
// in it shows the box naming the section and ends the build; a procedure a section calls in turn
// (a row procedure, CRT_Cover_Extra) runs under Run with its own name, and its
// failure ends the section and the build after its box. A section that gives false without any
// box gets the builder's, which names its schedule; a step that has shown a box of its own ends
// through EndAfterBoxShown, so that one box says why a build failed.
#include <QString>
#include <functional>
#include <vector>

struct ReportTablesState;

namespace ReportTables {

// ---- the sections, in run order ----
bool CRT_Cover(ReportTablesState& s);
bool CRT_Receipts(ReportTablesState& s);
bool CRT_Expenditures(ReportTablesState& s);
bool CRT_Debts(ReportTablesState& s);
bool CRT_GnS(ReportTablesState& s);
bool CRT_Transfers(ReportTablesState& s);
bool CRT_Support(ReportTablesState& s);
bool CRT_Ind_Exp(ReportTablesState& s);
bool CRT_Exempt_Sales(ReportTablesState& s);
bool CRT_Summary(ReportTablesState& s);
bool UpdateSectionAmounts(ReportTablesState& s);

// The cover's last step: the 1998 account page, or the 2002 cover-extra page of the accounts
// beyond the two the cover shows (their comm_account IDs, 0 for none).
bool CRT_Cover_Extra(ReportTablesState& s, long coverAccount1, long coverAccount2);

// ---- the run order ----
struct Section {
    QString procedure;   // the name its error box gives ("CRT_Receipts")
    QString caption;     // what the progress window shows while it runs
    std::function<bool(ReportTablesState&)> run;
};

// Cover, receipts, expenditures, debts, goods and services, transfers, administrative support,
// independent expenditures, exempt sales, summary page, section counts. Each runs only when the
// one before succeeded.
std::vector<Section> RunOrder();

}
