#pragma once
// A report's snapshot rebuilt as the refresh asks for it, and its rows read back.
#include "RebuildFixture.h"
#include "clsDoc.h"

#include <QStringList>

namespace twtest {

class SnapshotFixture : public RebuildFixture {
protected:
    // The defaults repeat the type, year and dates that RebuildFixture::report gives a report.
    // Nothing links the two, so a report inserted with other dates needs a Period changed to
    // match.
    struct Period {
        QString code = "QTR1";
        QString start = "01/01/2024";
        QString end = "03/31/2024";
        QString filed;
        int year = 2024;
        bool aggregateExpenditures = true;
    };
    bool snapshot(long committee, long reportID, const Period& p)
    {
        // Must come before CreateReport. The row is added only when absent, so rebuilding the same
        // report does not double it.
        printedSummary(reportID);
        clsDoc doc;
        doc.setCommitteeID(committee);
        doc.setReportID(reportID);
        doc.setReportCode(p.code);
        doc.setStartDate(p.start);
        doc.setEndDate(p.end);
        doc.setFilingDate(p.filed);
        doc.setReportYear(p.year);
        return doc.CreateReport(true, p.aggregateExpenditures);
    }
    bool snapshot(long committee, long reportID) { return snapshot(committee, reportID, Period()); }
    // "column|column|..." of every row of the report in `table`, ordered by `order`; Null as "NULL".
    QStringList rows(const QString& table, long reportID, const QString& columns, const QString& order = "unique_id")
    {
        QStringList out;
        auto rs = query(QStringLiteral("SELECT %1 FROM %2 WHERE Report_id = ? ORDER BY %3").arg(columns, table, order),
                        {reportID});
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->fieldCount(); ++i)
                cells << (rs->field(i).isNull() ? QStringLiteral("NULL") : rs->field(i).text());
            out << cells.join(u'|');
        }
        return out;
    }
};

}
