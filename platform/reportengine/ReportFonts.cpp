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

// Measures at 72 dots an inch, so a pixel of the metrics is a point of the page.
class Measure {
public:
    Measure() : device_(1, 1, QImage::Format_RGB32)
    {
        device_.setDotsPerMeterX(2835);   // 72.0 dpi
        device_.setDotsPerMeterY(2835);
    }

    const QFontMetricsF& metrics(const QString& family, double size, bool bold, bool italic)
    {
        const int quarter = int(std::lround(size * 4));
        const QString key = family + u'|' + QString::number(quarter) + (bold ? u'b' : u'-') + (italic ? u'i' : u'-');
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFont f(family);
            f.setPointSizeF(quarter / 4.0);
            f.setBold(bold);
            f.setItalic(italic);
            f.setHintingPreference(QFont::PreferNoHinting);
            f.setKerning(false);
            it = cache_.insert(key, std::make_shared<QFontMetricsF>(f, &device_));
        }
        return **it;
    }

private:
    QImage device_;
    QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
};

Measure& measure()
{
    static Measure m;
    return m;
}

}

double textWidth(const QString& text, const QString& family, double size, bool bold, bool italic)
{
    return measure().metrics(family, size, bold, italic).horizontalAdvance(text);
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
    out.text = measure().metrics(family, s, bold, italic).elidedText(text, Qt::ElideRight, width);
    return out;
}

}
