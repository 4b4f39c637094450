/*
 * Holds a query result in memory and lets the caller walk, filter and edit it. Loading runs
 * beginRow, then one append for each column in order, then finishLoading; cells_ keeps offsets
 * into arena_, where the tagged bytes lie. Reads go through cellOffset, storedCell and
 * fromStorage. Field writes wait in pending_ until update() sends them to the RecordsetWriter and
 * stores them in the row, while a recordset built without a writer is local and keeps them in
 * edits_. The flags in hidden_ decide which rows the cursor stops at, and live_ counts the rows
 * left visible.
 */
#include "Recordset.h"

#include "RecordsetFilter.h"

#include "AppError.h"
#include "DateText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace tw::db {

namespace {
// Marks a Null cell in place of an arena offset. Arena::reserve refuses to grow as far as this
// number, so no real offset equals it.
constexpr uint32_t kNull = std::numeric_limits<uint32_t>::max();
// The first byte of each arena entry, which tells storedCell how to read the rest: a number
// follows as its eight raw bytes, text and bytes as a four-byte length and then the content.
enum Tag : char { TagInt = 1, TagDouble = 2, TagText = 3, TagBytes = 4 };
const QString kSource = QStringLiteral("Recordset");

[[noreturn]] void raise(long number, const QString& description)
{
    raiseError(number, kSource, description);
}
}

// Goes by the words that the declared type contains, in any letter case: BIGINT is Integer,
// VARCHAR(40) is Text, DECIMAL(10,2) is Double. The first test that matches decides, so their
// order matters for a name that contains two of the words. An empty or unmatched name gives
// Unknown, whose values fromStorage hands on unconverted.
ColumnType columnTypeOf(const QString& declType)
{
    const QString t = declType.toUpper();
    if (t.isEmpty())
        return ColumnType::Unknown;
    if (t.contains(u"BOOL") || t.contains(u"BIT") || t.contains(u"YESNO"))
        return ColumnType::Boolean;
    if (t.contains(u"CURRENCY") || t.contains(u"MONEY"))
        return ColumnType::Currency;
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return ColumnType::DateTime;
    if (t.contains(u"INT") || t.contains(u"LONG") || t.contains(u"COUNTER"))
        return ColumnType::Integer;
    if (t.contains(u"CHAR") || t.contains(u"TEXT") || t.contains(u"CLOB") || t.contains(u"MEMO"))
        return ColumnType::Text;
    if (t.contains(u"REAL") || t.contains(u"DOUB") || t.contains(u"FLOA") || t.contains(u"NUMERIC")
        || t.contains(u"DECIMAL") || t.contains(u"SINGLE"))
        return ColumnType::Double;
    if (t.contains(u"BLOB"))
        return ColumnType::Blob;
    return ColumnType::Unknown;
}

// Reads the number between the first bracket and the next closing one: VARCHAR(40) gives 40. No
// brackets, a number below 1 or a pair such as (10,2), which does not read as one whole number,
// give 0.
int definedSizeOf(const QString& declType)
{
    const int open = declType.indexOf(u'(');
    const int close = declType.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int n = declType.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

int numericPrecisionOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Currency: return 19;
    case ColumnType::Integer: return 10;
    case ColumnType::Double: return 15;
    default: return 0;
    }
}

// ---- Field ----

const QString& Field::name() const { return rs_->cols_.at(size_t(col_)).name; }
ColumnType Field::type() const { return rs_->cols_.at(size_t(col_)).type; }
int Field::definedSize() const { return rs_->cols_.at(size_t(col_)).definedSize; }
int Field::precision() const { return numericPrecisionOf(rs_->cols_.at(size_t(col_)).type); }

// A Field knows its recordset and column but no row, so the same Field follows the cursor. An
// unsaved write is looked up first, in edits_ for a local recordset and in pending_ otherwise, so
// a value just set reads back before update().
Value Field::value() const
{
    rs_->requireCurrent();
    if (rs_->local_) {
        auto e = rs_->edits_.find(rs_->cellKey(rs_->pos_, col_));
        if (e != rs_->edits_.end())
            return e->second;
        return rs_->cellValue(rs_->pos_, col_);
    }
    auto it = rs_->pending_.find(col_);
    if (it != rs_->pending_.end())
        return it->second;
    return rs_->cellValue(rs_->pos_, col_);
}

// The cell as loaded or last saved, whatever has been set since. A new row that is not saved yet
// has no such value and gives Null.
Value Field::originalValue() const
{
    rs_->requireCurrent();
    if (rs_->mode_ == EditMode::Add)
        return {};
    return rs_->cellValue(rs_->pos_, col_);
}

void Field::setValue(const Value& v)
{
    rs_->requireWritable();
    rs_->requireCurrent();
    if (rs_->local_) {
        // The trip to the stored form and back gives the value that a reread would show: the text
        // " 12 " set in an Integer column reads back as the number 12. A type mismatch raises
        // before anything is kept.
        rs_->edits_[rs_->cellKey(rs_->pos_, col_)] = rs_->fromStorage(col_, rs_->toStorage(col_, v));
        return;
    }
    const ColumnInfo& c = rs_->cols_.at(size_t(col_));
    // A column without an origin table, such as a computed one, has nowhere to be written.
    if (c.table.isEmpty())
        raise(err::NotUpdatable, QStringLiteral("Field '%1' cannot be updated.").arg(c.name));
    // Converted now: a value the column cannot hold fails at the write, not at Update.
    Value conv = rs_->fromStorage(col_, rs_->toStorage(col_, v));
    rs_->pending_[col_] = conv;
    // Add mode must stay as it is, or update() would look for an existing row to change instead of
    // inserting the new one.
    if (rs_->mode_ == EditMode::None)
        rs_->mode_ = EditMode::InProgress;
}

// ---- Recordset ----

Recordset::Recordset() = default;

Recordset::Recordset(std::vector<ColumnInfo> cols, bool readOnly, bool scrollable, std::weak_ptr<RecordsetWriter> writer)
    : cols_(std::move(cols)), open_(true), readOnly_(readOnly), scrollable_(scrollable), writer_(std::move(writer))
{
    // Decided once, from the member, since the parameter has been moved from. A writer that goes
    // away later does not make the recordset local: writerOrRaise then raises.
    local_ = writer_.expired();
    // One bit for each column, in words of 32 bits: 32 columns take one word, 33 take two.
    bitmapWords_ = (cols_.size() + 31) / 32;
    // The name table is a power of two, so that a mask can replace the remainder, and at least
    // twice the number of columns: 5 columns get 16 places. At least half of it therefore stays
    // empty, which is what ends the probing loops here and in find().
    size_t spans = 8;
    while (spans < cols_.size() * 2)
        spans *= 2;
    byName_.assign(spans, -1);
    for (int i = 0; i < int(cols_.size()); ++i) {
        const QString& name = cols_[size_t(i)].name;
        for (size_t at = foldedHash(name) & (spans - 1);; at = (at + 1) & (spans - 1)) {
            const int there = byName_[at];
            if (there < 0) {
                byName_[at] = i;
                break;
            }
            if (cols_[size_t(there)].name.compare(name, Qt::CaseInsensitive) == 0)
                break;   // the first of equal names wins
        }
    }
}

Recordset::~Recordset() = default;

// Starts a compact row: a bitmap of the columns that have a value, then one offset for each of
// those only. The row (7, Null, "a") becomes the bitmap 101 in binary and two offsets. The column
// is taken from filling_, so the appends must come in column order, with Nulls counted too.
void Recordset::beginRow()
{
    // A row start has to stay below kFullRow, because that bit in rowStart_ marks a row which
    // fullCell has laid out in full.
    const size_t start = cells_.size();
    if (start >= kFullRow)
        raise(err::Overflow, QStringLiteral("Result too large."));
    fillingStart_ = uint32_t(start);
    rowStart_.push(fillingStart_);
    for (size_t w = 0; w < bitmapWords_; ++w)
        cells_.push(0);
    filling_ = 0;
    ++rows_;
    ++live_;
    hidden_.push_back(0);
}

// Hands out room for `bytes` and sets `offset` to block number times kBlock plus the place in the
// block; nullptr means that the 32-bit offsets are used up. Use the pointer before the next call,
// since the last block may move when it grows. Offsets stay good, so cells keep those and not
// pointers.
char* Recordset::Arena::reserve(size_t bytes, uint32_t& offset)
{
    if (bytes > capacity_ - used_) {
        // Doubling keeps the copying rare: a block of 1024 bytes with 1000 used that is asked for
        // 100 more becomes 2048, within the limit of kBlock. After a value with a block of its
        // own, capacity_ and used_ are 0, and a small request puts a new block in the last empty
        // place through this same branch.
        if (!blocks_.empty() && capacity_ < kBlock && used_ + bytes <= kBlock) {
            // The last block grows until it is a whole block: offsets within it stay as they are.
            const size_t grown = std::min(kBlock, std::max(capacity_ * 2, used_ + bytes));
            auto bigger = std::make_unique_for_overwrite<char[]>(grown);
            std::memcpy(bigger.get(), blocks_.back().get(), used_);
            blocks_.back() = std::move(bigger);
            capacity_ = grown;
        } else {
            // A new block, small for the first of a small result; a value larger than a block
            // gets one of its own size, and the offsets that it covers are left unused.
            const size_t spans = std::max<size_t>(1, (bytes + kBlock - 1) / kBlock);
            // Keeps each offset within 32 bits and below kNull.
            if ((blocks_.size() + spans) * kBlock > size_t(kNull) - 64)
                return nullptr;
            const size_t size = spans > 1 ? bytes : blocks_.empty() ? std::max<size_t>(bytes, 1024) : kBlock;
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            // The empty entries keep block number times kBlock true for the blocks that come after
            // a large value.
            for (size_t i = 1; i < spans; ++i)
                blocks_.push_back(nullptr);
            offset = uint32_t((blocks_.size() - spans) * kBlock);
            char* p = blocks_[blocks_.size() - spans].get();
            capacity_ = spans > 1 ? 0 : size;   // a block of its own takes nothing more
            used_ = spans > 1 ? 0 : bytes;
            return p;
        }
    }
    offset = uint32_t((blocks_.size() - 1) * kBlock + used_);
    char* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

// Writes one entry and returns its offset. The text "abc" takes 1 + 4 + 3 = 8 bytes, a number 1 +
// 8 = 9. The test of `need` against kNull also makes sure that the length fits its four bytes.
uint32_t Recordset::storeTagged(char tag, const char* data, size_t bytes)
{
    const bool sized = tag == TagText || tag == TagBytes;
    const size_t need = 1 + (sized ? sizeof(uint32_t) : 0) + bytes;
    uint32_t offset = 0;
    char* p = need < size_t(kNull) ? arena_.reserve(need, offset) : nullptr;
    if (!p)
        raise(err::Overflow, QStringLiteral("Result too large."));
    *p++ = tag;
    if (sized) {
        const uint32_t len = uint32_t(bytes);
        std::memcpy(p, &len, sizeof len);
        p += sizeof len;
    }
    if (bytes > 0)
        std::memcpy(p, data, bytes);
    return offset;
}

// Adds the next column's value to the row that beginRow opened. The bytes are stored first, so an
// overflow raises before the bitmap changes. Column 40, for example, sets bit 8 of the row's
// second word.
void Recordset::appendTagged(char tag, const char* data, size_t bytes)
{
    const uint32_t offset = storeTagged(tag, data, bytes);
    cells_[fillingStart_ + size_t(filling_) / 32] |= uint32_t(1) << (filling_ % 32);
    ++filling_;
    cells_.push(offset);
}

void Recordset::appendInt(int64_t v) { appendTagged(TagInt, reinterpret_cast<const char*>(&v), sizeof v); }

void Recordset::appendDouble(double v) { appendTagged(TagDouble, reinterpret_cast<const char*>(&v), sizeof v); }

// A negative length is stored as empty text, which still differs from Null.
void Recordset::appendText(const char* utf8, int bytes) { appendTagged(TagText, utf8, size_t(std::max(bytes, 0))); }

void Recordset::appendBytes(const char* data, qsizetype bytes) { appendTagged(TagBytes, data, size_t(std::max<qsizetype>(bytes, 0))); }

// The cursor goes to the first row; with no rows loaded that place is already EOF.
void Recordset::finishLoading()
{
    pos_ = 0;
}

// Empties the rows but leaves the recordset open with its columns and name table, so that loading
// can start again at beginRow.
void Recordset::dropRows()
{
    cells_.rewind();
    rowStart_.rewind();
    arena_.rewind();
    hidden_.clear();
    edits_.clear();
    rows_ = live_ = 0;
    pos_ = 0;
}

void Recordset::close()
{
    // An unsaved edit is dropped, not written. This has to come first: cancelUpdate needs the
    // recordset open, and for a new row it sets a flag in hidden_, which is emptied below.
    if (mode_ != EditMode::None)
        cancelUpdate();
    open_ = false;
    cells_.clear();
    rowStart_.clear();
    arena_.clear();
    hidden_.clear();
    edits_.clear();
    filter_.clear();
    rows_ = live_ = 0;
    pos_ = 0;
}

void Recordset::requireOpen() const
{
    if (!open_)
        raise(err::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // A deleted row stays under the cursor until the next move, so the hidden flag is tested as
    // well as the range.
    if (pos_ < 0 || pos_ >= rows_ || hidden_[size_t(pos_)])
        raise(err::NoCurrentRecord,
              QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                             "Requested operation requires a current record."));
}

void Recordset::requireWritable() const
{
    requireOpen();
    if (readOnly_)
        raise(err::NotUpdatable,
              QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                             "provider, or of the selected locktype."));
}

// pos_ runs from -1 (before the first row) to rows_ (after the last). With no visible row both
// eof() and bof() are true, wherever pos_ stands.
bool Recordset::eof() const { return !open_ || pos_ >= rows_ || live_ == 0; }
bool Recordset::bof() const { return !open_ || pos_ < 0 || live_ == 0; }

// Passes over filtered rows as well as deleted ones, since any flag in hidden_ counts; it stops at
// rows_ when none is left.
void Recordset::skipDeletedForward()
{
    while (pos_ < rows_ && pos_ >= 0 && hidden_[size_t(pos_)])
        ++pos_;
}

void Recordset::skipDeletedBackward()
{
    while (pos_ >= 0 && pos_ < rows_ && hidden_[size_t(pos_)])
        --pos_;
}

void Recordset::moveNext()
{
    requireOpen();
    // Leaving a row saves its pending changes, here and in the other moves. When update() raises,
    // the cursor has not moved and the changes are still pending.
    if (mode_ != EditMode::None)
        update();
    if (pos_ < rows_)
        ++pos_;
    skipDeletedForward();
}

void Recordset::movePrevious()
{
    requireOpen();
    if (mode_ != EditMode::None)
        update();
    if (pos_ >= 0)
        --pos_;
    skipDeletedBackward();
}

void Recordset::moveFirst()
{
    requireOpen();
    if (mode_ != EditMode::None)
        update();
    pos_ = 0;
    skipDeletedForward();
}

void Recordset::moveLast()
{
    requireOpen();
    if (mode_ != EditMode::None)
        update();
    pos_ = rows_ - 1;
    skipDeletedBackward();
    if (pos_ < 0)
        pos_ = rows_;   // empty: EOF and BOF
}

// A recordset that is not scrollable answers -1, as ADO does for a count it does not know;
// rowCount() gives the number of visible rows in either case.
long Recordset::recordCount() const
{
    requireOpen();
    return scrollable_ ? live_ : -1;
}

long Recordset::rowCount() const { return open_ ? live_ : 0; }

// Counts from 1 and over visible rows only: on the third row, with the second one deleted, it
// gives 2. It walks from the first row on each call, so its cost grows with the position. 0 means
// no current row.
long Recordset::absolutePosition() const
{
    if (!open_ || pos_ < 0 || pos_ >= rows_ || hidden_[size_t(pos_)])
        return 0;
    long n = 0;
    for (long r = 0; r <= pos_; ++r)
        if (!hidden_[size_t(r)])
            ++n;
    return n;
}

void Recordset::hide(long row)
{
    // live_ goes down only for a row that was still visible, so a row already filtered out or
    // deleted is not taken off twice.
    if (!hidden_[size_t(row)])
        --live_;
    hidden_[size_t(row)] |= kDeleted;
}

// Lets a filter on a local recordset see the edited values, not those that were loaded.
Value Recordset::currentCell(long row, int col) const
{
    if (local_) {
        auto e = edits_.find(cellKey(row, col));
        if (e != edits_.end())
            return e->second;
    }
    return cellValue(row, col);
}

// Tests the rows afresh on each call, so a new filter replaces the old one and does not narrow it;
// blank criteria or "0" show everything except deleted rows. A row added or changed afterwards is
// not tested until the next call. The cursor goes to the first row that passes.
void Recordset::setFilter(const QString& criteria)
{
    requireOpen();
    if (mode_ != EditMode::None)
        update();
    const QString c = criteria.trimmed();
    std::optional<RecordsetFilter> f;
    // Made before any flag changes, so criteria that raise an error here leave the visible rows as
    // they were.
    if (!c.isEmpty() && c != u"0")
        f.emplace(c, [this](const QString& name) { return indexOf(name); });
    live_ = 0;
    for (long r = 0; r < rows_; ++r) {
        uint8_t& h = hidden_[size_t(r)];
        if (h & kDeleted)
            continue;
        const bool pass = !f || f->passes([&](int col) { return currentCell(r, col); });
        h = pass ? uint8_t(0) : uint8_t(kFiltered);
        if (pass)
            ++live_;
    }
    filter_ = f ? c : QString();
    pos_ = 0;
    skipDeletedForward();
}

namespace {

// Letter case folded: plain ASCII without a table, as column names almost always are.
inline char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    return c.toCaseFolded().unicode();
}

template <typename View>
bool sameName(const QString& column, View name)
{
    // Folding keeps the length, so names of different lengths never match.
    if (column.size() != name.size())
        return false;
    auto c = column.cbegin();
    for (const QChar n : name) {
        if (n.unicode() >= 0x80 || c->unicode() >= 0x80)
            return QStringView(column).compare(name, Qt::CaseInsensitive) == 0;
        if (folded(*c) != folded(n))
            return false;
        ++c;
    }
    return true;
}

}

// Hashes the folded characters, so names that differ only in ASCII case start at the same place in
// byName_. The constructor and find() must both use it, or names that were entered would not be
// found.
template <typename View>
size_t Recordset::foldedHash(View name)
{
    size_t h = 1469598103934665603ULL;
    for (const QChar c : name)
        h = (h ^ folded(c)) * 1099511628211ULL;
    return h;
}

// Looks a column name up, first in a small cache keyed by the address of the text, which serves a
// loop that passes the same literal for row after row, then in the hash table. Even this const
// method writes to the cache, so threads that share a recordset need a lock of their own.
template <typename View>
int Recordset::find(View name) const
{
    if (byName_.empty())
        return -1;
    const void* text = name.data();
    auto& recent = recentNames_[(reinterpret_cast<uintptr_t>(text) >> 3) % recentNames_.size()];
    // The same text at the same place is the same column; another text there is looked up anew.
    if (recent.first == text && text && QStringView(cols_[size_t(recent.second)].name).compare(name) == 0)
        return recent.second;
    const size_t mask = byName_.size() - 1;
    for (size_t at = foldedHash(name) & mask;; at = (at + 1) & mask) {
        const int i = byName_[at];
        // An empty place ends the search: the constructor would have put the name there or
        // earlier.
        if (i < 0)
            return -1;
        if (sameName(cols_[size_t(i)].name, name)) {
            recent = {text, i};
            return i;
        }
    }
}

int Recordset::indexOf(QStringView name) const { return find(name); }

int Recordset::indexOf(const char* name) const
{
    // Column names are plain ASCII; any other text is read as UTF-8.
    const QLatin1StringView latin(name);
    // A Latin-1 view would take each byte of a multi-byte UTF-8 character for a character of its
    // own, so such a name is converted first. Plain ASCII needs no QString.
    for (const char c : latin)
        if (uchar(c) >= 0x80)
            return find(QStringView(QString::fromUtf8(name)));
    return find(latin);
}

Field Recordset::field(int i)
{
    requireOpen();
    if (i < 0 || i >= int(cols_.size()))
        raise(err::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                "requested name or ordinal."));
    return Field(this, i);
}

Field Recordset::fieldOrRaise(int i, QStringView name)
{
    if (i < 0)
        raiseError(err::ItemNotFound, kSource,
                   QStringLiteral("Item cannot be found in the collection corresponding to the requested name "
                                  "or ordinal. (%1)").arg(name));
    return Field(this, i);
}

Field Recordset::field(const QString& name)
{
    requireOpen();
    return fieldOrRaise(indexOf(name), name);
}

Field Recordset::field(const char* name)
{
    requireOpen();
    const int i = indexOf(name);
    // The name becomes a QString only for the error text, which spares the usual lookup an
    // allocation.
    return i >= 0 ? Field(this, i) : fieldOrRaise(i, QString::fromUtf8(name));
}

// Gives the value as the arena holds it, before the column's type is applied; update() and
// deleteCurrent() take the key value in this form. The numbers are copied out with memcpy because
// they start one byte after the tag and so are not aligned.
Value Recordset::storedCell(long row, int col) const
{
    const uint32_t off = cellOffset(row, col);
    if (off == kNull)
        return {};
    const char* p = arena_.at(off);
    switch (p[0]) {
    case TagInt: {
        int64_t v;
        std::memcpy(&v, p + 1, sizeof v);
        return Value(v);
    }
    case TagDouble: {
        double v;
        std::memcpy(&v, p + 1, sizeof v);
        return Value(v);
    }
    case TagText: {
        uint32_t len;
        std::memcpy(&len, p + 1, sizeof len);
        return Value(QString::fromUtf8(p + 1 + sizeof len, qsizetype(len)));
    }
    case TagBytes: {
        uint32_t len;
        std::memcpy(&len, p + 1, sizeof len);
        return Value(QByteArray(p + 1 + sizeof len, qsizetype(len)));
    }
    }
    return {};
}

Value Recordset::cellValue(long row, int col) const
{
    return fromStorage(col, storedCell(row, col));
}

// Stored form (Null, whole number, double or text) -> the column's value.
Value Recordset::fromStorage(int col, const Value& s) const
{
    if (s.isNull())
        return s;
    switch (cols_[size_t(col)].type) {
    case ColumnType::Unknown:
    case ColumnType::Blob:
        return s;
    case ColumnType::Integer:
        if (s.type() == Value::Type::Int)
            return s;
        return Value(s.toLong());
    case ColumnType::Double:
        return Value(s.toDouble());
    case ColumnType::Text:
        return s.type() == Value::Type::Text ? s : Value(s.text());
    case ColumnType::Boolean:
        // Any number other than 0 is True, so both 1 and -1 read as True. Text such as "yes" has
        // no number in it and needs the second test.
        return Value(s.toLong() != 0 || (s.type() == Value::Type::Text && s.toBool()));
    case ColumnType::Currency:
        // A whole number counts ten-thousandths: 125000 reads as 12.5.
        if (s.type() == Value::Type::Int)
            return Value(Currency::fromRaw(s.toLong()));
        if (s.type() == Value::Type::Double)   // written by hand in dollars: keep it readable
            return Value(Currency::fromDouble(s.toDouble()));
        return Value(Currency::parse(s.text()).value_or(Currency()));
    case ColumnType::DateTime:
        // Text that is no stored date is handed on as text, and a number as a number, so a caller
        // can meet a value that is not a date in a DateTime column.
        if (s.type() == Value::Type::Text) {
            if (auto d = datetext::fromStorage(*s.asText()))
                return Value(*d);
        }
        return s;
    }
    return s;
}

// Any value -> the stored form of the column; type mismatch raises error 13.
Value Recordset::toStorage(int col, const Value& v) const
{
    const ColumnInfo& c = cols_[size_t(col)];
    auto mismatch = [&]() -> Value {
        raiseError(err::TypeMismatch, kSource,
                   QStringLiteral("Type mismatch: '%1' cannot be stored in %2.").arg(v.text(), c.name));
    };
    if (v.isNull())
        return {};
    // Blank text empties a number, Boolean, money or date column to Null; Text, Unknown and Blob
    // columns keep it as text.
    const bool blankText = v.type() == Value::Type::Text && v.asText()->trimmed().isEmpty();
    switch (c.type) {
    case ColumnType::Unknown:
    case ColumnType::Blob:
        switch (v.type()) {
        // With no type to go by, these three take the same stored forms as in a column of their
        // own type: 1 or 0, raw ten-thousandths, date text.
        case Value::Type::Bool: return Value(int64_t(v.toBool() ? 1 : 0));
        case Value::Type::Currency: return Value(v.toCurrency().raw());
        case Value::Type::Date: return Value(datetext::storage(*v.toDate()));
        default: return v;
        }
    case ColumnType::Text:
        if (v.type() == Value::Type::Date)
            return Value(datetext::vbText(*v.toDate()));
        return Value(v.text());
    case ColumnType::Integer: {
        if (blankText)
            return {};
        // True is stored as -1 in an Integer column but as 1 in a Boolean one.
        if (v.type() == Value::Type::Bool)
            return Value(int64_t(v.toBool() ? -1 : 0));
        if (v.type() == Value::Type::Text) {
            bool ok = false;
            const QString t = v.asText()->trimmed();
            qlonglong n = t.toLongLong(&ok);
            if (ok)
                return Value(int64_t(n));
            // Text with a fraction is rounded with halves away from zero, so "2.5" is stored as 3,
            // while a Double goes through toLong, where 2.5 gives 2.
            double d = t.toDouble(&ok);
            if (!ok)
                return mismatch();
            return Value(int64_t(std::llround(d)));
        }
        if (v.type() == Value::Type::Date)
            return mismatch();
        return Value(v.toLong());
    }
    case ColumnType::Double: {
        if (blankText)
            return {};
        if (v.type() == Value::Type::Text) {
            bool ok = false;
            double d = v.asText()->trimmed().toDouble(&ok);
            if (!ok) {
                // Text that does not read as a plain number gets a second chance as money before
                // it is refused.
                if (auto cur = Currency::parse(*v.asText()))
                    return Value(cur->toDouble());
                return mismatch();
            }
            return Value(d);
        }
        if (v.type() == Value::Type::Date)
            return mismatch();
        return Value(v.toDouble());
    }
    case ColumnType::Boolean: {
        if (blankText)
            return {};
        if (v.type() == Value::Type::Text) {
            const QString t = v.asText()->trimmed();
            if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"yes", Qt::CaseInsensitive) == 0)
                return Value(int64_t(1));
            if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"no", Qt::CaseInsensitive) == 0)
                return Value(int64_t(0));
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok)
                return mismatch();
            return Value(int64_t(d != 0.0 ? 1 : 0));
        }
        if (v.type() == Value::Type::Date)
            return mismatch();
        return Value(int64_t(v.toBool() ? 1 : 0));
    }
    case ColumnType::Currency: {
        if (blankText)
            return {};
        if (v.type() == Value::Type::Text) {
            auto cur = Currency::parse(*v.asText());
            if (!cur)
                return mismatch();
            return Value(cur->raw());
        }
        if (v.type() == Value::Type::Date)
            return mismatch();
        return Value(v.toCurrency().raw());
    }
    case ColumnType::DateTime: {
        if (blankText)
            return {};
        if (v.type() == Value::Type::Date)
            return Value(datetext::storage(*v.toDate()));
        if (v.type() == Value::Type::Text) {
            auto d = datetext::parse(*v.asText());
            if (!d)
                return mismatch();
            return Value(datetext::storage(*d));
        }
        // Numbers and Booleans are refused here: only a date or text that parses as one is stored.
        return mismatch();
    }
    }
    return v;
}

// Finds a cell's arena offset, or kNull. In a full row the column is the index. In a compact row
// the place is the number of filled columns before it: with the bitmap 1011 in binary and column
// 3, the bits below are 011, so two cells come first and the offset is the third entry after the
// bitmap.
uint32_t Recordset::cellOffset(long row, int col) const
{
    const uint32_t start = rowStart_[size_t(row)];
    if (start & kFullRow)
        return cells_[size_t(start & ~kFullRow) + size_t(col)];
    const size_t word = size_t(col) / 32;
    const uint32_t bits = cells_[start + word];
    const uint32_t bit = uint32_t(1) << (col % 32);
    if (!(bits & bit))
        return kNull;
    // Its place among the row's cells that are not Null.
    size_t rank = size_t(std::popcount(bits & (bit - 1)));
    // Columns in the earlier bitmap words come before this one too, so their filled cells are
    // added.
    for (size_t w = 0; w < word; ++w)
        rank += size_t(std::popcount(cells_[start + w]));
    return cells_[start + bitmapWords_ + rank];
}

// Gives a cell that can be overwritten. A compact row has no entry for a Null, so the first write
// copies the whole row to the end of cells_ with one entry for each column, and later writes reuse
// that copy.
uint32_t& Recordset::fullCell(long row, int col)
{
    uint32_t& start = rowStart_[size_t(row)];
    if (!(start & kFullRow)) {
        // Laid out again in full at the end; the compact cells stay unused.
        const size_t at = cells_.size();
        if (at + cols_.size() >= kFullRow)
            raise(err::Overflow, QStringLiteral("Result too large."));
        for (int c = 0; c < int(cols_.size()); ++c)
            cells_.push(cellOffset(row, c));
        // Set only after the copy is complete, because cellOffset reads the old compact row
        // through this entry during the loop.
        start = uint32_t(at) | kFullRow;
    }
    return cells_[size_t(start & ~kFullRow) + size_t(col)];
}

// Puts a value, already in stored form, into a loaded row. The reference to the cell holds while
// the value is stored, since storeTagged adds to arena_ and not to cells_. If the arena is full
// the error comes before the assignment, and the cell keeps its old value.
void Recordset::storeCell(long row, int col, const Value& s)
{
    uint32_t& cell = fullCell(row, col);
    if (s.type() == Value::Type::Null) {
        cell = kNull;
        return;
    }
    // Append at the end of the arena; the old bytes stay unused.
    const QByteArray text = s.type() == Value::Type::Int || s.type() == Value::Type::Double
                                    || s.type() == Value::Type::Bytes
                                ? QByteArray()
                                : s.text().toUtf8();
    const QByteArray* bytes = s.type() == Value::Type::Bytes ? s.asBytes() : &text;
    const char tag = s.type() == Value::Type::Int      ? TagInt
                     : s.type() == Value::Type::Double ? TagDouble
                     : s.type() == Value::Type::Bytes  ? TagBytes
                                                       : TagText;
    // Declared outside the branches because `data` points at them until storeTagged has copied the
    // bytes.
    int64_t i = 0;
    double d = 0;
    const char* data = bytes->constData();
    size_t size = size_t(bytes->size());
    if (tag == TagInt) {
        i = s.toLong();
        data = reinterpret_cast<const char*>(&i);
        size = sizeof i;
    } else if (tag == TagDouble) {
        d = s.toDouble();
        data = reinterpret_cast<const char*>(&d);
        size = sizeof d;
    }
    cell = storeTagged(tag, data, size);
}

// The shared pointer keeps the writer alive for the length of the call; a writer that has ended
// since the recordset was made raises an error.
std::shared_ptr<RecordsetWriter> Recordset::writerOrRaise() const
{
    auto w = writer_.lock();
    if (!w)
        raiseObjectNotSet(kSource);
    return w;
}

// Finds the column of this result that holds the table's key and returns its name in the table.
// When the query did not select the key the index is -1, and callers test that before they write.
QString Recordset::keyColumnOf(const QString& table, int* colIndex) const
{
    for (int i = 0; i < int(cols_.size()); ++i) {
        const ColumnInfo& c = cols_[size_t(i)];
        if (c.isKey && c.table.compare(table, Qt::CaseInsensitive) == 0) {
            if (colIndex)
                *colIndex = i;
            return c.originName;
        }
    }
    if (colIndex)
        *colIndex = -1;
    return {};
}

void Recordset::addNew() { beginNewRow(true, 0); }

void Recordset::addNewWithKey(int64_t reservedKey) { beginNewRow(false, reservedKey); }

void Recordset::beginNewRow(bool reserve, int64_t key)
{
    requireWritable();
    // A local row exists at once, all Null, and no edit mode begins, so cancelUpdate() does not
    // take it back; deleteCurrent() does.
    if (local_) {
        beginRow();
        for (size_t i = 0; i < cols_.size(); ++i)
            appendNull();
        pos_ = rows_ - 1;
        return;
    }
    if (mode_ != EditMode::None)
        update();
    // The new row belongs to the table of the first updatable column.
    QString table;
    for (const ColumnInfo& c : cols_) {
        if (!c.table.isEmpty()) {
            table = c.table;
            break;
        }
    }
    if (table.isEmpty())
        raise(err::NotUpdatable, QStringLiteral("The recordset has no table to add rows to."));
    int keyIdx = -1;
    keyColumnOf(table, &keyIdx);
    // The writer and the key are fetched before the row is added, so a failure in either leaves
    // the rows and the cursor as they were.
    auto w = writerOrRaise();
    if (keyIdx >= 0 && reserve)
        key = w->reserveKey(table);

    // Kept for cancelUpdate(), which returns the cursor to this place.
    addPrevPos_ = pos_;
    beginRow();
    for (size_t i = 0; i < cols_.size(); ++i)
        appendNull();
    pos_ = rows_ - 1;
    mode_ = EditMode::Add;
    pending_.clear();
    if (keyIdx >= 0)
        pending_[keyIdx] = Value(key);
}

// Writes the pending changes, as one insert for a new row or as one update for each origin table
// of an existing row. If the writer raises, pending_ and mode_ are left alone, so the caller can
// correct a value and try again or call cancelUpdate(). Nothing pending, or a local recordset,
// means nothing to do.
void Recordset::update()
{
    requireOpen();
    if (mode_ == EditMode::None || local_)
        return;
    auto w = writerOrRaise();
    if (mode_ == EditMode::Add) {
        const QString table = [&] {
            for (const ColumnInfo& c : cols_)
                if (!c.table.isEmpty())
                    return c.table;
            return QString();
        }();
        std::vector<QString> names;
        std::vector<Value> vals;
        for (const auto& [col, v] : pending_) {
            const ColumnInfo& c = cols_[size_t(col)];
            if (c.table.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            names.push_back(c.originName);
            vals.push_back(toStorage(col, v));
        }
        // The writer is asked for every selected column of the table, not only those that were
        // set, so the row also shows values that the database filled in.
        std::vector<QString> ret;
        std::vector<int> retCols;
        for (int i = 0; i < int(cols_.size()); ++i) {
            if (cols_[size_t(i)].table.compare(table, Qt::CaseInsensitive) == 0) {
                ret.push_back(cols_[size_t(i)].originName);
                retCols.push_back(i);
            }
        }
        std::vector<Value> stored = w->insertRow(table, names, vals, ret);
        for (size_t k = 0; k < retCols.size() && k < stored.size(); ++k)
            storeCell(pos_, retCols[k], stored[k]);
        for (const auto& [col, v] : pending_)   // columns of other tables keep what was written
            if (cols_[size_t(col)].table.compare(table, Qt::CaseInsensitive) != 0)
                storeCell(pos_, col, toStorage(col, v));
        pending_.clear();
        mode_ = EditMode::None;
        return;
    }
    // An existing row: one UPDATE per origin table, keyed by the value as read.
    std::map<QString, std::vector<int>> byTable;
    // Grouped under the lower-case name, so a table spelled in two ways still gets a single
    // update.
    for (const auto& [col, v] : pending_)
        byTable[cols_[size_t(col)].table.toLower()].push_back(col);
    // Changes to two or more tables are bracketed by beginWrite and endWrite; a failure in one
    // reaches endWrite(false) before the error goes on to the caller.
    const bool several = byTable.size() > 1;
    if (several)
        w->beginWrite();
    try {
        for (const auto& [tableLower, colsOfTable] : byTable) {
            const QString table = cols_[size_t(colsOfTable.front())].table;
            int keyIdx = -1;
            const QString keyCol = keyColumnOf(table, &keyIdx);
            if (keyIdx < 0)
                raise(err::NotUpdatable,
                      QStringLiteral("Insufficient key column information for updating or refreshing (%1).").arg(table));
            std::vector<QString> names;
            std::vector<Value> vals;
            for (int col : colsOfTable) {
                names.push_back(cols_[size_t(col)].originName);
                vals.push_back(toStorage(col, pending_[col]));
            }
            // The key as last stored, not the pending one: if the key itself is being changed, the
            // row is still found under its old value.
            const Value keyVal = storedCell(pos_, keyIdx);
            if (w->updateRow(table, names, vals, keyCol, keyVal) == 0)
                raise(err::RowNotFound,
                      QStringLiteral("Row cannot be located for updating. Some values may have been changed since it "
                                     "was last read."));
        }
        if (several)
            w->endWrite(true);
    } catch (...) {
        if (several)
            w->endWrite(false);
        throw;
    }
    // The cells change only after every table has been written, so after a failure originalValue()
    // still gives the old values.
    for (const auto& [col, v] : pending_)
        storeCell(pos_, col, toStorage(col, v));
    pending_.clear();
    mode_ = EditMode::None;
}

// Forgets the pending changes of the current row. Edits of a local recordset are not pending and
// stay.
void Recordset::cancelUpdate()
{
    requireOpen();
    if (mode_ == EditMode::Add) {
        // Drop the pending row; its reserved key is not handed out again.
        hide(pos_);
        // The dropped row keeps its place in the arrays, marked as deleted, so a later setFilter()
        // does not bring it back.
        pos_ = addPrevPos_;
    }
    pending_.clear();
    mode_ = EditMode::None;
}

void Recordset::deleteCurrent()
{
    requireWritable();
    requireCurrent();
    if (local_) {
        hide(pos_);
        return;
    }
    // A new row that was never saved is not in the database, so dropping it is enough.
    if (mode_ == EditMode::Add) {
        cancelUpdate();
        return;
    }
    // Without this the next move would call update() for a row that is gone.
    pending_.clear();
    mode_ = EditMode::None;
    // Delete from the table of the first updatable column, by its key.
    QString table;
    for (const ColumnInfo& c : cols_)
        if (!c.table.isEmpty()) {
            table = c.table;
            break;
        }
    int keyIdx = -1;
    const QString keyCol = keyColumnOf(table, &keyIdx);
    if (keyIdx < 0)
        raise(err::NotUpdatable, QStringLiteral("Insufficient key column information for deleting."));
    // The row is hidden only after the writer has deleted it, so an error leaves it visible. The
    // cursor stays on the hidden row: reading a field raises until the next move.
    writerOrRaise()->deleteRow(table, keyCol, storedCell(pos_, keyIdx));
    hide(pos_);
}

}
