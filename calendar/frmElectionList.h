#pragma once
// "Election List": the state, county and municipal elections one committee takes part in (its
// comm_election rows), with Add, View and Delete. Adding and viewing open the election information
// window; Delete removes the row at once, without a question.
//
// The main window opens it through the window registry with Mode 2, CommitteeID, CommitteeType,
// IsSelectable false and IsEditable true. FormComplete(ElectionID, ElectionCount) follows OK, or
// Close when the list is not selectable; every other way of closing raises FormCancel.
#include "DataWindow.h"

#include <QString>
#include <memory>

class clsCodeArray;
namespace Ui {
class frmElectionList;
}

class frmElectionList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(QString CommitteeType READ CommitteeType WRITE setCommitteeType)
    Q_PROPERTY(bool IsEditable READ IsEditable WRITE setIsEditable)
    Q_PROPERTY(bool IsSelectable READ IsSelectable WRITE setIsSelectable)
public:
    explicit frmElectionList(QWidget* parent = nullptr);
    ~frmElectionList() override;

    // Mode (DataWindow's) is 3 until the caller sets it; in Mode 3 the election window opens view
    // only and View and Delete are hidden once a row is chosen.

    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // Passed on to the election window.
    const QString& CommitteeType() const { return mCommitteeType; }
    void setCommitteeType(const QString& code) { mCommitteeType = code; }
    // Add, View and Delete are offered.
    bool IsEditable() const { return mIsEditable; }
    void setIsEditable(bool on) { mIsEditable = on; }
    // OK is offered and returns the chosen election.
    bool IsSelectable() const { return mIsSelectable; }
    void setIsSelectable(bool on) { mIsSelectable = on; }

signals:
    void FormComplete(long ElectionID, long ElectionCount);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GetandPopulateLookupData(const QString& dateText);
    bool PopulateElectionList(const QString& dateText);
    void ClearElectionList();
    void SetupListColumns();
    void SetupScreenByMode();
    void EnableButtons();
    void SelectCurrentItem();
    void ShowSelectedItem(long id);
    void OpenElectionWindow(WindowMode mode);
    bool DeleteElection();
    void ReleaseFormData();

    std::unique_ptr<Ui::frmElectionList> ui;
    std::unique_ptr<clsCodeArray> mElectionTypes, mMunicipalities;

    long mCommitteeID = 0;
    QString mCommitteeType;
    bool mIsEditable = false;
    bool mIsSelectable = false;

    long mSelectedID = 0;
    long mElectionCount = 0;
    bool mIsChanged = false;
    bool mSortDescending = false;
};
