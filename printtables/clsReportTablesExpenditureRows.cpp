// The expenditure print rows: the statements that read the period's expenditures, in-kind
// contributions, candidate items and the independent-expenditure report's rows from the books, and
// the statements that write them, each row once with the values the section worked out for it; the
// extra slots of an entry.
#include "PrintColumns.h"
#include "ReportTablesCommon.h"
#include "ReportTablesExpenditures.h"
#include "ReportTablesState.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

using tw::Value;

namespace ReportTables {

namespace {

using Params = std::vector<Value>;

// Where a row's values come from: an expenditure (R: expenditures, NI its payee, NI2 its
// coordinating party) or a receipt paid in kind (R: receipts, NI its contributor).
enum class Source { Expenditure, InKind };

// What a code names in a small lookup table, as a statement joined on the code would find it (the
// code compared without regard to case), read once for many rows: `sql` gives each code (the
// column Code) with what it names (the column "Desc").
class CodeNames {
public:
    CodeNames(tw::db::DbConnection& c, const QString& sql)
    {
        ResultColumns at{"Code", "Desc"};
        ReadEach(c, sql, {}, [&](tw::db::Recordset& rs) {
            const Value code = at(rs, 0).value();
            if (!code.isNull())
                names_.try_emplace(NoCaseKey(code.text()), at(rs, 1).value());
        });
    }
    // Null for a code it does not have, and for no code.
    Value of(const Value& code) const
    {
        if (code.isNull())
            return Value();
        const auto found = names_.find(NoCaseKey(code.text()));
        return found == names_.end() ? Value() : found->second;
    }

private:
    std::map<QByteArray, Value> names_;
};

// The level columns of the payee record `a`: its level, and its county or municipality code.
struct LevelColumns {
    QString code, nameCode;
};
LevelColumns levelOf(const QString& a)
{
    const QString level = a + QStringLiteral(".comm_level_code");
    return {level,
            QStringLiteral("(CASE WHEN %1 = 'C' THEN %2.reg_county_code ELSE %2.reg_municipality_code END)").arg(level, a)};
}

// Every column the expenditure tables take from one source, by the print column's name.
std::map<QString, QString> sourceColumns(Source from, Lookups& lk)
{
    const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
    const bool spent = from == Source::Expenditure;
    std::map<QString, QString> c{
        {"Original_id", "r.unique_id"},
        {"report_id", "?1"},
        {"original_name_id", "r.name_id"},
        {"account_code", "r.account_code"},
        {"payment_form_desc", lk.of("lk_payment_form", QStringLiteral("r.payment_form"))},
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
        {"name_type_desc", lk.of("lk_name_type", QStringLiteral("ni.name_type_code"))},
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
        {"comm_type_code", lk.of("lk_comm_type", QStringLiteral("ni.name_type_code"), "Code")},
        {"comm_type_Desc", lk.of("lk_comm_type", QStringLiteral("ni.name_type_code"))},
        {"federal_id", "ni.federal_id"},
    };
    // The level's description, and the name of the county (level "C") or municipality (any other
    // level) the code names.
    const auto level = [&](const QString& code, const QString& nameCode) {
        c["comm_level_code"] = code;
        c["comm_level_desc"] = lk.of("lk_comm_level", code);
        c["comm_level_name_code"] = nameCode;
        c["comm_level_name_desc"] = QStringLiteral("(CASE WHEN %1 = 'C' COLLATE NOCASE THEN %2 ELSE %3 END)")
                                        .arg(code, lk.of("lk_county", nameCode), lk.of("lk_municipality", nameCode));
    };
    const LevelColumns payee = levelOf(QStringLiteral("ni"));
    if (spent) {
        // A coordinated party expenditure is reported at its party's level.
        const LevelColumns party = levelOf(QStringLiteral("ni2"));
        const auto either = [](const QString& ofParty, const QString& ofPayee) {
            return QStringLiteral("(CASE WHEN r.type_code = 'CPE' THEN %1 ELSE %2 END)").arg(ofParty, ofPayee);
        };
        c["type_code"] = "r.type_code";
        c["type_desc"] = lk.of("lk_expenditure_type", QStringLiteral("r.type_code"));
        c["gift_type_code"] = "r.gift_type_code";
        c["gift_type_desc"] = lk.of("lk_expenditure_type", QStringLiteral("r.gift_type_code"));
        c["purpose_type"] = "r.purpose_type_codes";
        level(either(party.code, payee.code), either(party.nameCode, payee.nameCode));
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
        level(payee.code, payee.nameCode);
        c["coord_party_name"] = "''";
    }
    return c;
}

// The columns of the 1998 table where they differ: the work phone, and an in-kind row's own type.
void for1998(std::map<QString, QString>& from, Source source)
{
    from["phone"] = PrintColumns::ForName(QStringLiteral("ni")).workPhone;
    from["phone_ext"] = "ni.w_extension";
    if (source == Source::InKind) {
        from["type_code"] = "r.type_code";
        from["type_desc"] = "'KIND'";
    }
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

// The columns a hidden contributor's row leaves empty, by layout (besides its name and name sort).
const QStringList kHidden2002{"street1", "street2", "city", "state", "zip", "phone", "phone_ext", "county_code",
                              "county_desc", "country", "postal", "profession", "employers_name"};
const QStringList kHidden1998{"street1", "street2", "city", "state", "zip", "phone", "phone_ext"};

QString booksOf(Source source)
{
    return source == Source::Expenditure ? QStringLiteral("expenditures") : QStringLiteral("receipts");
}

// The joins of a book row's payee (and, for an expenditure, its coordinating party).
QString nameJoins(Source source)
{
    return QStringLiteral("LEFT JOIN name_info ni ON r.name_id = ni.unique_id %1"
                          "LEFT JOIN (SELECT Code, \"Desc\" FROM lk_specific_field GROUP BY Code) sf "
                          "ON ni.specific_field_code = sf.Code")
        .arg(source == Source::Expenditure ? QStringLiteral("LEFT JOIN name_info ni2 ON r.coord_party_id = ni2.unique_id ")
                                           : QString());
}

// The period's rows of the committee: ?1, from ?2 to before ?3.
QString inPeriod(const QString& extraCondition)
{
    return QStringLiteral(" WHERE r.committee_id = ?1 AND r.trans_date >= ?2 AND r.trans_date < ?3") + extraCondition;
}

// Rows as they are written, by payee name, payee and date, so that an earlier row has the smaller
// unique_id: the rows from `from` on, their order changed, not the rows.
template <class Rows>
void sortAsWritten(Rows& rows, size_t from)
{
    using Row = typename Rows::value_type;
    rows.sortFrom(from, [](const Row& a, const Row& b) {
        if (const int c = a.nameKey.compare(b.nameKey))
            return c < 0;
        if (const int c = StoredOrder(a.payee, b.payee))
            return c < 0;
        if (const int c = StoredOrder(a.dateKey, b.dateKey))
            return c < 0;
        return a.bookID < b.bookID;
    });
}

// The first row of lk_payment_form for each code, as a statement that joined it would find it.
const QString kPaymentForms = QStringLiteral(
    "SELECT Code, \"Desc\" FROM lk_payment_form WHERE rowid IN (SELECT min(rowid) FROM lk_payment_form GROUP BY Code)");

// A payee known to be federal, left out of a federal-level committee's 2002 tables; a payee
// without a level (or without a name record) stays.
const QString kNotFederalPayee = QStringLiteral(" AND ifnull(ni.comm_level_code, '') <> 'F'");

bool datesAndIDs(long reportID, long committeeID, const QString& start, const QString& end)
{
    return reportID >= 1 && committeeID >= 1 && !Day(start).isNull() && !Day(end).isNull();
}

Params period(long committeeID, const QString& start, const QString& end)
{
    return {Value(committeeID), Day(start), DayAfter(end)};
}

// The selection of a source's rows for the report's table.
QString selection(const ReportTablesState& s, Source source)
{
    QString extra;
    if (source == Source::InKind) {
        extra = QStringLiteral(" AND r.payment_form = 'KND'");
        // Administrative support received in kind has a schedule of its own.
        if (!s.Is1998Layout())
            extra += QStringLiteral(" AND ifnull(r.type_code, '') <> 'ADSP'");
    }
    if (!s.Is1998Layout() && s.h.committeeLevel == u"F")
        extra += kNotFederalPayee;
    return extra;
}

// Reads one source's rows of the period into `rows`.
bool readRows(const ReportTablesState& s, Source source, long reportID, long committeeID, const QString& start,
              const QString& end, ExpenditureRows& rows)
{
    if (!datesAndIDs(reportID, committeeID, start, end))
        return false;
    const bool v1998 = s.Is1998Layout();
    Lookups lk;
    std::map<QString, QString> from = sourceColumns(source, lk);
    if (v1998)
        for1998(from, source);
    const bool spent = source == Source::Expenditure;
    // Raw copies (+x) of the values the print order compares, as the print row stores them. The
    // form of payment's description is found in memory, once a code.
    const QString columns =
        QStringLiteral("r.unique_id AS unique_id, r.name_id AS name_id, %1 AS type_code, %2 AS type_desc, "
                       "ni.name_type_code AS name_type_code, %3 AS purpose_type, r.amount AS amount, "
                       "+r.amount AS amount_key, r.trans_date AS trans_date, +r.trans_date AS date_key, "
                       "r.receipt_link AS receipt_link, %4 AS name_sort, r.account_code AS account_code, "
                       "r.payment_form AS payment_form, r.payment_number AS payment_number, "
                       "r.description AS description, r.purpose AS purpose")
            .arg(from.at("type_code"), v1998 ? from.at("type_desc") : QStringLiteral("NULL"),
                 spent && !v1998 ? from.at("purpose_type") : QStringLiteral("NULL"), from.at("name_sort"));
    const QString with = lk.tables(columns);
    const QString sql = (with.isEmpty() ? QString() : QStringLiteral("WITH ") + with + u' ')
                        + QStringLiteral("SELECT %1 FROM %2 r LEFT JOIN name_info ni ON r.name_id = ni.unique_id%3")
                              .arg(columns, booksOf(source), lk.joins(columns))
                        + inPeriod(selection(s, source));
    const CodeNames paymentForms(s.db(), kPaymentForms);
    const size_t first = rows.size();
    enum {
        kID, kPayee, kType, kTypeDesc, kNameType, kPurposeType, kAmount, kAmountKey, kDate, kDateKey, kReceiptLink,
        kNameSort, kAccount, kPaymentForm, kPaymentNumber, kDescription, kPurpose
    };
    ResultColumns at{"unique_id",    "name_id",      "type_code",    "type_desc",    "name_type_code",
                     "purpose_type", "amount",       "amount_key",   "trans_date",   "date_key",
                     "receipt_link", "name_sort",    "account_code", "payment_form", "payment_number",
                     "description",  "purpose"};
    ReadEach(s.db(), sql, period(committeeID, start, end), [&](tw::db::Recordset& rs) {
        ExpenditureRow& r = rows.add();
        r.bookID = long(at(rs, kID).toLong());
        r.inKind = !spent;
        r.payee = at(rs, kPayee).value();
        r.typeCode = at(rs, kType).value();
        r.typeDesc = at(rs, kTypeDesc).value();
        r.nameTypeCode = at(rs, kNameType).value();
        r.purposeType = at(rs, kPurposeType).value();
        r.amount = at(rs, kAmount).value();
        r.amountKey = at(rs, kAmountKey).value();
        r.transDate = at(rs, kDate).value();
        r.dateKey = at(rs, kDateKey).value();
        r.receiptLink = at(rs, kReceiptLink).value();
        r.nameKey = NoCaseKey(at(rs, kNameSort).text());
        r.accountCode = at(rs, kAccount).text();
        const Value paymentForm = at(rs, kPaymentForm).value();
        r.paymentFormCode = paymentForm.text();
        r.paymentFormDesc = paymentForms.of(paymentForm).text();
        r.paymentNumber = at(rs, kPaymentNumber).text();
        r.description = at(rs, kDescription).text();
        r.purpose = at(rs, kPurpose).text();
    });
    sortAsWritten(rows, first);
    return true;
}

// ---- the values worked out, handed to a statement ----

// A row's further lines as one array of their values one after the other (null when it has none):
// the statement takes them out of the array only for the rows that have them.
void addLines(JsonRows& rows, const std::vector<SlotValues>& lines)
{
    std::vector<Value> values;
    for (const SlotValues& line : lines)
        for (const auto& [column, value] : line)
            values.push_back(value);
    rows.addArray(values);
}

// The statement's rows of worked-out values, v: the values named, in the order of each JSON row
// (the parameter `parameter`). Each JSON row is taken out of the array once and each value out of
// its row once.
QString workedOut(const QStringList& names, const QString& parameter)
{
    QStringList columns;
    int at = 0;
    for (const QString& name : names)
        columns << QStringLiteral("json_extract(row, '$[%1]') AS %2").arg(at++).arg(name);
    return QStringLiteral("raw AS MATERIALIZED (SELECT value AS row FROM json_each(%1)), "
                          "v AS MATERIALIZED (SELECT %2 FROM raw)")
        .arg(parameter, columns.join(QStringLiteral(", ")));
}

// The columns of extra slots 2 to 1 + `lines` of a table (`line` names a slot's columns), each
// written from its place in the row's further lines, the worked-out value `lines`.
void lineColumns(const SlotValues& line, int lines, QStringList& names, QStringList& columns, QStringList& exprs)
{
    if (lines == 0)
        return;
    names << QStringLiteral("lines");
    int at = 0;
    for (int n = 2; n < 2 + lines; ++n)
        for (const auto& [column, value] : line) {
            columns << QStringLiteral("%1%2").arg(QLatin1String(column)).arg(n);
            exprs << QStringLiteral("json_extract(v.lines, '$[%1]')").arg(at++);
        }
}

// The INSERT ... SELECT that writes one source's rows: `columns` from the book row (by `from`),
// then the worked-out values by `extraExprs` (v, and what `more` joins to it). The rows go in as
// v holds them: v comes first in the join (CROSS JOIN keeps it the outer loop) and is read in
// the order it was filled, so the rows are written in the order the section gives them, without
// sorting them again.
QString insertStatement(const QString& table, const QStringList& columns, const std::map<QString, QString>& from,
                        const QStringList& extraColumns, const QStringList& extraExprs, const QString& with,
                        const QString& more, const Lookups& lk, Source source)
{
    QStringList exprs;
    for (const QString& c : columns)
        exprs << from.at(c);
    const QString select = (exprs + extraExprs).join(QStringLiteral(", "));
    const QString lookups = lk.tables(select);
    return QStringLiteral("INSERT INTO \"%1\" (%2) WITH %3%4 SELECT %5 FROM v CROSS JOIN %6 r ON r.unique_id = v.id %7%8%9")
        .arg(table, (columns + extraColumns).join(QStringLiteral(", ")), with,
             lookups.isEmpty() ? QString() : QStringLiteral(", ") + lookups, select, booksOf(source), nameJoins(source),
             lk.joins(select), more);
}

// A row's values as the contributor it hides takes them (`hidden` true): its name, and no
// address.
void hideContributor(std::map<QString, QString>& from, const QStringList& emptied, const QString& hidden,
                     const QString& name)
{
    for (const char* column : {"name", "name_sort"})
        from[column] = QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(hidden, name, from.at(column));
    for (const QString& column : emptied)
        from[column] = QStringLiteral("(CASE WHEN %1 THEN '' ELSE %2 END)").arg(hidden, from.at(column));
}


// A row's Yes/No values, one number: reported in aggregate, printed within an earlier row's
// entry, its contributor hidden.
constexpr int kAggregate = 1, kWithinEntry = 2, kHidden = 4;
int flagsOf(const ExpenditureRow& r)
{
    return (r.aggregate ? kAggregate : 0) | (r.withinEntry ? kWithinEntry : 0) | (r.hidden ? kHidden : 0);
}

// Writes the rows of `rows` of one source into the report's expenditure table.
bool insertRows(const ReportTablesState& s, Source source, long reportID, const ExpenditureRows& rows)
{
    const bool inKind = source == Source::InKind;
    const bool v1998 = s.Is1998Layout();
    JsonRows values;
    // Each form line's last page and total, which every row of the line takes.
    std::map<QString, std::pair<Value, Value>> totals;
    int lines = 0;
    for (const ExpenditureRow& r : rows) {
        if (r.inKind != inKind)
            continue;
        values.add(Value(r.bookID));
        values.add(Value(flagsOf(r)));
        values.add(Value(r.formNumber));
        values.add(r.sumToDate);
        if (!v1998) {
            for (const Value& v : {r.sumToDateReport, r.page, r.orderNumber, r.amountPage})
                values.add(v);
            totals.try_emplace(r.formNumber, r.pageMax, r.amountMax);
        }
        values.add(r.balance);
        addLines(values, r.furtherLines);
        lines = std::max(lines, int(r.furtherLines.size()));
        values.endRow();
    }
    if (values.rows() == 0)
        return true;

    Lookups lk;
    std::map<QString, QString> from = sourceColumns(source, lk);
    const QString hidden = QStringLiteral("(v.flags & %1)").arg(kHidden);
    QStringList columns;
    QStringList extraColumns{"sum_to_date", "is_aggregate", "form_number", "Balance"};
    QStringList extraExprs{"v.sum_to_date", QStringLiteral("(v.flags & %1)").arg(kAggregate), "v.form_number", "v.balance"};
    QStringList names{"id", "flags", "form_number", "sum_to_date"};
    QString table, more;
    Params params{Value(reportID), Value(QString::fromLatin1(kAggregatedContributorName)), DayAfter(s.h.endDate)};
    if (v1998) {
        table = QStringLiteral("1998_Report_Expenditures");
        for1998(from, source);
        columns = k1998Expenditure;
        hideContributor(from, kHidden1998, hidden, QStringLiteral("?2"));
    } else {
        table = QStringLiteral("2002_Report_Expenditure");
        columns = k2002Expenditure;
        if (inKind) {
            for (const QString& c : kNotInKind)
                columns.removeAll(c);
            // The address emptied for a hidden contributor includes the postal line, which an
            // in-kind row does not otherwise have.
            columns << QStringLiteral("postal");
            from["postal"] = QStringLiteral("NULL");
        }
        hideContributor(from, kHidden2002, hidden, QStringLiteral("?2"));
        // The name of the county or municipality of a payee of level "C" or "M" is the one in force
        // on the report's end day (?3 the day after it), "" when there is none; any other level
        // keeps the municipality the copy's lookup gives.
        const QString level = from.at("comm_level_code");
        const QString code = from.at("comm_level_name_code");
        from["comm_level_name_desc"] =
            QStringLiteral("(CASE WHEN %1 = 'C' COLLATE NOCASE THEN ifnull(%2, '') WHEN %1 = 'M' COLLATE NOCASE THEN "
                           "ifnull(%3, '') ELSE %4 END)")
                .arg(level, lk.inForceOn("LK_County", code, QStringLiteral("?3")),
                     lk.inForceOn("LK_Municipality", code, QStringLiteral("?3")), lk.of("lk_municipality", code));
        for (const char* c : {"sum_to_date_report", "page_current", "order_number", "amount_page"}) {
            names << QLatin1String(c);
            extraColumns << QLatin1String(c);
            extraExprs << QStringLiteral("v.") + QLatin1String(c);
        }
        extraColumns << QStringList{"page_max", "amount_max", "delete_flag"};
        extraExprs << QStringList{"f.page_max", "f.amount_max", QStringLiteral("((v.flags & %1) <> 0)").arg(kWithinEntry)};
        JsonRows forms;
        for (const auto& [form, total] : totals) {
            for (const Value& v : {Value(form), total.first, total.second})
                forms.add(v);
            forms.endRow();
        }
        params.push_back(forms.value());
        more = QStringLiteral(" LEFT JOIN f ON f.form = v.form_number");
    }
    names << QStringLiteral("balance");
    lineColumns(ExtraExpenditureValues(0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}), lines, names, extraColumns, extraExprs);
    params.push_back(values.value());
    QString with = workedOut(names, QStringLiteral("?%1").arg(params.size()));
    if (!v1998)
        with += QStringLiteral(", f AS MATERIALIZED (SELECT json_extract(value, '$[0]') AS form, "
                               "json_extract(value, '$[1]') AS page_max, json_extract(value, '$[2]') AS amount_max "
                               "FROM json_each(?4))");
    const QString sql = insertStatement(table, columns, from, extraColumns, extraExprs, with, more, lk, source);
    return Execute(s.db(), sql, params).isEmpty();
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

bool ReadExpenditures(const ReportTablesState& s, long reportID, long committeeID, const QString& start,
                      const QString& end, ExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertExpenditures"),
               [&] { return readRows(s, Source::Expenditure, reportID, committeeID, start, end, rows); });
}

bool ReadInKind(const ReportTablesState& s, long reportID, long committeeID, const QString& start, const QString& end,
                ExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertInKind"),
               [&] { return readRows(s, Source::InKind, reportID, committeeID, start, end, rows); });
}

bool InsertExpenditures(const ReportTablesState& s, long reportID, const ExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertExpenditures"), [&] { return insertRows(s, Source::Expenditure, reportID, rows); });
}

bool InsertInKind(const ReportTablesState& s, long reportID, const ExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertInKind"), [&] { return insertRows(s, Source::InKind, reportID, rows); });
}

bool ReadExpenditureItems(const ReportTablesState& s, long committeeID, const ExpenditureRows& rows,
                          std::vector<ExpenditureItemRow>& items)
{
    return Run(s, QStringLiteral("InsertExpenditureItems"), [&] {
        if (s.Is1998Layout())
            return true;
        if (committeeID < 1)
            return false;
        // An in-kind row's Original_id is a receipt's, so it is never an item's expenditure.
        JsonRows expenditures;
        for (const ExpenditureRow& r : rows)
            if (r.typeCode.text() != u"KND") {
                expenditures.add(Value(r.bookID));
                expenditures.endRow();
            }
        const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
        ResultColumns at{"unique_id",   "expenditure_id",     "name_id",           "name",
                         "name_sort",   "declare_code",       "office_sought_code", "office_name",
                         "county_district_name", "amount"};
        ReadEach(s.db(),
                 QStringLiteral("SELECT r.unique_id AS unique_id, r.expenditure_id AS expenditure_id, r.name_id AS name_id, "
                                "%1 AS name, %2 AS name_sort, r.declare_code AS declare_code, "
                                "r.office_sought_code AS office_sought_code, r.office_name AS office_name, "
                                "r.county_district_name AS county_district_name, r.amount AS amount "
                                "FROM expenditure_items r LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
                                "WHERE r.committee_id = ?1 AND r.expenditure_id IN "
                                "(SELECT json_extract(value, '$[0]') FROM json_each(?2)) "
                                "ORDER BY %2 COLLATE NOCASE, r.unique_id")
                     .arg(ni.fullName, ni.nameSort),
                 {Value(committeeID), expenditures.value()}, [&](tw::db::Recordset& rs) {
                     ExpenditureItemRow& i = items.emplace_back();
                     i.itemID = long(at(rs, 0).toLong());
                     i.expenditureID = long(at(rs, 1).toLong());
                     i.nameID = at(rs, 2).value();
                     i.name = at(rs, 3).value();
                     i.nameSort = at(rs, 4).value();
                     i.declareCode = at(rs, 5).value();
                     i.officeSoughtCode = at(rs, 6).value();
                     i.officeName = at(rs, 7).value();
                     i.countyDistrictName = at(rs, 8).value();
                     i.amount = at(rs, 9).value();
                 });
        return true;
    });
}

bool InsertExpenditureItems(const ReportTablesState& s, long reportID, const std::vector<ExpenditureItemRow>& items)
{
    return Run(s, QStringLiteral("InsertExpenditureItems"), [&] {
        if (s.Is1998Layout())
            return true;
        if (reportID < 1)
            return false;
        tw::db::DbConnection& c = s.db();
        if (!items.empty()) {
            JsonRows values;
            int lines = 0;
            for (const ExpenditureItemRow& i : items) {
                values.add(Value(i.itemID));
                values.add(Value(i.withinEntry));
                addLines(values, i.furtherLines);
                values.endRow();
                lines = std::max(lines, int(i.furtherLines.size()));
            }
            const PrintColumns::NameExpressions ni = PrintColumns::ForName(QStringLiteral("ni"));
            QStringList columns{"Original_id", "report_id", "report_expenditure_id", "original_expenditure_id",
                                "original_name_id", "amount", "declare_code", "office_sought_code", "office_name",
                                "county_district_name", "date_entered", "date_logged", "name", "name_sort", "delete_flag"};
            QStringList exprs{"r.unique_id", "?1", "re.unique_id", "r.expenditure_id", "r.name_id", "r.amount",
                              "r.declare_code", "r.office_sought_code", "r.office_name", "r.county_district_name",
                              "r.date_entered", "r.date_last_modified", ni.fullName, ni.nameSort, "v.delete_flag"};
            QStringList names{"id", "delete_flag"};
            lineColumns(ExtraExpenditureItemValues(0, {}, {}, {}, {}, {}, {}, {}, {}), lines, names, columns, exprs);
            // Each item under the expenditure row that copies its expenditure (in-kind rows aside).
            Execute(c,
                    QStringLiteral("INSERT INTO \"2002_Report_Expenditure_Item\" (%1) WITH %2, "
                                   "re AS MATERIALIZED (SELECT unique_id, original_id FROM \"2002_Report_Expenditure\" "
                                   "WHERE report_id = ?1 AND ifnull(type_code, '') <> 'KND') "
                                   "SELECT %3 FROM v CROSS JOIN expenditure_items r ON r.unique_id = v.id "
                                   "LEFT JOIN name_info ni ON r.name_id = ni.unique_id "
                                   "CROSS JOIN re ON re.original_id = r.expenditure_id")
                        .arg(columns.join(QStringLiteral(", ")),
                             workedOut(names, QStringLiteral("?2")),
                             exprs.join(QStringLiteral(", "))),
                    {Value(reportID), values.value()});
        }
        // An expenditure without items never takes or gives a further line (its entry has one
        // line), so its empty item row is written as it is.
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

bool ReadIndExp(const ReportTablesState& s, long reportID, long committeeID, const QString& start, const QString& end,
                IndependentExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertIndExp"), [&] {
        if (!datesAndIDs(reportID, committeeID, start, end))
            return false;
        if (s.Is1998Layout())
            return true;
        const QString nameSort = PrintColumns::ForName(QStringLiteral("ni")).nameSort;
        ResultColumns at{"unique_id", "name_id", "type_code", "amount", "amount_key", "date_key", "name_sort"};
        ReadEach(s.db(),
                 QStringLiteral("SELECT r.unique_id AS unique_id, r.name_id AS name_id, r.type_code AS type_code, "
                                "r.amount AS amount, +r.amount AS amount_key, +r.trans_date AS date_key, %1 AS name_sort "
                                "FROM expenditures r LEFT JOIN name_info ni ON r.name_id = ni.unique_id")
                         .arg(nameSort)
                     + inPeriod(s.h.committeeLevel == u"F" ? kNotFederalPayee : QString()),
                 period(committeeID, start, end), [&](tw::db::Recordset& rs) {
                     IndependentExpenditureRow& r = rows.add();
                     r.bookID = long(at(rs, 0).toLong());
                     r.payee = at(rs, 1).value();
                     r.typeCode = at(rs, 2).value();
                     r.amount = at(rs, 3).value();
                     r.amountKey = at(rs, 4).value();
                     r.dateKey = at(rs, 5).value();
                     r.nameKey = NoCaseKey(at(rs, 6).text());
                 });
        sortAsWritten(rows, 0);
        return true;
    });
}

bool InsertIndExp(const ReportTablesState& s, long reportID, const IndependentExpenditureRows& rows)
{
    return Run(s, QStringLiteral("InsertIndExp"), [&] {
        if (s.Is1998Layout() || rows.empty())
            return true;
        JsonRows values;
        for (const IndependentExpenditureRow& r : rows) {
            for (const Value& v : {Value(r.bookID), Value(r.formNumber), r.page, r.orderNumber, r.amountPage})
                values.add(v);
            values.endRow();
        }
        Lookups lk;
        const QStringList paging{"form_number", "page_current", "order_number", "amount_page"};
        QStringList exprs;
        for (const QString& c : paging)
            exprs << QStringLiteral("v.") + c;
        // Every row has the last line's page and total (?3, ?4).
        exprs << QStringList{"?3", "?4"};
        return Execute(s.db(),
                       insertStatement(QStringLiteral("2002_Ind_Exp_Report"), kIndExp,
                                       sourceColumns(Source::Expenditure, lk), paging + QStringList{"page_max", "amount_max"},
                                       exprs, workedOut(QStringList{"id"} + paging, QStringLiteral("?2")), QString(),
                                       lk, Source::Expenditure),
                       {Value(reportID), values.value(), rows[0].pageMax, rows[0].amountMax})
            .isEmpty();
    });
}

}
