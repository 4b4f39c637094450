#pragma once
// The item list as an entry window sees it, registered in place of the real one: it takes the
// settings it is opened with, lets the test write rows under the key it was given while it is
// shown, and closes as the test says (a signal the test emits, or the close box when none).
#include "DialogRunner.h"

#include <QDialog>
#include <functional>

namespace twtest {

class FakeItemList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Mode MEMBER mode)
    Q_PROPERTY(long CommitteeID MEMBER committeeID)
    Q_PROPERTY(long LinkID MEMBER linkID)
    Q_PROPERTY(bool IsSelectable MEMBER isSelectable)
    Q_PROPERTY(bool IsEditable MEMBER isEditable)
    Q_PROPERTY(long ItemType MEMBER itemType)
    Q_PROPERTY(long OtherID MEMBER otherID)
public:
    using QDialog::QDialog;
    int mode = 0;
    long committeeID = 0, linkID = 0, itemType = 0, otherID = 0;
    bool isSelectable = true;
    bool isEditable = true;

    // Registers the fake as "frmItemList"; whileOpen runs each time it is shown.
    static void Register(tw::ui::ScriptedDialogRunner& dialogs, std::function<void(FakeItemList&)> whileOpen);

signals:
    void FormComplete(long selectedID, long rowCount);
    void FormCompleteExemptSale(long selectedID, long count, double fairMarketValue, double partyPrice, long quantity,
                                double anticipatedIncome);
    void FormCancel();
};

}
