#pragma once
// The 2007 forms: every code's template, and the SQL of the state disclosure report's main
// template, cover, further accounts and summary. The other sections' builders are not written
// yet; their codes give "" as SQL.
#include "FormVersion.h"

class clsForm2007 : public FormVersion {
public:
    // The exempt sale plan the plan forms print (their key in place of ReportID).
    long ExemptSaleID() const { return exemptSaleID_; }
    void setExemptSaleID(long v) { exemptSaleID_ = v; }

    QString GetFormFileName() const override;
    QString CreateSQL() override;
    QString GetParameterFieldsSQL() override;

private:
    QString GetFormSQL_QV_Disclosure(bool coverOnly);
    QString GetFormSQL_1000();
    QString GetFormSQL_1010();
    QString GetFormSQL_1100();

    long exemptSaleID_ = 0;
};
