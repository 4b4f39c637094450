#pragma once
// The kinds of sub-item (an ItemType, 1 to 12) that the item list and the item detail window
// show: the record that owns them (LinkID), the table they live in, the second key a caller
// hands over (OtherID) and the nouns of the windows' captions and messages.
#include <QString>

namespace ItemType {

enum Code : long {
    DebtPaymentBy = 1,       // expenditures paying a debt owed by the committee
    DebtItem = 2,            // an incurred item of a debt
    DebtPaymentTo = 3,       // receipts paying a debt owed to the committee
    Endorser = 4,            // an endorser of a loan
    GnSBuyer = 5,            // receipts of a goods-and-services event
    GnSItem = 6,             // an item offered at a goods-and-services event
    GnSPurchase = 7,         // an item bought by a goods-and-services receipt
    CoordinatedExpenditure = 8,
    PublicFinance = 9,       // a public-finance declaration of the committee
    Candidate = 10,          // a candidate of an independent expenditure
    ExemptSaleItem = 11,     // an item of an exempt sales plan
    ExemptSaleResult = 12,   // the quantity sold of a plan item, as one report holds it
};

struct Kind {
    long code;
    QString listNoun;        // the item list's noun
    QString detailNoun;      // the detail window's noun (kind 10: in IXE and 527 committees)
    QString itemTable;       // where the items are; "" for none
    QString linkColumn;      // the item table's column that holds LinkID
    QString otherID;         // what OtherID carries; "" when it is always 0
    QString detailTable;     // the row the detail window reads and writes; "" when it has none
    QString detailCaption;   // the detail window's caption; "" keeps "Item Information"
    bool nameBlock;          // the detail window shows and picks the item's name
};

// The kind of that code; nullptr for a code outside the table.
const Kind* Of(long code);

// Committees of these types (IXE, 527) keep their independent-expenditure candidates as item rows
// with a name; other committees hand the candidate back to the expenditure as texts.
bool IsEntityCommittee(const QString& commTypeCode);
// Whether a candidate of an independent expenditure is declared supported or opposed: in every
// committee but a 527 organisation, whose candidate window offers no declaration.
bool CandidateHasDeclaration(const QString& commTypeCode);

// "unknown" for any code outside the table.
QString ListNoun(long code);
// Kind 10 reads "independent expenditure candidate" outside IXE and 527 committees; 11, 12 and
// codes outside the table read "unknown".
QString DetailNoun(long code, const QString& commTypeCode);

}
