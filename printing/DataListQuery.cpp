#include "DataListQuery.h"

#include "ControlFormats.h"
#include "modCommitteeSQL.h"

#include <QDate>

namespace DataListQuery {

namespace {

// Every part of a person's name that is missing counts as empty, and leaves no extra blank.
const char* const kFullName =
    "CASE WHEN NI.is_org <> 0 THEN NI.org_name ELSE trim(trim(trim(coalesce(NI.first_name, '') || ' ' || "
    "coalesce(NI.middle_name, '')) || ' ' || coalesce(NI.last_name, '')) || ' ' || coalesce(NI.suffix_code, '')) "
    "END AS full_name, ";
// Last name first; untrimmed, as it only orders the list.
const char* const kNameSort =
    "CASE WHEN NI.is_org <> 0 THEN NI.org_name ELSE coalesce(NI.last_name, '') || ' ' || coalesce(NI.first_name, '') "
    "|| ' ' || coalesce(NI.middle_name, '') || ' ' || coalesce(NI.suffix_code, '') END AS name_sort";
const char* const kAddress = "NI.m_address1, NI.m_address2, NI.m_city, NI.m_state, ";
const char* const kZipPlus4 =
    "CASE WHEN coalesce(NI.m_zip_plus_4, '') <> '' THEN '-' || NI.m_zip_plus_4 ELSE '' END AS m_full_zip, ";

// Amount lists: a name without a ZIP code shows none at all; the employment list shows the ZIP+4
// after its hyphen even then.
QString zip(bool employment)
{
    return QLatin1String(employment ? "coalesce(NI.m_zip, '') || " : "NI.m_zip || ") + QLatin1String(kZipPlus4);
}

// One of the name's telephone numbers, as a United States number reads or with its parts run together.
QString phoneText(char set)
{
    const QString a = QStringLiteral("NI.%1_area_code").arg(set);
    const QString n = QStringLiteral("NI.%1_phone_number").arg(set);
    const QString e = QStringLiteral("NI.%1_extension").arg(set);
    return QStringLiteral("CASE WHEN NI.m_is_us <> 0 THEN "
                          "(CASE WHEN coalesce(%1, '') <> '' THEN '(' || %1 || ') ' ELSE '' END) || "
                          "(CASE WHEN coalesce(%2, '') <> '' THEN substr(%2, 1, 3) || '-' || substr(%2, 4, 4) ELSE '' END) || "
                          "(CASE WHEN coalesce(%3, '') <> '' THEN ' ext. ' || %3 ELSE '' END) "
                          "ELSE coalesce(%1, '') || coalesce(%2, '') || coalesce(%3, '') END")
        .arg(a, n, e);
}

// The first of the home, work and cell numbers that has an area code or a number.
QString phone()
{
    QString s = QStringLiteral("CASE ");
    for (const char set : {'H', 'W', 'C'})
        s += QStringLiteral("WHEN coalesce(NI.%1_area_code, '') || coalesce(NI.%1_phone_number, '') <> '' THEN ").arg(set)
             + phoneText(set) + u' ';
    return s + QStringLiteral("ELSE '' END AS phone, ");
}

const char* const kNameTypeFragments[] = {"", "AND coalesce(NI.is_org, 0) = 0 ", "AND NI.is_org <> 0 "};

QString literal(const QDate& d) { return modCommitteeSQL::SqlValue(d.toString(QStringLiteral("MM/dd/yyyy"))); }

}

QStringList NameTypes()
{
    return {QStringLiteral("Both"), QStringLiteral("Individuals"), QStringLiteral("Organizations")};
}

QString Build(int listType, const QString& day, const Filter& filter)
{
    const auto on = modControlFuns::DateOfText(day);
    if (!on)
        return {};
    const auto start = modControlFuns::DateOfText(filter.startDate);
    const auto end = modControlFuns::DateOfText(filter.endDate);
    const QString dayLit = literal(*on);
    const QString dayAfter = literal(on->addDays(1));
    const QString from = literal(start.value_or(QDate(1900, 1, 1)));
    // Up to the end of the last day, whatever time of day a date carries.
    const QString toBefore = literal(end.value_or(*on).addDays(1));
    if (dayLit.isEmpty() || dayAfter.isEmpty() || from.isEmpty() || toBefore.isEmpty())
        return {};
    const int nameType = filter.nameType >= 0 && filter.nameType < 3 ? filter.nameType : 0;

    auto fromWhere = [&](const char* table) {
        QString s = QStringLiteral("FROM %1 TR LEFT OUTER JOIN name_info NI ON TR.name_id = NI.unique_id ").arg(QLatin1String(table));
        s += QStringLiteral("WHERE NI.date_effective < ") + dayAfter + QStringLiteral(" AND (NI.date_expire IS NULL OR NI.date_expire > ")
             + dayLit + QStringLiteral(") AND NI.date_deleted IS NULL ") + QLatin1String(kNameTypeFragments[nameType]);
        s += QStringLiteral("AND TR.date_effective < ") + dayAfter + QStringLiteral(" AND (TR.date_expire IS NULL OR TR.date_expire > ")
             + dayLit + QStringLiteral(") AND TR.date_deleted IS NULL ");
        s += QStringLiteral("AND TR.trans_date >= ") + from + QStringLiteral(" AND TR.trans_date < ") + toBefore + u' ';
        if (filter.committeeID > 0)
            s += QStringLiteral("AND TR.committee_id = ") + QString::number(filter.committeeID) + u' ';
        return s;
    };

    const QString common = QStringLiteral("SELECT DISTINCT ") + QLatin1String(kFullName) + QLatin1String(kAddress);
    if (listType == Employment) {
        auto part = [&](const char* table) {
            // The list's template takes a date and an amount too: the employment list has neither.
            return common + zip(true) + QStringLiteral("NI.occupation, NI.employer, NI.email1 AS email, ") + phone()
                   + QLatin1String(kNameSort) + QStringLiteral(", null AS trans_date, null AS amount ") + fromWhere(table);
        };
        return part("receipts") + QStringLiteral("UNION ") + part("expenditures") + QStringLiteral("ORDER BY name_sort ");
    }
    const char* table = listType == Expenditures ? "expenditures" : "receipts";
    // The list's template takes an e-mail address and a phone too: the amount lists have neither.
    return common + zip(false) + QStringLiteral("NI.occupation, NI.employer, TR.trans_date, TR.amount, ")
           + QLatin1String(kNameSort) + QStringLiteral(", TR.unique_id, null AS email, null AS phone ") + fromWhere(table)
           + QStringLiteral("ORDER BY name_sort, TR.trans_date DESC, TR.amount");
}

}
