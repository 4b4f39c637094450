#pragma once
// Books for the committee window tests: names, committees, accounts, officers and candidates
// written straight into the data file, and the committee window opened over them.
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include "CommitteeWindows.h"
#include "NameBookWindows.h"
#include "ShellWindows.h"
#include "TwFixture.h"
#include "frmCommitteeInfo.h"
#include "frmNameList.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace twtest {

class CommitteeFixture : public TwFixture {
protected:
    using Cols = std::vector<std::pair<QString, tw::Value>>;

    // The committee windows open the name book's through the registry.
    void SetUp() override
    {
        TwFixture::SetUp();
        ShellWindows::Register();
        NameBookWindows::Register();
        CommitteeWindows::Register();
    }

    // Columns of `more` replace those of the same name in `cols`, the others are added.
    static void merge(Cols& cols, Cols more)
    {
        for (auto& [k, v] : more) {
            auto it = std::find_if(cols.begin(), cols.end(), [&k](const auto& c) { return c.first.compare(k, Qt::CaseInsensitive) == 0; });
            if (it != cols.end())
                it->second = std::move(v);
            else
                cols.push_back({std::move(k), std::move(v)});
        }
    }

    // A current name book entry; its Group_id is its own key.
    long addName(const QString& orgName, bool isOrg = true, Cols more = {})
    {
        Cols cols{{"Date_effective", "2000-01-01"}, {"is_org", isOrg}, {"org_name", orgName}};
        merge(cols, std::move(more));
        const long id = insert("name_info", cols);
        exec("UPDATE name_info SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }
    long addPerson(const QString& first, const QString& last, Cols more = {})
    {
        Cols cols{{"first_name", first}, {"last_name", last}};
        merge(cols, std::move(more));
        return addName(QString(), false, cols);
    }

    long addCommittee(Cols row)
    {
        Cols cols{{"org_type_code", "C"},
                  {"Date_entered", "2020-01-01 09:00:00"},
                  {"Date_effective", "2020-01-01 09:00:00"},
                  {"date_last_modified", "2020-01-01 09:00:00"}};
        merge(cols, std::move(row));
        const long id = insert("comm_info", cols);
        exec("UPDATE comm_info SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }

    long addAccount(long committee, const QString& code, Cols more = {})
    {
        Cols cols{{"committee_id", committee}, {"account_code", code}, {"name_id", addName("FIRST BANK")},
                  {"account_type", "CHECKING"}, {"account_type_code", "CHK"}, {"account_number", "1234"},
                  {"open_date", "2020-01-01"}, {"date_entered", "2020-01-01"}, {"date_effective", "2020-01-01 09:00:00"}};
        merge(cols, std::move(more));
        const long id = insert("comm_account", cols);
        exec("UPDATE comm_account SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }

    long addOfficerRow(long committee, const QString& code, long nameID, Cols more = {})
    {
        Cols cols{{"committee_id", committee}, {"name_code", code}, {"name_id", nameID},
                  {"date_entered", "2020-01-01"}, {"date_effective", "2020-01-01 09:00:00"}};
        merge(cols, std::move(more));
        const long id = insert("comm_officer", cols);
        exec("UPDATE comm_officer SET Group_id = unique_id WHERE unique_id = ?", {id});
        return id;
    }

    // The committee window as the main window opens it.
    std::unique_ptr<frmCommitteeInfo> openWindow(long mode, long orgID = 0, const QString& changeDate = QString())
    {
        auto w = std::make_unique<frmCommitteeInfo>();
        w->setMode(WindowMode(mode));
        w->setOrgType("C");
        if (orgID > 0)
            w->setOrgID(orgID);
        w->setEffectiveChangeDate(changeDate);
        w->show();
        QApplication::processEvents();
        return w;
    }

    template <class T>
    static T* ctl(const std::unique_ptr<frmCommitteeInfo>& w, const QString& name)
    {
        return drive::child<T>(w.get(), name);
    }

    static void toTab(const std::unique_ptr<frmCommitteeInfo>& w, int tab)
    {
        ctl<QTabWidget>(w, "SSTabComm")->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    // The next time a window of that objectName is shown modal, `drive` runs while it is open.
    void onDialog(const QString& objectName, tw::ui::ScriptedDialogRunner::Handler drive)
    {
        dialogs->handlers.erase(objectName);
        dialogs->on(objectName, std::move(drive));
    }

    // The name list answers with `nameID` when the window's Find button is pressed.
    void pickCommitteeName(const std::unique_ptr<frmCommitteeInfo>& w, long nameID, const QString& tavID = QString())
    {
        onDialog("frmNameList", [nameID, tavID](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(nameID, tavID); });
        toTab(w, 1);
        drive::click(ctl<QPushButton>(w, "cmdCommNameFind"));
    }

    QString boxTexts() const { return describeBoxes(*boxes); }
};

}
