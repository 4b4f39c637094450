#pragma once
// What assistive tools hear of a window's controls, where Qt's own accessibility does not give
// them a name.
//
// Labels that show a value (a committee's name and address, its agency ID, the name a dialog refers
// to) are heard by assistive tools as their caption with the value they show, kept up to date as
// the value changes. A label is such a label when it carries the dynamic property "valueLabel"
// (true) and its caption as its accessible name, both set in its form. A status bar is heard the
// same way: its accessible name (what it reports, set in its form) with the message it shows.
#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

namespace AccessibleNames {

// The name the label is heard by: "Caption: value" (the value's lines joined by ", "), or
// "Caption: none" while it shows nothing, so that it is never heard as its caption label beside it.
QString NameOf(const QLabel* label);
// The name the status bar is heard by: "What it reports: message", or what it reports alone while
// it shows no message.
QString NameOf(const QStatusBar* bar);
// Makes Qt's accessibility give value labels and status bars their name; once per program, before
// they are asked.
void Install();
// Every list of the window without a name of its own takes its label's text (the label whose buddy
// it is, its frame's title, or the tab that holds it): Qt names boxes after their labels but not
// lists. Run once, after
// the window's form is set up.
void NameListsByTheirLabels(QWidget* window);

}
