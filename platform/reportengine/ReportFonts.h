#pragma once
// The two fonts every page is laid out and printed in, DejaVu Sans and DejaVu Sans Mono, registered
// with the application from the system's font folder, so a page lays out the same everywhere; and
// text fitted to its box: shrunk down to the style's least size, then cut with an ellipsis (or,
// where it must print whole, set smaller still or over more lines).
#include <QString>

namespace tw::report {

// Registers the fonts once (needs a GUI application); false when they are not on this machine,
// and the pages then fall back to the nearest fonts the system has.
bool registerFonts();

struct FittedText {
    QString text;
    double size = 0;
};

// text in the family at `size` points made to fit `width` points: smaller down to `minSize`, then
// elided at minSize.
FittedText fitText(const QString& text, const QString& family, double size, double minSize, bool bold, bool italic,
                   double width);

// text made to fit a box of `width` by `height` points without losing a letter: as fitText when
// it fits on one line at `minSize` or more; else at the largest size up to `size` (in quarter
// points, down to 2 points) at which it fits the box on one line or broken between its words over
// the lines the box holds, the lines joined by "\n".
FittedText fitWhole(const QString& text, const QString& family, double size, double minSize, bool bold, bool italic,
                    double width, double height);

// Width in points of text in that font.
double textWidth(const QString& text, const QString& family, double size, bool bold, bool italic);

}
