#include "PdfText.h"

#include <QProcess>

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
    const QStringList size = pdfInfo(file, QStringLiteral("Page size")).split(u' ');
    return size.size() >= 3 && size[0].toDouble() > size[2].toDouble();
}

}
