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
    void SetUp() override
    {
        RebuildFixture::SetUp();
        // Four-year cycles ending in election years 2006, 2010, ... 2026.
        useCommittee(committee({{"election_cycle_length", 4}, {"last_election_year", 2006}}));
    }
    void useCommittee(long id)
    {
        c = id;
        rowDefaults = {{"Committee_id", c}};
    }
    // An individual of "QV" unless told otherwise.
    long individual(const char* first, Cols more = {})
    {
        Cols cols{{"name_type_code", "IND"}, {"m_state", "QV"}};
        merge(cols, std::move(more));
        return addPerson(first, "DOE", cols);
    }
    long election(const char* isoDate)
    {
        return insert("comm_election", {{"Committee_id", c}, {"election_type_code", "GEN"}, {"election_date", isoDate}});
    }
    static QString iso(const QString& mdy) { return QDate::fromString(mdy, "MM/dd/yyyy").toString(Qt::ISODate); }
    // A new report over the run's period, rebuilt; its key.
    long rebuilt(const Period& run)
    {
        const long id = report(c, {{"Sub_type_code", run.code}, {"start_date", iso(run.start)}, {"end_date", iso(run.end)}});
        EXPECT_TRUE(rebuild(id, run)) << twtest::describeBoxes(*boxes).toStdString();
        return id;
    }
    bool rebuild(long reportID, const Period& run) { return snapshot(c, reportID, run); }
    // The report's row of a book receipt of the period ("none" when it got none).
    QString periodRow(long reportID, long receipt, const QString& columns)
    {
        const QStringList found = rowTexts(QStringLiteral("SELECT %1 FROM report_receipt WHERE Report_id = ? "
                                                          "AND original_id = ? AND is_prior = 0 AND type_code <> 'OTLN'")
                                               .arg(columns),
                                           {reportID, receipt});
        return found.isEmpty() ? QStringLiteral("none") : found.front();
    }

    long c = 0;
};

}
