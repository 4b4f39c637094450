// The names every form prints (a contributor's, a payee's, an endorser's, a creditor's, an item's
// payee, a reimbursee), on the 2007, 2003 and 1998 forms: a name longer than its box prints whole,
// broken over the box's lines or set smaller, never cut with an ellipsis; on a page full of lines.
#include "PrintingFixture.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QRegularExpression>

using tw::report::ReportTemplate;
using tw::report::TemplateItem;

namespace {

class PrintedNames : public twtest::PrintingFixture {
protected:
    static QString reports() { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/"); }
};

TEST_F(PrintedNames, EveryNameOfEveryFormPrintsWhole)
{
    // The name book's names the schedules print, by their columns.
    const QRegularExpression nameColumn(QStringLiteral("^(e_|item_|reimb_)?(full_)?name(_?\\d)?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString names[] = {
        QStringLiteral("THE GREATER TALLOWMERE VALLEY REGIONAL CHAMBERS OF COMMERCE AND ECONOMIC DEVELOPMENT"),
        QStringLiteral("MARIA-GUADALUPE ALEJANDRA CONSTANZA DE LOS ANGELES FERNANDEZ-WORTHINGTON ESPARZA-MONTGOMERY "
                       "VILLANUEVA-OKONKWO III"),
    };
    QStringList cut;
    int boxes = 0;
    for (const char* folder : {"2007", "2002", "1998"}) {
        const QDir dir(reports() + QLatin1String(folder));
        for (const QString& file : dir.entryList({QStringLiteral("*.twt")}, QDir::Files, QDir::Name)) {
            if (file.endsWith(QLatin1String("-frame.twt")))
                continue;   // a base of the forms of its number, printed through them
            QString error;
            const auto t = ReportTemplate::load(dir.filePath(file), &error);
            ASSERT_TRUE(t) << file.toStdString() << ": " << error.toStdString();
            if (t->kind == tw::report::TemplateKind::Container || t->kind == tw::report::TemplateKind::List)
                continue;
            // The name boxes of the page and of its lines.
            std::vector<TemplateItem> all = t->items;
            if (t->lines)
                all.insert(all.end(), t->lines->items.begin(), t->lines->items.end());
            std::vector<std::pair<QString, int>> boxesOf;   // item id, column
            for (const TemplateItem& it : all)
                if ((it.type == TemplateItem::Type::Field || it.type == TemplateItem::Type::Value) && it.value.parts.size() == 1
                    && it.value.parts[0].kind == tw::report::ValuePart::Kind::Column
                    && nameColumn.match(t->columns.value(it.value.parts[0].column)).hasMatch())
                    boxesOf.push_back({it.id, it.value.parts[0].column});
            if (boxesOf.empty())
                continue;
            for (const QString& name : names) {
                tw::report::ReportData data;
                data.main.tpl = t;
                data.main.file = file;
                tw::report::Row row(size_t(t->columnCount()));
                for (const auto& [id, column] : boxesOf)
                    row[size_t(column)] = tw::Value(name);
                data.main.rows.assign(size_t(t->lines ? t->lines->perPage : 1), row);
                for (const auto& page : tw::report::layoutReport(data, t->orientation, QDate(2024, 4, 15)).pages)
                    for (const auto& item : page.items)
                        for (const auto& [id, column] : boxesOf)
                            if (item.kind == tw::report::PageItem::Kind::Text && item.fieldId == id) {
                                ++boxes;
                                if (QString(item.text).replace(u'\n', u' ') != name)
                                    cut << QStringLiteral("%1/%2 %3: \"%4\"").arg(QLatin1String(folder), file, id, item.text);
                            }
            }
        }
    }
    EXPECT_GT(boxes, 100) << "the name boxes of the three versions";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}
