/*
 * Builds SQL expressions for printed names, zips, phones and employers as plain text; no statement
 * runs here. Small helpers guard single columns against null, the phone helpers join such pieces,
 * and ForName puts the results into one struct. The guards matter because one null operand makes a
 * whole || chain null. Aliases and column names are pasted in unquoted, so they must be plain
 * identifiers that the calling statement really joins.
 */
#include "PrintColumns.h"

namespace PrintColumns {

namespace {

// A part of a joined text: a missing value counts as "".
QString part(const QString& a, const char* column) { return QStringLiteral("ifnull(%1.%2, '')").arg(a, QLatin1String(column)); }
QString part(const QString& a, const QString& column) { return QStringLiteral("ifnull(%1.%2, '')").arg(a, column); }
// "Missing or empty".
QString blank(const QString& a, const QString& column) { return QStringLiteral("ifnull(%1.%2, '') = ''").arg(a, column); }

// Joins area code and number, each punctuation mark under its own test. "123" and "4567890" give
// "(123) 456-7890"; without an area code the result is "456-7890", and without a number "(123) "
// with its closing blank.
QString phone(const QString& a, const QString& prefix, bool nullTest)
{
    const QString area = prefix + QStringLiteral("_area_code");
    const QString number = prefix + QStringLiteral("_phone_number");
    // With nullTest an empty but present area code counts as there and prints "() "; the other
    // test drops the parentheses.
    const QString noArea = nullTest ? QStringLiteral("%1.%2 IS NULL").arg(a, area) : blank(a, area);
    const QString noNumber = nullTest ? QStringLiteral("%1.%2 IS NULL").arg(a, number) : blank(a, number);
    return QStringLiteral("(CASE WHEN %1 THEN '' ELSE '(' END || %2 || CASE WHEN %1 THEN '' ELSE ') ' END || "
                          "ifnull(substr(%3.%4, 1, 3), '') || CASE WHEN %5 THEN '' ELSE '-' END || "
                          "ifnull(substr(%3.%4, 4, 4), ''))")
        .arg(noArea, part(a, area), a, number, noNumber);
}

// The reported phone's pieces by its mark, for a US address and for a foreign one.
QString byMark(const QString& a, const QString& w, const QString& h, const QString& c)
{
    return QStringLiteral("CASE %1.phone_reported WHEN 'W' THEN %2 WHEN 'H' THEN %3 WHEN 'C' THEN %4 WHEN 'N' THEN '' END")
        .arg(a, w, h, c);
}

// No punctuation at all: "44", "2071234" and "12" give "44207123412".
QString runTogether(const QString& a, const char* prefix)
{
    const QString p = QLatin1String(prefix);
    return QStringLiteral("(%1 || %2 || %3)")
        .arg(part(a, p + QStringLiteral("_area_code")), part(a, p + QStringLiteral("_phone_number")),
             part(a, p + QStringLiteral("_extension")));
}

}

QString PhoneOfKind(const QString& nameAlias, const QString& prefix) { return phone(nameAlias, prefix, false); }

NameExpressions ForName(const QString& a, const QString& sf)
{
    NameExpressions e;
    // Each rtrim removes the blank left by a missing part before the next is added: "Ann", no
    // middle name, "Lee" goes "Ann " to "Ann" to "Ann Lee". The ltrim covers a missing first name.
    // org_name is not guarded, so an organisation without one gives null.
    e.fullName = QStringLiteral("(CASE WHEN %1.is_org <> 0 THEN %1.org_name ELSE "
                                "ltrim(rtrim(rtrim(rtrim(%2 || ' ' || %3) || ' ' || %4) || ' ' || %5)) END)")
                     .arg(a, part(a, "first_name"), part(a, "middle_name"), part(a, "last_name"), part(a, "suffix_code"));
    // The comma is always there, since rtrim takes only blanks: "Lee", "Jr", "Ann" give
    // "LeeJr,Ann", and an organisation "Acme" gives "Acme,".
    e.nameSort = QStringLiteral("ltrim(rtrim(rtrim(rtrim(rtrim(%1 || %2) || %3) || ',' || %4) || %5))")
                     .arg(part(a, "org_name"), part(a, "last_name"), part(a, "suffix_code"), part(a, "first_name"),
                          part(a, "middle_name"));
    e.fullZip = QStringLiteral("(%1 || CASE WHEN %2 THEN '' ELSE '-' END || %3)")
                    .arg(part(a, "m_zip"), blank(a, QStringLiteral("m_zip_plus_4")), part(a, "m_zip_plus_4"));
    // An empty but not null plus-four part leaves the hyphen here: "12345-".
    e.fullZipNullTest = QStringLiteral("(%1 || CASE WHEN %2.m_zip_plus_4 IS NULL THEN '' ELSE '-' END || %3)")
                            .arg(part(a, "m_zip"), a, part(a, "m_zip_plus_4"));
    e.workPhone = phone(a, QStringLiteral("w"), false);
    e.workPhoneNullTest = phone(a, QStringLiteral("w"), true);
    const QString us = byMark(a, phone(a, QStringLiteral("w"), false), phone(a, QStringLiteral("h"), false),
                              phone(a, QStringLiteral("c"), false));
    const QString foreign = byMark(a, runTogether(a, "w"), runTogether(a, "h"), runTogether(a, "c"));
    e.reportedPhone = QStringLiteral("(CASE WHEN %1.m_is_us <> 0 THEN %2 WHEN %1.m_is_us = 0 THEN %3 END)").arg(a, us, foreign);
    // The extension columns go in unguarded, so a US name whose marked phone has no extension
    // gives null, not ''.
    e.reportedExtension = QStringLiteral("(CASE WHEN %1.m_is_us <> 0 THEN %2 WHEN %1.m_is_us = 0 THEN '' END)")
                              .arg(a, byMark(a, a + QStringLiteral(".w_extension"), a + QStringLiteral(".h_extension"),
                                             a + QStringLiteral(".c_extension")));
    // A name flagged for a specific field with no matching joined row gives null; it does not fall
    // back to the employer text.
    e.employer = QStringLiteral("(CASE WHEN %1.is_specific_field <> 0 THEN %2.\"desc\" ELSE %1.employer END)").arg(a, sf);
    return e;
}

}
