#pragma once
// The committee's bank accounts with the begin and end balance recorded for one report, as the
// report information window lists them and the account balance window reads one of them. The
// balances are joined, not sub-selected, so that they keep the money column's type.
#include <QString>

namespace ReportAccountQuery {

// A report whose header is not stored yet: the accounts of the committee. Parameters: the
// report's key, the committee (twice), then those of `condition` ("" for none).
QString OfCommittee(const QString& condition);
// A stored report: the accounts of its committee that were open during its saved period.
// Parameters: the report's key, then those of `condition`.
QString OfStoredReport(const QString& condition);

}
