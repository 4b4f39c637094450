#pragma once
// One table of the receipts a report lists in aggregate, at every bound of the rule
// (ReceiptsInAggregate): each case's books (one receipt, perhaps an earlier one of the same
// contributor and an election of the committee, the report's period) and what the rule gives. The
// rule's own test holds ReceiptsInAggregate::Listed to it, given the totals beside the receipt and
// whether the report of its kind and setting shows every receipt (ShowsEveryReceipt);
// the print tables' test and the snapshot's build each case's books and hold their rows to it, so
// that the paper and the file list the same receipts in aggregate, with the totals named here.
//
// The committee's facts are the same for all: four-year cycles (2003-2006, 2007-2010), organised
// 01/01/2000, no election but the case's. From 2007 without an election, a receipt's election
// period holds every receipt up to the report's end.
#include <vector>

namespace twtest {

struct ReceiptInAggregateCase {
    const char* what;
    const char* start;                    // the report's period, "yyyy-MM-dd"
    const char* end;
    const char* type;                     // nullptr: a receipt without a type
    const char* amount;                   // nullptr: without an amount
    const char* date;
    const char* state = "QV";             // the contributor's mailing state; nullptr: none
    const char* nameType = "IND";         // nullptr: none
    const char* earlierAmount = nullptr;  // an earlier contribution of the contributor, before the period
    const char* earlierDate = nullptr;
    const char* electionDay = nullptr;    // an election of the committee
    bool showAll = false;                 // the report shows every receipt
    // The contributor's totals beside the receipt: the cycle's and the election period's up to the
    // report's end, the report period's.
    const char* cycle = nullptr;
    const char* election = nullptr;
    const char* period = nullptr;
    bool listed = false;                  // the receipt is listed in aggregate
    const char* kind = "QTR1";            // the report's kind (its sub-type code)
};

inline const std::vector<ReceiptInAggregateCase>& ReceiptsInAggregateCases()
{
    using C = ReceiptInAggregateCase;
    static const std::vector<C> cases{
        // Before 2007: the cycle's limit of 100.00, on the amount and on the cycle's total.
        {"100.00 on 12/31/2006, a cycle total of 100.00", "2006-10-01", "2006-12-31", "GEN", "100", "2006-12-31", "QV",
         "IND", nullptr, nullptr, nullptr, false, "100", "100", "100", true},
        {"a cycle total of 100.01", "2006-10-01", "2006-12-31", "GEN", "100", "2006-12-31", "QV", "IND", "0.01",
         "2006-06-01", nullptr, false, "100.01", "100.01", "100", false},
        {"an amount of 100.01", "2006-10-01", "2006-12-31", "GEN", "100.01", "2006-12-31", "QV", "IND", nullptr, nullptr,
         nullptr, false, "100.01", "100.01", "100.01", false},
        // From 2007: the election period's limit of 50.00; the cycle's total no longer counts.
        {"50.00 on 01/01/2007, an election total of 50.00", "2007-01-01", "2007-03-31", "GEN", "50", "2007-01-01", "QV",
         "IND", nullptr, nullptr, nullptr, false, "50", "50", "50", true},
        {"an election total of 50.01", "2007-01-01", "2007-03-31", "GEN", "50", "2007-01-01", "QV", "IND", "0.01",
         "2006-12-15", nullptr, false, "50", "50.01", "50", false},
        {"an amount of 50.01", "2007-01-01", "2007-03-31", "GEN", "50.01", "2007-01-01", "QV", "IND", nullptr, nullptr,
         nullptr, false, "50.01", "50.01", "50.01", false},
        // The election of 11/07/2006 holds 50.00 of it, the cycle 110.00.
        {"the cycle total does not count from 2007", "2006-10-01", "2007-03-31", "GEN", "50", "2007-01-01", "QV", "IND",
         "60", "2006-09-01", "2006-11-07", false, "110", "50", "50", true},
        // Before 08/19/2007 only a contributor from "QV".
        {"outside QV on 08/18/2007", "2007-07-01", "2007-09-30", "GEN", "20", "2007-08-18", "NY", "IND", nullptr, nullptr,
         nullptr, false, "20", "20", "20", false},
        {"outside QV on 08/19/2007", "2007-07-01", "2007-09-30", "GEN", "20", "2007-08-19", "NY", "IND", nullptr, nullptr,
         nullptr, false, "20", "20", "20", true},
        {"no mailing state on 08/18/2007", "2007-07-01", "2007-09-30", "GEN", "20", "2007-08-18", nullptr, "IND", nullptr,
         nullptr, nullptr, false, "20", "20", "20", false},
        {"no mailing state on 08/19/2007", "2007-07-01", "2007-09-30", "GEN", "20", "2007-08-19", nullptr, "IND", nullptr,
         nullptr, nullptr, false, "20", "20", "20", true},
        // Only a contribution or a purchase of an individual.
        {"an organisation", "2007-01-01", "2007-03-31", "GEN", "20", "2007-02-01", "QV", "PAC", nullptr, nullptr, nullptr,
         false, "20", "20", "20", false},
        {"a contributor without a name type", "2007-01-01", "2007-03-31", "GEN", "20", "2007-02-01", "QV", nullptr, nullptr,
         nullptr, nullptr, false, "20", "20", "20", false},
        // Printed by the payer's name, and on the support schedule: never in aggregate.
        {"a debt paid", "2007-01-01", "2007-03-31", "DEBT", "20", "2007-02-01", "QV", "IND", nullptr, nullptr, nullptr,
         false, "20", "20", "20", false},
        {"administrative support", "2007-01-01", "2007-03-31", "ADSP", "20", "2007-02-01", "QV", "IND", nullptr, nullptr,
         nullptr, false, "20", "20", "20", false},
        {"a loan", "2007-01-01", "2007-03-31", "LOAN", "20", "2007-02-01", "QV", "IND", nullptr, nullptr, nullptr, false,
         "20", "20", "20", false},
        {"interest", "2007-01-01", "2007-03-31", "INT", "20", "2007-02-01", "QV", "IND", nullptr, nullptr, nullptr, false,
         "20", "20", "20", false},
        // A refund received sums what was paid to the contributor: nothing.
        {"a refund", "2007-01-01", "2007-03-31", "RFND", "20", "2007-02-01", "QV", "IND", nullptr, nullptr, nullptr, false,
         "0", "0", "0", false},
        {"a receipt without a type", "2007-01-01", "2007-03-31", nullptr, "20", "2007-02-01", "QV", "IND", nullptr, nullptr,
         nullptr, false, "0", "0", "0", false},
        {"a receipt without an amount", "2007-01-01", "2007-03-31", "GEN", nullptr, "2007-02-01", "QV", "IND", nullptr,
         nullptr, nullptr, false, "0", "0", "0", false},
        {"a small purchase at an event", "2007-01-01", "2007-03-31", "GNS", "20", "2007-02-01", "QV", "IND", nullptr,
         nullptr, nullptr, false, "20", "20", "20", true},
        // A report that shows every receipt lists none in aggregate.
        {"every receipt shown", "2006-10-01", "2006-12-31", "GEN", "100", "2006-12-31", "QV", "IND", nullptr, nullptr,
         nullptr, true, "100", "100", "100", false},
        {"a small purchase, every receipt shown", "2007-01-01", "2007-03-31", "GNS", "20", "2007-02-01", "QV", "IND",
         nullptr, nullptr, nullptr, true, "20", "20", "20", false},
        // Nor does a public-finance qualifying report: its list of qualifying contributions
        // (KDF-2510) names each contributor, whatever the report's setting.
        {"a small gift on a judicial qualifying report", "2007-01-01", "2007-03-31", "GEN", "20", "2007-02-01", "QV", "IND",
         nullptr, nullptr, nullptr, false, "20", "20", "20", false, "JQY"},
        {"a small gift on a citizen-funded qualifying report", "2007-01-01", "2007-03-31", "GEN", "20", "2007-02-01", "QV",
         "IND", nullptr, nullptr, nullptr, false, "20", "20", "20", false, "VEQ"},
        {"a small gift on a municipal qualifying report", "2007-01-01", "2007-03-31", "GEN", "20", "2007-02-01", "QV", "IND",
         nullptr, nullptr, nullptr, false, "20", "20", "20", false, "MVEQ"},
    };
    return cases;
}

}
