#pragma once
// "Report Information": the header of one disclosure or informational report of the current
// committee — a new report, an amendment of a submitted one, or an existing one to edit or look
// at — with its filing schedule, county or municipality, report type, year, period and due dates
// (the calendar suggests them), the previous report it follows and its options. OK validates and
// saves the header together with the pre-software summary row of a first disclosure report; a
// report submitted since the window opened it is refused and left as it was filed.
//
// The Reports window opens it: Mode 1 (with IsAmendment and ReportID for an amendment), 2 or 3,
// CommitteeID, FormType ("DIS" or "INF") and ReportID. FormComplete(ReportID) follows a
// successful OK only, with the saved row's key. Closing a new report or an amendment unsaved
// deletes the account balances and exempt-sale totals written under its reserved key.
//
// Its two tabs list the committee's accounts open in the report's period with the balances
// recorded for the report ("Edit &Account" opens the balance window), and the approved
// exempt-sale plans of the period with their results ("Manage Sale Items" copies the plan's items
// for the report and opens the item list on them). The summary button opens the pre-software
// summary amounts of a report without a previous one. A report opened view only opens all of
// them view only.
#include "Currency.h"
#include "DataWindow.h"

#include <QSet>
#include <QString>
#include <memory>

class QComboBox;
class clsCodeArray;
class clsReportData;
class clsReportSummary;
namespace Ui {
class frmReportInfo;
}

class frmReportInfo : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(bool IsAmendment READ IsAmendment WRITE setIsAmendment)
    Q_PROPERTY(long ReportID READ ReportID WRITE setReportID)
    Q_PROPERTY(QString FormType READ FormType WRITE setFormType)
public:
    explicit frmReportInfo(QWidget* parent = nullptr);
    ~frmReportInfo() override;

    // The committee whose report is shown; below 1 means none.
    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // Mode 1 only: the window creates an amendment of report ReportID.
    bool IsAmendment() const { return mIsAmendment; }
    void setIsAmendment(bool on) { mIsAmendment = on; }
    // The report shown (Mode 2, 3) or amended; after a successful save the saved row's key.
    long ReportID() const { return mReportID; }
    void setReportID(long id) { mReportID = id; }
    // "DIS" disclosure report, "INF" informational report; set before the window loads.
    QString FormType() const { return mFormType; }
    void setFormType(const QString& kind) { mFormType = kind; }

signals:
    void FormComplete(long ReportID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void onActivate() override;
    void ApplyMode() override;

private:
    // ---- loading ----
    void LayoutForKind();
    bool GetReportData();
    void CopyAmendedHeader(const clsReportData& amended);
    bool CopyAmendedResults(long amendedID);
    bool ReadSummaryRow(long reportID, bool takeItsKey);
    void DisplayReportData();
    void SelectNewReportDefaults();
    // The previous-report entry (its lookup index) of a stored link; -1 for none offered.
    long PreviousReportIndex(const QString& link) const;
    void MarkRequiredFields();
    void SetControlsEnabled();
    void SetButtonsByMode();

    // ---- choice lists ----
    bool PopulateComboCounty(const QString& asOfDate);
    bool PopulateComboFilingSchedule(const QString& asOfDate);
    bool PopulateComboMunicipality(const QString& countyCode, const QString& asOfDate);
    bool PopulateComboPreviousReport(long reportID, const QString& date);
    bool PopulateComboReportType(const QString& scheduleCode, const QString& asOfDate, const QString& reportGroup);

    // ---- selection handlers and boxes ----
    void cboFilingSchedule_Click();
    void cboCounty_Click();
    void cboMunicipality_Click();
    void cboPreviousReport_Click();
    void cboReportType_Click();
    void txtYear_LostFocus();
    void SetReportDates(const QString& subTypeCode, int year);

    // ---- saving and closing ----
    bool ValidateReportData(bool quiet);
    // `incomplete`, when given, tells a save refused for missing fields from one that failed.
    bool SaveReportData(bool quiet, bool* incomplete = nullptr);
    // Fills the header object from the boxes; true when the report has no previous report.
    bool FillReportData();
    // The pre-software summary row of the saved header; false with `problem` set (or empty when
    // the statement simply failed).
    bool SaveSummaryRow(long reportID, long& insertedID, QString& problem);
    // The stored report has been submitted (by another window since this one opened it).
    bool StoredReportSubmitted() const;
    void cmdOk_Click();
    void DeleteAccountInformation();
    void DeleteExemptSaleInformation();
    void ReleaseLookupLists();

    // ---- account balances, exempt sales and the summary amounts ----
    void SetListColumns();
    void SizeListColumns();
    bool GetAndDisplayAccountInfo();
    bool GetAndDisplayExemptSaleInfo();
    void RefreshTabLists();
    void OpenAccountWindow(WindowMode mode);
    void mfrmReportAccountInfo_FormComplete();
    void OpenExemptSaleWindow(WindowMode mode);
    // False, after its box, when the plan's items could not be copied.
    bool PopulateReportExemptSaleItemTable(long plan);
    // The key of the rows written for the report: the reserved one while the header is not stored.
    long ChildKey() const;
    void cmdSummarySetup_Click();
    void OpenSummarySetup();
    void OpenSummarySetup07();
    void OpenSummaryWindow(const QString& name, const char* procedure);
    static bool SummaryWindowsAvailable();

    // ---- helpers ----
    bool IsEntityCommittee() const;   // the current committee is of type "IXE" or "527"
    bool IsBrandNewReport() const { return Mode() == WindowMode::Add && !mIsAmendment; }
    static QString ChosenCode(const QComboBox* combo, const clsCodeArray* list);
    static QString ChosenExtra(const QComboBox* combo, const clsCodeArray* list);
    static QString ChosenDesc(const QComboBox* combo, const clsCodeArray* list);
    static long ChosenIndex(const QComboBox* combo);

    std::unique_ptr<Ui::frmReportInfo> ui;

    long mCommitteeID = 0;
    bool mIsAmendment = false;
    long mReportID = 0;
    QString mFormType;

    std::unique_ptr<clsReportData> mReportData;
    std::unique_ptr<clsReportSummary> mReportSummary;
    tw::Currency mPreviousBalance;
    long mSummaryID = 0;
    bool mIsNewSummary = false;
    bool mIsNewReport = false;
    bool mIsDone = false;   // a successful OK
    bool mColumnsSized = false;
    bool mWarnedMissingExemptSale = false;   // "Missing Exempt Sale Info" shows once per window
    unsigned mTabListRefreshes = 0;   // RefreshTabLists runs so far (the load reads the lists once)
    // The date discrepancies pointed out: "<box>|<entered>|<calculated>", once per window each.
    QSet<QString> mDateWarningsGiven;

    QString mScheduleCode;
    // The schedule type the calendar and the report-type list go by: the chosen schedule's
    // schedule_code ("" for "M"), then the chosen municipality's schedule_type_code.
    QString mScheduleType;
    QString mSubTypeCode;
    // The last values each selection handler acted on.
    QString mLastSchedule, mLastCounty, mLastMunicipality, mLastPrevious, mLastSubType;

    std::unique_ptr<clsCodeArray> mCountyCodes;
    std::unique_ptr<clsCodeArray> mScheduleCodes;
    std::unique_ptr<clsCodeArray> mMunicipalityCodes;
    std::unique_ptr<clsCodeArray> mMunicipalityCounties;
    std::unique_ptr<clsCodeArray> mPreviousReportCodes;
    bool mPreviousReportsRead = false;   // the list holds the committee's earlier reports, not only "[No Previous Report]"
    std::unique_ptr<clsCodeArray> mReportTypeCodes;
    std::unique_ptr<clsCodeArray> mReportTypeAttributes;
};
