#pragma once
// A disclosure report created from the Reports window as a treasurer creates one: Create opens the
// report editor, the type, no previous report and the year are chosen, which give the period; what
// else the report needs is typed in, and OK stores it.
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QTreeView;
class QWidget;

namespace tw::ui {
class ScriptedDialogRunner;
class ScriptedMessageService;
class ScriptedPrinterChooser;
}

namespace twtest {

// `more` types the rest into the editor once the year is left and the period filled. Fails the
// test when the editor does not open or stays open after OK.
void createReport(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, const QString& type, const QString& year,
                  const std::function<void(QDialog& editor)>& more = {});

// From the open Reports window, Create: a report of `type` and `year` following the report the
// editor's previous-report list offers as `previous` (a text its entry holds), with no
// fund-raisers, stored with OK. Fails the test when that report is not offered or the editor stays
// open.
void createFollowingReport(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, const QString& type,
                           const QString& previous, const QString& year);

// In the open Reports window, the report of `reportID` clicked and "&Update Selected Report"
// pressed; fails the test when the last box shown is not "Report Updated".
void updateSelectedReport(tw::ui::ScriptedMessageService& boxes, QDialog& reports, long reportID);

// In the report editor: the plan `plan` chosen on the Exempt Sale List, "Manage Sale Items", its
// one item's quantity sold typed in the item's window, the plan's total income typed, conducted as
// planned and no purchases beyond the limits, Ok. Fails the test when a window does not open or
// stays open.
void typeSaleResults(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QDialog& editor,
                     const QString& plan, const QString& sold, const QString& income);

// In the report editor (or the submission window): the account list's only account clicked, "Edit
// &Account", its beginning and ending balance typed, Ok.
void typeAccountBalances(tw::ui::ScriptedDialogRunner& dialogs, QDialog& window, const QString& begin, const QString& end);

// In the report viewer: every page in turn, by the toolbar's Next and by Page Down in alternation,
// then Print. The page captions seen ("Page 1 of 7", ...); fails the test when the first page's
// caption is not "Page 1 of n".
QStringList pageThroughAndPrint(QDialog& viewer);

// From the main window's Reporting menu, the Reports window: its only report is deleted with
// Delete and the window closed. Fails the test when the list is not empty afterwards (naming the
// boxes shown) or the window never opens.
void deleteTheOnlyReport(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes, QWidget& main);

// From the main window's Reporting menu, the Reports window: `steps` taken in it (its report list
// at hand), then Close. Fails the test when the window never opens.
void inReportsWindow(tw::ui::ScriptedDialogRunner& dialogs, QWidget& main,
                     const std::function<void(QDialog& reports, QTreeView* list)>& steps);

// In the open Reports window, the report of `reportID` clicked and "&View Report [not for
// submitting]" pressed; in the viewer every page in turn, by the toolbar's Next and by Page Down in
// alternation, then the toolbar's Print. The viewer's page labels in the order seen. Fails the
// test when the viewer never opens.
QStringList viewEveryPageAndPrint(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, long reportID);

// The main window opened on the current committee, the Reports window from its menu, and there the
// report of `reportID` viewed page by page and printed as above to the PDF file `file` chosen in
// the printer dialog; the Reports window and the main window closed. The page captions seen.
QStringList viewAndPrintToFile(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedPrinterChooser& printers,
                               long reportID, const QString& file);

// The viewer's page captions of a report of `last` pages seen in turn: "Page 1 of n" to "Page n of n".
QStringList pageCaptions(int last);

}
