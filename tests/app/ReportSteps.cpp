/*
 * Plays a treasurer's work in the Reports windows by clicking and typing into the real widgets,
 * found by their object names. Each dialog is handled by drive::nested, which gets the dialog's
 * name, the steps to take inside it and, last, the action that opens it; steps that open a further
 * dialog nest another such call. Most functions take a window that is already open, while others
 * start from the main window's menu. viewAndPrintToFile joins the viewing steps into one run, from
 * setting the printer's answer to closing the main window.
 */
#include "ReportSteps.h"

#include "DialogRunner.h"
#include "MessageService.h"
#include "PrinterChooser.h"
#include "ServiceFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using drive::child;

namespace twtest {

void createReport(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, const QString& type, const QString& year,
                  const std::function<void(QDialog& editor)>& more)
{
    drive::nested(
        dialogs, "frmReportInfo",
        [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(child<QComboBox>(&d, "cboReportType"), type);
            drive::choose(child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(child<QLineEdit>(&d, "txtYear"), year);
            // The year has to be left before `more` runs, because the period is filled in at that
            // moment and `more` may depend on it.
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            if (more)
                more(d);
            // `more` may have opened windows of its own, as typeSaleResults does, so the editor is
            // made the active window again before OK.
            drive::showActive(&d);
            drive::click(child<QPushButton>(&d, "cmdOk"));
            EXPECT_FALSE(d.isVisible()) << "the report was not stored";
        },
        [&] { drive::click(child<QPushButton>(&reports, "cmdCreateDisclosure")); });
}

void createFollowingReport(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, const QString& type,
                           const QString& previous, const QString& year)
{
    drive::nested(
        dialogs, "frmReportInfo",
        [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(child<QComboBox>(&d, "cboReportType"), type);
            auto* offered = child<QComboBox>(&d, "cboPreviousReport");
            // findText gives the first entry that holds the text, or -1 when there is none. A
            // short text that fits several entries therefore picks the topmost.
            const int at = offered->findText(previous, Qt::MatchContains);
            ASSERT_GE(at, 0) << previous.toStdString() << " is not offered as the previous report";
            // The entry is chosen by its full text, since `previous` may be only a part of it.
            drive::choose(offered, offered->itemText(at));
            drive::type(child<QLineEdit>(&d, "txtYear"), year);
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            drive::type(child<QLineEdit>(&d, "txtFundraiserCount"), "0");
            drive::click(child<QPushButton>(&d, "cmdOk"));
            EXPECT_FALSE(d.isVisible()) << "the report was not stored";
        },
        [&] { drive::click(child<QPushButton>(&reports, "cmdCreateDisclosure")); });
}

void updateSelectedReport(tw::ui::ScriptedMessageService& boxes, QDialog& reports, long reportID)
{
    QTreeView* list = reports.findChild<QTreeView*>("lvReport");
    drive::clickRow(list, drive::rowOf(list, 0, QString::number(reportID)));
    // Lets events queued by the click on the row be handled before the button is pressed.
    QCoreApplication::processEvents();
    // Boxes from earlier steps are dropped, so that the last one shown can only come from this
    // update.
    boxes.clear();
    drive::click(child<QPushButton>(&reports, "cmdUpdate"));
    // Must come before back(), which is undefined on an empty container.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, "Report Updated") << describeBoxes(boxes).toStdString();
}

void typeSaleResults(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QDialog& editor,
                     const QString& plan, const QString& sold, const QString& income)
{
    auto* sales = child<QTreeWidget>(&editor, "lvwExemptSale");
    // Tab indexes start at 0, so this is the second tab; it is opened before anything is clicked
    // in the sale list.
    drive::clickTab(child<QTabWidget>(&editor, "SSTabAcctSales"), 1);
    // Column 1 is matched against the plan's name. When no row fits, the failure prints that whole
    // column, joined with "|".
    const int row = drive::rowOf(sales, 1, plan);
    ASSERT_GE(row, 0) << drive::cells(sales, 1).join('|').toStdString();
    drive::leaveTo(sales);
    drive::clickRow(sales, row);
    drive::nested(
        dialogs, "frmItemList",
        [&](QDialog& results) {
            drive::showActive(&results);
            QTreeView* items = child<QTreeView>(&results, "lvListItem");
            // Row 0 is clicked next without looking at its text, which is only right while the
            // plan has a single item.
            ASSERT_EQ(drive::rowCount(items), 1);
            drive::clickRow(items, 0);
            // The item's window opens on top of the sale's window, so its steps are nested and
            // finish before the income is typed below.
            drive::nested(dialogs, "frmItemInfo",
                          [&](QDialog& i) {
                              drive::showActive(&i);
                              drive::retype(child<QLineEdit>(&i, "txtESCountReport"), sold);
                              drive::click(child<QPushButton>(&i, "cmdOk"));
                              EXPECT_FALSE(i.isVisible()) << "the quantity sold was not taken";
                          },
                          [&] { drive::click(child<QPushButton>(&results, "cmdEdit")); });
            drive::showActive(&results);
            drive::type(child<QLineEdit>(&results, "txtExemptSaleIncome"), income);
            drive::click(child<QRadioButton>(&results, "optConductedAccordingYes"));
            drive::click(child<QRadioButton>(&results, "optExceedingPurchaseNo"));
            drive::click(child<QPushButton>(&results, "cmdOk"));
            // A window still open after OK means the entries were refused; the boxes shown are
            // printed to give the reason.
            EXPECT_FALSE(results.isVisible()) << describeBoxes(boxes).toStdString();
        },
        [&] { drive::click(child<QPushButton>(&editor, "cmdExemptSale")); });
}

void typeAccountBalances(tw::ui::ScriptedDialogRunner& dialogs, QDialog& window, const QString& begin, const QString& end)
{
    auto* accounts = child<QTreeWidget>(&window, "lvwAccount");
    // With exactly one account, row 0 is certain to be the one meant. A failed assertion returns
    // here, before any dialog is opened.
    ASSERT_EQ(drive::rowCount(accounts), 1);
    drive::leaveTo(accounts);
    drive::clickRow(accounts, 0);
    // The balances dialog is opened from the keyboard with the access key A, not through a button
    // looked up by name, so `window` needs a control with that key.
    drive::nested(dialogs, "frmReportAccountInfo", [&](QDialog& balances) {
        drive::showActive(&balances);
        drive::type(child<QLineEdit>(&balances, "txtBeginBalance"), begin);
        drive::type(child<QLineEdit>(&balances, "txtEndBalance"), end);
        drive::click(child<QPushButton>(&balances, "cmdOk"));
    }, [&] { drive::accessKey(&window, 'A'); });
}

void inReportsWindow(tw::ui::ScriptedDialogRunner& dialogs, QWidget& main,
                     const std::function<void(QDialog& reports, QTreeView* list)>& steps)
{
    drive::showActive(&main);
    drive::nested(
        dialogs, "frmReportList",
        [&](QDialog& w) {
            drive::showActive(&w);
            // The list is a child of this window, so `steps` should not keep the pointer after
            // returning. It must also leave the window open, as Close is pressed next.
            steps(w, w.findChild<QTreeView*>("lvReport"));
            drive::click(w.findChild<QPushButton*>("cmdClose"));
        },
        [&] { drive::choose(child<QAction>(&main, "mnuReportView")); });
}

void deleteTheOnlyReport(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QWidget& main)
{
    drive::nested(
        dialogs, "frmReportList",
        [&](QDialog& list) {
            QTreeView* lv = list.findChild<QTreeView*>("lvReport");
            drive::clickRow(lv, 0);
            QCoreApplication::processEvents();
            // Cleared just before Delete, so that a failure below names only the boxes this
            // deletion brought up.
            boxes.clear();
            drive::click(list.findChild<QPushButton*>("cmdDelete"));
            EXPECT_EQ(drive::rowCount(lv), 0) << describeBoxes(boxes).toStdString();
            drive::click(list.findChild<QPushButton*>("cmdClose"));
        },
        [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
}

QStringList pageThroughAndPrint(QDialog& viewer)
{
    QStringList seen;
    auto* page = child<QLabel>(&viewer, "lblPage");
    // The anchors demand the whole caption, so a viewer that opens on another page does not match.
    // The captured number sets how many pages are turned.
    const QRegularExpressionMatch of = QRegularExpression("^Page 1 of (\\d+)$").match(page->text());
    if (!of.hasMatch()) {
        // ADD_FAILURE with a return, because the ASSERT macros cannot be used in a function that
        // returns a value. Nothing is printed in this case and the list is empty.
        ADD_FAILURE() << "the viewer opens on " << page->text().toStdString();
        return seen;
    }
    seen << page->text();
    for (int i = 2; i <= of.captured(1).toInt(); ++i) {
        // Even pages are reached with Next and odd ones with Page Down: of four pages, 2 and 4
        // come by the button and 3 by the key. A report of one page skips the loop.
        if (i % 2 == 0)
            drive::click(child<QToolButton>(&viewer, "cmdNextPage"));
        else
            drive::pressKey(&viewer, Qt::Key_PageDown);
        // The caption is recorded as it stands, without a check; a caller can compare the result
        // with pageCaptions, which would show a page skipped or repeated.
        seen << page->text();
    }
    auto* bar = child<QToolBar>(&viewer, "tbViewer");
    // A toolbar action is no widget itself, so the button the toolbar holds for it is looked up
    // and clicked.
    drive::click(qobject_cast<QAbstractButton*>(bar->widgetForAction(viewer.findChild<QAction*>("Print"))));
    return seen;
}

QStringList pageCaptions(int last)
{
    QStringList out;
    // For 3 this gives "Page 1 of 3", "Page 2 of 3", "Page 3 of 3"; for 0 the list is empty.
    for (int i = 1; i <= last; ++i)
        out << QString("Page %1 of %2").arg(i).arg(last);
    return out;
}

QStringList viewEveryPageAndPrint(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, long reportID)
{
    QStringList seen;
    QTreeView* lv = reports.findChild<QTreeView*>("lvReport");
    drive::clickRow(lv, drive::rowOf(lv, 0, QString::number(reportID)));
    QCoreApplication::processEvents();
    auto* view = reports.findChild<QPushButton*>("cmdView");
    // simplified() turns line breaks and runs of blanks in the button's text into single blanks,
    // so the wrapping of the caption does not matter.
    EXPECT_EQ(view->text().simplified(), "&View Report [not for submitting]");
    EXPECT_TRUE(view->isEnabled());
    // The captions are carried out of the handler through `seen`, which stays empty if the viewer
    // does not open.
    drive::nested(dialogs, "frmViewer", [&](QDialog& viewer) { seen = pageThroughAndPrint(viewer); },
                  [&] { drive::click(view); });
    return seen;
}

QStringList viewAndPrintToFile(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedPrinterChooser& printers,
                               long reportID, const QString& file)
{
    tw::ui::PrinterChoice target;
    target.outputFile = file;
    // Set before any window opens, so the answer is ready when Print is pressed. It is not reset
    // afterwards and stays in `printers` for later steps.
    printers.answer = target;
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    QStringList seen;
    drive::nested(dialogs, "frmReportList", [&](QDialog& list) {
        seen = viewEveryPageAndPrint(dialogs, list, reportID);
        // The Reports window is closed inside its own handler, before the main window is closed
        // below.
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
    main.close();
    return seen;
}

}
