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
#include "ValueRows.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class clsDoc : public ReportSnapshotBuilder {
public:
    clsDoc();
    ~clsDoc() override;
    clsDoc(const clsDoc&) = delete;
    clsDoc& operator=(const clsDoc&) = delete;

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
    // the others of its step (writeNames), in the order the names were met.
    QString CreateReport_AddName(long nameID);
    // Reads the names a step is about to meet from the book, many to a statement, so that AddName
    // and GetName need not ask for them one by one (the book does not change while a report is
    // rebuilt). A read that fails fails the rebuild.
    void lookUpNames(const std::vector<long>& nameIDs);
    // Writes the report_name rows waiting; false (and the rebuild failed) when a statement fails.
    bool writeNames();
    // Forgets the names and the rows waiting of a rebuild.
    void forgetNames();
    // The displayed name without copying anything; NameTavID becomes the name's agency ID ("" when
    // the name is not found).
    QString CreateReport_GetName(long nameID);
    // A name the book holds: its displayed text and its agency ID.
    struct KnownName {
        QString shown;
        QString tavID;
    };
    // The book's name of the ID (read when not yet read); null for an ID below 1 or a name the
    // book does not hold.
    const KnownName* knownName(long nameID);

    bool IsNameInList(long nameID) const { return nameList_.count(nameID) > 0; }
    void AddNameToList(long nameID) { nameList_.insert(nameID); }
    void ClearNameList() { nameList_.clear(); }

    // ---- expenditures, debts, transfers, support and exempt sales (clsDocExpenditures.cpp) ----
    // Copies the candidates of the expenditures written, each under its expenditure's new row.
    void CreateReport_ExpenditureItems(const tw::db::ValueRows& items);
    // Copies the incurred items dated within the period of the debts written, each under its
    // debt's new row.
    void CreateReport_DebtItems(const tw::db::ValueRows& items);
    // The report kinds and committee types that carry no debts, transfers, support or exempt sales.
    bool WithoutDebtsOrSales() const;
    // The fund-raising proceeds to date of the report's election cycle, as the printed schedule
    // shows them (ExemptSalesToDate): this committee's reports of the cycle up to the report's end,
    // the latest amendment of each. False when it cannot be asked (the rebuild has failed when the
    // statement did).
    bool ExemptSaleProceedsToDate(tw::Currency& sum);

    // ---- receipts, loans and fund-raising events (clsDocReceipts.cpp) ----
    struct Receipt;       // a receipt of the selection, as the step works with it
    struct ReceiptPass;   // what one CreateReport_Receipts carries from receipt to receipt
    struct ReceiptRow;    // what a report_receipt row says beside the book row it copies
    // The three totals of a receipt's contributor; `computed` false when they could not be had.
    struct ReceiptTotals {
        tw::Currency election, cycle, period;
        bool computed = false;
    };
    // Reports and committees that carry no loans, endorsers or events.
    bool withoutLoansOrEvents() const;
    // The receipts of a selection (its columns those of kReceiptColumnsRead), as the step keeps them.
    std::vector<Receipt> readReceipts(tw::db::Recordset& rs);
    // The election period holding the receipt's day: its start and its end cut at the report's end
    // ("mm/dd/yyyy"); both "" when the committee gives no dates for it.
    const std::pair<QString, QString>& electionWindow(ReceiptPass& pass, const QDate& day);
    ReceiptTotals receiptTotals(ReceiptPass& pass, const Receipt& receipt, const QDate& day);
    // The place of the receipt's event among the events the report copies (from 1), the event met
    // the first time this rebuild meets it; 0 when it has none or the book does not hold it.
    size_t receiptEvent(ReceiptPass& pass, const tw::Value& gnsLink);
    // Chooses, over the selection of the period's receipts, the contributors whose earlier
    // receipts the report lists and the receipt after which they are listed.
    void chooseCarryIns(ReceiptPass& pass);
    // Reads the earlier receipts of the contributors chosen, from the first day of each up to the
    // report's first day.
    void readCarryIns(ReceiptPass& pass);
    // Reads what the events and the loan receipts of the selection bring with them: the events'
    // names and the loans' endorsers.
    void readEventsAndEndorsers(ReceiptPass& pass);
    // Copies the events met into report_gns, each with its "GNS" receipts' total for the period,
    // and the items of their purchases that the report lists in aggregate; the new rows' keys in
    // the order the events were met (0 for one not written).
    std::vector<int64_t> CreateReport_GnS(const ReceiptPass& pass);
    void CreateReport_GnSItems(const ReceiptPass& pass, const std::vector<int64_t>& keys);
    // Copies the endorsers of the loans written under each loan's new report_receipt row.
    void CreateReport_LoanEndorsers(const ReceiptPass& pass);
    // Writes the report_receipt rows, in their order; false when a statement fails.
    bool writeReceiptRows(const std::vector<ReceiptRow>& rows, const std::vector<int64_t>& eventKeys = {});

    // ---- the query path of the steps ----
    // GetData on the first connection; a failure is remembered, and CreateReport then keeps the
    // old snapshot. After the first failure nothing more is run: false at once.
    bool fetch(const QString& sql, const std::vector<tw::Value>& params, tw::db::RecordsetPtr& rs);
    // The statement once for each batch of `rows` (which it reads as v, ValueRows; `own` its values
    // ?1, ?2, ...), each batch's result that has rows handed to `eachResult` when given, at its first
    // row (so that it finds its columns once for the statement's rows); false, as fetch, at the first
    // statement that fails.
    bool runBatches(const QString& sql, const std::vector<tw::Value>& own, const tw::db::ValueRows& rows,
                    const std::function<void(tw::db::Recordset&)>& eachResult = {});
    // runBatches for rows the report saves one by one as a recordset saves them: a statement that
    // fails raises the database's error (to which the step adds its name), as a row's save would.
    void saveRows(const QString& sql, const std::vector<tw::Value>& own, const tw::db::ValueRows& rows,
                  const std::function<void(tw::db::Recordset&)>& eachResult = {});
    // A failure of the running step: `why` when it is the first, and whether its box was shown.
    void fail(const QString& why, bool shown);
    // An empty set of rows of `table` that takes new rows (false, as fetch, after a failure).
    bool openForNewRows(const QString& table, tw::db::RecordsetPtr& rs);
    // The deletes of DeleteOldReportInformation, each run only when the one before succeeded.
    bool deleteOldRows();
    // One more row of the running step begun, of `total`: the progress its section reports.
    void rowBegun(long total);
    // The committee's election period holding the day, its first and last day as the committee
    // gives them: asked once per day of the rebuild, as the receipts and the expenditures ask for
    // the same days.
    const std::pair<QString, QString>& electionOf(const QDate& day);

    // The report, as its command read it; the filing date (the submit date, else today) of the
    // running CreateReport.
    ReportHeader h_;
    QString filingDate_;

    // The agency ID of the name CreateReport_GetName found last.
    QString nameTavID_;
    // The name IDs copied into report_name by the running CreateReport.
    std::set<long> nameList_;
    // Of the running CreateReport: the names read from the book, and the report_name rows waiting.
    struct ReportNames;
    std::unique_ptr<ReportNames> names_;
    // A query or statement of the running CreateReport failed, or a name's sums to date; the first
    // failure's error, and whether its box was shown.
    bool failed_ = false;
    QString failure_;
    bool failureShown_ = false;
    // Of the running CreateReport: the committee's election period holding each day asked for.
    std::map<QDate, std::pair<QString, QString>> electionDays_;
    // The section the running step reports its progress under, and the rows it has begun.
    QString section_;
    long sectionRows_ = 0;
};
