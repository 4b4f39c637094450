// The single-value entry dialog: its value kinds, checks, view-only mode and what it returns.
#include "WindowDriver.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "clsCommitteeInfo.h"
#include "frmMiscEntry.h"
#include "Currency.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

namespace {

// Opens frmMiscEntry modally, acts on it from inside the dialog handler and reports which signals
// came back. The tests set type, label, value and mode before open, since ShowModal returns only
// when the dialog has closed.
class MiscEntry : public twtest::TwFixture {
protected:
    struct Result {
        // Without a value, FormComplete never came; a dialog completed with nothing entered gives
        // an empty string here.
        std::optional<QString> completed;
        int completes = 0;
        int cancels = 0;
    };
    // Opens the dialog as a caller does; `drive` acts on it while it is shown.
    Result open(frmMiscEntry& w, std::function<void(frmMiscEntry&)> act)
    {
        Result r;
        QObject::connect(&w, &frmMiscEntry::FormComplete, [&](const QString& v) {
            r.completed = v;
            ++r.completes;
        });
        QObject::connect(&w, &DataWindow::FormCancel, [&] { ++r.cancels; });
        // Dropping earlier handlers leaves this call's act as the one that answers when a test
        // opens the dialog twice.
        dialogs->handlers.clear();
        dialogs->on("frmMiscEntry", [&](QDialog&) { act(w); });
        // The handler registered above runs while this call waits. If act leaves the dialog open,
        // it is then closed as by the close box, which counts as a cancel.
        w.ShowModal();
        return r;
    }
    static QLineEdit* entry(frmMiscEntry& w) { return drive::child<QLineEdit>(&w, "txtEntry"); }
    static QPushButton* ok(frmMiscEntry& w) { return drive::child<QPushButton>(&w, "cmdOk"); }
    static QPushButton* cancel(frmMiscEntry& w) { return drive::child<QPushButton>(&w, "cmdCancel"); }

    // Puts a committee in the database and loads it into the global committee info, so that the
    // dialog has an organization date to compare with. The date goes in as 2020-03-10 and appears
    // in the message as 03/10/2020.
    void setOrganizeDate(const QString& isoDate)
    {
        const long id = insert("comm_info", {{"Comm_name", "TEST COMMITTEE"}, {"comm_type_code", "PAC"},
                                             {"org_date", isoDate}});
        modGlobal::gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
        modGlobal::gCommitteeInfo->setID(id);
        ASSERT_TRUE(modGlobal::gCommitteeInfo->GetCommitteeInfo());
    }
};

TEST_F(MiscEntry, ADateTypedAsDigitsAndEnterReturnsTheDate)
{
    frmMiscEntry w;
    w.setWindowTitle("Effective Change Date");
    w.setEntryType(7);
    w.setEntryLabel("Date Effective");
    w.setDescription("Enter the date on which the changes take effect.");
    w.setEntryValue("06/15/2026");
    w.setMode(WindowMode::Add);
    const Result r = open(w, [&](frmMiscEntry& d) {
        EXPECT_EQ(d.windowTitle(), "Effective Change Date");
        EXPECT_EQ(drive::child<QLabel>(&d, "lblDesc")->text(), "Enter the date on which the changes take effect.");
        auto* label = drive::child<QLabel>(&d, "lblEntry");
        EXPECT_EQ(label->text(), "Date Effective");
        EXPECT_EQ(label->buddy(), entry(d));
        EXPECT_EQ(entry(d)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_TRUE(entry(d)->hasFocus());
        // Selected text is replaced by the first key typed, so "1203" does not run on after
        // 06/15/2026.
        EXPECT_EQ(entry(d)->selectedText(), "06/15/2026") << "the entry's text is selected";
        // The four digits are read as month 1, day 2 and year 03, which gives 01/02/2003 and not a
        // day in December.
        drive::type(entry(d), "1203");
        drive::pressKey(&d, Qt::Key_Return);
    });
    EXPECT_EQ(r.completed, "01/02/2003");
    EXPECT_EQ(r.completes, 1);
    EXPECT_EQ(r.cancels, 0);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    // Closed, the dialog forgets its texts and keeps its settings.
    EXPECT_EQ(w.EntryValue(), "");
    EXPECT_EQ(w.Description(), "");
    EXPECT_EQ(w.EntryLabel(), "");
    EXPECT_EQ(w.EntryType(), 7);
    EXPECT_EQ(long(w.Mode()), 1);
}

TEST_F(MiscEntry, AnEmptyEntryIsRefusedOnlyWhenRequired)
{
    frmMiscEntry w;
    EXPECT_EQ(w.windowTitle(), "Miscellaneous Entry Screen");
    w.setEntryType(6);
    w.setEntryLabel("Amount");
    w.setMode(WindowMode::Edit);
    // An optional entry may be left empty: OK completes with an empty string and shows no message.
    Result r = open(w, [&](frmMiscEntry& d) { drive::click(ok(d)); });
    EXPECT_EQ(r.completed, "");
    EXPECT_TRUE(boxes->shown.empty());

    // The label is set again because closing cleared it, and the message needs it for "A valid
    // Amount must be entered."
    w.setEntryLabel("Amount");
    w.setEntryRequired(true);
    r = open(w, [&](frmMiscEntry& d) {
        drive::type(entry(d), "abc");   // nothing of it is kept
        drive::click(ok(d));
        // A refused OK leaves the dialog open for another try, so the test cancels it to get out.
        EXPECT_TRUE(d.isVisible());
        drive::click(cancel(d));
    });
    EXPECT_EQ(r.completes, 0);
    EXPECT_EQ(r.cancels, 1);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Entry Information Validation");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].text, "The entry screen is missing a required field.\r\nA valid Amount must be entered.");
}

TEST_F(MiscEntry, ADateBeforeTheOrganisationDateIsRefused)
{
    setOrganizeDate("2020-03-10");
    // The organization date itself is accepted, the day before is refused, and an empty date
    // passes because the entry is not required.
    for (const auto& [typed, accepted] : std::vector<std::pair<QString, bool>>{
             {"03/10/2020", true}, {"3/9/2020", false}, {"", true}, {"12/31/2030", true}}) {
        boxes->clear();
        frmMiscEntry w;
        w.setEntryType(7);
        w.setEntryLabel("Date Effective");
        w.setMode(WindowMode::Add);
        const Result r = open(w, [&](frmMiscEntry& d) {
            entry(d)->clear();
            drive::type(entry(d), typed);
            drive::click(ok(d));
            if (d.isVisible())
                drive::click(cancel(d));
        });
        EXPECT_EQ(r.completes, accepted ? 1 : 0) << typed.toStdString();
        if (accepted)
            continue;
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].text,
                  "The entry screen is missing a required field.\r\n"
                  "The Date Effective date must be set to a date after the committee was organized.\r\n"
                  "Date Effective date of '03/09/2020' is before the organization date of '03/10/2020'.");
    }
}

TEST_F(MiscEntry, AmountsAreFormattedWhenTheBoxIsLeft)
{
    // The minus sign goes behind the dollar sign. A text with two points is no amount, so the box
    // is emptied.
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{
             {"1234.5", "$1,234.50"}, {"-1234.5", "$-1,234.50"}, {"1.2.3", ""}}) {
        frmMiscEntry w;
        w.setEntryType(6);
        w.setEntryLabel("Amount");
        w.setMode(WindowMode::Edit);
        const Result r = open(w, [&](frmMiscEntry& d) {
            drive::type(entry(d), typed);
            // Moving to Cancel takes the focus off the box without pressing the button, so the
            // formatting can be seen before OK closes the dialog.
            drive::leaveTo(cancel(d));
            EXPECT_EQ(entry(d)->text(), shown) << typed.toStdString();
            drive::click(ok(d));
        });
        EXPECT_EQ(r.completed, shown);
    }
    // A value given by the caller is shown as leaving the box would leave it.
    frmMiscEntry w;
    w.setEntryType(6);
    w.setEntryValue("2500");
    w.setMode(WindowMode::Edit);
    open(w, [&](frmMiscEntry& d) { EXPECT_EQ(entry(d)->text(), "$2,500.00"); });
}

TEST_F(MiscEntry, EntryKinds)
{
    struct Case {
        long type;
        long stored;
        QString typed;
        QString returned;
    };
    // Characters that a kind does not allow are dropped and the rest is kept: the quote in x"y and
    // the a in -12.5a vanish. Letters become capitals in text, and points will do as date
    // separators.
    const Case cases[] = {
        {0, 8, "  smith & co  ", "SMITH & CO"},   // 0 and 1 mean text; text is trimmed
        {1, 8, "x\"y", "XY"},
        {8, 8, "abc 12", "ABC 12"},
        {3, 3, "-12.5a ", "-12.5"},            // a signed number: digits, sign and point
        {7, 7, "1.2.2003", "01/02/2003"},
    };
    for (const Case& c : cases) {
        frmMiscEntry w;
        w.setEntryType(c.type);
        // Types 0 and 1 are turned into 8 by the setter, before the dialog is shown.
        EXPECT_EQ(w.EntryType(), c.stored);
        w.setEntryLabel("Value");
        w.setMode(WindowMode::Add);
        const Result r = open(w, [&](frmMiscEntry& d) {
            if (c.stored == 8) {
                EXPECT_EQ(entry(d)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            }
            drive::type(entry(d), c.typed);
            drive::click(ok(d));
        });
        EXPECT_EQ(r.completed, c.returned) << c.type;
    }
}

TEST_F(MiscEntry, ViewOnlyOffersCloseAlone)
{
    frmMiscEntry w;
    w.setEntryType(6);
    w.setEntryLabel("Amount");
    w.setEntryValue("10");
    w.setMode(WindowMode::ViewOnly);
    const Result r = open(w, [&](frmMiscEntry& d) {
        EXPECT_TRUE(ok(d)->isHidden());
        EXPECT_EQ(cancel(d)->text(), "&Close");
        EXPECT_FALSE(drive::child<QGroupBox>(&d, "grpEntry")->isEnabled());
        drive::type(entry(d), "99");
        // The typed 99 changes nothing, and the caller's 10 is formatted even though the entry
        // cannot be edited.
        EXPECT_EQ(entry(d)->text(), "$10.00");
        drive::pressKey(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter presses no hidden OK";
        // Close is the Cancel button under another caption, so it signals FormCancel.
        drive::click(cancel(d));
    });
    EXPECT_EQ(r.completes, 0);
    EXPECT_EQ(r.cancels, 1);
}

TEST_F(MiscEntry, EscAndTheCloseBoxCancel)
{
    frmMiscEntry w;
    w.setEntryType(8);
    w.setMode(WindowMode::Add);
    Result r = open(w, [&](frmMiscEntry& d) {
        drive::type(entry(d), "KEEP");
        drive::pressKey(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(r.cancels, 1);
    EXPECT_EQ(r.completes, 0);
    r = open(w, [&](frmMiscEntry& d) { drive::type(entry(d), "KEEP"); });   // then the close box
    EXPECT_EQ(r.cancels, 1);
    EXPECT_EQ(r.completes, 0);
}

TEST_F(MiscEntry, AnAmountTheBooksCanHoldIsShownAndStoredOneCentMoreIsRefusedWhereTyped)
{
    // The largest amount of the books, and one cent more.
    EXPECT_EQ(modControlFuns::FormatMoney("922,337,203,685,477.5807"), "$922,337,203,685,477.58");
    // The limit is the largest signed 64-bit integer, 9223372036854775807, read with four
    // decimals. One cent more cannot be held, and the result is empty rather than wrapped or cut
    // to the limit.
    EXPECT_EQ(modControlFuns::FormatMoney("922,337,203,685,477.5907"), "");

    struct Case {
        const char* typed;
        const char* inBox;    // what the box holds once typed
        const char* entry;    // what OK hands back
    };
    // A key is refused as soon as the text would pass the limit. After 922337203685477 one more
    // digit would make the amount about ten times too large, so the final 0 of the third case is
    // not taken.
    const Case cases[] = {
        {"922337203685477.5807", "922337203685477.5807", "$922,337,203,685,477.58"},
        // the 9 that would make .59 is refused as it is typed; what follows is typed on
        {"922337203685477.59", "922337203685477.5", "$922,337,203,685,477.50"},
        {"9223372036854770", "922337203685477", "$922,337,203,685,477.00"},
        {"-922337203685477.5807", "-922337203685477.5807", "$-922,337,203,685,477.58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmMiscEntry w;
        w.setEntryType(6);
        w.setEntryLabel("Amount");
        w.setMode(WindowMode::Add);
        QString inBox;
        const Result r = open(w, [&](frmMiscEntry& d) {
            drive::type(entry(d), c.typed);
            // Read before OK, since leaving the box formats the text and closing the dialog clears
            // it.
            inBox = entry(d)->text();
            drive::click(ok(d));
        });
        EXPECT_EQ(inBox, c.inBox);
        ASSERT_TRUE(r.completed);
        EXPECT_EQ(*r.completed, c.entry);
        // What the box shows is what a save stores: the text reads back as the books' amount.
        const auto stored = tw::Currency::parse(*r.completed);
        ASSERT_TRUE(stored);
        // Emptying the table leaves scalar one row to find, the one stored for this case.
        exec("DELETE FROM x_comm_name");
        exec("INSERT INTO x_comm_name (Committee_id, Name_ID, pre_software_rec_amount) VALUES (1, 1, ?)", {*stored});
        // The text handed back is already in whole cents, so .5807 is stored as .58 and formats to
        // the same text again.
        EXPECT_EQ(modControlFuns::FormatMoney(scalar("SELECT pre_software_rec_amount FROM x_comm_name").toCurrency().toString()),
                  c.entry);
    }

    // A pasted text beyond the range is refused whole.
    frmMiscEntry w;
    w.setEntryType(6);
    w.setMode(WindowMode::Add);
    QString afterPaste;
    open(w, [&](frmMiscEntry& d) {
        // 999999999999999 has 15 digits like the limit's whole part but is above 922337203685477.
        // Typing keeps the digits that still fit; a paste keeps none.
        drive::paste(entry(d), "999999999999999");
        afterPaste = entry(d)->text();
        drive::click(cancel(d));
    });
    EXPECT_EQ(afterPaste, "");
}

}
