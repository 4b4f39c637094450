#pragma once
// The input rules of one box, attached as an event filter:
//  - a typed character first gets the window's rule (upper case, no double quote), then the box's
//    own key filter; a refused character is dropped, a changed one is typed in its place;
//  - pasted or dropped text gets the same two rules, character by character, and loses its control
//    characters (a line box takes its line breaks as blanks, a box of several lines keeps them);
//  - getting the focus selects the whole text;
//  - losing the focus to another control runs the box's leave rule (a date becomes "mm/dd/yyyy",
//    an amount "$1,234.50", free text is trimmed). The focus is never held back. Losing it because
//    the window lost activation (a message box, another program) runs nothing, and neither does
//    a box that is being destroyed: its window goes with it, and may have gone already;
//  - a money box shows its amount as a plain number while it has the focus ("$1,234.50" becomes
//    "1234.5"), takes at most 13 characters while it has the focus and 20 otherwise. The filter
//    holds the cap, not the box's maxLength: a text that is already longer (a stored amount of
//    fifteen digits) is never cut, it only takes no more characters. Leave its maxLength alone.
// Works on QLineEdit, QPlainTextEdit, QTextEdit and on the edit part of an editable QComboBox.
// Shortcuts (Ctrl/Meta + key) are not characters and pass untouched.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class FieldFilter : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Plain,          // window rule only; nothing when left
        Text,           // window rule only; trimmed when left
        Date,           // KeyDateChars; FormatDateText when left
        Money,          // KeyNumericChars, no digit beyond the books' range, 13/20 characters; plain number
                        // on entry; FormatMoney(text) when left
        Percent,        // KeyPercentChars; FormatPercent(text, true, true) when left
        Digits,         // KeySignedNumber without sign or point (postal codes, phone parts, counts, years)
        SignedNumber,   // KeySignedNumber with sign and point
        Numeric,        // KeyNumericChars; nothing when left
        AlphaNumeric,   // KeyAlphaNumeric (agency ID parts)
    };

    // Attaches the rules of `kind` to box, or changes the kind of the filter already attached.
    static FieldFilter* attach(QWidget* box, Kind kind);
    // The filter attached to box, or nullptr.
    static FieldFilter* of(QWidget* box);

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    QWidget* box() const { return box_; }

    // The window's rule applies while `active` says so (the name window's e-mail tab turns it off).
    void setWindowRule(std::function<bool()> active) { windowRule_ = std::move(active); }
    // Replace the kind's key filter or leave rule with a box's own.
    void setKeyRule(std::function<int(int)> rule) { keyRule_ = std::move(rule); }
    void setLeaveRule(std::function<QString(const QString&)> rule) { leaveRule_ = std::move(rule); }

    // Runs the leave rule on the box now (a window applies it before its checks).
    void normalise();

    // Most characters typed or pasted into the box while it has the focus, and otherwise; 0 is no cap.
    // A money box has 13 and 20 unless a window sets others.
    static constexpr int kMoneyTypingLength = 13;
    static constexpr int kMoneyShownLength = 20;
    void setLengthCaps(int whileFocused, int otherwise);
    int lengthCap() const;
    // Whether a money box turns its amount into a plain number when it is entered (on unless a
    // window's own rules say otherwise).
    void setEntryRule(bool on) { entryRule_ = on; }
    // The amount of a money text as a plain number ("$-1,234.50" -> "-1234.5"); a text that is no
    // amount is given back unchanged.
    static QString PlainMoney(const QString& text);

    // The rules of a kind, without a box.
    static int keyRuleOf(Kind kind, int code);
    static QString leaveRuleOf(Kind kind, const QString& text);
    // What a typed or pasted text becomes under the window rule (when on) and the box's key filter.
    QString filtered(const QString& text) const;

signals:
    // The box was left and its leave rule has run.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldFilter(QWidget* box, Kind kind);
    int filterCode(int code) const;
    void pasteInto(const QString& text);
    // The box's text with `inserted` typed at the cursor (over the selection).
    QString textWith(const QString& inserted) const;
    // A money box takes no text that would make its amount one the books cannot hold, and no box
    // grows beyond its length cap.
    bool fits(const QString& inserted) const;
    bool fitsText(const QString& before, const QString& after) const;
    bool standardMoney() const { return kind_ == Kind::Money && !keyRule_ && !leaveRule_ && entryRule_; }
    // Pasted or dropped text as the box takes it: one line in a line box, and no control
    // characters but the line breaks of a box of several lines.
    QString pastable(QString text) const;
    QString boxText() const;
    void setBoxText(const QString& text);

    // The box is being destroyed: its own class has gone (a widget's destructor takes the focus
    // away, which can reach a box whose window is closed but never lost the activation).
    bool boxGoing() const;

    QWidget* box_;
    const QMetaObject* boxType_;
    Kind kind_;
    std::function<bool()> windowRule_;
    std::function<int(int)> keyRule_;
    std::function<QString(const QString&)> leaveRule_;
    bool resending_ = false;
    bool entryRule_ = true;
    bool capsSet_ = false;
    int capFocused_ = 0;
    int capOtherwise_ = 0;
};
