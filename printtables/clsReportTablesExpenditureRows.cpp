// The expenditure print rows: the statements that copy expenditures, in-kind contributions,
// candidate items and the independent-expenditure report's rows from the books, the extra slots
// of an entry and the level names.
#include "PrintColumns.h"
#include "ReportTablesCommon.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesState.h"
#include "modDBCalulate.h"

#include <QStringList>
#include <map>
#include <utility>

using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace ReportTables {

namespace {

using Params = std::vector<Value>;

// Where a row's values come from: an expenditure (R: expenditures, NI its payee, NI2 its
// coordinating party) or a receipt paid in kind (R: receipts, NI its contributor).
enum class Source { Expenditure, InKind };

// A lookup's description by code. Each gives one value at most, so a code listed twice (a county
// renamed on a date, say) never doubles a row; a missing code gives null.
QString lookup(const char* table, const QString& code, const char* column = "\"Desc\"")
{
    return QStringLiteral("(SELECT x.%1 FROM %2 x WHERE x.Code = %3 LIMIT 1)")
        .arg(QLatin1String(column), QLatin1String(table), code);
}

// The level columns of the payee record `a`: its level, the level's description, its county or
// municipality code and that one's name.
struct LevelColumns {
    QString code, desc, nameCode, nameDesc;
};
LevelColumns levelOf(const QString& a)
{
    const QString level = a + QStringLiteral(".comm_level_code");
    return {level, lookup("lk_comm_level", level),
            QStringLiteral("(CASE WHEN %1 = 'C' THEN %2.reg_county_code ELSE %2.reg_municipality_code END)").arg(level, a),
            QStringLiteral("(CASE WHEN %1 = 'C' THEN %2 ELSE %3 END)")
                .arg(level, lookup("lk_county", a + QStringLiteral(".reg_county_code")),
                     lookup("lk_municipality", a + QStringLiteral(".reg_municipality_code")))};
}

// Every column the expenditure tables take from one source, by the print column's name.
std::map<QString, QString> sourceColumns(Source from)
{
    const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
    const bool spent = from == Source::Expenditure;
    std::map<QString, QString> c{
        {"Original_id", "r.unique_id"},
        {"report_id", "?1"},
        {"original_name_id", "r.name_id"},
        {"account_code", "r.account_code"},
        {"payment_form_desc", lookup("lk_payment_form", QStringLiteral("r.payment_form"))},
        {"payment_form_code", "r.payment_form"},
        {"payment_number", "r.payment_number"},
        {"amount", "r.amount"},
        {"trans_date", "r.trans_date"},
        {"original_date", "r.original_date"},
        {"original_amount", "r.original_amount"},
        {"description", "r.description"},
        {"purpose", "r.purpose"},
        {"comment", "r.comment"},
        {"expenditure_link", "r.expenditure_link"},
        {"receipt_link", "r.receipt_link"},
        {"debt_link", "r.debt_link"},
        {"date_entered", "r.date_entered"},
        {"date_logged", "r.date_last_modified"},
        {"name", ni.fullName},
        {"name_Type_code", "ni.name_type_code"},
        {"name_type_desc", lookup("lk_name_type", QStringLiteral("ni.name_type_code"))},
        {"is_us", "(CASE WHEN ni.m_is_us <> 0 THEN 1 ELSE 0 END)"},
        {"street1", "ni.m_address1"},
        {"street2", "ni.m_address2"},
        {"city", "ni.m_city"},
        {"state", "ni.m_state"},
        {"county_code", "ni.m_county_code"},
        {"county_desc", "ni.m_county_desc"},
        {"country", "ni.m_country"},
        {"postal", "ni.m_address3"},
        {"zip", ni.fullZip},
        {"phone", ni.reportedPhone},
        {"phone_ext", ni.reportedExtension},
        {"name_sort", ni.nameSort},
        {"profession", "ni.occupation"},
        {"employers_name", ni.employer},
        {"comm_type_code", lookup("lk_comm_type", QStringLiteral("ni.name_type_code"), "Code")},
        {"comm_type_Desc", lookup("lk_comm_type", QStringLiteral("ni.name_type_code"))},
        {"federal_id", "ni.federal_id"},
    };
    const LevelColumns payee = levelOf(QStringLiteral("ni"));
    if (spent) {
        // A coordinated party expenditure is reported at its party's level.
        const LevelColumns party = levelOf(QStringLiteral("ni2"));
        const auto either = [](const QString& ofParty, const QString& ofPayee) {
            return QStringLiteral("(CASE WHEN r.type_code = 'CPE' THEN %1 ELSE %2 END)").arg(ofParty, ofPayee);
        };
        c["type_code"] = "r.type_code";
        c["type_desc"] = lookup("lk_expenditure_type", QStringLiteral("r.type_code"));
        c["gift_type_code"] = "r.gift_type_code";
        c["gift_type_desc"] = lookup("lk_expenditure_type", QStringLiteral("r.gift_type_code"));
        c["purpose_type"] = "r.purpose_type_codes";
        c["comm_level_code"] = either(party.code, payee.code);
        c["comm_level_desc"] = either(party.desc, payee.desc);
        c["comm_level_name_code"] = either(party.nameCode, payee.nameCode);
        c["comm_level_name_desc"] = either(party.nameDesc, payee.nameDesc);
        c["coord_party_name"] = "ni2.org_name";
        c["Office_jurisdiction_desc"] = "(ifnull(ni.office, '') || CASE WHEN ni.office IS NOT NULL AND ni.jurisdiction "
                                        "IS NOT NULL THEN ' / ' ELSE '' END || ifnull(ni.jurisdiction, ''))";
        c["communication_date"] = "r.communication_date";
        c["candidate_full_name"] = "r.candidate_full_name";
        c["office_sought"] = "r.office_sought";
        c["declare_code"] = "r.declare_code";
    } else {
        c["type_code"] = "'KND'";
        c["type_desc"] = "'In-Kind'";
        c["gift_type_code"] = "''";
        c["gift_type_desc"] = "''";
        c["comm_level_code"] = payee.code;
        c["comm_level_desc"] = payee.desc;
        c["comm_level_name_code"] = payee.nameCode;
        c["comm_level_name_desc"] = payee.nameDesc;
        c["coord_party_name"] = "''";
    }
    return c;
}

// The columns each table takes, in the order of its layout.
const QStringList k2002Expenditure{
    "Original_id", "report_id", "original_name_id", "type_code", "type_desc", "gift_type_code", "gift_type_desc",
    "account_code", "payment_form_desc", "payment_form_code", "payment_number", "amount", "trans_date", "original_date",
    "original_amount", "description", "purpose", "purpose_type", "comment", "expenditure_link", "receipt_link",
    "debt_link", "date_entered", "date_logged", "name", "name_Type_code", "name_type_desc", "is_us", "street1", "street2",
    "city", "state", "county_code", "county_desc", "country", "postal", "zip", "phone", "phone_ext", "name_sort",
    "profession", "employers_name", "comm_type_code", "comm_type_Desc", "comm_level_code", "comm_level_desc",
    "comm_level_name_code", "comm_level_name_desc", "federal_id", "coord_party_name", "Office_jurisdiction_desc",
    "communication_date"};
// What an in-kind row does not have on the 2002 table.
const QStringList kNotInKind{"purpose_type", "is_us", "postal", "Office_jurisdiction_desc", "communication_date"};
const QStringList k1998Expenditure{
    "Original_id", "report_id", "original_name_id", "type_code", "type_desc", "account_code", "payment_form_desc",
    "payment_form_code", "payment_number", "amount", "trans_date", "description", "purpose", "comment",
    "expenditure_link", "receipt_link", "debt_link", "date_entered", "date_logged", "name", "name_Type_code",
    "name_type_desc", "street1", "street2", "city", "state", "zip", "phone", "phone_ext", "name_sort"};
const QStringList kIndExp{
    "Original_id", "report_id", "original_name_id", "type_code", "type_desc", "account_code", "payment_form_desc",
    "payment_form_code", "payment_number", "amount", "trans_date", "description", "purpose", "candidate_full_name",
    "office_sought", "declare_code", "comment", "date_entered", "date_logged", "name", "name_Type_code",
    "name_type_desc", "is_us", "street1", "street2", "city", "state", "county_code", "county_desc", "country", "postal",
    "zip", "phone", "phone_ext", "name_sort", "profession", "employers_name", "comm_type_code", "comm_type_Desc",
    "comm_level_code", "comm_level_desc", "comm_level_name_code", "comm_level_name_desc", "federal_id"};

// The statement that copies the committee's rows of the period from one source into `table`:
// ?1 the report, ?2 the committee, ?3 the first day, ?4 the day after the last. Rows go in by
// payee name, payee and date, so an earlier row has the smaller unique_id.
QString copyStatement(const char* table, const QStringList& columns, std::map<QString, QString> from, Source source,
                      const QString& extraCondition)
{
    QStringList exprs;
    for (const QString& c : columns)
        exprs << from.at(c);
    const bool spent = source == Source::Expenditure;
    return QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM %4 r "
                          "LEFT JOIN name_info ni ON r.name_id = ni.unique_id %5"
                          "LEFT JOIN (SELECT Code, \"Desc\" FROM lk_specific_field GROUP BY Code) sf "
                          "ON ni.specific_field_code = sf.Code "
                          "WHERE r.committee_id = ?2 AND r.trans_date >= ?3 AND r.trans_date < ?4%6 "
                          "ORDER BY %7 COLLATE NOCASE, r.name_id, r.trans_date, r.unique_id")
        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")),
             spent ? QStringLiteral("expenditures") : QStringLiteral("receipts"),
             spent ? QStringLiteral("LEFT JOIN name_info ni2 ON r.coord_party_id = ni2.unique_id ") : QString(),
             extraCondition, from.at(QStringLiteral("name_sort")));
}

// A payee known to be federal, left out of a federal-level committee's 2002 tables; a payee
// without a level (or without a name record) stays.
const QString kNotFederalPayee = QStringLiteral(" AND ifnull(ni.comm_level_code, '') <> 'F'");

bool datesAndIDs(long reportID, long committeeID, const QString& start, const QString& end)
{
    return reportID >= 1 && committeeID >= 1 && !Day(start).isNull() && !Day(end).isNull();
}

Params periodParams(long reportID, long committeeID, const QString& start, const QString& end)
{
    return {Value(reportID), Value(committeeID), Day(start), DayAfter(end)};
}

// The loan balance of each loan repayment row of the report, as of its own date; a row without a
// loan or a date keeps null.
bool loanBalances(tw::db::DbConnection& c, const QString& table, long reportID)
{
    RecordsetPtr rs;
    if (!Read(c,
              QStringLiteral("SELECT unique_id, receipt_link, trans_date FROM %1 WHERE report_id = ? "
                             "AND type_code = 'LNRP' ORDER BY unique_id")
                  .arg(table),
              {Value(reportID)}, rs))
        return false;
    std::vector<long> rows;
    std::vector<std::pair<long, QDateTime>> loans;
    for (; !rs->eof(); rs->moveNext()) {
        const Value link = rs->value(QStringLiteral("receipt_link"));
        const auto date = rs->value(QStringLiteral("trans_date")).toDate();
        if (link.isNull() || !date)
            continue;
        rows.push_back(long(rs->value(QStringLiteral("unique_id")).toLong()));
        loans.emplace_back(long(link.toLong()), *date);
    }
    if (rows.empty())
        return true;
    auto balances = modDBCalulate::GetBalancesOfLoans(loans);
    if (!balances) {
        balances.emplace();
        for (const auto& [loan, asOf] : loans)
            balances->push_back(modDBCalulate::GetBalanceOfLoan(loan, asOf));
    }
    const QString update = QStringLiteral("UPDATE %1 SET Balance = ? WHERE unique_id = ?").arg(table);
    for (size_t i = 0; i < rows.size(); ++i)
        Execute(c, update, {Value((*balances)[i]), Value(rows[i])});
    return true;
}

QString expenditureTable(const ReportTablesState& s)
{
    return s.Is1998Layout() ? QStringLiteral("\"1998_Report_Expenditures\"")
                            : QStringLiteral("\"2002_Report_Expenditure\"");
}

// The values a slot receives: texts as texts (a null as ""), money and dates as themselves or
// null, IDs as whole numbers or null.
Value text(const Value& v) { return Value(v.text()); }
Value money(const Value& v) { return v.isNull() ? Value() : Value(v.toCurrency()); }
Value date(const Value& v)
{
    const auto d = v.toDate();
    return d ? Value(*d) : Value();
}
Value id(const Value& v) { return v.isNull() ? Value() : Value(v.toLong()); }

}

bool InsertExpenditures(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                        const QString& end)
{
    return Run(s, QStringLiteral("InsertExpenditures"), [&] {
        if (!datesAndIDs(reportID, committeeID, start, end))
            return false;
        tw::db::DbConnection& c = s.db();
        const bool v1998 = s.Is1998Layout();
        const QString sql = v1998 ? copyStatement("1998_Report_Expenditures", k1998Expenditure,
                                                  [] {
                                                      auto from = sourceColumns(Source::Expenditure);
                                                      from["phone"] = PrintColumns::ForName(QStringLiteral("ni")).workPhone;
                                                      from["phone_ext"] = "ni.w_extension";
                                                      return from;
                                                  }(),
                                                  Source::Expenditure, QString())
                                  : copyStatement("2002_Report_Expenditure", k2002Expenditure,
                                                  sourceColumns(Source::Expenditure), Source::Expenditure,
                                                  s.h.committeeLevel == u"F" ? kNotFederalPayee : QString());
        if (!Execute(c, sql, periodParams(reportID, committeeID, start, end)).isEmpty())
            return false;
        return loanBalances(c, expenditureTable(s), reportID);
    });
}

bool InsertInKind(const ReportTablesState& s, long reportID, long committeeID, const QString& start, const QString& end)
{
    return Run(s, QStringLiteral("InsertInKind"), [&] {
        if (!datesAndIDs(reportID, committeeID, start, end))
            return false;
        tw::db::DbConnection& c = s.db();
        QString sql;
        if (s.Is1998Layout()) {
            auto from = sourceColumns(Source::InKind);
            from["type_code"] = "r.type_code";
            from["type_desc"] = "'KIND'";
            from["phone"] = PrintColumns::ForName(QStringLiteral("ni")).workPhone;
            from["phone_ext"] = "ni.w_extension";
            sql = copyStatement("1998_Report_Expenditures", k1998Expenditure, from, Source::InKind,
                                QStringLiteral(" AND r.payment_form = 'KND'"));
        } else {
            QStringList columns = k2002Expenditure;
            for (const QString& c : kNotInKind)
                columns.removeAll(c);
            // Administrative support received in kind has a schedule of its own.
            sql = copyStatement("2002_Report_Expenditure", columns, sourceColumns(Source::InKind), Source::InKind,
                                QStringLiteral(" AND r.payment_form = 'KND' AND ifnull(r.type_code, '') <> 'ADSP'")
                                    + (s.h.committeeLevel == u"F" ? kNotFederalPayee : QString()));
        }
        return Execute(c, sql, periodParams(reportID, committeeID, start, end)).isEmpty();
    });
}

bool InsertExpenditureItems(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                            const QString& end)
{
    return Run(s, QStringLiteral("InsertExpenditureItems"), [&] {
        if (s.Is1998Layout())
            return true;
        if (!datesAndIDs(reportID, committeeID, start, end))
            return false;
        tw::db::DbConnection& c = s.db();
        const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
        // An in-kind row's Original_id is a receipt's, so it is never an item's expenditure.
        if (!Execute(c,
                     QStringLiteral(
                         "INSERT INTO \"2002_Report_Expenditure_Item\" (Original_id, report_id, report_expenditure_id, "
                         "original_expenditure_id, original_name_id, amount, declare_code, office_sought_code, "
                         "office_name, county_district_name, date_entered, date_logged, name, name_sort) "
                         "SELECT r.unique_id, ?1, re.unique_id, r.expenditure_id, r.name_id, r.amount, r.declare_code, "
                         "r.office_sought_code, r.office_name, r.county_district_name, r.date_entered, "
                         "r.date_last_modified, %1, %2 "
                         "FROM expenditure_items r LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
                         "JOIN \"2002_Report_Expenditure\" re ON r.expenditure_id = re.original_id "
                         "AND re.report_id = ?1 AND ifnull(re.type_code, '') <> 'KND' "
                         "WHERE r.committee_id = ?2 ORDER BY %2 COLLATE NOCASE, r.unique_id")
                         .arg(ni.fullName, ni.nameSort),
                     {Value(reportID), Value(committeeID)})
                 .isEmpty())
            return false;
        return Execute(c,
                       QStringLiteral("INSERT INTO \"2002_Report_Expenditure_Item\" (report_id, report_expenditure_id) "
                                      "SELECT ?1, e.unique_id FROM \"2002_Report_Expenditure\" e WHERE e.report_id = ?1 "
                                      "AND NOT EXISTS (SELECT 1 FROM \"2002_Report_Expenditure_Item\" i "
                                      "WHERE i.report_id = ?1 AND i.report_expenditure_id = e.unique_id) "
                                      "ORDER BY e.unique_id"),
                       {Value(reportID)})
            .isEmpty();
    });
}

SlotValues ExtraExpenditureValues(long expenditureID, const Value& amount, const Value& accountCode,
                                  const Value& paymentFormCode, const Value& paymentFormDesc,
                                  const Value& paymentNumber, const Value& transDate, const Value& description,
                                  const Value& purpose, const Value& purposeType, const Value& balance)
{
    return {{"Original_id", Value(expenditureID)},
            {"Amount", money(amount)},
            {"Account_Code", text(accountCode)},
            {"Payment_Form_code", text(paymentFormCode)},
            {"Payment_Form_desc", text(paymentFormDesc)},
            {"Payment_Number", text(paymentNumber)},
            {"Trans_Date", date(transDate)},
            {"Description", text(description)},
            {"Purpose", text(purpose)},
            {"Purpose_Type", text(purposeType)},
            {"Balance", money(balance)}};
}

SlotValues ExtraExpenditureItemValues(long itemID, const Value& nameID, const Value& name, const Value& nameSort,
                                      const Value& declareCode, const Value& officeSoughtCode, const Value& officeName,
                                      const Value& countyDistrictName, const Value& amount)
{
    return {{"Original_id", Value(itemID)},
            {"original_name_id", id(nameID)},
            {"name", text(name)},
            {"name_sort", text(nameSort)},
            {"declare_code", text(declareCode)},
            {"office_sought_code", text(officeSoughtCode)},
            {"office_name", text(officeName)},
            {"county_district_name", text(countyDistrictName)},
            {"amount", money(amount)}};
}

bool InsertExtraExpenditure(const ReportTablesState& s, long rowID, long expenditureID, const Value& amount, const Value& accountCode,
                            const Value& paymentFormCode, const Value& paymentFormDesc, const Value& paymentNumber,
                            const Value& transDate, const Value& description, const Value& purpose,
                            const Value& purposeType, const Value& balance)
{
    return Run(s, QStringLiteral("InsertExtraExpenditure"), [&] {
        tw::db::DbConnection& c = s.db();
        const int n = FreeSlot(c, "2002_Report_Expenditure", rowID, 2, 5);
        if (n == 0)
            return false;
        return FillSlot(c, "2002_Report_Expenditure", rowID, n,
                        ExtraExpenditureValues(expenditureID, amount, accountCode, paymentFormCode, paymentFormDesc,
                                               paymentNumber, transDate, description, purpose, purposeType, balance));
    });
}

bool InsertExtraExpenditureItem(const ReportTablesState& s, long itemRowID, long itemID, const Value& nameID, const Value& name,
                                const Value& nameSort, const Value& declareCode, const Value& officeSoughtCode,
                                const Value& officeName, const Value& countyDistrictName, const Value& amount)
{
    return Run(s, QStringLiteral("InsertExtraExpenditureItem"), [&] {
        tw::db::DbConnection& c = s.db();
        const int n = FreeSlot(c, "2002_Report_Expenditure_Item", itemRowID, 2, 3);
        if (n == 0)
            return false;
        return FillSlot(c, "2002_Report_Expenditure_Item", itemRowID, n,
                        ExtraExpenditureItemValues(itemID, nameID, name, nameSort, declareCode, officeSoughtCode,
                                                   officeName, countyDistrictName, amount));
    });
}

bool UpdateExpenditures(const ReportTablesState& s)
{
    return Run(s, QStringLiteral("UpdateExpenditures"), [&] {
        if (s.Is1998Layout())
            return true;
        tw::db::DbConnection& c = s.db();
        // The lookup row valid on the end date: in effect by then and not expired by its end.
        const QString valid = QStringLiteral("x.Code = \"2002_Report_Expenditure\".comm_level_name_code "
                                             "AND x.effective_date < ?2 AND (x.expire_date IS NULL OR x.expire_date >= ?2)");
        return Execute(c,
                       QStringLiteral("UPDATE \"2002_Report_Expenditure\" SET comm_level_name_desc = ifnull("
                                      "CASE comm_level_code "
                                      "WHEN 'C' THEN (SELECT x.\"Desc\" FROM LK_County x WHERE %1 LIMIT 1) "
                                      "ELSE (SELECT x.\"Desc\" FROM LK_Municipality x WHERE %1 LIMIT 1) END, '') "
                                      "WHERE report_id = ?1 AND comm_level_code IN ('C', 'M')")
                           .arg(valid),
                       {Value(s.h.reportID), DayAfter(s.h.endDate)})
            .isEmpty();
    });
}

bool InsertIndExp(const ReportTablesState& s, long reportID, long committeeID, const QString& start, const QString& end)
{
    return Run(s, QStringLiteral("InsertIndExp"), [&] {
        if (!datesAndIDs(reportID, committeeID, start, end))
            return false;
        tw::db::DbConnection& c = s.db();
        if (s.Is1998Layout())
            return true;
        return Execute(c,
                       copyStatement("2002_Ind_Exp_Report", kIndExp, sourceColumns(Source::Expenditure),
                                     Source::Expenditure, s.h.committeeLevel == u"F" ? kNotFederalPayee : QString()),
                       periodParams(reportID, committeeID, start, end))
            .isEmpty();
    });
}

}
