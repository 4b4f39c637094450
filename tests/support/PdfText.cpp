#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace twtest {

namespace {

QString output(const QString& program, const QStringList& arguments)
{
    QProcess run;
    run.start(program, arguments);
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

}

QStringList pdfPages(const QString& file)
{
    const QString text = output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QStringList pages = text.split(QChar(u'\f'));
    // The last form feed ends the last page; what follows it is no page.
    pages.removeLast();
    for (QString& p : pages)
        p += QChar(u'\f');
    return pages;
}

QString pdfPageText(const QString& file, int page) { return pdfPages(file).value(page - 1); }

QString pdfInfo(const QString& file, const QString& key)
{
    for (const QString& line : output(QStringLiteral("pdfinfo"), {file}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

bool pdfLandscape(const QString& file)
{
    // The program's own files name each page's size plainly ("/MediaBox [0 0 792 612]"): read
    // there when every page agrees and none is turned, else asked of pdfinfo (a run of its own
    // costs a tenth of a second).
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
        std::optional<bool> landscape;
        bool agree = !bytes.contains("/Rotate") && !bytes.contains("/ObjStm");
        for (auto m = box.globalMatch(QString::fromLatin1(bytes)); agree && m.hasNext();) {
            const auto one = m.next();
            const bool wide = one.captured(3).toDouble() - one.captured(1).toDouble()
                              > one.captured(4).toDouble() - one.captured(2).toDouble();
            agree = !landscape || *landscape == wide;
            landscape = wide;
        }
        if (agree && landscape)
            return *landscape;
    }
    const QStringList size = pdfInfo(file, QStringLiteral("Page size")).split(u' ');
    return size.size() >= 3 && size[0].toDouble() > size[2].toDouble();
}

}
