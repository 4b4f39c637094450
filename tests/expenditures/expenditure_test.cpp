// The expenditure window as the expenditures list opens it: what opening writes and reads, the
// display of a stored expenditure, the lists the committee is offered and the purpose check list,
// the layout of each type, form of payment and mode, and the validation box.
#include "ExpenditureFixture.h"

using namespace twtest;
using drive::click;

namespace {

// Opens the expenditure window as the list does and compares what it shows, hides, asks for and
// stores. The fixture's openNewExpenditure and openExpenditure run a callback on the open window,
// and the callback closes it by Cancel or by a save that succeeds. committeeIs changes only the
// columns it is given, so what one step sets stays in force for the next until it is set back.
// Boxes collect in boxes->shown and are cleared before a click whose box is to be counted.
class Expenditures : public ExpenditureFixture {};

// ---------------------------------------------------------------- opening

TEST_F(Expenditures, ANewExpenditureStartsWithTheCommitteesDefaultTypeAndNoPayee)
{
    // committee holds the columns changed for the case; type is what the list passes, empty when
    // it has no filter; expected is the type the window should start with.
    struct Case {
        const char* what;
        Cols committee;
        const char* type;   // what the list passes
        const char* expected;
    };
    // With no type passed, the committee decides: level "F" gives CCPC, the types IXE and 527 give
    // IEXP, and PTY gives OPER. In the last case the same PTY committee is opened with RFND, and
    // the type passed wins over the default.
    const Case cases[] = {
        {"a federal committee", {{"comm_level_code", "F"}}, "", "CCPC"},
        {"an independent-expenditure committee", {{"comm_type_code", "IXE"}}, "", "IEXP"},
        {"a 527 committee", {{"comm_type_code", "527"}}, "", "IEXP"},
        {"any other", {{"comm_type_code", "PTY"}}, "", "OPER"},
        {"the list's type filter", {{"comm_type_code", "PTY"}}, "RFND", "RFND"},
    };
    // The highest key before the loop. The key in each pass must lie above it, which shows that
    // the window has one before anything is saved.
    const long before = lastKey("expenditures");
    for (const Case& c : cases) {
        committeeIs(c.committee);
        long key = 0;
        openNewExpenditure(c.type, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Expenditure Information");
            EXPECT_EQ(exp(d).ExpenditureType(), c.expected) << c.what;
            // The printer is passed as the list's current name in the last argument, yet the
            // window must start without a payee.
            EXPECT_LT(exp(d).NameID(), 1) << c.what << ": the list's name is not taken";
            EXPECT_EQ(list(d, "cboAccount")->currentText(), kChecking) << c.what << ": the only account";
            // Copied out because the window is gone when the key is compared.
            key = exp(d).ExpenditureID();
            click(button(d, "cmdCancel"));
        }, printer);
        EXPECT_GT(key, before) << c.what << ": a new expenditure has a key of its own";
        // The cases set one column each. Without this the federal level of the first case would
        // still hold in the second and decide its type.
        committeeIs({{"comm_level_code", "S"}, {"comm_type_code", "PTY"}});
    }
    EXPECT_EQ(count("expenditures"), 0) << "opening and cancelling writes nothing";
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

TEST_F(Expenditures, AnEndedOrNamelessExpenditureIsOnlyLookedAtAndAnUnbegunOneCloses)
{
    // One row with two traits: a deletion date, which turns the edit asked for into a view, and no
    // name, which must not keep the type and the coordinated party from being read.
    const long deleted = storedExpenditure({{"type_code", "CPE"}, {"coord_party_id", printer}, {"Name_ID", Value()},
                                            {"date_deleted", "2026-01-01"}});
    openExpenditure(deleted, 2, [&](QDialog& d) {
        // Mode 2 was asked for and mode 3 results. The window lowers it by itself, so callers may
        // not rely on the mode they passed.
        EXPECT_EQ(int(exp(d).Mode()), 3);
        for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh"})
            EXPECT_FALSE(shown(d, b)) << b;
        EXPECT_EQ(exp(d).NameID(), 0);
        EXPECT_EQ(exp(d).ExpenditureType(), "CPE") << "a row without a name still takes its type";
        EXPECT_EQ(exp(d).CoordPartyID(), printer);
        EXPECT_TRUE(box(d, "txtAmount")->isEnabled()) << "a viewed expenditure's fields stay typeable";
        click(button(d, "cmdCancel"));
    });
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();

    // With the table renamed, the window cannot make or read the row of a new expenditure. This
    // comes last in the test because the table is not put back.
    exec("ALTER TABLE expenditures RENAME TO expenditures_gone");
    // The callback must never run: a window that cannot get its row reports the error and closes
    // before it is shown.
    const Opened r = openNewExpenditure("OPER", [](QDialog&) { ADD_FAILURE() << "the window showed without a row"; });
    EXPECT_EQ(r.shown, 0);
    ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving expenditure information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmExpenditure.GetExpenditureData]"));
}

TEST_F(Expenditures, CandidatesEnteredUnderANewExpenditureGoWhenItIsCancelled)
{
    // A committee of this type starts with an independent expenditure, the type whose cmdMisc
    // button opens the candidate list.
    committeeIs({{"comm_type_code", "IXE"}});
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the list closed by its close box" : "the list closed by its button");
        // Registered anew in each pass. The function stands in for the list and runs when the
        // window opens it, so the expectations on type, mode and selection check what the window
        // passes.
        FakeItemList::Register(*dialogs, [&](FakeItemList& l) {
            EXPECT_EQ(l.itemType, 10);
            EXPECT_EQ(l.mode, 2);
            EXPECT_FALSE(l.isSelectable);
            candidateItem(l.linkID, "100");
            candidateItem(l.linkID, "50");
            // FormComplete is what the list's button sends; 15000 is 100 + 50 in cents and 2 the
            // number of rows. Closed by its close box the list sends nothing, and the window must
            // find the rows by itself.
            if (!closeBox)
                emit l.FormComplete(15000, 2);
        });
        openNewExpenditure("", [&](QDialog& d) {
            click(button(d, "cmdMisc"));
            // The rows are in the table before the expenditure is saved, so the cancel really has
            // something to remove.
            EXPECT_EQ(count("expenditure_items"), 2);
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(count("expenditure_items"), 0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// A stored expenditure of an independent-expenditure committee that is not an independent
// expenditure (kept from before the committee was one) is chosen as one in its window and given a
// candidate through its list, then left with Cancel: it stays what it was, with no candidate. A
// stored independent expenditure keeps the candidate its list wrote, as it keeps those it had.
TEST_F(Expenditures, CandidatesWrittenForATypeTheExpenditureIsNotKeptWithGoAtCancel)
{
    // The window offers the independent type to this committee, which the test needs in order to
    // choose it for a row stored as something else.
    committeeIs({{"comm_type_code", "IXE"}});
    struct Case {
        const char* what;
        const char* stored;
        long left;   // the candidates under it afterwards
    };
    // Each expenditure has one candidate from before and gets one through the list. Stored as OPER
    // it loses the new one and keeps 1; stored as IEXP it keeps both, 2.
    const Case cases[] = {{"an operating expenditure", "OPER", 1}, {"an independent expenditure", "IEXP", 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const long id = storedExpenditure({{"type_code", k.stored}});
        candidateItem(id, "25");   // from before: stays
        FakeItemList::Register(*dialogs, [&](FakeItemList& l) {
            EXPECT_EQ(l.linkID, id);
            candidateItem(l.linkID, "100");
            emit l.FormComplete(10000, 2);
        });
        openExpenditure(id, 2, [&](QDialog& d) {
            // Changes the type on the screen only. The stored type stays in the row, and that is
            // the one that decides at Cancel whether the new candidate may remain.
            chooseType(d, "INDEPENDENT EXPENDITURE");
            click(button(d, "cmdMisc"));
            // Both candidates are there while the window is open, so the difference found
            // afterwards was made by the cancel.
            EXPECT_EQ(count("expenditure_items", "expenditure_id = ?", {id}), 2);
            click(button(d, "cmdCancel"));
        });
        EXPECT_EQ(expColumn(id, "type_code").text(), k.stored);
        // A discard that removed everything under the key would leave 0 here and lose the
        // candidate of 25 that was there before the window opened.
        EXPECT_EQ(count("expenditure_items", "expenditure_id = ?", {id}), k.left);
    }
    EXPECT_TRUE(boxes->shown.empty()) << shownBoxes().toStdString();
}

// ---------------------------------------------------------------- display

TEST_F(Expenditures, AStoredExpenditureShowsWhatItsRowHolds)
{
    // The description is inserted in lower case so that the capitals expected in the window show a
    // conversion and not just a copy.
    exec("INSERT INTO lk_declaration_type (Code, \"Desc\", Sequence, effective_date) VALUES ('SPT', 'support', 3, '1990-01-01')");
    const long independent = storedExpenditure({{"type_code", "IEXP"}, {"trans_date", "2008-03-15"}, {"Amount", dollars("-25")},
                                                {"Communication_date", "2008-03-01"}, {"declare_code", "SPT"},
                                                {"candidate_full_name", "JO PARK"}, {"office_sought", "MAYOR"}});
    openExpenditure(independent, 2, [&](QDialog& d) {
        // The one stored date fills both the ordinary date box and the disbursement box, although
        // a given type shows only one of them.
        EXPECT_EQ(box(d, "txtDate")->text(), "03/15/2008");
        EXPECT_EQ(box(d, "txtDisbursementDate")->text(), "03/15/2008");
        EXPECT_EQ(box(d, "txtCommunicationDate")->text(), "03/01/2008");
        // The minus sign stands after the dollar sign, the form in which a negative amount is
        // displayed.
        EXPECT_EQ(box(d, "txtAmount")->text(), "$-25.00");
        EXPECT_EQ(exp(d).DeclareDesc(), "SUPPORT");
        EXPECT_TRUE(summary(d).startsWith("Name: JO PARK\nOffice: MAYOR\nDeclaration: SUPPORT\n")) << summary(d).toStdString();
        click(button(d, "cmdCancel"));
    });
    // The interest payment and the operating expenditure store the same link, 42. Only the first
    // takes it up; for the second the window reads 0, so the type decides whether the column
    // counts.
    const long interest = storedExpenditure({{"type_code", "INTR"}, {"receipt_link", 42}});
    const long operating = storedExpenditure({{"receipt_link", 42}});
    openExpenditure(interest, 2, [&](QDialog& d) {
        EXPECT_EQ(exp(d).LinkID(), 42);
        // Refresh brings the stored amount back over an edit.
        drive::retype(box(d, "txtAmount"), "75");
        // The amount is put into money form when its box is left, so the edit shows as $75.00
        // before Refresh replaces it with the stored $100.00.
        drive::leaveTo(box(d, "txtPaymentNumber"));
        EXPECT_EQ(box(d, "txtAmount")->text(), "$75.00");
        click(button(d, "cmdRefresh"));
        EXPECT_EQ(box(d, "txtAmount")->text(), "$100.00");
        click(button(d, "cmdCancel"));
    });
    openExpenditure(operating, 2, [&](QDialog& d) {
        EXPECT_EQ(exp(d).LinkID(), 0) << "an operating expenditure takes no link";
        EXPECT_EQ(list(d, "cboFormOfPayment")->currentText(), "CHECK");
        // The three limits on typed text: 20 characters for the payment number and 255 each for
        // description and purpose.
        EXPECT_EQ(box(d, "txtPaymentNumber")->maxLength(), 20);
        EXPECT_EQ(box(d, "txtDescription")->maxLength(), 255);
        EXPECT_EQ(box(d, "txtPurpose")->maxLength(), 255);
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- lists

TEST_F(Expenditures, TheListsOfferWhatTheCommitteeAndTheTypeMayUse)
{
    // A purpose without a description, which must not be offered even to the interest payment that
    // is otherwise given the full set.
    exec("INSERT INTO lk_purpose_type (Code, \"Desc\", Sequence, effective_date) VALUES ('Z', '', 18, '1990-01-01')");
    // Makes the in-kind form known to the lookup table. It must still be absent from the form of
    // payment list, because it is set by choosing a gift.
    exec("INSERT INTO lk_payment_form (Code, \"Desc\", Sequence, effective_date) VALUES ('KND', 'IN-KIND', 7, '1990-01-01')");
    struct Case {
        const char* what;
        Cols committee;
        const char* type;
        QStringList types;      // empty: not looked at
        QStringList purposes;   // the refilled list
    };
    // The general group leaves out L, M, N and P, which belong to refunds. O is in both groups, so
    // it also appears in the refund's list.
    const QStringList general{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "O", "Q"};
    // The 527 committee is offered the independent expenditure alone, while the federal one is
    // offered the other eight types without it. An empty list in a case means that the check is
    // skipped, not that the window's list should be empty.
    const Case cases[] = {
        {"an operating expenditure", {{"comm_type_code", "PTY"}}, "OPER",
         {"OPERATING EXPENDITURE", "CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE", "COORDINATED PARTY EXPENDITURE",
          "NON-MONETARY GIFT", "LOAN REPAYMENT", "INTEREST PAYMENT ON A LOAN", "REFUND", "DEBT PAYMENT",
          "INDEPENDENT EXPENDITURE"},
         general},
        {"a refund", {{"comm_type_code", "PTY"}}, "RFND", {}, {"L", "M", "N", "O", "P"}},
        {"an interest payment (every purpose but the one without a description)", {{"comm_type_code", "PTY"}}, "INTR", {},
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"}},
        {"a 527 committee", {{"comm_type_code", "527"}}, "", {"INDEPENDENT EXPENDITURE"}, {}},
        {"a federal committee", {{"comm_level_code", "F"}}, "",
         {"OPERATING EXPENDITURE", "CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE", "COORDINATED PARTY EXPENDITURE",
          "NON-MONETARY GIFT", "LOAN REPAYMENT", "INTEREST PAYMENT ON A LOAN", "REFUND", "DEBT PAYMENT"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        committeeIs(c.committee);
        openNewExpenditure(c.type, [&](QDialog& d) {
            EXPECT_EQ(drive::items(list(d, "cboFormOfPayment")),
                      (QStringList{"CHECK", "MONEY ORDER", "CASH", "ELECTRONIC FUNDS TRANSFER", "OTHER"}));
            EXPECT_EQ(drive::items(list(d, "cboGiftType")),
                      (QStringList{"CONTRIBUTION TO A CANDIDATE OR POLITICAL COMMITTEE", "COORDINATED PARTY EXPENDITURE"}));
            if (!c.types.isEmpty()) {
                EXPECT_EQ(drive::items(list(d, "cboType")), c.types);
            }
            if (!c.purposes.isEmpty()) {
                // Sorted before the comparison, so this test pins down which codes are offered and
                // leaves their order on the screen open.
                QStringList sorted = purposeCodes(d);
                sorted.sort();
                EXPECT_EQ(sorted, c.purposes);
                // An item's text starts with its one-letter code and " - ", four characters in
                // all, such as "A - ".
                EXPECT_EQ(purposes(d)->topLevelItem(0)->text(0).left(4), purposeCodes(d).value(0) + " - ");
            }
            click(button(d, "cmdCancel"));
        });
        // Level and type are both set back, since the next case changes only one of them.
        committeeIs({{"comm_level_code", "S"}, {"comm_type_code", "PTY"}});
    }
}

TEST_F(Expenditures, ThePurposeIsTextBefore2007AndAtTheFederalLevelAndTickedCodesFromThen)
{
    struct Case {
        const char* what;
        const char* level;
        const char* date;
        bool list;
    };
    // The change falls between 31 December 2006 and 1 January 2007. Without a date the window
    // shows the list, and at the federal level it shows the text box even for 2010.
    const Case cases[] = {
        {"the last day of 2006", "S", "12/31/2006", false},
        {"the first day of 2007", "S", "01/01/2007", true},
        {"no date yet", "S", "", true},
        {"a federal committee in 2010", "F", "03/10/2010", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        committeeIs({{"comm_level_code", c.level}});
        openNewExpenditure("OPER", [&](QDialog& d) {
            // An empty string means the date is left alone, so that case looks at the layout as
            // the window opens with it.
            if (*c.date) {
                drive::type(box(d, "txtDate"), c.date);
                // The layout follows the date when its box is left, not while it is being typed.
                drive::leave(box(d, "txtDate"));
            }
            // List and text box take turns: exactly one is visible in these cases, and the caption
            // they share changes along with them.
            EXPECT_EQ(!purposes(d)->isHidden(), c.list);
            EXPECT_EQ(shown(d, "txtPurpose"), !c.list);
            EXPECT_EQ(label(d, 8)->text(), c.list ? "Purpose Type Code" : "Purpose");
            if (c.list && *c.date) {
                // Typing the date puts the purpose list on the way, so leaving the date must land
                // there and not on a box the new layout has passed over.
                EXPECT_EQ(QApplication::focusWidget(), purposes(d)) << "the focus goes on to the purposes";
            }
            click(button(d, "cmdCancel"));
        });
    }
}

TEST_F(Expenditures, TickingKeepsToTheTypesGroupAndACodeThatNeedsADescriptionAsksForIt)
{
    // A code in neither the refund group nor the general one. It shows that only codes known to
    // belong to the other group are unticked.
    exec("INSERT INTO lk_purpose_type (Code, \"Desc\", Sequence, effective_date) VALUES ('X', 'OUTSIDE BOTH GROUPS', 19, '1990-01-01')");
    openNewExpenditure("RFND", [&](QDialog& d) {
        // A general code planted in a refund's list is unticked at once; L and O both stay.
        auto* planted = new QTreeWidgetItem(purposes(d), QStringList{"A - PLANTED", "A"});
        // An item has to be checkable and start unticked, or the tick that follows would not be
        // the change of state the window reacts to.
        planted->setFlags(planted->flags() | Qt::ItemIsUserCheckable);
        planted->setCheckState(0, Qt::Unchecked);
        tick(d, "A");
        EXPECT_EQ(ticked(d), QStringList{});
        // L needs no description of its own, but the type is a refund, and that alone keeps the
        // purpose box on the screen.
        tick(d, "L");
        EXPECT_TRUE(shown(d, "txtPurpose")) << "a refund is asked for its purpose whatever is ticked";
        tick(d, "O");
        EXPECT_EQ(ticked(d), (QStringList{"L", "O"}));
        EXPECT_TRUE(shown(d, "txtPurpose")) << "O needs a description";
        tick(d, "O");
        EXPECT_TRUE(shown(d, "txtPurpose")) << "unticked, a refund still asks for its purpose";
        click(button(d, "cmdCancel"));
    });
    // The interest payment lists the codes of both groups, so L can be ticked here without
    // planting it. It is taken off at once, while A and the ungrouped X remain.
    openNewExpenditure("INTR", [&](QDialog& d) {
        tick(d, "L");
        EXPECT_EQ(ticked(d), QStringList{}) << "a refund's code is not another type's";
        tick(d, "A");
        tick(d, "X");
        EXPECT_EQ(ticked(d), (QStringList{"A", "X"}));
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Expenditures, TickedCodesAreStoredInListOrderAndComeBackTicked)
{
    // The date lies after 2006, which is when the window shows the list of codes; with an earlier
    // date it would show the text box instead.
    const long stored = storedExpenditure({{"trans_date", "2010-03-10"}, {"purpose_type_codes", "AQ"}});
    openExpenditure(stored, 2, [&](QDialog& d) {
        EXPECT_EQ(ticked(d), (QStringList{"A", "Q"})) << "after the refill of the layout";
        // A tick on a ticked code takes it off. From A and Q this makes Q alone, then B and Q.
        tick(d, "A");
        tick(d, "B");
        click(button(d, "cmdAddClose"));
        EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
    });
    // B was ticked after Q but is stored first: the codes are joined in the list's order, not in
    // the order of ticking.
    EXPECT_EQ(expColumn(stored, "purpose_type_codes"), Value("BQ"));
    openExpenditure(stored, 3, [&](QDialog& d) {
        EXPECT_EQ(ticked(d), (QStringList{"B", "Q"}));
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- layout

TEST_F(Expenditures, AGiftIsInKindAndTheFormOfPaymentLaysOutItsBoxes)
{
    openNewExpenditure("OPER", [&](QDialog& d) {
        chooseType(d, "NON-MONETARY GIFT");
        // A gift is not paid from an account, so account and form of payment disappear and the
        // gift's kind and description take their place.
        EXPECT_FALSE(shown(d, "cboAccount"));
        EXPECT_FALSE(shown(d, "cboFormOfPayment"));
        EXPECT_TRUE(shown(d, "cboGiftType"));
        EXPECT_TRUE(shown(d, "txtDescription"));
        EXPECT_EQ(label(d, 9)->text(), "In-Kind Description");
        EXPECT_EQ(label(d, 3)->text(), "Fair Market Value");
        // The form is set to KND although its list is hidden, so the value held by the window may
        // be one the list does not offer.
        EXPECT_EQ(exp(d).PaymentForm(), "KND");
        // Back to an operating expenditure with no payee: no form of payment, the account again.
        chooseType(d, "OPERATING EXPENDITURE");
        // Depends on there being no payee yet. Further down the same change of type with a payee
        // chosen keeps KND, and the boxes of a gift with it.
        EXPECT_EQ(exp(d).PaymentForm(), "");
        EXPECT_TRUE(shown(d, "cboAccount"));
        EXPECT_FALSE(shown(d, "txtDescription"));
        // With a payee the gift's form of payment stays until another is chosen.
        chooseType(d, "NON-MONETARY GIFT");
        findPayee(d, printer);
        chooseType(d, "OPERATING EXPENDITURE");
        EXPECT_EQ(exp(d).PaymentForm(), "KND");
        EXPECT_FALSE(shown(d, "cboAccount"));
        EXPECT_TRUE(shown(d, "txtDescription"));
        // Check, then money order: the number stays and is relabelled; other hides it.
        drive::choose(list(d, "cboFormOfPayment"), "CHECK");
        EXPECT_TRUE(shown(d, "txtPaymentNumber"));
        // The number box serves both checks and money orders, and only this caption tells them
        // apart.
        EXPECT_EQ(label(d, 6)->text(), "Check Number");
        EXPECT_TRUE(shown(d, "cboAccount"));
        drive::choose(list(d, "cboFormOfPayment"), "MONEY ORDER");
        EXPECT_TRUE(shown(d, "txtPaymentNumber"));
        EXPECT_EQ(label(d, 6)->text(), "Money Order #");
        drive::choose(list(d, "cboFormOfPayment"), "OTHER");
        EXPECT_FALSE(shown(d, "txtPaymentNumber"));
        click(button(d, "cmdCancel"));
    });
}

TEST_F(Expenditures, EachTypeShowsItsButtonsAndDatesAndEachModeItsCommands)
{
    // The captions expected for a type. An empty string stands for a button that must be hidden;
    // the name button is always shown and so always has a caption here.
    struct Case {
        const char* type;
        const char* link;   // "": hidden
        const char* misc;
        const char* find;
    };
    const Case cases[] = {
        {"LNRP", "Loan Link ...", "", "Find Lender ..."},
        {"INTR", "Loan Link ...", "", "Find Lender ..."},
        {"RFND", "Receipt Link ...", "", "Find Payee ..."},
        {"DEBT", "Debt Link ...", "", "Find Payee ..."},
        {"CPE", "", "Coord Committee(s) ...", "Find Payee ..."},
        {"IEXP", "", "Candidate Info ...", "Find Payee ..."},
        {"OPER", "", "", "Find Payee ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        openNewExpenditure(c.type, [&](QDialog& d) {
            // Tests the first character of the string: it is zero for "", so the button should be
            // hidden, and non-zero for a caption.
            EXPECT_EQ(shown(d, "cmdLink"), *c.link != 0);
            if (*c.link) {
                EXPECT_EQ(button(d, "cmdLink")->text(), c.link);
            }
            EXPECT_EQ(shown(d, "cmdMisc"), *c.misc != 0);
            if (*c.misc) {
                EXPECT_EQ(button(d, "cmdMisc")->text(), c.misc);
            }
            EXPECT_EQ(button(d, "cmdNameFind")->text(), c.find);
            // Derived from the find caption, so "Find Lender ..." expects "Add Lender ...". This
            // holds while no name is chosen; a stored payee turns the word into "Edit".
            EXPECT_EQ(button(d, "cmdNameChange")->text(), QString(c.find).replace("Find", "Add"));
            EXPECT_TRUE(shown(d, "txtDate"));
            EXPECT_FALSE(shown(d, "txtDisbursementDate"));
            click(button(d, "cmdCancel"));
        });
    }
    committeeIs({{"comm_type_code", "IXE"}});
    // An independent expenditure has a disbursement and a communication date in place of the
    // ordinary one, and no account. The four commands of a new expenditure are there as for other
    // types.
    openNewExpenditure("", [&](QDialog& d) {
        EXPECT_FALSE(shown(d, "txtDate"));
        EXPECT_TRUE(shown(d, "txtDisbursementDate"));
        EXPECT_TRUE(shown(d, "txtCommunicationDate"));
        EXPECT_FALSE(shown(d, "cboAccount"));
        for (const char* b : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh", "cmdRefresh"})
            EXPECT_TRUE(shown(d, b)) << b;
        click(button(d, "cmdCancel"));
    });
    // Back to an ordinary committee, so that the stored row is opened with the common layout and
    // only the mode makes the difference.
    committeeIs({{"comm_type_code", "PTY"}});
    const long stored = storedExpenditure();
    openExpenditure(stored, 2, [&](QDialog& d) {
        // Editing leaves two commands, the save under another caption and Refresh. The two that go
        // on to a further expenditure belong to new ones only.
        EXPECT_EQ(button(d, "cmdAddClose")->text(), "Save");
        EXPECT_TRUE(shown(d, "cmdRefresh"));
        EXPECT_FALSE(shown(d, "cmdAddExist"));
        EXPECT_FALSE(shown(d, "cmdAddRefresh"));
        EXPECT_EQ(button(d, "cmdNameChange")->text(), "Edit Payee ...");
        click(button(d, "cmdCancel"));
    });
}

// ---------------------------------------------------------------- validation

TEST_F(Expenditures, EveryMissingFieldIsListedInOneBoxInTheOrderOfTheChecks)
{
    const QString heading = "The expenditure screen is missing some required fields.\r\n";
    // messages must be in the order in which the checks run, because the whole text of the box is
    // compared.
    struct Case {
        const char* what;
        const char* type;
        const char* date;
        bool payee;
        QStringList messages;
    };
    const QString link = "This expenditure must be linked in order to process it correctly.\r\n"
                         "\tFor a debt payment, a debt must be selected.\r\n\tFor a loan repayment, a loan must be selected.";
    // The dates pick the rules. On 12/31/2002 no form of payment, account or coordinated party is
    // asked for; on 01/02/2003 the first two are, and in 2005 the party as well. By 06/30/2007 a
    // purpose code is wanted instead of the text. The unlinked loan repayment gets no purpose
    // message.
    const Case cases[] = {
        {"an empty operating expenditure of 2003", "OPER", "01/02/2003", false,
         {"A valid payee must be entered or selected.", "A valid form of payment must be selected.",
          "A valid account must be selected.", "A valid amount must be entered.", "A valid purpose must be entered."}},
        {"one of 2002 needs no form of payment or account", "OPER", "12/31/2002", true,
         {"A valid amount must be entered.", "A valid purpose must be entered."}},
        {"one of 2007 needs a purpose code", "OPER", "06/30/2007", true,
         {"A valid form of payment must be selected.", "A valid account must be selected.", "A valid amount must be entered.",
          "A valid purpose type code must be selected."}},
        {"an unlinked loan repayment", "LNRP", "12/31/2002", true, {"A valid amount must be entered.", link}},
        {"a coordinated expenditure of 2002 needs no party", "CPE", "05/01/2002", true,
         {"A valid amount must be entered.", "A valid purpose must be entered."}},
        {"a coordinated expenditure of 2005 does", "CPE", "05/01/2005", true,
         {"A valid form of payment must be selected.", "A valid account must be selected.", "A valid amount must be entered.",
          "A valid purpose must be entered.", "A coordinated committee must be selected in order to process it correctly."}},
    };
    // Moved back to 2001, or the dates of 2002 and 2003 would be refused as lying before the
    // organisation day and the checks would never be reached on their own.
    committeeIs({{"org_date", "2001-01-01"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openNewExpenditure(c.type, [&](QDialog& d) {
            if (c.payee)
                findPayee(d, printer);
            drive::type(box(d, "txtDate"), c.date);
            // The committee's only account is chosen when the window opens. It is cleared here so
            // that the missing account can be reported.
            list(d, "cboAccount")->setCurrentIndex(-1);
            boxes->clear();
            click(button(d, "cmdAddClose"));
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].title, "Expenditure Information Validation");
            // The heading already ends with a line end, and the one added makes an empty line
            // between it and the first message. The messages follow one to a line with none after
            // the last.
            EXPECT_EQ(boxes->shown[0].text, heading + "\r\n" + c.messages.join("\r\n"));
            click(button(d, "cmdCancel"));
        });
    }
    EXPECT_EQ(count("expenditures"), 0);

    committeeIs({{"comm_type_code", "IXE"}});
    openNewExpenditure("", [&](QDialog& d) {
        // Everything but the candidate is filled in, so one message is left. No account is chosen,
        // and none is asked for with this type.
        findPayee(d, printer);
        drive::type(box(d, "txtAmount"), "40");
        drive::type(box(d, "txtDisbursementDate"), "03/15/2008");
        drive::type(box(d, "txtCommunicationDate"), "03/01/2008");
        drive::type(box(d, "txtPurpose"), "MAILERS");
        drive::choose(list(d, "cboFormOfPayment"), "CASH");
        boxes->clear();
        click(button(d, "cmdAddClose"));
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].text, heading + "\r\nCandidate information must be entered.");
        click(button(d, "cmdCancel"));
    });
}

// An edited expenditure is checked by the date typed over the stored one, not by the stored date
// the window keeps in the hidden disbursement date.
TEST_F(Expenditures, AnEditedExpenditureIsCheckedByTheDateTyped)
{
    // stored and typed use different formats, ISO and month first. An empty messages list means
    // that the save should go through.
    struct Case {
        const char* stored;
        const char* typed;
        QStringList messages;   // none: stored with the typed date
    };
    // Moved from 2002 to 2008, the row needs a form of payment, an account and a code, and its
    // purpose text no longer suffices. Moved from 2008 to 2002 it needs none of them. Checking by
    // the stored date would turn both results round.
    const Case cases[] = {
        {"2002-06-01", "06/01/2008",
         {"A valid form of payment must be selected.", "A valid account must be selected.",
          "A valid purpose type code must be selected."}},
        {"2008-06-01", "06/01/2002", {}},
    };
    committeeIs({{"org_date", "2001-01-01"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The form of payment, account and code are stored empty and the purpose as text, which
        // satisfies the rules of 2002 but not those of 2008.
        const long stored = storedExpenditure({{"trans_date", c.stored}, {"payment_form", Value()}, {"account_link", Value()},
                                               {"Account_Code", Value()}, {"purpose_type_codes", Value()}, {"Purpose", "SIGNS"}});
        openExpenditure(stored, 2, [&](QDialog& d) {
            drive::retype(box(d, "txtDate"), c.typed);
            // The date box is left before the save, so the window has taken the new date into
            // account.
            drive::leaveTo(box(d, "txtAmount"));
            list(d, "cboAccount")->setCurrentIndex(-1);
            boxes->clear();
            click(button(d, "cmdAddClose"));
            if (c.messages.isEmpty()) {
                EXPECT_FALSE(d.isVisible()) << shownBoxes().toStdString();
                // Leaves the callback only. The save has closed the window, so there is nothing to
                // cancel; the stored date is still checked below.
                return;
            }
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
            EXPECT_EQ(boxes->shown[0].text,
                      "The expenditure screen is missing some required fields.\r\n\r\n" + c.messages.join("\r\n"));
            click(button(d, "cmdCancel"));
        });
        // A save that went through stores the typed date, and a refused one leaves the stored date
        // alone.
        const QDate expected = c.messages.isEmpty() ? QDate::fromString(c.typed, "MM/dd/yyyy")
                                                    : QDate::fromString(c.stored, Qt::ISODate);
        EXPECT_EQ(expColumn(stored, "trans_date").toDate()->date(), expected);
    }
}

TEST_F(Expenditures, ADateBeforeTheCommitteeWasOrganisedIsRefusedWhereverItIsTyped)
{
    committeeIs({{"org_date", "2005-04-15"}});
    // One text for both date boxes. Both dates appear padded, so 3/1/2005 is quoted as 03/01/2005.
    const QString refusal = "The expenditure date must be set to a date after the committee was organized.\r\n"
                            "Expenditure date of '03/01/2005' is before the organization date of '04/15/2005'.";
    openNewExpenditure("OPER", [&](QDialog& d) {
        drive::type(box(d, "txtDate"), "3/1/2005");
        drive::leaveTo(box(d, "txtAmount"));
        // Lets whatever the window posts on leaving the box run first; the box shown and the place
        // of the focus are judged after that.
        QApplication::processEvents();
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].title, "Expenditure Date Validation");
        EXPECT_EQ(boxes->shown[0].text, refusal);
        EXPECT_EQ(QApplication::focusWidget(), box(d, "txtDate")) << "the focus stays";
        drive::retype(box(d, "txtDate"), "4/15/2005");
        // Cleared after the retyping and before the box is left, so only the second leave is
        // judged. 4/15/2005 equals the organisation date and must pass.
        boxes->clear();
        drive::leaveTo(box(d, "txtAmount"));
        QApplication::processEvents();
        EXPECT_TRUE(boxes->shown.empty()) << "the organisation day itself stands";
        click(button(d, "cmdCancel"));
    });
    // Only the type changes. The organisation date of 15 April 2005 set above still applies, which
    // is why the same refusal is expected.
    committeeIs({{"comm_type_code", "IXE"}});
    boxes->clear();
    openNewExpenditure("", [&](QDialog& d) {
        // The ordinary date box is hidden and empty for this type, so the refusal that follows can
        // only come from the disbursement date.
        EXPECT_TRUE(box(d, "txtDate")->text().isEmpty());
        drive::type(box(d, "txtDisbursementDate"), "3/1/2005");
        drive::leaveTo(box(d, "txtAmount"));
        QApplication::processEvents();
        ASSERT_EQ(boxes->shown.size(), 1u) << shownBoxes().toStdString();
        EXPECT_EQ(boxes->shown[0].text, refusal);
        // The focus returns to the box that was typed in, not to the hidden ordinary date, which
        // shares the message.
        EXPECT_EQ(QApplication::focusWidget(), box(d, "txtDisbursementDate"));
        click(button(d, "cmdCancel"));
    });
}

}
