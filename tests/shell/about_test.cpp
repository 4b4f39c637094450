// The about box: its texts, Enter and Esc, and the System Info button without the tool.
#include "WindowDriver.h"
#include "TwFixture.h"
#include "frmAbout.h"
#include "tw_version.h"

#include <QLabel>
#include <QPushButton>

namespace {

class About : public twtest::TwFixture {};

TEST_F(About, ShowsTheProgramsOwnTexts)
{
    frmAbout a;
    EXPECT_EQ(a.objectName(), "frmAbout");
    EXPECT_EQ(a.windowTitle(), "About Tarnwick");
    EXPECT_EQ(drive::child<QLabel>(&a, "lblTitle")->text(), "Tarnwick");
    EXPECT_EQ(drive::child<QLabel>(&a, "lblVersion")->text(), "Version 4.4.33");
    EXPECT_EQ(drive::child<QLabel>(&a, "lblDescription")->text(), QString::fromUtf8(tw::version::kFileDescription));
    // The check above compares with the constant itself and would follow any change to it; this
    // one pins part of the wording.
    EXPECT_TRUE(drive::child<QLabel>(&a, "lblDescription")->text().contains("State of Quarvel"));
    EXPECT_EQ(drive::child<QLabel>(&a, "lblDisclaimer")->text(),
              "This software is designed for Windows  2000 and XP.  It has not been tested on any other platform.");
    EXPECT_FALSE(drive::child<QLabel>(&a, "picIcon")->pixmap().isNull());
    EXPECT_EQ(drive::child<QPushButton>(&a, "cmdOK")->text(), "OK");
    EXPECT_EQ(drive::child<QPushButton>(&a, "cmdSysInfo")->text(), "&System Info...");
}

TEST_F(About, EnterAndEscBothClose)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape), int(Qt::Key_Enter)}) {
        frmAbout a;
        bool closed = false;
        // Each pass registers a handler that refers to its own closed flag, so the one from the
        // pass before has to go.
        dialogs->handlers.clear();
        dialogs->on("frmAbout", [&](QDialog& d) {
            // The key is sent to the widget with the focus, so Return must close the box even from
            // the other button.
            drive::child<QPushButton>(&d, "cmdSysInfo")->setFocus();   // wherever the focus is
            drive::pressKey(&d, key);
            // Read inside the handler, straight after the key, so that only a close caused by the
            // key counts.
            closed = !d.isVisible();
        });
        tw::ui::runModal(a);
        EXPECT_TRUE(closed) << key;
    }
}

TEST_F(About, SystemInformationIsUnavailable)
{
    // Starts with text so the check below shows that a failed lookup empties it.
    QString value = "left over";
    EXPECT_FALSE(frmAbout::GetKeyValue(0, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
    EXPECT_EQ(value, "");
    frmAbout a;
    dialogs->on("frmAbout", [&](QDialog& d) {
        drive::click(drive::child<QPushButton>(&d, "cmdSysInfo"));
        EXPECT_TRUE(d.isVisible()) << "the about box stays open";
        // Closes the box so that runModal can return.
        drive::click(drive::child<QPushButton>(&d, "cmdOK"));
    });
    tw::ui::runModal(a);
    // Stops the test here if no message was shown, since the checks below index the first entry.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
    EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::Ok);
    EXPECT_EQ(boxes->shown[0].text, "System Information Is Unavailable At This Time");
}

}
