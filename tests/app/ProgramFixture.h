#pragma once
// The program as it starts for the first time: only the template in its folder, every window in the
// registry, the start-up steps of the program itself; the main window released at the end.
#include "ProgramWindows.h"
#include "TarnwickApp.h"
#include "TwFixture.h"

namespace twtest {

class ProgramFixture : public TwFixture {
protected:
    ProgramFixture() { withDataFile = false; }
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        TarnwickApp::installStartupHooks();
    }
    void TearDown() override
    {
        TarnwickApp::releaseMainWindow();
        TwFixture::TearDown();
    }
};

}
