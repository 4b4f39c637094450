#pragma once
// The window tests of the report commands: every window registered and the program's report
// engines installed, as at start-up (the fixture takes them away again when the test ends).
#include "ProgramWindows.h"
#include "ReportEngines.h"
#include "TwFixture.h"

namespace twtest {

class EnginesFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        ReportEngines::Install();
    }
};

}
