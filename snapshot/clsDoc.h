#pragma once
// The report snapshot of one report: its share of the books copied into the sixteen report_
// tables, keyed by the report's ID, as the audit and the filing data file read them.
//
//     clsDoc doc;
//     bool ok = doc.CreateReport(report);   // the report's header, as the command read it
//
// CreateReport replaces the report's snapshot as a whole: the delete of the old rows and every
// step run in one transaction on the first connection, so a failed query or statement (one that
// finds no rows is no failure) or a raised error leaves the previous snapshot exactly as it was.
// A step's unexpected error is raised again with " (clsDoc.<step>)" added to its source.
#include "ReportHeader.h"
#include "ReportSnapshotBuilder.h"
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace SnapshotRows {
struct NewRows;
}

class clsDoc : public ReportSnapshotBuilder {
public:
    clsDoc();
    ~clsDoc() override;
    clsDoc(const clsDoc&) = delete;
    clsDoc& operator=(const clsDoc&) = delete;

    // The report of the running or last CreateReport.
    const ReportHeader& Report() const { return h_; }

    // Rebuilds the whole snapshot of the report: small receipts and expenditures are listed in
    // aggregate unless its show-all flags say otherwise. True when the old rows were deleted and
    // every step ran without a failed query or statement; false (the old snapshot kept) otherwise.
    bool CreateReport(const ReportHeader& report);
    // Why the last CreateReport gave false: the error of the query or statement that failed (""
    // when none told one), and whether a box has said so already (a name's sums to date that
    // could not be taken show theirs), so that its caller shows one box, not two.
    const QString& FailureReason() const { return failure_; }
    bool FailureShown() const { return failureShown_; }

    // Deletes the report's rows of the sixteen tables, all of them or, when a delete fails, none
    // (the failure is raised, source "clsDoc.DeleteOldReportInformation").
    void DeleteOldReportInformation(long reportID) override;

private:
    // ---- the steps, in the order CreateReport runs them ----
    void CreateReport_Cover();
    void CreateReport_Officers();
    void CreateReport_Accounts();
    void CreateReport_Summary();
    void CreateReport_Receipts();
    void CreateReport_Outstanding_Loans();
    void CreateReport_Expenditures();
    void CreateReport_Debts();
    void CreateReport_Transfers();
    void CreateReport_Support();
    void CreateReport_ExemptSales();

    // ---- names (clsDocNames.cpp) ----
    // Copies the name into report_name the first time this rebuild meets it; its displayed name
    // ("" for an ID below 1 or a name the book does not hold). The row waits to be written with
    // others (writeNames).
    QString CreateReport_AddName(long nameID);
    // Reads the names a step is about to add from the book in one statement, so that AddName
    // need not ask for them one by one. A name the set statement could not give unambiguously
    // (or any, when the book cannot run it as written) is asked by AddName on its own, as before;
    // a read that fails while the book is read fails the rebuild.
    void lookUpNames(const std::vector<long>& nameIDs);
    // Writes the report_name rows waiting; false (and the rebuild failed) when the statement fails.
    bool writeNames();
    // Forgets the names and the rows waiting of a rebuild.
    void forgetNames();
    // The displayed name without copying anything; NameTavID becomes the name's agency ID ("" when
    // the name is not found).
    QString CreateReport_GetName(long nameID);

    bool IsNameInList(long nameID) const { return nameList_.count(nameID) > 0; }
    void AddNameToList(long nameID) { nameList_.insert(nameID); }
    void ClearNameList() { nameList_.clear(); }

    // ---- expenditures, debts, transfers, support and exempt sales (clsDocExpenditures.cpp) ----
    using NewRows = SnapshotRows::NewRows;
    // Writes the waiting rows and empties the batch; the new keys by the rows' original_id when
    // asked for. False when the statement fails.
    bool InsertRows(NewRows& rows, std::unordered_map<int64_t, int64_t>* keys = nullptr);
    // The candidates of the expenditure just copied; its report row is found again by the
    // expenditure's ID (the first argument is not read).
    void CreateReport_ExpenditureItems(long reportExpenditureID, long expenditureID);
    // The incurred items of the debt just copied that are dated within the period; its report row
    // is found again by the debt's ID (the first argument is not read).
    void CreateReport_DebtItems(long reportDebtID, long debtID);
    // The report kinds and committee types that carry no debts, transfers, support or exempt sales.
    bool WithoutDebtsOrSales() const;
    // The fund-raising proceeds to date of the report's election cycle: this committee's reports of
    // the cycle up to the report's end, each in its latest version. False when it cannot be asked.
    bool ExemptSaleProceedsToDate(tw::Currency& sum);

    // ---- receipts, loans and fund-raising events (clsDocReceipts.cpp) ----
    // Copies the event into report_gns with its "GNS" receipts' total for the period, and the items
    // of its purchases that the report lists in aggregate; the new row's key, 0 when none was written.
    long CreateReport_GnS(long gnsID);
    void CreateReport_GnSItems(long reportGnsID, long gnsID);
    // Copies the endorsers of the loan receipt under the loan's new report_receipt row.
    void CreateReport_LoanEndorsers(long reportReceiptID, long loanReceiptID);

    struct ReceiptPass;   // what one CreateReport_Receipts carries from receipt to receipt
    struct ReceiptRow;    // what a report_receipt row says beside the book row it copies
    // The three totals of a receipt's contributor; `computed` false when they could not be had.
    struct ReceiptTotals {
        tw::Currency election, cycle, period;
        bool computed = false;
    };
    // Reports and committees that carry no loans, endorsers or events.
    bool withoutLoansOrEvents() const;
    // The election period holding the receipt's day: its start and its end cut at the report's end
    // ("mm/dd/yyyy"); both "" when the committee gives no dates for it.
    const std::pair<QString, QString>& electionWindow(ReceiptPass& pass, const QDate& day);
    ReceiptTotals receiptTotals(ReceiptPass& pass, tw::db::Recordset& receipt, long nameKey, const QDate& day);
    // The report_gns key of the receipt's event, the event copied the first time this rebuild meets it.
    long receiptEvent(ReceiptPass& pass, tw::db::Recordset& receipt);
    // Chooses, over the selection of the period's receipts, the contributors whose earlier
    // receipts the report lists and the receipt after which they are listed.
    void chooseCarryIns(ReceiptPass& pass, tw::db::Recordset& receipts);
    // Carries the contributor's earlier receipts from `fromDay` up to the report's first day into
    // the report.
    void carryIn(ReceiptPass& pass, long nameKey, const QString& fromDay, tw::Currency sumToDate);
    // Writes the report_receipt row; its key when asked for (0 when the row could not be written).
    // A row whose key is not wanted waits with others until writeReceiptRows, or until the batch
    // is full.
    long addReceiptRow(tw::db::Recordset& receipt, const ReceiptRow& row, bool keyWanted);
    // Writes the report_receipt rows waiting; false when the statement fails.
    bool writeReceiptRows();

    // ---- the query path of the steps ----
    // GetData on the first connection; a failure is remembered, and CreateReport then keeps the
    // old snapshot. After the first failure nothing more is run: false at once.
    bool fetch(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs);
    // A failure of the running step: `why` when it is the first, and whether its box was shown.
    void fail(const QString& why, bool shown);
    // An empty set of rows of `table` that takes new rows (false, as fetch, after a failure).
    bool openForNewRows(const QString& table, tw::db::RecordsetPtr& rs);
    // The deletes of DeleteOldReportInformation, each run only when the one before succeeded.
    bool deleteOldRows();
    // One more row of the running step begun, of `total`: the progress its section reports.
    void rowBegun(long total);

    // The report, as its command read it; the filing date (the submit date, else today) of the
    // running CreateReport.
    ReportHeader h_;
    QString filingDate_;

    // Of the running CreateReport: whether small receipts and expenditures are reported in aggregate.
    bool aggregateReceipts_ = false;
    bool aggregateExpenditures_ = false;
    // Of the running CreateReport: the forms the report is printed on (FormVersionCode), for the
    // steps whose rows follow the printed schedules.
    long formVersion_ = 0;
    // The agency ID of the name CreateReport_GetName found last.
    QString nameTavID_;
    // The name IDs copied into report_name by the running CreateReport.
    std::set<long> nameList_;
    // Of the running CreateReport: the displayed text of each name copied into report_name, and
    // the names read from the book but not yet copied with their report_name rows waiting (the
    // book does not change while a report is rebuilt).
    std::unordered_map<long, QString> shownNames_;
    struct ReportNames;
    std::unique_ptr<ReportNames> names_;
    // The report_receipt rows waiting to be written.
    std::unique_ptr<NewRows> receiptRows_;
    // Of the running receipt step: the period's purchases at events that the report lists in
    // aggregate, which the events' item rows list in their place.
    std::vector<long> purchasesInAggregate_;
    // A query or statement of the running CreateReport failed, or a name's sums to date; the first
    // failure's error, and whether its box was shown.
    bool failed_ = false;
    QString failure_;
    bool failureShown_ = false;
    // The section the running step reports its progress under, and the rows it has begun.
    QString section_;
    long sectionRows_ = 0;
};
