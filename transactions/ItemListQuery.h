#pragma once
// The query behind an item list: the sub-items of one parent record of one kind (ItemType.h), with
// what each row shows. Every kind but 12 lists the committee's rows current on the as-of day; kind
// 12 lists a plan's items as one report holds them. Every value reaches the text as a bound value.
//
// The first two columns are always uListItem_id (the item's key) and uname_id (its second key: the
// name, the goods-and-services item, or 0).
#include "Value.h"

#include <QString>
#include <vector>

class ItemListQuery {
public:
    struct Filter {
        long kind = 0;
        long committeeID = 0;
        long linkID = 0;
        long otherID = 0;
        QString asOf;   // "mm/dd/yyyy"
    };

    // False for a kind without a list (8, 9, any other), a committee or parent below 1, or an
    // as-of text that is no date.
    bool Build(const Filter& filter);

    const QString& Sql() const { return sql_; }
    const std::vector<tw::Value>& Params() const { return params_; }

    // Kinds whose rows carry the name of a person or organisation (1 to 5).
    static bool HasNames(long kind);

    // The results of a plan within one report (kind 12): the report's own row; or, for a report
    // without one, the row of the plan's most recent other report.
    static QString ReportResultsSql();        // ?1 plan, ?2 report
    static QString LatestOtherResultsSql();   // ?1 plan, ?2 report

private:
    QString sql_;
    std::vector<tw::Value> params_;
};
