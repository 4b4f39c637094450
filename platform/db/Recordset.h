#pragma once
// A recordset read fully into memory when opened: fields by name (case-insensitive), forward and
// backward moves, and, when editable, new rows, field writes, update and cancel. Writes go back
// through the connection that made it, with bound values. A recordset made without a writer keeps
// its new rows and field writes in memory: they survive moves and are never sent, and each field's
// original value stays as loaded (Null for a new row).
#include "BlockStore.h"
#include "Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tw::db {

enum class ColumnType { Unknown, Integer, Double, Text, Boolean, Currency, DateTime, Blob };

struct ColumnInfo {
    QString name;          // as the query names it
    QString declType;      // declared type of the origin column, "" for an expression
    ColumnType type = ColumnType::Unknown;
    int definedSize = 0;   // TEXT(n) gives n; 0 means no limit
    QString table;         // origin table, "" for an expression
    QString originName;    // origin column name
    bool isKey = false;    // the origin table's integer key
};

ColumnType columnTypeOf(const QString& declType);
int definedSizeOf(const QString& declType);
// The numeric precision a column of that type reports:
// Currency 19 digits, a whole number 10, a Double 15; 0 for every other type.
int numericPrecisionOf(ColumnType type);

// What a recordset needs of its connection to write back.
class RecordsetWriter {
public:
    virtual ~RecordsetWriter() = default;
    // Reserves a new key of `table` at once; the key is never handed out again.
    virtual int64_t reserveKey(const QString& table) = 0;
    // Inserts and returns the stored row's values of `returnCols`.
    virtual std::vector<Value> insertRow(const QString& table, const std::vector<QString>& cols,
                                         const std::vector<Value>& vals, const std::vector<QString>& returnCols) = 0;
    virtual long updateRow(const QString& table, const std::vector<QString>& cols, const std::vector<Value>& vals,
                           const QString& keyCol, const Value& keyVal) = 0;
    virtual long deleteRow(const QString& table, const QString& keyCol, const Value& keyVal) = 0;
    // The statements of one update that spans several tables are stored together or not at all.
    virtual void beginWrite() {}
    virtual void endWrite(bool commit) {}
};

class Recordset;

// A handle on one column of a recordset's current row.
class Field {
public:
    Field(Recordset* rs, int col) : rs_(rs), col_(col) {}
    const QString& name() const;
    ColumnType type() const;
    int definedSize() const;
    int precision() const;   // numericPrecisionOf the column's type
    Value value() const;
    Value originalValue() const;   // as read, or as last stored by Update
    bool isNull() const { return value().isNull(); }
    QString text() const { return value().text(); }
    int64_t toLong() const { return value().toLong(); }
    bool toBool() const { return value().toBool(); }
    double toDouble() const { return value().toDouble(); }
    Currency toCurrency() const { return value().toCurrency(); }
    std::optional<QDateTime> toDate() const { return value().toDate(); }
    // Converted to the column's type: dates from date text, money from amount text, "" is Null
    // for every column that is not text. Type mismatch raises error 13.
    void setValue(const Value& v);
    int index() const { return col_; }

private:
    Recordset* rs_;
    int col_;
};

enum class EditMode { None, InProgress, Add };

class Recordset {
public:
    Recordset();   // a closed recordset, as statements return
    Recordset(std::vector<ColumnInfo> cols, bool readOnly, bool scrollable, std::weak_ptr<RecordsetWriter> writer);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Filling, by the connection that runs the query: one begin, then one append per column.
    void beginRow();
    void appendNull() { ++filling_; }
    void appendInt(int64_t v);
    void appendDouble(double v);
    void appendText(const char* utf8, int bytes);
    void appendBytes(const char* data, qsizetype bytes);
    void finishLoading();
    // Forgets every row but keeps the memory they took: a reader that holds one row at a time
    // fills the same memory again for the next.
    void dropRows();

    bool isOpen() const { return open_; }
    void close();   // an edit in progress is cancelled

    bool eof() const;
    bool bof() const;
    void moveNext();
    void movePrevious();
    void moveFirst();
    void moveLast();
    long recordCount() const;   // rows when scrollable, -1 otherwise
    long rowCount() const;      // rows, whatever the flags
    // The current row's position among the rows that pass the filter, from 1; 0 at BOF or EOF.
    long absolutePosition() const;

    // Hides the rows that fail `criteria` from the moves, the counts and absolutePosition, and moves
    // to the first row that passes; "" or "0" shows every row again. Criteria: clauses "column op
    // value" (op one of = <> < > <= >= LIKE; value a quoted text, a #date# or a number) joined by AND
    // and OR, with parentheses; text compares without regard to letter case. Malformed criteria
    // raise error 3001, an unknown column 3265.
    void setFilter(const QString& criteria);
    QString filter() const { return filter_; }   // "" when none

    int fieldCount() const { return int(cols_.size()); }
    const ColumnInfo& column(int i) const { return cols_.at(size_t(i)); }
    int indexOf(QStringView name) const;   // -1 when missing
    int indexOf(const char* name) const;   // UTF-8
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }
    Field field(int i);
    Field field(const QString& name);          // error 3265 when missing
    Field field(const char* name);
    Field operator[](const QString& name) { return field(name); }
    Field operator[](const char* name) { return field(name); }
    Value value(const QString& name) { return field(name).value(); }
    QString text(const QString& name) { return field(name).text(); }

    bool readOnly() const { return readOnly_; }
    bool keepsEditsLocal() const { return local_; }
    EditMode editMode() const { return mode_; }
    // Begins a new row with its key reserved at once (the key is never handed out again).
    void addNew();
    // Begins a new row under a key of its table reserved earlier by addNew, writing nothing: a row
    // whose store failed is begun again under the key the rows that go with it already carry.
    void addNewWithKey(int64_t reservedKey);
    void update();
    void cancelUpdate();
    void deleteCurrent();

private:
    friend class Field;
    void beginNewRow(bool reserve, int64_t key);
    void requireOpen() const;
    void requireCurrent() const;
    void requireWritable() const;
    Value cellValue(long row, int col) const;
    Value fromStorage(int col, const Value& stored) const;
    Value toStorage(int col, const Value& v) const;
    void storeCell(long row, int col, const Value& storage);
    Value storedCell(long row, int col) const;
    void skipDeletedForward();
    void skipDeletedBackward();
    void hide(long row);   // deletes a live row
    Value currentCell(long row, int col) const;   // with local edits
    void appendTagged(char tag, const char* data, size_t bytes);
    uint32_t storeTagged(char tag, const char* data, size_t bytes);   // its offset in the arena
    uint64_t cellKey(long row, int col) const { return uint64_t(row) * cols_.size() + uint64_t(col); }
    std::shared_ptr<RecordsetWriter> writerOrRaise() const;
    QString keyColumnOf(const QString& table, int* colIndex) const;

    std::vector<ColumnInfo> cols_;
    // The columns by name without regard to letter case: an open table of column indexes (-1
    // free), looked up without making a string.
    std::vector<int> byName_;
    // The names last found, by where their text lies: a row loop asks the same literal names row
    // after row. A slot is used only when its column's name is that text exactly.
    mutable std::array<std::pair<const void*, int>, 32> recentNames_{};
    Field fieldOrRaise(int i, QStringView name);
    template <typename View>
    static size_t foldedHash(View name);
    template <typename View>
    int find(View name) const;
    bool open_ = false;
    bool readOnly_ = true;
    bool scrollable_ = false;
    std::weak_ptr<RecordsetWriter> writer_;
    bool local_ = false;   // no writer: edits stay in edits_
    std::unordered_map<uint64_t, Value> edits_;   // cellKey -> value (column type), local edits only

    // Compact row store in cells_: a row as loaded is a bitmap of its cells that are not Null (one
    // word per 32 columns) followed by their offsets into an arena of tagged values; a row written
    // to since is laid out again in full, one offset per cell (kNullCell for Null), and its start
    // in rowStart_ carries kFullRow. Both grow by blocks that never move, so a large result is
    // written once and never copied.
    static constexpr uint32_t kNullCell = 0xffffffffu;
    static constexpr uint32_t kFullRow = 0x80000000u;
    using Cells = BlockStore<uint32_t, 14>;
    // Tagged values by offset; a value never spans two blocks (a large one has a block of its own).
    class Arena {
    public:
        // Room for `bytes` at a new offset; nullptr when the offsets are used up.
        char* reserve(size_t bytes, uint32_t& offset);
        const char* at(uint32_t offset) const { return blocks_[offset >> kShift].get() + (offset & kMask); }
        // Empty again; a lone block stays for the next values.
        void rewind()
        {
            if (blocks_.size() == 1)
                used_ = 0;
            else
                clear();
        }
        void clear()
        {
            blocks_.clear();
            blocks_.shrink_to_fit();
            used_ = capacity_ = 0;
        }

    private:
        static constexpr size_t kShift = 20;
        static constexpr size_t kBlock = size_t(1) << kShift;
        static constexpr size_t kMask = kBlock - 1;
        std::vector<std::unique_ptr<char[]>> blocks_;
        size_t used_ = 0;       // of the last block
        size_t capacity_ = 0;   // of the last block
    };
    Cells cells_;
    Cells rowStart_;
    Arena arena_;
    size_t bitmapWords_ = 0;   // per row as loaded
    int filling_ = 0;          // the column the next append fills
    uint32_t fillingStart_ = 0;
    // The cell's offset (kNullCell for Null), and a writable cell of a row laid out in full.
    uint32_t cellOffset(long row, int col) const;
    uint32_t& fullCell(long row, int col);
    // Per row: kDeleted and/or kFiltered; a row with neither is live.
    enum : uint8_t { kDeleted = 1, kFiltered = 2 };
    std::vector<uint8_t> hidden_;
    QString filter_;
    long rows_ = 0;
    long live_ = 0;

    long pos_ = 0;
    EditMode mode_ = EditMode::None;
    long addPrevPos_ = 0;
    std::map<int, Value> pending_;   // column -> value (column type), for the row being edited
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}
