#pragma once
// The report information window over a committee's books: committees of each kind made the
// current one, reports written straight into the file, and the window opened as the Reports
// window opens it, shown and active.
#include "CurrentCommittee.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "frmReportInfo.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <vector>

namespace twtest {

class ReportInfoFixture : public TwFixture {
protected:
    void TearDown() override;

    // A committee, made the current one as the main window makes it.
    long committee(const QString& type = "PAC", const QString& level = "S", Cols more = {});
    // The committee chosen in the main window, its facts read again.
    static void makeCurrent(long id);
    // A disclosure report of the state schedule: the first quarter of 2024 (with the calendar's
    // dates) unless `more` says otherwise.
    long report(long committeeID, Cols more = {});
    long summaryRow(long committeeID, long reportID, Cols more = {});

    // A new first quarter (of 2024: 01/01/2024 to 02/17/2024), filled in as the treasurer does:
    // type, no previous report, the year (left, so the dates come), the number of fundraisers.
    void fillFirstQuarter(const QString& year = "2024");

    // An account of the committee at FIRST BANK, open from 2020 unless `more` says otherwise.
    long account(long committeeID, const QString& code, Cols more = {}) { return addAccount(committeeID, code, std::move(more)); }
    // An exempt-sale plan of the committee, approved unless `more` says otherwise.
    long plan(long committeeID, const QString& description, const QString& start, const QString& end, Cols more = {});
    long planItem(long committeeID, long planID, const QString& description, Cols more = {});

    // A stand-in for the item list: it records the properties it was opened with and runs `onShow`.
    struct ItemListOpening {
        std::map<QString, QVariant> properties;
    };
    std::vector<ItemListOpening> itemListOpenings;
    std::function<void(const ItemListOpening&)> onItemList;
    void registerItemList();

    // The window as the Reports window opens it, loaded, shown and active.
    frmReportInfo& open(long committeeID, WindowMode mode, const QString& kind = "DIS", long reportID = 0,
                        bool amendment = false);

    template <class T = QWidget>
    T* control(const char* name) const { return drive::child<T>(window.get(), name); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QString chosen(const char* name) const { return combo(name)->currentText(); }
    bool shown(const char* name) const { return !control(name)->isHidden(); }
    static bool marked(QWidget* w) { return w->property("twRequired").toBool(); }

    // The key the window reserved for its new row.
    long reservedKey() { return lastKey("comm_report_new"); }
    QStringList boxTexts() const;

    // OK pressed; the boxes it shows take the answers scripted before.
    void ok() { drive::click(button("cmdOk")); }

    std::unique_ptr<frmReportInfo> window;
    std::unique_ptr<drive::SignalSpy> spy;
};

}
