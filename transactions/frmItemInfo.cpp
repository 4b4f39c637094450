/*
 * Shows and edits one item of a transaction, of whichever of eight kinds setItemType names before
 * the window loads. Loading fills the lookups, opens the row through a RowEditor, copies it into
 * the boxes and shows the panel of the kind. OK tidies the focused box, validates what is visible,
 * writes the row and its effects on the parent in one save, and hands the key back by signal. A
 * candidate outside an entity committee has no row, so its texts travel by members and signal
 * instead. The chosen codes live in members that the combo handlers keep up to date.
 */
#include "frmItemInfo.h"

#include "AppError.h"
#include "Clock.h"
#include "Currency.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "ItemWrites.h"
#include "ItemType.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "RowEditor.h"
#include "SetupNamePanel.h"
#include "clsCodeArray.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmItemInfo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>

using DialogSupport::CloseRs;
using DialogSupport::TextOrNull;
using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using modControlFuns::MarkRequired;
using tw::Currency;
using tw::Value;
using tw::db::RecordsetPtr;

namespace {

// Taking the address this way works only while RowEditor::Set is a single static function; an
// overload would leave auto with nothing to deduce.
constexpr auto Set = &RowEditor::Set;

// Purpose codes are required of debt items dated from this day on.
const QDate kPurposeCodesFrom(2011, 2, 1);
// What a share can hold: the digits of a double.
constexpr int kShareLength = 15;


// The day a date text names (midnight), or nothing when it names none.
std::optional<QDateTime> DayOf(const QString& text)
{
    const auto d = modControlFuns::DateOfText(text);
    return d ? std::optional<QDateTime>(tw::datetext::make(*d)) : std::nullopt;
}

// The values of "in force on the day": effective before the next day, not expired by the day.
std::vector<Value> InForceOn(const QString& asOfDate)
{
    const auto day = DayOf(asOfDate);
    if (!day)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    // The order matches the conditions "effective < ?" and "expire > ?" in the queries here. For
    // June 10 the values are midnight of June 11 and midnight of June 10, so a row that takes
    // effect during June 10 is already in force.
    return {Value(day->addDays(1)), Value(*day)};
}

Value DateOrNull(const QString& text)
{
    // An empty box is stored as null, while a text that names no day raises, so a mistyped date
    // stops the save and is not stored as a missing one.
    if (text.isEmpty())
        return {};
    const auto day = DayOf(text);
    if (!day)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return Value(*day);
}

// The money a field shows ("$1,234.50", "$-5.00"), or null for an empty one.
Value MoneyOrNull(const QString& text)
{
    if (text.isEmpty())
        return {};
    const auto amount = Currency::parse(text);
    if (!amount)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return Value(*amount);
}

QString MoneyText(const Value& v) { return FormatMoney(v.text()); }
QString DateText(const Value& v) { return FormatDateText(v.text()); }

}

frmItemInfo::frmItemInfo(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmItemInfo>()), mItemLookup(std::make_unique<clsCodeArray>()),
      mOfficeSought(std::make_unique<clsCodeArray>()), mNoun(ItemType::DetailNoun(0, QString()))
{
    ui->setupUi(this);
    SetDefaultAndCancel(ui->cmdOk, ui->cmdCancel);
    const QList<QWidget*> panels{ui->grpDebtItem,      ui->grpEndorsement,   ui->grpGnSItem,
                                 ui->grpCandidateEntity, ui->grpGnSPurchase, ui->grpPublicFinance,
                                 ui->grpCandInfo,      ui->grpExemptSaleItem, ui->grpExemptSaleItemReport};
    // All the panels start hidden and SetupScreenByItemType shows the one of the kind.
    // ValidateItemData goes by the same visibility, so a panel left showing would have its empty
    // boxes reported as missing.
    for (QWidget* p : panels)
        p->hide();
    // These boxes appear only when an office, a committee type or a purpose code asks for them.
    // While hidden they are not validated.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblEntityOfficeName, ui->txtEntityOfficeName,
                                                      ui->lblEntityCountyDistrict, ui->txtEntityCountyDistrict,
                                                      ui->lblEntityDeclaration, ui->cboEntityDeclaration, ui->lblItem_4,
                                                      ui->txtDescription_0})
        w->hide();
    // Column 1 holds the bare code that ticking and saving go by; the user sees only column 0, the
    // code with its description.
    ui->lvwPurposeCode->setColumnHidden(1, true);
    ui->lvwPurposeCode->header()->setStretchLastSection(false);
    ui->lvwPurposeCode->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    using K = FieldFilter::Kind;
    AttachField(ui->txtDate, K::Date);
    AttachField(ui->txtDescription_0, K::Text);
    AttachField(ui->txtShareOrAmount, K::Percent)->setLengthCaps(kShareLength, kShareLength);
    AttachField(ui->txtDescription_1, K::Text);
    AttachField(ui->txtCount, K::Digits);
    AttachField(ui->txtSeat, K::Text);
    AttachField(ui->txtElectionYear, K::Digits)->setLengthCaps(4, 4);
    AttachField(ui->txtCandName, K::Plain);
    AttachField(ui->txtCandOffice, K::Plain);
    AttachField(ui->txtEntityOfficeName, K::Text);
    AttachField(ui->txtEntityCountyDistrict, K::Text);
    AttachField(ui->txtESItemDesc, K::Text);
    AttachField(ui->txtESQuantity, K::Digits);
    AttachField(ui->txtESCountReport, K::Digits);
    for (QLineEdit* box : {ui->txtIntentDate, ui->txtCertifiedDate, ui->txtOppCertDate})
        AttachField(box, K::Date);
    for (QLineEdit* box : {ui->txtAmount_0, ui->txtAmount_1, ui->txtESFairMarketValue, ui->txtESPartyPrice,
                           ui->txtESAnticipatedIncome})
        AttachField(box, K::Money);
    // A candidate's amount is formatted when left, but typed over as it stands.
    FieldFilter* entityAmount = AttachField(ui->txtEntityAmount, K::Money);
    entityAmount->setEntryRule(false);
    entityAmount->setLengthCaps(0, 0);

    ModeControls mc;
    mc.inputs = panels;
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    mc.restoreInOtherModes = false;
    SetModeControls(mc);

    connect(FieldFilter::of(ui->txtDate), &FieldFilter::left, this, [this] { SetPurposeCodeRequired(); });
    connect(FieldFilter::of(ui->txtCount), &FieldFilter::left, this, [this] { RecalculatePurchase(); });
    // currentIndexChanged also fires when code changes the index, not only when the user does.
    // Filling a combo can therefore look like a choice, which is why GetAndPopulateGnSItems blocks
    // the signals while it works.
    connect(ui->cboGnSItem, &QComboBox::currentIndexChanged, this, [this] { GnSItemChosen(); });
    connect(ui->cboOffice, &QComboBox::currentIndexChanged, this, [this] { SetOffice(); });
    connect(ui->cboEntityOfficeSought, &QComboBox::currentIndexChanged, this, [this] { SetOfficeSought(); });
    connect(ui->cboDeclaration, &QComboBox::currentIndexChanged, this, [this] { DeclarationChosen(ui->cboDeclaration); });
    connect(ui->cboEntityDeclaration, &QComboBox::currentIndexChanged, this,
            [this] { DeclarationChosen(ui->cboEntityDeclaration); });
    // Switching the option toggles both buttons, one off and one on. Acting only on the one
    // switched on sets the label and the input rule once.
    for (QRadioButton* opt : {ui->optEndorsement_0, ui->optEndorsement_1})
        connect(opt, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetShareOrAmountLabel();
        });
    connect(ui->lvwPurposeCode, &QTreeWidget::itemChanged, this, [this] { lvwPurposeCode_ItemCheck(); });
    // A refused save returns false and leaves the window open with what was typed. An exception
    // must not escape into Qt's event loop, so anything raised while saving ends here in the error
    // box, and the window stays open too.
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
        try {
            if (SaveItemData())
                CompleteAndUnload();
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Unable to save ") + mNoun + QStringLiteral(" information."),
                                 QStringLiteral("frmItemInfo.SaveItemData"));
        }
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

// Defined here, where the generated Ui::frmItemInfo is a complete type, as a unique_ptr needs in
// order to delete it.
frmItemInfo::~frmItemInfo() = default;

void frmItemInfo::setItemType(long code)
{
    // The noun goes into the captions and messages that onLoad and GetItemData build, so the kind
    // has to be set before the window loads. Without a committee the noun is looked up with an
    // empty committee type.
    mItemType = code;
    const QString type = modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->CommTypeCode() : QString();
    mNoun = ItemType::DetailNoun(code, type);
}

// Once the name panel exists, its ID counts and mNameID is only the starting value, so the other
// methods ask here and do not read the member. The setter below writes both, which keeps them
// together when the name is set from code.
long frmItemInfo::NameID() const { return mPanel ? mPanel->NameID() : mNameID; }

void frmItemInfo::setNameID(long id)
{
    mNameID = id;
    if (mPanel)
        mPanel->setNameID(id);
}

bool frmItemInfo::IsEntityCommittee() const
{
    // Without a committee loaded the answer is false, so a candidate is then handled as the kind
    // that has no row.
    return modGlobal::gCommitteeInfo && ItemType::IsEntityCommittee(modGlobal::gCommitteeInfo->CommTypeCode());
}

// For such a candidate GetItemData opens nothing, SaveItemData only copies the boxes into members,
// and emitFormComplete sends those texts to the window that opened this one. The three must agree,
// so they all ask here.
bool frmItemInfo::HasNoRowOfItsOwn() const { return mItemType == ItemType::Candidate && !IsEntityCommittee(); }

QString frmItemInfo::CapitalNoun() const { return mNoun.isEmpty() ? mNoun : mNoun.left(1).toUpper() + mNoun.mid(1); }

QWidget* frmItemInfo::PanelOfKind() const
{
    // Only a candidate has two panels, picked by the type of committee. An unknown kind gets a
    // null pointer, and SetupScreenByItemType then shows no panel.
    switch (mItemType) {
    case ItemType::DebtItem: return ui->grpDebtItem;
    case ItemType::Endorser: return ui->grpEndorsement;
    case ItemType::GnSItem: return ui->grpGnSItem;
    case ItemType::GnSPurchase: return ui->grpGnSPurchase;
    case ItemType::PublicFinance: return ui->grpPublicFinance;
    case ItemType::Candidate: return IsEntityCommittee() ? ui->grpCandidateEntity : ui->grpCandInfo;
    case ItemType::ExemptSaleItem: return ui->grpExemptSaleItem;
    case ItemType::ExemptSaleResult: return ui->grpExemptSaleItemReport;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- load

void frmItemInfo::onLoad()
{
    // Taken once, so the lookups given it are all read for the same day even when midnight passes
    // during the load.
    const QString today = modControlFuns::Today();
    // The name panel takes this kind's words, name type and committee.
    if (!mPanel) {
        // The panel is made at load and not in the constructor, because its words and name type
        // depend on the kind, which is set in between. A debt item looks for organisations (ORG),
        // the other kinds for persons (IND).
        const QString noun = CapitalNoun();
        mPanel = new SetupNamePanel(this, {ui->lblEntityName, ui->cmdEntityEdit, ui->cmdEntityFind,
                                           QStringLiteral("Add ") + noun + QStringLiteral(" ..."),
                                           QStringLiteral("Edit ") + noun + QStringLiteral(" ..."),
                                           mItemType == ItemType::DebtItem ? QStringLiteral("ORG") : QStringLiteral("IND"),
                                           QStringLiteral("Error retrieving ") + mNoun + QStringLiteral(" name information."),
                                           QStringLiteral("frmItemInfo.GetAndDisplayEntityNameInfo")});
        mPanel->setNameID(mNameID);
        mPanel->setOrgID(modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->ID() : 0);
    }
    // The lookups come before the row: DisplayItemData finds a stored code in lists already
    // filled, and it compares the stored purpose codes with mRemarksCodes, which
    // GetAndPopulatePurposeType collects.
    GetAndPopulateGnSItems(today);
    GetAndPopulateOffices(today);
    GetAndPopulateOfficeSought(today);
    GetAndPopulateDeclaration(today);
    GetAndPopulatePurposeType();
    if (!GetItemData()) {
        // A kind with a row of its own shows and stores nothing of a row that could not be read.
        const ItemType::Kind* kind = ItemType::Of(mItemType);
        if (kind && !kind->detailTable.isEmpty() && !HasNoRowOfItsOwn()) {
            CancelAndUnload();
            return;
        }
    }
    DisplayItemData();
    SetupScreenByItemType();
    // SetRequiredFields marks the purpose list and sets mPurposeMarked, so it runs before
    // SetPurposeCodeRequired, which then only has to take the mark away from an item dated too
    // early to need a code.
    if (!IsViewOnly())
        SetRequiredFields();
    SetViewOnlyControls();
    SetPurposeCodeRequired();
}

bool frmItemInfo::GetItemData()
{
    // True without a row: there is nothing to read, and onLoad goes on to show the texts held in
    // the members.
    if (HasNoRowOfItsOwn())
        return true;
    const ItemType::Kind* kind = ItemType::Of(mItemType);
    if (!kind || kind->detailTable.isEmpty())
        return false;
    // One test of a new item for reading and saving: no key, or opened to add.
    const bool isNew = mItemID < 1 || Mode() == WindowMode::Add;
    const bool result = mItemType == ItemType::ExemptSaleResult;
    // A fresh editor for each load, holding the error texts of this kind for both reading and
    // saving, so the boxes name the item as the user knows it.
    mRow = std::make_unique<RowEditor>(
        kind->detailTable,
        RowEditor::Messages{QStringLiteral("Error retrieving ") + mNoun + QStringLiteral(" data."),
                            QStringLiteral("frmItemInfo.GetItemData"),
                            QStringLiteral("Unable to save ") + mNoun + QStringLiteral(" information."),
                            QStringLiteral("frmItemInfo.SaveItemData")},
        RowEditor::ReportFlag::FailsTheSave,
        // A report's result row has no group key of its own.
        result ? QString() : QStringLiteral("Group_id"));
    if (!mRow->OpenOrShow(isNew, mItemID, IsViewOnly()))
        return false;
    try {
        if (!isNew) {
            // Only these three kinds store a Name_ID, as WriteItemColumns shows. For the others
            // the column is not asked for and the name is set to 0.
            const bool named = mItemType == ItemType::DebtItem || mItemType == ItemType::Endorser
                               || mItemType == ItemType::Candidate;
            setNameID(named ? long(mRow->Row()->field(QStringLiteral("Name_ID")).toLong()) : 0);
            // A report's result row carries no dates of its own, so it is not tested for having
            // ended.
            if (result)
                return true;
            // A row that has ended may be looked at but not changed. The mode is switched here,
            // before onLoad calls SetViewOnlyControls, so that the controls follow it.
            if (mRow->Ended()) {
                setMode(WindowMode::ViewOnly);
                mRow->SetLookOnly();
            }
        }
        SetShareOrAmountLength();
        return true;
    } catch (...) {
        modGlobal::ShowError(mRow->Texts().readError, mRow->Texts().readProcedure);
        mRow->Close();
        return false;
    }
}

// ---------------------------------------------------------------- lookups

bool frmItemInfo::GetAndPopulateGnSItems(const QString& asOfDate)
{
    // mOtherID is the event whose items can be bought. Without one there is nothing to offer, and
    // that is no error.
    if (mOtherID < 1)
        return false;
    RecordsetPtr rs;
    try {
        // Committee, event, next day, day: the same order as the question marks in the query
        // below.
        std::vector<Value> values{Value(mCommitteeID), Value(mOtherID)};
        for (Value& v : InForceOn(asOfDate))
            values.push_back(std::move(v));
        // Items that cannot be read say so in the box, never an event without items.
        rs = modGlobal::Query(QStringLiteral("select unique_id, description, amount from gns_items "
                                             "where committee_id = ? and gns_id = ? and date_deleted is null "
                                             "and date_effective < ? and (date_expire is null or date_expire > ?) "
                                             "order by description"),
                              values);
        // Qt makes the first entry added to an empty combo the current one. Unblocked, that would
        // run GnSItemChosen and replace mGnSItemID with an item nobody picked.
        QSignalBlocker block(ui->cboGnSItem);
        ui->cboGnSItem->clear();
        mItemLookup->Clear();
        for (; !rs->eof(); rs->moveNext()) {
            const QString description = rs->text(QStringLiteral("description"));
            const QString price = rs->text(QStringLiteral("amount"));
            // The price is kept beside the code as the entry's extra text, and the entry's
            // position in the list becomes the combo's item data. CalculateGnSPurchaseAmount goes
            // back from the chosen entry to its price that way, with no second query.
            const long i = mItemLookup->Add(rs->text(QStringLiteral("unique_id")), price, description);
            ui->cboGnSItem->addItem(description + QStringLiteral(" [") + FormatMoney(price)
                                        + QStringLiteral(" each]"),
                                    qlonglong(i));
        }
        // Undoes Qt's choice of the first entry, so the box starts empty and the user has to pick
        // an item.
        ui->cboGnSItem->setCurrentIndex(-1);
        CloseRs(rs);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services item list."),
                             QStringLiteral("frmItemInfo.GetAndPopulateGnSItems"));
        CloseRs(rs);
        return false;
    }
}

namespace {

// One lookup table's rows in force on the day into a combo and its list. A read that fails raises
// into the caller's box, as everything else that goes wrong: empty, the list would offer nothing.
void FillLookup(QComboBox* combo, clsCodeArray& list, const QString& table, const QString& order,
                const QString& asOfDate)
{
    // Table and order are the window's own words.
    RecordsetPtr rs = modGlobal::Query(QStringLiteral("select 1 as LoadSection, code as Code, \"desc\" as \"Desc\" from %1 "
                                                      "where effective_date < ? and (expire_date is null or expire_date > ?) "
                                                      "order by %2")
                                           .arg(table, order),
                                       InForceOn(asOfDate));
    // The query gives each row LoadSection 1, the number this one section is added under. The
    // column name "desc" is quoted because DESC is a keyword in SQL.
    LookupQuery q;
    q.Add(1, table, combo, &list);
    q.Fill(*rs);
    CloseRs(rs);
}

}

bool frmItemInfo::GetAndPopulateOffices(const QString& asOfDate)
{
    // The offices go into mItemLookup, which holds declarations or event items for other kinds, so
    // they are loaded only where this combo is used.
    if (mItemType != ItemType::PublicFinance)
        return false;
    try {
        FillLookup(ui->cboOffice, *mItemLookup, QStringLiteral("lk_office"), QStringLiteral("\"desc\""), asOfDate);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving office list."), QStringLiteral("frmItemInfo.GetAndPopulateOffices"));
        return false;
    }
}

bool frmItemInfo::GetAndPopulateOfficeSought(const QString& asOfDate)
{
    if (mItemType != ItemType::Candidate && IsEntityCommittee())
        return false;
    try {
        // A list of its own, because a candidate of an entity committee needs the offices sought
        // and the declarations at the same time, and the declarations take mItemLookup.
        FillLookup(ui->cboEntityOfficeSought, *mOfficeSought, QStringLiteral("lk_office_sought"), QStringLiteral("sequence"),
                   asOfDate);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving office list."),
                             QStringLiteral("frmItemInfo.GetAndPopulateOfficeSought"));
        return false;
    }
}

bool frmItemInfo::GetAndPopulateDeclaration(const QString& asOfDate)
{
    if (mItemType != ItemType::Candidate)
        return false;
    try {
        // The two candidate panels each have their own declaration combo. Only the one of the
        // panel in use is filled, so a single list behind both is enough.
        QComboBox* combo = IsEntityCommittee() ? ui->cboEntityDeclaration : ui->cboDeclaration;
        FillLookup(combo, *mItemLookup, QStringLiteral("lk_declaration_type"), QStringLiteral("sequence"), asOfDate);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving declaration list."),
                             QStringLiteral("frmItemInfo.GetAndPopulateDeclaration"));
        return false;
    }
}

// Rebuilds the checkable list of purpose codes, notes in mRemarksCodes the codes that need
// remarks, and ticks again whatever mPurposeCodes holds. It runs at load, before the row is read,
// and again when SetPurposeCodeRequired finds that a code has become required.
void frmItemInfo::GetAndPopulatePurposeType()
{
    RecordsetPtr rs;
    try {
        rs = modGlobal::Query(QStringLiteral("select 4 as LoadSection, Code, Code || ' - ' || \"Desc\" as \"Desc\", "
                                             "Sequence, Needs_Desc from lk_purpose_type "
                                             "where effective_date < ? and (expire_date is null or expire_date > ?) "
                                             "and Code in ('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'O') "
                                             "order by 1, 4, 3"),
                              InForceOn(modControlFuns::Today()), modGlobal::QueryFlag::SecondConnection);
        QTreeWidget* lv = ui->lvwPurposeCode;
        {
            // Adding rows and setting their check boxes raises itemChanged, which would run
            // lvwPurposeCode_ItemCheck on a half-built list.
            QSignalBlocker block(lv);
            lv->clear();
            lv->setColumnCount(2);
            lv->setHeaderLabels({QStringLiteral("Desc"), QStringLiteral("Code")});
            lv->setColumnHidden(1, true);
            for (; !rs->eof(); rs->moveNext()) {
                const Value desc = rs->field(QStringLiteral("Desc")).value();
                // In SQL a text joined to null is null, so a code stored without a description
                // arrives here as null and gets no line.
                if (desc.isNull())
                    continue;
                const QString code = rs->text(QStringLiteral("Code"));
                auto* row = new QTreeWidgetItem(lv, {desc.text(), code});
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(0, Qt::Unchecked);
                if (rs->field(QStringLiteral("Needs_Desc")).toBool())
                    mRemarksCodes += code;
            }
        }
        TickPurposeCodes();
        CloseRs(rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."),
                             QStringLiteral("frmItemInfo.GetAndPopulatePurposeType"));
        CloseRs(rs);
    }
}

void frmItemInfo::TickPurposeCodes()
{
    QTreeWidget* lv = ui->lvwPurposeCode;
    // Each character of mPurposeCodes is one code: "ACO" ticks A, C and O, and a letter not in the
    // list is passed over. Ticks are added and none removed. With the signals blocked the remarks
    // box does not follow by itself, so DisplayItemData and SetPurposeCodeRequired show it
    // themselves.
    QSignalBlocker block(lv);
    for (QChar code : mPurposeCodes)
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(1) == QString(code))
                lv->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void frmItemInfo::lvwPurposeCode_ItemCheck()
{
    // The remarks are hidden first and shown again when at least one ticked code needs them, so
    // unticking the last such code hides them. Their text stays in the box, but WriteItemColumns
    // stores remarks only while they are visible.
    ui->lblItem_4->hide();
    ui->txtDescription_0->hide();
    QTreeWidget* lv = ui->lvwPurposeCode;
    for (QChar code : mRemarksCodes)
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(1) == QString(code) && lv->topLevelItem(i)->checkState(0) == Qt::Checked) {
                ui->lblItem_4->show();
                ui->txtDescription_0->show();
            }
}

// ---------------------------------------------------------------- the name

bool frmItemInfo::GetAndDisplayEntityNameInfo(long nameID, const QString& asOfDate)
{
    // Needs the panel that onLoad creates. An ID below 1 means no name yet, and the edit button
    // then offers to add one.
    SetEntityButtonCaptions(nameID < 1);
    return mPanel->Show(nameID, asOfDate);
}

void frmItemInfo::SetEntityButtonCaptions(bool noName)
{
    const QString noun = CapitalNoun();
    ui->cmdEntityEdit->setText((noName ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + noun + QStringLiteral(" ..."));
    ui->cmdEntityFind->setText(QStringLiteral("Find ") + noun + QStringLiteral(" ..."));
}

// ---------------------------------------------------------------- the kind's panel

void frmItemInfo::DisplayItemData()
{
    GetAndDisplayEntityNameInfo(NameID(), modControlFuns::Today());
    tw::db::Recordset* rs = mRow && mRow->IsOpen() ? mRow->Row() : nullptr;
    // A new row holds nothing yet; one opened only to be looked at has no row at all.
    const bool fresh = !rs || rs->eof() || mRow->IsNew();
    // For a new or missing row each column reads as an empty value, so the cases below clear the
    // boxes with the same code that fills them from a stored row.
    auto col = [rs, fresh](const char* name) { return fresh ? Value() : rs->field(QString::fromUtf8(name)).value(); };
    switch (mItemType) {
    case ItemType::DebtItem:
        ui->txtDate->setText(DateText(col("trans_date")));
        ui->txtAmount_0->setText(MoneyText(col("Amount")));
        ui->txtDescription_0->setPlainText(col("Description").text());
        // The codes are kept in the member as well as ticked, because a rebuild of the list takes
        // its ticks from there.
        mPurposeCodes = col("purpose_type_codes").text();
        TickPurposeCodes();
        // The remarks that a stored code asks for are shown with it.
        for (QChar code : mPurposeCodes)
            if (mRemarksCodes.contains(code)) {
                ui->lblItem_4->show();
                ui->txtDescription_0->show();
                break;
            }
        break;
    case ItemType::Endorser:
        if (col("is_amount").toBool()) {
            ui->txtShareOrAmount->setText(MoneyText(col("Amount")));
            ui->optEndorsement_1->setChecked(true);
        } else {
            ui->txtShareOrAmount->setText(col("Share").text());
            ui->optEndorsement_0->setChecked(true);
        }
        // Called outright because toggled fires only on a change: if the right option was already
        // checked, the handler does not run and the label and input rule would not be set.
        SetShareOrAmountLabel();
        break;
    case ItemType::GnSItem:
        ui->txtAmount_1->setText(MoneyText(col("Amount")));
        ui->txtDescription_1->setPlainText(col("Description").text());
        break;
    case ItemType::GnSPurchase:
        if (fresh) {
            mGnSItemID = 0;
            ui->cboGnSItem->setCurrentIndex(-1);
            ui->txtAmount_2->clear();
            ui->txtCount->clear();
            break;
        }
        mGnSItemID = long(col("gns_item_id").toLong());
        // The item is chosen while the count box of a newly loaded window is still empty, so a
        // recalculation set off by the choice returns at once. The amount shown next is the stored
        // one, even where the item's price has changed since.
        LookupQuery::ShowCode(ui->cboGnSItem, *mItemLookup, QString::number(mGnSItemID));
        ui->txtAmount_2->setText(MoneyText(col("Amount")));
        ui->txtCount->setText(col("Count").text());
        break;
    case ItemType::PublicFinance:
        mOfficeCode = col("office_code").text();
        if (!fresh)
            LookupQuery::ShowCode(ui->cboOffice, *mItemLookup, mOfficeCode);
        ui->txtSeat->setText(col("Seat_name").text());
        ui->txtElectionYear->setText(col("election_year").text());
        ui->txtIntentDate->setText(DateText(col("intent_date")));
        ui->txtCertifiedDate->setText(DateText(col("certified_date")));
        ui->txtOppCertDate->setText(DateText(col("opp_cert_date")));
        break;
    case ItemType::Candidate:
        if (IsEntityCommittee()) {
            // Both codes are read before either combo is touched, because choosing an entry runs
            // handlers that write these same members.
            mOfficeCode = col("office_sought_code").text();
            mDeclareCode = col("declare_code").text();
            LookupQuery::ShowCode(ui->cboEntityOfficeSought, *mOfficeSought, mOfficeCode);
            ui->txtEntityOfficeName->setText(col("office_name").text());
            ui->txtEntityCountyDistrict->setText(col("county_district_name").text());
            ui->txtEntityAmount->setText(MoneyText(col("Amount")));
            LookupQuery::ShowCode(ui->cboEntityDeclaration, *mItemLookup, mDeclareCode);
        } else {
            // There is no row to read here: the name, the office and the declaration code are
            // whatever the members hold when the window loads.
            ui->txtCandName->setText(mCandidateName);
            ui->txtCandOffice->setText(mCandidateOffice);
            LookupQuery::ShowCode(ui->cboDeclaration, *mItemLookup, mDeclareCode);
        }
        break;
    case ItemType::ExemptSaleItem:
        ui->txtESItemDesc->setText(col("item_desc").text());
        ui->txtESFairMarketValue->setText(MoneyText(col("fair_market_value")));
        ui->txtESPartyPrice->setText(MoneyText(col("party_price")));
        ui->txtESQuantity->setText(col("Quantity").text());
        ui->txtESAnticipatedIncome->setText(MoneyText(col("anticipated_income")));
        break;
    case ItemType::ExemptSaleResult:
        // The description is only shown; for a report's result WriteItemColumns stores the
        // quantity sold and nothing else.
        ui->txtESItemReport->setText(col("item_desc").text());
        ui->txtESCountReport->setText(col("quantity_sold").text());
        break;
    default: break;
    }
    SetEntityButtonCaptions(NameID() < 1);
}

void frmItemInfo::SetupScreenByItemType()
{
    const ItemType::Kind* kind = ItemType::Of(mItemType);
    if (kind && !kind->detailCaption.isEmpty())
        setWindowTitle(kind->detailCaption);
    // Showing the panel also turns on its checks, since ValidateItemData looks only at boxes that
    // are not hidden.
    if (QWidget* panel = PanelOfKind())
        panel->show();
    // Only the label differs: for a committee of type CNC at level M it reads "Participation
    // Date", yet the box is read from and stored in intent_date either way.
    if (mItemType == ItemType::PublicFinance)
        ui->lblIntentDate->setText(mCommType == u"CNC" && mCommLevel == u"M" ? QStringLiteral("Participation Date")
                                                                            : QStringLiteral("Intent Date"));
    // The declaration stays hidden, and so is not demanded, for committee types that have none.
    // IsEntityCommittee is false without a committee, so the pointer after it is not null when it
    // is used.
    if (mItemType == ItemType::Candidate && IsEntityCommittee()
        && ItemType::CandidateHasDeclaration(modGlobal::gCommitteeInfo->CommTypeCode())) {
        ui->lblEntityDeclaration->show();
        ui->cboEntityDeclaration->show();
    }
    // ValidateItemData takes the visibility of cmdEntityEdit as the sign that the kind has a name,
    // so hiding the block also drops the check for one.
    if ((kind && !kind->nameBlock) || HasNoRowOfItsOwn())
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblEntityName, ui->lblItem_0, ui->cmdEntityFind, ui->cmdEntityEdit})
            w->hide();
}

void frmItemInfo::SetViewOnlyControls()
{
    // View only means view only, whatever the kind: nothing to change and no OK.
    if (IsViewOnly())
        ApplyMode();
}

// One handler serves both declaration combos, as only one of them is filled for a given committee
// and both are backed by mItemLookup.
void frmItemInfo::DeclarationChosen(QComboBox* combo) { mDeclareCode = LookupQuery::ChosenCode(combo, *mItemLookup); }

void frmItemInfo::GnSItemChosen()
{
    const QString code = LookupQuery::ChosenCode(ui->cboGnSItem, *mItemLookup);
    // No entry chosen counts as item 0, which ValidateItemData refuses.
    mGnSItemID = code.isEmpty() ? 0 : code.toLong();
    RecalculatePurchase();
}

namespace {

// The flags of the office (or office sought) of that code in force today; `show` acts on its row.
// No row changes nothing; an error, a refused read among them, shows the office list's box under
// `procedure`.
void ReadOfficeFlags(const QString& table, const QString& columns, const QString& code, const QString& procedure,
                     const std::function<void(tw::db::Recordset&)>& show)
{
    RecordsetPtr rs;
    try {
        // The two days come first and the code last, as the question marks stand in the query
        // below. An unreadable day raises inside the try and ends in the same box as a failed
        // query.
        std::vector<Value> values = InForceOn(modControlFuns::Today());
        values.emplace_back(code);
        // Table and columns are the window's own words.
        rs = modGlobal::Query(QStringLiteral("select %1 from %2 where effective_date < ? "
                                             "and (expire_date is null or expire_date > ?) and code = ?")
                                  .arg(columns, table),
                              values);
        if (!rs->eof())
            show(*rs);
        CloseRs(rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving office list."), procedure);
        CloseRs(rs);
    }
}

}

void frmItemInfo::SetOffice()
{
    // The code is kept for validation and saving before the flags are read, so a failed read does
    // not lose the choice. The flag then decides whether a seat is asked for: a hidden seat box is
    // not validated.
    mOfficeCode = LookupQuery::ChosenCode(ui->cboOffice, *mItemLookup);
    ReadOfficeFlags(QStringLiteral("lk_office"), QStringLiteral("need_desc"), mOfficeCode,
                    QStringLiteral("frmItemInfo.SetOffice"), [this](tw::db::Recordset& rs) {
                        const bool seat = rs.field(QStringLiteral("need_desc")).toBool();
                        ui->lblSeat->setHidden(!seat);
                        ui->txtSeat->setHidden(!seat);
                    });
}

void frmItemInfo::SetOfficeSought()
{
    mOfficeCode = LookupQuery::ChosenCode(ui->cboEntityOfficeSought, *mOfficeSought);
    ReadOfficeFlags(QStringLiteral("lk_office_sought"), QStringLiteral("needs_desc, needs_county_district"), mOfficeCode,
                    QStringLiteral("frmItemInfo.SetOfficeSought"), [this](tw::db::Recordset& rs) {
                        // HS and SN ask for a district, CM for a county, OT for either; other
                        // codes leave the caption as it was. ValidateItemData builds its message
                        // from this caption in lower case, so a missing "District" is reported as
                        // "district".
                        if (mOfficeCode == u"HS" || mOfficeCode == u"SN")
                            ui->lblEntityCountyDistrict->setText(QStringLiteral("District"));
                        else if (mOfficeCode == u"CM")
                            ui->lblEntityCountyDistrict->setText(QStringLiteral("County"));
                        else if (mOfficeCode == u"OT")
                            ui->lblEntityCountyDistrict->setText(QStringLiteral("County/District"));
                        const bool district = rs.field(QStringLiteral("needs_county_district")).toBool();
                        // Showing or hiding these boxes also decides whether they must be filled,
                        // as validation passes over hidden ones.
                        ui->lblEntityCountyDistrict->setHidden(!district);
                        ui->txtEntityCountyDistrict->setHidden(!district);
                        const bool name = rs.field(QStringLiteral("needs_desc")).toBool();
                        ui->lblEntityOfficeName->setHidden(!name);
                        ui->txtEntityOfficeName->setHidden(!name);
                    });
}

// ---------------------------------------------------------------- field input

void frmItemInfo::SetRequiredFields()
{
    // The boxes of all the kinds are marked at once, without asking which kind is open, since only
    // the panel in use can be seen.
    auto mark = [](std::initializer_list<QWidget*> controls) {
        for (QWidget* w : controls)
            MarkRequired(true, w);
    };
    mark({ui->lblItem_9, ui->cboGnSItem, ui->lblItem_8, ui->txtCount, ui->lblItem_1, ui->txtShareOrAmount, ui->lblItem_6,
          ui->txtAmount_1, ui->lblItem_7, ui->txtDescription_1, ui->lblItem_3, ui->txtAmount_0, ui->lblItem_2, ui->txtDate,
          ui->lblPurposeCode});
    MarkPurposeList(true);
    mark({ui->lblItem_4, ui->txtDescription_0, ui->cmdEntityEdit, ui->cmdEntityFind, ui->lblOffice, ui->cboOffice,
          ui->lblSeat, ui->txtSeat, ui->lblElectionYear, ui->txtElectionYear, ui->lblCandName, ui->txtCandName,
          ui->lblCandOffice, ui->txtCandOffice, ui->lblDeclaration, ui->cboDeclaration, ui->lblESItemDesc,
          ui->txtESItemDesc, ui->lblESFairMarketValue, ui->txtESFairMarketValue, ui->lblESPartyPrice, ui->txtESPartyPrice,
          ui->lblESQuantity, ui->txtESQuantity, ui->lblESAnticipatedIncome, ui->txtESAnticipatedIncome,
          ui->lblESCountReport, ui->txtESCountReport, ui->lblEntityOfficeSought, ui->cboEntityOfficeSought,
          ui->lblEntityOfficeName, ui->txtEntityOfficeName, ui->lblEntityAmount, ui->txtEntityAmount,
          ui->lblEntityCountyDistrict, ui->txtEntityCountyDistrict, ui->lblEntityDeclaration, ui->cboEntityDeclaration});
}

void frmItemInfo::MarkPurposeList(bool required)
{
    // Remembers the state of the mark, so that SetPurposeCodeRequired can tell whether anything
    // has to change. The yellow or white background is the visible side of the same state.
    mPurposeMarked = required;
    QTreeWidget* lv = ui->lvwPurposeCode;
    QPalette p = lv->palette();
    p.setColor(QPalette::Base, required ? QColor(255, 255, 0) : QColor(255, 255, 255));
    lv->setPalette(p);
    lv->setProperty("twRequired", required);
}

void frmItemInfo::SetShareOrAmountLabel()
{
    // The first option means a share in per cent, the second an amount of money. ValidateItemData
    // and WriteItemColumns read the same button, so label, input rule and stored column agree.
    const bool share = ui->optEndorsement_0->isChecked();
    ui->lblItem_1->setText(share ? QStringLiteral("Share Percentage") : QStringLiteral("Amount"));
    // The keys and the leave rule follow the option; what the box holds stays.
    FieldFilter::of(ui->txtShareOrAmount)->setKind(share ? FieldFilter::Kind::Percent : FieldFilter::Kind::Money);
    SetShareOrAmountLength();
}

void frmItemInfo::SetShareOrAmountLength()
{
    // Other kinds keep the lengths the constructor gave this box. For an endorser the cap follows
    // the option, because a formatted amount is longer than what was typed and money therefore has
    // one length for typing and another for showing.
    if (mItemType != ItemType::Endorser)
        return;
    FieldFilter* f = FieldFilter::of(ui->txtShareOrAmount);
    if (ui->optEndorsement_0->isChecked())
        f->setLengthCaps(kShareLength, kShareLength);
    else
        f->setLengthCaps(FieldFilter::kMoneyTypingLength, FieldFilter::kMoneyShownLength);
}

void frmItemInfo::SetPurposeCodeRequired()
{
    // An item dated 01/31/2011 needs no purpose code, one dated 02/01/2011 does. An empty or
    // unreadable date counts as needing one here, so the mark goes away only for a day known to be
    // earlier.
    const auto day = DayOf(ui->txtDate->text());
    if (day && day->date() < kPurposeCodesFrom) {
        MarkRequired(false, ui->lblPurposeCode);
        MarkPurposeList(false);
        return;
    }
    // Already marked, so the list stands as it is. Going on would rebuild it each time the date
    // box is left.
    if (mPurposeMarked)
        return;
    MarkRequired(true, ui->lblPurposeCode);
    MarkPurposeList(true);
    GetAndPopulatePurposeType();
    // TickPurposeCodes works with the signals blocked, so the remarks that a ticked code needs
    // have to be shown here.
    for (QChar code : mPurposeCodes)
        if (mRemarksCodes.contains(code)) {
            ui->lblItem_4->show();
            ui->txtDescription_0->show();
            break;
        }
}

void frmItemInfo::CalculateGnSPurchaseAmount()
{
    if (ui->txtCount->text().isEmpty() || mGnSItemID < 1)
        return;
    const int entry = ui->cboGnSItem->currentIndex();
    // The price comes from the list behind the combo and not from the caption, where it has been
    // formatted for display.
    const QString priceText = entry < 0 ? QString() : mItemLookup->Extra(long(ui->cboGnSItem->itemData(entry).toLongLong()));
    // The price as the books hold it, to the ten-thousandth; an item without a price costs nothing.
    const Currency price = Currency::parse(priceText).value_or(Currency());
    bool ok = false;
    // The box takes digits only, but a long row of them can exceed what a qlonglong holds. The
    // conversion then fails and is raised as an overflow inside the try, so the amount is cleared
    // as for a product that is too large. A price of 2.50 and a count of 4 give $10.00.
    const qlonglong count = ui->txtCount->text().toLongLong(&ok);
    try {
        if (!ok)
            tw::raiseError(tw::err::Overflow, QStringLiteral("Tarnwick"), QStringLiteral("Overflow"));
        ui->txtAmount_2->setText(FormatMoney((price * count).toString()));
    } catch (...) {
        // A total beyond what the books hold is no total.
        ui->txtAmount_2->clear();
        throw;
    }
}

void frmItemInfo::RecalculatePurchase()
{
    try {
        CalculateGnSPurchaseAmount();
    } catch (...) {
        // The total stays empty; saving computes it again and refuses what the books cannot hold.
    }
}

void frmItemInfo::LeaveFocusedBox()
{
    // Enter presses OK without leaving the box: its leave rule runs first, as leaving it would.
    QWidget* box = focusWidget();
    FieldFilter* f = box ? FieldFilter::of(box) : nullptr;
    if (!f || f->box() != box)
        return;
    f->normalise();
    // These calls repeat what the handlers connected in the constructor do when the box is left. A
    // box given such a handler later needs its own branch here, or pressing Enter would save
    // without it.
    if (box == ui->txtDate)
        SetPurposeCodeRequired();
    else if (box == ui->txtCount)
        RecalculatePurchase();
}

// ---------------------------------------------------------------- OK

bool frmItemInfo::ValidateItemData()
{
    // isVisibleTo asks whether a box would show if the window did, so a box counts as hidden when
    // it or its panel was hidden, whatever the state of the window itself.
    auto shown = [this](const QWidget* w) { return w->isVisibleTo(this); };
    QString m;
    bool purposeRequired = false;
    if (shown(ui->txtDate) && !ui->txtDate->text().isEmpty()) {
        const auto day = DayOf(ui->txtDate->text());
        // A code is demanded only for a readable date from the limit on. An empty date is reported
        // as missing by the debt check below, without a second complaint about the code.
        purposeRequired = day && day->date() >= kPurposeCodesFrom;
    }
    // These two tell the cases apart: a debt item without a name leads to a question, the other
    // kinds that have a name block get a plain message.
    const bool debt = shown(ui->grpDebtItem), nameBlock = shown(ui->cmdEntityEdit);
    const QString nameMissing = QStringLiteral("A valid ") + mNoun + QStringLiteral(" must be entered or selected.");
    auto empty = [](const QLineEdit* box) { return box->text().isEmpty(); };

    if (shown(ui->grpGnSPurchase)) {
        if (mGnSItemID < 1)
            AddMessage(m, QStringLiteral("A valid goods and service item must be selected."));
        if (empty(ui->txtCount))
            AddMessage(m, QStringLiteral("A valid number of goods and services items must be entered."));
    }
    if (shown(ui->grpEndorsement) && empty(ui->txtShareOrAmount))
        AddMessage(m, MustBeEntered(ui->optEndorsement_0->isChecked() ? QStringLiteral("share percentage")
                                                                      : QStringLiteral("amount")));
    if (shown(ui->grpGnSItem)) {
        if (empty(ui->txtAmount_1))
            AddMessage(m, MustBeEntered(QStringLiteral("item amount")));
        if (ui->txtDescription_1->toPlainText().isEmpty())
            AddMessage(m, MustBeEntered(QStringLiteral("item description")));
    }
    if (debt) {
        if (empty(ui->txtAmount_0))
            AddMessage(m, MustBeEntered(QStringLiteral("item amount")));
        if (empty(ui->txtDate))
            AddMessage(m, MustBeEntered(QStringLiteral("item date")));
    }
    if (purposeRequired) {
        bool ticked = false;
        for (int i = 0; i < ui->lvwPurposeCode->topLevelItemCount(); ++i)
            ticked = ticked || ui->lvwPurposeCode->topLevelItem(i)->checkState(0) == Qt::Checked;
        if (!ticked)
            AddMessage(m, MustBeSelected(QStringLiteral("purpose type code")));
    }
    if (debt && shown(ui->txtDescription_0) && ui->txtDescription_0->toPlainText().isEmpty())
        AddMessage(m, MustBeEntered(QStringLiteral("item description")));
    if (!debt && nameBlock && NameID() < 1)
        AddMessage(m, nameMissing);
    // For a debt item mOtherID holds the name the debt itself is owed under. A Yes sets that name
    // at once, and it stays set even when another missing field keeps the window open.
    if (debt && nameBlock && NameID() < 1) {
        const auto answer = tw::ui::messages().show(
            this, tw::ui::Icon::None, tw::ui::Buttons::YesNo, QStringLiteral("Purchase Place Query"),
            QStringLiteral("No Purchase Place has been selected.\r\n"
                           "Do you want to use the same information listed for the debt itself?"));
        if (answer == tw::ui::Answer::Yes) {
            // The debt's own name becomes the place, and the name block shows it.
            setNameID(mOtherID);
            GetAndDisplayEntityNameInfo(mOtherID, modControlFuns::Today());
        } else {
            AddMessage(m, nameMissing);
        }
    }
    if (shown(ui->grpPublicFinance)) {
        if (mOfficeCode.isEmpty())
            AddMessage(m, MustBeSelected(QStringLiteral("office")));
        if (shown(ui->txtSeat) && empty(ui->txtSeat))
            AddMessage(m, MustBeEntered(QStringLiteral("seat")));
        if (empty(ui->txtElectionYear))
            AddMessage(m, MustBeEntered(QStringLiteral("election year")));
    }
    if (shown(ui->grpCandInfo)) {
        if (empty(ui->txtCandName))
            AddMessage(m, MustBeEntered(QStringLiteral("candidate name")));
        if (empty(ui->txtCandOffice))
            AddMessage(m, MustBeEntered(QStringLiteral("candidate office")));
        if (mDeclareCode.isEmpty())
            AddMessage(m, MustBeSelected(QStringLiteral("declaration")));
    }
    if (shown(ui->grpExemptSaleItem)) {
        const std::pair<const QLineEdit*, const char*> fields[] = {
            {ui->txtESItemDesc, "item description"},  {ui->txtESFairMarketValue, "fair market value"},
            {ui->txtESPartyPrice, "party price"},     {ui->txtESQuantity, "quantity"},
            {ui->txtESAnticipatedIncome, "anticipated income"}};
        for (const auto& [box, what] : fields)
            if (empty(box))
                AddMessage(m, MustBeEntered(QString::fromLatin1(what)));
    }
    if (shown(ui->grpExemptSaleItemReport) && empty(ui->txtESCountReport))
        AddMessage(m, MustBeEntered(QStringLiteral("count")));
    if (shown(ui->grpCandidateEntity)) {
        if (mOfficeCode.isEmpty())
            AddMessage(m, MustBeSelected(QStringLiteral("office sought")));
        if (shown(ui->txtEntityOfficeName) && empty(ui->txtEntityOfficeName))
            AddMessage(m, MustBeSelected(QStringLiteral("office name")));
        // The wording follows the caption SetOfficeSought chose, so the message asks for what the
        // user sees beside the box.
        if (shown(ui->txtEntityCountyDistrict) && empty(ui->txtEntityCountyDistrict))
            AddMessage(m, MustBeSelected(ui->lblEntityCountyDistrict->text().toLower()));
        if (empty(ui->txtEntityAmount))
            AddMessage(m, MustBeSelected(QStringLiteral("amount")));
        if (shown(ui->cboEntityDeclaration) && mDeclareCode.isEmpty())
            AddMessage(m, MustBeSelected(QStringLiteral("declaration")));
    }
    return ShowValidationBox(CapitalNoun() + QStringLiteral(" Information Validation"),
                             QStringLiteral("The ") + mNoun + QStringLiteral(" information screen is missing some required fields."),
                             m);
}

bool frmItemInfo::SaveItemData()
{
    // Comes before validation, so that the checks and the save see the tidied text, and the
    // purpose mark and purchase total match it.
    LeaveFocusedBox();
    if (!ValidateItemData()) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Tarnwick"),
                                QStringLiteral("Validation failed. Save aborted."));
        return false;
    }
    if (HasNoRowOfItsOwn()) {
        // The expenditure keeps its candidate as texts: nothing is written here.
        mCandidateName = ui->txtCandName->text();
        mCandidateOffice = ui->txtCandOffice->text();
        return true;
    }
    // Reached only for kinds that store a row. Without an open one the save raises into the box of
    // the OK button, so it cannot look as if something had been stored.
    if (!mRow || !mRow->IsOpen())
        tw::raiseObjectNotSet(QStringLiteral("Tarnwick"));
    const bool isNew = mRow->IsNew();
    const bool saved = mRow->Save([this, isNew](tw::db::Recordset& rs) {
        // The ties have to be read before the row changes: afterwards the old date of a debt item
        // or the old item of a purchase is gone, and the reports and events it belonged to could
        // not be found. A new item is asked for under key 0, which has none.
        const ItemWrites::Ties before = ItemWrites::TiesOf(mItemType, isNew ? 0 : mRow->Key());
        WriteItemColumns(rs);
        // A report's result row carries no dating of its own.
        if (mItemType != ItemType::ExemptSaleResult)
            mRow->StampSave(rs, tw::clock().now());
        // The row is written before ItemWritten runs, because that sums the parent's amounts from
        // the stored items and needs the row's key. When it returns false the save fails as a
        // whole.
        rs.update();
        return ItemWrites::ItemWritten(mItemType, mCommitteeID, mLinkID, mOtherID, before, mRow->Key());
    });
    // A new row has its key only now. emitFormComplete passes mItemID on, so without this the
    // opener would be told the old value.
    if (saved && isNew)
        mItemID = mRow->Key();
    return saved;
}

void frmItemInfo::WriteItemColumns(tw::db::Recordset& rs)
{
    // A result row belongs to its report and plan, and neither the committee nor the group and
    // dating columns are written for it.
    if (mItemType != ItemType::ExemptSaleResult)
        Set(rs, "Committee_id", mCommitteeID);
    switch (mItemType) {
    case ItemType::DebtItem: {
        QString codes;
        // The codes are joined in the order of the list, so ticks on A, C and O are stored as
        // "ACO", the form TickPurposeCodes reads back one letter at a time. With no tick the
        // column becomes null.
        for (int i = 0; i < ui->lvwPurposeCode->topLevelItemCount(); ++i)
            if (ui->lvwPurposeCode->topLevelItem(i)->checkState(0) == Qt::Checked)
                codes += ui->lvwPurposeCode->topLevelItem(i)->text(1);
        mPurposeCodes = codes;
        Set(rs, "Name_ID", NameID());
        Set(rs, "debt_id", mLinkID);
        Set(rs, "trans_date", DateOrNull(ui->txtDate->text()));
        Set(rs, "Amount", MoneyOrNull(ui->txtAmount_0->text()));
        Set(rs, "purpose_type_codes", TextOrNull(codes));
        // Remarks hidden because no ticked code asks for them are not stored; the box keeps them
        // while the window is open.
        Set(rs, "Description",
            ui->txtDescription_0->isVisibleTo(this) ? TextOrNull(ui->txtDescription_0->toPlainText()) : Value());
        break;
    }
    case ItemType::Endorser: {
        const bool share = ui->optEndorsement_0->isChecked();
        const QString text = ui->txtShareOrAmount->text();
        Value shareValue;
        // Share and Amount exclude each other: the one not chosen is set to null, so changing the
        // option on a stored endorser leaves no old figure behind. A share that does not read as a
        // number raises and stops the save.
        if (share && !text.isEmpty()) {
            bool ok = false;
            const double percent = modControlFuns::FormatPercent(text, false, true).toDouble(&ok);
            if (!ok)
                tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
            shareValue = Value(percent);
        }
        Set(rs, "Name_ID", NameID());
        Set(rs, "receipt_id", mLinkID);
        Set(rs, "is_amount", !share);
        Set(rs, "Share", shareValue);
        Set(rs, "Amount", share ? Value() : MoneyOrNull(text));
        Set(rs, "Comment", Value());
        break;
    }
    case ItemType::GnSItem:
        Set(rs, "GnS_ID", mLinkID);
        Set(rs, "Amount", MoneyOrNull(ui->txtAmount_1->text()));
        Set(rs, "Description", TextOrNull(ui->txtDescription_1->toPlainText()));
        break;
    case ItemType::GnSPurchase:
        // The stored amount is always the count times the item's price.
        CalculateGnSPurchaseAmount();
        Set(rs, "receipt_id", mLinkID);
        Set(rs, "gns_item_id", mGnSItemID);
        Set(rs, "Amount", MoneyOrNull(ui->txtAmount_2->text()));
        Set(rs, "Count", TextOrNull(ui->txtCount->text()));
        break;
    case ItemType::PublicFinance:
        // The code comes from the member that SetOffice maintains, not from the combo's text,
        // which is only the description.
        Set(rs, "office_code", mOfficeCode);
        Set(rs, "Seat_name", TextOrNull(ui->txtSeat->text()));
        Set(rs, "election_year", TextOrNull(ui->txtElectionYear->text()));
        Set(rs, "intent_date", DateOrNull(ui->txtIntentDate->text()));
        Set(rs, "certified_date", DateOrNull(ui->txtCertifiedDate->text()));
        Set(rs, "opp_cert_date", DateOrNull(ui->txtOppCertDate->text()));
        break;
    case ItemType::Candidate:
        Set(rs, "Name_ID", NameID());
        Set(rs, "expenditure_id", mLinkID);
        Set(rs, "declare_code", mDeclareCode);
        Set(rs, "office_sought_code", mOfficeCode);
        Set(rs, "office_name", TextOrNull(ui->txtEntityOfficeName->text()));
        Set(rs, "county_district_name", TextOrNull(ui->txtEntityCountyDistrict->text()));
        Set(rs, "Amount", MoneyOrNull(ui->txtEntityAmount->text()));
        break;
    case ItemType::ExemptSaleItem:
        Set(rs, "exempt_sale_id", mLinkID);
        Set(rs, "item_desc", TextOrNull(ui->txtESItemDesc->text()));
        Set(rs, "fair_market_value", MoneyOrNull(ui->txtESFairMarketValue->text()));
        Set(rs, "party_price", MoneyOrNull(ui->txtESPartyPrice->text()));
        Set(rs, "Quantity", TextOrNull(ui->txtESQuantity->text()));
        Set(rs, "anticipated_income", MoneyOrNull(ui->txtESAnticipatedIncome->text()));
        break;
    case ItemType::ExemptSaleResult:
        // The parent's total of items sold is not set here; ItemWritten does that after the row is
        // stored.
        Set(rs, "quantity_sold", TextOrNull(ui->txtESCountReport->text()));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- closing

void frmItemInfo::emitFormComplete()
{
    // A candidate without a row sends its texts and declaration code, with the declaration's
    // description in capitals, for the opener to keep. The other kinds send the key, which
    // SaveItemData has set for a new row.
    if (HasNoRowOfItsOwn())
        emit FormCompleteCandInfo(mCandidateName, mCandidateOffice, mDeclareCode, ui->cboDeclaration->currentText().toUpper());
    else
        emit FormComplete(mItemID);
}

void frmItemInfo::onUnload() { ReleaseItemObjects(); }

void frmItemInfo::ReleaseItemObjects()
{
    // The lists are emptied but not destroyed, so the pointers stay valid for a handler that still
    // runs while the window closes.
    mItemLookup->Clear();
    mOfficeSought->Clear();
    // An unsaved new row is dropped, unsaved changes to a stored one discarded.
    if (mRow)
        mRow->Close();
}
