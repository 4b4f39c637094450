#pragma once
// The receipt window tests: the entry fixture's committee (a state party committee organised
// 03/01/2004), the name book's own windows registered (tests answer them through the dialog
// runner), stored receipts written straight into the books, and the window opened as the receipts
// list opens it.
#include "EntryFixture.h"
#include "NameBookWindows.h"
#include "frmNameList.h"
#include "frmReceipt.h"

#include <QCheckBox>
#include <QLabel>

namespace twtest {

class ReceiptFixture : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        NameBookWindows::Register();
    }

    // Changes the committee's facts and reads them again, as choosing it does.
    void committeeIs(Cols cols)
    {
        for (const auto& [col, value] : cols)
            exec(QString("UPDATE comm_info SET %1 = ? WHERE unique_id = ?").arg(col), {value, committee});
        chooseCommittee(committee);
    }
    // A PAC whose parent entity is declared; the parent's name key.
    long parentEntityPAC()
    {
        const long parent = addName("ALDER UNION LOCAL 7");
        addOfficerRow(committee, "ORG", parent, {{"is_parent_entity", true}});
        committeeIs({{"comm_type_code", "PAC"}, {"pac_type_code", "PE"}});
        return parent;
    }

    // A stored receipt (a general contribution of $100.00 on 03/10/2010 unless cols say otherwise).
    long storedReceipt(Cols cols = {})
    {
        Cols all{{"type_code", "GEN"}, {"Amount", dollars("100")}, {"trans_date", "2010-03-10"}};
        merge(all, std::move(cols));
        return addRow("receipts", all);
    }

    // Opens the window as the receipts list does: a new receipt of `type`, or the stored one.
    Opened openNew(const QString& type, const std::function<void(QDialog&)>& drive, long listNameID = 0)
    {
        return open("frmReceipt", {{"ReceiptType", type}, {"NameID", qlonglong(listNameID)}}, 1, drive);
    }
    Opened openStored(long id, int mode, const std::function<void(QDialog&)>& drive)
    {
        return open("frmReceipt", {{"ReceiptID", qlonglong(id)}, {"NameID", qlonglong(0)}}, mode, drive);
    }

    static frmReceipt& receipt(QDialog& d) { return static_cast<frmReceipt&>(d); }
    static QLabel* label(QDialog& d, const char* name) { return child<QLabel>(&d, QString::fromLatin1(name)); }
    static QLabel* label(QDialog& d, int entry) { return child<QLabel>(&d, QString("lblReceipt_%1").arg(entry)); }
    static bool shown(QDialog& d, const char* name) { return !child<QWidget>(&d, QString::fromLatin1(name))->isHidden(); }
    static QCheckBox* check(QDialog& d, const char* name) { return child<QCheckBox>(&d, QString::fromLatin1(name)); }

    // The name list answers with nameID each time it opens, noting how it was opened.
    struct NameWindow {
        int opened = 0;
        int mode = 0;
        QString nameType, transType;
        long transUID = 0, nameID = 0;
    };
    void answerNameList(NameWindow& seen, long nameID)
    {
        dialogs->handlers.erase("frmNameList");
        dialogs->on("frmNameList", [&seen, nameID](QDialog& d) {
            ++seen.opened;
            seen.mode = d.property("Mode").toInt();
            seen.nameType = d.property("NameType").toString();
            seen.transType = d.property("TransType").toString();
            seen.transUID = long(d.property("TransUID").toLongLong());
            if (nameID > 0)
                emit static_cast<frmNameList&>(d).FormComplete(nameID, QString());
        });
    }
    // The name window is only looked at, then closed.
    void watchNameAddress(NameWindow& seen)
    {
        dialogs->handlers.erase("frmNameAddress");
        dialogs->on("frmNameAddress", [&seen](QDialog& d) {
            ++seen.opened;
            seen.mode = d.property("Mode").toInt();
            seen.nameType = d.property("NameType").toString();
            seen.nameID = long(d.property("Name_ID").toLongLong());
        });
    }
    // Finds the contributor as a person does: Find, then the list's choice.
    void findName(QDialog& d, long nameID)
    {
        NameWindow seen;
        answerNameList(seen, nameID);
        drive::click(button(d, "cmdNameFind"));
        EXPECT_EQ(seen.opened, 1) << "the name list did not open";
    }
    // The usual general contribution typed in: amount, date, check with its number, the account.
    static void fillGeneral(QDialog& d, const QString& amount, const QString& date, const QString& account)
    {
        drive::type(box(d, "txtAmount"), amount);
        drive::type(box(d, "txtDate"), date);
        drive::choose(list(d, "cboFormOfPayment"), "CHECK");
        drive::type(box(d, "txtPaymentNumber"), "1001");
        drive::choose(list(d, "cboAccount"), account);
        drive::leaveTo(box(d, "txtAmount"));
    }

    tw::Value column(long receiptID, const char* col)
    {
        return scalar(QString("SELECT %1 FROM receipts WHERE unique_id = ?").arg(QLatin1String(col)), {receiptID});
    }
    static const QString kChecking;   // the caption of account("CHK")
};

inline const QString ReceiptFixture::kChecking = QStringLiteral("CHK [CHECKING (1234)]");

}
