/*
 * Measures and paints a push button whose caption breaks over several lines. Sizing and painting
 * share the same text flags and side margins, so a layout reserves its height for the line breaks
 * that are later drawn.
 */
#include "WrapButton.h"

#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QStylePainter>

namespace {
constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kMargin = 6;   // between the caption and the face's edge
}

WrapButton::WrapButton(QWidget* parent) : QPushButton(parent)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

QRect WrapButton::textRect(int width) const
{
    const int inner = qMax(1, width - 2 * kMargin);
    return fontMetrics().boundingRect(QRect(0, 0, inner, 10000), kFlags, text());
}

int WrapButton::heightForWidth(int width) const
{
    return qMax(minimumHeight(), textRect(width).height() + 2 * kMargin);
}

QSize WrapButton::sizeHint() const
{
    // As wide as the design asks, wider only for a word that does not fit.
    int widest = 0;
    // The longest single word sets the least width, since wrapping breaks between words; "A&mend"
    // is measured as "Amend" because the access key mark takes no room.
    for (const QString& word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, fontMetrics().horizontalAdvance(QString(word).remove(u'&')));
    const int w = qMax(minimumWidth(), widest + 2 * kMargin + 4);
    return {w, heightForWidth(w)};
}

QSize WrapButton::minimumSizeHint() const { return sizeHint(); }

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton face;
    initStyleOption(&face);
    const QString caption = face.text;
    // The style gets neither caption nor icon and draws only the face; otherwise its own caption
    // would appear under the wrapped one.
    face.text.clear();
    face.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, face);
    const QRect area = rect().adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2);
    p.drawItemText(area, kFlags, palette(), isEnabled(), caption, QPalette::ButtonText);
}
