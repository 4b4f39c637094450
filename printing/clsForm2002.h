#pragma once
// The 2003 forms: every code's template in the 2002 folder and the SQL that fills it: the report's
// main templates and sections from the print tables of one report (clsForm2002Report.cpp), and the
// forms that only the blank forms reach (the organisation statements, the notices, the committee
// forms and the loan forms, in clsForm2002Statements.cpp).
//
// The report's sections are keyed on ReportID, or on 0 when blank.
// The statements and notices are keyed on OrgID or ReportID, or on 0 when blank; the committee
// forms on OrgID in both modes, compared with the officers' and accounts' dates on EffectiveDate;
// the loan forms on OrgID and ItemID, and only for an ItemSectionType of 1 to 7.
#include "FormVersion.h"

class clsForm2002 : public FormVersion {
public:
    // The forms of `report`; a blank form of none.
    explicit clsForm2002(const ReportHeader& report = {}) : FormVersion("clsForm2002", report) {}
    QString GetFormFileName() const override;
    QString CreateSQL() override;
    QString GetParameterFieldsSQL() override;

private:
    // ---- the report: main templates, covers, accounts and summaries ----
    QString GetFormSQL_QV_Disclosure(bool coverOnly);
    QString GetFormSQL_QV_Informational(bool coverOnly);
    QString GetFormSQL_FED_Disclosure(bool coverOnly);
    QString GetFormSQL_JQY_Disclosure();
    QString GetFormSQL_1000();
    QString GetFormSQL_2530();
    QString GetFormSQL_2500();
    QString GetFormSQL_1100();
    QString GetFormSQL_2540();
    // ---- the report's receipts ----
    QString GetFormSQL_1440();
    // ---- the report's expenditures ----
    QString GetFormSQL_1310();
    QString GetFormSQL_1320();
    // ---- the report's other sections ----
    QString GetFormSQL_1610();
    QString GetFormSQL_1620();
    QString GetFormSQL_1710();
    QString GetFormSQL_2520(bool firstPageOnly);
    QString MainDisclosure(const char* builder, const QString& first, bool coverOnly);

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

    // What the statements, committee and loan forms are built of. A blank form's row is its
    // `blankColumns` named, each null.
    QString Statement(const char* builder, const QString& populatedColumns, const QString& blankColumns);
    QString FurtherPages(const char* builder, const QString& columns, const QString& from, const QString& certDate);
    QString Notice(const char* builder, int entries, const QString& from);
    QString TreasurerAndCandidate(const char* builder);
    QString Loan(const char* builder, const QString& populatedColumns, const QString& blankColumns);
    // The effective date as an SQL date literal.
    QString TheDay() const;
};
