#pragma once
// The form of payment of a receipt paid in kind: the code "KND", which the agency's list of forms
// of payment does not hold. The receipt window offers it under its own words, "In-Kind", and the
// printed receipt lines show those words too, so the page reads as the window did.
#include <QString>

namespace PaymentForms {

// "KND".
QString InKindCode();
// "In-Kind": what the receipt window lists for the code.
QString InKindText();

// SQL: the words a receipt's form of payment shows, `code` the receipt's code and `listed` the
// description the lookup of forms of payment gives it (null when it has none): that description,
// or for an in-kind payment the window's words.
QString DescriptionSql(const QString& code, const QString& listed);

}
