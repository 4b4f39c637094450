/*
 * Runs the field maps: Query builds a kind's select from the columns its map names, and Apply
 * later moves one field of the current row into the record. Apply first tests the field's
 * conditions, then deals with the entries that need no column, and only then reads, converts and
 * stores a column's value. Column positions come from ExportColumns, whose two caches are keyed by
 * the address of the name and so rely on names that stay in place, as string literals do.
 */
#include "ExportFieldMap.h"

#include "AppError.h"
#include "ExportConversions.h"
#include "ExportRecord.h"
#include "Recordset.h"

#include <QStringList>

using namespace ExportConversions;

int ExportColumns::indexOf(const char* column)
{
    // Keyed by the map's own literals; a miss only costs one lookup by name.
    Slot& slot = recent_[(reinterpret_cast<uintptr_t>(column) >> 3) % recent_.size()];
    // The address is compared, not the letters. Two names that share a slot replace each other
    // there and are found again in byName_, so a clash costs time but never gives a wrong column.
    if (slot.column == column)
        return slot.index;
    int i = -1;
    if (const auto it = byName_.find(column); it != byName_.end()) {
        i = it->second;
    } else {
        const QString name = QString::fromLatin1(column);
        i = rows_.indexOf(name);
        if (i < 0)
            rows_.field(name);   // raises the recordset's own error (3265)
        byName_.emplace(column, i);
    }
    slot = {column, i};
    return i;
}

tw::Value ExportRow::value(const char* column) const
{
    return rows.field(columns.indexOf(column)).value();
}

namespace ExportFieldMap {

namespace {

// The name kind is tested before the condition column is read. A Null condition writes the field
// for neither ColumnTrue nor ColumnFalse.
bool applies(const ExportField& f, const ExportRow& row)
{
    if ((f.whose == ExportWhose::Individuals && row.organisation)
        || (f.whose == ExportWhose::Organisations && !row.organisation))
        return false;
    if (f.when == ExportWhen::Always)
        return true;
    const tw::Value v = row.value(f.whenColumn);
    if (v.isNull())
        return false;
    return v.toBool() == (f.when == ExportWhen::ColumnTrue);
}

// The record knows the type of each position, so one Zero conversion serves them all: a yes/no
// field gets false, a text field "0".
void zero(ExportRecord& r, int position)
{
    switch (r.FieldType(position)) {
    case ExportFieldType::Amount: r.setAmount(position, {}); break;
    case ExportFieldType::Double: r.setDouble(position, 0); break;
    case ExportFieldType::YesNo: r.setYesNo(position, false); break;
    case ExportFieldType::Text: r.setText(position, u"0"); break;
    case ExportFieldType::Integer16:
    case ExportFieldType::Integer32: r.setInteger(position, 0); break;
    }
}

}

QString Query(const ExportKind& kind)
{
    if (kind.sql)
        return QString::fromLatin1(kind.sql);
    if (!kind.from || !*kind.from)
        return {};
    QStringList columns;
    auto add = [&columns](const char* c) {
        // Constants and computed steps have no column and are skipped. A column used twice is
        // selected once, under its first spelling.
        if (c && !columns.contains(QLatin1StringView(c), Qt::CaseInsensitive))
            columns << QString::fromLatin1(c);
    };
    for (const ExportField& f : kind.fields) {
        add(f.column);
        add(f.whenColumn);
    }
    for (const char* c : kind.alsoReads)
        add(c);
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + u' ' + QString::fromLatin1(kind.from);
}

namespace {

// The value of one column put into its field of the record, by the field's conversion.
void convert(const ExportField& f, const tw::Value& v, ExportRecord& r)
{
    const int p = f.position;
    switch (f.conversion) {
    case ExportConversion::Text: r.setText(p, Text(v)); break;
    case ExportConversion::ExactText: r.setText(p, ExactText(v)); break;
    case ExportConversion::Amount: r.setAmount(p, Amount(v)); break;
    case ExportConversion::ExactAmount: r.setAmount(p, ExactAmount(v)); break;
    case ExportConversion::AmountOrEmpty: r.setAmount(p, AmountOrEmpty(v)); break;
    case ExportConversion::Integer16: r.setInteger(p, Integer16(v)); break;
    case ExportConversion::Integer16OrZero: r.setInteger(p, v.isNull() ? 0 : Integer16(v)); break;
    case ExportConversion::Integer16OfText: r.setInteger(p, Integer16(tw::Value(Text(v)))); break;
    case ExportConversion::Integer32OrZero: r.setInteger(p, v.isNull() ? 0 : Integer32(v)); break;
    case ExportConversion::DoubleOrZero: r.setDouble(p, Double(v)); break;
    case ExportConversion::Flag: r.setInteger(p, v.toBool() ? 1 : 0); break;
    case ExportConversion::YesNoUnlessNull:
        if (!v.isNull())
            r.setYesNo(p, v.toBool());
        break;
    // Apply settles these four before it calls convert; they are listed so that the switch covers
    // the whole enum.
    case ExportConversion::Computed:
    case ExportConversion::CoverID:
    case ExportConversion::EmptyText:
    case ExportConversion::Zero: break;
    }
}

}

void Apply(const ExportField& f, ExportRow& row)
{
    if (!applies(f, row))
        return;
    ExportRecord& r = row.record;
    const int p = f.position;
    switch (f.conversion) {
    case ExportConversion::Computed: f.compute(row); return;
    case ExportConversion::CoverID: r.setText(p, QString::number(row.coverID)); return;
    case ExportConversion::EmptyText: r.setText(p, u""); return;
    case ExportConversion::Zero: zero(r, p); return;
    default: break;
    }
    // Read outside the try, so a column the query lacks keeps the recordset's own error text.
    const tw::Value v = row.value(f.column);
    try {
        convert(f, v, r);
    } catch (const tw::AppError& e) {
        // The report cannot be filed with this figure: the treasurer hears which one, not only why.
        tw::ErrorInfo info = e.info();
        // Only the description changes, the error number stays. A report_year of "abc" reads "Type
        // mismatch: report_year (abc) cannot be written to field 7 of the filing data file."
        info.description = QStringLiteral("%1: %2 (%3) cannot be written to field %4 of the filing data file.")
                               .arg(info.description, QString::fromLatin1(f.column),
                                    v.isNull() ? QStringLiteral("empty") : v.text())
                               .arg(p);
        throw tw::AppError(info);
    }
}


}
