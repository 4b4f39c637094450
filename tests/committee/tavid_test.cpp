// The agency ID dialog: four parts typed, joined, refused while incomplete.
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include "TwFixture.h"
#include "frmTavID.h"

#include <QApplication>
#include <QLabel>

using namespace twtest;

namespace {

// Drives the agency ID dialog through its own widgets. Each test prepares a frmTavID and gives
// run() a lambda that types, clicks and checks while the modal dialog is open. What the form
// emitted meanwhile is counted in a Result and checked after run() returns. Completion and
// cancelling are counted separately, so a test can show that one happened exactly once and the
// other not at all.
class AgencyIdDialog : public TwFixture {
protected:
    struct Result {
        int completes = 0;
        int cancels = 0;
        QString id;
    };
    // Shows the dialog modal; `drive` types and clicks while it is open.
    Result run(frmTavID& f, std::function<void(QDialog&)> drive)
    {
        Result r;
        QObject::connect(&f, &frmTavID::FormComplete, [&r](const QString& id) {
            ++r.completes;
            r.id = id;
        });
        QObject::connect(&f, &DataWindow::FormCancel, [&r] { ++r.cancels; });
        // A test may call run() several times, so the handler of the earlier run is removed before
        // the next lambda is registered under the same name.
        dialogs->handlers.erase("frmTavID");
        dialogs->on("frmTavID", [drive](QDialog& d) {
            // Qt gives keyboard focus only inside the active window; without this the hasFocus()
            // checks could fail even though the dialog moved the focus.
            QApplication::setActiveWindow(&d);
            drive(d);
        });
        f.ShowModal();
        return r;
    }
    // k runs from 0 to 3, in the order in which the parts are joined.
    static QLineEdit* part(QDialog& d, int k) { return drive::child<QLineEdit>(&d, QString("txtID_%1").arg(k)); }
};

TEST_F(AgencyIdDialog, FourCompletePartsAreJoined)
{
    frmTavID f;
    const Result r = run(f, [](QDialog& d) {
        drive::type(part(d, 0), "abc");
        drive::type(part(d, 1), "123456");
        drive::type(part(d, 2), "x");
        drive::type(part(d, 3), "789");
        drive::click(drive::child<QPushButton>(&d, "cmdOk"));
    });
    EXPECT_EQ(r.completes, 1);
    EXPECT_EQ(r.cancels, 0);
    // The lower-case "abc" and "x" come back as capitals, and the hyphens are added by the form,
    // as none was typed.
    EXPECT_EQ(r.id, "ABC-123456-X-789");
    EXPECT_EQ(f.windowTitle(), "Tav ID Number");
}

TEST_F(AgencyIdDialog, IncompleteIdKeepsTheDialogOpenWithoutAWord)
{
    // Both ways out run on a fresh form and must each count as one cancel; closeBy also names the
    // failing round.
    for (const char* closeBy : {"cmdCancel", "close box"}) {
        frmTavID f;
        bool stillOpen = false;
        const Result r = run(f, [&](QDialog& d) {
            drive::type(part(d, 0), "ABC");
            // Five digits where six are needed; the other three parts are complete, so this one
            // alone holds OK back.
            drive::type(part(d, 1), "12345");
            drive::type(part(d, 2), "X");
            drive::type(part(d, 3), "789");
            drive::click(drive::child<QPushButton>(&d, "cmdOk"));
            // Read before the dialog is closed below, since afterwards it would be hidden in
            // either case.
            stillOpen = d.isVisible();
            if (QString(closeBy) == "cmdCancel")
                drive::click(drive::child<QPushButton>(&d, "cmdCancel"));
            else
                d.close();
        });
        EXPECT_TRUE(stillOpen) << closeBy;
        EXPECT_TRUE(boxes->shown.empty()) << closeBy;
        EXPECT_EQ(r.completes, 0) << closeBy;
        EXPECT_EQ(r.cancels, 1) << closeBy;
    }
}

TEST_F(AgencyIdDialog, TypingFillsOnePartAfterTheOther)
{
    frmTavID f;
    run(f, [](QDialog& d) {
        QLineEdit* p0 = part(d, 0);
        drive::type(p0, "a-");
        // The hyphen is dropped and the letter raised to a capital.
        EXPECT_EQ(p0->text(), "A");
        // The blank and the percent sign are dropped too, so "A" grows by two letters to "ABC" and
        // the box is full.
        drive::type(p0, " %bc");
        EXPECT_EQ(p0->text(), "ABC");
        EXPECT_TRUE(part(d, 1)->hasFocus()) << "three characters in the first box move on to the second";
        // Any key released in a full box moves on again.
        p0->setFocus();
        // Shift adds no character, so the move cannot depend on the text having changed.
        drive::key(p0, Qt::Key_Shift);
        EXPECT_TRUE(part(d, 1)->hasFocus());
        drive::type(part(d, 1), "1234567");
        // Seven digits typed, six kept.
        EXPECT_EQ(part(d, 1)->text(), "123456");
        EXPECT_TRUE(part(d, 2)->hasFocus());
        drive::type(part(d, 2), "Z");
        EXPECT_TRUE(part(d, 3)->hasFocus());
        drive::type(part(d, 3), "999");
        EXPECT_TRUE(part(d, 3)->hasFocus()) << "the last part never moves the focus";
    });
}

TEST_F(AgencyIdDialog, StoredIdOpensInItsPartsAndTheOlderIdOnlyWhenThereIsOne)
{
    struct Case {
        const char* stored;
        QStringList parts;
    };
    // Only an ID that splits into exactly four parts fills the boxes; two, three or five parts
    // leave all of them blank instead of filling some.
    const Case cases[] = {
        {"ABC-123456-X-789", {"ABC", "123456", "X", "789"}},
        {"", {"", "", "", ""}},
        {"ABC-123456", {"", "", "", ""}},
        {"ABC-123456-X", {"", "", "", ""}},
        {"ABC-123456-X-789-1", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        frmTavID f;
        f.setTav_ID(c.stored);
        run(f, [&](QDialog& d) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(part(d, k)->text(), c.parts[k]) << c.stored;
            EXPECT_TRUE(drive::child<QLabel>(&d, "lblID_1")->isHidden());
            EXPECT_TRUE(drive::child<QLineEdit>(&d, "txtOldSTAVID")->isHidden());
        });
    }
    // The older ID alone is set here, and that is enough to bring up its label and box.
    frmTavID f;
    f.setTav_ID_Pre_4("7001234");
    run(f, [](QDialog& d) {
        EXPECT_FALSE(drive::child<QLabel>(&d, "lblID_1")->isHidden());
        EXPECT_EQ(drive::child<QLineEdit>(&d, "txtOldSTAVID")->text(), "7001234");
    });
    EXPECT_EQ(f.Tav_ID_Pre_4(), "") << "closing empties the properties";
}

TEST_F(AgencyIdDialog, PartsLongerThanTheirBoxesAreShownAndGivenBackAsStored)
{
    frmTavID f;
    // Every part is one character over what typing allows: 4, 7, 2 and 4 against 3, 6, 1 and 3.
    // QLineEdit's maxLength also cuts text set by code, so a limit in force while the boxes are
    // filled would fail here.
    f.setTav_ID("ABCD-1234567-XY-7890");
    const Result r = run(f, [](QDialog& d) {
        EXPECT_EQ(part(d, 0)->text(), "ABCD");
        EXPECT_EQ(part(d, 1)->text(), "1234567");
        EXPECT_EQ(part(d, 2)->text(), "XY");
        EXPECT_EQ(part(d, 3)->text(), "7890");
        drive::accessKey(&d, 'O');
    });
    // Stops here without a completion, as r.id would then be empty and the next check would say
    // nothing useful.
    ASSERT_EQ(r.completes, 1);
    EXPECT_EQ(r.id, "ABCD-1234567-XY-7890") << "nothing changed, nothing cut";
}

TEST_F(AgencyIdDialog, ViewOnlyHasOnlyClose)
{
    frmTavID f;
    f.setMode(WindowMode::ViewOnly);
    f.setTav_ID("ABC-123456-X-789");
    const Result r = run(f, [](QDialog& d) {
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(part(d, k)->isEnabled());
        EXPECT_TRUE(drive::child<QPushButton>(&d, "cmdOk")->isHidden());
        // The cancel button serves as Close in this mode, which is why leaving is still counted as
        // a cancel below.
        auto* close = drive::child<QPushButton>(&d, "cmdCancel");
        EXPECT_EQ(close->text(), "&Close");
        EXPECT_TRUE(close->isEnabled());
        EXPECT_TRUE(close->hasFocus());
        drive::click(close);
    });
    EXPECT_EQ(r.completes, 0);
    EXPECT_EQ(r.cancels, 1);
}

}
