#include "frmCommittee.h"

#include "AccessibleNames.h"
#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "MessageService.h"
#include "ModalHold.h"
#include "ProgramPaths.h"
#include "CompactDatabaseCommand.h"
#include "DataWindow.h"
#include "DialogRunner.h"
#include "TransType.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "CurrentCommittee.h"
#include "WindowRegistry.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "modWinConstants.h"
#include "tw_version.h"
#include "ui_frmCommittee.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

using modGlobal::gCommitteeInfo;
using tw::ui::Answer;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {
QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }
constexpr int kTwipsPerPixel = 15;

// Windows of the subsystems that are not part of this build yet: their commands stay disabled
// until they are (the menu rules then apply on top).
constexpr bool kTransactionListsBuilt = true;
constexpr bool kElectionListBuilt = true;
constexpr bool kReportListBuilt = true;
constexpr bool kSubmitBuilt = true;
constexpr bool kFormsWindowBuilt = true;
constexpr bool kDataListsBuilt = true;
}

frmCommittee::frmCommittee(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmCommittee>())
{
    AccessibleNames::Install();   // its status bar is heard with what it says
    ModalHold::Install();         // its menus hold while a modal window is open
    ui->setupUi(this);
    AccessibleNames::NameListsByTheirLabels(this);
    // Items that are hidden from the start and never shown.
    for (QAction* a : {ui->mnuFileSaveAs, ui->mnuFileSeparator1, ui->mnuOrgSeparator1, ui->mnuReportSeparator1,
                       ui->mnuReportForms})
        a->setVisible(false);
    ui->mnuOrgFund->menuAction()->setVisible(false);
    ui->mnuOrgFund->setEnabled(false);
    // Until the menu rules have seen a committee; some windows are not part of this build yet.
    for (QAction* a : {ui->mnuInfoReceipts, ui->mnuInfoExpenditures, ui->mnuInfoDebts, ui->mnuInfoGoods,
                       ui->mnuInfoTransfers, ui->mnuInfoSales, ui->mnuElectionSetup, ui->mnuReportView,
                       ui->mnuReportSubmit, ui->mnuReportDataList, ui->mnuReportForms})
        a->setEnabled(false);
    ConnectMenus();
}

frmCommittee::~frmCommittee() = default;

void frmCommittee::ConnectMenus()
{
    auto on = [this](QAction* a, auto fn) { connect(a, &QAction::triggered, this, fn); };
    on(ui->mnuFileSaveAs, [this] { ShowNotYetComplete(); });
    on(ui->mnuFileCompact, [this] { CompactDatabase(); });
    on(ui->mnuFileExit, [this] { close(); });
    on(ui->mnuOrgCommNew, [this] { OpenCommitteeWindow(WindowMode::Add); });
    on(ui->mnuOrgCommChange, [this] { mnuOrgCommChange_Click(); });
    on(ui->mnuOrgCommBrowse, [this] { OpenCommitteeWindow(WindowMode::ViewOnly); });
    on(ui->mnuOrgCommClose, [this] { CloseCommittee(); });
    on(ui->mnuOrgFundClose, [this] { CloseFund(); });
    on(ui->mnuInfoReceipts, [this] { OpenTransListWindow(TransType::Receipts); });
    on(ui->mnuInfoExpenditures, [this] { OpenTransListWindow(TransType::Expenditures); });
    on(ui->mnuInfoDebts, [this] { OpenTransListWindow(TransType::Debts); });
    on(ui->mnuInfoTransfers, [this] { OpenTransListWindow(TransType::Transfers); });
    on(ui->mnuInfoGoods, [this] { OpenTransListWindow(TransType::GnS); });
    on(ui->mnuInfoSales, [this] { OpenTransListWindow(TransType::ExemptSales); });
    on(ui->mnuInfoNameList, [this] { OpenNameListWindow(WindowMode::Add, false); });
    on(ui->mnuElectionSetup, [this] { OpenElectionSetupWindow(2); });
    on(ui->mnuReportForms, [this] { OpenFormsWindow(QString()); });
    on(ui->mnuReportView, [this] { OpenViewReportWindow(2); });
    on(ui->mnuReportSubmit, [this] { OpenSubmitWindow(); });
    on(ui->mnuReportDataList, [this] { OpenFormsWindow(QStringLiteral("DataList")); });
    on(ui->mnuHelpFile, [this] { OpenHelpFile(); });
    on(ui->mnuHelpAbout, [this] { OpenAboutWindow(); });
    connect(ui->cmdCommitteeSetup, &QPushButton::clicked, this, [this] { cmdCommitteeSetup_Click(); });
    connect(ui->cboCommittee, &QComboBox::currentIndexChanged, this, [this](int) { SelectCommittee(true); });
    connect(ui->lvReports->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { mbSortReports = modLvwAPI::SortListViewByColumn(ui->lvReports, c, mbSortReports); });
    connect(ui->cmdTWKCancel, &QPushButton::clicked, this, [this] { RefreshCommitteeList(-1); });
    connect(ui->cmdTWKRefresh, &QPushButton::clicked, this, [this] {
        FinishConversion();
        RefreshCommitteeList(-1);
    });
}

void frmCommittee::Load()
{
    try {
        loaded_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
        }
        if (!modGlobal::gComment)
            modGlobal::gComment = std::make_shared<clsComment>();
        SetReportListColumns();
        GetLatestDBVersion();
        RefreshCommitteeList(-1);
        justLoaded_ = true;
        setMinimumSize(size());
        ui->mnuOrgCommClose->setText(QStringLiteral("&Delete"));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error loading the main window."), QStringLiteral("frmCommittee.Form_Load"));
    }
}

bool frmCommittee::GetandPopulateCommitteeList()
{
    try {
        // A list that cannot be read says so: the chooser is then no book without committees.
        const tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("select CI.unique_id, CI.tav_id, CI.comm_name, "
                                                                        "CI.old_stavid, CI.Comm_type_code, CI.pac_type_code, "
                                                                        "CI.comm_level_code, CI.comm_level_name_code "
                                                                        "from comm_info CI "
                                                                        "Where CI.date_deleted Is Null "
                                                                        "order by CI.comm_name "));
        QComboBox* cbo = ui->cboCommittee;
        const QSignalBlocker block(cbo);
        cbo->clear();
        cbo->setCurrentIndex(-1);
        while (!rs->eof()) {
            QString name = rs->field("Comm_name").text();
            if (rs->field("Comm_name").isNull())
                name = QStringLiteral("(unknown committee name) id: ") + rs->field("Tav_ID").text();
            cbo->addItem(name, QVariant::fromValue<long>(long(rs->field("unique_id").toLong())));
            cbo->setCurrentIndex(-1);
            rs->moveNext();
        }
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving committee list."),
                             QStringLiteral("frmCommittee.GetandPopulateCommitteeList"));
        return false;
    }
}

void frmCommittee::RefreshCommitteeList(long selectID)
{
    GetandPopulateCommitteeList();
    QComboBox* cbo = ui->cboCommittee;
    // Each change of the selection runs the chooser's handler (with the data checks), as a user's choice.
    const unsigned before = selections_;
    if (cbo->count() == 1)
        cbo->setCurrentIndex(0);
    else if (cbo->count() >= 2)
        cbo->setCurrentIndex(-1);
    if (selectID > 0)
        cbo->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(cbo, selectID)));
    // A choice just made has read the committee, its report list and its menus, and a second read
    // would only repeat it (a long report list twice over); a chooser left as it was is read here.
    if (selections_ == before)
        SelectCommittee(false);
}

void frmCommittee::SelectCommittee(bool runChecks)
{
    if (selecting_ && !runChecks)
        return;
    const bool outer = !selecting_;
    selecting_ = true;
    ++selections_;
    QString problem;
    MenuRules rules;
    QComboBox* cbo = ui->cboCommittee;
    bool chosen = cbo->currentIndex() >= 0;
    bool unreadable = false;   // chosen, and its facts could not be read
    auto showOldId = [this] {
        const bool hasOld = !ui->txtOldID->text().trimmed().isEmpty();
        ui->lblCommittee_2->setVisible(hasOld);
        ui->txtOldID->setVisible(hasOld);
    };
    // No committee is current until its facts are read: a committee that cannot be read is not
    // chosen, so no window opens on the empty facts of a load that failed.
    auto noneCurrent = [&] {
        chosen = false;
        const QSignalBlocker quiet(cbo);
        cbo->setCurrentIndex(-1);
        if (gCommitteeInfo)
            gCommitteeInfo->Clear();
        CurrentCommittee::Set(-1, QString());
        ui->txtIDNumber->clear();
        ui->lblCommittee_2->setVisible(false);
        ui->txtOldID->setVisible(false);
    };
    try {
        if (!chosen) {
            noneCurrent();
        } else {
            if (gCommitteeInfo)
                gCommitteeInfo->Clear();
            else
                gCommitteeInfo = std::make_shared<clsCommitteeInfo>();
            const long id = long(cbo->currentData().toLongLong());
            // Nothing of the committee chosen before stays, also when this one cannot be read.
            ui->txtIDNumber->clear();
            ui->txtOldID->clear();
            gCommitteeInfo->setID(id);
            bool loaded = false;
            try {
                loaded = gCommitteeInfo->GetCommitteeInfo();
                // The counts the menus go by are read with the facts: a book that fails while they
                // are read leaves no committee chosen, as a failure of the facts does.
                if (loaded)
                    rules = RulesFor(gCommitteeInfo.get());
            } catch (...) {
                unreadable = true;
                noneCurrent();
                throw;
            }
            if (!loaded) {
                // Gone from the books since the chooser was filled: there is nothing to choose.
                unreadable = true;
                noneCurrent();
            } else {
                // Its facts are loaded before anybody hears of the new committee.
                CurrentCommittee::Set(id, gCommitteeInfo->Tav_ID());
                ui->txtIDNumber->setText(gCommitteeInfo->Tav_ID());
                ui->txtOldID->setText(gCommitteeInfo->Old_Tav_ID());
                showOldId();
                if (runChecks)
                    modMisc::RunDataValidityChecks(id, false, problem, QString());
            }
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error selecting the committee."), QStringLiteral("frmCommittee.SelectCommittee"));
    }
    // The report list, the menus and the caption follow the chooser; of a committee that could not
    // be read nothing stays, nor of the one before it.
    try {
        if (chosen || unreadable) {
            showOldId();
            const QString t = gCommitteeInfo ? gCommitteeInfo->CommTypeCode().trimmed().toUpper() : QString();
            mIsEntity = t == u"IXE" || t == u"527";
            ApplyEntityMenus();
        }
        GetandPopulateReportList();
        EnableMenus(rules);
        ui->lblCommittee_0->setText(modMisc::EntityLabel(QStringLiteral("Org")) + QStringLiteral(" Name"));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error selecting the committee."), QStringLiteral("frmCommittee.SelectCommittee"));
    }
    if (outer)
        selecting_ = false;
    // Names with an invalid type: the name list opens at once for corrections.
    if (problem == u"N")
        OpenNameListWindow(WindowMode::Add, true);
}

void frmCommittee::onActivated()
{
    // Once it has closed, the books are let go: nothing is read again.
    if (!loaded_ || selecting_ || converting_ || closing_)
        return;
    SelectCommittee(false);
}

// ---- report list ----

void frmCommittee::SetReportListColumns()
{
    const int w = qMax(ui->lvReports->width(), width() - 24) * kTwipsPerPixel;   // W, in twips
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    const auto D = ListColumn::Date, N = ListColumn::Number, T = ListColumn::Text;
    struct Col { const char* caption; const char* key; int twips; Qt::Alignment align; ListColumn::Kind kind; };
    const Col cols[] = {
        {"UTransID", "", 0, L, T},
        {"IsOld", "", 0, L, T},
        {"#", "Num", 500, C, N},
        {"Year", "Yr", 0, C, N},
        {"Report", "", w * 6 / 20, L, T},
        {"Level", "", w * 4 / 20, L, T},
        {"Start Date", "SDt", 1200, R, D},
        {"End Date", "EDt", 1200, R, D},
        {"Due Date", "DDt", 1200, R, D},
        {"Filing Method", "", w * 6 / 20, L, T},
        {"Submit Date", "FDt", 1200, R, D},
        {"Audit Date", "ADt", 0, L, D},
        {"Orig Submit Date", "ODt", 0, L, D},
        {"Type", "", 0, L, T},
        {"SubmitCode", "", 0, L, T},
        {"IsAmend", "", 0, L, T},
    };
    ListColumns columns;
    for (const Col& c : cols)
        columns.push_back({QString::fromLatin1(c.key), QString::fromLatin1(c.caption), c.twips / kTwipsPerPixel, c.kind, c.align});
    modLvwAPI::SetColumns(ui->lvReports, columns);
}

bool frmCommittee::GetandPopulateReportList()
{
    ListModel* lv = ListModel::Of(ui->lvReports);
    if (!lv)
        return false;
    lv->Clear();
    if (CurrentCommittee::ID() < 1)
        return false;
    tw::db::RecordsetPtr rs;
    // The rows read before an error stay in the list.
    auto showRows = [&] {
        lv->EndFill();
        modLvwAPI::SetListItemState(ui->lvReports, -1);
    };
    try {
        // A list that cannot be read says so: empty, it would read as a committee without reports.
        rs = modGlobal::Query(QStringLiteral("select unique_id, report_year, sub_type_code, sub_type_desc, "
                                             "amendment_sequence, "
                                             "start_date, end_Date, due_date, filing_method_code, filing_method_desc, "
                                             "submit_date, last_audit_date, schedule_desc, is_old_report "
                                             "from comm_report_new "
                                             "where committee_id = ? "
                                             "order by report_year desc, start_date desc, sub_type_desc, "
                                             "amendment_sequence desc "),
                              {tw::Value(CurrentCommittee::ID())});
        if (rs->eof())
            return false;
        lv->BeginFill();   // rows keep the query's order while they are added
        long n = 0;
        auto date = [&](const char* col) { return modControlFuns::FormatDateText(rs->field(QString::fromLatin1(col)).text()); };
        while (!rs->eof()) {
            const QString year = rs->field("report_year").text();
            QString name = (year + u' ' + rs->field("sub_type_desc").text()).trimmed();
            const tw::Value amend = rs->field("amendment_sequence").value();
            if (!amend.isNull() && amend.toLong() > 0)
                name = (name + QStringLiteral(" Amend #") + amend.text()).trimmed();
            lv->AddRow({rs->field("unique_id").text(),
                        rs->field("is_old_report").toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(++n),
                        year,
                        name,
                        rs->field("schedule_desc").text(),
                        date("start_date"),
                        date("end_Date"),
                        date("due_date"),
                        rs->field("filing_method_desc").text(),
                        date("submit_date"),
                        date("last_audit_date"),
                        QString(),
                        rs->field("sub_type_code").text(),
                        rs->field("filing_method_code").text(),
                        rs->field("amendment_sequence").text()});
            rs->moveNext();
        }
        showRows();
        return true;
    } catch (...) {
        showRows();
        modGlobal::ShowError(QStringLiteral("Error retrieving report list."),
                             QStringLiteral("frmCommittee.GetandPopulateReportList"));
        return false;
    }
}

// ---- menus ----

void frmCommittee::ApplyEntityMenus()
{
    const bool show = !mIsEntity;
    for (QAction* a : {ui->mnuInfoDebts, ui->mnuInfoGoods, ui->mnuInfoSeparator2, ui->mnuInfoTransfers,
                       ui->mnuInfoSeparator3, ui->mnuInfoSales, ui->mnuInfoSeparator4, ui->mnuElectionSetup,
                       ui->mnuReportSeparator2})
        a->setVisible(show);
}

void frmCommittee::SetNoCommitteeMenus()
{
    ui->mnuInfo->setEnabled(false);
    ui->mnuInfo->menuAction()->setEnabled(false);
    ui->mnuReport->setEnabled(false);
    ui->mnuReport->menuAction()->setEnabled(false);
    for (QAction* a : {ui->mnuElectionSetup, ui->mnuOrgCommChange, ui->mnuOrgCommBrowse, ui->mnuOrgCommClose,
                       ui->mnuOrgFundChange, ui->mnuOrgFundBrowse, ui->mnuOrgFundClose})
        a->setEnabled(false);
    ui->sbCommittee->showMessage(QStringLiteral("No Committee Selected."));
}

frmCommittee::MenuRules frmCommittee::RulesFor(const clsCommitteeInfo* ci)
{
    MenuRules r;
    if (!ci || ci->ID() < 1)
        return r;
    r.committeeChosen = true;
    r.changeBrowseDelete = ci->OrgTypeCode().trimmed().toUpper() == u"C";
    const QString type = ci->CommTypeCode().trimmed().toUpper();
    r.entityHidden = type == u"IXE" || type == u"527";
    r.expenditures = true;
    if (ci->LevelCode().trimmed().toUpper() == u"F") {
        r.receipts = ci->IsParentEntityPAC();
    } else {
        r.receipts = r.debts = r.goods = true;
        if (ci->Accounts_Count() > 1) {
            r.transfers = true;
        } else if (ci->Transfers_Count() > 0) {
            r.transfers = true;
            r.transfersViewOnly = true;
        }
    }
    r.exemptSales = type == u"PTY" && ci->PartyGroupTypeCode().trimmed().toUpper() == u"EXE";
    return r;
}

void frmCommittee::EnableMenus(const MenuRules& r)
{
    ui->mnuOrgFund->setEnabled(false);
    ui->mnuOrgFund->menuAction()->setEnabled(false);
    if (CurrentCommittee::ID() == -1 || !gCommitteeInfo) {
        SetNoCommitteeMenus();
        return;
    }
    ui->sbCommittee->clearMessage();
    // Rule 1
    ui->mnuInfo->setEnabled(true);
    ui->mnuInfo->menuAction()->setEnabled(true);
    ui->mnuReport->setEnabled(true);
    ui->mnuReport->menuAction()->setEnabled(true);
    ui->mnuElectionSetup->setEnabled(kElectionListBuilt);
    // Rule 2
    for (QAction* a : {ui->mnuOrgCommChange, ui->mnuOrgCommBrowse, ui->mnuOrgCommClose})
        a->setEnabled(r.changeBrowseDelete);
    if (r.changeBrowseDelete)
        for (QAction* a : {ui->mnuOrgFundChange, ui->mnuOrgFundBrowse, ui->mnuOrgFundClose})
            a->setEnabled(false);
    // Rules 4 to 6, on the commands whose windows exist
    const bool lists = kTransactionListsBuilt;
    ui->mnuInfoReceipts->setEnabled(lists && r.receipts);
    ui->mnuInfoExpenditures->setEnabled(lists && r.expenditures);
    ui->mnuInfoDebts->setEnabled(lists && r.debts);
    ui->mnuInfoGoods->setEnabled(lists && r.goods);
    ui->mnuInfoTransfers->setEnabled(lists && r.transfers);
    if (r.transfers)
        mTransfersViewOnly = r.transfersViewOnly;
    ui->mnuInfoSales->setEnabled(lists && r.exemptSales);
    ui->mnuReportView->setEnabled(kReportListBuilt);
    ui->mnuReportSubmit->setEnabled(kSubmitBuilt);
    ui->mnuReportDataList->setEnabled(kDataListsBuilt);
    ui->mnuReportForms->setEnabled(kFormsWindowBuilt);
}

void frmCommittee::GetEffectiveChangeDate()
{
    tw::windows().open(
        QStringLiteral("frmMiscEntry"),
        {{QStringLiteral("windowTitle"), QStringLiteral("Effective Change Date")},
         {QStringLiteral("Description"), QStringLiteral("Provide the date that the changes you are about to make to the "
                                                        "committee's information become effective.")},
         {QStringLiteral("EntryLabel"), QStringLiteral("Date Effective")},
         {QStringLiteral("EntryLength"), 0},
         {QStringLiteral("EntryRequired"), false},
         {QStringLiteral("EntryType"), 7},
         {QStringLiteral("EntryValue"), modControlFuns::Today()},
         {QStringLiteral("Mode"), int(WindowMode::Add)}},
        this,
        {{QStringLiteral("FormComplete"),
          [this](const QVariantList& a) { mEffectiveChangeDate = modControlFuns::FormatDateText(a.value(0).toString()); }},
         {QStringLiteral("FormCancel"), [this](const QVariantList&) { mEffectiveChangeDate.clear(); }}});
}

void frmCommittee::mnuOrgCommChange_Click()
{
    try {
        GetEffectiveChangeDate();
        if (!mEffectiveChangeDate.isEmpty())
            OpenCommitteeWindow(WindowMode::Edit);
        else
            tw::ui::messages().show(this, Icon::None, Buttons::Ok, appTitle(),
                                    QStringLiteral("Cannot open committee for editing without an effective change date."));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open committee window for existing committee."),
                             QStringLiteral("frmCommittee.mnuOrgCommChange_Click"));
    }
}

void frmCommittee::cmdCommitteeSetup_Click()
{
    mEffectiveChangeDate.clear();
    if (CurrentCommittee::ID() == -1)
        OpenCommitteeWindow(WindowMode::Add);
    else
        mnuOrgCommChange_Click();
}

void frmCommittee::OpenCommitteeWindow(WindowMode mode)
{
    if (mode != WindowMode::Add && CurrentCommittee::ID() < 1)
        return;
    try {
        tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)}, {QStringLiteral("OrgType"), QStringLiteral("C")}};
        if (mode != WindowMode::Add)
            props.emplace_back(QStringLiteral("OrgID"), qlonglong(CurrentCommittee::ID()));
        props.emplace_back(QStringLiteral("EffectiveChangeDate"), mEffectiveChangeDate);
        tw::windows().open(QStringLiteral("frmCommitteeInfo"), props, this,
                           {{QStringLiteral("FormComplete"),
                             [this](const QVariantList&) { RefreshCommitteeList(CurrentCommittee::ID()); }}});
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open committee window for ")
                                 + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" committee."),
                             QStringLiteral("frmCommittee.OpenCommitteeWindow"));
    }
    onActivated();
}

void frmCommittee::CloseCommittee()
{
    CloseCommitteeOrFund(QStringLiteral("You have selected to delete the following committee:"),
                         QStringLiteral("frmCommittee.CloseCommittee"));
}

void frmCommittee::CloseFund()
{
    CloseCommitteeOrFund(QStringLiteral("You have selected to close the following fund:"),
                         QStringLiteral("frmCommittee.CloseFund"));
}

void frmCommittee::CloseCommitteeOrFund(const QString& wording, const QString& procedure)
{
    const QString name = ui->cboCommittee->currentText();
    try {
        const Answer a = tw::ui::messages().show(this, Icon::None, Buttons::YesNo, QStringLiteral("Committee Delete Verify"),
                                                 wording + QStringLiteral("\r\n\r\n\t") + name
                                                     + QStringLiteral("\r\n\r\nDo you wish to do so?"));
        if (a != Answer::Yes)
            return;
        // Closed, not removed: the committee's books stay in the file. A statement that fails
        // raises, so the treasurer is told.
        modGlobal::Query(QStringLiteral("update comm_info set date_deleted = ")
                             + modCommitteeSQL::SqlValue(modControlFuns::Today())
                             + QStringLiteral(" where unique_id = ?"),
                         {tw::Value(CurrentCommittee::ID())});
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to delete committee '") + name + QStringLiteral("'."), procedure);
        // The chooser shows the books as they are.
        RefreshCommitteeList(CurrentCommittee::ID());
        return;
    }
    RefreshCommitteeList(-1);
}

void frmCommittee::OpenTransListWindow(long kind)
{
    if (!TransType::Of(kind))
        return;
    try {
        const WindowMode mode = kind == TransType::Transfers && mTransfersViewOnly ? WindowMode::ViewOnly : WindowMode::Edit;
        const tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)},
                                         {QStringLiteral("TransType"), qlonglong(kind)},
                                         {QStringLiteral("CommitteeID"), qlonglong(CurrentCommittee::ID())}};
        std::unique_ptr<QObject>& list = mTransLists[kind];
        if (!list) {
            // Shown modeless and without an owner: the main window stays usable beside it.
            std::unique_ptr<QObject> made = tw::windows().create(QStringLiteral("frmTransList"), props, nullptr);
            tw::WindowRegistry::connectSignal(*made, QStringLiteral("Unloaded"), this,
                                              [this](const QVariantList&) { TransListUnloaded(); });
            list = std::move(made);
        } else {
            tw::WindowRegistry::setProperties(*list, props);
        }
        QMetaObject::invokeMethod(list.get(), "Open");
    } catch (...) {
        // A list that cannot be opened says so, as every other command does.
        modGlobal::ShowError(QStringLiteral("Cannot open transaction list window."),
                             QStringLiteral("frmCommittee.OpenTransListWindow"));
    }
}

void frmCommittee::TransListUnloaded()
{
    if (closing_ || !isVisible())
        return;
    raise();
    activateWindow();
}

void frmCommittee::OpenNameListWindow(WindowMode mode, bool allTypes)
{
    try {
        clsCommitteeInfo& ci = modGlobal::CommitteeInfo();
        tw::windows().open(QStringLiteral("frmNameList"),
                           {{QStringLiteral("LoadFromMain"), true},
                            {QStringLiteral("Mode"), int(mode)},
                            {QStringLiteral("NameType"), allTypes ? QStringLiteral("*") : QString()},
                            {QStringLiteral("OrgID"), qlonglong(ci.ID())},
                            {QStringLiteral("OrgType"), ci.CommTypeCode()}},
                           this);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open the name list window."),
                             QStringLiteral("frmCommittee.OpenNameListWindow"));
    }
    onActivated();
}

namespace {

// The committee's list windows (election setup, reports) open alike: the mode, the current committee
// unless a new one is meant (mode 1), not selectable, editable. An error shows the command's box.
// False when there was nothing to open it for.
bool openListWindow(QWidget* owner, const QString& window, long mode, const tw::SignalHandlers& handlers,
                    const QString& what, const QString& procedure)
{
    if (mode != long(WindowMode::Add) && CurrentCommittee::ID() < 1)
        return false;
    try {
        tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)}};
        if (mode != long(WindowMode::Add)) {
            props.emplace_back(QStringLiteral("CommitteeID"), qlonglong(CurrentCommittee::ID()));
            props.emplace_back(QStringLiteral("CommitteeType"), modGlobal::CommitteeInfo().TypeCode());
        }
        props.emplace_back(QStringLiteral("IsSelectable"), false);
        props.emplace_back(QStringLiteral("IsEditable"), true);
        tw::windows().open(window, props, owner, handlers);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open ") + what + QStringLiteral(" window for ")
                                 + (mode == long(WindowMode::Add) ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" committee."),
                             procedure);
    }
    return true;
}

}

void frmCommittee::OpenElectionSetupWindow(long mode)
{
    if (openListWindow(this, QStringLiteral("frmElectionList"), mode, {}, QStringLiteral("election setup"),
                       QStringLiteral("frmCommittee.OpenElectionSetupWindow")))
        onActivated();
}

void frmCommittee::OpenViewReportWindow(long mode)
{
    if (openListWindow(this, QStringLiteral("frmReportList"), mode,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList&) { RefreshCommitteeList(CurrentCommittee::ID()); }}},
                       QStringLiteral("report submission"), QStringLiteral("frmCommittee.OpenViewReportWindow")))
        onActivated();
}

// Only with a committee chosen: the submission works on the current committee throughout. The
// report list shows the new submit date when the main window is active again.
void frmCommittee::OpenSubmitWindow()
{
    if (CurrentCommittee::ID() < 1)
        return;
    try {
        tw::windows().open(QStringLiteral("frmSubmit"), {}, this);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open submit report window."), QStringLiteral("frmCommittee.OpenSubmitWindow"));
    }
    onActivated();
}

void frmCommittee::OpenFormsWindow(const QString& formType)
{
    try {
        tw::windows().open(QStringLiteral("frmFormList"),
                           {{QStringLiteral("FormType"), formType}, {QStringLiteral("OrgID"), qlonglong(CurrentCommittee::ID())}},
                           this);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open forms list window."), QStringLiteral("frmCommittee.OpenFormsWindow"));
    }
}

void frmCommittee::OpenHelpFile()
{
    try {
        modWinConstants::ShowHelp(this, false, 0);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open the help file."), QStringLiteral("frmCommittee.OpenHelpFile"));
    }
}

void frmCommittee::OpenAboutWindow()
{
    try {
        tw::windows().open(QStringLiteral("frmAbout"), {}, this);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open about window."), QStringLiteral("frmCommittee.OpenAboutWindow"));
    }
}

void frmCommittee::ShowNotYetComplete()
{
    tw::ui::messages().show(this, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("Not yet complete!"));
}

void frmCommittee::CompactDatabase()
{
    // Without its books the program cannot go on: it closes, as a start that cannot open them ends.
    if (!CompactDatabaseCommand::Run([this] { onActivated(); }))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- events ----

bool frmCommittee::event(QEvent* e)
{
    // The status bar shows what the window put there: a menu item passing under the mouse would
    // otherwise replace "No Committee Selected." by its (empty) status tip.
    if (e->type() == QEvent::StatusTip)
        return true;
    // The window's first activation follows the load, which has just read the committee and its
    // reports; every later one (back from a dialog, a list window or another program) reads them again.
    if (e->type() == QEvent::WindowActivate && loaded_) {
        if (justLoaded_)
            justLoaded_ = false;
        else
            onActivated();
    }
    return QMainWindow::event(e);
}

void frmCommittee::UnloadAllForms()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

void frmCommittee::closeEvent(QCloseEvent* e)
{
    closing_ = true;
    UnloadAllForms();
    // The kept lists are released; one that a window it opened still stands on (the run ended under
    // that window) goes with this window instead: the call that showed that window returns into it.
    for (auto it = mTransLists.begin(); it != mTransLists.end();) {
        const auto* list = qobject_cast<QWidget*>(it->second.get());
        if (list && list->findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
            ++it;
        else
            it = mTransLists.erase(it);
    }
    modGlobal::ReleaseGlobals();
    QMainWindow::closeEvent(e);
}
