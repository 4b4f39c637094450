/*
 * Tests one expenditure against each condition in turn and refuses at the first that fails.
 * Qualifies does not look at the form version, so callers must ask OnForms as well.
 */
#include "ExpendituresInAggregate.h"

namespace ExpendituresInAggregate {

bool OnForms(long formVersion) { return formVersion == FormVersionCode::Forms2007; }

bool Qualifies(const tw::Value& typeCode, const tw::Value& purposeCodes, const tw::Value& amount,
               const tw::Value& transDate, bool showAllExpenditures, const QString& committeeLevel)
{
    if (showAllExpenditures || committeeLevel == u"F")
        return false;
    if (typeCode.isNull() || purposeCodes.isNull() || amount.isNull())
        return false;
    const QString type = typeCode.text();
    // Only CPE is trimmed: "OPER" with a trailing blank fails.
    if (type != u"OPER" && type.trimmed() != u"CPE" && type != u"CCPC")
        return false;
    const QString purposes = purposeCodes.text();
    if (purposes.contains(u'A') || purposes.contains(u'I'))
        return false;
    const tw::Currency a = amount.toCurrency();
    // 50.00 passes; 0, a negative amount and 50.01 fail.
    if (a <= tw::Currency() || a > kLimit)
        return false;
    const auto day = transDate.toDate();
    return day && day->date() >= kFrom;
}

}
