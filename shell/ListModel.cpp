/*
 * Holds the rows of a list for a tree view and sorts them without moving their data. Cells stay
 * where AddRow() stored them, as references into the blocks of Texts, with a numeric key beside
 * each date or number cell; order_ maps a shown row to its stored row, and sorting rearranges only
 * that. A large load goes between BeginFill() and EndFill(), which wrap it in one model reset,
 * while a row added outside them is announced on its own. A sort by text is remembered and applied
 * again to later rows; a sort by value ends that.
 */
#include "ListModel.h"

#include "Currency.h"
#include "DateText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// The smallest key there is, so cells without a date come before every dated one in ascending
// order.
constexpr int64_t kNoDate = std::numeric_limits<int64_t>::min();
constexpr const char* kModelProperty = "twListModel";

}

QString ListColumn::Tag() const
{
    switch (kind) {
    case Date: return QStringLiteral("DATE");
    case Number: return QStringLiteral("NUMBER");
    case Text: break;
    }
    return {};
}

// Case and outer blanks are ignored, and an unknown or empty tag means Text, which matches the
// empty tag that Tag() gives for it.
ListColumn::Kind ListColumn::KindOfTag(const QString& tag)
{
    const QString t = tag.trimmed().toUpper();
    if (t == u"DATE")
        return Date;
    if (t == u"NUMBER")
        return Number;
    return Text;
}

// Turns a cell's text into one integer, so that sorting need not parse it again. A date becomes
// its Julian day, any time of day dropped: 01/01/2000 gives 2451545 and the next day 2451546. A
// number that cannot be parsed gives 0 and sorts among the zeros.
int64_t ListColumn::SortKey(Kind kind, const QString& text)
{
    switch (kind) {
    case Text: return 0;
    case Date: {
        if (auto d = tw::datetext::fromMdy(text))
            return d->toJulianDay();
        const QString t = text.trimmed();
        if (t.isEmpty())
            return kNoDate;
        const auto d = tw::datetext::parse(t);
        return d ? d->date().toJulianDay() : kNoDate;
    }
    case Number: {
        QStringView t = QStringView(text).trimmed();
        if (t.endsWith(u'%'))   // a share or rate shown as a percentage
            t.chop(1);
        // Money compares to the cent (and beyond), not by whole dollars.
        const auto c = tw::Currency::parse(t);
        return c ? c->raw() : 0;
    }
    }
    return 0;
}

// Appends the text to the current block and returns its place: the block's number above kShift
// bits, the offset within it below. Full blocks are not reallocated, so views of earlier texts
// stay valid until clear(). An empty text takes no space.
ListModel::TextRef ListModel::Texts::add(QStringView text)
{
    const size_t n = size_t(text.size());
    if (n == 0)
        return {};
    const bool own = n > kBlock;   // a block of its own; the next text begins a new one
    if (own || blocks_.empty() || used_ + n > capacity_) {
        // A block's number has the bits of a place that the block's size leaves.
        if (blocks_.size() >= size_t(1) << (32 - kShift) || n > std::numeric_limits<uint32_t>::max())
            throw std::length_error("the list's texts are too long");
        blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(own ? n : kBlock));
        used_ = 0;
        // With a capacity of 0 the next text cannot fit, so it starts a new block and nothing is
        // written behind the long one.
        capacity_ = own ? 0 : kBlock;
    }
    std::memcpy(blocks_.back().get() + used_, text.utf16(), n * sizeof(char16_t));
    const TextRef r{uint32_t(blocks_.size() - 1) << kShift | uint32_t(used_), uint32_t(n)};
    if (!own)
        used_ += n;
    return r;
}

void ListModel::Texts::clear()
{
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = capacity_ = 0;
}

ListModel::ListModel(ListColumns columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{
    // Only date and number columns have sort keys, packed side by side. Columns Text, Date, Text,
    // Number get the slots -1, 0, -1, 1, which makes two keys a row.
    typedSlot_.assign(columns_.size(), -1);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].kind != ListColumn::Text)
            typedSlot_[i] = typedCount_++;
}

ListModel* ListModel::Attach(QTreeView* view, ListColumns columns)
{
    if (!view)
        return nullptr;
    auto* model = new ListModel(std::move(columns), view);
    // Must be read before setModel(), since Of() only recognises a model the view is still
    // showing.
    ListModel* before = Of(view);
    QItemSelectionModel* oldSelection = view->selectionModel();
    view->setModel(model);
    // setModel() gives the view a new selection model and leaves the old one to the caller. The
    // old list model goes last, when the view no longer uses it.
    delete oldSelection;
    delete before;
    view->setProperty(kModelProperty, QVariant::fromValue<QObject*>(model));
    for (int i = 0; i < int(model->columns_.size()); ++i) {
        const int w = model->columns_[size_t(i)].width;
        // Widths can only be set once the view has the model's columns. A width of 0 hides the
        // column; a negative one keeps the view's default.
        view->setColumnHidden(i, w == 0);
        if (w > 0)
            view->setColumnWidth(i, w);
    }
    return model;
}

ListModel* ListModel::Of(const QTreeView* view)
{
    if (!view)
        return nullptr;
    auto* m = qobject_cast<ListModel*>(view->property(kModelProperty).value<QObject*>());
    // The property stays when the view is given another model, so the two are compared.
    return m && view->model() == m ? m : nullptr;
}

int ListModel::ColumnOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ListModel::BeginFill(int rowsExpected)
{
    // Calling this again during a fill starts the fill over, without opening a second reset.
    if (!filling_)
        beginResetModel();
    filling_ = true;
    texts_.clear();
    cells_.clear();
    keys_.clear();
    order_.clear();
    order_.shrink_to_fit();
    if (rowsExpected > 0)
        order_.reserve(size_t(rowsExpected));
}

void ListModel::AddRow(QStringList cells)
{
    const bool inFill = filling_;
    const int row = int(order_.size());
    if (!inFill)
        beginInsertRows(QModelIndex(), row, row);
    const size_t n = columns_.size();
    for (size_t c = 0; c < n; ++c) {
        // Missing cells become empty and surplus ones are ignored, so every stored row has exactly
        // one entry per column, as the index arithmetic requires.
        const QString text = c < size_t(cells.size()) ? std::move(cells[qsizetype(c)]) : QString();
        if (typedSlot_[c] >= 0)
            keys_.push(ListColumn::SortKey(columns_[c].kind, text));
        cells_.push(texts_.add(text));
    }
    order_.push_back(row);
    if (!inFill) {
        endInsertRows();
        // Sorting waits until the insertion is complete, because it announces a layout change of
        // its own. The new row may then move away from the end.
        if (keepSorted_)
            SortByText(keptColumn_, keptOrder_);
    }
}

void ListModel::EndFill()
{
    if (!filling_)
        return;
    // Sorted before the reset ends, so the view sees the rows only in their final order.
    if (keepSorted_)
        sortKept();
    filling_ = false;
    endResetModel();
}

void ListModel::Clear()
{
    BeginFill();
    EndFill();
}

QString ListModel::Cell(int row, int column) const
{
    return CellView(row, column).toString();
}

QStringView ListModel::CellView(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= int(columns_.size()))
        return {};
    return stored(order_[size_t(row)], column);
}

void ListModel::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= int(columns_.size()))
        return;
    const int s = order_[size_t(row)];
    // The new text is appended and the old one keeps its space until the next fill. With four
    // columns, column 1 of stored row 2 is cell 2 * 4 + 1 = 9. The row stays in place even under a
    // remembered sort.
    cells_[size_t(s) * columns_.size() + size_t(column)] = texts_.add(text);
    if (typedSlot_[size_t(column)] >= 0)
        keys_[size_t(s) * size_t(typedCount_) + size_t(typedSlot_[size_t(column)])] =
            ListColumn::SortKey(columns_[size_t(column)].kind, text);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

// Sorts order_ and moves the persistent indexes along, so selection and current row stay with
// their data. If the order goes from 0, 1, 2 to 2, 0, 1, positionOf is 1, 2, 0, and an index on
// row 2 moves to row 0. Equal rows keep the order they had.
template <class Less>
void ListModel::reorder(Less less)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> before = order_;
    std::stable_sort(order_.begin(), order_.end(), less);
    std::vector<int> positionOf(order_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        positionOf[size_t(order_[i])] = int(i);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to << index(positionOf[size_t(before[size_t(i.row())])], i.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::SortByValue(int column, bool ascending)
{
    if (column < 0 || column >= int(columns_.size()) || typedSlot_[size_t(column)] < 0)
        return;
    keepSorted_ = false;
    // Descending swaps the operands instead of reversing the result, so ties keep their order in
    // both directions.
    if (ascending)
        reorder([&](int a, int b) { return key(a, column) < key(b, column); });
    else
        reorder([&](int a, int b) { return key(b, column) < key(a, column); });
}

void ListModel::SortByText(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    keepSorted_ = true;
    keptColumn_ = column;
    keptOrder_ = order;
    // Plain case-sensitive comparison of characters: "10" comes before "9", and "Z" before "a".
    if (order == Qt::AscendingOrder)
        reorder([&](int a, int b) { return stored(a, column).compare(stored(b, column)) < 0; });
    else
        reorder([&](int a, int b) { return stored(b, column).compare(stored(a, column)) < 0; });
}

// Sends no layout signals, so it may run only inside a reset, as in EndFill().
void ListModel::sortKept()
{
    const int c = keptColumn_;
    if (c < 0 || c >= int(columns_.size()))
        return;
    if (keptOrder_ == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return stored(a, c).compare(stored(b, c)) < 0; });
    else
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return stored(b, c).compare(stored(a, c)) < 0; });
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= int(columns_.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return stored(order_[size_t(index.row())], index.column()).toString();
    case Qt::TextAlignmentRole:
        return int(columns_[size_t(index.column())].align | Qt::AlignVCenter);
    case Qt::UserRole:
        // Typed columns give their numeric sort key under this role, the others their text.
        if (typedSlot_[size_t(index.column())] >= 0)
            return qlonglong(key(order_[size_t(index.row())], index.column()));
        return stored(order_[size_t(index.row())], index.column()).toString();
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return columns_[size_t(section)].caption;
    case Qt::TextAlignmentRole: return int(columns_[size_t(section)].align | Qt::AlignVCenter);
    default: return {};
    }
}
