#pragma once
// "Outside Election Information": one election the committee takes part in, a row of comm_election.
// The treasurer picks the year, the level ("Type"), for county and municipal elections the county
// and municipality, then an election of the agency's calendar (default_elections) or "Other
// Election", for which the date (and from 2014 on its election type) is typed in.
//
// The election list opens it to add (Mode 1) or to look at one (Mode 3); Mode 2 changes the shown
// row in place. A row that has expired or been deleted always opens view only. FormComplete gives
// the saved row's key; every other way of closing raises FormCancel. Saving flags no report.
#include "DataWindow.h"

#include <QString>
#include <memory>

class RowEditor;
class clsCodeArray;
class QComboBox;
namespace Ui {
class frmElectionInfo;
}

class frmElectionInfo : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(QString CommitteeType READ CommitteeType WRITE setCommitteeType)
    Q_PROPERTY(long ElectionID READ ElectionID WRITE setElectionID)
public:
    explicit frmElectionInfo(QWidget* parent = nullptr);
    ~frmElectionInfo() override;

    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // The committee type the calendar's elections are offered for, written with the row.
    const QString& CommitteeType() const { return mCommitteeType; }
    void setCommitteeType(const QString& code) { mCommitteeType = code; }
    // The comm_election row shown; 0 or less for a new election (after its save, the new key).
    long ElectionID() const { return mElectionID; }
    void setElectionID(long id) { mElectionID = id; }

signals:
    void FormComplete(long ElectionID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    void GetandPopulateLookupData(const QString& dateText);
    void GetandPopulateCountyAndMunicipalityDataByYear(const QString& dateText, int year);
    void PopulateComboMunicipality(const QString& countyCode);
    bool GetandPopulateElectionData(const QString& dateText, bool keepCurrent);
    bool GetElectionData();
    void DisplayElectionData();
    void SetupScreenByLevel();
    void SetFieldLengths();
    bool ValidateElectionData();
    bool SaveElectionData();
    void ReleaseFormData();

    void SetElectionYear();
    void SetLevel();
    void SetCounty();
    void SetMunicipality();
    void SetOtherElectionType();
    void SetElection();

    // The leave rule of the box that still has the focus (OK by its access key does not take it).
    void LeaveFocusedBox();
    void OtherElectionDateLeft();
    // Shows the entry of `code` in a combo filled from `codes` without running its handler.
    static void ShowQuietly(QComboBox* combo, const clsCodeArray& codes, const QString& code);

    std::unique_ptr<Ui::frmElectionInfo> ui;
    std::unique_ptr<RowEditor> mElection;
    std::unique_ptr<clsCodeArray> mLevelCodes, mCountyCodes, mMunicipalityCodes, mOtherTypeCodes, mElectionCodes;

    long mCommitteeID = 0;
    QString mCommitteeType;
    long mElectionID = 0;

    int mElectionYear = 0;
    QString mLevelCode;
    QString mCountyCode;
    QString mMunicipalityCode;
    QString mElectionTypeCode;
    QString mElectionDate;
    QString mOtherElectionTypeCode;
};
