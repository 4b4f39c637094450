#pragma once
// Readable values in test failures.
#include "Value.h"

#include <ostream>

namespace tw {
inline void PrintTo(const Value& v, std::ostream* os)
{
    static const char* names[] = {"Null", "Bool", "Int", "Double", "Currency", "Date", "Text"};
    *os << names[int(v.type())] << "(" << v.text().toStdString() << ")";
}
}
