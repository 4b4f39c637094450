#pragma once
// One committee's election term (last election year, cycle length, current election year) and its
// list of elections, and the election year that follows a given year. The program's own
// election-cycle answers come from clsCommitteeInfo; this object stands beside the schedule
// generator. Until it is loaded every year is 0.
#include "Recordset.h"

#include <QString>

class clsElection {
public:
    long CommitteeID() const { return committeeId_; }
    void setCommitteeID(long id) { committeeId_ = id; }

    int LastElectionYear() const { return lastElectionYear_; }
    int ElectionCycleLength() const { return electionCycleLength_; }
    int CurrentElectionYear() const { return currentElectionYear_; }
    // Rows of the election list; 0 without one.
    long Count() const;

    // The first year of the cycle series after `year` (0 means CurrentElectionYear), counted from
    // LastElectionYear, or from this calendar year while that is 0. Without a cycle length, the start + 1.
    int NextElectionYear(int year) const;

    // Accept their arguments and change nothing.
    void Add(const QString& a, const QString& b);
    void Delete();

    // The loaders. The program itself never calls them, so in the program the values keep their
    // first state. The term: the three years (a null reads as 0); the list: every election of the
    // committee. False, after the error box, when the read fails.
    bool GetTermData();
    bool GetElectionData();

private:

    long committeeId_ = 0;
    int lastElectionYear_ = 0;
    int electionCycleLength_ = 0;
    int currentElectionYear_ = 0;
    tw::db::RecordsetPtr elections_;
    long count_ = 0;
};
