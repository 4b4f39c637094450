#pragma once
// A kind of record of the filing data file, as data: its query, and the map of its fields, each a
// position with its source column and conversion, in the order the fields are set. One routine runs
// every map (clsReportExport); what a map cannot say (a name's type, its telephone) is a computed
// step of the map, at its place in the order. ExportKinds.cpp holds the seventeen maps.
#include "Value.h"

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ExportRecord;

namespace tw::db {
class Recordset;
}

// What a field is made of. Column conversions read `column` of the current row.
enum class ExportConversion {
    Text,              // text: Null gives ""
    ExactText,         // exact text: Null fails (94)
    Amount,            // Null gives 0
    ExactAmount,       // Null fails (94)
    AmountOrEmpty,     // as Amount, and an empty text gives 0 too
    Integer16,         // 16-bit integer: Null fails (94), no number 13, out of range 6
    Integer16OrZero,   // the same, Null gives 0
    Integer16OfText,   // the value as text ("" for Null), then a 16-bit integer: Null and "" fail (13)
    Integer32OrZero,   // 32-bit integer, Null gives 0
    DoubleOrZero,      // double, Null gives 0
    Flag,              // 16-bit 1 when the column is true, 0 when false or Null
    YesNoUnlessNull,   // yes/no (-1/0); not written when Null
    CoverID,           // the cover's identifier as decimal text (no column)
    EmptyText,         // the constant "" (no column)
    Zero,              // the constant 0, as the field's type has it (no column)
    Computed,          // `compute` sets what it must
};

// Whose fields (the name kind): a name is an organisation or an individual, row by row.
enum class ExportWhose { Both, Individuals, Organisations };

// A field written only when a yes/no column holds true, or false (Null: neither).
enum class ExportWhen { Always, ColumnTrue, ColumnFalse };

class ExportColumns;

// The current row while its record is filled.
struct ExportRow {
    tw::db::Recordset& rows;
    ExportColumns& columns;
    ExportRecord& record;
    long& coverID;          // the cover kind sets them; every later kind reads them
    QString& reportType;
    bool organisation = false;   // the name kind's current row

    // The column's value in the current row; a column the query lacks raises error 3265.
    tw::Value value(const char* column) const;
};

struct ExportField {
    int position = 0;
    const char* column = nullptr;
    ExportConversion conversion = ExportConversion::Text;
    ExportWhose whose = ExportWhose::Both;
    ExportWhen when = ExportWhen::Always;
    const char* whenColumn = nullptr;
    void (*compute)(ExportRow& row) = nullptr;
};

struct ExportKind {
    const char* routine;   // "CreateExport_Accounts": the error source names it
    const char* section;   // shown while the kind is exported
    // The query from "from" on, every "?" the report's ID: the select list is made of the columns
    // the map reads (its fields, their conditions and `alsoReads`), so a wide table is read only
    // as far as the file needs it. Empty when the kind has a whole query of its own (`sql`).
    const char* from;
    bool firstRowOnly = false;
    // Before the fields of each row.
    void (*beginRow)(ExportRow& row) = nullptr;
    std::vector<ExportField> fields;
    // The columns the computed steps and beginRow read.
    std::vector<const char*> alsoReads = {};
    // A whole query of its own instead (its columns named by it), every "?" the report's ID.
    const char* sql = nullptr;
};

// A computed step in a map.
inline ExportField ComputedField(void (*compute)(ExportRow& row))
{
    ExportField f;
    f.conversion = ExportConversion::Computed;
    f.compute = compute;
    return f;
}

// The query's columns by name without regard to case, each looked up once per kind.
class ExportColumns {
public:
    explicit ExportColumns(tw::db::Recordset& rows) : rows_(rows) {}
    int indexOf(const char* column);   // error 3265 when the query lacks it

private:
    tw::db::Recordset& rows_;
    std::unordered_map<const char*, int> byName_;
    // The map's literals hit this first: one comparison for each field of each row.
    struct Slot {
        const char* column = nullptr;
        int index = -1;
    };
    std::array<Slot, 64> recent_{};
};

namespace ExportFieldMap {

// Writes the field into the row's record, as its map entry says.
void Apply(const ExportField& field, ExportRow& row);

// The kind's query: its own, or the columns its map reads from its `from`. "" when it has none.
QString Query(const ExportKind& kind);

}
