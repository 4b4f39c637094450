/*
 * Collects filter criteria and builds SELECT texts. populate_ steers the SQL: when set, the
 * queries carry the given key, the extra filters and the current date; when not, the key becomes 0
 * and the amendment and certificate columns null, under the same column names. Criteria are
 * gathered trimmed and without repeats, then turned into question marks and the values to bind to
 * them.
 */
#include "FormVersion.h"

#include "Clock.h"
#include "DateText.h"

void FormVersion::AddCriteria(clsCodeArray& list, const QString& value, bool numbersOnly)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return;
    // Text that does not parse as a number is dropped without notice: "2007" is kept, "20x7" is
    // not.
    if (numbersOnly) {
        bool ok = false;
        v.toDouble(&ok);
        if (!ok)
            return;
    }
    if (list.Index(v) < 0)
        list.Add(v);
}

void FormVersion::AddCriteria_CommitteeType(const QString& value) { AddCriteria(committeeTypes_, value, false); }
void FormVersion::AddCriteria_Status(const QString& value) { AddCriteria(statuses_, value, false); }
void FormVersion::AddCriteria_Year(const QString& value) { AddCriteria(years_, value, true); }

// Marks and values grow in step: three codes give "?,?,?" and three values appended after those
// already there, so the marks must stand in the SQL in the order the lists were converted. An
// empty list gives empty text.
QString FormVersion::CriteriaText(const clsCodeArray& list, std::vector<tw::Value>& values)
{
    QStringList marks;
    for (long i = 0; i < list.Count(); ++i) {
        marks << QStringLiteral("?");
        values.emplace_back(list.Code(i));
    }
    return marks.join(u',');
}

const std::vector<tw::Value>& FormVersion::SqlParameters() const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<tw::Value> none;
    return none;
}

// The trailing blank parts the number from the clause that follows.
QString FormVersion::Key(long key) const { return QString::number(populate_ ? key : 0L) + u' '; }

QString FormVersion::SectionSQL(const QString& columns, const QString& from, long key, const QString& keyColumn,
                                const QString& sectionFilter, const QString& filledFilters, const QString& order) const
{
    // The pieces are joined as they stand, so columns, from and a non-empty sectionFilter must
    // each end in a blank. sectionFilter applies in both modes; filledFilters and order only when
    // populated.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral("FROM ") + from + QStringLiteral("WHERE ")
                  + keyColumn + QStringLiteral(" = ") + Key(key) + sectionFilter;
    if (populate_)
        sql += QStringLiteral("AND delete_flag = false ") + filledFilters + order;
    return sql;
}

QString FormVersion::AmendmentColumn(const QString& column, const QString& name) const
{
    return (populate_ ? column : QStringLiteral("null")) + QStringLiteral(" AS ") + name + QStringLiteral(", ");
}

QString FormVersion::CertDateColumn() const
{
    if (!populate_)
        return QStringLiteral("Null as cert_date ");
    return u'\'' + tw::datetext::storage(tw::clock().now()) + QStringLiteral("' as cert_date ");
}

QString FormVersion::ParameterFieldsSQL() const
{
    if (Declines(reportID_))
        return {};
    return QStringLiteral("SELECT jcat(CAST(rn.report_year AS TEXT), rn.sub_type_code) as report_name, ci.tav_id, ")
           + QStringLiteral("iif(rn.amendment_sequence>0, true, false) as is_amendment, ")
           + (populate_ ? u'\'' + tw::datetext::storage(tw::clock().now()) + QStringLiteral("' ") : QStringLiteral("Null "))
           + QStringLiteral("as cert_date ") + QStringLiteral("FROM Comm_report_new rn ")
           + QStringLiteral("left outer join comm_info ci on rn.committee_id = ci.unique_id ")
           + QStringLiteral("WHERE rn.unique_id = ") + Key(reportID_);
}
