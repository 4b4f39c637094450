#include "QtProgressService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// What the window's events may run while the work is under way: painting and the window system's
// own events, never the person's input, a timer or a socket.
constexpr auto kPaintOnly = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                            | QEventLoop::X11ExcludeTimers;

// A window that no key and no close request takes away: it goes when the work ends.
class ProgressWindow : public QDialog {
public:
    explicit ProgressWindow(QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("frmProgress"));
        const QString program = QCoreApplication::applicationName();
        setWindowTitle(program.isEmpty() ? QStringLiteral("Tarnwick") : program);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        title = new QLabel(this);
        title->setObjectName(QStringLiteral("lblTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        section = new QLabel(this);
        section->setObjectName(QStringLiteral("lblSection"));
        bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("pbProgress"));
        bar->setTextVisible(false);
        layout->addWidget(title);
        layout->addWidget(section);
        layout->addWidget(bar);
        setMinimumWidth(360);
    }
    void reject() override {}

    QLabel* title;
    QLabel* section;
    QProgressBar* bar;

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

QString counted(long n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n)); }

}

struct QtProgressService::Private {
    int showAfterMs = kShowAfterMs;
    bool active = false;
    QElapsedTimer running;
    qint64 lastPaint = 0;
    QString title;
    QString section;
    long done = 0;
    long total = 0;
    std::unique_ptr<ProgressWindow> window;

    void show()
    {
        // Over the window that started the work, and modal over the whole program.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        window = std::make_unique<ProgressWindow>(owner);
        fill();
        window->adjustSize();
        window->show();
        window->raise();
    }
    void fill()
    {
        window->title->setText(title);
        QString text = section;
        if (total > 0)
            text += QStringLiteral(": %1 of %2").arg(counted(qMin(done, total)), counted(total));
        window->section->setText(text);
        if (total > 0) {
            window->bar->setRange(0, 1000);
            window->bar->setValue(int(qMin(done, total) * 1000 / total));
        } else {
            window->bar->setRange(0, 0);
        }
    }
    // Shows the window once the work has run long enough, brings it up to date and lets the
    // program paint; at most every few hundredths of a second, however often the work reports.
    void paint(bool now)
    {
        const qint64 at = running.elapsed();
        if (!now && at - lastPaint < kPaintEveryMs)
            return;
        lastPaint = at;
        if (!window && at >= showAfterMs && qobject_cast<QApplication*>(QCoreApplication::instance()))
            show();
        if (window)
            fill();
        QCoreApplication::processEvents(kPaintOnly);
    }
};

QtProgressService::QtProgressService(int showAfterMs) : d(std::make_unique<Private>()) { d->showAfterMs = showAfterMs; }

QtProgressService::~QtProgressService() = default;

QWidget* QtProgressService::window() const { return d->window.get(); }

void QtProgressService::begin(const QString& title)
{
    d->active = true;
    d->title = title;
    d->section.clear();
    d->done = d->total = 0;
    d->running.start();
    d->lastPaint = -kPaintEveryMs;   // the first step paints
}

void QtProgressService::retitle(const QString& title)
{
    if (!d->active)
        return;
    d->title = title;
    d->section.clear();
    d->done = d->total = 0;
    d->paint(bool(d->window));
}

void QtProgressService::step(const QString& section, long done, long total)
{
    if (!d->active)
        return;
    // A new section and the last row of one show at once; the rows between as time allows.
    const bool now = section != d->section || (total > 0 && done >= total);
    d->section = section;
    d->done = done;
    d->total = total;
    d->paint(now);
}

void QtProgressService::end()
{
    if (!d->active)
        return;
    d->active = false;
    if (!d->window)
        return;
    // What the person typed or clicked while the window stood there goes to the window, which
    // does nothing with it; then the window goes.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    d->window->hide();
    d->window.reset();
}

}
