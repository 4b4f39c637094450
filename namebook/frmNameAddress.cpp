/*
 * Runs a tabbed window in which one person or organisation is entered, changed or looked at,
 * together with what a committee records about that name. Opening goes in a fixed order: lookup
 * lists, candidate list, the committee's row, the name row, then the display, whose change
 * handlers lay out the tabs. The layout is part of the data, because validation and saving ask
 * which boxes are hidden to decide what is checked and what is stored as null. List choices are
 * held as positions in code arrays, so these must be filled before a record is shown. Both rows
 * are written in one save step, and its undo step puts the ids and the committee's row back for
 * another attempt.
 */
#include "frmNameAddress.h"

#include "AppError.h"
#include "Clock.h"
#include "Currency.h"
#include "DateText.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "RowEditor.h"
#include "clsCodeArray.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "modStringFuns.h"
#include "tw_version.h"
#include "ui_frmNameAddress.h"

#include <optional>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <array>
#include <functional>

using modControlFuns::MarkRequired;
using tw::Value;

namespace {

const QString kProc = QStringLiteral("frmNameAddress.");

// A column value from a box: its text, or empty (null) when the text is "".
Value textOrEmpty(const QString& text) { return text.isEmpty() ? Value() : Value(text); }

// Whether the layout shows the box: neither it nor a frame between it and its tab page is hidden.
// A box on a tab that is not in front is shown all the same (its page alone is hidden), so this is
// not isVisible().
bool shown(const QWidget* w)
{
    // The walk goes up from the box and stops at the tab page, which a QTabWidget keeps inside a
    // QStackedWidget, or at the window. The page itself is not tested. For a first-name box inside
    // a hidden frame the box passes, the frame fails and the answer is false, whichever tab is in
    // front.
    for (; w && !w->isWindow() && !qobject_cast<const QStackedWidget*>(w->parentWidget()); w = w->parentWidget())
        if (w->isHidden())
            return false;
    // Null is left here only when null was passed in, since a widget without a parent is itself a
    // window and ends the loop.
    return w != nullptr;
}

// Wide enough for n characters and the frame.
void fitChars(QLineEdit* box, int n)
{
    // Measured with the letter W because it is among the widest, so n characters fit in a
    // proportional font too. With a W of 11 pixels, three characters give 11 * 3 + 14 = 47 pixels.
    const QFontMetrics fm(box->font());
    box->setFixedWidth(fm.horizontalAdvance(QLatin1Char('W')) * n + 14);
}

}

// Keeps the window's state and the work behind its public methods. The handlers share these
// members freely, so the order in which they are set matters as much as their values: several
// routines set a code first and select it in a list afterwards, so that the handler of that list
// sees nothing new.
struct frmNameAddress::Private {
    explicit Private(frmNameAddress* owner) : q(owner) {}
    // Not owned: the window holds this struct through a unique_ptr and so outlives it.
    frmNameAddress* q;
    Ui::frmNameAddress ui;

    // public members
    long nameId = 0;
    // Starts as the caller's type, gives way to the type stored with the name, and from then on
    // follows the type list. The save writes this member, not the list's selection.
    QString nameType;
    // Below 1 means there is no current committee: the committee's row is then read as an empty
    // result and left out of the save.
    long orgId = 0;
    QString orgType;
    bool isOrgSetup = false;
    // Level and level name of the committee itself, used by Reset to fill in a committee's own
    // record that has no level yet.
    QString orgLevel;
    QString orgLevelName;
    // Comes from the caller or the stored row and is rebuilt from the four ID boxes while the name
    // row is written. It is handed out when the form completes, so a failed save has to put the
    // former value back.
    QString tavId;
    bool showAdd = true;

    // the two rows: the name, and what the committee records about it
    RowEditor mNameRow{QStringLiteral("name_info"),
                       {QStringLiteral("Error retrieving name data."), kProc + QStringLiteral("GetNameData"),
                        QStringLiteral("Error saving Name data."), kProc + QStringLiteral("SaveNameData")}};
    // May carry a row begun but not yet written. After a failed save it is replaced by a freshly
    // queried set, so keep no reference to the recordset across a save.
    tw::db::RecordsetPtr mrsCommName;
    // Tells the save to stamp the committee's row as entered now and, where no row is pending, to
    // begin one. It falls back to false only after a save that wrote the row.
    bool mbNewCommName = false;
    bool mbSaved = false;
    bool recordLoaded = false;   // the opening read both rows

    // layout state
    QString msLevelCode;
    // A county code or a municipality code, depending on msLevelCode. It must come from the list
    // named by levelNameTag, otherwise a code of one list would be stored in the column of the
    // other.
    QString msLevelNameCode;
    // The extra value kept with the chosen name type. COM, ENT and ORG are the groups the layout
    // tells apart; they decide on the ID tab and the level boxes.
    QString msNameGroup;
    // Copy of the organisation tick box, renewed in its toggled handler before the layout and the
    // required marks read it.
    bool mbIsOrg = false;
    QString levelNameTag;        // what cboCommLevelName holds: "COUNTY", "MUNI" or nothing yet
    bool inLevelRule = false;    // the agency-ID box and the level list set each other

    // Each list item carries as its data the position of its code in one of these arrays. The
    // county array serves both county lists and the level-name list, and the state array serves
    // both state lists, so an entry may be added at the end but not moved or removed while those
    // lists are filled.
    clsCodeArray mcaCounty, mcaGender, mcaNameType, mcaSpecificField, mcaState, mcaSuffix, mcaMunicipality,
        mcaCommLevel, mcaFamily;

    // control arrays
    std::array<QLineEdit*, 3> txtPhoneArea{}, txtPhoneFirst3{}, txtPhoneLast4{}, txtExtension{}, txtPhoneInternational{};
    // The agency ID in four parts, in the order in which they are joined with dashes when saved.
    std::array<QLineEdit*, 4> txtTAVIDNumber{};
    std::array<QLabel*, 11> lblName{};
    std::array<QLabel*, 14> lblAddress{};
    // Two labels for each phone: the even one keeps its place and changes its buddy, the odd one
    // belongs to the US boxes and is hidden abroad. The second phone, index 1, uses labels 2 and
    // 3.
    std::array<QLabel*, 6> lblPhone{};
    std::array<QLabel*, 8> lblID{};

    // opening and reading
    bool GetandPopulateLookupData(const QString& dateText);
    // False only when the list could not be read (its box shown): a joint committee without
    // candidates has an empty list.
    bool PopulateCandidateList();
    // Opens the committee's row and leaves it in one of three states: a stored row, a new row
    // begun in an empty set, or, in view only, possibly no row at all. The display therefore tests
    // for the end of the set before it reads.
    bool GetNameXData();
    // Opens the name row through mNameRow, gives a new name its defaults, takes over the stored
    // type and sets the box lengths. It can switch the window to view only, so nothing that
    // depends on the final mode should be settled before it has run.
    bool GetNameData();
    // Returns an editable set in both cases. The version without a row still carries the table's
    // columns, which is what lets a new row be begun in it.
    tw::db::RecordsetPtr QueryCommRow(bool noRow) const;
    void OpenCommRow(bool newRow);
    // Takes the limits from the columns of the open name row, so that row must be open first. The
    // limits have to be in place before the user types, or a text could be longer than its column.
    void SetFieldLengths();
    // Fills the level-name list with counties or municipalities, but only when it holds the other
    // kind or nothing yet, and then selects msLevelNameCode in it.
    void PopulateLevelNames(bool isCounty);
    // Copies both open rows into the boxes without querying again. Ticks and selections set here
    // run their handlers, so parts of the layout already change during the copying; Reset settles
    // it afterwards.
    void DisplayNameData();
    // Shows the open rows again and then calls the layout routines one by one. They cannot be left
    // to the handlers, which run only when a value changes: showing the same record twice would
    // run none of them.
    void Reset();
    // Locks the window when the mode is view only and does nothing otherwise. It has no way back:
    // a window once locked is not unlocked by a later change of mode.
    void SetViewOnly();
    // Empties the code arrays and closes the name row. The lists still hold positions in those
    // arrays, so no code can be looked up after this.
    void ReleaseObjects();

    // layout
    void TypeClick();
    // Lays out the name tab by the type code: IND gives the boxes of a person, another code the
    // organisation name.
    void ShowNameFields();
    // Lays out the same tab by the organisation tick box instead of the type. Of this and
    // ShowNameFields, the one called last decides what is seen and, through the hidden
    // organisation box, what is saved.
    void ShowNameFieldsByIsOrg();
    // Switches the name tab between person and organisation. WriteNameRow reads the result back by
    // asking whether txtOrgName is hidden, so showing or hiding that box changes what is stored in
    // is_org and in the person columns.
    void LayOutNameTab(bool individual);
    // Shows the boxes that belong to a group: the committee level for COM, the
    // person-or-organisation tick for ENT, and neither for other groups, ORG among them.
    void ShowGroupFields(const QString& group);
    // Goes by msLevelCode and not by the list's selection, so the code must be set before the
    // call. C shows the county caption, M the municipality caption, another level hides both label
    // and list.
    void ShowLevelNameField();
    // Follows a new committee level through the first agency-ID box, the level-name list and its
    // code. It returns early when the level code is what it was before, so callers that set
    // msLevelCode themselves must also show the level-name box themselves.
    void CommLevelChanged();
    // Turns the chosen level name into its code, reading it from the array that levelNameTag
    // names. No selection, or a list not filled yet, gives an empty code.
    void CommLevelNameChanged();
    void LevelRuleOnTavID();
    // Switches one address between its US and its foreign form. It must run whenever the tick box
    // changes, because the same labels serve both forms with different captions and buddies.
    void ShowAddressFields(bool isMailing);
    // True when QV is the chosen state; the county list is offered for that state alone.
    bool IsHomeState(bool isMailing) const;
    // Shows or drops the county when the state changes. The foreign form is left alone, as its
    // county label then reads Country and has to stay.
    void StateChanged(bool isMailing);
    // Shows three US phone lines of four boxes or three single foreign boxes. The phones have no
    // switch of their own; they follow the mailing address.
    void ShowPhoneFields();
    // Offers either the list of specific fields or the employer's name. WriteNameRow makes the
    // same choice from the same option, so at most one of the two is stored.
    void ShowSpecificField();
    // Page 5 holds the ID frame and is offered for the groups ORG, COM and ENT; page 2 holds the
    // physical address and disappears when it equals the mailing address.
    void ShowTabs(const QString& group, bool showPhysical);
    // Enables the frame of the tab in front and disables the other ones. KeyPreviewActive relies
    // on this, since it asks whether the e-mail frame is enabled.
    void EnableCurrentTab();
    // Marks what must be filled in for a type. When the organisation tick is on show, the tick has
    // the last word and its marks are laid over those of the type.
    void MarkRequiredFields(const QString& nameType);
    void MarkRequiredByIsOrg();
    // The shared part: marks either the organisation name or the first and last name, as mbIsOrg
    // says. The first label is unmarked for a person because it then reads Title, which may stay
    // empty.
    void MarkByIsOrg();
    void SizeOptionButtons();

    // saving
    bool ValidateNameData();
    // Checks, writes both rows and reports a failure. The quiet argument silences the success
    // message but not the failure message. The result is true only when the rows were stored.
    bool SaveNameData(bool quiet);
    // Fills the columns of the name row from the boxes and sets tavId on the way. Columns that do
    // not fit the present layout are written as null, so that values of an earlier layout do not
    // survive in the row.
    void WriteNameRow(tw::db::Recordset& rs);
    // Writes the committee's side of the name. It stores nameId as the link, so a new name must
    // have its key in that member before the call.
    void WriteCommRow(tw::db::Recordset& rs);
};

// ---------------------------------------------------------------------------------------------
// construction and public members

frmNameAddress::frmNameAddress(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmNameAddress& ui = d->ui;
    // Creates the widgets, so it has to come before the arrays below, which only copy their
    // pointers.
    ui.setupUi(this);

    // In the phone arrays index 0 is home, 1 is work and 2 is cell. Reading and writing pair the
    // same indexes with the column prefixes h_, w_ and c_, so the order must stay the same in
    // those places.
    d->txtPhoneArea = {ui.txtPhoneArea_0, ui.txtPhoneArea_1, ui.txtPhoneArea_2};
    d->txtPhoneFirst3 = {ui.txtPhoneFirst3_0, ui.txtPhoneFirst3_1, ui.txtPhoneFirst3_2};
    d->txtPhoneLast4 = {ui.txtPhoneLast4_0, ui.txtPhoneLast4_1, ui.txtPhoneLast4_2};
    d->txtExtension = {ui.txtExtension_0, ui.txtExtension_1, ui.txtExtension_2};
    d->txtPhoneInternational = {ui.txtPhoneInternational_0, ui.txtPhoneInternational_1, ui.txtPhoneInternational_2};
    d->txtTAVIDNumber = {ui.txtTAVIDNumber_0, ui.txtTAVIDNumber_1, ui.txtTAVIDNumber_2, ui.txtTAVIDNumber_3};
    d->lblName = {ui.lblName_0, ui.lblName_1, ui.lblName_2, ui.lblName_3, ui.lblName_4, ui.lblName_5,
                  ui.lblName_6, ui.lblName_7, ui.lblName_8, ui.lblName_9, ui.lblName_10};
    d->lblAddress = {ui.lblAddress_0, ui.lblAddress_1, ui.lblAddress_2,  ui.lblAddress_3, ui.lblAddress_4,
                     ui.lblAddress_5, ui.lblAddress_6, ui.lblAddress_7,  ui.lblAddress_8, ui.lblAddress_9,
                     ui.lblAddress_10, ui.lblAddress_11, ui.lblAddress_12, ui.lblAddress_13};
    d->lblPhone = {ui.lblPhone_0, ui.lblPhone_1, ui.lblPhone_2, ui.lblPhone_3, ui.lblPhone_4, ui.lblPhone_5};
    d->lblID = {ui.lblID_0, ui.lblID_1, ui.lblID_2, ui.lblID_3, ui.lblID_4, ui.lblID_5, ui.lblID_6, ui.lblID_7};

    // No default and no cancel button: Enter and Esc press nothing.
    SetDefaultAndCancel(nullptr, nullptr);

    // The boxes' own rules; every other box gets the window's rule and is trimmed when left.
    using K = FieldFilter::Kind;
    AttachField(ui.txtDOB, K::Date);
    AttachField(ui.txtLastDate, K::Date);
    for (QLineEdit* zip : {ui.txtMailingZip, ui.txtMailingZipPlus4, ui.txtPhysicalZip, ui.txtPhysicalZipPlus4})
        AttachField(zip, K::Digits);
    for (int i = 0; i < 3; ++i) {
        for (QLineEdit* part : {d->txtPhoneArea[i], d->txtPhoneFirst3[i], d->txtPhoneLast4[i], d->txtExtension[i]}) {
            AttachField(part, K::Digits);
            // Lets the window see the key releases of these boxes, which move the focus on when a
            // box is full.
            part->installEventFilter(this);
        }
        AttachField(d->txtPhoneInternational[i], K::Plain);
    }
    for (QLineEdit* part : d->txtTAVIDNumber) {
        FieldFilter* f = AttachField(part, K::AlphaNumeric);
        f->setLeaveRule([](const QString& t) { return t.trimmed(); });
    }
    connect(FieldFilter::of(ui.txtTAVIDNumber_0), &FieldFilter::left, this, [this] {
        // Caught here because an exception must not travel out of a slot into Qt's event handling.
        try {
            d->LevelRuleOnTavID();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error setting the committee level."), kProc + QStringLiteral("txtTAVIDNumber_Validate"));
        }
    });
    for (QLineEdit* amount : {ui.txtPreRecAmount, ui.txtPreExpAmount}) {
        AttachField(amount, K::Money);
        amount->installEventFilter(this);   // after the field's own filter, so it runs first
    }
    AttachField(ui.txtVoterRegNumber, K::Plain);
    AttachField(ui.txtOldTavID, K::Plain);

    // Short boxes as wide as what they hold.
    for (int i = 0; i < 3; ++i) {
        fitChars(d->txtPhoneArea[i], 3);
        fitChars(d->txtPhoneFirst3[i], 3);
        fitChars(d->txtPhoneLast4[i], 4);
        fitChars(d->txtExtension[i], 6);
    }
    for (QLineEdit* zip : {ui.txtMailingZip, ui.txtPhysicalZip})
        fitChars(zip, 5);
    for (QLineEdit* zip : {ui.txtMailingZipPlus4, ui.txtPhysicalZipPlus4})
        fitChars(zip, 4);
    // One width for each part of the agency ID: three, six, one and three characters. They size
    // the boxes and do not limit the text, so a longer stored part can still be shown.
    const std::array<int, 4> tavWidths{3, 6, 1, 3};
    for (int i = 0; i < 4; ++i)
        fitChars(d->txtTAVIDNumber[i], tavWidths[size_t(i)]);
    // Every tab caption stays in sight.
    ui.SSTabNameInfo->setUsesScrollButtons(false);
    ui.txtOldTavID->setBackgroundRole(QPalette::Button);
    {
        // A line edit paints its inside with the Base colour, so Base is replaced in this box's
        // own palette to give it the colour of a button.
        QPalette p = ui.txtOldTavID->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        ui.txtOldTavID->setPalette(p);
    }

    // Change handlers: code-made selections and ticks run them as the user's do.
    auto guarded = [](const char* routine, std::function<void()> f) {
        return Guarded(QStringLiteral("Error laying out the name window."), kProc + QLatin1String(routine), std::move(f));
    };
    // This signal comes only when the selected position changes. Showing the same type again does
    // not run TypeClick, which is why DisplayNameData and Reset repeat what they need from it.
    connect(ui.cboType, &QComboBox::currentIndexChanged, this, guarded("cboType_Click", [this] { d->TypeClick(); }));
    connect(ui.cboCommLevel, &QComboBox::currentIndexChanged, this,
            guarded("cboCommLevel_Click", [this] { d->CommLevelChanged(); }));
    connect(ui.cboCommLevelName, &QComboBox::currentIndexChanged, this,
            guarded("cboCommLevelName_Click", [this] { d->CommLevelNameChanged(); }));
    connect(ui.cboMailingState, &QComboBox::currentIndexChanged, this,
            guarded("cboMailingState_Click", [this] { d->StateChanged(true); }));
    connect(ui.cboPhysicalState, &QComboBox::currentIndexChanged, this,
            guarded("cboPhysicalState_Click", [this] { d->StateChanged(false); }));
    connect(ui.chkIsOrg, &QCheckBox::toggled, this, guarded("chkIsOrg_Click", [this] {
                d->mbIsOrg = d->ui.chkIsOrg->isChecked();
                d->ShowNameFieldsByIsOrg();
                d->MarkRequiredByIsOrg();
            }));
    connect(ui.chkMailingNotInUS, &QCheckBox::toggled, this,
            guarded("chkMailingNotInUS_Click", [this] { d->ShowAddressFields(true); }));
    connect(ui.chkPhysicalNotInUS, &QCheckBox::toggled, this,
            guarded("chkPhysicalNotInUS_Click", [this] { d->ShowAddressFields(false); }));
    // The physical address is hidden along with its tab, but its boxes keep their text. Unticking
    // brings the entries back; saving while ticked stores nulls for them.
    connect(ui.chkSameAddress, &QCheckBox::toggled, this, guarded("chkSameAddress_Click", [this] {
                d->ShowTabs(d->msNameGroup, !d->ui.chkSameAddress->isChecked());
            }));
    // One option of the pair is enough, as toggled is sent both when it is chosen and when its
    // partner replaces it.
    connect(ui.optSpecificField_0, &QRadioButton::toggled, this,
            guarded("optSpecificField_Click", [this] { d->ShowSpecificField(); }));
    connect(ui.SSTabNameInfo, &QTabWidget::currentChanged, this,
            guarded("SSTabNameInfo_Click", [this] { d->EnableCurrentTab(); }));

    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        // The window closes only after a successful save. When validation refuses or the save
        // fails, it stays open with the entries as typed.
        try {
            if (d->SaveNameData(true)) {
                d->mbSaved = true;
                CompleteAndUnload();
            }
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error saving Name data."), kProc + QStringLiteral("cmdOk_Click"));
        }
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
    connect(ui.cmdReset, &QPushButton::clicked, this, [this] {
        // Goes back to the rows already open and queries nothing.
        try {
            Reset();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error showing name data."), kProc + QStringLiteral("cmdReset_Click"));
        }
    });
    connect(ui.cmdAdd, &QPushButton::clicked, this, [this] {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Add function not working yet."));
    });
    connect(ui.cmdHistory, &QPushButton::clicked, this, [this] {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("History function not working yet."));
    });
    connect(ui.cmdSave, &QPushButton::clicked, this, [this] {
        // Unlike OK, this leaves the window open. A further save then updates the stored rows,
        // because a successful save clears the mark of a new committee row.
        try {
            if (d->SaveNameData(true))
                d->mbSaved = true;
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error saving Name data."), kProc + QStringLiteral("cmdSave_Click"));
        }
    });
}

// Defined here and not in the class, because the unique_ptr can delete Private only where the
// struct is complete.
frmNameAddress::~frmNameAddress() = default;

// The caller sets the id and the other properties before the window loads, since the opening reads
// them to choose its queries. After a successful save of a new name this returns the key the name
// was given.
long frmNameAddress::Name_ID() const { return d->nameId; }
// An id below 1 asks for a new name; so does the Add mode, whatever the id.
void frmNameAddress::setName_ID(long id) { d->nameId = id; }
QString frmNameAddress::NameType() const { return d->nameType; }
void frmNameAddress::setNameType(const QString& code) { d->nameType = code; }
long frmNameAddress::OrgID() const { return d->orgId; }
void frmNameAddress::setOrgID(long id) { d->orgId = id; }
QString frmNameAddress::OrgType() const { return d->orgType; }
void frmNameAddress::setOrgType(const QString& code) { d->orgType = code; }
bool frmNameAddress::IsOrgSetup() const { return d->isOrgSetup; }
void frmNameAddress::setIsOrgSetup(bool on) { d->isOrgSetup = on; }
QString frmNameAddress::OrgLevel() const { return d->orgLevel; }
void frmNameAddress::setOrgLevel(const QString& code) { d->orgLevel = code; }
QString frmNameAddress::OrgLevelName() const { return d->orgLevelName; }
void frmNameAddress::setOrgLevelName(const QString& code) { d->orgLevelName = code; }
QString frmNameAddress::Tav_ID() const { return d->tavId; }
void frmNameAddress::setTav_ID(const QString& id) { d->tavId = id; }
bool frmNameAddress::ShowAdd() const { return d->showAdd; }
void frmNameAddress::setShowAdd(bool on) { d->showAdd = on; }

// ---------------------------------------------------------------------------------------------
// window events

void frmNameAddress::onLoad()
{
    // The opening runs step by step and stops at the first step that fails. recordLoaded stays
    // false until the record has been shown completely, and SaveNameData refuses while it is
    // false, so a window with missing parts cannot overwrite a stored row.
    d->mbSaved = false;
    d->recordLoaded = false;
    d->EnableCurrentTab();
    const QString today = modControlFuns::Today();
    bool opened = d->GetandPopulateLookupData(today);
    // A candidate list that cannot be read would store the name's candidate as none.
    opened = opened && d->PopulateCandidateList();
    // The committee's row is opened first, then the name row. Reset needs both, as it shows them
    // together.
    if (opened)
        opened = d->GetNameXData() && d->GetNameData();
    if (opened) {
        // Required marks from the start, also when no type ends up selected.
        d->MarkRequiredFields(d->nameType);
        // Does not depend on the record, so it may run before anything is shown.
        d->SizeOptionButtons();
        try {
            Reset();
            d->recordLoaded = true;
        } catch (...) {
            // A record shown only in part would be saved with blanks over what was not shown.
            modGlobal::ShowError(QStringLiteral("Error retrieving name data."), kProc + QStringLiteral("Reset"));
        }
    }
    // A window that could not read its record saves nothing, and view-only stays view-only.
    d->ui.cmdOk->setEnabled(d->recordLoaded);
    d->ui.cmdReset->setEnabled(d->recordLoaded);
    d->ui.cmdSave->setEnabled(d->recordLoaded);
    // Comes after the three buttons have been enabled, otherwise they would be open again in view
    // only. It also comes after GetNameData, which may just have switched an ended name to view
    // only.
    d->SetViewOnly();
}

void frmNameAddress::onActivate()
{
    // In view only the type list is disabled and could not take the focus.
    if (Mode() != WindowMode::ViewOnly)
        d->ui.cboType->setFocus(Qt::OtherFocusReason);
}

void frmNameAddress::ApplyMode()
{
    // Safe to repeat: in another mode it returns at once, and in view only it sets the same state
    // again.
    d->SetViewOnly();
}

void frmNameAddress::emitFormComplete()
{
    // Both values are members, not the boxes: they hold the key and the agency ID of the last
    // save, or the values from the opening when nothing was saved.
    emit FormComplete(d->nameId, d->tavId);
}

void frmNameAddress::onUnload()
{
    d->ReleaseObjects();
}

bool frmNameAddress::KeyPreviewActive() const
{
    // E-mail addresses keep their case (and may hold a double quote) while their tab is in front.
    return !d->ui.grpEmail->isEnabled();
}

bool frmNameAddress::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own rules concern line edits alone; events of other objects go to the base
    // class. For a line edit the result is false, so the event still reaches its other filters and
    // the box itself.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return DataWindow::eventFilter(watched, event);
    Ui::frmNameAddress& ui = d->ui;
    if (box == ui.txtPreRecAmount || box == ui.txtPreExpAmount) {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from another window or closing a menu also sends a focus event. The user
            // has not entered the box anew then, so the amount half typed is left as it stands.
            const auto r = static_cast<QFocusEvent*>(event)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                // The plain amount while it is typed; the field's own filter then selects it.
                const QString t = box->text();
                // Empty text and text that does not parse as an amount stay as they are, so a
                // wrong entry can be corrected and not just vanish.
                if (!t.isEmpty())
                    if (auto c = tw::Currency::parse(t))
                        box->setText(c->toString());
                // Typing is held to 13 characters, but the limit is raised to the length of a
                // longer text, because QLineEdit cuts a text down to a new maximum. A text of 15
                // characters gives max(13, 15) = 15 and stays whole.
                box->setMaxLength(std::max<int>(13, int(box->text().size())));
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto r = static_cast<QFocusEvent*>(event)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                box->setMaxLength(20);   // before the money form is written in
        }
        return false;
    }
    // On release the character is already in the box, so its length can be tested. Typing the
    // third digit of an area code moves on to the next three, then to the last four, then to the
    // extension. The extension has no fixed length and moves nowhere.
    if (event->type() == QEvent::KeyRelease) {
        for (int i = 0; i < 3; ++i) {
            if (box == d->txtPhoneArea[size_t(i)] && box->text().size() == 3)
                d->txtPhoneFirst3[size_t(i)]->setFocus(Qt::OtherFocusReason);
            else if (box == d->txtPhoneFirst3[size_t(i)] && box->text().size() == 3)
                d->txtPhoneLast4[size_t(i)]->setFocus(Qt::OtherFocusReason);
            else if (box == d->txtPhoneLast4[size_t(i)] && box->text().size() == 4)
                d->txtExtension[size_t(i)]->setFocus(Qt::OtherFocusReason);
        }
    }
    return false;
}

void frmNameAddress::Reset()
{
    d->Reset();
}

// ---------------------------------------------------------------------------------------------
// opening: lookups, candidates, the two rows

bool frmNameAddress::Private::GetandPopulateLookupData(const QString& dateText)
{
    const auto day = tw::datetext::parse(dateText);
    if (!day)
        return false;
    // The period is compared with two bounds. For the 15th, effective_date must lie before the
    // 16th, so an entry that starts at some hour of the 15th counts already, and expire_date must
    // lie after the 15th or be null.
    const QString nextDay = modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date().addDays(1)));
    const QString thisDay = modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date()));
    // One part of the UNION below. The parts must return the same five columns in the same order:
    // section number, code, description, sequence and an extra value.
    struct Section {
        const char* select;
        const char* from;
        QString conditions;
    };
    // A committee's own record of type IXE or 527 may be only one of three name types; other
    // windows offer the full list of designations.
    QString nameTypes = QStringLiteral("and is_name_designation = true ");
    if (isOrgSetup && (orgType == u"IXE" || orgType == u"527"))
        nameTypes += QStringLiteral("and Code in ('IND','NFP','ORG') ");
    // The number at the start of each select is the case number in the switch below; a new list
    // needs both. States use their code as description too, and the name types bring their group
    // as the extra value that later becomes msNameGroup.
    const std::array<Section, 9> sections{{
        {"select 1 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_county ",
         QStringLiteral("and is_true_county = true ")},
        {"select 2 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_gender ", QString()},
        {"select 3 as 'LoadSection', Code, \"Desc\", Sequence, Group_code as 'Misc' ", "from lk_name_type ", nameTypes},
        {"select 4 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_specific_field ", QString()},
        {"select 5 as 'LoadSection', Code, Code, Sequence, '' as 'Misc' ", "from lk_state ", QString()},
        {"select 6 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_suffix ", QString()},
        {"select 7 as 'LoadSection', Code, \"Desc\", Sequence, county_code as 'Misc' ", "from lk_municipality ", QString()},
        {"select 8 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_comm_level ", QString()},
        {"select 9 as 'LoadSection', Code, \"Desc\", Sequence, '' as 'Misc' ", "from lk_family_relation ", QString()},
    }};
    QString sql;
    for (size_t i = 0; i < sections.size(); ++i) {
        sql += QLatin1String(sections[i].select) + QLatin1String(sections[i].from);
        sql += QStringLiteral("where effective_date < ") + nextDay + u' ';
        sql += QStringLiteral("and (expire_date is null or expire_date > ") + thisDay + QStringLiteral(") ");
        sql += sections[i].conditions;
        if (i + 1 < sections.size())
            sql += QStringLiteral("UNION ALL ");
    }
    // Columns by position: section, then sequence, then description. The lists are filled in the
    // order of the rows, so this is also the order the user sees.
    sql += QStringLiteral("order by 1, 4, 3 ");

    tw::db::RecordsetPtr rs;
    try {
        // Lists that cannot be read say so: empty, the window would open as if nothing failed.
        rs = modGlobal::Query(sql, {}, modGlobal::QueryFlag::SecondConnection);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QStringLiteral("GetandPopulateLookupData"));
        return false;
    }

    try {
        QComboBox* const combos[] = {ui.cboMailingCounty, ui.cboPhysicalCounty, ui.cboCommLevelName, ui.cboGender,
                                     ui.cboType, ui.cboSpecificField, ui.cboMailingState, ui.cboPhysicalState,
                                     ui.cboSuffix, ui.cboCommLevel, ui.cboFamily, ui.cboPhoneReported};
        // Filling selects nothing and runs no handler; the record's values are selected later.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        // The blockers live until the end of this try block, so the selections made after the
        // loop, down to the phone default, are quiet as well.
        for (QComboBox* c : combos) {
            quiet.push_back(std::make_unique<QSignalBlocker>(c));
            c->clear();
        }
        // The level-name list has just been emptied. Without this, PopulateLevelNames would take
        // it for filled and show nothing.
        levelNameTag.clear();
        for (clsCodeArray* l : {&mcaCounty, &mcaGender, &mcaNameType, &mcaSpecificField, &mcaState, &mcaSuffix,
                                &mcaMunicipality, &mcaCommLevel, &mcaFamily})
            l->Clear();

        // Adds an empty code to the array and an empty item that points to it, so choosing the
        // blank line yields an empty code, which is stored as null. As the first item it has index
        // 0, on which the check of the family relation relies.
        auto blank = [](QComboBox* c, clsCodeArray& l) { c->addItem(QString(), qlonglong(l.Add(QString(), QString(), QString()))); };
        blank(ui.cboSpecificField, mcaSpecificField);
        // Added once and shared: the three lists point to the same empty entry. A second one would
        // shift the positions and show up as another blank line among the county names.
        const long blankCounty = mcaCounty.Add(QString(), QString(), QString());
        for (QComboBox* c : {ui.cboMailingCounty, ui.cboPhysicalCounty, ui.cboCommLevelName})
            c->addItem(QString(), qlonglong(blankCounty));
        blank(ui.cboSuffix, mcaSuffix);
        const long blankState = mcaState.Add(QString(), QString(), QString());
        for (QComboBox* c : {ui.cboMailingState, ui.cboPhysicalState})
            c->addItem(QString(), qlonglong(blankState));
        blank(ui.cboFamily, mcaFamily);

        for (; !rs->eof(); rs->moveNext()) {
            const long section = long(rs->field(0).toLong());
            const QString code = rs->field(1).text();
            const Value desc = rs->field(2).value();
            const QString misc = rs->field(4).text();
            // A missing description shows the code in its place, so the entry can still be
            // recognised and chosen.
            const QString text = desc.isNull() ? QStringLiteral("(unknown description) ref code: ") + code
                                               : modControlFuns::ApplyCase(desc.text(), true);
            // Puts the code into the array and its position into the item data of each list given.
            // Both go together, because the code is later found through that position.
            auto add = [&](clsCodeArray& list, const QString& extra, const QString& description,
                           std::initializer_list<QComboBox*> into) {
                const long i = list.Add(code, extra, description);
                for (QComboBox* c : into)
                    c->addItem(text, qlonglong(i));
            };
            switch (section) {
            case 1: add(mcaCounty, QString(), desc.text(), {ui.cboMailingCounty, ui.cboPhysicalCounty}); break;
            case 2: add(mcaGender, QString(), QString(), {ui.cboGender}); break;
            case 3: add(mcaNameType, misc, QString(), {ui.cboType}); break;
            case 4: add(mcaSpecificField, QString(), QString(), {ui.cboSpecificField}); break;
            case 5: add(mcaState, QString(), QString(), {ui.cboMailingState, ui.cboPhysicalState}); break;
            case 6: add(mcaSuffix, QString(), QString(), {ui.cboSuffix}); break;
            // Municipalities go into the array alone. PopulateLevelNames brings them into a list
            // when the municipality level is chosen, which is why their description is kept here.
            case 7: add(mcaMunicipality, QString(), desc.text(), {}); break;
            case 8: add(mcaCommLevel, QString(), QString(), {ui.cboCommLevel}); break;
            case 9: add(mcaFamily, QString(), QString(), {ui.cboFamily}); break;
            default: break;
            }
        }
        // Adding the first item to an empty combo box selects it. This takes that back, so that no
        // value appears chosen before a record is shown.
        for (QComboBox* c : combos)
            c->setCurrentIndex(-1);
        // These items have no code behind them. DisplayNameData and WriteNameRow compare the texts
        // themselves, so a changed wording must be changed in those two places too.
        ui.cboPhoneReported->addItems({QStringLiteral("Home Phone Number"), QStringLiteral("Work Phone Number"),
                                       QStringLiteral("Cell Phone Number"), QStringLiteral("None")});
        // Work is preselected and stays so when the row holds none of the codes H, W, C and N.
        ui.cboPhoneReported->setCurrentIndex(1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QStringLiteral("GetandPopulateLookupData"));
        return false;
    }
}

bool frmNameAddress::Private::PopulateCandidateList()
{
    try {
        {
            QSignalBlocker quiet(ui.cboCandidateList);
            ui.cboCandidateList->clear();
            ui.cboCandidateList->setCurrentIndex(-1);
        }
        // Only a joint committee has candidates to choose from. Other committees get an empty list
        // and success.
        if (orgType != u"JNT")
            return true;
        // The nested trims leave no double spaces where a part is missing. First name Ann without
        // a middle name gives 'Ann ', trimmed to 'Ann', then 'Ann Lee', and the missing suffix
        // adds a space that the next trim removes. The outer join keeps a candidate whose name row
        // is missing.
        const QString sql = QStringLiteral(
            "SELECT CO.unique_id, CO.office_Desc, CO.district_desc, CO.party_Desc, "
            "iif(NI.is_org = true, NI.org_name, ltrim(rtrim(rtrim(rtrim(ifnull(NI.first_name, '') || ' ' || "
            "ifnull(NI.middle_name, '')) || ' ' || ifnull(NI.last_name, '')) || ' ' || ifnull(NI.suffix_code, '')))) "
            "AS full_name "
            "FROM Comm_officer CO left outer join Name_info NI "
            "ON CO.name_id = NI.unique_id "
            "WHERE CO.committee_id = ? "
            "AND CO.name_code = 'CND' ");
        const tw::db::RecordsetPtr rs = modGlobal::Query(sql, {Value(qint64(orgId))});
        QSignalBlocker quiet(ui.cboCandidateList);
        for (; !rs->eof(); rs->moveNext()) {
            // Office and district are joined and trimmed, so one of them may be empty. The item
            // data is the key of the officer's row, not of the name, and that key is what goes
            // into candidate_id.
            const QString where = (rs->text(QStringLiteral("office_desc")) + u' ' + rs->text(QStringLiteral("district_desc"))).trimmed();
            ui.cboCandidateList->addItem(rs->text(QStringLiteral("full_name")) + QStringLiteral(" [") + where
                                             + QStringLiteral(" - ") + rs->text(QStringLiteral("party_desc")) + u']',
                                         qlonglong(rs->field(QStringLiteral("unique_id")).toLong()));
        }
        // Undoes the selection of the first item, which the adding made.
        ui.cboCandidateList->setCurrentIndex(-1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving candidate list."), kProc + QStringLiteral("PopulateCandidateList"));
        return false;
    }
}

// The committee's row for the name, or (noRow) an empty result that takes a new row.
tw::db::RecordsetPtr frmNameAddress::Private::QueryCommRow(bool noRow) const
{
    // A row that cannot be read is said so (the error box), not passed over in silence.
    if (noRow)
        return modGlobal::Query(QStringLiteral("SELECT * FROM x_comm_name WHERE unique_id is null "), {},
                                modGlobal::QueryFlag::Editable);
    return modGlobal::Query(QStringLiteral("SELECT * FROM x_comm_name WHERE name_id = ? AND committee_id = ? "),
                            {Value(qint64(nameId)), Value(qint64(orgId))}, modGlobal::QueryFlag::Editable);
}

// Opens the committee's row again after a failed save: the stored one, or an empty set in which
// the next save begins the new one (reading writes nothing, also while the disk is full).
void frmNameAddress::Private::OpenCommRow(bool newRow)
{
    mrsCommName = QueryCommRow(newRow);
}

bool frmNameAddress::Private::GetNameXData()
{
    try {
        const bool newName = nameId < 1 || q->Mode() == WindowMode::Add;
        // Without a committee there is nothing to search for, so an empty set is taken at once.
        tw::db::RecordsetPtr rs = QueryCommRow(newName || orgId < 1);
        mrsCommName = rs;
        // View only writes nothing, not even the key a pending row would take.
        const bool viewOnly = q->Mode() == WindowMode::ViewOnly;
        if (newName) {
            if (!viewOnly)
                rs->addNew();
            mbNewCommName = true;
            return true;
        }
        mbNewCommName = false;
        // A stored name that this committee has not recorded anything about yet. The empty answer
        // is replaced by an empty set with a row begun in it, and the save will insert that row.
        // In view only the set stays at its end and the display skips it.
        if (rs->eof() && !viewOnly) {
            rs->close();
            tw::db::RecordsetPtr empty = QueryCommRow(true);
            empty->addNew();
            mrsCommName = empty;
            mbNewCommName = true;
        }
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving name data."), kProc + QStringLiteral("GetNameXData"));
        return false;
    }
}

bool frmNameAddress::Private::GetNameData()
{
    const bool newName = nameId < 1 || q->Mode() == WindowMode::Add;
    // A new name to look at only: an empty record, no pending row (view only writes nothing).
    if (!mNameRow.OpenOrShow(newName, nameId, newName && q->IsViewOnly()))
        return false;
    try {
        tw::db::Recordset& rs = *mNameRow.Row();
        // The defaults go into the pending row and not into the boxes, so DisplayNameData shows a
        // new name the same way as a stored one.
        if (newName && !q->IsViewOnly()) {
            // A new name starts in the US, with the options as the window is designed.
            for (const char* column : {"m_is_us", "p_is_us", "is_profession", "is_specific_field"})
                rs.field(QLatin1String(column)).setValue(true);
        } else if (!newName) {
            // A name without a type keeps the caller's until its names decide (DisplayNameData).
            const QString storedType = rs.text(QStringLiteral("name_type_code"));
            if (!storedType.isEmpty())
                nameType = storedType;
            // An ended name may be looked at but not changed. onLoad calls SetViewOnly later, and
            // that is where this new mode takes effect on the boxes.
            if (mNameRow.Ended())
                q->setMode(WindowMode::ViewOnly);
        }
        SetFieldLengths();
        return true;
    } catch (...) {
        // Leaves no half-prepared row open; SaveNameData asks whether the row is open before it
        // writes.
        mNameRow.Close();
        modGlobal::ShowError(QStringLiteral("Error retrieving name data."), kProc + QStringLiteral("GetNameData"));
        return false;
    }
}

void frmNameAddress::Private::SetFieldLengths()
{
    tw::db::Recordset& rs = *mNameRow.Row();
    const std::pair<QLineEdit*, const char*> byColumn[] = {
        {ui.txtEmail1, "email1"},
        {ui.txtEmail2, "email2"},
        {ui.txtEmail3, "email3"},
        {ui.txtEmail4, "email4"},
        {ui.txtEmployersName, "employer"},
        {ui.txtExtension_0, "h_extension"},
        {ui.txtExtension_1, "w_extension"},
        {ui.txtExtension_2, "c_extension"},
        {ui.txtFECIDNumber, "federal_id"},
        {ui.txtFirstName, "First_name"},
        {ui.txtLastName, "Last_name"},
        {ui.txtMiddleName, "Middle_name"},
        {ui.txtNickName, "Nick_name"},
        {ui.txtMailingCity, "m_city"},
        {ui.txtMailingCountry, "m_country"},
        {ui.txtMailingStreet1, "m_address1"},
        {ui.txtMailingStreet2, "m_address2"},
        {ui.txtMailingStreet3, "m_address3"},
        {ui.txtMailingZip, "m_zip"},
        {ui.txtMailingZipPlus4, "m_zip_plus_4"},
        {ui.txtOrgName, "org_name"},
        {ui.txtPhoneArea_0, "h_area_code"},
        {ui.txtPhoneArea_1, "w_area_code"},
        {ui.txtPhoneArea_2, "c_area_code"},
        {ui.txtPhysicalCity, "p_city"},
        {ui.txtPhysicalCountry, "p_country"},
        {ui.txtPhysicalStreet1, "p_address1"},
        {ui.txtPhysicalStreet2, "p_address2"},
        {ui.txtPhysicalStreet3, "p_address3"},
        {ui.txtPhysicalZip, "p_zip"},
        {ui.txtPhysicalZipPlus4, "p_zip_plus_4"},
        {ui.txtProfession, "occupation"},
        {ui.txtTitle, "Title"},
        {ui.txtVoterRegNumber, "voter_reg_number"},
    };
    for (const auto& [box, column] : byColumn) {
        // A column of no defined size (0) sets no limit: a maximum of 0 would refuse every key.
        const int size = rs.field(QLatin1String(column)).definedSize();
        // 32767 is the length a QLineEdit allows by default.
        box->setMaxLength(size > 0 ? size : 32767);
    }
    for (int i = 0; i < 3; ++i) {
        // The two boxes share one phone_number column, so its size cannot serve for either. Three
        // and four characters match the way the number is taken apart and put together again.
        txtPhoneFirst3[size_t(i)]->setMaxLength(3);
        txtPhoneLast4[size_t(i)]->setMaxLength(4);
    }
    ui.txtLastDate->setMaxLength(10);
    ui.txtPreRecAmount->setMaxLength(20);
    ui.txtPreExpAmount->setMaxLength(20);
}

void frmNameAddress::Private::PopulateLevelNames(bool isCounty)
{
    const QString tag = isCounty ? QStringLiteral("COUNTY") : QStringLiteral("MUNI");
    if (levelNameTag != tag) {
        // Emptying the list would otherwise run CommLevelNameChanged without a selection and clear
        // msLevelNameCode, which is still needed for the selection at the end.
        QSignalBlocker quiet(ui.cboCommLevelName);
        ui.cboCommLevelName->clear();
        const clsCodeArray& list = isCounty ? mcaCounty : mcaMunicipality;
        for (long i = 0; i < list.Count(); ++i)
            ui.cboCommLevelName->addItem(list.Desc(i), qlonglong(i));
        ui.cboCommLevelName->setCurrentIndex(-1);
        // Must be set before the selection below, whose handler reads this tag to know which array
        // holds the code.
        levelNameTag = tag;
    }
    LookupQuery::ShowCode(ui.cboCommLevelName, isCounty ? mcaCounty : mcaMunicipality, msLevelNameCode);
}

// ---------------------------------------------------------------------------------------------
// showing the record

void frmNameAddress::Private::DisplayNameData()
{
    tw::db::Recordset* row = mNameRow.Row();
    // Without a current row the boxes stay as they are, for instance when a new name is opened to
    // look at only.
    if (!row || !row->isOpen() || row->eof())
        return;
    tw::db::Recordset& n = *row;
    auto text = [&](const char* column) { return n.text(QLatin1String(column)); };
    auto flag = [&](const char* column) { return n.field(QLatin1String(column)).toBool(); };

    ui.chkIsOrg->setChecked(flag("is_org"));
    ui.txtOrgName->setText(text("org_name"));
    ui.txtTitle->setText(text("Title"));
    ui.txtFirstName->setText(text("First_name"));
    ui.txtMiddleName->setText(text("Middle_name"));
    ui.txtLastName->setText(text("Last_name"));
    ui.txtNickName->setText(text("Nick_name"));
    ui.txtDOB->setText(modControlFuns::FormatDateText(text("dob")));
    ui.txtVoterRegNumber->setText(text("voter_reg_number"));
    LookupQuery::ShowCode(ui.cboSuffix, mcaSuffix, text("suffix_code"));
    LookupQuery::ShowCode(ui.cboGender, mcaGender, text("gender_code"));
    ui.txtProfession->setText(text("occupation"));
    ui.txtEmployersName->setText(text("employer"));
    LookupQuery::ShowCode(ui.cboSpecificField, mcaSpecificField, text("specific_field_code"));
    (flag("is_profession") ? ui.optProfession_0 : ui.optProfession_1)->setChecked(true);
    (flag("is_specific_field") ? ui.optSpecificField_0 : ui.optSpecificField_1)->setChecked(true);

    ui.txtMailingStreet1->setText(text("m_address1"));
    ui.txtMailingStreet2->setText(text("m_address2"));
    ui.txtMailingStreet3->setText(text("m_address3"));
    ui.txtMailingCity->setText(text("m_city"));
    ui.txtMailingZip->setText(text("m_zip"));
    ui.txtMailingZipPlus4->setText(text("m_zip_plus_4"));
    ui.txtMailingCountry->setText(text("m_country"));
    LookupQuery::ShowCode(ui.cboMailingState, mcaState, text("m_state"));
    LookupQuery::ShowCode(ui.cboMailingCounty, mcaCounty, text("m_county_code"));
    // The column says whether the address is in the US, the box says the opposite.
    ui.chkMailingNotInUS->setChecked(!flag("m_is_us"));
    ui.chkSameAddress->setChecked(flag("P_Same_mail_address"));

    ui.txtPhysicalStreet1->setText(text("p_address1"));
    ui.txtPhysicalStreet2->setText(text("p_address2"));
    ui.txtPhysicalStreet3->setText(text("p_address3"));
    ui.txtPhysicalCity->setText(text("p_city"));
    ui.txtPhysicalZip->setText(text("p_zip"));
    ui.txtPhysicalZipPlus4->setText(text("p_zip_plus_4"));
    ui.txtPhysicalCountry->setText(text("p_country"));
    LookupQuery::ShowCode(ui.cboPhysicalState, mcaState, text("p_state"));
    LookupQuery::ShowCode(ui.cboPhysicalCounty, mcaCounty, text("p_county_code"));
    ui.chkPhysicalNotInUS->setChecked(!flag("p_is_us"));

    ui.txtEmail1->setText(text("email1"));
    ui.txtEmail2->setText(text("email2"));
    ui.txtEmail3->setText(text("email3"));
    ui.txtEmail4->setText(text("email4"));

    const char* const prefixes[] = {"h_", "w_", "c_"};
    for (int i = 0; i < 3; ++i) {
        const QString p = QLatin1String(prefixes[i]);
        const QString area = n.text(p + QStringLiteral("area_code"));
        const QString number = n.text(p + QStringLiteral("phone_number"));
        const QString ext = n.text(p + QStringLiteral("extension"));
        txtPhoneArea[size_t(i)]->setText(area);
        // A stored 5551234 shows as 555 and 1234.
        txtPhoneFirst3[size_t(i)]->setText(number.left(3));
        txtPhoneLast4[size_t(i)]->setText(number.right(4));
        txtExtension[size_t(i)]->setText(ext);
        // The foreign box gets the three columns in one piece, the reverse of the cutting into 3,
        // 7 and 6 characters in WriteNameRow. Both forms are filled, so switching the mailing
        // address later shows the number either way.
        txtPhoneInternational[size_t(i)]->setText(area + number + ext);
    }

    const QString reported = text("phone_reported");
    const QString reportedItem = reported == u"H"   ? QStringLiteral("Home Phone Number")
                                 : reported == u"W" ? QStringLiteral("Work Phone Number")
                                 : reported == u"C" ? QStringLiteral("Cell Phone Number")
                                 : reported == u"N" ? QStringLiteral("None")
                                                    : QString();
    // An empty or unknown code changes nothing and leaves the present selection.
    if (!reportedItem.isEmpty())
        ui.cboPhoneReported->setCurrentIndex(ui.cboPhoneReported->findText(reportedItem));

    const QString tav = text("Tav_ID");
    // An ID that cannot be split gives four empty boxes. A stored empty ID also leaves the
    // caller's tavId in place.
    const auto parts = modGlobal::SplitTavID(tav);
    // Each part as stored, also one longer than its box: an unchanged ID is saved as it was.
    for (int i = 0; i < 4; ++i)
        modControlFuns::ShowStoredText(txtTAVIDNumber[size_t(i)], parts ? parts->at(i) : QString());
    if (!tav.isEmpty())
        tavId = tav;
    ui.txtOldTavID->setText(text("Old_Tav_ID"));

    const QString level = text("comm_level_code");
    if (!level.isEmpty()) {
        // Set before the level is selected below, so that CommLevelChanged finds the same code as
        // before and returns early. It then does not fill the level-name list, which is why that
        // is done here for C and M.
        msLevelCode = level;
        if (level == u"C") {
            msLevelNameCode = text("reg_county_code");
            PopulateLevelNames(true);
        } else if (level == u"M") {
            msLevelNameCode = text("reg_municipality_code");
            PopulateLevelNames(false);
        } else {
            msLevelNameCode.clear();
        }
        LookupQuery::ShowCode(ui.cboCommLevel, mcaCommLevel, msLevelCode);
        // The level's own handler may have touched the code; the record's comes back.
        if (level == u"C") {
            msLevelNameCode = text("reg_county_code");
            LookupQuery::ShowCode(ui.cboCommLevelName, mcaCounty, msLevelNameCode);
        } else if (level == u"M") {
            msLevelNameCode = text("reg_municipality_code");
            LookupQuery::ShowCode(ui.cboCommLevelName, mcaMunicipality, msLevelNameCode);
        }
    }
    ui.txtFECIDNumber->setText(text("federal_id"));
    modControlFuns::ShowStoredLines(ui.txtNotes, text("Comment"));

    // The stored type comes first. Without one, an organisation name makes the type ORG, otherwise
    // a last name makes it IND, and with neither the caller's type stays.
    if (nameId > 0) {
        const QString stored = text("name_type_code");
        if (!stored.isEmpty())
            nameType = stored;
        else if (!text("org_name").isEmpty())
            nameType = QStringLiteral("ORG");
        else if (!text("Last_name").isEmpty())
            nameType = QStringLiteral("IND");
    }
    LookupQuery::ShowCode(ui.cboType, mcaNameType, nameType);
    // Read again because TypeClick does not run when the same type was selected already.
    msNameGroup = LookupQuery::ChosenExtra(ui.cboType, mcaNameType);

    ui.chkLobbyist->setChecked(flag("is_lobbyist"));
    ui.txtOffice->setText(text("Office"));
    ui.txtDistrict->setText(text("Jurisdiction"));

    if (mrsCommName && mrsCommName->isOpen() && !mrsCommName->eof()) {
        tw::db::Recordset& x = *mrsCommName;
        LookupQuery::ShowCode(ui.cboFamily, mcaFamily, x.text(QStringLiteral("family_relation_code")));
        const Value candidate = x.value(QStringLiteral("candidate_id"));
        // The candidate list was filled for a joint committee only, so a candidate_id of another
        // committee type is not looked up.
        if (orgType == u"JNT" && !candidate.isNull())
            ui.cboCandidateList->setCurrentIndex(
                int(modControlFuns::ComboIndexOfItemData(ui.cboCandidateList, long(candidate.toLong()))));
        const QString lastDate = x.text(QStringLiteral("last_effective_date"));
        if (!lastDate.isEmpty())
            ui.txtLastDate->setText(modControlFuns::FormatDateText(lastDate));
        for (const auto& [column, box] : {std::pair{"pre_software_rec_amount", ui.txtPreRecAmount},
                                          std::pair{"pre_software_exp_amount", ui.txtPreExpAmount}}) {
            const tw::db::Field f = x.field(QLatin1String(column));
            if (!f.isNull())
                box->setText(modControlFuns::FormatMoney(f.toCurrency().toString()));
        }
    }
}

void frmNameAddress::Private::Reset()
{
    DisplayNameData();
    // Uses the group that DisplayNameData has just read, so the display must come first.
    ShowGroupFields(msNameGroup);
    // The committee's own record takes the committee's level when it has none.
    if (isOrgSetup && ui.cboCommLevel->currentIndex() < 0) {
        // Selecting the level runs CommLevelChanged, which fills the level-name list for C or M.
        // Only then can the level name below be found in it.
        LookupQuery::ShowCode(ui.cboCommLevel, mcaCommLevel, orgLevel);
        if (orgLevel == u"C")
            LookupQuery::ShowCode(ui.cboCommLevelName, mcaCounty, orgLevelName);
        else if (orgLevel == u"M")
            LookupQuery::ShowCode(ui.cboCommLevelName, mcaMunicipality, orgLevelName);
    }
    // The address routines choose QV where the state is blank, and the county's visibility depends
    // on that, so they run before StateChanged.
    ShowAddressFields(true);
    ShowAddressFields(false);
    StateChanged(true);
    StateChanged(false);
    ShowPhoneFields();
    ShowNameFields();
    ShowSpecificField();
    ShowLevelNameField();
    // For these two committee types the organisation tick decides on the name tab. It has to come
    // after ShowNameFields, which has just laid the tab out by type.
    if (orgType == u"IXE" || orgType == u"527") {
        ShowNameFieldsByIsOrg();
        MarkRequiredByIsOrg();
    }
    // Changing to tab 0 sends no signal when it is in front already, so its frame is enabled
    // directly in that case.
    if (ui.SSTabNameInfo->currentIndex() == 0)
        EnableCurrentTab();
    else
        ui.SSTabNameInfo->setCurrentIndex(0);
}

void frmNameAddress::Private::SetViewOnly()
{
    if (q->Mode() != WindowMode::ViewOnly)
        return;
    // Every field and button; the frames stay as the tab rule leaves them, so labels stay readable.
    for (QWidget* w : q->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QPlainTextEdit*>(w)) {
            // An editor inside a combo box is left alone; it follows its combo box, which is
            // disabled itself.
            if (!qobject_cast<QComboBox*>(w->parentWidget()))
                w->setEnabled(false);
        }
    }
    ui.cmdReset->hide();
    ui.cmdOk->hide();
    ui.cmdCancel->setText(QStringLiteral("&Close"));
    // The tab widget and the button that now reads Close are opened again after the loop, so a
    // reader can still turn the pages and leave.
    ui.SSTabNameInfo->setEnabled(true);
    ui.cmdCancel->setEnabled(true);
}

void frmNameAddress::Private::ReleaseObjects()
{
    for (clsCodeArray* l : {&mcaCounty, &mcaGender, &mcaNameType, &mcaSpecificField, &mcaState, &mcaSuffix,
                            &mcaMunicipality, &mcaCommLevel, &mcaFamily})
        l->Clear();
    mNameRow.Close();
}

// ---------------------------------------------------------------------------------------------
// layout

void frmNameAddress::Private::TypeClick()
{
    // With no selection the last type and group are kept and the layout is built from them.
    if (ui.cboType->currentIndex() >= 0) {
        nameType = LookupQuery::ChosenCode(ui.cboType, mcaNameType);
        msNameGroup = LookupQuery::ChosenExtra(ui.cboType, mcaNameType);
    }
    ShowTabs(msNameGroup, !ui.chkSameAddress->isChecked());
    // Must run before the required marks, because MarkRequiredFields asks whether the organisation
    // tick is hidden.
    ShowGroupFields(msNameGroup);
    MarkRequiredFields(nameType);
    ShowNameFields();
    ShowSpecificField();
}

void frmNameAddress::Private::ShowNameFields()
{
    LayOutNameTab(nameType.trimmed() == u"IND");
}

void frmNameAddress::Private::ShowNameFieldsByIsOrg()
{
    LayOutNameTab(!mbIsOrg);
}

void frmNameAddress::Private::LayOutNameTab(bool individual)
{
    ui.lblName_0->setText(individual ? QStringLiteral("Title") : QStringLiteral("Org Name"));
    // The buddy is the box that takes the focus when the label's shortcut is used, so it must be
    // the one now visible.
    ui.lblName_0->setBuddy(individual ? static_cast<QWidget*>(ui.txtTitle) : ui.txtOrgName);
    // Starts at 1, as the first label serves both layouts with a changed caption.
    for (size_t i = 1; i < lblName.size(); ++i)
        lblName[i]->setVisible(individual);
    ui.txtOrgName->setVisible(!individual);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtTitle, ui.txtFirstName, ui.txtMiddleName, ui.txtLastName,
                                                      ui.cboSuffix, ui.txtNickName, ui.cboGender, ui.txtDOB,
                                                      ui.txtVoterRegNumber, ui.grpProfession, ui.grpSpecificField})
        w->setVisible(individual);
    // Relation to a candidate, by the committee's type.
    if (orgType != u"CNC" && orgType != u"JNT") {
        ui.lblName_8->hide();
        ui.lblName_9->hide();
    } else {
        ui.lblName_8->setVisible(individual);
        ui.cboFamily->setVisible(individual);
        if (orgType == u"JNT") {
            ui.lblName_9->setVisible(individual);
            ui.cboCandidateList->setVisible(individual);
        } else {
            ui.lblName_9->hide();
        }
    }
}

void frmNameAddress::Private::ShowGroupFields(const QString& group)
{
    if (group == u"COM") {
        ui.chkIsOrg->hide();
        ui.lblID_6->show();
        ui.cboCommLevel->show();
        ShowLevelNameField();
    } else if (group == u"ENT") {
        ui.chkIsOrg->show();
        ui.lblID_6->hide();
        ui.cboCommLevel->hide();
        ui.lblID_7->hide();
        ui.cboCommLevelName->hide();
        ShowNameFieldsByIsOrg();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{ui.chkIsOrg, ui.lblID_6, ui.cboCommLevel, ui.lblID_7,
                                                          ui.cboCommLevelName})
            w->hide();
    }
}

void frmNameAddress::Private::ShowLevelNameField()
{
    if (msLevelCode == u"C" || msLevelCode == u"M") {
        ui.lblID_7->setText(msLevelCode == u"C" ? QStringLiteral("County") : QStringLiteral("Municipality"));
        ui.lblID_7->show();
        ui.cboCommLevelName->show();
    } else {
        ui.lblID_7->hide();
        ui.cboCommLevelName->hide();
    }
}

void frmNameAddress::Private::CommLevelChanged()
{
    // A change that comes from within this routine is ignored, so it cannot call itself again.
    if (inLevelRule)
        return;
    inLevelRule = true;
    // Takes the flag back on each way out, the early returns and an exception included. A flag
    // left on would make the level list dead until the window is reopened.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{inLevelRule};

    const QString previous = msLevelCode;
    if (ui.cboCommLevel->currentIndex() >= 0) {
        msLevelCode = LookupQuery::ChosenCode(ui.cboCommLevel, mcaCommLevel);
        const QString box0 = ui.txtTAVIDNumber_0->text().toUpper();
        // A prefix that contradicts the new level is removed. With FED in the box, changing to
        // county empties it; changing to state empties it and then writes STA below.
        if ((box0 == u"STA" && msLevelCode != u"S") || (box0 == u"FED" && msLevelCode != u"F"))
            ui.txtTAVIDNumber_0->clear();
        if (msLevelCode == u"S" || msLevelCode == u"F") {
            ui.txtTAVIDNumber_0->setText(msLevelCode == u"S" ? QStringLiteral("STA") : QStringLiteral("FED"));
            // State and federal levels have no county or municipality, so a code left from an
            // earlier level is dropped.
            msLevelNameCode.clear();
        }
    } else {
        msLevelCode.clear();
        msLevelNameCode.clear();
    }
    if (msLevelCode == previous)
        return;
    if (msLevelCode == u"F" || msLevelCode == u"S") {
        ui.lblID_7->hide();
        ui.cboCommLevelName->hide();
        return;
    }
    // Past this point a level other than C is treated as a municipality.
    const bool county = msLevelCode == u"C";
    // A code of the other list (a county after a municipality) must not be saved under the new level.
    if (levelNameTag != (county ? u"COUNTY" : u"MUNI"))
        msLevelNameCode.clear();
    ui.lblID_7->setText(county ? QStringLiteral("County") : QStringLiteral("Municipality"));
    PopulateLevelNames(county);
    ui.lblID_7->show();
    ui.cboCommLevelName->show();
}

void frmNameAddress::Private::CommLevelNameChanged()
{
    if (ui.cboCommLevelName->currentIndex() < 0) {
        msLevelNameCode.clear();
        return;
    }
    if (levelNameTag == u"COUNTY")
        msLevelNameCode = LookupQuery::ChosenCode(ui.cboCommLevelName, mcaCounty);
    else if (levelNameTag == u"MUNI")
        msLevelNameCode = LookupQuery::ChosenCode(ui.cboCommLevelName, mcaMunicipality);
    else
        msLevelNameCode.clear();
}

// Leaving the first agency-ID box keeps "STA"/"FED" and the state/federal level in step.
void frmNameAddress::Private::LevelRuleOnTavID()
{
    // A name whose group has no committee level keeps what was typed in the box.
    if (ui.cboCommLevel->isHidden())
        return;
    const QString text = ui.txtTAVIDNumber_0->text().trimmed();
    auto choose = [this](const QString& level) {
        if (msLevelCode == level)
            return;
        // Set before the list, so CommLevelChanged sees no change of level and leaves the
        // level-name box alone. The call after the selection then hides it.
        msLevelCode = level;
        LookupQuery::ShowCode(ui.cboCommLevel, mcaCommLevel, level);
        ShowLevelNameField();
    };
    if (text == u"STA") {
        choose(QStringLiteral("S"));
    } else if (text == u"FED") {
        choose(QStringLiteral("F"));
    } else if (msLevelCode == u"S" || msLevelCode == u"F") {
        // With state or federal chosen, another text in the box is replaced by the matching
        // prefix: level S and ABC become STA. To leave that level, the list has to be changed or
        // the other prefix entered.
        ui.txtTAVIDNumber_0->setText(msLevelCode == u"S" ? QStringLiteral("STA") : QStringLiteral("FED"));
        ShowLevelNameField();
    }
}

void frmNameAddress::Private::ShowAddressFields(bool isMailing)
{
    QCheckBox* notInUS = isMailing ? ui.chkMailingNotInUS : ui.chkPhysicalNotInUS;
    QComboBox* state = isMailing ? ui.cboMailingState : ui.cboPhysicalState;
    QLineEdit* street3 = isMailing ? ui.txtMailingStreet3 : ui.txtPhysicalStreet3;
    QLabel* stateLabel = isMailing ? ui.lblAddress_8 : ui.lblAddress_10;
    QLabel* countyLabel = isMailing ? ui.lblAddress_4 : ui.lblAddress_3;
    QComboBox* county = isMailing ? ui.cboMailingCounty : ui.cboPhysicalCounty;
    QLineEdit* country = isMailing ? ui.txtMailingCountry : ui.txtPhysicalCountry;
    const std::array<QWidget*, 5> zipParts =
        isMailing ? std::array<QWidget*, 5>{ui.lblAddress_9, ui.txtMailingZip, ui.lblDashSymbol_7, ui.lblAddress_12,
                                            ui.txtMailingZipPlus4}
                  : std::array<QWidget*, 5>{ui.lblAddress_11, ui.txtPhysicalZip, ui.lblDashSymbol_6, ui.lblAddress_13,
                                            ui.txtPhysicalZipPlus4};

    const bool inUS = !notInUS->isChecked();
    // A blank state is filled with QV, also while the foreign form is shown, so unticking the box
    // finds a state chosen and the county list ready.
    if (LookupQuery::ChosenCode(state, mcaState).isEmpty())
        LookupQuery::ShowCode(state, mcaState, QStringLiteral("QV"));
    stateLabel->setText(inUS ? QStringLiteral("State") : QStringLiteral("Postal Code"));
    // Abroad the third street box takes the postal code under the same label, so a foreign postal
    // code is stored in the address3 column.
    stateLabel->setBuddy(inUS ? static_cast<QWidget*>(state) : street3);
    state->setVisible(inUS);
    street3->setVisible(!inUS);
    for (QWidget* w : zipParts)
        w->setVisible(inUS);
    countyLabel->setText(inUS ? QStringLiteral("County") : QStringLiteral("Country"));
    countyLabel->setBuddy(inUS ? static_cast<QWidget*>(county) : country);
    const bool home = IsHomeState(isMailing);
    // The label is needed in two cases, as Country abroad and as County in the home state. For
    // another US state it is hidden together with the county list.
    countyLabel->setVisible(!inUS || home);
    county->setVisible(inUS && home);
    country->setVisible(!inUS);
    if (isMailing)
        ShowPhoneFields();
}

bool frmNameAddress::Private::IsHomeState(bool isMailing) const
{
    QComboBox* state = isMailing ? ui.cboMailingState : ui.cboPhysicalState;
    return state->currentIndex() >= 0 && LookupQuery::ChosenCode(state, mcaState) == u"QV";
}

void frmNameAddress::Private::StateChanged(bool isMailing)
{
    QCheckBox* notInUS = isMailing ? ui.chkMailingNotInUS : ui.chkPhysicalNotInUS;
    if (notInUS->isChecked())
        return;
    QComboBox* county = isMailing ? ui.cboMailingCounty : ui.cboPhysicalCounty;
    QLabel* countyLabel = isMailing ? ui.lblAddress_4 : ui.lblAddress_3;
    QLineEdit* country = isMailing ? ui.txtMailingCountry : ui.txtPhysicalCountry;
    if (IsHomeState(isMailing)) {
        county->show();
        countyLabel->show();
    } else {
        // Clears the choice as well as hiding the list. WriteNameRow tests the index and not the
        // visibility, so a county left selected would be stored with another state.
        county->setCurrentIndex(-1);
        county->hide();
        countyLabel->hide();
        country->hide();
    }
}

void frmNameAddress::Private::ShowPhoneFields()
{
    const bool inUS = !ui.chkMailingNotInUS->isChecked();
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        for (QWidget* w : std::initializer_list<QWidget*>{txtPhoneArea[k], txtPhoneFirst3[k], txtPhoneLast4[k],
                                                          txtExtension[k], lblPhone[k * 2 + 1]})
            w->setVisible(inUS);
        txtPhoneInternational[k]->setVisible(!inUS);
        lblPhone[k * 2]->setBuddy(inUS ? static_cast<QWidget*>(txtPhoneArea[k]) : txtPhoneInternational[k]);
    }
}

void frmNameAddress::Private::ShowSpecificField()
{
    if (nameType.trimmed() != u"IND")
        return;
    const bool specific = ui.optSpecificField_0->isChecked();
    ui.cboSpecificField->setVisible(specific);
    ui.txtEmployersName->setVisible(!specific);
}

void frmNameAddress::Private::ShowTabs(const QString& group, bool showPhysical)
{
    ui.SSTabNameInfo->setTabVisible(5, group == u"ORG" || group == u"COM" || group == u"ENT");
    ui.SSTabNameInfo->setTabVisible(2, showPhysical);
}

void frmNameAddress::Private::EnableCurrentTab()
{
    // The order of the frames is the order of the tabs, and the tab index is used directly as the
    // position. A moved tab has to be moved here too.
    QWidget* const frames[] = {ui.grpName, ui.grpMailingAddress, ui.grpPhysicalAddress, ui.grpEmail,
                               ui.grpPhone,  ui.grpID,           ui.txtNotes};
    for (QWidget* f : frames)
        f->setEnabled(false);
    const int front = ui.SSTabNameInfo->currentIndex();
    // The index is -1 when no tab is in front; this also keeps it inside the seven frames.
    if (front < 0 || front > 6)
        return;
    if (front == 6 && q->Mode() == WindowMode::ViewOnly)
        return;   // view-only: the notes box has no frame to shield its text
    frames[front]->setEnabled(true);
}

void frmNameAddress::Private::MarkRequiredFields(const QString& type)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui.lblType, ui.cboType, ui.lblID_6, ui.cboCommLevel})
        MarkRequired(true, w);
    if (type == u"IND") {
        // Serves a person as the Title label, so a mark left from an organisation has to go.
        MarkRequired(false, ui.lblName_0);
        for (QWidget* w : std::initializer_list<QWidget*>{ui.lblName_1, ui.txtFirstName, ui.lblName_3, ui.txtLastName})
            MarkRequired(true, w);
    } else {
        MarkRequired(true, ui.lblName_0);
        MarkRequired(true, ui.txtOrgName);
    }
    // The tick counts only while it is on show, which depends on the layout ShowGroupFields made
    // before.
    if (!ui.chkIsOrg->isHidden())
        MarkByIsOrg();
}

void frmNameAddress::Private::MarkRequiredByIsOrg()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui.lblType, ui.cboType, ui.lblID_6, ui.cboCommLevel})
        MarkRequired(true, w);
    MarkByIsOrg();
}

void frmNameAddress::Private::MarkByIsOrg()
{
    if (mbIsOrg) {
        MarkRequired(true, ui.lblName_0);
        MarkRequired(true, ui.txtOrgName);
    } else {
        MarkRequired(false, ui.lblName_0);
        for (QWidget* w : std::initializer_list<QWidget*>{ui.lblName_1, ui.txtFirstName, ui.lblName_3, ui.txtLastName})
            MarkRequired(true, w);
    }
}

// Each option pair spans its field: the first option ends where the second begins.
void frmNameAddress::Private::SizeOptionButtons()
{
    for (QGridLayout* g : {ui.layProfession, ui.laySpecificField}) {
        g->setHorizontalSpacing(0);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// validation and saving

bool frmNameAddress::Private::ValidateNameData()
{
    // Gathers the messages and shows them together at the end, so the user learns about several
    // gaps in one go. Most tests ask shown() first: boxes on a tab behind are checked as well,
    // boxes the layout has taken away are not.
    QString messages;
    if (ui.cboType->currentIndex() < 0)
        DataWindow::AddMessage(messages, QStringLiteral("A valid name type must be selected."));
    if (shown(ui.txtOrgName) && ui.txtOrgName->text().isEmpty())
        DataWindow::AddMessage(messages, QStringLiteral("A valid org name must be entered."));
    // First and last name are asked for only where no organisation name is on show.
    if (!shown(ui.txtOrgName) && shown(ui.txtFirstName) && shown(ui.txtLastName)) {
        if (ui.txtFirstName->text().isEmpty())
            DataWindow::AddMessage(messages, QStringLiteral("A valid first name must be entered."));
        if (ui.txtLastName->text().isEmpty())
            DataWindow::AddMessage(messages, QStringLiteral("A valid last name must be entered."));
    }
    if (shown(ui.cboCommLevel) && ui.cboCommLevel->currentIndex() < 0)
        DataWindow::AddMessage(messages, QStringLiteral("A valid Committee Level must be selected. (Org Info tab)"));
    // Index 0 is the blank relation and -1 is no selection, so a real relation begins at 1 and
    // then needs its candidate.
    if (shown(ui.cboCandidateList) && ui.cboFamily->currentIndex() > 0 && ui.cboCandidateList->currentIndex() < 0)
        DataWindow::AddMessage(messages, QStringLiteral("A valid candidate must be selected."));
    // An amount from before the software makes sense only with the date up to which it counts.
    if ((!ui.txtPreRecAmount->text().isEmpty() || !ui.txtPreExpAmount->text().isEmpty()) && ui.txtLastDate->text().isEmpty())
        DataWindow::AddMessage(messages, QStringLiteral("A valid last effective date must be entered."));
    if (shown(ui.txtProfession)) {
        // The check gets a copy, so whatever it does to its argument does not reach the box.
        QString copy = ui.txtProfession->text();
        if (modStringFuns::HasTooManyDigits(copy, 5, false))
            DataWindow::AddMessage(messages, QStringLiteral("Profession/Job TItle: Contains more than 5 consecutive numbers."));
    }
    if (shown(ui.txtEmployersName)) {
        QString copy = ui.txtEmployersName->text();
        if (modStringFuns::HasTooManyDigits(copy, 5, false))
            DataWindow::AddMessage(messages, QStringLiteral("Employer's Name: Contains more than 5 consecutive numbers."));
    }
    return q->ShowValidationBox(QStringLiteral("Name Information Validation"),
                                QStringLiteral("The name information screen contains invalid data."), messages);
}

void frmNameAddress::Private::WriteNameRow(tw::db::Recordset& rs)
{
    // The column is looked up by name for each value, and a null Value clears it.
    auto set = [&](const char* column, const Value& v) { rs.field(QLatin1String(column)).setValue(v); };
    auto setText = [&](const char* column, const QString& t) { set(column, textOrEmpty(t)); };
    auto code = [](const QComboBox* c, const clsCodeArray& l) { return textOrEmpty(LookupQuery::ChosenCode(c, l)); };

    // What the name tab shows decides person or organisation: a person typed on a form laid out for
    // one is not stored as a nameless organisation.
    const bool individual = ui.txtOrgName->isHidden();

    set("name_type_code", textOrEmpty(nameType));
    set("is_lobbyist", ui.chkLobbyist->isChecked());
    set("is_org", !individual);
    set("org_name", individual ? Value() : Value(ui.txtOrgName->text()));
    // For an organisation these columns are cleared, although their hidden boxes may still hold
    // text from an earlier layout.
    const std::pair<const char*, QLineEdit*> person[] = {{"Title", ui.txtTitle},
                                                         {"First_name", ui.txtFirstName},
                                                         {"Middle_name", ui.txtMiddleName},
                                                         {"Last_name", ui.txtLastName},
                                                         {"Nick_name", ui.txtNickName},
                                                         {"dob", ui.txtDOB}};
    for (const auto& [column, box] : person)
        set(column, individual ? textOrEmpty(box->text()) : Value());
    set("voter_reg_number", individual && shown(ui.txtVoterRegNumber) && !ui.txtVoterRegNumber->text().isEmpty()
                                ? Value(ui.txtVoterRegNumber->text())
                                : Value());
    set("suffix_code", individual ? code(ui.cboSuffix, mcaSuffix) : Value());
    set("gender_code", individual ? code(ui.cboGender, mcaGender) : Value());
    set("is_profession", individual ? ui.optProfession_0->isChecked() : true);
    // Decides between two columns: with it set, the specific field is stored and the employer
    // cleared, otherwise the reverse.
    const bool specific = ui.optSpecificField_0->isChecked();
    set("is_specific_field", individual ? specific : false);
    set("occupation", individual ? textOrEmpty(ui.txtProfession->text()) : Value());
    set("specific_field_code", individual && specific ? code(ui.cboSpecificField, mcaSpecificField) : Value());
    set("employer", individual && !specific ? textOrEmpty(ui.txtEmployersName->text()) : Value());

    setText("m_address1", ui.txtMailingStreet1->text());
    setText("m_address2", ui.txtMailingStreet2->text());
    setText("m_city", ui.txtMailingCity->text());
    set("m_attn", Value());

    // The rest of an address, in the US or abroad (the mailing address, and the physical one below)
    auto address = [&](const QString& p, QCheckBox* notInUS, QLineEdit* street3, QLineEdit* country, QComboBox* state,
                       QLineEdit* zip, QLineEdit* zip4, QComboBox* county) {
        // Puts prefix and suffix together, so 'm_' and 'zip' give m_zip. One routine thereby
        // writes both addresses, provided their columns are named alike.
        auto col = [&](const char* suffix) { return rs.field(p + QLatin1String(suffix)); };
        if (notInUS->isChecked()) {
            col("is_us").setValue(false);
            col("address3").setValue(textOrEmpty(street3->text()));
            col("country").setValue(textOrEmpty(country->text()));
            // A foreign address has no US parts, so they are cleared and not left from an earlier
            // US address.
            for (const char* c : {"state", "zip", "zip_plus_4", "county_code", "county_desc"})
                col(c).setValue(Value());
        } else {
            col("is_us").setValue(true);
            col("address3").setValue(Value());
            // The country box is hidden for a US address, so the name is written as a fixed text.
            col("country").setValue(Value(QStringLiteral("United States")));
            col("state").setValue(code(state, mcaState));
            col("zip").setValue(textOrEmpty(zip->text()));
            col("zip_plus_4").setValue(textOrEmpty(zip4->text()));
            // No selection clears both columns. Otherwise the code and the name as shown in the
            // list are stored side by side.
            if (county->currentIndex() >= 0) {
                col("county_code").setValue(code(county, mcaCounty));
                col("county_desc").setValue(textOrEmpty(county->currentText()));
            } else {
                col("county_code").setValue(Value());
                col("county_desc").setValue(Value());
            }
        }
    };
    address(QStringLiteral("m_"), ui.chkMailingNotInUS, ui.txtMailingStreet3, ui.txtMailingCountry, ui.cboMailingState,
            ui.txtMailingZip, ui.txtMailingZipPlus4, ui.cboMailingCounty);
    if (ui.chkSameAddress->isChecked()) {
        set("P_Same_mail_address", true);
        // The physical address is stored empty when it equals the mailing address. A reader of the
        // row must go by P_Same_mail_address and use the mailing columns.
        for (const char* c : {"p_address1", "p_address2", "p_city"})
            set(c, Value());
        set("p_is_us", true);
        for (const char* c : {"p_address3", "p_country", "p_state", "p_zip", "p_zip_plus_4", "p_county_code", "p_county_desc"})
            set(c, Value());
    } else {
        set("P_Same_mail_address", false);
        setText("p_address1", ui.txtPhysicalStreet1->text());
        setText("p_address2", ui.txtPhysicalStreet2->text());
        setText("p_city", ui.txtPhysicalCity->text());
        address(QStringLiteral("p_"), ui.chkPhysicalNotInUS, ui.txtPhysicalStreet3, ui.txtPhysicalCountry,
                ui.cboPhysicalState, ui.txtPhysicalZip, ui.txtPhysicalZipPlus4, ui.cboPhysicalCounty);
    }

    setText("email1", ui.txtEmail1->text());
    setText("email2", ui.txtEmail2->text());
    setText("email3", ui.txtEmail3->text());
    setText("email4", ui.txtEmail4->text());

    const char* const prefixes[] = {"h_", "w_", "c_"};
    const bool phonesInUS = !ui.chkMailingNotInUS->isChecked();
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        const QString p = QLatin1String(prefixes[i]);
        if (phonesInUS) {
            // The number is stored only when both parts are there; 555 without its last four
            // digits is stored as null.
            const QString first = txtPhoneFirst3[k]->text(), last = txtPhoneLast4[k]->text();
            rs.field(p + QStringLiteral("area_code")).setValue(textOrEmpty(txtPhoneArea[k]->text()));
            rs.field(p + QStringLiteral("phone_number"))
                .setValue(first.isEmpty() || last.isEmpty() ? Value() : Value(first + last));
            rs.field(p + QStringLiteral("extension")).setValue(textOrEmpty(txtExtension[k]->text()));
        } else {
            const QString t = txtPhoneInternational[k]->text();
            // Cut by position, not by meaning: 1234567890123 becomes 123, 4567890 and 123.
            // DisplayNameData joins the pieces again, so the cuts at 3 and 10 must stay as they
            // are for stored foreign numbers to read correctly.
            rs.field(p + QStringLiteral("area_code")).setValue(textOrEmpty(t.mid(0, 3)));
            rs.field(p + QStringLiteral("phone_number")).setValue(textOrEmpty(t.mid(3, 7)));
            rs.field(p + QStringLiteral("extension")).setValue(textOrEmpty(t.mid(10, 6)));
        }
    }

    // Goes by the text of the item. With nothing selected the column keeps its former value.
    const QString reported = ui.cboPhoneReported->currentText();
    if (reported == u"Home Phone Number")
        set("phone_reported", QStringLiteral("H"));
    else if (reported == u"Work Phone Number")
        set("phone_reported", QStringLiteral("W"));
    else if (reported == u"Cell Phone Number")
        set("phone_reported", QStringLiteral("C"));
    else if (reported == u"None")
        set("phone_reported", QStringLiteral("N"));

    // One blank part makes the whole ID empty, so no partial ID is stored. The parts STA, 123456,
    // 1 and 001 become STA-123456-1-001. The result goes into the member, from which the column is
    // written and the caller is later told.
    bool anyBlank = false;
    QStringList parts;
    for (QLineEdit* box : txtTAVIDNumber) {
        anyBlank = anyBlank || box->text().trimmed().isEmpty();
        parts << box->text();
    }
    tavId = anyBlank ? QString() : parts.join(u'-');
    set("Tav_ID", textOrEmpty(tavId));

    set("comm_level_code", shown(ui.cboCommLevel) ? textOrEmpty(msLevelCode) : Value());
    set("reg_county_code", msLevelCode == u"C" ? textOrEmpty(msLevelNameCode) : Value());
    set("reg_municipality_code", msLevelCode == u"M" ? textOrEmpty(msLevelNameCode) : Value());

    setText("federal_id", ui.txtFECIDNumber->text());
    setText("Office", ui.txtOffice->text());
    setText("Jurisdiction", ui.txtDistrict->text());
    setText("Comment", modControlFuns::StoredLines(ui.txtNotes));
}

void frmNameAddress::Private::WriteCommRow(tw::db::Recordset& rs)
{
    auto set = [&](const char* column, const Value& v) { rs.field(QLatin1String(column)).setValue(v); };
    set("Committee_id", qint64(orgId));
    set("Name_ID", qint64(nameId));
    // A hidden candidate list counts as no candidate, whatever is selected in it.
    const bool candidate = shown(ui.cboCandidateList) && ui.cboCandidateList->currentIndex() >= 0;
    set("candidate_id", candidate ? Value(qint64(ui.cboCandidateList->currentData().toLongLong())) : Value());
    set("family_relation_code", textOrEmpty(LookupQuery::ChosenCode(ui.cboFamily, mcaFamily)));
    set("last_effective_date", textOrEmpty(ui.txtLastDate->text()));
    for (const auto& [column, box] : {std::pair{"pre_software_rec_amount", ui.txtPreRecAmount},
                                      std::pair{"pre_software_exp_amount", ui.txtPreExpAmount}}) {
        const QString t = box->text();
        if (t.isEmpty()) {
            set(column, Value());
            continue;
        }
        // Text that is not an amount raises an error. It is raised inside the save step, so
        // neither row is stored with a wrong or missing amount.
        const auto amount = tw::Currency::parse(t);
        if (!amount)
            tw::raiseError(tw::err::TypeMismatch, QStringLiteral("frmNameAddress"), QStringLiteral("Type mismatch"));
        set(column, *amount);
    }
}

bool frmNameAddress::Private::SaveNameData(bool quiet)
{
    bool result = false;
    // The order matters: without a complete record and both rows the validation is not even shown,
    // as there would be nowhere to write.
    if (recordLoaded && mNameRow.IsOpen() && mrsCommName && ValidateNameData()) {
        // These four are taken before the save because its write step changes the ids. The undo
        // step restores from them.
        const long nameIdBefore = nameId;
        const QString tavIdBefore = tavId;
        const bool nameWasNew = mNameRow.IsNew();
        const bool commWasNew = mbNewCommName;
        // The name and the committee's row are stored together or not at all.
        result = mNameRow.Save(
            [&](tw::db::Recordset& n) {
                WriteNameRow(n);
                // Read once, so both rows carry the same time.
                const QDateTime now = tw::clock().now();
                n.field(QStringLiteral("date_last_modified")).setValue(now);
                if (nameWasNew) {
                    n.field(QStringLiteral("Date_entered")).setValue(now);
                    n.field(QStringLiteral("Date_effective")).setValue(now);
                }
                // A name is its own group (a new one took its key as Group_id already).
                const qint64 key = mNameRow.Key();
                if (n.field(QStringLiteral("Group_id")).isNull())
                    n.field(QStringLiteral("Group_id")).setValue(key);
                n.update();
                // WriteCommRow below reads this member, so a new name must have its key here
                // before the committee's row is filled.
                nameId = long(key);
                // Without a current committee there is no committee to record anything for.
                if (orgId >= 1) {
                    tw::db::Recordset& x = *mrsCommName;
                    // After a failed save the reopened set has no row begun, so it is begun here.
                    // On a first attempt the row from the opening is still pending and is used as
                    // it is.
                    if (x.editMode() == tw::db::EditMode::None && mbNewCommName)
                        x.addNew();
                    x.field(QStringLiteral("date_last_modified")).setValue(now);
                    if (mbNewCommName) {
                        x.field(QStringLiteral("Date_entered")).setValue(now);
                        x.field(QStringLiteral("Date_effective")).setValue(now);
                    }
                    WriteCommRow(x);
                    x.update();
                }
                return true;   // saving a name marks no report
            },
            [&] {
                // Nothing was stored: the window goes back to the rows as they were, so that the
                // next attempt inserts (or updates) exactly once.
                nameId = nameWasNew ? 0 : nameIdBefore;
                tavId = tavIdBefore;
                mbNewCommName = commWasNew;
                OpenCommRow(commWasNew || orgId < 1 || nameWasNew);
                // The committee's row was there at the opening but is not found any more, so the
                // next save has to insert it.
                if (!commWasNew && mrsCommName->eof()) {
                    OpenCommRow(true);
                    mbNewCommName = true;
                }
            });
        // The mark is cleared only when the committee's row was really written. Without a
        // committee it stays as it was.
        if (result && orgId >= 1)
            mbNewCommName = false;
        // If the undo step could not get the rows back, further saves are refused and the window
        // has to be opened again.
        if (!mNameRow.IsOpen() || !mrsCommName)
            recordLoaded = false;
    }
    // Covers a refused validation and missing rows as well as a failed write, so a refused entry
    // brings the list of gaps first and this message after it.
    if (!result)
        tw::ui::messages().show(q, tw::ui::Icon::Information, tw::ui::Buttons::Ok,
                                QStringLiteral("Name/Address Save Function"), QStringLiteral("Unable to complete save."));
    else if (!quiet)
        tw::ui::messages().show(q, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Save Complete!"));
    return result;
}
