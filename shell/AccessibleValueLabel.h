#pragma once
// Labels that show a value (a committee's name and address, its agency ID, the name a dialog refers
// to) are heard by assistive tools as their caption with the value they show, kept up to date as
// the value changes. A label is such a label when it carries the dynamic property "valueLabel"
// (true) and its caption as its accessible name, both set in its form.
#include <QString>

class QLabel;

namespace AccessibleValueLabel {

// The name the label is heard by: "Caption: value" (the value's lines joined by ", "), or the
// caption alone while it shows nothing.
QString NameOf(const QLabel* label);
// Makes Qt's accessibility give value labels their name; once per program, before they are asked.
void Install();

}
