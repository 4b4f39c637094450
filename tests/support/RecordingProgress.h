#pragma once
// The progress service of the tests: every scope and step the work reported, in order. The service
// fixture installs one for every test (ServiceFixture::progressLog); a test reads it back:
//
//     EXPECT_EQ(progressLog->titles, QStringList{"2024 FIRST QUARTER"});
//     EXPECT_TRUE(progressLog->sections().contains("Receipts"));
//     EXPECT_EQ(progressLog->last("Receipts").done, 3);       // the last row step of the section
//     EXPECT_FALSE(progressLog->open());                      // every scope closed again
#include "ProgressService.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace twtest {

class RecordingProgress : public tw::ui::ProgressService {
public:
    struct Step {
        QString section;
        long done = 0;
        long total = 0;
    };

    void begin(const QString& title) override
    {
        ++begun;
        titles << title;
    }
    void retitle(const QString& title) override
    {
        if (titles.isEmpty() || titles.back() != title)
            titles << title;
    }
    void end() override { ++ended; }
    void step(const QString& section, long done, long total) override
    {
        steps.push_back({section, done, total});
        if (onStep)
            onStep(steps.back());
    }

    // The sections in the order the work first entered them.
    QStringList sections() const
    {
        QStringList out;
        for (const Step& s : steps)
            if (!out.contains(s.section))
                out << s.section;
        return out;
    }
    // The last step reported in the section (an empty step when none was).
    Step last(const QString& section) const
    {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (it->section == section)
                return *it;
        return {};
    }
    bool open() const { return begun > ended; }
    void clear()
    {
        titles.clear();
        steps.clear();
        begun = ended = 0;
    }

    // Each outermost title, then each title a scope inside it put up (the same one twice running
    // counts once).
    QStringList titles;
    std::vector<Step> steps;
    int begun = 0;
    int ended = 0;
    // Runs inside each step, as the program's window paints there.
    std::function<void(const Step&)> onStep;
};

}
