#pragma once
// For a test that holds the books on purpose: start-up, the updater and compaction give up on the
// other holder after `ms` in place of their two seconds; the usual wait comes back at the end.
#include "BookCheck.h"

namespace twtest {

class ShortBusyWait {
public:
    explicit ShortBusyWait(int ms = 200) { tw::db::SetStartBusyWaitMs(ms); }
    ~ShortBusyWait() { tw::db::SetStartBusyWaitMs(0); }
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;
};

}
