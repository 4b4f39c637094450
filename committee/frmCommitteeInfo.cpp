/*
 * Shows one committee's comm_info row in a tabbed window and stores it again on OK. Loading runs
 * in a fixed order: lookup codes, the row, the highest keys of the child tables, then the screen,
 * because a combo box can only be set once its codes are there. A choice in a combo box goes
 * through RunComboHandler into a code member such as mCommTypeCode, and WriteCommitteeRow later
 * stores that member. The child dialogs store their rows at once under mOrgID, so done() has to
 * remove what an unsaved window leaves behind. RefreshOk keeps the OK button in step with
 * ValidateCanSave.
 */
#include "frmCommitteeInfo.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DateText.h"
#include "DbConnection.h"
#include "ItemType.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupDialogSupport.h"
#include "Transaction.h"
#include "WindowRegistry.h"
#include "clsCodeArray.h"
#include "frmAccount.h"
#include "frmCandidate.h"
#include "frmConnectedOrg.h"
#include "frmOfficer.h"
#include "frmTavID.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "tw_version.h"
#include "ui_frmCommitteeInfo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using modControlFuns::ApplyCase;
using modControlFuns::FormatDateText;
using modControlFuns::MarkRequired;
using tw::Value;
using tw::db::RecordsetPtr;
using DialogSupport::CloseRs;
using DialogSupport::TextOrNull;

// The lookup codes that GetandPopulateLookupData reads, kept while the window is open. Combo box
// items carry as their data the index of their code in one of these lists, so a list must not be
// cleared or reordered without filling its box again.
struct frmCommitteeInfo::Lists {
    clsCodeArray mCommTypeCodes, mPartyCodes, mPACCategoryCodes, mPACTypeCodes, mPartyLevelCodes, mPartyGroupCodes,
        mOfficerTypeCodes, mLevelCodes, mCountyCodes, mMunicipalityCodes, mFundTypeCodes;
    void ClearAll()
    {
        // A list added to the members above has to be added here too. One left out would keep its
        // old codes when the lookups are read again, and the new rows would be appended behind
        // them.
        for (clsCodeArray* l : {&mCommTypeCodes, &mPartyCodes, &mPACCategoryCodes, &mPACTypeCodes, &mPartyLevelCodes,
                                &mPartyGroupCodes, &mOfficerTypeCodes, &mLevelCodes, &mCountyCodes, &mMunicipalityCodes,
                                &mFundTypeCodes})
            l->Clear();
    }
};

namespace {

const QString kTag = QStringLiteral("Tag");
// These two words go into the "Tag" property of cboCommLevelName and tell which list the box
// holds. Both lists number their items from 0, so the index alone would not say whether item 3 is
// a county or a municipality; SetCommLevelName and WriteCommitteeRow ask the tag first.
const QString kCounty = QStringLiteral("COUNTY");
const QString kMuni = QStringLiteral("MUNI");

// The numbers by which the shared handlers (ListOf, GetSelected, ListClicked and the like) tell
// the child lists apart. A new list needs its own case in those switches, because their default
// branches return without doing anything or showing an error.
enum ListNumber : long { kCandidateList = 1, kOfficerList = 3, kAccountList = 4, kOrgList = 5, kFinanceList = 6 };

// These two types are asked for less than the others: ValidateCanSave lets them through without a
// level code and without an active account, and the name they carry may be a person's.
bool isEntity(const QString& t) { return t == u"IXE" || t == u"527"; }

// The title is wanted for the joint candidate list; the single candidate's label and the other
// lists pass false.
QString personName(tw::db::Recordset& rs, bool withTitle)
{
    const QString suffix = modMisc::DisplaySuffix(rs.text(QStringLiteral("suffix_code")), rs.text(QStringLiteral("suffix_desc")));
    return modMisc::FormatPersonName(withTitle ? rs.text(QStringLiteral("title")) : QString(),
                                     rs.text(QStringLiteral("first_name")), rs.text(QStringLiteral("middle_name")),
                                     rs.text(QStringLiteral("last_name")), suffix, QString(), false, false);
}

// The name of a list row: the organisation's name, or the person's.
QString listName(tw::db::Recordset& rs, bool withTitle)
{
    if (rs.field(QStringLiteral("is_org")).toBool())
        return rs.text(QStringLiteral("org_name"));
    return personName(rs, withTitle);
}

QString addressBlock(tw::db::Recordset& rs)
{
    return modMisc::FormatAddress(QStringLiteral("\n"), true, false, rs.text(QStringLiteral("m_address1")),
                                  rs.text(QStringLiteral("m_address2")), QString(), rs.text(QStringLiteral("m_city")),
                                  rs.text(QStringLiteral("m_state")), rs.text(QStringLiteral("m_zip")),
                                  rs.text(QStringLiteral("m_zip_plus_4")), QString(), QString());
}

// Joins the two without leaving a blank line: an empty address gives the name alone, an empty name
// gives the address alone, and two empty parts give an empty text.
QString labelText(const QString& name, const QString& address)
{
    if (address.isEmpty())
        return name;
    return name.isEmpty() ? address : name + u'\n' + address;
}

// Placeholders for a list of bound values.
QString marks(qsizetype n)
{
    // Three values give "?,?,?". The callers pass the number of codes they have bound, and they
    // return earlier when there are none, so the SQL does not end up with an empty list in its
    // brackets.
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(u',');
}

// The kinds of the child lists' columns: text, or the DATE and NUMBER tags.
constexpr ListColumn::Kind T = ListColumn::Text, D = ListColumn::Date, N = ListColumn::Number;

// Describes one column of a child list. Its position in the vector is the column's number, and
// other methods read cells by number (GetSelected takes 0 and 1), so a column inserted in the
// middle means changing those numbers and the cells of the matching addRow call.
struct ColumnDef {
    const char* key;
    const char* caption;
    int share;   // twentieths of the list's width; 0 hidden
    Qt::Alignment align;
    ListColumn::Kind kind;
};

// Turns the shares into pixels. With a list 640 wide and a frame of 1, the usable width is 640 - 2
// - 20 = 618, and a share of 7 becomes 7 * 618 / 20 = 216 pixels, the fraction dropped.
// Multiplying before dividing keeps the loss below one pixel per column.
void setupColumns(QTreeWidget* lv, const std::vector<ColumnDef>& cols)
{
    // The width the list has when it opens, less its frame and scroll bar.
    const int w = std::max(lv->width(), lv->minimumWidth()) - 2 * lv->frameWidth() - 20;
    ListColumns columns;
    for (const ColumnDef& c : cols)
        columns.push_back({QString::fromUtf8(c.key), QString::fromUtf8(c.caption), c.share == 0 ? 0 : c.share * w / 20,
                           c.kind, c.align});
    modLvwAPI::SetColumns(lv, columns);
    // The header would otherwise stretch its last column to fill the view, and the widths worked
    // out above would no longer hold.
    lv->header()->setStretchLastSection(false);
}

QTreeWidgetItem* addRow(QTreeWidget* lv, const QStringList& cells) { return modLvwAPI::AddRow(lv, cells); }

// The committee window's rule for deleting a row: entered on the change date it works under.
QString canDelete(const Value& dateEntered, const QString& changeDate)
{
    // The day counts, not the time of day the row was stored at.
    const auto entered = dateEntered.toDate();
    // Both sides are compared as the text of a day, so a row entered on 5 March at 14:30 matches a
    // change date of 5 March. A row without an entry date, or a change date that gives no day,
    // yields "0", which keeps the Delete button off.
    const QString day = FormatDateText(changeDate);
    return entered && !day.isEmpty() && tw::datetext::mdy(*entered) == day ? QStringLiteral("1") : QStringLiteral("0");
}

}

// ======================================================================== construction

frmCommitteeInfo::frmCommitteeInfo(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmCommitteeInfo>()), mLists(std::make_unique<Lists>()),
      mCommitteeRow(std::make_unique<RowEditor>(QStringLiteral("comm_info"),
                                                RowEditor::Messages{QStringLiteral("Error retrieving committee data."),
                                                                    QStringLiteral("frmCommitteeInfo.GetCommitteeData"),
                                                                    QStringLiteral("Error saving committee information."),
                                                                    QStringLiteral("frmCommitteeInfo.SaveCommitteeData")}))
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);

    AttachField(ui->txtOrgDate, FieldFilter::Kind::Date);
    AttachField(ui->txtRefDate, FieldFilter::Kind::Date);
    AttachField(ui->txtChangeDate, FieldFilter::Kind::Date);
    AttachField(ui->txtOtherDesc, FieldFilter::Kind::Plain);
    // The leave rule hands back the trimmed text for the box and notes the number in
    // mLastElectionYear. An empty box leaves that member as it was; this does not reach the stored
    // row, because WriteCommitteeRow reads the year from the box itself.
    if (FieldFilter* f = AttachField(ui->txtLastElectionYear, FieldFilter::Kind::Digits))
        f->setLeaveRule([this](const QString& text) {
            const QString t = text.trimmed();
            if (!t.isEmpty())
                mLastElectionYear = t.toInt();
            return t;
        });
    for (QLineEdit* box : {ui->txtAcronym, ui->txtMemberDef, ui->txtTypeDef, ui->txtEventName, ui->txtEventLocation,
                           ui->txtRefName})
        AttachField(box, FieldFilter::Kind::Text);
    // The OK rule follows every change of a box, so OK never lags behind what the box holds.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            connect(box, &QLineEdit::textChanged, this, [this] { RefreshOk(); });

    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        // Qt does not support exceptions that leave a slot, so whatever the save or the closing
        // raises has to end here in a message box.
        try {
            if (SaveCommitteeData(true, false)) {
                // Both flags must be set before Unload. Closing runs done(), which deletes a new
                // committee with its children while mSaved is false, and which reports to the
                // caller by mChanged.
                mSaved = true;
                mChanged = true;
                Unload();
            }
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error saving committee information."),
                                 QStringLiteral("frmCommitteeInfo.cmdOk_Click"));
        }
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });

    auto onChoice = [this](QComboBox* c) {
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // filling or resetting a box in code does not start its handler. Where the handler is
        // wanted after a selection made in code, SelectCode calls RunComboHandler itself.
        connect(c, &QComboBox::activated, this, [this, c](int) { RunComboHandler(c); });
    };
    for (QComboBox* c : {ui->cboCommLevel, ui->cboCommLevelName, ui->cboCommType, ui->cboCycleLength, ui->cboPACCategory,
                         ui->cboPACType, ui->cboParty, ui->cboPartyGroup, ui->cboPartyLevel, ui->cboPartyName})
        onChoice(c);
    connect(ui->chkPublicFinance, &QCheckBox::toggled, this, [this] { chkPublicFinance_Click(); });
    connect(ui->SSTabComm, &QTabWidget::currentChanged, this, [this] { SetActiveTabFrame(); });
    // A click on the tab that is already in front does not change the index and so emits no
    // currentChanged; this second connection enables the right frame in that case too.
    connect(ui->SSTabComm, &QTabWidget::tabBarClicked, this, [this] { SetActiveTabFrame(); });

    // Gives the slots below one common message and a procedure name of their own, for example
    // "frmCommitteeInfo.cmdID_Click", which Guarded receives together with the action to run.
    auto guarded = [](const char* procedure, std::function<void()> f) {
        return Guarded(QStringLiteral("Error in the committee window."), QStringLiteral("frmCommitteeInfo.") + QString::fromUtf8(procedure), std::move(f));
    };
    connect(ui->cmdID, &QPushButton::clicked, this, guarded("cmdID_Click", [this] { OpenIDWindow(); }));
    connect(ui->cmdCommNameFind, &QPushButton::clicked, this,
            guarded("cmdCommNameFind_Click", [this] { OpenNameListWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add); }));
    connect(ui->cmdCommNameEdit, &QPushButton::clicked, this, guarded("cmdCommNameEdit_Click", [this] {
                OpenNameAddressWindow(IsViewOnly() ? WindowMode::ViewOnly : (mNameID >= 1 ? WindowMode::Edit : WindowMode::Add));
            }));

    // The child lists.
    connect(ui->cmdAccountAdd, &QPushButton::clicked, this,
            guarded("cmdAccountAdd_Click", [this] { OpenAccountWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add); }));
    connect(ui->cmdAccountEdit, &QPushButton::clicked, this, guarded("cmdAccountEdit_Click", [this] { OpenAccountWindow(WindowMode::Edit); }));
    connect(ui->cmdAccountDelete, &QPushButton::clicked, this, guarded("cmdAccountDelete_Click", [this] {
                const long key = GetSelected(kAccountList, true);
                // GetSelected answers -1 without a selection and 0 after an error it has shown, so
                // just a positive key may lead to a deletion.
                if (key > 0)
                    DeleteAccount(key);
                RefreshOk();
            }));
    connect(ui->cmdOfficerAdd, &QPushButton::clicked, this,
            guarded("cmdOfficerAdd_Click", [this] { OpenOfficerWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add); }));
    connect(ui->cmdOfficerEdit, &QPushButton::clicked, this, guarded("cmdOfficerEdit_Click", [this] { OpenOfficerWindow(WindowMode::Edit); }));
    connect(ui->cmdOfficerDelete, &QPushButton::clicked, this, guarded("cmdOfficerDelete_Click", [this] {
                const long key = GetSelected(kOfficerList, true);
                if (key > 0)
                    DeleteOfficer(key);
            }));
    // The single candidate has no list to select from. The mode follows mCandidateOfficerID
    // instead, which is -1 until a candidate is found or stored, and the false at the end makes
    // OpenCandidateWindow use the remembered keys.
    connect(ui->cmdCandNameEdit, &QPushButton::clicked, this, guarded("cmdCandNameEdit_Click", [this] {
                if (IsViewOnly())
                    OpenCandidateWindow(WindowMode::ViewOnly, false);
                else if (mCandidateOfficerID >= 1)
                    OpenCandidateWindow(WindowMode::Edit, false);
                else
                    OpenCandidateWindow(WindowMode::Add, false);
            }));
    connect(ui->cmdCandidateAdd, &QPushButton::clicked, this,
            guarded("cmdCandidateAdd_Click", [this] { OpenCandidateWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add, true); }));
    connect(ui->cmdCandidateEdit, &QPushButton::clicked, this,
            guarded("cmdCandidateEdit_Click", [this] { OpenCandidateWindow(WindowMode::Edit, true); }));
    connect(ui->cmdCandidateDelete, &QPushButton::clicked, this, guarded("cmdCandidateDelete_Click", [this] {
                const long key = GetSelected(kCandidateList, true);
                if (key > 0)
                    DeleteCandidate(key);
                RefreshOk();
            }));
    connect(ui->cmdOrgAdd, &QPushButton::clicked, this,
            guarded("cmdOrgAdd_Click", [this] { OpenOrgWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add); }));
    connect(ui->cmdOrgEdit, &QPushButton::clicked, this, guarded("cmdOrgEdit_Click", [this] { OpenOrgWindow(WindowMode::Edit); }));
    connect(ui->cmdOrgDelete, &QPushButton::clicked, this, guarded("cmdOrgDelete_Click", [this] {
                const long key = GetSelected(kOrgList, true);
                if (key > 0)
                    DeleteOrg(key);
                RefreshOk();
            }));
    connect(ui->cmdFinanceAdd, &QPushButton::clicked, this,
            guarded("cmdFinanceAdd_Click", [this] { OpenPublicFinanceWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Add); }));
    connect(ui->cmdFinanceEdit, &QPushButton::clicked, this,
            guarded("cmdFinanceEdit_Click", [this] { OpenPublicFinanceWindow(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit); }));
    connect(ui->cmdFinanceDelete, &QPushButton::clicked, this, guarded("cmdFinanceDelete_Click", [this] {
                const long key = GetSelected(kFinanceList, true);
                if (key > 0)
                    DeletePublicFinance(key);
            }));

    for (long n : {long(kCandidateList), long(kOfficerList), long(kAccountList), long(kOrgList), long(kFinanceList)}) {
        QTreeWidget* lv = ListOf(n);
        // Mouse events arrive at the list's viewport and key events at the list itself, so
        // eventFilter has to watch both objects.
        lv->viewport()->installEventFilter(this);
        lv->installEventFilter(this);
        connect(lv, &QTreeWidget::itemDoubleClicked, this,
                guarded("List_DblClick", [this, n] { ListDoubleClicked(n); }));
        // ListColumnClicked keeps a sort flag for the other four lists but has none for the
        // finance list, so its header is not connected.
        if (n != kFinanceList)
            connect(lv->header(), &QHeaderView::sectionClicked, this, [this, n](int c) { ListColumnClicked(n, c); });
    }
}

frmCommitteeInfo::~frmCommitteeInfo() = default;

void frmCommitteeInfo::setEffectiveChangeDate(const QString& date)
{
    mEffectiveChangeDate = SetupDialogSupport::NormalisedChangeDate(date);
}

QString frmCommitteeInfo::Today() const { return DialogSupport::Today(); }

// Gives the day that canDelete compares with a row's entry date. In Edit mode it is the effective
// change date, otherwise, or when none was given, today: in a change dated 1 March the rows
// entered on 1 March can be deleted, and rows entered on other days cannot.
QString frmCommitteeInfo::ListChangeDate() const
{
    if (Mode() == WindowMode::Edit && !mEffectiveChangeDate.isEmpty())
        return mEffectiveChangeDate;
    return Today();
}

// ======================================================================== load, activation, close

void frmCommitteeInfo::onLoad()
{
    // -1 stands for "no candidate". ValidateCanSave wants at least 1 from a "CNC" committee, and
    // SetupCandidateButtonCaption offers "Add" below that.
    mCandidateOfficerID = -1;
    mSaved = false;
    mIsNewCommittee = false;
    mOrgType = QStringLiteral("C");
    mCandidateCount = mAccountCount = mOfficerCount = mOrgCount = 0;

    SetupAccountColumns();
    SetupCandidateColumns();
    SetupOfficerColumns();
    SetupOrgColumns();
    SetupPublicFinanceColumns();

    // A window whose lookups or row could not be read shows what it has and stores nothing.
    auto stop = [this] {
        ui->SSTabComm->setEnabled(false);
        ui->cmdOk->setEnabled(false);
    };
    // The lookups have to be in place before the row is shown, because SelectCode finds a stored
    // code by way of the items loaded here.
    if (!GetandPopulateLookupData(Today()))
        return stop();
    if (!GetCommitteeData())
        return stop();
    if (Mode() == WindowMode::Add) {
        // The key was reserved when the new row was begun. The child dialogs need it as mOrgID
        // before the committee itself is stored, and mIsNewCommittee makes done() delete what was
        // stored under it if the window closes without a save.
        mOrgID = mCommitteeRow->Key();
        mIsNewCommittee = true;
    }
    // This has to happen before a child dialog can be opened: rows with keys above the maxima
    // noted here count as entered in this window.
    NoteChildKeys();
    UpdateRequiredFields();
    try {
        DisplayCommitteeData();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error displaying committee data."),
                             QStringLiteral("frmCommitteeInfo.DisplayCommitteeData"));
        // A screen shown in part is not the committee: it must not be written back.
        mCommitteeRow->Close();
        stop();
    }
    // Comes after the display, because DisplayCommitteeData can still change mCommTypeCode, by
    // guessing a type for "*" or by setting "PAC" at level "F".
    UpdateRequiredFieldsByType(mCommTypeCode);
    ui->SSTabComm->setCurrentIndex(0);
    SetActiveTabFrame();
}

void frmCommitteeInfo::onActivate()
{
    if (Mode() == WindowMode::Add && ui->SSTabComm->currentIndex() == 0)
        ui->cboCommLevel->setFocus();
}

void frmCommitteeInfo::ApplyMode() { SetupViewMode(); }

void frmCommitteeInfo::emitFormComplete() { emit FormComplete(); }

void frmCommitteeInfo::done(int r)
{
    // A window that was not loaded has nothing to clean up, and a second call during closing must
    // not run the deletions again, so both go straight to the base class.
    if (!IsLoaded() || mClosing) {
        DataWindow::done(r);
        return;
    }
    mClosing = true;
    // A new committee saved had its children completed inside its save; one never saved takes
    // what was stored under its key with it.
    if (mIsNewCommittee && !mSaved)
        DeleteCommitteeInformation();
    else if (!mSaved)
        DeleteChildrenOfUnsavedType();
    FreeObjects();
    // The caller hears of it when anything was stored, even when the committee itself was not.
    setCompleted(mChanged);
    DataWindow::done(r);
    mClosing = false;
}

// In view only mode the Add buttons of four lists get a "View" caption and open the selected row,
// while their Edit and Delete buttons disappear. For public finance it is the Edit button that
// stays, which is why ListDoubleClicked treats that list apart.
void frmCommitteeInfo::SetupViewMode()
{
    if (!IsViewOnly())
        return;
    ui->cmdOk->hide();
    ui->cmdCancel->setText(QStringLiteral("&Close"));
    ui->cmdOfficerAdd->setText(QStringLiteral("&View Officer"));
    ui->cmdOfficerEdit->hide();
    ui->cmdOfficerDelete->hide();
    ui->cmdOrgAdd->setText(QStringLiteral("&View Org"));
    ui->cmdOrgEdit->hide();
    ui->cmdOrgDelete->hide();
    ui->cmdCandidateAdd->setText(QStringLiteral("&View Candidate"));
    ui->cmdCandidateEdit->hide();
    ui->cmdCandidateDelete->hide();
    ui->cmdAccountAdd->setText(QStringLiteral("&View Account"));
    ui->cmdAccountEdit->hide();
    ui->cmdAccountDelete->hide();
    ui->cmdFinanceEdit->setText(QStringLiteral("&View"));
    ui->cmdFinanceAdd->hide();
    ui->cmdFinanceDelete->hide();
    ui->cmdCommNameEdit->setText(QStringLiteral("&View Committee"));
    ui->cmdCommNameFind->hide();
    ui->cmdID->hide();
    ui->cmdCandNameEdit->setText(QStringLiteral("&View Candidate"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->cboCommLevel, ui->cboCommLevelName, ui->cboCommType, ui->cboFundType, ui->cboCycleLength,
             ui->txtLastElectionYear, ui->txtOrgDate, ui->txtAcronym, ui->chkPrimaryCand, ui->chkPublicFinance,
             ui->chkNoParticipatingOpp, ui->txtEventLocation, ui->txtEventName, ui->txtRefName, ui->txtRefDate,
             ui->grpDeclaration, ui->cboPACCategory, ui->cboPACType, ui->txtMemberDef, ui->txtTypeDef, ui->cboPartyName,
             ui->cboPartyLevel, ui->cboPartyGroup, ui->txtOtherDesc,
             // the candidate's party on the Candidate tab is the committee's too: view only means view only
             ui->cboParty})
        w->setEnabled(false);
}

void frmCommitteeInfo::FreeObjects()
{
    mLists->ClearAll();
    // A new committee's row begun at load and never saved is dropped here.
    mCommitteeRow->Close();
}

bool frmCommitteeInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Lists: a click (also on their empty part) and the arrow keys decide the Edit and Delete buttons.
    for (long n : {long(kCandidateList), long(kOfficerList), long(kAccountList), long(kOrgList)}) {
        QTreeWidget* lv = ListOf(n);
        // The release is watched and not the press, so that the list has already dealt with the
        // press and moved its selection when ListClicked reads it. The same holds for the key
        // release below.
        if (watched == lv->viewport() && event->type() == QEvent::MouseButtonRelease) {
            ListClicked(n);
            break;
        }
        if (watched == lv && event->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down)
                ListClicked(n);
            break;
        }
    }
    // The event is not consumed: the list still gets it unless the base class decides otherwise.
    return DataWindow::eventFilter(watched, event);
}

// ======================================================================== lookups

bool frmCommitteeInfo::GetandPopulateLookupData(const QString& asOfDate)
{
    // Declared outside the try block so that the catch branch can close it as well. The methods
    // that load the child lists follow the same form.
    RecordsetPtr rs;
    try {
        for (QComboBox* c : {ui->cboPartyGroup, ui->cboPartyLevel, ui->cboPartyName, ui->cboParty, ui->cboPACType,
                             ui->cboCommLevel, ui->cboCommType, ui->cboPACCategory, ui->cboCommLevelName,
                             ui->cboCycleLength, ui->cboFundType}) {
            const QSignalBlocker block(c);
            c->clear();
        }
        {
            const QSignalBlocker block(ui->cboCycleLength);
            const std::pair<const char*, int> cycles[] = {{"1 Year", 1}, {"2 Years", 2}, {"4 Years", 4}, {"6 Years", 6}, {"8 Years", 8}};
            // The item data is the number of years itself and not an index into a code list, so
            // PopulateCycleLength can look for a stored length such as 4 directly.
            for (const auto& [text, years] : cycles)
                ui->cboCycleLength->addItem(QString::fromUtf8(text), years);
            ui->cboCycleLength->setCurrentIndex(-1);
        }
        Lists& L = *mLists;
        L.ClearAll();

        // With 15 June as the day asked for, a row must be effective before 16 June and, if it
        // expires, do so after 15 June. Comparing with the following day also lets in a row that
        // became effective at some hour of 15 June.
        const QString d1 = modCommitteeSQL::SqlValue(tw::datetext::mdy(DialogSupport::DayAfter(asOfDate)));
        const QString d0 = modCommitteeSQL::SqlValue(asOfDate);
        const QString current = QStringLiteral("where effective_date < %1 and (expire_date is null or expire_date > %2) ").arg(d1, d0);
        // The parts of the union must agree on seven columns: section, code, text, sequence, extra
        // and two choices. The section number tells the loop below which list or box a row belongs
        // to, so a new lookup needs a new number and a branch there.
        auto plain = [&](int section, const char* table, const QString& choices, const QString& more) {
            return QStringLiteral("select %1 as LoadSection, Code, \"Desc\", Sequence, '' as extra, %2 from %3 ")
                       .arg(section)
                       .arg(choices, QString::fromUtf8(table))
                   + current + more;
        };
        const QString noChoices = QStringLiteral("'' as choice1, '' as choice2");
        QStringList sections;
        sections << plain(1, "lk_comm_type", noChoices, {}) << plain(2, "lk_party", noChoices, {})
                 << plain(3, "lk_pac_category", noChoices, {}) << plain(4, "lk_pac_type", noChoices, {})
                 << plain(5, "lk_party_level", noChoices, {}) << plain(6, "lk_party_group", noChoices, {})
                 << plain(7, "lk_name_type", noChoices, QStringLiteral("and is_officer = 1 "))
                 // the level list starts with "N/A" whenever the level table has any row
                 << QStringLiteral("select 8, '', 'N/A', 0, '', '', '' where exists (select 1 from lk_govt_level) ")
                 << plain(8, "lk_govt_level", QStringLiteral("allow_pac as choice1, allow_party as choice2"),
                          QStringLiteral("and is_org_level = 1 "))
                 << plain(9, "lk_county", noChoices, QStringLiteral("and is_true_county = 1 "))
                 // a municipality name that occurs more than once carries its county
                 << QStringLiteral("select 10, m.Code, ifnull(m.\"Desc\", '') || "
                                   "iif(ifnull(d.\"Desc\", '') <> '', ' (' || upper(ifnull(c.\"Desc\", '')) || ')', ''), "
                                   "m.Sequence, m.county_code, '', '' "
                                   "from lk_municipality m "
                                   "left outer join (select \"Desc\" from lk_municipality group by \"Desc\" having count(*) > 1) d "
                                   "on m.\"Desc\" = d.\"Desc\" "
                                   "left outer join lk_county c on m.county_code = c.Code "
                                   "where m.effective_date < %1 and (m.expire_date is null or m.expire_date > %2) ")
                        .arg(d1, d0)
                 << plain(11, "lk_fund_type", QStringLiteral("is_candidate_allowed as choice1, is_party_allowed as choice2"), {});
        // The numbers are column positions in the union: rows come by section, then by Sequence,
        // and rows with equal sequence by their text. The boxes show the items in this order, as
        // they are not sorted again here.
        const QString sql = sections.join(QStringLiteral("UNION ALL ")) + QStringLiteral("order by 1, 4, 3 ");
        // Lookups that cannot be read say so in the box below, never a window with empty lists.
        rs = modGlobal::Query(sql, {}, modGlobal::QueryFlag::SecondConnection);

        struct ComboSection {
            QComboBox* combo;
            clsCodeArray* list;
        };
        // Sections named here fill a combo box along with their list. The remaining ones go into a
        // list alone; the type, county and municipality boxes are filled from those lists later by
        // PopulateCommTypes and PopulateLevelNames.
        const std::map<long, ComboSection> combos{{2, {ui->cboPartyName, &L.mPartyCodes}},
                                                  {3, {ui->cboPACCategory, &L.mPACCategoryCodes}},
                                                  {4, {ui->cboPACType, &L.mPACTypeCodes}},
                                                  {5, {ui->cboPartyLevel, &L.mPartyLevelCodes}},
                                                  {6, {ui->cboPartyGroup, &L.mPartyGroupCodes}},
                                                  {8, {ui->cboCommLevel, &L.mLevelCodes}}};
        // The blockers last until the try block ends, so they cover the filling as well as the
        // reset to -1 after the loop.
        std::vector<QSignalBlocker> blocks;
        for (QComboBox* c : {ui->cboPartyName, ui->cboParty, ui->cboPACCategory, ui->cboPACType, ui->cboPartyLevel,
                             ui->cboPartyGroup, ui->cboCommLevel})
            blocks.emplace_back(c);
        while (!rs->eof()) {
            const long section = long(rs->field(0).toLong());
            const QString code = rs->text(QStringLiteral("Code"));   // a null code reads as ""
            const Value desc = rs->field(2).value();
            const QString extra = rs->field(4).text();
            const QString choice1 = rs->field(5).text();
            const QString choice2 = rs->field(6).text();
            const QString itemText = ApplyCase(LookupQuery::ItemText(desc, code), true);
            if (auto it = combos.find(section); it != combos.end()) {
                const long idx = section == 8 ? it->second.list->Add(code, choice1, choice2) : it->second.list->Add(code);
                it->second.combo->addItem(itemText, qlonglong(idx));
                // Both party boxes refer to mPartyCodes, so the same index goes into each and a
                // code can be selected in either of them.
                if (section == 2)
                    ui->cboParty->addItem(itemText, qlonglong(idx));
            } else if (section == 1) {
                L.mCommTypeCodes.Add(code, QString(), itemText);
            } else if (section == 7) {
                L.mOfficerTypeCodes.Add(code, QString(), ApplyCase(desc.text(), true));
            } else if (section == 9) {
                L.mCountyCodes.Add(code, QString(), ApplyCase(desc.text(), true));
            } else if (section == 10) {
                L.mMunicipalityCodes.Add(code, extra, ApplyCase(desc.text(), true));
            } else if (section == 11) {
                L.mFundTypeCodes.Add(code, choice1, choice2);
            }
            rs->moveNext();
        }
        // Adding the first item to an empty combo box makes it the current one. Without this reset
        // ValidateCanSave, which tests for an index of 0 or more, would take that first entry for
        // a choice the user had made.
        for (QComboBox* c : {ui->cboPartyName, ui->cboParty, ui->cboPACCategory, ui->cboPACType, ui->cboPartyLevel,
                             ui->cboPartyGroup, ui->cboCommLevel})
            c->setCurrentIndex(-1);
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."),
                             QStringLiteral("frmCommitteeInfo.GetandPopulateLookupData"));
        CloseRs(rs);
        return false;
    }
}

// ======================================================================== the record

bool frmCommitteeInfo::GetCommitteeData()
{
    // Add mode begins a new row even if a key was passed in, and a key below 1 does the same in
    // the other modes.
    const bool fresh = mOrgID < 1 || Mode() == WindowMode::Add;
    if (!mCommitteeRow->OpenOrShow(fresh, mOrgID))
        return false;
    try {
        if (!fresh) {
            tw::db::Recordset& rs = *mCommitteeRow->Row();
            // An empty name reads as none: the window opens and the OK rule asks for a name.
            mNameID = long(rs.field(QStringLiteral("Name_ID")).toLong());
            // The stored name and party are kept for the save. WriteCommitteeRow writes the old
            // name again when its name entry is no longer shown, and PartyDesc falls back on the
            // old description when the code has left the lookups.
            mStoredNameID = mNameID;
            mStoredCommName = rs.text(QStringLiteral("Comm_name"));
            mStoredPartyCode = rs.text(QStringLiteral("party_code"));
            mStoredPartyDesc = rs.text(QStringLiteral("party_desc"));
            mTavID = rs.text(QStringLiteral("tav_id"));
            mCommTypeCode = rs.text(QStringLiteral("comm_type_code"));
            // The mode is switched here, before NoteChildKeys and the display run, so that both
            // already find IsViewOnly() true and no key marks are taken for later deletions.
            if (mCommitteeRow->Ended())
                setMode(WindowMode::ViewOnly);
        }
        SetTextLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving committee data."),
                             QStringLiteral("frmCommitteeInfo.GetCommitteeData"));
        mCommitteeRow->Close();
        return false;
    }
}

void frmCommitteeInfo::SetTextLengths()
{
    auto len = [this](QLineEdit* box, const char* col) {
        // The limit comes from the column's defined size. Where the column gives none (0 or less)
        // the box keeps the limit it already has.
        const int n = mCommitteeRow->Row()->field(QString::fromUtf8(col)).definedSize();
        if (n > 0)
            box->setMaxLength(n);
    };
    len(ui->txtAcronym, "acronym");
    len(ui->txtTypeDef, "pac_type_desc");
    len(ui->txtMemberDef, "member_definition");
    len(ui->txtEventName, "event_name");
    len(ui->txtEventLocation, "event_location");
    len(ui->txtRefName, "ref_name");
    // The year is stored as a number and has no text size to take over, so its four digits are
    // fixed here.
    ui->txtLastElectionYear->setMaxLength(4);
}

// The order of steps matters. The code members are taken from the row before SelectCode runs,
// because the handlers it starts compare the choice with the member. As both are equal,
// SetCommLevel and SetCommType see no change and leave out SetCycleDefaults, which would replace
// the stored cycle length and election year with presets.
void frmCommitteeInfo::DisplayCommitteeData()
{
    tw::db::Recordset& rs = *mCommitteeRow->Row();
    const QString today = Today();
    auto col = [&rs](const char* name) { return rs.text(QString::fromUtf8(name)); };
    const bool editing = Mode() == WindowMode::Edit;

    // The change date, when this is a change
    if (editing) {
        ui->lblChangeDate->show();
        ui->txtChangeDate->show();
        ui->txtChangeDate->setText(FormatDateText(mEffectiveChangeDate));
    }
    // The agency IDs
    ui->lblIDNumber->setText(col("tav_id"));
    const QString oldID = col("old_stavid");
    ui->lblOldID->setText(oldID);
    ui->lblOldID->setHidden(oldID.isEmpty());
    ui->lblInfo_2->setHidden(oldID.isEmpty());
    // The committee's name and acronym
    GetAndDisplayCommitteeNameInfo(mNameID, today);
    ui->txtAcronym->setText(col("acronym"));
    // Officers and accounts
    GetAndDisplayOfficerInfo(mOrgID, today);
    GetAndDisplayAccountInfo(mOrgID, today, true);
    // Candidates (and public finance), or the connected organisations
    bool foundCandidate = false;
    // The undecided type "*" looks for a candidate as well, because finding one settles the type a
    // few lines further down.
    if (mCommTypeCode == u"*" || mCommTypeCode == u"CNC" || mCommTypeCode == u"JNT") {
        foundCandidate = GetAndDisplayCandidateInfo(mOrgID, today, mCommTypeCode == u"JNT");
        if (mCommTypeCode == u"CNC")
            GetAndDisplayPublicFinanceInfo(mOrgID, today);
    } else if (mCommTypeCode == u"PAC") {
        GetAndDisplayOrgInfo(mOrgID, today);
    }
    // A type not yet known is guessed from the candidates, else from the former agency ID
    if (mCommTypeCode == u"*") {
        // Without a candidate the former ID decides: "8123" gives "PTY" and "7123" gives "PAC",
        // and so does an ID that is present but empty. With another beginning, or with no ID
        // stored, the type remains "*".
        const Value old = rs.field(QStringLiteral("old_stavid")).value();
        if (foundCandidate)
            mCommTypeCode = QStringLiteral("CNC");
        else if (!old.isNull() && old.text().isEmpty())
            mCommTypeCode = QStringLiteral("PAC");
        else if (old.text().startsWith(u'8'))
            mCommTypeCode = QStringLiteral("PTY");
        else if (old.text().startsWith(u'7'))
            mCommTypeCode = QStringLiteral("PAC");
    }
    // The cycle and the codes the combos will show
    ui->txtLastElectionYear->setText(col("last_election_year"));
    // The number is just noted here; the box follows in PopulateCycleLength near the end, whose
    // handler writes the same number back from the item data.
    mCycleLength = int(rs.field(QStringLiteral("election_cycle_length")).toLong());
    mPartyCode = col("party_code");
    mPartyLevelCode = col("party_level_code");
    mPartyGroupCode = col("party_group_code");
    mPACCategoryCode = col("pac_category_code");
    mPACTypeCode = col("pac_type_code");
    mLevelCode = col("comm_level_code");
    mLevelNameCode = col("comm_level_name_code");
    // The organisation date
    ui->txtOrgDate->setText(DialogSupport::DateText(rs.field(QStringLiteral("org_date")).value()));
    // The level
    if (isEntity(mCommTypeCode) || !mLevelCode.isEmpty())
        SelectCode(ui->cboCommLevel, mLists->mLevelCodes, mLevelCode);
    else
        ui->cboCommLevel->setCurrentIndex(-1);
    // The county or municipality
    if (mLevelCode == u"C")
        PopulateLevelNames(true);
    else if (mLevelCode == u"M")
        PopulateLevelNames(false);
    // The types the level allows
    PopulateCommTypes();
    // While the type is still "*" each of the blocks below runs, so that the boxes are already
    // filled for whichever type the user then picks.
    const bool any = mCommTypeCode == u"*";
    // A candidate committee's flags
    if (any || mCommTypeCode == u"CNC") {
        ui->chkPrimaryCand->setChecked(rs.field(QStringLiteral("is_primary")).toBool());
        ui->chkPublicFinance->setChecked(rs.field(QStringLiteral("is_public_finance")).toBool());
        ui->chkNoParticipatingOpp->setChecked(rs.field(QStringLiteral("no_participating_opponent")).toBool());
    }
    // A PAC's facts
    if (any || mCommTypeCode == u"PAC") {
        SelectCode(ui->cboPACType, mLists->mPACTypeCodes, mPACTypeCode);
        SelectCode(ui->cboPACCategory, mLists->mPACCategoryCodes, mPACCategoryCode);
        ui->txtMemberDef->setText(col("member_definition"));
        ui->txtTypeDef->setText(col("pac_type_desc"));
    }
    // A party's facts
    if (any || mCommTypeCode == u"PTY") {
        SelectCode(ui->cboPartyName, mLists->mPartyCodes, mPartyCode);
        ui->txtOtherDesc->setText(col("party_other_desc"));
        SelectCode(ui->cboPartyLevel, mLists->mPartyLevelCodes, mPartyLevelCode);
        SelectCode(ui->cboPartyGroup, mLists->mPartyGroupCodes, mPartyGroupCode);
    }
    // A joint fund-raiser's event
    if (any || mCommTypeCode == u"JNT") {
        ui->txtEventName->setText(col("event_name"));
        ui->txtEventLocation->setText(col("event_location"));
    }
    // A referendum committee's question and side
    if (any || mCommTypeCode == u"REF") {
        ui->txtRefName->setText(col("ref_name"));
        ui->txtRefDate->setText(DialogSupport::DateText(rs.field(QStringLiteral("ref_date")).value()));
        // A missing answer is shown as support, the same default that WriteCommitteeRow stores for
        // committees of other types.
        const Value support = rs.field(QStringLiteral("support_ref")).value();
        if (support.isNull() || support.toBool())
            ui->optDeclaration_0->setChecked(true);
        else
            ui->optDeclaration_1->setChecked(true);
    }
    // The layout for the type, and whether OK may be pressed
    RefreshOk();
    PopulateCycleLength();
    ShowTypeLayout();
    SetFundLayout();
    SetTabsByType();
}

// Runs when OK is pressed and explains in words what is missing, whereas ValidateCanSave just
// enables the button. It looks at positions in the boxes: the level entry "N/A" has an empty code
// but a valid position, so it passes here, and ValidateCanSave accepts the empty code from the
// entity types alone.
bool frmCommitteeInfo::ValidateCommitteeData()
{
    QString lines;
    if (ui->cboCommType->currentIndex() < 0)
        AddMessage(lines, QStringLiteral("A valid committee type must be selected."));
    if (ui->cboCommLevel->currentIndex() < 0)
        AddMessage(lines, QStringLiteral("A valid organization level must be selected."));
    // isHidden() reads the flag that ShowTypeLayout sets on the box itself. isVisible() would not
    // do: it is false for a box on a tab that is not in front, and the check would be skipped
    // then.
    if (!ui->cboCommLevelName->isHidden() && ui->cboCommLevelName->currentIndex() < 0)
        AddMessage(lines, QStringLiteral("A valid ")
                              + (ui->cboCommLevelName->property("Tag").toString() == kCounty ? QStringLiteral("county")
                                                                                            : QStringLiteral("municiaplity"))
                              + QStringLiteral(" must be selected."));
    if (!ui->cboCycleLength->isHidden() && ui->cboCycleLength->currentIndex() < 0)
        AddMessage(lines, QStringLiteral("A valid election cycle length must be selected."));
    if (!ui->txtLastElectionYear->isHidden() && ui->txtLastElectionYear->text().isEmpty() && !isEntity(mCommTypeCode))
        AddMessage(lines, QStringLiteral("A valid last election year must be entered."));
    if (mNameID == 0)
        AddMessage(lines, QStringLiteral("A valid committee name must be entered or selected."));
    if (!ui->cmdOrgAdd->isHidden() && ui->lvwOrg->topLevelItemCount() == 0 && mPACTypeCode == u"PE" && mLevelCode == u"F")
        AddMessage(lines, QStringLiteral("An organization needs to be added on the PAC tab for Parent Entity type PACs."));
    return ShowValidationBox(QStringLiteral("Committee Information Validation"),
                             QStringLiteral("The committee information screen is missing some required fields."), lines);
}

// The quiet argument suppresses just the box that reports success. skipValidation passes over
// ValidateCommitteeData with its messages, but a row that is not open still ends the save.
bool frmCommitteeInfo::SaveCommitteeData(bool quiet, bool skipValidation)
{
    // There is no open row after a failed load, nor after a display error, when onLoad closes it
    // on purpose; nothing can be written then.
    if (!mCommitteeRow->IsOpen())
        return false;
    if (!skipValidation && !ValidateCommitteeData()) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                                QStringLiteral("Validation failed. Save aborted."));
        return false;
    }
    // The row, a new committee's children and the report flags stand or fall together. After a
    // failure the row is read again (a new committee stays pending under its key), keeping what
    // the screen shows.
    if (!mCommitteeRow->Save([this](tw::db::Recordset& rs) { return WriteCommitteeRow(rs); }))
        return false;
    // A new committee becomes the current one once it is stored.
    if (mIsNewCommittee)
        CurrentCommittee::Set(mOrgID, mTavID);
    if (!quiet)
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                                QStringLiteral("Save successful!"));
    return true;
}

// Writes the screen into the row (inside the caller's transaction); false when only the report
// flag failed. Raises on any other failure.
bool frmCommitteeInfo::WriteCommitteeRow(tw::db::Recordset& rs)
{
    auto set = [&rs](const char* col, const Value& v) { rs.field(QString::fromUtf8(col)).setValue(v); };
    // When it was entered or changed
    if (mIsNewCommittee) {
        // One reading of the clock serves the three dates, so a new committee's entry, change and
        // effective times are identical.
        const QDateTime now = tw::clock().now();
        set("date_last_modified", now);
        set("Date_entered", now);
        set("Date_effective", now);
    } else {
        // A change to an existing committee carries the day from the change date box. If that box
        // gives no day, the present time is stored instead.
        const QString change = FormatDateText(ui->txtChangeDate->text());
        set("date_last_modified", change.isEmpty() ? Value(tw::clock().now()) : Value(DialogSupport::Day(change)));
    }
    // A committee (not a fund)
    set("org_type_code", mOrgType.isEmpty() ? QStringLiteral("C") : mOrgType);
    // The type
    if (!mCommTypeCode.isEmpty()) {
        set("comm_type_code", mCommTypeCode);
        set("comm_type_Desc", mLists->mCommTypeCodes.Desc(mCommTypeCode));
    } else {
        set("comm_type_code", Value());
        set("comm_type_Desc", Value());
    }
    // The level
    if (!mLevelCode.isEmpty()) {
        set("comm_level_code", mLevelCode);
        set("comm_level_desc", TextOrNull(ui->cboCommLevel->currentText()));
    } else {
        set("comm_level_code", Value());
        set("comm_level_desc", Value());
    }
    // The county or municipality
    if (!mLevelNameCode.isEmpty()) {
        set("comm_level_name_code", mLevelNameCode);
        // The tag says which list the item's index belongs to, and the description is looked up
        // there. With neither tag, the code is stored with an empty description.
        const QString tag = ui->cboCommLevelName->property("Tag").toString();
        const long idx = ui->cboCommLevelName->currentIndex() < 0
                             ? -1
                             : long(ui->cboCommLevelName->itemData(ui->cboCommLevelName->currentIndex()).toLongLong());
        Value desc;
        if (tag == kCounty)
            desc = TextOrNull(mLists->mCountyCodes.Desc(idx));
        else if (tag == kMuni)
            desc = TextOrNull(mLists->mMunicipalityCodes.Desc(idx));
        set("comm_level_name_desc", desc);
    } else {
        set("comm_level_name_code", Value());
        set("comm_level_name_desc", Value());
    }
    // Name, agency ID and acronym
    // A name entry that is no longer current is not shown: its committee keeps the name stored with it.
    const bool nameShown = mCommitteeNameOf == mNameID;
    set("Comm_name", TextOrNull(!nameShown && mNameID == mStoredNameID ? mStoredCommName : mCommitteeName));
    set("tav_id", mTavID);
    set("Name_ID", mNameID == 0 ? Value() : Value(mNameID));
    set("acronym", TextOrNull(ui->txtAcronym->text()));
    // The cycle
    set("election_cycle_length", ui->cboCycleLength->currentIndex() >= 0 ? Value(mCycleLength) : Value());
    const QString year = ui->txtLastElectionYear->text().trimmed();
    set("last_election_year", year.isEmpty() ? Value() : Value(year.toInt()));
    // The facts of every type start empty; the type's own follow
    for (const char* c : {"office_code", "office_desc", "district_desc", "party_code", "party_desc", "party_group_code",
                          "party_level_code", "fec_number", "pac_type_code", "pac_type_desc", "pac_category_code",
                          "member_definition", "event_name", "event_location", "ref_name", "ref_date"})
        set(c, Value());
    set("is_primary", true);
    set("is_fundraiser", false);
    set("support_ref", true);
    // The organisation date
    const QString orgDate = FormatDateText(ui->txtOrgDate->text());
    set("org_date", orgDate.isEmpty() ? Value() : Value(DialogSupport::Day(orgDate)));
    // The facts of the committee's type
    if (mCommTypeCode == u"CNC") {
        set("is_primary", ui->chkPrimaryCand->isChecked());
        set("office_code", Value());
        set("office_desc", TextOrNull(ui->txtOffice->text()));
        set("district_desc", TextOrNull(ui->txtJurisdiction->text()));
        set("party_code", TextOrNull(mPartyCode));
        set("party_desc", TextOrNull(PartyDesc(mPartyCode)));
        set("is_public_finance", ui->chkPublicFinance->isChecked());
        set("no_participating_opponent", ui->chkNoParticipatingOpp->isChecked());
    } else if (mCommTypeCode == u"PTY") {
        set("party_code", TextOrNull(mPartyCode));
        set("party_desc", TextOrNull(PartyDesc(mPartyCode)));
        set("party_other_desc", TextOrNull(ui->txtOtherDesc->text()));
        set("party_group_code", TextOrNull(mPartyGroupCode));
        set("party_level_code", TextOrNull(mPartyLevelCode));
    } else if (mCommTypeCode == u"PAC") {
        set("pac_type_code", TextOrNull(mPACTypeCode));
        set("pac_type_desc", TextOrNull(ui->txtTypeDef->text()));
        set("pac_category_code", TextOrNull(mPACCategoryCode));
        set("member_definition", TextOrNull(ui->txtMemberDef->text()));
    } else if (mCommTypeCode == u"REF") {
        set("ref_name", TextOrNull(ui->txtRefName->text()));
        const QString refDate = FormatDateText(ui->txtRefDate->text());
        set("ref_date", refDate.isEmpty() ? Value() : Value(DialogSupport::Day(refDate)));
        set("support_ref", ui->optDeclaration_0->isChecked());
    } else if (mCommTypeCode == u"JNT") {
        set("event_name", TextOrNull(ui->txtEventName->text()));
        set("event_location", TextOrNull(ui->txtEventLocation->text()));
    }
    // A new committee's key was reserved when its row was begun (and is its Group_id), so one store does.
    if (mIsNewCommittee)
        mOrgID = mCommitteeRow->Key();
    rs.update();
    // Child rows entered in this window that do not fit the type finally saved are removed in the
    // same transaction: a candidate added while the type was "CNC" goes when the committee is
    // saved as "PAC". Rows that were there before the window opened stay.
    DeleteChildrenNotOfType(mCommTypeCode, mCommTypeCode == u"CNC" && ui->chkPublicFinance->isChecked());
    if (mIsNewCommittee) {
        // The child dialogs stored the agency ID of the committee that was current then.
        UpdateChildrenInformation(mOrgID);
        // A new committee returns at this point; affected reports are marked for changes to an
        // existing committee.
        return true;
    }
    // Reports from the organisation date on have new information
    if (!orgDate.isEmpty())
        return modDBCalulate::UpdateAffectedReport(mOrgID, DialogSupport::Day(orgDate), true);
    // Without an organisation date there is no day to start from, so no report is marked and the
    // save counts as complete.
    return true;
}

void frmCommitteeInfo::UpdateChildrenInformation(long committeeID)
{
    if (mOrgID < 1)
        return;
    try {
        for (const char* table : {"comm_officer", "comm_account", "comm_election"}) {
            modGlobal::Query(QStringLiteral("UPDATE %1 SET tav_id = ? WHERE committee_id = ?").arg(QString::fromUtf8(table)),
                             {Value(mTavID), Value(committeeID)});
        }
    } catch (...) {
        // The message goes out here with its own text. The ErrorShown thrown after it carries none
        // and ends WriteCommitteeRow, so the save around it fails as well.
        modGlobal::ShowError(QStringLiteral("Unable to update account and officer id information."),
                             QStringLiteral("frmCommitteeInfo.UpdateChildrenInformation"));
        // The save it belongs to does not go through half done.
        throw RowEditor::ErrorShown{};
    }
}

// The tables whose rows hold the committee's key in committee_id. comm_info is not among them,
// since its key is unique_id, and DeleteCommitteeInformation handles it in a statement of its own.
// A new child table belongs in this list, or its rows would outlive an abandoned committee.
const std::vector<const char*>& frmCommitteeInfo::CommitteeRowTables()
{
    static const std::vector<const char*> tables{"comm_officer", "comm_account", "comm_public_finance", "comm_election",
                                                 "x_comm_name"};
    return tables;
}

void frmCommitteeInfo::DeleteCommitteeInformation()
{
    if (mOrgID < 1)
        return;
    // Kept in an optional so that the catch branch can end the transaction before the message box
    // opens. Otherwise it would stay open until the user had closed the box.
    std::optional<tw::db::Transaction> tx;
    try {
        // Everything stored under the abandoned key goes, whichever list showed it or not.
        tx.emplace(modGlobal::gDBConnection1);
        // The child rows go first and the committee's own row last. The commit follows after both,
        // so a failure in between leaves everything as it was.
        for (const char* table : CommitteeRowTables())
            modGlobal::Query(QStringLiteral("DELETE FROM %1 WHERE committee_id = ?").arg(QString::fromUtf8(table)),
                             {Value(mOrgID)});
        modGlobal::Query(QStringLiteral("DELETE FROM comm_info WHERE unique_id = ?"), {Value(mOrgID)});
        tx->commit();
    } catch (...) {
        tx.reset();   // rolled back before the box
        modGlobal::ShowError(QStringLiteral("Unable to delete new committee information."),
                             QStringLiteral("frmCommitteeInfo.DeleteCommitteeInformation"));
    }
}

namespace {

// A child row of a kind only some types have, by the table and what marks the kind.
struct TypedChildren {
    const char* table;
    const char* kind;   // the rows' condition beside the committee and the key
    // Answers whether a committee of this type may keep the rows. The second argument counts just
    // for comm_public_finance, whose rows need both the type "CNC" and the public finance tick.
    bool (*fits)(const QString& type, bool publicFinance);
};

// Two entries share comm_officer and are told apart by name_code. Rows with other codes, such as
// the treasurer's "TRS", match neither condition and are left alone whatever the type. The codes
// are written in capitals because DeleteChildrenNotOfType passes the type through toUpper().
const TypedChildren kTypedChildren[] = {
    {"comm_officer", "name_code = 'CND'",
     [](const QString& t, bool) { return t == u"CNC" || t == u"JNT"; }},
    {"comm_officer", "name_code = 'ORG'", [](const QString& t, bool) { return t == u"PAC"; }},
    {"comm_public_finance", "1 = 1", [](const QString& t, bool pf) { return t == u"CNC" && pf; }},
};

}

void frmCommitteeInfo::NoteChildKeys()
{
    // An empty optional means that the marks are unknown. Both deleting methods then return at
    // once, because without the marks they could not tell rows entered in this window from older
    // ones.
    mChildKeysAtLoad.reset();
    if (IsViewOnly())
        return;
    try {
        std::map<QString, long> keys;
        for (const TypedChildren& c : kTypedChildren) {
            const QString table = QString::fromLatin1(c.table);
            // comm_officer appears twice in the array, but one query for its highest key is
            // enough.
            if (keys.count(table))
                continue;
            // Keys are never given out twice: a row above the largest now was written later.
            tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("SELECT ifnull(max(unique_id), 0) FROM %1").arg(table));
            // If the highest key is 412 now, a row added later has 413 or more and meets
            // "unique_id > 412", while row 412 itself is kept. An empty table gives 0, so whatever
            // is added to it counts as new.
            keys[table] = long(rs->field(0).toLong());
            rs->close();
        }
        // The map is handed over once it is complete. If a query fails on the way,
        // mChildKeysAtLoad stays empty and nothing is deleted on the strength of half the marks.
        mChildKeysAtLoad = std::move(keys);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving committee data."), QStringLiteral("frmCommitteeInfo.NoteChildKeys"));
    }
}

void frmCommitteeInfo::DeleteChildrenNotOfType(const QString& typeCode, bool publicFinance)
{
    if (!mChildKeysAtLoad || mOrgID < 1)
        return;
    const QString type = typeCode.toUpper();
    for (const TypedChildren& c : kTypedChildren) {
        if (c.fits(type, publicFinance))
            continue;
        // NoteChildKeys went through the same array, so at() finds a mark for this table.
        const QString table = QString::fromLatin1(c.table);
        modGlobal::Query(QStringLiteral("DELETE FROM %1 WHERE committee_id = ? AND unique_id > ? AND %2")
                             .arg(table, QString::fromLatin1(c.kind)),
                         {Value(mOrgID), Value(mChildKeysAtLoad->at(table))});
    }
}

// Runs when an existing committee is closed without being saved. The type in the stored row
// decides, not the one on the screen: if the user changed "CNC" to "PAC", added an organisation
// and then cancelled, the row still says "CNC" and the new organisation is removed. Rows added
// that fit the stored type remain.
void frmCommitteeInfo::DeleteChildrenOfUnsavedType()
{
    if (!mChildKeysAtLoad || mOrgID < 1 || IsViewOnly())
        return;
    std::optional<tw::db::Transaction> tx;
    try {
        tx.emplace(modGlobal::gDBConnection1);
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT comm_type_code, is_public_finance FROM comm_info WHERE unique_id = ?"), {Value(mOrgID)});
        // Without a stored committee there is no type to judge by. The transaction ends
        // uncommitted, and nothing has been written in it.
        if (rs->eof())
            return;
        const QString type = rs->field(0).text();
        const bool publicFinance = rs->field(1).toBool();
        rs->close();
        DeleteChildrenNotOfType(type, publicFinance);
        tx->commit();
    } catch (...) {
        tx.reset();   // rolled back before the box
        modGlobal::ShowError(QStringLiteral("Unable to delete committee information."),
                             QStringLiteral("frmCommitteeInfo.DeleteChildrenOfUnsavedType"));
    }
}

// ======================================================================== type, level and party rules

QString frmCommitteeInfo::ChosenCode(const QComboBox* combo, const clsCodeArray& list) const
{
    return LookupQuery::ChosenCode(combo, list);
}

QString frmCommitteeInfo::PartyDesc(const QString& code) const
{
    // The description of the code saved with it, whichever of the two party boxes was changed last.
    if (code.isEmpty())
        return {};
    // Two steps lead to the text: the code gives its index in mPartyCodes, and that index gives
    // the position in the box.
    const long idx = modControlFuns::ComboIndexOfItemData(ui->cboPartyName, mLists->mPartyCodes.Index(code, QString(), QString()));
    if (idx >= 0)
        return ui->cboPartyName->itemText(int(idx));
    // A party whose lookup row has expired keeps the description stored with it.
    return code == mStoredPartyCode ? mStoredPartyDesc : QString();
}

void frmCommitteeInfo::SelectCode(QComboBox* combo, const clsCodeArray& list, const QString& code)
{
    // The code gives an index in the list, and that index, held as item data, gives the position
    // in the box. A negative result means the code was not found: the box is left without a
    // selection and the handler is not run, so the member keeps the code that was stored.
    const long idx = modControlFuns::ComboIndexOfItemData(combo, list.Index(code, QString(), QString()));
    {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(int(idx));
    }
    // A selection made in code runs the box's handler as the user's choice does.
    if (idx >= 0)
        RunComboHandler(combo);
}

// The common way in for the user's choice and for SelectCode. A combo box connected in the
// constructor needs a branch here as well, otherwise its choices pass without effect and without a
// message.
void frmCommitteeInfo::RunComboHandler(QComboBox* combo)
{
    try {
        if (combo == ui->cboCommLevel)
            cboCommLevel_Click();
        else if (combo == ui->cboCommLevelName)
            cboCommLevelName_Click();
        else if (combo == ui->cboCommType)
            cboCommType_Click();
        else if (combo == ui->cboCycleLength)
            cboCycleLength_Click();
        else if (combo == ui->cboPACCategory)
            cboPACCategory_Click();
        else if (combo == ui->cboPACType)
            cboPACType_Click();
        else if (combo == ui->cboParty)
            cboParty_Click();
        else if (combo == ui->cboPartyGroup)
            cboPartyGroup_Click();
        else if (combo == ui->cboPartyLevel)
            cboPartyLevel_Click();
        else if (combo == ui->cboPartyName)
            cboPartyName_Click();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error in the committee window."),
                             QStringLiteral("frmCommitteeInfo.") + combo->objectName() + QStringLiteral("_Click"));
    }
}

void frmCommitteeInfo::cboCommLevel_Click()
{
    SetCommLevel();
    // Has to follow SetCommLevel, because the mark on the button depends on the level just chosen
    // and on the PAC type.
    SetOrgRequired();
    RefreshOk();
}

void frmCommitteeInfo::cboCommLevelName_Click()
{
    SetCommLevelName();
    RefreshOk();
}

void frmCommitteeInfo::cboCommType_Click()
{
    // Comes first because it settles mCommTypeCode, which at level "F" goes back to "PAC" whatever
    // was picked. The tabs, the required mark and the OK rule are then worked out from the result.
    SetCommType();
    SetTabsByType();
    SetOrgRequired();
    RefreshOk();
}

void frmCommitteeInfo::cboCycleLength_Click()
{
    SetCycleLength();
    RefreshOk();
}

void frmCommitteeInfo::cboPACCategory_Click()
{
    mPACCategoryCode = ChosenCode(ui->cboPACCategory, mLists->mPACCategoryCodes);
    RefreshOk();
}

void frmCommitteeInfo::cboPACType_Click()
{
    mPACTypeCode = ChosenCode(ui->cboPACType, mLists->mPACTypeCodes);
    SetOrgRequired();
    RefreshOk();
    // Whether an organisation can be deleted depends on the PAC type, since parent entities are
    // locked under "PE". The buttons are therefore worked out again for the row that is selected
    // now.
    ListClicked(kOrgList);
}

void frmCommitteeInfo::cboParty_Click()
{
    // This box and cboPartyName write to the same member, so the one used last decides which party
    // code is saved.
    mPartyCode = ChosenCode(ui->cboParty, mLists->mPartyCodes);
    RefreshOk();
}

void frmCommitteeInfo::cboPartyGroup_Click()
{
    mPartyGroupCode = ChosenCode(ui->cboPartyGroup, mLists->mPartyGroupCodes);
    RefreshOk();
}

void frmCommitteeInfo::cboPartyLevel_Click()
{
    mPartyLevelCode = ChosenCode(ui->cboPartyLevel, mLists->mPartyLevelCodes);
    RefreshOk();
}

void frmCommitteeInfo::cboPartyName_Click()
{
    mPartyCode = ChosenCode(ui->cboPartyName, mLists->mPartyCodes);
    ui->lblNotParty->setHidden(IsRecognizedParty(mPartyCode));
    // Showing or hiding the description box also sets a rule: ValidateCanSave asks for a text just
    // when the box is not hidden. RefreshOk therefore comes after these lines.
    ui->lblOtherDesc->setHidden(!PartyNeedsDescription(mPartyCode));
    ui->txtOtherDesc->setHidden(!PartyNeedsDescription(mPartyCode));
    RefreshOk();
}

void frmCommitteeInfo::chkPublicFinance_Click()
{
    const bool on = ui->chkPublicFinance->isChecked();
    // Page 10 is the public finance tab. A tab hidden with setTabVisible keeps its index, so the
    // fixed numbers here, in SetTabsByType and in SetActiveTabFrame go on matching their pages.
    ui->SSTabComm->setTabVisible(10, on);
    ui->chkNoParticipatingOpp->setEnabled(on && !IsViewOnly());
}

void frmCommitteeInfo::ShowTypeLayout()
{
    const QString& L = mLevelCode;
    const QString& T = mCommTypeCode;
    const bool county = L == u"C";
    const bool local = L == u"C" || L == u"M";
    // At level "F" the cycle and year boxes are hidden for every type. At level "S" a "PAC" does
    // show them, while "REF" and "LEF" do not, and a committee without a type shows none.
    const bool showCycle = L != u"F" && !T.isEmpty() && T != u"IXE" && T != u"527" && T != u"LEF" && T != u"REF";
    // For these types SetCycleDefaults presets a cycle of two years, so the box is shown but
    // cannot be changed.
    const bool fixedCycle = T == u"IXP" || T == u"JNT" || T == u"PTY" || T == u"PAC" || T == u"IXE" || T == u"527";

    // With the tag cleared, PopulateLevelNames fills the box afresh, even if it already held the
    // right list.
    ui->cboCommLevelName->setProperty("Tag", QString());
    ui->lblMuniNote->setHidden(L != u"M");
    if (local)
        PopulateLevelNames(county);
    ui->lblType_1->setText(county ? QStringLiteral("County") : QStringLiteral("Municipality"));
    ui->lblType_1->setHidden(!local);
    ui->cboCommLevelName->setHidden(!local);
    // The hidden state set here has a second use: ValidateCommitteeData asks for the cycle length
    // and the election year just when these boxes are not hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblType_3, ui->cboCycleLength, ui->lblType_4, ui->txtLastElectionYear})
        w->setHidden(!showCycle);
    const bool entity = isEntity(T);
    const QString word = entity ? QStringLiteral("Entity") : QStringLiteral("Committee");
    const QString levelWord = entity ? QStringLiteral("Entity") : QStringLiteral("Committee Org");
    setWindowTitle(word + QStringLiteral(" Information"));
    ui->lblType_2->setText(word + QStringLiteral(" Type"));
    ui->lblType_0->setText(levelWord + QStringLiteral(" Level"));
    PopulateCommTypes();
    // SetupViewMode disables these two boxes, and a view only window must not get them back
    // through the layout.
    if (!IsViewOnly()) {
        ui->cboCycleLength->setEnabled(!fixedCycle);
        // The year is locked at level "S" because SetCycleDefaults presets it there. At level "C"
        // or "M" the same types get the cycle preset but not the year, so the user has to be able
        // to type it.
        ui->txtLastElectionYear->setEnabled(!(L == u"S" && fixedCycle));
    }
}

void frmCommitteeInfo::SetTabsByType()
{
    const QString t = mCommTypeCode.toUpper();
    const bool entity = t == u"527" || t == u"IXE";
    QTabWidget* tabs = ui->SSTabComm;
    tabs->setTabVisible(3, !entity);
    tabs->setTabVisible(4, t == u"CNC");
    tabs->setTabVisible(5, t == u"PAC");
    tabs->setTabVisible(6, t == u"PTY");
    tabs->setTabVisible(7, t == u"JNT");
    tabs->setTabVisible(8, t == u"REF");
    // The fund page stays hidden whatever the type, just as SetFundLayout hides the fund type box.
    tabs->setTabVisible(9, false);
    // The type is tested along with the tick, because the tick can be left over from an earlier
    // choice of "CNC" and would otherwise show the page for another type.
    tabs->setTabVisible(10, t == u"CNC" && ui->chkPublicFinance->isChecked());
}

void frmCommitteeInfo::PopulateCommTypes()
{
    // Level "F" allows one type, so the member is overwritten before the box is filled.
    // SetCommType compares the type before and after its layout step to notice this.
    if (mLevelCode == u"F")
        mCommTypeCode = QStringLiteral("PAC");
    {
        const QSignalBlocker block(ui->cboCommType);
        ui->cboCommType->clear();
        for (long i = 0; i < mLists->mCommTypeCodes.Count(); ++i)
            ui->cboCommType->addItem(mLists->mCommTypeCodes.Desc(i), qlonglong(i));
        ui->cboCommType->setCurrentIndex(-1);
    }
    // This runs cboCommType_Click, and so SetCommType, from within a call that may itself have
    // come from SetCommType. It ends there: the member already equals the selected code, so the
    // inner call finds no change and does not run the layout again.
    SelectCode(ui->cboCommType, mLists->mCommTypeCodes, mCommTypeCode);
}

void frmCommitteeInfo::PopulateLevelNames(bool isCounty)
{
    const clsCodeArray& list = isCounty ? mLists->mCountyCodes : mLists->mMunicipalityCodes;
    const QString tag = isCounty ? kCounty : kMuni;
    // The box is filled again just when it holds the other list or none. The tag is set after the
    // filling, so tag and items agree when SelectCode starts the handler, which reads the tag.
    if (ui->cboCommLevelName->property("Tag").toString() != tag) {
        const QSignalBlocker block(ui->cboCommLevelName);
        ui->cboCommLevelName->clear();
        for (long i = 0; i < list.Count(); ++i)
            ui->cboCommLevelName->addItem(list.Desc(i), qlonglong(i));
        ui->cboCommLevelName->setCurrentIndex(-1);
        ui->cboCommLevelName->setProperty("Tag", tag);
    }
    SelectCode(ui->cboCommLevelName, list, mLevelNameCode);
}

void frmCommitteeInfo::PopulateCycleLength()
{
    // 0 stands for "no length known"; the box is left as it is.
    if (mCycleLength == 0)
        return;
    const long idx = modControlFuns::ComboIndexOfItemData(ui->cboCycleLength, mCycleLength);
    {
        const QSignalBlocker block(ui->cboCycleLength);
        ui->cboCycleLength->setCurrentIndex(int(idx));
    }
    if (idx >= 0)
        cboCycleLength_Click();
}

void frmCommitteeInfo::SetCommLevel()
{
    // The old code is kept to tell a real change from a selection that SelectCode merely repeats.
    // Just a real change may rebuild the types and preset the cycle.
    const QString old = mLevelCode;
    if (ui->cboCommLevel->currentIndex() >= 0) {
        mLevelCode = ChosenCode(ui->cboCommLevel, mLists->mLevelCodes);
        // Only a county or municipal level has a county or municipality ("N/A" has none either).
        if (mLevelCode != u"C" && mLevelCode != u"M")
            mLevelNameCode.clear();
    } else {
        mLevelCode.clear();
        mLevelNameCode.clear();
    }
    if (mLevelCode != old) {
        PopulateCommTypes();
        ShowTypeLayout();
        SetCycleDefaults();
    }
}

void frmCommitteeInfo::SetCommLevelName()
{
    if (ui->cboCommLevelName->currentIndex() < 0) {
        mLevelNameCode.clear();
        return;
    }
    // The index in the box means a different place in each list, so the tag has to pick the list
    // before the code is read. Without a known tag the code is cleared.
    const QString tag = ui->cboCommLevelName->property("Tag").toString();
    if (tag == kCounty)
        mLevelNameCode = ChosenCode(ui->cboCommLevelName, mLists->mCountyCodes);
    else if (tag == kMuni)
        mLevelNameCode = ChosenCode(ui->cboCommLevelName, mLists->mMunicipalityCodes);
    else
        mLevelNameCode.clear();
}

void frmCommitteeInfo::SetCommType()
{
    const QString old = mCommTypeCode;
    const QString chosen = ChosenCode(ui->cboCommType, mLists->mCommTypeCodes);
    mCommTypeCode = chosen;
    // Choosing the same type again changes nothing, so a cycle length or year the user has already
    // entered is not overwritten.
    if (mCommTypeCode != old) {
        SetCycleDefaults();
        ShowTypeLayout();
        // At level "F" the layout sets the type back to "PAC": its defaults come back with it, so
        // what is saved is what the window holds.
        if (mCommTypeCode != chosen)
            SetCycleDefaults();
        UpdateRequiredFieldsByType(mCommTypeCode);
        SetFundLayout();
    }
}

void frmCommitteeInfo::SetCycleLength()
{
    mCycleLength = ui->cboCycleLength->currentIndex() < 0 ? 0 : ui->cboCycleLength->currentData().toInt();
}

void frmCommitteeInfo::SetCycleDefaults()
{
    const QString& t = mCommTypeCode;
    if (t == u"PAC" || t == u"PTY" || t == u"JNT" || t == u"IXP" || t == u"527" || t == u"IXE") {
        mCycleLength = 2;
        if (mLevelCode == u"S" || mLevelCode == u"F") {
            const int year = tw::clock().today().year();
            // Goes back to the last even year: 2025 % 2 is 1, so 2025 gives 2024, while 2026 stays
            // 2026. This is done for levels "S" and "F" alone; at other levels the year box is
            // left as it stands.
            mLastElectionYear = year % 2 == 1 ? year - 1 : year;
            ui->txtLastElectionYear->setText(QString::number(mLastElectionYear));
        }
        PopulateCycleLength();
    } else {
        // The remaining types have no preset, so length and year are emptied and the user must
        // enter them where the boxes are shown. The handler does not run for this reset, which is
        // why mCycleLength is set to 0 by hand.
        mCycleLength = 0;
        {
            const QSignalBlocker block(ui->cboCycleLength);
            ui->cboCycleLength->setCurrentIndex(-1);
        }
        mLastElectionYear = 0;
        ui->txtLastElectionYear->clear();
    }
}

void frmCommitteeInfo::SetFundLayout()
{
    ui->lblType_6->hide();
    ui->cboFundType->hide();
}

void frmCommitteeInfo::SetOrgRequired()
{
    MarkRequired((mLevelCode == u"S" || mLevelCode == u"F") && mPACTypeCode == u"PE", ui->cmdOrgAdd);
}

void frmCommitteeInfo::UpdateRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->cboCommType, ui->cboCommLevel, ui->cboCommLevelName, ui->lblType_0, ui->lblType_1, ui->lblType_2,
             ui->cmdAccountAdd, ui->cmdOfficerAdd, ui->lblInfo_0, ui->cmdCommNameEdit, ui->cmdCommNameFind, ui->lblCand_0,
             ui->cmdCandNameEdit, ui->txtEventName, ui->txtEventLocation, ui->lblJoint_0, ui->lblJoint_1,
             ui->cmdCandidateAdd, ui->cboPartyName, ui->cboPartyLevel, ui->cboPartyGroup, ui->lblParty_0, ui->lblParty_1,
             ui->lblParty_2, ui->lblOtherDesc, ui->txtOtherDesc, ui->cboPACCategory, ui->cboPACType, ui->txtMemberDef,
             ui->txtTypeDef, ui->lblPAC_0, ui->lblPAC_1, ui->lblPAC_2, ui->lblPAC_3, ui->txtRefName, ui->txtRefDate,
             ui->grpDeclaration, ui->lblRef_0, ui->lblRef_1})
        MarkRequired(true, w);
}

void frmCommitteeInfo::UpdateRequiredFieldsByType(const QString& typeCode)
{
    const bool cnc = typeCode == u"CNC";
    const bool entity = isEntity(typeCode);
    // For the two entity types this takes back the mark UpdateRequiredFields put on the button at
    // load, since they can be saved without an account.
    MarkRequired(!entity, ui->cmdAccountAdd);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cboCycleLength, ui->txtLastElectionYear, ui->lblType_3, ui->lblType_4})
        MarkRequired(cnc, w);
}

bool frmCommitteeInfo::ValidateCanSave() const
{
    // This keeps OK disabled after a failed load: without an open row, no change to a text box
    // that ends in RefreshOk can enable the button again.
    if (!mCommitteeRow->IsOpen())
        return false;
    const QString& T = mCommTypeCode;
    if (T.isEmpty())
        return false;
    if (!isEntity(T) && mLevelCode.isEmpty())
        return false;
    if ((mLevelCode == u"M" || mLevelCode == u"C") && mLevelNameCode.isEmpty())
        return false;
    if (mNameID == 0)
        return false;
    // GetAndDisplayAccountInfo sets the count whenever it has read the list, so adding or deleting
    // an account changes this answer at the next RefreshOk.
    if (!isEntity(T) && mActiveAccountCount < 1)
        return false;
    if (T == u"CNC")
        return ui->cboCycleLength->currentIndex() >= 0 && !ui->txtLastElectionYear->text().isEmpty()
               && mCandidateOfficerID >= 1;
    if (T == u"REF")
        return !ui->txtRefName->text().isEmpty() && !ui->txtRefDate->text().isEmpty();
    if (T == u"PAC")
        return !ui->txtMemberDef->text().isEmpty() && !ui->txtTypeDef->text().isEmpty()
               && ui->cboPACCategory->currentIndex() >= 0 && ui->cboPACType->currentIndex() >= 0;
    if (T == u"JNT")
        return !ui->txtEventName->text().isEmpty() && !ui->txtEventLocation->text().isEmpty();
    if (T == u"PTY")
        return ui->cboPartyName->currentIndex() >= 0 && ui->cboPartyLevel->currentIndex() >= 0
               && ui->cboPartyGroup->currentIndex() >= 0 && (ui->txtOtherDesc->isHidden() || !ui->txtOtherDesc->text().isEmpty());
    // Types without a rule of their own, such as "IXP" or "LEF", need just the general conditions
    // above: a type, a level, a name and an active account.
    return true;
}

void frmCommitteeInfo::RefreshOk() { ui->cmdOk->setEnabled(ValidateCanSave()); }

bool frmCommitteeInfo::IsRecognizedParty(const QString& partyCode)
{
    RecordsetPtr rs;
    // False is also the answer for a code that lk_party does not hold and for a query that failed.
    // cboPartyName_Click shows its note in both cases.
    bool answer = false;
    try {
        rs = modGlobal::Query(QStringLiteral("select is_qv_official from lk_party where code = ?"), {Value(partyCode)});
        answer = !rs->eof() && rs->field(0).toBool();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("frmCommitteeInfo.IsRecognizedParty"), QString());
    }
    CloseRs(rs);
    return answer;
}

bool frmCommitteeInfo::PartyNeedsDescription(const QString& partyCode)
{
    RecordsetPtr rs;
    // False also covers an unknown code and a failed query; the description box then stays hidden
    // and ValidateCanSave does not ask for it.
    bool answer = false;
    try {
        rs = modGlobal::Query(QStringLiteral("select needs_desc from lk_party where code = ?"), {Value(partyCode)});
        answer = !rs->eof() && rs->field(0).toBool();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("frmCommitteeInfo.PartyNeedsDescription"), QString());
    }
    CloseRs(rs);
    return answer;
}

void frmCommitteeInfo::SetActiveTabFrame()
{
    // The order has to match the pages of the tab widget, because the page's index picks the
    // frame: index 4 enables grpCandidate, index 10 grpPublicFinance. A page moved in the form has
    // to be moved here too.
    const std::array<QWidget*, 11> frames{ui->grpType,      ui->grpInfo,           ui->grpOfficer,   ui->grpAccount,
                                          ui->grpCandidate, ui->grpPAC,            ui->grpParty,     ui->grpJointCandidate,
                                          ui->grpReferendum, ui->grpFund,          ui->grpPublicFinance};
    for (QWidget* f : frames)
        f->setEnabled(false);
    const int front = ui->SSTabComm->currentIndex();
    // The index is -1 when no page is current; without the test it would be used to reach outside
    // the array.
    if (front >= 0 && front <= 10)
        frames[size_t(front)]->setEnabled(true);
    if (front == 4)
        SetupCandidateButtonCaption();
}

// ======================================================================== name and agency ID

bool frmCommitteeInfo::GetAndDisplayCommitteeNameInfo(long nameID, const QString& dateText)
{
    // Without a name the button offers to add one, and the label and the remembered name are left
    // as they are.
    if (nameID < 1) {
        ui->cmdCommNameEdit->setText(QStringLiteral("Add Committee ..."));
        return false;
    }
    ui->cmdCommNameEdit->setText(QStringLiteral("Edit Committee ..."));
    RecordsetPtr rs;
    try {
        rs = modGlobal::Query(QStringLiteral("select is_org, org_name, first_name, last_name, m_address1, m_address2, m_city, "
                                             "m_state, m_zip, m_zip_plus_4, m_county_code from name_info "
                                             "where unique_id = ? and date_effective < ? "
                                             "and (date_expire is null or date_expire > ?) and date_deleted is null"),
                              {Value(nameID), Value(DialogSupport::DayAfter(dateText)), Value(DialogSupport::Day(dateText))});
        if (rs->eof()) {
            // No entry of this name is current on the day. mCommitteeName and mCommitteeNameOf are
            // not touched, and by comparing the latter with mNameID the save sees that the name
            // was not shown and keeps the stored one.
            CloseRs(rs);
            return false;
        }
        QString name = rs->text(QStringLiteral("org_name")).trimmed();
        // An entity run by a person carries the person's name; a missing flag counts as an organisation.
        const Value isOrg = rs->field(QStringLiteral("is_org")).value();
        if (isEntity(mCommTypeCode) && !isOrg.isNull() && !isOrg.toBool())
            name = rs->text(QStringLiteral("first_name")).trimmed() + u' ' + rs->text(QStringLiteral("last_name")).trimmed();
        mCommitteeName = name;
        mCommitteeNameOf = nameID;
        ui->lblCommName->setText(labelText(name, addressBlock(*rs)));
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display committee name information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayCommitteeNameInfo"));
        CloseRs(rs);
        return false;
    }
}

void frmCommitteeInfo::OpenIDWindow()
{
    frmTavID f(this);
    f.setMode(Mode());
    // The mark "[UNK]" is not passed on as if it were an ID; the dialog starts with an empty one
    // instead.
    f.setTav_ID(mTavID == u"[UNK]" ? QString() : mTavID);
    // Without a row read there is no former ID to show.
    const QString old = mCommitteeRow->IsOpen() ? mCommitteeRow->Row()->text(QStringLiteral("old_stavid")) : QString();
    if (!old.isEmpty())
        f.setTav_ID_Pre_4(old);
    // Connected before ShowModal, because FormComplete arrives while the dialog is running. The
    // dialog is a local object and is gone when this method returns. The other Open methods that
    // use a local dialog work the same way.
    connect(&f, &frmTavID::FormComplete, this, &frmCommitteeInfo::mfrmTavID_FormComplete);
    f.ShowModal();
}

void frmCommitteeInfo::mfrmTavID_FormComplete(const QString& id)
{
    // The dashes are removed just for the test: an ID of dashes and blanks alone, such as "- -",
    // counts as none and clears the stored one, while a real ID is kept with its dashes as
    // entered.
    QString bare = id;
    bare.remove(u'-');
    if (bare.trimmed().isEmpty()) {
        ui->lblIDNumber->clear();
        mTavID.clear();
    } else {
        ui->lblIDNumber->setText(id);
        mTavID = id;
    }
    mChanged = true;
    RefreshOk();
}

void frmCommitteeInfo::OpenNameListWindow(WindowMode mode)
{
    // The two entity types, and a committee that has no type yet, send an empty NameType; the
    // others send their own type code.
    const bool anyType = mCommTypeCode == u"IXE" || mCommTypeCode == u"527" || mCommTypeCode.isEmpty();
    // This window is opened by its name, so the properties travel as pairs of text and value, and
    // the answer comes back as a list of values that NameWindowComplete takes apart.
    tw::windows().open(QStringLiteral("frmNameList"),
                       {{QStringLiteral("Tav_ID"), mTavID},
                        {QStringLiteral("Mode"), int(mode)},
                        {QStringLiteral("NameType"), anyType ? QString() : mCommTypeCode},
                        {QStringLiteral("IsOrgSetup"), true},
                        // The name is this window's committee's, also while another committee is current.
                        {QStringLiteral("OrgID"), qlonglong(mOrgID)},
                        {QStringLiteral("OrgType"), mCommTypeCode},
                        {QStringLiteral("OrgLevel"), mLevelCode},
                        {QStringLiteral("OrgLevelName"), mLevelNameCode}},
                       this, {{QStringLiteral("FormComplete"), [this](const QVariantList& a) { NameWindowComplete(a); }}});
}

void frmCommitteeInfo::OpenNameAddressWindow(WindowMode mode)
{
    tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)},
                               {QStringLiteral("ShowAdd"), false},
                               {QStringLiteral("Tav_ID"), mTavID}};
    // The window gets either the type for a new name or the key of an existing one, not both.
    if (mNameID < 1)
        props.emplace_back(QStringLiteral("NameType"), mCommTypeCode);
    else
        props.emplace_back(QStringLiteral("Name_ID"), qlonglong(mNameID));
    for (const auto& p : tw::WindowProperties{{QStringLiteral("IsOrgSetup"), true},
                                              {QStringLiteral("OrgID"), qlonglong(mOrgID)},
                                              {QStringLiteral("OrgType"), mCommTypeCode},
                                              {QStringLiteral("OrgLevel"), mLevelCode},
                                              {QStringLiteral("OrgLevelName"), mLevelNameCode}})
        props.push_back(p);
    tw::windows().open(QStringLiteral("frmNameAddress"), props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) { NameWindowComplete(a); }}});
}

// Either name window's FormComplete(NameID, Tav_ID).
void frmCommitteeInfo::NameWindowComplete(const QVariantList& args)
{
    // value() gives an invalid value when the list is shorter, so a missing ID reads as an empty
    // text, which CommitteeNameChosen leaves out of account.
    CommitteeNameChosen(long(args.value(0).toLongLong()), args.value(1).toString());
}

void frmCommitteeInfo::CommitteeNameChosen(long nameID, const QString& tavID)
{
    mNameID = nameID;
    // An ID is taken over just when one came back and it differs from the one shown. An empty one
    // must not wipe the ID the committee already has.
    if (!tavID.isEmpty() && tavID != ui->lblIDNumber->text()) {
        ui->lblIDNumber->setText(tavID);
        mTavID = tavID;
    }
    GetAndDisplayCommitteeNameInfo(nameID, Today());
    mChanged = true;
    RefreshOk();
}

// ======================================================================== the child lists

QTreeWidget* frmCommitteeInfo::ListOf(long listNumber) const
{
    switch (listNumber) {
    case kCandidateList: return ui->lvwCandidate;
    case kOfficerList: return ui->lvwOfficer;
    case kAccountList: return ui->lvwAccount;
    case kOrgList: return ui->lvwOrg;
    case kFinanceList: return ui->lvwFinance;
    default: return nullptr;
    }
}

// Reads a key from the hidden cells of the selected row: column 0 holds the child row's own key,
// column 1 the key of its name entry. The answers below 1 differ in meaning: -1 says that nothing
// is selected, 0 that there is no such list, that the cell held 0 or that an error was shown.
long frmCommitteeInfo::GetSelected(long listNumber, bool wantRowID)
{
    QTreeWidget* lv = ListOf(listNumber);
    if (!lv)
        return 0;
    try {
        QTreeWidgetItem* item = modLvwAPI::SelectedItem(lv);
        if (!item)
            return -1;
        // A cell that is not a number raises an error, which the catch branch below shows before 0
        // is returned.
        bool ok = false;
        const long key = item->text(wantRowID ? 0 : 1).trimmed().toLong(&ok);
        if (!ok)
            tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
        return key;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error getting the selected list item."), QStringLiteral("frmCommitteeInfo.GetSelected"));
        return 0;
    }
}

void frmCommitteeInfo::ListClicked(long listNumber)
{
    QTreeWidget* lv = ListOf(listNumber);
    QTreeWidgetItem* item = modLvwAPI::SelectedItem(lv);
    QPushButton* edit = nullptr;
    QPushButton* del = nullptr;
    switch (listNumber) {
    case kCandidateList: edit = ui->cmdCandidateEdit; del = ui->cmdCandidateDelete; break;
    case kOfficerList: edit = ui->cmdOfficerEdit; del = ui->cmdOfficerDelete; break;
    case kAccountList: edit = ui->cmdAccountEdit; del = ui->cmdAccountDelete; break;
    case kOrgList: edit = ui->cmdOrgEdit; del = ui->cmdOrgDelete; break;
    default: return;
    }
    if (!item) {
        edit->setEnabled(false);
        del->setEnabled(false);
        return;
    }
    edit->setEnabled(true);
    // The mark for deleting is read from the last column, whatever its number, so CanDelete has to
    // remain the last column in the lists handled here.
    const QString canDel = item->text(lv->columnCount() - 1);
    if (listNumber == kOfficerList) {
        // The two marks are remembered for OpenOfficerWindow, which has to know whether the row
        // being edited is itself the treasurer or the custodian.
        mSelectedIsTreasurer = item->text(8) == u"1";
        mSelectedIsCustodian = item->text(9) == u"1";
    }
    // Organisations follow a rule of their own. "0" marks a parent entity, and such a row is
    // locked while the PAC type is "PE"; under another PAC type it can be deleted. Rows marked "1"
    // can be deleted in either case.
    if (listNumber == kOrgList)
        del->setEnabled(!(mPACTypeCode == u"PE" && canDel == u"0"));
    else
        del->setEnabled(canDel == u"1");
}

void frmCommitteeInfo::ListDoubleClicked(long listNumber)
{
    // The Edit buttons of the first four lists are hidden in view only mode, so the double click
    // is passed to the Add buttons, which open the selected row for viewing then.
    if (IsViewOnly()) {
        switch (listNumber) {
        case kCandidateList: ui->cmdCandidateAdd->click(); break;
        case kOfficerList: ui->cmdOfficerAdd->click(); break;
        case kAccountList: ui->cmdAccountAdd->click(); break;
        case kOrgList: ui->cmdOrgAdd->click(); break;
        case kFinanceList: if (ui->cmdFinanceEdit->isEnabled()) OpenPublicFinanceWindow(WindowMode::ViewOnly); break;
        default: break;
        }
        return;
    }
    QPushButton* edit = nullptr;
    switch (listNumber) {
    case kCandidateList: edit = ui->cmdCandidateEdit; break;
    case kOfficerList: edit = ui->cmdOfficerEdit; break;
    case kAccountList: edit = ui->cmdAccountEdit; break;
    case kOrgList: edit = ui->cmdOrgEdit; break;
    case kFinanceList: edit = ui->cmdFinanceEdit; break;
    default: return;
    }
    if (edit->isEnabled())
        edit->click();
}

void frmCommitteeInfo::ListColumnClicked(long listNumber, int column)
{
    // Points at the sort flag of the clicked list. The sort gets its present value and the answer
    // is kept in the same place, so the next click on a header starts from it.
    int* flag = nullptr;
    switch (listNumber) {
    case kCandidateList: flag = &mCandidateSortOrder; break;
    case kOfficerList: flag = &mOfficerSortOrder; break;
    case kAccountList: flag = &mAccountSortOrder; break;
    case kOrgList: flag = &mOrgSortOrder; break;
    default: return;
    }
    *flag = modLvwAPI::SortListViewByColumn(ListOf(listNumber), column, *flag != 0) ? 1 : 0;
}

// The twelve columns stand in the order in which GetAndDisplayAccountInfo hands over its cells.
// Those with a share of 0 hold keys and marks that the code reads but the user does not see.
void frmCommitteeInfo::SetupAccountColumns()
{
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    setupColumns(ui->lvwAccount, {{"ID", "ID", 0, L, T},
                                  {"UNameID", "UNameID", 0, L, T},
                                  {"NameID", "NameID", 0, L, T},
                                  {"Num", "#", 1, C, N},
                                  {"Code", "Code", 2, C, T},
                                  {"Name", "Name", 7, L, T},
                                  {"Type", "Type", 3, L, T},
                                  {"Number", "Number", 3, L, T},
                                  {"ODt", "Open Date", 4, R, D},
                                  {"CDt", "Close Date", 4, R, D},
                                  {"TypeCode", "TypeCode", 0, L, T},
                                  {"CanDelete", "CanDelete", 0, L, T}});
}

void frmCommitteeInfo::SetupCandidateColumns()
{
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
    setupColumns(ui->lvwCandidate, {{"UID", "UID", 0, L, T},
                                    {"UNameID", "UNameID", 0, L, T},
                                    {"NameID", "NameID", 0, L, T},
                                    {"Num", "#", 1, C, N},
                                    {"Type", "Type", 3, L, T},
                                    {"Name", "Name", 9, L, T},
                                    {"CandID", "CandID", 3, L, T},
                                    {"Per", "Share", 3, R, N},
                                    {"CanDelete", "CanDelete", 0, L, T}});
}

// Counted from 0, columns 6 and 7 hold the start and end dates and 10 the officer's code, all
// three read by CheckForTreasurerAndCustodian; ListClicked reads 8 and 9. Moving a column means
// changing those numbers.
void frmCommitteeInfo::SetupOfficerColumns()
{
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter;
    setupColumns(ui->lvwOfficer, {{"UINum", "UID", 0, L, N},
                                  {"UNNum", "UNameID", 0, L, N},
                                  {"NNum", "NameID", 0, L, N},
                                  {"Num", "#", 1, C, N},
                                  {"Type", "Type", 4, L, T},
                                  {"Name", "Name", 7, L, T},
                                  {"SDate", "Date Started", 4, L, D},
                                  {"EDate", "Date Ended", 4, L, D},
                                  {"IsTreas", "IsTreas", 0, L, T},
                                  {"IsCust", "IsCust", 0, L, T},
                                  {"NameCode", "NameCode", 0, L, T},
                                  {"CanDelete", "CanDelete", 0, L, T}});
}

void frmCommitteeInfo::SetupOrgColumns()
{
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter;
    setupColumns(ui->lvwOrg, {{"UID", "UID", 0, L, T},
                              {"UNameID", "UNameID", 0, L, T},
                              {"NameID", "NameID", 0, L, T},
                              {"Num", "#", 1, C, N},
                              {"Name", "Name", 10, L, T},
                              {"Relationship", "Relationship", 8, L, T},
                              {"IsParent", "IsParent", 0, L, T},
                              {"CanDelete", "CanDelete", 0, L, T}});
}

// This list has neither a name key nor a CanDelete column: column 1 is the election year.
// GetSelected may therefore be asked just for the row's own key here, and ListClicked leaves the
// list out.
void frmCommitteeInfo::SetupPublicFinanceColumns()
{
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter;
    setupColumns(ui->lvwFinance, {{"UID", "UID", 0, L, T},
                                  {"ElectionYear", "Election Year", 4, C, T},
                                  {"Office", "Office", 8, L, T},
                                  {"Seat", "Seat", 4, L, T},
                                  {"IntentDate", "Intent Date", 4, C, T},
                                  {"CertifiedDate", "Certified Date", 4, C, T}});
}

bool frmCommitteeInfo::GetAndDisplayAccountInfo(long committeeID, const QString& dateText, bool flag)
{
    if (committeeID < 1)
        return false;
    QTreeWidget* lv = ui->lvwAccount;
    RecordsetPtr rs;
    try {
        lv->clear();
        rs = modGlobal::Query(QStringLiteral("select CA.unique_id as unique_account_id, CA.name_id, CA.account_code, "
                                             "CA.account_number, CA.account_type, CA.account_type_code, CA.open_date, "
                                             "CA.close_date, CA.date_entered, NI.unique_id as unique_name_id, NI.Group_id, "
                                             "NI.is_org, NI.org_name, NI.first_name, NI.middle_name, NI.last_name, "
                                             "NI.suffix_code, NI.suffix_desc, NI.m_address1, NI.m_address2, NI.m_city, "
                                             "NI.m_state, NI.m_zip, NI.m_zip_plus_4, NI.m_county_code "
                                             "from comm_account CA left outer join name_info NI on CA.name_id = NI.Group_id "
                                             "where CA.committee_id = ?"), {Value(committeeID)});
        // Accounts count as active on the effective change date; outside a change there is none.
        const QString d = Mode() == WindowMode::Edit ? mEffectiveChangeDate : QString();
        const auto D = modControlFuns::DateOfText(d);
        const QString changeDate = ListChangeDate();
        long row = 0, active = 0;
        while (!rs->eof()) {
            ++row;
            const auto open = rs->field(QStringLiteral("open_date")).toDate();
            const auto close = rs->field(QStringLiteral("close_date")).toDate();
            bool isActive;
            if (!open && !D)
                isActive = !close;
            else if (!open)
                isActive = !close || close->date() >= *D;
            else if (D)
                isActive = open->date() <= *D;
            else
                isActive = !close || close->date() >= open->date();
            if (isActive)
                ++active;
            // A bank missing from the name book leaves its cells empty; the rest of the list still loads.
            const Value nameKey = rs->field(QStringLiteral("unique_name_id")).value();
            // A missing name entry puts "0" into the hidden key cell instead of nothing, because
            // GetSelected raises an error for a cell that is not a number.
            addRow(lv, {rs->text(QStringLiteral("unique_account_id")), nameKey.isNull() ? QStringLiteral("0") : nameKey.text(),
                        rs->text(QStringLiteral("name_id")), QString::number(row), rs->text(QStringLiteral("account_code")),
                        nameKey.isNull() ? QString() : listName(*rs, false), rs->text(QStringLiteral("account_type")),
                        rs->text(QStringLiteral("account_number")), DialogSupport::DateText(rs->field(QStringLiteral("open_date")).value()),
                        DialogSupport::DateText(rs->field(QStringLiteral("close_date")).value()),
                        rs->text(QStringLiteral("account_type_code")),
                        canDelete(rs->field(QStringLiteral("date_entered")).value(), changeDate)});
            rs->moveNext();
        }
        CloseRs(rs);
        // The new count must be in place before RefreshOk below, which reads it through
        // ValidateCanSave. When the query fails, the old count stays.
        mActiveAccountCount = active;
        mAccountCount = row;
        modLvwAPI::SetListItemState(lv, -1);
        RefreshOk();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display account information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayAccountInfo"));
        CloseRs(rs);
        return false;
    }
}

bool frmCommitteeInfo::GetAndDisplayCandidateInfo(long committeeID, const QString& dateText, bool isJoint)
{
    if (committeeID < 1 || mOrgID < 1)
        return false;
    RecordsetPtr rs;
    try {
        if (isJoint) {
            // A joint committee has no single candidate, so the remembered key is dropped. The
            // list is emptied before the query runs, so that after the last candidate is deleted
            // it is empty even though the method returns early on finding no row.
            mCandidateOfficerID = -1;
            ui->lvwCandidate->clear();
        }
        const Value d1(DialogSupport::DayAfter(dateText)), d0(DialogSupport::Day(dateText));
        // The conditions on the name entry stand in the where clause, so a candidate whose entry
        // is missing is left out in spite of the outer join: a comparison with null is not true.
        // The account and officer lists have no such conditions and keep rows of that kind.
        rs = modGlobal::Query(QStringLiteral("select CO.unique_id as unique_officer_id, CO.name_id, CO.office_code, "
                                             "CO.office_desc, CO.district_desc, CO.party_code, CO.party_desc, CO.share, "
                                             "CO.cand_id, CO.date_entered, NI.unique_id as unique_name_id, NI.is_org, "
                                             "NI.org_name, NI.title, NI.first_name, NI.middle_name, NI.last_name, "
                                             "NI.suffix_code, NI.suffix_desc, NI.m_address1, NI.m_address2, NI.m_city, "
                                             "NI.m_state, NI.m_zip, NI.m_zip_plus_4, NI.m_county_code, NI.tav_id, "
                                             "NI.old_tav_id "
                                             "from comm_officer CO left outer join name_info NI on CO.name_id = NI.unique_id "
                                             "where CO.committee_id = ? and CO.name_code = 'CND' "
                                             "and CO.date_effective < ? and (CO.date_deleted is null or CO.date_expire > ?) "
                                             "and NI.date_effective < ? and (NI.date_deleted is null or NI.date_expire > ?)"),
                              {Value(committeeID), d1, d0, d1, d0});
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        if (isJoint) {
            const QString changeDate = ListChangeDate();
            long row = 0;
            while (!rs->eof()) {
                ++row;
                const Value share = rs->field(QStringLiteral("share")).value();
                addRow(ui->lvwCandidate,
                       {rs->text(QStringLiteral("unique_officer_id")), rs->text(QStringLiteral("unique_name_id")),
                        rs->text(QStringLiteral("name_id")), QString::number(row), rs->text(QStringLiteral("office_desc")),
                        listName(*rs, true), rs->text(QStringLiteral("cand_id")),
                        share.isNull() ? QString() : modControlFuns::FormatPercent(share.text(), true, true),
                        canDelete(rs->field(QStringLiteral("date_entered")).value(), changeDate)});
                rs->moveNext();
            }
            modLvwAPI::SetListItemState(ui->lvwCandidate, -1);
            mCandidateCount = row;
        } else {
            // Without a list there is room for one candidate, so the first row is used if several
            // qualify. Its two keys are remembered for OpenCandidateWindow.
            mCandidateOfficerID = long(rs->field(QStringLiteral("unique_officer_id")).toLong());
            mCandidateNameID = long(rs->field(QStringLiteral("unique_name_id")).toLong());
            ui->lblCandName->setText(labelText(personName(*rs, false), addressBlock(*rs)));
            ui->txtOffice->setText(rs->text(QStringLiteral("office_desc")));
            ui->txtJurisdiction->setText(rs->text(QStringLiteral("district_desc")));
            mPartyCode = rs->text(QStringLiteral("party_code"));
            {
                // The box is set without running its handler, since mPartyCode has just been taken
                // from the row. A party that is no longer among the lookups leaves the box without
                // a selection while the member keeps the code.
                const QSignalBlocker block(ui->cboParty);
                ui->cboParty->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(
                    ui->cboParty, mLists->mPartyCodes.Index(mPartyCode, QString(), QString()))));
            }
            ui->txtCandID->setText(rs->text(QStringLiteral("cand_id")));
            SetupCandidateButtonCaption();
            mCandidateCount = 1;
        }
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display candidate information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayCandidateInfo"));
        CloseRs(rs);
        return false;
    }
}

bool frmCommitteeInfo::GetAndDisplayOfficerInfo(long committeeID, const QString& dateText)
{
    if (committeeID < 1)
        return false;
    QTreeWidget* lv = ui->lvwOfficer;
    RecordsetPtr rs;
    try {
        // Reset before the first query, so that the early returns below do not leave marks from an
        // earlier load.
        mHasTreasurer = mHasCustodian = false;
        lv->clear();
        rs = modGlobal::Query(QStringLiteral("select code from lk_name_type where is_officer = 1 "), {},
                              modGlobal::QueryFlag::SecondConnection);
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        // The committee's key is bound first and the officer codes after it, as their placeholders
        // stand in the SQL. That is why marks() gets the size less one: with four codes there are
        // five values and "?,?,?,?".
        std::vector<Value> params{Value(committeeID)};
        while (!rs->eof()) {
            params.push_back(Value(rs->text(QStringLiteral("code"))));
            rs->moveNext();
        }
        CloseRs(rs);
        rs = modGlobal::Query(QStringLiteral("select CO.unique_id as unique_officer_id, CO.name_id, CO.name_code, "
                                             "CO.begin_date, CO.end_date, CO.date_entered, NI.unique_id as unique_name_id, "
                                             "NI.Group_id, NI.is_org, NI.org_name, NI.first_name, NI.middle_name, "
                                             "NI.last_name, NI.suffix_code, NI.suffix_desc, NI.m_address1, NI.m_address2, "
                                             "NI.m_city, NI.m_state, NI.m_zip, NI.m_zip_plus_4, NI.m_county_code "
                                             "from comm_officer CO left outer join name_info NI on CO.name_id = NI.Group_id "
                                             "where CO.committee_id = ? and CO.name_code in (%1)")
                                  .arg(marks(qsizetype(params.size()) - 1)), params);
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        const QString changeDate = ListChangeDate();
        long row = 0;
        while (!rs->eof()) {
            ++row;
            const QString code = rs->text(QStringLiteral("name_code"));
            const Value nameKey = rs->field(QStringLiteral("unique_name_id")).value();
            addRow(lv, {rs->text(QStringLiteral("unique_officer_id")), nameKey.isNull() ? QStringLiteral("0") : nameKey.text(),
                        rs->text(QStringLiteral("name_id")), QString::number(row),
                        mLists->mOfficerTypeCodes.Desc(code.trimmed()), nameKey.isNull() ? QString() : listName(*rs, false),
                        DialogSupport::DateText(rs->field(QStringLiteral("begin_date")).value()),
                        DialogSupport::DateText(rs->field(QStringLiteral("end_date")).value()),
                        code.trimmed() == u"TRS" ? QStringLiteral("1") : QStringLiteral("0"),
                        code.trimmed() == u"CST" ? QStringLiteral("1") : QStringLiteral("0"), code,
                        canDelete(rs->field(QStringLiteral("date_entered")).value(), changeDate)});
            rs->moveNext();
        }
        CloseRs(rs);
        // Has to wait until the rows are in the list, because it reads the cells and not the
        // recordset.
        CheckForTreasurerAndCustodian(ui->txtChangeDate->text());
        mOfficerCount = row;
        modLvwAPI::SetListItemState(lv, -1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display officer information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayOfficerInfo"));
        CloseRs(rs);
        mHasTreasurer = mHasCustodian = false;
        return false;
    }
}

void frmCommitteeInfo::CheckForTreasurerAndCustodian(const QString& dayText)
{
    mHasTreasurer = mHasCustodian = false;
    QDate D = QDate(1980, 1, 1);
    if (const auto d = modControlFuns::DateOfText(dayText))
        D = *d;
    QTreeWidget* lv = ui->lvwOfficer;
    // Tells whether the officer's term spans the day. Both ends are exclusive and an empty cell is
    // an open end: for 1 March, a term from 28 February without an end counts, a term that begins
    // on 1 March does not. A cell with text that is not a date makes the answer false.
    auto covers = [&D](const QTreeWidgetItem* it) {
        const auto b = modControlFuns::DateOfText(it->text(6));
        const auto e = modControlFuns::DateOfText(it->text(7));
        const bool startsBefore = it->text(6).trimmed().isEmpty() || (b && *b < D);
        const bool endsAfter = it->text(7).trimmed().isEmpty() || (e && *e > D);
        return startsBefore && endsAfter;
    };
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lv->topLevelItem(i);
        const QString code = it->text(10);
        // Once one row covers the day the mark stays set, and later rows with the same code are
        // not examined.
        if (code == u"TRS" && !mHasTreasurer)
            mHasTreasurer = covers(it);
        else if (code == u"CST" && !mHasCustodian)
            mHasCustodian = covers(it);
    }
}

bool frmCommitteeInfo::GetAndDisplayOrgInfo(long committeeID, const QString& dateText)
{
    if (committeeID < 1)
        return false;
    QTreeWidget* lv = ui->lvwOrg;
    RecordsetPtr rs;
    try {
        lv->clear();
        // Connected organisations are found by exclusion: they are the comm_officer rows whose
        // code is neither an officer's nor "CND". A new kind of row in that table would show up in
        // this list unless its code is added here.
        rs = modGlobal::Query(QStringLiteral("select code from lk_name_type where is_officer = 1 or code = 'CND' "), {},
                              modGlobal::QueryFlag::SecondConnection);
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        const Value d1(DialogSupport::DayAfter(dateText)), d0(DialogSupport::Day(dateText));
        std::vector<Value> params{Value(committeeID)};
        while (!rs->eof()) {
            params.push_back(Value(rs->text(QStringLiteral("code"))));
            rs->moveNext();
        }
        CloseRs(rs);
        const qsizetype codes = qsizetype(params.size()) - 1;
        // These follow the codes in the order of the placeholders: the next day and the day itself
        // for the officer row, then the same pair for the name entry.
        for (const Value& v : {d1, d0, d1, d0})
            params.push_back(v);
        rs = modGlobal::Query(QStringLiteral("select CO.unique_id as unique_officer_id, CO.name_id, CO.relationship, "
                                             "CO.name_code, CO.is_parent_entity, NI.unique_id as unique_name_id, "
                                             "NI.Group_id, NI.is_org, NI.org_name, NI.first_name, NI.middle_name, "
                                             "NI.last_name, NI.suffix_code, NI.suffix_desc, NI.m_address1, NI.m_address2, "
                                             "NI.m_city, NI.m_state, NI.m_zip, NI.m_zip_plus_4, NI.m_county_code "
                                             "from comm_officer CO left outer join name_info NI on CO.name_id = NI.Group_id "
                                             "where CO.committee_id = ? and CO.name_code not in (%1) "
                                             "and CO.date_effective < ? and (CO.date_deleted is null or CO.date_expire > ?) "
                                             "and NI.date_effective < ? and (NI.date_deleted is null or NI.date_expire > ?)")
                                  .arg(marks(codes)), params);
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        long row = 0;
        while (!rs->eof()) {
            ++row;
            const bool parent = rs->field(QStringLiteral("is_parent_entity")).toBool();
            // The last cell does not depend on the entry date as in the other lists: "0" marks a
            // parent entity, and ListClicked weighs it together with the PAC type.
            addRow(lv, {rs->text(QStringLiteral("unique_officer_id")), rs->text(QStringLiteral("unique_name_id")),
                        rs->text(QStringLiteral("name_id")), QString::number(row), listName(*rs, false),
                        rs->text(QStringLiteral("relationship")), parent ? QStringLiteral("True") : QStringLiteral("False"),
                        parent ? QStringLiteral("0") : QStringLiteral("1")});
            rs->moveNext();
        }
        CloseRs(rs);
        mOrgCount = row;
        modLvwAPI::SetListItemState(lv, -1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display organization information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayOrgInfo"));
        CloseRs(rs);
        return false;
    }
}

bool frmCommitteeInfo::GetAndDisplayPublicFinanceInfo(long committeeID, const QString& dateText)
{
    if (committeeID < 1)
        return false;
    QTreeWidget* lv = ui->lvwFinance;
    RecordsetPtr rs;
    try {
        lv->clear();
        // The office text is read as field(2) below, so its place in the select list matters. The
        // test for an empty expire_date also keeps declarations whose office has no lookup row,
        // because the outer join gives null there.
        rs = modGlobal::Query(QStringLiteral("select cpf.unique_id, cpf.election_year, lo.\"desc\", cpf.seat_name, "
                                             "cpf.intent_date, cpf.certified_date "
                                             "from comm_public_finance cpf "
                                             "left outer join lk_office lo on cpf.office_code = lo.code "
                                             "where committee_id = ? and lo.expire_date is null "),
                              {Value(committeeID)});
        if (rs->eof()) {
            CloseRs(rs);
            return false;
        }
        while (!rs->eof()) {
            // A row without an election year shows an empty cell; the rest of the list still loads.
            addRow(lv, {rs->text(QStringLiteral("unique_id")), rs->text(QStringLiteral("election_year")), rs->field(2).text(),
                        rs->text(QStringLiteral("seat_name")), FormatDateText(rs->text(QStringLiteral("intent_date"))),
                        FormatDateText(rs->text(QStringLiteral("certified_date")))});
            rs->moveNext();
        }
        CloseRs(rs);
        modLvwAPI::SetListItemState(lv, -1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display public finance information."),
                             QStringLiteral("frmCommitteeInfo.GetAndDisplayPublicFinanceInfo"));
        CloseRs(rs);
        return false;
    }
}

void frmCommitteeInfo::SetupCandidateButtonCaption()
{
    // The caption "View Candidate" set by SetupViewMode has to stand, although this method runs
    // each time the candidate tab comes to the front.
    if (IsViewOnly())
        return;
    ui->cmdCandNameEdit->setText(mCandidateOfficerID >= 1 ? QStringLiteral("&Edit Candidate") : QStringLiteral("&Add Candidate"));
}

namespace {

// One row of a child list deleted by its key, then its list loaded again; a failure shows the
// list's box and leaves the list as it was.
void deleteAndReload(const char* table, long id, const QString& message, const QString& procedure,
                     const std::function<void()>& reload)
{
    if (id < 1)
        return;
    try {
        modGlobal::Query(QStringLiteral("DELETE FROM %1 WHERE unique_id = ? ").arg(QString::fromUtf8(table)), {Value(id)});
        reload();
    } catch (...) {
        modGlobal::ShowError(message, procedure);
    }
}

}

void frmCommitteeInfo::DeleteAccount(long accountID)
{
    if (accountID < 1)
        return;
    bool used = false;
    std::optional<tw::db::Transaction> tx;
    try {
        // An account the books' transactions point at stays; the look and the delete are one step,
        // so no transaction can be written in between.
        tx.emplace(modGlobal::gDBConnection1);
        // The key is bound once and used in each part through ?1. One hit is enough, hence the
        // limit, and a transfer counts whether the account is its source or its target.
        used = !modGlobal::Query(QStringLiteral("select unique_id from receipts where account_link = ?1 "
                                                "union all select unique_id from expenditures where account_link = ?1 "
                                                "union all select unique_id from exempt_sales where account_link = ?1 "
                                                "union all select unique_id from transfers "
                                                "where Account_from_link = ?1 or account_to_link = ?1 "
                                                "limit 1"),
                                 {Value(accountID)})
                    ->eof();
        if (!used)
            modGlobal::Query(QStringLiteral("DELETE FROM comm_account WHERE unique_id = ? "), {Value(accountID)});
        // The commit also runs for an account in use; nothing was changed then, and it simply ends
        // the transaction.
        tx->commit();
    } catch (...) {
        tx.reset();   // rolled back before the box
        modGlobal::ShowError(QStringLiteral("Unable to delete account."), QStringLiteral("frmCommitteeInfo.DeleteAccount"));
        return;
    }
    // The refusal is shown after the transaction has ended, so that it is not held open while the
    // user reads the box.
    if (used) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Cannot delete account.  There are transactions associated with it."));
        return;
    }
    GetAndDisplayAccountInfo(mOrgID, Today(), true);
}

void frmCommitteeInfo::DeleteCandidate(long officerID)
{
    // The list belongs to joint committees, so the reload asks for the joint form, which empties
    // the list first and drops the remembered single candidate.
    deleteAndReload("comm_officer", officerID, QStringLiteral("Unable to delete candidate."),
                    QStringLiteral("frmCommitteeInfo.DeleteCandidate"), [this] {
                        GetAndDisplayCandidateInfo(mOrgID, Today(), true);
                        RefreshOk();
                    });
}

void frmCommitteeInfo::DeleteOfficer(long officerID)
{
    deleteAndReload("comm_officer", officerID, QStringLiteral("Unable to delete officer."),
                    QStringLiteral("frmCommitteeInfo.DeleteOfficer"), [this] { GetAndDisplayOfficerInfo(mOrgID, Today()); });
}

void frmCommitteeInfo::DeleteOrg(long connectedOrgID)
{
    // Connected organisations are rows of comm_officer like officers and candidates, so the same
    // table is named here and just the list to reload differs.
    deleteAndReload("comm_officer", connectedOrgID, QStringLiteral("Unable to delete associated organization."),
                    QStringLiteral("frmCommitteeInfo.DeleteOrg"), [this] { GetAndDisplayOrgInfo(mOrgID, Today()); });
}

void frmCommitteeInfo::DeletePublicFinance(long publicFinanceID)
{
    if (GetSelected(kFinanceList, true) < 1)
        return;
    deleteAndReload("comm_public_finance", publicFinanceID, QStringLiteral("Unable to delete public finance."),
                    QStringLiteral("frmCommitteeInfo.DeletePublicFinance"),
                    [this] { GetAndDisplayPublicFinanceInfo(mOrgID, Today()); });
}

void frmCommitteeInfo::OpenAccountWindow(WindowMode mode)
{
    try {
        long rowKey = 0, nameKey = 0;
        // A new account goes to the dialog with both keys 0. Otherwise they come from the selected
        // row, and without a selection (-1) no dialog opens; this applies to viewing as well as
        // editing.
        if (mode != WindowMode::Add) {
            rowKey = GetSelected(kAccountList, true);
            nameKey = GetSelected(kAccountList, false);
            if (rowKey < 0)
                return;
        }
        frmAccount f(this);
        f.setEffectiveChangeDate(ui->txtChangeDate->text());
        f.setMode(mode);
        f.setOrgID(mOrgID);
        f.setAccountID(rowKey);
        f.setNameID(nameKey);
        connect(&f, &frmAccount::FormComplete, this, &frmCommitteeInfo::mfrmAccount_FormComplete);
        f.ShowModal();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open account window for ") + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing")) + QStringLiteral(" account."),
                             QStringLiteral("frmCommitteeInfo.OpenAccountWindow"));
    }
}

void frmCommitteeInfo::OpenCandidateWindow(WindowMode mode, bool fromList)
{
    try {
        long rowKey = 0, nameKey = 0;
        if (mode != WindowMode::Add) {
            // fromList decides more than the source of the keys: it is also passed on as IsJoint,
            // so a candidate opened from the list gets the joint form of the dialog.
            if (fromList) {
                rowKey = GetSelected(kCandidateList, true);
                nameKey = GetSelected(kCandidateList, false);
            } else {
                rowKey = mCandidateOfficerID;
                nameKey = mCandidateNameID;
            }
            // -1 can come from a list without a selection or from a committee whose single
            // candidate is not known; there is nothing to open in either case.
            if (rowKey < 0)
                return;
        }
        frmCandidate f(this);
        f.setEffectiveChangeDate(ui->txtChangeDate->text());
        f.setMode(mode);
        f.setOrgID(mOrgID);
        f.setOfficerID(rowKey);
        f.setNameID(nameKey);
        f.setIsJoint(fromList);
        connect(&f, &frmCandidate::FormComplete, this, &frmCommitteeInfo::mfrmCandidate_FormComplete);
        f.ShowModal();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open candidate window for ") + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" candidate."),
                             QStringLiteral("frmCommitteeInfo.OpenCandidateWindow"));
    }
}

void frmCommitteeInfo::OpenOfficerWindow(WindowMode mode)
{
    try {
        long rowKey = 0, nameKey = 0;
        if (mode != WindowMode::Add) {
            rowKey = GetSelected(kOfficerList, true);
            nameKey = GetSelected(kOfficerList, false);
            if (rowKey < 0)
                return;
        }
        frmOfficer f(this);
        // The row being changed keeps its own type; a new officer cannot add a second one in office.
        f.setHideCustodian(mode == WindowMode::Add ? mHasCustodian : (mHasCustodian && !mSelectedIsCustodian));
        // With a treasurer in office, adding an officer hides that type, editing the treasurer's
        // own row shows it, and editing someone else's row hides it. The mark for the selected row
        // comes from the last ListClicked.
        f.setHideTreasurer(mode == WindowMode::Add ? mHasTreasurer : (mHasTreasurer && !mSelectedIsTreasurer));
        f.setEffectiveChangeDate(ui->txtChangeDate->text());
        f.setMode(mode);
        f.setOrgID(mOrgID);
        f.setOfficerID(rowKey);
        f.setNameID(nameKey);
        f.setCommitteeType(mCommTypeCode);
        connect(&f, &frmOfficer::FormComplete, this, &frmCommitteeInfo::mfrmOfficer_FormComplete);
        f.ShowModal();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open officer window for ") + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing")) + QStringLiteral(" officer."),
                             QStringLiteral("frmCommitteeInfo.OpenOfficerWindow"));
    }
}

void frmCommitteeInfo::OpenOrgWindow(WindowMode mode)
{
    try {
        long rowKey = 0, nameKey = 0;
        if (mode != WindowMode::Add) {
            rowKey = GetSelected(kOrgList, true);
            nameKey = GetSelected(kOrgList, false);
            if (rowKey < 0)
                return;
        }
        frmConnectedOrg f(this);
        // Under the PAC type "PE" a newly added organisation starts out as a parent entity. An
        // existing one is opened without this setting.
        if (mode == WindowMode::Add && mPACTypeCode == u"PE")
            f.setIsParentEntity(true);
        f.setEffectiveChangeDate(ui->txtChangeDate->text());
        f.setMode(mode);
        f.setOrgID(mOrgID);
        f.setConnectedOrgID(rowKey);
        f.setNameID(nameKey);
        connect(&f, &frmConnectedOrg::FormComplete, this, &frmCommitteeInfo::mfrmOrg_FormComplete);
        f.ShowModal();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open organization window for ") + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" organization."),
                             QStringLiteral("frmCommitteeInfo.OpenOrgWindow"));
    }
}

void frmCommitteeInfo::OpenPublicFinanceWindow(WindowMode mode)
{
    // The declaration is the transaction browser's item detail window (kind 9), opened by name.
    try {
        long rowKey = 0;
        if (mode != WindowMode::Add) {
            rowKey = GetSelected(kFinanceList, true);
            // Stops when no declaration is selected; a new one skips this block and goes out with
            // key 0.
            if (rowKey < 0)
                return;
        }
        tw::windows().open(QStringLiteral("frmItemInfo"),
                           {{QStringLiteral("ItemType"), qlonglong(ItemType::PublicFinance)},
                            {QStringLiteral("ItemID"), qlonglong(rowKey)},
                            {QStringLiteral("CommitteeID"), qlonglong(mOrgID)},
                            {QStringLiteral("CommLevel"), mLevelCode},
                            {QStringLiteral("CommType"), mCommTypeCode},
                            {QStringLiteral("Mode"), int(mode)}},
                           this,
                           {{QStringLiteral("FormComplete"),
                             [this](const QVariantList& a) { mfrmPublicFinance_FormComplete(long(a.value(0).toLongLong())); }}});
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open window for ")
                                 + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" public finance."),
                             QStringLiteral("frmCommitteeInfo.OpenPublicFinanceWindow"));
    }
}

void frmCommitteeInfo::mfrmAccount_FormComplete(long)
{
    // Loading the accounts also counts the active ones and runs RefreshOk itself, so the OK button
    // needs no further call here.
    GetAndDisplayAccountInfo(mOrgID, Today(), true);
    mChanged = true;
}

void frmCommitteeInfo::mfrmCandidate_FormComplete(long officerID)
{
    // Set before the reload, which then puts its own finding in place: the key of the row it reads
    // for a single candidate, or -1 for a joint committee. If the reload finds no row for a single
    // candidate, the key from the dialog remains.
    mCandidateOfficerID = officerID;
    GetAndDisplayCandidateInfo(mOrgID, Today(), mCommTypeCode == u"JNT");
    mChanged = true;
    RefreshOk();
}

void frmCommitteeInfo::mfrmOfficer_FormComplete(long)
{
    GetAndDisplayOfficerInfo(mOrgID, Today());
    mChanged = true;
    RefreshOk();
}

void frmCommitteeInfo::mfrmOrg_FormComplete(long)
{
    GetAndDisplayOrgInfo(mOrgID, Today());
    mChanged = true;
    RefreshOk();
}

void frmCommitteeInfo::mfrmPublicFinance_FormComplete(long)
{
    // ValidateCanSave does not look at the public finance rows, so the OK rule is not run again
    // here.
    GetAndDisplayPublicFinanceInfo(mOrgID, Today());
    mChanged = true;
}
