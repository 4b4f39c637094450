/*
 * Shows, hides and relabels the payment boxes as the form of payment changes. LayOut shows what
 * the new form needs, then hides what the previous one leaves behind, and remembers the new form
 * last. ShowAccount shares that remembered form and the account flag with it, so the two may be
 * called in either order.
 */
#include "PaymentFormFields.h"

#include "modControlFuns.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

bool is(const QString& code, const char* literal) { return code.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0; }

void showBoth(QWidget* label, QWidget* box, bool shown)
{
    label->setHidden(!shown);
    box->setHidden(!shown);
}

}

void PaymentFormFields::ShowInKind()
{
    boxes_.descriptionLabel->setText(QStringLiteral("In-Kind Description"));
    showBoth(boxes_.descriptionLabel, boxes_.description, true);
    showBoth(boxes_.accountLabel, boxes_.account, false);
}

void PaymentFormFields::ShowAccount(bool byType)
{
    accountByType_ = byType;
    // While the payment is in kind the flag is only stored; LayOut applies it on leaving "KND".
    showBoth(boxes_.accountLabel, boxes_.account, byType && !is(laidOutFor_, "KND"));
}

void PaymentFormFields::LayOut(const QString& code)
{
    if (code.compare(laidOutFor_, Qt::CaseInsensitive) == 0)
        return;
    if (code.isEmpty()) {
        showBoth(boxes_.descriptionLabel, boxes_.description, false);
        showBoth(boxes_.numberLabel, boxes_.number, false);
    } else if (is(code, "KND")) {
        ShowInKind();
    } else if (is(code, "CHK") || is(code, "MRD")) {
        boxes_.numberLabel->setText(is(code, "CHK") ? QStringLiteral("Check Number") : QStringLiteral("Money Order #"));
        showBoth(boxes_.numberLabel, boxes_.number, true);
    }
    // Still the previous form, until the assignment at the end. From "CHK" to "MRD" neither branch
    // runs and the number stays; from "CHK" to "OTH" the second hides it.
    const QString& left = laidOutFor_;
    if (is(left, "KND")) {
        showBoth(boxes_.descriptionLabel, boxes_.description, false);
        showBoth(boxes_.accountLabel, boxes_.account, accountByType_);
    } else if ((is(left, "CHK") && !is(code, "MRD")) || (is(left, "MRD") && !is(code, "CHK"))) {
        showBoth(boxes_.numberLabel, boxes_.number, false);
    }
    const bool inKind = is(code, "KND");
    modControlFuns::MarkRequired(inKind, boxes_.description);
    modControlFuns::MarkRequired(inKind, boxes_.descriptionLabel);
    laidOutFor_ = code;
}
