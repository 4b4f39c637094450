#pragma once
// The receipt window tests: the entry fixture's committee (a state party committee organised
// 03/01/2004), the name book's own windows registered (tests answer them through the dialog
// runner), stored receipts written straight into the books, and the window opened as the receipts
// list opens it.
#include "EntryFixture.h"
#include "frmReceipt.h"

class QCheckBox;
class QLabel;

namespace twtest {

class ReceiptFixture : public EntryFixture {
protected:
    void SetUp() override;

    // Changes the committee's facts and reads them again, as choosing it does.
    void committeeIs(Cols cols);
    // A PAC whose parent entity is declared; the parent's name key.
    long parentEntityPAC();

    // A stored receipt (a general contribution of $100.00 on 03/10/2010 unless cols say otherwise).
    long storedReceipt(Cols cols = {});

    // Opens the window as the receipts list does: a new receipt of `type`, or the stored one.
    Opened openNew(const QString& type, const std::function<void(QDialog&)>& drive, long listNameID = 0);
    Opened openStored(long id, int mode, const std::function<void(QDialog&)>& drive);

    static frmReceipt& receipt(QDialog& d) { return static_cast<frmReceipt&>(d); }
    static QLabel* label(QDialog& d, const char* name);
    static QLabel* label(QDialog& d, int entry);
    static bool shown(QDialog& d, const char* name);
    static QCheckBox* check(QDialog& d, const char* name);

    // The name list answers with nameID each time it opens, noting how it was opened.
    struct NameWindow {
        int opened = 0;
        int mode = 0;
        QString nameType, transType;
        long transUID = 0, nameID = 0;
    };
    void answerNameList(NameWindow& seen, long nameID);
    // The name window is only looked at, then closed.
    void watchNameAddress(NameWindow& seen);
    // Finds the contributor as a person does: Find, then the list's choice.
    void findName(QDialog& d, long nameID);
    // The usual general contribution typed in: amount, date, check with its number, the account.
    static void fillGeneral(QDialog& d, const QString& amount, const QString& date, const QString& account);
    // Links the receipt through the picker: Display over every date, a click on the row of
    // `linkID`, OK. Fails the test when the picker never opens.
    void linkThrough(QDialog& d, long linkID);

    tw::Value column(long receiptID, const char* col);
    static const QString kChecking;   // the caption of account("CHK")
};

}
