/*
 * Gives assistive tools a label's caption together with its value by installing a factory that
 * answers for labels marked with the property. The interface it returns asks NameOf and valueOf at
 * each query, so it holds no text that could go stale.
 */
#include "AccessibleValueLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

namespace AccessibleValueLabel {

namespace {

bool isValueLabel(const QObject* o)
{
    const auto* l = qobject_cast<const QLabel*>(o);
    return l && l->property("valueLabel").toBool();
}

QString valueOf(const QLabel* label)
{
    QString text = label->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QStringList lines;
    // A run of line breaks counts as one separator and blank lines are skipped, so "A\r\n\r\nB"
    // becomes "A, B".
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(QStringLiteral(", "));
}

class Interface : public QAccessibleWidget {
public:
    explicit Interface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return NameOf(label);
        if (t == QAccessible::Value)
            return valueOf(label);
        return QAccessibleWidget::text(t);
    }
};

// The property check also proves the object is a QLabel, which the static cast relies on; null
// leaves other widgets to Qt.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == u"QLabel" && isValueLabel(object))
        return new Interface(static_cast<QLabel*>(object));
    return nullptr;
}

}

QString NameOf(const QLabel* label)
{
    const QString caption = label->accessibleName();
    const QString value = valueOf(label);
    if (value.isEmpty())
        return caption;
    return caption.isEmpty() ? value : caption + QStringLiteral(": ") + value;
}

void Install()
{
    // The static makes repeated calls harmless: the factory is registered on the first one only.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}
