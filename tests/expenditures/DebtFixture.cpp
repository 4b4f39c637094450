#include "DebtFixture.h"

#include "ExpenditureWindows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace twtest {

void DebtFixture::SetUp()
{
    ReceiptFixture::SetUp();
    ExpenditureWindows::Register();
    printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}, {"m_address1", "4 MILL RD"},
                                               {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
    voter = addPerson("ANN", "LEE", {{"name_type_code", "IND"}});
}

// The stored totals start at zero and adding items later does not update them, so a debt with a
// $100 item still holds amount_incurred 0 unless cols set it.
long DebtFixture::storedDebt(Cols cols)
{
    Cols all{{"Name_ID", printer}, {"type_code", "BY"}, {"start_date", "2010-03-10"}, {"Description", "CAMPAIGN SIGNS"},
             {"begin_balance", dollars("0")}, {"amount_incurred", dollars("0")}, {"amount_paid", dollars("0")},
             {"End_balance", dollars("0")}, {"date_last_modified", "2020-01-01 08:00:00"}};
    merge(all, std::move(cols));
    return addRow("debts", all);
}

long DebtFixture::incurred(long debt, const char* amount, Cols more)
{
    Cols cols{{"debt_id", debt}, {"Name_ID", printer}, {"trans_date", "2010-03-15"}, {"Amount", dollars(amount)}};
    merge(cols, std::move(more));
    return addRow("debts_incurred_items", cols);
}

long DebtFixture::payment(long debt, const char* amount, const QString& table, Cols more)
{
    Cols cols{{"Name_ID", printer}, {"type_code", "DEBT"}, {"debt_link", debt}, {"Amount", dollars(amount)},
              {"trans_date", "2010-04-01"}};
    merge(cols, std::move(more));
    return addRow(table, cols);
}

// The column name goes into the SQL text because a placeholder can bind values but not names; the
// key is bound.
Value DebtFixture::debtColumn(long debt, const char* col)
{
    return scalar(QString("SELECT %1 FROM debts WHERE unique_id = ?").arg(QLatin1String(col)), {debt});
}

EntryFixture::Opened DebtFixture::openNewDebt(const QString& type, const std::function<void(QDialog&)>& drive)
{
    return open("frmDebt", {{"DebtType", type}}, 1, drive);
}

// Name_ID is read back from the books, so the debt must be stored before this is called.
EntryFixture::Opened DebtFixture::openDebt(long id, int mode, const std::function<void(QDialog&)>& drive)
{
    return open("frmDebt", {{"DebtID", qlonglong(id)}, {"NameID", qlonglong(debtColumn(id, "Name_ID").toLong())}}, mode, drive);
}

QString DebtFixture::amount(QDialog& d, int i) { return box(d, QString("txtAmount_%1").arg(i).toLatin1().constData())->text(); }
QString DebtFixture::summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
QPlainTextEdit* DebtFixture::description(QDialog& d) { return child<QPlainTextEdit>(&d, "txtDescription"); }

void DebtFixture::itemList(std::function<void(FakeItemList&)> whileOpen)
{
    // whileOpen is captured by value because the handler runs after itemList has returned.
    FakeItemList::Register(*dialogs, [this, whileOpen](FakeItemList& l) {
        ++listsOpened;
        whileOpen(l);
    });
}

void DebtFixture::itemListThere()
{
    FakeItemList::Register(*dialogs, [](FakeItemList&) {});
    // Dropping the handler leaves the window registered with nothing to answer it.
    dialogs->handlers.erase("frmItemList");
}

bool DebtFixture::opened(const QString& window) const
{
    return std::find(dialogs->opened.begin(), dialogs->opened.end(), window) != dialogs->opened.end();
}

void DebtFixture::itemListAdding(std::vector<const char*> amounts, bool closeBox)
{
    // The vector is copied but its pointers are not, so the amounts must outlive the call, as
    // string literals do.
    itemList([this, amounts, closeBox](FakeItemList& l) {
        for (const char* a : amounts)
            incurred(l.linkID, a, {{"Name_ID", l.otherID}, {"trans_date", "2026-06-15"}});
        // The count takes in rows stored earlier: one old item plus two added here reports 3.
        if (!closeBox)
            emit l.FormComplete(0, long(scalar("SELECT count(*) FROM debts_incurred_items WHERE debt_id = ?", {l.linkID})
                                            .toLong()));
    });
}

void DebtFixture::oldDebt(QDialog& d, const QString& typed, bool cancel)
{
    drive::nested(*dialogs, "frmMiscEntry",
                  [&](QDialog& entry) {
                      drive::showActive(&entry);
                      oldDebtDialog = {entry.windowTitle(), entry.property("Description").toString(),
                                       entry.property("EntryLabel").toString(), entry.property("EntryType").toInt(),
                                       entry.property("EntryValue").toString(), entry.property("Mode").toInt()};
                      // A null string leaves the box as it opened, while "" empties it.
                      if (!typed.isNull())
                          drive::retype(child<QLineEdit>(&entry, "txtEntry"), typed);
                      drive::click(child<QPushButton>(&entry, cancel ? "cmdCancel" : "cmdOk"));
                  },
                  [&] { drive::click(button(d, "cmdOldDebt")); });
}

}
