#include "frmConnectedOrg.h"

#include "AppError.h"
#include "Clock.h"
#include "DbConnection.h"
#include "Recordset.h"
#include "SetupDialogSupport.h"
#include "SetupNamePanel.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmConnectedOrg.h"

#include <QCheckBox>

using modControlFuns::MarkRequired;
using tw::Value;
using namespace SetupDialogSupport;

frmConnectedOrg::frmConnectedOrg(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmConnectedOrg>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui->txtRelationship, FieldFilter::Kind::Text);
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

    connect(ui->chkParent, &QCheckBox::clicked, this, [this] {
        mIsParentEntity = ui->chkParent->isChecked();
        ShowRelationshipField();
    });
    connect(ui->cmdOrgFind, &QPushButton::clicked, this,
            [this] { Guard(QStringLiteral("frmConnectedOrg.cmdOrgFind_Click"), [this] { mPanel->OpenNameListWindow(); }); });
    connect(ui->cmdOrgEdit, &QPushButton::clicked, this,
            [this] { Guard(QStringLiteral("frmConnectedOrg.cmdOrgEdit_Click"), [this] { mPanel->OpenNameAddressWindow(); }); });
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

void frmConnectedOrg::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }
long frmConnectedOrg::NameID() const { return mPanel->NameID(); }
void frmConnectedOrg::setNameID(long id) { mPanel->setNameID(id); }
bool frmConnectedOrg::GetAndDisplayOrgNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmConnectedOrg::onLoad()
{
    if (!GetOrgData()) {
        CancelAndUnload();
        return;
    }
    DisplayOrgData();
    SetupRequiredFields();
    DisplayParentEntity();
}

bool frmConnectedOrg::GetOrgData()
{
    try {
        mNew = mConnectedOrgID < 1 || Mode() == 1;
        mRS = OpenRow(QStringLiteral("comm_officer"), mNew ? 0 : mConnectedOrgID);
        if (mNew) {
            mNewKey = long(mRS->field(QStringLiteral("unique_id")).toLong());
        } else {
            mPanel->setNameID(long(mRS->field(QStringLiteral("name_id")).toLong()));
            if (!mRS->field(QStringLiteral("date_expire")).isNull() || !mRS->field(QStringLiteral("date_deleted")).isNull())
                setMode(3);
        }
        SetFieldLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving organization data."), QStringLiteral("frmConnectedOrg.GetOrgData"));
        mRS.reset();
        return false;
    }
}

void frmConnectedOrg::SetFieldLengths() { SetMaxLength(ui->txtRelationship, DefinedSize(*mRS, "relationship")); }

void frmConnectedOrg::DisplayOrgData()
{
    GetAndDisplayOrgNameInfo(mPanel->NameID(), Today());
    if (mConnectedOrgID < 1) {
        ui->txtRelationship->clear();
        return;
    }
    mIsParentEntity = mRS->field(QStringLiteral("is_parent_entity")).toBool();
    ui->txtRelationship->setPlainText(mRS->text(QStringLiteral("relationship")));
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
    if (!ui->txtRelationship->isHidden() && ui->txtRelationship->toPlainText().isEmpty())
        AddMessage(message, QStringLiteral("A valid relationship description must be entered."));
    return ShowValidationBox(QStringLiteral("Organization Information Validation"),
                             QStringLiteral("The associated organization screen is missing some required fields."), message);
}

bool frmConnectedOrg::SaveOrgData()
{
    if (!mRS)
        return false;
    NormaliseBoxes(this);
    if (!ValidateOrgData()) {
        ShowSaveAborted(this);
        return false;
    }
    tw::db::DbConnection& db = *modGlobal::gDBConnection1;
    bool flagged = true;
    try {
        db.BeginTransaction();
        tw::db::Recordset& rs = *mRS;
        auto set = [&rs](const char* col, const Value& v) { rs.field(QString::fromUtf8(col)).setValue(v); };
        const QDateTime now = tw::clock().now();
        set("committee_id", mOrgID);
        set("tav_id", modGlobal::gCurrentTavID);
        set("name_code", QStringLiteral("ORG"));
        set("name_id", mPanel->NameID());
        for (const char* c : {"office_code", "office_desc", "district_desc", "party_code", "party_desc", "share", "acronym",
                              "fecnumber"})
            set(c, Value());
        set("is_parent_entity", mIsParentEntity);
        const QString relationship = ui->txtRelationship->toPlainText();
        set("relationship", !relationship.isEmpty() ? Value(relationship)
                                                    : (mIsParentEntity ? Value(QStringLiteral("PARENT ENTITY")) : Value()));
        set("position", Value());
        set("cand_id", Value());
        set("date_last_modified", mEffectiveChangeDate.isEmpty() ? Value(now) : Value(Day(mEffectiveChangeDate)));
        if (mNew) {
            set("date_entered", now);
            set("date_effective", now);
            set("Group_id", mNewKey);
        }
        rs.update();
        if (!mEffectiveChangeDate.isEmpty())
            flagged = modDBCalulate::UpdateAffectedReport(mOrgID, Day(mEffectiveChangeDate), true);
        db.EndTransaction(true);
        if (mNew)
            mConnectedOrgID = mNewKey;
    } catch (...) {
        ShowSaveError(db, QStringLiteral("Unable to save organization information."), QStringLiteral("frmConnectedOrg.SaveOrgData"));
        try {
            mRS = ReopenAfterFailedSave(QStringLiteral("comm_officer"), mNew, mNewKey, mConnectedOrgID);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error retrieving organization data."), QStringLiteral("frmConnectedOrg.GetOrgData"));
            mRS.reset();
        }
        return false;
    }
    if (!flagged)
        ShowFlagFailure(QStringLiteral("frmConnectedOrg.SaveOrgData"));
    return true;
}

void frmConnectedOrg::emitFormComplete() { emit FormComplete(mConnectedOrgID); }

void frmConnectedOrg::onUnload() { CloseOrgData(); }

void frmConnectedOrg::CloseOrgData()
{
    mPanel->Release();
    CloseEditRow(mRS);
}
