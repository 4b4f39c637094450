// The report header record over comm_report_new: new rows with a reserved key, the save and its
// group rule, the conversion of each kind of column, a missing row, refused writes.
#include "AppError.h"
#include "ServiceFixture.h"
#include "clsReportData.h"
#include "modGlobal.h"

#include <QStringList>

using tw::Value;

namespace {

// Rows are written and read back here with plain SQL, past clsReportData, so a mistake in the
// class cannot hide itself by reading its own values the same wrong way.
class ReportData : public twtest::ServiceFixture {
protected:
    // A row that starts its own group, as a first save leaves it. The key is known just after the
    // insert, so Group_id needs a second statement.
    long stored(const std::vector<std::pair<QString, Value>>& cols)
    {
        const long id = insert("comm_report_new", cols);
        exec("update comm_report_new set Group_id = unique_id where unique_id = ?", {id});
        return id;
    }
    // The name becomes part of the SQL text, because a column cannot be bound as a parameter. That
    // also lets a caller pass an expression such as quote(report_year).
    Value column(long id, const QString& name)
    {
        return scalar("select " + name + " from comm_report_new where unique_id = ?", {id});
    }
    long rows() { return long(scalar("select count(*) from comm_report_new").toLong()); }
};

// GetData(-1) asks for a new row. Its key is reserved at once, so child rows can refer to it,
// while the table stays empty until SaveData.
TEST_F(ReportData, ANewRowHasItsKeyAtOnceAndNobodySeesItUntilSaved)
{
    clsReportData a, b;
    // The false answer does not stand in the way of the loads that follow.
    EXPECT_FALSE(a.ConnectionVariables("x", "", "", "", false));
    ASSERT_TRUE(a.GetData(-1));
    ASSERT_TRUE(b.GetData(-1));
    EXPECT_TRUE(a.DataReady());
    EXPECT_EQ(a.MaxAmendmentSequence(), 0);
    EXPECT_GT(a.UniqueID(), 0);
    // Both records are pending at the same moment with nothing stored, so the keys must differ
    // without help from the table.
    EXPECT_NE(a.UniqueID(), b.UniqueID());
    EXPECT_EQ(rows(), 0);
    const long key = a.UniqueID();

    // Rows written under the pending key belong to it alone.
    insert("comm_report_account", {{"report_id", key}, {"committee_id", 7}, {"account_id", 1}});
    a.setCommitteeID("7");
    a.setTypeCode("DIS");
    a.setGroupID(99);   // replaced by the row's own key at the first save
    // SaveData answers with an error text, so an empty string is the sign that the row was stored.
    EXPECT_EQ(a.SaveData(false), "");
    EXPECT_EQ(a.UniqueID(), key);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column(key, "Group_id").toLong(), key);
    EXPECT_EQ(a.GroupID(), key);
    EXPECT_EQ(column(key, "Committee_id").toLong(), 7);
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();

    // The second save changes that row and keeps its group.
    a.setSubTypeDesc("FIRST QUARTER");
    // Neither 0 nor -5 may take hold as a group: after the second save the row still carries its
    // own key in Group_id.
    a.setGroupID(0);
    a.setGroupID(-5);
    EXPECT_EQ(a.SaveData(false), "");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column(key, "Group_id").toLong(), key);
    EXPECT_EQ(column(key, "Sub_type_desc").text(), "FIRST QUARTER");
}

// Each case types a text through a setter, saves, and checks two sides: what the column holds and
// what the getter then reads.
TEST_F(ReportData, EachKindOfColumnIsConvertedAsWritten)
{
    struct Case {
        const char* what;
        std::function<void(clsReportData&, const QString&)> set;
        std::function<QString(const clsReportData&)> get;
        const char* column;
        QString typed;
        // SQLite's quote() writes a null as NULL and puts text in single quotes, so this tells a
        // null from an empty text and the number 2012 from the text '2012'.
        QString stored;   // as SQL writes the stored value
        QString reads;
    };
    // Six pairs of setter and getter, named so that the rows of the table below stay short.
    const auto year = [](clsReportData& r, const QString& v) { r.setYear(v); };
    const auto yearGet = [](const clsReportData& r) { return r.Year(); };
    const auto start = [](clsReportData& r, const QString& v) { r.setStartDate(v); };
    const auto startGet = [](const clsReportData& r) { return r.StartDate(); };
    const auto extra = [](clsReportData& r, const QString& v) { r.setSubTypeExtraName(v); };
    const auto extraGet = [](const clsReportData& r) { return r.SubTypeExtraName(); };
    const auto previous = [](clsReportData& r, const QString& v) { r.setPreviousGroupID(v); };
    const auto previousGet = [](const clsReportData& r) { return r.PreviousGroupID(); };
    const auto submit = [](clsReportData& r, const QString& v) { r.setSubmitDate(v); };
    const auto submitGet = [](const clsReportData& r) { return r.SubmitDate(); };
    const auto seq = [](clsReportData& r, const QString& v) { r.setAmendmentSequence(v); };
    const auto seqGet = [](const clsReportData& r) { return r.AmendmentSequence(); };
    // A year needs exactly four digits, so "12" and "20123" store NULL. Period dates drop the time
    // and read back with leading zeros; stamps keep a time that was given and read back without
    // them. Dates before 1753 and unreadable ones store NULL. A number is taken from the front of
    // the text: " 12 ABC" gives 12 and "ABC" gives 0, while an empty text gives NULL.
    const std::vector<Case> cases{
        {"year", year, yearGet, "report_year", "2012", "2012", "2012"},
        {"two-digit year", year, yearGet, "report_year", "12", "NULL", ""},
        {"five-digit year", year, yearGet, "report_year", "20123", "NULL", ""},
        {"word as year", year, yearGet, "report_year", "ABC", "NULL", ""},
        {"empty year", year, yearGet, "report_year", "", "NULL", ""},
        {"period date", start, startGet, "start_date", "1/5/2012", "'2012-01-05'", "01/05/2012"},
        {"period date with a time", start, startGet, "start_date", "1/5/2012 3:00:00 PM", "'2012-01-05'", "01/05/2012"},
        {"period date typed as digits", start, startGet, "start_date", "01052012", "'2012-01-05'", "01/05/2012"},
        {"period date with dots", start, startGet, "start_date", "1.5.2012", "'2012-01-05'", "01/05/2012"},
        {"period date before 1753", start, startGet, "start_date", "12/31/1752", "NULL", ""},
        {"no date", start, startGet, "start_date", "SOMETIME", "NULL", ""},
        {"empty date", start, startGet, "start_date", "", "NULL", ""},
        {"text", extra, extraGet, "sub_type_extra_name", "SPECIAL ELECTION", "'SPECIAL ELECTION'", "SPECIAL ELECTION"},
        {"empty text", extra, extraGet, "sub_type_extra_name", "", "NULL", ""},
        {"number", previous, previousGet, "Previous_Group_ID", "12", "12", "12"},
        {"number with more", previous, previousGet, "Previous_Group_ID", " 12 ABC", "12", "12"},
        {"no number", previous, previousGet, "Previous_Group_ID", "ABC", "0", "0"},
        {"empty number", previous, previousGet, "Previous_Group_ID", "", "NULL", ""},
        {"stamp", submit, submitGet, "submit_date", "1/5/2012 2:30:00 PM", "'2012-01-05 14:30:00'",
         "1/5/2012 2:30:00 PM"},
        {"stamp without a time", submit, submitGet, "submit_date", "01/05/2012", "'2012-01-05'", "1/5/2012"},
        {"stamp typed as digits", submit, submitGet, "submit_date", "01052012", "'2012-01-05'", "1/5/2012"},
        {"stamp before 1753", submit, submitGet, "submit_date", "12/31/1752 2:30:00 PM", "NULL", ""},
        {"no stamp", submit, submitGet, "submit_date", "NEVER", "NULL", ""},
        {"sequence as text", seq, seqGet, "amendment_sequence", "2", "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, so each inserts a row of its own and no value carries over
        // from the case before.
        clsReportData r;
        ASSERT_TRUE(r.GetData(-1));
        c.set(r, c.typed);
        // A failed save ends the whole test here, since the two checks below would have no row to
        // look at.
        ASSERT_EQ(r.SaveData(false), "");
        EXPECT_EQ(column(r.UniqueID(), QString("quote(%1)").arg(c.column)).text(), c.stored);
        EXPECT_EQ(c.get(r), c.reads);
    }
}

TEST_F(ReportData, ATextSetEmptyStoresNullAndFlagsReadFalseWhenNull)
{
    // show_all_receipts is written as an explicit null, to be read as false; has_updated_info
    // starts at 1 so that clearing it is a real change.
    const long id = stored({{"Committee_id", 3}, {"schedule_desc", "STATE"}, {"show_all_receipts", Value()},
                            {"has_updated_info", 1}});
    clsReportData r;
    ASSERT_TRUE(r.GetData(id));
    EXPECT_EQ(r.ScheduleDesc(), "STATE");
    EXPECT_FALSE(r.ShowAllReceipts());
    EXPECT_TRUE(r.HasUpdateInfo());
    r.setScheduleDesc("");
    r.setHasUpdateInfo(false);
    EXPECT_TRUE(r.HasDataChanged());
    ASSERT_EQ(r.SaveData(true), "");
    // The emptied text must arrive as a null in the column, though the getter reads it as an empty
    // string.
    EXPECT_TRUE(column(id, "schedule_desc").isNull());
    EXPECT_EQ(column(id, "has_updated_info").toLong(), 0);
    EXPECT_EQ(r.ScheduleDesc(), "");
    // A successful save makes the saved values the new starting point, so nothing counts as
    // changed any more.
    EXPECT_FALSE(r.HasDataChanged());
}

TEST_F(ReportData, AMissingRowReadsEmptyTakesNoWritesAndSaysNothing)
{
    // One row exists under another key, so the misses below come from the key 4242 and not from an
    // empty table. The count at the end shows that nothing was added.
    stored({{"Committee_id", 3}});
    clsReportData r;
    EXPECT_FALSE(r.GetData(4242));
    EXPECT_FALSE(r.DataReady());
    // With no row bound, keys read 0, texts and dates read empty and flags read false.
    EXPECT_EQ(r.UniqueID(), 0);
    EXPECT_EQ(r.GroupID(), 0);
    EXPECT_EQ(r.CommitteeID(), "");
    EXPECT_EQ(r.StartDate(), "");
    EXPECT_EQ(r.SubmitDate(), "");
    EXPECT_FALSE(r.IsOldReport());
    // Setters on a record without a row are dropped: the getter stays empty and HasDataChanged
    // stays false, so there is nothing a later save could write.
    r.setCommitteeID("9");
    r.setStartDate("1/5/2012");
    r.setIsOldReport(true);
    r.setGroupID(5);
    EXPECT_EQ(r.CommitteeID(), "");
    EXPECT_FALSE(r.HasDataChanged());
    // Refresh has no row to go back to and must not raise a box about it.
    r.Refresh();
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(rows(), 1);
}

TEST_F(ReportData, ANullKeyOrGroupReadsZero)
{
    const long id = insert("comm_report_new", {{"Committee_id", 3}});   // Group_id left Null
    clsReportData r;
    // A null group does not stop the row from loading; it reads as 0, and no amendments are found
    // for it.
    ASSERT_TRUE(r.GetData(id));
    EXPECT_EQ(r.GroupID(), 0);
    EXPECT_EQ(r.MaxAmendmentSequence(), 0);
}

TEST_F(ReportData, TheLatestAmendmentOfTheGroupIsLookedUp)
{
    // The row is alone in its group, so its own sequence 2 is also the highest. The maximum comes
    // back as a number, the row's own sequence as text.
    const long id = stored({{"Committee_id", 3}, {"amendment_sequence", 2}});
    clsReportData r;
    ASSERT_TRUE(r.GetData(id));
    EXPECT_EQ(r.MaxAmendmentSequence(), 2);
    EXPECT_EQ(r.AmendmentSequence(), "2");
}

// A latest amendment the books refuse to read says so in its box, never a report without
// amendments; the row itself is read all the same.
TEST_F(ReportData, ALatestAmendmentTheBooksRefuseSaysSo)
{
    const long id = stored({{"Committee_id", 3}, {"amendment_sequence", 2}});
    // Just the lookup of the maximum is refused. The row's own select still works, which is why
    // GetData answers true with one box shown.
    failReads("select max(amendment_sequence) from comm_report_new");
    clsReportData r;
    EXPECT_TRUE(r.GetData(id));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving amendment sequence information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[clsReportData.GetAmendmentSequence]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("disk I/O error"));
    EXPECT_EQ(r.AmendmentSequence(), "2");
}

TEST_F(ReportData, RefreshUndoesWhatIsNotSavedAndKeepsAPendingRowPending)
{
    const long id = stored({{"Committee_id", 3}, {"Sub_type_desc", "FIRST QUARTER"}, {"start_date", "2012-01-01"}});
    clsReportData r;
    ASSERT_TRUE(r.GetData(id));
    r.setSubTypeDesc("SECOND QUARTER");
    // An emptied date has to come back too: the stored 2012-01-01 reads as 01/01/2012 again after
    // Refresh.
    r.setStartDate("");
    EXPECT_TRUE(r.HasDataChanged());
    r.Refresh();
    EXPECT_FALSE(r.HasDataChanged());
    EXPECT_EQ(r.SubTypeDesc(), "FIRST QUARTER");
    EXPECT_EQ(r.StartDate(), "01/01/2012");

    // For a row not stored yet, Refresh empties the fields but keeps the reserved key. The later
    // save must still insert it under that key, with the key as its group.
    clsReportData pending;
    ASSERT_TRUE(pending.GetData(-1));
    const long key = pending.UniqueID();
    pending.setTypeCode("INF");
    pending.Refresh();
    EXPECT_EQ(pending.TypeCode(), "");
    EXPECT_EQ(pending.UniqueID(), key);
    ASSERT_EQ(pending.SaveData(false), "");
    EXPECT_EQ(column(key, "Group_id").toLong(), key);
}

TEST_F(ReportData, ARefusedWriteReachesTheCallerAndTheChangesStayPending)
{
    // The trigger makes SQLite abort each insert into the table with this text, which stands for a
    // write the database refuses.
    exec("create trigger no_reports before insert on comm_report_new begin select raise(abort, 'disk is full'); end");
    clsReportData r;
    ASSERT_TRUE(r.GetData(-1));
    const long key = r.UniqueID();
    r.setSubTypeDesc("ANNUAL");
    try {
        r.SaveData(false);
        // Reached when SaveData returns normally. Without it, a swallowed error would let the test
        // pass.
        ADD_FAILURE() << "the save did not fail";
    } catch (const tw::AppError& e) {
        // The method name is appended to the error's source, while the description keeps the
        // database's own words.
        EXPECT_TRUE(e.info().source.endsWith(" (clsReportData.SaveData)")) << e.info().source.toStdString();
        EXPECT_TRUE(e.info().description.contains("disk is full")) << e.info().description.toStdString();
    }
    // The row is not stored, yet the record still holds "ANNUAL", so the same object can be saved
    // again.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(r.SubTypeDesc(), "ANNUAL");

    // Once the cause is gone, the same row is stored once, under the same key.
    exec("drop trigger no_reports");
    EXPECT_EQ(r.SaveData(false), "");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(column(key, "Sub_type_desc").text(), "ANNUAL");
}

TEST_F(ReportData, ARowGoneBeforeTheReloadIsReported)
{
    // A row the database drops as soon as it arrives: the save cannot read it back.
    exec("create trigger vanish after insert on comm_report_new begin delete from comm_report_new where unique_id = new.unique_id; end");
    clsReportData r;
    ASSERT_TRUE(r.GetData(-1));
    const long key = r.UniqueID();
    // Unlike a refused write, which is thrown, a row that cannot be read back comes as the
    // returned text, with the reserved key in it.
    EXPECT_EQ(r.SaveData(false),
              QString("Could not load the report data for the record with unique_id = '%1'.").arg(key));
}

TEST_F(ReportData, AnErrorWhileReadingShowsTheErrorBox)
{
    // Without a connection, both the row's read and the amendment lookup fail.
    modGlobal::gDBConnection1.reset();
    clsReportData r;
    EXPECT_FALSE(r.GetData(-1));
    // A new row has no amendments to look up, so one box comes up.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving report information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[clsReportData.GetData]"));
    // Emptied so that the next count covers the second load alone.
    boxes->clear();
    EXPECT_FALSE(r.GetData(5));
    // An existing key brings two boxes, and the one from the amendment lookup comes first.
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving amendment sequence information.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[clsReportData.GetAmendmentSequence]"));
}

TEST_F(ReportData, DeleteDataRemovesTheBoundRow)
{
    // Both rows have the same committee, so the key alone decides which one is deleted.
    const long keep = stored({{"Committee_id", 3}});
    const long gone = stored({{"Committee_id", 3}});
    clsReportData r;
    ASSERT_TRUE(r.GetData(gone));
    EXPECT_EQ(r.DeleteData(), "");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(scalar("select unique_id from comm_report_new").toLong(), keep);
}

}
