#pragma once
// Registering windows in the window registry, and the shell's own windows there.
#include "WindowRegistry.h"

#include <QWidget>

class QObject;

namespace ShellWindows {

// Shows a registered window modal: a data window through its own ShowModal (load, show, unload,
// the owner activated again), any other dialog through the dialog service.
int ShowModal(QObject& window);

// Registers window class W under name: made with its owner as parent, shown by ShowModal.
template <class W>
void Add(const QString& name)
{
    tw::windows().add(name, {[](QWidget* owner) -> QObject* { return new W(owner); }, &ShowModal});
}

// frmMiscEntry, frmComment, frmAbout and frmMessage.
void Register();

}
