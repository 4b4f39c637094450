#pragma once
// The form version of a report, as the rebuild gives it to the print tables, the printing facade
// and their callers: which generation of the agency's forms the report is printed on. The values
// are the ones handed over and compared everywhere (the facade's ReportType of a disclosure report).
#include <QString>

namespace FormVersionCode {

enum Code : long {
    Forms1998 = 2,   // the 1998 forms and their seven print tables
    Forms2003 = 3,   // the 2003 forms, on the 2002 print tables
    Forms2007 = 4,   // the 2007 forms, on the 2002 print tables
};

// The form version of a report's stored form_version_code: "2007", "2003", any other the 1998 forms.
inline Code OfStored(const QString& formVersionCode)
{
    return formVersionCode == QLatin1String("2007")   ? Forms2007
           : formVersionCode == QLatin1String("2003") ? Forms2003
                                                      : Forms1998;
}

// The 2003 and 2007 forms share the 2002 print tables.
inline bool Is2002Layout(long code) { return code == Forms2003 || code == Forms2007; }

}
