#include "clsElection.h"

#include "Clock.h"
#include "modGlobal.h"

using tw::Value;

long clsElection::Count() const { return elections_ ? count_ : 0; }

int clsElection::NextElectionYear(int year) const
{
    if (year == 0)
        year = currentElectionYear_;
    const int start = lastElectionYear_ != 0 ? lastElectionYear_ : tw::clock().today().year();
    if (electionCycleLength_ < 1)
        return start + 1;
    if (start > year)
        return start;
    // Whole cycles past `year`, without walking them one by one.
    return start + ((year - start) / electionCycleLength_ + 1) * electionCycleLength_;
}

void clsElection::Add(const QString&, const QString&) {}

void clsElection::Delete() {}

bool clsElection::GetTermData()
{
    try {
        lastElectionYear_ = 0;
        electionCycleLength_ = 0;
        currentElectionYear_ = 0;
        // A term that cannot be read fails in its box, never as a committee without one.
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select last_election_year, election_cycle_length from comm_info where unique_id = ? "),
            {Value(committeeId_)});
        if (!rs->eof()) {
            lastElectionYear_ = int(rs->value(QStringLiteral("last_election_year")).toLong());
            electionCycleLength_ = int(rs->value(QStringLiteral("election_cycle_length")).toLong());
        }
        currentElectionYear_ = NextElectionYear(lastElectionYear_);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving election term information."),
                             QStringLiteral("clsElection.GetTermData"));
        return false;
    }
}

bool clsElection::GetElectionData()
{
    try {
        // A list that cannot be read fails in its box, never as a committee without elections.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select * from comm_election where Committee_id = ? order by unique_id "),
                             {Value(committeeId_)}, modGlobal::QueryFlag::Scrollable);
        elections_ = rs;
        count_ = rs->rowCount();
        return true;
    } catch (...) {
        modGlobal::ShowError(QString(), QStringLiteral("clsElection.GetElectionData"));
        return false;
    }
}
