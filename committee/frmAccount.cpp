/*
 * Loads one comm_account row into the fields and writes them back when OK is clicked. Loading
 * fills the type combo, opens the row, then shows it; a failure in either of the first two steps
 * cancels the window. What the row held when read (code, bank, owner name, type) stays in members,
 * and SaveAccountData compares the fields with it to decide which texts to keep and whether the
 * transactions need a new code. The row stays open in mRow from load to unload.
 */
#include "frmAccount.h"

#include "AppError.h"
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
#include "ui_frmAccount.h"

#include <QComboBox>
#include <algorithm>

using modControlFuns::FormatDateText;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;
using namespace SetupDialogSupport;

namespace {
// Lets the save body write Set(rs, column, value) without the class name. The auto deduction needs
// RowEditor::Set to stay static and without overloads.
constexpr auto Set = &RowEditor::Set;
}

frmAccount::frmAccount(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmAccount>()), mTypeCodes(std::make_unique<clsCodeArray>()),
      mRow(std::make_unique<RowEditor>(QStringLiteral("comm_account"), RowEditor::Messages{QStringLiteral("Error retrieving account data."), QStringLiteral("frmAccount.GetAccountData"), QStringLiteral("Unable to save account information."), QStringLiteral("frmAccount.SaveAccountData")}))
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui->txtOpenDate, FieldFilter::Kind::Date);
    AttachField(ui->txtCloseDate, FieldFilter::Kind::Date);
    for (QWidget* box : std::initializer_list<QWidget*>{ui->txtCode, ui->txtNumber, ui->txtPurpose})
        AttachField(box, FieldFilter::Kind::Text);
    // The panel is made in the constructor because setOrgID, setNameID and NameID go straight
    // through mPanel and may be called before the window loads.
    mPanel = new SetupNamePanel(this, {ui->lblAccountName, ui->cmdAccountEdit, ui->cmdAccountFind,
                                       QStringLiteral("Add Account ..."), QStringLiteral("Edit Account ..."),
                                       QStringLiteral("FIN"), QStringLiteral("Error retrieving account name information."),
                                       QStringLiteral("frmAccount.GetAndDisplayAccountNameInfo")});
    ModeControls mc;
    mc.inputs = {ui->txtPurpose, ui->txtCode, ui->cboType, ui->txtNumber, ui->txtOpenDate, ui->txtCloseDate};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    mc.pickButtons = {ui->cmdAccountFind};
    mc.viewButtons = {{ui->cmdAccountEdit, QStringLiteral("&View Account")}};
    mc.restoreInOtherModes = false;
    SetModeControls(mc);

    // Qt emits activated for a choice by the user, not for setCurrentIndex, so DisplayAccountData
    // calls SetAccountTypeCode itself.
    connect(ui->cboType, &QComboBox::activated, this, [this] { SetAccountTypeCode(); });
    // A refused or failed save leaves the window open with the entries in place, so the user can
    // correct them and try again.
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        if (SaveAccountData())
            CompleteAndUnload();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmAccount::~frmAccount() = default;

// The committee is needed twice: the panel gets it for its name work, and mOrgID goes into the
// row, the duplicate check and the report marking.
void frmAccount::setOrgID(long id)
{
    mOrgID = id;
    mPanel->setOrgID(id);
}

void frmAccount::setEffectiveChangeDate(const QString& date) { mEffectiveChangeDate = NormalisedChangeDate(date); }
long frmAccount::NameID() const { return mPanel->NameID(); }
void frmAccount::setNameID(long id) { mPanel->setNameID(id); }
bool frmAccount::GetAndDisplayAccountNameInfo(long nameID, const QString& dateText) { return mPanel->Show(nameID, dateText); }

void frmAccount::onLoad()
{
    // The combo has to be filled before DisplayAccountData looks for the stored type in it; when
    // that fails, the row is not opened at all.
    if (!GetandPopulateLookupData(Today()) || !GetAccountData()) {
        CancelAndUnload();
        return;
    }
    DisplayAccountData();
    SetupRequiredFields();
}

bool frmAccount::GetandPopulateLookupData(const QString& asOfDate)
{
    return LoadLookupCombo(ui->cboType, *mTypeCodes, QStringLiteral("lk_account_type"), QString(), {}, asOfDate,
                           QStringLiteral("frmAccount.GetandPopulateLookupData"));
}

bool frmAccount::GetAccountData()
{
    if (!OpenDialogRow(*this, *mPanel, *mRow, IsNewRow(), mAccountID, true))
        return false;
    // These record the row as read, after OpenDialogRow has given the panel the row's name_id. For
    // a new row the code is empty, so whatever code is entered counts as changed, and a name ID of
    // 0 matches no bank.
    mLoadedCode = mRow->IsNew() ? QString() : mRow->Row()->text(QStringLiteral("account_code"));
    mStoredNameID = mRow->IsNew() ? 0 : mPanel->NameID();
    mStoredOwnerName = mRow->IsNew() ? QString() : mRow->Row()->text(QStringLiteral("owner_name"));
    SetFieldLengths();
    return true;
}

// Needs the open row, since the limits come from the sizes of its columns.
void frmAccount::SetFieldLengths()
{
    SetMaxLength(ui->txtNumber, *mRow->Row(), "account_number");
    SetMaxLength(ui->txtCode, *mRow->Row(), "account_code");
    // The purpose is a multi-line box, read with toPlainText(), and Qt gives such boxes no maximum
    // length of their own; the limit goes through the overload that takes a number.
    SetMaxLength(ui->txtPurpose, DefinedSize(*mRow->Row(), "purpose"));
}

void frmAccount::DisplayAccountData()
{
    GetAndDisplayAccountNameInfo(mPanel->NameID(), Today());
    if (mAccountID < 1) {
        for (QLineEdit* box : {ui->txtCode, ui->txtNumber, ui->txtOpenDate, ui->txtCloseDate})
            box->clear();
        ui->txtPurpose->clear();
        ui->cboType->setCurrentIndex(-1);
        return;
    }
    // The code is taken from the row before the combo is searched. If the type is not in the list,
    // nothing is chosen below and mTypeCode still holds the stored code, so validation accepts it
    // and the save can keep its description.
    mTypeCode = mRow->Row()->text(QStringLiteral("account_type_code"));
    mStoredTypeCode = mTypeCode;
    mStoredTypeText = mRow->Row()->text(QStringLiteral("account_type"));
    ui->txtCode->setText(mRow->Row()->text(QStringLiteral("account_code")));
    const long idx = modControlFuns::ComboIndexOfItemData(ui->cboType, mTypeCodes->Index(mTypeCode, QString(), QString()));
    if (idx >= 0) {
        ui->cboType->setCurrentIndex(int(idx));
        SetAccountTypeCode();
    }
    ui->txtNumber->setText(mRow->Row()->text(QStringLiteral("account_number")));
    modControlFuns::ShowStoredLines(ui->txtPurpose, mRow->Row()->text(QStringLiteral("purpose")));
    ui->txtOpenDate->setText(FormatDateText(mRow->Row()->text(QStringLiteral("open_date"))));
    ui->txtCloseDate->setText(FormatDateText(mRow->Row()->text(QStringLiteral("close_date"))));
}

// Validation and save take the type code from mTypeCode, not from the combo, so this has to run
// after each change of the selection.
void frmAccount::SetAccountTypeCode() { mTypeCode = LookupQuery::ChosenCode(ui->cboType, *mTypeCodes); }

// Only marks the fields; the tests themselves are in ValidateAccountData, and the two have to be
// kept in step. The open and close dates are optional and left unmarked.
void frmAccount::SetupRequiredFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblAccount_0, ui->cmdAccountEdit, ui->cmdAccountFind, ui->lblAccount_2,
                                                      ui->cboType, ui->lblAccount_1, ui->txtCode, ui->lblAccount_3,
                                                      ui->txtNumber, ui->lblAccount_4, ui->txtPurpose})
        MarkRequired(true, w);
}

std::optional<bool> frmAccount::CheckForDuplicateCode(const QString& code)
{
    tw::db::RecordsetPtr rs;
    try {
        // As of the day the save will date the row (the change date, else today), counting also
        // the accounts stored since a back-dated change date: they hold the code from then on too.
        const QString D = mEffectiveChangeDate.isEmpty() ? Today() : mEffectiveChangeDate;
        // With a change date of 03/01/2024 and today 03/15/2024 the bound is 03/16, so an account
        // that took effect on 03/10 counts. One that expired on 02/20 does not, while one that
        // expired on 03/05 still does, having held the code on the change date.
        const QDateTime stored = std::max(DayAfter(D), DayAfter(Today()));
        // The unique_id test leaves out the row being edited, so an account saved with its own
        // code unchanged is no duplicate of itself.
        rs = modGlobal::Query(QStringLiteral("select count(*) as found from comm_account where committee_id = ? "
                                             "and account_code = ? and unique_id <> ? and date_effective < ? "
                                             "and (date_expire is null or date_expire > ?)"),
                              {Value(mOrgID), Value(code.trimmed()), Value(mRow->Key()), Value(stored), Value(Day(D))});
        const Value found = rs->eof() ? Value() : rs->field(0).value();
        CloseRs(rs);
        return !found.isNull() && found.toLong() > 0;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error checking for duplicate account code."),
                             QStringLiteral("frmAccount.CheckForDuplicateCode"));
        CloseRs(rs);
        // An empty result is not the same as false: ValidateAccountData adds no duplicate message
        // for it, yet still refuses the save.
        return std::nullopt;
    }
}

// Gathers a message for each failed test before showing anything, so the user sees them together
// in one box.
bool frmAccount::ValidateAccountData()
{
    QString message;
    if (mPanel->NameID() < 1)
        AddMessage(message, QStringLiteral("A valid account must be entered or selected."));
    if (ui->txtCode->text().isEmpty())
        AddMessage(message, QStringLiteral("A valid account code must be entered."));
    if (mTypeCode.isEmpty())
        AddMessage(message, QStringLiteral("A valid account type must be selected."));
    if (ui->txtNumber->text().isEmpty())
        AddMessage(message, QStringLiteral("A valid account number must be entered."));
    if (ui->txtPurpose->toPlainText().isEmpty())
        AddMessage(message, QStringLiteral("A valid purpose must be entered."));
    const std::optional<bool> duplicate = CheckForDuplicateCode(ui->txtCode->text());
    if (duplicate.value_or(false))
        AddMessage(message, QStringLiteral("An account code with the value of '") + ui->txtCode->text()
                                + QStringLiteral("' already exists for this committee."));
    const bool shown = ShowValidationBox(QStringLiteral("Account Information Validation"),
                                         QStringLiteral("The account screen is missing some required fields."), message);
    // A check that could not run cannot clear the code.
    return shown && duplicate.has_value();
}

bool frmAccount::SaveAccountData()
{
    if (!mRow->IsOpen())
        return false;
    if (!ValidateAccountData()) {
        ShowSaveAborted(this);
        return false;
    }
    // Set before the save because the row's dates and the report marking are taken from it. The
    // duplicate check has already run, but it falls back on today in the same way, so both use the
    // same day.
    if (mEffectiveChangeDate.isEmpty())
        mEffectiveChangeDate = FormatDateText(Today());
    const QString code = ui->txtCode->text();
    const bool codeChanged = mLoadedCode != code;
    // The key is read before the save, as the transactions are recoded under it in the same step;
    // a new row has its key reserved since it was opened.
    const long accountID = mRow->Key();
    // The account and the copies of its code in the transactions stand or fall together.
    const bool saved = mRow->Save([&](tw::db::Recordset& rs) {
        const QDateTime change = Day(mEffectiveChangeDate);
        Set(rs, "committee_id", mOrgID);
        Set(rs, "tav_id", CurrentTavID(rs));
        Set(rs, "name_id", mPanel->NameID());
        // A bank whose entry is no longer current is not shown: the account keeps the name stored with it.
        const bool bankShown = mPanel->NameTextOf() == mPanel->NameID();
        // The test for a stored ID above 0 keeps a new account from falling back on the empty
        // stored name. If another bank was picked, the panel's text is stored even when that bank
        // is not shown.
        const bool sameBank = mStoredNameID > 0 && mPanel->NameID() == mStoredNameID;
        Set(rs, "owner_name", TextOrNull(!bankShown && sameBank ? mStoredOwnerName : mPanel->NameText()));
        Set(rs, "account_code", TextOrNull(code));
        Set(rs, "account_number", TextOrNull(ui->txtNumber->text()));
        // A type whose lookup row has expired keeps the description stored with it.
        const bool keepStoredType = ui->cboType->currentIndex() < 0 && !mStoredTypeCode.isEmpty() && mTypeCode == mStoredTypeCode;
        Set(rs, "account_type", keepStoredType ? TextOrNull(mStoredTypeText) : TextOrNull(ui->cboType->currentText()));
        Set(rs, "account_type_code", TextOrNull(mTypeCode));
        Set(rs, "purpose", TextOrNull(modControlFuns::StoredLines(ui->txtPurpose)));
        Set(rs, "comment", Value());
        // An empty date is stored as null; any other is first brought to the common date text so
        // that Day() can read it.
        const QString open = FormatDateText(ui->txtOpenDate->text());
        const QString close = FormatDateText(ui->txtCloseDate->text());
        Set(rs, "open_date", open.isEmpty() ? Value() : Value(Day(open)));
        Set(rs, "close_date", close.isEmpty() ? Value() : Value(Day(close)));
        Set(rs, "date_last_modified", change);
        if (mRow->IsNew()) {
            Set(rs, "date_entered", change);
            // Takes the moment of the save, not the change date. A back-dated account is therefore
            // effective later than its change date, which is why CheckForDuplicateCode looks as
            // far as today.
            Set(rs, "date_effective", tw::clock().now());
        }
        rs.update();
        const bool flagged = modDBCalulate::UpdateAffectedReport(mOrgID, change, true);
        // UpdateAccountCodes reports failure by returning false. Raising an error here makes the
        // whole save fail, so the account cannot keep a code that its transactions lack. When no
        // data error text was left behind, a general one stands in.
        if (codeChanged && !modDBCalulate::UpdateAccountCodes(mOrgID, accountID, code))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("modDBCalculate.UpdateAccountCodes"),
                           modGlobal::LastDataError().isEmpty()
                               ? QStringLiteral("The account code could not be written into the transactions.")
                               : modGlobal::LastDataError());
        return flagged;
    });
    if (!saved)
        return false;
    // Set only after a successful save, so emitFormComplete passes on the key of a row that
    // exists.
    mAccountID = accountID;
    // A new account gets the notice too, because its loaded code was empty. Moving mLoadedCode on
    // keeps a later save of the same code from recoding the transactions and showing the notice
    // again.
    if (codeChanged) {
        mLoadedCode = code;
        modGlobal::ShowMessage(QStringLiteral("A new KDF-3500 form (Certification of Financial Account Number Information) "
                                              "will be required by the Tallowmere office when filing reports using the new "
                                              "account codes in order to validate the correct accounts."),
                               QStringLiteral("Account Code Change"));
    }
    return true;
}

void frmAccount::emitFormComplete() { emit FormComplete(mAccountID); }

void frmAccount::onUnload() { CloseAccountData(); }

// Runs on unload and releases the codes and the row that loading set up; SaveAccountData refuses
// to work once the row is closed.
void frmAccount::CloseAccountData()
{
    mTypeCodes->Clear();
    mRow->Close();
}
