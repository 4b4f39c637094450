/*
 * Filters the events of a list and of its viewport and calls one of two callbacks: take for a left
 * click or an arrow key released, open for a double click. Qt reports a double click as press,
 * release, double click, release, so a flag set by the third event keeps the last release from
 * taking the row again.
 */
#include "ListPicks.h"

#include "DataWindow.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

ListPicks::ListPicks(QTreeView* list, QAbstractButton* edit, QString errorMessage, QString handlerName,
                     std::function<void()> take, std::function<void()> open)
    : QObject(list), list_(list), edit_(edit), errorMessage_(std::move(errorMessage)),
      handlerName_(std::move(handlerName)), take_(std::move(take)), open_(std::move(open))
{
    // Key events arrive at the list, mouse events at its viewport, so both are watched.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

void ListPicks::run(const char* suffix, const std::function<void()>& f) const
{
    DataWindow::Guarded(errorMessage_, handlerName_ + QLatin1String(suffix), f)();
}

bool ListPicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press starts afresh, so a flag whose release never arrived cannot swallow this
            // click.
            afterDoubleClick_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            if (afterDoubleClick_)
                afterDoubleClick_ = false;   // the second click of a double click takes nothing new
            else
                run("_Click", take_);
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            afterDoubleClick_ = true;
            if (edit_ && edit_->isEnabled())
                run("_DblClick", open_);
            // Returning true keeps the double click from the tree view, so its own handling does
            // not run.
            return true;
        default:
            break;
        }
    } else if (watched == list_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            run("_KeyUp", take_);
    }
    return false;
}
