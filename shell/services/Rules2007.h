#pragma once
// The day the rules of 2007 took effect: from 01/01/2007 a contributor's and a payee's sums to
// date are the election period's (before, the cycle's), a contribution is itemised past the
// election period's limit of 50.00 (before, the cycle's of 100.00), and a committee's election
// period runs from one of its elections to the next (before, by its election years). The
// committee's periods, the print tables and the snapshot take the day from here, so that the
// printed report and the filed one switch on the same day.
#include <QDate>

namespace Rules2007 {

inline const QDate kFirstDay{2007, 1, 1};

}
