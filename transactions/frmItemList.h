#pragma once
// The item list: the sub-items of one parent record, of one kind (ItemType.h): the payments and
// incurred items of a debt, the endorsers of a loan, the buyers and items of a goods-and-services
// event, the items bought by a receipt, the candidates of an independent expenditure, the items of
// an exempt sales plan, and a plan's items sold and results within one report (kind 12).
//
// The caller creates it (through the window registry), sets Mode, CommitteeID, LinkID,
// IsSelectable and ItemType, then what the kind needs (IsEditable, OtherID, IsNewReport), and
// shows it modal. It lists the items current today, opens the item detail window ("frmItemInfo")
// to add, edit or look at one, deletes items by the kind's rule, and answers once as it closes:
//   - completed (OK; Close when the list is not a chooser): FormComplete(selected item or 0, count);
//     kind 10 FormComplete(the candidates' total in cents, count); kind 11
//     FormCompleteExemptSale(selected item or 0, count, fair market value, party price, quantity,
//     anticipated income); kind 12 writes the report's results for the plan instead, and stays
//     open when that fails;
//   - otherwise (Close of a chooser, the title bar's close box): FormCancel.
// The counts and totals are those of the latest load. In Mode 3 nothing is changed: Add reads
// Browse, Edit and Delete are hidden, items open view only, and kind 12 saves nothing.
#include "Currency.h"
#include "DataWindow.h"

#include <memory>

class frmItemList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long ItemType READ ItemType WRITE setItemType)
    Q_PROPERTY(long LinkID READ LinkID WRITE setLinkID)
    Q_PROPERTY(long OtherID READ OtherID WRITE setOtherID)
    Q_PROPERTY(bool IsEditable READ IsEditable WRITE setIsEditable)
    Q_PROPERTY(bool IsSelectable READ IsSelectable WRITE setIsSelectable)
    Q_PROPERTY(bool IsNewReport READ IsNewReport WRITE setIsNewReport)
    Q_PROPERTY(long NameID READ NameID)
public:
    explicit frmItemList(QWidget* parent = nullptr);
    ~frmItemList() override;

    // Mode (DataWindow's) is ViewOnly until the caller sets it.
    long CommitteeID() const;
    void setCommitteeID(long id);
    // Setting the kind sets the noun of the list's messages.
    long ItemType() const;
    void setItemType(long code);
    long LinkID() const;
    void setLinkID(long id);
    // The second key: the debt's name (kind 2), the receipt's event (7), the report (12).
    long OtherID() const;
    void setOtherID(long id);
    bool IsEditable() const;
    void setIsEditable(bool editable);
    bool IsSelectable() const;
    void setIsSelectable(bool selectable);
    // Set by the report editor (kind 12); nothing depends on it.
    bool IsNewReport() const;
    void setIsNewReport(bool isNew);
    // The item remembered as selected; 0 when none.
    long NameID() const;

signals:
    void FormComplete(qint64 selectedIDOrCents, long itemCount);
    void FormCompleteExemptSale(long selectedID, long itemCount, tw::Currency fairMarketValue, tw::Currency partyPrice,
                                long quantity, tw::Currency anticipatedIncome);

protected:
    void onLoad() override;
    void emitFormComplete() override;
    void onUnload() override;
    void ApplyMode() override;
    bool event(QEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
