#pragma once
// A report template of our own format ("twt", JSON; forms/FORMAT.md describes it): positioned items,
// the values they show (columns of the report's SQL by name, report parameters, page numbers),
// a fixed set of formats and conditions, and one level of `extends` for a family's frame and
// styles. A template is data only: loading one runs nothing, and a file that does not parse or
// breaks the format is refused with the reason.
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tw::report {

enum class TemplateKind { Form, Schedule, List, Container };

// One piece of a shown value: literal text, a declared column of the row, a report
// parameter or a value of the page ("sys:page", "sys:pages", "sys:printDate", "sys:form", "sys:title").
struct ValuePart {
    enum class Kind { Literal, Column, Parameter, System };
    Kind kind = Kind::Literal;
    QString text;      // the literal, or the parameter's or system value's name
    int column = -1;   // from 0
};

// The pieces are joined; a value whose references are all empty shows nothing.
struct ValueRef {
    std::vector<ValuePart> parts;
    bool empty() const { return parts.empty(); }
};

enum class Format { Text, Upper, Int, Money, Date, Check, YesNo };

struct Condition {
    enum class Source { None, Column, Parameter };
    enum class Test { Truthy, Equals, Above };
    Source source = Source::None;   // None: always holds
    int column = -1;
    QString name;
    Test test = Test::Truthy;
    bool truthy = true;
    QString equals;
    double above = 0;
};

// Which sheets of a section an item prints on.
enum class PageShow { Every, First, Last };

struct TextStyle {
    QString family;        // "DejaVu Sans" or "DejaVu Sans Mono"
    double size = 8;       // points
    double minSize = 5;    // text too long shrinks to this, then ends with an ellipsis
    bool bold = false;
    bool italic = false;
    int align = 0;         // Qt::AlignLeft, AlignHCenter or AlignRight
};

struct TemplateItem {
    enum class Type { Text, Field, Value, Box, Line, Check };
    Type type = Type::Text;
    QRectF rect;            // points from the page's top left; a line runs from its top left to its bottom right
    QString id;             // the field's name on the laid-out page
    QString text;           // Text: the words printed
    QString label;          // Field, Check: the caption printed beside the value
    ValueRef value;
    Format format = Format::Text;
    QString style;
    QString labelStyle;
    int align = -1;         // -1: the style's
    bool wrap = false;
    bool whole = false;     // Field, Value: never cut (ReportFonts.h, fitWhole)
    Condition showIf;
    PageShow show = PageShow::Every;
    double pen = 0.5;
    bool fill = false;
};

// The repeated lines of a form or schedule: perPage lines a sheet, the nth placed at origin + n * step.
struct LinesBlock {
    int perPage = 1;
    QPointF origin;
    QPointF step;
    int pageColumn = -1;    // rows sharing this column's value share a sheet (-1: perPage rows a sheet)
    std::vector<TemplateItem> items;
};

struct TableColumn {
    QString id;             // the cells' name on the laid-out page (default: the title)
    QString title;
    ValueRef value;
    Format format = Format::Text;
    double width = 1;       // share of the table's width
    int align = -1;
    Condition showIf;       // a column whose condition fails is left out and the others widen
};

// A list's flowing table: it spans the page between the margins in whichever orientation it prints.
struct TableBlock {
    double top = 72;
    double bottomMargin = 36;
    double rowHeight = 12;
    bool header = true;
    QString style = QStringLiteral("cell");
    QString headerStyle = QStringLiteral("heading");
    std::vector<TableColumn> columns;
};

struct SectionRef {
    QString file;           // as the code tables name it ("kdf-1000.rpt")
    Condition showIf;       // on the container's row
};

// One key of a template's row order: the rows whose value is `first` (trimmed, any letter case)
// before the others, then the others by their value.
struct SortKey {
    int column = -1;
    QString first;
};

struct TemplateParameter {
    enum class Type { Text, Bool, Date };
    QString name;
    Type type = Type::Text;
};

class ReportTemplate {
public:
    TemplateKind kind = TemplateKind::Form;
    QString form;           // "KDF-1000"
    QString title;
    QSizeF pageSize{612, 792};   // points, as designed (portrait Letter)
    int orientation = 1;         // the design's: 1 portrait, 2 landscape
    QMarginsF margins{36, 36, 36, 36};
    QStringList columns;
    std::vector<TemplateParameter> parameters;
    // The columns and parameters that hold a person's or an organisation's name: every box that
    // shows one alone prints it whole (forms/FORMAT.md).
    std::vector<ValuePart> names;
    std::map<QString, TextStyle> styles;
    std::vector<TemplateItem> items;
    std::optional<LinesBlock> lines;
    std::optional<TableBlock> table;
    std::vector<SectionRef> sections;
    std::vector<SortKey> sort;   // the rows' order, key by key; none: the SQL's

    // Fixed forms print one page with their frame when the SQL gives no row; lists and containers print nothing.
    bool printsWhenEmpty() const { return kind == TemplateKind::Form || kind == TemplateKind::Schedule; }
    // Values a row carries: one for each declared column, in the declared order.
    int columnCount() const { return int(columns.size()); }
    int columnIndex(const QString& name) const;   // -1 when not declared
    const TemplateParameter* parameter(const QString& name) const;
    // Is `p` (a column or a parameter of this template) one of its names?
    bool holdsName(const ValuePart& p) const;
    const TextStyle& style(const QString& name) const;

    // The template file that stands for a report file of the code tables: "X.rpt" is "X.twt" in the
    // same folder. A name with a folder in it stands for nothing ("").
    static QString fileFor(const QString& folder, const QString& reportFile);
    // Reads and checks a template file; nullopt with the reason in *error.
    static std::shared_ptr<const ReportTemplate> load(const QString& path, QString* error);
    // The same from the file's text; `folder` is where its base is looked for.
    static std::shared_ptr<const ReportTemplate> parse(const QByteArray& json, const QString& folder, QString* error);

private:
    friend class TemplateReader;
};

}
