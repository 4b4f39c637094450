#pragma once
// The printing fixture with a report on the 1998 forms: the committee O'BRIEN FOR MAYOR (agency ID
// MAY-000098-M-001) and its first quarter 1998 report, with a line in every section of its print
// tables written as the print-table build writes them, and a facade set up as the Reports window
// sets it for a 1998 report.
#include "PrintingFixture.h"

namespace twtest {

struct Seeded1998 {
    long committee = 0;
    long report = 0;
    long loan = 0;   // the loan's 1998_Report_Contributions row
};

class Forms1998Fixture : public PrintingFixture {
protected:
    static const char* const kCommittee;   // "O'BRIEN FOR MAYOR"
    static const char* const kTavID;       // "MAY-000098-M-001"

    // The committee and its report with the cover (two bank accounts), the summary's two rows, one
    // aggregated and two itemised contributions, a loan with two endorsers, an expenditure, a loan
    // repayment and a debt; the cover's counts say so.
    Seeded1998 seed1998Report();
    // Another report of the committee with only its cover row, no account and no line.
    long seedBareReport(long committee);

    QString reports1998() const;
    // A facade set up as the Reports window sets it for a 1998 report, and the header it hands it
    // for the committee's report.
    std::unique_ptr<clsReport_IFace> facade1998(long formType = 101);
    static ReportHeader disclosure1998(long reportID);

    static tw::Value money(const char* amount);
};

}
