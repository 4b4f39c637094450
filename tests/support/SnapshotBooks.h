#pragma once
// Books of one committee for the tests of its rebuilt reports (link tw_testsupport_snapshot): a
// committee on four-year cycles (c, the current one), contributors, elections, reports over chosen
// periods rebuilt through clsDoc, and a connection that refuses chosen statements.
//
//     class MyTest : public twtest::SnapshotBooks {};
//     receipt("GEN", "50.00", "2024-02-01", {{"Name_ID", individual("ANN")}});
//     const long r = rebuilt(Period());                  // a flagged report of c, rebuilt
//     EXPECT_EQ(periodRow(r, receiptID, "Amount"), "500000");
#include "RebuildFixture.h"
#include "RefusingConnection.h"

#include <functional>

namespace twtest {

class SnapshotBooks : public RebuildFixture {
protected:
    void SetUp() override;
    void useCommittee(long id);
    // An individual of "QV" unless told otherwise.
    long individual(const char* first, Cols more = {});
    long election(const char* isoDate);
    static QString iso(const QString& mdy);
    // A new report over the run's period, rebuilt; its key.
    long rebuilt(const Period& run);
    bool rebuild(long reportID, const Period& run) { return snapshot(c, reportID, run); }
    // The report's row of a book receipt of the period ("none" when it got none).
    QString periodRow(long reportID, long receipt, const QString& columns);

    long c = 0;
};

}
