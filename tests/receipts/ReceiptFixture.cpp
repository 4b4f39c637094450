/*
 * Drives the frmReceipt window for the receipt tests and answers the windows it opens in turn.
 * Receipts are stored through addRow or typed in by fillGeneral, and openNew and openStored pass
 * the window's properties on to open. The name list, name window and transaction picker are
 * answered by handlers on the dialog runner, which must be in place before the click that opens
 * them.
 */
#include "ReceiptFixture.h"

#include "NameBookWindows.h"
#include "frmNameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace twtest {

const QString ReceiptFixture::kChecking = QStringLiteral("CHK [CHECKING (1234)]");

void ReceiptFixture::SetUp()
{
    EntryFixture::SetUp();
    NameBookWindows::Register();
}

void ReceiptFixture::committeeIs(Cols cols)
{
    for (const auto& [col, value] : cols)
        exec(QString("UPDATE comm_info SET %1 = ? WHERE unique_id = ?").arg(col), {value, committee});
    // Chosen again because the UPDATE changes only the stored row, not the facts read when the
    // committee was first chosen.
    chooseCommittee(committee);
}

long ReceiptFixture::parentEntityPAC()
{
    const long parent = addName("ALDER UNION LOCAL 7");
    // The parent needs both this ORG officer row, flagged as parent entity, and the committee's
    // own PAC and PE codes set below.
    addOfficerRow(committee, "ORG", parent, {{"is_parent_entity", true}});
    committeeIs({{"comm_type_code", "PAC"}, {"pac_type_code", "PE"}});
    return parent;
}

long ReceiptFixture::storedReceipt(Cols cols)
{
    // Defaults come in two layers: storedReceipt({{"Amount", dollars("250")}}) keeps GEN and
    // 2010-03-10 from here, and addRow then supplies Date_entered 2020-01-01.
    Cols all{{"type_code", "GEN"}, {"Amount", dollars("100")}, {"trans_date", "2010-03-10"}};
    merge(all, std::move(cols));
    return addRow("receipts", all);
}

EntryFixture::Opened ReceiptFixture::openNew(const QString& type, const std::function<void(QDialog&)>& drive, long listNameID)
{
    return open("frmReceipt", {{"ReceiptType", type}, {"NameID", qlonglong(listNameID)}}, 1, drive);
}

EntryFixture::Opened ReceiptFixture::openStored(long id, int mode, const std::function<void(QDialog&)>& drive)
{
    return open("frmReceipt", {{"ReceiptID", qlonglong(id)}, {"NameID", qlonglong(0)}}, mode, drive);
}

QLabel* ReceiptFixture::label(QDialog& d, const char* name) { return child<QLabel>(&d, QString::fromLatin1(name)); }
// Takes the number in the label's name, so entry 3 finds lblReceipt_3.
QLabel* ReceiptFixture::label(QDialog& d, int entry) { return child<QLabel>(&d, QString("lblReceipt_%1").arg(entry)); }
// isHidden tells whether the widget itself was hidden; isVisible would also be false whenever a
// parent is not on screen.
bool ReceiptFixture::shown(QDialog& d, const char* name) { return !child<QWidget>(&d, QString::fromLatin1(name))->isHidden(); }
QCheckBox* ReceiptFixture::check(QDialog& d, const char* name) { return child<QCheckBox>(&d, QString::fromLatin1(name)); }

void ReceiptFixture::answerNameList(NameWindow& seen, long nameID)
{
    dialogs->handlers.erase("frmNameList");
    dialogs->on("frmNameList", [&seen, nameID](QDialog& d) {
        ++seen.opened;
        seen.mode = d.property("Mode").toInt();
        seen.nameType = d.property("NameType").toString();
        seen.transType = d.property("TransType").toString();
        seen.transUID = long(d.property("TransUID").toLongLong());
        // With a nameID of 0 or less nothing is emitted, so the list closes without a choice.
        if (nameID > 0)
            emit static_cast<frmNameList&>(d).FormComplete(nameID, QString());
    });
}

void ReceiptFixture::watchNameAddress(NameWindow& seen)
{
    // The new handler replaces any earlier one and keeps a reference to seen, which must live as
    // long as the window can still open.
    dialogs->handlers.erase("frmNameAddress");
    dialogs->on("frmNameAddress", [&seen](QDialog& d) {
        ++seen.opened;
        seen.mode = d.property("Mode").toInt();
        seen.nameType = d.property("NameType").toString();
        seen.nameID = long(d.property("Name_ID").toLongLong());
    });
}

void ReceiptFixture::findName(QDialog& d, long nameID)
{
    NameWindow seen;
    answerNameList(seen, nameID);
    drive::click(button(d, "cmdNameFind"));
    // The count starts at 0 for this call, so the check also fails if one click opens the list
    // twice.
    EXPECT_EQ(seen.opened, 1) << "the name list did not open";
}

void ReceiptFixture::fillGeneral(QDialog& d, const QString& amount, const QString& date, const QString& account)
{
    drive::type(box(d, "txtAmount"), amount);
    drive::type(box(d, "txtDate"), date);
    drive::choose(list(d, "cboFormOfPayment"), "CHECK");
    drive::type(box(d, "txtPaymentNumber"), "1001");
    drive::choose(list(d, "cboAccount"), account);
    // Goes back to the amount so that the account, filled in last, is left too, as when a person
    // moves on.
    drive::leaveTo(box(d, "txtAmount"));
}

void ReceiptFixture::linkThrough(QDialog& d, long linkID)
{
    // The handler is passed together with the click that opens the picker, since the picker is
    // worked while that click is still running.
    drive::nested(*dialogs, "frmTransLink",
                  [&](QDialog& l) {
                      drive::showActive(&l);
                      // The range is wide enough that no default dates hide the row; a receipt on
                      // 03/10/2010 falls inside it.
                      drive::retype(box(l, "txtDateStart"), "01/01/2000");
                      drive::retype(box(l, "txtDateEnd"), "12/31/2030");
                      drive::click(button(l, "cmdDisplay"));
                      auto* list = child<QTreeView>(&l, "lvTransList");
                      // Rows are matched on the text of column 0, so the key is turned into a
                      // string first.
                      const int row = drive::rowOf(list, 0, QString::number(linkID));
                      // A failed ASSERT returns from this lambda only: OK is not clicked, and
                      // linkThrough itself carries on.
                      ASSERT_GE(row, 0) << "the linked transaction is not offered";
                      drive::clickRow(list, row);
                      drive::click(button(l, "cmdOk"));
                  },
                  [&] { drive::click(button(d, "cmdLink")); });
}

tw::Value ReceiptFixture::column(long receiptID, const char* col)
{
    return scalar(QString("SELECT %1 FROM receipts WHERE unique_id = ?").arg(QLatin1String(col)), {receiptID});
}

}
