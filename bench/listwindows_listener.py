#!/usr/bin/python3
# The screen reader of the list-window benchmark: it turns the session's screen reader setting on,
# as a screen reader does when it starts, registers for the events a screen reader follows, and at
# each focus, selection or window event asks the object that sent it what it is, where it stands
# and what is around it, as a screen reader does before it speaks. It prints "listening" once it
# is registered, and on SIGTERM writes how many events it heard and how many questions it asked.
import signal
import sys

import pyatspi
from gi.repository import Gio, GLib

heard = {"events": 0, "questions": 0, "failed": 0}
SPOKEN = ("focus", "object:state-changed:focused", "object:state-changed:selected", "object:selection-changed",
          "object:active-descendant-changed", "window:activate", "window:create")


def describe(acc):
    heard["questions"] += 1
    acc.name
    acc.getRole()
    acc.getState()
    count = acc.childCount
    parent = acc.parent
    if parent is not None:
        parent.name
        acc.getIndexInParent()
        table = parent.queryTable() if "Table" in pyatspi.listInterfaces(parent) else None
        if table is not None:
            table.nRows, table.nColumns
            for c in range(min(table.nColumns, 12)):
                header = table.getColumnHeader(c)
                if header is not None:
                    header.name
    for i in range(min(count, 5)):
        child = acc.getChildAtIndex(i)
        if child is not None:
            child.name


def on_event(event):
    heard["events"] += 1
    if event.type.startswith(SPOKEN):
        try:
            describe(event.source)
        except Exception:
            heard["failed"] += 1


def stop():
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)
    pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus")
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    print("heard %(events)d events, asked %(questions)d questions, %(failed)d unanswered" % heard, flush=True)


if __name__ == "__main__":
    sys.exit(main())
