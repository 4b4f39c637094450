#pragma once
// What one build of the print tables knows, shared by the builder and every section it runs: the
// report's header as the command read it, the connection the build writes on, the three totals
// the cover leaves for the summary, and how deep the build's procedures are nested.
#include "Currency.h"
#include "DbConnection.h"
#include "ReportHeader.h"

struct ReportTablesState {
    // The report, as the command that builds it read it.
    ReportHeader h;

    // The connection of the build: the program's first connection, the one the snapshot, the
    // summary and the audit use, so that the rows of one step are seen by the next and the whole
    // rebuild is one change of the book. Set only while a build runs.
    tw::db::DbConnectionPtr mConnection;

    // Left by the cover for the summary page; a build that does not set one keeps the last value.
    tw::Currency mDonationTotal;     // the period's "DON" receipts (committees of type IXE and 527)
    tw::Currency mIndExpTotal;       // the period's "IEXP" expenditures (2003 and 2007 layouts)
    long mQualifyingCount = 0;       // distinct contributors whose net receipt lies in the qualifying bounds

    // The summary rows rebuilt alone (UpdateReportSummary): no cover has left its totals, so the
    // summary is calculated whatever the report's kind.
    bool summaryOnly = false;

    // How many procedures of the build run inside one another (ReportTables::Run).
    mutable int runDepth = 0;

    // The 1998 forms have tables of their own; the 2003 and 2007 layouts share the 2002 tables.
    bool Is1998Layout() const { return h.is1998Layout(); }
    bool Is2002Layout() const { return h.is2002Layout(); }
    // The build's connection.
    tw::db::DbConnection& db() const { return *mConnection; }
};
