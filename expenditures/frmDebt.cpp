#include "frmDebt.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "ItemType.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "SessionEnd.h"
#include "SetupNamePanel.h"
#include "Transaction.h"
#include "ThresholdCheck.h"
#include "tw_version.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmDebt.h"

#include <QApplication>
#include <QComboBox>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using modControlFuns::MarkRequired;
using tw::Currency;
using tw::Value;
using namespace DialogSupport;

namespace {

const QString kItemList = QStringLiteral("frmItemList");

EntryWindow::Frame debtFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("debts");
    f.messages = {QStringLiteral("Error retrieving debt information."), QStringLiteral("frmDebt.GetDebtData"),
                  QStringLiteral("Error saving debt information."), QStringLiteral("frmDebt.SaveDebtData")};
    f.children = {{QStringLiteral("debts_incurred_items"), QStringLiteral("debt_id")}};
    f.discardError = QStringLiteral("Unable to delete new debt information.");
    f.discardProcedure = QStringLiteral("frmDebt.DeleteDebtInformation");
    f.validationTitle = QStringLiteral("Debt Information Validation");
    return f;
}

void raiseTypeMismatch()
{
    tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
}

// The amount a box shows ("$1,234.50", "$-20.00", "$.00"); an empty box is 0.
Currency BoxAmount(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return Currency();
    const auto amount = Currency::parse(text);
    if (!amount)
        raiseTypeMismatch();
    return *amount;
}

QString MoneyText(const Currency& amount) { return FormatMoney(amount.toString()); }

// The sum the statement's one column gives; 0 when it gives no row. Throws as modGlobal::Query does.
Currency SumOf(const QString& sql, const std::vector<Value>& values)
{
    tw::db::RecordsetPtr rs = modGlobal::Query(sql, values);
    const Currency total = rs->eof() ? Currency() : modDBCalulate::MoneyOf(rs->field(0).value());
    rs->close();
    return total;
}

}

frmDebt::frmDebt(QWidget* parent) : EntryWindow(debtFrame(), parent), ui(std::make_unique<Ui::frmDebt>())
{
    ui->setupUi(this);
    for (int i = 0; i < 4; ++i) {
        mAmounts[i] = findChild<QLineEdit*>(QStringLiteral("txtAmount_%1").arg(i));
        // Never typed into: shown on the button face, the amount as readable as any other.
        QPalette p = mAmounts[i]->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Base, QApplication::palette().color(QPalette::Button));
        p.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette().color(QPalette::Active, QPalette::Text));
        mAmounts[i]->setPalette(p);
    }
    QPalette summary = ui->txtTotal->palette();
    summary.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    ui->txtTotal->setPalette(summary);

    SetupNamePanel::Config name{ui->lblName, ui->cmdNameChange, ui->cmdNameFind, QString(), QString(), QStringLiteral("ORG"),
                                QStringLiteral("Error retrieving name information."),
                                QStringLiteral("frmDebt.GetAndDisplayNameInfo")};
    mName = new SetupNamePanel(this, name,
                               {SetupNamePanel::Rules::CurrentRow::NotDeleted, SetupNamePanel::Rules::ModeRule::EntryWindow});

    AttachDate(ui->txtStartDate);
    auto guarded = [this](const char* routine, const QString& message, std::function<void()> body) {
        return Guarded(message, QStringLiteral("frmDebt.") + QLatin1String(routine), std::move(body));
    };
    const QString unexpected = QStringLiteral("An unexpected error occurred.");
    connect(ui->cboType, &QComboBox::currentIndexChanged, this,
            guarded("SetSelectedDebtType", unexpected, [this] { SetSelectedDebtType(); }));
    connect(ui->cmdOldDebt, &QPushButton::clicked, this,
            guarded("OpenOldDebtWindow", unexpected, [this] { OpenOldDebtWindow(); }));
    connect(ui->cmdIncurredItems, &QPushButton::clicked, this,
            guarded("OpenIncurredItemsWindow", unexpected, [this] { OpenIncurredItemsWindow(); }));
    connect(ui->cmdPaidItems, &QPushButton::clicked, this,
            guarded("OpenPaidItemsWindow", unexpected, [this] { OpenPaidItemsWindow(); }));
    SetUpFrame();
}

frmDebt::~frmDebt() = default;

long frmDebt::NameID() const { return mName->NameID(); }
void frmDebt::setNameID(long id) { mName->setNameID(id); }

bool frmDebt::IsType(const char* code) const { return mDebtType.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

// ---- the lookups ----

bool frmDebt::GetandPopulateLookupData(const QString& asOfDate)
{
    try {
        LookupQuery q;
        q.Add(1, QStringLiteral("lk_debt_type"), ui->cboType, &mcaDebtType);
        q.Populate(asOfDate);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QStringLiteral("frmDebt.GetandPopulateLookupData"));
        return false;
    }
}

// ---- the row ----

bool frmDebt::ReadRowData(const QString& asOfDate) { return GetDebtData(asOfDate); }

bool frmDebt::GetDebtData(const QString& asOfDate)
{
    try {
        mName->setOrgID(CurrentCommittee(CommitteeID()));
        mPaymentCount = 0;
        mIncurredCount = 0;
        mStoredIncurred.reset();
        mStoredPaid.reset();
        tw::db::Recordset& rs = *Row().Row();
        if (!Row().IsNew()) {
            setNameID(long(rs.field(QStringLiteral("Name_ID")).toLong()));
            mDebtType = rs.text(QStringLiteral("type_code"));
            mStoredIncurred = rs.field(QStringLiteral("amount_incurred")).toCurrency();
            mStoredPaid = rs.field(QStringLiteral("amount_paid")).toCurrency();
            // The items counted whatever their deletion; the payments in the table of the debt's kind.
            const QString current = QStringLiteral("and date_effective < ?2 and (date_expire is null or date_expire > ?3) ");
            QString sql = QStringLiteral("select 1 as kind, count(*) as cnt from debts_incurred_items where debt_id = ?1 ") + current;
            if (IsType("TO") || IsType("BY"))
                sql += QStringLiteral("union all select 2, count(*) from %1 where debt_link = ?1 ")
                           .arg(IsType("TO") ? QStringLiteral("receipts") : QStringLiteral("expenditures"))
                       + current;
            tw::db::RecordsetPtr counts = modGlobal::Query(
                sql, {Value(DebtID()), Value(DayAfter(asOfDate)), Value(Day(asOfDate))});
            for (; !counts->eof(); counts->moveNext())
                (counts->field(0).toLong() == 1 ? mIncurredCount : mPaymentCount) = long(counts->field(1).toLong());
            counts->close();
            if (mPaymentCount > 0)
                GetAndDisplayPaidDebtAmount(asOfDate);
        }
        SetItemButtons();
        SetFieldLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving debt information."), QStringLiteral("frmDebt.GetDebtData"));
        return false;
    }
}

void frmDebt::SetItemButtons()
{
    // The lists are opened once the item list is there to show them; a stored debt's payments only
    // when it has some.
    const bool listed = tw::windows().has(kItemList);
    ui->cmdIncurredItems->setEnabled(listed);
    ui->cmdPaidItems->setEnabled(listed && (Row().IsNew() || mPaymentCount > 0));
}

void frmDebt::SetFieldLengths()
{
    if (mLengthsSet)
        return;
    mLengthsSet = true;
    SetMaxLength(ui->txtDescription, DefinedSize(*Row().Row(), "Description"));
    // The amount boxes are never typed into, so the 20-character limit of a typed amount has
    // nothing to stop; a Qt limit would cut what the window writes in them ("$1,234,567,890,123.45"
    // becoming "$1,234,567,890,123.4") and the save would store the cut amount.
}

void frmDebt::DisplayData() { DisplayDebtData(); }

void frmDebt::DisplayDebtData()
{
    if (ShowsNewEntry()) {
        SetNameButtonCaptions(true);
        return;
    }
    tw::db::Recordset* rs = RowToShow();
    if (!rs)
        return;
    auto money = [rs](const char* column) { return FormatMoney(rs->text(QString::fromLatin1(column))); };
    amount(0)->setText(money("begin_balance"));
    if (amount(1)->text().isEmpty())
        amount(1)->setText(money("amount_paid"));
    if (amount(2)->text().isEmpty())
        amount(2)->setText(money("amount_incurred"));
    amount(3)->setText(money("End_balance"));
    ui->txtStartDate->setText(FormatDateText(rs->text(QStringLiteral("start_date"))));
    modControlFuns::ShowStoredLines(ui->txtDescription, rs->text(QStringLiteral("Description")));
    modGlobal::Comment().setComment(rs->text(QStringLiteral("Comment")));
    setNameID(long(rs->field(QStringLiteral("Name_ID")).toLong()));
    // The stored type, also when the screen is shown again after another was chosen.
    mDebtType = rs->text(QStringLiteral("type_code"));
    ShowListCode(ui->cboType, mcaDebtType, mDebtType);

    const QString today = Today();
    GetAndDisplayIncurredDebtAmount(today);
    GetAndDisplayPaidDebtAmount(today);
    GetAndDisplayNameInfo(NameID(), today);
    GetAndDisplaySummaryInfo(today);
    CalculateEndBalance();
}

void frmDebt::ShowTotal(QLineEdit* box, const Currency& total, const std::optional<Currency>& stored)
{
    // An empty box has shown nothing yet: only what the row holds is compared then.
    if ((!box->text().trimmed().isEmpty() && BoxAmount(box) != total) || (stored && *stored != total))
        mStale = true;
    box->setText(MoneyText(total));
}

Currency frmDebt::IncurredTotal(const QString& asOfDate) const
{
    return modDBCalulate::GetIncurredDebtTotal(CommitteeID(), DebtID(), asOfDate);
}

std::optional<Currency> frmDebt::PaidTotal(const QString& asOfDate) const { return PaidTotalOf(mDebtType, DebtID(), asOfDate); }

std::optional<Currency> frmDebt::PaidTotalOf(const QString& type, long debtID, const QString& asOfDate)
{
    const bool to = type.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0;
    if (!to && type.compare(QLatin1String("BY"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // No committee, deletion or type test: every current payment linked to the debt.
    return SumOf(QStringLiteral("select sum(amount) from %1 where debt_link = ? and date_effective < ? "
                                "and (date_expire is null or date_expire > ?)")
                     .arg(to ? QStringLiteral("receipts") : QStringLiteral("expenditures")),
                 {Value(debtID), Value(DayAfter(asOfDate)), Value(Day(asOfDate))});
}

bool frmDebt::GetAndDisplayIncurredDebtAmount(const QString& asOfDate)
{
    try {
        ShowTotal(amount(2), IncurredTotal(asOfDate), mStoredIncurred);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving incurred debts total amount."),
                             QStringLiteral("frmDebt.GetAndDisplayIncurredDebtAmount"));
        return false;
    }
}

bool frmDebt::GetAndDisplayPaidDebtAmount(const QString& asOfDate)
{
    try {
        const std::optional<Currency> total = PaidTotal(asOfDate);
        if (!total)
            return false;
        ShowTotal(amount(1), *total, mStoredPaid);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving paid debts total amount."),
                             QStringLiteral("frmDebt.GetAndDisplayPaidDebtAmount"));
        return false;
    }
}

void frmDebt::CalculateEndBalance()
{
    try {
        amount(3)->setText(MoneyText(BoxAmount(amount(0)) - BoxAmount(amount(1)) + BoxAmount(amount(2))));
    } catch (...) {
        // Beyond the books' range: no remaining balance is shown rather than a wrong one.
        amount(3)->clear();
        modGlobal::ShowError(QStringLiteral("Error calculating the remaining balance."), QStringLiteral("frmDebt.CalculateEndBalance"));
    }
}

void frmDebt::RefreshSummary(const QString& asOfDate) { GetAndDisplaySummaryInfo(asOfDate); }

bool frmDebt::GetAndDisplaySummaryInfo(const QString& /*asOfDate*/)
{
    try {
        ui->txtTotal->setPlainText(QStringLiteral("Num Paid Items: %1\nNum Incurred Items: %2\n")
                                       .arg(mPaymentCount)
                                       .arg(mIncurredCount));
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving summary data."), QStringLiteral("frmDebt.GetAndDisplaySummaryInfo"));
        return false;
    }
}

void frmDebt::ClearFields(bool keepName) { ClearDebtFields(keepName); }

void frmDebt::ClearDebtFields(bool keepName)
{
    const QString today = Today();
    if (keepName) {
        GetAndDisplayNameInfo(NameID(), today);
        GetAndDisplaySummaryInfo(today);
    } else {
        setNameID(-1);
        ui->lblName->clear();
        ui->txtTotal->clear();
        if (mDebtType.isEmpty())
            mDebtType = QStringLiteral("BY");
        ShowListCode(ui->cboType, mcaDebtType, mDebtType);
    }
    for (QLineEdit* box : mAmounts)
        box->clear();
    ui->txtStartDate->clear();
    ui->txtDescription->clear();
    modGlobal::Comment().setComment(QString());
    SetNameButtonCaptions(!keepName);
}

// ---- the name ----

QString frmDebt::Noun() const { return IsType("TO") ? QStringLiteral("Debtor") : QStringLiteral("Creditor"); }

bool frmDebt::GetAndDisplayNameInfo(long nameID, const QString& asOfDate)
{
    SetNameButtonCaptions(nameID < 1);
    return mName->Show(nameID, asOfDate);
}

void frmDebt::SetNameButtonCaptions(bool isNew)
{
    const QString noun = Noun();
    SetNameCaptions(mName, noun);
    // A creditor is proposed as an organisation, a debtor as a person.
    mName->setNameType(IsType("BY") ? QStringLiteral("ORG") : QStringLiteral("IND"));
    mName->CaptionButtons(isNew);
}

// ---- the type ----

void frmDebt::SetSelectedDebtType()
{
    mDebtType = LookupQuery::ChosenCode(ui->cboType, mcaDebtType);
    SetNameButtonCaptions(NameID() < 1);
}

// ---- marks and buttons ----

void frmDebt::MarkRequiredFields()
{
    // Only a debt that can be saved is marked.
    if (IsViewOnly())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblDebt_0, ui->cboType, ui->lblDebt_7, ui->txtStartDate,
                                                      ui->lblDebt_2, ui->txtDescription, ui->cmdNameChange,
                                                      ui->cmdNameFind})
        MarkRequired(true, w);
}

void frmDebt::SetButtonsByMode()
{
    EntryWindow::SetButtonsByMode();
    MarkRequiredFields();
}

// ---- child windows ----

void frmDebt::OpenOldDebtWindow()
{
    tw::windows().open(
        QStringLiteral("frmMiscEntry"),
        {{QStringLiteral("windowTitle"), QStringLiteral("Old Debt Amount")},
         {QStringLiteral("Description"), QStringLiteral("Provide the amount of debt the committee "
                                                        "has acquired from the source before the committee began "
                                                        "keeping track of their reports through this software.")},
         {QStringLiteral("EntryLabel"), QStringLiteral("Amount")},
         {QStringLiteral("EntryLength"), 0},
         {QStringLiteral("EntryRequired"), false},
         {QStringLiteral("EntryType"), 6},
         {QStringLiteral("EntryValue"), amount(0)->text()},
         {QStringLiteral("Mode"), int(Mode())}},
        this, {{QStringLiteral("FormComplete"), [this](const QVariantList& a) { mfrmEntry_FormComplete(a.value(0).toString()); }}});
}

void frmDebt::mfrmEntry_FormComplete(const QString& value)
{
    // Written with the next save.
    amount(0)->setText(FormatMoney(value));
    CalculateEndBalance();
}

void frmDebt::OpenIncurredItemsWindow()
{
    if (!tw::windows().has(kItemList))
        return;
    if (NameID() < 1) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("A ") + Noun() + QStringLiteral(" must be selected before incurred items can be added."));
        return;
    }
    mPaidListOpen = false;
    const long offered = NameID();
    const std::map<long, long> before = ItemNames();
    tw::windows().open(
        kItemList,
        {{QStringLiteral("Mode"), int(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit)},
         {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
         {QStringLiteral("LinkID"), qlonglong(DebtID())},
         {QStringLiteral("IsSelectable"), false},
         {QStringLiteral("ItemType"), qlonglong(ItemType::DebtItem)},
         {QStringLiteral("OtherID"), qlonglong(offered)}},   // proposed as the name of a new item
        this,
        {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
              mfrmItemList_FormComplete(long(a.value(0).toLongLong()), long(a.value(1).toLongLong()));
          }}});
    // However the list was closed: its writes are in the book.
    NoteItemsOnDebtName(before, offered);
    GetAndDisplaySummaryInfo(Today());
}

// ---- the items on the debt's name ----

std::map<long, long> frmDebt::ItemNames() const
{
    std::map<long, long> names;
    tw::db::RecordsetPtr rs = modGlobal::Query(
        QStringLiteral("SELECT unique_id, Name_ID FROM debts_incurred_items WHERE debt_id = ?"), {Value(DebtID())});
    for (; !rs->eof(); rs->moveNext())
        names[long(rs->field(0).toLong())] = long(rs->field(1).toLong());
    rs->close();
    return names;
}

void frmDebt::NoteItemsOnDebtName(const std::map<long, long>& before, long offered)
{
    for (const auto& [item, name] : ItemNames()) {
        const auto was = before.find(item);
        if (was != before.end() && was->second == name)
            continue;   // not written by this list
        if (name == offered && offered > 0)
            mItemsOnDebtName[item] = offered;
        else
            mItemsOnDebtName.erase(item);
    }
}

void frmDebt::PutItemsOnName(long creditor)
{
    const long committee = CommitteeID();
    for (const auto& [item, taken] : mItemsOnDebtName) {
        if (taken == creditor)
            continue;
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("SELECT trans_date FROM debts_incurred_items WHERE unique_id = ? AND Name_ID = ?"),
            {Value(item), Value(taken)});
        if (rs->eof()) {
            rs->close();
            continue;   // gone, or given a name of its own since
        }
        const std::optional<QDateTime> day = rs->field(0).toDate();
        rs->close();
        modGlobal::Query(QStringLiteral("UPDATE debts_incurred_items SET Name_ID = ?, date_last_modified = ? WHERE unique_id = ?"),
                         {Value(creditor), Value(tw::clock().now()), Value(item)});
        if (day)
            RowEditor::RaiseUnless(modDBCalulate::UpdateAffectedReport(committee, *day, false),
                                   QStringLiteral("modDBCalculate.UpdateAffectedReport"),
                                   QStringLiteral("The reports could not be marked."));
    }
}

void frmDebt::KeepItemsOnStoredName()
{
    // A debt never stored takes its items with it; a saved one gave them its creditor.
    if (mItemsOnDebtName.empty() || !RowWritten() || Row().IsLookOnly())
        return;
    try {
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("SELECT Name_ID FROM debts WHERE unique_id = ?"), {Value(DebtID())});
        const long stored = rs->eof() ? 0 : long(rs->field(0).toLong());
        rs->close();
        if (stored < 1)
            return;
        PutItemsOnName(stored);
        tx.commit();
        mItemsOnDebtName.clear();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error saving debt information."), QStringLiteral("frmDebt.KeepItemsOnStoredName"));
    }
}

void frmDebt::OpenPaidItemsWindow()
{
    if (!tw::windows().has(kItemList))
        return;
    if (mDebtType.isEmpty()) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("A type must be selected first."));
        return;
    }
    // Payments are entered, and tied to the debt, in the receipt and expenditure windows: the list
    // only shows them.
    mPaidListOpen = true;
    try {
        tw::windows().open(
            kItemList,
            {{QStringLiteral("Mode"), int(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit)},
             {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
             {QStringLiteral("LinkID"), qlonglong(DebtID())},
             {QStringLiteral("IsSelectable"), false},
             {QStringLiteral("IsEditable"), false},
             {QStringLiteral("ItemType"), qlonglong(IsType("TO") ? ItemType::DebtPaymentTo : ItemType::DebtPaymentBy)}},
            this,
            {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                  mfrmItemList_FormComplete(long(a.value(0).toLongLong()), long(a.value(1).toLongLong()));
              }}});
    } catch (...) {
        mPaidListOpen = false;
        throw;
    }
    GetAndDisplaySummaryInfo(Today());
    mPaidListOpen = false;
}

void frmDebt::mfrmItemList_FormComplete(long /*selectedID*/, long rowCount)
{
    if (mPaidListOpen)
        return;   // the payments change no count or total
    // Only a changed total makes the debt stale: the row stores amounts, not counts, and the list
    // leaves out the deleted items the debt counts, so a count alone would rewrite an unchanged
    // debt on close and mark its reports.
    mIncurredCount = rowCount;
    GetAndDisplayIncurredDebtAmount(Today());
    CalculateEndBalance();
}

// ---- checks and save ----

bool frmDebt::ValidateDebtData()
{
    // Each failing check replaces the message of the one before it: the last one is shown.
    QString message;
    if (ui->cboType->currentIndex() < 0)
        message = QStringLiteral("A valid debt type must be selected.");
    if (NameID() < 1)
        message = QStringLiteral("A valid name must be entered or selected.");
    if (ui->txtStartDate->text().trimmed().isEmpty())
        message = QStringLiteral("A valid date that the debt began must be entered.");
    if (ui->txtDescription->toPlainText().trimmed().isEmpty())
        message = QStringLiteral("A valid description of the nature of the debt must be entered.");
    if (message.isEmpty())
        return true;
    tw::ui::messages().show(this, tw::ui::Icon::Information, tw::ui::Buttons::Ok,
                            QStringLiteral("Debt Information Validation"),
                            QStringLiteral("The debt screen is missing some required fields.\r\n") + message);
    return false;
}

bool frmDebt::SaveData() { return SaveDebtData(); }

bool frmDebt::SaveDebtData()
{
    if (!ValidateDebtData())
        return false;
    const QDateTime now = tw::clock().now();
    const long committee = CommitteeID();
    const QString note = modGlobal::Comment().Comment();
    const QString today = Today();
    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        const Value startBefore = rs.value(QStringLiteral("start_date"));   // as stored before this save
        RowEditor::Set(rs, "Committee_id", committee);
        RowEditor::Set(rs, "Name_ID", NameID());
        RowEditor::Set(rs, "type_code", TextOrNull(mDebtType));
        RowEditor::Set(rs, "start_date", DateOrNull(ui->txtStartDate->text()));
        RowEditor::Set(rs, "Description", TextOrNull(modControlFuns::StoredLines(ui->txtDescription).trimmed()));
        // The incurred and paid amounts are the books' at the save, shown as they are stored: the
        // items written under the debt count whether or not a list told the window of them.
        ShowTotal(amount(2), IncurredTotal(today), mStoredIncurred);
        if (const std::optional<Currency> paid = PaidTotal(today))
            ShowTotal(amount(1), *paid, mStoredPaid);
        // A remaining balance beyond the books' range fails the save rather than storing nothing owed.
        const Currency remaining = BoxAmount(amount(0)) - BoxAmount(amount(1)) + BoxAmount(amount(2));
        amount(3)->setText(MoneyText(remaining));
        RowEditor::Set(rs, "begin_balance", BoxAmount(amount(0)));
        RowEditor::Set(rs, "End_balance", remaining);
        RowEditor::Set(rs, "amount_paid", BoxAmount(amount(1)));
        RowEditor::Set(rs, "amount_incurred", BoxAmount(amount(2)));
        RowEditor::Set(rs, "Comment", TextOrNull(note));
        Row().StampSave(rs, now);
        rs.update();
        // The items that took the debt's name take the name saved.
        PutItemsOnName(NameID());
        return FlagAffectedReports(startBefore, rs.value(QStringLiteral("start_date")));
    });
    if (!saved)
        return false;
    mItemsOnDebtName.clear();
    setDebtID(Row().Key());
    // Advisory, once the debt is in the books: the state level's rule for every committee.
    ThresholdCheck::Run(ThresholdCheck::Form::Debt, committee);
    return true;
}

// ---- closing ----

void frmDebt::onUnload()
{
    KeepItemsOnStoredName();
    UpdateStaleTotalsOnClose();
    EntryWindow::onUnload();
}

void frmDebt::UpdateStaleTotalsOnClose()
{
    // Closing without a save stores nothing typed here (type, name, start date, description, old
    // debt, note): only the totals the close exists for, worked out from the book as it stands,
    // with the row's own begin balance. A debt only looked at writes nothing, nor does a close that
    // the desktop or the system forces.
    if (!mStale || NewRow() || Saved() || IsViewOnly() || SessionEnd::IsEnding() || !RowWritten() || Row().IsLookOnly())
        return;
    try {
        // The recompute every payment and item write runs: the totals of the book, the balance
        // from the stored begin balance, the reports holding the debt marked; a debt that already
        // holds those figures is not written again.
        modDBCalulate::DebtFromBook book;
        book.paid = modDBCalulate::DebtPaid::OfItsType;
        book.incurred = true;
        book.unchangedLeft = true;
        RowEditor::RaiseUnless(modDBCalulate::RecomputeDebt(DebtID(), Today(), book)
                                   != modDBCalulate::DebtRecompute::Failed,
                               QStringLiteral("modDBCalculate.RecomputeDebt"),
                               QStringLiteral("The debt's totals could not be brought up to date."));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error saving debt information."),
                             QStringLiteral("frmDebt.UpdateStaleTotalsOnClose"));
    }
}

void frmDebt::ReleaseObjects() { ReleaseWindowObjects(); }

void frmDebt::ReleaseWindowObjects()
{
    // The child windows are released after each use; the row is closed by the frame.
    mcaDebtType.Clear();
    mPaidListOpen = false;
}
