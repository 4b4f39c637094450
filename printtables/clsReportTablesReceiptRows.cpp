// The receipt print rows: the statements that copy receipts, forgiven loans, endorsers, forgivers
// and outstanding loans from the books into the receipt tables (the section's rows with every
// value it worked out for them, their further lines and level names included), and the two rules
// the schedules are laid out by.
#include "AppError.h"
#include "PaymentForms.h"
#include "PrintColumns.h"
#include "ReportTablesCommon.h"
#include "ReportTablesReceipts.h"
#include "ReportTablesState.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

using tw::Currency;
using tw::Value;

namespace ReportTables {

// ---- the rules ----

namespace {

const std::vector<ReceiptTypeTest> kGiven{{"GEN", Flag::Any}, {"GNS", Flag::No}};
const std::vector<ReceiptTypeTest> kDebt{{"DEBT", Flag::Any}};
std::vector<ReceiptTypeTest> only(const char* type) { return {{type, Flag::Any}}; }

const std::vector<const char*> kOrganisations{"EVT", "IXP", "LEF", "FIN", "ORG"};
const std::vector<const char*> kCommittees{"PAC", "CNC", "JNT", "REF"};

bool passes(Flag f, std::optional<bool> v)
{
    switch (f) {
    case Flag::Any: return true;
    case Flag::Yes: return v == true;
    case Flag::No: return v == false;
    case Flag::YesOrNull: return v != false;
    }
    return false;
}

QString condition(Flag f, const QString& column)
{
    switch (f) {
    case Flag::Any: return {};
    case Flag::Yes: return column + QStringLiteral(" <> 0");
    case Flag::No: return column + QStringLiteral(" = 0");
    case Flag::YesOrNull: return QStringLiteral("(%1 IS NULL OR %1 <> 0)").arg(column);
    }
    return {};
}

QString quotedList(const std::vector<const char*>& codes)
{
    QStringList out;
    for (const char* c : codes)
        out << QStringLiteral("'%1'").arg(QLatin1String(c));
    return out.join(QStringLiteral(", "));
}

std::optional<bool> flagOf(const Value& v)
{
    return v.isNull() ? std::nullopt : std::optional<bool>(v.toBool());
}

}

const std::vector<ReceiptFormRule>& ReceiptFormRules()
{
    static const std::vector<ReceiptFormRule> rules{
        {kGiven, Flag::Yes, {"IND"}, Flag::Any, "1205"},
        {kGiven, Flag::Any, {"IND"}, Flag::Any, "1210"},
        {kGiven, Flag::Any, {"NFP"}, Flag::Any, "1250-C"},
        {kGiven, Flag::Any, {"PTY"}, Flag::Any, "1220"},
        {kGiven, Flag::Any, kOrganisations, Flag::Any, "1250-O"},
        {kGiven, Flag::Any, kCommittees, Flag::Any, "1230"},
        {kGiven, Flag::Any, {}, Flag::Any, "1210"},
        {only("CNRE"), Flag::Any, {}, Flag::Any, "1215"},
        {only("RFND"), Flag::Any, {}, Flag::Any, "1240"},
        {only("INT"), Flag::Any, {}, Flag::Any, "1250-I"},
        {only("OUTS"), Flag::Any, {}, Flag::Any, "1250-O"},
        {only("LEFO"), Flag::Any, {}, Flag::Any, "1270"},
        {only("FRLN"), Flag::Any, {}, Flag::Any, "1440"},
        {kDebt, Flag::Any, {"NFP"}, Flag::Any, "1250-C"},
        {kDebt, Flag::Any, {"PTY"}, Flag::Any, "1220"},
        {kDebt, Flag::Any, kOrganisations, Flag::Any, "1250-O"},
        {kDebt, Flag::Any, kCommittees, Flag::Any, "1230"},
        {kDebt, Flag::Any, {}, Flag::Any, "1210"},
        {only("LOAN"), Flag::Any, {}, Flag::No, "1410"},
        {only("LOAN"), Flag::Any, {}, Flag::YesOrNull, "1430"},
    };
    return rules;
}

QString ReceiptFormNumber(const Value& typeCode, bool isAggregate, const Value& nameTypeCode,
                          const Value& outstandingLoanFlag)
{
    auto isOneOf = [](const Value& v, const std::vector<const char*>& codes) {
        if (v.isNull())
            return false;
        const QString text = v.text();
        for (const char* c : codes)
            if (text == QLatin1String(c))
                return true;
        return false;
    };
    for (const ReceiptFormRule& r : ReceiptFormRules()) {
        bool typed = false;
        for (const ReceiptTypeTest& t : r.types)
            typed = typed || (isOneOf(typeCode, {t.type}) && passes(t.aggregate, isAggregate));
        if (typed && passes(r.aggregate, isAggregate) && (r.nameTypes.empty() || isOneOf(nameTypeCode, r.nameTypes))
            && passes(r.outstandingLoan, flagOf(outstandingLoanFlag)))
            return QString::fromLatin1(r.form);
    }
    return QString();
}

QString ReceiptFormNumberSql(const QString& a)
{
    const QString flag = a + QStringLiteral(".outstanding_loan_flag");
    const QString type = a + QStringLiteral(".type_code");
    const QString aggregate = a + QStringLiteral(".is_aggregate");
    QString sql = QStringLiteral("CASE");
    for (const ReceiptFormRule& r : ReceiptFormRules()) {
        QStringList types;
        for (const ReceiptTypeTest& t : r.types) {
            const QString test = condition(t.aggregate, aggregate);
            types << (test.isEmpty() ? QStringLiteral("%1 = '%2'").arg(type, QLatin1String(t.type))
                                     : QStringLiteral("(%1 = '%2' AND %3)").arg(type, QLatin1String(t.type), test));
        }
        QStringList all{QStringLiteral("(%1)").arg(types.join(QStringLiteral(" OR ")))};
        if (const QString test = condition(r.aggregate, aggregate); !test.isEmpty())
            all << test;
        if (!r.nameTypes.empty())
            all << QStringLiteral("%1.name_Type_code IN (%2)").arg(a, quotedList(r.nameTypes));
        if (const QString test = condition(r.outstandingLoan, flag); !test.isEmpty())
            all << test;
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(all.join(QStringLiteral(" AND ")), QLatin1String(r.form));
    }
    return sql + QStringLiteral(" ELSE '' END");
}

const std::vector<ReceiptPageSetting>& ReceiptPageSettings()
{
    static const std::vector<ReceiptPageSetting> settings{
        {"1205", 23, 1, 0}, {"1410", 1, 1, 0}, {"1440", 1, 1, 3}, {"1240", 3, 1, 0},  {"1430", 3, 1, 0}, {"1210", 3, 3, 0},
        {"1220", 3, 3, 0},  {"1230", 3, 3, 0}, {"1215", 4, 1, 0}, {"2210B", 6, 1, 0}, {"2330", 6, 1, 0},
    };
    return settings;
}

PageLayout ReceiptPageLayout(const QString& form, int reportYear, bool qualifyingReport)
{
    if (form.isEmpty())
        return {};
    if (qualifyingReport)
        return {kQualifyingReceiptForms.entriesPerPage, kQualifyingReceiptForms.linesPerEntry};
    for (const ReceiptPageSetting& p : ReceiptPageSettings())
        if (form == QLatin1String(p.form))
            return {reportYear >= 2007 && p.entriesPerPageFrom2007 > 0 ? p.entriesPerPageFrom2007 : p.entriesPerPage,
                    p.linesPerEntry};
    return {kOtherReceiptForms.entriesPerPage, kOtherReceiptForms.linesPerEntry};
}

// ---- the statements ----

namespace {

using Params = std::vector<Value>;

// One column of an INSERT ... SELECT: the print table's column and what it is made of.
struct Column {
    const char* name;
    QString expr;
};

// `with`: the common table expressions the selection reads ("WITH ..."), if any.
QString insertSelect(const QString& table, const std::vector<Column>& columns, const QString& with = {})
{
    QStringList names;
    QStringList exprs;
    for (const Column& c : columns) {
        names << QLatin1String(c.name);
        exprs << QStringLiteral("%1 AS %2").arg(c.expr, QLatin1String(c.name));
    }
    return QStringLiteral("INSERT INTO \"%1\" (%2) %3SELECT %4 ")
        .arg(table, names.join(QStringLiteral(", ")), with.isEmpty() ? QString() : with + u' ', exprs.join(QStringLiteral(", ")));
}

// A lookup's description by code. Each gives one value at most, so a code listed twice (a
// county renamed on a date, say) never doubles a receipt; a missing code gives null.
QString lookup(const char* table, const QString& code, const char* column = "\"Desc\"")
{
    return QStringLiteral("(SELECT x.%1 FROM %2 x WHERE x.Code = %3 LIMIT 1)")
        .arg(QLatin1String(column), QLatin1String(table), code);
}

QString yesNo(const QString& column) { return QStringLiteral("(CASE WHEN %1 <> 0 THEN 1 ELSE 0 END)").arg(column); }

const QString& nameSortOrder()
{
    static const QString order = QStringLiteral(" COLLATE NOCASE");
    return order;
}

// Which rows of the window a statement copies.
enum class Kind { Receipts, ForgivenLoans, OutstandingLoan };

// The columns both layouts' receipt rows take alike from a receipt r and its name record ni.
std::vector<Column> sharedReceiptColumns(const PrintColumns::NameExpressions& n, Lookups& lk)
{
    return {
        {"Original_id", QStringLiteral("r.unique_id")},
        {"report_id", QStringLiteral("?1")},
        {"original_name_id", QStringLiteral("r.Name_ID")},
        {"account_code", QStringLiteral("r.Account_Code")},
        {"payment_form_desc", PaymentForms::DescriptionSql(QStringLiteral("r.payment_form"),
                                                           lk.of("lk_payment_form", QStringLiteral("r.payment_form")))},
        {"payment_form_code", QStringLiteral("r.payment_form")},
        {"payment_number", QStringLiteral("r.payment_number")},
        {"amount", QStringLiteral("r.Amount")},
        {"trans_date", QStringLiteral("r.trans_date")},
        {"description", QStringLiteral("r.Description")},
        {"purpose", QStringLiteral("r.Purpose")},
        {"comment", QStringLiteral("r.Comment")},
        {"expenditure_link", QStringLiteral("r.expenditure_link")},
        {"receipt_link", QStringLiteral("r.receipt_link")},
        {"gns_link", QStringLiteral("r.gns_link")},
        {"debt_link", QStringLiteral("r.debt_link")},
        {"date_entered", QStringLiteral("r.Date_entered")},
        {"date_logged", QStringLiteral("r.date_last_modified")},
        {"name", n.fullName},
        {"name_Type_code", QStringLiteral("ni.name_type_code")},
        {"name_type_desc", lk.of("lk_name_type", QStringLiteral("ni.name_type_code"))},
        {"street1", QStringLiteral("ni.m_address1")},
        {"street2", QStringLiteral("ni.m_address2")},
        {"city", QStringLiteral("ni.m_city")},
        {"state", QStringLiteral("ni.m_state")},
        {"zip", n.fullZip},
        {"name_sort", n.nameSort},
    };
}

// The columns of a 2002_Report_Receipt row made from a receipt r and its name record ni, with
// the differences of the forgiven-loan rows and the outstanding-loan rows; ?4 is the day after
// the report's end. What the section works out for a row (its sums, its prior flag, its balance)
// is given by the statement that writes it.
std::vector<Column> receiptColumns2002(Kind kind, const PrintColumns::NameExpressions& n, Lookups& lk)
{
    const bool receipts = kind == Kind::Receipts;
    const bool forgiven = kind == Kind::ForgivenLoans;
    const bool outstanding = kind == Kind::OutstandingLoan;
    std::vector<Column> c = sharedReceiptColumns(n, lk);
    c.insert(c.end(), {
        {"type_code", forgiven ? QStringLiteral("'FRLN'") : QStringLiteral("r.type_code")},
        {"type_desc", forgiven ? QStringLiteral("'Forgiven Loan'") : lk.of("lk_receipt_type", QStringLiteral("r.type_code"))},
        {"support_type_code", QStringLiteral("r.support_type_code")},
        {"support_type_desc", lk.of("lk_admin_support_items", QStringLiteral("r.support_type_code"))},
        {"end_date", QStringLiteral("r.end_date")},
        {"rate", QStringLiteral("r.Rate")},
        {"lender_id", QStringLiteral("r.lender_id")},
        {"lender_name", QStringLiteral("r.lender_name")},
        {"loan_number", QStringLiteral("r.loan_number")},
        {"county_code", QStringLiteral("ni.m_county_code")},
        {"county_desc", QStringLiteral("ni.m_county_desc")},
        {"country", QStringLiteral("ni.m_country")},
        {"phone", n.reportedPhone},
        {"phone_ext", n.reportedExtension},
        {"dob", QStringLiteral("ni.dob")},
        {"profession", QStringLiteral("ni.occupation")},
        {"employers_name", n.employer},
        {"comm_type_code", lk.of("lk_comm_type", QStringLiteral("ni.name_type_code"), "Code")},
        {"comm_type_Desc", lk.of("lk_comm_type", QStringLiteral("ni.name_type_code"))},
        {"comm_level_code", QStringLiteral("ni.comm_level_code")},
        {"comm_level_desc", lk.of("lk_comm_level", QStringLiteral("ni.comm_level_code"))},
        {"comm_level_name_code",
         QStringLiteral("CASE WHEN ni.comm_level_code = 'C' THEN ni.reg_county_code ELSE ni.reg_municipality_code END")},
        {"comm_level_name_desc", QStringLiteral("CASE WHEN ni.comm_level_code = 'C' THEN %1 ELSE %2 END")
                                     .arg(lk.of("lk_county", QStringLiteral("ni.reg_county_code")),
                                          lk.of("lk_municipality", QStringLiteral("ni.reg_municipality_code")))},
        {"federal_id", QStringLiteral("ni.federal_id")},
        {"outstanding_loan_flag", outstanding ? QStringLiteral("1") : QStringLiteral("0")},
    });
    if (forgiven) {
        // The forgiven loan's own date and amount (the amount only of a loan dated by the window's end).
        c.push_back({"original_date", QStringLiteral("(SELECT max(L.trans_date) FROM receipts L WHERE L.type_code = 'LOAN' "
                                                     "AND L.unique_id = r.receipt_link)")});
        c.push_back({"original_amount", QStringLiteral("(SELECT sum(L.Amount) FROM receipts L WHERE L.type_code = 'LOAN' "
                                                       "AND L.unique_id = r.receipt_link AND L.trans_date < ?4)")});
    } else if (outstanding) {
        c.push_back({"original_date", QStringLiteral("r.trans_date")});
        c.push_back({"original_amount", QStringLiteral("r.Amount")});
    } else {
        c.push_back({"original_date", QStringLiteral("r.original_date")});
        c.push_back({"original_amount", QStringLiteral("r.original_amount")});
    }
    if (!outstanding) {
        c.push_back({"is_us", yesNo(QStringLiteral("ni.m_is_us"))});
        c.push_back({"postal", QStringLiteral("ni.m_address3")});
    }
    if (receipts) {
        c.push_back({"voter_reg_number", QStringLiteral("ni.voter_reg_number")});
        c.push_back({"reimbursee_id", QStringLiteral("r.reimbursee_id")});
        c.push_back({"is_credit_payment", QStringLiteral("r.is_credit_payment")});
        c.push_back({"source_type_code", QStringLiteral("r.source_type_code")});
    }
    return c;
}

// The columns of a 1998_Report_Contributions row.
std::vector<Column> receiptColumns1998(const PrintColumns::NameExpressions& n, Lookups& lk)
{
    std::vector<Column> c = sharedReceiptColumns(n, lk);
    c.insert(c.end(), {
        {"type_code", QStringLiteral("r.type_code")},
        {"type_desc", lk.of("lk_receipt_type", QStringLiteral("r.type_code"))},
        {"phone", n.workPhone},
        {"phone_ext", QStringLiteral("ni.w_extension")},
        {"occupation", QStringLiteral("ni.occupation")},
        {"employer", n.employer},
        {"is_aggregate", QStringLiteral("0")},
    });
    return c;
}

// ---- the section's rows, each written once ----

// A column given its expression, or added with it.
void put(std::vector<Column>& columns, const char* name, const QString& expr)
{
    for (Column& c : columns)
        if (QLatin1String(c.name).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            c.expr = expr;
            return;
        }
    columns.push_back({name, expr});
}

// The printed name of a committee of a county or municipality level: the lookup row of its code
// valid on the report's end date (in effect before `dayAfterEnd`, not expired before it), "" when
// there is none; the county's for the level "C" itself, the municipality's for any other level
// the table holds as "C" or "M" (the level's code compares without case, the choice of the table
// with it); any other level keeps what its lookups gave.
QString levelNameDesc(Lookups& lk, const QString& dayAfterEnd, const QString& otherwise)
{
    const QString code =
        QStringLiteral("(CASE WHEN ni.comm_level_code = 'C' THEN ni.reg_county_code ELSE ni.reg_municipality_code END)");
    return QStringLiteral("CASE WHEN ni.comm_level_code IN ('C', 'M') THEN CASE WHEN ni.comm_level_code = 'C' COLLATE BINARY "
                          "THEN ifnull(%1, '') ELSE ifnull(%2, '') END ELSE %3 END")
        .arg(lk.inForceOn("LK_County", code, dayAfterEnd), lk.inForceOn("LK_Municipality", code, dayAfterEnd), otherwise);
}

// The rows' values as the statement reads them: an array of rows, each [receipt, sum_to_date,
// sum_to_date_report, place, amount_page, more], and an array of the lines the rows are on, each
// [form_number, page_max, amount_max]. `place` holds a row's small values in one number: its
// flags (1 aggregated, 2 printed within another row's entry, 4 prior) in the lowest 3 bits, then
// its line (8 bits), page_current (24 bits) and order_number (0 for none). `more` holds what few
// rows have (null for none): balance, net amount and the two further lines (receipt, prior flag,
// amount, date). Each ->> reads its row's text anew, so a row keeps few values of its own.
const char* const kRowValues[] = {"receipt", "sum_to_date", "sum_to_date_report", "place", "amount_page", "more"};
const char* const kLineValues[] = {"form_number", "page_max", "amount_max"};
constexpr int kLineShift = 3, kPageShift = 11, kOrderShift = 35;
constexpr qint64 kLines = 256, kPages = qint64(1) << (kOrderShift - kPageShift);

// The rows' values and their lines, gathered.
class RowValues {
public:
    void add(const ReceiptRowValues& v)
    {
        const QString line = QStringLiteral("%1|%2|%3").arg(tag(v.formNumber), tag(v.pageMax), tag(v.amountMax));
        const auto [found, isNew] = lineOf_.try_emplace(line, long(lineOf_.size()));
        if (isNew) {
            for (const Value& x : {v.formNumber, v.pageMax, v.amountMax})
                lines_.add(x);
            lines_.endRow();
        }
        const qint64 page = v.pageCurrent.isNull() ? 0 : v.pageCurrent.toLong();
        const qint64 order = v.orderNumber.isNull() ? 0 : v.orderNumber.toLong();
        if (found->second >= kLines || page < 0 || page >= kPages || order < 0 || order >= qint64(1) << (63 - kOrderShift))
            tw::raiseError(tw::err::Overflow, QStringLiteral("Tarnwick"),
                           QStringLiteral("The receipt schedules hold more lines or pages than a report can print."));
        const qint64 place = (v.isAggregate ? 1 : 0) | (v.deleteFlag ? 2 : 0) | (v.isPrior ? 4 : 0)
                             | qint64(found->second) << kLineShift | page << kPageShift | order << kOrderShift;
        for (const Value& x : {Value(v.receiptID), v.sumToDate, v.sumToDateReport, Value(place), v.amountPage})
            rows_.add(x);
        std::vector<Value> more;
        if (!v.balance.isNull() || !v.netAmount.isNull() || !v.further[0].receiptID.isNull())
            more = {v.balance,
                    v.netAmount,
                    v.further[0].receiptID,
                    Value(v.further[0].isPrior),
                    v.further[0].amount,
                    v.further[0].transDate,
                    v.further[1].receiptID,
                    Value(v.further[1].isPrior),
                    v.further[1].amount,
                    v.further[1].transDate};
        rows_.addArray(more);
        rows_.endRow();
    }
    Value rows() const { return rows_.value(); }
    Value lines() const { return lines_.value(); }

private:
    // A value told apart from every other one, null from the empty text included.
    static QString tag(const Value& v) { return v.isNull() ? QStringLiteral("-") : QStringLiteral("=") + v.text(); }

    JsonRows rows_;
    JsonRows lines_;
    std::map<QString, long> lineOf_;
};

// The values of a JSON array of rows as a table: `name` AS (k, values[0], values[1], ...).
QString jsonTable(const char* name, const char* const* values, size_t count, const char* param)
{
    QStringList read;
    for (size_t i = 0; i < count; ++i)
        read << QStringLiteral("value ->> %1 AS %2").arg(i).arg(QLatin1String(values[i]));
    return QStringLiteral("%1 AS MATERIALIZED (SELECT key AS k, %2 FROM json_each(%3))")
        .arg(QLatin1String(name), read.join(QStringLiteral(", ")), QLatin1String(param));
}

// The extra receipt slots 2 and 3 of a 2002 row: the further lines of its entry.
const char* const kSlots[2][9] = {
    {"Original_id2", "Is_Prior2", "Amount2", "Account_Code2", "Payment_Form_code2", "Payment_Form_desc2",
     "Payment_Number2", "Trans_Date2", "Description2"},
    {"Original_id3", "Is_Prior3", "Amount3", "Account_Code3", "Payment_Form_code3", "Payment_Form_desc3",
     "Payment_Number3", "Trans_Date3", "Description3"}};

// The statement that writes the further lines into the rows just written (2002 tables): each slot
// copies the receipt printed there, with the prior flag, amount and date the section gave it. ?1
// the lines, each [print row, then per slot: receipt, prior flag, amount, date].
const QString& extraLinesStatement()
{
    static const char* const kLineValues[] = {"id", "o2", "p2", "a2", "d2", "o3", "p3", "a3", "d3"};
    static const QString made = [] {
        Lookups lk;
        QStringList sets;
        QString joins;
        for (int slot = 0; slot < 2; ++slot) {
            const QString n = QString::number(slot + 2);
            const QString r = QStringLiteral("r") + n;
            auto of = [&](const char* v) { return QStringLiteral("J.") + QLatin1String(v) + n; };
            const QString exprs[9] = {of("o"),
                                      QStringLiteral("ifnull(%1, 0)").arg(of("p")),
                                      of("a"),
                                      r + QStringLiteral(".Account_Code"),
                                      r + QStringLiteral(".payment_form"),
                                      PaymentForms::DescriptionSql(r + QStringLiteral(".payment_form"),
                                                                   lk.of("lk_payment_form", r + QStringLiteral(".payment_form"))),
                                      r + QStringLiteral(".payment_number"),
                                      of("d"),
                                      r + QStringLiteral(".Description")};
            for (int i = 0; i < 9; ++i)
                sets << QStringLiteral("%1 = %2").arg(QLatin1String(kSlots[slot][i]), exprs[i]);
            joins += QStringLiteral("LEFT JOIN receipts %1 ON %1.unique_id = %2 ").arg(r, of("o"));
        }
        const QString select = sets.join(QStringLiteral(", "));
        const QString lookups = lk.tables(select);
        return QStringLiteral("WITH %1%2 UPDATE \"2002_Report_Receipt\" SET %3 FROM J %4%5 "
                              "WHERE \"2002_Report_Receipt\".unique_id = J.id")
            .arg(jsonTable("J", kLineValues, std::size(kLineValues), "?1"),
                 lookups.isEmpty() ? QString() : QStringLiteral(", ") + lookups, select, joins, lk.joins(select));
    }();
    return made;
}

// The statement of the section's rows of one kind: every column the single procedures write,
// with what the section worked out in place of what it used to write after them. ?1 the report,
// ?2 the rows, ?3 their lines, ?4 the day after the report's end (2002 tables).
const QString& rowsStatement(bool layout1998, ReceiptRowKind kind, bool netAmounts)
{
    static std::map<std::tuple<bool, ReceiptRowKind, bool>, QString> made;
    const auto key = std::tuple{layout1998, kind, netAmounts};
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    Lookups lk;
    std::vector<Column> c;
    if (layout1998) {
        c = receiptColumns1998(n, lk);
    } else {
        const Kind k = kind == ReceiptRowKind::ForgivenLoan      ? Kind::ForgivenLoans
                       : kind == ReceiptRowKind::OutstandingLoan ? Kind::OutstandingLoan
                                                                 : Kind::Receipts;
        c = receiptColumns2002(k, n, lk);
        put(c, "is_prior", QStringLiteral("J.place >> 2 & 1"));
        put(c, "sum_to_date_report", QStringLiteral("J.sum_to_date_report"));
        put(c, "page_current", QStringLiteral("nullif(J.place >> %1 & %2, 0)").arg(kPageShift).arg(kPages - 1));
        put(c, "order_number", QStringLiteral("nullif(J.place >> %1, 0)").arg(kOrderShift));
        put(c, "delete_flag", QStringLiteral("J.place >> 1 & 1"));
        put(c, "amount_page", QStringLiteral("J.amount_page"));
        put(c, "page_max", QStringLiteral("L.page_max"));
        put(c, "amount_max", QStringLiteral("L.amount_max"));
        if (netAmounts && kind != ReceiptRowKind::Prior)
            put(c, "amount", QStringLiteral("J.more ->> 1"));
        const auto levelName = std::find_if(c.begin(), c.end(), [](const Column& x) {
            return QLatin1String(x.name) == QLatin1String("comm_level_name_desc");
        });
        levelName->expr = levelNameDesc(lk, QStringLiteral("?4"), levelName->expr);
        // The further lines are written by InsertExtraReceipt once the rows are in: here their
        // slots are free, their other columns left null.
        for (const auto& names : kSlots)
            c.push_back({names[1], QStringLiteral("0")});
    }
    put(c, "sum_to_date", QStringLiteral("J.sum_to_date"));
    put(c, "is_aggregate", QStringLiteral("J.place & 1"));
    put(c, "form_number", QStringLiteral("L.form_number"));
    if (layout1998 || kind == ReceiptRowKind::ForgivenLoan || kind == ReceiptRowKind::OutstandingLoan)
        put(c, "Balance", QStringLiteral("J.more ->> 0"));
    // The values are read out of the arrays once per row (materialized, not an expression in every
    // column that reads them).
    // The lookups' first rows are taken once for the statement and joined after the receipts they
    // look up.
    QStringList exprs;
    for (const Column& x : c)
        exprs << x.expr;
    const QString select = exprs.join(u' ');
    const QString lookups = lk.tables(select);
    const QString with = QStringLiteral("WITH %1, %2%3").arg(jsonTable("J", kRowValues, std::size(kRowValues), "?2"),
                                                            jsonTable("L", kLineValues, std::size(kLineValues), "?3"),
                                                            lookups.isEmpty() ? QString() : QStringLiteral(", ") + lookups);
    const QString table1998 = QStringLiteral("1998_Report_Contributions");
    return made
        .emplace(key, insertSelect(layout1998 ? table1998 : QStringLiteral("2002_Report_Receipt"), c, with)
                          + QStringLiteral("FROM J CROSS JOIN receipts r ON r.unique_id = J.receipt "
                                           "LEFT JOIN L ON L.k = (J.place >> %1 & %2) "
                                           "LEFT JOIN name_info ni ON r.Name_ID = ni.unique_id "
                                           "LEFT JOIN lk_specific_field sf ON ni.specific_field_code = sf.code %3")
                                .arg(kLineShift)
                                .arg(kLines - 1)
                                .arg(lk.joins(select)))
        .first->second;
}

// The endorsement amount: the amount of an endorser of an amount, else the share of the loan's own
// amount (a qualifying report's loan row holds what the period's refunds left of it), rounded to
// whole ten-thousandths.
const QString kEndorsedAmount = QStringLiteral(
    "CASE WHEN E.is_amount <> 0 THEN E.Amount ELSE CAST(round(E.Share * "
    "(SELECT L.Amount FROM receipts L WHERE L.unique_id = E.receipt_id) / 100.0) AS INTEGER) END");

bool insertIndividuals(const ReportTablesState& s, bool forgivers, long reportID, long committeeID,
                       const QString& periodStart, const QString& periodEnd, const std::map<long, Currency>* sums)
{
    if (Day(periodStart).isNull() || Day(periodEnd).isNull() || reportID < 1 || committeeID < 1)
        return false;
    tw::db::DbConnection& c = s.db();
    const PrintColumns::NameExpressions n = PrintColumns::ForName(QStringLiteral("ni"));
    const bool layout1998 = s.Is1998Layout() && !forgivers;
    std::vector<Column> columns{
        {"Original_id", QStringLiteral("E.unique_id")},
        {"report_id", QStringLiteral("?1")},
        {"report_receipt_id", QStringLiteral("R.unique_id")},
        {"original_receipt_id", forgivers ? QStringLiteral("E.receipt_link") : QStringLiteral("E.receipt_id")},
        {"original_name_id", QStringLiteral("E.Name_ID")},
        {"is_amount", forgivers ? QStringLiteral("1") : yesNo(QStringLiteral("E.is_amount"))},
        {"share", forgivers ? QStringLiteral("0") : QStringLiteral("E.Share")},
        {"amount", forgivers ? QStringLiteral("E.Amount") : kEndorsedAmount},
        {"comment", QStringLiteral("E.Comment")},
        {"date_entered", QStringLiteral("E.Date_entered")},
        {"date_logged", QStringLiteral("E.date_last_modified")},
        {"name", n.fullName},
        {"street1", QStringLiteral("ni.m_address1")},
        {"street2", QStringLiteral("ni.m_address2")},
        {"city", QStringLiteral("ni.m_city")},
        {"state", QStringLiteral("ni.m_state")},
        {"zip", n.fullZip},
    };
    if (layout1998) {
        columns.insert(columns.end(), {{"name_Type_code", QStringLiteral("ni.name_type_code")},
                                       {"name_type_desc", lookup("lk_name_type", QStringLiteral("ni.name_type_code"))},
                                       {"phone", n.workPhone},
                                       {"phone_ext", QStringLiteral("ni.w_extension")},
                                       {"name_sort", n.nameSort}});
    } else {
        columns.insert(columns.end(), {{"is_us", yesNo(QStringLiteral("ni.m_is_us"))},
                                       {"phone", n.reportedPhone},
                                       {"phone_ext", n.reportedExtension},
                                       {"profession", QStringLiteral("ni.occupation")},
                                       {"employers_name", n.employer}});
    }
    const QString target = layout1998 ? QStringLiteral("1998_Report_Loan_Endorsers")
                                      : QStringLiteral("2002_Report_Receipt_Individual");
    const QString rows = layout1998 ? QStringLiteral("1998_Report_Contributions") : QStringLiteral("2002_Report_Receipt");
    // Each one's sum to date, when given, by the endorsement's or forgiving receipt's key.
    QString sumsJoin;
    Params params{Value(reportID)};
    if (sums && !layout1998) {
        columns.push_back({"sum_to_date", QStringLiteral("S.total")});
        sumsJoin = QStringLiteral("LEFT JOIN (SELECT value ->> 0 AS id, value ->> 1 AS total FROM json_each(?2)) S "
                                  "ON S.id = E.unique_id ");
        JsonRows given;
        for (const auto& [id, sum] : *sums) {
            given.add(Value(id));
            given.add(Value(sum));
            given.endRow();
        }
        params.push_back(given.value());
    }
    // A loan without endorsers (a forgiven loan without its receipt) still gives one row; within a
    // loan the endorsers follow their names. The loans are the report's own, not the rows of the
    // loans still owed at its end.
    const QString sql =
        insertSelect(target, columns)
        + QStringLiteral("FROM \"%1\" R LEFT JOIN %2 E ON %3 LEFT JOIN name_info ni ON E.Name_ID = ni.unique_id "
                         "LEFT JOIN lk_specific_field sf ON ni.specific_field_code = sf.code %8"
                         "WHERE R.report_id = ?1 AND R.type_code = '%4'%9 ORDER BY %5, %6%7, E.unique_id, R.unique_id")
              .arg(rows, forgivers ? QStringLiteral("receipts") : QStringLiteral("receipts_endorsers"),
                   forgivers ? QStringLiteral("R.original_id = E.unique_id") : QStringLiteral("R.original_id = E.receipt_id"),
                   forgivers ? QStringLiteral("FRLN") : QStringLiteral("LOAN"),
                   forgivers ? QStringLiteral("E.unique_id") : QStringLiteral("E.receipt_id"), n.nameSort, nameSortOrder(),
                   sumsJoin, layout1998 ? QString() : QStringLiteral(" AND ifnull(R.outstanding_loan_flag, 0) = 0"));
    return Execute(c, sql, params).isEmpty();
}

}

bool InsertReceiptIndividuals(const ReportTablesState& s, long reportID, long committeeID, const QString& periodStart,
                              const QString& periodEnd, const std::map<long, Currency>* sumsToDate)
{
    return Run(s, QStringLiteral("InsertReceiptIndividuals"),
               [&] { return insertIndividuals(s, false, reportID, committeeID, periodStart, periodEnd, sumsToDate); });
}

bool InsertForgivenLoanIndividuals(const ReportTablesState& s, long reportID, long committeeID,
                                   const QString& periodStart, const QString& periodEnd,
                                   const std::map<long, Currency>* sumsToDate)
{
    return Run(s, QStringLiteral("InsertReceiptIndividuals"),
               [&] { return insertIndividuals(s, true, reportID, committeeID, periodStart, periodEnd, sumsToDate); });
}

bool InsertReceiptRows(const ReportTablesState& s, ReceiptRowKind kind, const std::vector<const ReceiptRowValues*>& rows,
                       bool netAmounts)
{
    long further = 0;   // the rows whose entry holds further lines
    Value lastKey;      // the table's last key before the rows (2002 tables with further lines)
    const bool written = Run(s, QStringLiteral("InsertReceiptRows"), [&] {
        if (rows.empty())
            return true;
        const bool layout1998 = s.Is1998Layout();
        RowValues values;
        for (const ReceiptRowValues* v : rows) {
            values.add(*v);
            further += !layout1998 && !v->further[0].receiptID.isNull();
        }
        Params params{Value(s.h.reportID), values.rows(), values.lines()};
        if (!layout1998)
            params.push_back(DayAfter(s.h.endDate));
        tw::db::DbConnection& c = s.db();
        if (further > 0) {
            tw::db::RecordsetPtr rs;
            Execute(c, QStringLiteral("SELECT ifnull(max(unique_id), 0) AS last_key FROM \"2002_Report_Receipt\""), {},
                    rs);
            lastKey = rs->field(QStringLiteral("last_key")).value();
            rs->close();
        }
        Execute(c, rowsStatement(layout1998, kind, netAmounts), params);
        // Every row is of a receipt the section has just read on the same connection.
        if (c.RowsAffected() != long(rows.size()))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("%1 of the report's %2 receipt rows could not be written: a receipt is no longer "
                                          "in the books.")
                               .arg(long(rows.size()) - c.RowsAffected())
                               .arg(rows.size()));
        return true;
    });
    if (!written || further == 0)
        return written;
    return Run(s, QStringLiteral("InsertExtraReceipt"), [&] {
        tw::db::DbConnection& c = s.db();
        // The rows just written, in the order written: each one the receipt it was given.
        JsonRows lines;
        size_t at = 0;
        ResultColumns row{"unique_id", "Original_id"};
        ReadEach(c,
                 QStringLiteral("SELECT unique_id, Original_id FROM \"2002_Report_Receipt\" WHERE unique_id > ? "
                                "AND report_id = ? ORDER BY unique_id"),
                 {lastKey, Value(s.h.reportID)}, [&](tw::db::Recordset& r) {
                     const ReceiptRowValues* v = at < rows.size() ? rows[at] : nullptr;
                     ++at;
                     if (!v || row(r, 1).toLong() != v->receiptID)
                         tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                                        QStringLiteral("The receipt rows written are not those of the report."));
                     if (v->further[0].receiptID.isNull())
                         return;
                     lines.add(row(r, 0).value());
                     for (const ReceiptRowValues::Slot& f : v->further)
                         for (const Value& x : {f.receiptID, Value(f.isPrior), f.amount, f.transDate})
                             lines.add(x);
                     lines.endRow();
                 });
        Execute(c, extraLinesStatement(), {lines.value()});
        if (c.RowsAffected() != further)
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"),
                           QStringLiteral("The further lines of %1 of the report's %2 receipt entries could not be written.")
                               .arg(further - c.RowsAffected())
                               .arg(further));
        return true;
    });
}

}
