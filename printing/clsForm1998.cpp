/*
 * Turns a 1998 form code into a template name and the SELECT that fills that template. CreateSQL
 * empties params_, then picks one GetFormSQL_ method by FormType(); that method builds its text in
 * a lambda handed to BuildKeyed along with the report's ID. Heading writes ? placeholders into the
 * text and appends their values to params_ in the same step, which keeps the two in line. The
 * heading setters therefore have to run before CreateSQL, and SqlParameters() has to be read
 * before the next CreateSQL replaces the values.
 */
#include "clsForm1998.h"

#include "Clock.h"
#include "DateText.h"
#include "modErrorMgmt.h"

#include <map>

namespace {

// The template of every 1998 code; a code not here has none.
const std::map<long, const char*>& fileNames()
{
    // Built on the first call and kept for later ones. Codes 101 and 102 open the same template;
    // they differ only in the SQL that CreateSQL makes for them.
    static const std::map<long, const char*> names{
        {101, "1998_QV_Disclosure.rpt"}, {102, "1998_QV_Disclosure.rpt"}, {111, "Cover.rpt"},
        {112, "Accounts.rpt"},           {113, "Summary.rpt"},            {114, "Contributions.rpt"},
        {115, "LoanProceeds.rpt"},       {116, "LoanEndorsers.rpt"},      {117, "Expenditures.rpt"},
        {118, "LoanRepayments.rpt"},     {119, "Debts.rpt"},
    };
    return names;
}

// The seventeen amounts of a summary row, in the order the summary page reads them.
const char* const kSummaryAmounts[] = {
    "begin_balance",  "rec_individual", "rec_aggregate",      "rec_individual_total", "rec_party_cont",
    "rec_committee_cont", "Rec_cont_total", "rec_loan_proceeds", "rec_interest",       "rec_refunds",
    "rec_total",      "exp_operating",  "exp_committee_cont", "exp_coordinated",      "exp_loan_repayments",
    "exp_total",      "end_balance"};
// What the page's totals count beyond those, each printed on a line of its own after them: the
// receipts other than contributions from individuals, parties and committees, refunds made,
// in-kind contributions, aggregated non-media expenditures (a cycle can carry them) and interest
// paid.
const char* const kSummaryExtras[] = {
    "rec_nfp_cont", "rec_outside_source", "rec_gns_cont", "rec_legal_expense_other", "rec_exempt_sale",
    "exp_refunds",  "exp_inkind",         "exp_aggregated_non_media", "exp_interest_paid"};

// The eight columns of a person on the cover: the treasurer, the assistant or the custodian.
QString Officer(const char* who)
{
    // The argument is the column prefix: "treasurer" gives RC.treasurer_name, RC.treasurer_street1
    // and so on up to RC.treasurer_phone_ext. The RC alias must exist in the query that uses the
    // result.
    QStringList out;
    for (const char* c : {"name", "street1", "street2", "city", "state", "zip", "phone", "phone_ext"})
        out << QStringLiteral("RC.%1_%2").arg(QLatin1String(who), QLatin1String(c));
    // The closing comma lets several officers be chained one after another, so another column has
    // to follow the last of them; in the cover that is RC.account_count.
    return out.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

}

// An unknown code gives a null string instead of an error. The codes in the map are the same ones
// CreateSQL has a case for, so a new form needs an entry in both places.
QString clsForm1998::GetFormFileName() const
{
    const auto it = fileNames().find(FormType());
    return it == fileNames().end() ? QString() : QString::fromLatin1(it->second);
}

QString clsForm1998::CreateSQL()
{
    try {
        // Heading only appends, so values left from an earlier call would come first and shift
        // every placeholder of the new query. It also leaves the list empty for forms that have no
        // heading.
        params_.clear();
        switch (FormType()) {
        case 101: return GetFormSQL_QV_Disclosure(false);
        case 102: return GetFormSQL_QV_Disclosure(true);
        case 111: return GetFormSQL_Cover();
        case 112: return GetFormSQL_Account();
        case 113: return GetFormSQL_Summary();
        case 114: return GetFormSQL_Contributions();
        case 115: return GetFormSQL_Loan_Proceeds();
        case 116: return GetFormSQL_Loan_Endorsers();
        case 117: return GetFormSQL_Expenditures();
        case 118: return GetFormSQL_Loan_Repayments();
        case 119: return GetFormSQL_Debts();
        // An unknown code gives empty SQL with no bound values, and is not treated as an error.
        default: return {};
        }
    } catch (...) {
        // The error is reported under this method's name and the same exception then goes on to
        // the caller, who gets no SQL. Values that Heading had already added stay in params_ until
        // the next CreateSQL.
        modErrorMgmt::RaiseError(QStringLiteral("clsForm1998.CreateSQL"));
        throw;
    }
}

// The committee's own agency ID, so every section heading that carries it shows it.
QString clsForm1998::GetParameterFieldsSQL()
{
    // The outer join keeps the report's row when its committee is not found, with a null tav_id
    // beside the two dates. The columns are read by position, so their order must not change.
    // Nothing is added to params_, so this can be called without disturbing the values of the last
    // CreateSQL.
    return BuildKeyed("GetParameterFieldsSQL", ReportID(), [&]() -> QString {
        return QStringLiteral("SELECT ci.tav_id, rn.start_date, rn.end_date FROM Comm_report_new rn "
                              "left outer join comm_info ci on rn.committee_id = ci.unique_id WHERE rn.unique_id = ")
               + Key(ReportID());
    });
}

// Works through the first `count` names, so Heading(2) returns "? as CommitteeName, ? as Tav_ID, "
// and appends two values. The count must lie between 0 and 4, as nothing here stops a larger one
// from running past the arrays.
QString clsForm1998::Heading(int count)
{
    static const char* const names[] = {"CommitteeName", "Tav_ID", "DateRange", "SortType"};
    // Kept in step with names by position: the entry at index i is the value bound for the column
    // at index i, so both arrays must be reordered together.
    const QString* values[] = {&committeeName_, &tavID_, &dateRange_, &sortType_};
    QString sql;
    for (int i = 0; i < count; ++i) {
        sql += QStringLiteral("? as %1, ").arg(QLatin1String(names[i]));
        params_.emplace_back(*values[i]);
    }
    // Ends in a comma and a blank, so the caller must put at least one more column after it.
    return sql;
}

// The main report: the cover's key, 1 for the cover, then the section counts the print-table
// build stored in the cover row; the cover-only report keeps the accounts and summary.
QString clsForm1998::GetFormSQL_QV_Disclosure(bool coverOnly)
{
    // Code 101 comes here with coverOnly false and code 102 with true. Nothing is bound, because
    // the main report has no heading columns.
    return BuildKeyed("GetFormSQL_QV_Disclosure", ReportID(), [&]() -> QString {
        // The zeros keep the column names of the stored counts, so the one template finds the same
        // fields either way. Both variants end in a blank because FROM follows directly.
        const QString counts = coverOnly ? QStringLiteral("0 AS Contribution_Count, 0 AS Expenditure_Count, 0 AS Loan_Proceed_Count, "
                                                          "0 AS Loan_Repayment_Count, 0 AS Debt_Count ")
                                         : QStringLiteral("Contribution_Count, Expenditure_Count, Loan_Proceed_Count, "
                                                          "Loan_Repayment_Count, Debt_Count ");
        return QStringLiteral("SELECT unique_id, 1 as Cover_Count, Account_Count, Summary_Count, ") + counts
               + QStringLiteral("FROM \"1998_Report_Cover\" WHERE report_id = ") + Key(ReportID());
    });
}

// The cover: one row for each of the report's bank accounts, or one with empty account columns.
QString clsForm1998::GetFormSQL_Cover()
{
    return BuildKeyed("GetFormSQL_Cover", ReportID(), [&]() -> QString {
        // The certification date is today's date as given by tw::clock(), quoted as a text
        // literal, when the form is to be filled with data. Otherwise the column is still there
        // but null.
        const QString certDate = PopulateReportWithData()
                                     ? u'\'' + tw::datetext::storage(tw::datetext::make(tw::clock().now().date())) + u'\''
                                     : QStringLiteral("null");
        // AmendmentColumn is followed by a column with no comma between them, so its text has to
        // bring its own. In the type letter, PTY is tested before the general rule because its
        // first character would give P instead of T; other codes give their first character, and
        // null stays null.
        return QStringLiteral("SELECT ") + AmendmentColumn(QStringLiteral("RC.is_amendment"), QStringLiteral("is_amendment"))
               + QStringLiteral("RC.comm_name, RC.tav_id, RC.comm_street1, RC.comm_street2, RC.comm_city, RC.comm_state, "
                                "RC.comm_zip, RC.comm_phone, RC.comm_phone_ext, RC.filed_date, RC.report_year, "
                                "RC.start_date, RC.end_date, ")
               + QStringLiteral("iif(RC.comm_type_code is null, null, iif(RC.comm_type_code = 'PTY', 'T', "
                                "substr(RC.comm_type_code, 1, 1))) AS comm_type_letter, RC.report_type_code, RC.report_type_desc, ")
               + Officer("treasurer") + Officer("assistant") + Officer("custodian")
               + QStringLiteral("RC.account_count, ") + certDate + QStringLiteral(" as cert_date, ")
               // The account's columns, named as the cover reads them beside the committee's own.
               + QStringLiteral("RA.unique_id AS account_id, name AS account_name, RA.street1 AS account_street1, "
                                "RA.street2 AS account_street2, RA.city AS account_city, RA.state AS account_state, "
                                "RA.zip AS account_zip, RA.account_type, RA.account_number, RA.account_code ")
               + QStringLiteral("FROM \"1998_Report_Cover\" RC "
                                "LEFT OUTER JOIN \"1998_Report_Account\" RA ON RC.report_id = RA.report_id ")
               + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID());
    });
}

// Reads the account table alone, so a report without accounts gives no rows here, while the
// cover's outer join still gives one. The flag column is the constant false in each row.
QString clsForm1998::GetFormSQL_Account()
{
    return BuildKeyed("GetFormSQL_Account", ReportID(), [&]() -> QString {
        return QStringLiteral("SELECT false AS flag, name, street1, street2, city, state, zip, account_type, account_number, "
                              "account_code FROM \"1998_Report_Account\" WHERE report_id = ")
               + Key(ReportID());
    });
}

// The summary: the period's amounts (S1), then the cycle's (S2), the debts outstanding, and the
// further lines of each row in the same way.
QString clsForm1998::GetFormSQL_Summary()
{
    return BuildKeyed("GetFormSQL_Summary", ReportID(), [&]() -> QString {
        // Takes either list as an array reference, so one lambda serves both lengths. All S1
        // columns come first, then all S2 columns: begin_balance becomes ", S1.begin_balance AS
        // rp_begin_balance" and later ", S2.begin_balance AS ec_begin_balance". The leading comma
        // means the result must follow a column.
        auto amounts = [](const auto& columns) {
            QString sql;
            for (const char* alias : {"S1", "S2"})
                for (const char* c : columns)
                    sql += QStringLiteral(", %1.%2 AS %3%2")
                               .arg(QLatin1String(alias), QLatin1String(c), QLatin1String(alias[1] == '1' ? "rp_" : "ec_"));
            return sql;
        };
        const QString key = Key(ReportID());
        // The two aliases read the same table, one held to the RP row and the other to the EC row,
        // so one of each gives a single wide row. If either is missing the join gives no row at
        // all. The columns come to 57: 2 headings, the cycle year, 34 amounts, 2 debts and 18
        // extras.
        return QStringLiteral("SELECT ") + Heading(2) + QStringLiteral("S1.cycle_start_year") + amounts(kSummaryAmounts)
               + QStringLiteral(", S1.add_debts_to_comm, S1.add_debts_by_comm") + amounts(kSummaryExtras)
               + QStringLiteral(" FROM \"1998_Report_Summary\" S1, \"1998_Report_Summary\" S2 WHERE S1.report_id = ") + key
               + QStringLiteral("AND S1.type_code = 'RP' AND S2.report_id = ") + key + QStringLiteral("AND S2.type_code = 'EC' ");
    });
}

// The contributions other than loans: the aggregated ones under one label (which is also their
// sort key) with the total to date the filing data file carries for them, then the itemised ones.
QString clsForm1998::GetFormSQL_Contributions()
{
    return BuildKeyed("GetFormSQL_Contributions", ReportID(), [&]() -> QString {
        // Both halves share this source and filter, and is_aggregate then divides the rows between
        // them. Loans are left out because GetFormSQL_Loan_Proceeds prints them. AND follows the
        // key with no blank of its own, so any separator has to come from Key.
        const QString from = QStringLiteral("FROM \"1998_Report_Contributions\" WHERE report_id = ") + Key(ReportID())
                             + QStringLiteral("AND type_Code not in ( 'LOAN' ) ");
        // Sets the column names for the whole union. Both halves must list the same 22 columns in
        // the same order, 4 headings and 18 fields, which is why the address and employment fields
        // are filled with empty text here.
        QString sql = QStringLiteral("SELECT ") + Heading(4)
                      + QStringLiteral("'Aggregated Individual Contributions' AS sort_name, unique_id AS line_id, "
                                       "'Aggregated Individual Contributions' AS name, '' AS street1, '' AS street2, '' AS city, "
                                       "'' AS state, '' AS zip, '' AS phone, '' AS phone_ext, '' AS name_tav_id, '' AS occupation, "
                                       "'' AS employer, type_code, type_desc, trans_date, amount, sum_to_date ")
                      + from + QStringLiteral("AND is_aggregate = true ");
        // The headings are repeated, so the finished query has eight placeholders and params_
        // holds the same four values twice. This must stay a later statement than the first half,
        // so that the values are added in the order the placeholders appear.
        sql += QStringLiteral(" union all SELECT ") + Heading(4)
               + QStringLiteral("name_sort AS sort_name, unique_id AS line_id, name, street1, street2, city, state, zip, phone, "
                                "phone_ext, tav_id AS name_tav_id, occupation, employer, type_code, type_desc, trans_date, amount, "
                                "sum_to_date ")
               + from + QStringLiteral("AND is_aggregate = false ");
        return sql;
    });
}

// One row for each endorser of each loan; a loan without endorsers gives one row.
QString clsForm1998::GetFormSQL_Loan_Proceeds()
{
    return BuildKeyed("GetFormSQL_Loan_Proceeds", ReportID(), [&]() -> QString {
        // The loan's own columns repeat on each endorser row: a loan of 900 with three endorsers
        // gives three rows of 900, so adding up amount over the rows would give 2700. The
        // endorser's columns share names with the loan's, such as name and amount, hence the e_
        // prefix. The join uses unique_id, while loan_id carries original_id.
        return QStringLiteral("SELECT ") + Heading(3)
               + QStringLiteral("RC.original_id AS loan_id, RC.name, RC.street1, RC.street2, RC.city, RC.state, RC.zip, "
                                "RC.phone, RC.phone_ext, RC.trans_date, RC.end_date, RC.amount, RC.rate, RC.purpose, "
                                "RC.occupation, RC.employer, ")
               + Renamed(QStringLiteral("LE"), QStringLiteral("name, street1, street2, city, state, zip, phone, phone_ext, is_amount, "
                                                              "amount, share, occupation, employer"),
                         QStringLiteral("e_"))
               + u' '
               + QStringLiteral("FROM \"1998_Report_Contributions\" RC LEFT OUTER JOIN \"1998_Report_Loan_Endorsers\" LE "
                                "ON RC.unique_id = LE.report_receipt_id ")
               + QStringLiteral("WHERE RC.report_id = ") + Key(ReportID()) + QStringLiteral("AND RC.type_Code in ( 'LOAN' ) ");
    });
}

// Returns the endorsers of all the report's loans together, with original_receipt_id as loan_id to
// tell which loan each belongs to. There is no heading, so nothing is bound.
QString clsForm1998::GetFormSQL_Loan_Endorsers()
{
    return BuildKeyed("GetFormSQL_Loan_Endorsers", ReportID(), [&]() -> QString {
        return QStringLiteral("SELECT original_receipt_id AS loan_id, name, street1, street2, city, state, zip, phone, phone_ext, "
                              "is_amount, amount, share, occupation, employer FROM \"1998_Report_Loan_Endorsers\" "
                              "WHERE report_id = ")
               + Key(ReportID());
    });
}

// The expenditures other than loan repayments.
QString clsForm1998::GetFormSQL_Expenditures()
{
    return BuildKeyed("GetFormSQL_Expenditures", ReportID(), [&]() -> QString {
        // The LNRP filter is the reverse of the one in GetFormSQL_Loan_Repayments, so a row with a
        // type code is printed by exactly one of the two. Changing one filter means changing the
        // other.
        return QStringLiteral("SELECT ") + Heading(4)
               + QStringLiteral("name_sort AS sort_name, unique_id AS line_id, name, street1, street2, city, state, zip, phone, "
                                "phone_ext, tav_id AS name_tav_id, type_code, type_desc, trans_date, amount, sum_to_date, purpose ")
               + QStringLiteral("FROM \"1998_Report_Expenditures\" WHERE report_id = ") + Key(ReportID())
               + QStringLiteral("AND type_Code not in ( 'LNRP' ) ");
    });
}

QString clsForm1998::GetFormSQL_Loan_Repayments()
{
    return BuildKeyed("GetFormSQL_Loan_Repayments", ReportID(), [&]() -> QString {
        // Three headings only, so SortType is neither selected nor bound here. The rows come from
        // the expenditures table, where loan repayments are marked by the type code LNRP.
        return QStringLiteral("SELECT ") + Heading(3)
               + QStringLiteral("name, street1, street2, city, state, zip, phone, phone_ext, trans_date, original_date, "
                                "amount, balance ")
               + QStringLiteral("FROM \"1998_Report_Expenditures\" WHERE report_id = ") + Key(ReportID())
               + QStringLiteral("AND type_Code in ( 'LNRP' ) ");
    });
}

QString clsForm1998::GetFormSQL_Debts()
{
    return BuildKeyed("GetFormSQL_Debts", ReportID(), [&]() -> QString {
        // Takes every debt row of the report with no filter on type, and binds three heading
        // values as the loan sections do.
        return QStringLiteral("SELECT ") + Heading(3)
               + QStringLiteral("name, street1, street2, city, state, zip, phone, phone_ext, type_code, description, "
                                "begin_balance, amount_incurred, amount_paid, end_balance ")
               + QStringLiteral("FROM \"1998_Report_Debts\" WHERE report_id = ") + Key(ReportID());
    });
}
