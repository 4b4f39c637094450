#pragma once
// "Report Account Summary": the begin and end balance of one of the committee's bank accounts
// for one report, stored in comm_report_account (one row per report and account: a second save
// updates it). The report information window and the submission window open it from their
// account lists with Mode, AccountID, ReportID and, for a report whose header is not stored yet,
// IsNewReport (ReportID is then the header's reserved key).
//
// OK saves and closes; a refused validation closes the window too, without saving. FormComplete
// follows a successful save, FormCancel every other close. In Mode 3 the balances are shown in
// disabled boxes, there is no OK and nothing is written.
#include "DataWindow.h"
#include "Value.h"

#include <memory>

namespace Ui {
class frmReportAccountInfo;
}

class frmReportAccountInfo : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long AccountID READ AccountID WRITE setAccountID)
    Q_PROPERTY(long ReportID READ ReportID WRITE setReportID)
    Q_PROPERTY(bool IsNewReport READ IsNewReport WRITE setIsNewReport)
public:
    explicit frmReportAccountInfo(QWidget* parent = nullptr);
    ~frmReportAccountInfo() override;

    // The account's comm_account key.
    long AccountID() const { return mAccountID; }
    void setAccountID(long id) { mAccountID = id; }
    // The report's comm_report_new key (the reserved one of a header not stored yet).
    long ReportID() const { return mReportID; }
    void setReportID(long id) { mReportID = id; }
    // The header is not stored yet: the account is read from the committee's accounts alone.
    bool IsNewReport() const { return mIsNewReport; }
    void setIsNewReport(bool on) { mIsNewReport = on; }

signals:
    void FormComplete();

protected:
    void onLoad() override;
    void emitFormComplete() override { emit FormComplete(); }

private:
    // False when the books could not be read (its box has said so); no account is no failure.
    bool GetAccountData();
    void DisplayAccountData();
    void MarkRequiredFields();
    void SetBalanceLengths(int precision);
    bool ValidateAccountData();
    bool SaveAccountData();
    void cmdOk_Click();

    std::unique_ptr<Ui::frmReportAccountInfo> ui;
    long mAccountID = 0;
    long mReportID = 0;
    bool mIsNewReport = false;
    bool mEndBalanceRequired = false;   // a committee of level "F"
    // The account's row as read: name, code and the two balances of this report.
    QString mAccountName, mAccountCode;
    tw::Value mBeginBalance, mEndBalance;
    bool mFound = false;
};
