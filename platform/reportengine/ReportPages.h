#pragma once
// A laid-out report as data: pages of positioned items with their text, so what a page shows can be
// read without pixels, and the one routine that paints a page onto any device.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace tw::report {

struct PageItem {
    enum class Kind { Text, Box, Line };
    Kind kind = Kind::Text;
    QRectF rect;            // points from the page's top left; a line runs from its top left to its bottom right
    QString text;
    QString fieldId;        // the template item's id: "" for the frame's words and the labels
    int line = 0;           // n for an item of the sheet's nth line, 0 for the page's own
    QString family;
    double size = 8;        // points, after shrinking to fit
    bool bold = false;
    bool italic = false;
    int flags = 0;          // Qt alignment and word-wrap flags
    double pen = 0.5;
    bool fill = false;
};

struct LaidOutPage {
    QSizeF size;            // points, as designed (a fixed form) or as printed (a list)
    QString section;        // the template's file name without its folder ("kdf-1000.rpt")
    QString form;           // "KDF-1000"
    int sheet = 1;          // the page's place in its section, and the section's page count
    int sheets = 1;
    std::vector<PageItem> items;

    // The text of the item with that id (on line `line`); "" when there is none.
    QString text(const QString& fieldId, int line = 0) const;
    bool has(const QString& fieldId, int line = 0) const;
    // Every text on the page, in the order laid out.
    QStringList texts() const;
};

struct LaidOutReport {
    std::vector<LaidOutPage> pages;
};

// Paints the page into target (device coordinates), scaled to fit whole and centred: a page of
// the other orientation is made smaller, never cut or turned.
void paintPage(QPainter& painter, const LaidOutPage& page, const QRectF& target);

}
