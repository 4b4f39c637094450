/*
 * Lays a report's rows, parameters and templates out as pages of positioned boxes, lines and
 * texts. It works in two steps: the constructor plans runs of pages, one run for each printed
 * section, and page() then builds a single page when asked. Forms and schedules go through
 * sheetsOf and fixedPage, lists through flowOf and listPage; both draw with PageBuilder and read
 * their values through Context. The plan keeps pointers into the ReportData and its templates, so
 * these must stay alive and unchanged for as long as the ReportLayout is used.
 */
#include "ReportLayout.h"

#include "OneLine.h"
#include "ReportFonts.h"
#include "ReportFormat.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace tw::report {

namespace {

// column() returns a reference, so its "no value" answer has to be an object that outlives the
// call.
const Value kNull;

// What one page's values are read from.
struct Context {
    // Holds pointers, not copies, so a context for another row is made cheaply by copying this one
    // and changing row.
    const SectionData* section = nullptr;
    const Row* row = nullptr;   // nullptr: no row (an empty form)
    int sheet = 1;
    int sheets = 1;
    QDate printDate;

    const Value& column(int i) const
    {
        // A missing row or an index outside it reads as Null, which lets an empty form print its
        // fixed parts.
        if (!row || i < 0 || i >= int(row->size()))
            return kNull;
        return (*row)[size_t(i)];
    }
    Value parameter(const QString& name) const
    {
        // The name is lowered for the lookup, so the keys of params must be in lower case. An
        // unknown parameter reads as Null.
        const auto it = section->params.find(name.toLower());
        return it == section->params.end() ? Value() : it->second;
    }
    Value system(const QString& name) const
    {
        // Names match exactly, and an unknown one gives Null. The page and pages values count
        // within one section's run, not the whole report, so numbering starts again at 1 with each
        // section.
        if (name == u"page")
            return Value(sheet);
        if (name == u"pages")
            return Value(sheets);
        if (name == u"printDate")
            return Value(printDate.toString(QStringLiteral("MM/dd/yyyy")));
        if (name == u"form")
            return Value(section->tpl->form);
        if (name == u"title")
            return Value(section->tpl->title);
        return {};
    }
    Value source(const Condition& c) const
    {
        if (c.source == Condition::Source::Column)
            return column(c.column);
        if (c.source == Condition::Source::Parameter)
            return parameter(c.name);
        return {};
    }
    // The report:: prefix is needed because this member hides the free function of the same name.
    bool holds(const Condition& c) const { return c.source == Condition::Source::None || report::holds(c, source(c)); }

    // The parts joined; nothing at all when every reference is empty.
    QString text(const ValueRef& v, Format f) const
    {
        // A literal "Phone: " followed by an empty column gives nothing, so no label is left
        // without its value. With a second reference that is filled, the whole text is kept, and a
        // value of literals alone is returned as it stands.
        QString out;
        bool anyRef = false, anyShown = false;
        for (const ValuePart& p : v.parts) {
            if (p.kind == ValuePart::Kind::Literal) {
                out += p.text;
                continue;
            }
            anyRef = true;
            Value value;
            if (p.kind == ValuePart::Kind::Column)
                value = column(p.column);
            else if (p.kind == ValuePart::Kind::Parameter)
                value = parameter(p.text);
            else
                value = system(p.text);
            // The format applies to each reference by itself, so literals around a money value do
            // not disturb it.
            const QString shown = formatValue(value, f);
            anyShown = anyShown || !shown.isEmpty();
            out += shown;
        }
        return anyRef && !anyShown ? QString() : out;
    }
};

class PageBuilder {
public:
    // The page's size must be set before anything is placed, since place() measures from its right
    // and bottom edges.
    PageBuilder(LaidOutPage& page, const ReportTemplate& t) : page_(page), t_(t) {}

    // A rect of the template on this page: negative x or y count from the right or bottom edge, a
    // width of 0 runs to the right margin.
    QRectF place(QRectF r, QPointF offset, bool stretch) const
    {
        // The offset is added before the sign is tested, so it is the shifted position that
        // decides which edge counts. On a page 612 wide, x = -100 becomes 512.
        r.translate(offset);
        if (r.x() < 0)
            r.moveLeft(page_.size.width() + r.x());
        if (r.y() < 0)
            r.moveTop(page_.size.height() + r.y());
        // On a page 612 wide with a right margin of 36, a rect at x = 72 gets a width of 504. The
        // floor of 0 covers a rect that starts beyond the margin.
        if (stretch && r.width() == 0)
            r.setWidth(std::max(0.0, page_.size.width() - t_.margins.right() - r.x()));
        return r;
    }

    void box(const QRectF& r, double pen, bool fill)
    {
        PageItem i;
        i.kind = PageItem::Kind::Box;
        i.rect = r;
        i.pen = pen;
        i.fill = fill;
        page_.items.push_back(std::move(i));
    }

    void line(const QRectF& r, double pen)
    {
        PageItem i;
        i.kind = PageItem::Kind::Line;
        // The rect's top left and bottom right corners are the two ends of the line, so its width
        // or height may be zero.
        i.rect = r;
        i.pen = pen;
        page_.items.push_back(std::move(i));
    }

    // Text in its box, shrunk to fit (unless it wraps) and centred on the box's height.
    // A text that must print whole (a name) is set smaller or over more lines where it would be cut.
    void text(const QRectF& r, const QString& words, const TextStyle& style, int align, bool wrap, const QString& id,
              int lineNo, bool whole = false)
    {
        PageItem i;
        i.kind = PageItem::Kind::Text;
        i.rect = r;
        i.fieldId = id;
        i.line = lineNo;
        i.family = style.family;
        i.bold = style.bold;
        i.italic = style.italic;
        // A negative align means the style's own. Only the horizontal part is taken, as the
        // vertical one follows from wrap, and with no horizontal flag the text goes left.
        const int h = (align < 0 ? style.align : align) & Qt::AlignHorizontal_Mask;
        i.flags = (h ? h : int(Qt::AlignLeft)) | (wrap ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter));
        double size = style.size;
        // Caps the size by the box's height, at 1.15 times the size for a line: a box 9.2 high
        // allows 8 points. The style's least size wins even where the box is lower than that.
        if (!wrap && r.height() > 0)
            size = std::max(style.minSize, std::min(size, r.height() / 1.15));
        // Wrapped text keeps its line breaks and the style's size; nothing is shrunk or cut here.
        if (wrap) {
            i.text = words;
            i.size = size;
        } else {
            // A box of one line (a text printed whole may break it between words, within the box):
            // a line break in the value (a street typed or imported with one) prints as a blank
            // rather than as a second line over the rows around it.
            const QString line = tw::oneline::of(words);
            const FittedText fit = whole ? fitWhole(line, style.family, size, style.minSize, style.bold, style.italic,
                                                    r.width(), r.height())
                                         : fitText(line, style.family, size, style.minSize, style.bold, style.italic, r.width());
            i.text = fit.text;
            i.size = fit.size;
        }
        page_.items.push_back(std::move(i));
    }

    void item(const TemplateItem& it, const Context& ctx, QPointF offset, int lineNo)
    {
        // A zero width is a real measure for these two, such as an upright line, so they must not
        // be stretched to the margin.
        const bool stretch = it.type != TemplateItem::Type::Line && it.type != TemplateItem::Type::Box;
        const QRectF r = place(it.rect, offset, stretch);
        switch (it.type) {
        case TemplateItem::Type::Text:
            text(r, it.text, t_.style(it.style), it.align, it.wrap, it.id, lineNo);
            break;
        case TemplateItem::Type::Value:
            text(r, ctx.text(it.value, it.format), t_.style(it.style), it.align, it.wrap, it.id, lineNo, it.whole);
            break;
        case TemplateItem::Type::Box:
            box(r, it.pen, it.fill);
            break;
        case TemplateItem::Type::Line: {
            // Each end is placed on its own, because one may count from the left edge and the
            // other from the right: on a page 612 wide, ends at 36 and -36 give a line from 36 to
            // 576. The offset is already in l, so place() gets none.
            QRectF l = it.rect.translated(offset);
            line(QRectF(place(QRectF(l.topLeft(), QSizeF()), {}, false).topLeft(),
                        place(QRectF(l.bottomRight(), QSizeF()), {}, false).topLeft()),
                 it.pen);
            break;
        }
        case TemplateItem::Type::Field: {
            box(r, it.pen, it.fill);
            const TextStyle& labelStyle = t_.style(it.labelStyle);
            QRectF valueArea = r.adjusted(2, 1, -2, -1);
            if (!it.label.isEmpty()) {
                // The label's strip grows with its style, 7.5 points for a 6 point label, and the
                // value gets the rest of the box below it. The label item has an empty id, so the
                // field's id leads to the value alone.
                const double band = labelStyle.size + 1.5;
                text(QRectF(r.x() + 2, r.y() + 0.5, r.width() - 4, band), it.label, labelStyle, Qt::AlignLeft, false,
                     QString(), lineNo);
                valueArea.setTop(r.y() + band);
            }
            text(valueArea, ctx.text(it.value, it.format), t_.style(it.style), it.align, false, it.id, lineNo, it.whole);
            break;
        }
        case TemplateItem::Type::Check: {
            // The square is at most 9 points a side, shrinks with a lower box and sits at
            // mid-height.
            const double side = std::min(r.height(), 9.0);
            const QRectF square(r.x(), r.y() + (r.height() - side) / 2, side, side);
            box(square, it.pen, false);
            TextStyle mark = t_.style(it.style);
            text(square, ctx.text(it.value, it.format), mark, Qt::AlignHCenter, false, it.id, lineNo);
            // The label stands 3 points right of the square in the width that is left. A label
            // style of "label" is replaced by "text" here.
            if (!it.label.isEmpty())
                text(QRectF(square.right() + 3, r.y(), std::max(0.0, r.right() - square.right() - 3), r.height()),
                     it.label, t_.style(it.labelStyle == u"label" ? QStringLiteral("text") : it.labelStyle),
                     Qt::AlignLeft, false, QString(), lineNo);
            break;
        }
        }
    }

private:
    LaidOutPage& page_;
    const ReportTemplate& t_;
};

bool shownOn(PageShow show, int sheet, int sheets)
{
    // Sheets count from 1, and the only sheet of a run is both first and last.
    return show == PageShow::Every || (show == PageShow::First && sheet == 1) || (show == PageShow::Last && sheet == sheets);
}

// The rows of each sheet. With a page column, the rows of one page (that column's value) go on one
// sheet wherever the query's order puts them, in that order among themselves, and the pages follow
// by number (those that are no number after them, as they first come); a page longer than a sheet
// goes on over further sheets. Without one, perPage rows a sheet; a form without lines takes its
// first row only.
std::vector<std::vector<int>> sheetsOf(const SectionData& s)
{
    const ReportTemplate& t = *s.tpl;
    std::vector<std::vector<int>> sheets;
    const int n = int(s.rows.size());
    // A form without lines still gets its one sheet when there are no rows, so it prints empty.
    if (!t.lines) {
        sheets.push_back(n > 0 ? std::vector<int>{0} : std::vector<int>{});
        return sheets;
    }
    // Must be at least 1, because the loop that cuts pages into sheets advances by it.
    const int per = t.lines->perPage;
    const int pageCol = t.lines->pageColumn;
    struct Page {
        std::optional<double> number;
        std::vector<int> rows;
    };
    std::vector<Page> pages;
    // Maps a page value to its index in pages; an index stays right while the vector grows. It no
    // longer fits once pages is sorted, so the lookups must all come before that.
    QHash<QString, size_t> pageOf;
    for (int r = 0; r < n; ++r) {
        // With no page column, all rows form one long page that is cut into sheets below.
        if (pageCol < 0) {
            if (pages.empty())
                pages.emplace_back();
            pages.front().rows.push_back(r);
            continue;
        }
        const Value& v = s.rows[size_t(r)][size_t(pageCol)];
        const QString key = v.text().trimmed();
        auto it = pageOf.find(key);
        if (it == pageOf.end()) {
            bool isNumber = false;
            const double number = key.toDouble(&isNumber);
            it = pageOf.insert(key, pages.size());
            pages.push_back({isNumber ? std::optional<double>(number) : std::nullopt, {}});
        }
        pages[*it].rows.push_back(r);
    }
    // The sort must be stable to keep first-come order among pages without a number. Rows with the
    // page values 2, 1, A, 1 give page 1 with rows 1 and 3, then page 2 with row 0, then A with
    // row 2.
    std::stable_sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
        if (a.number.has_value() != b.number.has_value())
            return a.number.has_value();
        return a.number.has_value() && *a.number < *b.number;
    });
    // 45 rows at 20 a sheet give sheets of 20, 20 and 5. Each page starts a new sheet, even when
    // the one before it is not full.
    for (const Page& page : pages)
        for (size_t start = 0; start < page.rows.size(); start += size_t(per))
            sheets.emplace_back(page.rows.begin() + long(start),
                                page.rows.begin() + long(std::min(page.rows.size(), start + size_t(per))));
    // A run needs at least one sheet, so a schedule without rows still prints its fixed items.
    if (sheets.empty())
        sheets.emplace_back();
    return sheets;
}

// Sheet k (from 0) of count of the section begun on `page`, whose items' room is kept from the
// page it held before.
void beginPage(LaidOutPage& page, const SectionData& s, const QSizeF& size, int k, int count)
{
    page.items.clear();
    page.size = size;
    page.section = s.file;
    page.form = s.tpl->form;
    page.sheet = k + 1;
    page.sheets = count;
}

void fixedPage(const SectionData& s, const std::vector<int>& rows, int k, int count, const QDate& printDate, LaidOutPage& page)
{
    const ReportTemplate& t = *s.tpl;
    // Comes before any drawing, as it empties the page and sets the size that place() reads.
    beginPage(page, s, t.pageSize, k, count);
    // A field makes up to three items (its box, label and value).
    page.items.reserve(3 * (t.items.size() + (t.lines ? t.lines->items.size() * rows.size() : 0)));
    PageBuilder b(page, t);
    // The fixed items read the first row of this sheet, so a heading taken from a column can
    // change from sheet to sheet.
    Context ctx{&s, rows.empty() ? nullptr : &s.rows[size_t(rows.front())], k + 1, count, printDate};
    for (const TemplateItem& it : t.items)
        if (shownOn(it.show, k + 1, count) && ctx.holds(it.showIf))
            b.item(it, ctx, {}, 0);
    if (t.lines) {
        int j = 0;
        for (int r : rows) {
            Context line = ctx;
            line.row = &s.rows[size_t(r)];
            const QPointF at = t.lines->origin + t.lines->step * j;
            ++j;
            for (const TemplateItem& it : t.lines->items)
                if (shownOn(it.show, k + 1, count) && line.holds(it.showIf))
                    b.item(it, line, at, j);
        }
    }
}

ListFlow flowOf(const SectionData& s, int orientation, const QDate& printDate)
{
    const ReportTemplate& t = *s.tpl;
    const TableBlock& table = *t.table;
    ListFlow f;
    f.size = t.pageSize;
    // Orientation 2 wants the page wider than high and any other value upright; the sides are
    // swapped only when the template's page differs. A 612 by 792 page turns into 792 by 612 for
    // orientation 2.
    if ((orientation == 2) != (f.size.width() > f.size.height()))
        f.size.transpose();
    // Columns are chosen once for the whole list, without a row, so that every page has the same
    // ones. A condition on a parameter works here, while one on a column sees Null.
    Context probe{&s, nullptr, 1, 1, printDate};
    for (const TableColumn& c : table.columns)
        if (probe.holds(c.showIf)) {
            f.cols.push_back(&c);
            f.shares += c.width;
        }
    f.width = std::max(1.0, f.size.width() - t.margins.left() - t.margins.right());
    const double headerHeight = table.header ? table.rowHeight : 0;
    const double room = f.size.height() - table.bottomMargin - table.top - headerHeight;
    // With a height of 792, top 90, bottom margin 36 and rows of 18 under a header, the room is
    // 648 and holds 36 rows. The tiny addition keeps a quotient just under a whole number from
    // losing a row, and the floor of 1 keeps the page count's divisor above zero.
    f.perPage = std::max(1, int(std::floor(room / table.rowHeight + 1e-9)));
    const int n = int(s.rows.size());
    // Rounds up: 73 rows at 36 a page need 3 pages. An empty list still gets one.
    f.count = std::max(1, (n + f.perPage - 1) / f.perPage);
    return f;
}

void listPage(const SectionData& s, const ListFlow& f, int k, const QDate& printDate, LaidOutPage& page)
{
    const ReportTemplate& t = *s.tpl;
    const TableBlock& table = *t.table;
    const double left = t.margins.left();
    const int perPage = f.perPage;
    const int count = f.count;
    const int n = int(s.rows.size());
    const TextStyle& cell = t.style(table.style);
    const TextStyle& head = t.style(table.headerStyle);
    beginPage(page, s, f.size, k, count);
    PageBuilder b(page, t);
    const int first = k * perPage;
    // On an empty list there is no row, and the fixed items read Null from their columns.
    Context ctx{&s, first < n ? &s.rows[size_t(first)] : nullptr, k + 1, count, printDate};
    for (const TemplateItem& it : t.items)
        if (shownOn(it.show, k + 1, count) && ctx.holds(it.showIf))
            b.item(it, ctx, {}, 0);
    double y = table.top;
    // Walks the chosen columns at the current y, which is captured by reference, so raising y
    // moves the next call one row down. Header and rows share this walk, which keeps titles above
    // their cells.
    auto cells = [&](const std::function<void(const TableColumn&, const QRectF&)>& each) {
        double x = left;
        for (const TableColumn* c : f.cols) {
            // Column widths are shares, not points: widths 1 and 3 over 540 points give 135 and
            // 405. Hidden columns are not in the sum, so the others fill the whole width.
            const double w = f.width * c->width / f.shares;
            each(*c, QRectF(x + 1.5, y, w - 3, table.rowHeight));
            x += w;
        }
    };
    // The header takes exactly one row height, the same amount flowOf held back when it counted
    // the rows a page holds.
    if (table.header) {
        cells([&](const TableColumn& c, const QRectF& r) {
            b.text(r, c.title, head, c.align, false, QString(), 0);
        });
        b.line(QRectF(QPointF(left, y + table.rowHeight), QPointF(left + f.width, y + table.rowHeight)), 0.5);
        y += table.rowHeight;
    }
    // The last page stops at the end of the data, and line numbers start again at 1 on each page.
    for (int r = first, j = 1; r < std::min(n, first + perPage); ++r, ++j) {
        Context row = ctx;
        row.row = &s.rows[size_t(r)];
        cells([&](const TableColumn& c, const QRectF& rect) {
            b.text(rect, row.text(c.value, c.format), cell, c.align, false, c.id, j);
        });
        y += table.rowHeight;
    }
}

QString baseName(QString file)
{
    // Case and either ending are dropped, so a reference to "Sub.RPT" finds a section whose file
    // is "sub.twt".
    file = file.trimmed().toLower();
    if (file.endsWith(QStringLiteral(".rpt")) || file.endsWith(QStringLiteral(".twt")))
        file.chop(4);
    return file;
}

}

ReportLayout::ReportLayout(const ReportData& data, int orientation, const QDate& printDate)
    : orientation_(orientation), printDate_(printDate)
{
    plan(data.main, data.subreports);
}

void ReportLayout::plan(const SectionData& s, const std::vector<SectionData>& subs)
{
    Run run;
    run.section = &s;
    // The pages planned so far give this run's first index. As each run has at least one page,
    // runs_ stays in rising order, which the search in page() relies on.
    run.first = count_;
    switch (s.tpl->kind) {
    case TemplateKind::Form:
    case TemplateKind::Schedule:
        run.sheets = sheetsOf(s);
        run.count = int(run.sheets.size());
        break;
    case TemplateKind::List:
        run.list = true;
        run.flow = flowOf(s, orientation_, printDate_);
        run.count = run.flow.count;
        break;
    case TemplateKind::Container: {
        // Section conditions are tested against the container's first row, or without a row when
        // it has none.
        Context ctx{&s, s.rows.empty() ? nullptr : &s.rows.front(), 1, 1, printDate_};
        for (const SectionRef& ref : s.tpl->sections) {
            if (!ctx.holds(ref.showIf))
                continue;
            const QString want = baseName(ref.file);
            // The first subreport with the wanted name is taken, and a reference that finds none
            // adds no pages. The order of the references, not of the subreports, sets the order of
            // printing.
            for (const SectionData& sub : subs)
                if (baseName(sub.file) == want) {
                    // A section is printed on its own pages; sections have no sections of their own.
                    if (sub.tpl->kind != TemplateKind::Container)
                        plan(sub, {});
                    break;
                }
        }
        // A container has no pages of its own, so its run is dropped; the nested calls have
        // already added theirs.
        return;
    }
    }
    count_ += run.count;
    runs_.push_back(std::move(run));
}

LaidOutPage ReportLayout::page(int index) const
{
    LaidOutPage out;
    page(index, out);
    return out;
}

void ReportLayout::page(int index, LaidOutPage& into) const
{
    // An index outside the report clears the given page instead of leaving the previous content in
    // it.
    if (index < 0 || index >= count_) {
        into = {};
        return;
    }
    // Finds the last run that starts at or before the index. With runs starting at 0, 3 and 5,
    // index 4 finds the one at 5 and steps back to the one at 3, so k is 1. The step back is valid
    // because the first run starts at 0.
    const Run& run = *(std::upper_bound(runs_.begin(), runs_.end(), index,
                                        [](int i, const Run& r) { return i < r.first; }) - 1);
    const int k = index - run.first;
    if (run.list)
        listPage(*run.section, run.flow, k, printDate_, into);
    else
        fixedPage(*run.section, run.sheets[size_t(k)], k, run.count, printDate_, into);
}

LaidOutReport ReportLayout::all() const
{
    LaidOutReport out;
    // The page count is known from the plan, so the list is given its full room before the first
    // page is built.
    out.pages.reserve(size_t(count_));
    for (int i = 0; i < count_; ++i)
        out.pages.push_back(page(i));
    return out;
}

LaidOutReport layoutReport(const ReportData& data, int orientation, const QDate& printDate)
{
    return ReportLayout(data, orientation, printDate).all();
}

}
