// The progress window of long work: when it shows, what it says, that it cannot be closed or
// cancelled, that the program paints while the work runs and that nothing the person does, no
// timer and no socket runs inside the work.
#include "ProgressService.h"
#include "QtProgressService.h"
#include "TwFixture.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs busy loops that report progress to a real QtProgressService and looks at the window it puts
// up. The fixture installs the service with its normal delay, and a test that wants the window at
// once installs another with a delay of 0. A ProgressScope marks the work, steps reported inside
// it bring up and update the window, and the end of the outermost scope takes it away. The loops
// never enter the event loop themselves, so any paint or timer seen during the work was let in by
// a progress step.
class ProgressWindow : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        install(tw::ui::QtProgressService::kShowAfterMs);
    }
    void install(int showAfterMs)
    {
        // Ownership passes to setProgressService, so only a plain pointer is kept for looking at
        // the window. A later install must go through here too, or the pointer would still name
        // the former service.
        auto p = std::make_unique<tw::ui::QtProgressService>(showAfterMs);
        service = p.get();
        tw::ui::setProgressService(std::move(p));
    }
    // Steps of `section` for `ms` milliseconds, `inside` run after each one.
    void work(const QString& section, int ms, const std::function<void()>& inside = {})
    {
        QElapsedTimer t;
        t.start();
        for (long done = 1; t.elapsed() < ms; ++done) {
            // The count runs up to 999 and falls back to 0, so it stays below the total however
            // many steps fit into the time.
            tw::ui::reportProgress(section, done % 1000, 1000);
            if (inside)
                inside();
        }
    }
    // Call this only while the window exists, since the pointer is not checked.
    QString label(const char* name) const { return service->window()->findChild<QLabel*>(name)->text(); }

    tw::ui::QtProgressService* service = nullptr;
};

// A window that counts its paints.
class Canvas : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(ProgressWindow, ShowsOnceTheWorkHasRunHalfASecondWithTheTitleAndTheSectionAndGoesAtTheEnd)
{
    {
        // Short work shows nothing.
        tw::ui::ProgressScope quick("2024 FIRST QUARTER");
        work("Receipts", 200);
        EXPECT_EQ(service->window(), nullptr);
    }
    EXPECT_EQ(service->window(), nullptr);

    QString afterHalfASecond;
    {
        tw::ui::ProgressScope scope("2024 FIRST QUARTER");
        // 420 ms stays under the half second, and the further 200 ms bring the same scope to about
        // 620 ms, which is past it.
        work("Receipts", 420);
        EXPECT_EQ(service->window(), nullptr) << "not before half a second";
        work("Receipts", 200);
        ASSERT_NE(service->window(), nullptr);
        QWidget* w = service->window();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        EXPECT_EQ(w->findChild<QPushButton*>(), nullptr) << "nothing to cancel";
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(label("lblTitle"), "2024 FIRST QUARTER");

        tw::ui::reportProgress("Expenditures", 1234, 5000);
        EXPECT_EQ(label("lblSection"), "Expenditures: 1,234 of 5,000") << "a new section shows at once";
        // 1,234 of 5,000 is 246.8 thousandths, and the bar is expected to show 246, so the
        // fraction is dropped.
        EXPECT_EQ(w->findChild<QProgressBar*>()->value(), 246);
        tw::ui::reportProgress("Audit");
        EXPECT_EQ(label("lblSection"), "Audit");

        // Neither Escape nor a close request takes it away.
        drive::pressEscape(w);
        QCloseEvent close;
        // sendEvent hands the close request straight to the window, so its answer is already known
        // on the next line.
        QCoreApplication::sendEvent(w, &close);
        EXPECT_TRUE(w->isVisible());
        // Copied out because the label can no longer be reached once the scope has ended.
        afterHalfASecond = label("lblTitle");
    }
    EXPECT_EQ(afterHalfASecond, "2024 FIRST QUARTER");
    EXPECT_EQ(service->window(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProgressWindow, AScopeInsideNamesWhatTheWorkIsOnNowAndOnlyTheOutermostClosesTheWindow)
{
    install(0);   // the window at once
    tw::ui::ProgressScope run("2024 FIRST QUARTER");
    tw::ui::reportProgress("Receipts", 1, 2);
    ASSERT_NE(service->window(), nullptr);
    {
        tw::ui::ProgressScope later("2024 SECOND QUARTER");
        // The section and counts are the same as in the outer scope, so the changed title must
        // come from the inner scope.
        tw::ui::reportProgress("Receipts", 1, 2);
        EXPECT_EQ(label("lblTitle"), "2024 SECOND QUARTER");
        EXPECT_EQ(label("lblSection"), "Receipts: 1 of 2");
    }
    ASSERT_NE(service->window(), nullptr) << "the run goes on";
    EXPECT_EQ(label("lblTitle"), "2024 FIRST QUARTER");
}

TEST_F(ProgressWindow, TheProgramPaintsWhileTheWorkRunsButNoTimerRunsInsideIt)
{
    Canvas main;
    main.resize(300, 200);
    drive::showActive(&main);
    QCoreApplication::processEvents();

    int fired = 0;
    QTimer timer;
    // An interval of 0 makes the timer due whenever timers are processed, so even one ordinary
    // pass of the event loop inside the work would raise the count.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });

    int paintsWhileShown = 0;
    {
        tw::ui::ProgressScope scope("2024 FIRST QUARTER");
        timer.start();
        // -1 means the window has not been seen yet. The first step that finds it notes the paints
        // so far, and only those after it are counted.
        int shownAt = -1;
        work("Receipts", 800, [&] {
            if (service->window() && shownAt < 0)
                shownAt = main.paints;
            // update() merely asks for a paint. The count rises only if a later progress step lets
            // that paint through.
            main.update();
        });
        ASSERT_NE(service->window(), nullptr);
        paintsWhileShown = main.paints - shownAt;
        EXPECT_EQ(fired, 0) << "no timer inside the work";
    }
    EXPECT_GT(paintsWhileShown, 0) << "the main window repaints under the progress window";
    QCoreApplication::processEvents();
    EXPECT_GT(fired, 0) << "the timer runs once the work is done";
}

TEST_F(ProgressWindow, StepsOutsideAScopeAndAnEndWithoutABeginShowNothing)
{
    install(0);
    tw::ui::reportProgress("Receipts", 1, 2);
    EXPECT_EQ(service->window(), nullptr);
    // No scope has begun, so this end has no partner. It must return quietly and leave no window.
    service->end();
    EXPECT_EQ(service->window(), nullptr);
}

}
