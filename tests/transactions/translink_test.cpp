// The link picker as the receipt and expenditure windows open it: the kinds and their fixed type
// filters, a current link shown alone, Display with its dates and types, picking by click and
// arrow key, clearing, view-only mode, the details text, the receipt types offered, and what the
// treasurer sees when the books cannot be read.
#include "TransListFixture.h"
#include "frmTransLink.h"
#include "modLvwAPI.h"

#include <QLabel>
#include <QPlainTextEdit>

using drive::child;
using drive::click;
using twtest::dollars;

namespace {

// Drives the link picker as its callers do. A test books rows, takes a caller's properties from
// kindOf, and hands them to pick with a lambda that works the controls while the window is up; the
// returned Answer tells how it closed. The static helpers take the dialog as an argument because
// every pick opens a new one.
class TransLink : public twtest::TransListFixture {
protected:
    void SetUp() override
    {
        TransListFixture::SetUp();
        committee = addListCommittee();
        choose(committee);
    }

    // Counts instead of flags, so an event raised twice shows up. The IDs stay 0 unless
    // FormComplete arrives.
    struct Answer {
        int completes = 0, cancels = 0;
        long transID = 0, nameID = 0;
    };
    // Opens the picker through the registry with the caller's properties and drives it while shown.
    // A picker that never appears fails the test: the checks inside `drive` would never run.
    Answer pick(tw::WindowProperties props, const std::function<void(frmTransLink&)>& drive)
    {
        Answer a;
        int shown = 0;
        props.emplace_back("CommitteeID", qlonglong(committee));
        // Removes a handler that may already stand under this name, so that the one added next is
        // the one that runs.
        dialogs->handlers.erase("frmTransLink");
        dialogs->on("frmTransLink", [&](QDialog& d) {
            ++shown;
            drive::showActive(&d);
            // The parameter `drive` and the namespace `drive` share a name: before `::` the
            // compiler looks up the namespace, while this plain call runs the test's lambda. The
            // cast relies on the registered name always belonging to this window class.
            drive(static_cast<frmTransLink&>(d));
        });
        tw::windows().open("frmTransLink", props, nullptr,
                           {{"FormComplete",
                             [&a](const QVariantList& v) {
                                 ++a.completes;
                                 // value() gives an empty QVariant for a missing position, so a
                                 // short argument list reads as 0 and does not crash.
                                 a.transID = long(v.value(0).toLongLong());
                                 a.nameID = long(v.value(1).toLongLong());
                             }},
                            {"FormCancel", [&a](const QVariantList&) { ++a.cancels; }}});
        // The handler holds references to `shown` and `drive`, which end with this function, so it
        // must not stay registered.
        dialogs->handlers.erase("frmTransLink");
        EXPECT_EQ(shown, 1) << "the link picker did not appear";
        return a;
    }
    // The properties of each caller's type code.
    static tw::WindowProperties kindOf(const QString& caller, int mode = 1, long link = 0)
    {
        // Both IDs travel as qlonglong, the type the answer is read back with.
        tw::WindowProperties p{{"Mode", mode}, {"LinkID", qlonglong(link)}};
        if (caller == "RFND")
            p.insert(p.end(), {{"TransType", 2}, {"TransSubType", ""}});
        else if (caller == "FRLN")
            p.insert(p.end(), {{"TransType", 1}, {"TransSubType", "LOAN"}, {"TransSubType_Fixed", true}});
        else if (caller == "DEBT")
            p.insert(p.end(), {{"TransType", 3}, {"TransSubType", "TO"}, {"TransSubType_Fixed", true}});
        else if (caller == "GNS")
            p.insert(p.end(), {{"TransType", 6}});
        else if (caller == "LNRP")
            p.insert(p.end(), {{"TransType", 1}, {"TransSubType", "LOAN"}, {"TransSubType_Fixed", true}});
        return p;
    }

    static QTreeView* candidates(QDialog& d) { return child<QTreeView>(&d, "lvTransList"); }
    static QPushButton* button(QDialog& d, const char* name) { return child<QPushButton>(&d, QString::fromLatin1(name)); }
    static QLineEdit* box(QDialog& d, const char* name) { return child<QLineEdit>(&d, QString::fromLatin1(name)); }
    static QComboBox* typeList(QDialog& d) { return child<QComboBox>(&d, "cboType"); }
    static QString status(QDialog& d) { return child<QStatusBar>(&d, "sbTransLink")->currentMessage(); }
    static QString details(QDialog& d) { return child<QPlainTextEdit>(&d, "txtDisplay")->toPlainText(); }
    // The IDs listed, in the order shown.
    static QStringList ids(QDialog& d) { return drive::cells(candidates(d), 0); }
    // Finds the column by its header text, because the columns from the fifth on differ between
    // kinds. The header has to exist in the list shown; indexOf gives -1 for one that does not.
    static QString cellOf(QDialog& d, int row, const QString& header)
    {
        return drive::cell(candidates(d), row, int(drive::headers(candidates(d)).indexOf(header)));
    }
    static void display(QDialog& d) { click(button(d, "cmdDisplay")); }
    // Retypes both boxes, so nothing is left of an earlier filter. Two empty strings remove the
    // date bounds.
    static void dates(QDialog& d, const QString& from, const QString& to)
    {
        drive::retype(box(d, "txtDateStart"), from);
        drive::retype(box(d, "txtDateEnd"), to);
    }

    long committee = 0;
};

// Opens the picker as four callers do and checks the caption, type filter, columns and listed
// rows, first with reversed dates and then with none. Two odd property sets follow.
TEST_F(TransLink, EachCallerOpensItsKindWithItsFilter)
{
    const long ann = addPerson("ANN", "LEE");
    const long gen = receipt(committee, "GEN", dollars("100"), "2026-03-10", ann);
    const long loan = receipt(committee, "LOAN", dollars("5000"), "2026-03-20", ann);
    const long oper = expenditure(committee, "OPER", dollars("40"), "2026-03-11", ann);
    const long refund = expenditure(committee, "RFND", dollars("25"), "2026-03-12", ann);
    // Dated years before the other rows, like the fair below. Both must still be listed, as dates
    // do not filter these kinds.
    const long owedTo = debt(committee, "TO", dollars("300"), "2019-05-01", ann);
    // Owed by the committee, so the fixed type "TO" must keep it out of the debt list.
    debt(committee, "BY", dollars("700"), "2026-01-05", ann);
    const long fair = event(committee, "2006-04-18", "2006-04-19", {{"Description", "SPRING FAIR"}, {"Attendance", 120}});
    receipt(addListCommittee("ANOTHER COMMITTEE"), "LOAN", dollars("9"), "2026-03-20", ann);   // another committee's

    struct Case {
        QString caller, caption, typeShown;
        bool typeEnabled;
        // Reversed dates match no receipt or expenditure, so those two callers expect an empty
        // list here, while the debt and the event still appear.
        QStringList listed;   // with a From date after the To date
        // The first four columns are skipped, and just as many headers are compared as are given
        // here; the last column is checked apart.
        QStringList headersFrom4;
    };
    const std::vector<Case> cases{
        // The dates are ignored for debts and events, so the reversed dates list them all the same.
        {"DEBT", "Debts List", "DEBT OWED TO THE COMMITTEE", false, {QString::number(owedTo)},
         {"Type", "Begin Balance", "Amount Paid", "Amount Incurred", "End Balance", "Description"}},
        {"GNS", "Goods and Services List", "", false, {QString::number(fair)},
         {"Description", "Start Date", "End Date", "Attendance"}},
        {"FRLN", "Receipts List", "LOAN PROCEEDS", false, {}, {"Type", "Date", "Amount", "Payment", "Account Code"}},
        {"RFND", "Expenditures List", "All Types", true, {}, {"Type", "Date", "Amount", "Payment", "Account Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller.toStdString());
        const Answer a = pick(kindOf(c.caller), [&](frmTransLink& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            EXPECT_EQ(typeList(w)->isHidden(), c.caller == "GNS");
            EXPECT_EQ(child<QLabel>(&w, "lblTransList_0")->isHidden(), c.caller == "GNS");
            // For events the type list is hidden, so its text is not checked, though it must still
            // be disabled.
            if (c.caller != "GNS") {
                EXPECT_EQ(typeList(w)->currentText(), c.typeShown);
            }
            EXPECT_EQ(typeList(w)->isEnabled(), c.typeEnabled);
            EXPECT_EQ(drive::headers(candidates(w)).mid(4, c.headersFrom4.size()), c.headersFrom4);
            EXPECT_EQ(drive::headers(candidates(w)).last(), "IsUS");
            // A new link: nothing listed, nothing to confirm or clear.
            EXPECT_EQ(drive::rowCount(candidates(w)), 0);
            EXPECT_FALSE(button(w, "cmdOk")->isEnabled());
            EXPECT_FALSE(button(w, "cmdClear")->isEnabled());
            // From is a month after To.
            dates(w, "05/01/2026", "04/01/2026");
            display(w);
            EXPECT_EQ(ids(w), c.listed);
            // Without the reversed dates: the kind's rows of the filter, the committee's only.
            dates(w, "", "");
            display(w);
            QStringList all;
            if (c.caller == "FRLN")
                all = {QString::number(loan)};
            else if (c.caller == "RFND")
                all = {QString::number(oper), QString::number(refund)};
            else
                all = c.listed;
            EXPECT_EQ(ids(w), all);
            click(button(w, "cmdCancel"));
        });
        EXPECT_EQ(a.cancels, 1);
        EXPECT_EQ(a.completes, 0);
    }
    (void)gen;

    // A kind no caller sets offers nothing: no columns, nothing to display.
    pick({{"Mode", 1}, {"TransType", 5}}, [&](frmTransLink& w) {
        EXPECT_EQ(w.windowTitle(), "Link to Transaction");
        EXPECT_TRUE(drive::headers(candidates(w)).isEmpty());
        EXPECT_FALSE(button(w, "cmdDisplay")->isEnabled());
        click(button(w, "cmdCancel"));
    });
    // A type the list does not hold selects nothing and filters nothing, fixed or not.
    pick({{"Mode", 1}, {"TransType", 1}, {"TransSubType", "NONE"}, {"TransSubType_Fixed", true}}, [&](frmTransLink& w) {
        EXPECT_EQ(typeList(w)->currentIndex(), -1);
        display(w);
        // The GEN and the LOAN receipt: a fixed type that is unknown leaves all the committee's
        // receipts, but not the other committee's loan.
        EXPECT_EQ(drive::rowCount(candidates(w)), 2);
        click(button(w, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// Covers a caller that already holds a link: confirmed at once, confirmed after Display has
// replaced the list, pointing at no row, and opened for viewing only.
TEST_F(TransLink, ACurrentLinkIsListedAloneAndConfirmedWithItsName)
{
    const long ann = addPerson("ANN", "LEE");
    const long bank = addName("FIRST BANK OF ALDER");
    // A current loan beside the held one. It must be absent when the picker opens and be the one
    // row after Display.
    const long other = receipt(committee, "LOAN", dollars("900"), "2026-02-01", ann);
    const long loan = receipt(committee, "LOAN", dollars("5000"), "2026-03-20", bank);
    // Since expired and deleted: still the link the caller holds.
    exec("UPDATE receipts SET date_expire = '2026-04-01', date_deleted = '2026-04-01' WHERE unique_id = ?", {loan});

    Answer a = pick(kindOf("FRLN", 2, loan), [&](frmTransLink& w) {
        EXPECT_EQ(ids(w), QStringList{QString::number(loan)});
        EXPECT_EQ(cellOf(w, 0, "Name"), "FIRST BANK OF ALDER");
        EXPECT_EQ(drive::cells(candidates(w), 2), QStringList{"1"});
        // OK is enabled without a click because the held link already counts as the pick. The
        // details stay empty all the same until a row is clicked.
        EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
        EXPECT_TRUE(button(w, "cmdClear")->isEnabled());
        EXPECT_TRUE(details(w).isEmpty());
        EXPECT_EQ(status(w), "1 Item Found.");
        click(button(w, "cmdOk"));
    });
    EXPECT_EQ(a.completes, 1);
    EXPECT_EQ(a.cancels, 0);
    EXPECT_EQ(a.transID, loan);
    EXPECT_EQ(a.nameID, bank) << "confirming at once answers the link's own name";

    // Display lists what is current: the held link is gone, OK still returns it until a row is picked.
    a = pick(kindOf("FRLN", 2, loan), [&](frmTransLink& w) {
        display(w);
        EXPECT_EQ(ids(w), QStringList{QString::number(other)});
        EXPECT_EQ(modLvwAPI::SelectedRow(candidates(w)), 0) << "the first row is highlighted";
        EXPECT_EQ(w.LinkID(), loan) << "but not picked";
        // Returns the held loan and the bank's name ID, although the highlighted row is the other
        // loan: a highlight after Display does not change the pick.
        click(button(w, "cmdOk"));
    });
    EXPECT_EQ(a.transID, loan);
    EXPECT_EQ(a.nameID, bank);

    // A link whose row is gone: nothing to list or confirm.
    pick(kindOf("FRLN", 2, 999999), [&](frmTransLink& w) {
        EXPECT_EQ(drive::rowCount(candidates(w)), 0);
        EXPECT_FALSE(button(w, "cmdOk")->isEnabled());
        EXPECT_FALSE(button(w, "cmdClear")->isEnabled());
        EXPECT_EQ(status(w), "0 Items Found.");
        click(button(w, "cmdCancel"));
    });

    // Only looked at: no Display, no OK or Clear, "&Close"; a double click confirms nothing, and
    // every way out answers FormCancel.
    for (bool closeBox : {false, true}) {
        a = pick(kindOf("FRLN", 3, loan), [&](frmTransLink& w) {
            EXPECT_FALSE(button(w, "cmdDisplay")->isEnabled());
            EXPECT_TRUE(button(w, "cmdOk")->isHidden());
            EXPECT_TRUE(button(w, "cmdClear")->isHidden());
            EXPECT_EQ(button(w, "cmdCancel")->text(), "&Close");
            drive::type(box(w, "txtDateStart"), "01/01/2026");
            EXPECT_EQ(box(w, "txtDateStart")->text(), "01/01/2026") << "the filters still take input";
            drive::doubleClickRow(candidates(w), 0);
            // Still being visible is the proof here: in the other modes a double click confirms
            // the row and closes the picker.
            EXPECT_TRUE(w.isVisible()) << "a double click closed a view-only picker";
            if (closeBox)
                w.close();
            else
                click(button(w, "cmdCancel"));
        });
        EXPECT_EQ(a.completes, 0);
        EXPECT_EQ(a.cancels, 1);
    }
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// One picker is taken through a whole session, and its state carries over from step to step: the
// pick made by clicking must survive later Displays until Clear drops it. A second picker then
// confirms by double click.
TEST_F(TransLink, DisplayThenAClickOrAnArrowKeyPicksAndClearPicksNothing)
{
    const long ann = addPerson("ANN", "LEE"), tom = addPerson("TOM", "TELLER");
    const long first = expenditure(committee, "OPER", dollars("10"), "2026-03-01", ann);
    // The time of day shows that the To bound covers its whole day: compared as a bare date, 14:30
    // on 03-10 would fall after it.
    const long onTo = expenditure(committee, "OPER", dollars("20"), "2026-03-10 14:30:00", tom);
    // One day after the To date used below, so it must drop out of the three rows listed there.
    expenditure(committee, "OPER", dollars("30"), "2026-03-11", ann);
    const long paper = expenditure(committee, "RFND", dollars("40"), "2026-03-05");   // no name row

    Answer a = pick(kindOf("RFND"), [&](frmTransLink& w) {
        // From after To: nothing, and the buttons stay as they were.
        dates(w, "03/11/2026", "03/01/2026");
        display(w);
        EXPECT_EQ(status(w), "0 Items Found.");
        EXPECT_FALSE(button(w, "cmdOk")->isEnabled());

        // The bounds are days: the From day and the To day (a time of day on it too) are in.
        dates(w, "3/1/2026", "03-10-2026");
        display(w);
        EXPECT_EQ(box(w, "txtDateStart")->text(), "03/01/2026");
        EXPECT_EQ(box(w, "txtDateEnd")->text(), "03/10/2026");
        // Not in date order: the row of 03-05 comes after the one of 03-10. The clicks and arrow
        // keys below rely on this order, with onTo in row 1 and paper in row 2.
        EXPECT_EQ(ids(w), QStringList({QString::number(first), QString::number(onTo), QString::number(paper)}));
        EXPECT_EQ(status(w), "3 Items Found.");
        EXPECT_EQ(w.LinkID(), 0);
        EXPECT_FALSE(button(w, "cmdOk")->isEnabled()) << "nothing is picked by a highlight";

        drive::clickRow(candidates(w), 1);
        EXPECT_EQ(w.LinkID(), onTo);
        EXPECT_EQ(w.PickedNameID(), tom);
        EXPECT_TRUE(button(w, "cmdOk")->isEnabled());
        EXPECT_TRUE(details(w).startsWith("TOM TELLER\n")) << details(w).toStdString();
        // The arrow key moves the pick as well as the highlight. The name ID must fall back to 0
        // and not keep the one of the row before.
        drive::arrowKey(candidates(w), Qt::Key_Down);
        EXPECT_EQ(w.LinkID(), paper);
        EXPECT_EQ(w.PickedNameID(), 0) << "a row without a name row has no name";
        drive::arrowKey(candidates(w), Qt::Key_Up);
        EXPECT_EQ(w.LinkID(), onTo);

        // One row: "1 Item Found.", highlighted, the pick unchanged; a date filter with no match
        // keeps the buttons.
        dates(w, "03/10/2026", "03/10/2026");
        display(w);
        EXPECT_EQ(status(w), "1 Item Found.");
        EXPECT_EQ(modLvwAPI::SelectedRow(candidates(w)), 0);
        // Display highlights the row but does not pick it; the ID is the same only because this
        // row was picked earlier.
        EXPECT_EQ(w.LinkID(), onTo);
        dates(w, "01/01/2020", "01/02/2020");
        display(w);
        EXPECT_EQ(status(w), "0 Items Found.");
        // The list is empty, yet a pick is still held, so OK can still confirm it.
        EXPECT_TRUE(button(w, "cmdOk")->isEnabled());

        // The type filter: a type's entry, then back to every type.
        drive::choose(typeList(w), "REFUND");
        EXPECT_EQ(w.TransSubType(), "RFND");
        // The dates of 2020 are still in the boxes and would hide every row, so they are cleared
        // before the type filter is tried.
        dates(w, "", "");
        display(w);
        EXPECT_EQ(ids(w), QStringList{QString::number(paper)});
        drive::choose(typeList(w), "All Types");
        EXPECT_EQ(w.TransSubType(), "");
        display(w);
        EXPECT_EQ(drive::rowCount(candidates(w)), 4);

        // Clear drops the list, the pick, the details and the status text together, and OK is
        // disabled again because nothing is held.
        click(button(w, "cmdClear"));
        EXPECT_EQ(drive::rowCount(candidates(w)), 0);
        EXPECT_EQ(w.LinkID(), 0);
        EXPECT_TRUE(details(w).isEmpty());
        EXPECT_TRUE(status(w).isEmpty());
        EXPECT_FALSE(button(w, "cmdOk")->isEnabled());
        click(button(w, "cmdCancel"));
    });
    EXPECT_EQ(a.completes, 0);
    EXPECT_EQ(a.cancels, 1) << "Clear then Cancel leaves the caller's link alone";

    // A double click on a row picks and confirms it.
    a = pick(kindOf("RFND"), [&](frmTransLink& w) {
        display(w);
        // The row is found by its ID, so this step does not depend on the list order. The double
        // click needs no earlier click: it picks and confirms in one go.
        drive::doubleClickRow(candidates(w), drive::rowOf(candidates(w), 0, QString::number(first)));
    });
    EXPECT_EQ(a.completes, 1);
    EXPECT_EQ(a.transID, first);
    EXPECT_EQ(a.nameID, ann);
}

// Books one row for each shape the details text can take, opens the picker with that row as the
// current link, clicks it and compares the whole text line by line.
TEST_F(TransLink, TheDetailsOfThePickedRow)
{
    const Cols us{{"m_is_us", true}, {"m_address1", "12 MAIN ST"}, {"m_address2", "SUITE 4"}, {"m_city", "ALDER"},
                  {"m_state", "QV"}, {"m_zip", "12345"}, {"m_zip_plus_4", "6789"}};
    const long ann = addPerson("ANN", "LEE", us);
    // The suffix code is "*" with its text in suffix_desc, and that text, "ESQ", is what the name
    // line must end with.
    const long bare = addPerson("JOAN", "TELLER", {{"suffix_code", "*"}, {"suffix_desc", "ESQ"}});
    // The state is filled in although the address is foreign, to show that it is left out. The
    // postal code sits in m_address3.
    const long abroad = addName("MAPLE TRADING", true,
                                {{"m_is_us", false}, {"m_address1", "1 KING ST"}, {"m_city", "OTTAWA"},
                                 {"m_country", "CANADA"}, {"m_address3", "K1A 0B1"}, {"m_state", "ON"}});
    struct Case {
        const char* what;
        QString caller;
        std::function<long()> row;
        // The complete text split at line breaks, so a missing or extra line fails. Spaces count
        // too, such as the one that opens the city line and the one before its comma; an empty
        // string stands for a line that is kept but blank.
        QStringList lines;
    };
    const std::vector<Case> cases{
        {"a US name with ZIP+4", "RFND",
         [&] { return expenditure(committee, "OPER", dollars("500"), "2026-03-10", ann); },
         {"ANN LEE", "12 MAIN ST SUITE 4", " ALDER , QV 12345-6789", "Type: OPERATING EXPENDITURE", "Date: 03/10/2026",
          "Amount: $500.00"}},
        {"a type the list does not hold keeps its empty line", "FRLN",
         [&] { return receipt(committee, "ADSP", dollars("7.5"), "2026-03-11", ann); },
         {"ANN LEE", "12 MAIN ST SUITE 4", " ALDER , QV 12345-6789", "", "Date: 03/11/2026", "Amount: $7.50"}},
        {"a name without an address", "RFND",
         [&] { return expenditure(committee, "OPER", dollars("-20"), "2026-03-12", bare); },
         {"JOAN TELLER ESQ", "", "Type: OPERATING EXPENDITURE", "Date: 03/12/2026", "Amount: $-20.00"}},
        {"a foreign address", "RFND",
         [&] { return expenditure(committee, "OPER", dollars("1"), "2026-03-13", abroad); },
         {"MAPLE TRADING", "1 KING ST", " OTTAWA CANADA K1A 0B1", "Type: OPERATING EXPENDITURE", "Date: 03/13/2026",
          "Amount: $1.00"}},
        {"no name row", "RFND", [&] { return expenditure(committee, "OPER", dollars("2"), "2026-03-14"); },
         {"Type: OPERATING EXPENDITURE", "Date: 03/14/2026", "Amount: $2.00"}},
        {"a debt", "DEBT",
         [&] {
             // The amounts add up: 300 + 25 incurred - 50 paid = 275. All four must appear, each
             // on its own line.
             return debt(committee, "TO", dollars("300"), "2026-01-05", ann,
                         {{"amount_paid", dollars("50")}, {"amount_incurred", dollars("25")}, {"End_balance", dollars("275")},
                          {"Description", "PRINTING"}});
         },
         {"ANN LEE", "12 MAIN ST SUITE 4", " ALDER , QV 12345-6789", "Type: DEBT OWED TO THE COMMITTEE",
          "Begin Balance: $300.00", "Amount Paid: $50.00", "Amount Incurred: $25.00", "End Balance: $275.00"}},
        {"an event", "GNS",
         [&] {
             return event(committee, "2006-04-18", "2006-04-19",
                          {{"Name_ID", abroad}, {"Description", "SPRING FAIR"}, {"Attendance", 120}});
         },
         {"MAPLE TRADING", "1 KING ST", " OTTAWA CANADA K1A 0B1", "Description: SPRING FAIR", "From: 04/18/2006",
          "To: 04/19/2006", "Attendance: 120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long id = c.row();
        // Mode 2 lists the held row alone, so row 0 is always the one just booked. This holds even
        // for the ADSP receipt, which is opened by a caller whose fixed type is LOAN.
        pick(kindOf(c.caller, 2, id), [&](frmTransLink& w) {
            drive::clickRow(candidates(w), 0);
            EXPECT_EQ(details(w).split('\n'), c.lines);
            click(button(w, "cmdCancel"));
        });
    }
    // The list's own cells of the foreign address.
    pick(kindOf("RFND"), [&](frmTransLink& w) {
        display(w);
        const int row = drive::rowOf(candidates(w), 3, "MAPLE TRADING");
        ASSERT_GE(row, 0);
        // Empty although the name has "ON" as its state. The postal cell next to it joins the
        // country and m_address3.
        EXPECT_EQ(cellOf(w, row, "State"), "");
        EXPECT_EQ(cellOf(w, row, "Postal Code"), "CANADA K1A 0B1");
        EXPECT_EQ(cellOf(w, row, "IsUS"), "False");
        // Looks for the empty name, which is the expenditure booked without one. Its IsUS cell
        // must be blank and not "False", so a missing name differs from a foreign one.
        const int plain = drive::rowOf(candidates(w), 3, "");
        ASSERT_GE(plain, 0);
        EXPECT_EQ(cellOf(w, plain, "IsUS"), "");
        click(button(w, "cmdCancel"));
    });
}

// Checks which receipt types the picker offers and what the Type column shows for those it does
// not, first for the committee as made and then as a PAC with a parent entity.
TEST_F(TransLink, TheReceiptTypesOfferedAndShown)
{
    // One type that has expired, and one without an expiry date whose description is NULL. "Desc"
    // is quoted because DESC is an SQL keyword.
    exec("INSERT INTO lk_receipt_type (Code, \"Desc\", Sequence, effective_date, expire_date) VALUES "
         "('OLDT', 'AN OLD TYPE', 20, '1990-01-01', '2020-01-01'), ('NODS', NULL, 21, '1990-01-01', NULL)");
    const long ann = addPerson("ANN", "LEE");
    const long support = receipt(committee, "ADSP", dollars("10"), "2026-03-01", ann);
    const long odd = receipt(committee, "NODS", dollars("11"), "2026-03-02", ann);
    // An empty tw::Value replaces the type code, which gives a receipt without any type.
    const long blank = receipt(committee, "GEN", dollars("12"), "2026-03-03", ann, {{"type_code", tw::Value()}});
    // Looks the row up by ID, so the checks below do not depend on the list order.
    auto typeOf = [&](QDialog& w, long id) { return cellOf(w, drive::rowOf(candidates(w), 0, QString::number(id)), "Type"); };

    pick({{"Mode", 1}, {"TransType", 1}, {"TransSubType", ""}}, [&](frmTransLink& w) {
        const QStringList offered = drive::items(typeList(w));
        EXPECT_EQ(offered.first(), "All Types");
        EXPECT_TRUE(offered.contains("(unknown description) ref code: NODS"));
        EXPECT_FALSE(offered.contains("AN OLD TYPE")) << "an expired type is never offered";
        EXPECT_FALSE(offered.contains("ADMINISTRATIVE SUPPORT")) << "PAC-only types are for a PAC with a parent entity";
        display(w);
        // Three different fallbacks: a type that is not offered leaves the cell blank, a type
        // without a description shows its code, and a row without a type shows "All".
        EXPECT_EQ(typeOf(w, support), "");
        EXPECT_EQ(typeOf(w, odd), "NODS");
        EXPECT_EQ(typeOf(w, blank), "All");
        click(button(w, "cmdCancel"));
    });

    // A PAC with a parent entity is offered the PAC-only types.
    addOfficerRow(committee, "ORG", addName("ALDER UNION LOCAL 7"), {{"is_parent_entity", true}});
    exec("UPDATE comm_info SET comm_type_code = 'PAC', pac_type_code = 'PE' WHERE unique_id = ?", {committee});
    // Chosen again after the officer row and the UPDATE, so that gCommitteeInfo reflects them. The
    // assertion below stops the test here if it does not.
    choose(committee);
    ASSERT_TRUE(modGlobal::gCommitteeInfo->IsParentEntityPAC());
    pick({{"Mode", 1}, {"TransType", 1}, {"TransSubType", "ADSP"}}, [&](frmTransLink& w) {
        EXPECT_EQ(typeList(w)->currentText(), "ADMINISTRATIVE SUPPORT");
        display(w);
        // Now that the type is offered, passing it selects its entry and filters the list, and the
        // same receipt shows its description where the cell was blank before.
        EXPECT_EQ(ids(w), QStringList{QString::number(support)});
        EXPECT_EQ(typeOf(w, support), "ADMINISTRATIVE SUPPORT");
        click(button(w, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
}

// Makes reads fail by renaming tables, once before the picker opens and once while it is open. The
// names are put back so that later steps work on whole books.
TEST_F(TransLink, BooksThatCannotBeReadAreSaidSo)
{
    const long owed = debt(committee, "TO", dollars("300"), "2026-01-05");
    // The type list cannot be read: its box, no columns, nothing to display or confirm, even with
    // the link held.
    exec("ALTER TABLE lk_debt_type RENAME TO lk_debt_type_gone");
    Answer a = pick(kindOf("DEBT", 2, owed), [&](frmTransLink& w) {
        // Checked before anything is clicked: the box must have come up while the picker was
        // opening.
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        // Matches just the start, up to the line break; the text after it is left open.
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving lookup data.\r\n"));
        EXPECT_EQ(w.windowTitle(), "Link to Transaction");
        EXPECT_TRUE(drive::headers(candidates(w)).isEmpty());
        EXPECT_FALSE(button(w, "cmdDisplay")->isEnabled());
        // Disabled although the caller passed a link to a debt that exists: without the type list
        // the picker does not get as far as showing it.
        EXPECT_FALSE(button(w, "cmdOk")->isEnabled());
        click(button(w, "cmdCancel"));
    });
    EXPECT_EQ(a.cancels, 1);
    exec("ALTER TABLE lk_debt_type_gone RENAME TO lk_debt_type");

    // The candidates cannot be read: the box, and nothing half listed.
    boxes->clear();
    pick(kindOf("DEBT"), [&](frmTransLink& w) {
        // Renamed after the picker has opened, so its type list and columns load normally and the
        // query behind Display is what fails.
        exec("ALTER TABLE debts RENAME TO debts_gone");
        display(w);
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving transaction list.\r\n"));
        EXPECT_EQ(drive::rowCount(candidates(w)), 0);
        EXPECT_EQ(status(w), "0 Items Found.");
        // With the table back, the same picker must list the debt on the next Display: an earlier
        // failure must not leave it unusable.
        exec("ALTER TABLE debts_gone RENAME TO debts");
        display(w);
        EXPECT_EQ(drive::rowCount(candidates(w)), 1);
        click(button(w, "cmdCancel"));
    });
}

}
