#pragma once
// A modal window holds the windows it blocks: nothing acts on them until it closes, through the
// accessibility bus as for the mouse and the keys (which Qt itself keeps from them).
//
// Qt's own accessibility presses any enabled button and triggers any enabled menu command, in
// whatever window: so while a window is held, every action an assistive tool asks of its buttons
// (press, toggle, show the menu, take the focus) does nothing, its menu commands are disabled,
// each keeping the state the window gives it meanwhile, which it has again when the hold ends, and
// a list's drop-down (a combo box) opened in it closes again before anything is chosen.
// Buttons are heard as Qt's own interfaces tell them (name, role, state, keys).
class QWidget;

namespace ModalHold {

// Once per program, before assistive tools ask for a button (the first window does it).
void Install();
// True while an open modal window blocks the window of w.
bool Holds(const QWidget* w);

}
