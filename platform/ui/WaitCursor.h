#pragma once
// The hourglass over the whole program while long work runs.
namespace tw::ui {

void setBusyCursor(bool busy);

class WaitCursor {
public:
    WaitCursor() { setBusyCursor(true); }
    ~WaitCursor() { setBusyCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}
