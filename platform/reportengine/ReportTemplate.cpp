/*
 * Turns a JSON template into a checked ReportTemplate, or into an error text. load() checks where
 * the file lies and reads it, parse() lays the template over the base its "extends" names, and
 * TemplateReader fills the model from the one merged object. Columns, parameters and styles are
 * read before the items that refer to them, so a reference can be resolved or refused on the spot.
 * Reading problems travel as ReadError and end in parse(), which gives a caller either a complete
 * model or null.
 */
#include "ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace tw::report {

namespace {

// Compared as a whole, so a template marked with another format is refused, not read in part.
const QString kFormat = QStringLiteral("twt-1");
// A template can only say "sans" or "mono"; the family names behind the two words are fixed here.
const QString kSans = QStringLiteral("DejaVu Sans");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

// The styles every template has; a template or its base may redefine them.
std::map<QString, TextStyle> builtInStyles()
{
    auto make = [](const QString& family, double size, double minSize, bool bold = false) {
        TextStyle s;
        s.family = family;
        s.size = size;
        s.minSize = minSize;
        s.bold = bold;
        s.align = Qt::AlignLeft;
        return s;
    };
    // Each pair is the normal and the least size in points, within the rule readStyles() sets for
    // templates. "text" has to stay in the list: readStyles() and ReportTemplate::style() fetch it
    // with at(), and the std::out_of_range of a missing entry would not be caught as a ReadError.
    // "value" and "label" are defaults in readItem().
    return {{QStringLiteral("text"), make(kSans, 8, 5)},
            {QStringLiteral("small"), make(kSans, 6, 4)},
            {QStringLiteral("label"), make(kSans, 5.5, 4)},
            {QStringLiteral("value"), make(kMono, 9, 5)},
            {QStringLiteral("cell"), make(kMono, 7.5, 4.5)},
            {QStringLiteral("heading"), make(kSans, 7.5, 4.5, true)},
            {QStringLiteral("title"), make(kSans, 11, 7, true)},
            {QStringLiteral("formNo"), make(kSans, 16, 10, true)}};
}

// Carries a message from fail() up to parse(). baseOf() catches it on the way, to put the base's
// name in front. It has no std::exception base, so only a handler that names it catches it.
class ReadError {
public:
    explicit ReadError(QString text) : text(std::move(text)) {}
    QString text;
};

}

// Reads one merged template object into the model, refusing everything the format does not know.
class TemplateReader {
public:
    // Takes a freshly made template: columns, parameters, names, sort keys and sections are
    // appended, so a second read into the same one would add to the first.
    explicit TemplateReader(ReportTemplate& t) : t_(t) {}

    // The order of the steps matters. Names, values and conditions look up columns and parameters
    // in t_, and items look up styles, so those have to be filled first. A failure leaves t_ half
    // filled; parse() then drops it.
    void read(const QJsonObject& o)
    {
        keys(o, QStringLiteral("template"),
             {"format", "kind", "form", "title", "page", "columns", "parameters", "names", "styles", "items", "lines",
              "table", "sections", "sort", "extends", "comment"});
        if (o.value("format").toString() != kFormat)
            fail(QStringLiteral("\"format\" must be \"%1\"").arg(kFormat));
        const QString kind = o.value("kind").toString();
        if (kind == u"form")
            t_.kind = TemplateKind::Form;
        else if (kind == u"schedule")
            t_.kind = TemplateKind::Schedule;
        else if (kind == u"list")
            t_.kind = TemplateKind::List;
        else if (kind == u"container")
            t_.kind = TemplateKind::Container;
        else
            fail(QStringLiteral("\"kind\" must be form, schedule, list or container"));
        t_.form = optText(o, "form", "template");
        t_.title = optText(o, "title", "template");
        // A missing key gives an undefined value, which this reader and the ones for columns,
        // parameters, names and styles take as leave to keep what the model has. A JSON null is
        // not undefined and is refused.
        readPage(o.value("page"));
        readColumns(o.value("columns"));
        readParameters(o.value("parameters"));
        readNames(o.value("names"));
        // Set before the template's own styles are read, so that these can build on a built-in
        // style of the same name.
        t_.styles = builtInStyles();
        readStyles(o.value("styles"));

        const bool container = t_.kind == TemplateKind::Container;
        const bool list = t_.kind == TemplateKind::List;
        // A block its kind cannot use is an error, not ignored. Past these checks a schedule has
        // lines, a list a table and a container sections, while a form may do without lines. The
        // object is the merged one, so a block may come from the base as well.
        if (container && (o.contains("items") || o.contains("lines") || o.contains("table")))
            fail(QStringLiteral("a container has only its columns and sections"));
        if (!container && o.contains("sections"))
            fail(QStringLiteral("only a container has sections"));
        if (list && o.contains("lines"))
            fail(QStringLiteral("a list has a table, not lines"));
        if (!list && o.contains("table"))
            fail(QStringLiteral("only a list has a table"));
        if (t_.kind == TemplateKind::Schedule && !o.contains("lines"))
            fail(QStringLiteral("a schedule needs its lines"));
        if (list && !o.contains("table"))
            fail(QStringLiteral("a list needs its table"));
        if (container && !o.contains("sections"))
            fail(QStringLiteral("a container needs its sections"));

        t_.items = readItems(o.value("items"), QStringLiteral("items"), false);
        if (o.contains("lines"))
            readLines(o.value("lines"));
        if (o.contains("table"))
            readTable(o.value("table"));
        if (container)
            readSections(o.value("sections"));
        if (o.contains("sort"))
            readSort(o.value("sort"));
    }

    // Public and static because parseObject(), basePath() and baseOf() report through it too.
    // [[noreturn]] lets functions such as alignOf() end in it without a value to return.
    [[noreturn]] static void fail(const QString& why) { throw ReadError(why); }

private:
    ReportTemplate& t_;

    // A misspelt key would otherwise leave its default in force without a word: "margin" in the
    // page object stops with page: unknown key "margin". The lists all allow "comment", which is
    // not read, so a template can carry notes at any of these levels.
    static void keys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> allowed)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : allowed)
                known = known || it.key() == QLatin1String(k);
            if (!known)
                fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key()));
        }
    }

    // Only a missing key gives ""; a number or a null in its place is an error.
    static QString optText(const QJsonObject& o, const char* key, const QString& where)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return {};
        if (!v.isString())
            fail(QStringLiteral("%1.%2 must be text").arg(where, QLatin1String(key)));
        return v.toString();
    }

    static double number(const QJsonValue& v, const QString& where)
    {
        if (!v.isDouble())
            fail(QStringLiteral("%1 must be a number").arg(where));
        return v.toDouble();
    }

    static bool flag(const QJsonValue& v, const QString& where)
    {
        if (!v.isBool())
            fail(QStringLiteral("%1 must be true or false").arg(where));
        return v.toBool();
    }

    // The count has to match exactly, so callers can index the result without a check of their
    // own.
    static std::vector<double> numbers(const QJsonValue& v, int count, const QString& where)
    {
        if (!v.isArray() || v.toArray().size() != count)
            fail(QStringLiteral("%1 must be %2 numbers").arg(where).arg(count));
        std::vector<double> out;
        for (const QJsonValue& n : v.toArray())
            out.push_back(number(n, where));
        return out;
    }

    // A width or height of 0 is allowed. Lines do not come through here, since their extent may be
    // negative.
    static QRectF rectOf(const QJsonValue& v, const QString& where)
    {
        const auto n = numbers(v, 4, where);
        if (n[2] < 0 || n[3] < 0)
            fail(QStringLiteral("%1: width and height must not be negative").arg(where));
        return QRectF(n[0], n[1], n[2], n[3]);
    }

    // A value that is not text reads as "" and so ends in the failure below with the misspelt
    // ones.
    static int alignOf(const QJsonValue& v, const QString& where)
    {
        const QString a = v.toString();
        if (a == u"left")
            return Qt::AlignLeft;
        if (a == u"center")
            return Qt::AlignHCenter;
        if (a == u"right")
            return Qt::AlignRight;
        fail(QStringLiteral("%1 must be left, center or right").arg(where));
    }

    // Names are matched with their case, so "Money" is unknown. The map is static and built once,
    // at the first call.
    static Format formatOf(const QJsonValue& v, const QString& where)
    {
        static const std::map<QString, Format> names{
            {QStringLiteral("text"), Format::Text},   {QStringLiteral("upper"), Format::Upper},
            {QStringLiteral("int"), Format::Int},     {QStringLiteral("money"), Format::Money},
            {QStringLiteral("date"), Format::Date},   {QStringLiteral("check"), Format::Check},
            {QStringLiteral("yesno"), Format::YesNo}};
        const auto it = names.find(v.toString());
        if (!v.isString() || it == names.end())
            fail(QStringLiteral("%1: unknown format \"%2\"").arg(where, v.toString()));
        return it->second;
    }

    void readPage(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isObject())
            fail(QStringLiteral("page must be an object"));
        const QJsonObject o = v.toObject();
        keys(o, QStringLiteral("page"), {"size", "orientation", "margins", "comment"});
        const QJsonValue size = o.value("size");
        if (size.isString()) {
            if (size.toString() != u"Letter")
                fail(QStringLiteral("page.size: only \"Letter\" or [width, height] in points"));
            // Letter in points: 8.5 by 11 inches at 72 to the inch.
            t_.pageSize = QSizeF(612, 792);
        } else if (!size.isUndefined()) {
            const auto n = numbers(size, 2, QStringLiteral("page.size"));
            // Neither side may be under 72 points, one inch.
            if (n[0] < 72 || n[1] < 72)
                fail(QStringLiteral("page.size is too small"));
            t_.pageSize = QSizeF(n[0], n[1]);
        }
        // With "landscape" a size of [612, 792] becomes 792 by 612, while [792, 612] already lies
        // on its side and stays. A portrait page keeps its size as given, even when it is wider
        // than high.
        const QString orientation = o.value("orientation").toString(QStringLiteral("portrait"));
        if (orientation == u"portrait")
            t_.orientation = 1;
        else if (orientation == u"landscape")
            t_.orientation = 2;
        else
            fail(QStringLiteral("page.orientation must be portrait or landscape"));
        // The size is given upright; a landscape design lies on its side.
        if (t_.orientation == 2 && t_.pageSize.width() < t_.pageSize.height())
            t_.pageSize.transpose();
        // QMarginsF takes left, top, right, bottom, so the template's four numbers stand in that
        // order.
        if (o.contains("margins")) {
            const auto m = numbers(o.value("margins"), 4, QStringLiteral("page.margins"));
            t_.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        }
    }

    // The order is kept because "col#n" counts by it.
    void readColumns(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isArray())
            fail(QStringLiteral("columns must be a list of names"));
        QSet<QString> seen;
        for (const QJsonValue& c : v.toArray()) {
            if (!c.isString() || c.toString().trimmed().isEmpty())
                fail(QStringLiteral("columns must be a list of names"));
            // columnIndex() ignores case and returns the first match, so of "Id" and "ID" the
            // second could not be reached by name; the pair counts as one name given twice.
            const QString lower = c.toString().toLower();
            if (seen.contains(lower))
                fail(QStringLiteral("columns: \"%1\" is named twice").arg(c.toString()));
            seen.insert(lower);
            t_.columns << c.toString();
        }
    }

    void readParameters(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isArray())
            fail(QStringLiteral("parameters must be a list"));
        for (const QJsonValue& p : v.toArray()) {
            TemplateParameter param;
            // A bare name is the short form: the parameter keeps the type TemplateParameter starts
            // with, as does an object whose type is "text".
            if (p.isString()) {
                param.name = p.toString();
            } else if (p.isObject()) {
                const QJsonObject o = p.toObject();
                keys(o, QStringLiteral("parameters"), {"name", "type", "comment"});
                param.name = o.value("name").toString();
                const QString type = o.value("type").toString(QStringLiteral("text"));
                if (type == u"bool")
                    param.type = TemplateParameter::Type::Bool;
                else if (type == u"date")
                    param.type = TemplateParameter::Type::Date;
                else if (type != u"text")
                    fail(QStringLiteral("parameters: type must be text, bool or date"));
            }
            // This also catches an entry that is neither a text nor an object, since its name was
            // left empty.
            if (param.name.trimmed().isEmpty())
                fail(QStringLiteral("parameters: every parameter needs its name"));
            // Looks among the parameters added so far and ignores case, so "Year" after "YEAR" is
            // a second declaration.
            if (t_.parameter(param.name))
                fail(QStringLiteral("parameters: \"%1\" is declared twice").arg(param.name));
            t_.parameters.push_back(param);
        }
    }

    // The columns and parameters that hold a person's or an organisation's name, by reference.
    void readNames(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isArray())
            fail(QStringLiteral("names must be a list of columns and parameters"));
        for (const QJsonValue& n : v.toArray()) {
            const QString ref = n.toString();
            // part() would also accept "col#2", "sys:page" or plain text; the test of the prefix
            // keeps those out of the names.
            if (!n.isString() || !(ref.startsWith(u"col:") || ref.startsWith(u"param:")))
                fail(QStringLiteral("names: \"%1\" is no column or parameter").arg(ref));
            const ValuePart p = part(ref, QStringLiteral("names"));
            // Columns are compared by index and parameters without case, so "col:Name" and
            // "col:NAME" are the same entry.
            if (t_.holdsName(p))
                fail(QStringLiteral("names: \"%1\" is named twice").arg(ref));
            t_.names.push_back(p);
        }
    }

    void readStyles(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isObject())
            fail(QStringLiteral("styles must be an object"));
        const QJsonObject all = v.toObject();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QString where = QStringLiteral("styles.") + it.key();
            if (!it->isObject())
                fail(where + QStringLiteral(" must be an object"));
            const QJsonObject o = it->toObject();
            keys(o, where, {"font", "size", "minSize", "bold", "italic", "align", "comment"});
            // A style starts from the one of the same name known so far, so a template gives only
            // what differs: "value" with just a size of 10 stays mono with a least size of 5. A
            // new name starts from the built-in "text", not from the template's own version of it,
            // so the order in which styles are read makes no difference.
            TextStyle s = t_.styles.count(it.key()) ? t_.styles.at(it.key()) : builtInStyles().at(QStringLiteral("text"));
            if (o.contains("font")) {
                const QString font = o.value("font").toString();
                if (font == u"sans")
                    s.family = kSans;
                else if (font == u"mono")
                    s.family = kMono;
                else
                    fail(where + QStringLiteral(".font must be sans or mono"));
            }
            if (o.contains("size"))
                s.size = number(o.value("size"), where + QStringLiteral(".size"));
            if (o.contains("minSize"))
                s.minSize = number(o.value("minSize"), where + QStringLiteral(".minSize"));
            // Tests the resulting pair, whichever half the template gave. Setting "value" to size
            // 4 alone fails, because its least size is still 5; minSize has to come down with it.
            if (s.size < 3 || s.size > 72 || s.minSize < 3 || s.minSize > s.size)
                fail(where + QStringLiteral(": sizes run from 3 to 72 points, the least no larger than the size"));
            if (o.contains("bold"))
                s.bold = flag(o.value("bold"), where + QStringLiteral(".bold"));
            if (o.contains("italic"))
                s.italic = flag(o.value("italic"), where + QStringLiteral(".italic"));
            if (o.contains("align"))
                s.align = alignOf(o.value("align"), where + QStringLiteral(".align"));
            t_.styles[it.key()] = s;
        }
    }

    // Resolves one text by its prefix. A text with none of the prefixes is kept as words to print,
    // and the prefixes are matched with their case: "Col:Name" counts as words, while "col:Name"
    // has to be a declared column.
    ValuePart part(const QString& s, const QString& where)
    {
        ValuePart p;
        if (s.startsWith(u"col:")) {
            p.kind = ValuePart::Kind::Column;
            p.text = s.mid(4);
            // The index found here is what the part refers to; the case of the name does not
            // matter.
            p.column = t_.columnIndex(p.text);
            if (p.column < 0)
                fail(QStringLiteral("%1: no column \"%2\" in the columns").arg(where, p.text));
        } else if (s.startsWith(u"col#")) {
            // The n-th declared column: its name binds it to the query like any other.
            bool ok = false;
            // Places count from 1 and indexes from 0: "col#3" is column 2. A missing or unreadable
            // number leaves ok false, so "col#" is refused like a place past the last column.
            const int n = s.mid(4).toInt(&ok);
            if (!ok || n < 1 || n > t_.columns.size())
                fail(QStringLiteral("%1: \"%2\" is no declared column's place").arg(where, s));
            p.kind = ValuePart::Kind::Column;
            p.column = n - 1;
            p.text = t_.columns[n - 1];
        } else if (s.startsWith(u"param:")) {
            p.kind = ValuePart::Kind::Parameter;
            p.text = s.mid(6);
            // The name is kept as the reference spells it, which may differ in case from the
            // declaration, so later comparisons have to ignore case as parameter() does.
            if (!t_.parameter(p.text))
                fail(QStringLiteral("%1: parameter \"%2\" is not declared").arg(where, p.text));
        } else if (s.startsWith(u"sys:")) {
            p.kind = ValuePart::Kind::System;
            p.text = s.mid(4);
            // Unlike columns and parameters these words are matched with their case: "sys:Page" is
            // unknown.
            static const QStringList known{QStringLiteral("page"), QStringLiteral("pages"), QStringLiteral("printDate"),
                                           QStringLiteral("form"), QStringLiteral("title")};
            if (!known.contains(p.text))
                fail(QStringLiteral("%1: unknown \"%2\"").arg(where, s));
        } else {
            p.text = s;
        }
        return p;
    }

    // A list is kept as parts in order, to be joined: ["Page ", "sys:page", " of ", "sys:pages"]
    // gives four parts. A missing value gives no parts at all. readItem() refuses that case before
    // it calls, while readTable() lets a column have an empty value.
    ValueRef valueOf(const QJsonValue& v, const QString& where)
    {
        ValueRef r;
        if (v.isString()) {
            r.parts.push_back(part(v.toString(), where));
        } else if (v.isArray()) {
            for (const QJsonValue& p : v.toArray()) {
                if (!p.isString())
                    fail(where + QStringLiteral(": a value joins texts and references only"));
                r.parts.push_back(part(p.toString(), where));
            }
        } else if (!v.isUndefined()) {
            fail(where + QStringLiteral(" must be a reference, a text or a list of them"));
        }
        return r;
    }

    Condition conditionOf(const QJsonValue& v, const QString& where)
    {
        Condition c;
        // No condition given: the caller gets a Condition just as it is built.
        if (v.isUndefined())
            return c;
        if (!v.isObject())
            fail(where + QStringLiteral(" must be an object"));
        const QJsonObject o = v.toObject();
        keys(o, where, {"col", "param", "truthy", "equals", "above", "comment"});
        // The two are equal when both keys are there and when neither is, so one comparison
        // refuses both mistakes.
        if (o.contains("col") == o.contains("param"))
            fail(where + QStringLiteral(" names one column or one parameter"));
        if (o.contains("col")) {
            c.source = Condition::Source::Column;
            c.name = o.value("col").toString();
            c.column = t_.columnIndex(c.name);
            if (c.column < 0)
                fail(QStringLiteral("%1: no column \"%2\" in the columns").arg(where, c.name));
        } else {
            c.source = Condition::Source::Parameter;
            c.name = o.value("param").toString();
            if (!t_.parameter(c.name))
                fail(QStringLiteral("%1: parameter \"%2\" is not declared").arg(where, c.name));
        }
        // Counts the tests given, so that {"truthy": true, "equals": "1"} with its two is refused,
        // and so is an object with none.
        const int tests = int(o.contains("truthy")) + int(o.contains("equals")) + int(o.contains("above"));
        if (tests != 1)
            fail(where + QStringLiteral(" has one test: truthy, equals or above"));
        if (o.contains("truthy")) {
            c.test = Condition::Test::Truthy;
            // The flag is kept as given: false is a test of its own, not the same as leaving
            // "truthy" out.
            c.truthy = flag(o.value("truthy"), where + QStringLiteral(".truthy"));
        } else if (o.contains("equals")) {
            c.test = Condition::Test::Equals;
            // Only text is taken, so a number has to be written in quotes. An empty text is
            // allowed.
            if (!o.value("equals").isString())
                fail(where + QStringLiteral(".equals must be text"));
            c.equals = o.value("equals").toString();
        } else {
            c.test = Condition::Test::Above;
            c.above = number(o.value("above"), where + QStringLiteral(".above"));
        }
        return c;
    }

    // ReportTemplate::style() answers an unknown name with the "text" style, so a misspelt name
    // would show only as a wrong font. It is caught here, while the item's place can still be
    // told.
    void needStyle(const QString& name, const QString& where) const
    {
        if (!t_.styles.count(name))
            fail(QStringLiteral("%1: no style \"%2\"").arg(where, name));
    }

    std::vector<TemplateItem> readItems(const QJsonValue& v, const QString& where, bool inLines)
    {
        std::vector<TemplateItem> out;
        if (v.isUndefined())
            return out;
        if (!v.isArray())
            fail(where + QStringLiteral(" must be a list"));
        int i = 0;
        for (const QJsonValue& e : v.toArray()) {
            // Builds the place that error messages name, counted from 0: the third item of a line
            // is lines.items[2].
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(i++);
            if (!e.isObject())
                fail(at + QStringLiteral(" must be an object"));
            out.push_back(readItem(e.toObject(), at, inLines));
        }
        return out;
    }

    TemplateItem readItem(const QJsonObject& o, const QString& at, bool inLines)
    {
        keys(o, at, {"type", "id", "rect", "from", "to", "text", "label", "value", "format", "style", "labelStyle",
                     "align", "wrap", "whole", "showIf", "show", "pen", "fill", "comment"});
        TemplateItem it;
        const QString type = o.value("type").toString();
        static const std::map<QString, TemplateItem::Type> types{
            {QStringLiteral("text"), TemplateItem::Type::Text},   {QStringLiteral("field"), TemplateItem::Type::Field},
            {QStringLiteral("value"), TemplateItem::Type::Value}, {QStringLiteral("box"), TemplateItem::Type::Box},
            {QStringLiteral("line"), TemplateItem::Type::Line},   {QStringLiteral("check"), TemplateItem::Type::Check}};
        const auto found = types.find(type);
        if (found == types.end())
            fail(at + QStringLiteral(": type must be text, field, value, box, line or check"));
        it.type = found->second;
        it.id = optText(o, "id", at);
        if (it.type == TemplateItem::Type::Line) {
            const auto a = numbers(o.value("from"), 2, at + QStringLiteral(".from"));
            const auto b = numbers(o.value("to"), 2, at + QStringLiteral(".to"));
            // The two ends are kept as a rectangle whose width or height may be negative: from
            // [100, 50] to [40, 50] gives a width of -60. Its top left and bottom right are still
            // the two ends, so it must not be normalized, and rectOf() would refuse it.
            it.rect = QRectF(QPointF(a[0], a[1]), QPointF(b[0], b[1]));
        } else {
            if (o.contains("from") || o.contains("to"))
                fail(at + QStringLiteral(": only a line has from and to"));
            it.rect = rectOf(o.value("rect"), at + QStringLiteral(".rect"));
        }
        // The three types that show a value. They must have one, the other types may have neither
        // a value nor a format, and only a text item has fixed text.
        const bool shows = it.type == TemplateItem::Type::Field || it.type == TemplateItem::Type::Value
                           || it.type == TemplateItem::Type::Check;
        if (it.type == TemplateItem::Type::Text) {
            if (!o.value("text").isString())
                fail(at + QStringLiteral(": a text item needs its text"));
            it.text = o.value("text").toString();
        } else if (o.contains("text")) {
            fail(at + QStringLiteral(": only a text item has text (a field shows a value)"));
        }
        if (shows) {
            if (!o.contains("value"))
                fail(at + QStringLiteral(": a field, value or check shows a value"));
            it.value = valueOf(o.value("value"), at + QStringLiteral(".value"));
        } else if (o.contains("value") || o.contains("format")) {
            fail(at + QStringLiteral(": only a field, value or check shows a value"));
        }
        if ((it.type == TemplateItem::Type::Field || it.type == TemplateItem::Type::Check))
            it.label = optText(o, "label", at);
        else if (o.contains("label"))
            fail(at + QStringLiteral(": only a field or check has a label"));
        // A check starts with the check format, the other types with text; a "format" key replaces
        // either.
        it.format = it.type == TemplateItem::Type::Check ? Format::Check : Format::Text;
        if (o.contains("format"))
            it.format = formatOf(o.value("format"), at + QStringLiteral(".format"));
        // Boxes and lines get default style names as well. Those are built in, so the checks below
        // pass for items that name no style.
        it.style = o.value("style").toString(it.type == TemplateItem::Type::Text ? QStringLiteral("text")
                                                                                   : QStringLiteral("value"));
        it.labelStyle = o.value("labelStyle").toString(QStringLiteral("label"));
        needStyle(it.style, at);
        needStyle(it.labelStyle, at);
        if (o.contains("align"))
            it.align = alignOf(o.value("align"), at + QStringLiteral(".align"));
        if (o.contains("wrap"))
            it.wrap = flag(o.value("wrap"), at + QStringLiteral(".wrap"));
        // Refused on other types even when it is false: what counts is that the key is there.
        if (o.contains("whole")) {
            if (it.type != TemplateItem::Type::Field && it.type != TemplateItem::Type::Value)
                fail(at + QStringLiteral(": only a field or value is printed whole"));
            it.whole = flag(o.value("whole"), at + QStringLiteral(".whole"));
        }
        // An item may depend on a column or a parameter; readTable() narrows this for a table's
        // columns.
        it.showIf = conditionOf(o.value("showIf"), at + QStringLiteral(".showIf"));
        if (o.contains("show")) {
            const QString show = o.value("show").toString();
            if (show == u"every")
                it.show = PageShow::Every;
            else if (show == u"firstPage")
                it.show = PageShow::First;
            else if (show == u"lastPage")
                it.show = PageShow::Last;
            else
                fail(at + QStringLiteral(".show must be every, firstPage or lastPage"));
        }
        if (o.contains("pen")) {
            it.pen = number(o.value("pen"), at + QStringLiteral(".pen"));
            if (it.pen < 0 || it.pen > 6)
                fail(at + QStringLiteral(".pen runs from 0 to 6 points"));
        }
        if (o.contains("fill"))
            it.fill = flag(o.value("fill"), at + QStringLiteral(".fill"));
        Q_UNUSED(inLines);
        return it;
    }

    void readLines(const QJsonValue& v)
    {
        if (!v.isObject())
            fail(QStringLiteral("lines must be an object"));
        const QJsonObject o = v.toObject();
        keys(o, QStringLiteral("lines"), {"perPage", "origin", "step", "pageColumn", "items", "comment"});
        LinesBlock b;
        const double per = number(o.value("perPage"), QStringLiteral("lines.perPage"));
        // The range is tested before the cast, since turning a double too large for an int into
        // one is undefined. The last test refuses fractions: 12.5 becomes 12, which no longer
        // equals it.
        if (per < 1 || per > 200 || per != double(int(per)))
            fail(QStringLiteral("lines.perPage must be a whole number from 1 to 200"));
        b.perPage = int(per);
        const auto origin = numbers(o.value("origin"), 2, QStringLiteral("lines.origin"));
        const auto step = numbers(o.value("step"), 2, QStringLiteral("lines.step"));
        b.origin = QPointF(origin[0], origin[1]);
        b.step = QPointF(step[0], step[1]);
        // Without the key the index stays as LinesBlock sets it; a name that is given has to be a
        // declared column.
        if (o.contains("pageColumn")) {
            const QString name = o.value("pageColumn").toString();
            b.pageColumn = t_.columnIndex(name);
            if (b.pageColumn < 0)
                fail(QStringLiteral("lines.pageColumn: no column \"%1\" in the columns").arg(name));
        }
        b.items = readItems(o.value("items"), QStringLiteral("lines.items"), true);
        // readItems() returns an empty list for a missing key, so this covers "items" left out as
        // well as "items" empty.
        if (b.items.empty())
            fail(QStringLiteral("lines.items: a line shows something"));
        // Stored only once the block is complete and checked.
        t_.lines = std::move(b);
    }

    void readTable(const QJsonValue& v)
    {
        if (!v.isObject())
            fail(QStringLiteral("table must be an object"));
        const QJsonObject o = v.toObject();
        keys(o, QStringLiteral("table"), {"top", "bottomMargin", "rowHeight", "header", "style", "headerStyle", "columns", "comment"});
        // A key left out keeps the block's own default, and the checks below run on the result,
        // whether it was given or not.
        TableBlock b;
        if (o.contains("top"))
            b.top = number(o.value("top"), QStringLiteral("table.top"));
        if (o.contains("bottomMargin"))
            b.bottomMargin = number(o.value("bottomMargin"), QStringLiteral("table.bottomMargin"));
        if (o.contains("rowHeight"))
            b.rowHeight = number(o.value("rowHeight"), QStringLiteral("table.rowHeight"));
        if (b.rowHeight < 4 || b.top < 0 || b.bottomMargin < 0)
            fail(QStringLiteral("table: rows are at least 4 points high and the table lies on the page"));
        if (o.contains("header"))
            b.header = flag(o.value("header"), QStringLiteral("table.header"));
        // The default is the name the block already holds, and it has to exist like a given one.
        b.style = o.value("style").toString(b.style);
        b.headerStyle = o.value("headerStyle").toString(b.headerStyle);
        needStyle(b.style, QStringLiteral("table"));
        needStyle(b.headerStyle, QStringLiteral("table"));
        const QJsonValue cols = o.value("columns");
        if (!cols.isArray() || cols.toArray().isEmpty())
            fail(QStringLiteral("table.columns: a table has columns"));
        int i = 0;
        for (const QJsonValue& c : cols.toArray()) {
            const QString at = QStringLiteral("table.columns[%1]").arg(i++);
            if (!c.isObject())
                fail(at + QStringLiteral(" must be an object"));
            const QJsonObject co = c.toObject();
            keys(co, at, {"id", "title", "value", "format", "width", "align", "showIf", "comment"});
            TableColumn col;
            col.title = optText(co, "title", at);
            // Without an id the title serves as one, so rewording the title of such a column
            // changes its id too.
            col.id = co.contains("id") ? optText(co, "id", at) : col.title;
            col.value = valueOf(co.value("value"), at + QStringLiteral(".value"));
            if (co.contains("format"))
                col.format = formatOf(co.value("format"), at + QStringLiteral(".format"));
            if (co.contains("width"))
                col.width = number(co.value("width"), at + QStringLiteral(".width"));
            if (col.width <= 0)
                fail(at + QStringLiteral(".width must be above 0"));
            if (co.contains("align"))
                col.align = alignOf(co.value("align"), at + QStringLiteral(".align"));
            col.showIf = conditionOf(co.value("showIf"), at + QStringLiteral(".showIf"));
            // The columns shown are settled once for the whole list, while a column's value
            // changes from row to row and could give no single answer.
            if (col.showIf.source == Condition::Source::Column)
                fail(at + QStringLiteral(".showIf: a column is shown or not by a parameter"));
            b.columns.push_back(col);
        }
        t_.table = std::move(b);
    }

    // The rows' order: a list of keys, each a declared column with an optional value that comes first.
    void readSort(const QJsonValue& v)
    {
        if (t_.kind == TemplateKind::Container)
            fail(QStringLiteral("a container has one row: it sorts nothing"));
        // An empty list is refused; a template that needs no order leaves "sort" out.
        if (!v.isArray() || v.toArray().isEmpty())
            fail(QStringLiteral("sort must be a list of keys"));
        int i = 0;
        for (const QJsonValue& k : v.toArray()) {
            const QString at = QStringLiteral("sort[%1]").arg(i++);
            if (!k.isObject())
                fail(at + QStringLiteral(" must be an object"));
            const QJsonObject o = k.toObject();
            keys(o, at, {"col", "first", "comment"});
            SortKey key;
            // A missing name reads as "", which columnIndex() cannot find because readColumns()
            // lets no blank name in.
            const QString name = o.value("col").toString();
            key.column = t_.columnIndex(name);
            if (key.column < 0)
                fail(QStringLiteral("%1: no column \"%2\" in the columns").arg(at, name));
            // Left out it is "", so no value is put first for this key.
            key.first = optText(o, "first", at);
            // Keys are kept in the order the template gives them.
            t_.sort.push_back(key);
        }
    }

    void readSections(const QJsonValue& v)
    {
        if (!v.isArray() || v.toArray().isEmpty())
            fail(QStringLiteral("sections must be a list"));
        int i = 0;
        for (const QJsonValue& s : v.toArray()) {
            const QString at = QStringLiteral("sections[%1]").arg(i++);
            if (!s.isObject())
                fail(at + QStringLiteral(" must be an object"));
            const QJsonObject o = s.toObject();
            keys(o, at, {"file", "showIf", "comment"});
            SectionRef ref;
            ref.file = o.value("file").toString();
            // fileFor() is called only to test the name: it gives "" for one with a path in it or
            // with nothing before ".rpt". The folder passed plays no part in that, and the
            // section's file is not looked for here, so a template loads even when one of its
            // sections does not exist.
            if (ref.file.isEmpty() || ReportTemplate::fileFor(QStringLiteral("."), ref.file).isEmpty())
                fail(at + QStringLiteral(".file must be a report file name"));
            // Looked up among the container's own columns and parameters, not those of the
            // section.
            ref.showIf = conditionOf(o.value("showIf"), at + QStringLiteral(".showIf"));
            t_.sections.push_back(ref);
        }
    }
};

namespace {

QJsonObject parseObject(const QByteArray& json)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        TemplateReader::fail(QStringLiteral("not JSON: %1 at character %2").arg(err.errorString()).arg(err.offset));
    // A list at the top level is valid JSON too, so it passes the first check and has to be
    // refused here.
    if (!doc.isObject())
        TemplateReader::fail(QStringLiteral("a template is one JSON object"));
    return doc.object();
}

// Whether the file at `real` (a path with every link resolved) lies in a folder directly inside the
// report folder that holds the template folder `folder`. The report folder is taken as the file
// system sees it: ".." in a path goes up from where a link leads.
bool insideReportFolder(const QString& real, const QString& folder)
{
    // canonicalFilePath() gives "" for a path that does not exist, and the answer is then no.
    const QString own = QFileInfo(folder).canonicalFilePath();
    const QString rootPath = own.isEmpty() ? QString() : QFileInfo(own).absolutePath();
    // With the template folder /r/forms the report folder is /r. /r/common/a.twt passes, since two
    // steps up from it is /r; /r/a.twt leads to / and /r/x/y/a.twt to /r/x, and both are refused.
    // The depth has to be exactly one folder.
    return !rootPath.isEmpty() && !real.isEmpty() && QFileInfo(QFileInfo(real).absolutePath()).absolutePath() == rootPath;
}

// The one file a base name may stand for. A plain name is looked for in the template's own folder,
// then in the shared "common" folder beside it; "../<folder>/<name>.twt" names a base in a sibling
// folder (the frames the 2003 and 2007 forms of one number share). Either way the file must lie in
// a folder directly inside the report folder that holds the template's own folder: a base is never
// read from anywhere else, whatever the name says or a link points to.
QString basePath(const QString& name, const QString& folder)
{
    // No slash is allowed and the first character is no dot, so a plain name cannot climb out of
    // its folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.twt$"));
    // Exactly one step up and one folder down. The folder part allows no dot, so it cannot be ".."
    // again. The captures are the folder and the file name.
    static const QRegularExpression sibling(
        QStringLiteral("^\\.\\./([A-Za-z0-9_][A-Za-z0-9_-]*)/([A-Za-z0-9_][A-Za-z0-9_.-]*\\.twt)$"));
    QStringList places;
    if (plain.match(name).hasMatch()) {
        // The order is the rule: a file in the template's own folder hides one of the same name in
        // "common".
        places << QDir(folder).filePath(name) << QDir(folder).filePath(QStringLiteral("../common/") + name);
    } else if (const auto m = sibling.match(name); m.hasMatch()) {
        places << QDir(folder).filePath(QStringLiteral("../") + m.captured(1) + u'/' + m.captured(2));
    } else {
        TemplateReader::fail(
            QStringLiteral("extends: \"%1\" must be a template file name, or ../<folder>/<file> beside its folder")
                .arg(name));
    }
    // The first place that exists decides. If it leads outside the report folder that is an error,
    // and the next place is not tried. A link whose target is gone does not exist for this test
    // and is passed over.
    for (const QString& path : places) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        const QString real = info.canonicalFilePath();
        if (!insideReportFolder(real, folder))
            TemplateReader::fail(QStringLiteral("extends: \"%1\" lies outside the report folder").arg(name));
        // Returns the resolved path, so the file baseOf() opens is the one just checked, not a
        // link to be followed anew.
        return real;
    }
    TemplateReader::fail(QStringLiteral("extends: no template \"%1\"").arg(name));
}

// Reads the base as plain JSON only. It does not go through TemplateReader by itself, so it may
// lack what a complete template needs, even its "kind", as long as the child brings it.
QJsonObject baseOf(const QString& name, const QString& folder)
{
    QFile f(basePath(name, folder));
    if (!f.open(QIODevice::ReadOnly))
        TemplateReader::fail(QStringLiteral("extends: cannot read \"%1\"").arg(name));
    QJsonObject base;
    try {
        base = parseObject(f.readAll());
    } catch (const ReadError& e) {
        // Puts the base's name in front, as otherwise a syntax error in the base would read like
        // one in the template that extends it.
        TemplateReader::fail(QStringLiteral("extends \"%1\": %2").arg(name, e.text));
    }
    // One level also rules out circles: a template that names itself, or two that name each other,
    // stop here.
    if (base.contains("extends"))
        TemplateReader::fail(QStringLiteral("extends: \"%1\" extends another; one level only").arg(name));
    return base;
}

// The child over its base: items follow the base's, styles and page settings merge, the rest replaces.
QJsonObject merged(QJsonObject base, const QJsonObject& child)
{
    for (auto it = child.begin(); it != child.end(); ++it) {
        const QString key = it.key();
        if (key == u"extends")
            continue;
        // Three items of the base and two of the child become items[0] to items[4], so a message
        // about the child's first item says items[3]. If either side is not a list, the child's
        // value replaces the base's.
        if (key == u"items" && base.value(key).isArray() && it->isArray()) {
            QJsonArray all = base.value(key).toArray();
            for (const QJsonValue& v : it->toArray())
                all.append(v);
            base.insert(key, all);
        } else if ((key == u"styles" || key == u"page") && base.value(key).isObject() && it->isObject()) {
            // The merge goes one level deep: a style named in both is taken whole from the child.
            // If the base has "title" with size 12 and bold false and the child has "title" with
            // size 14, bold false is lost, and readStyles() starts from the built-in title, which
            // is bold.
            QJsonObject all = base.value(key).toObject();
            const QJsonObject more = it->toObject();
            for (auto m = more.begin(); m != more.end(); ++m)
                all.insert(m.key(), m.value());
            base.insert(key, all);
        } else {
            // Columns, parameters, lines, a table and the like are replaced whole. A child that
            // gives its own "columns" has to repeat those the base's items refer to, or their
            // references fail.
            base.insert(key, it.value());
        }
    }
    return base;
}

}

// Gives the first match, or -1. readColumns() lets no two names differ only in case, so there is
// at most one in a template read here.
int ReportTemplate::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer leads into the parameters list, so it holds only while that list is neither changed
// nor destroyed.
const TemplateParameter* ReportTemplate::parameter(const QString& name) const
{
    for (const TemplateParameter& p : parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Columns are compared by index, so a column reached as "col#2" is recognised like one reached by
// name. Plain texts and system values give false, because readNames() admits only columns and
// parameters.
bool ReportTemplate::holdsName(const ValuePart& p) const
{
    for (const ValuePart& n : names) {
        if (n.kind != p.kind)
            continue;
        if (p.kind == ValuePart::Kind::Column ? n.column == p.column : n.text.compare(p.text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

const TextStyle& ReportTemplate::style(const QString& name) const
{
    const auto it = styles.find(name);
    if (it != styles.end())
        return it->second;
    // Static because a reference is returned: a local copy would be gone when the caller reads it.
    static const TextStyle fallback = builtInStyles().at(QStringLiteral("text"));
    return fallback;
}

// Turns a report's file name into the path of its template: "kdf-1000.rpt" in folder f gives
// f/kdf-1000.twt. It gives "" for a name it refuses and does not look whether the file exists.
QString ReportTemplate::fileFor(const QString& folder, const QString& reportFile)
{
    const QString name = reportFile.trimmed();
    // Both kinds of slash are refused on any platform, so the result lies directly in the folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return {};
    QString base = name;
    // Only this ending is taken off, in either case; the rest keeps its spelling. "KDF-1.RPT"
    // becomes KDF-1.twt, while "a.txt" becomes a.txt.twt.
    if (base.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        base.chop(4);
    // The name was ".rpt" and nothing else.
    if (base.isEmpty())
        return {};
    return QDir(folder).filePath(base + QStringLiteral(".twt"));
}

// Returns null on failure, with the reason in error, which may be null when the caller does not
// want it.
std::shared_ptr<const ReportTemplate> ReportTemplate::load(const QString& path, QString* error)
{
    QFile f(path);
    // Tested first so that a missing file is reported as missing: its canonical path is "", and
    // the next check would say that it lies outside the report folder.
    if (!f.exists()) {
        if (error)
            *error = QStringLiteral("%1: no such template").arg(path);
        return nullptr;
    }
    // A template that is a link is read by the rule of a base: only from inside the report folder.
    if (!insideReportFolder(QFileInfo(path).canonicalFilePath(), QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("%1: lies outside the report folder").arg(path);
        return nullptr;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot be read").arg(path);
        return nullptr;
    }
    // The folder is that of the path as given, without following a link, so the base of a linked
    // template is looked for beside the link.
    auto t = parse(f.readAll(), QFileInfo(path).absolutePath(), error);
    // parse() sets the text whenever it returns null, so there is a message to put the file name
    // in front of.
    if (!t && error)
        *error = QFileInfo(path).fileName() + QStringLiteral(": ") + *error;
    return t;
}

// Works on text already read; the folder serves only to find a base.
std::shared_ptr<const ReportTemplate> ReportTemplate::parse(const QByteArray& json, const QString& folder, QString* error)
{
    try {
        QJsonObject o = parseObject(json);
        if (o.contains("extends")) {
            if (!o.value("extends").isString())
                TemplateReader::fail(QStringLiteral("extends must be a file name"));
            // The merge comes before any check of the model, so the rules of TemplateReader apply
            // to child and base together, not to each alone.
            o = merged(baseOf(o.value("extends").toString(), folder), o);
        }
        // Made inside the try, so a failure while reading frees the half-filled template and no
        // caller gets to see it.
        auto t = std::make_shared<ReportTemplate>();
        TemplateReader(*t).read(o);
        return t;
    } catch (const ReadError& e) {
        if (error)
            *error = e.text;
        return nullptr;
    }
}

}
