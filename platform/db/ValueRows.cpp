#include "ValueRows.h"

#include "AppError.h"

#include <algorithm>

namespace tw::db {

namespace {

// A statement costs about a microsecond a value to prepare, and a rebuild runs more statements
// than a connection keeps prepared: a few thousand values a statement keep its preparing small
// beside its running, and a set of thousands of rows still takes only a few statements.
constexpr size_t kMostValues = 2048;
constexpr size_t kMostRows = 1024;
// The statement sizes a batch that is not full is made up to, each a few times the one before, so
// that few rows never run a statement written for many.
constexpr size_t kSizes[] = {8, 64, 512};

}

ValueRows::ValueRows(int width) : width_(std::max(1, width)) {}

void ValueRows::add(std::vector<Value> row)
{
    if (row.size() != size_t(width_))
        raiseError(err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                   QStringLiteral("A row of %1 values for a list of %2.").arg(row.size()).arg(width_));
    values_.insert(values_.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
}

std::vector<ValueRows::Batch> ValueRows::batches() const
{
    const size_t most = std::clamp<size_t>(kMostValues / size_t(width_), 1, kMostRows);
    std::vector<Batch> out;
    for (size_t first = 0, n = size(); first < n;) {
        Batch b;
        b.of_ = this;
        b.first_ = first;
        b.count_ = std::min(most, n - first);
        b.size_ = most;
        for (const size_t s : kSizes)
            if (s >= b.count_ && s < most) {
                b.size_ = s;
                break;
            }
        out.push_back(b);
        first += b.count_;
    }
    return out;
}

const QString& ValueRows::list(size_t rows) const
{
    QString& text = lists_[rows];
    if (text.isEmpty()) {
        text.reserve(qsizetype(rows * size_t(width_) * 3 + size_t(width_) * 10 + 32));
        text += QStringLiteral("WITH v(");
        for (int c = 1; c <= width_; ++c)
            text += (c > 1 ? QStringLiteral(", column") : QStringLiteral("column")) + QString::number(c);
        text += QStringLiteral(") AS (VALUES ");
        const QString row = u'(' + QStringLiteral("?, ").repeated(width_ - 1) + QStringLiteral("?)");
        for (size_t r = 0; r < rows; ++r) {
            if (r)
                text += QStringLiteral(", ");
            text += row;
        }
        text += QStringLiteral(") ");
    }
    return text;
}

QString ValueRows::Batch::sql(const QString& statement) const
{
    // The rows go before the statement's SELECT: the whole statement's for a query, an INSERT's
    // own, so that an INSERT is still one to whoever reads its first word.
    const qsizetype select = statement.indexOf(QLatin1String("SELECT"));
    if (select < 0)
        raiseError(err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                   QStringLiteral("A statement over a list of rows selects from them."));
    const int before = int(size_ * size_t(of_->width_));
    QString out = statement.left(select) + of_->list(size_);
    out.reserve(statement.size() + out.size() + 16);
    for (qsizetype i = select; i < statement.size(); ++i) {
        out += statement[i];
        if (statement[i] != u'?')
            continue;
        qsizetype j = i + 1;
        while (j < statement.size() && statement[j].isDigit())
            ++j;
        if (j == i + 1)
            raiseError(err::InvalidProcedureCall, QStringLiteral("Tarnwick"),
                       QStringLiteral("A statement over a list of rows numbers its own values."));
        out += QString::number(statement.mid(i + 1, j - i - 1).toInt() + before);
        i = j - 1;
    }
    return out;
}

std::vector<Value> ValueRows::Batch::values(const std::vector<Value>& own) const
{
    std::vector<Value> out;
    const size_t w = size_t(of_->width_);
    out.reserve(size_ * w + own.size());
    out.insert(out.end(), of_->values_.begin() + ptrdiff_t(first_ * w), of_->values_.begin() + ptrdiff_t((first_ + count_) * w));
    out.resize(size_ * w);   // the rows that make the batch up: Nulls
    out.insert(out.end(), own.begin(), own.end());
    return out;
}

}
