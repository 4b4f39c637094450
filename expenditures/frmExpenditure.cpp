#include "frmExpenditure.h"

#include "AccountList.h"
#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "IndependentExpenditureCheck.h"
#include "ItemType.h"
#include "LookupQuery.h"
#include "PaymentFormFields.h"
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
#include "ui_frmExpenditure.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <algorithm>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using modControlFuns::MarkRequired;
using tw::Currency;
using tw::Value;
using namespace DialogSupport;

namespace {

const QString kItemList = QStringLiteral("frmItemList");
const QString kItemInfo = QStringLiteral("frmItemInfo");
const QString kTransLink = QStringLiteral("frmTransLink");
const QString kNameList = QStringLiteral("frmNameList");
const QString kInKind = QStringLiteral("KND");
// Expenditures before this day carry no form of payment, account or coordinated party.
const QDate kFirstPaymentFormDay(2003, 1, 1);
// Purposes are given as purpose type codes from this day.
const QDate kFirstPurposeCodeDay(2007, 1, 1);
// The purpose groups: the general one (with O) and the refund one (with O).
const QString kGeneralGroup = QStringLiteral("ABCDEFGHIJKQ");
const QString kRefundGroup = QStringLiteral("LMNP");
// Where the purpose text stands: below the list, or in the list's place (the free-text layout).
constexpr int kListRow = 10;
constexpr int kPurposeRow = 11;

// Type and other codes compare without regard to letter case, as the books do.
bool is(const QString& code, const char* literal) { return code.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0; }

EntryWindow::Frame expenditureFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("expenditures");
    f.messages = {QStringLiteral("Error retrieving expenditure information."), QStringLiteral("frmExpenditure.GetExpenditureData"),
                  QStringLiteral("Error saving expenditure information."), QStringLiteral("frmExpenditure.SaveExpenditureData")};
    // The candidates of an independent expenditure, written under its key before it is saved.
    f.children = {{QStringLiteral("expenditure_items"), QStringLiteral("expenditure_id")}};
    f.discardError = QStringLiteral("Unable to delete new expenditure information.");
    f.discardProcedure = QStringLiteral("frmExpenditure.DeleteExpenditureInformation");
    f.validationTitle = QStringLiteral("Expenditure Information Validation");
    return f;
}

const clsCommitteeInfo* Committee() { return modGlobal::gCommitteeInfo.get(); }
QString CommitteeType() { return Committee() ? Committee()->CommTypeCode() : QString(); }
QString CommitteeLevel() { return Committee() ? Committee()->LevelCode() : QString(); }
// Independent-expenditure and 527 committees list the candidates of an expenditure as its items.
bool EntityCommittee() { return ItemType::IsEntityCommittee(CommitteeType()); }

// The day a date box holds, when it holds one.
std::optional<QDate> DayOf(const QLineEdit* box)
{
    const auto d = tw::datetext::parse(box->text().trimmed());
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

// The name type proposed to the name book for the payee.
QString PayeeTypeOf(const QString& type, const QString& giftType)
{
    const QString& t = is(type, "NMG") ? giftType : type;
    if (is(t, "CPE"))
        return QStringLiteral("PTY");
    if (is(t, "CCPC"))
        return QStringLiteral("CNC");
    if (is(type, "INTR"))
        return QStringLiteral("FIN");
    return QStringLiteral("IND");
}

// What a type's link refers to: the refunded receipt, the loan, the debt; "" for a type without one.
QString LinkKindOf(const QString& type)
{
    if (is(type, "RFND"))
        return QStringLiteral("receipt");
    if (is(type, "LNRP") || is(type, "INTR"))
        return QStringLiteral("loan");
    if (is(type, "DEBT"))
        return QStringLiteral("debt");
    return QString();
}

// The number of purpose types a type's refilled list holds (0: every type, refilled each time).
int PurposeGroupSize(const QString& type)
{
    if (is(type, "DEBT") || is(type, "CPE") || is(type, "CCPC") || is(type, "OPER"))
        return 13;
    if (is(type, "RFND"))
        return 5;
    return 0;
}

bool isTrue(const QString& text)
{
    return text == u"1" || text == u"-1" || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString CodeOf(const QTreeWidgetItem* item) { return item->text(1).trimmed(); }

// The summary panel of an expenditure: the linked block of each type, the sums over expenditures
// (a refund's over receipts).
SummaryPanel::Rules expenditureSummary()
{
    using Block = SummaryPanel::LinkedBlock;
    SummaryPanel::Rules r;
    r.procedure = QStringLiteral("frmExpenditure.GetAndDisplaySummaryInfo");
    Block party;
    party.type = QStringLiteral("CPE");
    party.source = Block::Source::Name;
    party.key = Block::Key::Party;
    party.heading = QStringLiteral("Coordinated Party:");
    Block loan;
    loan.type = QStringLiteral("LNRP");
    loan.table = QStringLiteral("receipts");
    loan.heading = QStringLiteral("Lender:");
    loan.original = true;
    Block debt;
    debt.type = QStringLiteral("DEBT");
    debt.table = QStringLiteral("debts");
    debt.heading = QStringLiteral("Debtor/Creditor:");
    Block refund;
    refund.type = QStringLiteral("RFND");
    refund.table = QStringLiteral("receipts");
    refund.heading = QStringLiteral("Contributor:");
    refund.original = true;
    Block candidates;
    candidates.type = QStringLiteral("IEXP");
    candidates.source = Block::Source::Window;
    r.blocks = {party, loan, debt, refund, candidates};
    r.receipts = false;
    r.otherSideTypes = {QStringLiteral("RFND")};
    r.secondLabel = QStringLiteral("Sum to Date (To Expenditure Date): ");
    return r;
}

}

frmExpenditure::frmExpenditure(QWidget* parent)
    : EntryWindow(expenditureFrame(), parent), ui(std::make_unique<Ui::frmExpenditure>()), mSummary(expenditureSummary())
{
    ui->setupUi(this);
    for (int i = 0; i < 11; ++i)
        mLabels[i] = findChild<QLabel*>(QStringLiteral("lblExpenditure_%1").arg(i));
    // The row carries the description of its declaration; only the expenditure's own columns are written.
    Row().SetSelects(QStringLiteral("select e.*, ld.\"desc\" as declare_desc from expenditures e "
                                    "left outer join lk_declaration_type ld on e.declare_code = ld.code "
                                    "where e.unique_id = ? "),
                     QStringLiteral("select *, null as declare_desc from expenditures where unique_id is null "));
    mAccounts = std::make_unique<AccountList>(QStringLiteral("frmExpenditure.GetandPopulateAccountData"),
                                              AccountList::Order::ByEntry, QList<QComboBox*>{ui->cboAccount});
    mPaymentFields = std::make_unique<PaymentFormFields>(
        PaymentFormFields::Boxes{lbl(6), ui->txtPaymentNumber, lbl(9), ui->txtDescription, lbl(2), ui->cboAccount});
    SetupNamePanel::Config name{ui->lblName, ui->cmdNameChange, ui->cmdNameFind, QString(), QString(), QStringLiteral("IND"),
                                QStringLiteral("Error retrieving name information."),
                                QStringLiteral("frmExpenditure.GetAndDisplayNameInfo")};
    mName = new SetupNamePanel(this, name,
                               {SetupNamePanel::Rules::CurrentRow::NotDeleted, SetupNamePanel::Rules::ModeRule::FindAdds});
    connect(mName, &SetupNamePanel::Chosen, this, [this] { GetAndDisplaySummaryInfo(Today()); });

    // The purpose list: the shown text, and the code in a column of its own that is not seen.
    ui->lvwPurposeType->setColumnCount(2);
    ui->lvwPurposeType->setColumnHidden(1, true);

    AttachMoney(ui->txtAmount);
    for (QLineEdit* box : {ui->txtDate, ui->txtDisbursementDate, ui->txtCommunicationDate})
        AttachDate(box);
    auto guarded = [this](const char* routine, const QString& message, std::function<void()> body) {
        return Guarded(message, QStringLiteral("frmExpenditure.") + QLatin1String(routine), std::move(body));
    };
    const QString unexpected = QStringLiteral("An unexpected error occurred.");
    connect(FieldFilter::of(ui->txtAmount), &FieldFilter::left, this,
            guarded("txtAmount_LostFocus", unexpected, [this] { txtAmount_LostFocus(); }));
    for (QLineEdit* box : {ui->txtDate, ui->txtDisbursementDate, ui->txtCommunicationDate})
        connect(FieldFilter::of(box), &FieldFilter::left, this,
                guarded("DateBox_LostFocus", unexpected, [this, box] { DateBox_LostFocus(box); }));
    connect(ui->cboType, &QComboBox::currentIndexChanged, this,
            guarded("SelectExpenditureType", unexpected, [this] { SelectExpenditureType(); }));
    connect(ui->cboAccount, &QComboBox::currentIndexChanged, this,
            guarded("SelectAccount", unexpected, [this] { SelectAccount(); }));
    connect(ui->cboGiftType, &QComboBox::currentIndexChanged, this,
            guarded("SelectGiftType", unexpected, [this] { SelectGiftType(); }));
    connect(ui->cboFormOfPayment, &QComboBox::currentIndexChanged, this,
            guarded("SelectFormOfPayment", unexpected, [this] { SelectFormOfPayment(); }));
    connect(ui->lvwPurposeType, &QTreeWidget::itemChanged, this, [this, guarded, unexpected](QTreeWidgetItem* item, int column) {
        if (column == 0)
            guarded("lvwPurposeType_ItemCheck", unexpected, [this, item] { lvwPurposeType_ItemCheck(item); })();
    });
    connect(ui->cmdLink, &QPushButton::clicked, this,
            guarded("OpenTransLinkWindow", unexpected, [this] { OpenTransLinkWindow(); }));
    connect(ui->cmdMisc, &QPushButton::clicked, this, guarded("cmdMisc_Click", unexpected, [this] { cmdMisc_Click(); }));

    // What the first layout shows: the number and description follow the form of payment, the
    // dates of an independent expenditure its committee; the purpose text beside the purpose list
    // is asked for only by a ticked code that needs a description.
    ShowAll({lbl(10), ui->txtPurpose, lbl(6), ui->txtPaymentNumber, lbl(9), ui->txtDescription, ui->lblDisbursmentDate, ui->txtDisbursementDate,
             ui->lblCommunicationDate, ui->txtCommunicationDate, ui->cmdLink, ui->cmdMisc},
            false);
    SetUpFrame();
}

frmExpenditure::~frmExpenditure() = default;

long frmExpenditure::NameID() const { return mName->NameID(); }
void frmExpenditure::setNameID(long id) { mName->setNameID(id); }

bool frmExpenditure::IsType(const char* code) const { return is(mExpenditureType, code); }

// ---- the lookups ----

bool frmExpenditure::GetandPopulateLookupData(const QString& onDate)
{
    try {
        QStringList types;
        if (is(CommitteeLevel(), "F"))
            types << QStringLiteral("AND for_Fed_only = true");
        // An independent-expenditure or 527 committee is offered the independent expenditure alone.
        if (EntityCommittee())
            types << QStringLiteral("AND code = 'IEXP'");
        LookupQuery q;
        q.Add(1, QStringLiteral("lk_expenditure_type"), ui->cboType, &mcaExpenditureType, QString(), types.join(u' '));
        q.Add(2, QStringLiteral("lk_payment_form"), ui->cboFormOfPayment, &mcaPaymentForm, QString(),
              QStringLiteral("and code not in ('CCD', 'KND')"));
        q.Add(3, QStringLiteral("lk_expenditure_type"), ui->cboGiftType, &mcaGiftType, QString(),
              QStringLiteral("and is_gift_type = true"));
        AddPurposeSection(q, QString());
        q.Populate(onDate);
        AddNeedsDescCodes();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmExpenditure.GetandPopulateLookupData"));
        return false;
    }
}

void frmExpenditure::ReloadPurposeType()
{
    try {
        QString group;
        if (PurposeGroupSize(mExpenditureType) == 13)
            group = QStringLiteral("and code in ('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'Q', 'O')");
        else if (IsType("RFND"))
            group = QStringLiteral("and code in ('L', 'M', 'N', 'P', 'O')");
        LookupQuery q;
        AddPurposeSection(q, group);
        q.Populate(tw::clock().now());
        AddNeedsDescCodes();
        CheckStoredPurposeCodes();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmExpenditure.ReloadPurposeType"));
    }
}

void frmExpenditure::AddPurposeSection(LookupQuery& q, const QString& conditions)
{
    // Each purpose shown as its code and description, with whether it needs a description of its
    // own as the extra value; one without a description is left out.
    LookupQuery::Section& purposes = q.Add(4, QStringLiteral("lk_purpose_type"), nullptr, &mcaPurposeType,
                                           QStringLiteral("Needs_Desc as 'extra'"), conditions);
    purposes.checkList = ui->lvwPurposeType;
    purposes.shownText = QStringLiteral("CASE WHEN ifnull(\"Desc\", '') = '' THEN NULL ELSE Code || ' - ' || \"Desc\" END");
}

void frmExpenditure::AddNeedsDescCodes()
{
    for (long i = 0; i < mcaPurposeType.Count(); ++i)
        if (isTrue(mcaPurposeType.Extra(i)))
            mNeedsDescCodes += mcaPurposeType.Code(i);
}

void frmExpenditure::UntickPurposes()
{
    const QSignalBlocker quiet(ui->lvwPurposeType);
    for (int i = 0; i < ui->lvwPurposeType->topLevelItemCount(); ++i)
        ui->lvwPurposeType->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmExpenditure::CheckStoredPurposeCodes()
{
    // As the books hold them: ticked without the list's check rules.
    const QSignalBlocker quiet(ui->lvwPurposeType);
    for (const QChar code : mPurposeTypeCodes)
        for (int i = 0; i < ui->lvwPurposeType->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ui->lvwPurposeType->topLevelItem(i);
            if (CodeOf(item).compare(QString(code), Qt::CaseInsensitive) == 0)
                item->setCheckState(0, Qt::Checked);
        }
}

bool frmExpenditure::GetandPopulateAccountData(const QString& onDate)
{
    return mAccounts->GetandPopulateAccountData(CommitteeID(), onDate);
}

// ---- the row ----

bool frmExpenditure::ReadRowData(const QString& /*asOf*/) { return GetExpenditureData(); }

bool frmExpenditure::GetExpenditureData()
{
    try {
        // Names chosen here belong to the current committee.
        mName->setOrgID(CurrentCommittee(CommitteeID()));
        tw::db::Recordset& rs = *Row().Row();
        // Keys are never given out twice: a candidate above this one was written by this window.
        tw::db::RecordsetPtr last = modGlobal::Query(QStringLiteral("SELECT ifnull(max(unique_id), 0) FROM expenditure_items"));
        mItemKeyAtRead = long(last->field(0).toLong());
        last->close();
        if (!Row().IsNew()) {
            // A row without a name is still read whole; it has no payee (0).
            setNameID(long(rs.field(QStringLiteral("Name_ID")).toLong()));
            mCoordPartyID = long(rs.field(QStringLiteral("coord_party_id")).toLong());
            mExpenditureType = rs.text(QStringLiteral("type_code"));
        }
        SetFieldLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving expenditure information."),
                             QStringLiteral("frmExpenditure.GetExpenditureData"));
        return false;
    }
}

void frmExpenditure::SetFieldLengths()
{
    tw::db::Recordset& rs = *Row().Row();
    SetMaxLength(ui->txtPaymentNumber, rs, "payment_number");
    SetMaxLength(ui->txtDescription, rs, "description");
    SetMaxLength(ui->txtPurpose, rs, "purpose");
    // The amount's 13 and 20 characters are the money box's own.
}

void frmExpenditure::DisplayData() { DisplayExpenditureData(); }

void frmExpenditure::DisplayExpenditureData()
{
    if (ShowsNewEntry()) {
        SetNameButtonCaptions(true);
        return;
    }
    tw::db::Recordset* rs = RowToShow();
    if (!rs)
        return;
    auto text = [rs](const char* column) { return rs->text(QString::fromLatin1(column)); };
    // Refresh shows the row as stored, not mixed with an edit: the type and party chosen since go
    // back, and so do the ticks (a code ticked since would otherwise be saved with the stored ones).
    mExpenditureType = text("type_code");
    mCoordPartyID = long(rs->field(QStringLiteral("coord_party_id")).toLong());
    UntickPurposes();
    ui->txtAmount->setText(FormatMoney(text("Amount")));
    ui->txtDate->setText(FormatDateText(text("trans_date")));
    ui->txtPaymentNumber->setText(text("payment_number"));
    ui->txtPurpose->setText(text("Purpose"));
    ui->txtDescription->setText(text("Description"));
    // An independent expenditure's disbursement date is its date.
    ui->txtDisbursementDate->setText(FormatDateText(text("trans_date")));
    ui->txtCommunicationDate->setText(FormatDateText(text("Communication_date")));
    if (IsType("RFND") || IsType("LNRP") || IsType("INTR"))
        mLinkID = long(rs->field(QStringLiteral("receipt_link")).toLong());
    else if (IsType("DEBT"))
        mLinkID = long(rs->field(QStringLiteral("debt_link")).toLong());
    modGlobal::Comment().setComment(text("Comment"));
    setNameID(long(rs->field(QStringLiteral("Name_ID")).toLong()));
    mOriginalAmount = FormatMoney(text("original_amount"));
    mOriginalDate = FormatDateText(text("original_date"));
    mAccountLink = text("account_link");
    mPaymentForm = text("payment_form");
    mGiftTypeCode = text("gift_type_code");
    mCandidateName = text("candidate_full_name");
    mCandidateOffice = text("office_sought");
    mDeclareCode = text("declare_code");
    mDeclareDesc = text("declare_desc").toUpper();
    mPurposeTypeCodes = text("purpose_type_codes");

    // The lists read at opening, for today: a code no longer in force shows no choice.
    ShowListCode(ui->cboType, mcaExpenditureType, mExpenditureType);
    ShowListCode(ui->cboGiftType, mcaGiftType, mGiftTypeCode);
    mAccounts->SelectByLink(ui->cboAccount, mAccountLink);
    ShowListCode(ui->cboFormOfPayment, mcaPaymentForm, mPaymentForm);
    CheckStoredPurposeCodes();
    GetAndDisplayNameInfo(NameID(), Today());
    GetAndDisplaySummaryInfo(Today());
    SetupScreenByExpenditureType(QString());
    SetupScreenByExpenditureType(mExpenditureType);
    SetupScreenByFormOfPayment(mPaymentForm);
}

void frmExpenditure::ClearFields(bool keepPayee) { ClearExpenditureFields(keepPayee); }

void frmExpenditure::ClearExpenditureFields(bool keepPayee)
{
    const QString today = Today();
    if (keepPayee) {
        GetAndDisplayNameInfo(NameID(), today);
    } else {
        // No payee and no link: the next expenditure starts unlinked.
        setNameID(-1);
        mLinkID = -1;
        ui->lblName->clear();
        ui->txtTotal->clear();
        if (mExpenditureType.isEmpty()) {
            if (is(CommitteeLevel(), "F"))
                mExpenditureType = QStringLiteral("CCPC");
            else if (EntityCommittee())
                mExpenditureType = QStringLiteral("IEXP");
            else
                mExpenditureType = QStringLiteral("OPER");
        }
        ShowListCode(ui->cboType, mcaExpenditureType, mExpenditureType);
    }
    mCoordPartyID = -1;
    for (QLineEdit* box : {ui->txtAmount, ui->txtDate, ui->txtPaymentNumber, ui->txtPurpose, ui->txtDescription,
                           ui->txtDisbursementDate, ui->txtCommunicationDate})
        box->clear();
    UntickPurposes();
    for (QComboBox* combo : {ui->cboAccount, ui->cboFormOfPayment, ui->cboGiftType})
        combo->setCurrentIndex(-1);
    mAccountLink.clear();
    mGiftTypeCode.clear();
    mPaymentForm.clear();
    mPurposeTypeCodes.clear();
    mOriginalAmount.clear();
    mOriginalDate.clear();
    ReloadPurposeType();
    modGlobal::Comment().setComment(QString());
    SetupScreenByExpenditureType(QString());
    SetupScreenByFormOfPayment(QString());
    SetupScreenByExpenditureType(mExpenditureType);
    SetupScreenByFormOfPayment(mPaymentForm);
    if (!keepPayee)
        SetNameButtonCaptions(true);
    AccountList::ChooseSoleAccount(ui->cboAccount);
    // What the cleared screen shows: its type's block, and the sums of a payee kept.
    GetAndDisplaySummaryInfo(today);
}

void frmExpenditure::ReleaseObjects() { ReleaseExpenditureObjects(); }

void frmExpenditure::onUnload()
{
    // A stored expenditure left without a save keeps candidates only as the independent
    // expenditure it is stored as; a new one takes its rows with it in the frame.
    if (!Saved() && !IsViewOnly() && RowWritten() && !Row().IsLookOnly()) {
        try {
            tw::db::Transaction tx(modGlobal::gDBConnection1);
            tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("SELECT type_code FROM expenditures WHERE unique_id = ?"),
                                                       {Value(ExpenditureID())});
            const bool independent = !rs->eof() && is(rs->text(QStringLiteral("type_code")), "IEXP");
            rs->close();
            if (!independent)
                DeleteCandidatesWrittenHere();
            tx.commit();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Unable to delete expenditure information."),
                                 QStringLiteral("frmExpenditure.DeleteCandidatesWrittenHere"));
        }
    }
    EntryWindow::onUnload();
}

void frmExpenditure::DeleteCandidatesWrittenHere()
{
    modGlobal::Query(QStringLiteral("DELETE FROM expenditure_items WHERE expenditure_id = ? AND unique_id > ?"),
                     {Value(Row().Key()), Value(mItemKeyAtRead)});
}

void frmExpenditure::ReleaseExpenditureObjects()
{
    // The child windows are modal and gone by now; the row is closed by the frame.
    mcaExpenditureType.Clear();
    mcaPaymentForm.Clear();
    mcaGiftType.Clear();
    mcaPurposeType.Clear();
}

// ---- the lists ----

void frmExpenditure::SelectExpenditureType()
{
    const QString before = mExpenditureType;
    if (!TakeListCode(ui->cboType, mcaExpenditureType, mExpenditureType))
        return;
    if (LinkKindOf(mExpenditureType) != LinkKindOf(before)) {
        // The link held refers to another kind of row (a debt is no refunded receipt): it goes,
        // with what was read of it. A loan stays the loan of a repayment and of its interest.
        mLinkID = -1;
        mOriginalAmount.clear();
        mOriginalDate.clear();
    }
    SetNameButtonCaptions(NameID() < 1);
    SetupScreenByExpenditureType(QString());
    SetupScreenByExpenditureType(mExpenditureType);
    // What the panel shows and sums follows the type: its linked block, the side of the books it
    // sums and how the typed amount counts.
    GetAndDisplaySummaryInfo(Today());
}

void frmExpenditure::SelectAccount() { mAccountLink = mAccounts->LinkOf(ui->cboAccount); }

void frmExpenditure::SelectGiftType()
{
    mGiftTypeCode = LookupQuery::ChosenCode(ui->cboGiftType, mcaGiftType);
    SetNameBookType();   // a gift's payee is proposed by the gift type
}

void frmExpenditure::SelectFormOfPayment()
{
    if (TakeListCode(ui->cboFormOfPayment, mcaPaymentForm, mPaymentForm))
        SetupScreenByFormOfPayment(mPaymentForm);
}

void frmExpenditure::lvwPurposeType_ItemCheck(QTreeWidgetItem* /*item*/)
{
    // A refund's purposes are the refund group's, every other type's the general group's; O and
    // codes of neither group stay as ticked. The unticking itself runs no rule.
    const QString& excluded = IsType("RFND") ? kGeneralGroup : kRefundGroup;
    bool describe = false;
    {
        const QSignalBlocker quiet(ui->lvwPurposeType);
        for (int i = 0; i < ui->lvwPurposeType->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = ui->lvwPurposeType->topLevelItem(i);
            const QString code = CodeOf(row);
            if (code.size() == 1 && excluded.contains(code, Qt::CaseInsensitive))
                row->setCheckState(0, Qt::Unchecked);
            if (row->checkState(0) == Qt::Checked && !code.isEmpty() && mNeedsDescCodes.contains(code, Qt::CaseInsensitive))
                describe = true;
        }
    }
    ShowPurposeText(describe);
}

void frmExpenditure::ShowPurposeText(bool describe) { ShowAll({lbl(10), ui->txtPurpose}, describe || IsType("RFND")); }

// ---- layout ----

void frmExpenditure::SetupScreenByExpenditureType(const QString& typeCode)
{
    ShowAll({lbl(5), ui->cboFormOfPayment}, true);
    auto button = [](QPushButton* b, const char* caption, const char* tip) {
        b->setText(QString::fromLatin1(caption));
        if (tip)
            b->setToolTip(QString::fromLatin1(tip));
        b->show();
    };
    if (is(typeCode, "RFND")) {
        lbl(8)->show();
        SetupPurposeType(QStringLiteral("RFND"));
        button(ui->cmdLink, "Receipt Link ...", "Open a window to select the Receipt to which this refund applies.");
    } else if (is(typeCode, "DEBT")) {
        button(ui->cmdLink, "Debt Link ...", "Open a window to select the Debt to which this payment applies.");
        lbl(8)->show();
        SetupPurposeType(QStringLiteral("DEBT"));
    } else if (is(typeCode, "CPE")) {
        button(ui->cmdMisc, "Coord Committee(s) ...", "Open a window to select the Party that was coordinated.");
        lbl(8)->show();
        SetupPurposeType(QStringLiteral("CPE"));
    } else if (is(typeCode, "NMG")) {
        lbl(3)->setText(QStringLiteral("Fair Market Value"));
        ShowAll({lbl(7), ui->cboGiftType}, true);
        ShowAll({lbl(8), ui->lvwPurposeType, lbl(10), ui->txtPurpose}, false);
        mPaymentFields->ShowAccount(false);
        mPaymentForm = kInKind;   // a gift is in kind, chosen for it and not in the list
        ShowAll({lbl(5), ui->cboFormOfPayment}, false);
        SetupScreenByFormOfPayment(mPaymentForm);
    } else if (is(typeCode, "LNRP")) {
        lbl(3)->setText(QStringLiteral("Amount toward Principal"));
        ShowAll({lbl(8), ui->lvwPurposeType, lbl(10), ui->txtPurpose}, false);
        button(ui->cmdLink, "Loan Link ...",
               "Open a window to select the Loan Proceed to which this principal repayment applies.");
    } else if (is(typeCode, "INTR")) {
        ShowAll({lbl(10), ui->txtPurpose}, false);
        button(ui->cmdLink, "Loan Link ...", "Open a window to select the Loan Proceed to which this interest payment applies.");
    } else if (is(typeCode, "IEXP")) {
        button(ui->cmdMisc, "Candidate Info ...", nullptr);
        FreeTextPurpose(true);
        mPaymentFields->ShowAccount(false);
        if (EntityCommittee()) {
            ShowAll({lbl(4), ui->txtDate}, false);
            ShowAll({ui->lblDisbursmentDate, ui->txtDisbursementDate, ui->lblCommunicationDate, ui->txtCommunicationDate}, true);
        }
    } else {
        lbl(3)->setText(QStringLiteral("Amount"));
        lbl(4)->setText(QStringLiteral("Date"));
        ShowAll({lbl(7), ui->cboGiftType}, false);
        lbl(8)->show();
        SetupPurposeType(typeCode);
        mPaymentFields->ShowAccount(true);
        ShowAll({lbl(5), ui->cboFormOfPayment}, true);
        ShowAll({ui->cmdLink, ui->cmdMisc}, false);
        ui->cboFormOfPayment->setEnabled(true);
        if (NameID() < 1) {
            // No payee yet: no form of payment either, its change handling run as for a choice.
            {
                const QSignalBlocker quiet(ui->cboFormOfPayment);
                ui->cboFormOfPayment->setCurrentIndex(-1);
            }
            SelectFormOfPayment();
        }
        SetupScreenByFormOfPayment(mPaymentForm);
    }
    MarkRequiredByType(typeCode);
}

void frmExpenditure::SetupScreenByFormOfPayment(const QString& code) { mPaymentFields->LayOut(code); }

void frmExpenditure::FreeTextPurpose(bool freeText)
{
    // The text takes the list's place and is taller; below the list it is one line high.
    auto* grid = static_cast<QGridLayout*>(ui->grpExpenditure->layout());
    grid->addWidget(ui->txtPurpose, freeText ? kListRow : kPurposeRow, 1);
    ui->txtPurpose->setMinimumHeight(freeText ? 85 : 0);
    if (freeText) {
        lbl(8)->setText(QStringLiteral("Purpose"));
        ui->lvwPurposeType->hide();
        // The label of the text below the list has nothing beside it while the text stands above.
        lbl(10)->hide();
        ui->txtPurpose->show();
    }
}

void frmExpenditure::SetupPurposeType(const QString& typeCode)
{
    const auto day = DayOf(ui->txtDate);
    if ((day && *day < kFirstPurposeCodeDay) || is(CommitteeLevel(), "F")) {
        FreeTextPurpose(true);
        return;
    }
    lbl(8)->setText(QStringLiteral("Purpose Type Code"));
    const bool refill = ui->lvwPurposeType->isHidden()
                        || (!typeCode.isEmpty() && ui->lvwPurposeType->topLevelItemCount() != PurposeGroupSize(typeCode));
    if (!refill) {
        if (IsType("RFND"))
            ShowPurposeText(true);
        return;
    }
    ui->lvwPurposeType->show();
    FreeTextPurpose(false);
    ReloadPurposeType();
    ShowPurposeText(std::any_of(mPurposeTypeCodes.begin(), mPurposeTypeCodes.end(),
                                [this](QChar code) { return mNeedsDescCodes.contains(code, Qt::CaseInsensitive); }));
}

bool frmExpenditure::GetAndDisplayNameInfo(long nameID, const QString& onDate)
{
    SetNameButtonCaptions(nameID < 1);
    return mName->Show(nameID, onDate);
}

void frmExpenditure::SetNameBookType() { mName->setNameType(PayeeTypeOf(mExpenditureType, mGiftTypeCode)); }

void frmExpenditure::SetNameButtonCaptions(bool isAdd)
{
    const QString noun = IsType("LNRP") || IsType("INTR") ? QStringLiteral("Lender") : QStringLiteral("Payee");
    SetNameCaptions(mName, noun);
    SetNameBookType();
    mName->CaptionButtons(isAdd);
}

void frmExpenditure::MarkRequiredFields()
{
    MarkAll({lbl(1), ui->cboType, lbl(5), ui->cboFormOfPayment, lbl(2), ui->cboAccount, lbl(3), ui->txtAmount, lbl(8),
             ui->lvwPurposeType, lbl(10), ui->txtPurpose, lbl(4), ui->txtDate, lbl(0), ui->cmdNameChange, ui->cmdNameFind,
             ui->cmdLink},
            true);
}

void frmExpenditure::MarkRequiredByType(const QString& typeCode)
{
    if (is(typeCode, "NMG")) {
        MarkAll({ui->cboGiftType, lbl(7)}, true);
    } else if (is(typeCode, "CPE")) {
        MarkRequired(true, ui->cmdMisc);
    } else if (is(typeCode, "IEXP")) {
        MarkRequired(true, ui->cmdMisc);
        MarkAll({lbl(2), ui->cboAccount}, false);
        if (EntityCommittee()) {
            MarkAll({lbl(4), ui->txtDate}, false);
            MarkAll({ui->lblDisbursmentDate, ui->txtDisbursementDate, ui->lblCommunicationDate, ui->txtCommunicationDate}, true);
        }
    } else {
        MarkAll({lbl(7), ui->cboGiftType, ui->cmdMisc}, false);
    }
}

void frmExpenditure::SetButtonsByMode() { SetupScreenByMode(); }

void frmExpenditure::SetupScreenByMode() { EntryWindow::SetButtonsByMode(); }

// ---- fields ----

void frmExpenditure::txtAmount_LostFocus()
{
    SummaryAmountLeft(mSummary, ui->txtAmount, ui->txtDate, [this] { GetAndDisplaySummaryInfo(Today()); });
}

void frmExpenditure::DateBox_LostFocus(QLineEdit* box)
{
    // An empty date lays the screen out as well; a refused one waits for the day to be mended.
    const DayLeft left = SummaryDateLeft(mSummary, box, ui->txtAmount, [this] { GetAndDisplaySummaryInfo(Today()); });
    if (left == DayLeft::Ignored || left == DayLeft::Refused)
        return;
    if (box != ui->txtDate)
        return;
    // The purpose follows the date; the focus goes on to it.
    SetupScreenByExpenditureType(mExpenditureType);
    QWidget* to = QApplication::focusWidget();
    if (qobject_cast<QAbstractButton*>(to))
        return;   // a command pressed goes on with what it does
    if (!ui->lvwPurposeType->isHidden())
        ui->lvwPurposeType->setFocus(Qt::TabFocusReason);
    else if (!ui->txtPurpose->isHidden())
        ui->txtPurpose->setFocus(Qt::TabFocusReason);
}

// ---- child windows ----

void frmExpenditure::cmdMisc_Click()
{
    if (IsType("CPE"))
        OpenCoordPartyListWindow();
    else if (IsType("IEXP"))
        EntityCommittee() ? OpenCandidateListWindow() : OpenCandidateWindow();
}

void frmExpenditure::OpenCoordPartyListWindow()
{
    const WindowMode mode = Mode() == WindowMode::Edit && mCoordPartyID < 1 ? WindowMode::Add : Mode();
    // Parties only, whatever the person would filter by; the choice is the party, not the payee.
    tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)},
                               {QStringLiteral("NameType"), QStringLiteral("PTY")},
                               {QStringLiteral("NameType_Fixed"), true}};
    tw::windows().open(kNameList, props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             mCoordPartyID = long(a.value(0).toLongLong());
                             GetAndDisplaySummaryInfo(Today());
                         }}});
}

void frmExpenditure::OpenTransLinkWindow()
{
    tw::WindowProperties props{{QStringLiteral("Mode"), int(ChildMode(Mode(), mLinkID))},
                               {QStringLiteral("LinkID"), qlonglong(mLinkID)},
                               {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())}};
    auto kind = [&props](long transType, const char* subType, bool fixed) {
        props.emplace_back(QStringLiteral("TransType"), qlonglong(transType));
        props.emplace_back(QStringLiteral("TransSubType"), QString::fromLatin1(subType));
        if (fixed)
            props.emplace_back(QStringLiteral("TransSubType_Fixed"), true);
    };
    if (IsType("RFND"))
        kind(TransType::Receipts, "", false);        // the receipt refunded, of any type
    else if (IsType("LNRP") || IsType("INTR"))
        kind(TransType::Receipts, "LOAN", true);     // the loan repaid, or whose interest is paid
    else if (IsType("DEBT"))
        kind(TransType::Debts, "BY", true);       // a debt the committee owes
    tw::windows().open(kTransLink, props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             mLinkID = long(a.value(0).toLongLong());
                             // The payee is the linked transaction's name (one without a name leaves it).
                             if (const long nameID = long(a.value(1).toLongLong()); nameID > 0) {
                                 setNameID(nameID);
                                 GetAndDisplayNameInfo(nameID, Today());
                             }
                             GetAndDisplaySummaryInfo(Today());
                         }}});
}

void frmExpenditure::OpenCandidateWindow()
{
    tw::WindowProperties props{{QStringLiteral("ItemType"), qlonglong(ItemType::Candidate)},
                               {QStringLiteral("CandidateName"), mCandidateName},
                               {QStringLiteral("CandidateOffice"), mCandidateOffice},
                               {QStringLiteral("DeclareCode"), mDeclareCode}};
    // An expenditure only looked at shows its candidate only to be looked at.
    if (IsViewOnly())
        props.emplace_back(QStringLiteral("Mode"), int(WindowMode::ViewOnly));
    tw::windows().open(kItemInfo, props, this,
                       {{QStringLiteral("FormCompleteCandInfo"), [this](const QVariantList& a) {
                             mCandidateName = a.value(0).toString();
                             mCandidateOffice = a.value(1).toString();
                             mDeclareCode = a.value(2).toString();
                             mDeclareDesc = a.value(3).toString();
                             GetAndDisplaySummaryInfo(Today());
                         }}});
}

void frmExpenditure::OpenCandidateListWindow()
{
    tw::WindowProperties props{{QStringLiteral("Mode"), int(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit)},
                               {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
                               {QStringLiteral("LinkID"), qlonglong(ExpenditureID())},
                               {QStringLiteral("IsSelectable"), false}};
    if (IsType("IEXP"))
        props.emplace_back(QStringLiteral("ItemType"), qlonglong(ItemType::Candidate));
    tw::windows().open(kItemList, props, this,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             // The total comes in whole cents: exact money, never a double.
                             mItemTotal = Currency::fromCents(a.value(0).toLongLong());
                             mItemCount = long(a.value(1).toLongLong());
                             GetAndDisplaySummaryInfo(Today());
                         }}});
}

// ---- the summary ----

void frmExpenditure::RefreshSummary(const QString& onDate) { GetAndDisplaySummaryInfo(onDate); }

QString frmExpenditure::CandidateBlock(const QString& onDate)
{
    const QString br = QString::fromLatin1(SummaryPanel::kLineBreak);
    if (!EntityCommittee())
        return QStringLiteral("Name: ") + mCandidateName + br + QStringLiteral("Office: ") + mCandidateOffice + br
               + QStringLiteral("Declaration: ") + mDeclareDesc;
    // The candidates as the books hold them now, those the candidate list shows (none deleted or
    // expired by the day); candidates that cannot be read raise to the summary's box.
    const tw::db::RecordsetPtr rs =
        modGlobal::Query(QStringLiteral("select count(unique_id) as cnt, sum(amount) as total from expenditure_items "
                                        "where expenditure_id = ? and date_effective < ? "
                                        "and date_deleted is null and (date_expire is null or date_expire > ?)"),
                         {Value(ExpenditureID()), Value(DayAfter(onDate)), Value(Day(onDate))});
    if (!rs->eof()) {
        mItemCount = long(rs->field(QStringLiteral("cnt")).toLong());
        mItemTotal = modDBCalulate::MoneyOf(rs->field(QStringLiteral("total")).value());
    }
    rs->close();
    return QStringLiteral("Candidates: ") + QString::number(mItemCount) + br + QStringLiteral("Total Amount: ")
           + FormatMoney(mItemTotal.toString());
}

bool frmExpenditure::GetAndDisplaySummaryInfo(const QString& onDate)
{
    SummaryPanel::Facts facts;
    facts.type = mExpenditureType;
    facts.committeeID = CommitteeID();
    facts.nameID = NameID();
    facts.linkID = mLinkID;
    facts.partyID = mCoordPartyID;
    facts.date = ui->txtDate->text();
    facts.amount = ui->txtAmount->text();
    facts.isNew = NewRow();
    if (IsType("IEXP")) {
        try {
            facts.ownBlock = CandidateBlock(onDate);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error retrieving summary data."),
                                 QStringLiteral("frmExpenditure.GetAndDisplaySummaryInfo"));
            return false;
        }
    }
    // A loan repayment and a refund keep the amount and date of what they refer to.
    const std::optional<QString> text = mSummary.BuildShown(facts, onDate, mOriginalAmount, mOriginalDate);
    if (!text)
        return false;
    ui->txtTotal->setPlainText(*text);
    return true;
}

// ---- checks and save ----

bool frmExpenditure::ValidateExpenditureData()
{
    // The date that counts is the one the save stores: the disbursement date of an independent
    // expenditure of an IXE or 527 committee, the date box otherwise (the box not shown may still
    // hold the stored date).
    bool before2003 = false, from2007 = false;
    if (const auto day = DayOf(IsType("IEXP") && EntityCommittee() ? ui->txtDisbursementDate : ui->txtDate)) {
        before2003 = *day < kFirstPaymentFormDay;
        from2007 = *day >= kFirstPurposeCodeDay;
    }
    auto shown = [](const QWidget* w) { return !w->isHidden(); };
    auto ticked = [this] {
        for (int i = 0; i < ui->lvwPurposeType->topLevelItemCount(); ++i)
            if (ui->lvwPurposeType->topLevelItem(i)->checkState(0) == Qt::Checked)
                return true;
        return false;
    };
    QString messages;
    if (ui->cboType->currentIndex() < 0)
        AddMessage(messages, QStringLiteral("A valid expenditure type must be selected."));
    if (shown(ui->cboGiftType) && ui->cboGiftType->currentIndex() < 0)
        AddMessage(messages, QStringLiteral("A valid non-monetary gift type must be selected."));
    if (NameID() < 1)
        AddMessage(messages, QStringLiteral("A valid payee must be entered or selected."));
    CheckPaymentBoxes(messages, ui->cboFormOfPayment, ui->cboAccount, ui->txtAmount, ui->txtDate, before2003);
    if (shown(ui->txtDisbursementDate) && ui->txtDisbursementDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid disbursement date must be entered."));
    if (shown(ui->txtCommunicationDate) && ui->txtCommunicationDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid communication date must be entered."));
    if (shown(ui->lvwPurposeType) && !ticked() && from2007)
        AddMessage(messages, QStringLiteral("A valid purpose type code must be selected."));
    if (shown(ui->txtPurpose) && ui->txtPurpose->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid purpose must be entered."));
    if (shown(ui->cmdLink) && mLinkID < 1)
        AddMessage(messages, QStringLiteral("This expenditure must be linked in order to process it correctly.\r\n"
                                            "\tFor a debt payment, a debt must be selected.\r\n"
                                            "\tFor a loan repayment, a loan must be selected."));
    if (shown(ui->cmdMisc) && IsType("CPE") && mCoordPartyID < 1 && !before2003)
        AddMessage(messages, QStringLiteral("A coordinated committee must be selected in order to process it correctly."));
    if (EntityCommittee() ? mItemCount == 0
                          : shown(ui->cmdMisc) && mCandidateName.isEmpty() && IsType("IEXP") && !before2003)
        AddMessage(messages, QStringLiteral("Candidate information must be entered."));
    return ShowValidationBox(QStringLiteral("Expenditure Information Validation"),
                             QStringLiteral("The expenditure screen is missing some required fields."), messages);
}

bool frmExpenditure::SaveData() { return SaveExpenditureData(); }

bool frmExpenditure::SaveExpenditureData()
{
    if (!ValidateExpenditureData())
        return false;
    const QDateTime now = tw::clock().now();
    const QString today = Today();
    const long committee = CommitteeID();
    const QString type = mExpenditureType;
    const bool entity = EntityCommittee();
    const QString note = modGlobal::Comment().Comment();
    const auto typed = [](const QLineEdit* box) { return TextOrNull(box->text().trimmed()); };
    // The number and the in-kind description belong to the form of payment they are shown for: a
    // number typed under a check and left behind by cash is not the cash payment's.
    const auto shownText = [&typed](const QLineEdit* box) { return box->isHidden() ? Value() : typed(box); };
    // What is given in kind is paid from no account; nor is one whose layout hides the account (an
    // independent expenditure), whatever the list chose by itself for a committee of one account.
    const bool noAccount = is(mPaymentForm, "KND") || ui->cboAccount->isHidden();

    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        // As stored before this save.
        const Value dateBefore = rs.value(QStringLiteral("trans_date"));
        const Value amountBefore = rs.value(QStringLiteral("Amount"));
        const Value debtBefore = rs.value(QStringLiteral("debt_link"));

        RowEditor::Set(rs, "Committee_id", committee);
        RowEditor::Set(rs, "Name_ID", NameID());
        RowEditor::Set(rs, "type_code", TextOrNull(type));
        RowEditor::Set(rs, "gift_type_code", TextOrNull(mGiftTypeCode));
        if (noAccount) {
            RowEditor::Set(rs, "account_link", Value());
            RowEditor::Set(rs, "Account_Code", Value());
        } else {
            mAccounts->WriteChoice(rs, ui->cboAccount, mAccountLink, "account_link", "Account_Code");
        }
        RowEditor::Set(rs, "payment_form", TextOrNull(mPaymentForm));
        RowEditor::Set(rs, "payment_number", shownText(ui->txtPaymentNumber));
        RowEditor::Set(rs, "Amount", MoneyOrStored(ui->txtAmount->text(), amountBefore));
        RowEditor::Set(rs, "trans_date", DateOrNull(ui->txtDate->text()));
        RowEditor::Set(rs, "Description", shownText(ui->txtDescription));

        // The ticked purposes in list order. A list or text the layout hides stores nothing: what
        // the treasurer cannot see is not kept (the window still holds it until it closes).
        mPurposeTypeCodes.clear();
        if (!ui->lvwPurposeType->isHidden())
            for (int i = 0; i < ui->lvwPurposeType->topLevelItemCount(); ++i)
                if (ui->lvwPurposeType->topLevelItem(i)->checkState(0) == Qt::Checked)
                    mPurposeTypeCodes += CodeOf(ui->lvwPurposeType->topLevelItem(i));
        RowEditor::Set(rs, "purpose_type_codes", TextOrNull(mPurposeTypeCodes));
        RowEditor::Set(rs, "Purpose", shownText(ui->txtPurpose));

        for (const char* column : {"end_date", "original_date", "original_amount", "receipt_link", "debt_link"})
            RowEditor::Set(rs, column, Value());
        RowEditor::Set(rs, "Comment", TextOrNull(note));
        if (is(type, "LNRP") || is(type, "INTR") || is(type, "RFND")) {
            RowEditor::Set(rs, "receipt_link", Value(mLinkID));
            RowEditor::Set(rs, "original_date", DateOrNull(mOriginalDate));
            RowEditor::Set(rs, "original_amount", MoneyOrNull(mOriginalAmount));
        } else if (is(type, "DEBT")) {
            RowEditor::Set(rs, "debt_link", Value(mLinkID));
        } else if (is(type, "CPE")) {
            if (mCoordPartyID > 0)
                RowEditor::Set(rs, "coord_party_id", Value(mCoordPartyID));
        } else if (is(type, "IEXP")) {
            RowEditor::Set(rs, "candidate_full_name", Value(mCandidateName));
            RowEditor::Set(rs, "office_sought", Value(mCandidateOffice));
            RowEditor::Set(rs, "declare_code", Value(mDeclareCode));
            if (entity) {
                RowEditor::Set(rs, "trans_date", DateOrNull(ui->txtDisbursementDate->text()));
                RowEditor::Set(rs, "Communication_date", DateOrNull(ui->txtCommunicationDate->text()));
            }
        }
        Row().StampSave(rs, now);
        rs.update();
        if (!is(type, "IEXP"))
            DeleteCandidatesWrittenHere();

        const Value dateAfter = rs.value(QStringLiteral("trans_date"));
        const Value amountAfter = rs.value(QStringLiteral("Amount"));
        if (!FlagAffectedReports(dateBefore, dateAfter))
            return false;
        // The rows that refer to this expenditure take its date and amount when either changed.
        const auto dayBefore = dateBefore.toDate(), dayAfter = dateAfter.toDate();
        const bool dateChanged = dayBefore.has_value() != dayAfter.has_value() || (dayBefore && *dayBefore != *dayAfter);
        const bool amountChanged = amountBefore.isNull() != amountAfter.isNull()
                                   || modDBCalulate::MoneyOf(amountBefore) != modDBCalulate::MoneyOf(amountAfter);
        if (dateChanged || amountChanged)
            RowEditor::RaiseUnless(modDBCalulate::UpdateLinkedExpenditures(committee, Row().Key(),
                                                                           dayAfter.value_or(QDateTime()),
                                                                           modDBCalulate::MoneyOf(amountAfter)),
                                   QStringLiteral("modDBCalculate.UpdateLinkedExpenditures"));
        // The debt it pays, and the one it no longer pays.
        UpdatePaidDebts(committee, is(type, "DEBT"), mLinkID, debtBefore, rs.value(QStringLiteral("debt_link")),
                        QStringLiteral("EXP"), today);
        return true;
    });
    if (!saved)
        return false;
    setExpenditureID(Row().Key());
    // Shown once the expenditure is in the books; a check that cannot run only skips its notice.
    ThresholdCheck::Run(ThresholdCheck::Form::Expenditure, committee);
    if (is(type, "IEXP") && !entity)
        IndependentExpenditureCheck::Run(committee, DayOf(ui->txtDate).value_or(QDate()));
    return true;
}
