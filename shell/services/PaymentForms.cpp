#include "PaymentForms.h"

namespace PaymentForms {

QString InKindCode() { return QStringLiteral("KND"); }

QString InKindText() { return QStringLiteral("In-Kind"); }

QString DescriptionSql(const QString& code, const QString& listed)
{
    // The code columns compare without regard to case, as the window finds the code.
    return QStringLiteral("ifnull(%1, CASE WHEN upper(%2) = '%3' THEN '%4' END)").arg(listed, code, InKindCode(), InKindText());
}

}
