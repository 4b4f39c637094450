#pragma once
// Books for the print-table builder and the forms that print its tables: one candidate committee
// of the state level with its own name record, a treasurer, an assistant treasurer, a custodian
// of records and a candidate, three bank accounts with the balances the 2007 report records for
// them, and three reports of 2024, one per form layout (2007, 2003, 1998), none submitted. The
// committee is the current one, as the main window's chooser leaves it. A test adds the rows its
// case needs (receipts, expenditures, ...) and builds with a fresh builder, as the rebuild does.
#include "RefusingConnection.h"
#include "ServiceFixture.h"
#include "StoredHeader.h"
#include "clsReportTables.h"

#include <QStringList>

namespace twtest {

class PrintTableBooks : public ServiceFixture {
protected:
    // What the books hold.
    struct Books {
        long committee = 0;
        long committeeName = 0;   // the committee's name record
        long treasurer = 0, assistant = 0, custodian = 0, candidate = 0;   // name records
        long checking = 0, savings = 0, reserve = 0;                        // accounts CHK1, SAV1, RES1
        long report2007 = 0, report2003 = 0, report1998 = 0;                 // QTR1, QTR2, QTR3 of 2024
    };

    void SetUp() override;
    static tw::Currency dollars(const char* text) { return *tw::Currency::parse(QString::fromLatin1(text)); }

    // An individual with a mailing address in the state.
    long person(const char* first, const char* last, Cols more = {});
    // A report of the committee: the first quarter of 2024 on the 2007 forms unless told otherwise.
    long report(Cols more);
    // A primary election of the committee: election periods from 2014 on end on it.
    void primary(const char* date);
    // A report of the committee over a period of its own, on the 2007 forms unless told otherwise.
    long reportOver(const char* start, const char* end, const char* version = "2007", Cols more = {});
    // The balances a report records for an account ("" for none).
    void balance(long reportID, long account, const char* begin, const char* end);
    // The report's amounts from before the program: the previous period's ending balance (the
    // period's beginning) and the cycle's beginning balance.
    void preSoftware(long reportID, const char* previousBalance, const char* cycleBalance);

    // The committee's report's header as the rebuild reads it, filed on 06/15/2026; only its keys
    // when the committee has no such report. The books' committee unless another is named.
    ReportHeader header(long reportID, long committee = 0) const;
    // A build (or clearOnly, a clear) of the report by a fresh builder of the program's run order,
    // given the report's header as the rebuild gives it; its result.
    bool build(long reportID, bool clearOnly = false);
    bool build(clsReportTables& tables, long reportID, bool clearOnly = false);
    // The state a section runs on outside a build: the report's header and the first connection.
    ReportTablesState state(long reportID) const;

    // Every connection opened from here on refuses the statements `pick` chooses, the first
    // global connection (the one a build writes on) included.
    void refuse(RefusingConnection::Pick pick);
    // Nothing refused any more, on a first global connection opened again.
    void refuseNothing();

    // The chosen columns of the report's rows in `table`, ordered by `order`: each row's values
    // joined by "|", NULL for a null.
    QStringList rows(const QString& table, long reportID, const QString& columns, const QString& order = "unique_id");
    // The current row's values joined by "|", NULL for a null.
    static QString cells(tw::db::Recordset& rs);
    QString row(const QString& table, long reportID, const QString& columns);
    long count(const QString& table, long reportID);

    Books b;
};

}
