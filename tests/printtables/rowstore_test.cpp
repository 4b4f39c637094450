// What the sections keep their rows in and read them by: rows made in place that a sort puts in
// order without moving them, and a statement's columns found by name once, a missing one refused
// with its name.
#include "AppError.h"
#include "PrintTableBooks.h"
#include "ReportTablesCommon.h"
#include "modGlobal.h"

#include <set>

using tw::Value;
using ReportTables::ResultColumns;
using ReportTables::RowStore;

namespace {

class RowStoreTest : public twtest::PrintTableBooks {};

struct Kept {
    int key = 0;
    QString text;
};

// Many blocks of rows: each keeps its place in memory while more are made and after the sort,
// which orders only the rows from the one given on, those alike as they were.
TEST_F(RowStoreTest, ASortOrdersTheRowsFromItsFirstWithoutMovingAny)
{
    RowStore<Kept> rows;
    std::vector<const Kept*> made;
    constexpr int kRows = 1000;
    for (int i = 0; i < kRows; ++i) {
        Kept& r = rows.add();
        r.key = i < 10 ? 100 - i : (i * 7919) % 13;
        r.text = QString::number(i);
        made.push_back(&r);
    }
    rows.sortFrom(10, [](const Kept& a, const Kept& b) { return a.key < b.key; });
    ASSERT_EQ(rows.size(), size_t(kRows));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(&rows[size_t(i)], made[size_t(i)]) << "before the sort's first row";
    std::set<const Kept*> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        seen.insert(&rows[i]);
        EXPECT_EQ(&rows[i], made.at(size_t(rows[i].text.toInt()))) << "the row where it was made";
        if (i > 10) {
            const Kept& a = rows[i - 1];
            const Kept& b = rows[i];
            EXPECT_TRUE(a.key < b.key || (a.key == b.key && a.text.toInt() < b.text.toInt())) << i;
        }
    }
    EXPECT_EQ(seen.size(), size_t(kRows)) << "every row once";
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(made[size_t(i)]->text, QString::number(i)) << "no row moved";
    int walked = 0;
    for (const Kept& r : rows)
        EXPECT_EQ(&r, &rows[size_t(walked++)]);
    EXPECT_EQ(walked, kRows);
}

TEST_F(RowStoreTest, AColumnIsFoundByNameOnceAndAMissingOneRefusedWithItsName)
{
    ResultColumns at{"Second", "first"};
    QStringList read;
    ReportTables::ReadEach(*modGlobal::gDBConnection1, "SELECT 1 AS first, 'b' AS second UNION ALL SELECT 2, 'c'", {},
                           [&](tw::db::Recordset& rs) { read << at(rs, 0).text() + at(rs, 1).text(); });
    EXPECT_EQ(read, (QStringList{"b1", "c2"}));

    ResultColumns missing{"first", "no_such_column"};
    try {
        ReportTables::ReadEach(*modGlobal::gDBConnection1, "SELECT 1 AS first", {},
                               [&](tw::db::Recordset& rs) { missing(rs, 0); });
        ADD_FAILURE() << "a missing column was not refused";
    } catch (const tw::AppError& e) {
        EXPECT_EQ(e.number(), tw::err::ItemNotFound);
        EXPECT_TRUE(e.info().description.contains("no_such_column")) << e.info().description.toStdString();
    }
}

}
