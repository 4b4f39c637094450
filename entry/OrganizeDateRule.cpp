/*
 * Decides which date boxes of the entry windows are held against the committee's organisation
 * date, and words the refusal. A caller looks up the rule by window and field name, gets nullptr
 * for a box without one, and otherwise asks that rule to judge a date. The rules are a constant
 * table, so a returned pointer stays valid for the whole run and must not be deleted.
 */
#include "OrganizeDateRule.h"

#include "ControlFormats.h"

#include <array>

namespace {

// The size must match the rows: a larger one would still compile and leave entries whose texts are
// null pointers. Each field needs its own row even where the texts are the same, as with the three
// dates of frmExpenditure.
constexpr std::array<OrganizeDateRule, 11> kRules{{
    {"frmReceipt", "txtDate", "Receipt Date Validation",
     "The receipt date must be set to a date after the committee was organized.", "Receipt date of '"},
    {"frmExpenditure", "txtDate", "Expenditure Date Validation",
     "The expenditure date must be set to a date after the committee was organized.", "Expenditure date of '"},
    {"frmExpenditure", "txtDisbursementDate", "Expenditure Date Validation",
     "The expenditure date must be set to a date after the committee was organized.", "Expenditure date of '"},
    {"frmExpenditure", "txtCommunicationDate", "Expenditure Date Validation",
     "The expenditure date must be set to a date after the committee was organized.", "Expenditure date of '"},
    {"frmDebt", "txtStartDate", "Debt Start Date Validation",
     "The debt start date must be set to a date after the committee was organized.", "Debt start date of '"},
    {"frmTransfer", "txtDate", "Transfer Date Validation",
     "The transfer date must be set to a date after the committee was organized.", "Transfer date of '"},
    {"frmGnS", "txtStartDate", "Goods and Services Start Date Validation",
     "The start date must be set to a date after the committee was organized.", "Start date of '"},
    {"frmGnS", "txtEndDate", "Goods and Services End Date Validation",
     "The end date must be set to a date after the committee was organized.", "End date of '"},
    {"frmExemptSale", "txtStartDate", "Exempt Sale Start Date Validation",
     "The start date must be set to a date after the committee was organized.", "Start date of '"},
    {"frmExemptSale", "txtEndDate", "Exempt Sale End Date Validation",
     "The end date must be set to a date after the committee was organized.", "End date of '"},
    {"frmExemptSale", "txtStatusDate", "Exempt Sale Status Date Validation",
     "The status date must be set to a date after the committee was organized.", "Status date of '"},
}};

}

const OrganizeDateRule* OrganizeDateRule::For(const QString& window, const QString& field)
{
    // Both names must match exactly, case included: "txtStartDate" of "frmDebt" finds its row,
    // "txtstartdate" does not.
    for (const OrganizeDateRule& r : kRules)
        if (window == QLatin1String(r.window) && field == QLatin1String(r.field))
            return &r;
    return nullptr;
}

QString OrganizeDateRule::Refusal(const QString& date, const QString& organizeDate) const
{
    // The title is not passed on, so a caller that shows it reads it from the rule.
    return modControlFuns::BeforeOrganizationMessage(QString::fromUtf8(firstLine), QString::fromUtf8(secondStart), date,
                                                     organizeDate);
}
