// What assistive tools hear of the entry windows, the report editor, the account window and every
// window with a status bar, opened as their callers open them: every list, box and value label has
// a name, a value label is told from its caption, and a status bar says what it reports before its
// list is filled.
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "frmCommittee.h"
#include "modGlobal.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>

namespace {

// The name an assistive tool gets for the object, trimmed, so a name of blanks counts as none. An
// object without an accessible interface, or a null one from a findChild that found nothing, also
// gives an empty text, and the caller's check then fails instead of crashing.
QString nameOf(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

// Stores one committee, account and debt for each test, and holds the checks the tests share. The
// ids are passed to the windows as properties: the account to frmAccount, the debt as the LinkID
// of frmItemInfo and frmItemList.
class Accessibility : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        modGlobal::gComment = std::make_shared<clsComment>();   // as the program's start makes it
        // The committee comes first, because the account, the choice of committee and the debt all
        // take its id.
        committee = addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", "CNC"}, {"comm_level_code", "S"},
                                  {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026},
                                  {"org_date", "2020-01-01"}});
        account = addAccount(committee, "CHK1");
        chooseCommittee(committee);
        debt = insert("debts", {{"Committee_id", committee}, {"type_code", "BY"}, {"start_date", "2026-01-05"},
                                {"Date_effective", "2020-01-01"}});
    }

    // The window made through the registry with its callers' properties, loaded and shown.
    std::unique_ptr<QObject> open(const QString& name, const tw::WindowProperties& props)
    {
        std::unique_ptr<QObject> w = tw::windows().create(name, props, nullptr);
        // An EXPECT and a plain return, since gtest's ASSERT macros work only in functions that
        // return void. The null window goes back to the caller, who has to check it before use.
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return w;
        bool loaded = true;
        // The registry gives a plain QObject, so Load is called by its name through the
        // meta-object. The compiler does not check that name: a Load renamed, or no longer a slot
        // or invokable, would still build.
        QMetaObject::invokeMethod(w.get(), "Load", Q_RETURN_ARG(bool, loaded));
        drive::showActive(static_cast<QWidget*>(w.get()));
        return w;
    }

    // Every list, box and value label of the window, shown or not, has a name; value labels are
    // heard apart from every other label of the window.
    static void everythingNamed(QWidget& w, std::initializer_list<const char*> valueLabels)
    {
        SCOPED_TRACE(w.objectName().toStdString());
        // The search goes through all depths and includes hidden widgets, so a box that shows only
        // in some states of the window needs its name too. Each widget found lies below the window
        // and so has a parent widget to ask.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            // The container of a combo's drop-down list is a private class of Qt, so it can be
            // told only by its class name. A tree's or table's header is itself an item view with
            // the view as its parent, and is passed over here as well.
            if (qobject_cast<QComboBox*>(c->parentWidget()) || qobject_cast<QAbstractItemView*>(c->parentWidget())
                || c->parentWidget()->inherits("QComboBoxPrivateContainer"))
                continue;   // the edit part and the drop-down list of a combo, the viewport of a list: theirs
            const bool box = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QPlainTextEdit*>(c)
                             || qobject_cast<QTextEdit*>(c);
            const bool list = qobject_cast<QAbstractItemView*>(c) && !qobject_cast<QComboBox*>(c->parentWidget());
            if (box || list) {
                EXPECT_FALSE(nameOf(c).isEmpty()) << c->metaObject()->className() << " " << c->objectName().toStdString()
                                                  << " (in " << c->parentWidget()->metaObject()->className() << " "
                                                  << c->parentWidget()->objectName().toStdString() << ") has no name";
            }
        }
        // Value labels are left out of this list, so none is compared with itself. Labels without
        // a name are left out too. A label that never had the valueLabel property set reads as
        // false and counts among the others.
        QStringList heardLabels;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (!l->property("valueLabel").toBool() && !nameOf(l).isEmpty())
                heardLabels << nameOf(l);
        for (const char* name : valueLabels) {
            auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
            // ASSERT leaves only this function: the labels after a missing one are not checked,
            // but the calling test goes on.
            ASSERT_TRUE(l) << name;
            EXPECT_TRUE(l->property("valueLabel").toBool()) << name << " is not a value label";
            const QString heard = nameOf(l);
            EXPECT_FALSE(heard.isEmpty()) << name << " has no name";
            // Whole texts are compared, case included. A value label heard as "Name/Address: none"
            // passes beside one heard as "Name/Address:", while two heard exactly alike fail.
            EXPECT_FALSE(heardLabels.contains(heard)) << name << " is heard as another label: " << heard.toStdString();
        }
    }
    // The window's status bar says what it reports.
    static void statusBarNamed(QWidget& w, const char* name)
    {
        auto* sb = w.findChild<QStatusBar*>(QString::fromLatin1(name));
        ASSERT_TRUE(sb) << name;
        EXPECT_FALSE(nameOf(sb).isEmpty()) << name << " showing \"" << sb->currentMessage().toStdString() << "\"";
    }

    long committee = 0, account = 0, debt = 0;
};

TEST_F(Accessibility, EveryListBoxAndValueLabelOfTheEntryWindowsHasAName)
{
    // An initializer_list only points at its elements. Written in braces inside the initializer of
    // the cases array, they live as long as the array does; a list assigned to a Case later would
    // be left pointing at elements already gone.
    struct Case {
        const char* window;
        tw::WindowProperties props;
        std::initializer_list<const char*> valueLabels;
    };
    const qlonglong c = committee;
    const Case cases[] = {
        {"frmReceipt", {{"ReceiptType", "GEN"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmReceipt", {{"ReceiptType", "CNRE"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName", "lblReimburseeName"}},
        {"frmReceipt", {{"ReceiptType", "LOAN"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmExpenditure", {{"ExpenditureType", "OPER"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmExpenditure", {{"ExpenditureType", "IEXP"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmDebt", {{"DebtType", "BY"}, {"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmTransfer", {{"Mode", 1}, {"CommitteeID", c}}, {}},
        {"frmGnS", {{"Mode", 1}, {"CommitteeID", c}}, {"lblName"}},
        {"frmExemptSale", {{"Mode", 1}, {"CommitteeID", c}}, {}},
        {"frmLendingInstitution", {{"Mode", 1}}, {"lblLenderName"}},
        {"frmItemInfo", {{"Mode", 1}, {"CommitteeID", c}, {"LinkID", qlonglong(debt)}, {"ItemType", 2}}, {"lblEntityName"}},
        {"frmReportInfo", {{"Mode", 1}, {"CommitteeID", c}, {"FormType", "DIS"}}, {}},
        {"frmAccount", {{"Mode", 1}, {"OrgID", c}}, {"lblAccountName"}},
        {"frmAccount", {{"Mode", 2}, {"OrgID", c}, {"AccountID", qlonglong(account)}}, {"lblAccountName"}},
        {"frmSubmit", {}, {}},
    };
    // Each window is destroyed at the end of its pass, before the next is made. The trace names
    // the window in a failure, though frmReceipt, frmExpenditure and frmAccount come more than
    // once with other properties.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        auto w = open(QString::fromLatin1(k.window), k.props);
        ASSERT_TRUE(w);
        everythingNamed(*static_cast<QWidget*>(w.get()), k.valueLabels);
    }
    // Looked at once, after all the windows: a box that any of them put up while opening fails the
    // test, and its text is in the message.
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Accessibility, AValueLabelIsHeardWithWhatItShowsOrAsShowingNothing)
{
    // Only a name, a street and a city are given here, and the text expected at the end is made of
    // just these: "ANN LEE", "2 OAK AVE" and "ALDER", joined by commas. Another address field
    // filled in here could change what is heard.
    const long ann = addPerson("ANN", "LEE", {{"m_address1", "2 OAK AVE"}, {"m_city", "ALDER"}});
    const long r = insert("receipts", {{"Committee_id", committee}, {"type_code", "GEN"}, {"Name_ID", ann},
                                       {"trans_date", "2026-03-10"}, {"Amount", tw::Currency::fromDollars(20)},
                                       {"Date_effective", "2020-01-01"}});
    // No ReceiptID is passed, so no person is there to show and the label has to say "none" after
    // its caption instead of falling silent.
    auto empty = open("frmReceipt", {{"ReceiptType", "GEN"}, {"Mode", 1}, {"CommitteeID", qlonglong(committee)}});
    EXPECT_EQ(nameOf(empty->findChild<QLabel*>("lblName")), "Name/Address: none");
    // The first window is gone before the stored receipt is opened, so only one receipt window
    // exists at a time.
    empty.reset();
    auto stored = open("frmReceipt", {{"ReceiptID", qlonglong(r)}, {"Mode", 2}, {"CommitteeID", qlonglong(committee)}});
    EXPECT_EQ(nameOf(stored->findChild<QLabel*>("lblName")), "Name/Address: ANN LEE, 2 OAK AVE, ALDER")
        << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(Accessibility, EveryStatusBarSaysWhatItReportsBeforeItsListIsFilled)
{
    const qlonglong c = committee;
    struct Case {
        const char* window;
        tw::WindowProperties props;
        const char* statusBar;
    };
    const Case cases[] = {
        {"frmTransList", {{"Mode", 2}, {"TransType", 1}, {"CommitteeID", c}}, "sbTrans"},
        {"frmTransLink", {{"Mode", 1}, {"TransType", 2}, {"CommitteeID", c}}, "sbTransLink"},
        {"frmItemList", {{"Mode", 2}, {"CommitteeID", c}, {"LinkID", qlonglong(debt)}, {"ItemType", 2}}, "sbListItem"},
        {"frmReportList", {{"Mode", 2}, {"CommitteeID", c}, {"IsEditable", true}}, "sbReport"},
        {"frmElectionList", {{"Mode", 2}, {"CommitteeID", c}, {"CommitteeType", "CNC"}, {"IsEditable", true}}, "sbElection"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.window);
        auto w = open(QString::fromLatin1(k.window), k.props);
        ASSERT_TRUE(w);
        statusBarNamed(*static_cast<QWidget*>(w.get()), k.statusBar);
        // No value labels are listed for these windows, so this looks only at their lists and
        // boxes.
        everythingNamed(*static_cast<QWidget*>(w.get()), {});
    }
    // The main window is a local object, not one made through the registry, so its Load is called
    // directly. It takes the same two checks, and a box it puts up is caught by the last line as
    // well.
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    statusBarNamed(main, "sbCommittee");
    everythingNamed(main, {});
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

}
