#pragma once
// The program's progress service: a modal window that names what the work is on, the section it
// is in and how far through it is, shown once the work has run half a second and kept painted,
// with the rest of the program, while the work runs. It has no Cancel: long work here cannot be
// stopped halfway.
//
// The work runs on the window thread, so each step lets the program paint: window-system and
// posted events are handled, but no user input, timer or socket, so nothing the person does runs
// inside the work. Input that arrived while the window was shown is swallowed by it when the work
// ends, as a modal window would have had it.
#include "ProgressService.h"

#include <memory>

class QWidget;

namespace tw::ui {

class QtProgressService : public ProgressService {
public:
    static constexpr int kShowAfterMs = 500;
    static constexpr int kPaintEveryMs = 40;

    // showAfterMs: how long the work runs before the window shows (tests show it at once).
    explicit QtProgressService(int showAfterMs = kShowAfterMs);
    ~QtProgressService() override;

    void begin(const QString& title) override;
    void retitle(const QString& title) override;
    void step(const QString& section, long done, long total) override;
    void end() override;

    // The window while it is shown, nullptr otherwise.
    QWidget* window() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}
