#pragma once
// The boxes of a money entry window (receipt, expenditure) that follow its form of payment: the
// number of a check ("Check Number") or money order ("Money Order #"), the in-kind description, and
// the account, which an in-kind payment has none of. Any other form of payment (cash, "OTH") shows
// no number. A change between check and money order keeps the number and only relabels it.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

class PaymentFormFields {
public:
    struct Boxes {
        QLabel* numberLabel;
        QLineEdit* number;
        QLabel* descriptionLabel;
        QLineEdit* description;
        QLabel* accountLabel;
        QComboBox* account;
    };

    explicit PaymentFormFields(const Boxes& boxes) : boxes_(boxes) {}

    // Lays the boxes out for the form of payment `code` ("" for none chosen) and marks the
    // description required for an in-kind one; nothing when they are laid out for it already.
    void LayOut(const QString& code);
    // The in-kind layout: the description under its caption, no account.
    void ShowInKind();

private:
    Boxes boxes_;
    QString laidOutFor_;   // the form of payment the boxes were last laid out for
};
