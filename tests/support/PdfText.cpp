#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace twtest {

QStringList pdfPageTexts(const QString& file)
{
    QProcess run;
    run.start("pdftotext", {"-layout", file, "-"});
    run.waitForFinished(60000);
    // pdftotext ends each page with a form feed.
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool pdfIsLandscape(const QString& file)
{
    QProcess run;
    run.start("pdfinfo", {file});
    run.waitForFinished(30000);
    const QRegularExpressionMatch m =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(QString::fromUtf8(run.readAllStandardOutput()));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

}
