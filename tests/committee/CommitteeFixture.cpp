/*
 * Opens the committee window for a test and scripts its dialogs; a dialog's handler has to be set
 * before the click that opens it.
 */
#include "CommitteeFixture.h"

namespace twtest {

void CommitteeFixture::SetUp()
{
    TwFixture::SetUp();
    ShellWindows::Register();
    NameBookWindows::Register();
    CommitteeWindows::Register();
}

std::unique_ptr<frmCommitteeInfo> CommitteeFixture::openWindow(long mode, long orgID, const QString& changeDate)
{
    auto w = std::make_unique<frmCommitteeInfo>();
    w->setMode(WindowMode(mode));
    w->setOrgType("C");
    // With orgID 0, the default, no ID is set, as in openWindow(1).
    if (orgID > 0)
        w->setOrgID(orgID);
    w->setEffectiveChangeDate(changeDate);
    w->show();
    // Runs the events queued by show() before the test reads any control.
    QApplication::processEvents();
    return w;
}

void CommitteeFixture::toTab(const std::unique_ptr<frmCommitteeInfo>& w, int tab)
{
    ctl<QTabWidget>(w, "SSTabComm")->setCurrentIndex(tab);
    QApplication::processEvents();
}

void CommitteeFixture::onDialog(const QString& objectName, tw::ui::ScriptedDialogRunner::Handler drive)
{
    // Drops the handler from an earlier call, so the newest one answers.
    dialogs->handlers.erase(objectName);
    dialogs->on(objectName, std::move(drive));
}

void CommitteeFixture::pickCommitteeName(const std::unique_ptr<frmCommitteeInfo>& w, long nameID, const QString& tavID)
{
    // Captured by value because the stored handler can outlive this call's arguments.
    onDialog("frmNameList", [nameID, tavID](QDialog& d) { emit static_cast<frmNameList&>(d).FormComplete(nameID, tavID); });
    toTab(w, 1);
    drive::click(ctl<QPushButton>(w, "cmdCommNameFind"));
}

}
