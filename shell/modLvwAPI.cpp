/*
 * Gives report-style lists their columns, rows, sorting and selection, for a QTreeWidget as well
 * as for a QTreeView with a ListModel. Columns come first: their tags decide which cells get a
 * typed sort key when a row is made, and later whether a click sorts by that key or by text. In a
 * QTreeWidget the column keys, tags and sort keys are item data under private roles; for the other
 * kind they are asked of the ListModel. The text order is a property of each list, while the
 * direction and column of the running sort are shared by all lists.
 */
#include "modLvwAPI.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace modLvwAPI {

namespace {

// The first two roles are used on the header item, the sort roles on the cells of the rows. They
// start above Qt::UserRole, which stays free for other data.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kSortKeyRole = Qt::UserRole + 3;    // a cell's typed key ...
constexpr int kSortTextRole = Qt::UserRole + 4;   // ... and the text it was read from
constexpr const char* kOrderProperty = "twListSortOrder";
constexpr const char* kEmptyClickProperty = "twEmptyClickClears";

// The sort that runs: its direction (true = ascending) and column.
bool gAscending = true;
// Both values are shared between lists and set by SortListViewByColumn, so a comparison made later
// uses the column and direction of whichever list was sorted last.
int gColumn = 0;

Qt::SortOrder listOrder(const QTreeView* list)
{
    // A list that was never prepared has no such property and counts as ascending.
    const QVariant v = list->property(kOrderProperty);
    return v.isValid() ? Qt::SortOrder(v.toInt()) : Qt::AscendingOrder;
}

ListColumn::Kind kindOf(const QTreeWidget* list, int column)
{
    return ListColumn::KindOfTag(list->headerItem()->data(column, kTagRole).toString());
}

// The text is kept beside its key so that keyOf can tell when the cell was rewritten without a new
// key.
void storeKey(QTreeWidgetItem* item, int column, ListColumn::Kind kind)
{
    const QString text = item->text(column);
    item->setData(column, kSortTextRole, text);
    item->setData(column, kSortKeyRole, qlonglong(ListColumn::SortKey(kind, text)));
}

// The cell's key as the row was filled, or read now when the cell's text has changed since.
int64_t keyOf(const QTreeWidgetItem* item, int column, ListColumn::Kind kind)
{
    const QVariant k = item->data(column, kSortKeyRole);
    if (k.isValid() && item->data(column, kSortTextRole).toString() == item->text(column))
        return k.toLongLong();
    // The fresh key is not written back, so a cell changed outside storeKey is read again at every
    // sort.
    return ListColumn::SortKey(kind, item->text(column));
}

void sortByValue(QTreeWidget* list, ListColumn::Kind kind)
{
    // The rows come out and go back in; their selection and the current row are the same after.
    const QSignalBlocker blockList(list);
    // Without the blockers, taking the rows out and selecting them again would reach the window as
    // changes of selection during the sort.
    const QSignalBlocker blockSelection(list->selectionModel());
    // Selection and current row must be noted before takeChildren, because rows that leave the
    // list lose both.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    QTreeWidgetItem* current = list->currentItem();
    // From here until addTopLevelItems no list owns the items. The same objects go back in, so
    // pointers to them held elsewhere stay valid.
    const QList<QTreeWidgetItem*> taken = list->invisibleRootItem()->takeChildren();
    std::vector<std::pair<int64_t, QTreeWidgetItem*>> rows;
    rows.reserve(size_t(taken.size()));
    // Each key is fetched once per row, so the sort compares plain integers instead of reading
    // item data at every comparison.
    for (QTreeWidgetItem* i : taken)
        rows.emplace_back(keyOf(i, gColumn, kind), i);
    // Descending swaps the operands rather than reversing the result, so rows with equal keys keep
    // their present order both ways. Rows A(5), B(3), C(5) become B, A, C ascending and A, C, B
    // descending.
    if (gAscending)
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(taken.size());
    for (const auto& r : rows)
        sorted << r.second;
    list->addTopLevelItems(sorted);
    for (QTreeWidgetItem* i : selected)
        i->setSelected(true);
    // NoUpdate moves the current cell without touching the selection just restored. The current
    // column can be -1 once the rows have been out, and then column 0 is used.
    if (current)
        list->setCurrentItem(current, list->currentColumn() < 0 ? 0 : list->currentColumn(),
                             QItemSelectionModel::NoUpdate);
}

int compareCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b, ListColumn::Kind kind)
{
    // The keys are compared, not subtracted, since a difference of two 64-bit values may not fit
    // the int result. Equal keys give 0 in both directions.
    const int64_t ka = keyOf(a, gColumn, kind), kb = keyOf(b, gColumn, kind);
    const int c = ka < kb ? -1 : (kb < ka ? 1 : 0);
    return gAscending ? c : -c;
}

int columnCountOf(const QTreeView* list)
{
    return list && list->model() ? list->model()->columnCount() : 0;
}

// A click on the part of a list below its rows leaves no row chosen (Qt's views would keep the
// selection).
class EmptyClickClears : public QObject {
public:
    // The list is the filter's parent and deletes it, so list_ needs no check.
    explicit EmptyClickClears(QTreeView* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The filter sits on the viewport, whose coordinates are the ones indexAt expects.
        if (e->type() == QEvent::MouseButtonPress
            && !list_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid()) {
            // clearSelection leaves the current row in place, so that is unset separately.
            list_->clearSelection();
            if (list_->selectionModel())
                list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        // The press is passed on, and the view still handles it as usual.
        return false;
    }

private:
    QTreeView* list_;
};

// Up or Down in a list with no row selected selects its first row.
class ArrowsStartAtFirstRow : public QObject {
public:
    explicit ArrowsStartAtFirstRow(QTreeView* list) : QObject(list), list_(list) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // An arrow pressed together with a modifier such as Shift or Ctrl is left to the view.
        if ((k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) || k->modifiers() != Qt::NoModifier)
            return false;
        QAbstractItemModel* m = list_->model();
        QItemSelectionModel* s = list_->selectionModel();
        // Once a row is selected the view moves by itself; an empty list has nothing to select.
        if (!m || !s || m->rowCount() < 1 || SelectedRow(list_) >= 0)
            return false;
        // Takes the leftmost visible column as the user has arranged them, so that the current
        // cell is not in a hidden one. With a hidden "ID" in front of "Num", the cell under "Num"
        // becomes current.
        int column = 0;
        for (int visual = 0; visual < list_->header()->count(); ++visual) {
            const int logical = list_->header()->logicalIndex(visual);
            if (!list_->isColumnHidden(logical)) {
                column = logical;
                break;
            }
        }
        s->setCurrentIndex(m->index(0, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list_->scrollToTop();
        // The key is used up here; passed on, Down would move straight to the second row.
        return true;
    }

private:
    QTreeView* list_;
};

}

// Each call installs another filter, owned by the list, so one call per list is enough.
void ArrowKeysStartAtFirstRow(QTreeView* list)
{
    if (list)
        list->installEventFilter(new ArrowsStartAtFirstRow(list));
}

void PrepareListView(QTreeView* list)
{
    if (!list)
        return;
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    // SortListViewByColumn flips this value before using it, so if the first click after this is
    // on a text column, it sorts descending.
    list->setProperty(kOrderProperty, int(Qt::AscendingOrder));
    // SetColumns runs this function again on the same list; the mark on the viewport keeps a
    // second filter from being installed.
    if (!list->viewport()->property(kEmptyClickProperty).toBool()) {
        list->viewport()->installEventFilter(new EmptyClickClears(list));
        list->viewport()->setProperty(kEmptyClickProperty, true);
    }
}

void SetColumns(QTreeView* list, const ListColumns& columns)
{
    if (!list)
        return;
    if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
        tree->clear();
        // Dropping all columns also drops their keys and tags, and AddColumn then counts from 0.
        tree->setColumnCount(0);
        PrepareListView(tree);
        for (const ListColumn& c : columns) {
            const int i = AddColumn(tree, c.key, c.caption, c.Tag(), c.width);
            // MakeRow copies this alignment to the cells, so it has to be set before rows are
            // made.
            tree->headerItem()->setTextAlignment(i, c.align | Qt::AlignVCenter);
        }
        return;
    }
    // ColumnKey, ColumnTag and the sort later find this model again through ListModel::Of.
    ListModel::Attach(list, columns);
    PrepareListView(list);
}

int AddColumn(QTreeWidget* list, const QString& key, const QString& caption, const QString& tag, int width)
{
    if (!list)
        return -1;
    // A new QTreeWidget has one unnamed column ("1"): the first column added takes its place.
    const bool fresh = list->columnCount() == 1 && ColumnKey(list, 0).isEmpty()
                       && (list->headerItem()->text(0).isEmpty() || list->headerItem()->text(0) == u"1");
    const int column = fresh ? 0 : list->columnCount();
    if (!fresh)
        list->setColumnCount(column + 1);
    list->headerItem()->setText(column, caption);
    SetColumnKey(list, column, key, tag);
    // Width 0 hides the column, yet its cells are still filled and can be read by key, which suits
    // a row's ID. A negative width leaves Qt's default.
    if (width == 0)
        list->setColumnHidden(column, true);
    else if (width > 0)
        list->setColumnWidth(column, width);
    return column;
}

void SetColumnKey(QTreeWidget* list, int column, const QString& key, const QString& tag)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    // Both values are written at each call, so leaving out the tag replaces an earlier one with an
    // empty text.
    list->headerItem()->setData(column, kKeyRole, key);
    list->headerItem()->setData(column, kTagRole, tag);
}

QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& cells)
{
    QTreeWidgetItem* item = MakeRow(list, cells);
    if (item)
        list->addTopLevelItem(item);
    return item;
}

// The new item belongs to the caller until it is added to a list. The columns must exist by now,
// because the count, alignment and kind are read from the header.
QTreeWidgetItem* MakeRow(const QTreeWidget* list, const QStringList& cells)
{
    if (!list)
        return nullptr;
    auto* item = new QTreeWidgetItem;
    // Cells beyond the last column are dropped: three cells in a list of two columns fill two.
    // Columns without a cell stay empty and get no stored key, so keyOf reads theirs from the
    // empty text when sorting.
    for (int c = 0; c < cells.size() && c < list->columnCount(); ++c) {
        item->setText(c, cells[c]);
        item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
        const ListColumn::Kind kind = kindOf(list, c);
        if (kind != ListColumn::Text)
            storeKey(item, c, kind);
    }
    return item;
}

QString ColumnKey(const QTreeView* list, int column)
{
    if (!list || column < 0 || column >= columnCountOf(list))
        return {};
    if (auto* tree = qobject_cast<const QTreeWidget*>(list))
        return tree->headerItem()->data(column, kKeyRole).toString();
    if (const ListModel* m = ListModel::Of(list))
        return m->Columns()[size_t(column)].key;
    return {};
}

QString ColumnTag(const QTreeView* list, int column)
{
    if (!list || column < 0 || column >= columnCountOf(list))
        return {};
    if (auto* tree = qobject_cast<const QTreeWidget*>(list))
        return tree->headerItem()->data(column, kTagRole).toString();
    if (const ListModel* m = ListModel::Of(list))
        return m->Columns()[size_t(column)].Tag();
    return {};
}

int ColumnOfKey(const QTreeView* list, const QString& key)
{
    // A column without a key reads as an empty one, so an empty search would match it; it is
    // refused instead. If two columns share a key, the first is found.
    if (!list || key.isEmpty())
        return -1;
    for (int c = 0; c < columnCountOf(list); ++c)
        if (ColumnKey(list, c).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool SortListViewByColumn(QTreeView* list, int column, bool sortFlag)
{
    // With no list or no such column nothing is sorted and the stored order stays, but the
    // caller's flag still flips.
    if (!list || column < 0 || column >= columnCountOf(list))
        return !sortFlag;
    // These must be set before sortByValue runs, which reads them. From flag false and stored
    // order ascending, a click on a NUMBER column sorts ascending, stores descending and returns
    // true; a click on a text column next sorts ascending and returns false.
    gAscending = !sortFlag;
    gColumn = column;
    const Qt::SortOrder order = listOrder(list) == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    list->setProperty(kOrderProperty, int(order));
    const ListColumn::Kind kind = ListColumn::KindOfTag(ColumnTag(list, column));
    QHeaderView* header = list->header();
    auto* tree = qobject_cast<QTreeWidget*>(list);
    ListModel* model = tree ? nullptr : ListModel::Of(list);
    // Turning Qt's sorting off also makes the headers unclickable; they stay clickable here.
    list->setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    if (kind != ListColumn::Text) {
        // Qt's sorting is off here, so for a QTreeWidget this draws the arrow and the rows are
        // moved by sortByValue.
        header->setSortIndicator(column, gAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        if (tree)
            sortByValue(tree, kind);
        else if (model)
            model->SortByValue(column, gAscending);
    } else {
        // The indicator has to be set before sorting is turned on, because that is where Qt takes
        // the column and order from.
        header->setSortIndicator(column, order);
        if (tree)
            tree->setSortingEnabled(true);   // sorts by the indicator and keeps the list sorted
        else if (model)
            model->SortByText(column, order);
    }
    return !sortFlag;
}

void SetListItemState(QTreeView* list, long position)
{
    if (!list)
        return;
    // A position past the last row gives no item and is skipped; the selection is cleared below in
    // any case.
    if (auto* tree = qobject_cast<QTreeWidget*>(list); tree && position >= 0)
        if (QTreeWidgetItem* item = tree->topLevelItem(int(position)))
            item->setSelected(false);
    list->clearSelection();   // whichever row was chosen, none is left
    if (list->selectionModel())
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

QTreeWidgetItem* SelectedItem(const QTreeWidget* list)
{
    if (!list)
        return nullptr;
    // A row can be current through focus alone, so it counts only if it is also selected.
    // Otherwise the first selected item is taken.
    QTreeWidgetItem* current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int SelectedRow(const QTreeView* list)
{
    if (!list)
        return -1;
    if (auto* tree = qobject_cast<const QTreeWidget*>(list)) {
        QTreeWidgetItem* item = SelectedItem(tree);
        return item ? tree->indexOfTopLevelItem(item) : -1;
    }
    const QItemSelectionModel* s = list->selectionModel();
    if (!s)
        return -1;
    const QModelIndex current = s->currentIndex();
    // As in SelectedItem, the current row goes first but has to be selected; failing that, the
    // first fully selected row is used.
    if (current.isValid() && s->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const QModelIndexList rows = s->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString CellText(const QTreeView* list, int row, int column)
{
    if (!list || !list->model())
        return {};
    // A position for which the model has no valid index reads as an empty text.
    return list->model()->index(row, column).data().toString();
}

int RowCount(const QTreeView* list)
{
    return list && list->model() ? list->model()->rowCount() : 0;
}

QString SetSubItemByKey(QTreeView* list, const QString& key, const std::optional<QString>& value)
{
    if (!list || key.isEmpty())
        return {};
    const int row = SelectedRow(list);
    const int column = ColumnOfKey(list, key);
    if (row < 0 || column < 0)
        return {};
    // No value means read, while an empty text is a value and blanks the cell.
    if (!value)
        return CellText(list, row, column);
    if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
        // The item is held by pointer because a list kept sorted by text may move the row as soon
        // as its text changes, and the row number would then point elsewhere.
        QTreeWidgetItem* item = tree->topLevelItem(row);
        item->setText(column, *value);
        const ListColumn::Kind kind = kindOf(tree, column);
        // The key is read from the cell, so the text must be written first. The row is not moved
        // by its new key until the next sort.
        if (kind != ListColumn::Text)
            storeKey(item, column, kind);
    } else if (ListModel* m = ListModel::Of(list)) {
        m->SetCell(row, column, *value);
    }
    return {};
}

// The sign already includes the direction, so a caller must not reverse it again for a descending
// sort.
int CompareDateCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return compareCells(a, b, ListColumn::Date);
}

// With the numbers 5 and 12 the result is -1 in an ascending sort and 1 in a descending one.
int CompareNumberCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return compareCells(a, b, ListColumn::Number);
}

}
