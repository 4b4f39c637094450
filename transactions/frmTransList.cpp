/*
 * Lists one kind of transaction for one committee in a window of its own and starts the adding,
 * opening, deleting and, for exempt sales plans, printing of its rows. A caller sets the
 * committee, kind and mode and calls Open(), which loads the window, loads it again or merely
 * brings it forward. Loading prepares filters and columns but reads no rows; those come when a
 * command runs FillList, which turns the filters into a query and the records into cells. Commands
 * work on the id last taken from the list, and changes made elsewhere show only when the list is
 * read again. A change of the current committee just marks the list as stale, and the reload waits
 * until the window is activated.
 */
#include "frmTransList.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DateText.h"
#include "FormVersionCode.h"
#include "ListCells.h"
#include "ListModel.h"
#include "ListPicks.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "Recordset.h"
#include "ReportFacade.h"
#include "ShellWindows.h"
#include "TransListQuery.h"
#include "TransReferences.h"
#include "TransType.h"
#include "Transaction.h"
#include "WindowRegistry.h"
#include "clsCodeArray.h"
#include "clsCommitteeInfo.h"
#include "WaitCursor.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "tw_version.h"
#include "ui_frmTransList.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <optional>

using tw::Currency;
using tw::Value;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

// Prefix of the routine names handed to the error boxes, so a message can be traced to its
// handler.
const QString kProc = QStringLiteral("frmTransList.");
const QString kAllTypes = QStringLiteral("All Types");
const QString kListError = QStringLiteral("Error retrieving transaction list.");
const QString kDeleteError = QStringLiteral("Error in delete transaction function.");
const QString kSelectFirst = QStringLiteral("A transaction must be selected first.");
const QString kShowInvalidCaption = QStringLiteral("Show &Invalid Expenditures");

const QString kViewer = QStringLiteral("frmViewer");

// The agency's mailing address for signed exempt sales plans, four lines. SAMPLE AGENCY DATA: the
// agency gives the real lines.
const QString kPlanMailingAddress[4] = {QStringLiteral("Campaign Finance Division"), QStringLiteral("Tallowmere"),
                                        QStringLiteral("P.O. Box 2600"), QStringLiteral("Alder City, QV 40601")};

// The plan form of the 2007 forms (KDF-2600).
constexpr long kPlanReportType = FormVersionCode::Forms2007;
constexpr long kPlanFormType = 2167;
// The report engine's orientation value for an upright page.
constexpr int kPortrait = 1;

// Preview needs the printing facade and its viewer; printing needs the facade alone.
bool CanPreviewPlans() { return ReportFacade::IsInstalled() && tw::windows().has(kViewer); }
bool CanPrintPlans() { return ReportFacade::IsInstalled(); }

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

// An amount of a row: a money column, or a balance or sum the query computes.
Currency moneyOf(const Value& v) { return modDBCalulate::MoneyOf(v); }

// The day of an as-of date text; a text that is no date is an error.
QDate asOfDay(const QString& asOf)
{
    // The time of day is dropped, because the callers build their date windows from whole days:
    // this day and the day after it.
    const auto day = tw::datetext::parse(asOf);
    if (!day)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("frmTransList"), QStringLiteral("Type mismatch"));
    return day->date();
}

QString moneyText(Currency c) { return modControlFuns::FormatMoney(c.toString()); }

// Only a count of exactly 1 is singular: 1 gives "1 Item Found.", while 0 gives "0 Items Found."
// and 12 gives "12 Items Found."
QString itemsFound(long count)
{
    return QString::number(count) + QStringLiteral(" Item") + (count == 1 ? QString() : QStringLiteral("s"))
           + QStringLiteral(" Found.");
}

// A step of the delete that answered false: an error, so the delete's box can show it.
[[noreturn]] void failed(const QString& what)
{
    // Raising, not returning, takes control out of DeleteTrans before its commit is reached, so a
    // later step can never be kept without the earlier ones.
    tw::raiseError(tw::err::DbGeneric, QStringLiteral("frmTransList"), what);
}

}

// State and work of the window behind its public face. It holds two groups that must not be
// confused: what the caller asked for (committeeId, transType) and what the rows were loaded for
// (loadedCommittee, loadedMode). Open() compares the two to decide on a reload.
struct frmTransList::Private {
    explicit Private(frmTransList* owner) : q(owner) {}
    frmTransList* q;
    Ui::frmTransList ui;

    // properties
    long committeeId = 0;
    long transType = 0;

    // what the window loaded for
    long loadedCommittee = -1;
    // Kept because the mode decides which buttons are shown and what they say; a list opened again
    // in another mode must be loaded again to get them right.
    WindowMode loadedMode = WindowMode::ViewOnly;
    // Set only while the window is loaded, and taken back if the current committee returns to the
    // one the rows belong to before the window is activated.
    bool stale = false;   // the current committee changed under the loaded list
    QSize designSize;

    // the window's own state
    long selectedTransId = 0;
    // Stays 0 for transfers, whose rows carry no name id, and for a row whose name id cell is
    // empty.
    long selectedNameId = 0;
    // Code behind the chosen entry of the type box, "" for all types. It serves both as the filter
    // of the list and as the type a new entry starts with.
    QString typeCode;
    clsCodeArray typeList;
    clsCodeArray accountList;
    std::unique_ptr<ReportFacade> planReport;   // the plan form of the latest preview or submission
    // Remembers which of the two lists is on screen, so that returning from an entry window reads
    // the same one again. Display, a reload and a plan submission set it back to the full list.
    bool showInvalid = false;
    bool sortOrder = false;
    ListPicks* picks = nullptr;

    // Null for a kind code that is not known, so callers test it before use. LoadTransTypeCombo
    // relies instead on its own range check of the code.
    const TransType::Kind* kind() const { return TransType::Of(transType); }
    bool viewOnly() const { return q->Mode() == WindowMode::ViewOnly; }
    bool entryWindowExists() const { return kind() && tw::windows().has(kind()->entryWindow); }
    ListModel* rows() const { return ListModel::Of(ui.lvTrans); }
    // A list without a model counts as empty, which leaves the row buttons disabled.
    int rowCount() const { return rows() ? rows()->RowCount() : 0; }

    void LoadSequence();
    void ResetControls();
    bool LoadTransTypeCombo(const QString& asOf);
    QString GetFilterDate(bool isStart) const;
    QString GetFilterTypeCode() const;
    void SetTypeCodeFromCombo();
    void ClearTransList();
    void SelectTransItem();
    void RefreshButtonStates();
    void SetupShowInvalidButton();
    void ApplyCommitteeChange();

    void SetupScreenByTransType();
    void SetupTransListColumns();
    bool LoadTransList(const QString& asOf);
    bool LoadInvalidPaymentList(const QString& asOf);
    // What a fill read: the number of rows and the sum of their amounts. The sum stays zero when
    // the caller wants no total or when no single type is chosen.
    struct Listed {
        long count = 0;
        Currency total;
    };
    Listed FillList(const QString& asOf, bool creditCardOnly, bool withTotal);

    void OpenTransEntryForm(bool isNew);
    void Reload();
    bool DeleteTrans();
    void UpdateGnSSums(const QString& asOf);

    void NewPlanReport();
    bool PlanReportMade(std::optional<tw::ui::WaitCursor>& busy);
    void cmdExemptSalePreview_Click();
    void cmdExemptSaleSubmit_Click();

    void cmdDisplay_Click();
    void cmdShowInvalid_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
};

// ---------------------------------------------------------------------------------------------

frmTransList::frmTransList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmTransList& ui = d->ui;
    ui.setupUi(this);
    // A list of its own beside the main window, not a dialog over it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    setMode(WindowMode::ViewOnly);
    // Taken right after setupUi, before anything can resize the window; LoadSequence uses it as
    // the lower limit of the window's size.
    d->designSize = size();
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui.txtDateStart, FieldFilter::Kind::Date);
    AttachField(ui.txtDateEnd, FieldFilter::Kind::Date);
    modLvwAPI::PrepareListView(ui.lvTrans);
    // Both callbacks go through this object: taking a row ends in SelectTransItem, and opening one
    // ends in the same handler as the Edit button.
    d->picks = new ListPicks(ui.lvTrans, ui.cmdEdit, QStringLiteral("Error in the transaction list."),
                             kProc + QStringLiteral("lvTrans"), [this] { d->SelectTransItem(); }, [this] { d->cmdEdit_Click(); });

    // Qt does not support exceptions passing through its event loop, so handlers that may throw
    // are wrapped here with the message to show and the routine to name. The two plan commands
    // further down are connected bare because they catch their own errors.
    auto guarded = [](const QString& message, const char* routine, std::function<void()> f) {
        return Guarded(message, kProc + QLatin1String(routine), std::move(f));
    };
    // This signal also fires when code changes the index, not only when the user does. That is why
    // LoadTransTypeCombo blocks it while the box and typeList are being filled and do not yet
    // agree.
    connect(ui.cboType, &QComboBox::currentIndexChanged, this,
            guarded(QStringLiteral("Error choosing the type."), "cboType_Click", [this] { d->SetTypeCodeFromCombo(); }));
    connect(ui.cmdDisplay, &QPushButton::clicked, this, guarded(kListError, "cmdDisplay_Click", [this] { d->cmdDisplay_Click(); }));
    connect(ui.cmdShowInvalid, &QPushButton::clicked, this,
            guarded(kListError, "cmdShowInvalid_Click", [this] { d->cmdShowInvalid_Click(); }));
    connect(ui.cmdAdd, &QPushButton::clicked, this,
            guarded(QStringLiteral("Error opening the transaction window."), "cmdAdd_Click", [this] { d->cmdAdd_Click(); }));
    connect(ui.cmdEdit, &QPushButton::clicked, this,
            guarded(QStringLiteral("Error opening the transaction window."), "cmdEdit_Click", [this] { d->cmdEdit_Click(); }));
    connect(ui.cmdDelete, &QPushButton::clicked, this, guarded(kDeleteError, "DeleteTrans", [this] { d->DeleteTrans(); }));
    connect(ui.cmdRefresh, &QPushButton::clicked, this,
            guarded(QStringLiteral("Error clearing the transaction list."), "cmdRefresh_Click", [this] { d->ClearTransList(); }));
    connect(ui.cmdExemptSalePreview, &QPushButton::clicked, this, [this] { d->cmdExemptSalePreview_Click(); });
    connect(ui.cmdExemptSaleSubmit, &QPushButton::clicked, this, [this] { d->cmdExemptSaleSubmit_Click(); });
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
    // The order returned by one sort is kept and handed to the next, so the sort routine knows the
    // previous direction. Guarded gives back a callable, hence the extra pair of brackets that
    // runs it at once.
    connect(ui.lvTrans->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        Guarded(QStringLiteral("Error sorting the transaction list."), kProc + QStringLiteral("lvTrans_ColumnClick"),
                [this, column] { d->sortOrder = modLvwAPI::SortListViewByColumn(d->ui.lvTrans, column, d->sortOrder); })();
    });
    // A list kept open for the whole run must not go on showing one committee's rows once another
    // is chosen: it loads again when it next comes to the front.
    connect(&CurrentCommittee::instance(), &CurrentCommittee::Changed, this,
            [this](long id) { d->stale = IsLoaded() && id != d->loadedCommittee; });
}

// Defined here and not in the header because destroying the unique_ptr needs the full definition
// of Private, which exists only in this file.
frmTransList::~frmTransList() = default;

long frmTransList::CommitteeID() const { return d->committeeId; }
// Only stores the id. Rows already shown stay until Open() finds that it differs from
// loadedCommittee.
void frmTransList::setCommitteeID(long id) { d->committeeId = id; }
long frmTransList::TransType() const { return d->transType; }
void frmTransList::setTransType(long code) { d->transType = code; }

// Three cases: a window not loaded is loaded; a loaded one is reloaded when it is stale or when
// its committee or mode has changed; otherwise it comes forward with its rows, filters and
// selection untouched.
void frmTransList::Open()
{
    try {
        if (!IsLoaded())
            Load();
        else if (d->stale || d->committeeId != d->loadedCommittee || Mode() != d->loadedMode)
            d->Reload();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error loading the window."), kProc + QStringLiteral("Form_Load"));
    }
    // A load that failed has already shown its error, and an empty shell must not be put on screen
    // after it.
    if (!IsLoaded())
        return;
    show();
    raise();
    activateWindow();
}

void frmTransList::onLoad() { d->LoadSequence(); }

// Resets what ties the window to a committee, so that the next Open() starts from nothing. The
// signal goes out last, when the code lists and the plan report are already released.
void frmTransList::onUnload()
{
    d->typeList.Clear();
    d->accountList.Clear();
    d->planReport.reset();
    d->loadedCommittee = -1;
    d->stale = false;
    emit Unloaded();
}

void frmTransList::ApplyMode()
{
    // What the view-only mode changes is RefreshButtonStates' business.
}

bool frmTransList::event(QEvent* e)
{
    // The status line keeps what the list wrote there.
    if (e->type() == QEvent::StatusTip)
        return true;
    // The reload is queued and not run here, so the activation event is finished before rows are
    // read or an error box opens. By the time it runs the window may have been closed or already
    // reloaded, which ApplyCommitteeChange checks for.
    if (e->type() == QEvent::WindowActivate && d->stale && IsLoaded())
        QTimer::singleShot(0, this, [this] { d->ApplyCommitteeChange(); });
    return DataWindow::event(e);
}

// ---------------------------------------------------------------------------------------------
// loading, filters, selection and buttons

void frmTransList::Private::LoadSequence()
{
    // One as-of day is taken for the whole load, so the event sums and the account choices cannot
    // fall on two sides of midnight.
    const QString asOf = modControlFuns::Today();
    // Runs before anything is listed, so that event amounts read later already match their
    // receipts. Its errors are shown inside and do not stop the load.
    UpdateGnSSums(asOf);
    // Must come before SetupScreenByTransType: it shows the type box and hides the plan buttons
    // for every kind, and the next step then changes that for the kinds that differ.
    ResetControls();
    SetupScreenByTransType();
    SetupTransListColumns();
    showInvalid = false;
    // Whatever the type list answered, the list starts empty and the window keeps its size.
    LoadTransTypeCombo(asOf);
    // Must follow the type list, because it picks that list's first entry and takes the filter
    // code from it.
    ClearTransList();
    // Each side takes the larger of the designed size and what the layout needs: a design of 800
    // by 500 with a hint of 820 by 480 gives a minimum of 820 by 500.
    q->setMinimumSize(designSize.expandedTo(q->minimumSizeHint()));
    // Recorded at the end, so a load that throws half way does not pass for a finished one when
    // Open() compares committee and mode.
    loadedCommittee = committeeId;
    loadedMode = q->Mode();
    stale = false;
}

void frmTransList::Private::Reload()
{
    // The account list is refilled only for transfers, so it is emptied here for the other kinds,
    // which would otherwise keep the previous committee's accounts.
    typeList.Clear();
    accountList.Clear();
    LoadSequence();
}

// Every control as designed: a list loaded again starts as a new window does.
void frmTransList::Private::ResetControls()
{
    ui.txtDateStart->clear();
    ui.txtDateEnd->clear();
    ui.lblTransList_0->show();
    ui.cboType->show();
    ui.cmdExemptSalePreview->hide();
    ui.cmdExemptSaleSubmit->hide();
    ui.cmdShowInvalid->hide();
    ui.cmdShowInvalid->setText(kShowInvalidCaption);
    ui.cmdShowInvalid->setToolTip(QString());
    // RefreshButtonStates renames this button to "&View" and hides Edit and Delete in view-only
    // mode, but it never turns that back. Leaving view-only mode therefore depends on this reset.
    ui.cmdAdd->setText(QStringLiteral("&Add New"));
    ui.cmdEdit->show();
    ui.cmdDelete->show();
    for (QPushButton* b : {ui.cmdDisplay, ui.cmdShowInvalid, ui.cmdEdit, ui.cmdDelete, ui.cmdRefresh, ui.cmdClose})
        b->setEnabled(true);
    ui.cmdAdd->setEnabled(entryWindowExists());
    ui.cmdEdit->setEnabled(entryWindowExists());
    ui.cmdExemptSalePreview->setEnabled(false);
    ui.cmdExemptSaleSubmit->setEnabled(false);
    ui.sbTrans->clearMessage();
    selectedTransId = 0;
    selectedNameId = 0;
    typeCode.clear();
    sortOrder = false;
    picks->Reset();
}

// Fills the type box and typeList for receipts, expenditures and debts, and accountList for
// transfers. False means that a committee has no current accounts or that the lookup failed; a
// failure has been shown already. LoadSequence goes on in either case.
bool frmTransList::Private::LoadTransTypeCombo(const QString& asOf)
{
    try {
        {
            // Without the blocker, clearing the box would run SetTypeCodeFromCombo while typeList
            // still holds the old entries.
            const QSignalBlocker block(ui.cboType);
            ui.cboType->clear();
        }
        typeList.Clear();
        const long k = transType;
        if (k < 1 || k > 4) {
            // Events and plans have no types.
            typeList.Add(QStringLiteral("N/A"), QStringLiteral("N/A"), QString());
            return true;
        }
        {
            const QSignalBlocker block(ui.cboType);
            // The item carries the index that typeList gave its code, so the code is later found
            // through the item's data and not through its place in the box. The empty code of this
            // entry means no type filter.
            ui.cboType->addItem(kAllTypes, qlonglong(typeList.Add(QString(), QStringLiteral("All"), QString())));
            // Qt makes the first item added to an empty box current. Nothing is to be chosen until
            // ClearTransList does so with the lists complete.
            ui.cboType->setCurrentIndex(-1);
        }
        const QDate day = asOfDay(asOf);
        tw::db::RecordsetPtr rs;

        if (k == TransType::Transfers) {
            // The two bounds cover the whole as-of day. As of the 10th, an account effective at
            // any hour of the 10th is in, since that is before the 11th; one expiring at midnight
            // as the 10th begins is out, since that is not later than the 10th.
            accountList.Clear();
            // Accounts that cannot be read say so, never a committee without accounts.
            rs = modGlobal::Query(QStringLiteral("SELECT account_code, owner_name, account_type, account_number "
                                                 "FROM comm_account WHERE committee_id = ? AND date_deleted IS NULL "
                                                 "AND date_effective < ? "
                                                 "AND (date_expire IS NULL OR date_expire > ?) ORDER BY 1, 2, 4"),
                                  {Value(committeeId), Value(tw::datetext::make(day.addDays(1))), Value(tw::datetext::make(day))});
            if (rs->eof())
                return false;
            for (; !rs->eof(); rs->moveNext()) {
                const QString code = rs->text(QStringLiteral("account_code"));
                const QString owner = rs->text(QStringLiteral("owner_name"));
                // Builds the text shown in the From and To columns. Code 01, type CHK, number 123
                // and owner Fund give "01 [CHK (123) FROM Fund]"; with a blank owner the result is
                // "01 [CHK (123)]". The closing bracket is added last because the owner part is
                // optional.
                QString text = code + QStringLiteral(" [") + rs->text(QStringLiteral("account_type")) + QStringLiteral(" (")
                               + rs->text(QStringLiteral("account_number")) + u')';
                if (!owner.trimmed().isEmpty())
                    text += QStringLiteral(" FROM ") + owner;
                accountList.Add(code, text + u']', QString());
            }
            return true;
        }

        // The types a committee of this kind may enter, expired ones included.
        const clsCommitteeInfo& ci = modGlobal::CommitteeInfo();
        const QString level = ci.LevelCode().trimmed();
        const QString type = ci.TypeCode().trimmed();
        QString sql = QStringLiteral("SELECT 1 AS LoadSection, Code, \"Desc\", Sequence FROM ") + kind()->typeLookup
                      + QStringLiteral(" WHERE 1=1 ");
        // The conditions add up. A receipt list for level F with a type other than LEF needs both
        // for_fed_only = 1 and for_lef_only = 0, while for other levels PAC-only types are left
        // out unless the committee is a parent entity PAC.
        if (k == TransType::Receipts) {
            if (level == u"F")
                sql += QStringLiteral("AND for_fed_only = 1 ");
            else if (!ci.IsParentEntityPAC())
                sql += QStringLiteral("AND for_pac_only = 0 ");
            if (type != u"LEF")
                sql += QStringLiteral("AND for_lef_only = 0 ");
        } else if (k == TransType::Expenditures && level == u"F") {
            sql += QStringLiteral("AND for_fed_only = 1 ");
        }
        // Applies on top of the conditions above and to debts as well: types IXE and 527 are
        // offered DON and IEXP at most, and every other type is offered anything but DON.
        if (type == u"IXE" || type == u"527")
            sql += QStringLiteral("AND Code IN ('DON', 'IEXP') ");
        else
            sql += QStringLiteral("AND Code NOT IN ('DON') ");
        // The numbers are positions in the SELECT: section, then Sequence, then the description,
        // which settles equal sequences.
        sql += QStringLiteral("ORDER BY 1, 4, 3");
        // Types that cannot be read say so, never a list with "All" alone.
        rs = modGlobal::Query(sql, {}, modGlobal::QueryFlag::SecondConnection);
        const QSignalBlocker block(ui.cboType);
        for (; !rs->eof(); rs->moveNext()) {
            if (rs->field(QStringLiteral("LoadSection")).toLong() != 1)
                continue;
            const QString code = rs->text(QStringLiteral("Code"));
            const Value desc = rs->value(QStringLiteral("Desc"));
            // A type without a description stays usable: the rows of the list fall back on its
            // bare code, and the box says that the description is unknown and gives the code.
            const long i = typeList.Add(code, desc.isNull() ? code : desc.text(), QString());
            ui.cboType->addItem(desc.isNull() ? QStringLiteral("(unknown description) ref code: ") + code : desc.text(),
                                qlonglong(i));
        }
        // Adding items can leave an entry current, so the choice is cleared again while the signal
        // is still blocked.
        ui.cboType->setCurrentIndex(-1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QStringLiteral("LoadTransTypeCombo"));
        return false;
    }
}

QString frmTransList::Private::GetFilterDate(bool isStart) const
{
    return modControlFuns::FormatDateText((isStart ? ui.txtDateStart : ui.txtDateEnd)->text());
}

QString frmTransList::Private::GetFilterTypeCode() const
{
    // Events and plans have an emptied box with no current entry, so they are listed without a
    // type filter.
    return ui.cboType->currentIndex() < 0 ? QString() : typeCode;
}

void frmTransList::Private::SetTypeCodeFromCombo()
{
    const int i = ui.cboType->currentIndex();
    typeCode = i < 0 ? QString() : typeList.Code(long(ui.cboType->itemData(i).toLongLong()));
}

void frmTransList::Private::ClearTransList()
{
    if (ListModel* m = rows())
        m->Clear();
    selectedTransId = 0;
    selectedNameId = 0;
    if (transType != TransType::GnS && transType != TransType::ExemptSales) {
        // Setting an index that is already current sends no signal, so the code is also read
        // directly below. Otherwise typeCode would stay empty of the change when the first entry
        // was already chosen before a reload.
        if (ui.cboType->count() > 0)
            ui.cboType->setCurrentIndex(0);
        SetTypeCodeFromCombo();
    }
    ui.sbTrans->clearMessage();
    // Runs after the rows and ids are cleared, since it decides by both. With no rows left, it
    // disables Edit, Delete, Refresh and the plan buttons.
    RefreshButtonStates();
    SetupShowInvalidButton();
}

void frmTransList::Private::SelectTransItem()
{
    // The id comes from the row's first cell, hidden by a width of 0 in all three column layouts.
    // Being read from the row and not from a position, it stays right after sorting. With no row
    // selected the id becomes -1; like 0, that counts as nothing chosen, because the tests
    // elsewhere ask for 1 or more.
    const int row = modLvwAPI::SelectedRow(ui.lvTrans);
    if (row < 0) {
        selectedTransId = -1;
        return;
    }
    selectedTransId = rows()->Cell(row, 0).trimmed().toLong();
    if (transType != TransType::Transfers) {
        const QString name = rows()->Cell(row, 1).trimmed();
        selectedNameId = name.isEmpty() ? 0 : name.toLong();
    }
    RefreshButtonStates();
}

// Derives the button states from the row count, the chosen id, the entry window and the printing
// facade. The view-only part must stay last, as it overrides what was enabled above it. Edit needs
// both a chosen row and an entry window; Delete needs the row alone.
void frmTransList::Private::RefreshButtonStates()
{
    const bool entry = entryWindowExists();
    if (rowCount() > 0) {
        const bool chosen = selectedTransId >= 1;
        ui.cmdEdit->setEnabled(chosen && entry);
        ui.cmdDelete->setEnabled(chosen);
        ui.cmdExemptSalePreview->setEnabled(chosen && CanPreviewPlans());
        ui.cmdExemptSaleSubmit->setEnabled(chosen && CanPrintPlans());
        ui.cmdRefresh->setEnabled(true);
    } else {
        for (QPushButton* b : {ui.cmdEdit, ui.cmdDelete, ui.cmdRefresh, ui.cmdExemptSalePreview, ui.cmdExemptSaleSubmit})
            b->setEnabled(false);
    }
    // Without its entry window a kind can be listed, sorted and deleted from, but not opened.
    ui.cmdAdd->setEnabled(entry);
    if (viewOnly()) {
        // These are only hidden, not disabled; the Add button takes over opening a row, under the
        // name "&View".
        ui.cmdEdit->hide();
        ui.cmdDelete->hide();
        ui.cmdExemptSaleSubmit->setEnabled(false);
        ui.cmdAdd->setText(QStringLiteral("&View"));
    }
}

// Counts the expenditures with invalid forms of payment and shows the button only when there are
// some, for instance as "Show Invalid Expenditures [3]". For other kinds nothing is counted and
// the button stays hidden.
void frmTransList::Private::SetupShowInvalidButton()
{
    long count = 0;
    bool found = false;
    QString label, tip;
    if (transType == TransType::Expenditures) {
        // A check that cannot read the books says so; the button stays hidden, as nothing was found.
        try {
            found = modMisc::CheckForInvalidExpenditures(committeeId, count);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error checking the forms of payment of the expenditures."),
                                 kProc + QStringLiteral("SetupShowInvalidButton"));
            found = false;
            count = 0;
        }
        label = QStringLiteral("Expenditures");
        tip = QStringLiteral("Show expenditures with invalid forms of payment (credit card).");
    }
    // Falls back to the full list once no invalid expenditure is left. OpenTransEntryForm relies
    // on this when it chooses which list to read again.
    showInvalid = showInvalid && found;
    ui.cmdShowInvalid->setText(QStringLiteral("Show &Invalid ") + label + QStringLiteral(" [") + QString::number(count)
                               + u']');
    ui.cmdShowInvalid->setToolTip(tip);
    ui.cmdShowInvalid->setHidden(!found);
}

void frmTransList::Private::ApplyCommitteeChange()
{
    if (!stale || !q->IsLoaded())
        return;
    // Cleared before the work starts. An error box closing over the window activates it again, and
    // a flag still set would start the reload a second time.
    stale = false;
    try {
        const long current = CurrentCommittee::ID();
        if (current < 1) {
            // No committee is chosen any more: there is nothing to list.
            q->Unload();
            return;
        }
        committeeId = current;
        Reload();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error loading the window."), kProc + QStringLiteral("Form_Load"));
    }
}

// ---------------------------------------------------------------------------------------------
// what the list shows

void frmTransList::Private::SetupScreenByTransType()
{
    const TransType::Kind* k = kind();
    const QString title = k ? k->title : q->windowTitle();
    if (transType == TransType::Transfers || transType == TransType::GnS || transType == TransType::ExemptSales) {
        ui.lblTransList_0->hide();
        ui.cboType->hide();
    }
    const bool plans = transType == TransType::ExemptSales;
    ui.cmdExemptSalePreview->setVisible(plans);
    ui.cmdExemptSaleSubmit->setVisible(plans);
    // The pointer is tested here because the title can do without a committee: name and ID are
    // then left blank between the fixed words.
    const clsCommitteeInfo* ci = modGlobal::gCommitteeInfo.get();
    q->setWindowTitle(modControlFuns::ApplyCase(title, true) + QStringLiteral(" for ")
                      + (ci ? ci->CommitteeName() : QString()) + QStringLiteral(" [") + (ci ? ci->Tav_ID() : QString())
                      + u']');
}

void frmTransList::Private::SetupTransListColumns()
{
    // Widths are twentieths of the list's width as the columns are set up; a window not shown yet
    // has its layout applied first, so the list has the width it will open with.
    if (!q->isVisible())
        q->layout()->setGeometry(q->rect());
    // The minimum width is the floor, so columns do not collapse if the layout has not yet given
    // the list its real width.
    const int listWidth = std::max(ui.lvTrans->width(), ui.lvTrans->minimumWidth());
    // On a list 800 wide, w(1.5) is 60 and w(2.75) is 110. A visible column gets at least 1, since
    // a width of 0 is how the id columns are hidden.
    auto w = [listWidth](double twentieths) { return std::max(1, int(std::lround(listWidth * twentieths / 20.0))); };
    const auto Num = ListColumn::Number, Dt = ListColumn::Date, T = ListColumn::Text;
    const Qt::Alignment centre = Qt::AlignHCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
    ListColumns columns;
    if (transType == TransType::Transfers) {
        // The order here is a contract with two other places: FillList adds its cells in the same
        // order, and SelectTransItem and DeleteTrans read the transaction id from cell 0. A column
        // added or moved must be changed in all of them.
        columns = {{"", "UTransID", 0},
                   {"Num", "#", w(2), Num, centre},
                   {"", "Account Code From", w(5), T, left},
                   {"", "Account Code To", w(5), T, left},
                   {"Date", "Date", w(3), Dt, right},
                   {"Curr", "Amount", w(3), Num, right}};
    } else if (transType == TransType::ExemptSales) {
        columns = {{"", "UTransID", 0},
                   {"Num", "#", w(1.5), Num, centre},
                   {"Desc", "Plan Description", w(8.5), T, left},
                   {"DateFrom", "Date From", w(3), Dt, centre},
                   {"DateTo", "Date To", w(3), Dt, centre},
                   {"Status", "Status", w(3), T, left}};
    } else {
        // The layout of the kinds with names has a second hidden column, the name id, which
        // SelectTransItem reads from cell 1 and which is passed on to the entry windows.
        columns = {{"", "UTransID", 0},
                   {"", "UNameID", 0},
                   {"Num", "#", w(1.5), Num, centre},
                   {"", "Name", w(6), T, left},
                   {"", "Name Type", w(2.25), T, left},
                   {"", "Type", w(3.5), T, left},
                   {"Date", "Date", w(2.75), Dt, right},
                   {"Curr", transType == TransType::Debts ? "End Balance" : "Amount", w(3), Num, right}};
    }
    modLvwAPI::SetColumns(ui.lvTrans, columns);
}

// Reads the rows that match the filters into the list. It builds the query from the type box and
// the two dates, then fills by one of three row shapes: with names, transfers, or plans. Errors
// are not caught here but go to the command that asked; nothing is written to the status line
// apart from clearing it.
frmTransList::Private::Listed frmTransList::Private::FillList(const QString& asOf, bool creditCardOnly, bool withTotal)
{
    TransListQuery::Filter filter;
    filter.kind = transType;
    filter.committeeID = committeeId;
    filter.asOf = asOf;
    filter.typeCode = GetFilterTypeCode();
    filter.from = GetFilterDate(true);
    filter.to = GetFilterDate(false);
    filter.creditCardOnly = creditCardOnly;

    Listed listed;
    ListModel* m = rows();
    if (!m)
        return listed;
    m->BeginFill();
    // Ends the fill on every way out: the early returns, the normal end, and an exception from the
    // query or a cell. The model is thus never left in the middle of a fill.
    struct EndFill {
        ListModel* m;
        ~EndFill() { m->EndFill(); }
    } endFill{m};

    TransListQuery query;
    if (!query.Build(filter))
        return listed;
    // A list the books refuse raises to the command's box, never a count of 0 found; the status
    // line goes until a list was read.
    ui.sbTrans->clearMessage();
    const tw::db::RecordsetPtr rs = modGlobal::Query(query.Sql(), query.Params());
    if (rs->eof())
        return listed;

    const QString comboText = ui.cboType->currentText();
    // A sum is made only for one chosen type, as it is labelled with that type's name; under "All
    // Types" there is none.
    const bool total = withTotal && !comboText.isEmpty() && comboText != kAllTypes;
    // Column positions are looked up once before the loop, not by name for every row.
    const int cId = rs->indexOf(QStringLiteral("utrans_id"));
    if (TransListQuery::HasNames(transType)) {
        const int cName = rs->indexOf(QStringLiteral("uname_id")), cIsOrg = rs->indexOf(QStringLiteral("is_org")),
                  cOrg = rs->indexOf(QStringLiteral("org_name")), cFirst = rs->indexOf(QStringLiteral("first_name")),
                  cMiddle = rs->indexOf(QStringLiteral("middle_name")), cLast = rs->indexOf(QStringLiteral("last_name")),
                  cSuffix = rs->indexOf(QStringLiteral("suffix_code")), cSuffixDesc = rs->indexOf(QStringLiteral("suffix_desc")),
                  cNameType = rs->indexOf(QStringLiteral("name_type_code")), cType = rs->indexOf(QStringLiteral("type_code")),
                  cDate = rs->indexOf(QStringLiteral("trans_date")), cAmount = rs->indexOf(QStringLiteral("amount"));
        for (; !rs->eof(); rs->moveNext()) {
            ++listed.count;
            // A null here marks a transaction without a name row. It is still listed and counted,
            // with a blank name.
            const Value isOrg = rs->field(cIsOrg).value();
            QString name;
            if (isOrg.isNull())
                name.clear();   // no name row
            else
                name = ListCells::Name(*rs, {cIsOrg, cOrg, cFirst, cMiddle, cLast, cSuffix, cSuffixDesc});
            const Currency amount = moneyOf(rs->field(cAmount).value());
            // The type cell comes from typeList and not from the query, so the type list has to be
            // loaded before any rows are. The running number is plain text made in reading order,
            // so it moves with its row when the list is sorted.
            m->AddRow({rs->field(cId).text(), rs->field(cName).text(), QString::number(listed.count), name,
                       rs->field(cNameType).text(), typeList.Extra(typeList.Index(rs->field(cType).text())),
                       ListCells::Date(rs->field(cDate).value()), moneyText(amount)});
            if (total)
                listed.total += amount;
        }
    } else if (transType == TransType::Transfers) {
        const int cFrom = rs->indexOf(QStringLiteral("account_from_code")), cTo = rs->indexOf(QStringLiteral("account_to_code")),
                  cDate = rs->indexOf(QStringLiteral("trans_date")), cAmount = rs->indexOf(QStringLiteral("amount"));
        for (; !rs->eof(); rs->moveNext()) {
            ++listed.count;
            const Value amount = rs->field(cAmount).value();
            m->AddRow({rs->field(cId).text(), QString::number(listed.count),
                       accountList.Extra(accountList.Index(rs->field(cFrom).text())),
                       accountList.Extra(accountList.Index(rs->field(cTo).text())), ListCells::Date(rs->field(cDate).value()),
                       // A transfer without an amount shows none.
                       amount.isNull() ? QString() : modControlFuns::FormatMoney(amount.text())});
            if (total)
                listed.total += moneyOf(amount);
        }
    } else {
        const int cDesc = rs->indexOf(QStringLiteral("plan_desc")), cStart = rs->indexOf(QStringLiteral("start_date")),
                  cEnd = rs->indexOf(QStringLiteral("end_date")), cSubmit = rs->indexOf(QStringLiteral("submit_date")),
                  cStatus = rs->indexOf(QStringLiteral("status"));
        for (; !rs->eof(); rs->moveNext()) {
            ++listed.count;
            // The decision outranks the submission: status A reads "Approved" and any other
            // non-null status "Denied", whatever the submit date. Only while the status is null
            // does the date count, giving "Submitted" when it is filled and "Not Submitted" when
            // it is empty.
            const Value status = rs->field(cStatus).value();
            QString word;
            if (status.isNull())
                word = rs->field(cSubmit).text().isEmpty() ? QStringLiteral("Not Submitted") : QStringLiteral("Submitted");
            else
                word = status.text() == u"A" ? QStringLiteral("Approved") : QStringLiteral("Denied");
            m->AddRow({rs->field(cId).text(), QString::number(listed.count), rs->field(cDesc).text(),
                       ListCells::Date(rs->field(cStart).value()), ListCells::Date(rs->field(cEnd).value()), word});
        }
    }
    return listed;
}

// Shows the full list and writes its count to the status line, with a total when one was made. The
// answer says whether there are rows, and the commands refresh their buttons on that.
bool frmTransList::Private::LoadTransList(const QString& asOf)
{
    const Listed listed = FillList(asOf, false, true);
    // No row is to be highlighted after a fill, so the user has to pick one before Edit or Delete
    // acts.
    modLvwAPI::SetListItemState(ui.lvTrans, -1);
    QString status = itemsFound(listed.count) + QStringLiteral("  ");
    // A total of zero or less is left out; such a list shows its count alone, as it does under
    // "All Types".
    if (listed.total > Currency())
        status += QStringLiteral("Total (") + ui.cboType->currentText() + QStringLiteral("): ") + moneyText(listed.total);
    ui.sbTrans->showMessage(status);
    return listed.count > 0;
}

bool frmTransList::Private::LoadInvalidPaymentList(const QString& asOf)
{
    Listed listed;
    if (transType == TransType::Expenditures) {
        // The same query as the full list, including the type and date filters, narrowed to credit
        // card payments. The button's count is made without those filters, so it can be higher
        // than the number of rows listed.
        listed = FillList(asOf, true, false);
    } else if (ListModel* m = rows()) {
        m->Clear();
    }
    modLvwAPI::SetListItemState(ui.lvTrans, -1);
    ui.sbTrans->showMessage(itemsFound(listed.count)
                            + (ui.cmdShowInvalid->isHidden() ? QString() : QStringLiteral(" [Invalid List Only]")));
    return transType != TransType::Expenditures || listed.count > 0;
}

// ---------------------------------------------------------------------------------------------
// commands

void frmTransList::Private::cmdDisplay_Click()
{
    // Set before reading, so that a later return from an entry window brings back the full list
    // and not the invalid one.
    showInvalid = false;
    if (LoadTransList(modControlFuns::Today()))
        RefreshButtonStates();
}

void frmTransList::Private::cmdShowInvalid_Click()
{
    showInvalid = true;
    if (LoadInvalidPaymentList(modControlFuns::Today()))
        RefreshButtonStates();
}

void frmTransList::Private::cmdAdd_Click()
{
    // One button serves two purposes. In view-only mode it opens the chosen row, as Edit is hidden
    // then; in the other modes it starts a new entry.
    if (!viewOnly()) {
        OpenTransEntryForm(true);
    } else if (selectedTransId >= 1) {
        // "&View" opens the transaction last taken from the list, highlighted or not.
        OpenTransEntryForm(false);
    } else {
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), kSelectFirst);
    }
}

void frmTransList::Private::cmdEdit_Click()
{
    // Unlike the view button, Edit asks for a row highlighted right now, so it does not open a
    // transaction picked before the list was read again.
    if (modLvwAPI::SelectedRow(ui.lvTrans) < 0)
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), kSelectFirst);
    else
        OpenTransEntryForm(false);
}

// Opens the entry window of the kind with the properties that window expects, then reads the list
// again, whatever was done there. Adding needs no selection; opening needs an id of 1 or more.
void frmTransList::Private::OpenTransEntryForm(bool isNew)
{
    const TransType::Kind* k = kind();
    if (!k || (!isNew && selectedTransId < 1))
        return;
    // Copied as qlonglong because QVariant has no constructor for long. The copies also stay the
    // same while the properties are put together.
    const qlonglong transId = selectedTransId, nameId = selectedNameId;
    tw::WindowProperties props;
    auto set = [&props](const char* name, const QVariant& v) { props.emplace_back(QString::fromLatin1(name), v); };
    switch (k->code) {
    case TransType::Receipts:
    case TransType::Expenditures:
    case TransType::Debts: {
        const char* typeProperty = k->code == TransType::Receipts       ? "ReceiptType"
                                   : k->code == TransType::Expenditures ? "ExpenditureType"
                                                                        : "DebtType";
        const char* idProperty = k->code == TransType::Receipts       ? "ReceiptID"
                                 : k->code == TransType::Expenditures ? "ExpenditureID"
                                                                      : "DebtID";
        // A new entry starts with the type the list is filtered by, or with none under "All
        // Types". An existing one is identified by its own id together with its name id.
        if (isNew) {
            set(typeProperty, typeCode);
        } else {
            set(idProperty, transId);
            set("NameID", nameId);
        }
        break;
    }
    case TransType::Transfers:
        // Also when adding: the window ignores it then.
        set("TransferID", transId);
        break;
    case TransType::GnS:
        if (!isNew) {
            set("GnSID", transId);
            set("NameID", nameId);
        }
        break;
    case TransType::ExemptSales:
        set("ExemptSaleID", transId);
        break;
    default:
        return;
    }
    // Adding is tested first; an existing row then opens view only or for editing, following the
    // list's own mode.
    const WindowMode mode = isNew ? WindowMode::Add : viewOnly() ? WindowMode::ViewOnly : WindowMode::Edit;
    set("Mode", int(mode));
    set("CommitteeID", qlonglong(committeeId));
    tw::windows().open(k->entryWindow, props, q);
    // A list closed while its entry window was open (the run ending under both) reads nothing.
    if (!q->IsLoaded())
        return;

    // The entry window answers nothing: the list is read again.
    try {
        if (showInvalid) {
            // The entry window may have corrected the last invalid payment, so the count is made
            // again first. With two invalid and one corrected, the invalid list returns with one
            // row; when none is left, showInvalid is dropped and the full list is read below.
            SetupShowInvalidButton();
            if (showInvalid) {
                LoadInvalidPaymentList(modControlFuns::Today());
                return;
            }
        }
        LoadTransList(modControlFuns::Today());
    } catch (...) {
        modGlobal::ShowError(kListError, kProc + QStringLiteral("OpenTransEntryForm"));
    }
}

// Deletes the highlighted row and brings everything that depended on it up to date, in one
// transaction. The order is: check for references, read links and dates, delete, recompute the
// linked debt and event, mark the reports. True means that the delete was committed, even if the
// list could not be read afterwards.
bool frmTransList::Private::DeleteTrans()
{
    const TransType::Kind* k = kind();
    if (!k)
        return false;
    const int row = modLvwAPI::SelectedRow(ui.lvTrans);
    if (row < 0) {
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(),
                                QStringLiteral("A ") + k->noun + QStringLiteral(" must be selected first."));
        return false;
    }
    const long id = rows()->Cell(row, 0).trimmed().toLong();
    const Value key(id);
    try {
        // The delete, the item rows of a receipt, the linked amounts and the report marks are kept
        // together or not at all.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        if (TransReferences::IsReferenced(k->code, id)) {
            // Given up before the box opens, so that no transaction stays open while the user
            // reads the message.
            tx.rollback();
            TransReferences::ShowDeleteCancelled(q, k->noun);
            return false;
        }
        tw::db::RecordsetPtr rs;

        // What the row links to, and the dates whose reports hold it.
        const bool payment = k->code == TransType::Receipts || k->code == TransType::Expenditures;
        const bool period = k->code == TransType::GnS || k->code == TransType::ExemptSales;
        // Links and dates have to be read now, because the row that holds them is gone once the
        // recomputing begins. Only columns that the kind has may be named, or the query would
        // fail.
        QString columns = k->dateColumn;
        if (payment)
            columns += QStringLiteral(", debt_link");
        if (k->code == TransType::Receipts)
            columns += QStringLiteral(", gns_link");
        if (period)
            columns += QStringLiteral(", end_date");
        // Table and column names cannot be bound as parameters, so they are joined in from the
        // kind's own entry; the id is bound.
        rs = modGlobal::Query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + k->table
                                  + QStringLiteral(" WHERE unique_id = ?"),
                              {key});
        long debtLink = 0, gnsLink = 0;
        std::vector<QDateTime> dates;
        if (!rs->eof()) {
            if (payment)
                debtLink = long(rs->field(QStringLiteral("debt_link")).toLong());
            if (k->code == TransType::Receipts)
                gnsLink = long(rs->field(QStringLiteral("gns_link")).toLong());
            // An event or a plan runs over a period, so the reports at its start and at its end
            // are both marked. Null dates are passed over; with no date at all, no report is
            // marked.
            for (const QString& c : period ? QStringList{k->dateColumn, QStringLiteral("end_date")} : QStringList{k->dateColumn})
                if (const auto date = rs->field(c).toDate())
                    dates.push_back(*date);
        }

        // A receipt's share of event items goes with it, so the event is recomputed without it.
        if (k->code == TransType::Receipts)
            modGlobal::Query(QStringLiteral("DELETE FROM receipts_gns_items WHERE receipt_id = ?"), {key});
        // Comes before the recomputing below, which has to see the books without this row.
        modGlobal::Query(QStringLiteral("DELETE FROM ") + k->table + QStringLiteral(" WHERE unique_id = ?"), {key});
        // A debt that has ended keeps its amounts; only a recompute that failed stops the delete.
        if (debtLink > 0
            && modDBCalulate::RecomputeLinkedDebtAmounts(committeeId, debtLink,
                                                         k->code == TransType::Receipts ? QStringLiteral("REC")
                                                                                        : QStringLiteral("EXP"),
                                                         modControlFuns::Today())
                   == modDBCalulate::DebtRecompute::Failed)
            failed(QStringLiteral("The linked debt could not be recomputed."));
        if (gnsLink > 0 && !modDBCalulate::UpdateLinkedGnSAmount(committeeId, gnsLink))
            failed(QStringLiteral("The linked goods and services event could not be recomputed."));
        // The reports whose period holds the transaction no longer match the books.
        for (const QDateTime& date : dates)
            if (!modDBCalulate::UpdateAffectedReport(committeeId, date, false))
                failed(QStringLiteral("The reports holding the transaction could not be marked."));
        // Reached only when every step has succeeded; a step that answers false has left through
        // failed() before this.
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(kDeleteError, kProc + QStringLiteral("DeleteTrans"));
        return false;
    }
    // A try of its own, because the delete is already committed: trouble here is reported as a
    // list that could not be read, not as a failed delete.
    try {
        LoadTransList(modControlFuns::Today());
    } catch (...) {
        modGlobal::ShowError(kListError, kProc + QStringLiteral("DeleteTrans"));
    }
    return true;
}

// Brings the stored amount of each current event of the committee into line with the sum of its
// current receipts. Errors are shown and end the update, but loading goes on with the amounts as
// stored.
void frmTransList::Private::UpdateGnSSums(const QString& asOf)
{
    // A view-only list writes nothing.
    if (viewOnly())
        return;
    try {
        const QDate day = asOfDay(asOf);
        // The query numbers its parameters because both dates occur twice: ?1 is the committee, ?2
        // the next day and ?3 the as-of day. The same order must be kept in the value list.
        const Value nextDay(tw::datetext::make(day.addDays(1))), thisDay(tw::datetext::make(day));
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // Each current event of the committee against the sum of its current receipts; sums that
        // cannot be read say so, and nothing is written.
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT G.unique_id, G.Amount, "
                                            "(SELECT sum(R.amount) FROM receipts R WHERE R.gns_link = G.unique_id "
                                            "AND R.date_effective < ?2 AND (R.date_expire IS NULL OR R.date_expire > ?3)) "
                                            "AS receipts_sum FROM gns G WHERE G.committee_id = ?1 "
                                            "AND G.date_effective < ?2 AND (G.date_expire IS NULL OR G.date_expire > ?3)"),
                             {Value(committeeId), nextDay, thisDay});
        for (; !rs->eof(); rs->moveNext()) {
            // The sum in whole cents, as the money format shows it; 0 when there is none.
            const Value sum = rs->field(QStringLiteral("receipts_sum")).value();
            // The sum goes through the money text and back so that it is compared in whole cents.
            // Receipts of 40.00 and 60.50 give 100.50: a stored 100.50 is left alone, a stored
            // 100.00 is overwritten. An event without receipts counts as 0.
            const QString shown = sum.isNull() ? QString() : moneyText(moneyOf(sum));
            const Currency amount = shown.isEmpty() ? Currency() : Currency::parse(shown).value_or(Currency());
            const Value stored = rs->field(QStringLiteral("Amount")).value();
            // Rows that already agree are not written. A null amount is always replaced, even when
            // the sum is 0.
            if (!stored.isNull() && stored.toCurrency() == amount)
                continue;
            modGlobal::Query(QStringLiteral("UPDATE gns SET Amount = ? WHERE unique_id = ?"),
                             {Value(amount), rs->field(QStringLiteral("unique_id")).value()});
        }
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services sum amounts."),
                             kProc + QStringLiteral("UpdateGnSSums"));
    }
}

// ---------------------------------------------------------------------------------------------
// exempt sales plans: preview and submission

void frmTransList::Private::NewPlanReport()
{
    // The earlier report is released before the new one is created, so there is at most one. It is
    // a member because the viewer works on it through a plain pointer after this method has ended.
    planReport.reset();
    planReport = ReportFacade::Create();
    if (!planReport)
        tw::raiseObjectNotSet(QStringLiteral("frmTransList"));
    const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
    planReport->setOrgName(committee.CommitteeName());
    planReport->setOrgID(committee.ID());
    planReport->setReportFilePath(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2007/"));
    planReport->setReportType(kPlanReportType);
    planReport->setFormType(kPlanFormType);
    planReport->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
    // Ties the form to the chosen plan. It is taken from the last selection, so both plan buttons
    // are enabled only while an id of 1 or more is chosen.
    planReport->setExemptSaleID(selectedTransId);
}

// Has the plan form made; false, after telling why (with the normal pointer), when the engine made none.
bool frmTransList::Private::PlanReportMade(std::optional<tw::ui::WaitCursor>& busy)
{
    // The engine can fail in two ways, and both are checked: it answers a message, or it stays
    // silent but leaves no report object.
    const QString message = planReport->CreateReport();
    if (!message.isEmpty()) {
        busy.reset();
        modGlobal::ShowMessage(message + QStringLiteral("\r\nNo report could be viewed."), QStringLiteral("View ExemptSalePreview"));
        return false;
    }
    if (!planReport->ReportObject()) {
        busy.reset();
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("No report created."));
        return false;
    }
    return true;
}

void frmTransList::Private::cmdExemptSalePreview_Click()
{
    // Held in an optional so the wait pointer can be ended early, before any window or box opens,
    // and not only at the end of the scope.
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    try {
        NewPlanReport();
        if (!PlanReportMade(busy))
            return;
        std::unique_ptr<QObject> viewer = tw::windows().create(kViewer, {}, q);
        busy.reset();
        // Load is called only if the viewer has it, whereas ShowReport below is required:
        // invokeMethod answers false when it cannot be called, and that is raised as an error.
        if (viewer->metaObject()->indexOfMethod("Load()") >= 0)
            QMetaObject::invokeMethod(viewer.get(), "Load");
        // The viewer gets a plain pointer and planReport keeps the ownership. The viewer itself
        // belongs to this block and is destroyed once the modal display returns.
        tw::WindowRegistry::setProperties(*viewer, {{QStringLiteral("ReportSource"), QVariant::fromValue(planReport.get())}});
        // Upright, as the plan form is laid out.
        if (!QMetaObject::invokeMethod(viewer.get(), "ShowReport", Q_ARG(bool, true)))
            tw::raiseError(438, QStringLiteral("frmTransList"), QStringLiteral("The preview window cannot show the report."));
        ShellWindows::ShowModal(*viewer);
    } catch (...) {
        busy.reset();
        modErrorMgmt::ShowErrorReport(QStringLiteral("ExemptSalePreview"), QString());
    }
}

// Makes the plan form, prints it, and only then records today as the submit date. The list is read
// again at the end whatever happened, so its status column shows what the books hold.
void frmTransList::Private::cmdExemptSaleSubmit_Click()
{
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    try {
        NewPlanReport();
        // A plan whose form was not made is neither printed nor stamped.
        if (PlanReportMade(busy)) {
            busy.reset();
            planReport->setReportOrientation(kPortrait);
            const long code = planReport->PrintReport();
            if (code == PrintAnswer::Printed) {
                busy.emplace();
                bool stamped = false;
                // Caught separately because the paper is already printed and cannot be taken back.
                // The user is told exactly that, and the mailing instructions are held back.
                try {
                    // The date written here is what turns the plan's status from "Not Submitted"
                    // to "Submitted" in the list, as long as no decision has been recorded.
                    modGlobal::Query(QStringLiteral("UPDATE exempt_sales SET submit_date = ? WHERE unique_id = ?"),
                                     {Value(tw::datetext::make(tw::clock().today())), Value(selectedTransId)});
                    stamped = true;
                } catch (...) {
                    busy.reset();
                    modGlobal::ShowError(QStringLiteral("The plan was printed, but its submit date could not be recorded."),
                                         kProc + QStringLiteral("cmdExemptSaleSubmit"));
                }
                busy.reset();
                if (stamped) {
                    QString text = QStringLiteral("You MUST mail the signed Exempt Sales Plan page(s) to:        \r\n\r\n");
                    for (const QString& line : kPlanMailingAddress)
                        text += u'\t' + line + QStringLiteral("\r\n");
                    modErrorMgmt::ShowInfo(QStringLiteral("Email Instructions"), text + QStringLiteral("\r\n"));
                }
            } else if (code != PrintAnswer::Cancelled) {
                // 5: the printing was stopped; there is nothing to say.
                tw::ui::messages().show(q, Icon::Information, Buttons::Ok, QStringLiteral("Submit Report"),
                                        QStringLiteral("A problem occurred printing the report."));
            }
        }
    } catch (...) {
        busy.reset();
        modErrorMgmt::ShowErrorReport(QStringLiteral("ExemptSaleSubmit"), QString());
    }
    // Covers the ways through the block above that have not yet ended the wait pointer; a second
    // reset does nothing.
    busy.reset();
    showInvalid = false;
    try {
        if (LoadTransList(modControlFuns::Today()))
            RefreshButtonStates();
    } catch (...) {
        modGlobal::ShowError(kListError, kProc + QStringLiteral("cmdExemptSaleSubmit"));
    }
}
