#pragma once
// A political action committee of a parent entity (type "PE", so the support schedule prints)
// with its treasurer, accounts CHK1 and SAV1, a flagged 2007 report and, in the first quarter of
// 2024, every kind of transaction the schedules print; on the program's real engines.
#include "EnginesFixture.h"
#include "QuarterBooks.h"

namespace twtest {

class PacQuarterFixture : public EnginesFixture {
protected:
    struct PacQuarter {
        long committee = 0;
        long report = 0;
        QuarterBooks::Quarter quarter;
    };
    // Writes the committee, its report (on the forms of `formVersion`) and the quarter, the parent
    // entity listed as an officer.
    PacQuarter writePacQuarter(const QString& formVersion = QStringLiteral("2007"));
};

}
