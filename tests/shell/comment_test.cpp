// The shared note and its dialog: OK replaces the note, Cancel and the close box keep it.
#include "WindowDriver.h"
#include "TwFixture.h"
#include "clsComment.h"
#include "frmComment.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

// Drives the note dialog the way a user would and checks two things: what the dialog shows while
// it is open, and what clsComment holds after it has closed. openNote registers a handler for the
// window named frmComment and then opens it, so expectations on the screen sit inside the handler
// and expectations on the stored note follow the call. The last test skips clsComment and listens
// to the signals of frmComment itself. Text goes in through simulated keys, so the input rules for
// capitals and quotes take part in the results.
class Note : public twtest::TwFixture {
protected:
    // Opens the note in `mode`; `act` drives the dialog while it is shown.
    void openNote(clsComment& c, long mode, std::function<void(QDialog&)> act)
    {
        // A test may open the note several times; clearing first leaves just the handler meant for
        // this opening.
        dialogs->handlers.clear();
        // The handler refers to `act`, which lives until openNote returns, so it serves this one
        // opening and no later one.
        dialogs->on("frmComment", [&](QDialog& d) { act(d); });
        c.OpenCommentWindow(WindowMode(mode));
    }
    static QPlainTextEdit* box(QDialog& d) { return drive::child<QPlainTextEdit>(&d, "txtComment"); }
    static QPushButton* ok(QDialog& d) { return drive::child<QPushButton>(&d, "cmdOk"); }
    static QPushButton* cancel(QDialog& d) { return drive::child<QPushButton>(&d, "cmdCancel"); }
};

// One clsComment passes through four openings, and each starts from the note the one before left.
// The order of the blocks therefore matters.
TEST_F(Note, OkReplacesTheNoteCancelAndTheCloseBoxKeepIt)
{
    clsComment c;
    EXPECT_EQ(c.Comment(), "");
    openNote(c, 1, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Note");
        EXPECT_EQ(box(d)->toPlainText(), "") << "a row without a note shows an empty one";
        drive::type(box(d), "   paid in cash   ");
        drive::click(ok(d));
    });
    EXPECT_EQ(c.Comment(), "PAID IN CASH") << "blanks around the note are dropped";

    openNote(c, 2, [&](QDialog& d) {
        EXPECT_EQ(box(d)->toPlainText(), "PAID IN CASH");
        // With the whole text selected, typing replaces the note instead of adding to it; the
        // access key step below relies on this.
        EXPECT_EQ(box(d)->textCursor().selectedText(), "PAID IN CASH") << "the note's text is selected";
        drive::type(box(d), "changed");
        drive::click(cancel(d));
    });
    EXPECT_EQ(c.Comment(), "PAID IN CASH");

    // The handler returns without pressing a button, which leaves the closing to the runner.
    openNote(c, 2, [&](QDialog& d) { drive::type(box(d), "changed"); });   // then the close box
    EXPECT_EQ(c.Comment(), "PAID IN CASH") << "the flag of the earlier OK does not carry over";

    openNote(c, 2, [&](QDialog& d) {
        drive::type(box(d), "  by its access key  ");
        // No click takes the focus out of the box here, so OK itself has to trim what was typed.
        drive::accessKey(&d, u'o');   // the focus stays in the note
    });
    EXPECT_EQ(c.Comment(), "BY ITS ACCESS KEY");
}

TEST_F(Note, LinesCapitalsAndNoQuotes)
{
    clsComment c;
    // A note set by code keeps its small letters; capitals are forced on typed characters, which
    // is why the result below mixes both.
    c.setComment("first");
    openNote(c, 2, [&](QDialog& d) {
        QTextCursor end = box(d)->textCursor();
        // Moving the cursor to the end drops the selection; otherwise the typing would replace
        // "first".
        end.movePosition(QTextCursor::End);
        box(d)->setTextCursor(end);
        drive::type(box(d), "\nsecond \"quoted\"");
        // A plain QDialog closes on Esc, so this shows that the note dialog overrides that.
        drive::pressKey(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "Esc does nothing in the note";
        // This key supplies the line break between QUOTED and THIRD in the final text.
        drive::pressKey(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter starts a new line";
        drive::type(box(d), "third");
        drive::click(ok(d));
    });
    EXPECT_EQ(c.Comment(), "first\r\nSECOND QUOTED\r\nTHIRD") << "new lines end in CR LF, as the books keep them";
}

TEST_F(Note, ViewOnlyShowsTheNoteAndOffersCloseAlone)
{
    clsComment c;
    c.setComment("a note\r\nof two lines");
    openNote(c, 3, [&](QDialog& d) {
        // The box works with LF alone, while the stored note keeps its CR LF, as the last check of
        // this test confirms.
        EXPECT_EQ(box(d)->toPlainText(), "a note\nof two lines");
        EXPECT_TRUE(ok(d)->isHidden());
        EXPECT_EQ(cancel(d)->text(), "&Close");
        EXPECT_FALSE(drive::child<QGroupBox>(&d, "grpComment")->isEnabled());
        // The box sits in the disabled group, so the key must change nothing.
        drive::type(box(d), "x");
        EXPECT_EQ(box(d)->toPlainText(), "a note\nof two lines");
        drive::click(cancel(d));
    });
    EXPECT_EQ(c.Comment(), "a note\r\nof two lines");
}

TEST_F(Note, AnUnchangedNoteComesBackAsItWasStored)
{
    // The note is shown trimmed; confirmed as shown, by the access key or a click on Ok (which
    // leaves the box), it is the stored note, line breaks and indentation at its ends included.
    const struct {
        // `stored` is given to setComment and must come back unchanged; `shown` is what the box
        // displays meanwhile. The row with a bare LF shows that confirming does not rewrite line
        // ends to CR LF.
        QString stored, shown;
    } cases[] = {{"A\r\nB", "A\nB"},
                 {"A\nB", "A\nB"},
                 {"A\r\n\r\nB", "A\n\nB"},
                 {"\r\n  FIRST LINE\r\n\r\n", "FIRST LINE"},
                 {"  KEEP ME  ", "KEEP ME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // A click moves the focus out of the box and so runs its leave rule, the access key does
        // not. Neither way may count as a change to the note.
        for (bool byClick : {false, true}) {
            clsComment note;
            note.setComment(c.stored);
            openNote(note, 2, [&](QDialog& d) {
                EXPECT_EQ(box(d)->toPlainText(), c.shown);
                if (byClick)
                    drive::click(ok(d));
                else
                    drive::accessKey(&d, u'o');
            });
            EXPECT_EQ(note.Comment(), c.stored) << "byte for byte";
        }
    }
    // Changed, the note is what the box holds, trimmed.
    clsComment note;
    // The same text as in the fourth case, now edited: its outer blanks and line breaks go, and
    // the inner break is stored as CR LF.
    note.setComment("\r\n  FIRST LINE\r\n\r\n");
    openNote(note, 2, [&](QDialog& d) {
        QTextCursor end = box(d)->textCursor();
        end.movePosition(QTextCursor::End);
        box(d)->setTextCursor(end);
        drive::type(box(d), "\nsecond  ");
        drive::click(ok(d));
    });
    EXPECT_EQ(note.Comment(), "FIRST LINE\r\nSECOND");
}

TEST_F(Note, TheDialogForgetsItsTextWhenItCloses)
{
    frmComment d;
    int completes = 0, cancels = 0;
    QString returned;
    // The text is copied out of the signal, because the dialog has emptied its own by the time
    // ShowModal returns.
    QObject::connect(&d, &frmComment::FormComplete, [&](const QString& t) {
        ++completes;
        returned = t;
    });
    QObject::connect(&d, &DataWindow::FormCancel, [&] { ++cancels; });
    d.setComment("  KEEP ME  ");
    d.setMode(WindowMode::Edit);
    dialogs->on("frmComment", [&](QDialog& w) { drive::click(ok(w)); });
    d.ShowModal();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(returned, "  KEEP ME  ") << "confirmed unchanged, the note is as it was given";
    EXPECT_EQ(d.Comment(), "");
    // Push buttons in a QDialog are auto-default unless told otherwise, and would then take the
    // Enter that the note needs for a new line.
    EXPECT_FALSE(ok(d)->autoDefault() || ok(d)->isDefault());
    EXPECT_FALSE(cancel(d)->autoDefault() || cancel(d)->isDefault());
}

}
