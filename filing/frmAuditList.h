#pragma once
// "Audit Results": the findings of one report's last audit, as the audit stored them, with the way
// from a finding to the receipt, expenditure, debt or transfer behind it, and a refresh that
// rebuilds the report and audits it again. The window itself writes nothing.
//
// The Reports window opens it through the window registry with CommitteeID and ReportID, set
// before it loads (loading fills it). Entry windows open through the registry by name
// ("frmReceipt", "frmExpenditure", "frmDebt", "frmTransfer") in Mode 2, modal over this window;
// the list is not read again when they close, so a corrected finding stays listed until the next
// refresh. The refresh goes through the installed ReportRebuild, forced and never on a submitted
// report.
#include "DataWindow.h"

#include <memory>

class QResizeEvent;

class frmAuditList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long ReportID READ ReportID WRITE setReportID)
public:
    explicit frmAuditList(QWidget* parent = nullptr);
    ~frmAuditList() override;

    // comm_report_new.committee_id and unique_id of the report; plain stores.
    long CommitteeID() const;
    void setCommitteeID(long id);
    long ReportID() const;
    void setReportID(long id);

public slots:
    // Reads the report's title line and the key of its stored audit again; a report without a
    // stored audit keeps the key found before.
    void GetAuditInfo();

protected:
    void onLoad() override;
    void ApplyMode() override {}
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
