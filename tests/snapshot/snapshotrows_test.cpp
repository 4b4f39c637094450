// The snapshot's reads of a statement's columns by name: each name found once for the rows, and a
// name the statement does not give refused with the name, never read from another column.
#include "AppError.h"
#include "Recordset.h"
#include "SnapshotRows.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<tw::db::Recordset> rowsOf(std::initializer_list<const char*> names)
{
    std::vector<tw::db::ColumnInfo> cols;
    for (const char* n : names)
        cols.push_back({QString::fromLatin1(n)});
    auto rs = std::make_shared<tw::db::Recordset>(cols, true, false, std::weak_ptr<tw::db::RecordsetWriter>());
    rs->beginRow();
    rs->appendInt(7);
    rs->appendInt(8);
    rs->appendInt(9);
    rs->finishLoading();
    return rs;
}

TEST(SnapshotColumns, NamesFindTheirColumnsWhateverTheOrderAndLetterCase)
{
    const auto rs = rowsOf({"unique_id", "Name_ID", "Amount"});
    const auto [amount, id, name] = SnapshotRows::columns(*rs, {"amount", "unique_id", "NAME_ID"});
    EXPECT_EQ(rs->field(amount).toLong(), 9);
    EXPECT_EQ(rs->field(id).toLong(), 7);
    EXPECT_EQ(rs->field(name).toLong(), 8);
}

TEST(SnapshotColumns, AColumnTheStatementDoesNotGiveIsRefusedByItsName)
{
    const auto rs = rowsOf({"unique_id", "Name_ID", "Amount"});
    try {
        SnapshotRows::columns(*rs, {"unique_id", "original_amount"});
        FAIL() << "a missing column was given a place";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), 3265);
        EXPECT_TRUE(e.info().description.contains(QStringLiteral("original_amount"))) << e.what();
    }
}

}
