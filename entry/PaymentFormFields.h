#pragma once
// The boxes of a money entry window (receipt, expenditure) that follow its form of payment: the
// number of a check ("Check Number") or money order ("Money Order #"), the in-kind description, and
// the account, which an in-kind payment has none of. Any other form of payment (cash, "OTH") shows
// no number. A change between check and money order keeps the number and only relabels it.
//
// The account is the type's as well: the window's type layout says through ShowAccount whether its
// type has one (a donation, an independent expenditure have none), and leaving in kind gives the
// account back only to a type that has one.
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
    // The account as the type's layout has it; shown only while the payment is not in kind.
    void ShowAccount(bool byType);

private:
    Boxes boxes_;
    QString laidOutFor_;          // the form of payment the boxes were last laid out for
    bool accountByType_ = true;   // the type's layout shows the account
};
