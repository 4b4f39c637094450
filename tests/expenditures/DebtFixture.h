#pragma once
// The debt window tests: the entry fixture's committee (a state party committee organised
// 03/01/2004) with a creditor and a debtor in the name book, stored debts, their incurred items and
// payments written straight into the books, the window opened as the debts list opens it, and the
// item list's stand-in that records how it was opened.
#include "ExpenditureWindows.h"
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmDebt.h"

#include <QPlainTextEdit>

namespace twtest {

class DebtFixture : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        ExpenditureWindows::Register();
        printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}, {"m_address1", "4 MILL RD"},
                                                   {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
        voter = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
    }

    // ---- the books ----
    // A stored debt owed to the printer (unless cols say otherwise), begun 03/10/2010, nothing owed.
    long storedDebt(Cols cols = {})
    {
        Cols all{{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-10"}, {"Description", "CAMPAIGN SIGNS"},
                 {"begin_balance", dollars("0")}, {"amount_incurred", dollars("0")}, {"amount_paid", dollars("0")},
                 {"End_balance", dollars("0")}, {"date_last_modified", "2020-01-01 08:00:00"}};
        merge(all, std::move(cols));
        return addRow("debts", all);
    }
    long incurred(long debt, const char* amount, Cols more = {})
    {
        Cols cols{{"debt_id", debt}, {"Name_ID", printer}, {"trans_date", "2010-03-15"}, {"Amount", dollars(amount)}};
        merge(cols, std::move(more));
        return addRow("debts_incurred_items", cols);
    }
    // A payment of the debt: an expenditure (a "BY" debt) or a receipt ("TO").
    long payment(long debt, const char* amount, const QString& table = "expenditures", Cols more = {})
    {
        Cols cols{{"Name_ID", printer}, {"type_code", "DEBT"}, {"debt_link", debt}, {"Amount", dollars(amount)},
                  {"trans_date", "2010-04-01"}};
        merge(cols, std::move(more));
        return addRow(table, cols);
    }
    Value debtColumn(long debt, const char* col)
    {
        return scalar(QString("SELECT %1 FROM debts WHERE unique_id = ?").arg(QLatin1String(col)), {debt});
    }

    // ---- the window ----
    Opened openNewDebt(const QString& type, const std::function<void(QDialog&)>& drive)
    {
        return open("frmDebt", {{"DebtType", type}}, 1, drive);
    }
    Opened openDebt(long id, int mode, const std::function<void(QDialog&)>& drive)
    {
        return open("frmDebt", {{"DebtID", qlonglong(id)}, {"NameID", qlonglong(debtColumn(id, "Name_ID").toLong())}}, mode, drive);
    }
    static frmDebt& debt(QDialog& d) { return static_cast<frmDebt&>(d); }
    // Beginning Balance, Amount Paid, Amount Incurred, Remaining Balance.
    static QString amount(QDialog& d, int i) { return box(d, QString("txtAmount_%1").arg(i).toLatin1().constData())->text(); }
    static QString summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
    static QPlainTextEdit* description(QDialog& d) { return child<QPlainTextEdit>(&d, "txtDescription"); }

    // The item list: whileOpen runs each time it is shown, and it is counted.
    void itemList(std::function<void(FakeItemList&)> whileOpen)
    {
        FakeItemList::Register(*dialogs, [this, whileOpen](FakeItemList& l) {
            ++listsOpened;
            whileOpen(l);
        });
    }
    // The item list is there, not expected to open (dialogs->opened tells whether it did).
    void itemListThere()
    {
        FakeItemList::Register(*dialogs, [](FakeItemList&) {});
        dialogs->handlers.erase("frmItemList");
    }
    bool opened(const QString& window) const
    {
        return std::find(dialogs->opened.begin(), dialogs->opened.end(), window) != dialogs->opened.end();
    }
    // The incurred items a person adds in the list: written under the key it was given, then its
    // Close button (the close box when closeBox).
    void itemListAdding(std::vector<const char*> amounts, bool closeBox = false)
    {
        itemList([this, amounts, closeBox](FakeItemList& l) {
            for (const char* a : amounts)
                incurred(l.linkID, a, {{"Name_ID", l.otherID}, {"trans_date", "2026-06-15"}});
            if (!closeBox)
                emit l.FormComplete(0, long(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {l.linkID})
                                                .toLong()));
        });
    }
    // "&Old Debt", the amount typed into its dialog and OK (Cancel when cancel).
    void oldDebt(QDialog& d, const QString& typed, bool cancel = false)
    {
        drive::nested(*dialogs, "frmMiscEntry",
                      [&](QDialog& entry) {
                          drive::showActive(&entry);
                          oldDebtDialog = {entry.windowTitle(), entry.property("Description").toString(),
                                           entry.property("EntryLabel").toString(), entry.property("EntryType").toInt(),
                                           entry.property("EntryValue").toString(), entry.property("Mode").toInt()};
                          if (!typed.isNull())
                              drive::retype(child<QLineEdit>(&entry, "txtEntry"), typed);
                          drive::click(child<QPushButton>(&entry, cancel ? "cmdCancel" : "cmdOk"));
                      },
                      [&] { drive::click(button(d, "cmdOldDebt")); });
    }
    // What the Old Debt dialog was opened with.
    struct EntrySeen {
        QString caption, description, label;
        int type = 0;
        QString value;
        int mode = 0;
    } oldDebtDialog;

    long printer = 0;
    long voter = 0;
    int listsOpened = 0;
};

}
