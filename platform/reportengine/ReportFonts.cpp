#include "ReportFonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <cmath>
#include <memory>

namespace tw::report {

bool registerFonts()
{
    static const bool done = [] {
        static const char* const files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                            "DejaVuSans-BoldOblique.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};
        static const char* const folders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                              "/usr/local/share/fonts/dejavu/"};
        int found = 0;
        for (const char* file : files)
            for (const char* folder : folders) {
                const QString path = QString::fromLatin1(folder) + QString::fromLatin1(file);
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
                    ++found;
                    break;
                }
            }
        return found >= 2;
    }();
    return done;
}

namespace {

// Measures at 72 dots an inch, so a pixel of the metrics is a point of the page. A page's labels
// and most of its words are the same on every page, so a text's width is measured once a font.
class Measure {
public:
    Measure() : device_(1, 1, QImage::Format_RGB32)
    {
        device_.setDotsPerMeterX(2835);   // 72.0 dpi
        device_.setDotsPerMeterY(2835);
    }

    struct Font {
        QFontMetricsF metrics;
        QHash<QString, double> widths;

        double width(const QString& text)
        {
            if (const auto it = widths.constFind(text); it != widths.cend())
                return *it;
            // A bound, so a report of many different names does not keep them all.
            if (widths.size() >= 20000)
                widths.clear();
            const double w = metrics.horizontalAdvance(text);
            widths.insert(text, w);
            return w;
        }
    };

    Font& font(const QString& family, double size, bool bold, bool italic)
    {
        const Key key{family, int(std::lround(size * 4)), bold, italic};
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont f(family);
            f.setPointSizeF(key.quarter / 4.0);
            f.setBold(bold);
            f.setItalic(italic);
            f.setHintingPreference(QFont::PreferNoHinting);
            f.setKerning(false);
            it = cache_.insert(key, std::make_shared<Font>(Font{QFontMetricsF(f, &device_), {}}));
        }
        return **it;
    }

private:
    struct Key {
        QString family;
        int quarter;   // the size in quarter points
        bool bold, italic;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.family, k.quarter, k.bold, k.italic); }
    };
    QImage device_;
    QHash<Key, std::shared_ptr<Font>> cache_;
};

Measure& measure()
{
    static Measure m;
    return m;
}

}

double textWidth(const QString& text, const QString& family, double size, bool bold, bool italic)
{
    return measure().font(family, size, bold, italic).width(text);
}

FittedText fitText(const QString& text, const QString& family, double size, double minSize, bool bold, bool italic,
                   double width)
{
    FittedText out{text, size};
    if (text.isEmpty() || width <= 0)
        return out;
    double w = textWidth(text, family, size, bold, italic);
    if (w <= width)
        return out;
    // A first guess in proportion, then quarter points down until it fits or reaches the floor.
    double s = std::max(minSize, std::floor(size * width / w * 4) / 4);
    while (s > minSize && textWidth(text, family, s, bold, italic) > width)
        s = std::max(minSize, s - 0.25);
    out.size = s;
    if (textWidth(text, family, s, bold, italic) <= width)
        return out;
    out.text = measure().font(family, s, bold, italic).metrics.elidedText(text, Qt::ElideRight, width);
    return out;
}

FittedText fitWhole(const QString& text, const QString& family, double size, double minSize, bool bold, bool italic,
                    double width, double height)
{
    const FittedText oneLine = fitText(text, family, size, minSize, bold, italic, width);
    if (oneLine.text == text)
        return oneLine;   // it fits as every other text does
    constexpr double kLeast = 2;
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (double s = std::floor(size * 4) / 4;; s = std::max(kLeast, s - 0.25)) {
        Measure::Font& f = measure().font(family, s, bold, italic);
        // As many words a line as it holds; a word wider than the box fits at no size of this one.
        QStringList lines;
        QString line;
        bool fits = true;
        for (const QString& w : words) {
            const QString longer = line.isEmpty() ? w : line + u' ' + w;
            if (line.isEmpty() || f.width(longer) <= width) {
                line = longer;
            } else {
                lines << line;
                line = w;
            }
            fits = fits && f.width(line) <= width;
        }
        lines << line;
        if ((fits && lines.size() * f.metrics.lineSpacing() <= height) || s <= kLeast)
            return {lines.size() == 1 ? text : lines.join(u'\n'), s};
    }
}

}
