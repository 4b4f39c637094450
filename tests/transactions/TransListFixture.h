#pragma once
// Books for the transaction list tests (a committee and its receipts, expenditures, debts,
// transfers, events and plans written straight into the data file), entry windows stood in for by
// fakes that record what they were given, and the list opened as the main window opens it.
#include "CurrentCommittee.h"
#include "ShellWindows.h"
#include "TransactionWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "frmTransList.h"
#include "modGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>

namespace twtest {

using drive::child;
using tw::Currency;

inline Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class TransListFixture : public TwFixture {
protected:
    // What a fake entry window was given, in the order it was opened.
    struct Opened {
        QString window;
        std::map<QString, QVariant> props;   // the properties the list set
        QObject* owner = nullptr;
        QVariant operator[](const QString& name) const
        {
            auto it = props.find(name);
            return it == props.end() ? QVariant() : it->second;
        }
        bool has(const QString& name) const { return props.count(name) != 0; }
    };

    void SetUp() override
    {
        TwFixture::SetUp();
        ShellWindows::Register();
        TransactionWindows::Register();
    }
    void TearDown() override
    {
        list.reset();
        TwFixture::TearDown();
    }

    // ---- the committee ----
    long addListCommittee(const QString& name = "FRIENDS OF ANN LEE", const QString& type = "CNC",
                          const QString& level = "S", Cols more = {})
    {
        Cols cols{{"Comm_name", name},          {"comm_type_code", type},     {"comm_level_code", level},
                  {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026}};
        merge(cols, std::move(more));
        return addCommittee(cols);
    }
    // Makes the committee the current one, as the main window's chooser does.
    void choose(long committee) { chooseCommittee(committee); }

    // ---- the books (current from 01/01/2020) ----
    long addTrans(const QString& table, long committee, Cols cols) { return addBookRow(table, committee, std::move(cols)); }
    long receipt(long committee, const QString& type, Currency amount, const QString& date, long nameID = 0, Cols more = {})
    {
        Cols cols{{"type_code", type}, {"Amount", amount}, {"trans_date", date}};
        if (nameID > 0)
            cols.push_back({"Name_ID", nameID});
        merge(cols, std::move(more));
        return addTrans("receipts", committee, cols);
    }
    long expenditure(long committee, const QString& type, Currency amount, const QString& date, long nameID = 0,
                     Cols more = {})
    {
        Cols cols{{"type_code", type}, {"Amount", amount}, {"trans_date", date}, {"payment_form", "CHK"}};
        if (nameID > 0)
            cols.push_back({"Name_ID", nameID});
        merge(cols, std::move(more));
        return addTrans("expenditures", committee, cols);
    }
    long debt(long committee, const QString& type, Currency begin, const QString& start, long nameID = 0, Cols more = {})
    {
        Cols cols{{"type_code", type}, {"begin_balance", begin}, {"start_date", start}};
        if (nameID > 0)
            cols.push_back({"Name_ID", nameID});
        merge(cols, std::move(more));
        return addTrans("debts", committee, cols);
    }
    long incurred(long committee, long debtID, Currency amount, const QString& date)
    {
        return addTrans("debts_incurred_items", committee, {{"debt_id", debtID}, {"Amount", amount}, {"trans_date", date}});
    }
    long event(long committee, const QString& start, const QString& end, Cols more = {})
    {
        Cols cols{{"start_date", start}, {"end_date", end}};
        merge(cols, std::move(more));
        return addTrans("gns", committee, cols);
    }
    long plan(long committee, const QString& desc, Cols more = {})
    {
        Cols cols{{"Plan_desc", desc}, {"start_date", "2026-01-01"}, {"end_date", "2026-12-31"}};
        merge(cols, std::move(more));
        return addTrans("exempt_sales", committee, cols);
    }
    long transfer(long committee, const QString& from, const QString& to, Currency amount, const QString& date)
    {
        return addTrans("transfers", committee,
                        {{"Account_from_code", from}, {"account_to_code", to}, {"Amount", amount}, {"trans_date", date}});
    }
    long report(long committee, const QString& start, const QString& end) { return addPeriodReport(committee, start, end); }
    bool exists(const QString& table, long id)
    {
        return scalar(QString("SELECT count(*) FROM %1 WHERE unique_id = ?").arg(table), {id}).toLong() == 1;
    }

    // ---- fake entry windows ----
    // The window of that name, with exactly the properties it declares, stands in for the real one.
    // `whileOpen` runs while it is shown (to change the books as a save would).
    void fakeEntryWindow(const QString& name, const QStringList& properties, std::function<void(const Opened&)> whileOpen = {})
    {
        tw::windows().add(name,
                          {[name, properties](QWidget* owner) -> QObject* {
                               auto* d = new QDialog(owner);
                               d->setObjectName(name);
                               for (const QString& p : properties)
                                   d->setProperty(p.toLatin1().constData(), QStringLiteral("(unset)"));
                               return d;
                           },
                           [this, name, properties, whileOpen](QObject& w) {
                               Opened o{name, {}, w.parent()};
                               for (const QString& p : properties) {
                                   const QVariant v = w.property(p.toLatin1().constData());
                                   if (v != QVariant(QStringLiteral("(unset)")))
                                       o.props[p] = v;
                               }
                               opened.push_back(o);
                               if (whileOpen)
                                   whileOpen(o);
                               return int(QDialog::Rejected);
                           }});
    }
    // Every entry window of the lists, faked.
    void fakeEntryWindows(std::function<void(const Opened&)> whileOpen = {})
    {
        fakeEntryWindow("frmReceipt", {"ReceiptType", "NameID", "ReceiptID", "Mode", "CommitteeID"}, whileOpen);
        fakeEntryWindow("frmExpenditure", {"ExpenditureType", "NameID", "ExpenditureID", "Mode", "CommitteeID"}, whileOpen);
        fakeEntryWindow("frmDebt", {"DebtType", "NameID", "DebtID", "Mode", "CommitteeID"}, whileOpen);
        fakeEntryWindow("frmTransfer", {"TransferID", "Mode", "CommitteeID"}, whileOpen);
        fakeEntryWindow("frmGnS", {"NameID", "GnSID", "Mode", "CommitteeID"}, whileOpen);
        fakeEntryWindow("frmExemptSale", {"ExemptSaleID", "Mode", "CommitteeID"}, whileOpen);
    }
    std::vector<Opened> opened;

    // ---- the list ----
    // The list of a kind as the main window opens it: made through the registry, its properties
    // set by name, then Open().
    frmTransList* open(long kind, long committee, int mode = 2)
    {
        if (!list) {
            auto w = tw::windows().create("frmTransList", {}, nullptr);
            list.reset(static_cast<frmTransList*>(w.release()));
        }
        tw::WindowRegistry::setProperties(*list, {{"Mode", mode}, {"TransType", qlonglong(kind)},
                                                  {"CommitteeID", qlonglong(committee)}});
        list->Open();
        drive::showActive(list.get());
        return list.get();
    }
    std::unique_ptr<frmTransList> list;

    QTreeView* rows() const { return child<QTreeView>(list.get(), "lvTrans"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(list.get(), name); }
    QLineEdit* dateBox(const char* name) const { return child<QLineEdit>(list.get(), name); }
    QComboBox* types() const { return child<QComboBox>(list.get(), "cboType"); }
    QString status() const { return child<QStatusBar>(list.get(), "sbTrans")->currentMessage(); }
    void display() { drive::click(button("cmdDisplay")); }
    // The visible cells of one column, by its caption.
    QStringList column(const QString& caption) const
    {
        const int c = int(drive::headers(rows()).indexOf(caption));
        EXPECT_GE(c, 0) << "no column " << caption.toStdString();
        return drive::cells(rows(), c);
    }
    QString boxTexts() const { return describeBoxes(*boxes); }
};

}
