#pragma once
// The expenditure window tests: the receipt fixture's committee (a state party committee organised
// 03/01/2004, the name book's windows registered) with a payee in the name book and an account,
// stored expenditures written straight into the books, the window opened as the expenditures list
// opens it, stand-ins for the link picker, the candidate window and the candidate list that record
// how they were opened, and the steps a person takes (find the payee, tick purposes).
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmExpenditure.h"

#include <QDialog>
#include <map>

class QTreeWidget;

namespace twtest {

// A child window that takes any of the properties named, records them, and completes as the test says.
class FakeChild : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    std::map<QString, QVariant> props;
signals:
    void FormComplete(qlonglong first, qlonglong second);
    void FormCompleteCandInfo(const QString& name, const QString& office, const QString& declaration, const QString& desc);
};

class ExpenditureFixture : public ReceiptFixture {
protected:
    void SetUp() override;

    // ---- the books ----
    // A stored operating expenditure of $100.00 to the printer on 03/10/2010 for purpose A unless
    // cols say otherwise.
    long storedExpenditure(Cols cols = {});
    Value expColumn(long id, const char* col);
    long candidateItem(long expenditure, const char* amount);

    // ---- the window ----
    Opened openNewExpenditure(const QString& type, const std::function<void(QDialog&)>& drive, long listNameID = 0);
    Opened openExpenditure(long id, int mode, const std::function<void(QDialog&)>& drive);
    static frmExpenditure& exp(QDialog& d) { return static_cast<frmExpenditure&>(d); }
    static QLabel* label(QDialog& d, int entry);
    static QString summary(QDialog& d);
    static QTreeWidget* purposes(QDialog& d);
    static QStringList purposeCodes(QDialog& d);
    static QStringList ticked(QDialog& d);
    // Ticks (or unticks) a purpose as a person does: a click on its row, then the space bar.
    static void tick(QDialog& d, const QString& code);
    static void chooseType(QDialog& d, const QString& desc);

    // The payee found as a person does: Find, then the name list's choice.
    void findPayee(QDialog& d, long nameID) { findName(d, nameID); }
    // An operating expenditure typed in: payee, amount, date, check with its number, the account.
    void fillOperating(QDialog& d, const QString& amount, const QString& date);

    // A stand-in for the link picker or the candidate window: whileOpen runs while it is shown.
    FakeChild* fakeChild(const QString& name, const QStringList& properties, std::function<void(FakeChild&)> whileOpen);
    // The link picker answers with a transaction and its name, noting what it was opened with.
    void linkPicker(std::map<QString, QVariant>& seen, long transID, long nameID);

    long printer = 0;
    long checking = 0;
};

}
