// What a rebuilt report gives the treasurer with each of its reads failing in turn, as SQLite's own
// fault tests refuse the k-th operation for every k, both ways a read fails (refused when it is
// first stepped, and failing after its first row, as an I/O error in the middle of a result): the
// filing data file from the export window, the report's forms printed to a PDF file through the
// printing facade, and a data list applied and exported to a CSV file. Each refused read either
// fails with a box and writes no file under the chosen name, or gives the clean output byte for
// byte; none stamps the report. The quarter is the political action committee's of every kind of
// transaction, rebuilt by the program's own engines.
#include "FileBytes.h"
#include "PacQuarterFixture.h"
#include "PdfText.h"
#include "PrintRows.h"
#include "ProgramPaths.h"
#include "RefusingConnection.h"
#include "ReportForms.h"
#include "ReportRefresh.h"
#include "ReportSteps.h"
#include "TemporaryHome.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "clsReport_IFace.h"
#include "frmCommittee.h"
#include "frmFormList.h"
#include "frmReportExport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeView>

namespace {

using twtest::ReadFault;

// A statement that reads the books.
bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH"));
}

class OutputFaults : public twtest::PacQuarterFixture {
protected:
    void SetUp() override
    {
        PacQuarterFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(twtest::linkReports(folder()));
        pac = writePacQuarter();
        chooseCommittee(pac.committee);
        // Every connection opened from here on, the report engine's among them, counts the reads
        // and fails the one asked for.
        twtest::RefusingConnection::install({}, [this](const QString& sql, const std::vector<tw::Value>&) {
            if (failing < 0 || !isRead(sql))
                return ReadFault::None;
            reads.push_back(sql);
            return long(reads.size()) == failing ? fault : ReadFault::None;
        });
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        long formVersion = 0;
        ASSERT_TRUE(
            modMisc::CheckForReportUpdate(*ReportHeader::Read(pac.committee, pac.report), formVersion, true, false))
            << twtest::describeBoxes(*boxes).toStdString();
        ASSERT_EQ(formVersion, 4);
        header = reportHeader();
    }

    // The main window opened, its Reports window, the report selected and each command pressed in
    // turn: each says in one box (naming `says`) why it cannot go on, opens no window, and leaves
    // the report to be updated.
    void eachReportCommandFailsInOneBox(std::initializer_list<const char*> commands, const char* says)
    {
        frmCommittee main;
        main.Load();
        drive::showActive(&main);
        drive::nested(*dialogs, "frmReportList", [&](QDialog& reports) {
            QTreeView* list = reports.findChild<QTreeView*>("lvReport");
            for (const char* command : commands) {
                SCOPED_TRACE(command);
                drive::clickRow(list, drive::rowOf(list, 0, QString::number(pac.report)));
                QCoreApplication::processEvents();
                boxes->clear();
                dialogs->opened.clear();
                drive::click(reports.findChild<QPushButton*>(command));
                ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
                EXPECT_TRUE(boxes->shown[0].text.contains(QLatin1String(says))) << boxes->shown[0].text.toStdString();
                EXPECT_TRUE(dialogs->opened.empty()) << dialogs->opened.front().toStdString();
                EXPECT_TRUE(flagged(pac.report));
            }
            drive::click(reports.findChild<QPushButton*>("cmdClose"));
        }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
        main.close();
    }

    // The program's connections and committee again, after a main window that closed let them go.
    void reconnect()
    {
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection1, true));
        ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
        chooseCommittee(pac.committee);
    }

    // The report's header row, every column: what a stamp would change.
    QStringList reportHeader() { return rowTexts("SELECT * FROM comm_report_new WHERE unique_id = ?", {pac.report}); }

    // What one try gave: the boxes it showed ("title: text"), whether a file stands under the
    // chosen name, and its bytes (for a PDF file, the text of its pages).
    struct Attempt {
        QStringList boxes;
        bool wrote = false;
        QByteArray output;
        int listRows = -1;   // a data list's rows as shown
    };
    QStringList shownBoxes() const
    {
        QStringList out;
        for (const auto& b : boxes->shown)
            out << b.title + ": " + b.text;
        return out;
    }

    // The figures of a loop, also in the test's XML report (--gtest_output=xml).
    struct Outcome {
        long refused = 0;
        long failedWithBox = 0;   // a box said so; no file under the chosen name
        long unchanged = 0;       // the clean output, byte for byte, and its boxes
        qint64 ms = 0;
        const char* way = "";   // how its reads failed
    };
    void record(ReadFault how, const Outcome& o)
    {
        const std::string way = how == ReadFault::AtFirstStep ? "at_first_step_" : "after_first_row_";
        RecordProperty(way + "refused", int(o.refused));
        RecordProperty(way + "failed_with_box", int(o.failedWithBox));
        RecordProperty(way + "unchanged", int(o.unchanged));
        RecordProperty(way + "ms", int(o.ms));
    }

    // The clean try, then one for each read it made with that read failing as `how` says. A try
    // that did not give the clean output must have failed as `failed` says, with no file written.
    Outcome failEachRead(ReadFault how, const std::function<Attempt()>& attempt,
                         const std::function<bool(const Attempt&)>& failed)
    {
        reads.clear();
        failing = 0;
        const Attempt clean = attempt();
        failing = -1;
        const std::vector<QString> reference = reads;
        EXPECT_TRUE(clean.wrote) << clean.boxes.join('\n').toStdString();
        EXPECT_FALSE(clean.output.isEmpty());
        EXPECT_FALSE(reference.empty());

        Outcome o;
        QElapsedTimer timer;
        timer.start();
        for (size_t k = 1; k <= reference.size(); ++k) {
            SCOPED_TRACE(QString("read %1: %2").arg(k).arg(reference[k - 1].left(200)).toStdString());
            reads.clear();
            failing = long(k);
            fault = how;
            const Attempt a = attempt();
            failing = -1;
            ++o.refused;
            EXPECT_EQ(reads.size() >= k ? reads[k - 1] : QString(), reference[k - 1]) << "the same reads each time";
            EXPECT_EQ(reportHeader(), header) << "the report is stamped by nothing";
            if (a.wrote && a.output == clean.output && a.boxes == clean.boxes) {
                ++o.unchanged;
                continue;
            }
            EXPECT_FALSE(a.wrote) << "a file under the chosen name after a read failed";
            EXPECT_TRUE(failed(a)) << "no box said so:\n" << a.boxes.join('\n').toStdString();
            if (!a.wrote && failed(a))
                ++o.failedWithBox;
        }
        o.ms = timer.elapsed();
        return o;
    }

    // The loop both ways a read fails, each way's figures recorded.
    std::vector<Outcome> failEachReadBothWays(const std::function<Attempt()>& attempt,
                                              const std::function<bool(const Attempt&)>& failed)
    {
        std::vector<Outcome> out;
        for (const ReadFault how : {ReadFault::AtFirstStep, ReadFault::AfterFirstRow}) {
            const char* way = how == ReadFault::AtFirstStep ? "reads refused when first stepped" : "reads failing after a row";
            SCOPED_TRACE(way);
            out.push_back(failEachRead(how, attempt, failed));
            out.back().way = way;
            record(how, out.back());
        }
        return out;
    }

    // ---- the three outputs ----

    // The export window as the Reports window opens it for the rebuilt report: Export pressed on
    // the name it proposes; a failure question closes it (its default answer).
    Attempt exportOnce()
    {
        if (!exportFile.isEmpty())
            QFile::remove(exportFile);
        boxes->clear();
        frmReportExport window;
        window.setCommitteeID(pac.committee);
        window.setReportID(pac.report);
        window.Load();
        drive::showActive(&window);
        const QString proposed = window.findChild<QLineEdit*>("txtFilename")->text();
        if (exportFile.isEmpty())
            exportFile = proposed;
        drive::click(window.findChild<QPushButton*>("cmdExport"));
        if (window.isVisible())
            drive::click(window.findChild<QPushButton*>("cmdCancel"));
        Attempt a;
        a.boxes = shownBoxes();
        a.wrote = !exportFile.isEmpty() && QFile::exists(exportFile);
        a.output = a.wrote ? twtest::fileBytes(exportFile) : QByteArray();
        return a;
    }

    // The report's full forms as the Reports window's View makes them, printed to a PDF file; the
    // text the window would show in its box when no report is made.
    Attempt printOnce()
    {
        const QString pdf = folder() + "/quarter.pdf";
        QFile::remove(pdf);
        boxes->clear();
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        const ReportForms::Choice form = ReportForms::ForVersion(4, committee.LevelCode(), committee.CommTypeCode(), "QTR1");
        // The header the window hands over, as it read it before this try (no read of the try's).
        ReportHeader report;
        report.reportID = pac.report;
        report.committeeID = committee.ID();
        report.committeeName = committee.CommitteeName();
        report.startDate = QStringLiteral("01/01/2024");
        report.formVersion = FormVersionCode::Code(form.reportType);
        clsReport_IFace facade;
        facade.setReportFilePath(tw::ProgramPaths::programFolder() + form.folder);
        facade.setFormType(form.formType);
        facade.ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        const QString message = facade.CreateReport(report);
        Attempt a;
        a.boxes = shownBoxes();
        if (!message.isEmpty() || !facade.ReportObject()) {
            a.boxes << (message.isEmpty() ? QStringLiteral("No report created.") : message);
            return a;
        }
        tw::ui::PrinterChoice target;
        target.outputFile = pdf;
        printerChooser->answer = target;
        facade.PrintReport();
        a.boxes = shownBoxes();
        a.wrote = QFile::exists(pdf);
        a.output = a.wrote ? twtest::pdfPageTexts(pdf).join(QChar('\f')).toUtf8() : QByteArray();
        return a;
    }

    // The contributions list of the forms window's data lists, for the committee named `chosen`
    // when the window offers it: applied, then exported through the save dialog to a CSV file.
    Attempt dataListOnce(const QString& chosen = QString())
    {
        const QString csv = folder() + "/Contribution Information.csv";
        QFile::remove(csv);
        boxes->clear();
        fileDialogs->answers.clear();
        fileDialogs->expect(csv);
        frmFormList window;
        tw::WindowRegistry::setProperties(window, {{"FormType", "DataList"}, {"OrgID", qlonglong(pac.committee)}});
        Attempt a;
        if (window.Load()) {
            drive::showActive(&window);
            QComboBox* committees = window.findChild<QComboBox*>("cboCommittee");
            if (!chosen.isEmpty() && drive::items(committees).contains(chosen))
                drive::choose(committees, chosen);
            drive::click(window.findChild<QRadioButton*>("optContList"));
            drive::click(window.findChild<QPushButton*>("cmdApply"));
            a.listRows = drive::rowCount(window.findChild<QTreeView*>("lvForms"));
            drive::click(window.findChild<QPushButton*>("cmdExport"));
        }
        a.boxes = shownBoxes();
        a.wrote = QFile::exists(csv);
        a.output = a.wrote ? twtest::fileBytes(csv) : QByteArray();
        return a;
    }

    twtest::TemporaryHome home;
    PacQuarter pac;
    QStringList header;
    QString exportFile;
    std::vector<QString> reads;
    long failing = -1;   // the read to fail, from 1; 0 none; -1 not counting
    ReadFault fault = ReadFault::None;
};

// Where the treasurer meets it: the quarter has new information, and the summary's loans
// outstanding ($800.00: $1,000 lent, $200 repaid) or debts owed by the committee ($200.00) cannot
// be read. Update, View and For STAV Use each fail in one box that names the sum, and the report
// stays to be updated: no viewer and no export window open, so no page and no file reads 0.00 for
// the figure. Once the books can be read, the summary page and the file's summary records carry
// both figures.
TEST_F(OutputFaults, ALoansOrDebtsFigureThatCannotBeReadReachesNoPageAndNoFile)
{
    for (const char* label : {"'LOAN-PROCEED'", "'BY DEBT-BEGIN'"}) {
        SCOPED_TRACE(label);
        exec("UPDATE comm_report_new SET has_updated_info = 1 WHERE unique_id = ?", {pac.report});
        twtest::RefusingConnection::failsReads() = [label](const QString& sql, const std::vector<tw::Value>&) {
            return sql.contains(QLatin1String(label)) ? ReadFault::AtFirstStep : ReadFault::None;
        };
        eachReportCommandFailsInOneBox({"cmdUpdate", "cmdView", "cmdExport"}, "modDBCalculate.Get");
        twtest::RefusingConnection::failsReads() = {};
        reconnect();
    }

    boxes->clear();
    const QString pdf = folder() + "/FIRST QUARTER.pdf";
    twtest::viewAndPrintToFile(*dialogs, *printerChooser, pac.report, pdf);
    reconnect();
    EXPECT_FALSE(flagged(pac.report));
    const QString summary = twtest::pdfPageTexts(pdf).filter("KDF-1100").join(QChar('\f'));
    for (const char* line : {"Loans outstanding\\s+800\\.00\\s+800\\.00", "Debts owed by the committee\\s+200\\.00\\s+200\\.00"})
        EXPECT_TRUE(summary.contains(QRegularExpression(QLatin1String(line)))) << line << ":\n" << summary.toStdString();

    const Attempt file = exportOnce();
    ASSERT_TRUE(file.wrote) << file.boxes.join('\n').toStdString();
    int records = 0;
    for (const QByteArray& record : file.output.split('\n')) {
        if (!record.startsWith("~SUM,"))
            continue;
        ++records;
        const QList<QByteArray> fields = record.split(',');
        ASSERT_GT(fields.size(), 34);
        EXPECT_EQ(fields[33], "800.0000") << record.toStdString();
        EXPECT_EQ(fields[34], "200.0000") << record.toStdString();
    }
    EXPECT_EQ(records, 2);
}

// The filing data file: a read that fails ends with the window's failure question, whatever box
// came before it, and no file.
TEST_F(OutputFaults, EachReadOfTheExportFailsWithABoxAndWritesNoFile)
{
    for (const Outcome& o : failEachReadBothWays([this] { return exportOnce(); }, [](const Attempt& a) {
             return !a.boxes.isEmpty() && a.boxes.last().contains("An error occurred while exporting.");
         })) {
        EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the export may fail unseen: " << o.way;
        EXPECT_GE(o.refused, 18) << o.way;
    }
}

// The printed report: a read of its forms that fails makes no report, and the Reports window says
// why in its box; nothing is printed.
TEST_F(OutputFaults, EachReadOfThePrintedFormsFailsWithABoxAndPrintsNothing)
{
    for (const Outcome& o :
         failEachReadBothWays([this] { return printOnce(); }, [](const Attempt& a) { return !a.boxes.isEmpty(); })) {
        EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the forms may fail unseen: " << o.way;
        EXPECT_GE(o.refused, 10) << o.way;
    }
}

// A data list of one committee of two, the other with a contribution of its own: each of its reads
// failing either says so in a box and leaves no CSV file under the chosen name, or gives the
// clean file. A committee chooser that cannot be read closes the window after its box: left
// empty, Apply would list both committees' rows.
TEST_F(OutputFaults, EachReadOfADataListFailsWithABoxOrGivesTheCleanFile)
{
    const long other = addCommittee({{"Comm_name", "ZENITH VOTERS"}, {"comm_type_code", "PAC"}, {"comm_level_code", "S"}});
    addBookRow("receipts", other, {{"Name_ID", addPerson("OTTO", "OUTSIDER")}, {"type_code", "GEN"},
                                   {"Amount", tw::Currency::fromDollars(75)}, {"trans_date", "2024-02-01"},
                                   {"Account_Code", "CHK1"}});
    const QString pacName = "QUARVEL TEACHERS PAC";
    const Attempt both = dataListOnce();
    const Attempt one = dataListOnce(pacName);
    ASSERT_TRUE(both.output.contains("OUTSIDER")) << both.output.toStdString();
    ASSERT_FALSE(one.output.contains("OUTSIDER")) << "the committee chosen lists its rows alone";

    for (const Outcome& o : failEachReadBothWays([&] { return dataListOnce(pacName); },
                                                 [](const Attempt& a) { return !a.boxes.isEmpty(); })) {
        EXPECT_EQ(o.failedWithBox, o.refused) << "no read of the data list may fail unseen: " << o.way;
        EXPECT_GE(o.refused, 2) << o.way;
    }
}

}
