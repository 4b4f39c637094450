/*
 * Holds the ending cause in one atomic, so threads can share it.
 */
#include "SessionEnd.h"

#include <atomic>

namespace SessionEnd {

namespace {
std::atomic<Cause> gCause{Cause::None};
}

void Set(Cause cause) { gCause.store(cause); }

Cause Current() { return gCause.load(); }

bool IsEnding() { return gCause.load() != Cause::None; }

}
