#pragma once
// The main window: the committee chooser, the current committee's reports and the menus that
// open every other window.
#include "DataWindow.h"

#include <QMainWindow>
#include <map>
#include <memory>

class QAction;
class clsCommitteeInfo;
namespace Ui { class frmCommittee; }

class frmCommittee : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCommittee(QWidget* parent = nullptr);
    ~frmCommittee() override;

    // The window's loading: fills the chooser and the report list.
    Q_INVOKABLE void Load();
    // The activation step (SelectCommittee without the checks); also run after every modal
    // window it opened has closed.
    void onActivated();

    // Routines of the chooser, the report list and the menus.
    bool GetandPopulateCommitteeList();
    void RefreshCommitteeList(long selectID);
    void SelectCommittee(bool runChecks);
    void SetReportListColumns();
    bool GetandPopulateReportList();
    void GetEffectiveChangeDate();
    void OpenCommitteeWindow(WindowMode mode);
    void CloseCommittee();
    void CloseFund();
    void OpenTransListWindow(long kind);
    void OpenNameListWindow(WindowMode mode, bool allTypes);
    void OpenElectionSetupWindow(long mode);
    void OpenViewReportWindow(long mode);
    void OpenSubmitWindow();
    void OpenFormsWindow(const QString& formType);
    void OpenHelpFile();
    void OpenAboutWindow();
    void ShowNotYetComplete();
    void CompactDatabase();

    // The one-time conversion of reports brought in from an earlier format: runs the upgrade, then
    // rebuilds the print tables and the snapshot of every old report marked for it, stopping at
    // the first that fails. True when at least one was marked and all of them were rebuilt. The
    // last converted report's committee is left current.
    bool UpdateReports();
    // The current database version, read when the window loads (0 when it cannot be read).
    long DBVersion() const { return mDBVersion; }

    // What the menu rules allow for the current committee, before the windows that are not part of
    // this build are taken away.
    struct MenuRules {
        bool committeeChosen = false;
        bool changeBrowseDelete = false;   // rule 2
        bool entityHidden = false;         // rule 3: the items IXE and 527 committees do not use
        bool receipts = false, expenditures = false, debts = false, goods = false;   // rule 4
        bool transfers = false, transfersViewOnly = false;                            // rule 5
        bool exemptSales = false;                                                     // rule 6
    };
    static MenuRules RulesFor(const clsCommitteeInfo* committee);
    // Sets the menus by the rules of the committee current (none when no committee is).
    void EnableMenus(const MenuRules& rules);

    const QString& EffectiveChangeDate() const { return mEffectiveChangeDate; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConnectMenus();
    void ApplyEntityMenus();           // rule 3
    void SetNoCommitteeMenus();
    void CloseCommitteeOrFund(const QString& wording, const QString& procedure);
    void mnuOrgCommChange_Click();
    void cmdCommitteeSetup_Click();
    void UnloadAllForms();
    // ---- the conversion of old reports (frmCommitteeConversion.cpp) ----
    void GetLatestDBVersion();
    bool ReportsNeedConversion();
    bool UpdateConversionRecords();
    void FinishConversion();
    void TransListUnloaded();

    std::unique_ptr<Ui::frmCommittee> ui;
    bool loaded_ = false;
    bool selecting_ = false;           // SelectCommittee is running: activations wait
    unsigned selections_ = 0;          // SelectCommittee runs so far (a refresh reads once)
    bool justLoaded_ = false;          // not activated since Load, which has read the committee
    bool mbSortReports = false;
    bool mIsEntity = false;
    bool mTransfersViewOnly = false;
    // One transaction list per kind, created on first use and kept for the whole run.
    std::map<long, std::unique_ptr<QObject>> mTransLists;
    bool closing_ = false;
    QString mEffectiveChangeDate;
    long mDBVersion = 0;
    bool converting_ = false;          // the conversion makes each report's committee current in turn
};
