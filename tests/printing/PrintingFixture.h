#pragma once
// The printing tests: the window fixture with the build's report templates in the program folder,
// the 2007 report of tests/support/PrintRows.h, and what poppler makes of a printed PDF file.
#include "PrintRows.h"
#include "ProgramPaths.h"
#include "TwFixture.h"
#include "clsReport_IFace.h"

#include <QProcess>
#include <QStringList>
#include <memory>

namespace twtest {

class PrintingFixture : public WithPrintRows<TwFixture> {
protected:
    void SetUp() override
    {
        WithPrintRows<TwFixture>::SetUp();
        ASSERT_TRUE(linkReports(folder())) << "no Reports folder in the build's program folder";
    }

    QString reports2007() const { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"); }

    // A facade set up as the Reports window sets it for a 2007 report.
    std::unique_ptr<clsReport_IFace> facade(long reportID, long formType = 2005, const QString& orgName = "FRIENDS OF O'BRIEN")
    {
        auto f = std::make_unique<clsReport_IFace>();
        f->setOrgName(orgName);
        f->setOrgID(1);
        f->setReportStartDate("01/01/2026");
        f->setReportFilePath(reports2007());
        f->setReportType(4);
        f->setFormType(formType);
        f->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        f->setReportID(reportID);
        return f;
    }

    // The text poppler reads on each page of a PDF file.
    static QStringList pdfPages(const QString& file)
    {
        QStringList out;
        const int pages = pdfInfo(file, "Pages").toInt();
        for (int p = 1; p <= pages; ++p) {
            QProcess run;
            run.start("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), "-layout", file, "-"});
            run.waitForFinished(30000);
            out << QString::fromUtf8(run.readAllStandardOutput());
        }
        return out;
    }
    // A line of pdfinfo: "Pages", "Page size" ("612 x 792 pts (letter)").
    static QString pdfInfo(const QString& file, const QString& key)
    {
        QProcess run;
        run.start("pdfinfo", {file});
        run.waitForFinished(30000);
        for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n'))
            if (line.startsWith(key + ":"))
                return line.mid(key.size() + 1).trimmed();
        return {};
    }
    // Wider than high?
    static bool pdfLandscape(const QString& file)
    {
        const QStringList size = pdfInfo(file, "Page size").split(' ');
        return size.size() >= 3 && size[0].toDouble() > size[2].toDouble();
    }
};

}
