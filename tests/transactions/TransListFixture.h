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

    void SetUp() override;
    void TearDown() override;

    // ---- the committee ----
    long addListCommittee(const QString& name = "FRIENDS OF ANN LEE", const QString& type = "CNC",
                          const QString& level = "S", Cols more = {});
    // Makes the committee the current one, as the main window's chooser does.
    void choose(long committee) { chooseCommittee(committee); }

    // ---- the books (current from 01/01/2020) ----
    long addTrans(const QString& table, long committee, Cols cols) { return addBookRow(table, committee, std::move(cols)); }
    long receipt(long committee, const QString& type, Currency amount, const QString& date, long nameID = 0, Cols more = {});
    long expenditure(long committee, const QString& type, Currency amount, const QString& date, long nameID = 0,
                     Cols more = {});
    long debt(long committee, const QString& type, Currency begin, const QString& start, long nameID = 0, Cols more = {});
    long incurred(long committee, long debtID, Currency amount, const QString& date);
    long event(long committee, const QString& start, const QString& end, Cols more = {});
    long plan(long committee, const QString& desc, Cols more = {});
    long transfer(long committee, const QString& from, const QString& to, Currency amount, const QString& date);
    long report(long committee, const QString& start, const QString& end) { return addPeriodReport(committee, start, end); }
    bool exists(const QString& table, long id);

    // ---- fake entry windows ----
    // The window of that name, with exactly the properties it declares, stands in for the real one.
    // `whileOpen` runs while it is shown (to change the books as a save would).
    void fakeEntryWindow(const QString& name, const QStringList& properties, std::function<void(const Opened&)> whileOpen = {});
    // Every entry window of the lists, faked.
    void fakeEntryWindows(std::function<void(const Opened&)> whileOpen = {});
    std::vector<Opened> opened;

    // ---- the list ----
    // The list of a kind as the main window opens it: made through the registry, its properties
    // set by name, then Open().
    frmTransList* open(long kind, long committee, int mode = 2);
    std::unique_ptr<frmTransList> list;

    QTreeView* rows() const;
    QPushButton* button(const char* name) const;
    QLineEdit* dateBox(const char* name) const;
    QComboBox* types() const;
    QString status() const;
    void display();
    // The visible cells of one column, by its caption.
    QStringList column(const QString& caption) const;
    QString boxTexts() const { return describeBoxes(*boxes); }
};

}
