/*
 * Supplies Qt's accessibility layer with names for value labels and status bars, and names lists
 * from the text around them. Once installed, the factory gives each matching widget an interface
 * that works out its text from the live widget at every query, so no name has to be refreshed when
 * the value changes. Lists take another path: their accessible name is stored on the widget once,
 * from the captions found at that moment.
 */
#include "AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>

namespace AccessibleNames {

namespace {

// A label without the property yields an invalid variant, which reads as false, so ordinary labels
// keep Qt's own interface.
bool isValueLabel(const QObject* o)
{
    const auto* l = qobject_cast<const QLabel*>(o);
    return l && l->property("valueLabel").toBool();
}

// A shown text as one line: "&&" as "&", its lines joined by ", ".
QString oneLine(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QStringList lines;
    // Blank lines are dropped so that no empty items appear between commas: "12 Main
    // St\r\n\r\nSpringfield" gives "12 Main St, Springfield".
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(QStringLiteral(", "));
}

QString valueOf(const QLabel* label) { return oneLine(label->text()); }

// The colon appears only when both parts have text, so a missing caption or value leaves no stray
// separator.
QString joined(const QString& caption, const QString& value)
{
    if (value.isEmpty())
        return caption;
    return caption.isEmpty() ? value : caption + QStringLiteral(": ") + value;
}

class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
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

class StatusBarInterface : public QAccessibleWidget {
public:
    explicit StatusBarInterface(QStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* bar = static_cast<const QStatusBar*>(widget());
        if (t == QAccessible::Name)
            return NameOf(bar);
        if (t == QAccessible::Value)
            return oneLine(bar->currentMessage());
        return QAccessibleWidget::text(t);
    }
};

// Returning null lets Qt go on to its other factories. The label's property is read here, when the
// interface is made, not at later name queries.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == u"QLabel" && isValueLabel(object))
        return new LabelInterface(static_cast<QLabel*>(object));
    if (className == u"QStatusBar")
        return new StatusBarInterface(static_cast<QStatusBar*>(object));
    return nullptr;
}

}

QString NameOf(const QLabel* label)
{
    const QString caption = label->accessibleName();
    const QString value = valueOf(label);
    // Without a caption the result is empty, because "none" alone would not say what is missing.
    if (value.isEmpty())
        return caption.isEmpty() ? QString() : caption + QStringLiteral(": none");
    return joined(caption, value);
}

QString NameOf(const QStatusBar* bar) { return joined(bar->accessibleName(), oneLine(bar->currentMessage())); }

void Install()
{
    // The static's initializer runs once, so the call in every DataWindow constructor adds no
    // further factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void NameListsByTheirLabels(QWidget* window)
{
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>()) {
        // A name already set wins, which also makes a second run leave the lists named by the
        // first unchanged.
        if (!list->accessibleName().isEmpty() || !list->parentWidget())
            continue;
        QString name;
        for (const QLabel* l : labels)
            if (l->buddy() == list)
                name = l->text();
        if (name.isEmpty())
            if (const auto* frame = qobject_cast<const QGroupBox*>(list->parentWidget()))
                name = frame->title();
        // A list that a tab holds alone is named by the tab.
        if (name.isEmpty())
            for (QWidget* w = list->parentWidget(); w && name.isEmpty(); w = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
                    // Qt keeps tab pages in a stacked widget inside the tab widget, so the page is
                    // the ancestor whose grandparent is the QTabWidget. The nearest tab widget
                    // ends the search.
                    const int at = tabs->indexOf(w);
                    if (at >= 0)
                        name = tabs->tabText(at);
                    break;
                }
        // Access-key marks are taken out while a doubled ampersand ends as one: "R&&D &list"
        // becomes "R&D list".
        name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        name.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!name.trimmed().isEmpty())
            list->setAccessibleName(name.trimmed());
    }
}

}
