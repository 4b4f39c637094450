// File > Compact Database on a big book while other programs try it: a second Tarnwick is
// refused and every change another program was told it made is kept.
#include "CompactFixture.h"

namespace {

using twtest::Compact;
using twtest::bytesOf;
using twtest::kCompactText;

// ---- other programs on the books ----

// A 96 MB book, compacted while a second Tarnwick (another folder, the data file reached through a
// link) tries to start and another program deletes rows, each delete a start of its own: the
// second Tarnwick is refused, every delete the other program was told had succeeded is in the
// compacted book and no other row is missing, and the book passes the integrity check.
TEST_F(Compact, ABigBookCompactedWhileOtherProgramsTryItKeepsEveryConfirmedChange)
{
    const long rows = 160000;
    exec(QString("INSERT INTO name_info (Last_name, phone_reported, Comment) WITH RECURSIVE c(n) AS (SELECT 1 "
                 "UNION ALL SELECT n + 1 FROM c WHERE n < %1) SELECT printf('NAME %06d', n), 'W', printf('%0480d', n) FROM c")
             .arg(rows));
    fillAndEmptyReceipts(20000);
    settle();
    const qint64 before = QFileInfo(dataFile()).size();
    ASSERT_GE(before, 96ll << 20);
    ASSERT_TRUE(tw::SingleInstance::acquire(dataFile()));   // as the running program holds it

    QTemporaryDir dir;
    const QString second = dir.path() + "/second";
    ASSERT_TRUE(twtest::makeProgramFolder(second, false));
    ASSERT_TRUE(QFile::link(dataFile(), second + "/dbs/tw_data.mdb"));

    twtest::OtherProgram deleter;
    ASSERT_TRUE(deleter.helper({"delete", dataFile(), "1", "600"}));
    ASSERT_TRUE(deleter.waitForLine("deleted 20")) << deleter.lines().join('\n').toStdString();
    twtest::OtherProgram starter;
    ASSERT_TRUE(starter.start(second + "/Tarnwick", {}));

    run();

    EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
    ASSERT_TRUE(starter.waitForEnd(10000)) << "the second Tarnwick kept running";
    EXPECT_EQ(starter.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(starter.process().exitCode(), 0);
    // The compaction is over: the deleter stops after the delete it is in.
    ASSERT_TRUE(deleter.finish(60000));
    std::set<long> confirmed;
    for (const QString& line : deleter.lines())
        if (line.startsWith("deleted "))
            confirmed.insert(line.mid(8).toLong());
    EXPECT_GE(confirmed.size(), 20u);

    settle();
    EXPECT_LT(QFileInfo(dataFile()).size(), before);
    EXPECT_EQ(scalar("PRAGMA integrity_check").text(), "ok");
    EXPECT_EQ(scalar("SELECT count(*) FROM name_info").toLong(), rows - long(confirmed.size()));
    auto present = query("SELECT unique_id FROM name_info WHERE unique_id <= 600 ORDER BY unique_id");
    std::set<long> kept;
    for (; !present->eof(); present->moveNext())
        kept.insert(long(present->field(0).toLong()));
    for (long id = 1; id <= 600; ++id)
        EXPECT_NE(kept.count(id), confirmed.count(id)) << "row " << id;
    EXPECT_EQ(listedAfter, QStringList({"2026 PRIMARY", "2025 ANNUAL"}));
}


}
