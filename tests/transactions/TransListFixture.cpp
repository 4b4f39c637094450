/*
 * Writes a committee's transactions into the data file, opens the transaction list over them and
 * replaces the entry windows with dialogs that record what they were given. A test adds its own
 * committee, since SetUp stores none, then adds rows, sets up the fakes it needs and calls open.
 * When the list runs a fake, the properties it set land in opened and the test's callback may
 * change the books before control returns to the list. The helpers that read or click need the
 * list that open made.
 */
#include "TransListFixture.h"

namespace twtest {

void TransListFixture::SetUp()
{
    TwFixture::SetUp();
    ShellWindows::Register();
    TransactionWindows::Register();
}

void TransListFixture::TearDown()
{
    // The list is destroyed while the base fixture it was opened on is still set up.
    list.reset();
    TwFixture::TearDown();
}

long TransListFixture::addListCommittee(const QString& name, const QString& type, const QString& level, Cols more)
{
    Cols cols{{"Comm_name", name},          {"comm_type_code", type},     {"comm_level_code", level},
              {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026}};
    // The extra columns are merged into the defaults before the row is written, so the committee
    // is stored in one step.
    merge(cols, std::move(more));
    return addCommittee(cols);
}

long TransListFixture::receipt(long committee, const QString& type, Currency amount, const QString& date, long nameID, Cols more)
{
    Cols cols{{"type_code", type}, {"Amount", amount}, {"trans_date", date}};
    // With nameID 0, the default, the row is written without a Name_ID column, which stands for a
    // transaction with no name; a 0 is never stored. expenditure and debt keep the same rule.
    if (nameID > 0)
        cols.push_back({"Name_ID", nameID});
    merge(cols, std::move(more));
    return addTrans("receipts", committee, cols);
}

long TransListFixture::expenditure(long committee, const QString& type, Currency amount, const QString& date, long nameID,
                                   Cols more)
{
    // The payment form is filled in here so that a test need not name one; a test that cares about
    // it passes the column in more.
    Cols cols{{"type_code", type}, {"Amount", amount}, {"trans_date", date}, {"payment_form", "CHK"}};
    if (nameID > 0)
        cols.push_back({"Name_ID", nameID});
    merge(cols, std::move(more));
    return addTrans("expenditures", committee, cols);
}

long TransListFixture::debt(long committee, const QString& type, Currency begin, const QString& start, long nameID, Cols more)
{
    // A debt has an opening balance and a start date where receipts and expenditures have Amount
    // and trans_date.
    Cols cols{{"type_code", type}, {"begin_balance", begin}, {"start_date", start}};
    if (nameID > 0)
        cols.push_back({"Name_ID", nameID});
    merge(cols, std::move(more));
    return addTrans("debts", committee, cols);
}

long TransListFixture::incurred(long committee, long debtID, Currency amount, const QString& date)
{
    // debtID is the key that debt() returned; it ties this later amount to its debt.
    return addTrans("debts_incurred_items", committee, {{"debt_id", debtID}, {"Amount", amount}, {"trans_date", date}});
}

long TransListFixture::event(long committee, const QString& start, const QString& end, Cols more)
{
    Cols cols{{"start_date", start}, {"end_date", end}};
    merge(cols, std::move(more));
    return addTrans("gns", committee, cols);
}

long TransListFixture::plan(long committee, const QString& desc, Cols more)
{
    // The plan runs through the whole of 2026, so a test that needs a shorter period gives its
    // dates in more.
    Cols cols{{"Plan_desc", desc}, {"start_date", "2026-01-01"}, {"end_date", "2026-12-31"}};
    merge(cols, std::move(more));
    return addTrans("exempt_sales", committee, cols);
}

long TransListFixture::transfer(long committee, const QString& from, const QString& to, Currency amount, const QString& date)
{
    return addTrans("transfers", committee,
                    {{"Account_from_code", from}, {"account_to_code", to}, {"Amount", amount}, {"trans_date", date}});
}

bool TransListFixture::exists(const QString& table, long id)
{
    // A table name cannot be a bound parameter, so it is put into the text, while the id is bound.
    // A deleted row counts 0 and gives false.
    return scalar(QString("SELECT count(*) FROM %1 WHERE unique_id = ?").arg(table), {id}).toLong() == 1;
}

void TransListFixture::fakeEntryWindow(const QString& name, const QStringList& properties,
                                       std::function<void(const Opened&)> whileOpen)
{
    tw::windows().add(name,
                      {[name, properties](QWidget* owner) -> QObject* {
                           auto* d = new QDialog(owner);
                           d->setObjectName(name);
                           // Each property starts with a marker text, so that one the list never
                           // touched can be told from one it set to 0 or to an empty text.
                           for (const QString& p : properties)
                               d->setProperty(p.toLatin1().constData(), QStringLiteral("(unset)"));
                           return d;
                       },
                       [this, name, properties, whileOpen](QObject& w) {
                           // The parent is the owner the list passed when it had the window made,
                           // kept so a test can check it.
                           Opened o{name, {}, w.parent()};
                           for (const QString& p : properties) {
                               const QVariant v = w.property(p.toLatin1().constData());
                               // Only properties that no longer hold the marker are kept. If the
                               // list sets Mode to 2 and leaves NameID alone, has("Mode") is true,
                               // has("NameID") is false and o["NameID"] is an invalid QVariant.
                               if (v != QVariant(QStringLiteral("(unset)")))
                                   o.props[p] = v;
                           }
                           // The record is stored before the callback runs, so opened already
                           // includes this window. The callback gets the local copy, which stays
                           // valid even if another fake opens meanwhile and the vector grows.
                           opened.push_back(o);
                           if (whileOpen)
                               whileOpen(o);
                           return int(QDialog::Rejected);
                       }});
}

void TransListFixture::fakeEntryWindows(std::function<void(const Opened&)> whileOpen)
{
    // All six fakes share one callback, which can tell them apart by Opened::window. The transfer
    // and exempt sale windows are declared without NameID.
    fakeEntryWindow("frmReceipt", {"ReceiptType", "NameID", "ReceiptID", "Mode", "CommitteeID"}, whileOpen);
    fakeEntryWindow("frmExpenditure", {"ExpenditureType", "NameID", "ExpenditureID", "Mode", "CommitteeID"}, whileOpen);
    fakeEntryWindow("frmDebt", {"DebtType", "NameID", "DebtID", "Mode", "CommitteeID"}, whileOpen);
    fakeEntryWindow("frmTransfer", {"TransferID", "Mode", "CommitteeID"}, whileOpen);
    fakeEntryWindow("frmGnS", {"NameID", "GnSID", "Mode", "CommitteeID"}, whileOpen);
    fakeEntryWindow("frmExemptSale", {"ExemptSaleID", "Mode", "CommitteeID"}, whileOpen);
}

frmTransList* TransListFixture::open(long kind, long committee, int mode)
{
    // The window is made once and used again: a second call changes the properties of the same
    // list and runs Open() anew, so state kept in the window carries over. A test that wants a new
    // window resets list first.
    if (!list) {
        auto w = tw::windows().create("frmTransList", {}, nullptr);
        list.reset(static_cast<frmTransList*>(w.release()));
    }
    // The properties must be in place before Open(), which takes no arguments of its own.
    tw::WindowRegistry::setProperties(*list, {{"Mode", mode}, {"TransType", qlonglong(kind)},
                                              {"CommitteeID", qlonglong(committee)}});
    list->Open();
    drive::showActive(list.get());
    return list.get();
}

QTreeView* TransListFixture::rows() const { return child<QTreeView>(list.get(), "lvTrans"); }
QPushButton* TransListFixture::button(const char* name) const { return child<QPushButton>(list.get(), name); }
QLineEdit* TransListFixture::dateBox(const char* name) const { return child<QLineEdit>(list.get(), name); }
QComboBox* TransListFixture::types() const { return child<QComboBox>(list.get(), "cboType"); }
QString TransListFixture::status() const { return child<QStatusBar>(list.get(), "sbTrans")->currentMessage(); }
void TransListFixture::display() { drive::click(button("cmdDisplay")); }

QStringList TransListFixture::column(const QString& caption) const
{
    // The column is found by its caption, so tests do not depend on column positions.
    const int c = int(drive::headers(rows()).indexOf(caption));
    EXPECT_GE(c, 0) << "no column " << caption.toStdString();
    return drive::cells(rows(), c);
}

}
