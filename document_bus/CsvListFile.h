#pragma once
// A CSV list as the agency's programs read it: Windows-1252, no byte-order mark, CR LF after every
// line; line 1 the column names, then one line per row; every value between double quotes (a quote
// inside doubled), Null as "". Dates "MM/DD/YYYY" with " HH:MM:SS" when the time is not midnight,
// numbers in their C-locale form, Booleans True and False.
#include "Recordset.h"

#include <QString>

namespace TW_document_bus::CsvListFile {

// Writes every row of `rs` from the first to `path`, replacing the file only when all of it was
// written (a failure leaves the earlier file as it was). False when the file could not be written.
bool write(tw::db::Recordset& rs, const QString& path);

// The text a value takes in the file, before quoting.
QString valueText(const tw::Value& v);

}
