#pragma once
// File > Compact Database: the program lets go of the data file, compacts it, and starts up on it
// again with the same committee current.
#include <functional>

namespace CompactDatabaseCommand {

// The whole command, from the main window's menu item. `reactivateMainWindow` is the main
// window's activation step (it re-reads the current committee and its reports); it runs last,
// after the wait window is gone. While another program holds the data file nothing is let go: the
// command says so in one box and the program goes on as before. Shows its own boxes; never throws.
// False only when the program is left without its books (they could not be opened again and the
// treasurer chose to close the program): the caller then closes it.
bool Run(const std::function<void()>& reactivateMainWindow);

}
