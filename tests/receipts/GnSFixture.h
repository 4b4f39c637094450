#pragma once
// The goods-and-services event tests: the receipt tests' committee and name book, an event named by
// a name book entry of type "EVT", its items and its buyers' receipts written straight into the
// books, the item list's stand-in, and the window opened as the goods-and-services list opens it.
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmGnS.h"

class QPlainTextEdit;

namespace twtest {

class GnSFixture : public ReceiptFixture {
protected:
    void SetUp() override;

    // A stored event of the spring fair: 03/10/2006 to 03/12/2006, 120 people, stored amount $150.00.
    long event(Cols cols = {});
    long item(long eventID, const char* price, Cols more = {});
    // A receipt of a buyer at the event.
    long buyer(long eventID, const char* amount, Cols more = {});

    // Opened as the list opens it: a new event (with the list's selected name), or a stored one.
    Opened openNew(const std::function<void(QDialog&)>& drive, long listNameID = 0);
    Opened openEvent(long id, int mode, const std::function<void(QDialog&)>& drive);
    // How the item list was opened.
    struct ListSeen {
        int mode = 0;
        long committeeID = 0, linkID = 0, itemType = 0;
        bool isSelectable = true, isEditable = true;
        void take(const FakeItemList& l);
    };
    // The item list's stand-in; whileOpen runs each time it is shown.
    void itemList(std::function<void(FakeItemList&)> whileOpen);

    static frmGnS& gns(QDialog& d) { return static_cast<frmGnS&>(d); }
    static QPlainTextEdit* description(QDialog& d);
    static QString summary(QDialog& d);
    static QString summaryOf(long buyers, long items);

    long fair = 0;   // the event's name book entry
};

}
