/*
 * Builds goods-and-services events for the frmGnS tests and opens that window on them. SetUp
 * stores the name entry that event uses by default; the key event returns then ties items and
 * buyers to it, through gns_id for an item and gns_link for a buyer's receipt. Columns passed by a
 * test are merged over the defaults before the row is written.
 */
#include "GnSFixture.h"

#include <QPlainTextEdit>

namespace twtest {

void GnSFixture::SetUp()
{
    ReceiptFixture::SetUp();
    fair = addName("SPRING FAIR", true,
                   {{"name_type_code", "EVT"}, {"m_address1", "1 FAIR WAY"}, {"m_city", "ALDER"}, {"m_state", "QV"},
                    {"m_zip", "55501"}});
}

long GnSFixture::event(Cols cols)
{
    Cols all{{"Name_ID", fair}, {"event_name", "SPRING FAIR"}, {"start_date", "2006-03-10"}, {"end_date", "2006-03-12"},
             {"Attendance", 120}, {"Description", "DINNER AND RAFFLE"}, {"Amount", dollars("150")}};
    merge(all, std::move(cols));
    return addRow("gns", all);
}

long GnSFixture::item(long eventID, const char* price, Cols more)
{
    Cols cols{{"gns_id", eventID}, {"Amount", dollars(price)}, {"Description", "DINNER TICKET"}};
    merge(cols, std::move(more));
    return addRow("gns_items", cols);
}

long GnSFixture::buyer(long eventID, const char* amount, Cols more)
{
    // The person is added on every call, even when more brings its own Name_ID, so each buyer adds
    // to the name book.
    Cols cols{{"type_code", "GNS"}, {"gns_link", eventID}, {"Amount", dollars(amount)}, {"trans_date", "2006-03-10"},
              {"Name_ID", addPerson("ANN", "BUYER")}};
    merge(cols, std::move(more));
    return storedReceipt(cols);
}

EntryFixture::Opened GnSFixture::openNew(const std::function<void(QDialog&)>& drive, long listNameID)
{
    // Mode 1 goes with no GnSID, which makes this a new event; openEvent passes the stored key and
    // the caller's mode.
    return open("frmGnS", {{"NameID", qlonglong(listNameID)}}, 1, drive);
}

EntryFixture::Opened GnSFixture::openEvent(long id, int mode, const std::function<void(QDialog&)>& drive)
{
    return open("frmGnS", {{"GnSID", qlonglong(id)}, {"NameID", qlonglong(fair)}}, mode, drive);
}

void GnSFixture::ListSeen::take(const FakeItemList& l)
{
    // The settings are copied out because a test checks them after the list has closed.
    mode = l.mode;
    committeeID = l.committeeID;
    linkID = l.linkID;
    itemType = l.itemType;
    isSelectable = l.isSelectable;
    isEditable = l.isEditable;
}

void GnSFixture::itemList(std::function<void(FakeItemList&)> whileOpen) { FakeItemList::Register(*dialogs, std::move(whileOpen)); }

QPlainTextEdit* GnSFixture::description(QDialog& d) { return child<QPlainTextEdit>(&d, "txtDescription"); }
QString GnSFixture::summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
// Both lines end in a line break: summaryOf(2, 3) gives "Num Buyers: 2", then "Num Items: 3", each
// with its own.
QString GnSFixture::summaryOf(long buyers, long items) { return QString("Num Buyers: %1\nNum Items: %2\n").arg(buyers).arg(items); }

}
