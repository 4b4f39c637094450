/*
 * Runs poppler's pdftotext and pdfinfo on a PDF and cuts what they print into pages, lines, fields
 * and amounts. The text passes through pagesOfText, which gives one string per page; the label
 * readers then join such pages, split them into lines and take the value at the column where the
 * label starts. That needs text from a -layout run, which keeps columns in place, and not the -raw
 * text of pdfDrawnPageTexts. Nothing read is kept between calls, so a test with many questions
 * about one file should fetch its pages once and pass them on.
 */
#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace twtest {

namespace {

// Exit code and error output are not looked at: a tool that cannot start or cannot read the file
// shows only as empty text.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess run;
    run.start(program, arguments);
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Whether every page of the file lies wide, read from the page sizes the file names plainly
// ("/MediaBox [0 0 792 612]", as the program writes them); none when its pages differ, are
// turned or are packed where they cannot be read.
std::optional<bool> landscapeOfMediaBoxes(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // The names are looked for anywhere in the bytes, so even a "/Rotate 0" leaves the answer to
    // pdfinfo.
    if (bytes.contains("/Rotate") || bytes.contains("/ObjStm"))
        return std::nullopt;
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    std::optional<bool> landscape;
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search.
    for (auto m = box.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) {
        const auto one = m.next();
        // The box holds two opposite corners: [0 0 792 612] is 792 wide and 612 high, so wide.
        const bool wide = one.captured(3).toDouble() - one.captured(1).toDouble()
                          > one.captured(4).toDouble() - one.captured(2).toDouble();
        if (landscape && *landscape != wide)
            return std::nullopt;
        landscape = wide;
    }
    // Still empty when no box was found at all.
    return landscape;
}

QStringList textArguments(const QString& file) { return {QStringLiteral("-layout"), file, QStringLiteral("-")}; }

// pdftotext ends each page with a form feed.
QStringList pagesOfText(const QString& text)
{
    // "a\fb\f" splits into "a", "b" and "", and the last goes. Only that one piece is dropped, so
    // a blank page keeps its place and the pages after it their numbers.
    QStringList pages = text.split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList withFormFeeds(QStringList pages)
{
    for (QString& p : pages)
        p += QChar(u'\f');
    return pages;
}

}

QStringList pdfPageTexts(const QString& file)
{
    return pagesOfText(output(QStringLiteral("pdftotext"), textArguments(file)));
}

QStringList pdfDrawnPageTexts(const QString& file)
{
    return pagesOfText(output(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")}));
}

QStringList pdfPages(const QString& file) { return withFormFeeds(pdfPageTexts(file)); }

// Starts a batch of runs before waiting for the first: 10 files on 4 threads go as 4, 4 and 2. The
// runs are awaited in the order they were started, so entry i of the result belongs to files[i].
QList<QStringList> pdfPagesOfEach(const QStringList& files)
{
    QList<QStringList> out;
    const qsizetype batch = std::max(2, QThread::idealThreadCount());
    for (qsizetype from = 0; from < files.size(); from += batch) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (qsizetype i = from; i < std::min(files.size(), from + batch); ++i) {
            // Held by pointer because a QProcess can be neither copied nor moved.
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral("pdftotext"), textArguments(files[i]));
        }
        for (auto& run : runs) {
            run->waitForFinished(60000);
            out << withFormFeeds(pagesOfText(QString::fromUtf8(run->readAllStandardOutput())));
        }
    }
    return out;
}

// Reads the whole file for one page; value() checks both ends, so page 0 gives "" as well.
QString pdfPageText(const QString& file, int page) { return pdfPages(file).value(page - 1); }

QString pdfInfo(const QString& file, const QString& key)
{
    // The colon is part of the match, so the key "Page" does not take the line "Pages: 3".
    for (const QString& line : output(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

bool pdfIsLandscape(const QString& file)
{
    // A pdfinfo run of its own costs a tenth of a second; the file itself is read first.
    if (const auto wide = landscapeOfMediaBoxes(file))
        return *wide;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*([\\d.]+) x ([\\d.]+)")).match(pdfInfo(file, QStringLiteral("Page size")));
    // "612 x 792 pts (letter)" gives 612 and 792, so not wide; a square page, or no answer from
    // pdfinfo, is not wide either.
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

QStringList formPages(const QStringList& pages, const QString& form)
{
    QStringList out;
    // The blank after the number keeps a longer number that begins alike from matching. The page
    // itself is passed on untrimmed, so its columns still hold.
    for (const QString& p : pages)
        if (p.trimmed().startsWith(form + u' '))
            out << p;
    return out;
}

qsizetype nextFilledLine(const QStringList& lines, qsizetype at)
{
    // trimmed() strips form feeds too, so a page break between joined pages counts as blank and
    // the search runs on into the next page.
    for (qsizetype k = at + 1; k < lines.size(); ++k)
        if (!lines[k].trimmed().isEmpty())
            return k;
    return -1;
}

QString lineBelow(const QStringList& lines, qsizetype at) { return lines.value(nextFilledLine(lines, at)); }

QString fieldAt(const QString& line, qsizetype at)
{
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    // Single blanks stay inside a field: "PAT TREASURER   12 ELM" read from column 0 gives "PAT
    // TREASURER". A line that ends before the column gives "".
    return line.mid(at).trimmed().split(gap).value(0);
}

QStringList fieldsBelow(const QStringList& pages, const QString& label)
{
    QStringList out;
    const QStringList lines = pages.join(u'\f').split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        for (qsizetype at = lines[i].indexOf(label); at >= 0; at = lines[i].indexOf(label, at + 1))
            if (!lines[i].mid(at + label.size()).startsWith(QLatin1String(" (")))
                out << fieldAt(lineBelow(lines, i), at);
    return out;
}

std::vector<NamedEntry> namedEntries(const QStringList& pages)
{
    const QString label = QStringLiteral("Full name");
    std::vector<NamedEntry> out;
    const QStringList lines = pages.join(u'\f').split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = lines[i].indexOf(label);
        if (at < 0)
            continue;
        const qsizetype filled = nextFilledLine(lines, i);
        const qsizetype k = filled < 0 ? lines.size() : filled;
        qsizetype next = k;
        while (next < lines.size() && !lines[next].contains(label))
            ++next;
        out.push_back({fieldAt(lines.value(k), at), lines.mid(k, next - k).join(u'\n')});
    }
    return out;
}

std::vector<PrintedAmount> amountsOn(const QString& line)
{
    // The blank after an amount is only looked at, not consumed, because the next amount needs it
    // as its own leading blank. "  1,234.50  -20.00" gives two amounts, ending at columns 10 and
    // 18.
    static const QRegularExpression money(QStringLiteral(R"((?:^|\s)(-?[\d,]*\d\.\d\d)(?=\s|$))"));
    std::vector<PrintedAmount> out;
    for (const auto& m : money.globalMatch(line))
        out.push_back({m.captured(1), m.capturedEnd(1)});
    return out;
}

QStringList amountsBelow(const QStringList& pages, const QString& label)
{
    const QStringList lines = pages.join(u'\f').split(u'\n');
    QStringList out;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].contains(label))
            continue;
        for (const PrintedAmount& a : amountsOn(lineBelow(lines, i)))
            out << a.text;
    }
    return out;
}

std::optional<tw::Currency> amountOfText(const QString& text)
{
    const QString t = QString(text).remove(u',').trimmed();
    if (t.isEmpty())
        return tw::Currency();
    return tw::Currency::parse(t);
}

// An empty text counts as 0 here, so use the text itself to tell an empty field from a printed
// 0.00.
tw::Currency amountOf(const QString& text) { return amountOfText(text).value_or(tw::Currency::min()); }

}
