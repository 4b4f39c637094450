#include "DataListFile.h"

#include "WholeFile.h"
#include "Windows1252.h"

#include <QDir>
#include <QFileInfo>

namespace DataListFile {

namespace {

// Read-only as the file's own mark says, whoever runs the program: the owner's write permission
// stands in for the read-only attribute (a program run as root may write anywhere, and should
// still leave a file marked read-only alone).
bool writable(const QFileInfo& f) { return f.isWritable() && f.permission(QFile::WriteOwner); }

}

std::optional<Refusal> Check(const QString& folder, const QString& file)
{
    if (file.isEmpty())
        return Refusal{QStringLiteral("The filepath was not set."), QStringLiteral("Missing Filepath")};
    const QFileInfo dir(folder);
    if (!dir.exists())
        return Refusal{QStringLiteral("Folder '") + folder + QStringLiteral("' does not exist."),
                       QStringLiteral("Folder Does Not Exist")};
    if (!dir.isDir() || !writable(dir))
        return Refusal{QStringLiteral("Folder '") + folder + QStringLiteral("' is read-only."), QStringLiteral("Folder Read-Only")};
    const QFileInfo target(file);
    if (target.exists() || target.isSymLink()) {
        if (!writable(target) || target.isDir() || target.isSymLink())
            return Refusal{QStringLiteral("File '") + file + QStringLiteral("' cannot be altered."),
                           QStringLiteral("File Cannont Be Altered")};
    }
    return std::nullopt;
}

namespace {

// A line of `count` cells, cell(0) to cell(count - 1), with its line end, added to `out`; the
// characters go into the code page as they are read. `amount` is scratch room for the amount.
template <class Cell>
void appendLine(QByteArray& out, int count, const Cell& cell, int amountColumn, QString& amount)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ',';
        const QStringView text = cell(i);
        if (i == amountColumn) {
            amount.clear();
            for (const QChar c : text)
                if (c != u'$' && c != u',')
                    amount += c;
            tw::windows1252::append(out, amount);
            continue;
        }
        out += '"';
        // A name off a donor's paper such as "=HYPERLINK(...)" or "+1 PLUSSER" would run as a
        // formula in the spreadsheet that opens the file: the apostrophe keeps it text.
        if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()))
            out += '\'';
        // A quote in a name is doubled, so the file stays readable.
        for (qsizetype from = 0;;) {
            const qsizetype quote = text.indexOf(u'"', from);
            tw::windows1252::append(out, text.sliced(from, (quote < 0 ? text.size() : quote) - from));
            if (quote < 0)
                break;
            out += "\"\"";
            from = quote + 1;
        }
        out += '"';
    }
    out += "\r\n";
}

}

QByteArray Line(const QStringList& cells, int amountColumn)
{
    QByteArray out;
    QString amount;
    appendLine(out, int(cells.size()), [&cells](int i) { return QStringView(cells[i]); }, amountColumn, amount);
    return out;
}

bool Write(const QString& file, const QStringList& headers, qsizetype rowCount,
           const std::function<QStringView(qsizetype row, int column)>& cell, QString* error)
{
    tw::WholeFile out(file);
    auto fail = [&] {
        if (error)
            *error = out.errorString();
        return false;
    };
    if (!out.open())
        return fail();
    const int amount = headers.indexOf(QStringLiteral("Amount"));
    const int columns = int(headers.size());
    QString scratch;
    QByteArray chunk = Line(headers);
    for (qsizetype r = 0; r < rowCount; ++r) {
        appendLine(chunk, columns, [&](int c) { return cell(r, c); }, amount, scratch);
        if (chunk.size() >= 1 << 16) {
            if (!out.write(chunk))
                return fail();
            chunk.clear();
        }
    }
    if (!out.write(chunk) || !out.commit())
        return fail();
    return true;
}

}
