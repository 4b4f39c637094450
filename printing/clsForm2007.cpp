#include "clsForm2007.h"

#include "modErrorMgmt.h"

#include <map>

namespace {

// The template of every 2007 code; a code not here has none.
const std::map<long, const char*>& fileNames()
{
    static const std::map<long, const char*> names{
        {2001, "2007_Independent_Expenditure_Report.rpt"},
        {2002, "2007_Independent_Expenditure_Report.rpt"},
        {2003, "2007_Electioneering_Report.rpt"},
        {2004, "2007_Electioneering_Report.rpt"},
        {2005, "2007_QV_Disclosure.rpt"},
        {2006, "2007_FED_Disclosure.rpt"},
        {2007, "2007_QV_Disclosure.rpt"},
        {2008, "2007_FED_Disclosure.rpt"},
        {2009, "2007_Citizen-Funded_Election_Qualify_Report.rpt"},
        {2011, "kdf-1000.rpt"},
        {2012, "kdf-1010.rpt"},
        {2015, "kdf-1100.rpt"},
        {2019, "2007_Muni_Citizen-Funded_Election_Qualify_Report.rpt"},
        {2020, "kdf-1205.rpt"},
        {2021, "kdf-1210.rpt"},
        {2022, "kdf-1220.rpt"},
        {2023, "kdf-1230.rpt"},
        {2024, "kdf-1240.rpt"},
        {2025, "kdf-1250.rpt"},
        {2026, "kdf-1260.rpt"},
        {2031, "kdf-1310.rpt"},
        {2032, "kdf-1320.rpt"},
        {2033, "kdf-1330.rpt"},
        {2041, "kdf-1410.rpt"},
        {2042, "kdf-1420.rpt"},
        {2043, "kdf-1430.rpt"},
        {2044, "kdf-1440.rpt"},
        {2051, "kdf-1510.rpt"},
        {2061, "kdf-1610.rpt"},
        {2062, "kdf-1620.rpt"},
        {2065, "kdf-1315.rpt"},
        {2071, "kdf-1710.rpt"},
        {2072, "kdf-1720.rpt"},
        {2118, "kdf-2210A.rpt"},
        {2119, "kdf-2210B.rpt"},
        {2120, "kdf-2210C.rpt"},
        {2122, "kdf-2310.rpt"},
        {2123, "kdf-2320.rpt"},
        {2124, "kdf-2330.rpt"},
        {2125, "kdf-2340.rpt"},
        {2126, "kdf-2501.rpt"},
        {2127, "kdf-2502.rpt"},
        {2128, "kdf-2510.rpt"},
        {2129, "kdf-2520.rpt"},
        {2162, "kdf-4100.rpt"},
        {2163, "kdf-4110.rpt"},
        {2164, "kdf-4200.rpt"},
        {2165, "kdf-1215.rpt"},
        {2166, "kdf-1270.rpt"},
        {2167, "kdf-2600.rpt"},
        {2168, "kdf-2600-1.rpt"},
        {2169, "kdf-2600-2.rpt"},
        {2173, "kdf-1265.rpt"},
        {2229, "kdf-2520.rpt"},
    };
    return names;
}

// The 31 amounts of a summary row, in the order the summary page reads them.
const char* const kSummaryAmounts[] = {
    "begin_balance", "rec_aggregate", "rec_individual", "rec_party_cont", "rec_committee_cont", "rec_loan_proceeds",
    "rec_refunds", "rec_interest", "rec_nfp_cont", "rec_outside_source", "rec_legal_expense_other", "rec_exempt_sale",
    "rec_total", "exp_operating", "exp_committee_cont", "exp_coordinated", "exp_aggregated_non_media",
    "exp_loan_repayments", "exp_refunds", "exp_inkind", "exp_total", "end_balance", "add_nonmonetary_gifts",
    "add_outstanding_loans", "add_debts_by_comm", "add_debts_to_comm", "add_account_transfers", "add_admin_support",
    "add_forgiven_loans", "add_48hr_notice_sum", "add_contributions_to_refund"};

}

QString clsForm2007::GetFormFileName() const
{
    const auto it = fileNames().find(FormType());
    return it == fileNames().end() ? QString() : QString::fromLatin1(it->second);
}

QString clsForm2007::CreateSQL()
{
    try {
        switch (FormType()) {
        case 2005: return GetFormSQL_QV_Disclosure(false);
        case 2007: return GetFormSQL_QV_Disclosure(true);
        case 2011: return GetFormSQL_1000();
        case 2012: return GetFormSQL_1010();
        case 2015: return GetFormSQL_1100();
        default: return {};
        }
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.CreateSQL"));
        throw;
    }
}

QString clsForm2007::GetParameterFieldsSQL()
{
    try {
        return ParameterFieldsSQL();
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetParameterFieldsSQL"));
        throw;
    }
}

// The state report's main row: the cover's key, 1 for the cover itself and each later section's
// row count; cover only, every count after the summary's is 0.
QString clsForm2007::GetFormSQL_QV_Disclosure(bool coverOnly)
{
    try {
        if (Declines(ReportID()))
            return {};
        QString columns = QStringLiteral("unique_id, 1 as Form_1000, Form_1010, Form_1100, ");
        if (coverOnly) {
            for (int i = 0; i < 23; ++i)
                columns += QStringLiteral("0, ");
        } else {
            columns += QStringLiteral("Form_1205, Form_1210, Form_1215, Form_1220, Form_1230, Form_1240, Form_1250, "
                                      "Form_1260, Form_1265, Form_1270, Form_1310, Form_1315, Form_1320, Form_1330, "
                                      "Form_1410, Form_1420, Form_1430, Form_1440, Form_1510, Form_1610, Form_1620, "
                                      "Form_1710, Form_1720, ");
        }
        columns.chop(2);
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"2002_Report_Cover\" WHERE report_id = ")
               + Key(ReportID());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetFormSQL_QV_Disclosure"));
        throw;
    }
}

// KDF-1000, the cover page.
QString clsForm2007::GetFormSQL_1000()
{
    try {
        if (Declines(ReportID()))
            return {};
        return QStringLiteral("SELECT ") + AmendmentColumn(QStringLiteral("RC.is_amendment"))
               + QStringLiteral("RC.comm_name, RC.tav_id, RC.comm_is_us, RC.comm_street1, RC.comm_street2, "
                                "RC.comm_country, RC.comm_postal, RC.comm_city, RC.comm_state, RC.comm_zip, RC.comm_phone, "
                                "RC.comm_phone_ext, RC.filed_date, RC.report_year, RC.start_date, RC.end_date, "
                                "RC.treasurer_name, LCT.KD_code, LFT.KD_code, RC.fund_type_desc, RC.fundraiser_count, "
                                "RC.report_level_code, RC.report_type_code, ")
               // A special report (type code sc) prints the name kept on its report header.
               + QStringLiteral("iif(RC.report_type_code = 'sc', CRN.sub_type_extra_name, RC.report_type_desc) as "
                                "\"report_type_desc\", ")
               + QStringLiteral("RC.fin_name1, RC.purpose1, RC.account_code1, RC.begin_balance1, RC.fin_name2, "
                                "RC.purpose2, RC.account_code2, RC.begin_balance2, ")
               + SignerColumn() + CertDateColumn()
               + QStringLiteral("FROM \"2002_Report_Cover\" RC ")
               + QStringLiteral("LEFT OUTER JOIN LK_Comm_Type LCT ON RC.comm_type_code = LCT.code ")
               + QStringLiteral("LEFT OUTER JOIN LK_Fund_Type LFT ON RC.fund_type_code = LFT.code ")
               + QStringLiteral("LEFT OUTER JOIN Comm_Report_New CRN ON RC.report_id = CRN.unique_id ")
               + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID());
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetFormSQL_1000"));
        throw;
    }
}

// KDF-1010, the further accounts: two a row, in the order they were written.
QString clsForm2007::GetFormSQL_1010()
{
    try {
        if (Declines(ReportID()))
            return {};
        QString key = Key(ReportID());
        key.chop(1);   // nothing follows the key
        return QStringLiteral("SELECT fin_name1, purpose1, account_code1, begin_balance1, ")
               + QStringLiteral("fin_name2, purpose2, account_code2, begin_balance2 ")
               + QStringLiteral("FROM \"2002_Report_Cover_Extra\" ") + QStringLiteral("WHERE report_id = ") + key;
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetFormSQL_1010"));
        throw;
    }
}

// KDF-1100, the summary: the report period's row and the election cycle's side by side.
QString clsForm2007::GetFormSQL_1100()
{
    try {
        if (Declines(ReportID()))
            return {};
        QString sql = QStringLiteral("SELECT ") + AmendmentColumn(QStringLiteral("S1.is_amendment"))
                      + QStringLiteral("S1.comm_name, S1.tav_id, S1.report_type_desc, S1.cycle_start_year");
        for (const char* prefix : {"S1.", "S2."})
            for (const char* amount : kSummaryAmounts)
                sql += QStringLiteral(", ") + QLatin1String(prefix) + QLatin1String(amount);
        const QString key = Key(ReportID());
        return sql + QStringLiteral(" FROM \"2002_Report_Summary\" S1, \"2002_Report_Summary\" S2 ")
               + QStringLiteral("WHERE S1.report_id = ") + key + QStringLiteral("AND S1.type_code = 'RP' ")
               + QStringLiteral("AND S2.report_id = ") + key + QStringLiteral("AND S2.type_code = 'EC' ");
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsForm2007.GetFormSQL_1100"));
        throw;
    }
}
