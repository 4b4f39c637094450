#pragma once
// How the browser's lists take a row from the user: only a click on the list, an Up or Down key
// released in it, or a double click count; Qt moving its current row by itself (a reload, the
// focus coming back) picks nothing. The window reads the selected row when told.
//
//     new ListPicks(ui.lvTrans, [this](ListPicks::Pick p) { ... });   // owned by the list
#include <QObject>
#include <QString>
#include <functional>

class QTreeView;

class ListPicks : public QObject {
public:
    enum class Pick { Click, ArrowKey, DoubleClick };

    ListPicks(QTreeView* list, std::function<void(Pick)> picked);
    // A new gesture begins: the second click of a double click counts for nothing.
    void Reset() { afterDoubleClick_ = false; }
    // The handler's name in error boxes: the list's name and "_Click", "_KeyUp" or "_DblClick".
    static QString Routine(const QString& listName, Pick pick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* list_;
    std::function<void(Pick)> picked_;
    bool afterDoubleClick_ = false;
};
