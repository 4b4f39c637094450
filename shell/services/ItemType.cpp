/*
 * Describes sub-item kinds from one fixed table and picks the nouns for captions and messages.
 * ListNoun and DetailNoun both go through Of, turning its nullptr into "unknown"; DetailNoun first
 * checks the committee type, because a candidate reads differently outside entity committees.
 */
#include "ItemType.h"

#include <array>

namespace ItemType {

const Kind* Of(long code)
{
    // Built on the first call and kept until the program ends, so the returned pointers stay
    // valid. The initialisers follow Kind's field order. An array size above the number of rows
    // would add a blank kind with code 0.
    static const std::array<Kind, 12> kinds{{
        {DebtPaymentBy, "debt payment", "debt payment", "expenditures", "debt_link", "", "", "", true},
        {DebtItem, "debt item", "debt item", "debts_incurred_items", "debt_id", "the debt's own name (name_info)",
         "debts_incurred_items", "Incurred Debt Item Information", true},
        {DebtPaymentTo, "debt payment", "debt payment", "receipts", "debt_link", "", "", "", true},
        {Endorser, "endorser", "endorser", "receipts_endorsers", "receipt_id", "", "receipts_endorsers",
         "Endorser Information", true},
        {GnSBuyer, "receipt", "goods and service buyer", "receipts", "gns_link", "", "", "", true},
        {GnSItem, "goods and services item", "goods and services item", "gns_items", "gns_id", "", "gns_items",
         "Goods and Services Item Information", false},
        {GnSPurchase, "goods and services item", "goods and services item", "receipts_gns_items", "receipt_id",
         "the event the receipt is linked to (gns)", "receipts_gns_items", "Goods and Services Purchase Information",
         false},
        {CoordinatedExpenditure, "coordinated party expenditure", "coordinated party expenditure", "", "", "", "", "",
         true},
        {PublicFinance, "unknown", "public finance", "comm_public_finance", "committee_id", "", "comm_public_finance",
         "Public Finance Information", false},
        {Candidate, "candidate", "candidate", "expenditure_items", "expenditure_id", "", "expenditure_items",
         "Candidate Information", true},
        {ExemptSaleItem, "unknown", "unknown", "exempt_sales_items", "exempt_sale_id", "", "exempt_sales_items",
         "Exempt Sales Item", false},
        {ExemptSaleResult, "unknown", "unknown", "report_exempt_sale_item", "original_exempt_sale_id",
         "the report (comm_report_new)", "report_exempt_sale_item", "Exempt Sale Purchase Information", false},
    }};
    for (const Kind& k : kinds)
        if (k.code == code)
            return &k;
    // Codes such as 0 or 13 end here, so callers must test the pointer.
    return nullptr;
}

// The match is exact and case-sensitive, so "ixe" or an empty code is not an entity committee.
bool IsEntityCommittee(const QString& commTypeCode) { return commTypeCode == u"IXE" || commTypeCode == u"527"; }

bool CandidateHasDeclaration(const QString& commTypeCode) { return commTypeCode != u"527"; }

QString ListNoun(long code)
{
    const Kind* k = Of(code);
    return k ? k->listNoun : QStringLiteral("unknown");
}

QString DetailNoun(long code, const QString& commTypeCode)
{
    // Code 10 with "IXE" or "527" passes on to the table's "candidate"; an empty type returns
    // here.
    if (code == Candidate && !IsEntityCommittee(commTypeCode))
        return QStringLiteral("independent expenditure candidate");
    const Kind* k = Of(code);
    return k ? k->detailNoun : QStringLiteral("unknown");
}

}
