#pragma once
// Report-style lists (QTreeWidget without branches): sorting by the clicked column, clearing the
// selection after a refill and reading a cell of the selected row by its column's key.
//
// Each column has a key ("Num", "SDt") and a tag: "DATE" for "mm/dd/yyyy" dates, "NUMBER" for
// counts, years and amounts written as money, none for text (tags ignore letter case). Dates and
// numbers sort by value, text by the list's own sort. A window keeps one sort flag per list
// (false when it opens) and stores SortListViewByColumn's result back into it:
//
//     modLvwAPI::PrepareListView(ui->lvwReports);
//     modLvwAPI::AddColumn(ui->lvwReports, "Num", "Number", "NUMBER");
//     connect(ui->lvwReports->header(), &QHeaderView::sectionClicked, this, [this](int c) {
//         mbSortReports = modLvwAPI::SortListViewByColumn(ui->lvwReports, c, mbSortReports); });
//     ... after every refill: modLvwAPI::SetListItemState(ui->lvwReports, -1);
//
// Every click reverses both orders: a DATE or NUMBER column sorts ascending when the flag was
// false; a text column follows the list's own order (ascending when the window opens), which
// every click reverses whatever column was clicked. After a text sort the list keeps itself
// sorted as rows are added (QTreeWidget's sorting switch); after a value sort it does not.
#include <QString>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace modLvwAPI {

// Report style: no branches, whole-row single selection, clickable headers, no sorting yet.
void PrepareListView(QTreeWidget* list);
// Appends a column; returns its position.
int AddColumn(QTreeWidget* list, const QString& key, const QString& caption, const QString& tag = QString(),
              int width = -1);
// Gives an existing column (from the form) its key and tag.
void SetColumnKey(QTreeWidget* list, int column, const QString& key, const QString& tag = QString());
QString ColumnKey(const QTreeWidget* list, int column);
QString ColumnTag(const QTreeWidget* list, int column);
// Position of the column with that key (letter case ignored), -1 when none.
int ColumnOfKey(const QTreeWidget* list, const QString& key);

// Sorts by the clicked column; returns !sortFlag.
bool SortListViewByColumn(QTreeWidget* list, int column, bool sortFlag);
// Row `position` (-1: every row) loses its selection, and the list is left with no selected row.
void SetListItemState(QTreeWidget* list, long position);
// Without a value: the text of the selected row's cell under the column with that key. With one:
// writes it there and returns "". "" when there is no list, no key, no selected row or no such column.
QString SetSubItemByKey(QTreeWidget* list, const QString& key, const std::optional<QString>& value = std::nullopt);
// The selected row, or nullptr.
QTreeWidgetItem* SelectedItem(const QTreeWidget* list);

// The value comparisons of one sort, over the column and direction of the sort that runs:
// < 0 when a sorts before b. Empty (or unreadable) cells count as the earliest date or as 0.
int CompareDateCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
int CompareNumberCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b);

}
