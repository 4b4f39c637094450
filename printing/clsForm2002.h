#pragma once
// The 2003 forms: every code's template in the 2002 folder, and the SQL of the forms that only the
// blank forms reach (the organisation statements, the notices, the committee forms and the loan
// forms, in clsForm2002Statements.cpp). The sections that read a report's print tables are not
// written yet; their codes give "" as SQL.
//
// The statements and notices are keyed on OrgID or ReportID, or on 0 when blank; the committee
// forms on OrgID in both modes, compared with the officers' and accounts' dates on EffectiveDate;
// the loan forms on OrgID and ItemID, and only for an ItemSectionType of 1 to 7.
#include "FormVersion.h"

class clsForm2002 : public FormVersion {
public:
    clsForm2002() : FormVersion("clsForm2002") {}
    QString GetFormFileName() const override;
    QString CreateSQL() override;
    QString GetParameterFieldsSQL() override;

private:
    // ---- organisation statements ----
    QString GetFormSQL_2100A();
    QString GetFormSQL_2100B();
    QString GetFormSQL_2100C();
    QString GetFormSQL_2100D();
    QString GetFormSQL_2100E();
    QString GetFormSQL_2110();
    QString GetFormSQL_2120();
    QString GetFormSQL_2130();
    QString GetFormSQL_4000();
    QString GetFormSQL_4010();
    // ---- notices ----
    QString GetFormSQL_2210();
    QString GetFormSQL_2220();
    // ---- committee forms ----
    QString GetFormSQL_3100();
    QString GetFormSQL_3200();
    QString GetFormSQL_3300();
    QString GetFormSQL_3400();
    QString GetFormSQL_3500();
    QString GetFormSQL_3500_Main();
    QString GetFormSQL_3500_Sub();
    QString GetFormSQL_3600();
    QString GetFormSQL_3700();
    QString GetFormSQL_3800();
    // ---- loan forms ----
    QString GetFormSQL_6100();
    QString GetFormSQL_6200();
    QString GetFormSQL_6300();

    // What the statements, committee and loan forms are built of.
    QString Statement(const char* builder, const QString& populatedColumns, int blankNulls);
    QString FurtherPages(const char* builder, const QString& columns, const QString& from, const QString& certDate);
    QString Notice(const char* builder, int nulls, const QString& from);
    QString TreasurerAndCandidate(const char* builder);
    QString Loan(const char* builder, const QString& populatedColumns, int blankNulls);
    // The effective date as an SQL date literal.
    QString TheDay() const;
};
