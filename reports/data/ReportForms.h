#pragma once
// Which templates show a disclosure report: by the form version the rebuild gives back, the
// committee's level and type and the report's sub-type. The Reports window's View shows the full
// form; the submission prints the full or the short one.
#include "ReportHeader.h"

#include <QString>

namespace ReportForms {

struct Choice {
    QString folder;           // below the program folder: "/Reports/2007/"
    long reportType = 0;      // the form version (FormVersionCode)
    long formType = 0;        // the main form code of the full form
    long shortFormType = 0;   // the main form code of the short form
};

// Form version 2 (and any version other than 3 and 4), 3 or 4. The first rule that holds decides:
// level "F", then committee type "527", then "IXE", then the sub-type.
Choice ForVersion(long formVersion, const QString& levelCode, const QString& commTypeCode, const QString& subTypeCode);

// The report's header as the printing facade is to print it on the chosen forms: its form version
// that of the templates, which differs from the report's own for the judicial qualifying report
// of the 2007 forms (printed on the 2003 forms).
ReportHeader PrintedOn(const ReportHeader& report, const Choice& form);

}
