#pragma once
// The date fields of the entry windows that may not hold a day before the committee was
// organised, with the title and the two lines of each field's refusal.
#include <QString>

struct OrganizeDateRule {
    const char* window;        // "frmTransfer"
    const char* field;         // "txtDate"
    const char* title;         // "Transfer Date Validation"
    const char* firstLine;     // "The transfer date must be set to a date after the committee was organized."
    const char* secondStart;   // "Transfer date of '"

    // The rule of that window's field; nullptr when the field has none.
    static const OrganizeDateRule* For(const QString& window, const QString& field);
    // The refusal of `date` against the organisation date, or "" when the date may stand.
    QString Refusal(const QString& date, const QString& organizeDate) const;
};
