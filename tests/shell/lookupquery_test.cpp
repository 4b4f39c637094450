// A window's lookup query: rows in force on the as-of date, one union for every list, combos
// filled with their item data, stored codes shown and read back.
#include "AppError.h"
#include "LookupQuery.h"
#include "WindowDriver.h"
#include "TwFixture.h"
#include "clsCodeArray.h"

#include <QComboBox>

namespace {

// Each test starts with two small lookup tables whose dates sit around 06/15/2026. The tests point
// a LookupQuery at them and compare the filled combo, the clsCodeArray beside it and the SQL text.
class Lookups : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        exec("CREATE TABLE lk_test (Code TEXT(10), \"Desc\" TEXT(100), Sequence INTEGER, effective_date DATETIME, "
             "expire_date DATETIME)");
        exec("CREATE TABLE lk_test2 (Code TEXT(10), \"Desc\" TEXT(100), Sequence INTEGER, effective_date DATETIME, "
             "expire_date DATETIME, county_code TEXT(10), is_org_level BOOLEAN)");
        // As of 06/15/2026:
        addRow("lk_test", "TODAY", "STARTS TODAY", 2, "2026-06-15", {});
        addRow("lk_test", "LATER", "STARTS TOMORROW", 1, "2026-06-16", {});
        // The expiry date is the first day out of force: 2026-06-15 is not later than the as-of
        // date, so the row is left out.
        addRow("lk_test", "ENDED", "EXPIRES TODAY", 1, "2000-01-01", "2026-06-15");
        addRow("lk_test", "ENDING", "EXPIRES TOMORROW", 3, "2000-01-01", "2026-06-16");
        addRow("lk_test", "OLD", "EXPIRED LONG AGO", 1, "2000-01-01", "2020-01-01");
        addRow("lk_test", "NODESC", tw::Value(), 4, "2000-01-01", {});
        // B goes in before A with the same sequence, so only the sort by description can bring
        // alpha ahead of bravo.
        addRow("lk_test", "B", "bravo", 1, "2000-01-01", {});
        addRow("lk_test", "A", "alpha", 1, "2000-01-01", {});
        // Neither row of this table names an expire_date, so the column stays null and the rows
        // have no end.
        insert("lk_test2", {{"Code", "C1"}, {"Desc", "ONE"}, {"Sequence", 1}, {"effective_date", "2000-01-01"},
                            {"county_code", "001"}, {"is_org_level", 1}});
        insert("lk_test2", {{"Code", "C2"}, {"Desc", "TWO"}, {"Sequence", 2}, {"effective_date", "2000-01-01"},
                            {"county_code", "002"}, {"is_org_level", 0}});
    }
    void addRow(const QString& table, const QString& code, const tw::Value& desc, int seq, const QString& from,
                const tw::Value& to)
    {
        insert(table, {{"Code", code}, {"Desc", desc}, {"Sequence", seq}, {"effective_date", from}, {"expire_date", to}});
    }
    static QStringList items(const QComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }
};

TEST_F(Lookups, RowsInForceOnTheAsOfDateInSequenceThenDescriptionOrder)
{
    QComboBox cbo;
    clsCodeArray list;
    LookupQuery q;
    q.Add(1, "lk_test", &cbo, &list);
    int changes = 0;
    // Connected before the stray item goes in. Adding to an empty combo makes Qt select that item,
    // which accounts for the one change expected; Populate has to clear and refill without
    // signalling.
    QObject::connect(&cbo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    cbo.addItem("LEFT OVER");
    q.Populate("06/15/2026");
    EXPECT_EQ(items(cbo), QStringList({"alpha", "bravo", "STARTS TODAY", "EXPIRES TOMORROW",
                                       "(unknown description) ref code: NODESC"}));
    EXPECT_EQ(cbo.currentIndex(), -1) << "no selection after filling";
    EXPECT_EQ(changes, 1) << "only the test's own addItem signalled";
    ASSERT_EQ(list.Count(), 5);
    for (int i = 0; i < cbo.count(); ++i) {
        // The item data holds the row's index in the clsCodeArray, which leads from a combo entry
        // back to its code.
        const long idx = long(cbo.itemData(i).toLongLong());
        EXPECT_EQ(list.Code(idx), (QStringList{"A", "B", "TODAY", "ENDING", "NODESC"}[i]));
    }
    // The replacement text exists only in the combo; the array keeps the description empty.
    EXPECT_EQ(list.Desc(QString("NODESC")), "");

    // Filled again, nothing doubles.
    q.Populate("06/15/2026");
    EXPECT_EQ(cbo.count(), 5);
    EXPECT_EQ(list.Count(), 5);

    // A day later the tomorrow rows change places.
    q.Populate("06/16/2026");
    // On 06/16 LATER has begun, while ENDING's expiry of 2026-06-16 is no longer after the as-of
    // date.
    EXPECT_TRUE(items(cbo).contains("STARTS TOMORROW"));
    EXPECT_FALSE(items(cbo).contains("EXPIRES TOMORROW"));
}

TEST_F(Lookups, StoredCodesAreShownAndReadBack)
{
    QComboBox cbo;
    clsCodeArray list;
    LookupQuery q;
    q.Add(1, "lk_test", &cbo, &list);
    q.Populate("06/15/2026");
    int changes = 0;
    QObject::connect(&cbo, &QComboBox::currentIndexChanged, [&] { ++changes; });

    LookupQuery::ShowCode(&cbo, list, "TODAY");
    EXPECT_EQ(cbo.currentText(), "STARTS TODAY");
    EXPECT_EQ(changes, 1) << "a code-made selection runs the change handlers";
    EXPECT_EQ(LookupQuery::ChosenCode(&cbo, list), "TODAY");

    LookupQuery::ShowCode(&cbo, list, "OLD");   // expired before the as-of date
    // A code that is not in the list clears the earlier selection, so STARTS TODAY is not left
    // showing for a stored OLD.
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_EQ(LookupQuery::ChosenCode(&cbo, list), "");
    LookupQuery::ShowCode(&cbo, list, "");
    EXPECT_EQ(cbo.currentIndex(), -1) << "no empty entry in this list";
}

TEST_F(Lookups, OneUnionForEveryListWithExtraValuesAndAnEmptyFirstEntry)
{
    QComboBox cboTest, cboCounty;
    clsCodeArray test, county;
    LookupQuery q;
    q.Add(1, "lk_test", &cboTest, &test).upperCase = true;
    q.Add(2, "lk_test2", &cboCounty, &county, "county_code as 'extra'", "and is_org_level = true").blankFirst = true;
    const QString sql = q.Sql("06/15/2026");
    EXPECT_EQ(sql.count("union all"), 1) << sql.toStdString();
    EXPECT_TRUE(sql.contains("select 1 as 'LoadSection'")) << sql.toStdString();
    // The upper bound is the day after the as-of date, compared with "<", so a row that starts at
    // any time on 06/15 counts.
    EXPECT_TRUE(sql.contains("effective_date < '2026-06-16'")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("expire_date > '2026-06-15'")) << sql.toStdString();
    // Ordering by the section first keeps each list's rows together in the shared result.
    EXPECT_TRUE(sql.trimmed().endsWith("order by 1, 4, 3")) << sql.toStdString();
    q.Populate("06/15/2026");
    EXPECT_EQ(items(cboTest).first(), "ALPHA") << "item texts through ApplyCase";
    EXPECT_EQ(items(cboCounty), QStringList({"", "ONE"}));
    // The empty entry takes index 0 in the array too, which moves C1 to index 1. C2 is dropped by
    // the added condition on is_org_level.
    EXPECT_EQ(county.Code(0), "");
    EXPECT_EQ(county.Extra(1), "001");
    EXPECT_EQ(test.Extra(0), "") << "a list without an extra column";
    LookupQuery::ShowCode(&cboCounty, county, "C1");
    EXPECT_EQ(LookupQuery::ChosenExtra(&cboCounty, county), "001");
    LookupQuery::ShowCode(&cboCounty, county, "");
    EXPECT_EQ(cboCounty.currentIndex(), 0) << "an empty code chooses the empty entry";
    EXPECT_EQ(LookupQuery::ChosenCode(&cboCounty, county), "");
}

TEST_F(Lookups, AFailedReadRaisesForTheWindowToReport)
{
    QComboBox cbo;
    clsCodeArray list;
    LookupQuery q;
    q.Add(1, "lk_no_such_table", &cbo, &list);
    try {
        q.Populate("06/15/2026");
        // FAIL by default returns from the test rather than throwing, so the catch block below
        // cannot swallow it.
        FAIL() << "no error";
    } catch (...) {
        EXPECT_NE(tw::currentError().description, "");
    }
    try {
        // The missing table is still in the query, yet the error is the type mismatch, so the date
        // has to be converted before the tables are read.
        q.Populate("someday");
        FAIL() << "no error";
    } catch (...) {
        EXPECT_EQ(tw::currentError().number, tw::err::TypeMismatch);
    }
}

}
