// The row editor on a real data file: a new row's key reserved at once, the row and its children
// stored in one transaction, everything rolled back before the error box, the row read again so a
// retry stores it once, and the two ways a failed report flag can go.
#include "AppError.h"
#include "DbConnection.h"
#include "FullDisk.h"
#include "RowEditor.h"
#include "TwFixture.h"
#include "modGlobal.h"

namespace {

using tw::Value;

// Saves committee rows through RowEditor against a real database and then reads the tables back to
// see what was kept. A test opens an editor, which gives a new row its key, and passes Save a
// callback that writes the row and its children and answers whether the report flag went well. The
// fixture supplies that callback with switches to make it fail, counts its complete runs, and
// records how deep in transactions the program was when each error box appeared. Failures are
// followed by a look at the tables, the boxes and the editor itself, often with a retry.
class RowEditing : public twtest::TwFixture {
protected:
    RowEditor editor(RowEditor::ReportFlag flag = RowEditor::ReportFlag::KeepsTheRow)
    {
        // The first two texts are the message and place for a failed read, the last two those for
        // a failed save. They come back in the boxes, as "Unable to save committee." and
        // "[frmTest.SaveData]".
        return RowEditor("comm_info", {"Error retrieving committee data.", "frmTest.GetData", "Unable to save committee.",
                                       "frmTest.SaveData"},
                         flag);
    }
    // The committee row and one officer under it, as a window's write does; `fail` makes the officer refused.
    std::function<bool(tw::db::Recordset&)> write(const QString& name, bool fail = false, bool flagged = true)
    {
        // The values are captured by copy because the function is run after this method has
        // returned.
        return [this, name, fail, flagged](tw::db::Recordset& rs) {
            RowEditor::Set(rs, "Comm_name", name);
            rs.update();
            // The key is read after the update, and the officer is written under it. With `fail`
            // the second statement names a table that does not exist, so it breaks when the
            // committee row has already been written and there is something to roll back.
            const long key = long(rs.field("unique_id").toLong());
            modGlobal::Query(fail ? "INSERT INTO no_such_table (x) VALUES (?)"
                                  : "INSERT INTO comm_officer (committee_id, name_code) VALUES (?, 'TRS')",
                             {Value(key)});
            // Reached only when both writes went through. A test that expects 0 after a plain
            // write() shows that Save never called it.
            ++writes;
            return flagged;
        };
    }
    long count(const char* table) { return long(scalar(QString("SELECT count(*) FROM %1").arg(table)).toLong()); }
    // Whether a transaction was open while each box showed.
    void watchBoxes()
    {
        // A depth of 0 means that no transaction was open, so nobody else waits on the database
        // while the person reads the box.
        boxes->onShow = [this](const tw::ui::BoxRecord&) { depthAtBox.push_back(modGlobal::gDBConnection1->TransactionDepth()); };
    }

    int writes = 0;
    std::vector<int> depthAtBox;
};

TEST_F(RowEditing, ANewRowHasItsKeyAtOnceAndIsStoredWithItsChildren)
{
    RowEditor r = editor();
    r.Open(true, 0);
    ASSERT_TRUE(r.IsNew());
    const long key = r.Key();
    EXPECT_GT(key, 0) << "the key is reserved when the row is begun";
    // The key is taken without a row being stored, so a new row that is given up leaves none
    // behind.
    EXPECT_EQ(count("comm_info"), 0);
    ASSERT_TRUE(r.Save(write("FIRST")));
    EXPECT_FALSE(r.IsNew()) << "a stored row is saved again by its key";
    EXPECT_EQ(r.Key(), key);
    // The callback never sets Group_id, so the value does not come from the write itself.
    EXPECT_EQ(scalar("SELECT Group_id FROM comm_info WHERE unique_id = ?", {Value(key)}).toLong(), key)
        << "a new row is its own group";
    // Counted before the second save, because write() adds an officer each time it runs.
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer WHERE committee_id = ?", {Value(key)}).toLong(), 1);
    ASSERT_TRUE(r.Save(write("SECOND")));
    EXPECT_EQ(count("comm_info"), 1);
    EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info WHERE unique_id = ?", {Value(key)}).text(), "SECOND");
    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
}

TEST_F(RowEditing, AFailedSaveKeepsNothingShowsItsBoxAfterTheRollbackAndARetryStoresOnce)
{
    struct Case {
        const char* what;
        bool isNew;
    };
    for (const Case& c : {Case{"a new row", true}, Case{"a stored row", false}}) {
        SCOPED_TRACE(c.what);
        // Both cases use the same database, so the officers and then their committees are cleared,
        // along with the boxes, and the counts below start from 0.
        exec("DELETE FROM comm_officer");
        exec("DELETE FROM comm_info");
        boxes->clear();
        depthAtBox.clear();
        const long stored = c.isNew ? 0 : insert("comm_info", {{"Comm_name", "BEFORE"}});
        RowEditor r = editor();
        r.Open(c.isNew, stored);
        const long key = r.Key();
        // Watching starts after Open, so only boxes raised by the save are recorded.
        watchBoxes();
        EXPECT_FALSE(r.Save(write("CHANGED", true)));
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save committee.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(boxes->shown[0].text.contains("[frmTest.SaveData]"));
        // The single 0 checks two things at once: one box was shown, and the transaction was over
        // by then.
        EXPECT_EQ(depthAtBox, std::vector<int>({0})) << "rolled back before the box";
        EXPECT_EQ(count("comm_officer"), 0);
        // A failed new row leaves the table empty, while a failed change leaves the stored row in
        // place with its old name.
        EXPECT_EQ(count("comm_info"), c.isNew ? 0 : 1);
        if (!c.isNew) {
            EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "BEFORE");
        }
        ASSERT_TRUE(r.IsOpen()) << "the row was read again";
        EXPECT_EQ(r.IsNew(), c.isNew);
        EXPECT_EQ(r.Key(), key) << "a new row stays pending under its key";

        boxes->onShow = nullptr;
        // The same editor is used without opening it again, as a person would press Save once more
        // in the same window.
        ASSERT_TRUE(r.Save(write("AGAIN")));
        EXPECT_EQ(count("comm_info"), 1) << "the retry stored the row once";
        EXPECT_EQ(scalar("SELECT unique_id FROM comm_info").toLong(), key);
        EXPECT_EQ(scalar("SELECT Comm_name FROM comm_info").text(), "AGAIN");
        // One officer and not two: the failed attempt left none and the retry added its own.
        EXPECT_EQ(count("comm_officer"), 1);
    }
}

// The books on a disk that can fill up.
class RowEditingOnAFullDisk : public twtest::FullDisk::On<RowEditing> {};

TEST_F(RowEditingOnAFullDisk, ANewRowRefusedByAFullDiskIsStoredOnceWhenThereIsRoomAgain)
{
    RowEditor r = editor();
    r.Open(true, 0);
    const long key = r.Key();
    // The disk fills up after Open, so the key is already reserved and what is refused is the
    // save.
    twtest::FullDisk::Fill(true);
    // The second attempt shows that the first failure left the editor fit to try again, with the
    // same key and again one box.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        boxes->clear();
        EXPECT_FALSE(r.Save(write("FIRST")));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown[0].text.startsWith("Unable to save committee.\r\n")) << boxes->shown[0].text.toStdString();
        EXPECT_TRUE(r.IsOpen() && r.IsNew()) << "still a new row, ready to be saved again";
        EXPECT_EQ(r.Key(), key);
    }
    // Makes sure the saves failed for want of room and not for some other reason.
    EXPECT_GT(twtest::FullDisk::RefusedWrites(), 0) << "the disk refused the writes";
    twtest::FullDisk::Fill(false);
    boxes->clear();
    ASSERT_TRUE(r.Save(write("FIRST"))) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(count("comm_info"), 1);
    EXPECT_EQ(scalar("SELECT unique_id FROM comm_info").toLong(), key);
    EXPECT_EQ(scalar("SELECT Group_id FROM comm_info").toLong(), key);
    EXPECT_EQ(scalar("SELECT count(*) FROM comm_officer WHERE committee_id = ?", {Value(key)}).toLong(), 1);
}

TEST_F(RowEditing, AFailedReportFlagKeepsTheRowOrFailsTheSaveAsTheWindowChooses)
{
    struct Case {
        const char* what;
        RowEditor::ReportFlag flag;
        bool saved;
        const char* box;
    };
    // The same false answer from the callback ends in two ways. KeepsTheRow stores the row and its
    // officer, returns true and only warns, while FailsTheSave stores neither, returns false and
    // shows the ordinary save error.
    const Case cases[] = {
        {"kept", RowEditor::ReportFlag::KeepsTheRow, true, "Unable to mark the reports affected by this change.\r\n"},
        {"failed", RowEditor::ReportFlag::FailsTheSave, false, "Unable to save committee.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM comm_officer");
        exec("DELETE FROM comm_info");
        boxes->clear();
        depthAtBox.clear();
        RowEditor r = editor(c.flag);
        r.Open(true, 0);
        watchBoxes();
        EXPECT_EQ(r.Save(write("FLAGGED", false, false)), c.saved);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_TRUE(boxes->shown[0].text.startsWith(c.box)) << boxes->shown[0].text.toStdString();
        // Either way the box names the step that failed, even where its first line is the window's
        // own message.
        EXPECT_TRUE(boxes->shown[0].text.contains("modDBCalculate.UpdateAffectedReport"));
        // When the row is kept it must be committed before the warning, and when the save fails it
        // must be rolled back before the error.
        EXPECT_EQ(depthAtBox, std::vector<int>({0})) << "no transaction waits on the box";
        EXPECT_EQ(count("comm_info"), c.saved ? 1 : 0);
        EXPECT_EQ(count("comm_officer"), c.saved ? 1 : 0);
    }
}

TEST_F(RowEditing, AnErrorWhoseBoxWasShownEndsTheSaveWithoutASecondOne)
{
    RowEditor r = editor();
    r.Open(true, 0);
    // The lambda has no return statement, so its bool result must be spelled out for it to fit
    // what Save takes. It throws after the update, which leaves a written row that the empty table
    // below shows was undone.
    EXPECT_FALSE(r.Save([](tw::db::Recordset& rs) -> bool {
        rs.update();
        throw RowEditor::ErrorShown{};
    }));
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(count("comm_info"), 0);
}

TEST_F(RowEditing, RowsThatCannotBeOpenedOrMayOnlyBeLookedAt)
{
    RowEditor missing = editor();
    // The table is still empty, so no row has this key. The failure is told in a box and by the
    // result, and the editor stays closed.
    EXPECT_FALSE(missing.OpenOrShow(false, 4242));
    EXPECT_FALSE(missing.IsOpen());
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving committee data.\r\nNumber: 3021"))
        << boxes->shown[0].text.toStdString();
    // A save on an editor that is not open answers false. The count of writes checked further down
    // covers this call too.
    EXPECT_FALSE(missing.Save(write("NOTHING")));

    const long stored = insert("comm_info", {{"Comm_name", "ENDED"}, {"date_deleted", "2025-01-01"}});
    RowEditor ended = editor();
    ended.Open(false, stored);
    // A row with a deletion date can still be opened, and the editor reports it as ended.
    EXPECT_TRUE(ended.Ended());

    const long keyBefore = lastKey("comm_info");
    RowEditor look = editor();
    // The third argument opens the row for looking only. Its key stays 0, Save refuses, and the
    // last key of the table is compared before and after to show that none was used up.
    look.Open(true, 0, true);
    EXPECT_EQ(look.Key(), 0);
    EXPECT_FALSE(look.Save(write("LOOKED")));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(lastKey("comm_info"), keyBefore)
        << "a row only looked at takes no key";
}


TEST_F(RowEditing, ASaveStampsItsMomentAndAFailedLinkedStepUndoesIt)
{
    const QDateTime first(QDate(2024, 3, 10), QTime(9, 30));
    // The clock is fixed so that the stamps can be compared exactly. The second save is given
    // March 15 at 9:30, five days on.
    setToday(first);
    RowEditor r = editor(RowEditor::ReportFlag::FailsTheSave);
    r.Open(true, 0);
    const long key = r.Key();
    ASSERT_TRUE(r.Save([&](tw::db::Recordset& rs) {
        // The stamp goes into the record before the update, so that it is stored in the same
        // write.
        r.StampSave(rs, tw::clock().now());
        rs.update();
        return true;
    }));
    const QDateTime later = first.addDays(5);
    ASSERT_TRUE(r.Save([&](tw::db::Recordset& rs) {
        r.StampSave(rs, later);
        rs.update();
        return true;
    }));
    auto row = query("SELECT date_entered, date_effective, date_last_modified FROM comm_info WHERE unique_id = ?", {key});
    // After both saves the entered and effective dates still hold March 10, and only the modified
    // date has moved to March 15.
    EXPECT_EQ(row->field("date_entered").toDate(), first) << "entered once, at the first save";
    EXPECT_EQ(row->field("date_effective").toDate(), first);
    EXPECT_EQ(row->field("date_last_modified").toDate(), later) << "modified at every save";

    // A linked step that answers false fails the save, the row's write with it.
    boxes->clear();
    EXPECT_FALSE(r.Save([&](tw::db::Recordset& rs) {
        RowEditor::Set(rs, "Comm_name", "LINKED");
        rs.update();
        // This leaves the callback by an exception, so the `return true` after it is not reached.
        // The name given here is what the box shows.
        RowEditor::RaiseUnless(false, "modDBCalculate.UpdateLinkedReceipts");
        return true;
    }));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_TRUE(boxes->shown[0].text.contains("modDBCalculate.UpdateLinkedReceipts")) << boxes->shown[0].text.toStdString();
    // Neither earlier save set a name, so null shows that "LINKED" was undone although its update
    // had already run.
    EXPECT_TRUE(scalar("SELECT Comm_name FROM comm_info WHERE unique_id = ?", {key}).isNull());

    // Turned view only after opening: nothing more is written.
    r.SetLookOnly();
    // The editor is open and has saved before, so the refusal comes from the look-only setting
    // alone.
    EXPECT_FALSE(r.Save(write("VIEWED")));
    EXPECT_EQ(writes, 0);
}

TEST_F(RowEditing, TheDaysASaveOfADateFlags)
{
    // An empty QTime gives midnight, so these are the bare days.
    const QDateTime mar10(QDate(2010, 3, 10), QTime()), apr20(QDate(2010, 4, 20), QTime());
    struct Case {
        const char* what;
        Value before, after;
        std::vector<QDateTime> days;
    };
    // A moved date gives the old day and then the new one, and a date set or emptied gives the one
    // day there is. Days are compared without their time: April 20 at 0:00 changed to 1:00 gives
    // one entry, the one with the new time.
    const Case cases[] = {
        {"moved", Value(mar10), Value(apr20), {mar10, apr20}},
        {"unchanged", Value(apr20), Value(apr20), {apr20}},
        {"same day, other time", Value(apr20), Value(apr20.addSecs(3600)), {apr20.addSecs(3600)}},
        {"set", Value(), Value(apr20), {apr20}},
        {"emptied", Value(mar10), Value(), {mar10}},
        {"never set", Value(), Value(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowEditor::ChangedDays(c.before, c.after), c.days) << c.what;
}

}
