#pragma once
// Fills the window registry with every window of the program, once at start-up.
namespace ProgramWindows {

// Every subsystem's windows, and the main window (made by create only: it is never shown modal).
void Register();

}
