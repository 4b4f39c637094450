#pragma once
// The entry window tests: a committee organised on 03/01/2004 with its accounts and reports written
// straight into the data file and chosen as the current one, and the entry windows opened through
// the registry as the transaction lists open them, driven as a person does while they are shown.
#include "ReceiptsWindows.h"
#include "ShellWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "modGlobal.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace twtest {

using drive::child;
using tw::Currency;
using tw::Value;

inline Currency dollars(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

class EntryFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ShellWindows::Register();
        ReceiptsWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();
        committee = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                  {"party_group_code", "EXE"}, {"tav_id", "PTY-000123-A-001"}, {"org_date", "2004-03-01"}});
        chooseCommittee(committee);
    }

    // ---- the books ----
    long account(const QString& code, Cols more = {}) { return addAccount(committee, code, std::move(more)); }
    long report(const QString& start, const QString& end) { return addPeriodReport(committee, start, end); }
    // A row of the committee's books, entered and in effect from 01/01/2020.
    long addRow(const QString& table, Cols cols)
    {
        Cols all{{"Date_entered", "2020-01-01"}};
        merge(all, std::move(cols));
        return addBookRow(table, committee, std::move(all));
    }
    // A report flag that cannot be written: the books refuse every change to the reports.
    void refuseReportFlags()
    {
        exec("CREATE TRIGGER no_flags BEFORE UPDATE ON comm_report_new BEGIN SELECT RAISE(ABORT, 'reports locked'); END");
    }

    // ---- the windows ----
    struct Opened {
        int completes = 0;
        int cancels = 0;
        QVariantList completed;   // FormComplete's arguments
        int shown = 0;            // the window was shown (it did not close while opening)
    };
    // Opens the window as the lists do (properties by name, Mode and CommitteeID last) and runs
    // `drive` while it is shown.
    Opened open(const QString& window, tw::WindowProperties props, int mode, const std::function<void(QDialog&)>& drive)
    {
        Opened r;
        props.emplace_back("Mode", mode);
        props.emplace_back("CommitteeID", qlonglong(committee));
        dialogs->handlers.erase(window);
        dialogs->on(window, [&](QDialog& d) {
            ++r.shown;
            drive::showActive(&d);
            if (drive)
                drive(d);
        });
        tw::SignalHandlers handlers{{"FormCancel", [&r](const QVariantList&) { ++r.cancels; }}};
        if (window == u"frmTransfer")
            handlers.push_back({"FormComplete", [&r](const QVariantList& a) {
                                    ++r.completes;
                                    r.completed = a;
                                }});
        tw::windows().open(window, props, nullptr, handlers);
        dialogs->handlers.erase(window);
        return r;
    }

    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(&d, QString::fromLatin1(name)); }
    static QComboBox* list(QDialog& d, const char* name) { return child<QComboBox>(&d, QString::fromLatin1(name)); }
    static QPushButton* button(QDialog& d, const char* name) { return child<QPushButton>(&d, QString::fromLatin1(name)); }
    // The boxes shown so far, as one text for a failing check.
    QString shownBoxes() const { return describeBoxes(*boxes); }

    long committee = 0;
};

}
