#include "frmAuditList.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "ListModel.h"
#include "MessageService.h"
#include "ReportRebuild.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "tw_version.h"
#include "ui_frmAuditList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <optional>

using tw::Value;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

const QString kProc = QStringLiteral("frmAuditList.");

// The designed inner area (7860 by 5415 twips) is the opening size and the smallest; the list is
// 7575 twips wide in it.
constexpr int kTwipsPerPixel = 15;
constexpr int kWidth = 7860 / kTwipsPerPixel;            // 524
constexpr int kHeight = 5415 / kTwipsPerPixel;           // 361
constexpr int kDesignListWidth = 7575 / kTwipsPerPixel;   // 505

// The columns of a row, in list order.
enum Column { colUID, colSection, colCode, colDescription, colRptLink, colOrigLink, colRecType, colExpType, colDebtType, colCount };

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

// What a finding of each section opens: an entry window by its registered name and ID property,
// or a notice of where the fact is corrected instead.
struct SectionAction {
    const char* section;   // upper case
    const char* window;
    const char* idProperty;
    const char* noticeTitle;
    const char* notice;
};
const SectionAction kSections[] = {
    {"COVER", nullptr, nullptr, "Open Audit Item - Cover",
     "You must go through the Committee Information screen to update the committee information."},
    {"RECEIPT", "frmReceipt", "ReceiptID", nullptr, nullptr},
    {"EXPENDITURE", "frmExpenditure", "ExpenditureID", nullptr, nullptr},
    {"ACCOUNT", nullptr, nullptr, "Open Audit Item - Account",
     "You must go through the Committee Information screen to update the account information."},
    {"DEBT", "frmDebt", "DebtID", nullptr, nullptr},
    {"TRANSFER", "frmTransfer", "TransferID", nullptr, nullptr},
};

}

struct frmAuditList::Private {
    explicit Private(frmAuditList* owner) : q(owner) {}
    frmAuditList* q;
    Ui::frmAuditList ui;

    long committeeID = 0;
    long reportID = 0;
    long auditID = 0;          // the report's audit_report row as last found; 0 until one is
    long selectedID = -1;      // audit_items.unique_id of the selected finding; -1 when none
    long listedCount = 0;
    bool layoutFlag = false;   // set while ResizeControls runs, so that it does not run again inside
    // The hourglass of a refresh; every box of the window takes it away first.
    std::optional<tw::ui::WaitCursor> busy;

    ListModel* model() const { return ListModel::Of(ui.lvAuditList); }
    QString cell(int row, int column) const { return model() ? model()->Cell(row, column) : QString(); }

    void SetupAuditListColumns();
    void GetAuditInfo();
    void GetAndPopulateAuditList();
    void SetSelectedItem();
    void OpenAuditItem();
    void RefreshAudit();
    void ResizeControls();

    void showInfo(const QString& title, const QString& text)
    {
        busy.reset();
        tw::ui::messages().show(q, Icon::Information, Buttons::Ok, title, text);
    }
    // Inside a handler: the error box of the error being handled.
    void showError(const QString& message, const char* routine)
    {
        busy.reset();
        modGlobal::ShowError(message, kProc + QLatin1String(routine));
    }
};

frmAuditList::frmAuditList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmAuditList& ui = d->ui;
    ui.setupUi(this);
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    setMinimumSize(size());
    SetDefaultAndCancel(nullptr, nullptr);
    modLvwAPI::PrepareListView(ui.lvAuditList);
    modLvwAPI::ArrowKeysStartAtFirstRow(ui.lvAuditList);
    // The findings stay in the order they were read: a header click does nothing, and the
    // widths set at load are kept however the window is sized.
    ui.lvAuditList->header()->setSectionsClickable(false);
    ui.lvAuditList->header()->setStretchLastSection(false);

    connect(ui.cmdList, &QPushButton::clicked, this, [this] { d->RefreshAudit(); });
    connect(ui.cmdItem, &QPushButton::clicked, this, [this] { d->OpenAuditItem(); });
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(ui.lvAuditList, &QTreeView::doubleClicked, this, [this] {
        d->SetSelectedItem();
        d->OpenAuditItem();
    });
}

frmAuditList::~frmAuditList() = default;

long frmAuditList::CommitteeID() const { return d->committeeID; }
void frmAuditList::setCommitteeID(long id) { d->committeeID = id; }
long frmAuditList::ReportID() const { return d->reportID; }
void frmAuditList::setReportID(long id) { d->reportID = id; }

void frmAuditList::GetAuditInfo() { d->GetAuditInfo(); }

void frmAuditList::onLoad()
{
    d->SetupAuditListColumns();
    d->GetAuditInfo();
    d->GetAndPopulateAuditList();
}

void frmAuditList::resizeEvent(QResizeEvent* e)
{
    DataWindow::resizeEvent(e);
    if (!d->layoutFlag)
        d->ResizeControls();
}

// ---- the list ----------------------------------------------------------------------------------

void frmAuditList::Private::SetupAuditListColumns()
{
    // The widths are fractions of the list's width as the window opens (its layout done before it
    // shows); the three shown come to 110% of it, so the list scrolls sideways.
    if (q->layout())
        q->layout()->activate();
    const int w = ui.lvAuditList->width() > 0 ? ui.lvAuditList->width() : kDesignListWidth;
    modLvwAPI::SetColumns(ui.lvAuditList, {{QStringLiteral("UID"), QStringLiteral("UID"), 0},
                                           {QStringLiteral("Section"), QStringLiteral("Section"), w * 5 / 20},
                                           {QStringLiteral("Code"), QStringLiteral("Code"), w * 2 / 20},
                                           {QStringLiteral("Description"), QStringLiteral("Description"), w * 15 / 20},
                                           {QStringLiteral("RptLinkID"), QStringLiteral("RptLinkID"), 0},
                                           {QStringLiteral("OrigLinkID"), QStringLiteral("OrigLinkID"), 0},
                                           {QStringLiteral("RecType"), QStringLiteral("RecType"), 0},
                                           {QStringLiteral("ExpType"), QStringLiteral("ExpType"), 0},
                                           {QStringLiteral("DebtType"), QStringLiteral("DebtType"), 0}});
    // The remembered finding follows the row the list shows selected, however it came to be:
    // a click, the arrow, Home, End and Page keys, a click on empty space or a new fill.
    QItemSelectionModel* selection = ui.lvAuditList->selectionModel();
    connect(selection, &QItemSelectionModel::currentRowChanged, q, [this] { SetSelectedItem(); });
    connect(selection, &QItemSelectionModel::selectionChanged, q, [this] { SetSelectedItem(); });
}

void frmAuditList::Private::GetAuditInfo()
{
    if (committeeID < 1 || reportID < 1)
        return;
    try {
        // Each read that fails says so: the findings of no audit, or of an earlier one, would pass
        // for the report's.
        tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select report_year, sub_type_desc, start_date, end_date, last_audit_date "
                                            "from comm_report_new where committee_id = ? and unique_id = ?"),
                             {Value(committeeID), Value(reportID)});
        if (rs->eof())
            return;
        using modControlFuns::FormatDateText;
        ui.lblAudit->setText(QStringLiteral("Report: ") + rs->field(0).text() + u' ' + rs->field(1).text() + QStringLiteral(" (")
                             + FormatDateText(rs->field(2).text()) + u'-' + FormatDateText(rs->field(3).text()) + u')'
                             + QStringLiteral(" - Audit Date: ") + FormatDateText(rs->field(4).text()));
        rs = modGlobal::Query(QStringLiteral("select unique_id from audit_report where committee_id = ? and report_id = ?"),
                              {Value(committeeID), Value(reportID)});
        // No stored audit: the key found before stays (the listing then finds none under it).
        if (!rs->eof())
            auditID = long(rs->field(0).toLong());
    } catch (...) {
        showError(QStringLiteral("Error retrieving audit information."), "GetAuditInfo");
    }
}

void frmAuditList::Private::GetAndPopulateAuditList()
{
    ListModel* lv = model();
    if (!lv)
        return;
    lv->Clear();
    listedCount = 0;
    selectedID = -1;
    // A fill that lists nothing leaves no count of an earlier one behind.
    auto listedNothing = [this] {
        ui.sbAudit->clearMessage();
        modLvwAPI::SetListItemState(ui.lvAuditList, -1);
    };
    if (auditID < 1) {
        listedNothing();
        return;
    }
    bool filling = false;
    try {
        // The type of the receipt, expenditure or debt a finding of that section names, from the
        // books row it links to. Findings that cannot be read say so: an empty list would read as
        // an audit that found nothing.
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select i.unique_id as uListItem_id, i.error_code, i.error_description, i.section_name, "
                           "i.report_link_id, i.original_link_id, "
                           "case when i.section_name = 'Receipt' then r.type_code else '' end as receipt_type, "
                           "case when i.section_name = 'Expenditure' then e.type_code else '' end as expenditure_type, "
                           "case when i.section_name = 'Debt' then d.type_code else '' end as debt_type "
                           "from audit_items i "
                           "left join receipts r on r.unique_id = i.original_link_id "
                           "left join expenditures e on e.unique_id = i.original_link_id "
                           "left join debts d on d.unique_id = i.original_link_id "
                           "where i.audit_id = ?"),
            {Value(auditID)});
        const int iId = rs->indexOf(QStringLiteral("uListItem_id")), iCode = rs->indexOf(QStringLiteral("error_code"));
        const int iDesc = rs->indexOf(QStringLiteral("error_description")), iSection = rs->indexOf(QStringLiteral("section_name"));
        const int iRpt = rs->indexOf(QStringLiteral("report_link_id")), iOrig = rs->indexOf(QStringLiteral("original_link_id"));
        const int iRec = rs->indexOf(QStringLiteral("receipt_type")), iExp = rs->indexOf(QStringLiteral("expenditure_type"));
        const int iDebt = rs->indexOf(QStringLiteral("debt_type"));
        lv->BeginFill();
        filling = true;
        for (; !rs->eof(); rs->moveNext()) {
            lv->AddRow({rs->field(iId).text(), rs->field(iSection).text(), rs->field(iCode).text(), rs->field(iDesc).text(),
                        rs->field(iRpt).text(), rs->field(iOrig).text(), rs->field(iRec).text(), rs->field(iExp).text(),
                        rs->field(iDebt).text()});
            ++listedCount;
        }
        filling = false;
        lv->EndFill();
        if (listedCount > 0)
            ui.sbAudit->showMessage(QString::number(listedCount) + QStringLiteral(" Audit item")
                                    + (listedCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" Listed."));
        else
            ui.sbAudit->clearMessage();
        modLvwAPI::SetListItemState(ui.lvAuditList, -1);
    } catch (...) {
        // The rows read so far stay listed; no count of an earlier fill stays beside them.
        if (filling)
            lv->EndFill();
        listedNothing();
        showError(QStringLiteral("Error retrieving Report list."), "GetAndPopulateAuditList");
    }
}

void frmAuditList::Private::SetSelectedItem()
{
    const int row = modLvwAPI::SelectedRow(ui.lvAuditList);
    selectedID = row < 0 ? -1 : long(Value(cell(row, colUID)).toLong());
}

void frmAuditList::Private::OpenAuditItem()
{
    if (selectedID < 1)
        return;
    const int row = modLvwAPI::SelectedRow(ui.lvAuditList);
    if (row < 0)
        return;
    // A section without a window of its own (the summary) opens nothing. A finding whose window
    // cannot be opened (a link that is no number, an entry window that cannot be set up) says why.
    try {
        const QString section = cell(row, colSection).toUpper();
        const QString link = cell(row, colOrigLink);
        if (link.isEmpty()) {
            tw::ui::messages().show(q, Icon::Information, Buttons::Ok, appTitle(), QStringLiteral("Incomplete Audit Performed!"));
            return;
        }
        const SectionAction* action = nullptr;
        for (const SectionAction& a : kSections)
            if (section == QLatin1String(a.section))
                action = &a;
        if (!action)
            return;
        // The parent entity's address is the committee's own fact, whatever receipt shows it.
        if (section == u"RECEIPT" && cell(row, colDescription).contains(u"Address", Qt::CaseSensitive)
            && cell(row, colRecType) == u"ADSP") {
            tw::ui::messages().show(q, Icon::Information, Buttons::Ok, QStringLiteral("Open Audit Item - Cover"),
                                    QStringLiteral("You must go through the Committee Information screen to update the "
                                                   "Parent Entity address information."));
            return;
        }
        if (!action->window) {
            tw::ui::messages().show(q, Icon::Information, Buttons::Ok, QString::fromLatin1(action->noticeTitle),
                                    QString::fromLatin1(action->notice));
            return;
        }
        bool number = false;
        const qlonglong transactionID = link.trimmed().toLongLong(&number);
        if (!number)
            tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"),
                           QStringLiteral("The finding's link to the books (") + link + QStringLiteral(") is not a number."));
        // No type is passed: the entry window takes it from the stored row, and opens a row that
        // has expired or been deleted view only.
        tw::windows().open(QString::fromLatin1(action->window),
                           {{QString::fromLatin1(action->idProperty), transactionID},
                            {QStringLiteral("Mode"), int(WindowMode::Edit)},
                            {QStringLiteral("CommitteeID"), qlonglong(committeeID)}},
                           q);
    } catch (...) {
        showError(QStringLiteral("Unable to open the audit item."), "OpenAuditItem");
    }
}

void frmAuditList::Private::RefreshAudit()
{
    if (committeeID < 1 || reportID < 1)
        return;
    busy.emplace();
    try {
        const std::optional<ReportHeader> report = ReportHeader::Read(committeeID, reportID);
        if (report) {
            if (!report->stored(QStringLiteral("submit_date")).isNull()) {
                showInfo(QStringLiteral("Audit Refresh"), QStringLiteral("This report has already been submitted.  "
                                                                         "You cannot audit this report, only its amendments."));
            } else {
                // Forced, so that an unflagged report is audited again too.
                const std::unique_ptr<ReportRebuild> rebuild = ReportRebuild::Create();
                long formVersion = 0;
                if (rebuild && rebuild->CheckForReportUpdate(*report, formVersion, true, false)) {
                    GetAuditInfo();
                    GetAndPopulateAuditList();
                } else if (!rebuild || !rebuild->FailureShown()) {
                    showInfo(QStringLiteral("Audit Report"), QStringLiteral("A problem occurred trying to recreate the report data."));
                }
            }
        }
    } catch (...) {
        showError(QStringLiteral("Error refreshing audit information."), "RefreshAudit");
    }
    busy.reset();
}

void frmAuditList::Private::ResizeControls()
{
    // The layouts place the controls and grow the list; the column widths stay as they were set.
    // What is left is the smallest size, the opening one.
    layoutFlag = true;
    const QSize smallest = q->minimumSize();
    if (q->width() < smallest.width() || q->height() < smallest.height())
        q->resize(q->size().expandedTo(smallest));
    layoutFlag = false;
}
