#pragma once
// A database or form value: Null, Boolean, whole number, Double, Currency, date, text or bytes.
#include "Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

namespace tw {

class Value {
public:
    enum class Type { Null, Bool, Int, Double, Currency, Date, Text, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(Currency c) : v_(c) {}
    Value(const QDateTime& d) : v_(d) {}
    Value(const QString& s) : v_(s) {}
    Value(QString&& s) : v_(std::move(s)) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(QStringView s) : v_(s.toString()) {}
    Value(const QByteArray& b) : v_(b) {}   // a byte array, kept byte for byte

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    // VB-style conversions. text(): Null gives "", Boolean "True"/"False", a date its VB text,
    // Currency its plain decimal, bytes their UTF-8 text. Numeric conversions of unreadable text give 0 / nullopt.
    QString text() const;
    bool toBool() const;
    int64_t toLong() const;
    double toDouble() const;
    Currency toCurrency() const;
    std::optional<QDateTime> toDate() const;

    const QString* asText() const { return std::get_if<QString>(&v_); }
    const QByteArray* asBytes() const { return std::get_if<QByteArray>(&v_); }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, int64_t, double, Currency, QDateTime, QString, QByteArray> v_;
};

}
