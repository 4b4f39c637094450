#pragma once
// The item detail window: one sub-item of a record, laid out for its kind (ItemType.h): an
// incurred item of a debt, an endorser of a loan, an item offered at or bought from a
// goods-and-services event, a public-finance declaration, a candidate of an independent
// expenditure, an item of an exempt sales plan or its quantity sold in a report.
//
// The caller creates it (through the window registry), sets its properties, and shows it modal;
// it answers once as it closes: FormComplete(ItemID) after a successful OK, FormCompleteCandInfo
// instead for a candidate of a committee other than IXE and 527 (no row is written for it), and
// FormCancel otherwise. A new item's row is begun when the window opens and stored at the first
// successful OK; ItemID stays below 1 until then. In Mode 3 nothing can be changed or written.
#include "DataWindow.h"

#include <QString>
#include <memory>

class QComboBox;
class QLineEdit;
class QTreeWidgetItem;
class RowEditor;
class SetupNamePanel;
class clsCodeArray;
namespace tw::db {
class Recordset;
}
namespace Ui {
class frmItemInfo;
}

class frmItemInfo : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long ItemID READ ItemID WRITE setItemID)
    Q_PROPERTY(long ItemType READ ItemType WRITE setItemType)
    Q_PROPERTY(long LinkID READ LinkID WRITE setLinkID)
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(long OtherID READ OtherID WRITE setOtherID)
    Q_PROPERTY(QString CandidateName READ CandidateName WRITE setCandidateName)
    Q_PROPERTY(QString CandidateOffice READ CandidateOffice WRITE setCandidateOffice)
    Q_PROPERTY(QString DeclareCode READ DeclareCode WRITE setDeclareCode)
    Q_PROPERTY(QString CommLevel READ CommLevel WRITE setCommLevel)
    Q_PROPERTY(QString CommType READ CommType WRITE setCommType)
public:
    explicit frmItemInfo(QWidget* parent = nullptr);
    ~frmItemInfo() override;

    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // Below 1 for a new item; after its first save, the new row's key.
    long ItemID() const { return mItemID; }
    void setItemID(long id) { mItemID = id; }
    // Setting the kind sets the noun (kind 10 reads the current committee's type now).
    long ItemType() const { return mItemType; }
    void setItemType(long code);
    long LinkID() const { return mLinkID; }
    void setLinkID(long id) { mLinkID = id; }
    long NameID() const;
    void setNameID(long id);
    long OtherID() const { return mOtherID; }
    void setOtherID(long id) { mOtherID = id; }
    const QString& CandidateName() const { return mCandidateName; }
    void setCandidateName(const QString& s) { mCandidateName = s; }
    const QString& CandidateOffice() const { return mCandidateOffice; }
    void setCandidateOffice(const QString& s) { mCandidateOffice = s; }
    const QString& DeclareCode() const { return mDeclareCode; }
    void setDeclareCode(const QString& s) { mDeclareCode = s; }
    const QString& CommLevel() const { return mCommLevel; }
    void setCommLevel(const QString& s) { mCommLevel = s; }
    const QString& CommType() const { return mCommType; }
    void setCommType(const QString& s) { mCommType = s; }

signals:
    void FormComplete(long itemID);
    void FormCompleteCandInfo(const QString& candName, const QString& candOffice, const QString& declaration,
                              const QString& declareDesc);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;

private:
    // ---- lookups ----
    bool GetAndPopulateGnSItems(const QString& asOfDate);
    bool GetAndPopulateOffices(const QString& asOfDate);
    bool GetAndPopulateOfficeSought(const QString& asOfDate);
    bool GetAndPopulateDeclaration(const QString& asOfDate);
    void GetAndPopulatePurposeType();
    void lvwPurposeCode_ItemCheck();
    // ---- the row and its name ----
    bool GetItemData();
    bool GetAndDisplayEntityNameInfo(long nameID, const QString& asOfDate);
    void SetEntityButtonCaptions(bool noName);
    void DisplayItemData();
    void TickPurposeCodes();
    void ReleaseItemObjects();
    // ---- the kind's panel ----
    void SetupScreenByItemType();
    void SetViewOnlyControls();
    void SetOffice();
    void SetOfficeSought();
    void DeclarationChosen(QComboBox* combo);
    void GnSItemChosen();
    // ---- field input ----
    void SetRequiredFields();
    void SetShareOrAmountLabel();
    void SetShareOrAmountLength();
    void SetPurposeCodeRequired();
    void CalculateGnSPurchaseAmount();   // raises for a total beyond what the books hold
    void RecalculatePurchase();          // the same when a field is left or an item chosen
    void MarkPurposeList(bool required);
    void LeaveFocusedBox();
    // ---- OK ----
    bool ValidateItemData();
    bool SaveItemData();
    void WriteItemColumns(tw::db::Recordset& rs);

    QWidget* PanelOfKind() const;
    bool IsEntityCommittee() const;      // the current committee is of type IXE or 527
    bool HasNoRowOfItsOwn() const;       // kind 10 outside IXE and 527 committees
    QString CapitalNoun() const;

    std::unique_ptr<Ui::frmItemInfo> ui;
    std::unique_ptr<clsCodeArray> mItemLookup;      // the goods-and-services items, offices or declarations
    std::unique_ptr<clsCodeArray> mOfficeSought;
    std::unique_ptr<RowEditor> mRow;
    SetupNamePanel* mPanel = nullptr;

    long mCommitteeID = 0;
    long mItemID = 0;
    long mItemType = 0;
    long mLinkID = 0;
    long mNameID = 0;
    long mOtherID = 0;
    QString mCandidateName, mCandidateOffice, mDeclareCode, mCommLevel, mCommType;
    QString mNoun;
    QString mOfficeCode;          // the chosen office (kind 9) or office sought (kind 10)
    long mGnSItemID = 0;
    QString mPurposeCodes;        // one letter a code, as read or as last saved
    QString mRemarksCodes;        // the purpose codes whose lookup row asks for remarks
    bool mPurposeMarked = false;  // the purpose list is marked as required
};
