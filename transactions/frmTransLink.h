#pragma once
// The link picker: the treasurer picks the transaction a receipt or an expenditure refers to (the
// expenditure a refund returns, the receipt a refund expenditure returns, the loan a forgiven
// loan or a repayment belongs to, the debt a payment pays, the goods-and-services event a receipt
// belongs to).
//
// The caller (the receipt and expenditure windows, through the window registry) sets Mode (view
// only until set), LinkID (its current link, below 1 for none), CommitteeID, TransType (1
// receipts, 2 expenditures, 3 debts, 6 goods-and-services events; any other kind offers nothing),
// TransSubType (the type filter, "" for every type) and TransSubType_Fixed, shows it modal and
// takes FormComplete(TransID, NameID) as its new link, or FormCancel as no change.
//
// Opened on a link, the list holds that one row, however it is dated now, and confirming at once
// answers that link with its name. Display lists the committee's current rows of the filters
// (debts and events whatever the dates say) and highlights the first; the pick changes only when
// a row is clicked or reached with the Up or Down key. A view-only picker shows and never picks.
#include "DataWindow.h"
#include "clsCodeArray.h"

#include <QString>
#include <memory>

namespace Ui { class frmTransLink; }

class frmTransLink : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long LinkID READ LinkID WRITE setLinkID)
    Q_PROPERTY(QString TransSubType READ TransSubType WRITE setTransSubType)
    // Set by the callers; it is readable only because a Qt property must be.
    Q_PROPERTY(bool TransSubType_Fixed READ TransSubType_Fixed WRITE setTransSubType_Fixed)
    Q_PROPERTY(long TransType READ TransType WRITE setTransType)
public:
    explicit frmTransLink(QWidget* parent = nullptr);
    ~frmTransLink() override;

    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // In: the caller's current link; out: the picked transaction.
    long LinkID() const { return mLinkID; }
    void setLinkID(long id) { mLinkID = id; }
    QString TransSubType() const { return mTransSubType; }
    void setTransSubType(const QString& code) { mTransSubType = code; }
    bool TransSubType_Fixed() const { return mTransSubTypeFixed; }
    void setTransSubType_Fixed(bool fixed) { mTransSubTypeFixed = fixed; }
    long TransType() const { return mTransType; }
    void setTransType(long kind) { mTransType = kind; }

    // The picked row's name (0: none, or a transaction without a name row).
    long PickedNameID() const { return mPickedNameID; }

signals:
    void FormComplete(long TransID, long NameID);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;

private:
    // ---- the window ----
    void SetupCaptionByKind();
    void SelectTypeEntry();
    void SetupLinkListColumns();
    void RefreshButtonStates();
    void ShowLinkDetails();
    void ResizeControls();

    // ---- what it offers ----
    bool LoadLinkTypeCombo(const QString& asOf);
    QString GetFilterDate(bool start) const;
    QString GetFilterTypeCode() const;
    void SetTransSubTypeFromCombo();
    bool LoadLinkList(const QString& asOf, bool currentLinkOnly);
    void SelectLinkItem();
    void ClearLinkList();
    void ReleaseLookupList();

    // ---- commands ----
    void cmdDisplay_Click();
    void cmdOk_Click();
    void lvTransList_DblClick();

    std::unique_ptr<Ui::frmTransLink> ui;
    long mCommitteeID = 0;
    long mLinkID = 0;
    QString mTransSubType;
    bool mTransSubTypeFixed = false;
    long mTransType = 0;

    long mPickedNameID = 0;
    bool mSortOrder = false;
    bool mTypesLoaded = false;     // the type list loaded, so the list has its columns
    bool mAfterDoubleClick = false;
    clsCodeArray mTypeList;        // parallel to the entries of cboType
};
