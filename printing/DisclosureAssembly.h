#pragma once
// What the printing facade's disclosure set-ups of the 2003 and the 2007 forms are told of their
// version: the codes it prints, what each main code is made of, and the parameters of each
// section. The steps themselves are one routine (clsReport_IFace::SetupDisclosure).
#include <QString>
#include <vector>

class clsReport_IFace;
namespace tw::report {
class ReportEngine;
}

namespace disclosure {

// A main code: its sections in the order attached, or the code whose main report is made in its place.
struct MainCode {
    std::vector<long> sections;
    long inPlace = 0;
};

struct Version {
    // The set-up procedure itself, called again for each section and for a code made in another's place.
    QString (clsReport_IFace::*setup)(long formCode, bool subreport, tw::report::ReportEngine* receiver);
    bool (*accepts)(long code);
    MainCode (*main)(long code);
    // The 2007 section whose parameters the section takes (the section itself on the 2007 forms);
    // 0 for none.
    long (*parametersOf)(long code);
    // The version prints the exempt sale plan too (keyed on ExemptSaleID, without parameters).
    bool plans = false;
};

}
