/*
 * Edits one candidate, kept as a comm_officer row with the name code CND: loads the party list and
 * the row, shows them, and writes the fields back when OK is clicked. The party code is held by
 * the combo alone, looked up for display and read back at save. mIsJoint decides at load whether
 * the share and the dates are shown, and validation follows from that. The change date dates the
 * row and marks reports; without one, the clock dates the row and no report is marked.
 */
#include "frmCandidate.h"

#include "Clock.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupDialogSupport.h"
#include "SetupNamePanel.h"
#include "clsCodeArray.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmCandidate.h"

#include <QComboBox>

using modControlFuns::FormatDateText;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;
using namespace SetupDialogSupport;

namespace {
constexpr auto Set = &RowEditor::Set;
}

frmCandidate::frmCandidate(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmCandidate>()), mPartyCodes(std::make_unique<clsCodeArray>()),
      mRow(std::make_unique<RowEditor>(QStringLiteral("comm_officer"), RowEditor::Messages{QStringLiteral("Error retrieving candidate data."), QStringLiteral("frmCandidate.GetCandidateData"), QStringLiteral("Unable to save candidate information."), QStringLiteral("frmCandidate.SaveCandidateData")}))
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    // The filter acts on the entry of text only; whether the whole text is a number is tested in
    // ValidateCandidateData.
    AttachField(ui->txtCandShare, FieldFilter::Kind::Numeric);
    AttachField(ui->txtStartDate, FieldFilter::Kind::Date);
    AttachField(ui->txtEndDate, FieldFilter::Kind::Date);
    for (QLineEdit* box : {ui->txtCandID, ui->txtOffice, ui->txtJurisdiction})
        AttachField(box, FieldFilter::Kind::Text);
    mPanel = new SetupNamePanel(this, {ui->lblCandName, ui->cmdCandidateEdit, ui->cmdCandidateFind,
                                       QStringLiteral("Add Candidate ..."), QStringLiteral("Edit Candidate ..."),
                                       QStringLiteral("IND"), QStringLiteral("Error retrieving candidate name information."),
                                       QStringLiteral("frmCandidate.GetAndDisplayCandidateNameInfo")});
    ModeControls mc;
    mc.inputs = {ui->txtCandID, ui->txtCandShare, ui->txtOffice, ui->txtJurisdiction, ui->txtStartDate, ui->txtEndDate,
                 ui->cboParty};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    mc.pickButtons = {ui->cmdCandidateFind};
    mc.viewButtons = {{ui->cmdCandidateEdit, QStringLiteral("&View Candidate")}};
    mc.restoreInOtherModes = false;
    SetModeControls(mc);

    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        if (SaveCandidateData())
            CompleteAndUnload();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmCandidate::~frmCandidate() = default;

void frmCandidate::setOrgID(long id)
{
    mOrgID = id;
    mPanel->setOrgID(id);
}

// An empty result matters here: SaveCandidateData does not replace it with today but takes it to
// mean that no report is to be marked.
void frmCandidate::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }
long frmCandidate::NameID() const { return mPanel->NameID(); }
void frmCandidate::setNameID(long id) { mPanel->setNameID(id); }
bool frmCandidate::GetAndDisplayCandidateNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmCandidate::onLoad()
{
    // The party list comes first because DisplayCandidateData looks up the stored party code in
    // it.
    if (!GetandPopulateLookupData(Today())) {
        CancelAndUnload();
        return;
    }
    if (!GetCandidateData()) {
        CancelAndUnload();
        return;
    }
    DisplayCandidateData();
    SetupRequiredFields();
    SetupJointCandidateFields();
}

bool frmCandidate::GetandPopulateLookupData(const QString& asOfDate)
{
    return LoadLookupCombo(ui->cboParty, *mPartyCodes, QStringLiteral("lk_party"), QString(), {}, asOfDate,
                           QStringLiteral("frmCandidate.GetandPopulateLookupData"));
}

bool frmCandidate::GetCandidateData()
{
    if (!OpenDialogRow(*this, *mPanel, *mRow, IsNewRow(), mOfficerID, true))
        return false;
    SetFieldLengths();
    return true;
}

// Called once the row is open, as the first three limits are the sizes of its columns.
void frmCandidate::SetFieldLengths()
{
    SetMaxLength(ui->txtCandID, *mRow->Row(), "cand_id");
    SetMaxLength(ui->txtOffice, *mRow->Row(), "office_desc");
    SetMaxLength(ui->txtJurisdiction, *mRow->Row(), "district_desc");
    ui->txtCandShare->setMaxLength(15);   // the digits a double keeps
    // Ten characters hold a full "mm/dd/yyyy".
    ui->txtStartDate->setMaxLength(10);
    ui->txtEndDate->setMaxLength(10);
}

void frmCandidate::DisplayCandidateData()
{
    GetAndDisplayCandidateNameInfo(mPanel->NameID(), Today());
    // Asks the row, not the ID, so a window opened in Add mode starts blank even if an officer ID
    // was set.
    if (mRow->IsNew()) {
        for (QLineEdit* box : {ui->txtCandID, ui->txtCandShare, ui->txtOffice, ui->txtJurisdiction, ui->txtStartDate, ui->txtEndDate})
            box->clear();
        ui->cboParty->setCurrentIndex(-1);
        return;
    }
    ui->txtCandID->setText(mRow->Row()->text(QStringLiteral("cand_id")));
    ui->txtCandShare->setText(mRow->Row()->text(QStringLiteral("share")));
    ui->txtOffice->setText(mRow->Row()->text(QStringLiteral("office_desc")));
    ui->txtJurisdiction->setText(mRow->Row()->text(QStringLiteral("district_desc")));
    LookupQuery::ShowCode(ui->cboParty, *mPartyCodes, mRow->Row()->text(QStringLiteral("party_code")));
    ui->txtStartDate->setText(FormatDateText(mRow->Row()->text(QStringLiteral("begin_date"))));
    ui->txtEndDate->setText(FormatDateText(mRow->Row()->text(QStringLiteral("end_date"))));
}

// The share is marked even where SetupJointCandidateFields hides it afterwards; validation then
// skips it, so the mark has no effect.
void frmCandidate::SetupRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cboParty, ui->cmdCandidateEdit, ui->cmdCandidateFind, ui->txtCandID,
                                                      ui->txtCandShare, ui->txtOffice, ui->lblCand_0, ui->lblCand_1,
                                                      ui->lblCand_2, ui->lblCand_4, ui->lblCand_5})
        MarkRequired(true, w);
}

// Hiding does not clear the boxes: for a candidate of a committee that is not joint, the loaded
// share and dates stay in them and are written back unchanged by the save.
void frmCandidate::SetupJointCandidateFields()
{
    if (mIsJoint)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblCand_5, ui->txtCandShare, ui->lblCand_6, ui->txtStartDate,
                                                      ui->lblCand_7, ui->txtEndDate})
        w->hide();
}

bool frmCandidate::ValidateCandidateData()
{
    QString message;
    if (mPanel->NameID() < 1)
        AddMessage(message, QStringLiteral("A valid candidate must be entered or selected."));
    // Sets the lower limit only: five characters are refused, six pass. The upper limit is the
    // column size set in SetFieldLengths.
    if (ui->txtCandID->text().size() < 6)
        AddMessage(message, QStringLiteral("A valid 6-character candidate id must be entered."));
    // isHidden() is true only for a box hidden on purpose, whereas isVisible() would also be false
    // whenever the window itself is not on screen and would skip the test then.
    if (!ui->txtCandShare->isHidden()) {
        bool numeric = false;
        ui->txtCandShare->text().trimmed().toDouble(&numeric);
        if (!numeric)
            AddMessage(message, QStringLiteral("A valid share amount must be entered."));
    }
    if (ui->txtOffice->text().isEmpty())
        AddMessage(message, QStringLiteral("A valid office must be entered."));
    // The party is tested by the combo's selection, since the save takes both its code and its
    // description from there.
    if (ui->cboParty->currentIndex() < 0)
        AddMessage(message, QStringLiteral("A valid political party must be selected."));
    return ShowValidationBox(QStringLiteral("Candidate Information Validation"),
                             QStringLiteral("The candidate screen is missing some required fields."), message);
}

bool frmCandidate::SaveCandidateData()
{
    if (!mRow->IsOpen())
        return false;
    if (!ValidateCandidateData()) {
        ShowSaveAborted(this);
        return false;
    }
    // Read before the save, because a row that has been stored may no longer count as new.
    const bool wasNew = mRow->IsNew();
    const bool saved = mRow->Save([this](tw::db::Recordset& rs) {
        // Read once, so that the columns dated by the clock in this save carry the same moment.
        const QDateTime now = tw::clock().now();
        Set(rs, "committee_id", mOrgID);
        Set(rs, "tav_id", CurrentTavID(rs));
        Set(rs, "name_code", QStringLiteral("CND"));
        Set(rs, "name_id", mPanel->NameID());
        // The office is typed as free text, so its description is stored and the code column is
        // set to null.
        Set(rs, "office_code", Value());
        Set(rs, "office_desc", TextOrNull(ui->txtOffice->text()));
        Set(rs, "district_desc", TextOrNull(ui->txtJurisdiction->text()));
        Set(rs, "party_code", TextOrNull(LookupQuery::ChosenCode(ui->cboParty, *mPartyCodes)));
        Set(rs, "party_desc", TextOrNull(ui->cboParty->currentText()));
        // The share keeps at most three decimals ("#0.00#").
        const QString share = ui->txtCandShare->text().trimmed();
        // Null is possible when the box is hidden, as validation then lets an empty share through.
        // An entry of 33.33333 is stored as 33.333.
        Set(rs, "share", share.isEmpty() ? Value() : Value(modControlFuns::FormatPercent(share, false, true).toDouble()));
        // These columns have no field in this dialog and are set to null on each save, for a
        // stored row as well as a new one.
        for (const char* c : {"acronym", "fecnumber", "relationship", "position"})
            Set(rs, c, Value());
        Set(rs, "cand_id", TextOrNull(ui->txtCandID->text()));
        const QString start = FormatDateText(ui->txtStartDate->text());
        const QString end = FormatDateText(ui->txtEndDate->text());
        Set(rs, "begin_date", start.isEmpty() ? Value() : Value(Day(start)));
        Set(rs, "end_date", end.isEmpty() ? Value() : Value(Day(end)));
        Set(rs, "date_last_modified", mEffectiveChangeDate.isEmpty() ? Value(now) : Value(Day(mEffectiveChangeDate)));
        if (mRow->IsNew()) {
            // Entered under the change it was added for, as an officer is: the committee window
            // lets a row be deleted under the change date it was entered on.
            Set(rs, "date_entered", mEffectiveChangeDate.isEmpty() ? Value(now) : Value(Day(mEffectiveChangeDate)));
            // Stays on the clock even with a change date: a candidate added on 03/15 under a
            // change date of 03/01 is entered on 03/01 but effective from 03/15.
            Set(rs, "date_effective", now);
        }
        rs.update();
        // Without a change date no report is marked.
        return mEffectiveChangeDate.isEmpty() || modDBCalulate::UpdateAffectedReport(mOrgID, Day(mEffectiveChangeDate), true);
    });
    // The new key is taken over after a successful save only; emitFormComplete then hands it to
    // whoever opened the dialog.
    if (saved && wasNew)
        mOfficerID = mRow->Key();
    return saved;
}

void frmCandidate::emitFormComplete() { emit FormComplete(mOfficerID); }

void frmCandidate::onUnload() { CloseCandidateData(); }

// Releases the party codes and the row when the window unloads; after that SaveCandidateData finds
// no open row and returns false.
void frmCandidate::CloseCandidateData()
{
    mPartyCodes->Clear();
    mRow->Close();
}
