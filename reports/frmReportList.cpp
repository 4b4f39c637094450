/*
 * Shows the reports of one committee as a list and runs the commands on the selected one: create,
 * edit, amend, delete, update, audit, view and export. One query fills the rows, whose cells also
 * carry the codes and keys that the rest of the code reads back. A click or an arrow key copies
 * the selected row into the fields of Private, and the button states and the commands work from
 * those fields. Commands that change reports read the list again, and most then find their report
 * by its key, because rows move and flags may have changed. Rebuilding, auditing, previewing and
 * exporting are done by services and windows looked up at run time, and a button whose service is
 * missing stays off.
 */
#include "frmReportList.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DateText.h"
#include "ListModel.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "ProgressService.h"
#include "ReportAuditor.h"
#include "ReportFacade.h"
#include "ReportForms.h"
#include "ReportName.h"
#include "ReportRebuild.h"
#include "ReportSnapshotBuilder.h"
#include "ReportTablesBuilder.h"
#include "ReportVersions.h"
#include "ShellWindows.h"
#include "Transaction.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "tw_version.h"
#include "ui_frmReportList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <optional>

using tw::Value;
using tw::ui::Answer;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

// Prefix for the routine name handed to the error boxes, so "DeleteReport" is reported as
// "frmReportList.DeleteReport".
const QString kProc = QStringLiteral("frmReportList.");

// The designed size (9735 by 5295 twips outside) is also the smallest.
constexpr int kTwipsPerPixel = 15;
constexpr int kMinWidth = 9735 / kTwipsPerPixel;    // 649
constexpr int kMinHeight = 6045 / kTwipsPerPixel;   // 403
constexpr int kDesignListWidth = 8895;              // twips

// The columns of a row, in list order.
enum Column {
    // The numbering must match both the column table in SetupReportListColumns and the values
    // passed to AddRow, because rows are filled by position and read back by these numbers. A new
    // column has to be inserted at the same place in all three, or ReadRow picks up a neighbour's
    // value.
    colUID, colNum, colNewInfo, colYear, colName, colAmend, colLevel, colStart, colEnd, colDue, colSubmit,
    colSubmitMethod, colFormVersion, colAudit, colSubType, colSubmitMethodCode, colOrigSubmit, colShowRec,
    colShowExp, colType, colAmendSeq, colMaxAmend, colCount
};

// Names under which the windows are registered. EnableReportButtons asks the registry for these
// same names before it enables the command that opens the window.
const QString kEditor = QStringLiteral("frmReportInfo");
const QString kViewer = QStringLiteral("frmViewer");
const QString kAuditList = QStringLiteral("frmAuditList");
const QString kExport = QStringLiteral("frmReportExport");

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

QString yesNo(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// A sub-type whose reports are never amended: the qualifying-contribution reports.
bool isQualifyingContribution(const QString& subType)
{
    // Trimming and upper-casing make the match independent of padding and case, so " veq" counts
    // as "VEQ". An empty code matches none of the three.
    const QString s = subType.trimmed().toUpper();
    return s == u"MVEQ" || s == u"VEQ" || s == u"JQY";
}

// A whole number of the list; an empty cell (a report without an amendment sequence) reads 0.
long numberOf(const QString& cell) { return long(Value(cell).toLong()); }

// Returns nothing for an empty or unreadable cell, so callers must decide what a missing date
// means. Any time part is dropped, which lets dates be compared by day.
std::optional<QDate> dateOf(const QString& cell)
{
    const auto d = tw::datetext::parse(cell);
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

}

// State and commands of the window. The selection fields below mirror one row of the list and are
// refreshed by ReadRow; they are not updated by themselves when the rows change.
struct frmReportList::Private {
    explicit Private(frmReportList* owner) : q(owner) {}
    frmReportList* q;
    Ui::frmReportList ui;

    // Below 1 means no committee: the list is then cleared and left empty without a query.
    long committeeID = 0;
    QString committeeType;
    // When off, a click still updates the selection fields but leaves the buttons as they are; see
    // ReadSelectedReport.
    bool isEditable = false;
    // When on, the Close button unloads the window without marking it completed.
    bool isSelectable = false;

    // The selected report, or none (ID 0).
    long reportID = 0;
    // True when the row has a submit date. It decides between amending, for a submitted report,
    // and editing, updating or deleting, for an open one.
    bool submitted = false;
    // Submitted before 1 January 2003. Such a report cannot be audited, and the flag is passed on
    // to the export window.
    bool oldReport = false;
    bool qualifying = false;
    // Compared with latestAmendment to tell whether this row is the newest of its family. An empty
    // cell counts as 0 in both, so a report that has no amendments equals its own maximum.
    long amendmentSequence = 0;
    long latestAmendment = 0;
    QString submitMethod;

    // Sort state handed to SortListViewByColumn and replaced by what it returns, so the next
    // header click continues from the last one.
    bool sortFlag = false;
    // Carries the answer about subsequent reports from cmdUpdate_Click to UpdateReport.
    Answer updateAnswer = Answer::No;
    std::unique_ptr<ReportFacade> facade;   // kept from one preview to the next

    // May be null, in which case cell() yields an empty text and the keys read from it become 0.
    ListModel* model() const { return ListModel::Of(ui.lvReport); }
    int selectedRow() const { return modLvwAPI::SelectedRow(ui.lvReport); }
    QString cell(int row, int column) const { return model() ? model()->Cell(row, column) : QString(); }

    void SetupReportListColumns();
    // True only when at least one row was listed. No committee, no reports and a failed query all
    // give false, and the early returns do not touch the buttons, so callers set them themselves.
    // It keeps reportID unless the read fails, which is what lets SelectReport find the same
    // report afterwards.
    bool GetAndPopulateReportList();
    // Forgets the selection together with the rows, since commands go by reportID and not by the
    // visible list. A caller that wants a report selected after the refill must set reportID after
    // this call. The buttons are left for EnableReportButtons.
    void ClearReportList();
    void ReadSelectedReport();
    void ReadRow(int row);
    // Moves the selection to the row whose key is reportID and reads that row again. When no row
    // has the key, for instance because the report is gone, the selection is dropped instead.
    void SelectReport();
    // Starts with the report commands off, turns on what the selected report and the mode permit,
    // then turns off what has no window or service behind it. The order matters: the later tests
    // overrule the earlier ones.
    void EnableReportButtons();
    void ReleaseObjects();

    bool HasSelectedReport();
    // Opens the editor for a new report, an amendment or an existing report. The list's own mode
    // overrules the requested one, so callers need not test for view only.
    void OpenReportWindow(WindowMode mode, bool amendment, const QString& kind);
    void mfrmReportInfo_FormComplete(long reportID);
    // True only when the report's own rows are gone. The caller then clears and refills the list.
    bool DeleteReport();
    void cmdUpdate_Click();
    void UpdateReport();
    // A report an update rebuilds.
    struct Due {
        // The "#" of the row, numbered from 1 at the newest report. It stays with the row when the
        // list is sorted on screen, so it gives the period order that the screen order may not.
        long place;   // in the list's own order
        long id;
        QString name;
    };
    QStringList SubmittedReportsToAmend(const std::vector<Due>& updated);
    void OpenAuditWindow();
    // False when the audit failed with its box: its results window then does not open.
    bool UpdateAudit();
    void ViewReport();
    void ExportReport();
    bool Rebuilt(const std::optional<ReportHeader>& report, bool force, std::optional<tw::ui::WaitCursor>& busy, const QString& title, const QString& problem,
                 std::optional<tw::ui::ProgressScope>* progress = nullptr);
    void showInfo(const QString& title, const QString& text) const;
    void showPlain(const QString& text) const;
};

// ---------------------------------------------------------------------------------------------

frmReportList::frmReportList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmReportList& ui = d->ui;
    ui.setupUi(this);
    setMode(WindowMode::ViewOnly);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(size().expandedTo(layout()->sizeHint()).expandedTo(minimumSize()));
    SetDefaultAndCancel(nullptr, nullptr);
    modLvwAPI::PrepareListView(ui.lvReport);
    // Both objects are watched because Qt delivers mouse events of a scrolling view to its
    // viewport and key events to the view itself.
    ui.lvReport->installEventFilter(this);
    ui.lvReport->viewport()->installEventFilter(this);

    // Gives the button handlers one common error message while keeping the routine name of each
    // for the report.
    auto guarded = [](const char* routine, std::function<void()> f) {
        return Guarded(QStringLiteral("Error in the report list."), kProc + QLatin1String(routine), std::move(f));
    };
    connect(ui.cmdCreateDisclosure, &QPushButton::clicked, this, guarded("cmdCreateDisclosure_Click", [this] {
                d->OpenReportWindow(WindowMode::Add, false, QStringLiteral("DIS"));
            }));
    connect(ui.cmdCreateInformational, &QPushButton::clicked, this, guarded("cmdCreateInformational_Click", [this] {
                d->OpenReportWindow(WindowMode::Add, false, QStringLiteral("INF"));
            }));
    // The form type passed to the editor comes from the row's type code column. SetSubItemByKey is
    // used here for the text it returns.
    connect(ui.cmdEdit, &QPushButton::clicked, this, guarded("cmdEdit_Click", [this] {
                if (d->HasSelectedReport())
                    d->OpenReportWindow(WindowMode::Edit, false, modLvwAPI::SetSubItemByKey(d->ui.lvReport, "Type"));
            }));
    // An amendment is a new report made from the selected one, hence Add mode together with the
    // amendment flag.
    connect(ui.cmdAmend, &QPushButton::clicked, this, guarded("cmdAmend_Click", [this] {
                if (d->HasSelectedReport())
                    d->OpenReportWindow(WindowMode::Add, true, modLvwAPI::SetSubItemByKey(d->ui.lvReport, "Type"));
            }));
    connect(ui.cmdDelete, &QPushButton::clicked, this, guarded("cmdDelete_Click", [this] {
                // The clear comes first because it forgets the deleted report's key; the refill
                // would otherwise keep it. The buttons are set once more because deleting the last
                // report makes the refill return before it reaches them.
                if (d->DeleteReport()) {
                    d->ClearReportList();
                    d->GetAndPopulateReportList();
                    d->EnableReportButtons();
                }
            }));
    connect(ui.cmdUpdate, &QPushButton::clicked, this, guarded("cmdUpdate_Click", [this] { d->cmdUpdate_Click(); }));
    connect(ui.cmdAudit, &QPushButton::clicked, this, guarded("cmdAudit_Click", [this] {
                if (d->HasSelectedReport())
                    d->OpenAuditWindow();
            }));
    connect(ui.cmdView, &QPushButton::clicked, this, guarded("cmdView_Click", [this] {
                if (d->HasSelectedReport())
                    d->ViewReport();
            }));
    connect(ui.cmdExport, &QPushButton::clicked, this, guarded("cmdExport_Click", [this] {
                if (d->HasSelectedReport())
                    d->ExportReport();
            }));
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] {
        // Set before Unload so that the closing already finds the window completed.
        if (!d->isSelectable)
            setCompleted(true);
        Unload();
    });
    connect(ui.lvReport, &QTreeView::doubleClicked, this, guarded("lvReport_DblClick", [this] {
                d->ReadSelectedReport();   // the click before it may not have been read yet
                // The enabled state of the View button is the test, so a double click obeys the
                // same conditions as the button.
                if (d->ui.cmdView->isEnabled() && d->HasSelectedReport())
                    d->ViewReport();
            }));
    connect(ui.lvReport->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        try {
            d->sortFlag = modLvwAPI::SortListViewByColumn(d->ui.lvReport, column, d->sortFlag);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error sorting the report list."), kProc + QStringLiteral("lvReport_ColumnClick"));
        }
    });
}

frmReportList::~frmReportList() = default;

long frmReportList::CommitteeID() const { return d->committeeID; }
void frmReportList::setCommitteeID(long id) { d->committeeID = id; }
QString frmReportList::CommitteeType() const { return d->committeeType; }
void frmReportList::setCommitteeType(const QString& code) { d->committeeType = code; }
bool frmReportList::IsEditable() const { return d->isEditable; }
void frmReportList::setIsEditable(bool on) { d->isEditable = on; }
bool frmReportList::IsSelectable() const { return d->isSelectable; }
void frmReportList::setIsSelectable(bool on) { d->isSelectable = on; }


void frmReportList::onLoad()
{
    // The columns must exist before rows are added. The buttons are set after the fill because a
    // committee without reports makes the fill return early.
    d->SetupReportListColumns();
    d->GetAndPopulateReportList();
    d->EnableReportButtons();
    d->ui.cmdView->setText(QStringLiteral("&View Report\n[not for submitting]"));
}

void frmReportList::emitFormComplete() { emit FormComplete(); }

void frmReportList::onUnload() { d->ReleaseObjects(); }

bool frmReportList::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere in the list, on a row or on its empty part, and the release of Up or Down
    // read the selection again, once the list has handled the click.
    if (watched == d->ui.lvReport->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The filter runs before the viewport has processed the release. The zero timer postpones
        // the reading to the next pass of the event loop, when the selection is up to date.
        QTimer::singleShot(0, this, [this] { d->ReadSelectedReport(); });
    } else if (watched == d->ui.lvReport && event->type() == QEvent::KeyPress) {
        // With nothing selected, the arrow keys start at the first report (the list's focus alone
        // would make Down skip it).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && d->selectedRow() < 0 && d->model() && d->model()->RowCount() > 0) {
            // The number column is used as the current cell because the key column before it has
            // width 0. Returning true swallows the key press, or the list would move on from the
            // row just selected.
            d->ui.lvReport->selectionModel()->setCurrentIndex(d->model()->index(0, colNum),
                                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    } else if (watched == d->ui.lvReport && event->type() == QEvent::KeyRelease) {
        // The selection moves on the key press, so on release it can be read at once. Releases
        // produced by auto-repeat are skipped: holding Down through twenty rows reads the last one
        // only.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            d->ReadSelectedReport();
    }
    return DataWindow::eventFilter(watched, event);
}

// ---- the list ----------------------------------------------------------------------------------

void frmReportList::Private::SetupReportListColumns()
{
    // Column shares are computed in twips and divided by 15 at the end. A list 800 pixels wide
    // gives 12000, so New Info gets 3/30 or 1200 twips, which is 80 pixels, and Report Name 9/30
    // or 240 pixels. A narrower list than designed still uses 8895, so the columns do not shrink
    // further.
    const int w = qMax(ui.lvReport->width() * kTwipsPerPixel, kDesignListWidth);   // W, in twips
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    const auto D = ListColumn::Date, N = ListColumn::Number, T = ListColumn::Text;
    struct Col { const char* caption; const char* key; int twips; Qt::Alignment align; ListColumn::Kind kind; };
    // Columns of width 0 take no room but still hold values the code needs, such as the report key
    // and the amendment sequences. The key text lets a column be addressed by name, as the Edit
    // button does with "Type".
    const Col cols[colCount] = {
        {"UID", "", 0, L, T},
        {"#", "Num", 500, C, N},
        {"New Info", "", w * 3 / 30, C, T},
        {"Year", "Yr", 0, C, N},
        {"Report Name", "", w * 9 / 30, L, T},
        {"Amend", "", 0, C, T},
        {"Level", "", w * 6 / 30, L, T},
        {"Start Date", "SDt", 1200, R, D},
        {"End Date", "EDt", 1200, R, D},
        {"Due Date", "DDt", 1200, R, D},
        {"Submit Date", "FDt", 1200, R, D},
        {"Submit Method", "", w * 6 / 30, L, T},
        {"Form Version", "", w * 4 / 30, L, T},
        {"Audit Date", "ADt", 0, L, D},
        {"Sub Type Code", "SubType", 0, L, T},
        {"Submit Method Code", "", 0, L, T},
        {"Original Submit Date", "ODt", 0, L, D},
        {"Show Rec", "", w * 4 / 30, L, T},
        {"Show Exp", "", w * 4 / 30, L, T},
        {"Type Code", "Type", w * 4 / 30, L, T},
        {"Amendment Seq", "AmendSeq", 0, L, N},
        {"Max Amendment Seq", "MaxAmend", 0, L, N},
    };
    ListColumns columns;
    for (const Col& c : cols)
        columns.push_back({QString::fromLatin1(c.key), QString::fromLatin1(c.caption), c.twips / kTwipsPerPixel, c.kind, c.align});
    modLvwAPI::SetColumns(ui.lvReport, columns);
}

bool frmReportList::Private::GetAndPopulateReportList()
{
    ListModel* lv = model();
    if (!lv)
        return false;
    try {
        // Cleared before the committee is checked, so that rows of an earlier fill do not remain
        // when there is no committee.
        lv->Clear();
        if (committeeID < 1)
            return false;
        // The latest amendment of each report: the highest sequence of its family (same committee,
        // year, type and sub-type), an empty year or code matching an empty one. A list that cannot
        // be read says so: empty, it would read as a committee without reports.
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select r.unique_id, r.has_updated_info, r.report_year, r.sub_type_code, r.sub_type_desc, "
                           "r.amendment_sequence, "
                           "(select max(m.amendment_sequence) from comm_report_new m where %1) as max_amendment, "
                           "r.start_date, r.end_date, r.due_date, r.filing_method_code, r.filing_method_desc, "
                           "r.submit_date, r.last_audit_date, r.schedule_desc, r.form_version_code, r.is_old_report, "
                           "r.show_all_receipts, r.show_all_expenditures, r.type_code "
                           "from comm_report_new r "
                           "where r.committee_id = ? "
                           "order by r.report_year desc, r.start_date desc, r.sub_type_desc, r.amendment_sequence desc")
                .arg(ReportVersions::Same(QStringLiteral("m"), QStringLiteral("r"))),
            {Value(committeeID)});
        if (rs->eof())
            return false;
        // Column positions are looked up once here, not again for every row.
        const int iId = rs->indexOf(QStringLiteral("unique_id")), iNew = rs->indexOf(QStringLiteral("has_updated_info"));
        const int iYear = rs->indexOf(QStringLiteral("report_year")), iSub = rs->indexOf(QStringLiteral("sub_type_code"));
        const int iDesc = rs->indexOf(QStringLiteral("sub_type_desc")), iSeq = rs->indexOf(QStringLiteral("amendment_sequence"));
        const int iMax = rs->indexOf(QStringLiteral("max_amendment")), iStart = rs->indexOf(QStringLiteral("start_date"));
        const int iEnd = rs->indexOf(QStringLiteral("end_date")), iDue = rs->indexOf(QStringLiteral("due_date"));
        const int iMethodCode = rs->indexOf(QStringLiteral("filing_method_code"));
        const int iMethod = rs->indexOf(QStringLiteral("filing_method_desc"));
        const int iSubmit = rs->indexOf(QStringLiteral("submit_date")), iAudit = rs->indexOf(QStringLiteral("last_audit_date"));
        const int iLevel = rs->indexOf(QStringLiteral("schedule_desc")), iForm = rs->indexOf(QStringLiteral("form_version_code"));
        const int iOld = rs->indexOf(QStringLiteral("is_old_report")), iRec = rs->indexOf(QStringLiteral("show_all_receipts"));
        const int iExp = rs->indexOf(QStringLiteral("show_all_expenditures")), iType = rs->indexOf(QStringLiteral("type_code"));
        // Dates are stored in the cells as formatted text, and ReadRow and UpdateReport parse them
        // back through dateOf. The format used here must therefore stay readable to that parser.
        auto date = [&](int i) { return modControlFuns::FormatDateText(rs->field(i).text()); };
        lv->BeginFill();
        long n = 0;
        while (!rs->eof()) {
            const QString year = rs->field(iYear).text();
            const Value seq = rs->field(iSeq).value();
            // A null sequence and 0 both mean the original report; 1 and above are amendments and
            // show "Y".
            const bool amendment = !seq.isNull() && seq.toLong() > 0;
            const QString name = ReportName::Shown(year, rs->field(iDesc).text(), seq);
            const QString form = rs->field(iForm).text().trimmed();
            // The stored version is shown only for a report not flagged old and with version 2003
            // or 2007. Anything else, including a report flagged old with version 2003, is listed
            // as 1998.
            const bool newForms = !rs->field(iOld).toBool() && (form == u"2003" || form == u"2007");
            // The values follow the order of enum Column. The original submit date has no source
            // in the query and stays empty.
            lv->AddRow({rs->field(iId).text(),
                        QString::number(++n),
                        yesNo(rs->field(iNew).toBool()),
                        year,
                        name,
                        yesNo(amendment),
                        rs->field(iLevel).text(),
                        date(iStart),
                        date(iEnd),
                        date(iDue),
                        date(iSubmit),
                        rs->field(iMethod).text(),
                        newForms ? form : QStringLiteral("1998"),
                        date(iAudit),
                        rs->field(iSub).text(),
                        rs->field(iMethodCode).text(),
                        QString(),
                        yesNo(rs->field(iRec).toBool()),
                        yesNo(rs->field(iExp).toBool()),
                        rs->field(iType).text(),
                        seq.text(),
                        rs->field(iMax).text()});
            rs->moveNext();
        }
        lv->EndFill();
        ui.sbReport->showMessage(QString::number(n) + QStringLiteral(" Report") + (n == 1 ? QString() : QStringLiteral("s"))
                                 + QStringLiteral(" Listed."));
        // With no report to return to, the list must start without a selected row. When reportID
        // is set, the selection is left to the caller's SelectReport.
        if (reportID == 0)
            modLvwAPI::SetListItemState(ui.lvReport, -1);
        EnableReportButtons();
        return true;
    } catch (...) {
        // Half a list would offer commands on reports it does not show correctly.
        ClearReportList();
        EnableReportButtons();
        modGlobal::ShowError(QStringLiteral("Error retrieving the report list."), kProc + QStringLiteral("GetAndPopulateReportList"));
        return false;
    }
}

void frmReportList::Private::ClearReportList()
{
    if (ListModel* lv = model())
        lv->Clear();
    // Zero is the "nothing selected" value that EnableReportButtons and the commands test.
    reportID = 0;
    submitted = oldReport = qualifying = false;
    amendmentSequence = latestAmendment = 0;
    submitMethod.clear();
    ui.sbReport->showMessage(QStringLiteral("No Items Listed."));
}

void frmReportList::Private::ReadRow(int row)
{
    // The qualifying flag and the amendment numbers keep their last values here. That has no
    // effect, because EnableReportButtons returns on key 0 before it looks at them.
    if (row < 0) {
        reportID = 0;
        submitMethod.clear();
        submitted = oldReport = false;
        return;
    }
    reportID = numberOf(cell(row, colUID));
    submitMethod = cell(row, colSubmitMethod);
    qualifying = isQualifyingContribution(cell(row, colSubType));
    const QString submit = cell(row, colSubmit);
    // The submit date decides, not the submit method. The method is kept separately, and
    // OpenAuditWindow goes by it.
    submitted = !submit.isEmpty();
    const auto when = dateOf(submit);
    // A report submitted on 31 December 2002 is old and one submitted on 1 January 2003 is not. A
    // submit date that cannot be parsed leaves the report submitted but not old.
    oldReport = submitted && when && *when < QDate(2003, 1, 1);
    amendmentSequence = numberOf(cell(row, colAmendSeq));
    latestAmendment = numberOf(cell(row, colMaxAmend));
}

void frmReportList::Private::ReadSelectedReport()
{
    try {
        ReadRow(selectedRow());
        // The fields are refreshed in any case; the buttons follow the selection only in an
        // editable list.
        if (isEditable)
            EnableReportButtons();
    } catch (...) {
        ClearReportList();
        EnableReportButtons();
        modGlobal::ShowError(QStringLiteral("Error reading the selected report."), kProc + QStringLiteral("ReadSelectedReport"));
    }
}

void frmReportList::Private::SelectReport()
{
    int found = -1;
    if (reportID >= 1 && model() && model()->RowCount() > 0) {
        // Compared as text with the key cell, which works whatever order the list is currently
        // sorted in.
        const QString id = QString::number(reportID);
        for (int r = 0; r < model()->RowCount() && found < 0; ++r)
            if (cell(r, colUID) == id)
                found = r;
    }
    if (found >= 0) {
        const QModelIndex index = model()->index(found, colNum);
        ui.lvReport->scrollTo(index, QAbstractItemView::PositionAtTop);
        ui.lvReport->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // A selection made from code produces no click or key release, so the event filter does
        // not see it and the row has to be read here.
        ReadRow(found);
    } else {
        reportID = 0;
        modLvwAPI::SetListItemState(ui.lvReport, -1);
        ReadRow(-1);
    }
    EnableReportButtons();
}

void frmReportList::Private::EnableReportButtons()
{
    try {
        for (QPushButton* b : {ui.cmdAmend, ui.cmdView, ui.cmdEdit, ui.cmdDelete, ui.cmdAudit, ui.cmdExport, ui.cmdUpdate})
            b->setEnabled(false);
        // Creating a report needs no selection, so these two buttons depend only on the editor
        // being registered and are set before the selection is tested.
        const bool editor = tw::windows().has(kEditor);
        ui.cmdCreateDisclosure->setEnabled(editor);
        ui.cmdCreateInformational->setEnabled(editor);
        // Both tests are needed: after a refill reportID may still name a report while no row is
        // selected yet.
        if (reportID == 0 || selectedRow() < 0)
            return;
        const bool view = q->Mode() == WindowMode::ViewOnly;
        ui.cmdView->setEnabled(true);
        if (!view) {
            // Audit and export are offered only outside view-only mode, and the audit not for
            // reports submitted before 2003.
            ui.cmdAudit->setEnabled(!oldReport);
            ui.cmdExport->setEnabled(true);
        }
        // Take a family with sequences 0, 1 and 2, all submitted: the maximum is 2, so the row
        // with 2 can be amended and the rows with 0 and 1 cannot.
        if (submitted) {
            if (!view)
                ui.cmdAmend->setEnabled(true);
            // Only the latest amendment of a submitted report can be amended.
            if (amendmentSequence != latestAmendment)
                ui.cmdAmend->setEnabled(false);
        } else {
            // Edit is also enabled in view-only mode, because OpenReportWindow then opens the
            // editor just to look.
            ui.cmdEdit->setEnabled(true);
            ui.cmdUpdate->setEnabled(true);
            if (!view)
                ui.cmdDelete->setEnabled(true);
        }
        // Placed after the submitted branch so that it overrules the permission given there.
        if (qualifying)
            ui.cmdAmend->setEnabled(false);
        // Commands whose service is not part of the program yet stay off.
        const bool rebuild = ReportRebuild::IsInstalled();
        const tw::WindowRegistry& windows = tw::windows();
        if (!editor) {
            ui.cmdEdit->setEnabled(false);
            ui.cmdAmend->setEnabled(false);
        }
        if (!rebuild)
            ui.cmdUpdate->setEnabled(false);
        // A preview needs three things: the rebuild that prepares the data, the facade that makes
        // the report and the window that shows it.
        if (!rebuild || !ReportFacade::IsInstalled() || !windows.has(kViewer))
            ui.cmdView->setEnabled(false);
        if (!rebuild || !windows.has(kAuditList))
            ui.cmdAudit->setEnabled(false);
        if (!rebuild || !windows.has(kExport))
            ui.cmdExport->setEnabled(false);
    } catch (...) {
        ClearReportList();
        // The buttons are switched off directly; calling this method again could run into the same
        // error.
        for (QPushButton* b : {ui.cmdAmend, ui.cmdView, ui.cmdEdit, ui.cmdDelete, ui.cmdAudit, ui.cmdExport, ui.cmdUpdate})
            b->setEnabled(false);
        modGlobal::ShowError(QStringLiteral("Error setting the report buttons."), kProc + QStringLiteral("EnableReportButtons"));
    }
}

void frmReportList::Private::ReleaseObjects()
{
    facade.reset();
}

// ---- commands ----------------------------------------------------------------------------------

void frmReportList::Private::showInfo(const QString& title, const QString& text) const
{
    tw::ui::messages().show(q, Icon::Information, Buttons::Ok, title, text);
}

void frmReportList::Private::showPlain(const QString& text) const
{
    tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), text);
}

// The rebuild of one report of the current committee, as its command read it (submitted reports
// are left as they are). When it fails, or the report is not the committee's: the progress window
// gone, the pointer back, the problem told under title, false.
bool frmReportList::Private::Rebuilt(const std::optional<ReportHeader>& report, bool force,
                                     std::optional<tw::ui::WaitCursor>& busy, const QString& title,
                                     const QString& problem, std::optional<tw::ui::ProgressScope>* progress)
{
    const std::unique_ptr<ReportRebuild> rebuild = ReportRebuild::Create();
    long formVersion = 0;
    // The tests are evaluated left to right, so a missing service or an empty header fails without
    // the rebuild being called. The form version is an output the call requires and is not used
    // here.
    if (rebuild && report && rebuild->CheckForReportUpdate(*report, formVersion, force, false))
        return true;
    // The progress window and the wait pointer go before any box appears. Both belong to the
    // caller, which must return on false and not count on them any more.
    if (progress)
        progress->reset();
    busy.reset();
    // When the rebuild has already shown its own failure, a second box is avoided. If it never
    // ran, the box here is the only notice.
    if (!rebuild || !report || !rebuild->FailureShown())
        showInfo(title, problem);
    return false;
}

bool frmReportList::Private::HasSelectedReport()
{
    if (reportID >= 1)
        return true;
    showPlain(QStringLiteral("An existing report must be selected first."));
    return false;
}

void frmReportList::Private::OpenReportWindow(WindowMode mode, bool amendment, const QString& kind)
{
    if (!tw::windows().has(kEditor))
        return;
    try {
        // Without a selected report there is nothing to amend, so the request becomes a plain new
        // report.
        if (amendment && reportID < 1)
            amendment = false;
        // View only means view only: the list in Mode 3 opens the editor to look, never to amend.
        if (q->Mode() == WindowMode::ViewOnly)
            amendment = false;
        // View only wins over everything, then an amendment forces Add, and otherwise the
        // requested mode stands. Edit from a view-only list therefore opens as ViewOnly.
        const WindowMode effective = q->Mode() == WindowMode::ViewOnly ? WindowMode::ViewOnly
                                     : amendment                      ? WindowMode::Add
                                                                      : mode;
        QString problem;
        // True means the check found problems in the committee's data. That stops a new report or
        // an amendment, while editing and viewing go on.
        const bool found = modMisc::RunDataValidityChecks(CurrentCommittee::ID(), false, problem, QString());
        if (effective == WindowMode::Add && found)
            return;
        tw::WindowProperties props;
        if (amendment)
            props.emplace_back(QStringLiteral("IsAmendment"), true);
        props.emplace_back(QStringLiteral("Mode"), int(effective));
        props.emplace_back(QStringLiteral("CommitteeID"), qlonglong(committeeID));
        props.emplace_back(QStringLiteral("FormType"), kind);
        // A brand-new report has no key to pass. An amendment is opened in Add mode too, but needs
        // the key of the report it amends.
        if (effective != WindowMode::Add || amendment)
            props.emplace_back(QStringLiteral("ReportID"), qlonglong(reportID));
        // FormComplete delivers the saved report's key as its first argument; a missing argument
        // would read as 0, which selects nothing.
        tw::windows().open(kEditor, props, q, {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                                                    mfrmReportInfo_FormComplete(long(a.value(0).toLongLong()));
                                                }}});
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open the report information window."), kProc + QStringLiteral("OpenReportWindow"));
    }
}

void frmReportList::Private::mfrmReportInfo_FormComplete(long savedID)
{
    // The key is set after the clear, which resets it. The refill then keeps it, and SelectReport
    // lands on the saved report, which for an amendment is the new row and not the amended one.
    ClearReportList();
    reportID = savedID;
    if (GetAndPopulateReportList())
        SelectReport();
    EnableReportButtons();
}

bool frmReportList::Private::DeleteReport()
{
    if (reportID < 1)
        return false;
    const long id = reportID;
    try {
        // Declared inside the try block, so the normal pointer is back before the catch shows its
        // error box.
        tw::ui::WaitCursor busy;
        // The derived data goes in steps that commit apart: until the report's own rows are gone
        // it is marked for a rebuild, so a delete that stops halfway never leaves it looking current
        // with its snapshot gone.
        modGlobal::Query(QStringLiteral("update comm_report_new set has_updated_info = true where unique_id = ?"), {Value(id)});
        // The report's derived data first: each engine deletes its own rows, all or none.
        if (auto tables = ReportTablesBuilder::Create()) {
            // Its box has said why: the report stays, with its print rows, marked for a rebuild.
            if (!tables->ClearReportTables(committeeID, id))
                return false;
        }
        // A builder that is not installed gives null, and its step is skipped.
        if (auto snapshot = ReportSnapshotBuilder::Create())
            snapshot->DeleteOldReportInformation(id);
        if (auto audit = ReportAuditor::Create())
            audit->DeleteAuditByReport(committeeID, id);
        // The report's own rows go together or not at all: its balances, its summary amounts, its
        // exempt-sale results and the header.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // The dependent rows go before the header they refer to.
        for (const char* sql : {"delete from comm_report_account where report_id = ?",
                                "delete from comm_report_summary where report_id = ?",
                                "delete from report_exempt_sale_item where Report_id = ?",
                                "delete from comm_report_exempt_sale where Report_id = ?",
                                "delete from comm_report_new where unique_id = ?"})
            modGlobal::Query(QString::fromLatin1(sql), {Value(id)});
        // The last step of the transaction: an exception in any of the deletes jumps past it to
        // the catch.
        tx.commit();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to delete Report."), kProc + QStringLiteral("DeleteReport"));
        return false;
    }
}

void frmReportList::Private::cmdUpdate_Click()
{
    const int row = selectedRow();
    if (row < 0 || reportID < 1 || !ReportRebuild::IsInstalled())
        return;
    // Reset first, because no question is asked for the newest report and the answer of an earlier
    // run would otherwise still apply.
    updateAnswer = Answer::No;
    // Reports listed above it in the list's own order (newest first) may follow from it.
    if (numberOf(cell(row, colNum)) > 1) {
        const Answer a = tw::ui::messages().show(q, Icon::None, Buttons::YesNoCancel, QStringLiteral("Update Subsequent Reports"),
                                                 QStringLiteral("Would you like to also update subsequent reports?"), 2);
        // Cancel abandons the whole update, while No goes on with the selected report alone.
        if (a == Answer::Cancel)
            return;
        updateAnswer = a == Answer::Yes ? Answer::Yes : Answer::No;
    }
    UpdateReport();
}

void frmReportList::Private::UpdateReport()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Copied now because the list is filled again before the name is used in the final message.
    const QString reportName = cell(row, colName);
    // Kept apart from the list's own: a reading of the list after the rebuild may leave it with
    // no report selected.
    const long updated = reportID;
    const bool withLater = updateAnswer == Answer::Yes;
    try {
        // Held in an optional so that the pointer can be restored before a message box, here or
        // inside Rebuilt.
        std::optional<tw::ui::WaitCursor> busy(std::in_place);
        std::vector<Due> due;
        if (withLater) {
            const auto from = dateOf(cell(row, colStart));
            for (int r = 0; r < model()->RowCount(); ++r) {
                const long id = numberOf(cell(r, colUID));
                // The selected row is taken whatever its dates. Another row joins when it has no
                // submit method and starts on or after the selected start: with a selected start
                // of 1 April, rows starting 1 April or 1 July qualify and one starting 1 January
                // does not. If the selected start is unreadable, no other row joins.
                bool collect = r == row;
                // A row without a readable start date cannot be said to follow: it is left alone.
                if (!collect && from && cell(r, colSubmitMethod).isEmpty())
                    if (const auto start = dateOf(cell(r, colStart)))
                        collect = *start >= *from;
                // The place is what the sort below goes by. Rows numbered 3, 5 and 4 are rebuilt
                // as 5, 4, 3, since a higher number means an older period.
                if (collect)
                    due.push_back({numberOf(cell(r, colNum)), id, cell(r, colName)});
            }
            // Earliest period first, as the balances carry from one report to the next, however
            // the list is sorted on screen: the reverse of the list's own order.
            std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.place > b.place; });
        } else {
            due.push_back({0, updated, reportName});
        }
        // One progress window for the whole run, naming the report being rebuilt.
        std::optional<tw::ui::ProgressScope> progress(std::in_place, reportName);
        for (const Due& d : due) {
            // The header is read right before its own rebuild, after the earlier reports are done.
            // The first failure ends the run, because the later reports take their balances from
            // the ones before; reports already rebuilt stay rebuilt.
            if (!Rebuilt(ReportHeader::Read(CurrentCommittee::ID(), d.id), true, busy, QStringLiteral("Update Report"),
                         QStringLiteral("A problem occurred trying to update the report data."), &progress))
                return;
        }
        GetAndPopulateReportList();
        // Finds the report again among the new rows and refreshes its flags and the buttons.
        SelectReport();
        // Both are taken down before the result box opens.
        progress.reset();
        busy.reset();
        // The box names what was updated: the selected report, then the later ones in the order
        // they were rebuilt. "And subsequent reports" only when there were some.
        QStringList later;
        for (const Due& d : due) {
            if (d.id != updated)
                later << d.name;
        }
        QString text = QStringLiteral("Information updated for ") + reportName
                       + (later.isEmpty() ? QStringLiteral(" report.")
                                          : QStringLiteral(" and subsequent reports:\r\n") + later.join(QStringLiteral("\r\n")));
        // The selected report is checked along with the later ones, as a submitted report may
        // follow any of them.
        const QStringList toAmend = SubmittedReportsToAmend(due);
        if (!toAmend.isEmpty())
            text += QStringLiteral("\r\n\r\nThese submitted reports begin at a balance other than the one the report "
                                   "before them now ends with, and need an amendment:\r\n")
                    + toAmend.join(QStringLiteral("\r\n"));
        // The warning icon appears only when there are submitted reports to amend.
        tw::ui::messages().show(q, toAmend.isEmpty() ? Icon::None : Icon::Exclamation, Buttons::Ok,
                                QStringLiteral("Report Updated"), text);
    } catch (...) {
        modErrorMgmt::ShowErrorReport(QStringLiteral("UpdateReport"));
    }
}

// A submitted report is never rebuilt: one that follows an updated report keeps the beginning
// balance it was filed with. Each whose period's beginning balance is no longer the ending balance
// of the updated report it follows, one line each ("<report> begins at $x; <updated> ends at $y.").
QStringList frmReportList::Private::SubmittedReportsToAmend(const std::vector<Due>& updated)
{
    QStringList lines;
    try {
        // Here u is the updated report, p any version of the same report and s a submitted report
        // whose previous-report link points to one of those versions. Going through p finds a
        // follower linked to the original even when an amendment was updated. Both balances come
        // from the first 'RP' row of the report's summary, and followers of sub-type NPC are left
        // out.
        const QString sql =
            QStringLiteral("select s.report_year, s.sub_type_desc, s.amendment_sequence, "
                           "(select b.begin_balance from report_summary b where b.report_id = s.unique_id "
                           " and b.type_code = 'RP' order by b.unique_id limit 1) as begins, "
                           "(select e.End_balance from report_summary e where e.report_id = u.unique_id "
                           " and e.type_code = 'RP' order by e.unique_id limit 1) as ends "
                           "from comm_report_new u "
                           "join comm_report_new p on %1 "
                           "join comm_report_new s on s.committee_id = u.committee_id and s.previous_group_id = p.unique_id "
                           "where u.unique_id = ? and s.unique_id <> u.unique_id and s.submit_date is not null "
                           "and upper(ifnull(s.sub_type_code, '')) <> 'NPC' "
                           "order by s.start_date, s.unique_id")
                .arg(ReportVersions::Same(QStringLiteral("p"), QStringLiteral("u")));
        for (const Due& u : updated) {
            const tw::db::RecordsetPtr rs = modGlobal::Query(sql, {Value(u.id)});
            for (; !rs->eof(); rs->moveNext()) {
                // If the follower begins at 120.00 and the updated report ends at 150.00, a line
                // is added. Equal amounts add nothing.
                const Value begins = rs->value(QStringLiteral("begins"));
                const Value ends = rs->value(QStringLiteral("ends"));
                // A report without its summary has no balance to compare.
                if (begins.isNull() || ends.isNull() || begins.toCurrency() == ends.toCurrency())
                    continue;
                lines << ReportName::Shown(rs->text(QStringLiteral("report_year")), rs->text(QStringLiteral("sub_type_desc")),
                                           rs->value(QStringLiteral("amendment_sequence")))
                             + QStringLiteral(" begins at ") + modControlFuns::FormatMoney(begins.toCurrency().toString())
                             + QStringLiteral("; ") + u.name + QStringLiteral(" ends at ")
                             + modControlFuns::FormatMoney(ends.toCurrency().toString()) + u'.';
            }
        }
    } catch (...) {
        // The update itself has already succeeded, so a failure here is reported and the lines
        // gathered so far are still returned.
        modGlobal::ShowError(QStringLiteral("Error checking the submitted reports that follow the updated ones."),
                             kProc + QStringLiteral("UpdateReport"));
    }
    return lines;
}

void frmReportList::Private::OpenAuditWindow()
{
    // A report with a submit method is not audited again; its stored results are opened as they
    // are. For any other report the audit runs first, and an error there keeps the window closed.
    if (submitMethod.isEmpty() && !UpdateAudit())
        return;
    try {
        tw::windows().open(kAuditList, {{QStringLiteral("CommitteeID"), qlonglong(committeeID)},
                                        {QStringLiteral("ReportID"), qlonglong(reportID)}},
                           q);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open the audit results window."), kProc + QStringLiteral("OpenAuditWindow"));
    }
}

bool frmReportList::Private::UpdateAudit()
{
    try {
        const std::unique_ptr<ReportRebuild> rebuild = ReportRebuild::Create();
        // Without the service there is no new audit, but true still lets the results window open.
        if (!rebuild)
            return true;
        const std::optional<ReportHeader> report = ReportHeader::Read(committeeID, reportID);
        // When the header is missing or no snapshot was made, the audit date is left unstamped and
        // the window still opens.
        if (!report || !rebuild->CreateAuditSnapshot(*report))
            return true;
        tw::db::RecordsetPtr rs;
        // The stamp is not checked: the audit itself has run, and its findings are what the
        // window shows next.
        const bool stamped = modGlobal::GetData(
            QStringLiteral("update comm_report_new set last_audit_date = ")
                + modCommitteeSQL::SqlValue(modControlFuns::Today()) + QStringLiteral(" where unique_id = ?"),
            {Value(reportID)}, rs);
        Q_UNUSED(stamped);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error updating the audit list."), kProc + QStringLiteral("UpdateAudit"));
        return false;
    }
}

void frmReportList::Private::ViewReport()
{
    try {
        QString problem;
        // The result is not used: unlike a new report, a preview goes on even when the check finds
        // problems.
        modMisc::RunDataValidityChecks(CurrentCommittee::ID(), false, problem, QString());
        std::optional<tw::ui::WaitCursor> busy(std::in_place);
        // The report as the rebuild and the forms both take it.
        const std::optional<ReportHeader> report = ReportHeader::Read(CurrentCommittee::ID(), reportID);
        // The rebuild is not forced here, whereas Update and Export force it.
        if (!Rebuilt(report, false, busy, QStringLiteral("View Report"),
                     QStringLiteral("A problem occurred trying to set the report data.")))
            return;
        // The previous facade is released before a new one is created, so two do not exist side by
        // side. If creation fails, the member stays null.
        facade.reset();
        facade = ReportFacade::Create();
        if (!facade)
            tw::raiseObjectNotSet(QStringLiteral("frmReportList"));
        // The header can be dereferenced from here on, since Rebuilt returns false for an empty
        // one.
        const ReportForms::Choice form =
            ReportForms::ForVersion(report->formVersion, report->committeeLevel, report->committeeType, report->reportCode);
        // Folder, form type and data file are set before CreateReport, which works from them.
        facade->setReportFilePath(tw::ProgramPaths::programFolder() + form.folder);
        facade->setFormType(form.formType);
        facade->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        const QString message = facade->CreateReport(ReportForms::PrintedOn(*report, form));
        // The rebuild may have changed the report's "New Info".
        GetAndPopulateReportList();
        // Done before the result is examined, so the list is current even when no preview follows.
        SelectReport();
        // A text returned by CreateReport is the reason it failed; empty means there was none to
        // report.
        if (!message.isEmpty()) {
            busy.reset();
            modGlobal::ShowMessage(QStringLiteral("No report could be viewed.\r\n") + message, QStringLiteral("View Report"));
            return;
        }
        if (!facade->ReportObject()) {
            busy.reset();
            showPlain(QStringLiteral("No report created."));
            return;
        }
        // The viewer is owned by this block and destroyed when it ends.
        std::unique_ptr<QObject> viewer = tw::windows().create(kViewer, {}, q);
        busy.reset();
        // Load is optional for a viewer. When present it is called before the report source is
        // set.
        if (viewer->metaObject()->indexOfMethod("Load()") >= 0)
            QMetaObject::invokeMethod(viewer.get(), "Load");
        // The viewer receives a plain pointer while the facade stays owned by the window's private
        // data. The facade must not be reset while the preview is open.
        tw::WindowRegistry::setProperties(*viewer, {{QStringLiteral("ReportSource"), QVariant::fromValue(facade.get())}});
        // The call is made by name, so a viewer without a matching ShowReport is noticed only at
        // run time and raised as an error.
        if (!QMetaObject::invokeMethod(viewer.get(), "ShowReport", Q_ARG(bool, true)))
            tw::raiseError(438, QStringLiteral("frmReportList"), QStringLiteral("The preview window cannot show the report."));
        ShellWindows::ShowModal(*viewer);
    } catch (...) {
        modErrorMgmt::ShowErrorReport(QStringLiteral("ViewReport"));
    }
}

void frmReportList::Private::ExportReport()
{
    try {
        std::optional<tw::ui::WaitCursor> busy(std::in_place);
        // A submitted report is not rebuilt, which counts as success. The export window reads the
        // report's header again as it opens (it is opened by name with the report's key).
        if (!Rebuilt(ReportHeader::Read(committeeID, reportID), true, busy, QStringLiteral("Export Report"),
                     QStringLiteral("A problem occurred trying to update the report data.")))
            return;
        // The pointer is restored before the export window opens, so the user does not work in it
        // under a wait cursor.
        busy.reset();
        // The window gets keys and not the header object; the old-report flag is the one ReadRow
        // derived from the submit date.
        tw::windows().open(kExport,
                           {{QStringLiteral("CommitteeID"), qlonglong(committeeID)},
                            {QStringLiteral("ReportID"), qlonglong(reportID)},
                            {QStringLiteral("IsOldReport"), oldReport}},
                           q);
        ui.sbReport->showMessage(QStringLiteral("Export is finished."));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open the export window."), kProc + QStringLiteral("ExportReport"));
    }
}
