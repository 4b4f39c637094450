#pragma once
// The 1998 forms, the oldest layout: every code's template (plain section names, no form numbers)
// and the SQL that fills it from the seven 1998 print tables. Several sections print heading texts
// the caller gives (the committee's name, its agency ID, the report period and a sort word); they
// are returned as constant columns whose values are bound to the query (SqlParameters), so a name
// with an apostrophe is carried as it is and never becomes SQL text.
#include "FormVersion.h"
#include "Value.h"

#include <vector>

class clsForm1998 : public FormVersion {
public:
    // The forms of `report`, headed with its committee's name.
    explicit clsForm1998(const ReportHeader& report = {})
        : FormVersion("clsForm1998", report), committeeName_(report.committeeName)
    {
    }

    const QString& Tav_ID() const { return tavID_; }
    void setTav_ID(const QString& v) { tavID_ = v; }
    const QString& CommitteeName() const { return committeeName_; }
    // The report period as printed: "mm/dd/yyyy - mm/dd/yyyy".
    const QString& DateRange() const { return dateRange_; }
    void setDateRange(const QString& v) { dateRange_ = v; }
    const QString& SortType() const { return sortType_; }
    void setSortType(const QString& v) { sortType_ = v; }

    QString GetFormFileName() const override;
    QString CreateSQL() override;
    // The report's agency ID (its committee's), start date and end date, read by position.
    QString GetParameterFieldsSQL() override;
    // The values bound to the ?-placeholders of the last CreateSQL, in order.
    const std::vector<tw::Value>& SqlParameters() const override { return params_; }

private:
    QString GetFormSQL_QV_Disclosure(bool coverOnly);
    QString GetFormSQL_Cover();
    QString GetFormSQL_Account();
    QString GetFormSQL_Summary();
    QString GetFormSQL_Contributions();
    QString GetFormSQL_Loan_Proceeds();
    QString GetFormSQL_Loan_Endorsers();
    QString GetFormSQL_Expenditures();
    QString GetFormSQL_Loan_Repayments();
    QString GetFormSQL_Debts();

    // The heading columns, each a placeholder whose value is added to params_: `count` of
    // CommitteeName, Tav_ID, DateRange and SortType, in that order.
    QString Heading(int count);

    QString committeeName_, tavID_, dateRange_, sortType_;
    std::vector<tw::Value> params_;
};
