#pragma once
// The audit of one report: its snapshot (the report_ tables of its last rebuild) checked against
// the agency's rules, each problem stored as a finding in audit_items under one audit_report
// header per report.
//
//     clsAudit audit;
//     bool ran = audit.AuditReport(ReportHeader::Read(committeeID, reportID).value());
//
// AuditReport replaces the report's previous audit as a whole, in one transaction on the first
// connection: the old header and findings are deleted, the rule groups run in their fixed order
// (cover, accounts, receipts, expenditures, debts, transfers), and the header is written with the
// first finding, so a clean report has no audit at all. Any error rolls all of it back, leaving the
// previous audit as it was, and reaches the caller with " [clsAudit.<procedure>]" appended to its
// source by each procedure on the way. A query that fails is such an error: the old audit that
// could not be looked for, or a group's rows that could not be read, never count as none.
#include "ReportAuditor.h"
#include "Recordset.h"
#include "ValueRows.h"

#include <QString>
#include <functional>
#include <memory>

class clsAuditItem;

class clsAudit : public ReportAuditor {
public:
    clsAudit() = default;
    ~clsAudit() override = default;
    clsAudit(const clsAudit&) = delete;
    clsAudit& operator=(const clsAudit&) = delete;

    // "mm/dd/yyyy", or "" for a text that is no date. Stored only.
    const QString& BeginDate() const { return beginDate_; }
    void setBeginDate(const QString& v);
    const QString& EndDate() const { return endDate_; }
    void setEndDate(const QString& v);
    // The report of the last audit, deletion or look-up.
    long CommitteeID() const { return committeeID_; }
    long ReportID() const { return reportID_; }

    // Deletes the report's audit (its findings and header together, and any second header the
    // report was left with); false when the report has none. A delete that fails raises with the
    // database's reason, nothing deleted: a report deleted after it would leave its audit behind.
    bool DeleteAuditByReport(long committeeID, long reportID) override;
    // Audits the report; true when the audit ran, false for a report ID below 1 (nothing touched).
    bool AuditReport(const ReportHeader& report) override;

    // ---- reading a stored audit back (nothing in the program uses these) ----
    // After GetAudit found a header: true when the date is empty or no date, or is on or before the
    // header's audit date.
    bool CheckAuditIsNew(const QString& date);
    // Loads the held header's findings; true when there are any (a read that fails raises).
    bool GetAuditItems();
    long ItemCount() const { return mItemCount; }
    // The first loaded finding, or the next one; nullptr when none is loaded or the last is passed.
    std::unique_ptr<clsAuditItem> FirstItem();
    std::unique_ptr<clsAuditItem> NextItem();
    // Finds the committee's report's first header (both IDs 1 or more): its key and audit date are
    // held. A read that fails raises.
    bool GetAudit(long committeeID, long reportID);

private:
    bool WriteAudit();
    bool WriteAuditItem(const QString& ErrorCode, const QString& ErrorLevel, const QString& Description,
                        const QString& Section, long ReportLinkID, long OriginalLinkID);
    // Stores the findings waiting; raises as WriteAuditItem does when they cannot be stored.
    void WriteAuditItems();
    // A group's result once its findings are stored.
    bool written(bool ran)
    {
        WriteAuditItems();
        return ran;
    }
    bool DeleteAudit();
    // Stores a group's findings in its section: code, message and the row's two links.
    std::function<void(const QString&, const QString&, long, long)> Writer(const QString& section);
    std::unique_ptr<clsAuditItem> currentItem();

    // ---- the rule groups, in the order a run takes them ----
    bool AuditReport_Cover();
    bool AuditReport_Accounts();
    bool AuditReport_Receipts();
    bool AuditReport_Expenditures();
    bool AuditReport_Debts();
    bool AuditReport_Transfers();
    bool AuditReport_Misc();

    QString beginDate_;
    QString endDate_;
    long committeeID_ = 0;
    long reportID_ = 0;
    bool entity_ = false;   // the committee is of type IXE or 527
    bool declares_ = true;  // its candidates are declared supported or opposed (not a 527's)

    bool mAuditWritten = false;
    // The findings not yet stored: audit, code, level, message, section and the two links. They
    // are stored a few statements at a time, each statement full: a statement takes 2,048 values,
    // and rows of Nulls that make one up cost as much as findings.
    static constexpr size_t kItemsPerStatement = 2048 / 7;
    static constexpr size_t kItemsWaiting = 3 * kItemsPerStatement;
    tw::db::ValueRows mWaitingItems{7};
    long mAuditID = 0;
    long mItemCount = 0;
    QString mAuditDate;         // "mm/dd/yyyy"
    QString mReportTypeCode;    // the cover's report type, for the receipt rules
    tw::db::RecordsetPtr mAuditItems;
};
