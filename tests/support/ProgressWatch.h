#pragma once
// The program's progress window in a window test, shown from the first step on, and what it showed
// while the work ran: install it in place of the fixture's recording service,
//
//     auto* watch = twtest::ProgressWatch::install(&mainWindow);   // mainWindow: repaints counted
//     ... the work, started as a person starts it ...
//     EXPECT_EQ(watch->titles(), QStringList{"2024 FIRST QUARTER"});
//     EXPECT_TRUE(watch->sections().contains("Receipts"));
//     EXPECT_GT(watch->paintsWhileShown, 0);                        // the main window repainted
//
// The fixture takes it away again when the test ends.
#include "QtProgressService.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace twtest {

class ProgressWatch : public tw::ui::ProgressService {
public:
    // What the window showed, each time it changed.
    struct Seen {
        QString title;
        QString section;
        bool modal = false;
        bool buttons = false;   // the window had a button (it must not: there is nothing to cancel)
    };

    static ProgressWatch* install(QWidget* painted = nullptr)
    {
        auto watch = std::make_unique<ProgressWatch>(painted);
        ProgressWatch* w = watch.get();
        tw::ui::setProgressService(std::move(watch));
        return w;
    }

    explicit ProgressWatch(QWidget* painted) : painted_(painted)
    {
        if (painted)
            painted->installEventFilter(&counter_);
    }
    ~ProgressWatch() override
    {
        if (painted_)
            painted_->removeEventFilter(&counter_);
    }

    void begin(const QString& title) override
    {
        ++begun;
        inner_.begin(title);
    }
    void retitle(const QString& title) override { inner_.retitle(title); }
    void step(const QString& section, long done, long total) override
    {
        inner_.step(section, done, total);
        QWidget* w = inner_.window();
        if (!w)
            return;
        if (!shown_) {
            shown_ = true;
            paintsAtShow_ = counter_.paints;
        }
        // The window as a person sees it, halfway through the first section that counts its rows.
        if (!shotFile.isEmpty() && !shot_ && total > 1 && done * 2 >= total) {
            shot_ = true;
            w->grab().save(shotFile);
        }
        // A change for the painted window to show while the work runs.
        if (painted_)
            painted_->update();
        Seen now{w->findChild<QLabel*>("lblTitle")->text(), w->findChild<QLabel*>("lblSection")->text(),
                 w->isModal() && w->isVisible(), w->findChild<QPushButton*>() != nullptr};
        if (seen.empty() || seen.back().title != now.title || seen.back().section != now.section)
            seen.push_back(now);
    }
    void end() override
    {
        if (shown_)
            paintsWhileShown = counter_.paints - paintsAtShow_;
        shown_ = false;
        inner_.end();
        ++ended;
        closedAfterWork = inner_.window() == nullptr;
    }

    QStringList titles() const
    {
        QStringList out;
        for (const Seen& s : seen)
            if (out.isEmpty() || out.back() != s.title)
                out << s.title;
        return out;
    }
    // The sections shown, without their counts, in the order shown.
    QStringList sections() const
    {
        QStringList out;
        for (const Seen& s : seen) {
            const QString name = s.section.section(u':', 0, 0);
            if (!out.contains(name))
                out << name;
        }
        return out;
    }
    bool alwaysModalWithoutButtons() const
    {
        for (const Seen& s : seen)
            if (!s.modal || s.buttons)
                return false;
        return !seen.empty();
    }

    std::vector<Seen> seen;
    int begun = 0;
    int ended = 0;
    int paintsWhileShown = 0;
    bool closedAfterWork = false;
    QString shotFile;   // where to save a picture of the window halfway through a section

private:
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
        int paints = 0;
    };
    tw::ui::QtProgressService inner_{0};
    QPointer<QWidget> painted_;
    PaintCounter counter_;
    bool shown_ = false;
    bool shot_ = false;
    int paintsAtShow_ = 0;
};

}
