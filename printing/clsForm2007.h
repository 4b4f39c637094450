#pragma once
// The 2007 forms: every code's template, and the SQL that fills it from the print tables (the
// exempt sale plan's pages from the books). The plan's first page carries its items as values
// bound to the query (SqlParameters), never written into its text.
#include "FormVersion.h"
#include "Value.h"

#include <vector>

class clsForm2007 : public FormVersion {
public:
    // The forms of `report`; a blank form, or the exempt sale plan, of none.
    explicit clsForm2007(const ReportHeader& report = {}) : FormVersion("clsForm2007", report) {}
    // The exempt sale plan the plan forms print (their key in place of ReportID).
    long ExemptSaleID() const { return exemptSaleID_; }
    void setExemptSaleID(long v) { exemptSaleID_ = v; }

    QString GetFormFileName() const override;
    QString CreateSQL() override;
    QString GetParameterFieldsSQL() override;
    // The plan's first page binds its items' values to its query.
    const std::vector<tw::Value>& SqlParameters() const override { return params_; }

private:
    QString GetFormSQL_QV_Disclosure(bool coverOnly);
    QString GetFormSQL_FED_Disclosure(bool coverOnly);
    QString GetFormSQL_IEX_Disclosure(bool coverOnly);
    QString GetFormSQL_ELE_Disclosure(bool coverOnly);
    QString GetFormSQL_VEQ_Disclosure();
    QString GetFormSQL_MVEQ_Disclosure();
    QString GetFormSQL_1000();
    QString GetFormSQL_1100();
    QString GetFormSQL_2210A();
    QString GetFormSQL_2310();
    QString GetFormSQL_2501();
    QString GetFormSQL_2502();
    // receipts
    QString GetFormSQL_1215();
    QString GetFormSQL_1270();
    QString GetFormSQL_1440();
    QString GetFormSQL_2210B();
    QString GetFormSQL_2330();
    // expenditures
    QString GetFormSQL_1310();
    QString GetFormSQL_1315();
    QString GetFormSQL_1320();
    QString GetFormSQL_2210C();
    QString GetFormSQL_2340();
    // the other sections
    QString GetFormSQL_1265();
    QString GetFormSQL_1710();
    QString GetFormSQL_1610();
    QString GetFormSQL_1620();
    QString GetFormSQL_2320();
    QString GetFormSQL_2520(bool firstPageOnly);
    // the exempt sale plan
    QString GetFormSQL_2600();
    QString GetFormSQL_2600_1();
    QString GetFormSQL_2600_2();

    QString CoverSQL_2210A_2310();
    QString RunningReceiptNumber(const QString& alias, const QString& alias2) const;
    QString CandidateSQL(bool withDeclaration);

    long exemptSaleID_ = 0;
    std::vector<tw::Value> params_;
};
