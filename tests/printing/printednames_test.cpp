// The names every form prints, on the 2007, 2003 and 1998 forms and the blank forms: each template
// lists the columns and parameters that hold a name ("names"), and every box that shows one prints
// a name longer than the box whole, broken over the box's lines or set smaller, never cut with an
// ellipsis, on a page full of lines. The boxes are found from each template's own list, so a name
// box of a form added later is held by the same check.
#include "PrintingFixture.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"

#include <QDir>

#include <map>
#include <set>

using tw::report::ReportTemplate;
using tw::report::TemplateItem;
using tw::report::ValuePart;

namespace {

class PrintedNames : public twtest::PrintingFixture {
protected:
    static QString reports() { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/"); }

    struct Form {
        QString where;   // "2007/kdf-1000.twt"
        std::shared_ptr<const ReportTemplate> tpl;
    };
    // Every template of the three folders that prints a page of its own (no frame, container or list).
    static std::vector<Form> forms()
    {
        std::vector<Form> out;
        for (const char* folder : {"2007", "2002", "1998"}) {
            const QDir dir(reports() + QLatin1String(folder));
            for (const QString& file : dir.entryList({QStringLiteral("*.twt")}, QDir::Files, QDir::Name)) {
                if (file.endsWith(QLatin1String("-frame.twt")))
                    continue;   // a base of the forms of its number, printed through them
                QString error;
                const auto t = ReportTemplate::load(dir.filePath(file), &error);
                EXPECT_TRUE(t) << file.toStdString() << ": " << error.toStdString();
                if (t && t->kind != tw::report::TemplateKind::Container && t->kind != tw::report::TemplateKind::List)
                    out.push_back({QLatin1String(folder) + u'/' + file, t});
            }
        }
        return out;
    }
    static std::vector<TemplateItem> itemsOf(const ReportTemplate& t)
    {
        std::vector<TemplateItem> all = t.items;
        if (t.lines)
            all.insert(all.end(), t.lines->items.begin(), t.lines->items.end());
        return all;
    }
    // The one name an item shows, alone; none for any other item.
    static const ValuePart* nameShown(const ReportTemplate& t, const TemplateItem& it)
    {
        if ((it.type != TemplateItem::Type::Field && it.type != TemplateItem::Type::Value) || it.value.parts.size() != 1)
            return nullptr;
        const ValuePart& p = it.value.parts[0];
        return t.holdsName(p) ? &p : nullptr;
    }
    static QString nameOf(const ValuePart& p) { return p.text.toLower(); }
};

TEST_F(PrintedNames, EveryNameBoxOfEveryFormPrintsTheNameWhole)
{
    const QString names[] = {
        QStringLiteral("THE GREATER TALLOWMERE VALLEY REGIONAL CHAMBERS OF COMMERCE AND ECONOMIC DEVELOPMENT"),
        QStringLiteral("MARIA-GUADALUPE ALEJANDRA CONSTANZA DE LOS ANGELES FERNANDEZ-WORTHINGTON ESPARZA-MONTGOMERY "
                       "VILLANUEVA-OKONKWO III"),
        QStringLiteral("BARTHOLOMEW-ALEXANDER-JOHNATHAN-MONTGOMERY-FITZWILLIAM-WORTHINGTON-QUINCEWORTH"),
    };
    QStringList cut;
    std::set<QString> formsWithNames;
    int boxes = 0;
    for (const Form& f : forms()) {
        const ReportTemplate& t = *f.tpl;
        QStringList boxesOf;   // the ids of the boxes that show a name
        for (const TemplateItem& it : itemsOf(t))
            if (nameShown(t, it))
                boxesOf << it.id;
        if (boxesOf.empty())
            continue;
        formsWithNames.insert(f.where);
        for (const QString& name : names) {
            tw::report::ReportData data;
            data.main.tpl = f.tpl;
            data.main.file = f.where;
            tw::report::Row row(size_t(t.columnCount()));
            for (const ValuePart& p : t.names) {
                if (p.kind == ValuePart::Kind::Column)
                    row[size_t(p.column)] = tw::Value(name);
                else
                    data.main.params[nameOf(p)] = tw::Value(name);
            }
            data.main.rows.assign(size_t(t.lines ? t.lines->perPage : 1), row);
            for (const auto& page : tw::report::layoutReport(data, t.orientation, QDate(2024, 4, 15)).pages)
                for (const auto& item : page.items)
                    for (const QString& id : boxesOf)
                        if (item.kind == tw::report::PageItem::Kind::Text && item.fieldId == id) {
                            ++boxes;
                            if (QString(item.text).replace(u'\n', u' ') != name)
                                cut << QStringLiteral("%1 %2: \"%3\"").arg(f.where, id, item.text);
                        }
        }
    }
    // The name boxes of the three versions and of the blank forms, among them the committee at the
    // head of every schedule, the covers' officers and banks, the candidates of the independent
    // expenditures and the lenders and treasurers of the blank forms.
    EXPECT_GT(boxes, 300);
    for (const char* form : {"2007/kdf-1205.twt", "2007/kdf-2210C.twt", "2007/kdf-2340.twt", "2007/kdf-1000.twt",
                             "2002/kdf-1000.twt", "2007/kdf-1010.twt", "2007/kdf-1710.twt", "1998/Cover.twt",
                             "1998/Summary.twt", "2002/kdf-3100.twt", "2002/kdf-6100.twt", "2002/kdf-2100A.twt"})
        EXPECT_TRUE(formsWithNames.count(QLatin1String(form))) << form << " shows no name";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(PrintedNames, EveryFormListsTheNamesItShows)
{
    // A box printed whole shows a name the template lists; and a column or parameter that one form
    // lists as a name is listed by every form that takes it, so no form leaves a name of the others
    // off its list.
    const std::vector<Form> all = forms();
    std::map<QString, QString> listedBy;   // a name's column or parameter, the first form that lists it
    for (const Form& f : all)
        for (const ValuePart& p : f.tpl->names)
            listedBy.emplace(nameOf(p), f.where);
    QStringList unlisted;
    for (const Form& f : all) {
        const ReportTemplate& t = *f.tpl;
        for (const TemplateItem& it : itemsOf(t))
            if (it.whole && !nameShown(t, it))
                unlisted << QStringLiteral("%1 %2: printed whole, but no name of the list").arg(f.where, it.id);
        const auto unlistedName = [&](const ValuePart& p) {
            const auto by = listedBy.find(nameOf(p));
            if (by != listedBy.end() && !t.holdsName(p))
                unlisted << QStringLiteral("%1 %2: a name on %3").arg(f.where, p.text, by->second);
        };
        for (int c = 0; c < t.columnCount(); ++c) {
            ValuePart p;
            p.kind = ValuePart::Kind::Column;
            p.column = c;
            p.text = t.columns[c];
            unlistedName(p);
        }
        for (const auto& param : t.parameters) {
            ValuePart p;
            p.kind = ValuePart::Kind::Parameter;
            p.text = param.name;
            unlistedName(p);
        }
    }
    EXPECT_GT(listedBy.size(), 40u);
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(u'\n').toStdString();
}

}
