#pragma once
// File > Compact Database: the program lets go of the data file, compacts it, and starts up on it
// again with the same committee current.
#include <functional>

namespace CompactDatabaseCommand {

// The whole command, from the main window's menu item. `reactivateMainWindow` is the main
// window's activation step (it re-reads the current committee and its reports); it runs last,
// after the wait window is gone. Shows its own boxes; never throws.
void Run(const std::function<void()>& reactivateMainWindow);

}
