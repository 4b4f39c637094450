#pragma once
// The item detail window tests: a current committee with a debt, a loan, an event, an
// expenditure and a plan written straight into the data file, the window opened through the
// registry as its callers open it, and the real name book windows behind its name block.
#include "CurrentCommittee.h"
#include "NameBookWindows.h"
#include "ShellWindows.h"
#include "TransactionWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "DateText.h"
#include "clsCommitteeInfo.h"
#include "frmItemInfo.h"
#include "frmNameList.h"
#include "modGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

namespace twtest {

using drive::child;
using tw::Currency;
using tw::Value;

inline Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

class ItemInfoFixture : public TwFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    long addItemCommittee(const QString& type, const QString& level);
    void choose(long committee) { chooseCommittee(committee); }

    // A row of the committee's books, current from 01/01/2020, its Group_id its own key.
    long addRow(const QString& table, Cols cols) { return addBookRow(table, committee, std::move(cols)); }
    long report(const QString& start, const QString& end) { return addPeriodReport(committee, start, end); }
    // A stored row, read back.
    tw::db::RecordsetPtr stored(const QString& table, long id);

    // The window as its callers open it: made through the registry with their properties, then shown.
    frmItemInfo* open(const tw::WindowProperties& props);
    // The usual properties of an item list's opening: kind, mode, committee, parent, then the rest.
    frmItemInfo* openItem(long kind, int mode, long itemID, long linkID, long otherID = 0);
    std::unique_ptr<frmItemInfo> window;
    long committee = 0;

    template <class T>
    T* ctl(const char* name) const
    {
        return child<T>(window.get(), QString::fromLatin1(name));
    }
    QLineEdit* box(const char* name) const { return ctl<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return ctl<QPushButton>(name); }
    QComboBox* combo(const char* name) const { return ctl<QComboBox>(name); }
    QLabel* label(const char* name) const { return ctl<QLabel>(name); }
    QTreeWidget* purposes() const { return ctl<QTreeWidget>("lvwPurposeCode"); }
    // The codes of the ticked purpose rows, in list order.
    QString ticked() const;
    // Ticks or unticks the purpose row of a code as a person does: a click on the row, then Space.
    void tick(const QString& code);
    void ok() { drive::click(button("cmdOk")); }
    bool isRequired(QWidget* w) const { return w->property("twRequired").toBool(); }
    QString boxTexts() const { return describeBoxes(*boxes); }
};

}
