#pragma once
// The rows of a report-style list that can grow large — the main window's report list, and the
// transaction, item and link lists — as a table model shown in a QTreeView.
//
// One column table drives both the header and the fill: each column has a key ("SDt"), a caption
// ("Start Date"), a width (0 hides it: the row's IDs that the window reads live in such columns)
// and a kind (text, or the list tags "DATE" and "NUMBER"). Every row keeps, beside its texts, a
// typed sort key of each DATE and NUMBER column, computed once when the row is added, so that a
// sort compares keys and never reads a text again: 100,000 rows sort in milliseconds.
//
//     const ListColumns columns{
//         {"UID", "UID", 0},                                           // hidden: the row's key
//         {"Num", "#", 33, ListColumn::Number, Qt::AlignHCenter},
//         {"Name", "Name", 200},
//         {"TDt", "Date", 80, ListColumn::Date, Qt::AlignRight},
//         {"Amt", "Amount", 90, ListColumn::Number, Qt::AlignRight}};
//     modLvwAPI::SetColumns(ui->lvwReceipts, columns);     // attaches a ListModel to the view
//     ListModel* m = ListModel::Of(ui->lvwReceipts);
//     m->BeginFill();
//     for (each row read)
//         m->AddRow({id, QString::number(n), name, date, amount});
//     m->EndFill();
//     modLvwAPI::SetListItemState(ui->lvwReceipts, -1);     // no row is left selected
//     connect(ui->lvwReceipts->header(), &QHeaderView::sectionClicked, this, [this](int c) {
//         mbSort = modLvwAPI::SortListViewByColumn(ui->lvwReceipts, c, mbSort); });
//     ... modLvwAPI::SetSubItemByKey(ui->lvwReceipts, "UID") reads the selected row's key.
//
// The list behaves as the short QTreeWidget lists do (modLvwAPI): value sorts of DATE and NUMBER
// columns in the direction the window's sort flag gives, text sorts in the list's own order, which
// every click reverses; after a text sort the list stays sorted as it is filled again, after a
// value sort rows come in the order they are added. Sorts are stable and keep the selected row.
//
// The texts of all cells stand one after another in blocks of memory that never move, each cell
// a place and a length: a list of 100,000 rows costs its characters and eight bytes a cell, and
// is dropped in a few frees.
#include "BlockStore.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QTreeView;

struct ListColumn {
    enum Kind { Text, Date, Number };

    QString key;
    QString caption;
    int width = -1;   // pixels; 0 hides the column; below 0 leaves the view's default
    Kind kind = Text;
    Qt::Alignment align = Qt::AlignLeft;

    // "DATE", "NUMBER" or "" (the list tags; a tag's letter case does not count).
    QString Tag() const;
    static Kind KindOfTag(const QString& tag);
    // The sort key of a cell of this kind: a date's day number (an empty or unreadable cell the
    // earliest), an amount or number in ten-thousandths (an empty or unreadable cell 0, a trailing
    // "%" ignored). Text has no key: it sorts by itself.
    static int64_t SortKey(Kind kind, const QString& text);
};
using ListColumns = std::vector<ListColumn>;

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(ListColumns columns, QObject* parent = nullptr);

    // Puts a new model of these columns on the view (replacing one that is there), with the columns'
    // widths and hidden columns. modLvwAPI::SetColumns does this and sets the view up as a
    // report-style list (whole-row single selection, clickable headers, uniform rows).
    static ListModel* Attach(QTreeView* view, ListColumns columns);
    // The model Attach put on the view, or nullptr.
    static ListModel* Of(const QTreeView* view);

    const ListColumns& Columns() const { return columns_; }
    // The position of the column with that key (letter case ignored); -1 when none.
    int ColumnOfKey(const QString& key) const;

    // Filling: BeginFill drops every row (and makes room for the rows expected, when the caller
    // knows them), AddRow appends one (cells in column order; missing cells are empty), EndFill
    // shows them (sorted again when the list keeps itself sorted).
    void BeginFill(int rowsExpected = 0);
    void AddRow(QStringList cells);
    void EndFill();
    void Clear();

    int RowCount() const { return int(order_.size()); }
    // Cells by the row's position in the list as shown.
    QString Cell(int row, int column) const;
    // The same without a copy, valid until the list is filled or a cell is set again.
    QStringView CellView(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

    // Stable sorts; the selected row stays selected.
    void SortByValue(int column, bool ascending);            // DATE and NUMBER columns, by key
    void SortByText(int column, Qt::SortOrder order);        // any column, by its text; then kept sorted
    bool KeepsSorted() const { return keepSorted_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Where a cell's text stands: its block (the high bits) and place in it, and its length.
    struct TextRef {
        uint32_t at = 0;
        uint32_t size = 0;
    };
    // The texts, in blocks that never move (a text longer than a block has one of its own).
    class Texts {
    public:
        TextRef add(QStringView text);
        QStringView view(const TextRef& r) const
        {
            return r.size == 0 ? QStringView()
                               : QStringView(blocks_[r.at >> kShift].get() + (r.at & (kBlock - 1)), qsizetype(r.size));
        }
        void clear();

    private:
        static constexpr unsigned kShift = 19;
        static constexpr size_t kBlock = size_t(1) << kShift;   // characters: 1 MB
        std::vector<std::unique_ptr<char16_t[]>> blocks_;
        size_t used_ = 0;       // of the last block
        size_t capacity_ = 0;   // of the last block
    };

    QStringView stored(int storedRow, int column) const
    {
        return texts_.view(cells_[size_t(storedRow) * columns_.size() + size_t(column)]);
    }
    int64_t key(int storedRow, int column) const
    {
        return keys_[size_t(storedRow) * size_t(typedCount_) + size_t(typedSlot_[size_t(column)])];
    }
    template <class Less>
    void reorder(Less less);
    void sortKept();

    ListColumns columns_;
    std::vector<int> typedSlot_;   // per column: its place among the keys of a row, -1 for text
    int typedCount_ = 0;
    Texts texts_;
    tw::BlockStore<TextRef> cells_;   // row after row, in the order added
    tw::BlockStore<int64_t> keys_;    // row after row: the keys of the typed columns
    std::vector<int> order_;       // position in the list -> row as added
    bool filling_ = false;
    bool keepSorted_ = false;
    int keptColumn_ = 0;
    Qt::SortOrder keptOrder_ = Qt::AscendingOrder;
};
