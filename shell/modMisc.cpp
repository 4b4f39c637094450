/*
 * Builds display text for names and addresses, picks the word for the current organisation, and
 * compacts the database file. The two formatters work on their arguments alone and skip parts that
 * are blank. EntityLabel also reads the current committee from modGlobal. CompactDB writes a
 * compacted copy first, then either moves it over the source or leaves it at dest, and turns an
 * exception into an error box and a false result.
 */
#include "modMisc.h"

#include "AppError.h"
#include "DatabaseCompaction.h"
#include "clsCommitteeInfo.h"
#include "modGlobal.h"

#include <QFile>
#include <QFileInfo>

namespace modMisc {

namespace {
// r := trim(r + " " + part)
void append(QString& r, const QString& part)
{
    // The outer trim drops the joining blank when r or part is empty, so a missing part leaves no
    // double or trailing blank: "Ann" with "" stays "Ann".
    r = (r + u' ' + part.trimmed()).trimmed();
}
QString quoted(const QString& nickname)
{
    const QString n = nickname.trimmed();
    // A blank nickname gives no text at all, not an empty pair of quotes, so append() adds nothing
    // for it.
    return n.isEmpty() ? QString() : u'"' + n + u'"';
}
}

QString FormatPersonName(const QString& title, const QString& first, const QString& middle, const QString& last,
                         const QString& suffix, const QString& nickname, bool nicknameAfterFirst, bool lastNameFirst)
{
    const QString nick = quoted(nickname);
    QString r;
    if (lastNameFirst) {
        append(r, last);
        append(r, suffix);
        // The trim takes off the blank behind the comma and the next append() puts it back: "Smith
        // Jr.," then "Ann" gives "Smith Jr., Ann".
        r = (r + QStringLiteral(", ")).trimmed();
    }
    append(r, title);
    append(r, first);
    if (nicknameAfterFirst)
        append(r, nick);
    append(r, middle);
    if (!nicknameAfterFirst)
        append(r, nick);
    if (!lastNameFirst) {
        append(r, last);
        append(r, suffix);
    }
    return r;
}

QString FormatAddress(const QString& separator, bool isUS, bool extraLineWanted, const QString& address1,
                      const QString& address2, const QString& /*address3*/, const QString& city, const QString& state,
                      const QString& zip, const QString& zip4, const QString& extraLine, const QString& foreignPart)
{
    // Trimming removes blanks only, never the separator.
    auto trimBlanks = [](const QString& s) {
        // QString::trimmed() would not do here: CR and LF count as white space, so it would strip
        // a line break at the end of r.
        int b = 0, e = int(s.size());
        while (b < e && s[b] == u' ')
            ++b;
        while (e > b && s[e - 1] == u' ')
            --e;
        return s.mid(b, e - b);
    };
    auto add = [&](QString& r, const QString& part) { r = trimBlanks(r + u' ' + trimBlanks(part)); };
    QString r;
    const QString a1 = trimBlanks(address1);
    if (!a1.isEmpty())
        r = a1 + separator;
    const QString a2 = trimBlanks(address2);
    if (!a2.isEmpty())
        r = trimBlanks(r + u' ' + a2 + separator);
    add(r, city);
    if (isUS) {
        const QString st = trimBlanks(state);
        // The ZIP is written only behind a state.
        if (!st.isEmpty()) {
            QString part = QStringLiteral(", ") + st + u' ' + trimBlanks(zip);
            // "78701" with "1234" becomes "78701-1234"; a blank zip4 leaves out the hyphen too.
            if (!trimBlanks(zip4).isEmpty())
                part += u'-' + trimBlanks(zip4);
            add(r, part);
        }
    } else {
        add(r, foreignPart);
    }
    if (extraLineWanted && !trimBlanks(extraLine).isEmpty())
        r = separator + trimBlanks(r + u' ' + trimBlanks(extraLine));
    return r;
}

QString EntityLabel(const QString& word)
{
    // With no current committee object the word comes back unchanged.
    if (modGlobal::gCommitteeInfo) {
        const QString t = modGlobal::gCommitteeInfo->CommTypeCode().trimmed().toUpper();
        if (t == u"IXE" || t == u"527")
            return QStringLiteral("Entity");
    }
    return word;
}

bool CompactDB(const QString& source, const QString& dest, bool deleteSource)
{
    // These cases return false without a message; failures inside the try also show an error box.
    if (source.isEmpty() || dest.isEmpty() || !modGlobal::FileExists(source))
        return false;
    try {
        // Another holder's journal or WAL belongs with the old file: a copy moved in under it
        // would be read together with it and corrupt the books.
        const QStringList journals = tw::db::JournalFilesOf(source);
        // This comes before anything is deleted or written, so a refusal leaves both files as they
        // were.
        if (!journals.isEmpty())
            tw::raiseError(70, QStringLiteral("modMisc"),
                           QStringLiteral("The database is in use by another program (%1 exists).").arg(journals.join(QStringLiteral(", "))));
        // Another spelling of the same file is still the same file: deleting "it" first would lose the books.
        const QFileInfo src(source), dst(dest);
        // canonicalFilePath() is empty for a missing file, so dst must exist before the two paths
        // are compared.
        const bool inPlace = dest == source || (dst.exists() && src.canonicalFilePath() == dst.canonicalFilePath());
        // In place, the copy goes beside the source, which stays whole until ReplaceFile.
        const QString target = inPlace ? source + QStringLiteral(".new") : dest;
        if (!inPlace && dst.exists() && !QFile::remove(dest))
            tw::raiseError(75, QStringLiteral("modMisc"), QStringLiteral("Path/File access error: %1 could not be deleted.").arg(dest));
        tw::db::CompactDatabase(source, target);
        // deleteSource has no effect in place, where the source's name now belongs to the
        // compacted copy.
        if (inPlace) {
            try {
                tw::db::ReplaceFile(target, source);
            } catch (...) {
                QFile::remove(target);   // the old file is untouched; the copy is only in the way of the next attempt
                // The outer handler shows the error and returns false.
                throw;
            }
        } else if (deleteSource && !QFile::remove(source)) {
            tw::raiseError(75, QStringLiteral("modMisc"), QStringLiteral("Path/File access error: %1 could not be deleted.").arg(source));
        }
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to compact the database."), QStringLiteral("modMisc.CompactDB"));
        return false;
    }
}

}
