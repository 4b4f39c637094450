// The one writer of every file the program exports for the user: the file replaced whole once
// all of it is written, flushed and synced, or left as it was with the system's reason, and no
// temporary file left beside it either way.
#include "FileBytes.h"
#include "FullFolder.h"
#include "ServiceFixture.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using twtest::fileBytes;

class WholeFileTest : public twtest::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        ASSERT_TRUE(out.isValid());
    }
    QStringList filesIn(const QString& dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QString at(const QString& name) const { return out.path() + "/" + name; }

    // A megabyte and a bit, in pieces, so that the file's own buffer is flushed on the way.
    static QByteArray big() { return QByteArray(1 << 20, 'x') + "END"; }
    static bool writeInPieces(tw::WholeFile& f, const QByteArray& bytes)
    {
        bool ok = true;
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            ok = f.write(bytes.mid(at, 1000)) && ok;
        return ok;
    }

    QTemporaryDir out;
};

TEST_F(WholeFileTest, ANewFileAndAReplacedOneAreWrittenWholeWithNothingBesideThem)
{
    const QString path = at("report.pdf");
    {
        tw::WholeFile f(path);
        ASSERT_TRUE(f.open()) << f.errorString().toStdString();
        EXPECT_TRUE(writeInPieces(f, big()));
        EXPECT_FALSE(QFile::exists(path)) << "the name is taken only at the commit";
        ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    }
    EXPECT_EQ(fileBytes(path), big());

    // Over an old file: its permissions stay, its bytes go.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    tw::WholeFile again(path);
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(again.write("new"));
    ASSERT_TRUE(again.commit());
    EXPECT_EQ(fileBytes(path), "new");
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(filesIn(out.path()), QStringList{"report.pdf"});
}

TEST_F(WholeFileTest, ALinkKeepsPointingAtTheFileItNames)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/list.csv";
    ASSERT_TRUE(twtest::putFileBytes(target, "old"));
    ASSERT_TRUE(QFile::link(target, at("list.csv")));
    tw::WholeFile f(at("list.csv"));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("new"));
    ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    EXPECT_TRUE(QFileInfo(at("list.csv")).isSymLink());
    EXPECT_EQ(fileBytes(target), "new");
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"list.csv"});
}

// Each way a write can fail: commit() refuses with the system's reason, the old file keeps its
// bytes, and nothing is left beside it.
TEST_F(WholeFileTest, AFailureLeavesTheOldFileAndSaysWhy)
{
    const QString full = at("full");
    const QString nearlyFull = at("nearly");
    const QString readOnly = at("locked");
    for (const QString& dir : {full, nearlyFull, readOnly})
        ASSERT_TRUE(QDir().mkpath(dir));
    for (const QString& dir : {full, nearlyFull, readOnly})
        ASSERT_TRUE(twtest::putFileBytes(dir + (dir == readOnly ? "/r.twd" : "/r.pdf"), "old"));
    ASSERT_TRUE(QFile::setPermissions(readOnly + "/r.twd", QFile::ReadOwner));
    ASSERT_TRUE(QDir().mkpath(at("adir.csv")));

    struct Case {
        const char* what;
        QString path;
        qint64 room;          // the disk's room in the folder, -1 for a disk with room
        QByteArray bytes;
        bool opens;
        const char* reason;   // part of errorString()
    } cases[] = {
        {"a full disk: /dev/full takes nothing, the flush at the end says so", full + "/r.pdf", 0, "small", true,
         "No space left on device"},
        {"a full disk, many writes", full + "/r.pdf", 0, big(), true, "No space left on device"},
        {"a nearly full disk: the first 64 KB fit", nearlyFull + "/r.pdf", 65536, big(), true, "No space left on device"},
        {"a folder that does not exist", at("missing/r.pdf"), -1, "x", false, "No such file or directory"},
        {"a file marked read-only", readOnly + "/r.twd", -1, "x", false, "read-only"},
        {"a folder under the name", at("adir.csv"), -1, "x", true, "directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QFileInfo(c.path).absolutePath();
        if (c.room >= 0)
            twtest::FullFolder::Fill(dir, c.room);
        else
            tw::WholeFile::setOpener({});
        const QByteArray before = fileBytes(c.path);
        tw::WholeFile f(c.path);
        ASSERT_EQ(f.open(), c.opens) << f.errorString().toStdString();
        writeInPieces(f, c.bytes);
        EXPECT_FALSE(f.commit());
        EXPECT_TRUE(f.errorString().contains(c.reason, Qt::CaseInsensitive)) << f.errorString().toStdString();
        EXPECT_EQ(fileBytes(c.path), before);
        if (QDir(dir).exists()) {
            EXPECT_EQ(filesIn(dir), QFileInfo(c.path).isFile() ? QStringList{QFileInfo(c.path).fileName()} : QStringList{});
        }
    }
    // With room again the same file is written.
    tw::WholeFile::setOpener({});
    tw::WholeFile f(full + "/r.pdf");
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("whole"));
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(fileBytes(full + "/r.pdf"), "whole");
    QFile::setPermissions(readOnly + "/r.twd", QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(WholeFileTest, AWriterDroppedOrCancelledBeforeItsCommitChangesNothing)
{
    const QString path = at("r.csv");
    ASSERT_TRUE(twtest::putFileBytes(path, "old"));
    {
        tw::WholeFile dropped(path);
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write(big()));
        EXPECT_EQ(filesIn(out.path()).size(), 2) << "the temporary file stands beside the old one";
    }
    EXPECT_EQ(fileBytes(path), "old");
    tw::WholeFile cancelled(path);
    ASSERT_TRUE(cancelled.open());
    ASSERT_TRUE(cancelled.write("new"));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.commit());
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(filesIn(out.path()), QStringList{"r.csv"});
}

// ---- what a killed write left ----

// A writer killed on the way leaves its hidden temporary file; the next write of the same name
// removes it, once the writer is gone. A writer still running (here: another process, and another
// writer of this one) keeps its own, and its commit still goes through.
TEST_F(WholeFileTest, TheTemporaryFileOfAKilledWriteIsRemovedByTheNextWriteOfItsName)
{
    const QString path = at("report.pdf");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other program: it writes part of the file and is killed before its commit.
        tw::WholeFile f(path);
        const bool opened = f.open() && f.write(QByteArray(70000, 'k'));
        const char c = opened ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, 'y');
    const QStringList whileWriting = filesIn(out.path());
    ASSERT_EQ(whileWriting.size(), 1);
    const QString left = whileWriting[0];
    EXPECT_TRUE(left.startsWith(".report.pdf.") && left.endsWith(".part")) << left.toStdString();

    // While it runs, its file stays.
    {
        tw::WholeFile f(path);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("first"));
        ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
    }
    EXPECT_EQ(filesIn(out.path()), (QStringList{left, "report.pdf"}));

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(filesIn(out.path()), (QStringList{left, "report.pdf"})) << "nothing removes it by itself";

    // Files of other names, and what only looks like one, stay.
    const QStringList others = {".other.pdf.abcdefgh.part", ".report.pdf.ABCDEFGH.part", ".report.pdf.abc.part",
                                "report.pdf.abcdefgh.part", ".report.pdf.abcdefgh.part.bak"};
    for (const QString& name : others)
        ASSERT_TRUE(twtest::putFileBytes(at(name), "someone else's"));
    ASSERT_TRUE(QDir().mkpath(at(".report.pdf.folder00.part")));
    ASSERT_TRUE(QFile::link(at("report.pdf"), at(".report.pdf.linked00.part")));

    // Two writers of this program at once: the first keeps its file while the second writes.
    tw::WholeFile first(path);
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(first.write("from the first"));
    {
        tw::WholeFile second(path);
        ASSERT_TRUE(second.open());
        ASSERT_TRUE(second.write("second"));
        ASSERT_TRUE(second.commit()) << second.errorString().toStdString();
    }
    EXPECT_FALSE(filesIn(out.path()).contains(left)) << "the killed write's file is gone";
    ASSERT_TRUE(first.commit()) << first.errorString().toStdString();
    EXPECT_EQ(fileBytes(path), "from the first");
    QStringList expected = others;
    expected << ".report.pdf.folder00.part" << ".report.pdf.linked00.part" << "report.pdf";
    QStringList all = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    expected.sort();
    all.sort();
    EXPECT_EQ(all, expected);
}

}
