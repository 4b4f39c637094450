#pragma once
// A goods-and-services fund-raising event held before 2007: the name book entry that names it, its
// dates, attendance and description, the items offered at it (written by the item list under the
// event's key, even before the event is stored) and its buyers, the goods-and-services receipts that
// name the event. The event's amount is not typed: with buyers it is the sum of their receipts, and
// a save stores what the window shows.
//
// Opened by the goods-and-services list: GnSID for a stored event (a new event takes the key of its
// pending row), NameID (not used for a new event), Mode, CommitteeID. An event that has ended or
// been deleted opens view only.
#include "EntryWindow.h"

#include <memory>

namespace Ui { class frmGnS; }
class SetupNamePanel;

class frmGnS : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long GnSID READ GnSID WRITE setGnSID)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
public:
    explicit frmGnS(QWidget* parent = nullptr);
    ~frmGnS() override;

    // The event to open; a new event's key once it is begun.
    long GnSID() const { return RowID(); }
    void setGnSID(long id) { setRowID(id); }
    // The name book entry of the event: -1 after the fields are cleared, 0 when the row has none.
    long NameID() const;
    void setNameID(long id);

    // What the window holds beside its boxes.
    long ItemCount() const { return mItemCount; }
    long BuyerCount() const { return mBuyerCount; }
    const QString& EventName() const { return mEventName; }

protected:
    bool ReadRowData(const QString& asOf) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepName) override;
    bool SaveData() override;
    void RefreshSummary(const QString& asOf) override;
    void ReleaseObjects() override;

private:
    // ---- the row ----
    bool GetGnSData(const QString& asOf);
    bool GetGnSCounts(const QString& asOf);
    void SetFieldLengths();
    void DisplayGnSData();
    bool SumGnS(const QString& asOf);
    void ClearGnSFields(bool keepName);

    // ---- the name and the summary ----
    bool GetAndDisplayNameInfo(long nameID, const QString& asOf);
    bool GetAndDisplaySummaryInfo(const QString& asOf);
    void SetNameButtonCaptions(bool isNew);

    // ---- the lists ----
    void OpenGnSItemList();
    // The start date box holds a day the event can be reported for; otherwise says why (the 2007
    // refusal, or no date yet), puts the focus there and answers false.
    bool StartDateTaken();
    void OpenGnSBuyerList();
    // The item list of that kind over the event, modal; editable: its rows may be changed.
    void OpenItemList(long kind, bool editable);
    void mfrmItemList_FormComplete(long rowCount);

    // ---- fields, checks and save ----
    void txtStartDate_LostFocus();
    bool ValidateGnSData();
    bool SaveGnSData();

    std::unique_ptr<Ui::frmGnS> ui;
    SetupNamePanel* mName = nullptr;
    long mItemCount = 0;
    long mBuyerCount = 0;
    bool mBuyerList = false;         // the buyer list is open
    QString mEventName;              // the name line the panel showed last, stored as event_name
    bool mLengthsSet = false;
    bool mStartClosed = false;       // the start date box was emptied for a day of 2007 and not typed since
};
