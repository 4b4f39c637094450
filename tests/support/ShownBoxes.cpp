/*
 * Puts a real message box on screen for OK-only messages, up to a limit, while still recording
 * every message, and presses its OK from a timer. The press has to be queued before the box opens,
 * because showing the box blocks until it closes. Afterwards the keyboard goes back to the window
 * that was active before.
 */
#include "ShownBoxes.h"

#include "AssistiveTool.h"
#include "QtMessageService.h"
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace twtest {

tw::ui::Answer ShownBoxes::show(QWidget* owner, tw::ui::Icon icon, tw::ui::Buttons buttons, const QString& title,
                                const QString& text, int defaultButton)
{
    const tw::ui::Answer recorded = ScriptedMessageService::show(owner, icon, buttons, title, text, defaultButton);
    // The count already includes this box, so with a limit of 8 the eighth is still put on screen
    // and the ninth is only recorded.
    if (buttons != tw::ui::Buttons::Ok || int(shown.size()) > limit)
        return recorded;
    // Once the box is up (its own event loop runs), the window system gives it the keyboard and
    // the person presses its OK.
    const Press how = press;
    QTimer::singleShot(0, [how] {
        // Guarded, because processing events below may delete the box.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box) << "no message box came up";
        QApplication::setActiveWindow(box);
        box->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box) << "the box went before its OK was pressed";
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_TRUE(ok);
        switch (how) {
        case Press::Mouse: drive::click(ok); break;
        case Press::Return: drive::pressEnter(box); break;
        case Press::Assistive: assist::ask(ok); break;
        }
    });
    QPointer<QWidget> below = QApplication::activeWindow();
    tw::ui::QtMessageService().show(owner, icon, buttons, title, text, defaultButton);
    // The keyboard goes back to the window below once the box has gone.
    if (below && below->isVisible()) {
        QApplication::setActiveWindow(below);
        QCoreApplication::processEvents();
    }
    // The caller gets the scripted answer; what the real box returned is dropped.
    return recorded;
}

ShownBoxes* installShownBoxes(tw::ui::ScriptedMessageService*& boxes)
{
    auto b = std::make_unique<ShownBoxes>();
    ShownBoxes* raw = b.get();
    tw::ui::setMessageService(std::move(b));
    boxes = raw;
    return raw;
}

}
