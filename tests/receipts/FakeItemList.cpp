/*
 * Puts a test dialog behind the name frmItemList and has the dialog runner hand it to the test's
 * callback when it is shown.
 */
#include "FakeItemList.h"

#include "ShellWindows.h"
#include "WindowRegistry.h"

namespace twtest {

void FakeItemList::Register(tw::ui::ScriptedDialogRunner& dialogs, std::function<void(FakeItemList&)> whileOpen)
{
    tw::windows().add("frmItemList", {[](QWidget* owner) -> QObject* {
                                          auto* d = new FakeItemList(owner);
                                          d->setObjectName("frmItemList");
                                          return d;
                                      },
                                      &ShellWindows::ShowModal});
    dialogs.handlers.erase("frmItemList");
    // The cast relies on the factory above, which makes a FakeItemList under this name.
    dialogs.on("frmItemList", [whileOpen](QDialog& d) { whileOpen(static_cast<FakeItemList&>(d)); });
}

}
