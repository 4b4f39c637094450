#include "frmCandidate.h"

#include "AppError.h"
#include "Clock.h"
#include "DbConnection.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "SetupDialogSupport.h"
#include "SetupNamePanel.h"
#include "clsCodeArray.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmCandidate.h"

#include <QComboBox>
#include <QSignalBlocker>

using modControlFuns::FormatDateText;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace SetupDialogSupport;

frmCandidate::frmCandidate(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmCandidate>()), mPartyCodes(std::make_unique<clsCodeArray>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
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

    connect(ui->cmdCandidateFind, &QPushButton::clicked, this,
            [this] { Guard(QStringLiteral("frmCandidate.cmdCandidateFind_Click"), [this] { mPanel->OpenNameListWindow(); }); });
    connect(ui->cmdCandidateEdit, &QPushButton::clicked, this,
            [this] { Guard(QStringLiteral("frmCandidate.cmdCandidateEdit_Click"), [this] { mPanel->OpenNameAddressWindow(); }); });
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

void frmCandidate::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }
long frmCandidate::NameID() const { return mPanel->NameID(); }
void frmCandidate::setNameID(long id) { mPanel->setNameID(id); }
bool frmCandidate::GetAndDisplayCandidateNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmCandidate::onLoad()
{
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
    tw::db::RecordsetPtr rs;
    try {
        if (!modGlobal::GetData(QStringLiteral("select 1 as LoadSection, Code, \"Desc\", Sequence from lk_party "
                                               "where effective_date < ? and (expire_date is null or expire_date > ?) "
                                               "order by 1, 4, 3 "),
                                {Value(DayAfter(asOfDate)), Value(Day(asOfDate))}, rs, true, true, false))
            RaiseQueryFailed();
        const QSignalBlocker block(ui->cboParty);
        ui->cboParty->clear();
        mPartyCodes->Clear();
        for (; !rs->eof(); rs->moveNext()) {
            if (rs->field(0).toLong() != 1)
                continue;
            const QString code = rs->text(QStringLiteral("Code"));
            const long idx = mPartyCodes->Add(code, QString(), QString());
            ui->cboParty->addItem(LookupQuery::ItemText(rs->field(QStringLiteral("Desc")).value(), code), qlonglong(idx));
        }
        ui->cboParty->setCurrentIndex(-1);
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmCandidate.GetandPopulateLookupData"));
        CloseRs(rs);
        return false;
    }
}

bool frmCandidate::GetCandidateData()
{
    try {
        mNew = IsNewRow();
        mRS = OpenRow(QStringLiteral("comm_officer"), mNew ? 0 : mOfficerID);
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
        modGlobal::ShowError(QStringLiteral("Error retrieving candidate data."), QStringLiteral("frmCandidate.GetCandidateData"));
        mRS.reset();
        return false;
    }
}

void frmCandidate::SetFieldLengths()
{
    SetMaxLength(ui->txtCandID, *mRS, "cand_id");
    SetMaxLength(ui->txtOffice, *mRS, "office_desc");
    SetMaxLength(ui->txtJurisdiction, *mRS, "district_desc");
    ui->txtCandShare->setMaxLength(15);   // the digits a double keeps
    ui->txtStartDate->setMaxLength(10);
    ui->txtEndDate->setMaxLength(10);
}

void frmCandidate::DisplayCandidateData()
{
    GetAndDisplayCandidateNameInfo(mPanel->NameID(), Today());
    if (mNew) {
        for (QLineEdit* box : {ui->txtCandID, ui->txtCandShare, ui->txtOffice, ui->txtJurisdiction, ui->txtStartDate, ui->txtEndDate})
            box->clear();
        ui->cboParty->setCurrentIndex(-1);
        return;
    }
    ui->txtCandID->setText(mRS->text(QStringLiteral("cand_id")));
    ui->txtCandShare->setText(mRS->text(QStringLiteral("share")));
    ui->txtOffice->setText(mRS->text(QStringLiteral("office_desc")));
    ui->txtJurisdiction->setText(mRS->text(QStringLiteral("district_desc")));
    LookupQuery::ShowCode(ui->cboParty, *mPartyCodes, mRS->text(QStringLiteral("party_code")));
    ui->txtStartDate->setText(FormatDateText(mRS->text(QStringLiteral("begin_date"))));
    ui->txtEndDate->setText(FormatDateText(mRS->text(QStringLiteral("end_date"))));
}

void frmCandidate::SetupRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cboParty, ui->cmdCandidateEdit, ui->cmdCandidateFind, ui->txtCandID,
                                                      ui->txtCandShare, ui->txtOffice, ui->lblCand_0, ui->lblCand_1,
                                                      ui->lblCand_2, ui->lblCand_4, ui->lblCand_5})
        MarkRequired(true, w);
}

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
    if (ui->txtCandID->text().size() < 6)
        AddMessage(message, QStringLiteral("A valid 6-character candidate id must be entered."));
    if (!ui->txtCandShare->isHidden()) {
        bool numeric = false;
        ui->txtCandShare->text().trimmed().toDouble(&numeric);
        if (!numeric)
            AddMessage(message, QStringLiteral("A valid share amount must be entered."));
    }
    if (ui->txtOffice->text().isEmpty())
        AddMessage(message, QStringLiteral("A valid office must be entered."));
    if (ui->cboParty->currentIndex() < 0)
        AddMessage(message, QStringLiteral("A valid political party must be selected."));
    return ShowValidationBox(QStringLiteral("Candidate Information Validation"),
                             QStringLiteral("The candidate screen is missing some required fields."), message);
}

bool frmCandidate::SaveCandidateData()
{
    if (!mRS)
        return false;
    NormaliseBoxes(this);
    if (!ValidateCandidateData()) {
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
        const int tavSize = DefinedSize(rs, "tav_id");
        set("committee_id", mOrgID);
        set("tav_id", tavSize > 0 ? modGlobal::gCurrentTavID.left(tavSize) : modGlobal::gCurrentTavID);
        set("name_code", QStringLiteral("CND"));
        set("name_id", mPanel->NameID());
        set("office_code", Value());
        set("office_desc", TextOrNull(ui->txtOffice->text()));
        set("district_desc", TextOrNull(ui->txtJurisdiction->text()));
        set("party_code", TextOrNull(LookupQuery::ChosenCode(ui->cboParty, *mPartyCodes)));
        set("party_desc", TextOrNull(ui->cboParty->currentText()));
        // The share keeps at most three decimals ("#0.00#").
        const QString share = ui->txtCandShare->text().trimmed();
        set("share", share.isEmpty() ? Value() : Value(modControlFuns::FormatPercent(share, false, true).toDouble()));
        for (const char* c : {"acronym", "fecnumber", "relationship", "position"})
            set(c, Value());
        set("cand_id", TextOrNull(ui->txtCandID->text()));
        const QString start = FormatDateText(ui->txtStartDate->text());
        const QString end = FormatDateText(ui->txtEndDate->text());
        set("begin_date", start.isEmpty() ? Value() : Value(Day(start)));
        set("end_date", end.isEmpty() ? Value() : Value(Day(end)));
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
            mOfficerID = mNewKey;
    } catch (...) {
        ShowSaveError(db, QStringLiteral("Unable to save candidate information."), QStringLiteral("frmCandidate.SaveCandidateData"));
        try {
            mRS = ReopenAfterFailedSave(QStringLiteral("comm_officer"), mNew, mNewKey, mOfficerID);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error retrieving candidate data."), QStringLiteral("frmCandidate.GetCandidateData"));
            mRS.reset();
        }
        return false;
    }
    if (!flagged)
        ShowFlagFailure(QStringLiteral("frmCandidate.SaveCandidateData"));
    return true;
}

void frmCandidate::emitFormComplete() { emit FormComplete(mOfficerID); }

void frmCandidate::onUnload() { CloseCandidateData(); }

void frmCandidate::CloseCandidateData()
{
    mPartyCodes->Clear();
    mPanel->Release();
    CloseEditRow(mRS);
}
