#include "ExportRecord.h"

#include "AppError.h"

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

ExportRecord::ExportRecord(const ExportRecordKind& kind) : kind_(&kind), spans_(std::strlen(kind.fieldTypes))
{
    // A field holds a few bytes on average (a receipt of 60 fields writes about 200): room for
    // four each, so a report of 150,000 records does not ask for three times what it fills.
    buffer_.reserve(qsizetype(spans_.size()) * 4);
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

ExportRecord::Span& ExportRecord::claim(int position, ExportFieldType type)
{
    checkPosition(position);
    if (typeOf(kind_->fieldTypes[position - 1]) != type)
        mismatch(position, type);
    Span& s = spans_[size_t(position - 1)];
    s.start = int32_t(buffer_.size());
    s.size = 0;
    return s;
}

void ExportRecord::put(int position, ExportFieldType type, const char* data, qsizetype size)
{
    Span& s = claim(position, type);
    buffer_.append(data, size);
    s.size = int32_t(size);
}

void ExportRecord::AppendText(QByteArray& out, QStringView text)
{
    // Encoded straight into the buffer, as most texts hold no double quote; one that does is
    // written again with its quotes doubled (a double quote is one byte in UTF-8 and never part
    // of another character's bytes).
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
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
    Span& s = claim(position, ExportFieldType::Text);
    AppendText(buffer_, value);
    s.size = int32_t(buffer_.size() - s.start);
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
    return spans_[size_t(position - 1)].start >= 0;
}

QByteArray ExportRecord::Field(int position) const
{
    checkPosition(position);
    const Span& s = spans_[size_t(position - 1)];
    return s.start < 0 ? QByteArray() : buffer_.mid(s.start, s.size);   // a written field is never empty
}

std::vector<int> ExportRecord::WriteOrder() const
{
    std::vector<int> order;
    for (int i = 0; i < FieldCount(); ++i)
        if (spans_[size_t(i)].start >= 0)
            order.push_back(i + 1);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return spans_[size_t(a - 1)].start < spans_[size_t(b - 1)].start; });
    return order;
}

void ExportRecord::AppendLine(QByteArray& out) const
{
    // One resize and plain copies: the file is written a line at a time, and a line is mostly commas.
    const qsizetype tagSize = qsizetype(std::strlen(kind_->tag));
    qsizetype size = 1 + tagSize + qsizetype(spans_.size()) + 2;
    for (const Span& s : spans_)
        size += s.start >= 0 ? s.size : 0;
    const qsizetype at = out.size();
    out.resize(at + size);
    char* p = out.data() + at;
    *p++ = '~';
    std::memcpy(p, kind_->tag, size_t(tagSize));
    p += tagSize;
    const char* fields = buffer_.constData();
    for (const Span& s : spans_) {
        *p++ = ',';
        if (s.start >= 0) {
            std::memcpy(p, fields + s.start, size_t(s.size));
            p += s.size;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
}
