// The plans list's Preview and Submit: the plan form made through the printing facade, shown in the
// viewer or printed, the submit date stamped after a print, and the notice of where to mail it.
#include "AppError.h"
#include "ReportFacade.h"
#include "TransListFixture.h"

#include <QApplication>
#include <QShowEvent>

using drive::child;
using tw::Value;
using tw::ui::Icon;

namespace {

// What the fake facade was given and what it answers with.
struct Printing {
    QStringList settings;            // "name=value", in the order set
    QStringList calls;
    QString message;                 // CreateReport's answer
    // False with an empty message is the second way to fail: CreateReport reports nothing wrong,
    // yet ReportObject() stays null.
    bool makesReport = true;
    long printCode = 0;
    bool printRaises = false;
    bool busyWhileMade = false;      // the hourglass was up while the report was made
    // Starts at true, the opposite of what the tests expect, so an EXPECT_FALSE passes only if
    // PrintReport really ran and recorded the cursor. busyWhileViewed starts the same way for the
    // viewer.
    bool busyWhilePrinted = true;
    bool busyWhileViewed = true;
    // Taken from the viewer when ShowReport runs. The tests only compare it with null and never
    // follow it, since this record does not own the facade.
    ReportFacade* viewerSource = nullptr;
    // One record serves the whole process because the facade and the viewer are built through
    // factories, which leaves a test no handle on either. It outlives a test, so SetUp must reset
    // it.
    static Printing& get()
    {
        static Printing p;
        return p;
    }
};

// Qt returns null only when no override cursor is pushed, so a cursor that was set and not
// restored also counts as busy.
bool busy() { return QApplication::overrideCursor() != nullptr; }

// Stands in for the report engine: setters go to Printing::settings and actions to
// Printing::calls, both in call order, so a test can compare the whole sequence at once. What it
// answers is read from the same record at the time of the call.
class FakeFacade : public ReportFacade {
public:
    void setOrgName(const QString& v) override { put("OrgName", v); }
    void setOrgID(long v) override { put("OrgID", QString::number(v)); }
    void setReportFilePath(const QString& v) override { put("ReportFilePath", v); }
    void setReportType(long v) override { put("ReportType", QString::number(v)); }
    void setFormType(long v) override { put("FormType", QString::number(v)); }
    void ConnectionVariables(const QString& database, const QString& a, const QString& b, const QString& c,
                             bool trusted) override
    {
        // Empty parts keep their place between the commas: a database with three empty strings and
        // false is recorded as the database name followed by ",,,,false".
        put("ConnectionVariables", QStringList{database, a, b, c, trusted ? "true" : "false"}.join(','));
    }
    void setExemptSaleID(long v) override { put("ExemptSaleID", QString::number(v)); }
    QString CreateReport() override
    {
        Printing& p = Printing::get();
        p.calls << "CreateReport";
        p.busyWhileMade = busy();
        // A bare QObject is enough, because ReportObject() only has to be non-null for the report
        // to count as made. A message suppresses it even when makesReport is true.
        if (p.makesReport && p.message.isEmpty())
            report_ = std::make_unique<QObject>();
        return p.message;
    }
    // A disclosure report: the plan never asks for one.
    QString CreateReport(const ReportHeader&) override
    {
        // This extra entry makes the comparison of calls fail if the plan commands ever take this
        // overload.
        Printing::get().calls << "CreateReport of a report";
        return CreateReport();
    }
    QObject* ReportObject() const override { return report_.get(); }
    void setReportOrientation(int o) override { Printing::get().calls << QString("orientation %1").arg(o); }
    long PrintReport() override
    {
        Printing& p = Printing::get();
        p.calls << "PrintReport";
        // The call and the cursor are recorded before the error is raised, so they are kept for a
        // print that fails too.
        p.busyWhilePrinted = busy();
        if (p.printRaises)
            tw::raiseError(482, "ReportEngine", "Printer error");
        return p.printCode;
    }

private:
    // The two-argument arg() replaces both places in one pass, so a percent sign and digit inside
    // the value are not taken for another placeholder.
    static void put(const char* name, const QString& v) { Printing::get().settings << QString("%1=%2").arg(name, v); }
    std::unique_ptr<QObject> report_;
};

class FakeViewer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(ReportFacade* ReportSource MEMBER source)
public:
    explicit FakeViewer(QWidget* owner) : QDialog(owner) { setObjectName("frmViewer"); }
    ReportFacade* source = nullptr;
    Q_INVOKABLE void ShowReport(bool upright)
    {
        Printing::get().calls << QString("ShowReport %1").arg(upright ? "true" : "false");
        // Copied at this moment, so viewerSource stays null if ReportSource was not set before
        // ShowReport was called.
        Printing::get().viewerSource = source;
    }

protected:
    // The cursor is sampled as the window appears, which shows whether the hourglass was taken
    // down before the viewer opened and not merely after it closed.
    void showEvent(QShowEvent* e) override
    {
        Printing::get().calls << "viewer shown";
        Printing::get().busyWhileViewed = busy();
        QDialog::showEvent(e);
    }
};

// One committee with two plans: bake has no submit date and raffle has 2026-01-05, so a test can
// check for a first stamp, a replaced one or an untouched one. SetUp installs no printing; each
// test does that through installPrinting.
class PlanCommands : public twtest::TransListFixture {
protected:
    void SetUp() override
    {
        TransListFixture::SetUp();
        Printing::get() = Printing();
        committee = addListCommittee("ALDER COUNTY PARTY", "PTY");
        choose(committee);
        bake = plan(committee, "BAKE SALE");
        raffle = plan(committee, "RAFFLE", {{"submit_date", "2026-01-05"}});
    }
    // Each facade the factory makes is new, but all of them write to the one Printing record.
    // Passing false leaves the viewer unregistered, the case in which Submit is available and
    // Preview is not.
    void installPrinting(bool withViewer = true)
    {
        ReportFacade::SetFactory([] { return std::make_unique<FakeFacade>(); });
        if (withViewer)
            tw::windows().add("frmViewer", {[](QWidget* o) -> QObject* { return new FakeViewer(o); }, &ShellWindows::ShowModal});
    }
    // The plans list displayed, with the plan clicked.
    void chosen(long planID, int mode = 2)
    {
        // Mode 2 allows Submit; mode 3 is the view-only list, where Submit stays disabled.
        open(7, committee, mode);
        display();
        const int row = drive::rowOf(rows(), 0, QString::number(planID));
        // A fatal assertion in a helper returns from the helper only: the click is skipped, but
        // the calling test carries on.
        ASSERT_GE(row, 0);
        drive::clickRow(rows(), row);
    }
    // The stored text of the plan's submit date.
    QString submitDate(long planID)
    {
        // The cast gives the text exactly as stored, so a time of day saved with the date would
        // make the comparison fail.
        return scalar("SELECT CAST(submit_date AS TEXT) FROM exempt_sales WHERE unique_id = ?", {planID}).text();
    }
    long committee = 0, bake = 0, raffle = 0;
};

TEST_F(PlanCommands, TheCommandsNeedPrintingAndAPlanAndAViewOnlyListCannotSubmit)
{
    struct Case {
        bool facade, viewer;
        int mode;
        bool preview, submit;
    };
    // Preview needs both facade and viewer, whatever the mode; Submit needs the facade and a mode
    // that allows it, but no viewer. So facade without viewer in mode 2 gives Preview off and
    // Submit on, and both installed in mode 3 gives the reverse.
    for (const Case c : {Case{false, false, 2, false, false}, Case{true, false, 2, false, true},
                         Case{true, true, 2, true, true}, Case{true, true, 3, true, false}}) {
        SCOPED_TRACE(QString("facade %1 viewer %2 mode %3").arg(c.facade).arg(c.viewer).arg(c.mode).toStdString());
        // Both registrations last from one case to the next, and installPrinting only adds, so
        // each pass must start by removing them.
        uninstall<ReportFacade>();
        tw::windows().remove("frmViewer");
        if (c.facade)
            installPrinting(c.viewer);
        // The list of the previous case is dropped first, so the buttons checked below belong to a
        // list opened under this case's setup.
        list.reset();
        open(7, committee, c.mode);
        display();
        EXPECT_FALSE(button("cmdExemptSalePreview")->isEnabled()) << "no plan chosen yet";
        EXPECT_FALSE(button("cmdExemptSaleSubmit")->isEnabled());
        drive::clickRow(rows(), 0);
        EXPECT_EQ(button("cmdExemptSalePreview")->isEnabled(), c.preview);
        EXPECT_EQ(button("cmdExemptSaleSubmit")->isEnabled(), c.submit);
    }
}

TEST_F(PlanCommands, PreviewShowsThePlanFormUprightInTheViewer)
{
    installPrinting();
    chosen(raffle);
    // Display again: the plan last taken from the list is the one previewed.
    display();
    drive::click(button("cmdExemptSalePreview"));
    const Printing& p = Printing::get();
    // The lists are compared whole, so a missing, repeated or reordered setting fails the test.
    EXPECT_EQ(p.settings, QStringList({"OrgName=ALDER COUNTY PARTY", QString("OrgID=%1").arg(committee),
                                       "ReportFilePath=" + folder() + "/Reports/2007/", "ReportType=4", "FormType=2167",
                                       "ConnectionVariables=" + dataFile() + ",,,,false",
                                       QString("ExemptSaleID=%1").arg(raffle)}));
    // The report is handed over before the window is shown. PrintReport is absent, so previewing
    // sends nothing to the printer.
    EXPECT_EQ(p.calls, QStringList({"CreateReport", "ShowReport true", "viewer shown"}));
    EXPECT_TRUE(p.busyWhileMade);
    EXPECT_FALSE(p.busyWhileViewed);
    EXPECT_NE(p.viewerSource, nullptr);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
    // Previewing stamps nothing.
    EXPECT_EQ(submitDate(raffle), "2026-01-05");
}

TEST_F(PlanCommands, AFormThatWasNotMadeIsNeitherShownNorPrintedNorStamped)
{
    installPrinting();
    struct Case {
        const char* command;
        QString message;
        bool makesReport;
        QString title, text;
    };
    // Each command meets both failures: a message from CreateReport, and no message but no report
    // either. Submit shows the same text as Preview, including the words "View ExemptSalePreview
    // Message".
    const Case cases[] = {
        {"cmdExemptSalePreview", "Template kdf-2600.rpt is missing.", true, "Tarnwick Message",
         "View ExemptSalePreview Message :\r\nTemplate kdf-2600.rpt is missing.\r\nNo report could be viewed."},
        {"cmdExemptSalePreview", "", false, "Tarnwick", "No report created."},
        {"cmdExemptSaleSubmit", "Template kdf-2600.rpt is missing.", true, "Tarnwick Message",
         "View ExemptSalePreview Message :\r\nTemplate kdf-2600.rpt is missing.\r\nNo report could be viewed."},
        {"cmdExemptSaleSubmit", "", false, "Tarnwick", "No report created."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.command, c.text).toStdString());
        // Boxes and calls pile up across the passes, so they are cleared for each case. The
        // settings are left alone because this test does not compare them.
        boxes->clear();
        Printing::get().calls.clear();
        Printing::get().message = c.message;
        Printing::get().makesReport = c.makesReport;
        chosen(bake);
        drive::click(button(c.command));
        ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
        EXPECT_EQ(boxes->shown[0].title, c.title);
        EXPECT_EQ(boxes->shown[0].text, c.text);
        EXPECT_EQ(Printing::get().calls, QStringList({"CreateReport"}));
        // The bake plan starts without a date, so any stamp at all would show here.
        EXPECT_TRUE(scalar("SELECT submit_date FROM exempt_sales WHERE unique_id = ?", {bake}).isNull());
        EXPECT_FALSE(busy());
    }
}

TEST_F(PlanCommands, SubmitPrintsThenStampsTodayAndSaysWhereToMailThePlan)
{
    installPrinting();
    chosen(bake);
    drive::click(button("cmdExemptSaleSubmit"));
    const Printing& p = Printing::get();
    // The orientation is set on a report that already exists and before it is printed; changing
    // that order fails this check.
    EXPECT_EQ(p.calls, QStringList({"CreateReport", "orientation 1", "PrintReport"}));
    EXPECT_TRUE(p.busyWhileMade);
    EXPECT_FALSE(p.busyWhilePrinted);
    // Today, without the time of day (the clock reads 10:30).
    EXPECT_EQ(submitDate(bake), "2026-06-15");
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].icon, Icon::Information);
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick - Email Instructions");
    EXPECT_EQ(boxes->shown[0].text, "\r\n\r\nYou MUST mail the signed Exempt Sales Plan page(s) to:        \r\n\r\n"
                                    "\tCampaign Finance Division\r\n\tTallowmere\r\n\tP.O. Box 2600\r\n"
                                    "\tAlder City, QV 40601\r\n\r\n");
    EXPECT_FALSE(busy());
    // The list is read again: the plan shows as submitted. A plan is submitted again as often as asked.
    EXPECT_EQ(column("Status"), QStringList({"Submitted", "Submitted"}));
    // Moving the clock on a day makes the second stamp, 2026-06-16, differ both from raffle's old
    // date and from the one bake just received.
    fixedClock->set(twtest::defaultNow().addDays(1));
    drive::clickRow(rows(), drive::rowOf(rows(), 0, QString::number(raffle)));
    drive::click(button("cmdExemptSaleSubmit"));
    EXPECT_EQ(submitDate(raffle), "2026-06-16");
}

TEST_F(PlanCommands, APrintThatDidNotHappenStampsNothing)
{
    installPrinting();
    struct Case {
        long code;
        bool raises;
        QString title, text;   // "" for no box
    };
    // Code 5 ends quietly, code 3 shows a fixed message, and a raised error shows its number,
    // description and source. The last case keeps code 0, the code that goes with a stamp in the
    // submit test, so only the raised error can be what prevents the stamp.
    const Case cases[] = {
        {5, false, "", ""},
        {3, false, "Submit Report", "A problem occurred printing the report."},
        {0, true, "ExemptSaleSubmit", "An Error occurred in the 'Tarnwick' application:\r\nNumber: 482\r\n"
                                      "Description: Printer error\r\nSource: ReportEngine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        boxes->clear();
        // Both answers are set on every pass, so nothing carries over from the case before.
        Printing::get().printCode = c.code;
        Printing::get().printRaises = c.raises;
        chosen(bake);
        drive::click(button("cmdExemptSaleSubmit"));
        EXPECT_TRUE(scalar("SELECT submit_date FROM exempt_sales WHERE unique_id = ?", {bake}).isNull());
        if (c.title.isEmpty()) {
            EXPECT_TRUE(boxes->shown.empty()) << boxTexts().toStdString();
        } else {
            ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
            EXPECT_EQ(boxes->shown[0].title, c.title);
            EXPECT_EQ(boxes->shown[0].text, c.text);
        }
        EXPECT_FALSE(busy());
        EXPECT_EQ(drive::rowCount(rows()), 2) << "the list is read again";
    }
}

TEST_F(PlanCommands, AStampThatFailsAfterThePrintIsShown)
{
    installPrinting();
    // The SQLite trigger aborts every update of the table while reads still work. It is created
    // after SetUp has added the plans, so the print goes through and only the stamp fails.
    exec("CREATE TRIGGER refuse_stamp BEFORE UPDATE ON exempt_sales BEGIN SELECT RAISE(ABORT, 'locked'); END");
    chosen(raffle);
    drive::click(button("cmdExemptSaleSubmit"));
    ASSERT_EQ(boxes->shown.size(), 1u) << boxTexts().toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    // Only the opening and the place of the error are checked, which leaves the rest of the box
    // free to vary.
    EXPECT_TRUE(boxes->shown[0].text.startsWith("The plan was printed, but its submit date could not be recorded.\r\n"));
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmTransList.cmdExemptSaleSubmit]"));
    EXPECT_EQ(submitDate(raffle), "2026-01-05");
    EXPECT_FALSE(busy());
}

}

#include "plancommands_test.moc"
