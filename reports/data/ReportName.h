#pragma once
// A report's name as the report list shows it and the progress of its rebuild names it: the year
// and the sub-type's description ("2024 FIRST QUARTER"), and for an amendment " Amend #" with its
// sequence ("2024 FIRST QUARTER Amend #2").
#include "ReportHeader.h"
#include "Value.h"

#include <QString>

namespace ReportName {

QString Shown(const QString& reportYear, const QString& subTypeDesc, const tw::Value& amendmentSequence);
// The same for a report as its command read it.
QString Shown(const ReportHeader& report);

}
