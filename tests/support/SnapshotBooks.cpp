/*
 * Builds one committee's books, rebuilds a report over them and reads back the rows it produced.
 * SetUp makes the committee and hands it to useCommittee, whose key then goes into elections,
 * reports and the default columns, so another committee must be chosen before its rows are added.
 */
#include "SnapshotBooks.h"

namespace twtest {

void SnapshotBooks::SetUp()
{
    RebuildFixture::SetUp();
    // Four-year cycles ending in election years 2006, 2010, ... 2026.
    useCommittee(committee({{"election_cycle_length", 4}, {"last_election_year", 2006}}));
}

void SnapshotBooks::useCommittee(long id)
{
    c = id;
    rowDefaults = {{"Committee_id", c}};
}

long SnapshotBooks::individual(const char* first, Cols more)
{
    Cols cols{{"name_type_code", "IND"}, {"m_state", "QV"}};
    merge(cols, std::move(more));
    return addPerson(first, "DOE", cols);
}

long SnapshotBooks::election(const char* isoDate)
{
    return insert("comm_election", {{"Committee_id", c}, {"election_type_code", "GEN"}, {"election_date", isoDate}});
}

// 01/31/2024 becomes 2024-01-31; text in another form gives an empty string.
QString SnapshotBooks::iso(const QString& mdy) { return QDate::fromString(mdy, "MM/dd/yyyy").toString(Qt::ISODate); }

long SnapshotBooks::rebuilt(const Period& run)
{
    const long id = report(c, {{"Sub_type_code", run.code}, {"start_date", iso(run.start)}, {"end_date", iso(run.end)}});
    // A failed rebuild is reported without stopping the test, so the key comes back either way.
    EXPECT_TRUE(rebuild(id, run)) << twtest::describeBoxes(*boxes).toStdString();
    return id;
}

QString SnapshotBooks::periodRow(long reportID, long receipt, const QString& columns)
{
    const QStringList found = rowTexts(QStringLiteral("SELECT %1 FROM report_receipt WHERE Report_id = ? "
                                                      "AND original_id = ? AND is_prior = 0 AND type_code <> 'OTLN'")
                                           .arg(columns),
                                       {reportID, receipt});
    // A stored Null reads "NULL", so "none" means that no row was found.
    return found.isEmpty() ? QStringLiteral("none") : found.front();
}

}
