#pragma once
// Which expenditures a report lists in aggregate (KDF-1315, without the payee): one rule for the
// printed schedules (the print tables) and the filing data file (the snapshot), so that a row the
// paper prints by its payee is filed by its payee too.
//
//     if (ExpendituresInAggregate::OnForms(formVersion)
//         && ExpendituresInAggregate::Qualifies(type, purposeCodes, amount, day, showAll, level))
//         the row is reported in aggregate
#include "Currency.h"
#include "FormVersionCode.h"
#include "Value.h"

#include <QDate>
#include <QString>

namespace ExpendituresInAggregate {

inline const QDate kFrom{2008, 1, 1};
inline constexpr tw::Currency kLimit = tw::Currency::fromDollars(50);

// Only the 2007 forms have a line for expenditures reported in aggregate: the 1998 and 2003
// schedules print every expenditure on its own line.
bool OnForms(long formVersion);

// Small operating and party expenditures from 2008 on: type "OPER", "CCPC", or "CPE" with blanks
// around it; no purpose type letter "A" or "I" (a missing purpose type fails); more than 0 and at
// most 50.00; not when the report shows every expenditure or the committee is of level "F". A
// missing type, amount or day fails.
bool Qualifies(const tw::Value& typeCode, const tw::Value& purposeCodes, const tw::Value& amount,
               const tw::Value& transDate, bool showAllExpenditures, const QString& committeeLevel);

}
