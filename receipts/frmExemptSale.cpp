/*
 * The entry window for one exempt sale plan, a row of exempt_sales whose items sit in
 * exempt_sales_items. Reading fills mTotals and mSubmitted, showing copies the row into the
 * controls, and saving validates, writes the row and flags the reports its dates touch. mTotals
 * has two sources, the query made at reading and the item list's callback, and the summary box is
 * drawn from whatever it holds at the time. mSubmitted decides whether the agency's answer can be
 * filled in, and thereby which checks validation makes.
 */
#include "frmExemptSale.h"

#include "AccountList.h"
#include "AppError.h"
#include "Clock.h"
#include "DialogSupport.h"
#include "ItemType.h"
#include "MessageService.h"
#include "Recordset.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmExemptSale.h"

#include <QComboBox>
#include <QRadioButton>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using tw::Value;
using namespace DialogSupport;

namespace {

// The items button is enabled by looking up this name and the list is opened by it, so the two
// cannot disagree.
const QString kItemList = QStringLiteral("frmItemList");

// A free function, because the base class takes the frame in its constructor, before any member of
// the window exists.
EntryWindow::Frame planFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("exempt_sales");
    f.messages = {QStringLiteral("Error retrieving exempt sale information."), QStringLiteral("frmExemptSale.GetExemptSaleData"),
                  QStringLiteral("Error saving exempt sale information."), QStringLiteral("frmExemptSale.SaveExemptSaleData")};
    f.children = {{QStringLiteral("exempt_sales_items"), QStringLiteral("exempt_sale_id")}};
    f.discardError = QStringLiteral("Unable to delete new exempt sale information.");
    f.discardProcedure = QStringLiteral("frmExemptSale.DeleteExemptSaleInformation");
    f.validationTitle = QStringLiteral("Exempt Sale Information Validation");
    return f;
}

// Text that FormatDateText reduces to nothing is stored as null, so clearing a date box clears the
// column; otherwise the formatted text, not the typed one, is converted.
Value dateOrNull(const QString& text)
{
    const QString d = FormatDateText(text);
    return d.isEmpty() ? Value() : Value(Day(d));
}

}

frmExemptSale::frmExemptSale(QWidget* parent)
    : EntryWindow(planFrame(), parent), ui(std::make_unique<Ui::frmExemptSale>())
{
    ui->setupUi(this);
    // Needs the combo box that setupUi creates, and must itself exist before the connection below,
    // whose handler goes through mAccounts.
    mAccounts = std::make_unique<AccountList>(QStringLiteral("frmExemptSale.GetandPopulateAccountData"),
                                              AccountList::Order::ByEntry, QList<QComboBox*>{ui->cboAccount});
    AttachDate(ui->txtStartDate);
    AttachDate(ui->txtEndDate);
    AttachDate(ui->txtStatusDate);
    // Qt sends this signal for changes made by code as well as by the user, so filling or clearing
    // the combo box can rewrite mAccountLink too.
    connect(ui->cboAccount, &QComboBox::currentIndexChanged, this, [this] { SetAccountLink(); });
    connect(ui->cmdItems, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Error retrieving exempt sale item list."), QStringLiteral("frmExemptSale.OpenExemptSaleItemList"),
                    [this] { OpenExemptSaleItemList(); }));
    SetUpFrame();
}

// Defined here, where ui_frmExemptSale.h is included, because unique_ptr needs the complete Ui
// type to delete it.
frmExemptSale::~frmExemptSale() = default;

// ---- reading ----

bool frmExemptSale::ReadRowData(const QString& asOf) { return GetExemptSaleData(asOf); }

bool frmExemptSale::GetExemptSaleData(const QString& asOf)
{
    // Declared outside the try so that the catch block can close it as well.
    tw::db::RecordsetPtr rs;
    try {
        tw::db::Recordset& plan = *Row().Row();
        // Both are reset before the row is looked at: a new plan skips the query and must not keep
        // the totals or the submitted state of the plan shown before.
        mTotals = {};
        mSubmitted = false;
        if (!Row().IsNew()) {
            mSubmitted = plan.field(QStringLiteral("submit_date")).toDate().has_value();
            // Counts the items in force on asOf. With plain days and asOf 10 March, an item
            // effective on 10 March is in, since the bound is the day after; one that expires on
            // 10 March is out, and one that expires on 11 March or has no expiry is in.
            rs = modGlobal::Query(QStringLiteral("select 1, count(*), sum(fair_market_value), sum(party_price), sum(quantity), "
                                                 "sum(anticipated_income) from exempt_sales_items where exempt_sale_id = ? "
                                                 "and date_effective < ? and (date_expire is null or date_expire > ?)"),
                                  {Value(ExemptSaleID()), Value(DayAfter(asOf)), Value(Day(asOf))});
            if (!rs->eof()) {
                mTotals.count = long(rs->field(1).toLong());
                // An aggregate without GROUP BY returns a row even when nothing matches, with a
                // count of 0 and null sums; the guard keeps the zeros set above instead of
                // converting nulls.
                if (mTotals.count > 0) {
                    mTotals.fairMarketValue = modDBCalulate::MoneyOf(rs->field(2).value());
                    mTotals.partyPrice = modDBCalulate::MoneyOf(rs->field(3).value());
                    mTotals.quantity = long(rs->field(4).toLong());
                    mTotals.anticipatedIncome = modDBCalulate::MoneyOf(rs->field(5).value());
                }
            }
            CloseRs(rs);
        }
        SetMaxLength(ui->txtDescription, plan, "Plan_desc");
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving exempt sale information."),
                             QStringLiteral("frmExemptSale.GetExemptSaleData"));
        CloseRs(rs);
        return false;
    }
}

bool frmExemptSale::GetandPopulateAccountData(const QString& asOf)
{
    return mAccounts->GetandPopulateAccountData(CommitteeID(), asOf);
}

// ---- showing ----

void frmExemptSale::DisplayData() { DisplayExemptSaleData(); }

void frmExemptSale::DisplayExemptSaleData()
{
    tw::db::Recordset* rs = RowToShow();
    if (!rs)
        return;
    ui->txtStartDate->setText(FormatDateText(rs->text(QStringLiteral("start_date"))));
    ui->txtEndDate->setText(FormatDateText(rs->text(QStringLiteral("end_date"))));
    ui->txtStatusDate->setText(FormatDateText(rs->text(QStringLiteral("status_date"))));
    ui->txtDescription->setText(rs->text(QStringLiteral("Plan_desc")));
    const QString status = rs->text(QStringLiteral("Status"));
    // Any status other than A or D, an empty one included, leaves both buttons unchosen.
    SetStatus(status == u"A", status == u"D");
    // Kept in a local because selecting the account below may fire SetAccountLink, which
    // overwrites mAccountLink; the member is therefore settled only after the selection.
    const QString link = rs->text(QStringLiteral("account_link"));
    // The comment has no control in this window: it is held in modGlobal::Comment(), from which
    // SaveExemptSaleData takes it back.
    modGlobal::Comment().setComment(rs->text(QStringLiteral("Comment")));
    mAccounts->SelectByLink(ui->cboAccount, link);
    // An account that has ended shows no choice, while the plan still names it.
    mAccountLink = ui->cboAccount->currentIndex() >= 0 ? mAccounts->LinkOf(ui->cboAccount) : link;
    GetAndDisplaySummaryInfo(Today());
}

// Qt does not let the checked button of an auto-exclusive group be cleared by setChecked(false),
// so exclusivity is lifted first; without that, a plan with no answer would still show the last
// one's. If both flags are true, approved wins.
void frmExemptSale::SetStatus(bool approved, bool denied)
{
    // Neither may be chosen: the pair is exclusive only while one of them is.
    for (QRadioButton* o : {ui->optApproved, ui->optDenied})
        o->setAutoExclusive(false);
    ui->optApproved->setChecked(approved);
    ui->optDenied->setChecked(denied && !approved);
    for (QRadioButton* o : {ui->optApproved, ui->optDenied})
        o->setAutoExclusive(true);
}

// Runs no query and ignores the day: it only formats mTotals, so whoever changes the totals must
// call it afterwards for the box to follow.
bool frmExemptSale::GetAndDisplaySummaryInfo(const QString& /*asOf*/)
{
    try {
        const QString money[] = {FormatMoney(mTotals.fairMarketValue.toString()),
                                 FormatMoney(mTotals.partyPrice.toString()),
                                 FormatMoney(mTotals.anticipatedIncome.toString())};
        ui->txtTotal->setPlainText(QStringLiteral("Total Items: %1\nTotal Fair Market Value: %2\nTotal Party Price: %3\n"
                                                  "Total Quantity: %4\nTotal Anticipated Income: %5")
                                       .arg(QString::number(mTotals.count), money[0], money[1],
                                            QString::number(mTotals.quantity), money[2]));
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving summary data."), QStringLiteral("frmExemptSale.GetAndDisplaySummaryInfo"));
        return false;
    }
}

void frmExemptSale::RefreshSummary(const QString& asOf) { GetAndDisplaySummaryInfo(asOf); }

void frmExemptSale::MarkRequiredFields()
{
    for (QWidget* box : std::initializer_list<QWidget*>{ui->txtDescription, ui->cboAccount, ui->txtStartDate, ui->txtEndDate})
        MarkRequiredField(box);
    // The agency's answer is asked for once the plan has gone to it.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->optApproved, ui->optDenied, ui->lblStatusDate, ui->txtStatusDate}) {
        // More than appearance: ValidateExemptSaleData tests whether these controls are enabled,
        // so this line also switches the checks on the agency's answer on or off.
        w->setEnabled(mSubmitted);
        if (mSubmitted)
            modControlFuns::MarkRequired(true, w);
    }
    // Items are listed once the item list is there to list them.
    ui->cmdItems->setEnabled(tw::windows().has(kItemList));
}

void frmExemptSale::ClearFields(bool /*keepName*/)
{
    mTotals = {};
    ui->txtTotal->clear();
    ui->txtDescription->clear();
    ui->txtStartDate->clear();
    ui->txtEndDate->clear();
    ui->txtStatusDate->clear();
    SetStatus(false, false);
    mAccountLink.clear();
    ui->cboAccount->setCurrentIndex(-1);
    modGlobal::Comment().setComment(QString());
    // Comes after the index is reset to -1, which would otherwise undo the choice made here.
    AccountList::ChooseSoleAccount(ui->cboAccount);
}

// Keeps the link in step with the combo box, since saving hands both to WriteChoice.
void frmExemptSale::SetAccountLink() { mAccountLink = mAccounts->LinkOf(ui->cboAccount); }

// ---- the items ----

void frmExemptSale::OpenExemptSaleItemList()
{
    // Items refer to their plan through exempt_sale_id, so a plan without a stored key has nothing
    // for them to be tied to.
    if (ExemptSaleID() < 1) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Exempt Sale Item List Validation"),
                                QStringLiteral("An event must be entered or selected before items may be added."));
        return;
    }
    // A plan only looked at shows its items only to be looked at.
    const int mode = IsViewOnly() ? int(WindowMode::ViewOnly) : int(WindowMode::Edit);
    // The list reports back through the callback named here, which replaces mTotals; the window
    // passes its own key as LinkID.
    tw::windows().open(kItemList,
                       {{QStringLiteral("Mode"), mode},
                        {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
                        {QStringLiteral("LinkID"), qlonglong(ExemptSaleID())},
                        {QStringLiteral("IsSelectable"), false},
                        {QStringLiteral("ItemType"), qlonglong(ItemType::ExemptSaleItem)}},
                       this,
                       {{QStringLiteral("FormCompleteExemptSale"),
                         [this](const QVariantList& a) { mfrmItemList_FormCompleteExemptSale(a); }}});
    // The items' reports are those of the plan's stored dates.
    if (!IsViewOnly())
        FlagStoredDays({"start_date", "end_date"}, QStringLiteral("frmExemptSale.OpenExemptSaleItemList"));
    // The callback stores the totals without drawing them, so the box is redrawn from mTotals
    // here.
    GetAndDisplaySummaryInfo(Today());
}

void frmExemptSale::mfrmItemList_FormCompleteExemptSale(const QVariantList& a)
{
    // (selected item, count, fair market value, party price, quantity, anticipated income); the
    // selection is of no use here.
    try {
        // The list hands its money totals over exactly; a plain number is taken to four places.
        auto money = [&a](int i) {
            // A position beyond the end of the list gives an invalid QVariant, which converts to
            // 0, so a short list yields zero totals rather than an error.
            const QVariant v = a.value(i);
            return v.metaType() == QMetaType::fromType<tw::Currency>() ? v.value<tw::Currency>()
                                                                      : tw::Currency::fromDouble(v.toDouble());
        };
        // Filled in a local and assigned whole, so a failure halfway leaves the former totals
        // intact. The arguments (item, 2, 30, 45, 10, 450) give a count of 2, a fair market value
        // of 30, a party price of 45, a quantity of 10 and an anticipated income of 450.
        Totals t;
        t.count = long(a.value(1).toLongLong());
        t.fairMarketValue = money(2);
        t.partyPrice = money(3);
        t.quantity = long(a.value(4).toLongLong());
        t.anticipatedIncome = money(5);
        mTotals = t;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving summary data."),
                             QStringLiteral("frmExemptSale.mfrmItemList_FormCompleteExemptSale"));
    }
}

// ---- saving ----

bool frmExemptSale::ValidateExemptSaleData()
{
    // A check applies only while its control can be filled in.
    QString messages;
    // Each failed check adds its message instead of returning, so the user sees everything that is
    // missing in one box.
    if (ui->txtDescription->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid description of the sale must be entered."));
    if (ui->txtStartDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid start date for the sale must be entered."));
    if (ui->txtEndDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid end date for the sale must be entered."));
    // For a plan not yet submitted both buttons are disabled, so it can be saved without an
    // answer.
    if (ui->optApproved->isEnabled() && ui->optDenied->isEnabled() && !ui->optApproved->isChecked()
        && !ui->optDenied->isChecked())
        AddMessage(messages, QStringLiteral("A valid approved/denied status for the sale must be selected."));
    if (ui->txtStatusDate->isEnabled() && ui->txtStatusDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid status date of the sale must be entered."));
    // The result decides whether SaveExemptSaleData goes on to write anything.
    return ShowValidationBox(QStringLiteral("Exempt Sale Information Validation"),
                             QStringLiteral("The exempt sale screen is missing some required fields."), messages);
}

bool frmExemptSale::SaveData() { return SaveExemptSaleData(); }

bool frmExemptSale::SaveExemptSaleData()
{
    if (!ValidateExemptSaleData())
        return false;
    const QDateTime now = tw::clock().now();
    const long committee = CommitteeID();
    const bool approved = ui->optApproved->isChecked(), denied = ui->optDenied->isChecked();
    const QString note = modGlobal::Comment().Comment();
    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        // Read before the new dates are set, which replace them in the record. If the start moves
        // from 5 March to 2 April, the reports for both days have to be flagged, and the old day
        // could not be recovered later.
        const Value startBefore = rs.value(QStringLiteral("start_date"));
        const Value endBefore = rs.value(QStringLiteral("end_date"));
        RowEditor::Set(rs, "Committee_id", committee);
        RowEditor::Set(rs, "Plan_desc", TextOrNull(ui->txtDescription->text()));
        // Takes the link beside the combo box because the link of an ended account is held only in
        // mAccountLink, the box showing no choice.
        mAccounts->WriteChoice(rs, ui->cboAccount, mAccountLink, "account_link", "Account_Code");
        RowEditor::Set(rs, "start_date", dateOrNull(ui->txtStartDate->text()));
        RowEditor::Set(rs, "end_date", dateOrNull(ui->txtEndDate->text()));
        RowEditor::Set(rs, "Comment", TextOrNull(note));
        // With neither button chosen, the stored approval, status and status date are left as they
        // are, not set to null.
        if (approved || denied) {
            RowEditor::Set(rs, "approved", approved);
            RowEditor::Set(rs, "Status", approved ? QStringLiteral("A") : QStringLiteral("D"));
            RowEditor::Set(rs, "status_date", dateOrNull(ui->txtStatusDate->text()));
        }
        // Stamped before update() so that the stamp goes out in the same write as the fields.
        Row().StampSave(rs, now);
        rs.update();
        // The reports holding the sale's first and last day, before and after.
        return FlagAffectedReports(startBefore, rs.value(QStringLiteral("start_date")))
               && FlagAffectedReports(endBefore, rs.value(QStringLiteral("end_date")));
    });
    // A new plan takes on its key here, and OpenExemptSaleItemList refuses to open until there is
    // one.
    if (saved)
        setExemptSaleID(Row().Key());
    return saved;
}

void frmExemptSale::ReleaseObjects() { mAccountLink.clear(); }
