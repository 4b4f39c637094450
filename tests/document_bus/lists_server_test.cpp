// The document library's code lists and CSV exports against the stand-in server database.
#include "AppError.h"
#include "ServerTestDb.h"
#include "ValuePrinter.h"
#include "clsDocReportExport.h"
#include "clsLookup_List.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace TW_document_bus;
using twtest::ServerDb;

namespace {

// The dated lists show the rows in force on this day: document type OLD, still listed for 1995, is
// not among them.
const QDate kDay(2007, 6, 30);

class ListServerTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on an
    // unconnected list.
    void SetUp() override
    {
        ServerDb& s = ServerDb::get();
        ASSERT_TRUE(list.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    }
    QStringList codes()
    {
        QStringList out;
        if (!list.DataReady())
            return out;
        for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
            out << list.Code();
        // Leaves the first row current, whatever the position was before the call; after the loop
        // the list stands past its last row, where Code() throws.
        list.MoveFirst();
        return out;
    }
    clsLookup_List list;
};

TEST_F(ListServerTest, EveryListLoadsItsRowsInOrder)
{
    struct Case {
        twList member;
        QString filter1, filter2;
        QStringList want;
        // Cases that leave this out are compared in order. The officers' case passes false, and
        // then both sides are sorted, so a missing or doubled row still shows.
        bool ordered = true;
    };
    const Case cases[] = {
        {twL_DeliveryMethod, "", "", {"MAIL", "EMAIL"}},
        {twL_DocumentType, "", "", {"REPORT", "CORR", "PEN"}},
        {twL_DocumentReason, "REPORT", "", {"NEW"}},
        {twL_ReportVersion, "", "", {"V1998", "ORIG", "AMD", "V2007"}},
        {twL_CommitteeType, "", "", {"CNC", "PAC", "PTY"}},
        {twL_NameType, "", "", {"CND", "TRS", "IND", "CMT"}},
        {twL_CommitteeLevel, "", "", {"S", "L", "f"}},
        {twL_OrgStatus, "", "", {"A", "C"}},
        {twL_Office, "", "", {"NSEN", "MAY", "oth", "GOV"}},
        {twL_Party, "", "", {"DEM", "REP", "DEM"}},
        {twL_DocumentSubType, "REP", "", {"Q1", "Q2"}},
        {twL_Users, "", "", {"1", "3"}},
        {twL_OfficerType, "", "", {"CND", "TRS"}},
        {twL_OfficerName, "6", "CND", {"61", "62"}, false},
        {twL_ReportSubType, "", "", {"Q1", "Q2", "YE", "48"}},
        {twL_ReportSubType, "0", "", {"48"}},
        {twL_AffCommitteeType, "", "", {"CNC", "PAC", "PTY", "NRR"}},
        {twL_Penalty_Appeal_Decision, "", "", {"T1", "T2"}},
        {twL_County, "", "", {"STA", "DUR", "ORA", "WAK"}},
    };
    // One object serves all the loads, so each must replace the rows of the one before.
    for (const Case& k : cases) {
        EXPECT_TRUE(list.GetData(k.member, kDay, -1, k.filter1, k.filter2)) << int(k.member);
        QStringList got = codes(), want = k.want;
        if (!k.ordered) {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want) << int(k.member);
        EXPECT_EQ(list.RecordCount(), k.want.size()) << int(k.member);
    }
    EXPECT_FALSE(list.GetData(twL_None, kDay));
    EXPECT_FALSE(list.GetData(twList(42), kDay));
    EXPECT_FALSE(list.GetData(twL_OfficerName, kDay, -1, "abc", "CND"));   // not a number: the query fails
    EXPECT_FALSE(list.GetData(twL_ReportSubType, kDay, -1, "x"));
}

TEST_F(ListServerTest, DatesKeepTheRowsInForceExceptOnTheUndatedLists)
{
    // A load that finds no row returns false, just as a refused one does.
    EXPECT_FALSE(list.GetData(twL_DeliveryMethod));   // 01/01/1900: nothing was in force then
    // Loaded first with the default day and then with kDay: equal codes show that the day plays no
    // part in these lists.
    for (twList undated : {twL_ReportVersion, twL_Users, twL_County}) {
        ASSERT_TRUE(list.GetData(undated));
        const QStringList early = codes();
        ASSERT_TRUE(list.GetData(undated, kDay));
        EXPECT_EQ(codes(), early) << int(undated);
    }
    ASSERT_TRUE(list.GetData(twL_OfficerName, QDate(1900, 1, 1), -1, "6", "CND"));
    EXPECT_EQ(list.RecordCount(), 2);
    ASSERT_TRUE(list.GetData(twL_DocumentType, QDate(1995, 1, 1)));
    EXPECT_EQ(codes(), QStringList({"REPORT", "CORR", "PEN", "OLD"}));
}

TEST_F(ListServerTest, RowsReadAsTheirColumns)
{
    ASSERT_TRUE(list.GetData(twL_OfficerName, kDay, -1, "6", "CND"));
    QStringList names;
    for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
        names << list.Description();
    names.sort();
    EXPECT_EQ(names, QStringList({"JANE Q DOE", "JOHN SMITH"}));

    ASSERT_TRUE(list.GetData(twL_DocumentType, kDay));
    EXPECT_EQ(list.Description(), "Campaign Report");
    EXPECT_EQ(list.Sequence(), "1");
    EXPECT_EQ(list.EffectiveDate(), "01/01/1990");
    EXPECT_EQ(list.ExpireDate(), "");
    EXPECT_EQ(list.GetBitCheck("REPORT"), "1");
    // Blanks round the code are trimmed here, though letter case counts; FindIndex ignores case.
    EXPECT_EQ(list.GetLink(" REPORT "), "1");
    EXPECT_EQ(list.GetLink("report"), "");   // compared exactly
    EXPECT_THROW(list.GetDelta("REPORT"), tw::AppError);   // the list has no Delta

    ASSERT_TRUE(list.GetData(twL_DeliveryMethod, kDay));
    EXPECT_EQ(list.GetLink("MAIL"), "Postmark Date");
    ASSERT_TRUE(list.GetData(twL_County, kDay));
    EXPECT_EQ(list.GetDescription("STA"), "State");
}

TEST_F(ListServerTest, FindingWalkingAndFiltering)
{
    list.setListFilter("code = 'A'");   // before any load: ignored
    EXPECT_EQ(list.ListFilter(), "");
    ASSERT_TRUE(list.GetData(twL_Party, kDay));
    EXPECT_EQ(list.FindIndex("", ""), -1);
    list.MoveNext();
    // Index() counts from 1: the load leaves row 1 current, and one step makes it 2.
    EXPECT_EQ(list.Index(), 2);
    EXPECT_EQ(list.FindIndex("dem", ""), 1);   // the first of two rows; letter case aside
    EXPECT_EQ(list.Index(), 2);                // the current row stays
    EXPECT_EQ(list.FindIndex("", "Republican"), 2);
    EXPECT_EQ(list.FindIndex("GOP", ""), -1);
    // Unlike FindIndex, this moves the list's own current row to the end and keeps the last match,
    // so the caller's position is lost: EOF_() is true and Index() is 0.
    EXPECT_EQ(list.GetDescription("DEM"), "Democratic Party");   // the last of two rows
    EXPECT_TRUE(list.EOF_());
    EXPECT_EQ(list.Index(), 0);
    EXPECT_THROW(list.Code(), tw::AppError);   // past the last row until the caller moves
    list.setIndex(3);                          // no current row: ignored
    EXPECT_TRUE(list.EOF_());
    // setIndex works only from a current row, so MoveFirst has to come before it; row 3 is then
    // the second DEM.
    list.MoveFirst();
    list.setIndex(3);
    EXPECT_EQ(list.Description(), "Democratic Party");

    ASSERT_TRUE(list.GetData(twL_NameType, kDay));
    // "0" stands for no filter: a fresh load reports it, and setting it or an empty text brings
    // all four rows back.
    EXPECT_EQ(list.ListFilter(), "0");
    // The filter compares without regard to letter case, so 'trs' keeps the row TRS.
    list.setListFilter("code = 'CND' OR code = 'trs'");
    EXPECT_EQ(list.RecordCount(), 2);
    EXPECT_EQ(codes(), QStringList({"CND", "TRS"}));
    EXPECT_EQ(list.ListFilter(), "code = 'CND' OR code = 'trs'");
    EXPECT_EQ(list.FindIndex("IND", ""), -1);
    list.setListFilter("0");
    EXPECT_EQ(list.RecordCount(), 4);
    list.setListFilter("sequence > 2");
    EXPECT_EQ(codes(), QStringList({"IND", "CMT"}));
    list.setListFilter("");
    EXPECT_EQ(list.RecordCount(), 4);
    EXPECT_THROW(list.setListFilter("code = "), tw::AppError);
}

// A load refused leaves nothing of the list loaded before it: the object answers as a list of no
// rows, never with the old rows as if they were the list asked for; the next load goes as ever.
TEST_F(ListServerTest, ARefusedLoadLeavesNoRowOfTheListBefore)
{
    struct Case {
        const char* what;
        twList member;
        QString filter1, filter2;
    };
    const Case cases[] = {
        {"no list", twL_None, "", ""},
        {"a member of no list", twList(42), "", ""},
        {"officers of a committee that is no number: the query fails", twL_OfficerName, "abc", "CND"},
        {"a sub type that is no number", twL_ReportSubType, "x", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(list.GetData(twL_Party, kDay));
        // The filter is set so that the refused load has two things to clear, the rows and the
        // filter.
        list.setListFilter("code = 'DEM'");
        EXPECT_FALSE(list.GetData(k.member, kDay, -1, k.filter1, k.filter2));
        EXPECT_FALSE(list.DataReady());
        EXPECT_EQ(list.RecordCount(), 0);
        EXPECT_EQ(list.Index(), 0);
        // With nothing loaded Code() gives an empty text; it throws when rows are loaded but the
        // position is past the last one.
        EXPECT_EQ(list.Code(), "");
        EXPECT_EQ(list.Description(), "");
        EXPECT_EQ(list.FindIndex("DEM", ""), -1);
        EXPECT_EQ(list.GetDescription("DEM"), "");
        EXPECT_EQ(list.ListFilter(), "");
        // The next load must start without the old filter, or code = 'DEM' would hide all four
        // rows.
        ASSERT_TRUE(list.GetData(twL_NameType, kDay));
        EXPECT_EQ(codes(), QStringList({"CND", "TRS", "IND", "CMT"}));
        EXPECT_EQ(list.ListFilter(), "0");
    }
}

// Reads the file back strictly: cells must be quoted and each line must end in CR LF. The checks
// do not stop the function, because an ASSERT needs one that returns void; a file that cannot be
// opened gives no rows, and the caller's own checks then fail too.
QList<QStringList> readCsv(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // This test has to come before the one for a single quote. In "12"" RULER" the pair
            // adds one quote and the extra step skips the second, so the cell stays open and reads
            // 12" RULER.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Outside quotes CR LF ends the row; inside them it is cell text and never gets here.
            // The last cell has no comma after it, so it is added now.
            row << cell;
            cell.clear();
            rows << row;
            row.clear();
            ++i;
        } else {
            ADD_FAILURE() << "unquoted text in the file";
        }
    }
    EXPECT_TRUE(row.isEmpty() && cell.isEmpty()) << "the last line lacks its CR LF";
    return rows;
}

// A clerk's program, as a new user would write it.
TEST(ListsNewUser, FillsAListFindsAndNarrowsItAndExportsTheFiledReports)
{
    ServerDb& s = ServerDb::get();
    clsLookup_List types;
    ASSERT_TRUE(types.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    ASSERT_TRUE(types.GetData(twL_DocumentType, QDate::currentDate()));
    const int at = types.FindIndex("REPORT", "");
    ASSERT_GT(at, 0);
    types.setIndex(at);
    EXPECT_EQ(types.Description(), "Campaign Report");
    EXPECT_EQ(types.GetBitCheck("REPORT"), "1");
    // The wildcard is an asterisk; two descriptions start with C, Campaign Report being one.
    types.setListFilter("description LIKE 'C*'");
    EXPECT_EQ(types.RecordCount(), 2);

    clsDocReportExport exp;
    ASSERT_TRUE(exp.ConnectionVariables(s.database(), s.source(), s.info().role, s.info().password, false));
    QTemporaryDir dir;
    const QString path = dir.filePath("filed 2007.csv");
    // Empty criteria do not narrow the export; the year is the one condition.
    ASSERT_TRUE(exp.CreateFile("", "2007", "", "", "", "", "", path, ""));
    const QList<QStringList> rows = readCsv(path);
    ASSERT_EQ(rows.size(), 1 + 3);   // reports 200, 201 and 204 of 2007
    EXPECT_EQ(rows[0], QStringList({"Committee Name", "TAV ID", "Report Year", "Report", "Begin Date", "Filed",
                                    "Amended", "Note"}));
    QStringList first;
    for (const QStringList& r : rows.mid(1)) {
        EXPECT_EQ(r.size(), 8);
        EXPECT_EQ(r[2], "2007");
        // Picked by name, so the order of the rows does not matter; if none matches, first stays
        // empty and the comparison below fails.
        if (r[0] == "O'BRIEN FOR SENATE")
            first = r;
    }
    EXPECT_EQ(first, QStringList({"O'BRIEN FOR SENATE", "STA-C-001", "2007", "First Quarter", "01/01/2007",
                                  "04/10/2007 09:00:00", "False", "First quarter"}));
    ASSERT_TRUE(exp.CreateFileCorrExport("", "CORR", "", "01/01/2007", "12/31/2007", dir.filePath("corr.csv")));
    EXPECT_EQ(readCsv(dir.filePath("corr.csv")).size(), 2);
    ASSERT_TRUE(exp.CreateFileNewTreas(dir.filePath("treasurers.csv")));
    // value(1) gives an empty row when the file holds just a header, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(readCsv(dir.filePath("treasurers.csv")).value(1), QStringList({"CITIZENS FOR PARKS", "ROBERT GREEN"}));
    EXPECT_FALSE(exp.CreateFileCorrExport("", "", "", "not a date", "", dir.filePath("bad.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("bad.csv")));
}

}
