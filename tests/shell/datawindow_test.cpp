// The window conventions on a small data window: the result events and the one close path, Mode,
// default and cancel keys, required marks, the validation box and activation.
#include "DataWindow.h"
#include "WindowRegistry.h"
#include "ShellWindows.h"
#include "WindowDriver.h"
#include "TwFixture.h"
#include "clsCodeArray.h"
#include "modGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// A data window as a window of the program builds one: a frame of inputs, OK, Cancel, a pick button
// and a button that opens a linked record.
class TestWindow : public DataWindow {
public:
    // `withKeys` decides whether OK and Cancel are named as default and cancel buttons; false
    // gives a window in which Enter and Esc should do nothing. The letters after & in the captions
    // are the access keys that the tests press.
    explicit TestWindow(bool withKeys, QWidget* parent = nullptr) : DataWindow(parent)
    {
        // The test handlers find a window by its object name, so this must match the "frmTest"
        // they register for.
        setObjectName("frmTest");
        auto* lay = new QVBoxLayout(this);
        grpData = new QGroupBox(this);
        grpData->setObjectName("grpData");
        auto* inner = new QVBoxLayout(grpData);
        lblName = new QLabel("&Name", grpData);
        txtName = new QLineEdit(grpData);
        txtName->setObjectName("txtName");
        // onLoad hands MarkRequiredField the box alone, yet the label is expected to turn red too;
        // the buddy ties the two together.
        lblName->setBuddy(txtName);
        lblType = new QLabel("&Type", grpData);
        cboType = new QComboBox(grpData);
        lblType->setBuddy(cboType);
        txtNote = new QLineEdit(grpData);
        lblDate = new QLabel("&Date", grpData);
        txtDate = new QLineEdit(grpData);
        lblDate->setBuddy(txtDate);
        // The date rule rewrites the text when the box is left, for example "1/2/80" to
        // "01/02/1980". That makes it visible whether a button acted before or after the box was
        // left.
        AttachField(txtDate, FieldFilter::Kind::Date);
        inner->addWidget(lblDate);
        inner->addWidget(txtDate);
        inner->addWidget(lblName);
        inner->addWidget(txtName);
        inner->addWidget(lblType);
        inner->addWidget(cboType);
        inner->addWidget(txtNote);
        lay->addWidget(grpData);
        cmdFind = new QPushButton("&Find", this);
        cmdViewCand = new QPushButton("&Edit Candidate", this);
        cmdOk = new QPushButton("&Ok", this);
        cmdCancel = new QPushButton("&Cancel", this);
        for (QPushButton* b : {cmdFind, cmdViewCand, cmdOk, cmdCancel})
            lay->addWidget(b);
        if (withKeys)
            SetDefaultAndCancel(cmdOk, cmdCancel);
        // Names the controls that follow the mode. View-only disables the inputs, hides OK and the
        // pick buttons, captions Cancel "&Close" and gives each view button its second caption;
        // another mode undoes all of this.
        ModeControls mc;
        mc.inputs = {grpData};
        mc.ok = cmdOk;
        mc.cancel = cmdCancel;
        mc.pickButtons = {cmdFind};
        mc.viewButtons = {{cmdViewCand, "&View Candidate"}};
        SetModeControls(mc);
        connect(cmdFind, &QPushButton::clicked, this, [this] { dateAtCommand = txtDate->text(); });
        connect(cmdOk, &QPushButton::clicked, this, [this] {
            dateAtCommand = txtDate->text();
            // A failed check stops here, so the window stays open and neither result event is
            // raised.
            if (Validate())
                CompleteAndUnload();
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] {
            dateAtCommand = txtDate->text();
            CancelAndUnload();
        });
        // Cancels are counted from the signal that an owner would receive; completions are counted
        // in the emitFormComplete override.
        connect(this, &DataWindow::FormCancel, this, [this] { ++cancels; });
    }

    // Collects a message for each failed check before showing anything, so the user gets one box
    // for all of them. With no messages the result is true and OK goes on to complete.
    bool Validate()
    {
        QString messages;
        if (txtName->text().trimmed().isEmpty())
            AddMessage(messages, MustBeEntered("Name"));
        // Index -1 means that nothing is chosen, which is how onLoad leaves the combo.
        if (cboType->currentIndex() < 0)
            AddMessage(messages, MustBeSelected("Type"));
        return ShowValidationBox("Test Information Validation", "The test screen is missing some required fields.",
                                 messages);
    }

    QGroupBox* grpData;
    QLabel *lblName, *lblType, *lblDate;
    QLineEdit *txtName, *txtNote, *txtDate;
    QString dateAtCommand = "unset";   // the date box as a button found it when it acted
    QComboBox* cboType;
    QPushButton *cmdFind, *cmdViewCand, *cmdOk, *cmdCancel;
    // Counters rather than flags, so that an event raised twice in one closing shows up as 2.
    int completes = 0, cancels = 0, loads = 0, activations = 0, unloads = 0;
    QString result;
    // Makes emitFormComplete call Unload while the window is already on its way out, as a careless
    // handler might.
    bool unloadAgainOnComplete = false;

protected:
    void onLoad() override
    {
        ++loads;
        // onLoad runs again for each showing, so the list is emptied first; otherwise INDIVIDUAL
        // would appear twice the second time.
        cboType->clear();
        cboType->addItem("INDIVIDUAL", 0);
        // Qt selects the first item added to an empty combo, so the choice has to be taken back
        // for the required check to mean something.
        cboType->setCurrentIndex(-1);
        MarkRequiredField(txtName);
        MarkRequiredField(cboType);
    }
    void onActivate() override { ++activations; }
    void emitFormComplete() override
    {
        ++completes;
        // The result is read before the nested Unload below can run.
        result = txtName->text();
        if (unloadAgainOnComplete)
            Unload();
    }
    void onUnload() override { ++unloads; }
};

class WindowConventions : public twtest::TwFixture {};

TEST_F(WindowConventions, TheCloseBoxRaisesFormCancelNeverFormComplete)
{
    TestWindow w(true);
    w.setMode(WindowMode::Edit);
    // The handler types but presses no button; what was typed must not turn the closing into a
    // completion.
    dialogs->on("frmTest", [&](QDialog&) { drive::type(w.txtName, "SMITH"); });
    w.ShowModal();   // the runner closes the window with its close box
    EXPECT_EQ(w.completes, 0);
    EXPECT_EQ(w.cancels, 1);
    EXPECT_EQ(w.unloads, 1);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowConventions, RefusedOkThenCancelGivesFormCancel)
{
    TestWindow w(true);
    w.setMode(WindowMode::Add);
    dialogs->on("frmTest", [&](QDialog& d) {
        // Name and type are both empty, so Validate refuses.
        drive::click(w.cmdOk);
        EXPECT_TRUE(d.isVisible()) << "a refused OK leaves the window open";
        EXPECT_EQ(w.completes + w.cancels, 0) << "and raises nothing";
        drive::click(w.cmdCancel);
    });
    w.ShowModal();
    EXPECT_EQ(w.completes, 0);
    EXPECT_EQ(w.cancels, 1);
}

TEST_F(WindowConventions, TwoFailedChecksGiveOneBox)
{
    TestWindow w(true);
    w.setMode(WindowMode::Add);
    dialogs->on("frmTest", [&](QDialog&) {
        drive::click(w.cmdOk);
        // The assertion guards the [0] accesses below. It leaves only this handler, not the whole
        // test, so the checks after ShowModal still run.
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Test Information Validation");
        EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
        EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::Ok);
        // The introduction, an empty line and then one line for each message in the order of the
        // checks, separated by CR LF.
        EXPECT_EQ(boxes->shown[0].text, "The test screen is missing some required fields.\r\n"
                                        "\r\n"
                                        "A valid Name must be entered.\r\n"
                                        "A valid Type must be selected.");
        // The window refused above is still open and is now filled in. The small letters go
        // through the window's key rule, hence SMITH in the result.
        drive::type(w.txtName, "smith");
        w.cboType->setCurrentIndex(0);
        drive::click(w.cmdOk);
    });
    w.ShowModal();
    // Still the one box from the refusal: the second OK added none.
    EXPECT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(w.completes, 1);
    EXPECT_EQ(w.cancels, 0);
    EXPECT_EQ(w.result, "SMITH");
}

TEST_F(WindowConventions, FormCompleteIsRaisedOnceEvenWhenAHandlerUnloadsAgain)
{
    TestWindow w(true);
    w.unloadAgainOnComplete = true;
    w.setMode(WindowMode::Edit);
    dialogs->on("frmTest", [&](QDialog&) {
        drive::type(w.txtName, "X");
        w.cboType->setCurrentIndex(0);
        // OK completes the window, emitFormComplete calls Unload again, and that inner call must
        // raise neither a second FormComplete nor a FormCancel, nor run onUnload twice.
        drive::click(w.cmdOk);
    });
    EXPECT_EQ(w.ShowModal(), QDialog::Accepted);
    EXPECT_EQ(w.completes, 1);
    EXPECT_EQ(w.cancels, 0);
    EXPECT_EQ(w.unloads, 1);
}

TEST_F(WindowConventions, ViewOnlyStaysViewOnlyAcrossActivations)
{
    TestWindow w(true);
    w.setMode(WindowMode::ViewOnly);
    // The same checks run at three moments, and `when` tells which of them failed.
    auto checkViewOnly = [&](const char* when) {
        EXPECT_TRUE(w.cmdOk->isHidden()) << when;
        EXPECT_TRUE(w.cmdFind->isHidden()) << when;
        EXPECT_EQ(w.cmdCancel->text(), "&Close") << when;
        EXPECT_EQ(w.cmdViewCand->text(), "&View Candidate") << when;
        EXPECT_FALSE(w.txtName->isEnabled()) << when;
        EXPECT_FALSE(w.cboType->isEnabled()) << when;
    };
    dialogs->on("frmTest", [&](QDialog&) {
        checkViewOnly("when shown");
        drive::type(w.txtName, "SMITH");
        EXPECT_EQ(w.txtName->text(), "") << "a disabled box takes no typing";
        // Another window comes to the front and goes again.
        QWidget other;
        // Takes the activation away from the window and gives it back, which must not enable or
        // show anything again.
        drive::showActive(&other);
        other.close();
        drive::showActive(&w);
        checkViewOnly("after being activated again");
        // A modal child window opens over it and closes.
        TestWindow child(true, &w);
        // Under its inherited name the child would be matched by the very handler that is running
        // now.
        child.setObjectName("frmChild");
        // Earlier steps may have raised the count already, so only the difference is compared.
        const int before = w.activations;
        child.ShowModal();
        EXPECT_EQ(w.activations, before + 1) << "a closed modal child activates its owner";
        checkViewOnly("after a modal child closed");
        // OK is still the window's default button although it is hidden, so Enter has to be
        // stopped from reaching it.
        drive::pressKey(&w, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible()) << "Enter presses no hidden OK";
    });
    w.ShowModal();
    EXPECT_EQ(w.completes, 0);
    EXPECT_EQ(w.cancels, 1);

    // Shown again in another mode, the window sets its controls back.
    w.setMode(WindowMode::Edit);
    // The first handler expects a view-only window and would fail in Edit mode.
    dialogs->handlers.clear();
    dialogs->on("frmTest", [&](QDialog&) {
        EXPECT_FALSE(w.cmdOk->isHidden());
        EXPECT_FALSE(w.cmdFind->isHidden());
        EXPECT_EQ(w.cmdCancel->text(), "&Cancel");
        // The caption from the constructor has to be back, so it must survive the time spent in
        // view-only mode.
        EXPECT_EQ(w.cmdViewCand->text(), "&Edit Candidate");
        EXPECT_TRUE(w.txtName->isEnabled());
    });
    w.ShowModal();
    EXPECT_EQ(w.loads, 2) << "each showing loads the window again";
}

TEST_F(WindowConventions, EnterAndEscOnlyWhereTheWindowNamesButtons)
{
    {
        // The handler of an earlier block refers to a window that no longer exists once the block
        // ends, so each block starts with none.
        dialogs->handlers.clear();
        TestWindow w(true);
        w.setMode(WindowMode::Edit);
        dialogs->on("frmTest", [&](QDialog&) {
            drive::type(w.txtName, "SMITH");
            w.cboType->setCurrentIndex(0);
            drive::pressKey(&w, Qt::Key_Return);
        });
        w.ShowModal();
        EXPECT_EQ(w.completes, 1) << "Enter pressed OK";
        EXPECT_TRUE(w.cmdOk->isDefault());
        // Auto-default would let a button take over Enter merely by having the focus; OK is the
        // fixed default instead.
        EXPECT_FALSE(w.cmdOk->autoDefault());
    }
    {
        dialogs->handlers.clear();
        TestWindow w(true);
        w.setMode(WindowMode::Edit);
        dialogs->on("frmTest", [&](QDialog& d) {
            drive::type(w.txtName, "SMITH");
            drive::pressKey(&w, Qt::Key_Escape);
            // Esc closes the window at once, while the handler is still running. The count of 1
            // below shows that the end of the handler adds no second cancel.
            EXPECT_FALSE(d.isVisible()) << "Esc pressed Cancel";
        });
        w.ShowModal();
        EXPECT_EQ(w.cancels, 1);
        EXPECT_EQ(w.completes, 0);
    }
    {
        dialogs->handlers.clear();
        TestWindow w(false);
        w.setMode(WindowMode::Edit);
        dialogs->on("frmTest", [&](QDialog& d) {
            drive::type(w.txtName, "SMITH");
            w.cboType->setCurrentIndex(0);
            // QDialog itself rejects on Esc, so a data window without a cancel button has to
            // suppress that.
            drive::pressKey(&w, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible()) << "Esc does nothing without a cancel button";
            drive::pressKey(&w, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << "Enter does nothing without a default button";
            EXPECT_EQ(w.cancels + w.completes, 0);
            // A single auto-default button would be enough for Enter to press something, so each
            // one is examined.
            for (QPushButton* b : d.findChildren<QPushButton*>())
                EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->text().toStdString();
        });
        w.ShowModal();
        EXPECT_EQ(w.cancels, 1);   // the close box
    }
}

TEST_F(WindowConventions, ACommandButtonActsOnWhatLeavingTheFocusedBoxMakesOfItCancelDoesNot)
{
    // However the button is pressed, the date typed and still in its box is left first, once.
    const struct {
        const char* how;
        std::function<void(TestWindow&)> press;
        // The text in the date box when the button's handler ran: reformatted for commands, as
        // typed for Cancel and Esc.
        const char* dateSeen;
        int completes;
    } cases[] = {
        {"Alt+O", [](TestWindow& w) { drive::accessKey(&w, 'O'); }, "01/02/1980", 1},
        {"Enter", [](TestWindow& w) { drive::pressEnter(&w); }, "01/02/1980", 1},
        {"a click", [](TestWindow& w) { drive::click(w.cmdOk); }, "01/02/1980", 1},
        {"Alt+F on another command", [](TestWindow& w) { drive::accessKey(&w, 'F'); }, "01/02/1980", 0},
        {"Alt+C", [](TestWindow& w) { drive::accessKey(&w, 'C'); }, "1/2/80", 0},
        {"Esc", [](TestWindow& w) { drive::pressEscape(&w); }, "1/2/80", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        dialogs->handlers.clear();
        TestWindow w(true);
        w.setMode(WindowMode::Edit);
        dialogs->on("frmTest", [&](QDialog&) {
            // Name and type are filled so that validation passes and the way of pressing is the
            // only difference between cases.
            w.cboType->setCurrentIndex(0);
            drive::type(w.txtName, "smith");
            drive::type(w.txtDate, "1/2/80");
            // The case means nothing unless the date box still has the focus; once left, its text
            // would already be reformatted.
            ASSERT_EQ(QApplication::focusWidget(), w.txtDate);
            c.press(w);
            EXPECT_EQ(w.dateAtCommand, c.dateSeen);
        });
        w.ShowModal();
        // Alt+F records the date but does not close the window, so that case ends through the
        // close box with no completion.
        EXPECT_EQ(w.completes, c.completes);
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    }
}

TEST_F(WindowConventions, RequiredFieldsAreMarkedFromTheMomentTheWindowOpens)
{
    TestWindow w(true);
    // Filled in beforehand to show that the mark depends on the field being required, not on its
    // being empty.
    w.txtName->setText("FILLED");
    // Load without showing is enough, because onLoad sets the marks.
    ASSERT_TRUE(w.Load());
    const QColor yellow(255, 255, 0), red(255, 0, 0);
    EXPECT_EQ(w.txtName->palette().color(QPalette::Base), yellow) << "filled or not";
    EXPECT_EQ(w.lblName->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(w.cboType->palette().color(QPalette::Button), yellow);
    EXPECT_EQ(w.lblType->palette().color(QPalette::WindowText), red);
    // onLoad does not name this box as required, so it serves as the counterexample.
    EXPECT_NE(w.txtNote->palette().color(QPalette::Base), yellow);
    w.Unload();
}

TEST_F(WindowConventions, AMessageBoxDoesNotRepeatTheActivationStep)
{
    TestWindow w(true);
    w.setMode(WindowMode::Add);
    dialogs->on("frmTest", [&](QDialog&) {
        // Showing the window ran the activation step once; everything below must leave the count
        // there.
        EXPECT_EQ(w.activations, 1);
        drive::type(w.txtName, "SMITH");
        drive::click(w.cmdOk);   // refused: the type is missing
        QWidget box;             // the box's own window takes the activation, then gives it back
        // Unlike the modal child window in the view-only test, which adds one activation, this
        // plain window stands for a message box and must add none.
        drive::showActive(&box);
        box.close();
        drive::showActive(&w);
        EXPECT_EQ(w.activations, 1);
        EXPECT_EQ(w.txtName->text(), "SMITH") << "what was typed stays";
    });
    w.ShowModal();
}

TEST_F(WindowConventions, AWindowWhoseOwnerGoesWhileItIsShownIsNotTouchedAgain)
{
    // As when the program ends under an open window: its owner takes it along.
    tw::windows().add("frmTest", {[](QWidget* owner) -> QObject* { return new TestWindow(true, owner); }, &ShellWindows::ShowModal});
    // Held by a bare pointer because the handler deletes it in the middle of the modal call;
    // nothing may delete it again afterwards.
    auto* owner = new QWidget;
    bool shown = false;
    dialogs->on("frmTest", [&](QDialog&) {
        shown = true;
        // Qt deletes children with their parent, so the window is destroyed while it is still
        // being shown. The code that opened it must notice this and return Rejected without using
        // the window again.
        delete owner;
    });
    EXPECT_EQ(tw::windows().open("frmTest", {{"Mode", 1}}, owner), QDialog::Rejected);
    // Rejected alone could also mean that the window never opened; this proves that the handler
    // ran.
    EXPECT_TRUE(shown);
}

}
