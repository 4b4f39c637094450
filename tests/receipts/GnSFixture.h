#pragma once
// The goods-and-services event tests: the receipt tests' committee and name book, an event named by
// a name book entry of type "EVT", its items and its buyers' receipts written straight into the
// books, the item list's stand-in, and the window opened as the goods-and-services list opens it.
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmGnS.h"

#include <QPlainTextEdit>

namespace twtest {

class GnSFixture : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        fair = addName("SPRING FAIR", true,
                       {{"name_type_code", "EVT"}, {"m_address1", "1 FAIR WAY"}, {"m_city", "ALDER"}, {"m_state", "QV"},
                        {"m_zip", "55501"}});
    }

    // A stored event of the spring fair: 03/10/2006 to 03/12/2006, 120 people, stored amount $150.00.
    long event(Cols cols = {})
    {
        Cols all{{"Name_ID", fair}, {"event_name", "SPRING FAIR"}, {"start_date", "2006-03-10"}, {"end_date", "2006-03-12"},
                 {"Attendance", 120}, {"Description", "DINNER AND RAFFLE"}, {"Amount", dollars("150")}};
        merge(all, std::move(cols));
        return addRow("gns", all);
    }
    long item(long eventID, const char* price, Cols more = {})
    {
        Cols cols{{"gns_id", eventID}, {"Amount", dollars(price)}, {"Description", "DINNER TICKET"}};
        merge(cols, std::move(more));
        return addRow("gns_items", cols);
    }
    // A receipt of a buyer at the event.
    long buyer(long eventID, const char* amount, Cols more = {})
    {
        Cols cols{{"type_code", "GNS"}, {"gns_link", eventID}, {"Amount", dollars(amount)}, {"trans_date", "2006-03-10"},
                  {"Name_ID", addPerson("ANN", "BUYER")}};
        merge(cols, std::move(more));
        return storedReceipt(cols);
    }

    // Opened as the list opens it: a new event (with the list's selected name), or a stored one.
    Opened openNew(const std::function<void(QDialog&)>& drive, long listNameID = 0)
    {
        return open("frmGnS", {{"NameID", qlonglong(listNameID)}}, 1, drive);
    }
    Opened openEvent(long id, int mode, const std::function<void(QDialog&)>& drive)
    {
        return open("frmGnS", {{"GnSID", qlonglong(id)}, {"NameID", qlonglong(fair)}}, mode, drive);
    }
    // How the item list was opened.
    struct ListSeen {
        int mode = 0;
        long committeeID = 0, linkID = 0, itemType = 0;
        bool isSelectable = true, isEditable = true;
        void take(const FakeItemList& l)
        {
            mode = l.mode;
            committeeID = l.committeeID;
            linkID = l.linkID;
            itemType = l.itemType;
            isSelectable = l.isSelectable;
            isEditable = l.isEditable;
        }
    };
    // The item list's stand-in; whileOpen runs each time it is shown.
    void itemList(std::function<void(FakeItemList&)> whileOpen) { FakeItemList::Register(*dialogs, std::move(whileOpen)); }

    static frmGnS& gns(QDialog& d) { return static_cast<frmGnS&>(d); }
    static QPlainTextEdit* description(QDialog& d) { return child<QPlainTextEdit>(&d, "txtDescription"); }
    static QString summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
    static QString summaryOf(long buyers, long items)
    {
        return QString("Num Buyers: %1\nNum Items: %2\n").arg(buyers).arg(items);
    }

    long fair = 0;   // the event's name book entry
};

}
