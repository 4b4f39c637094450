// The disclosure report on the 2003 forms: the state, informational, federal and judicial
// qualifying reports and the independent expenditure report, each assembled as the 2007 report is.
#include "clsReport_IFace.h"

#include "DisclosureAssembly.h"
#include "clsForm2002.h"
#include "modErrorMgmt.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The codes the 2003 forms print.
bool Accepted2003(long code)
{
    static const std::initializer_list<std::pair<long, long>> ranges{
        {1004, 1012}, {1014, 1015}, {1020, 1026}, {1031, 1033}, {1041, 1044}, {1051, 1051}, {1061, 1062},
        {1071, 1072}, {1122, 1126}, {1160, 1164}, {1209, 1210}, {1224, 1224}};
    return std::any_of(ranges.begin(), ranges.end(), [code](const auto& r) { return code >= r.first && code <= r.second; });
}

// The sections the state and the informational report attach after their first three, in order.
const std::vector<long>& Schedules2003()
{
    static const std::vector<long> s{1020, 1021, 1022, 1023, 1024, 1025, 1026, 1031, 1032, 1033,
                                     1041, 1042, 1043, 1044, 1051, 1061, 1062, 1071, 1072};
    return s;
}

std::vector<long> WithSchedules(std::vector<long> first)
{
    first.insert(first.end(), Schedules2003().begin(), Schedules2003().end());
    return first;
}

disclosure::MainCode MainCode2003(long code)
{
    switch (code) {
    case 1004:
    case 1014: return {WithSchedules({1125, 1012, 1126}), 0};
    case 1005:
    case 1007: return {WithSchedules({1011, 1012, 1015}), 0};
    case 1006:
    case 1008: return {{1162, 1163, 1164, 1071}, 0};
    case 1009: return {{1122, 1123}, 0};
    case 1209: return {{}, 1122};
    case 1010: return {{}, 1124};
    case 1210: return {{}, 1224};
    default: return {};
    }
}

// A 2003 section takes the parameters of the 2007 section of its number (1012 those of 2012),
// except the federal cover, which takes none.
long ParametersOf2003(long code) { return code == 1162 ? 0 : code + 1000; }

}

QString clsReport_IFace::SetupReport_Disclosure2003(long formCode, bool subreport, tw::report::ReportEngine* receiver)
{
    try {
        const disclosure::Version version{&clsReport_IFace::SetupReport_Disclosure2003, Accepted2003, MainCode2003,
                                          ParametersOf2003, false};
        clsForm2002 form(report_);
        return SetupDisclosure(version, form, formCode, subreport, receiver);
    } catch (...) {
        modErrorMgmt::RaiseError(QStringLiteral("clsReport_IFace.SetupReport_Disclosure2003"));
        throw;
    }
}
