/*
 * Reads a laid-out page in two ways: as texts looked up by field id and line, and as a drawing on
 * a paint device. Both walk the items in their stored order, which decides the one text() returns
 * when an id occurs twice and what is painted over what.
 */
#include "ReportPages.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace tw::report {

// The first match wins. An item whose text is empty also gives "", so has() is needed to tell it
// from an item that is not there.
QString LaidOutPage::text(const QString& fieldId, int line) const
{
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text && i.line == line && i.fieldId == fieldId)
            return i.text;
    return {};
}

bool LaidOutPage::has(const QString& fieldId, int line) const
{
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text && i.line == line && i.fieldId == fieldId)
            return true;
    return false;
}

QStringList LaidOutPage::texts() const
{
    QStringList out;
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text && !i.text.isEmpty())
            out << i.text;
    return out;
}

void paintPage(QPainter& painter, const LaidOutPage& page, const QRectF& target)
{
    // An empty page would make the scale below divide by zero.
    if (page.size.isEmpty() || target.isEmpty())
        return;
    // The smaller ratio keeps the whole page inside. A 612 by 792 page on a 792 by 612 target gets
    // min(1.294, 0.773) = 0.773, is 473 wide, and the 319 left over are split between the two
    // sides.
    const double scale = std::min(target.width() / page.size.width(), target.height() / page.size.height());
    painter.save();
    painter.translate(target.x() + (target.width() - page.size.width() * scale) / 2,
                      target.y() + (target.height() - page.size.height() * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Font sizes are points of the page; the painter already scales a point to `scale` device units.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    // A page's texts share a few fonts: the painter's font is changed only when the next one differs.
    const PageItem* fontOf = nullptr;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Box:
            // A QPen of width 0 would still draw a line one device pixel wide, so a box without an
            // outline needs NoPen.
            painter.setPen(item.pen > 0 ? QPen(Qt::black, item.pen) : QPen(Qt::NoPen));
            painter.setBrush(item.fill ? QBrush(QColor(225, 225, 225)) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(Qt::black, item.pen));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            if (!fontOf || fontOf->family != item.family || fontOf->size != item.size || fontOf->bold != item.bold
                || fontOf->italic != item.italic) {
                QFont f(item.family);
                // Qt turns points into device units by dpi / 72, on top of the painter's scale.
                // Taking that factor out first makes size 9 at 96 dpi 6.75 here and 9 page units
                // when drawn.
                f.setPointSizeF(item.size * 72.0 / dpi);
                f.setBold(item.bold);
                f.setItalic(item.italic);
                f.setHintingPreference(QFont::PreferNoHinting);
                f.setKerning(false);
                painter.setFont(f);
                // Points into page.items, which stays unchanged during the loop.
                fontOf = &item;
            }
            // Text takes only the pen's colour: a box's black pen serves, and a PDF is spared the change.
            if (painter.pen().style() == Qt::NoPen || painter.pen().color() != Qt::black)
                painter.setPen(Qt::black);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        }
        }
    }
    // Gives the caller back its transform, pen, brush, font and hints.
    painter.restore();
}

}
