#pragma once
// The printed values every print-table statement computes from a name record, as SQL fragments
// over the record's alias: one source for the cover, the schedules and their items, so a name,
// an address or a phone prints alike on every form.
//
//     const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
//     sql = "SELECT " + n.fullName + " AS name, " + n.nameSort + " AS name_sort ... "
//           "FROM receipts r LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
//           "LEFT JOIN lk_specific_field sf ON ni.specific_field_code = sf.code ...";
//
// The fragments keep what the old database engine's operators meant: its "&" joined texts with a
// missing part as "" (here each part is ifnull(..., '')), "'' & x = ''" is "missing or empty",
// and a record that is not there (an outer join that found none) gives "" rather than null where
// a literal is part of the text. They hold no values of their own: nothing to bind.
#include <QString>

namespace PrintColumns {

struct NameExpressions {
    // An organisation's org_name; a person's first, middle and last name and suffix, single blanks
    // between the parts that are there.
    QString fullName;
    // org_name, last name and suffix run together, a comma, first and middle name run together: the
    // order of every itemised schedule.
    QString nameSort;
    // "12345-6789", or "12345" when the plus-four part is missing or empty.
    QString fullZip;
    // The same, the hyphen left out only when the plus-four part is missing (not when it is empty).
    QString fullZipNullTest;
    // The work phone "(123) 456-7890": parentheses and blank only with an area code, the hyphen only
    // with a number, characters past the seventh dropped.
    QString workPhone;
    // The same with each piece left out only when its source is missing.
    QString workPhoneNullTest;
    // The phone the name marks as reported (phone_reported W, H, C; N for none): a US address prints
    // it as the work phone does, a foreign one runs area code, number and extension together; any
    // other mark (or no record) gives null.
    QString reportedPhone;
    // The reported phone's extension for a US address ('' for N), '' for a foreign one, else null.
    QString reportedExtension;
    // The description of the name's specific field when it has one, else its free-text employer.
    QString employer;
};

// The fragments over the name record `nameAlias` (name_info), with `specificFieldAlias` the
// lk_specific_field row joined on the record's specific_field_code (read by `employer` only).
NameExpressions ForName(const QString& nameAlias, const QString& specificFieldAlias = QStringLiteral("sf"));

// The phone of kind `prefix` ("w", "h" or "c") of the record in the work phone's form.
QString PhoneOfKind(const QString& nameAlias, const QString& prefix);

}
