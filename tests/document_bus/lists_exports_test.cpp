// The CSV list exports and the lookup lists' statements, over a recording connection.
#include "AppError.h"
#include "DateText.h"
#include "FileBytes.h"
#include "RecordingConnection.h"
#include "ValuePrinter.h"
#include "clsDocReportExport.h"
#include "clsLookup_List.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TW_document_bus;
using tw::Value;
using tw::db::ColumnType;
using twtest::RecordingConnection;
using twtest::RecordingScope;
using twtest::Reply;

namespace {

// A file that cannot be opened reads as "<missing>", so a failed comparison tells it apart from a
// file that exists but is empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ExportTest : public ::testing::Test {
protected:
    // The exporter is made first, because scope.last() then gives the connection that belongs to
    // it; a test changes the answers through c between exports.
    void SetUp() override
    {
        exp = std::make_unique<clsDocReportExport>();
        c = &scope.last();
        exp->ConnectionVariables("a", "b", "c", "d", false);
        path = dir.filePath("list.csv");
    }
    // From here on each statement gets these rows and an empty error text, whatever its SQL. The
    // rows are captured by value, and a later call replaces them.
    void answer(tw::db::RecordsetPtr rows)
    {
        c->onSql = [rows](const QString&, const std::vector<Value>&) { return Reply{{}, rows}; };
    }
    RecordingScope scope;
    std::unique_ptr<clsDocReportExport> exp;
    RecordingConnection* c = nullptr;
    QTemporaryDir tmp;
    // Built from tmp, which must therefore stay declared above it.
    QDir dir{tmp.path()};
    QString path;
};

TEST_F(ExportTest, AnEmptyResultGivesTheHeaderLineOnly)
{
    answer(twtest::table({{"A", ColumnType::Text}, {"B", ColumnType::Text}}, {}));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    EXPECT_EQ(contents(path), QByteArray("\"A\",\"B\"\r\n"));
}

TEST_F(ExportTest, ValuesAreQuotedEncodedAndFormatted)
{
    answer(twtest::table({{"Name", ColumnType::Text},
                          {"Note", ColumnType::Text},
                          {"Day", ColumnType::DateTime},
                          {"Amount", ColumnType::Currency},
                          {"Late", ColumnType::Boolean},
                          {"Rate", ColumnType::Double}},
                         {{Value(QStringLiteral("CAF\u00C9 \u20AC \u0141 \U0001F600")), Value(), Value(tw::datetext::make(2007, 6, 30)),
                           Value(tw::Currency::fromCents(1250)), Value(true), Value(0.25)},
                          {Value("12\" RULER, \"BIG\""), Value("line\nbreak"),
                           Value(tw::datetext::make(QDate(2007, 6, 30), QTime(14, 5, 1))), Value(tw::Currency()),
                           Value(false), Value(-3.0)}}));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    // The bytes are Windows-1252: É is C9 and the euro sign 80, while Ł and the emoji, which it
    // lacks, become one question mark each. Null gives an empty quoted cell, a quote inside a cell
    // is doubled, and a line break stays as it is. A date at midnight prints no time, and 1250
    // cents print as 12.5.
    const QByteArray want = QByteArray("\"Name\",\"Note\",\"Day\",\"Amount\",\"Late\",\"Rate\"\r\n") +
                            "\"CAF\xC9 \x80 ? ?\",\"\",\"06/30/2007\",\"12.5\",\"True\",\"0.25\"\r\n" +
                            "\"12\"\" RULER, \"\"BIG\"\"\",\"line\nbreak\",\"06/30/2007 14:05:01\",\"0\",\"False\",\"-3\"\r\n";
    EXPECT_EQ(contents(path), want);
}

TEST_F(ExportTest, ASecondExportReplacesTheFileAndAFailureLeavesIt)
{
    answer(twtest::table({{"A", ColumnType::Text}}, {{Value("first")}, {Value("second")}}));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    answer(twtest::table({{"A", ColumnType::Text}}, {{Value("only")}}));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    EXPECT_EQ(contents(path), QByteArray("\"A\"\r\n\"only\"\r\n"));

    // The error text makes the statement fail. The file of the export before has to stay byte for
    // byte, and a path without a file must not gain one.
    c->onSql = [](const QString&, const std::vector<Value>&) { return Reply{"refused", {}}; };
    EXPECT_FALSE(exp->CreateFileNewTreas(path));
    EXPECT_EQ(contents(path), QByteArray("\"A\"\r\n\"only\"\r\n"));
    EXPECT_FALSE(exp->CreateFileNewTreas(dir.filePath("refused.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("refused.csv")));

    // The query succeeds again here, so the missing folder is the one cause left for the failure.
    answer(twtest::table({{"A", ColumnType::Text}}, {}));
    const QString nowhere = dir.filePath("no such folder/list.csv");
    EXPECT_FALSE(exp->CreateFileNewTreas(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    // Hidden files are listed too, since a plain listing would pass over a leftover whose name
    // starts with a dot.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.csv"}));   // nothing left over
}

// A disk that fills up while the list is written (files may grow to 100 bytes here) leaves the
// earlier list whole, and nothing beside it.
TEST_F(ExportTest, AListThatCannotBeWrittenWholeLeavesTheEarlierOne)
{
    answer(twtest::table({{"A", ColumnType::Text}}, {{Value("earlier")}}));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    // Fifty rows go far over the limit: 5 bytes of header, ten rows of 9 bytes and forty of 10
    // make 495 against 100.
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back({Value(QString("ROW %1").arg(i))});
    answer(twtest::table({{"A", ColumnType::Text}}, rows));
    // Starts as true, so that only an export that ran and returned false passes the check below.
    bool written = true;
    ASSERT_TRUE(twtest::withFileSizeLimit(100, [&] { written = exp->CreateFileNewTreas(path); }));
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(path), QByteArray("\"A\"\r\n\"earlier\"\r\n"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.csv"}));
}

TEST_F(ExportTest, TheStatementsPassTheCriteriaEscapedAndQuotedInOrder)
{
    answer(twtest::table({{"A", ColumnType::Text}}, {}));
    ASSERT_TRUE(exp->CreateFile("CNC", "2007", "Q1", "", "R", "01/01/2007", "12/31/2007", path, "O'NEIL"));
    ASSERT_TRUE(exp->CreateFileCorrExport("PAC", "CORR", "LTR", "01/01/2007", "06/30/2007", path));
    ASSERT_TRUE(exp->CreateFileNewTreas(path));
    EXPECT_EQ(c->lines("ExecuteSql"),
              QStringList({"ExecuteSql select * from sp_misc_reports_filed_lists('CNC', '2007', 'Q1', '', 'R', "
                           "'01/01/2007', '12/31/2007', 'O''NEIL')",
                           "ExecuteSql select * from sp_misc_data_list_export('PAC', 'CORR', 'LTR', '01/01/2007', "
                           "'06/30/2007')",
                           "ExecuteSql select * from dbo.sp_misc_RPT_training_lists(null, null, null, null, null, "
                           "null, null, null, null, 2)"}));
    // Eight criteria of the first call, the empty one included, plus five of the second; the third
    // statement has fixed arguments and escapes nothing. The path is not part of a statement.
    EXPECT_EQ(c->lines("EscapeText").size(), 13);
}

TEST(LookupListCalls, EachListIsBuiltFromItsOwnPartsAndBindsTheCallersValues)
{
    RecordingScope scope;
    clsLookup_List list;
    list.ConnectionVariables("a", "b", "c", "d", false);
    RecordingConnection& c = scope.last();
    EXPECT_FALSE(list.GetData());
    EXPECT_FALSE(list.GetData(twList(19)));
    EXPECT_TRUE(c.lines("ExecuteSql").isEmpty());
    list.setListFilter("code = 'A'");   // ignored: nothing loaded

    // The filter holds a quote and a comment mark: bound as $1 it stays data. The statement names
    // $2 twice, for the start and the end of the period, so two values are enough.
    list.GetData(twL_DocumentReason, QDate(2007, 6, 30), -1, "REPORT'; drop table x --");
    // This list takes neither a group nor a day: the date passed here is dropped and no value is
    // bound.
    list.GetData(twL_County, QDate(2007, 6, 30));
    const QStringList sql = c.lines("ExecuteSql");
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(sql[0], "ExecuteSql SELECT * FROM lks_document_reason WHERE (group_code = $1) AND (effective_date <= "
                      "$2::timestamp AND (expire_date > $2::timestamp OR expire_date IS NULL)) ORDER BY sequence, "
                      "description");
    // The outer parentheses keep the commas inside the braces from being read as more macro
    // arguments.
    EXPECT_EQ(c.sqlParams[0], (std::vector<Value>{Value("REPORT'; drop table x --"),
                                                  Value(tw::datetext::make(2007, 6, 30))}));
    EXPECT_FALSE(sql[1].contains("group_code"));
    EXPECT_TRUE(c.sqlParams[1].empty());
}

}
