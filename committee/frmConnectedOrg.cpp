/*
 * Edits one organisation row of comm_officer, stored under name_code "ORG". Loading opens the row
 * through mRow, fills the fields and then lets mIsParentEntity decide whether the relationship box
 * shows; the check box handler and the save use that same flag. The organisation's name ID lives
 * in mPanel, which both the validation and the save ask for it. OK validates, writes the row and,
 * when there is a change date, marks the affected reports; the window completes only when that
 * save returns true.
 */
#include "frmConnectedOrg.h"

#include "Clock.h"
#include "CurrentCommittee.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupDialogSupport.h"
#include "SetupNamePanel.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmConnectedOrg.h"

#include <QCheckBox>

using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;
using namespace SetupDialogSupport;

namespace {
// Deduced from a single static function, so an overload of RowEditor::Set would stop this line
// compiling.
constexpr auto Set = &RowEditor::Set;
}

frmConnectedOrg::frmConnectedOrg(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmConnectedOrg>()),
      mRow(std::make_unique<RowEditor>(QStringLiteral("comm_officer"), RowEditor::Messages{QStringLiteral("Error retrieving organization data."), QStringLiteral("frmConnectedOrg.GetOrgData"), QStringLiteral("Unable to save organization information."), QStringLiteral("frmConnectedOrg.SaveOrgData")}))
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui->txtRelationship, FieldFilter::Kind::Text);
    // The OrgID and NameID accessors forward to the panel without a check, so it must exist before
    // the opener sets any property.
    mPanel = new SetupNamePanel(this, {ui->lblOrgName, ui->cmdOrgEdit, ui->cmdOrgFind, QStringLiteral("Add Organization ..."),
                                       QStringLiteral("Edit Organization ..."), QStringLiteral("ORG"),
                                       QStringLiteral("Error retrieving organization name information."),
                                       QStringLiteral("frmConnectedOrg.GetAndDisplayOrgNameInfo")});
    ModeControls mc;
    mc.inputs = {ui->chkParent, ui->txtRelationship};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    mc.pickButtons = {ui->cmdOrgFind};
    mc.viewButtons = {{ui->cmdOrgEdit, QStringLiteral("&View Organization")}};
    mc.restoreInOtherModes = false;
    SetModeControls(mc);

    // clicked comes from the user's clicks and not from setChecked, which is why
    // DisplayParentEntity calls ShowRelationshipField itself.
    connect(ui->chkParent, &QCheckBox::clicked, this, [this] {
        mIsParentEntity = ui->chkParent->isChecked();
        ShowRelationshipField();
    });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        if (SaveOrgData())
            CompleteAndUnload();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmConnectedOrg::~frmConnectedOrg() = default;

void frmConnectedOrg::setOrgID(long id)
{
    mOrgID = id;
    mPanel->setOrgID(id);
}

// An empty result has a meaning of its own in SaveOrgData: the row is stamped with the current
// time and no report is marked.
void frmConnectedOrg::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }
long frmConnectedOrg::NameID() const { return mPanel->NameID(); }
void frmConnectedOrg::setNameID(long id) { mPanel->setNameID(id); }
bool frmConnectedOrg::GetAndDisplayOrgNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmConnectedOrg::onLoad()
{
    // DisplayOrgData reads through mRow->Row(), so nothing after this may run when the row did not
    // open.
    if (!GetOrgData()) {
        CancelAndUnload();
        return;
    }
    // DisplayOrgData must come before DisplayParentEntity, because for a stored organisation it
    // replaces mIsParentEntity with the row's value. A new organisation keeps the value the opener
    // set.
    DisplayOrgData();
    SetupRequiredFields();
    DisplayParentEntity();
}

bool frmConnectedOrg::GetOrgData()
{
    if (!OpenDialogRow(*this, *mPanel, *mRow, mConnectedOrgID < 1 || Mode() == WindowMode::Add, mConnectedOrgID, true))
        return false;
    // The width comes from the column of the opened row, so this has to follow OpenDialogRow.
    SetFieldLengths();
    return true;
}

void frmConnectedOrg::SetFieldLengths() { SetMaxLength(ui->txtRelationship, DefinedSize(*mRow->Row(), "relationship")); }

void frmConnectedOrg::DisplayOrgData()
{
    // Runs ahead of the return for new rows so that a NameID set by the opener is shown for them
    // too.
    GetAndDisplayOrgNameInfo(mPanel->NameID(), Today());
    if (mConnectedOrgID < 1) {
        ui->txtRelationship->clear();
        return;
    }
    mIsParentEntity = mRow->Row()->field(QStringLiteral("is_parent_entity")).toBool();
    modControlFuns::ShowStoredLines(ui->txtRelationship, mRow->Row()->text(QStringLiteral("relationship")));
}

void frmConnectedOrg::DisplayParentEntity()
{
    ui->chkParent->setChecked(mIsParentEntity);
    ShowRelationshipField();
}

void frmConnectedOrg::ShowRelationshipField()
{
    // Hiding the box keeps what it holds.
    ui->lblOrg_1->setHidden(mIsParentEntity);
    ui->txtRelationship->setHidden(mIsParentEntity);
}

void frmConnectedOrg::SetupRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtRelationship, ui->lblOrg_0, ui->lblOrg_1})
        MarkRequired(true, w);
}

bool frmConnectedOrg::ValidateOrgData()
{
    QString message;
    if (mPanel->NameID() < 1)
        AddMessage(message, QStringLiteral("A valid organization must be entered or selected."));
    // isHidden() reports the explicit hide made by ShowRelationshipField, so the text is asked for
    // exactly when the organisation is not the parent entity.
    if (!ui->txtRelationship->isHidden() && ui->txtRelationship->toPlainText().isEmpty())
        AddMessage(message, QStringLiteral("A valid relationship description must be entered."));
    return ShowValidationBox(QStringLiteral("Organization Information Validation"),
                             QStringLiteral("The associated organization screen is missing some required fields."), message);
}

bool frmConnectedOrg::SaveOrgData()
{
    if (!mRow->IsOpen())
        return false;
    if (!ValidateOrgData()) {
        ShowSaveAborted(this);
        return false;
    }
    // Read before Save, while the row still counts as new, because the key is copied back only for
    // a new row.
    const bool wasNew = mRow->IsNew();
    const bool saved = mRow->Save([this](tw::db::Recordset& rs) {
        const QDateTime now = tw::clock().now();
        Set(rs, "committee_id", mOrgID);
        Set(rs, "tav_id", CurrentCommittee::TavID());
        Set(rs, "name_code", QStringLiteral("ORG"));
        Set(rs, "name_id", mPanel->NameID());
        for (const char* c : {"office_code", "office_desc", "district_desc", "party_code", "party_desc", "share", "acronym",
                              "fecnumber"})
            Set(rs, c, Value());
        Set(rs, "is_parent_entity", mIsParentEntity);
        const QString relationship = modControlFuns::StoredLines(ui->txtRelationship);
        // Typed text wins even when the box is hidden: a parent entity whose box still holds
        // "Sponsor" stores "Sponsor", and one with an empty box stores "PARENT ENTITY".
        Set(rs, "relationship", !relationship.isEmpty() ? Value(relationship)
                                                        : (mIsParentEntity ? Value(QStringLiteral("PARENT ENTITY")) : Value()));
        Set(rs, "position", Value());
        Set(rs, "cand_id", Value());
        Set(rs, "date_last_modified", mEffectiveChangeDate.isEmpty() ? Value(now) : Value(Day(mEffectiveChangeDate)));
        // An edit leaves both dates as they were first stored.
        if (mRow->IsNew()) {
            Set(rs, "date_entered", now);
            Set(rs, "date_effective", now);
        }
        rs.update();
        // Without a change date no report is marked.
        return mEffectiveChangeDate.isEmpty() || modDBCalulate::UpdateAffectedReport(mOrgID, Day(mEffectiveChangeDate), true);
    });
    // emitFormComplete sends mConnectedOrgID, so without this the opener would get the old value
    // below 1 instead of the new row's key.
    if (saved && wasNew)
        mConnectedOrgID = mRow->Key();
    return saved;
}

void frmConnectedOrg::emitFormComplete() { emit FormComplete(mConnectedOrgID); }

void frmConnectedOrg::onUnload() { CloseOrgData(); }

void frmConnectedOrg::CloseOrgData()
{
    mRow->Close();
}
