#include "modLvwAPI.h"

#include "Currency.h"
#include "DateText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace modLvwAPI {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr const char* kOrderProperty = "twListSortOrder";

// The sort that runs: its direction (true = ascending) and column.
bool gAscending = true;
int gColumn = 0;

Qt::SortOrder listOrder(const QTreeWidget* list)
{
    const QVariant v = list->property(kOrderProperty);
    return v.isValid() ? Qt::SortOrder(v.toInt()) : Qt::AscendingOrder;
}

std::optional<QDate> dateOf(const QTreeWidgetItem* item)
{
    const QString t = item->text(gColumn).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto d = tw::datetext::parse(t);
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

// The exact amount: money compares to the cent, not by whole dollars.
tw::Currency numberOf(const QTreeWidgetItem* item)
{
    QString t = item->text(gColumn).trimmed();
    if (t.endsWith(u'%'))   // a share or rate shown as a percentage
        t.chop(1);
    const auto c = tw::Currency::parse(t);
    return c ? *c : tw::Currency();
}

template <class T>
int ordered(const T& a, const T& b)
{
    const int c = a < b ? -1 : (b < a ? 1 : 0);
    return gAscending ? c : -c;
}

void sortByValue(QTreeWidget* list, int (*compare)(const QTreeWidgetItem*, const QTreeWidgetItem*))
{
    // The rows come out and go back in; their selection and the current row are the same after.
    const QSignalBlocker blockList(list);
    const QSignalBlocker blockSelection(list->selectionModel());
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    QTreeWidgetItem* current = list->currentItem();
    QList<QTreeWidgetItem*> rows = list->invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(),
                     [compare](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return compare(a, b) < 0; });
    list->addTopLevelItems(rows);
    for (QTreeWidgetItem* i : selected)
        i->setSelected(true);
    if (current)
        list->setCurrentItem(current, list->currentColumn() < 0 ? 0 : list->currentColumn(),
                             QItemSelectionModel::NoUpdate);
}

}

void PrepareListView(QTreeWidget* list)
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
    list->setProperty(kOrderProperty, int(Qt::AscendingOrder));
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
    list->headerItem()->setData(column, kKeyRole, key);
    list->headerItem()->setData(column, kTagRole, tag);
}

QString ColumnKey(const QTreeWidget* list, int column)
{
    if (!list || column < 0 || column >= list->columnCount())
        return {};
    return list->headerItem()->data(column, kKeyRole).toString();
}

QString ColumnTag(const QTreeWidget* list, int column)
{
    if (!list || column < 0 || column >= list->columnCount())
        return {};
    return list->headerItem()->data(column, kTagRole).toString();
}

int ColumnOfKey(const QTreeWidget* list, const QString& key)
{
    if (!list || key.isEmpty())
        return -1;
    for (int c = 0; c < list->columnCount(); ++c)
        if (ColumnKey(list, c).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool SortListViewByColumn(QTreeWidget* list, int column, bool sortFlag)
{
    if (!list || column < 0 || column >= list->columnCount())
        return !sortFlag;
    gAscending = !sortFlag;
    gColumn = column;
    const Qt::SortOrder order = listOrder(list) == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    list->setProperty(kOrderProperty, int(order));
    const QString tag = ColumnTag(list, column).trimmed().toUpper();
    QHeaderView* header = list->header();
    // Turning Qt's sorting off also makes the headers unclickable; they stay clickable here.
    list->setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    if (tag == u"DATE" || tag == u"NUMBER") {
        header->setSortIndicator(column, gAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        sortByValue(list, tag == u"DATE" ? &CompareDateCells : &CompareNumberCells);
    } else {
        header->setSortIndicator(column, order);
        list->setSortingEnabled(true);   // sorts by the indicator and keeps the list sorted
    }
    return !sortFlag;
}

void SetListItemState(QTreeWidget* list, long position)
{
    if (!list)
        return;
    if (position >= 0)
        if (QTreeWidgetItem* item = list->topLevelItem(int(position)))
            item->setSelected(false);
    list->clearSelection();   // whichever row was chosen, none is left
    if (list->selectionModel())
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

QTreeWidgetItem* SelectedItem(const QTreeWidget* list)
{
    if (!list)
        return nullptr;
    QTreeWidgetItem* current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QString SetSubItemByKey(QTreeWidget* list, const QString& key, const std::optional<QString>& value)
{
    if (!list || key.isEmpty())
        return {};
    QTreeWidgetItem* item = SelectedItem(list);
    const int column = ColumnOfKey(list, key);
    if (!item || column < 0)
        return {};
    if (value) {
        item->setText(column, *value);
        return {};
    }
    return item->text(column);
}

int CompareDateCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return ordered(dateOf(a), dateOf(b));
}

int CompareNumberCells(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    return ordered(numberOf(a), numberOf(b));
}

}
