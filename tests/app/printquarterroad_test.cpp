// The road of a political action committee with a parent entity to every schedule of its 2007
// report: a quarter of small and large contributions, a loan with an endorser, expenditures, a
// debt with items, an event with goods sold, two transfers between accounts, administrative
// support from the parent entity and an exempt sales plan reported with the report;
// "&Update Selected Report" in the Reports window shows each print-table section in its order,
// then the snapshot's; every schedule's rows and the cover's counts in the data file. Then the
// report deleted: no print row of it is left.
#include "CurrentCommittee.h"
#include "PacQuarterFixture.h"
#include "ReportSteps.h"
#include "ProgressWatch.h"
#include "QuarterBooks.h"
#include "UpdateReportSteps.h"
#include "clsReportTables.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

namespace {

class PrintQuarterRoad : public twtest::PacQuarterFixture {
protected:
    long rowsIn(const char* table, long report)
    {
        return scalar(QString("SELECT count(*) FROM \"%1\" WHERE report_id = ?").arg(table), {report}).toLong();
    }
};

TEST_F(PrintQuarterRoad, UpdateTheQuarterAndFindEverySchedule)
{
    const PacQuarter pac = writePacQuarter();
    const long c = pac.committee;
    const long report = pac.report;

    twtest::ProgressWatch* watch = twtest::ProgressWatch::install();
    twtest::updateTheOnlyReport(*dialogs, *boxes, c);
    EXPECT_EQ(boxes->shown[0].text, "Information updated for 2024 FIRST QUARTER report.");

    // The progress window: the print-table sections in their run order, then the snapshot's.
    QStringList shown;
    for (const auto& seen : watch->seen) {
        const QString section = QString(seen.section).remove(QRegularExpression(": \\d+ of \\d+$"));
        if (shown.isEmpty() || shown.last() != section)
            shown << section;
    }
    const QStringList printSections{"Print tables: cover page", "Print tables: receipts", "Print tables: expenditures",
                                    "Print tables: debts", "Print tables: goods and services", "Print tables: transfers",
                                    "Print tables: administrative support", "Print tables: independent expenditures",
                                    "Print tables: exempt sales", "Print tables: summary page",
                                    "Print tables: section counts"};
    const qsizetype first = shown.indexOf(printSections.first());
    ASSERT_GE(first, 0) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.mid(first, printSections.size()), printSections) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.mid(first + printSections.size()).contains("Receipts")) << "the snapshot comes after";

    // Every schedule the quarter has holds its rows, and the cover counts them.
    for (const auto& [table, n] : {std::pair{"2002_Report_Transfer", 2L}, std::pair{"2002_Report_Support", 3L},
                                   std::pair{"2002_Report_Exempt_Sale", 1L}, std::pair{"2002_Report_GnS", 1L},
                                   std::pair{"2002_Report_Debt", 1L}, std::pair{"2002_Report_Summary", 2L}})
        EXPECT_EQ(rowsIn(table, report), n) << table;
    EXPECT_GT(rowsIn("2002_Report_Receipt", report), 0);
    EXPECT_GT(rowsIn("2002_Report_Expenditure", report), 0);
    for (const char* form : {"1100", "1205", "1210", "1250", "1260", "1265", "1310", "1410", "1420", "1430", "1510",
                             "1610", "1710", "1720"})
        EXPECT_GT(scalar(QString("SELECT Form_%1 FROM \"2002_Report_Cover\" WHERE report_id = ?").arg(form), {report})
                      .toLong(),
                  0)
            << "Form_" << form;
    EXPECT_EQ(scalar("SELECT amount_max + 0 FROM \"2002_Report_Support\" WHERE report_id = ? AND order_number = 0",
                     {report})
                  .toLong(),
              4500000);

    // Deleted from the Reports window: none of its print rows is left.
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    twtest::deleteTheOnlyReport(*dialogs, *boxes, main);
    for (const char* table : clsReportTables::LayoutTables(4))
        EXPECT_EQ(rowsIn(table, report), 0) << table;
    main.close();
}

}
