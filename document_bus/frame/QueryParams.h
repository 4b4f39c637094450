#pragma once
// The values a query binds, each given its own placeholder ($1, $2, ...) as it is added.
#include "Value.h"

#include <QString>
#include <vector>

namespace tw::agency {

class QueryParams {
public:
    // The placeholder of a new value.
    QString bind(const Value& v)
    {
        values_.push_back(v);
        return QLatin1Char('$') + QString::number(values_.size());
    }
    // Placeholders of several values, joined by ", ".
    QString bindAll(const QStringList& texts)
    {
        QStringList p;
        for (const QString& t : texts)
            p << bind(Value(t));
        return p.join(QStringLiteral(", "));
    }
    const std::vector<Value>& values() const { return values_; }

private:
    std::vector<Value> values_;
};

}
