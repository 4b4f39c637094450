#pragma once
// The window tests of the report commands: every window registered and the program's report
// engines installed, as at start-up; the engines taken away again afterwards.
#include "ProgramWindows.h"
#include "ReportAuditor.h"
#include "ReportEngines.h"
#include "ReportRebuild.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "TwFixture.h"

namespace twtest {

// The engines taken away after a test that installed the program's.
inline void RemoveReportEngines()
{
    ReportRebuild::SetFactory({});
    ReportSnapshotBuilder::SetFactory({});
    ReportTablesBuilder::SetFactory({});
    ReportAuditor::SetFactory({});
}

class EnginesFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
        ReportEngines::Install();
    }
    void TearDown() override
    {
        RemoveReportEngines();
        TwFixture::TearDown();
    }
};

}
