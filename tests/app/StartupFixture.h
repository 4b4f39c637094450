#pragma once
// The shared fixture with the program's own start-up hooks (the upgrade, the main window), for
// the tests that run Main as the program does.
#include "TarnwickApp.h"
#include "TwFixture.h"

namespace twtest {

class StartupFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        TarnwickApp::installStartupHooks();
    }
    void TearDown() override
    {
        TarnwickApp::releaseMainWindow();
        TwFixture::TearDown();
    }
};

}
