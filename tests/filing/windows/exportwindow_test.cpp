// The export window as the treasurer uses it: the name it proposes in the home folder, the save
// dialog, Export with the success box or the failure question, Cancel and the close box, and a
// path edited in the box in any way, which is the one the file is written to.
#include "ExportFixture.h"
#include "LockedFolder.h"
#include "TemporaryHome.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmReportExport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using tw::Value;
using tw::ui::Answer;

namespace {

// Each test drives a real window and a real file. SetUp enters one committee and one 2007
// second-quarter report, open() builds the window on them, and the drive helpers click and type.
// Results are then read in four places: the boxes shown, the save dialogs asked for, the arguments
// of FormComplete, and the files left in the home folder.
class ExportWindow : public twtest::ExportBooks<twtest::TwFixture> {
protected:
    // The expected paths are built from this folder, and as a member it exists before SetUp runs,
    // so it is in place before a window composes its proposal.
    twtest::TemporaryHome home;

    void SetUp() override
    {
        ExportBooks::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so without a temporary home
        // no export is tried at all.
        ASSERT_TRUE(home.isValid());
        committee = addCommittee({{"Comm_name", "FRIENDS OF SAM"}, {"comm_type_code", "CAN"}, {"comm_level_code", "S"},
                                  {"tav_id", "C12345"}});
        chooseCommittee(committee);
        // The proposed name is made from this row: the sub type Q2 goes in, not the type DIS, and
        // the null amendment sequence comes out as 0.
        report = insert("comm_report_new", {{"Committee_id", committee}, {"report_year", 2007}, {"type_code", "DIS"},
                                            {"Sub_type_code", "Q2"}, {"amendment_sequence", Value()},
                                            {"start_date", "2007-04-01"}, {"end_date", "2007-06-30"}});
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, since it was opened on what that
        // fixture provides.
        window.reset();
        ExportBooks::TearDown();
    }

    long committee = 0;
    long report = 0;
    std::unique_ptr<frmReportExport> window;
    // Made anew by each open(), so its count starts at zero with each window.
    std::unique_ptr<drive::SignalSpy> complete;

    // Both ids have to be set before Load, which fills the path box from them. Each call replaces
    // the window, so a reference returned by an earlier call must not be used after the next one.
    frmReportExport& open(long reportID)
    {
        window = std::make_unique<frmReportExport>();
        window->setCommitteeID(committee);
        window->setReportID(reportID);
        window->setIsOldReport(true);
        window->Load();
        // The spy is attached before the window is shown or clicked, so no closing signal is
        // missed.
        complete = std::make_unique<drive::SignalSpy>(*window, "FormComplete");
        drive::showActive(window.get());
        return *window;
    }
    // The snapshot of the report: its cover and names, as a rebuild leaves them.
    void snapshot()
    {
        cover({{"Report_id", report}});
        committeeName({{"Report_id", report}});
        person({{"Report_id", report}});
    }
    QLineEdit* box() const { return drive::child<QLineEdit>(window.get(), "txtFilename"); }
    QPushButton* button(const char* name) const { return drive::child<QPushButton>(window.get(), name); }
    // The parts are the committee's tav_id, the report year, the sub type, the amendment and the
    // period's end as month, day and year: 2007-06-30 becomes 06302007.
    QString proposed() const { return home.path() + "/C12345_2007_Q2_0_06302007.twd"; }
    // The file is opened without text translation, so the \r\n line ends survive for the tests
    // that look for them. A file that cannot be opened gives a marker, which keeps it apart from
    // an empty one.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // The folder is expected with its closing slash, so callers add one to home.path().
    QString success(const QString& folder, const QString& name) const
    {
        return "The file can be found in the following folder: \r\n\t" + folder + "\r\nunder the filename of:\r\n\t" + name
               + "\r\n";
    }
};

TEST_F(ExportWindow, ItProposesTheReportsNameInTheHomeFolder)
{
    auto& w = open(report);
    EXPECT_EQ(w.windowTitle(), "Export Report");
    EXPECT_EQ(box()->text(), proposed());
    EXPECT_EQ(drive::child<QLabel>(&w, "lblFilename")->text(), "File Name");
    EXPECT_EQ(drive::child<QLabel>(&w, "lblFilename")->buddy(), box());
    EXPECT_EQ(button("cmdBrowse")->text(), "&Browse ...");
    EXPECT_EQ(button("cmdExport")->text(), "&Export");
    EXPECT_EQ(button("cmdCancel")->text(), "&Cancel");
    EXPECT_TRUE(w.IsOldReport());
    w.close();

    // Only the amendment part of the name follows this change: _0_ becomes _2_.
    exec("update comm_report_new set amendment_sequence = 2 where unique_id = ?", {report});
    open(report);
    EXPECT_EQ(box()->text(), home.path() + "/C12345_2007_Q2_2_06302007.twd");
    window->close();

    // A report that is not there proposes nothing.
    open(report + 100);
    EXPECT_EQ(box()->text(), "");
    // Even the unknown report is passed over in silence: an empty path box and no message.
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(ExportWindow, CancelAndTheCloseBoxTellWhetherTheTreasurerCancelled)
{
    auto& w = open(report);
    drive::click(button("cmdCancel"));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(complete->count(), 1);
    // The first argument says whether Cancel was used, the second names the file written. The
    // close box below gives false and also no name, so a caller has to look at both to know that
    // nothing was exported.
    EXPECT_EQ(complete->last(), (QVariantList{true, QString()}));

    open(report);
    window->close();   // the close box
    // One again and not two, because the second open() brought a new spy.
    ASSERT_EQ(complete->count(), 1);
    EXPECT_EQ(complete->last(), (QVariantList{false, QString()}));
    // Neither way out leaves a file behind, not even an empty one.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST_F(ExportWindow, ASuccessfulExportTellsWhereTheFileIsAndClosesWithIt)
{
    snapshot();
    auto& w = open(report);
    // The access key comes from the ampersand in "&Export", so this covers the keyboard way to the
    // button.
    drive::accessKey(&w, 'E');
    // An assertion and not an expectation, because the lines below index the first box and must
    // not run when there is none.
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Export Successful!");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Information);
    EXPECT_EQ(boxes->shown[0].text, success(home.path() + "/", "C12345_2007_Q2_0_06302007.twd"));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(complete->count(), 1);
    EXPECT_EQ(complete->last(), (QVariantList{false, proposed()}));
    EXPECT_TRUE(read(proposed()).startsWith("~HDR,\"4.12.0\",\"Tarnwick v.4.4.33\""));
    // Two name records, to match the committee name and the person that snapshot() enters.
    EXPECT_EQ(read(proposed()).count("\r\n~NAM,"), 2);
}

TEST_F(ExportWindow, NoToTheFailureQuestionKeepsTheWindowOpenAndYesClosesIt)
{
    snapshot();
    // With the table renamed, the export fails while reading, and the database's own message
    // becomes the reason in the question.
    exec("alter table report_account rename to gone");   // a kind that cannot be read
    auto& w = open(report);
    // The answer is queued before the click, because the box comes up and is answered while the
    // click is still being handled.
    boxes->expect(Answer::No);
    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::None);
    EXPECT_EQ(boxes->shown[0].buttons, tw::ui::Buttons::YesNo);
    // The reason the export ended on stands between the question's two lines.
    EXPECT_EQ(boxes->shown[0].text, "An error occurred while exporting.\r\nno such table: report_account\r\n"
                                    "Do you wish to close the window anyway?");
    EXPECT_TRUE(w.isVisible());
    // The signal belongs to closing: after No the window stays, nothing is announced, and the path
    // is still in the box for another try.
    EXPECT_EQ(complete->count(), 0);
    EXPECT_EQ(box()->text(), proposed());
    EXPECT_FALSE(QFile::exists(proposed()));

    boxes->expect(Answer::Yes);
    drive::click(button("cmdExport"));
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(complete->count(), 1);
    // Closing after a failure reports no cancel and no file, the same pair as the close box.
    EXPECT_EQ(complete->last(), (QVariantList{false, QString()}));
}

// A qualifying report whose count of qualifying contributions its field cannot hold cannot be
// filed: the question says which figure, and no file is written.
TEST_F(ExportWindow, AQualifyingCountTheFileCannotHoldIsNamedInTheQuestion)
{
    snapshot();
    // 40000 is above 32767, the largest signed 16-bit number. The second half sets exactly 32767
    // and expects it in the file, so the two values show a refusal above the limit and the limit
    // itself still accepted.
    exec("update report_cover set report_type_code = 'JQY', Qualifying_Count = 40000 where Report_id = ?", {report});
    open(report);
    boxes->expect(Answer::No);
    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, "An error occurred while exporting.\r\n"
                                    "Overflow: Qualifying_Count (40000) cannot be written to field 15 of the filing data "
                                    "file.\r\nDo you wish to close the window anyway?");
    EXPECT_FALSE(QFile::exists(proposed()));

    // Brought within its field, the report is filed.
    exec("update report_cover set Qualifying_Count = 32767 where Report_id = ?", {report});
    boxes->clear();
    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Export Successful!");
    EXPECT_TRUE(read(proposed()).contains(",32767,"));
}

TEST_F(ExportWindow, AFolderThatCannotBeWrittenShowsTheWritersMessageThenTheQuestion)
{
    snapshot();
    const QString locked = home.path() + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    open(report);
    drive::retype(box(), locked + "/r.twd");
    // Two boxes follow one click, so two answers are queued in their order: Ok for the writer's
    // message, No for the question.
    boxes->expect(Answer::Ok);
    boxes->expect(Answer::No);
    {
        // The inner block keeps the folder locked only for the export itself.
        twtest::LockedFolder lock(locked);
        // Permissions do not hold back every account, an administrator's for example, and then the
        // failure cannot be brought about.
        if (!lock.locked())
            GTEST_SKIP() << "no folder can be made unwritable here";
        drive::click(button("cmdExport"));
    }
    ASSERT_EQ(boxes->shown.size(), 2u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Message");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("General Message :\r\nCould not write the file " + locked + "/r.twd: "))
        << boxes->shown[0].text.toStdString();
    // No reason stands between the two lines here, unlike the failed read, because the writer has
    // already shown its own message.
    EXPECT_EQ(boxes->shown[1].text, "An error occurred while exporting.\r\nDo you wish to close the window anyway?");
    EXPECT_EQ(complete->count(), 0);
}

TEST_F(ExportWindow, BrowseAsksForTheFileAndExportWritesTheOneChosen)
{
    snapshot();
    auto& w = open(report);
    const QString chosen = home.path() + "/sub/My Report.twd";
    ASSERT_TRUE(QDir().mkpath(home.path() + "/sub"));
    fileDialogs->expect(chosen);
    drive::accessKey(&w, 'B');
    ASSERT_EQ(fileDialogs->asked.size(), 1u) << "the save dialog never appeared";
    const tw::ui::FileDialogRequest& r = fileDialogs->asked[0];
    EXPECT_EQ(r.kind, tw::ui::FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Save TW Data File");
    // The dialog starts from the path in the box, split at its last slash: the folder keeps the
    // slash and the rest is the file name.
    EXPECT_EQ(r.folder, home.path() + "/");
    EXPECT_EQ(r.fileName, "C12345_2007_Q2_0_06302007.twd");
    EXPECT_EQ(r.filters, (QStringList{"All Files (*)", "Tarnwick Data File (*.twd)", "Text File (*.txt)"}));
    EXPECT_EQ(r.selectedFilter, 1);
    EXPECT_EQ(r.defaultSuffix, "twd");
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_EQ(box()->text(), chosen);

    // Cancelling the dialog changes nothing.
    fileDialogs->expect(std::nullopt);
    drive::click(button("cmdBrowse"));
    ASSERT_EQ(fileDialogs->asked.size(), 2u);
    // The second dialog opens on the path chosen in the first, not on the name first proposed.
    EXPECT_EQ(fileDialogs->asked[1].folder, home.path() + "/sub/");
    EXPECT_EQ(fileDialogs->asked[1].fileName, "My Report.twd");
    EXPECT_EQ(box()->text(), chosen);

    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, success(home.path() + "/sub/", "My Report.twd"));
    EXPECT_EQ(complete->last(), (QVariantList{false, chosen}));
    EXPECT_TRUE(read(chosen).startsWith("~HDR,"));
    EXPECT_FALSE(QFile::exists(proposed()));
}

TEST_F(ExportWindow, ThePathIsTakenFromTheBoxHoweverItWasEdited)
{
    snapshot();
    auto& w = open(report);
    // The Delete key takes the extension off: that is the file written.
    box()->setFocus(Qt::TabFocusReason);
    drive::key(box(), Qt::Key_End);
    // Four steps left from the end and four deletions take off exactly ".twd".
    for (int i = 0; i < 4; ++i)
        drive::key(box(), Qt::Key_Left);
    for (int i = 0; i < 4; ++i)
        drive::key(box(), Qt::Key_Delete);
    // The export adds no extension of its own: the name is written as it stands in the box.
    const QString shown = home.path() + "/C12345_2007_Q2_0_06302007";
    ASSERT_EQ(box()->text(), shown);
    drive::click(button("cmdExport"));
    ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].text, success(home.path() + "/", "C12345_2007_Q2_0_06302007"));
    EXPECT_TRUE(QFile::exists(shown));
    EXPECT_FALSE(QFile::exists(proposed()));
    EXPECT_EQ(complete->last(), (QVariantList{false, shown}));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ExportWindow, ATypedPathKeepsItsCaseAndLosesItsBlanksAndABareNameOrNothingFails)
{
    snapshot();
    open(report);
    drive::retype(box(), "  " + home.path() + "/Mixed Case.TWD  ");
    // Leaving the box trims the two blanks at each end, while the blank inside the name and the
    // capitals of .TWD stay.
    drive::leave(box());
    EXPECT_EQ(box()->text(), home.path() + "/Mixed Case.TWD");

    // A name without a folder, an empty box and a box of blanks all end in the failure question
    // with no reason given.
    for (const QString& typed : {QString("bare.twd"), QString(), QString("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes->clear();
        boxes->expect(Answer::No);
        drive::retype(box(), typed);
        drive::click(button("cmdExport"));
        ASSERT_EQ(boxes->shown.size(), 1u) << twtest::describeBoxes(*boxes).toStdString();
        EXPECT_EQ(boxes->shown[0].text, "An error occurred while exporting.\r\nDo you wish to close the window anyway?");
    }
    // A relative name would land in the current working directory, so that is where this looks.
    EXPECT_FALSE(QFile::exists("bare.twd"));
    EXPECT_EQ(complete->count(), 0);

    boxes->clear();
    // The same window still exports after three failures, once the box holds a full path.
    drive::retype(box(), home.path() + "/Mixed Case.TWD");
    drive::click(button("cmdExport"));
    EXPECT_TRUE(QFile::exists(home.path() + "/Mixed Case.TWD"));
    EXPECT_EQ(complete->last(), (QVariantList{false, home.path() + "/Mixed Case.TWD"}));
}

}
