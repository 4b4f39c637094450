#include "ExportRecord.h"

#include "AppError.h"
#include "OneLine.h"

#include <QLocale>
#include <QStringEncoder>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

ExportFieldType typeOf(char letter)
{
    switch (letter) {
    case 'A': return ExportFieldType::Amount;
    case 'S': return ExportFieldType::Integer16;
    case 'L': return ExportFieldType::Integer32;
    case 'D': return ExportFieldType::Double;
    case 'B': return ExportFieldType::YesNo;
    default: return ExportFieldType::Text;
    }
}

const char* nameOf(ExportFieldType t)
{
    switch (t) {
    case ExportFieldType::Text: return "a text";
    case ExportFieldType::Amount: return "an amount";
    case ExportFieldType::Integer16: return "a 16-bit integer";
    case ExportFieldType::Integer32: return "a 32-bit integer";
    case ExportFieldType::Double: return "a double";
    case ExportFieldType::YesNo: return "a yes/no value";
    }
    return "a field";
}

}

ExportRecord::ExportRecord(const ExportRecordKind& kind) : kind_(&kind), count_(int(std::strlen(kind.fieldTypes)))
{
    // A field holds a few bytes on average (a receipt of 37 fields writes about 200): room for
    // four each beside the places, so a report of 150,000 records does not ask for three times
    // what it fills.
    buffer_.reserve(qsizetype(count_) * qsizetype(sizeof(Span) + 4));
    buffer_.resize(qsizetype(count_) * qsizetype(sizeof(Span)));
    for (int i = 0; i < count_; ++i)
        setSpan(i, Span{});
}

ExportRecord::Span ExportRecord::span(int index) const
{
    Span s;
    std::memcpy(&s, buffer_.constData() + size_t(index) * sizeof(Span), sizeof(Span));
    return s;
}

void ExportRecord::setSpan(int index, Span s)
{
    std::memcpy(buffer_.data() + size_t(index) * sizeof(Span), &s, sizeof(Span));
}

void ExportRecord::Rehome(char* place)
{
    std::memcpy(place, buffer_.constData(), size_t(buffer_.size()));
    buffer_ = QByteArray::fromRawData(place, buffer_.size());
}

ExportFieldType ExportRecord::FieldType(int position) const
{
    checkPosition(position);
    return typeOf(kind_->fieldTypes[position - 1]);
}

void ExportRecord::outOfRange(int position) const
{
    const QString source = QString::fromLatin1(kind_->className);
    tw::raiseError(9, source, QStringLiteral("Subscript out of range: %1 has no field %2.").arg(source).arg(position));
}

void ExportRecord::mismatch(int position, ExportFieldType type) const
{
    const QString source = QString::fromLatin1(kind_->className);
    const ExportFieldType own = typeOf(kind_->fieldTypes[position - 1]);
    tw::raiseError(tw::err::TypeMismatch, source,
                   QStringLiteral("Type mismatch: field %1 of %2 is %3, not %4.")
                       .arg(position)
                       .arg(source, QLatin1StringView(nameOf(own)), QLatin1StringView(nameOf(type))));
}

int32_t ExportRecord::claim(int position, ExportFieldType type)
{
    checkPosition(position);
    if (typeOf(kind_->fieldTypes[position - 1]) != type)
        mismatch(position, type);
    return int32_t(buffer_.size());
}

void ExportRecord::put(int position, ExportFieldType type, const char* data, qsizetype size)
{
    const int32_t start = claim(position, type);
    buffer_.append(data, size);
    setSpan(position - 1, {start, int32_t(size)});
}

void ExportRecord::AppendText(QByteArray& out, QStringView text)
{
    // A reader may take the file line by line: a line break goes as the printed page shows it.
    if (tw::oneline::hasBreak(text)) {
        AppendText(out, tw::oneline::of(text));
        return;
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // A short text is encoded on the stack first, so the buffer grows by what it takes, not by the
    // most UTF-8 could need (three bytes a character).
    constexpr qsizetype kShort = 256;
    if (text.size() <= kShort) {
        char encoded[kShort * 3];
        const qsizetype bytes = utf8.appendToBuffer(encoded, text) - encoded;
        if (!std::memchr(encoded, '"', size_t(bytes))) {
            const qsizetype at = out.size();
            out.resize(at + bytes + 2);
            char* p = out.data() + at;
            *p++ = '"';
            std::memcpy(p, encoded, size_t(bytes));
            p[bytes] = '"';
            return;
        }
    }
    // Encoded straight into the buffer, as most texts hold no double quote; one that does is
    // written again with its quotes doubled (a double quote is one byte in UTF-8 and never part
    // of another character's bytes).
    const qsizetype at = out.size();
    out.resize(at + 2 + utf8.requiredSpace(text.size()));
    char* const first = out.data() + at + 1;
    char* p = utf8.appendToBuffer(first, text);
    const qsizetype bytes = p - first;
    if (std::memchr(first, '"', size_t(bytes))) {
        const QByteArray plain(first, bytes);
        out.resize(at);
        out.append('"');
        for (const char c : plain) {
            out.append(c);
            if (c == '"')
                out.append('"');
        }
        out.append('"');
        return;
    }
    first[-1] = '"';
    *p++ = '"';
    out.resize(p - out.constData());
}

void ExportRecord::setText(int position, QStringView value)
{
    const int32_t start = claim(position, ExportFieldType::Text);
    AppendText(buffer_, value);
    setSpan(position - 1, {start, int32_t(buffer_.size() - start)});
}

void ExportRecord::setAmount(int position, tw::Currency value)
{
    // Whole dollars, a point and four decimals; the magnitude as unsigned, so the lowest amount works too.
    const int64_t raw = value.raw();
    const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%s%llu.%04llu", raw < 0 ? "-" : "",
                                static_cast<unsigned long long>(a / uint64_t(tw::Currency::kScale)),
                                static_cast<unsigned long long>(a % uint64_t(tw::Currency::kScale)));
    put(position, ExportFieldType::Amount, text, n);
}

void ExportRecord::setInteger(int position, int64_t value)
{
    checkPosition(position);
    const ExportFieldType own = typeOf(kind_->fieldTypes[position - 1]);
    const ExportFieldType type = own == ExportFieldType::Integer16 ? own : ExportFieldType::Integer32;
    const bool fits = type == ExportFieldType::Integer16
                          ? value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()
                          : value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    if (own == type && !fits) {
        const QString source = QString::fromLatin1(kind_->className);
        tw::raiseError(tw::err::Overflow, source,
                       QStringLiteral("Overflow: %1 does not fit field %2 of %3, %4.")
                           .arg(value)
                           .arg(position)
                           .arg(source, QLatin1StringView(nameOf(own))));
    }
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    put(position, type, text, n);
}

void ExportRecord::setDouble(int position, double value)
{
    if (!std::isfinite(value)) {
        const QString source = QString::fromLatin1(kind_->className);
        tw::raiseError(tw::err::Overflow, source,
                       QStringLiteral("Overflow: field %1 of %2 takes only finite numbers.").arg(position).arg(source));
    }
    // The shortest decimal that reads back as the same number; QString::number knows no locale.
    const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    put(position, ExportFieldType::Double, text.constData(), text.size());
}

void ExportRecord::setYesNo(int position, bool value)
{
    put(position, ExportFieldType::YesNo, value ? "-1" : "0", value ? 2 : 1);
}

bool ExportRecord::IsWritten(int position) const
{
    checkPosition(position);
    return span(position - 1).start >= 0;
}

QByteArray ExportRecord::Field(int position) const
{
    checkPosition(position);
    const Span s = span(position - 1);
    return s.start < 0 ? QByteArray() : QByteArray(buffer_.constData() + s.start, s.size);   // a written field is never empty
}

std::vector<int> ExportRecord::WriteOrder() const
{
    std::vector<int> order;
    for (int i = 0; i < FieldCount(); ++i)
        if (span(i).start >= 0)
            order.push_back(i + 1);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return span(a - 1).start < span(b - 1).start; });
    return order;
}

void ExportRecord::AppendLine(QByteArray& out) const
{
    // One resize and plain copies: the file is written a line at a time, and a line is mostly commas.
    const qsizetype tagSize = qsizetype(std::strlen(kind_->tag));
    qsizetype size = 1 + tagSize + qsizetype(count_) + 2;
    for (int i = 0; i < count_; ++i)
        size += std::max(span(i).size, int32_t(0));
    const qsizetype at = out.size();
    out.resize(at + size);
    char* p = out.data() + at;
    *p++ = '~';
    std::memcpy(p, kind_->tag, size_t(tagSize));
    p += tagSize;
    const char* fields = buffer_.constData();
    for (int i = 0; i < count_; ++i) {
        const Span s = span(i);
        *p++ = ',';
        if (s.start >= 0) {
            std::memcpy(p, fields + s.start, size_t(s.size));
            p += s.size;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
}
