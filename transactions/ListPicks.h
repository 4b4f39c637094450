#pragma once
// How the browser's lists take a row from the user: only a click on the list or an Up or Down key
// released in it takes the row; Qt moving its current row by itself (a reload, the focus coming
// back) takes nothing. A double click opens the row as the Edit button does, while Edit can be
// pressed (also when it is hidden in a list only looked at). An error in either shows the error
// box with the list's handler name ("frmItemList.lvListItem_Click", "_KeyUp", "_DblClick").
//
//     d->picks = new ListPicks(ui.lvTrans, ui.cmdEdit, QStringLiteral("Error in the transaction list."),
//                              QStringLiteral("frmTransList.lvTrans"), take, edit);   // owned by the list
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QTreeView;

class ListPicks : public QObject {
public:
    ListPicks(QTreeView* list, QAbstractButton* edit, QString errorMessage, QString handlerName,
              std::function<void()> take, std::function<void()> open);
    // A new gesture begins: the second click of a double click counts for nothing.
    void Reset() { afterDoubleClick_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const char* suffix, const std::function<void()>& f) const;

    QTreeView* list_;
    QAbstractButton* edit_;
    QString errorMessage_, handlerName_;
    std::function<void()> take_, open_;
    bool afterDoubleClick_ = false;
};
