/*
 * Shows one row of transfers in its four boxes and writes it back. What validation tests and the
 * save writes for the accounts are the links in mFromLink and mToLink, not the lists themselves: a
 * change of choice renews them through SetAccountLink, and display sets them once more from the
 * row. A save validates, then writes the row and flags the reports within one callback, and takes
 * over the row's key only when that succeeded.
 */
#include "frmTransfer.h"

#include "AccountList.h"
#include "Clock.h"
#include "Currency.h"
#include "DialogSupport.h"
#include "Recordset.h"
#include "modControlFuns.h"
#include "ui_frmTransfer.h"

#include <QComboBox>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using tw::Value;

namespace {

EntryWindow::Frame transferFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("transfers");
    f.messages = {QStringLiteral("Error retrieving transfer data."), QStringLiteral("frmTransfer.GetTransferData"),
                  QStringLiteral("Unable to save transfer information."), QStringLiteral("frmTransfer.SaveTransferData")};
    f.accountsFirst = true;
    // ValidateTransferData passes the same title text itself, so a change of wording belongs in
    // both places.
    f.validationTitle = QStringLiteral("Account Transfer Information Validation");
    return f;
}

}

frmTransfer::frmTransfer(QWidget* parent)
    : EntryWindow(transferFrame(), parent), ui(std::make_unique<Ui::frmTransfer>())
{
    // The boxes exist only once setupUi has run, so the account list, the money and date helpers
    // and the connections all follow it.
    ui->setupUi(this);
    mAccounts = std::make_unique<AccountList>(QStringLiteral("frmTransfer.GetandPopulateAccountData"),
                                              AccountList::Order::ByCode,
                                              QList<QComboBox*>{ui->cboAccountFrom, ui->cboAccountTo});
    AttachMoney(ui->txtAmount);
    AttachDate(ui->txtDate);
    // The signal comes for changes made by code as well as by the user, so selecting or clearing
    // an entry also rewrites the link.
    connect(ui->cboAccountFrom, &QComboBox::currentIndexChanged, this, [this] { SetAccountLink(ui->cboAccountFrom, mFromLink); });
    connect(ui->cboAccountTo, &QComboBox::currentIndexChanged, this, [this] { SetAccountLink(ui->cboAccountTo, mToLink); });
    SetUpFrame();
}

// Defined here because the header only declares Ui::frmTransfer and AccountList, and unique_ptr
// needs the complete types to delete them.
frmTransfer::~frmTransfer() = default;

void frmTransfer::SetAccountLink(QComboBox* list, QString& link) { link = mAccounts->LinkOf(list); }

bool frmTransfer::GetandPopulateAccountData(const QString& asOf)
{
    return mAccounts->GetandPopulateAccountData(CommitteeID(), asOf);
}

void frmTransfer::DisplayData() { DisplayTransferData(); }

void frmTransfer::DisplayTransferData()
{
    if (TransferID() < 1 || Row().IsNew()) {
        ClearFields(false);
        return;
    }
    tw::db::Recordset& rs = *Row().Row();
    // As stored; each box takes its own form when it is left.
    ui->txtAmount->setText(rs.text(QStringLiteral("Amount")));
    ui->txtDate->setText(rs.text(QStringLiteral("trans_date")));
    const QString from = rs.text(QStringLiteral("Account_from_link"));
    const QString to = rs.text(QStringLiteral("account_to_link"));
    // These selections can fire the handlers that overwrite the links, which is why the stored
    // links are assigned only after both.
    mAccounts->SelectByLink(ui->cboAccountFrom, from);
    mAccounts->SelectByLink(ui->cboAccountTo, to);
    // An account no longer listed shows no choice, while the transfer still names it.
    mFromLink = from;
    mToLink = to;
    // A selected entry's own link replaces the stored one. At index -1 the stored link stays, so a
    // transfer whose account has left the list still passes the required check.
    if (ui->cboAccountFrom->currentIndex() >= 0)
        mFromLink = mAccounts->LinkOf(ui->cboAccountFrom);
    if (ui->cboAccountTo->currentIndex() >= 0)
        mToLink = mAccounts->LinkOf(ui->cboAccountTo);
}

void frmTransfer::ClearFields(bool /*keepName*/)
{
    ui->txtAmount->clear();
    ui->txtDate->clear();
    ui->cboAccountFrom->setCurrentIndex(-1);
    ui->cboAccountTo->setCurrentIndex(-1);
    // Cleared here as well, since a list already at -1 sends no signal and a link kept for an
    // unlisted account would otherwise survive.
    mFromLink.clear();
    mToLink.clear();
}

void frmTransfer::MarkRequiredFields()
{
    // The same four that ValidateTransferData insists on; keep the two in step.
    for (QWidget* box : std::initializer_list<QWidget*>{ui->txtAmount, ui->txtDate, ui->cboAccountFrom, ui->cboAccountTo})
        MarkRequiredField(box);
}

bool frmTransfer::ValidateTransferData()
{
    QString messages;
    // Two empty links are equal too, so both must be set before they are compared.
    if (!mFromLink.isEmpty() && !mToLink.isEmpty() && mFromLink == mToLink)
        AddMessage(messages, QStringLiteral("An account transfer cannot transfer to the same account."));
    if (ui->txtAmount->text().isEmpty())
        AddMessage(messages, MustBeEntered(QStringLiteral("amount")));
    if (ui->txtDate->text().isEmpty())
        AddMessage(messages, MustBeEntered(QStringLiteral("date")));
    if (mFromLink.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("source account code")));
    if (mToLink.isEmpty())
        AddMessage(messages, MustBeSelected(QStringLiteral("destination account code")));
    return ShowValidationBox(QStringLiteral("Account Transfer Information Validation"),
                             QStringLiteral("The transfer screen is missing some required fields."), messages);
}

bool frmTransfer::SaveData() { return SaveTransferData(); }

bool frmTransfer::SaveTransferData()
{
    if (!ValidateTransferData()) {
        DialogSupport::ShowSaveAborted(this);
        return false;
    }
    const QDateTime now = tw::clock().now();
    const long committee = CommitteeID();
    const QString amount = FormatMoney(ui->txtAmount->text());
    const QString date = FormatDateText(ui->txtDate->text());
    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        // Read before the row is overwritten: a transfer moved from March to June concerns the
        // reports of both dates.
        const Value before = rs.value(QStringLiteral("trans_date"));
        RowEditor::Set(rs, "Committee_id", committee);
        mAccounts->WriteChoice(rs, ui->cboAccountFrom, mFromLink, "Account_from_link", "Account_from_code");
        mAccounts->WriteChoice(rs, ui->cboAccountTo, mToLink, "account_to_link", "account_to_code");
        RowEditor::Set(rs, "Amount", MoneyOrStored(amount, rs.value(QStringLiteral("Amount"))));
        RowEditor::Set(rs, "trans_date", date.isEmpty() ? Value() : Value(DialogSupport::Day(date)));
        Row().StampSave(rs, now);
        rs.update();
        // The flagging's result is the callback's own, so a failure there is for Save to deal
        // with, not for this method.
        return FlagAffectedReports(before, rs.value(QStringLiteral("trans_date")));
    });
    if (saved)
        setTransferID(Row().Key());
    return saved;
}

void frmTransfer::emitFormComplete() { emit FormComplete(TransferID()); }

void frmTransfer::ReleaseObjects()
{
    mFromLink.clear();
    mToLink.clear();
}
