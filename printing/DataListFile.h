#pragma once
// The CSV file of a list the forms window shows: Windows-1252, no byte-order mark, CR LF after
// every line; line 1 the column headers, then one line per row, every cell between double quotes
// (a quote inside doubled) except the "Amount" column's, which is written bare without its "$"
// and thousands separators ("$-1,250.00" as -1250.00). A quoted cell that begins with "=", "+", "-",
// "@", a tab or a carriage return gets a leading apostrophe, so that a spreadsheet opening the file
// shows it as text and never runs it as a formula.
//
// The file is replaced only once all of it was written: a failure leaves the earlier file as it was.
#include <QString>
#include <QStringView>
#include <QStringList>
#include <functional>
#include <optional>

namespace DataListFile {

// Why a file may not be written there: the message and the title of its box.
struct Refusal {
    QString text;
    QString title;
};
// The checks before an export, in their order: no file named, a folder that does not exist, a
// folder that is no writable directory, a file that is not writable, a directory or a link.
std::optional<Refusal> Check(const QString& folder, const QString& file);

// One line of the file, with its line end.
QByteArray Line(const QStringList& cells, int amountColumn = -1);

// Writes the headers and the rows, the cells read where they stand: cell(row, column) for the rows
// 0 to rowCount - 1 and a column for each header, so a long list is never copied first. False, with
// the reason in `error`, when the file could not be written.
bool Write(const QString& file, const QStringList& headers, qsizetype rowCount,
           const std::function<QStringView(qsizetype row, int column)>& cell, QString* error = nullptr);

}
