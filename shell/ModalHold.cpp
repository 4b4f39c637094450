#include "ModalHold.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWindow>

namespace ModalHold {

namespace {

// A caption as it is heard: its access-key marks dropped, "&&" read as "&".
QString withoutAccessKey(const QString& caption)
{
    QString text = caption;
    for (qsizetype at = 0; (at = text.indexOf(u'&', at)) != -1 && at < text.size() - 1; ++at)
        text.remove(at, 1);
    return text;
}

// A button as Qt's own interface tells it, whose actions do nothing while its window is held.
class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button)
    {
        addControllingSignal(b->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<const QPushButton*>(button());
            if (push && push->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (text.isEmpty())
                text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        } else if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutAccessKey(button()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        s.checkable = b->isCheckable();
        if (b->isChecked())
            s.checked = true;
        if (const auto* check = qobject_cast<const QCheckBox*>(b); check && check->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (b->isDown())
            s.pressed = true;
        if (const auto* push = qobject_cast<const QPushButton*>(b)) {
            if (push->isDefault())
                s.defaultButton = true;
            if (push->menu())
                s.hasPopup = true;
        }
        return s;
    }

    QRect rect() const override
    {
        QAbstractButton* b = button();
        if (!b->isVisible())
            return QRect();
        // A check box or an option is pressed on its box and caption.
        QStyle::SubElement clickArea{};
        if (qobject_cast<QCheckBox*>(b))
            clickArea = QStyle::SE_CheckBoxClickRect;
        else if (qobject_cast<QRadioButton*>(b))
            clickArea = QStyle::SE_RadioButtonClickRect;
        else
            return QAccessibleWidget::rect();
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        opt.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (b->isDown())
            opt.state |= QStyle::State_Sunken;
        return b->style()->subElementRect(clickArea, &opt, b).translated(b->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        const QAbstractButton* b = button();
        if (const auto* push = qobject_cast<const QPushButton*>(b); push && push->menu())
            return QAccessible::ButtonMenu;
        if (b->isCheckable())
            return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            switch (role()) {
            case QAccessible::ButtonMenu:
                names << showMenuAction();
                break;
            case QAccessible::RadioButton:
                names << toggleAction();
                break;
            default:
                names << (button()->isCheckable() ? toggleAction() : pressAction());
                break;
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled() || Holds(widget()))
            return;
        act(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

protected:
    virtual void act(const QString& action)
    {
        if (action == pressAction() || action == showMenuAction()) {
            if (auto* push = qobject_cast<QPushButton*>(button()); push && push->menu())
                push->showMenu();
            else
                button()->animateClick();
        } else if (action == toggleAction()) {
            button()->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

class ToolButtonInterface : public ButtonInterface {
public:
    using ButtonInterface::ButtonInterface;

    QToolButton* toolButton() const { return static_cast<QToolButton*>(widget()); }

    // A button with a menu beside it has the menu as its one child.
    int childCount() const override { return SplitsMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && toolButton()->menu() ? QAccessible::queryAccessibleInterface(toolButton()->menu()) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = ButtonInterface::state();
        if (toolButton()->autoRaise())
            s.hotTracked = true;
        if (toolButton()->menu())
            s.hasPopup = true;
        return s;
    }

    QAccessible::Role role() const override
    {
        const QToolButton* b = toolButton();
        if (!b->menu())
            return b->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
        if (b->popupMode() == QToolButton::DelayedPopup)
            return QAccessible::ButtonDropDown;
        return QAccessible::ButtonMenu;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            if (toolButton()->menu())
                names << showMenuAction();
            if (toolButton()->popupMode() != QToolButton::InstantPopup)
                names << ButtonInterface::actionNames();
        }
        return names;
    }

protected:
    bool SplitsMenu() const { return toolButton()->menu() && toolButton()->popupMode() == QToolButton::MenuButtonPopup; }

    void act(const QString& action) override
    {
        if (action == pressAction()) {
            button()->click();
        } else if (action == showMenuAction()) {
            if (toolButton()->popupMode() != QToolButton::InstantPopup) {
                toolButton()->setDown(true);
                toolButton()->showMenu();
            }
        } else {
            ButtonInterface::act(action);
        }
    }
};

QAccessibleInterface* factory(const QString& /*className*/, QObject* object)
{
    // Asked with the most derived class first: every kind of button is answered here.
    if (auto* tool = qobject_cast<QToolButton*>(object))
        return new ToolButtonInterface(tool);
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return new ButtonInterface(button);
    return nullptr;
}

const QString kHoldName = QStringLiteral("tw_modalHold");

// Every command of the window's menus, the menus themselves included.
void collectCommands(QMenu* menu, QList<QAction*>& out);
void collectCommand(QAction* a, QList<QAction*>& out)
{
    if (a->isSeparator())
        return;
    // An action that belongs to a group of the window's own keeps it.
    if (!a->actionGroup())
        out << a;
    if (a->menu())
        collectCommands(a->menu(), out);
}
void collectCommands(QMenu* menu, QList<QAction*>& out)
{
    for (QAction* a : menu->actions())
        collectCommand(a, out);
}

// The window's menu commands are disabled through a disabled group: each keeps its own enabled
// state, set by the window meanwhile too, and has it again when the group lets it go.
void holdMenus(QWidget* window)
{
    if (window->findChild<QActionGroup*>(kHoldName, Qt::FindDirectChildrenOnly))
        return;
    QList<QAction*> commands;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window)
            for (QAction* a : bar->actions())
                collectCommand(a, commands);
    if (commands.isEmpty())
        return;
    auto* hold = new QActionGroup(window);
    hold->setObjectName(kHoldName);
    hold->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    hold->setEnabled(false);
    for (QAction* a : commands)
        hold->addAction(a);
}

void releaseMenus(QWidget* window)
{
    auto* hold = window->findChild<QActionGroup*>(kHoldName, Qt::FindDirectChildrenOnly);
    if (!hold)
        return;
    hold->setEnabled(true);
    for (QAction* a : hold->actions())
        hold->removeAction(a);
    delete hold;
}

class MenuHold : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t == QEvent::WindowBlocked || t == QEvent::WindowUnblocked) && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow()) {
                if (t == QEvent::WindowBlocked)
                    holdMenus(w);
                else
                    releaseMenus(w);
            }
        } else if (t == QEvent::Show && o->isWidgetType()) {
            // A list's drop-down that an assistive tool opened in a held window (Qt's own combo box
            // interface opens it in any window) goes again before anything can be chosen from it:
            // the committee chooser behind an entry window stays as it is.
            auto* w = static_cast<QWidget*>(o);
            if (w->windowType() == Qt::Popup)
                if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && Holds(combo))
                    QMetaObject::invokeMethod(combo, &QComboBox::hidePopup, Qt::QueuedConnection);
        }
        return false;
    }
};

}

void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        qApp->installEventFilter(new MenuHold(qApp));
        return true;
    }();
    (void)installed;
}

bool Holds(const QWidget* w)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!w || !modal)
        return false;
    // The window's handle, or that of the window it belongs to when it was never shown.
    for (const QWidget* x = w->window(); x; x = x->parentWidget() ? x->parentWidget()->window() : nullptr) {
        if (const QWindow* mine = x->windowHandle()) {
            if (mine == modal || modal->isAncestorOf(mine))
                return false;
            return modal->modality() != Qt::WindowModal || mine->isAncestorOf(modal);
        }
    }
    return true;
}

}
