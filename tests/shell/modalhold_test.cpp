// A modal window holds the windows behind it against an assistive tool as Qt holds them against the
// mouse and the keys: their buttons take no press, toggle or focus, their menu commands do nothing
// and keep the states the window gives them meanwhile; the modal window itself, and every window
// once it has closed, act as before. Buttons are heard as Qt's own interfaces tell them.
#include "AssistiveTool.h"
#include "DataWindow.h"
#include "ModalHold.h"
#include "TwFixture.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Opens a modal window over others and sends requests to their controls through Qt's accessibility
// interfaces, as a screen reader would. Owner counts the presses that reach it and puts its whole
// condition into one string, so a single comparison with the string taken before the modal window
// opened shows whether a request got through. The checks run in callbacks handed to drive::nested
// while the modal window is up, and each callback closes its window to let the outer code go on.
// The menu test follows the same course with plain actions, and the last test needs no modal
// window: it compares what each kind of button tells about itself with a table.
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();
const QString kFocus = QAccessibleActionInterface::setFocusAction();
const QString kShowMenu = QAccessibleActionInterface::showMenuAction();

// A missing interface is recorded as a failure under the object's name, but the test goes on and
// the pointer is still returned, so a caller must check it before its first use.
QAccessibleInterface* heard(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    EXPECT_TRUE(i && i->actionInterface()) << o->objectName().toStdString();
    return i;
}

// A window with a button of each kind, each counting what reaches it.
class Owner : public DataWindow {
public:
    explicit Owner(const QString& name, QWidget* parent = nullptr) : DataWindow(parent)
    {
        setObjectName(name);
        auto* lay = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        cmdAdd = new QPushButton("&Add New", this);
        chkPaid = new QCheckBox("&Paid", this);
        optOne = new QRadioButton("&One", this);
        optTwo = new QRadioButton("&Two", this);
        tbPrint = new QToolButton(this);
        tbPrint->setText("&Print");
        for (QWidget* w : std::initializer_list<QWidget*>{txtName, cmdAdd, chkPaid, optOne, optTwo, tbPrint})
            lay->addWidget(w);
        // One radio button starts checked so that a toggle of the other shows: "two" goes from 0
        // to 1 and optOne is cleared with it.
        optOne->setChecked(true);
        connect(cmdAdd, &QPushButton::clicked, this, [this] { ++adds; });
        connect(tbPrint, &QToolButton::clicked, this, [this] { ++prints; });
    }
    // What an assistive tool could do to the window, each to be refused while it is held.
    std::vector<std::pair<QObject*, QString>> actions() const
    {
        // Each pair would change state() if it got through: a press raises a counter, a toggle
        // sets a check, and a focus request moves the focus off the line edit. That is why optTwo
        // is asked and not optOne, which is already checked.
        return {{cmdAdd, kPress}, {cmdAdd, kFocus}, {chkPaid, kToggle}, {optTwo, kToggle},
                {tbPrint, kPress}, {tbPrint, kFocus}};
    }
    // The window as it stands: what reached it and where its focus is.
    QString state() const
    {
        // Right after the first press in the test below this reads "adds 1, prints 0, paid 0, two
        // 0, focus QLineEdit". QWidget::focusWidget remembers the window's own focus child even
        // while another window is active, so it can still be compared under a modal one.
        return QString("adds %1, prints %2, paid %3, two %4, focus %5")
            .arg(adds)
            .arg(prints)
            .arg(chkPaid->isChecked())
            .arg(optTwo->isChecked())
            .arg(focusWidget() ? focusWidget()->metaObject()->className() : "none");
    }

    QLineEdit* txtName;
    QPushButton* cmdAdd;
    QCheckBox* chkPaid;
    QRadioButton* optOne;
    QRadioButton* optTwo;
    QToolButton* tbPrint;
    int adds = 0;
    int prints = 0;
};

class ModalHoldTest : public twtest::TwFixture {};

TEST_F(ModalHoldTest, AWindowBehindAModalOneTakesNoActionFromAnAssistiveTool)
{
    Owner list("frmList");
    drive::showActive(&list);
    list.txtName->setFocus();
    // This press is the control. If it did not arrive here, the unchanged counts under the modal
    // window would prove nothing.
    assist::ask(list.cmdAdd, kPress);
    assist::settle([&] { return list.adds == 1; });
    ASSERT_EQ(list.adds, 1) << "a window no modal one holds takes a press";
    // The press may have moved the focus to the button. It goes back to the line edit before the
    // string is taken, so that a focus request on cmdAdd or tbPrint would alter it.
    list.txtName->setFocus();
    const QString before = list.state();

    // The parents form a chain, with frmName over frmEntry over frmList. Both upper windows are
    // made out here so that they outlive the modal calls and their counters can be read at any
    // depth.
    Owner entry("frmEntry", &list);
    Owner name("frmName", &entry);
    drive::nested(
        *dialogs, "frmEntry",
        [&](QDialog& d) {
            EXPECT_TRUE(ModalHold::Holds(&list));
            EXPECT_FALSE(ModalHold::Holds(&d));
            for (const auto& [control, action] : list.actions())
                assist::ask(control, action);
            // There is no condition to wait for, because the expected outcome is that no request
            // has any effect.
            assist::settle();
            EXPECT_EQ(list.state(), before);

            // A window over the modal one holds it in turn, and the first stays held.
            drive::nested(
                *dialogs, "frmName",
                [&](QDialog& n) {
                    EXPECT_TRUE(ModalHold::Holds(&entry));
                    EXPECT_TRUE(ModalHold::Holds(&list));
                    assist::ask(entry.cmdAdd, kPress);
                    assist::ask(list.cmdAdd, kPress);
                    assist::ask(name.cmdAdd, kPress);
                    assist::settle([&] { return name.adds == 1; });   // the presses before it would have come first
                    EXPECT_EQ(entry.adds, 0);
                    EXPECT_EQ(list.adds, 1);
                    EXPECT_EQ(name.adds, 1);
                    // Closing the inner window ends its ShowModal, and control comes back to the
                    // outer callback with frmEntry still open.
                    n.close();
                },
                [&] { name.ShowModal(); });

            // The modal window takes what is asked of it.
            EXPECT_FALSE(ModalHold::Holds(&entry));
            // Only the hold that frmName laid on frmEntry has gone. The list is still behind an
            // open modal window.
            EXPECT_TRUE(ModalHold::Holds(&list));
            assist::ask(entry.cmdAdd, kPress);
            assist::ask(entry.chkPaid, kToggle);
            assist::ask(entry.tbPrint, kPress);
            assist::settle([&] { return entry.adds == 1; });
            EXPECT_EQ(entry.adds, 1);
            EXPECT_TRUE(entry.chkPaid->isChecked());
            EXPECT_EQ(entry.prints, 1);
            // The requests just made to frmEntry must not spill over to its parent, which has the
            // same kinds of button.
            EXPECT_EQ(list.state(), before);
            d.close();
        },
        [&] { entry.ShowModal(); });

    EXPECT_FALSE(ModalHold::Holds(&list));
    // The string is compared once more after the close, because a request that was put off instead
    // of refused would arrive only now.
    EXPECT_EQ(list.state(), before);
    assist::ask(list.cmdAdd, kPress);
    assist::ask(list.chkPaid, kToggle);
    assist::ask(list.tbPrint, kPress);
    // The count goes from 1 to 2: one press from before the hold and this one. A refused press
    // delivered late would push it past 2.
    assist::settle([&] { return list.adds == 2; });
    EXPECT_EQ(list.adds, 2);
    EXPECT_TRUE(list.chkPaid->isChecked());
    EXPECT_EQ(list.prints, 1);
}

TEST_F(ModalHoldTest, TheMenuCommandsOfAHeldWindowDoNothingAndKeepTheStatesItGivesThem)
{
    QMainWindow main;
    main.setObjectName("frmMain");
    QMenu* file = main.menuBar()->addMenu("&File");
    QAction* exit = file->addAction("E&xit");
    QMenu* report = main.menuBar()->addMenu("&Reporting");
    QAction* view = report->addAction("&Report Information");
    QAction* submit = report->addAction("&Save Official Report");
    QMenu* lists = report->addMenu("Data &Lists");
    QAction* receipts = lists->addAction("&Receipts");
    QAction* hidden = report->addAction("View/Print &Forms");
    // These two begin in states other than the usual enabled and visible, so that a release which
    // simply switched everything on would be noticed.
    submit->setEnabled(false);
    hidden->setVisible(false);
    int exits = 0, views = 0, receiptLists = 0;
    QObject::connect(exit, &QAction::triggered, [&] { ++exits; });
    QObject::connect(view, &QAction::triggered, [&] { ++views; });
    QObject::connect(receipts, &QAction::triggered, [&] { ++receiptLists; });
    // The hold is installed before the window is first shown and before any of its menu items is
    // looked up.
    ModalHold::Install();
    drive::showActive(&main);

    QDialog entry(&main);
    entry.setObjectName("frmEntry");
    // This starts false and is checked after the modal loop, so the test also fails if the
    // callback never ran.
    bool held = false;
    drive::nested(
        *dialogs, "frmEntry",
        [&](QDialog&) {
            held = ModalHold::Holds(&main);
            // The paths reach an item in each of two menus and one in a submenu. They are written
            // without the ampersands of the action texts, so "E&xit" is looked up as "Exit".
            for (const QStringList& path : {QStringList{"File", "Exit"}, QStringList{"Reporting", "Report Information"},
                                            QStringList{"Reporting", "Data Lists", "Receipts"}}) {
                SCOPED_TRACE(path.join(" > ").toStdString());
                QAccessibleInterface* item = assist::menuItem(&main, path);
                ASSERT_TRUE(item && item->actionInterface());
                item->actionInterface()->doAction(kPress);
                // Ignoring the press is not enough. The item must also tell the tool that it is
                // disabled, so that the person hears why it does not act.
                EXPECT_TRUE(item->state().disabled);
            }
            // Nor does a menu open.
            assist::menuItem(&main, {"File"})->actionInterface()->doAction(kShowMenu);
            // Gives a menu that opens by way of the event loop the chance to do so before its
            // absence is checked.
            QApplication::processEvents();
            EXPECT_FALSE(file->isVisible());
            // The window sets its commands while it is held, as its menu rules do when a dialog it
            // opened reports back.
            view->setEnabled(false);
            // Both commands are turned to the opposite of what they were when the hold began: view
            // from on to off, submit from off to on. A hold that put back the states it had found
            // would leave view on and submit off, and the checks below would fail.
            submit->setEnabled(true);
        },
        [&] { tw::ui::runModal(entry); });

    EXPECT_TRUE(held);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(views, 0);
    EXPECT_EQ(receiptLists, 0);
    // The states the window gave them, and those it had.
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(submit->isEnabled());
    // The window left this one alone during the hold, so its hidden state must come through the
    // release as well.
    EXPECT_FALSE(hidden->isVisible());
    // The File menu and the nested Receipts command were enabled before and never set meanwhile,
    // so they must be enabled again.
    EXPECT_TRUE(file->menuAction()->isEnabled());
    EXPECT_TRUE(receipts->isEnabled());
    QAccessibleInterface* item = assist::menuItem(&main, {"File", "Exit"});
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->state().disabled);
    item->actionInterface()->doAction(kPress);
    // Exactly 1 shows both that the command works again and that the press refused earlier was not
    // kept for later.
    EXPECT_EQ(exits, 1);
}

TEST_F(ModalHoldTest, ButtonsAreHeardAsQtTellsThem)
{
    QDialog w;
    auto* lay = new QVBoxLayout(&w);
    // Returns the button it was given, so that a row of the table can lay it out and name it in
    // one expression. The layout makes the dialog its parent, which then deletes it.
    auto add = [&](QWidget* b) {
        lay->addWidget(b);
        return b;
    };
    // The doubled ampersand stands for a real one and the single one marks the E, so the name is
    // "Save & Exit". As the default button it is expected to give Enter as its accelerator and not
    // Alt+E.
    auto* save = new QPushButton("Save && &Exit");
    save->setDefault(true);
    auto* toggle = new QPushButton("&Check");
    toggle->setCheckable(true);
    toggle->setChecked(true);
    auto* withMenu = new QPushButton("Menu");
    withMenu->setMenu(new QMenu(withMenu));
    auto* partly = new QCheckBox("&Paid");
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    auto* print = new QToolButton;
    print->setText("&Print");
    auto* split = new QToolButton;
    split->setText("More");
    split->setMenu(new QMenu(split));
    // With this mode the arrow is a part of its own. The table therefore expects one child and the
    // show-menu action listed twice.
    split->setPopupMode(QToolButton::MenuButtonPopup);
    // Key names are built through QKeySequence in native text, since their spelling differs
    // between platforms.
    const QString enter = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
    const QString altP = QKeySequence(Qt::ALT | Qt::Key_P).toString(QKeySequence::NativeText);
    // Only the split tool button has a child, so the count defaults to 0 and the other rows leave
    // it out.
    struct Case {
        QWidget* button;
        QString name, accelerator;
        QAccessible::Role role;
        QStringList actions;
        int children = 0;
    };
    const Case cases[] = {
        {add(new QPushButton("&Add Close")), "Add Close", QKeySequence(Qt::ALT | Qt::Key_A).toString(QKeySequence::NativeText),
         QAccessible::Button, {kPress, kFocus}},
        {add(save), "Save & Exit", enter, QAccessible::Button, {kPress, kFocus}},
        {add(toggle), "Check", QKeySequence(Qt::ALT | Qt::Key_C).toString(QKeySequence::NativeText), QAccessible::CheckBox,
         {kToggle, kFocus}},
        {add(withMenu), "Menu", "", QAccessible::ButtonMenu, {kShowMenu, kFocus}},
        {add(partly), "Paid", altP, QAccessible::CheckBox, {kToggle, kFocus}},
        {add(new QRadioButton("&One")), "One", QKeySequence(Qt::ALT | Qt::Key_O).toString(QKeySequence::NativeText),
         QAccessible::RadioButton, {kToggle, kFocus}},
        {add(print), "Print", altP, QAccessible::PushButton, {kPress, kFocus}},
        {add(split), "More", "", QAccessible::ButtonMenu, {kShowMenu, kShowMenu, kFocus}, 1},
    };
    drive::showActive(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* i = heard(c.button);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->text(QAccessible::Name), c.name);
        EXPECT_EQ(i->text(QAccessible::Accelerator), c.accelerator);
        EXPECT_EQ(i->role(), c.role);
        // The lists are compared whole, so order and repeats count as well as the names.
        EXPECT_EQ(i->actionInterface()->actionNames(), c.actions);
        EXPECT_EQ(i->childCount(), c.children);
    }
    // These calls use the pointer unchecked, because the loop above has already ended the test if
    // any of the buttons had no interface.
    EXPECT_TRUE(heard(save)->state().defaultButton);
    EXPECT_TRUE(heard(toggle)->state().checked);
    EXPECT_TRUE(heard(partly)->state().checkStateMixed);
    EXPECT_TRUE(heard(withMenu)->state().hasPopup);
}

}
