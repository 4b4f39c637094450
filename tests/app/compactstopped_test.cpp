// What a compaction stopped halfway left beside the books is removed by the next one.
#include "CompactFixture.h"

namespace {

using twtest::Compact;
using twtest::bytesOf;
using twtest::kCompactText;

// A compaction stopped in the middle of the copy, or just before the copy replaces the file,
// leaves its ".new" (and the copy's journal) beside the untouched books; the next compaction
// knows them for its own, removes them and compacts.
TEST_F(Compact, WhatAStoppedCompactionLeftIsRemovedByTheNext)
{
    exec("INSERT INTO name_info (Last_name, phone_reported, Comment) WITH RECURSIVE c(n) AS (SELECT 1 "
         "UNION ALL SELECT n + 1 FROM c WHERE n < 40000) SELECT printf('NAME %06d', n), 'W', printf('%0480d', n) FROM c");
    for (const char* where : {"in-copy", "at-rename"}) {
        SCOPED_TRACE(where);
        fillAndEmptyReceipts(5000);
        const QByteArray books = settledBytes();
        modGlobal::ReleaseGlobals();

        twtest::OtherProgram stopped;
        ASSERT_TRUE(stopped.helper({"compact", dataFile(), where}));
        ASSERT_TRUE(stopped.waitForEnd(30000));
        ASSERT_EQ(stopped.process().exitStatus(), QProcess::CrashExit) << stopped.lines().join('\n').toStdString();
        EXPECT_TRUE(QFile::exists(dataFile() + ".new"));
        EXPECT_TRUE(QFile::exists(dataFile() + ".compacting"));
        EXPECT_EQ(QFile::exists(dataFile() + ".new-journal"), std::string(where) == "in-copy");
        EXPECT_EQ(bytesOf(dataFile()), books);

        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        boxes->clear();
        run();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        for (const char* left : {".new", ".new-journal", ".compacting"})
            EXPECT_FALSE(QFile::exists(dataFile() + left)) << left;
        EXPECT_LT(QFileInfo(dataFile()).size(), books.size());
        EXPECT_EQ(scalar("PRAGMA integrity_check").text(), "ok");
        EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), 40000);
        EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
    }
}


}
