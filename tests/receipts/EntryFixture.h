#pragma once
// The entry window tests: a committee organised on 03/01/2004 with its accounts and reports written
// straight into the data file and chosen as the current one, and the entry windows opened through
// the registry as the transaction lists open them, driven as a person does while they are shown.
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"

#include <QVariantList>
#include <functional>

class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace twtest {

using drive::child;
using tw::Currency;
using tw::Value;

inline Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class EntryFixture : public TwFixture {
protected:
    void SetUp() override;

    // ---- the books ----
    long account(const QString& code, Cols more = {}) { return addAccount(committee, code, std::move(more)); }
    long report(const QString& start, const QString& end) { return addPeriodReport(committee, start, end); }
    // A row of the committee's books, entered and in effect from 01/01/2020.
    long addRow(const QString& table, Cols cols);
    // A report flag that cannot be written: the books refuse every change to the reports.
    void refuseReportFlags();

    // ---- the windows ----
    struct Opened {
        int completes = 0;
        int cancels = 0;
        QVariantList completed;   // FormComplete's arguments
        int shown = 0;            // the window was shown (it did not close while opening)
    };
    // Opens the window as the lists do (properties by name, Mode and CommitteeID last) and runs
    // `drive` while it is shown.
    Opened open(const QString& window, tw::WindowProperties props, int mode, const std::function<void(QDialog&)>& drive);

    static QLineEdit* box(QDialog& d, const char* name);
    static QComboBox* list(QDialog& d, const char* name);
    static QPushButton* button(QDialog& d, const char* name);
    // The boxes shown so far, as one text for a failing check.
    QString shownBoxes() const { return describeBoxes(*boxes); }

    long committee = 0;
};

}
