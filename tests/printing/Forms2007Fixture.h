#pragma once
// The printing fixture with a line on every schedule of the 2007 forms: the state report of
// PrintRows.h given one line (or event, debt, transfer, ...) on each of its sections, and a
// report of each other kind (federal, independent expenditure, electioneering, the two
// qualifying reports, the stand-alone independent expenditure form) and an exempt sale plan,
// their print rows written as the print-table build writes them.
#include "PrintingFixture.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace twtest {

// A form's number and texts its pages (those holding its number) must hold.
struct FormTexts {
    const char* form;
    QStringList texts;
};

// A kind of report to print: its main form code, its committee's type, its sub-type, whether it
// lies landscape, the print rows behind its lines, what its forms print and, where it counts,
// how many pages it prints.
struct ReportKind {
    long formType;
    const char* commType;
    const char* subType;
    bool landscape;
    std::function<void(long report)> seed;
    std::vector<FormTexts> table;
    int pages = 0;
};

class Forms2007Fixture : public PrintingFixture {
protected:
    // One line on every section of the state report s; the cover's counts say so.
    void seedStateSchedules(const Seeded2007& s);
    // A report of the committee with its cover and the period's and cycle's summary rows: the
    // cover's committee type, report type and the counts given.
    long seedReport(long committee, const QString& commType, const QString& subType, Cols cover = {});
    // The federal report's lines (4110 accounts, 4200, 1710); the independent expenditure report's
    // (2210B, 2210C with a candidate); the electioneering report's (2320 names, 2330, 2340); a
    // qualifying report's contributions (2510); the stand-alone form's expenditures (2520).
    void seedFederal(long report);
    void seedIndependent(long report);
    void seedElectioneering(long report, int names = 1);
    void seedQualifying(long report);
    void seedStandAlone(long report);
    // An exempt sale plan of the committee with its treasurer and `items` items ("" for an item
    // without a description); the plan's ID.
    long seedPlan(long committee, const QStringList& items);

    // A receipt or expenditure line of `form` on the report: page 1 of 1, its amount as the page's
    // and the section's total.
    long receiptLine(long report, const QString& form, const QString& name, const char* amount, Cols more = {});
    long expenditureLine(long report, const QString& form, const QString& name, const char* amount, Cols more = {});
    static tw::Value money(const char* amount);

    // The facade's report (`formType`, made by its CreateReport, which gave `made`) written to a
    // PDF file lying as the viewer lays it; the text of each page. Fails the test when no report
    // is made.
    QStringList printToPdf(clsReport_IFace& f, const QString& made, long formType, bool landscape);
    static void expectOnForms(const QStringList& pages, const std::vector<FormTexts>& table, long formType);
    // The lines a page of a schedule ("KDF-1210") holds as the print-table build numbers the pages of
    // a report of `reportYear`; where the page's entry prints at its head, the lines of its parts.
    static int linesOfPage(const QString& form, int reportYear);
};

}
