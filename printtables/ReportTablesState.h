#pragma once
// What one build of the print tables knows, shared by the builder and every section it runs: the
// report's facts, read once before the first section, the three totals the cover leaves for the
// summary, and the builder's own connection. Fields keep the names the rules give them.
#include "Currency.h"
#include "DbConnection.h"
#include "FormVersionCode.h"

#include <QString>

struct ReportTablesState {
    // The four property fields, set by the builder's callers.
    long mCommitteeID = 0;           // comm_info.unique_id
    long mReportID = 0;              // comm_report_new.unique_id; every print row's report_id
    QString mReportDate;             // "mm/dd/yyyy" or "": the cover's filed date
    QString mParentEntityName;       // the committee's parent entity, or ""

    // Read from the report row before any section runs (a second build overwrites them).
    FormVersionCode::Code mFormVersion{};   // Forms1998: the 1998 tables; Forms2003 and Forms2007: the 2002 tables
    QString mCommitteeName;
    QString mTavID;
    QString mCommTypeCode;
    QString mLevelCode;
    QString mReportYear;
    QString mSubTypeCode;
    QString mReportName;             // the report year, a blank and the sub-type description
    QString mStartDate;              // "mm/dd/yyyy"
    QString mEndDate;                // "mm/dd/yyyy"
    QString mCycleStartDate;         // start of the election cycle holding mStartDate, or ""
    QString mActivityStartDate;      // the later of organisation date and cycle start; "1/1/1900" without both
    bool mIsAmendment = false;
    bool mShowAllReceipts = false;
    bool mShowAllExpenditures = false;

    // Left by the cover for the summary page; a build that does not set one keeps the last value.
    tw::Currency mDonationTotal;     // the period's "DON" receipts (committees of type IXE and 527)
    tw::Currency mIndExpTotal;       // the period's "IEXP" expenditures (2003 and 2007 layouts)
    long mQualifyingCount = 0;       // distinct contributors whose net receipt lies in the qualifying bounds

    // The builder's connection, open only while a build runs.
    tw::db::DbConnectionPtr mConnection;

    // The 1998 forms have tables of their own; the 2003 and 2007 layouts share the 2002 tables.
    bool Is1998Layout() const { return mFormVersion == FormVersionCode::Forms1998; }
    bool Is2002Layout() const { return FormVersionCode::Is2002Layout(mFormVersion); }
};
