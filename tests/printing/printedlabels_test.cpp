// The words every form prints of its own: each label of the 2007, 2003 and 1998 forms, on the blank
// form and on a page full of lines, reads whole (none cut short with an ellipsis, none carrying a
// column's stray suffix).
#include "PrintingFixture.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QRegularExpression>

using tw::report::ReportTemplate;

namespace {

class PrintedLabels : public twtest::PrintingFixture {
protected:
    static QString reports() { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/"); }
    static std::shared_ptr<const ReportTemplate> load(const QString& path)
    {
        QString error;
        auto t = ReportTemplate::load(path, &error);
        EXPECT_TRUE(t) << path.toStdString() << ": " << error.toStdString();
        return t;
    }
};

TEST_F(PrintedLabels, EveryLabelOfEveryFormReadsWhole)
{
    const QRegularExpression stray(QStringLiteral("codec|namec"), QRegularExpression::CaseInsensitiveOption);
    QStringList cut;
    int laidOut = 0;
    for (const char* folder : {"2007", "2002", "1998"}) {
        const QDir dir(reports() + QLatin1String(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.twt")}, QDir::Files, QDir::Name)) {
            if (file.endsWith(QLatin1String("-frame.twt")))
                continue;   // a base of the forms of its number, printed through them
            const auto t = load(dir.filePath(file));
            if (!t || t->kind == tw::report::TemplateKind::Container)
                continue;
            // Blank, and with every line of a page filled (with empty values: the labels are the same).
            for (int rows : {0, t->lines ? t->lines->perPage : 1}) {
                tw::report::ReportData data;
                data.main.tpl = t;
                data.main.file = file;
                data.main.rows.assign(size_t(rows), tw::report::Row(size_t(t->columnCount())));
                for (const auto& page : tw::report::layoutReport(data, t->orientation, QDate(2024, 4, 15)).pages)
                    for (const auto& item : page.items)
                        if (item.kind == tw::report::PageItem::Kind::Text
                            && (item.text.contains(QChar(0x2026)) || item.text.contains(stray)))
                            cut << QStringLiteral("%1/%2%3: \"%4\"")
                                       .arg(QLatin1String(folder), file, rows ? QStringLiteral(" (filled)") : QString(), item.text);
                ++laidOut;
            }
        }
    }
    EXPECT_GT(laidOut, 150) << "the forms of the three versions, blank and filled";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}
