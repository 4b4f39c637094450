// Recordset filters: the criteria language, and what moves, counts and positions see while a filter
// is in force; and columns found by name.
#include "AppError.h"
#include "DateText.h"
#include "Recordset.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::db;

namespace {

// Builds four rows in memory, without a server. Values are appended in column order, and
// finishLoading ends the loading before the rows are used. The lower case c, the Nulls in row D
// and the sequence 10 are there on purpose: they test letter case, Null handling and comparison by
// number.
RecordsetPtr codes()
{
    std::vector<ColumnInfo> cols(4);
    cols[0].name = "code", cols[0].type = ColumnType::Text;
    cols[1].name = "description", cols[1].type = ColumnType::Text;
    cols[2].name = "sequence", cols[2].type = ColumnType::Integer;
    cols[3].name = "effective_date", cols[3].type = ColumnType::DateTime;
    auto rs = std::make_shared<Recordset>(cols, false, true, std::weak_ptr<RecordsetWriter>());
    struct Row {
        const char* code;
        const char* desc;
        int seq;
        const char* date;
    };
    for (const Row& r : {Row{"A", "Alpha", 1, "2001-01-01"}, Row{"B", "Beta", 2, "2005-06-30"},
                         Row{"c", "Gamma ray", 3, "2007-06-30"}, Row{"D", nullptr, 10, nullptr}}) {
        rs->beginRow();
        rs->appendText(r.code, int(strlen(r.code)));
        if (r.desc)
            rs->appendText(r.desc, int(strlen(r.desc)));
        else
            rs->appendNull();
        rs->appendInt(r.seq);
        if (r.date)
            rs->appendText(r.date, int(strlen(r.date)));
        else
            rs->appendNull();
    }
    rs->finishLoading();
    return rs;
}

// Joins the codes of the rows the filter lets through, in order. It walks to the end, so the
// recordset is left past its last row.
QString visible(Recordset& rs)
{
    QString out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out += rs.field("code").value().text();
    return out;
}

TEST(RecordsetFilter, CriteriaSelectTheRows)
{
    struct Case {
        const char* criteria;
        const char* rows;
    };
    // The column's type decides how values compare. In "sequence > '2'" the quoted 2 is taken as a
    // number, so 3 and 10 pass; compared as texts, "10" would come before "2" and row D would be
    // missing. Both * and % stand for any run of characters, and the dates are read with the month
    // first.
    const Case cases[] = {
        {"code = 'A' OR code = 'B'", "AB"},
        {"code = 'C'", "c"},                                   // letter case does not count
        {"code <> 'a'", "BcD"},
        {"sequence >= 2 AND sequence < 10", "Bc"},
        {"sequence > '2'", "cD"},
        {"description LIKE 'g*'", "c"},
        {"description LIKE '%ray'", "c"},
        {"description LIKE '*E*'", "B"},
        {"description LIKE '*A*'", "ABc"},
        {"effective_date < #06/30/2005#", "A"},
        {"effective_date <= #6/30/2005#", "AB"},
        {"effective_date = '06/30/2007'", "c"},
        {"(code = 'A' OR code = 'D') AND sequence > 1", "D"},
        {"code = 'A' OR code = 'D' AND sequence > 1", "AD"},   // AND binds first
        {"description = 'It''s'", ""},
        {"[code] = 'B'", "B"},
        {"description <> 'x'", "ABc"},                          // a Null passes no clause
    };
    for (const Case& k : cases) {
        auto rs = codes();
        rs->setFilter(QString::fromUtf8(k.criteria));
        EXPECT_EQ(visible(*rs), QString::fromUtf8(k.rows)) << k.criteria;
        // Each code is one letter, so the length of the expected text is also the number of rows.
        EXPECT_EQ(rs->rowCount(), long(strlen(k.rows))) << k.criteria;
    }
}

TEST(RecordsetFilter, MalformedCriteriaRaiseAndKeepTheRows)
{
    for (const char* bad : {"code =", "code 'A'", "code = 'A", "(code = 'A'", "code = 'A' AND", "code ~ 'A'",
                            "code = 'A'; drop", "code LIKE 5"}) {
        auto rs = codes();
        try {
            rs->setFilter(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 3001) << bad;
        }
        // The filter is refused as a whole: a part that could be read, such as the first clause
        // before a dangling AND, must not have been applied.
        EXPECT_EQ(rs->rowCount(), 4) << bad;
    }
    auto rs = codes();
    try {
        // This text is well formed but names an unknown column, which raises a different number
        // from a syntax error.
        rs->setFilter("nothing = 1");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::ItemNotFound);
    }
}

TEST(RecordsetFilter, MovesCountsAndPositionsSeeOnlyThePassingRows)
{
    auto rs = codes();
    // Starts on row D, which passes the filter as well. Setting the filter moves to the first
    // passing row even so.
    rs->moveLast();
    rs->setFilter("code <> 'B'");
    EXPECT_EQ(rs->filter(), "code <> 'B'");
    EXPECT_EQ(rs->field("code").value().text(), "A");   // to the first row that passes
    EXPECT_EQ(rs->absolutePosition(), 1);
    rs->moveNext();
    EXPECT_EQ(rs->field("code").value().text(), "c");
    // Positions count passing rows: c is the third row loaded but the second one visible.
    EXPECT_EQ(rs->absolutePosition(), 2);
    rs->moveLast();
    EXPECT_EQ(rs->absolutePosition(), 3);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Past the end there is no current row, and the position is 0.
    EXPECT_EQ(rs->absolutePosition(), 0);
    EXPECT_EQ(rs->recordCount(), 3);

    // A local edit counts for the next filter; "0" and "" bring every row back.
    rs->moveFirst();
    // Row A now holds "B" and no longer fits the filter in force. The next filter sees the edited
    // value, so it finds two rows.
    rs->field("code").setValue(Value("B"));
    rs->setFilter("code = 'B'");
    EXPECT_EQ(rs->rowCount(), 2);
    rs->setFilter("0");
    EXPECT_EQ(rs->rowCount(), 4);
    EXPECT_EQ(rs->filter(), "");
    rs->setFilter("code = 'zz'");
    // When no row passes, both ends are true, just as in a recordset without rows.
    EXPECT_TRUE(rs->eof() && rs->bof());
    rs->setFilter("");
    // The edit is still there after several filters, so the first letter is B and not A.
    EXPECT_EQ(visible(*rs), "BBcD");
}

}

// Columns by name: without regard to letter case, the first of two equal names winning, and the
// same buffer holding one name, then another, finds each one's own column.
TEST(RecordsetNames, ANameIsFoundByItsTextWhereverItLies)
{
    std::vector<ColumnInfo> cols(3);
    cols[0].name = "Amount", cols[1].name = "amount", cols[2].name = "trans_date";
    for (ColumnInfo& c : cols)
        c.type = ColumnType::Text;
    Recordset rs(cols, true, true, std::weak_ptr<RecordsetWriter>());
    rs.beginRow();
    for (const char* v : {"first", "second", "day"})
        rs.appendText(v, int(strlen(v)));
    rs.finishLoading();

    // One buffer at one address holds different names in turn. A lookup that remembered names by
    // their address would give the column found before; repeating the round also tests names that
    // have been looked up already.
    char buffer[16];
    for (int round = 0; round < 3; ++round) {
        qstrcpy(buffer, "trans_date");
        EXPECT_EQ(rs.field(buffer).value().text(), "day");
        qstrcpy(buffer, "amount");
        // "Amount" and "amount" are equal without regard to case, so the first column answers even
        // though the second is spelt exactly like the name asked for.
        EXPECT_EQ(rs.field(buffer).value().text(), "first");   // the first of equal names
        qstrcpy(buffer, "AMOUNT");
        EXPECT_EQ(rs.indexOf(buffer), 0);
        // One letter short of a real name, which must not match as a beginning. The end of the
        // longer name is also still in the buffer, behind the terminator.
        qstrcpy(buffer, "trans_dat");
        EXPECT_EQ(rs.indexOf(buffer), -1);
        QString text = QStringLiteral("TRANS_DATE");
        EXPECT_EQ(rs.field(text).value().text(), "day");
        text = QStringLiteral("Amount");
        EXPECT_EQ(rs.value(text).text(), "first");
        EXPECT_EQ(rs.indexOf(QStringView(u"none")), -1);
    }
    // field raises an error for an unknown name, where indexOf answers -1.
    EXPECT_THROW(rs.field("missing"), tw::AppError);
}
