// A quarter's snapshot read and written set by set: its sections take a few statements however
// many rows they hold, and rows that take several statements are written each once, in the order
// the report lists them (the filing data file lists them by the order they were written in).
#include "SnapshotBooks.h"
#include "Transaction.h"

#include <QSet>

using tw::Value;

namespace {

using twtest::Period;

class SetStatements : public twtest::SnapshotBooks {
protected:
    // A quarter of `n` receipts of $200.00 from as many contributors, each passing the limit with an
    // earlier receipt carried in, and of `n` expenditures to as many payees, every fifth with a
    // candidate of its own; the statements of its rebuild.
    long quarter(int n)
    {
        tw::db::Transaction book(modGlobal::gDBConnection1);
        clearBooks();
        exec("DELETE FROM expenditure_items");
        for (int i = 0; i < n; ++i) {
            const QByteArray first = QString("C%1").arg(i).toUtf8();
            const long who = individual(first.constData());
            receipt("GEN", "20.00", "2023-11-01", {{"Name_ID", who}});
            receipt("GEN", "200.00", "2024-02-01", {{"Name_ID", who}});
            const QByteArray payeeName = QString("P%1").arg(i).toUtf8();
            const long payee = addName(payeeName, true);
            const long spent = expenditure("OPER", "30.00", "2024-02-02", {{"Name_ID", payee}});
            if (i % 5 == 0) {
                const QByteArray candidate = QString("K%1").arg(i).toUtf8();
                insert("expenditure_items", {{"Committee_id", c}, {"expenditure_id", spent},
                                             {"Name_ID", addPerson(candidate.constData(), "RUNS")}, {"Amount", dollars("30.00")}});
            }
        }
        book.commit();
        long statements = 0;
        twtest::RefusingConnection::install([&statements](const QString&, const std::vector<Value>&) {
            ++statements;
            return false;
        });
        EXPECT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        report_ = rebuilt(Period());
        twtest::RefusingConnection::install({});
        EXPECT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        return statements;
    }
    long report_ = 0;
};

// 1,100 more receipts, carried-in receipts, expenditures and names take a few more statements,
// not one or more each.
TEST_F(SetStatements, ASectionTakesAFewStatementsWhateverItsRows)
{
    const long few = quarter(20);
    const long many = quarter(1120);
    ASSERT_EQ(count("report_receipt", report_), 2240);
    EXPECT_LT(many - few, 40) << few << " statements for 20 contributors, " << many << " for 1,120";
    RecordProperty("statements_20", int(few));
    RecordProperty("statements_1120", int(many));
}

// Rows written by several statements are the rows of one, once each and in their order: the
// receipts in their order with each one's earlier receipt after it, the payees' expenditures and
// their candidates, and each name once, in the order met.
TEST_F(SetStatements, RowsOfSeveralStatementsAreWrittenOnceEachInTheirOrder)
{
    quarter(1120);
    const long r = report_;
    // The receipts by their type and key, each earlier receipt after the one that passed the limit.
    QStringList expected;
    for (const QString& period : rowTexts("SELECT unique_id, Name_ID FROM receipts WHERE trans_date = '2024-02-01' "
                                          "ORDER BY unique_id")) {
        const QString name = period.section(u'|', 1, 1);
        expected << period.section(u'|', 0, 0) + "|0|200"
                 << scalar("SELECT unique_id FROM receipts WHERE Name_ID = ? AND trans_date = '2023-11-01'", {name.toLong()})
                            .text()
                        + "|1|20";
    }
    EXPECT_EQ(rows("report_receipt", r, "original_id, is_prior + 0, Amount / 10000"), expected);
    // Each with its contributor's name and sum to date.
    EXPECT_EQ(count("report_receipt",
                    "Report_id = ? AND Name = (SELECT First_name || ' DOE' FROM name_info WHERE unique_id = Original_Name_id) "
                    "AND sum_to_date = 2200000",
                    {r}),
              2240);
    EXPECT_EQ(rows("report_expenditure", r, "original_id"),
              rowTexts("SELECT unique_id FROM expenditures ORDER BY unique_id"));
    EXPECT_EQ(count("report_expenditure", "Report_id = ? AND Name LIKE 'P%' AND sum_to_date = 300000", {r}), 1120);
    EXPECT_EQ(rows("report_expenditure_item", r, "original_id, Name"),
              rowTexts("SELECT i.unique_id, n.First_name || ' RUNS' FROM expenditure_items i "
                       "JOIN name_info n ON n.unique_id = i.Name_ID ORDER BY i.unique_id"));
    EXPECT_EQ(count("report_expenditure_item",
                    "Report_id = ? AND report_expenditure_id = (SELECT x.unique_id FROM report_expenditure x "
                    "WHERE x.Report_id = report_expenditure_item.Report_id AND x.original_id = Original_expenditure_id)",
                    {r}),
              224);

    // Every name once: the contributors in their receipts' order, then the payees in theirs, each
    // candidate after the payee of its expenditure.
    const QStringList names = rows("report_name", r, "original_id");
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QStringList contributors;
    for (const QString& row : rows("report_receipt", r, "Original_Name_id"))
        if (contributors.isEmpty() || contributors.back() != row)
            contributors << row;
    ASSERT_EQ(contributors.size(), 1120);
    EXPECT_EQ(names.mid(names.indexOf(contributors.front()), 1120), contributors);
    EXPECT_EQ(count("report_name", "Report_id = ? AND (original_id IN (SELECT Name_ID FROM expenditures) "
                                   "OR original_id IN (SELECT Name_ID FROM expenditure_items))", {r}),
              1120 + 224);
    for (const QString& pair : rowTexts("SELECT i.Name_ID, e.Name_ID FROM expenditure_items i "
                                        "JOIN expenditures e ON e.unique_id = i.expenditure_id")) {
        EXPECT_GT(names.indexOf(pair.section(u'|', 0, 0)), names.indexOf(pair.section(u'|', 1, 1))) << pair.toStdString();
    }
    EXPECT_EQ(count("report_name", "Report_id = ? AND org_name LIKE 'P%' AND is_org = 1 AND date_logged IS NOT NULL", {r}),
              1120);
}

}
