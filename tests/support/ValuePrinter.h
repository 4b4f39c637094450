/*
 * Gives googletest its PrintTo overloads, which it finds by argument-dependent lookup, so each
 * sits in its type's own namespace.
 */
#pragma once
// Readable values in test failures.
#include "Value.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "[" << l.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace tw {
inline void PrintTo(const Value& v, std::ostream* os)
{
    // Indexed by the type's number, so the order must follow Value::Type.
    static const char* names[] = {"Null", "Bool", "Int", "Double", "Currency", "Date", "Text", "Bytes"};
    *os << names[int(v.type())] << "(" << v.text().toStdString() << ")";
}
}
