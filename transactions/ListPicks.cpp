#include "ListPicks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

ListPicks::ListPicks(QTreeView* list, std::function<void(Pick)> picked)
    : QObject(list), list_(list), picked_(std::move(picked))
{
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

QString ListPicks::Routine(const QString& listName, Pick pick)
{
    switch (pick) {
    case Pick::Click: return listName + QStringLiteral("_Click");
    case Pick::ArrowKey: return listName + QStringLiteral("_KeyUp");
    case Pick::DoubleClick: return listName + QStringLiteral("_DblClick");
    }
    return listName;
}

bool ListPicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            afterDoubleClick_ = false;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            if (afterDoubleClick_)
                afterDoubleClick_ = false;   // the second click of a double click picks nothing new
            else
                picked_(Pick::Click);
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            afterDoubleClick_ = true;
            picked_(Pick::DoubleClick);
            return true;
        default:
            break;
        }
    } else if (watched == list_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            picked_(Pick::ArrowKey);
    }
    return false;
}
