#pragma once
// Report-style lists: sorting by the clicked column, clearing the selection after a refill and
// reading a cell of the selected row by its column's key. Two kinds of list behave alike: short
// lists in a QTreeWidget, and lists that can grow large in a QTreeView with a ListModel
// (ListModel.h); every routine that takes a QTreeView takes either.
//
// Each column has a key ("Num", "SDt") and a tag: "DATE" for "mm/dd/yyyy" dates, "NUMBER" for
// counts, years and amounts written as money, none for text (tags ignore letter case). One column
// table (ListColumns) gives a list its columns. Dates and numbers sort by a typed key that each
// row keeps from when it was filled, text by the list's own sort. A window keeps one sort flag per
// list (false when it opens) and stores SortListViewByColumn's result back into it:
//
//     modLvwAPI::SetColumns(ui->lvwAccount, {{"ID", "ID", 0}, {"Num", "#", 30, ListColumn::Number}, ...});
//     modLvwAPI::AddRow(ui->lvwAccount, {id, QString::number(n), ...});   // a short list's row
//     connect(ui->lvwAccount->header(), &QHeaderView::sectionClicked, this, [this](int c) {
//         mbSort = modLvwAPI::SortListViewByColumn(ui->lvwAccount, c, mbSort); });
//     ... after every refill: modLvwAPI::SetListItemState(ui->lvwAccount, -1);
//
// Every click reverses both orders: a DATE or NUMBER column sorts ascending when the flag was
// false; a text column follows the list's own order (ascending when the window opens), which
// every click reverses whatever column was clicked. After a text sort the list keeps itself
// sorted as rows are added; after a value sort it does not.
#include "ListModel.h"

#include <QString>
#include <QStringList>
#include <optional>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace modLvwAPI {

// Report style: no branches, whole-row single selection, clickable headers, no sorting yet; a click
// below the rows leaves no row selected.
void PrepareListView(QTreeView* list);
// Up and Down in the list with no row selected select its first row (the focus alone makes a row
// current without selecting it, and Down would then skip it).
void ArrowKeysStartAtFirstRow(QTreeView* list);
// The list's columns from the table: a QTreeWidget gets its header (its rows are dropped), any
// other view a new ListModel of those columns.
void SetColumns(QTreeView* list, const ListColumns& columns);
// Appends a column to a short list; returns its position.
int AddColumn(QTreeWidget* list, const QString& key, const QString& caption, const QString& tag = QString(),
              int width = -1);
// Gives an existing column of a short list (from the form) its key and tag.
void SetColumnKey(QTreeWidget* list, int column, const QString& key, const QString& tag = QString());
// A row of a short list: the cells in column order, aligned as their headers, with the sort keys of
// its DATE and NUMBER columns. MakeRow leaves it out of the list, for callers that add many at once.
QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& cells);
QTreeWidgetItem* MakeRow(const QTreeWidget* list, const QStringList& cells);

QString ColumnKey(const QTreeView* list, int column);
QString ColumnTag(const QTreeView* list, int column);
// Position of the column with that key (letter case ignored), -1 when none.
int ColumnOfKey(const QTreeView* list, const QString& key);

// Sorts by the clicked column; returns !sortFlag.
bool SortListViewByColumn(QTreeView* list, int column, bool sortFlag);
// Row `position` (-1: every row) loses its selection, and the list is left with no selected row.
void SetListItemState(QTreeView* list, long position);
// Without a value: the text of the selected row's cell under the column with that key. With one:
// writes it there and returns "". "" when there is no list, no key, no selected row or no such column.
QString SetSubItemByKey(QTreeView* list, const QString& key, const std::optional<QString>& value = std::nullopt);
// The selected row's position in the list as shown, or -1.
int SelectedRow(const QTreeView* list);
// The selected row of a short list, or nullptr.
QTreeWidgetItem* SelectedItem(const QTreeWidget* list);
// The text of a cell of the list as shown.
QString CellText(const QTreeView* list, int row, int column);
int RowCount(const QTreeView* list);

// The value comparisons of one sort of a short list, over the column and direction of the sort
// that runs: < 0 when a sorts before b. Empty (or unreadable) cells count as the earliest date or as 0.
int CompareDateCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
int CompareNumberCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b);

}
