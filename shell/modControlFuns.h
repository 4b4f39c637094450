#pragma once
// What every window does with its boxes: key filters for typed characters, the normalisers that
// run when a box is left, required-field colours, text selection on entry and combo items by their
// item data. Nothing here reads the database, shows a box or keeps state; the upper-case switch
// (modGlobal::gUpperCaseInput) is the only global read.
//
// Key filters take the typed character code by reference: a refused character becomes 0 (the
// caller drops it) and the resulting code is also returned. FieldFilter attaches them to boxes.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace modControlFuns {

// ---- key filters ----
// Every character; the double quote always becomes 0, a-z become A-Z while the switch is on.
int KeyUpperNoQuote(int& keyAscii);
// Digits, "-", "." and the control keys (backspace, tab, line feed, return, escape, delete).
int KeyNumericChars(int& keyAscii);
// As KeyNumericChars, and "/" and "\".
int KeyDateChars(int& keyAscii);
// Digits, A-Z, a-z and the control keys.
int KeyAlphaNumeric(int& keyAscii);
// Digits and the control keys; "-" and "." too when signAndPoint.
int KeySignedNumber(int& keyAscii, bool signAndPoint);
// Digits, "%", "." and the control keys.
int KeyPercentChars(int& keyAscii);

// ---- normalisers (unreadable input gives "") ----
// "mm/dd/yyyy". Takes m/d/y with "/", "-", "." or "\" separators, m/d (this year), and 4 to 8
// digits typed without separators ("1203" is 01/02/2003); years before 1753 are refused.
QString FormatDateText(const QString& text);
// "$1,234.50"; negatives "$-1,234.50" with minusSign, "($1,234.50)" without. Reads its own output
// back. An amount the books cannot hold (beyond Currency's 922,337,203,685,477.5807) gives "", so a
// money box never shows what the save would refuse. The second argument has no effect.
QString FormatMoney(const QString& text, bool unused = true, bool minusSign = true);
// False when the digits of a money text (as it is being typed: signs, "$" and separators aside)
// make an amount beyond what the books can hold; a text that is no amount yet is not beyond.
bool IsMoneyInRange(const QString& text);
// "#0.00#": two or three decimals. asPercent: the text is a percentage ("12.5" -> "12.50%").
QString FormatPercent(const QString& text, bool asPercent = true, bool minusSign = true);
// Upper case; unchanged when respectSwitch and the upper-case switch is off.
QString ApplyCase(const QString& text, bool respectSwitch = true);

// ---- controls ----
// Required: text, combo and list boxes get a yellow background, labels, frames, check and option
// boxes red text, buttons a yellow face; not required: white, black, the normal button face.
// Sets the dynamic property "twRequired" as well, so the mark can be read without the palette.
void MarkRequired(bool required, QWidget* control);
// Selects the whole text of a text box (or of an editable combo's edit part).
void SelectAllText(QWidget* control);
// Position of the first item of a combo or list box whose item data (Qt::UserRole) equals value;
// -1 when none matches or the control is of another kind.
long ComboIndexOfItemData(QWidget* control, long value);

// ---- stored values on the boxes ----
// Shows a stored value whole: a box whose maximum length is shorter takes the value's length as
// its maximum (a line box cuts what it is given), so what the user did not change is given back.
void ShowStoredText(QLineEdit* box, const QString& stored);
// A several-line box holds plain line feeds; the books keep CR LF. ShowStoredLines shows a stored
// text (trimmed when the box shows notes trimmed); StoredLines gives back what to store: the
// stored text itself, byte for byte, while the box holds it unchanged, else the box's text with
// CR LF line ends.
void ShowStoredLines(QPlainTextEdit* box, const QString& stored, bool trimmed = false);
QString StoredLines(const QPlainTextEdit* box);

}
