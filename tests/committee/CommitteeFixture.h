#pragma once
// The committee window tests: the committee window opened over books written straight into the
// data file (the fixture's builders), its dialogs driven as a person does.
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
    // The committee windows open the name book's through the registry.
    void SetUp() override;

    // The committee window as the main window opens it.
    std::unique_ptr<frmCommitteeInfo> openWindow(long mode, long orgID = 0, const QString& changeDate = QString());

    template <class T>
    static T* ctl(const std::unique_ptr<frmCommitteeInfo>& w, const QString& name)
    {
        return drive::child<T>(w.get(), name);
    }

    static void toTab(const std::unique_ptr<frmCommitteeInfo>& w, int tab);

    // The next time a window of that objectName is shown modal, `drive` runs while it is open.
    void onDialog(const QString& objectName, tw::ui::ScriptedDialogRunner::Handler drive);

    // The name list answers with `nameID` when the window's Find button is pressed.
    void pickCommitteeName(const std::unique_ptr<frmCommitteeInfo>& w, long nameID, const QString& tavID = QString());

    QString boxTexts() const { return describeBoxes(*boxes); }
};

}
