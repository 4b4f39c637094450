// The forms window in its forms mode, driven as a treasurer drives it: the forms current today,
// their order and sorting, View enabled only by a selected row, the problems the printing facade
// reports, its size; and every form of the list chosen, viewed and printed to a PDF file.
#include "PrintingFixture.h"

#include "PrintingWindows.h"
#include "RefusingConnection.h"
#include "ReportTemplate.h"
#include "ReportViewer.h"
#include "ShellWindows.h"
#include "WindowDriver.h"
#include "clsForm2002.h"
#include "frmFormList.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QToolBar>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QTreeView>

using namespace twtest;

namespace {

class FormList : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        committee = addCommittee({{"comm_name", "FRIENDS OF ANN LEE"}, {"tav_id", "CNC-000123-S-001"}});
        chooseCommittee(committee);
    }
    void TearDown() override
    {
        window.reset();
        PrintingFixture::TearDown();
    }

    void open(bool registerViewer = true)
    {
        if (registerViewer)
            PrintingWindows::Register();
        window = std::make_unique<frmFormList>();
        tw::WindowRegistry::setProperties(*window, {{"FormType", QString()}, {"OrgID", qlonglong(committee)}});
        ASSERT_TRUE(window->Load());
        drive::showActive(window.get());
    }
    QTreeView* list() const { return window->findChild<QTreeView*>("lvForms"); }
    QPushButton* view() const { return window->findChild<QPushButton*>("cmdView"); }
    int row(const QString& code) const { return drive::rowOf(list(), 1, code); }
    QStringList codes() const { return drive::cells(list(), 1); }
    // The boxes shown, as "title: text".
    QStringList shown() const
    {
        QStringList out;
        for (const auto& b : boxes->shown)
            out << b.title + ": " + b.text;
        return out;
    }
    static QString reports2002() { return tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2002/"); }

    long committee = 0;
    std::unique_ptr<frmFormList> window;
};

const QStringList kCodes{"1000", "1010", "1100", "1205", "1210", "1220", "1230", "1240", "1250", "1260",
                         "1310", "1320", "1330", "1410", "1420", "1430", "1440", "1510", "1610", "1620",
                         "1710", "1720", "2100A", "2100B", "2100C", "2100D", "2100E", "2110", "2120", "2130",
                         "2210", "2220", "2500", "2510", "3100", "3200", "3300", "3400", "3500", "3600",
                         "3700", "3800", "4000", "4010", "4100", "4110", "4200", "6100", "6200", "6300"};

TEST_F(FormList, OpensOnTheFormsCurrentToday)
{
    // Today is 06/15/2026.
    exec("INSERT INTO lk_form (code, \"desc\", sequence, effective_date, expire_date, file_name) VALUES "
         "('9001', 'EXPIRED TODAY', 51, '1990-01-01', '2026-06-15', 'x.rpt'), "
         "('9002', 'FROM TOMORROW', 52, '2026-06-16', NULL, 'x.rpt'), "
         "('9003', 'FROM TODAY', 53, '2026-06-15 18:00:00', NULL, 'x.rpt'), "
         "('9004', 'NO SEQUENCE', NULL, '1990-01-01', '2026-06-16', NULL)");
    open();
    EXPECT_EQ(window->windowTitle(), "TW Forms");
    EXPECT_EQ(drive::headers(list()), (QStringList{"Sequence", "Code", "Form Name", "File Name"}));
    EXPECT_TRUE(list()->isColumnHidden(0));
    EXPECT_TRUE(list()->isColumnHidden(3));
    EXPECT_FALSE(list()->isColumnHidden(1));
    QStringList expected = kCodes;
    expected.prepend("9004");   // a null sequence comes first, shown as 0
    expected << "9003";
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(drive::cell(list(), 0, 0), "0");
    EXPECT_EQ(drive::cell(list(), 0, 3), "");
    EXPECT_EQ(drive::cell(list(), row("2100A"), 2), "KDF-2100A");
    EXPECT_EQ(drive::cell(list(), row("2100A"), 3), "kdf-2100A.rpt");
    EXPECT_EQ(drive::cell(list(), row("1205"), 0), "4");
    EXPECT_FALSE(list()->selectionModel()->hasSelection());
    EXPECT_FALSE(view()->isEnabled());
    // No filters, no Close: the window closes from its title bar. Export saves the list.
    EXPECT_FALSE(window->findChild<QGroupBox*>("fraFilters")->isVisible());
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdClose")->isVisible());
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdExport")->isVisible());
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdExport")->isEnabled());
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();

    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FormList, NoFormCurrentTodayLeavesTheListEmpty)
{
    exec("UPDATE lk_form SET expire_date = '2026-06-01'");
    open();
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_FALSE(view()->isEnabled());
    drive::clickEmpty(list());
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_FALSE(view()->isEnabled());
    EXPECT_TRUE(boxes->shown.empty());
}

// A list that cannot be read is not a list without forms: the error box says so.
TEST_F(FormList, AFormListThatCannotBeReadSaysSo)
{
    twtest::RefusingConnection::install(
        [](const QString& sql, const std::vector<tw::Value>&) { return sql.contains("FROM lk_form WHERE"); });
    ASSERT_TRUE(modGlobal::SetUpDatabase(modGlobal::gDBConnection2, false));
    open();
    EXPECT_EQ(drive::rowCount(list()), 0);
    EXPECT_FALSE(view()->isEnabled());
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "Tarnwick Error Notification");
    EXPECT_TRUE(boxes->shown[0].text.startsWith("Error retrieving the form list.\r\n")) << boxes->shown[0].text.toStdString();
    EXPECT_TRUE(boxes->shown[0].text.contains("[frmFormList.LoadFormList]"));
    EXPECT_TRUE(boxes->shown[0].text.contains("refused for the test"));
}

TEST_F(FormList, ViewWaitsForASelectedRow)
{
    exec("DELETE FROM lk_form WHERE sequence < 23 OR sequence > 28");   // a list with room below its rows
    open();
    int viewers = 0;
    dialogs->on("frmViewer", [&](QDialog& v) {
        ++viewers;
        v.reject();
    });
    // Nothing selected: a double-click on the empty part of the list does nothing.
    const QPointF below(20, list()->viewport()->height() - 4);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, below, list()->viewport()->mapToGlobal(below), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &e);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(view()->isEnabled());
    EXPECT_EQ(viewers, 0);

    drive::clickRow(list(), row("2100C"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view()->isEnabled());
    // A click on empty space leaves no row selected: View stays as it was, and does nothing.
    drive::clickEmpty(list());
    QCoreApplication::processEvents();
    EXPECT_TRUE(view()->isEnabled());
    drive::click(view());
    EXPECT_EQ(viewers, 0);

    // The arrow keys select as the mouse does; Enter on View (its access key) opens the form.
    drive::arrowKey(list(), Qt::Key_Down);
    EXPECT_TRUE(view()->isEnabled());
    drive::accessKey(window.get(), 'V');
    EXPECT_EQ(viewers, 1);

    // A double-click on a row opens it.
    drive::doubleClickRow(list(), row("2110"));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewers, 2);
    EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
}

TEST_F(FormList, ColumnsSortAlternately)
{
    exec("UPDATE lk_form SET sequence = 10 WHERE code = '1000'");
    exec("UPDATE lk_form SET sequence = 2 WHERE code = '1010'");
    exec("UPDATE lk_form SET sequence = NULL WHERE code = '1100'");
    open();
    QStringList byCode = kCodes;
    std::sort(byCode.begin(), byCode.end());
    // Text columns: the list's order, ascending as it opens, turns at every click.
    const QStringList reversed(byCode.rbegin(), byCode.rend());
    drive::clickHeader(list(), 1);
    EXPECT_EQ(codes(), reversed);
    drive::clickHeader(list(), 1);
    EXPECT_EQ(codes(), byCode);
    drive::clickHeader(list(), 2);
    EXPECT_EQ(drive::cells(list(), 2).first(), "KDF-6300");
    drive::clickHeader(list(), 2);
    EXPECT_EQ(drive::cells(list(), 2).first(), "KDF-1000");
    // The hidden sequence compares as a number: 0, 2, 2, 4 ... 10, 10 ...
    emit list()->header()->sectionClicked(0);
    const QStringList sequences = drive::cells(list(), 0);
    EXPECT_EQ(sequences.mid(0, 3), (QStringList{"0", "2", "4"}));
    EXPECT_LT(sequences.indexOf("9"), sequences.indexOf("10"));
    emit list()->header()->sectionClicked(0);
    EXPECT_EQ(drive::cells(list(), 0).first(), "50");
}

// The window is laid out: the list takes what the window grows by, the buttons stay under its
// right edge, and the window is never made smaller than it opened.
TEST_F(FormList, GrowsWithTheWindowAndKeepsItsOpeningSize)
{
    open();
    const QSize opening = window->size();
    EXPECT_EQ(window->minimumSize(), opening);
    EXPECT_TRUE(opening.expandedTo(window->minimumSizeHint()) == opening);
    auto* frame = window->findChild<QGroupBox*>("grpForms");
    auto* exportButton = window->findChild<QPushButton*>("cmdExport");
    const QSize listAtOpening = list()->size();
    auto check = [&](const char* when) {
        EXPECT_TRUE(frame->geometry().contains(list()->geometry())) << when;
        EXPECT_EQ(view()->geometry().right(), list()->geometry().right()) << when;
        EXPECT_GT(view()->y(), list()->geometry().bottom()) << when;
        EXPECT_EQ(exportButton->y(), view()->y()) << when;
        EXPECT_LT(exportButton->geometry().right(), view()->x()) << when;
        EXPECT_LE(view()->geometry().bottom(), frame->height()) << when;
        EXPECT_LE(frame->geometry().bottom(), window->height()) << when;
    };
    check("opening");
    window->resize(opening + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->size(), listAtOpening + QSize(200, 150));
    check("larger");
    window->resize(QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_GE(window->width(), opening.width());
    EXPECT_GE(window->height(), opening.height());
    EXPECT_EQ(list()->size(), listAtOpening);
    check("smaller");
}

// The problems of a request: said after "A problem occurred: ", and the form stays unprinted.
TEST_F(FormList, ProblemsOfTheFacadeAreSaid)
{
    exec("INSERT INTO lk_form (code, \"desc\", sequence, effective_date) VALUES ('2100a', 'LOWER CASE', 0, '1990-01-01')");
    open();
    drive::clickRow(list(), row("2100a"));
    drive::click(view());
    EXPECT_EQ(shown(), QStringList{"Tarnwick: A problem occurred: Invalid form type."});
    EXPECT_EQ(boxes->shown.at(0).icon, tw::ui::Icon::None);
}

TEST_F(FormList, AnErrorOnTheWayIsShownInTheReportErrorBox)
{
    // A program without the viewer.
    ShellWindows::Add<frmFormList>("frmFormList");
    open(false);
    drive::clickRow(list(), row("2100A"));
    drive::click(view());
    ASSERT_EQ(boxes->shown.size(), 1u) << describeBoxes(*boxes).toStdString();
    EXPECT_EQ(boxes->shown[0].title, "ViewReport");
    EXPECT_EQ(boxes->shown[0].icon, tw::ui::Icon::Critical);
    EXPECT_TRUE(boxes->shown[0].text.startsWith("An Error occurred in the '")) << boxes->shown[0].text.toStdString();
}

// Every form of the list, chosen and viewed, shows its pages and prints them to a PDF file with
// its number and title; a form whose query the committee gives nothing says so.
TEST_F(FormList, EveryFormOfTheListPrintsToAPdfFile)
{
    open();
    ASSERT_EQ(codes(), kCodes);
    int printed = 0, withoutData = 0;
    QStringList printedFiles, printedForms, titles;
    for (const QString& code : kCodes) {
        SCOPED_TRACE(code.toStdString());
        boxes->clear();
        clsForm2002 f;
        f.setFormType(frmFormList::FormTypeOfCode(code));
        f.setOrgID(committee);
        f.setItemSectionType(1);
        ASSERT_TRUE(QFile::exists(tw::report::ReportTemplate::fileFor(reports2002(), f.GetFormFileName())));
        if (f.CreateSQL().isEmpty()) {
            ++withoutData;
            drive::clickRow(list(), row(code));
            drive::click(view());
            EXPECT_EQ(shown(), QStringList{"Tarnwick: A problem occurred: No data was returned when trying to read the DB."});
            continue;
        }
        // The title as the form's page prints it.
        QString error;
        auto t = tw::report::ReportTemplate::load(tw::report::ReportTemplate::fileFor(reports2002(), f.GetFormFileName()), &error);
        if (t && t->kind == tw::report::TemplateKind::Container)
            t = tw::report::ReportTemplate::load(reports2002() + "kdf-3500-main.twt", &error);
        ASSERT_TRUE(t) << error.toStdString();
        const QString file = folder() + "/form-" + code + ".pdf";
        tw::ui::PrinterChoice target;
        target.outputFile = file;
        printerChooser->answer = target;
        int pages = 0;
        drive::clickRow(list(), row(code));
        drive::nested(*dialogs, "frmViewer", [&](QDialog& v) {
            pages = v.findChild<tw::report::ReportViewer*>("CRView")->lastPageNumber();
            auto* bar = v.findChild<QToolBar*>("tbViewer");
            drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(v.findChild<QAction*>("Print"))));
            v.reject();
        }, [&] { drive::click(view()); });
        EXPECT_GE(pages, 1);
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_TRUE(boxes->shown.empty()) << describeBoxes(*boxes).toStdString();
        printedFiles << file;
        printedForms << code;
        titles << t->title.simplified();
        ++printed;
    }
    EXPECT_EQ(printed, 50) << withoutData << " forms without data";
    // Each file read back, all of them at once: its form number and title on its pages, read as
    // words (the PDF's ligatures, "fi", taken apart).
    const QList<QStringList> texts = pdfPagesOfEach(printedFiles);
    ASSERT_EQ(texts.size(), printedFiles.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(printedForms[i].toStdString());
        const QString text = texts[i].join("\n").normalized(QString::NormalizationForm_KC).simplified();
        EXPECT_TRUE(text.contains("KDF-" + printedForms[i])) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(titles[i])) << titles[i].toStdString() << "\n" << text.left(300).toStdString();
    }
}

}
