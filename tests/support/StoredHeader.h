#pragma once
// The header of a committee's report as a command reads it (ReportHeader::Read), for the tests
// that hand a report to an engine; only its keys when the committee has no such report, so that
// the engine is asked for a report it cannot find.
#include "ReportHeader.h"

namespace twtest {

inline ReportHeader storedHeader(long committee, long reportID)
{
    ReportHeader h;
    if (const std::optional<ReportHeader> read = ReportHeader::Read(committee, reportID))
        h = *read;
    h.committeeID = committee;
    h.reportID = reportID;
    return h;
}

}
