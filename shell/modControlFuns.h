#pragma once
// What every window does with its boxes: key filters for typed characters, the normalisers that
// run when a box is left (their text rules are widget-free, in ControlFormats.h), required-field
// colours, text selection on entry and combo items by their item data. Nothing here reads the database, shows a box or keeps state; the upper-case switch
// (modGlobal::gUpperCaseInput) is the only global read.
//
// Key filters take the typed character code by reference: a refused character becomes 0 (the
// caller drops it) and the resulting code is also returned. FieldFilter attaches them to boxes.
#include "ControlFormats.h"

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
// stored text itself, byte for byte, while the box holds what it was shown (trimmed or not), else
// the box's text with CR LF line ends.
void ShowStoredLines(QPlainTextEdit* box, const QString& stored, bool trimmed = false);
QString StoredLines(const QPlainTextEdit* box);

}
