#pragma once
// A money column of the books or the print tables as Currency: read as the column it is, or, from
// an expression over one (a sum, a choice between two), as the ten-thousandths the books store.
#include "Currency.h"
#include "Value.h"

namespace twtest {

inline tw::Currency storedMoney(const tw::Value& v)
{
    switch (v.type()) {
    case tw::Value::Type::Null: return {};
    case tw::Value::Type::Currency: return v.toCurrency();
    case tw::Value::Type::Int: return tw::Currency::fromRaw(v.toLong());
    default: return tw::Currency::parse(v.text()).value_or(tw::Currency::min());
    }
}

}
