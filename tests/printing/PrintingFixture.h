#pragma once
// The printing tests: the window fixture with the build's report templates in the program folder,
// the 2007 report of tests/support/PrintRows.h, and what poppler makes of a printed PDF file.
#include "PdfText.h"
#include "PrintRows.h"
#include "ProgramPaths.h"
#include "TwFixture.h"
#include "clsReport_IFace.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

class FormVersion;
namespace tw {
class Value;
}

namespace twtest {

class PrintingFixture : public WithPrintRows<TwFixture> {
protected:
    void SetUp() override
    {
        WithPrintRows<TwFixture>::SetUp();
        ASSERT_TRUE(linkReports(folder())) << "no Reports folder in the build's program folder";
    }

    QString reports2007() const { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"); }

    // A facade set up as the Reports window sets it for a 2007 report, before it hands over the
    // report's header (disclosure below) with CreateReport.
    std::unique_ptr<clsReport_IFace> facade(long formType = 2005, const QString& orgName = "FRIENDS OF O'BRIEN")
    {
        auto f = std::make_unique<clsReport_IFace>();
        f->setOrgName(orgName);
        f->setOrgID(1);
        f->setReportFilePath(reports2007());
        f->setReportType(4);
        f->setFormType(formType);
        f->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        return f;
    }
    // The header the facade is handed for a report of the print rows (the books need hold no row
    // of it): committee 1 named orgName, the period from 01/01/2026, on the given forms.
    static ReportHeader disclosure(long reportID, long forms = FormVersionCode::Forms2007,
                                   const QString& orgName = "FRIENDS OF O'BRIEN")
    {
        ReportHeader h;
        h.reportID = reportID;
        h.committeeID = 1;
        h.committeeName = orgName;
        h.startDate = QStringLiteral("01/01/2026");
        h.formVersion = FormVersionCode::Code(forms);
        return h;
    }

    // The rows of a form's query (its SQL with its bound values), each row's chosen columns (from 1)
    // joined by "|"; a column the row does not have reads "?".
    QStringList rowsOf(FormVersion& f, std::initializer_list<int> columns);
    // Money to the cent, dates as stored (yyyy-MM-dd), null as "NULL"; a sum or a bound amount reads
    // as stored ten-thousandths.
    static QString cell(const tw::Value& v);

    // What poppler reads in a printed PDF file (PdfText.h).
    static QStringList pdfPages(const QString& file) { return twtest::pdfPages(file); }
    static QString pdfInfo(const QString& file, const QString& key) { return twtest::pdfInfo(file, key); }
    static bool pdfLandscape(const QString& file) { return twtest::pdfIsLandscape(file); }
};

}
