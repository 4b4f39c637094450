#include "frmReceipt.h"

#include "AccountList.h"
#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "ItemType.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "PaymentFormFields.h"
#include "PaymentForms.h"
#include "Recordset.h"
#include "SetupNamePanel.h"
#include "ThresholdCheck.h"
#include "Transaction.h"
#include "TransType.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmReceipt.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <vector>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;

namespace {

const QString kItemList = QStringLiteral("frmItemList");
const QString kTransLink = QStringLiteral("frmTransLink");
const QString kLender = QStringLiteral("frmLendingInstitution");
const QString kInKind = PaymentForms::InKindCode();
// Receipts before this day carry no form of payment or account.
const QDate kFirstPaymentFormDay(2003, 1, 1);
// Goods-and-services receipts are reported as general contributions from this day.
const EntryWindow::ClosedFrom kGnSClosed{QDate(2007, 1, 1), QStringLiteral("Receipt Date Validation"),
                                         QStringLiteral("Goods and Services are no longer reported as of 01/01/2007.\r\n"
                                                        "Instead report these transactions as General Contributions.")};

// Receipt type codes compare without regard to letter case, as the books do.
bool is(const QString& type, const char* code) { return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

EntryWindow::Frame receiptFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("receipts");
    f.messages = {QStringLiteral("Error retrieving receipt information."), QStringLiteral("frmReceipt.GetReceiptData"),
                  QStringLiteral("Error saving receipt information."), QStringLiteral("frmReceipt.SaveReceiptData")};
    f.children = {{QStringLiteral("receipts_endorsers"), QStringLiteral("receipt_id")},
                  {QStringLiteral("receipts_gns_items"), QStringLiteral("receipt_id")}};
    f.discardError = QStringLiteral("Unable to delete new receipt information.");
    f.discardProcedure = QStringLiteral("frmReceipt.DeleteReceiptInformation");
    f.validationTitle = QStringLiteral("Receipt Information Validation");
    return f;
}

// What the name of a receipt of this type is called on its buttons.
QString NounOf(const QString& type)
{
    if (is(type, "LOAN"))
        return QStringLiteral("Lender");
    if (is(type, "FRLN"))
        return QStringLiteral("Payer");
    if (is(type, "OUTS"))
        return QStringLiteral("Source");
    if (is(type, "CNRE"))
        return QStringLiteral("Payee");
    if (is(type, "DON"))
        return QStringLiteral("Donor");
    return QStringLiteral("Contributor");
}

// The name type proposed to the name book for the contributor and for the reimbursee.
QString ContributorTypeOf(const QString& type)
{
    if (is(type, "FRLN") || is(type, "OUTS") || is(type, "CNRE"))
        return QStringLiteral("ORG");
    if (is(type, "INT") || is(type, "LOAN"))
        return QStringLiteral("FIN");
    return QStringLiteral("IND");
}

QString ReimburseeTypeOf(const QString& type)
{
    if (is(type, "FRLN") || is(type, "OUTS"))
        return QStringLiteral("ORG");
    if (is(type, "INT") || is(type, "LOAN"))
        return QStringLiteral("FIN");
    return QStringLiteral("IND");
}

// The link column of a type's row; nullptr for a type without one.
const char* LinkColumnOf(const QString& type)
{
    if (is(type, "GNS"))
        return "gns_link";
    if (is(type, "RFND"))
        return "expenditure_link";
    if (is(type, "FRLN"))
        return "receipt_link";
    if (is(type, "DEBT"))
        return "debt_link";
    return nullptr;
}

// The summary panel of a receipt: the linked block of each type, the sums over receipts (a
// refund's over expenditures), and a contribution from a legislative fund's own sources summed
// over the current year.
SummaryPanel::Rules receiptSummary()
{
    using Block = SummaryPanel::LinkedBlock;
    SummaryPanel::Rules r;
    r.procedure = QStringLiteral("frmReceipt.GetAndDisplaySummaryInfo");
    // A linked row of `table` under its heading.
    auto linked = [](const char* type, const char* table, const char* heading) {
        Block b;
        b.type = QString::fromLatin1(type);
        b.table = QString::fromLatin1(table);
        b.heading = QString::fromLatin1(heading);
        return b;
    };
    Block loan;
    loan.type = QStringLiteral("LOAN");
    loan.source = Block::Source::Window;
    loan.countLabel = QStringLiteral("Num Of Endorsers: ");
    Block event = linked("GNS", "gns", "Goods and Services Event:");
    event.nameLine = Block::NameLine::OrgName;
    event.countLabel = QStringLiteral("Num Of Items: ");
    Block forgiven = linked("FRLN", "receipts", "Lender:");
    forgiven.original = true;
    forgiven.payerCount = true;
    Block refund = linked("RFND", "expenditures", "Payee:");
    refund.original = true;
    r.blocks = {loan, event, forgiven, linked("DEBT", "debts", "Debtor/Creditor:"), refund};
    r.receipts = true;
    r.otherSideTypes = {QStringLiteral("RFND")};
    r.secondLabel = QStringLiteral("Sum to Date (To Receipt Date): ");
    r.currentYearType = QStringLiteral("LEFO");
    return r;
}

}

frmReceipt::frmReceipt(QWidget* parent)
    : EntryWindow(receiptFrame(), parent), ui(std::make_unique<Ui::frmReceipt>()), mSummary(receiptSummary())
{
    ui->setupUi(this);
    for (int i = 0; i < 12; ++i)
        mLabels[i] = findChild<QLabel*>(QStringLiteral("lblReceipt_%1").arg(i));
    mAccounts = std::make_unique<AccountList>(QStringLiteral("frmReceipt.GetandPopulateAccountData"),
                                              AccountList::Order::ByEntry, QList<QComboBox*>{ui->cboAccount});
    mPaymentFields = std::make_unique<PaymentFormFields>(
        PaymentFormFields::Boxes{lbl(6), ui->txtPaymentNumber, lbl(9), ui->txtDescription, lbl(2), ui->cboAccount});

    SetupNamePanel::Config name{ui->lblName, ui->cmdNameChange, ui->cmdNameFind, QString(), QString(), QStringLiteral("IND"),
                                QStringLiteral("Error retrieving name information."),
                                QStringLiteral("frmReceipt.GetAndDisplayNameInfo")};
    const SetupNamePanel::Rules entry{SetupNamePanel::Rules::CurrentRow::NotDeleted,
                                      SetupNamePanel::Rules::ModeRule::EntryWindow};
    mName = new SetupNamePanel(this, name, entry);
    // The reimbursee's buttons keep their captions.
    SetupNamePanel::Config reimbursee{ui->lblReimburseeName, ui->cmdReimburseeChange, ui->cmdReimburseeFind, QString(),
                                      QString(), QStringLiteral("IND"),
                                      QStringLiteral("Error retrieving reimbursee name information."),
                                      QStringLiteral("frmReceipt.GetAndDisplayReimburseeNameInfo")};
    mReimbursee = new SetupNamePanel(this, reimbursee, entry);
    connect(mName, &SetupNamePanel::Chosen, this, [this] { GetAndDisplaySummaryInfo(Today()); });

    AttachMoney(ui->txtAmount);
    AttachDate(ui->txtDate);
    AttachDate(ui->txtEndDate);
    AttachField(ui->txtRate, FieldFilter::Kind::Percent);
    auto guarded = [this](const char* routine, const QString& message, std::function<void()> body) {
        return Guarded(message, QStringLiteral("frmReceipt.") + QLatin1String(routine), std::move(body));
    };
    const QString unexpected = QStringLiteral("An unexpected error occurred.");
    connect(FieldFilter::of(ui->txtAmount), &FieldFilter::left, this,
            guarded("txtAmount_LostFocus", unexpected, [this] { txtAmount_LostFocus(); }));
    connect(FieldFilter::of(ui->txtDate), &FieldFilter::left, this,
            guarded("txtDate_LostFocus", unexpected, [this] { txtDate_LostFocus(); }));
    connect(ui->cboType, &QComboBox::currentIndexChanged, this,
            guarded("ChangeReceiptType", unexpected, [this] { ChangeReceiptType(); }));
    connect(ui->cboAccount, &QComboBox::currentIndexChanged, this,
            guarded("SetSelectedAccount", unexpected, [this] { SetSelectedAccount(); }));
    connect(ui->cboFormOfPayment, &QComboBox::currentIndexChanged, this,
            guarded("SetSelectedPaymentForm", unexpected, [this] { SetSelectedPaymentForm(); }));
    connect(ui->cboSupportType, &QComboBox::currentIndexChanged, this,
            guarded("SetSelectedSupportType", unexpected, [this] { SetSelectedSupportType(false); }));
    connect(ui->cmdItems, &QPushButton::clicked, this,
            guarded("OpenItemListWindow", unexpected, [this] { OpenItemListWindow(); }));
    connect(ui->cmdLink, &QPushButton::clicked, this,
            guarded("OpenTransLinkWindow", unexpected, [this] { OpenTransLinkWindow(); }));
    connect(ui->cmdMisc, &QPushButton::clicked, this, guarded("OpenMiscWindow", unexpected, [this] { OpenMiscWindow(); }));

    // The payment number and the in-kind description follow the form of payment, none at first.
    ShowAll({lbl(6), ui->txtPaymentNumber, lbl(9), ui->txtDescription}, false);
    SetUpFrame();
}

frmReceipt::~frmReceipt() = default;

long frmReceipt::NameID() const { return mName->NameID(); }
void frmReceipt::setNameID(long id) { mName->setNameID(id); }
long frmReceipt::ReimburseeID() const { return mReimbursee->NameID(); }

// ---- the lookups ----

bool frmReceipt::GetandPopulateLookupData(const QString& onDate)
{
    try {
        const clsCommitteeInfo* ci = modGlobal::gCommitteeInfo.get();
        const bool parentPAC = ci && ci->IsParentEntityPAC();
        const QString type = ci ? ci->CommTypeCode() : QString();
        const bool lef = type.compare(QLatin1String("LEF"), Qt::CaseInsensitive) == 0;
        const bool donationsOnly = type.compare(QLatin1String("IXE"), Qt::CaseInsensitive) == 0
                                   || type.compare(QLatin1String("527"), Qt::CaseInsensitive) == 0;
        QStringList types;
        if (!parentPAC)
            types << QStringLiteral("and for_pac_only = false");
        if (ci && ci->LevelCode().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
            types << QStringLiteral("and for_fed_only = true");
        if (!lef)
            types << QStringLiteral("and for_lef_only = false");
        // An independent-expenditure or 527 committee takes donations only, and no other does.
        types << (donationsOnly ? QStringLiteral("and code = 'DON'") : QStringLiteral("and code <> 'DON'"));

        LookupQuery q;
        q.Add(1, QStringLiteral("lk_receipt_type"), ui->cboType, &mcaReceiptType, QString(), types.join(u' '));
        q.Add(2, QStringLiteral("lk_payment_form"), ui->cboFormOfPayment, &mcaPaymentForm);
        if (parentPAC)
            q.Add(3, QStringLiteral("lk_admin_support_items"), ui->cboSupportType, &mcaSupportType,
                  QStringLiteral("needs_desc as 'extra'"));
        if (lef)
            q.Add(4, QStringLiteral("LK_Source_Explanation_Type"), ui->cboDonorDesc, &mcaSourceType);
        q.Populate(onDate);

        tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("select name_id from comm_officer where committee_id = ? "
                                                                  "and name_code = 'ORG' and is_parent_entity = true"),
                                                   {Value(CommitteeID())});
        mParentEntityID = rs->eof() ? 0 : long(rs->field(0).toLong());
        rs->close();
        ShowListCode(ui->cboSupportType, mcaSupportType, mSupportType);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmReceipt.GetandPopulateLookupData"));
        return false;
    }
}

bool frmReceipt::GetandPopulateAccountData(const QString& onDate)
{
    return mAccounts->GetandPopulateAccountData(CommitteeID(), onDate);
}

// ---- the row ----

bool frmReceipt::ReadRowData(const QString& /*asOf*/) { return GetReceiptData(); }

bool frmReceipt::GetReceiptData()
{
    try {
        // Names chosen here belong to the current committee.
        mName->setOrgID(CurrentCommittee(CommitteeID()));
        mReimbursee->setOrgID(CurrentCommittee(CommitteeID()));
        tw::db::Recordset& rs = *Row().Row();
        if (!Row().IsNew()) {
            // A receipt without a name is still read whole; it has no name (0).
            setNameID(long(rs.field(QStringLiteral("Name_ID")).toLong()));
            mReceiptType = rs.text(QStringLiteral("type_code"));
            if (is(mReceiptType, "GNS") || is(mReceiptType, "LOAN"))
                GetChildCounts();
            if (is(mReceiptType, "CNRE") && !rs.field(QStringLiteral("reimbursee_id")).isNull())
                mReimbursee->setNameID(long(rs.field(QStringLiteral("reimbursee_id")).toLong()));
        }
        SetFieldLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving receipt information."), QStringLiteral("frmReceipt.GetReceiptData"));
        return false;
    }
}

void frmReceipt::GetChildCounts()
{
    const bool loan = is(mReceiptType, "LOAN");
    if (!loan && !is(mReceiptType, "GNS"))
        return;
    try {
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select count(*) from %1 where committee_id = ? and receipt_id = ?")
                .arg(loan ? QStringLiteral("receipts_endorsers") : QStringLiteral("receipts_gns_items")),
            {Value(CommitteeID()), Value(ReceiptID())});
        if (!rs->eof() && !rs->field(0).isNull())
            (loan ? mEndorserCount : mItemCount) = long(rs->field(0).toLong());
        rs->close();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving child accounts."), QStringLiteral("frmReceipt.GetChildCounts"));
    }
}

void frmReceipt::SetFieldLengths()
{
    tw::db::Recordset& rs = *Row().Row();
    ui->txtRate->setMaxLength(15);   // the precision of the rate, a double
    SetMaxLength(ui->txtPaymentNumber, rs, "payment_number");
    SetMaxLength(ui->txtDescription, rs, "description");
    SetMaxLength(ui->txtPurpose, rs, "purpose");
    // The amount's 13 and 20 characters are the money box's own.
}

void frmReceipt::DisplayData() { DisplayReceiptData(); }

void frmReceipt::DisplayReceiptData()
{
    if (ShowsNewEntry()) {
        SetNameButtonCaptions(true);
        return;
    }
    tw::db::Recordset* rs = RowToShow();
    if (!rs)
        return;
    auto text = [rs](const char* column) { return rs->text(QString::fromLatin1(column)); };
    // The stored type, also after a type chosen since the window opened (Refresh).
    mReceiptType = text("type_code");
    ui->txtAmount->setText(FormatMoney(text("Amount")));
    ui->txtDate->setText(FormatDateText(text("trans_date")));
    ui->txtPaymentNumber->setText(text("payment_number"));
    ui->txtPurpose->setText(text("Purpose"));
    ui->txtDescription->setText(text("Description"));
    if (is(mReceiptType, "LOAN")) {
        ui->txtEndDate->setText(FormatDateText(text("end_date")));
        ui->txtRate->setText(modControlFuns::FormatPercent(text("Rate"), true, true));
    }
    if (const char* column = LinkColumnOf(mReceiptType)) {
        const Value link = rs->value(QString::fromLatin1(column));
        mLinkID = long(link.toLong());
        if (!link.isNull())
            mLinkChosen = true;
    }
    if (is(mReceiptType, "ADSP")) {
        mSupportType = text("support_type_code");
        ShowListCode(ui->cboSupportType, mcaSupportType, mSupportType);
    }
    if (is(mReceiptType, "CNRE")) {
        ui->chkIsCredit->setChecked(text("is_credit_payment") == u"Y");
        // The stored reimbursee, also after one chosen since the window opened (Refresh).
        if (!rs->field(QStringLiteral("reimbursee_id")).isNull())
            mReimbursee->setNameID(long(rs->field(QStringLiteral("reimbursee_id")).toLong()));
    }
    if (is(mReceiptType, "LEFO"))
        mSourceType = text("source_type_code");
    modGlobal::Comment().setComment(text("Comment"));
    setNameID(long(rs->field(QStringLiteral("Name_ID")).toLong()));
    mOriginalAmount = FormatMoney(text("original_amount"));
    mOriginalDate = FormatDateText(text("original_date"));
    mAccountID = text("account_link");
    mPaymentForm = text("payment_form");
    mLenderName = text("lender_name");
    mLenderID = long(rs->field(QStringLiteral("lender_id")).toLong());
    mLoanNumber = text("loan_number");

    // The lists offer what was in force on the receipt's day (today for a receipt without one).
    const QString day = ui->txtDate->text();
    GetandPopulateLookupData(day.isEmpty() ? Today() : day);
    ShowListCode(ui->cboType, mcaReceiptType, mReceiptType);
    mAccounts->SelectByLink(ui->cboAccount, mAccountID);
    ShowListCode(ui->cboFormOfPayment, mcaPaymentForm, mPaymentForm);
    ShowListCode(ui->cboDonorDesc, mcaSourceType, mSourceType);
    SetNameByType(QString());
    GetAndDisplayNameInfo(NameID(), Today());
    GetAndDisplayReimburseeNameInfo(ReimburseeID(), Today());
    GetAndDisplaySummaryInfo(Today());
    SetupScreenByReceiptType(QString());
    SetupScreenByReceiptType(mReceiptType);
    SetupPaymentFields(mPaymentForm);
    if (is(mReceiptType, "ADSP"))
        SetSelectedSupportType(true);
    SetGnSItemsButton();
}

void frmReceipt::ClearFields(bool keepName) { ClearReceiptFields(keepName); }

void frmReceipt::ClearReceiptFields(bool keepName)
{
    const QString today = Today();
    if (!keepName) {
        // No name and no link: the next receipt starts unlinked, its items button off.
        setNameID(-1);
        mLinkID = -1;
        mLinkChosen = false;
        ui->lblName->clear();
        ui->txtTotal->clear();
        if (mReceiptType.isEmpty()) {
            const clsCommitteeInfo* ci = modGlobal::gCommitteeInfo.get();
            const QString level = ci ? ci->LevelCode() : QString();
            const QString type = ci ? ci->CommTypeCode() : QString();
            if (level.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
                mReceiptType = QStringLiteral("ADSP");
            else if (type.compare(QLatin1String("IXE"), Qt::CaseInsensitive) == 0
                     || type.compare(QLatin1String("527"), Qt::CaseInsensitive) == 0)
                mReceiptType = QStringLiteral("DON");
            else
                mReceiptType = QStringLiteral("GEN");
        }
        ShowListCode(ui->cboType, mcaReceiptType, mReceiptType);
        SetNameByType(QString());
    } else {
        GetAndDisplayNameInfo(NameID(), today);
    }
    for (QLineEdit* box : {ui->txtAmount, ui->txtDate, ui->txtPaymentNumber, ui->txtPurpose, ui->txtDescription,
                           ui->txtEndDate, ui->txtRate})
        box->clear();
    ui->cboAccount->setCurrentIndex(-1);
    ui->cboFormOfPayment->setCurrentIndex(-1);
    mAccountID.clear();
    mPaymentForm.clear();
    mOriginalAmount.clear();
    mOriginalDate.clear();
    modGlobal::Comment().setComment(QString());
    mLenderName.clear();
    mLoanNumber.clear();
    mLenderID = 0;
    mEndorserCount = 0;
    mItemCount = 0;
    SetupScreenByReceiptType(QString());
    SetupScreenByReceiptType(mReceiptType);
    // The form of payment is cleared, except the in-kind one a reimbursement or administrative
    // support has just been given: its layout stands.
    SetupPaymentFields(mPaymentForm);
    SetSelectedSupportType(true);
    SetGnSItemsButton();
    if (!keepName)
        SetNameButtonCaptions(true);
    AccountList::ChooseSoleAccount(ui->cboAccount);
    // What the cleared screen shows: its type's block, and the sums of a contributor kept.
    GetAndDisplaySummaryInfo(today);
}

// ---- the name panels ----

bool frmReceipt::GetAndDisplayNameInfo(long nameID, const QString& onDate)
{
    SetNameBookTypes();   // the buttons name what the current type calls its name
    return mName->Show(nameID, onDate);
}

bool frmReceipt::GetAndDisplayReimburseeNameInfo(long nameID, const QString& onDate)
{
    return mReimbursee->Show(nameID, onDate);
}

void frmReceipt::SetNameBookTypes()
{
    const QString noun = NounOf(mReceiptType);
    SetNameCaptions(mName, noun);
    mName->setNameType(ContributorTypeOf(mReceiptType));
    mReimbursee->setNameType(ReimburseeTypeOf(mReceiptType));
    // A forgiven loan's names are found among the loan receipt's (its lender and endorsers).
    const QString transType = is(mReceiptType, "FRLN") ? QStringLiteral("FRLN") : QString();
    mName->setTransaction(transType, mLinkID);
    mReimbursee->setTransaction(transType, mLinkID);
}

void frmReceipt::SetNameButtonCaptions(bool isNew)
{
    SetNameBookTypes();
    mName->CaptionButtons(isNew);
}

void frmReceipt::SetNameByType(const QString& previousType)
{
    try {
        if (is(mReceiptType, "ADSP")) {
            // Administrative support comes from the committee's parent entity.
            if (mParentEntityID >= 1) {
                setNameID(mParentEntityID);
                GetAndDisplayNameInfo(mParentEntityID, Today());
            } else {
                ui->lblName->setText(QStringLiteral("No Parent Entity has been declared for this Committee."));
                setNameID(0);
            }
        } else if (is(previousType, "ADSP")) {
            // The parent entity does not stay the name of another type.
            ui->lblName->clear();
            setNameID(0);
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving parent entity data."), QStringLiteral("frmReceipt.SetNameByType"));
    }
}

// ---- layout ----

void frmReceipt::SetAmountBackground(bool enabled)
{
    QPalette p = ui->txtAmount->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
    ui->txtAmount->setPalette(p);
}

void frmReceipt::SetupScreenByReceiptType(const QString& type)
{
    // The neutral layout, which every type starts from.
    lbl(3)->setText(QStringLiteral("Amount"));
    ui->txtAmount->setEnabled(true);
    SetAmountBackground(true);
    lbl(4)->setText(QStringLiteral("Date"));
    ShowAll({lbl(8), ui->txtEndDate, lbl(7), ui->txtRate, lbl(10), ui->txtPurpose, lbl(11), ui->cboSupportType, ui->chkIsCredit,
          ui->cmdLink, ui->cmdItems, ui->cmdMisc, ui->fraReimbursee, ui->lblDonorDesc, ui->cboDonorDesc},
         false);
    ShowAll({lbl(5), ui->cboFormOfPayment, ui->cmdNameChange, ui->cmdNameFind}, true);
    mPaymentFields->ShowAccount(true);
    ui->cboFormOfPayment->setEnabled(true);

    auto linkButton = [this](const char* caption, const char* tip) {
        ui->cmdLink->setText(QString::fromLatin1(caption));
        ui->cmdLink->setToolTip(QString::fromLatin1(tip));
        ui->cmdLink->show();
    };
    // In kind, chosen for the receipt and not by the user.
    auto inKind = [this] {
        mPaymentForm = kInKind;
        ShowInKindEntry(true);
        ui->cboFormOfPayment->setCurrentIndex(InKindEntry());
    };
    if (is(type, "ADSP")) {
        ShowAll({lbl(11), ui->cboSupportType}, true);
        mPaymentFields->ShowAccount(false);
        inKind();
        ui->cboFormOfPayment->setEnabled(false);
        // The name is the committee's parent entity.
        ShowAll({ui->cmdNameChange, ui->cmdNameFind}, false);
        SetupPaymentFields(kInKind);
    } else if (is(type, "CNRE")) {
        ShowAll({lbl(5), ui->cboFormOfPayment}, false);
        mPaymentFields->ShowAccount(false);
        inKind();
        ShowAll({ui->fraReimbursee, ui->chkIsCredit}, true);
        SetupPaymentFields(kInKind);
    } else if (is(type, "DEBT")) {
        linkButton("Debt Link ...", "Open a window to select the Debt to which this payment applies.");
    } else if (is(type, "DON")) {
        mPaymentFields->ShowAccount(false);
    } else if (is(type, "FRLN")) {
        ShowAll({lbl(5), ui->cboFormOfPayment, lbl(9), ui->txtDescription}, false);
        mPaymentFields->ShowAccount(false);
        linkButton("Loan Proceed Link ...", "Open a window to select the Loan Proceed to which this forgiveness applies.");
        ui->cmdNameChange->hide();
    } else if (is(type, "GNS")) {
        // The amount is the total of the items bought.
        ui->txtAmount->setEnabled(false);
        SetAmountBackground(false);
        linkButton("Goods and Service Link ...", "Open a window to select the Good or Service to which this receipt applies.");
        ui->cmdItems->setText(QStringLiteral("Items ..."));
        ui->cmdItems->setToolTip(QStringLiteral("Open a window to select the Goods or Services paid for with this receipt."));
        ui->cmdItems->show();
    } else if (is(type, "LEFO")) {
        ShowAll({ui->lblDonorDesc, ui->cboDonorDesc}, true);
    } else if (is(type, "LOAN")) {
        lbl(4)->setText(QStringLiteral("Start Date"));
        lbl(8)->setText(QStringLiteral("End Date"));
        lbl(7)->setText(QStringLiteral("Rate"));
        lbl(10)->setText(QStringLiteral("Security Pledged"));
        ShowAll({lbl(8), ui->txtEndDate, lbl(7), ui->txtRate, lbl(10), ui->txtPurpose}, true);
        ui->cmdMisc->setText(QStringLiteral("Lending Institution ..."));
        ui->cmdMisc->setToolTip(QStringLiteral("Open a window to enter the lending institution from which the lender received the money."));
        ui->cmdMisc->show();
        ui->cmdItems->setText(QStringLiteral("Endorsers ..."));
        ui->cmdItems->setToolTip(QStringLiteral("Open a window to add the Endorsers listed for this loan proceed."));
        ui->cmdItems->show();
    } else if (is(type, "OUTS")) {
        lbl(10)->setText(QStringLiteral("Outside Source Explanation"));
        ShowAll({lbl(10), ui->txtPurpose}, true);
    } else if (is(type, "RFND")) {
        lbl(10)->setText(QStringLiteral("Purpose"));
        ShowAll({lbl(10), ui->txtPurpose}, true);
        linkButton("Expenditure Link ...", "Open a window to select the Expenditure to which this refund applies.");
    }
    if (is(mPaymentForm, "KND") && !lbl(5)->isHidden())
        mPaymentFields->ShowInKind();
    SetGnSItemsButton();
    MarkRequiredByType(type);
    SetNameBookTypes();
}

void frmReceipt::SetupPaymentFields(const QString& code) { mPaymentFields->LayOut(code); }

int frmReceipt::InKindEntry() const
{
    for (int i = 0; i < ui->cboFormOfPayment->count(); ++i)
        if (is(mcaPaymentForm.Code(long(ui->cboFormOfPayment->itemData(i).toLongLong())), "KND"))
            return i;
    return -1;
}

void frmReceipt::ShowInKindEntry(bool shown)
{
    // Found by its code, added once and removed once, whatever the other forms of payment are.
    QComboBox* list = ui->cboFormOfPayment;
    const int at = InKindEntry();
    const int chosen = list->currentIndex();
    const QSignalBlocker quiet(list);
    if (shown && at < 0) {
        long index = mcaPaymentForm.Index(kInKind);
        if (index < 0)
            index = mcaPaymentForm.Add(kInKind);
        list->addItem(PaymentForms::InKindText(), qlonglong(index));
        list->setCurrentIndex(chosen);   // an empty list would choose what was added
    } else if (!shown && at >= 0) {
        list->removeItem(at);
        list->setCurrentIndex(chosen == at ? -1 : chosen);
    }
}

// ---- the lists ----

void frmReceipt::ChangeReceiptType()
{
    const QString previous = mReceiptType;
    mReceiptType = LookupQuery::ChosenCode(ui->cboType, mcaReceiptType);
    if (is(mReceiptType, "LOAN")) {
        // A loan is never in kind.
        const bool wasInKind = is(mPaymentForm, "KND");
        ShowInKindEntry(false);
        if (wasInKind && ui->cboFormOfPayment->count() > 0)
            ui->cboFormOfPayment->setCurrentIndex(0);
    } else {
        ShowInKindEntry(true);
    }
    if (mReceiptType.compare(previous, Qt::CaseInsensitive) == 0)
        return;
    if (QLatin1String(LinkColumnOf(previous)) != QLatin1String(LinkColumnOf(mReceiptType))) {
        // The link held refers to another kind of row (a debt is no refunded expenditure): it
        // goes, with what was read of it.
        mLinkID = -1;
        mLinkChosen = false;
        mOriginalAmount.clear();
        mOriginalDate.clear();
    }
    if (!is(mReceiptType, "ADSP")) {
        // The support item goes with its list, so that a return to administrative support asks for it again.
        mSupportType.clear();
        const QSignalBlocker quiet(ui->cboSupportType);
        ui->cboSupportType->setCurrentIndex(-1);
    }
    SetNameButtonCaptions(NameID() < 1);
    SetupScreenByReceiptType(QString());
    SetupScreenByReceiptType(mReceiptType);
    SetNameByType(previous);
    // The amount box is closed to typing now: it shows what the amount will be, the items' total.
    if (is(mReceiptType, "GNS"))
        GetAndDisplayGnSAmount(Today());
    // What the panel shows and sums follows the type: its linked block, the side of the books it
    // sums and how the typed amount counts.
    GetAndDisplaySummaryInfo(Today());
}

void frmReceipt::SetSelectedAccount() { mAccountID = mAccounts->LinkOf(ui->cboAccount); }

void frmReceipt::SetSelectedPaymentForm()
{
    if (TakeListCode(ui->cboFormOfPayment, mcaPaymentForm, mPaymentForm))
        SetupPaymentFields(mPaymentForm);
}

void frmReceipt::SetSelectedSupportType(bool apply)
{
    const bool changed = TakeListCode(ui->cboSupportType, mcaSupportType, mSupportType);
    // Only "OTH" (other) is described. Applied as well when the screen is laid out for a shown or
    // cleared receipt, so that a stored support item other than "OTH" does not ask for a description.
    if ((changed || apply) && !IsViewOnly() && is(mReceiptType, "ADSP"))
        ShowAll({lbl(9), ui->txtDescription}, is(mSupportType, "OTH"));
}

void frmReceipt::SetGnSItemsButton()
{
    // Items are listed once the item list is there to list them; an event's only once it is linked.
    const bool listed = tw::windows().has(kItemList);
    ui->cmdItems->setEnabled(is(mReceiptType, "GNS") ? listed && mLinkChosen : listed);
}

// ---- marks ----

void frmReceipt::MarkRequiredFields()
{
    MarkAll({lbl(1), ui->cboType, lbl(5), ui->cboFormOfPayment, lbl(2), ui->cboAccount, lbl(3), ui->txtAmount, lbl(4),
             ui->txtDate, lbl(0), ui->cmdNameChange, ui->cmdNameFind, ui->cmdLink, ui->lblDonorDesc, ui->cboDonorDesc},
            true);
}

void frmReceipt::MarkRequiredByType(const QString& type)
{
    if (ui->txtAmount->isEnabled()) {
        // A goods-and-services amount comes from its items.
        MarkAll({lbl(3), ui->txtAmount}, !is(type, "GNS"));
    } else {
        SetAmountBackground(false);
        MarkRequired(false, lbl(3));
    }
    if (is(type, "ADSP")) {
        MarkAll({ui->cboSupportType, lbl(11)}, true);
    } else if (is(type, "RFND") || is(type, "OUTS")) {
        MarkAll({ui->txtPurpose, lbl(10)}, true);
    } else if (is(type, "GNS")) {
        MarkRequired(true, ui->cmdItems);
    } else if (is(type, "CNRE")) {
        MarkAll({ui->lblReimbursee, ui->cmdReimburseeChange, ui->cmdReimburseeFind}, true);
    } else if (is(type, "DON")) {
        MarkAll({lbl(2), ui->cboAccount}, false);   // a donation needs no account
    } else {
        MarkAll({ui->cboSupportType, ui->txtPurpose, lbl(11), lbl(10), ui->cmdItems}, false);
    }
}

// ---- fields ----

void frmReceipt::txtAmount_LostFocus()
{
    SummaryAmountLeft(mSummary, ui->txtAmount, ui->txtDate, [this] { GetAndDisplaySummaryInfo(Today()); });
}

void frmReceipt::txtDate_LostFocus()
{
    if (SummaryDateLeft(mSummary, ui->txtDate, ui->txtAmount, [this] { GetAndDisplaySummaryInfo(Today()); }) != DayLeft::Taken)
        return;
    // The lists show again what the window holds.
    ShowListCode(ui->cboSupportType, mcaSupportType, mSupportType);
    ShowListCode(ui->cboType, mcaReceiptType, mReceiptType);
    mAccounts->SelectByLink(ui->cboAccount, mAccountID);
    ShowListCode(ui->cboFormOfPayment, mcaPaymentForm, mPaymentForm);
    if (is(mReceiptType, "GNS"))
        EmptyClosedDay(ui->txtDate, kGnSClosed);
}

// ---- child windows ----

void frmReceipt::OpenTransLinkWindow()
{
    tw::WindowProperties props{{QStringLiteral("Mode"), int(ChildMode(Mode(), mLinkID))},
                               {QStringLiteral("LinkID"), qlonglong(mLinkID)},
                               {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())}};
    auto kind = [&props](long transType) { props.emplace_back(QStringLiteral("TransType"), qlonglong(transType)); };
    auto subType = [&props](const char* code, bool fixed) {
        props.emplace_back(QStringLiteral("TransSubType"), QString::fromLatin1(code));
        if (fixed)
            props.emplace_back(QStringLiteral("TransSubType_Fixed"), true);
    };
    if (is(mReceiptType, "RFND")) {
        kind(TransType::Expenditures);   // the expenditure refunded
        subType("", false);
    } else if (is(mReceiptType, "FRLN")) {
        kind(TransType::Receipts);   // the loan forgiven
        subType("LOAN", true);
    } else if (is(mReceiptType, "DEBT")) {
        kind(TransType::Debts);   // a debt owed to the committee
        subType("TO", true);
    } else if (is(mReceiptType, "GNS")) {
        kind(TransType::GnS);   // the event
    }
    tw::windows().open(kTransLink, props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             mfrmTransLink_FormComplete(long(a.value(0).toLongLong()), long(a.value(1).toLongLong()));
                         }}});
}

void frmReceipt::mfrmTransLink_FormComplete(long transID, long nameID)
{
    mLinkID = transID;
    mLinkChosen = true;
    // A refund or a debt payment comes from the name of what it refers to; a linked row without a
    // name leaves the contributor as it was.
    if (!is(mReceiptType, "FRLN") && !is(mReceiptType, "GNS") && nameID > 0) {
        setNameID(nameID);
        GetAndDisplayNameInfo(nameID, Today());
    }
    SetNameBookTypes();   // a forgiven loan's payers are found among the loan's names
    if (is(mReceiptType, "GNS"))
        GetAndDisplayGnSAmount(Today());   // what it bought of this event's items
    GetAndDisplaySummaryInfo(Today());
    SetGnSItemsButton();
}

void frmReceipt::OpenMiscWindow()
{
    if (is(mReceiptType, "LOAN"))
        OpenLenderWindow(Mode());
}

void frmReceipt::OpenLenderWindow(WindowMode mode)
{
    tw::WindowProperties props{{QStringLiteral("Mode"), int(ChildMode(mode, mLenderID))},
                               {QStringLiteral("NameID"), qlonglong(mLenderID)},
                               {QStringLiteral("LoanNumber"), mLoanNumber},
                               {QStringLiteral("LoanNumber_Length"), DefinedSize(*Row().Row(), "loan_number")}};
    tw::windows().open(kLender, props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             mfrmLender_FormComplete(long(a.value(0).toLongLong()), a.value(1).toString(), a.value(2).toString());
                         }}});
}

void frmReceipt::mfrmLender_FormComplete(long nameID, const QString& loanNumber, const QString& lenderName)
{
    // The same institution, which the name book no longer shows today (its name has ended), keeps
    // the name the receipt holds: an unchanged OK loses nothing.
    if (!(nameID == mLenderID && lenderName.isEmpty()))
        mLenderName = lenderName;
    mLenderID = nameID;
    mLoanNumber = loanNumber;
    GetAndDisplaySummaryInfo(Today());
}

void frmReceipt::OpenItemListWindow()
{
    if (!tw::windows().has(kItemList))
        return;
    const bool loan = is(mReceiptType, "LOAN");
    if (!loan && !is(mReceiptType, "GNS"))
        return;
    // A receipt only looked at shows its items only to be looked at.
    tw::WindowProperties props{{QStringLiteral("Mode"), int(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit)},
                               {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
                               {QStringLiteral("LinkID"), qlonglong(ReceiptID())},
                               {QStringLiteral("IsSelectable"), false},
                               {QStringLiteral("ItemType"), qlonglong(loan ? ItemType::Endorser : ItemType::GnSPurchase)}};
    if (!loan)
        props.emplace_back(QStringLiteral("OtherID"), qlonglong(mLinkID));   // the event whose items can be bought
    // What a stored receipt held before its list first wrote: a close without a save keeps it.
    if (RowWritten() && !NewRow() && !IsViewOnly()) {
        std::optional<std::set<long>>& before = loan ? mEndorsersBefore : mPurchasesBefore;
        if (!before)
            before = StoredChildren(loan ? "receipts_endorsers" : "receipts_gns_items");
    }
    tw::windows().open(kItemList, props, this,
                       {{QStringLiteral("FormComplete"),
                         [this](const QVariantList& a) { mfrmItemList_FormComplete(long(a.value(1).toLongLong())); }},
                        {QStringLiteral("FormCancel"), [this](const QVariantList&) { mfrmItemList_FormCancel(); }}});
}

void frmReceipt::mfrmItemList_FormComplete(long rowCount)
{
    (is(mReceiptType, "LOAN") ? mEndorserCount : mItemCount) = rowCount;
    if (is(mReceiptType, "GNS"))
        GetAndDisplayGnSAmount(Today());
    GetAndDisplaySummaryInfo(Today());
}

void frmReceipt::mfrmItemList_FormCancel()
{
    if (is(mReceiptType, "GNS"))
        GetAndDisplayGnSAmount(Today());
}

tw::Value frmReceipt::GnSItemsTotal(const QString& onDate)
{
    // What the receipt bought of the linked event's items, current on the day; nothing without
    // an event or without items.
    if (mLinkID < 1)
        return Value();
    // The rule the rebuild and the edit propagation keep, over the event chosen here.
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("select %1").arg(modDBCalulate::GnSReceiptAmount(QStringLiteral("?1"), QStringLiteral("?2"),
                                                                        {QStringLiteral("?3"), QStringLiteral("?4")})),
        {Value(ReceiptID()), Value(mLinkID), Value(Day(onDate)), Value(DayAfter(onDate))});
    const Value sum = rs->eof() ? Value() : rs->field(0).value();
    rs->close();
    return sum.isNull() ? Value() : Value(modDBCalulate::MoneyOf(sum));
}

bool frmReceipt::BoughtAtEvent(const QString& onDate)
{
    if (mLinkID < 1)
        return false;
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("select count(*) from receipts_gns_items L where L.receipt_id = ?1 and %1")
            .arg(modDBCalulate::GnSPurchaseAtEvent(QStringLiteral("L"), QStringLiteral("?2"),
                                                   {QStringLiteral("?3"), QStringLiteral("?4")})),
        {Value(ReceiptID()), Value(mLinkID), Value(Day(onDate)), Value(DayAfter(onDate))});
    const bool bought = !rs->eof() && rs->field(0).toLong() > 0;
    rs->close();
    return bought;
}

bool frmReceipt::GetAndDisplayGnSAmount(const QString& onDate)
{
    try {
        const Value sum = GnSItemsTotal(onDate);
        // A receipt without current items has no amount.
        ui->txtAmount->setText(sum.isNull() ? QString() : FormatMoney(sum.toCurrency().toString()));
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services total amount."),
                             QStringLiteral("frmReceipt.GetAndDisplayGnSAmount"));
        return false;
    }
}

// ---- the summary ----

void frmReceipt::RefreshSummary(const QString& onDate) { GetAndDisplaySummaryInfo(onDate); }

bool frmReceipt::GetAndDisplaySummaryInfo(const QString& onDate)
{
    SummaryPanel::Facts facts;
    facts.type = mReceiptType;
    facts.committeeID = CommitteeID();
    facts.nameID = NameID();
    facts.linkID = mLinkID;
    facts.date = ui->txtDate->text();
    facts.amount = ui->txtAmount->text();
    facts.isNew = NewRow();
    facts.count = is(mReceiptType, "LOAN") ? mEndorserCount : mItemCount;
    if (is(mReceiptType, "LOAN") && mLenderID > 0)
        facts.ownBlock = QStringLiteral("Lending Institution: ") + mLenderName + QLatin1String(SummaryPanel::kLineBreak)
                         + QStringLiteral("Loan Number: ") + mLoanNumber;
    // A forgiven loan and a refund keep the amount and date of what they refer to.
    const std::optional<QString> text = mSummary.BuildShown(facts, onDate, mOriginalAmount, mOriginalDate);
    if (!text)
        return false;
    ui->txtTotal->setPlainText(*text);
    return true;
}

// ---- checks and save ----

bool frmReceipt::ValidateReceiptData()
{
    const auto day = tw::datetext::parse(ui->txtDate->text().trimmed());
    // Receipts before 2003 carry no form of payment or account.
    const bool early = !ui->txtDate->text().isEmpty() && day && day->date() < kFirstPaymentFormDay;
    auto shown = [](const QWidget* w) { return !w->isHidden(); };
    QString messages;
    if (ui->cboType->currentIndex() < 0)
        AddMessage(messages, QStringLiteral("A valid receipt type must be selected."));
    if (shown(ui->cboSupportType) && ui->cboSupportType->currentIndex() < 0)
        AddMessage(messages, QStringLiteral("A valid receipt type must be selected."));
    if (is(mReceiptType, "CNRE")) {
        if (NameID() < 1)
            AddMessage(messages, QStringLiteral("A valid payee must be entered or selected."));
        if (ReimburseeID() < 1)
            AddMessage(messages, QStringLiteral("A valid reimbursee must be entered or selected."));
    } else if (NameID() < 1) {
        AddMessage(messages, QStringLiteral("A valid contributor must be entered or selected."));
    }
    CheckPaymentBoxes(messages, ui->cboFormOfPayment, ui->cboAccount, ui->txtAmount, ui->txtDate, early);
    if (shown(ui->txtDescription) && ui->txtDescription->text().isEmpty() && is(mPaymentForm, "KND"))
        AddMessage(messages, QStringLiteral("A valid description must be entered."));
    // A loan's field is its security pledged, which may stay empty.
    if (shown(ui->txtPurpose) && ui->txtPurpose->text().isEmpty() && !is(mReceiptType, "LOAN"))
        AddMessage(messages, QStringLiteral("A valid purpose must be entered."));
    if (shown(ui->cmdLink) && mLinkID < 1)
        AddMessage(messages, QStringLiteral("This receipt must be linked in order to process it correctly."));
    // A goods-and-services receipt is what it bought at its event: without a purchase there it
    // would be stored with no amount.
    if (is(mReceiptType, "GNS") && mLinkID >= 1 && !BoughtAtEvent(Today()))
        AddMessage(messages, QStringLiteral("At least one item bought at the event must be entered."));
    return ShowValidationBox(QStringLiteral("Receipt Information Validation"),
                             QStringLiteral("The receipt screen is missing some required fields."), messages);
}

bool frmReceipt::KeepsALoanOthersName()
{
    if (is(mReceiptType, "LOAN") || Row().IsNew())
        return true;
    try {
        // Its repayments and forgivenesses would name a receipt that owes nothing: their rows would
        // show a balance no schedule of loans still owed counts.
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select 1 from receipts L where L.unique_id = ?1 and L.type_code = 'LOAN' and ("
                           "exists (select 1 from expenditures X where X.receipt_link = ?1 and X.type_code = 'LNRP') or "
                           "exists (select 1 from receipts F where F.receipt_link = ?1 and F.type_code = 'FRLN'))"),
            {Value(Row().Key())});
        const bool named = !rs->eof();
        rs->close();
        if (!named)
            return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error saving receipt information."), QStringLiteral("frmReceipt.SaveReceiptData"));
        return false;
    }
    tw::ui::messages().show(this, tw::ui::Icon::Information, tw::ui::Buttons::Ok, QStringLiteral("Type Change Cancelled"),
                            QStringLiteral("There are links to this Loan from repayments or forgiven loans. \r\n"
                                           "The receipt type will NOT be changed."));
    return false;
}

bool frmReceipt::SaveData() { return SaveReceiptData(); }

bool frmReceipt::SaveReceiptData()
{
    // A date typed and saved by the button's access key has not been left: its rule runs now.
    if (is(mReceiptType, "GNS"))
        EmptyClosedDay(ui->txtDate, kGnSClosed);
    ShowClosedDayNotice();
    if (!ValidateReceiptData() || !KeepsALoanOthersName())
        return false;
    const QDateTime now = tw::clock().now();
    const QString today = Today();
    const bool isNew = Row().IsNew();
    const long committee = CommitteeID();
    const QString type = mReceiptType;
    const QString note = modGlobal::Comment().Comment();
    const auto typed = [](const QLineEdit* box) { return box->isHidden() ? Value() : TextOrNull(box->text().trimmed()); };

    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        // As stored before this save.
        const Value dateBefore = rs.value(QStringLiteral("trans_date"));
        const Value amountBefore = rs.value(QStringLiteral("Amount"));
        const Value eventBefore = rs.value(QStringLiteral("gns_link"));
        const Value debtBefore = rs.value(QStringLiteral("debt_link"));

        RowEditor::Set(rs, "Committee_id", committee);
        RowEditor::Set(rs, "Name_ID", NameID());
        RowEditor::Set(rs, "type_code", TextOrNull(type));
        // No account where the layout shows none (in kind, a reimbursement, a forgiven loan, a
        // donation ...): one chosen for the user while the list was hidden is no money in the bank.
        if (ui->cboAccount->isHidden()) {
            RowEditor::Set(rs, "account_link", Value());
            RowEditor::Set(rs, "Account_Code", Value());
        } else {
            mAccounts->WriteChoice(rs, ui->cboAccount, mAccountID, "account_link", "Account_Code");
        }
        RowEditor::Set(rs, "payment_form", TextOrNull(mPaymentForm));
        RowEditor::Set(rs, "payment_number", typed(ui->txtPaymentNumber));
        RowEditor::Set(rs, "Description", typed(ui->txtDescription));
        RowEditor::Set(rs, "Purpose", typed(ui->txtPurpose));
        // A goods-and-services receipt is worth what it bought at the event, whatever was typed
        // under another type.
        RowEditor::Set(rs, "Amount", is(type, "GNS") ? GnSItemsTotal(today) : MoneyOrStored(ui->txtAmount->text(), amountBefore));
        RowEditor::Set(rs, "trans_date", DateOrNull(ui->txtDate->text()));

        // What belongs to one type only is kept by that type alone.
        for (const char* column : {"end_date", "original_date", "original_amount", "expenditure_link", "receipt_link", "Rate",
                                   "lender_id", "lender_name", "loan_number", "debt_link", "gns_link", "support_type_code",
                                   "reimbursee_id", "is_credit_payment", "source_type_code"})
            RowEditor::Set(rs, column, Value());
        RowEditor::Set(rs, "Comment", TextOrNull(note));
        auto linked = [&](const char* column) { RowEditor::Set(rs, column, Value(mLinkID)); };
        auto original = [&] {
            RowEditor::Set(rs, "original_date", DateOrNull(mOriginalDate));
            RowEditor::Set(rs, "original_amount", MoneyOrNull(mOriginalAmount));
        };
        if (is(type, "ADSP")) {
            RowEditor::Set(rs, "support_type_code", TextOrNull(mSupportType));
        } else if (is(type, "GNS")) {
            linked("gns_link");
        } else if (is(type, "LOAN")) {
            RowEditor::Set(rs, "end_date", DateOrNull(ui->txtEndDate->text()));
            if (!ui->txtRate->text().trimmed().isEmpty()) {
                // Kept to three decimals, as the rate is shown.
                const QString rate = modControlFuns::FormatPercent(ui->txtRate->text(), false, true);
                bool ok = false;
                const double value = rate.toDouble(&ok);
                if (!ok)
                    tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
                RowEditor::Set(rs, "Rate", value);
            }
            RowEditor::Set(rs, "lender_id", mLenderID == 0 ? Value() : Value(mLenderID));
            RowEditor::Set(rs, "lender_name", TextOrNull(mLenderName.trimmed()));
            RowEditor::Set(rs, "loan_number", TextOrNull(mLoanNumber.trimmed()));
        } else if (is(type, "RFND")) {
            linked("expenditure_link");
            original();
        } else if (is(type, "FRLN")) {
            linked("receipt_link");
            original();
        } else if (is(type, "DEBT")) {
            linked("debt_link");
        } else if (is(type, "CNRE")) {
            RowEditor::Set(rs, "payment_form", Value());   // a reimbursement carries no form of payment
            RowEditor::Set(rs, "reimbursee_id", ReimburseeID());
            RowEditor::Set(rs, "is_credit_payment", ui->chkIsCredit->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        } else if (is(type, "LEFO")) {
            RowEditor::Set(rs, "source_type_code", TextOrNull(LookupQuery::ChosenCode(ui->cboDonorDesc, mcaSourceType)));
        }
        Row().StampSave(rs, now);
        rs.update();

        const Value dateAfter = rs.value(QStringLiteral("trans_date"));
        const Value amountAfter = rs.value(QStringLiteral("Amount"));
        if (!FlagAffectedReports(dateBefore, dateAfter))
            return false;
        // The rows that refer to this receipt take its date and amount (none refer to a new one).
        if (!dateBefore.isNull() || !amountBefore.isNull())
            RowEditor::RaiseUnless(modDBCalulate::UpdateLinkedReceipts(committee, Row().Key(),
                                                                       dateAfter.toDate().value_or(QDateTime()),
                                                                       modDBCalulate::MoneyOf(amountAfter)),
                                   QStringLiteral("modDBCalculate.UpdateLinkedReceipts"));
        const Value eventAfter = rs.value(QStringLiteral("gns_link"));
        if (is(type, "GNS") && !amountBefore.isNull())
            RowEditor::RaiseUnless(modDBCalulate::UpdateLinkedGnSAmount(committee, long(eventAfter.toLong())),
                                   QStringLiteral("modDBCalculate.UpdateLinkedGnSAmount"));
        // The receipt holds what fits it as saved, whatever its lists wrote for a choice made in
        // the window: the purchases at the event it is saved with, the endorsers of a loan. Each
        // event it bought at otherwise (the one it left included) is worth what its receipts bought.
        std::set<long> events = DropPurchasesNotAt(is(type, "GNS") ? eventAfter : Value());
        if (!eventBefore.isNull() && (eventAfter.isNull() || eventAfter.toLong() != eventBefore.toLong()))
            events.insert(long(eventBefore.toLong()));
        for (long event : events)
            RowEditor::RaiseUnless(modDBCalulate::UpdateLinkedGnSAmount(committee, event),
                                   QStringLiteral("modDBCalculate.UpdateLinkedGnSAmount"));
        if (!is(type, "LOAN"))
            modGlobal::Query(QStringLiteral("delete from receipts_endorsers where receipt_id = ?"), {Value(Row().Key())});
        // A debt's payments, and those of the debt the receipt left.
        UpdatePaidDebts(committee, is(type, "DEBT"), mLinkID, debtBefore, rs.value(QStringLiteral("debt_link")),
                        QStringLiteral("REC"), today);
        return true;
    });
    if (!saved)
        return false;
    setReceiptID(Row().Key());
    // Shown once the receipt is in the books.
    if (isNew && is(type, "LOAN"))
        modGlobal::ShowMessage(QStringLiteral("A KDF-6100 form (Loan Proceeds Statement) will be required by the Tallowmere "
                                              "office when filing the report showing this loan."),
                               QStringLiteral("New Loan Proceed"));
    else if (isNew && is(type, "FRLN"))
        modGlobal::ShowMessage(QStringLiteral("A KDF-6200 form (Forgiven Loan Statement) will be required by the Tallowmere "
                                              "office when filing the report showing this forgiven loan."),
                               QStringLiteral("New Forgiven Loan"));
    ThresholdCheck::Run(ThresholdCheck::Form::Receipt, committee);
    return true;
}

std::set<long> frmReceipt::DropPurchasesNotAt(const Value& event)
{
    // No event (null): no purchase fits. A line whose item is gone names no other event.
    const std::vector<Value> params{Value(Row().Key()), event};
    std::set<long> events;
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("select distinct G.gns_id from receipts_gns_items L join gns_items G on G.unique_id = L.gns_item_id "
                       "where L.receipt_id = ?1 and G.gns_id is not ?2"),
        params);
    for (; !rs->eof(); rs->moveNext())
        if (!rs->field(0).isNull())
            events.insert(long(rs->field(0).toLong()));
    rs->close();
    modGlobal::Query(QStringLiteral("delete from receipts_gns_items where receipt_id = ?1 and (?2 is null or gns_item_id in "
                                    "(select unique_id from gns_items where gns_id is not ?2))"),
                     params);
    return events;
}

std::set<long> frmReceipt::StoredChildren(const char* table) const
{
    std::set<long> rows;
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("select unique_id from %1 where receipt_id = ?").arg(QLatin1String(table)), {Value(ReceiptID())});
    for (; !rs->eof(); rs->moveNext())
        rows.insert(long(rs->field(0).toLong()));
    rs->close();
    return rows;
}

void frmReceipt::onUnload()
{
    DiscardWhatTheListsWroteForAnotherChoice();
    EntryWindow::onUnload();
}

void frmReceipt::DiscardWhatTheListsWroteForAnotherChoice()
{
    // Only what the lists wrote while the window was open: the rows the receipt held before stay.
    const auto purchasesBefore = std::exchange(mPurchasesBefore, std::nullopt);
    const auto endorsersBefore = std::exchange(mEndorsersBefore, std::nullopt);
    if ((!purchasesBefore && !endorsersBefore) || NewRow() || Saved() || IsViewOnly() || !RowWritten() || Row().IsLookOnly())
        return;
    // The rows of `table` written since `before` that do not fit the receipt as it is stored.
    auto discard = [this](const char* table, const std::set<long>& before, const QString& unfit) {
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select L.unique_id from %1 L where L.receipt_id = ?1 and %2").arg(QLatin1String(table), unfit),
            {Value(ReceiptID())});
        std::vector<long> written;
        for (; !rs->eof(); rs->moveNext())
            if (const long row = long(rs->field(0).toLong()); !before.count(row))
                written.push_back(row);
        rs->close();
        for (long row : written)
            modGlobal::Query(QStringLiteral("delete from %1 where unique_id = ?").arg(QLatin1String(table)), {Value(row)});
    };
    try {
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // Purchases that are none at the event the receipt is stored with (none are, when it is not
        // stored as a goods-and-services receipt); endorsers of a receipt not stored as a loan.
        if (purchasesBefore)
            discard("receipts_gns_items", *purchasesBefore,
                    QStringLiteral("not exists (select 1 from receipts R join gns_items G on G.gns_id = R.gns_link "
                                   "where R.unique_id = ?1 and R.type_code = 'GNS' and G.unique_id = L.gns_item_id)"));
        if (endorsersBefore)
            discard("receipts_endorsers", *endorsersBefore,
                    QStringLiteral("not exists (select 1 from receipts R where R.unique_id = ?1 and R.type_code = 'LOAN')"));
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to delete new receipt information."),
                             QStringLiteral("frmReceipt.DiscardWhatTheListsWroteForAnotherChoice"));
    }
}

void frmReceipt::ReleaseObjects()
{
    mcaPaymentForm.Clear();
    mcaSupportType.Clear();
    mcaReceiptType.Clear();
    mcaSourceType.Clear();
}
