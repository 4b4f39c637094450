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

QByteArray Line(const QStringList& cells, int amountColumn)
{
    QString out;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += u',';
        if (i == amountColumn) {
            QString amount = cells[i];
            amount.remove(u'$').remove(u',');
            out += amount;
        } else {
            QString cell = cells[i];
            cell.replace(u'"', QStringLiteral("\"\""));   // a quote in a name keeps the file readable
            // A name off a donor's paper such as "=HYPERLINK(...)" or "+1 PLUSSER" would run as a
            // formula in the spreadsheet that opens the file: the apostrophe keeps it text.
            if (!cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front()))
                cell.prepend(u'\'');
            out += u'"' + cell + u'"';
        }
    }
    return tw::windows1252::encode(out) + "\r\n";
}

bool Write(const QString& file, const QStringList& headers, const std::vector<QStringList>& rows, QString* error)
{
    return Write(file, headers, qsizetype(rows.size()), [&rows](qsizetype r) -> const QStringList& { return rows[size_t(r)]; },
                 error);
}

bool Write(const QString& file, const QStringList& headers, qsizetype rowCount,
           const std::function<const QStringList&(qsizetype row)>& row, QString* error)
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
    QByteArray chunk = Line(headers);
    for (qsizetype r = 0; r < rowCount; ++r) {
        chunk += Line(row(r), amount);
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
