// A start while another process holds a write lock on the books ends with one box, and starts
// once the lock is let go.
#include "BooksFixture.h"
#include "ShortBusyWait.h"

namespace {

using twtest::Books;
using twtest::OtherProgram;
using twtest::bytesOf;

// Another program in the middle of a write: one box within seconds, not a frozen start that
// waits out the busy timeout at every statement; once it lets go, the start works.
TEST_F(Books, AWriteLockHeldByAnotherProcessEndsTheStartWithOneBox)
{
    const twtest::ShortBusyWait shortWait;
    for (const char* mode : {"wal", "rollback"}) {
        SCOPED_TRACE(mode);
        OtherProgram holder;
        ASSERT_TRUE(holder.helper({"hold", dataFile(), mode}));
        ASSERT_TRUE(holder.waitForLine("held")) << holder.lines().join('\n').toStdString();
        const QByteArray before = bytesOf(dataFile());
        boxes->clear();
        QElapsedTimer t;
        t.start();
        expectRefused("Tarnwick - Data File In Use", before);
        EXPECT_LT(t.elapsed(), 10000);
        ASSERT_TRUE(holder.finish());

        boxes->clear();
        ASSERT_TRUE(modGlobal::Main()) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_TRUE(boxes->shown.empty()) << twtest::describeBoxes(*boxes).toStdString();
        TarnwickApp::endRun(true);
    }
}

}
