#pragma once
// Boxes shown as the program shows them to a person: a real message box over its owner, which takes
// the keyboard while it is open and gives it back when it closes. Each is recorded as the scripted
// boxes are and answered by pressing its OK the way a person chose: a mouse click, Return, or the
// press action of a screen reader (through the accessibility bus).
//
// A box that keeps coming back is still recorded, but after `limit` boxes no more are put on
// screen: the test then fails on the count instead of hanging.
#include "MessageService.h"

namespace twtest {

class ShownBoxes : public tw::ui::ScriptedMessageService {
public:
    enum class Press { Mouse, Return, Assistive };
    tw::ui::Answer show(QWidget* owner, tw::ui::Icon icon, tw::ui::Buttons buttons, const QString& title,
                        const QString& text, int defaultButton = 1) override;

    Press press = Press::Mouse;
    int limit = 8;
};

// Installs them in place of the fixture's scripted boxes; `boxes` is pointed at them.
ShownBoxes* installShownBoxes(tw::ui::ScriptedMessageService*& boxes);

}
