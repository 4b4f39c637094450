/*
 * Shows the sub-items of one record in a list whose columns, captions, query and delete table all
 * follow from the item kind. On loading, the columns are built first, the rows are then read into
 * a detached Loaded and shown, and captions and buttons are set last. Adding, editing or browsing
 * opens the detail window, and a completed answer leads to a fresh read and reselection of the
 * saved row. Selection, count and totals live in the Private struct, and emitFormComplete hands
 * them to the caller on closing. For exempt sale results the window also holds report fields,
 * which are stored before it closes.
 */
#include "frmItemList.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "ItemListQuery.h"
#include "ItemWrites.h"
#include "ItemType.h"
#include "ListCells.h"
#include "ListModel.h"
#include "ListPicks.h"
#include "MessageService.h"
#include "Recordset.h"
#include "TransReferences.h"
#include "TransType.h"
#include "Transaction.h"
#include "WindowRegistry.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "tw_version.h"
#include "ui_frmItemList.h"

#include <QHeaderView>

using modControlFuns::FormatMoney;
using tw::Currency;
using tw::Value;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

const QString kProc = QStringLiteral("frmItemList.");
// Name under which OpenItemInfo asks the window registry for the detail window.
const QString kItemInfo = QStringLiteral("frmItemInfo");

// The design size of the window's inside in pixels (6735 twips wide; 3900 high, 5490 for kind 12,
// whose result fields lie under the list): it never gets smaller.
constexpr int kDesignWidth = 449;
constexpr int kDesignHeight = 260;
constexpr int kResultsDesignHeight = 366;

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

// The capitalised noun of the command captions.
QString ButtonNoun(long kind)
{
    // These nouns serve the buttons only, giving captions such as "&Add Receipt ..." for a buyer.
    // The noun in error messages is a different one, taken from ItemType::ListNoun.
    switch (kind) {
    case ItemType::DebtPaymentBy:
    case ItemType::CoordinatedExpenditure: return QStringLiteral("Expenditure");
    case ItemType::DebtItem:
    case ItemType::GnSItem:
    case ItemType::GnSPurchase:
    case ItemType::ExemptSaleItem: return QStringLiteral("Item");
    case ItemType::DebtPaymentTo:
    case ItemType::GnSBuyer: return QStringLiteral("Receipt");
    case ItemType::Endorser: return QStringLiteral("Endorser");
    case ItemType::Candidate: return QStringLiteral("Candidate");
    case ItemType::ExemptSaleResult: return QStringLiteral("Quantity");
    default: return QStringLiteral("Unknown");
    }
}

// The columns of each kind after the ID columns and "#", left to right; widths in twentieths of
// the list's width. Kinds 8, 9 and unknown codes have none.
struct KindColumn {
    long kind;
    // Key handed to the list for the column; columns holding names or descriptions leave it empty.
    const char* key;
    const char* caption;
    // The shares of a kind need not add up to 20. An incurred debt item takes 8 + 4 + 4 + 8 = 24,
    // plus 1 for "#", so its columns are wider than the list.
    int twentieths;
    ListColumn::Kind sort;
};
constexpr auto Txt = ListColumn::Text, Num = ListColumn::Number, Dt = ListColumn::Date;
// The order within a kind must match the order in which ReadListItems appends that kind's cells,
// because cells are placed by position. A column added or moved here needs the same change in the
// switch there.
const KindColumn kKindColumns[] = {
    {ItemType::DebtPaymentBy, "", "Name", 10, Txt},   {ItemType::DebtPaymentBy, "Amt", "Amount", 4, Num},
    {ItemType::DebtPaymentBy, "TDt", "Date", 4, Dt},  {ItemType::DebtItem, "", "Name", 8, Txt},
    {ItemType::DebtItem, "Amt", "Amount", 4, Num},    {ItemType::DebtItem, "TDt", "Date", 4, Dt},
    {ItemType::DebtItem, "", "Description", 8, Txt},  {ItemType::DebtPaymentTo, "", "Name", 14, Txt},
    {ItemType::DebtPaymentTo, "Amt", "Amount", 4, Num}, {ItemType::DebtPaymentTo, "TDt", "Date", 4, Dt},
    {ItemType::Endorser, "", "Name", 14, Txt},        {ItemType::Endorser, "", "Endorsement", 4, Txt},
    {ItemType::GnSBuyer, "", "Name", 10, Txt},        {ItemType::GnSBuyer, "Amt", "Amount", 4, Num},
    {ItemType::GnSBuyer, "TDt", "Date", 4, Dt},       {ItemType::GnSItem, "", "Description", 14, Txt},
    {ItemType::GnSItem, "Amt", "Amount", 4, Num},     {ItemType::GnSPurchase, "", "Description", 8, Txt},
    {ItemType::GnSPurchase, "Amt1", "Amount Each", 4, Num}, {ItemType::GnSPurchase, "Ct", "Count", 1, Num},
    {ItemType::GnSPurchase, "Amt2", "Amount Total", 4, Num}, {ItemType::Candidate, "", "Name", 10, Txt},
    {ItemType::Candidate, "Off", "Office", 4, Txt},   {ItemType::Candidate, "Amt", "Amount", 4, Num},
    {ItemType::ExemptSaleItem, "", "Name", 14, Txt},  {ItemType::ExemptSaleItem, "Qty", "Quantity", 4, Num},
    {ItemType::ExemptSaleResult, "", "Name", 14, Txt}, {ItemType::ExemptSaleResult, "Qty", "Quantity", 4, Num},
};

QString text(const Value& v) { return v.text(); }
// Money in its minus-sign form; nothing for none.
QString moneyCell(const Value& v)
{
    // A null amount gives an empty cell, so it stays distinguishable from a stored zero, which
    // goes through the money format.
    return v.isNull() ? QString() : FormatMoney(modDBCalulate::MoneyOf(v).toString());
}
// Whole cents of an amount, halves to the even cent: 10.125 is 1012, 10.375 is 1038.
int64_t centsHalfEven(Currency c)
{
    // The raw value counts ten-thousandths, so dividing by 100 leaves cents. 10.125 is raw 101250,
    // which gives 1012 with remainder 50; 1012 is even and stays.
    const int64_t raw = c.raw();
    int64_t q = raw / 100, r = raw % 100;
    // C++ division truncates toward zero, so a negative amount leaves a negative remainder. Moving
    // it to the range 0 to 99 lets one rounding rule serve both signs: -10.125 gives -1012 and
    // -50, becomes -1013 and 50, and rounds up to the even -1012.
    if (r < 0) {
        r += 100;
        --q;
    }
    // Above half goes up; exactly half goes up only from an odd cent. 10.375 gives 1037 with
    // remainder 50 and so becomes 1038.
    if (r > 50 || (r == 50 && (q & 1)))
        ++q;
    return q;
}

}

// Holds the window's state and does its work; the public class forwards its properties and events
// here. The back pointer q is needed for the mode, for message boxes and for closing the window.
struct frmItemList::Private {
    explicit Private(frmItemList* owner) : q(owner) {}
    frmItemList* q;
    Ui::frmItemList ui;

    // properties
    long committeeId = 0;
    // Chooses columns, query, nouns, totals and delete table, so it has to be set before the
    // window loads.
    long itemType = 0;
    // The record the items hang on: the event when a goods-and-services item is deleted, the
    // exempt sale plan when results are stored.
    long linkId = 0;
    // A second key whose meaning depends on the kind; for exempt sale results it is the report.
    long otherId = 0;
    bool isEditable = true;
    // Turns the list into a picker: OK appears, Close becomes Cancel, and the chosen ID is
    // answered instead of 0.
    bool isSelectable = false;
    bool isNewReport = false;
    QString noun = ItemType::ListNoun(0);

    // the latest load
    long selectedId = 0;
    long itemCount = 0;
    int64_t quantityTotal = 0;
    // ShowListItems adds to these totals rather than setting them, so they must be zero before a
    // load, either because the window is new or because ClearListItems has run.
    Currency fairMarketValueTotal, partyPriceTotal, anticipatedIncomeTotal, candidateTotal;
    bool resultsShown = false;   // the result fields show the stored results (kind 12)

    bool changed = false;        // the detail window completed
    // Passed to the sort routine and replaced by its answer, so that one header click can build on
    // the click before.
    bool sortOrder = false;

    bool viewOnly() const { return q->Mode() == WindowMode::ViewOnly; }
    bool results() const { return itemType == ItemType::ExemptSaleResult; }
    ListModel* rows() const { return ListModel::Of(ui.lvListItem); }
    // A list without a model counts as empty, so callers need no null check of their own.
    int rowCount() const { return rows() ? rows()->RowCount() : 0; }
    // A list that is not a picker answers 0 even when a row is highlighted.
    long answeredID() const { return isSelectable ? selectedId : 0; }

    void SetupItemColumns();
    // What a load read, before it is shown.
    struct Loaded {
        // The cells of a row start with item ID, name ID and running number; the kind's own cells
        // follow.
        std::vector<QStringList> rows;
        int64_t quantity = 0;
        Currency fairMarketValue, partyPrice, anticipatedIncome, candidates;
        tw::db::RecordsetPtr results;   // kind 12: the stored results to show, read once
    };
    // False means that the read failed or that no row was listed, so it cannot serve as a test for
    // an error.
    bool LoadListItems(const QString& asOf);
    void ReloadListItems();                                    // ClearListItems, then LoadListItems for today
    std::optional<Loaded> ReadListItems(const QString& asOf);  // nothing after the error box
    bool ShowListItems(Loaded& loaded);
    void ShowResults(const tw::db::RecordsetPtr& rs);
    void SetupControlsByItemType();
    void EnableListButtons();
    void ClearListItems();
    void SelectListItem();
    void ReselectListItem();
    void OpenItemInfo(bool isNew);
    bool DeleteListItems();
    bool SaveCommReportExemptSale();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void Complete();
    void cmdClose_Click();
};

// ---------------------------------------------------------------------------------------------

frmItemList::frmItemList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmItemList& ui = d->ui;
    ui.setupUi(this);
    // The window starts out view-only, so nothing can be changed unless the caller sets another
    // mode.
    setMode(WindowMode::ViewOnly);
    SetDefaultAndCancel(nullptr, nullptr);
    // The total income is formatted when left and typed over as it stands.
    FieldFilter* income = AttachField(ui.txtExemptSaleIncome, FieldFilter::Kind::Money);
    income->setEntryRule(false);
    income->setLengthCaps(0, 0);
    AttachField(ui.txtConductedAccording, FieldFilter::Kind::Text);
    AttachField(ui.txtExceedingPurchase, FieldFilter::Kind::Text);
    modLvwAPI::PrepareListView(ui.lvListItem);
    // The first callback records the chosen row, the second opens it just as the Edit button does.
    new ListPicks(ui.lvListItem, ui.cmdEdit, QStringLiteral("Error in the item list."),
                  kProc + QStringLiteral("lvListItem"), [this] { d->SelectListItem(); }, [this] { d->cmdEdit_Click(); });

    // Wraps a command so that an error in it is reported under its routine name. The noun is read
    // when the command runs, not here, because the item kind is set only after construction.
    auto guarded = [this](const char* routine, std::function<void()> f) {
        return [this, routine, f = std::move(f)] {
            Guarded(QStringLiteral("Error in the ") + d->noun + QStringLiteral(" list."), kProc + QLatin1String(routine), f)();
        };
    };
    connect(ui.cmdAdd, &QPushButton::clicked, this, guarded("cmdAdd_Click", [this] { d->cmdAdd_Click(); }));
    connect(ui.cmdEdit, &QPushButton::clicked, this, guarded("cmdEdit_Click", [this] { d->cmdEdit_Click(); }));
    connect(ui.cmdDelete, &QPushButton::clicked, this, guarded("cmdDelete_Click", [this] { d->cmdDelete_Click(); }));
    connect(ui.cmdOk, &QPushButton::clicked, this, guarded("cmdOk_Click", [this] { d->Complete(); }));
    connect(ui.cmdClose, &QPushButton::clicked, this, guarded("cmdClose_Click", [this] { d->cmdClose_Click(); }));
    // The helper is captured by copy because the constructor's local is gone by the time a header
    // is clicked. It is called inside the slot since the column is known only then.
    connect(ui.lvListItem->header(), &QHeaderView::sectionClicked, this, [this, guarded](int column) {
        guarded("lvListItem_ColumnClick",
                [this, column] { d->sortOrder = modLvwAPI::SortListViewByColumn(d->ui.lvListItem, column, d->sortOrder); })();
    });
}

// Defined here, where Private is a complete type; the smart pointer could not delete it from the
// header.
frmItemList::~frmItemList() = default;

long frmItemList::CommitteeID() const { return d->committeeId; }
void frmItemList::setCommitteeID(long id) { d->committeeId = id; }
long frmItemList::ItemType() const { return d->itemType; }
void frmItemList::setItemType(long code)
{
    // The noun is stored along with the code, so the kind must be changed through this setter and
    // not by assigning the field alone.
    d->itemType = code;
    d->noun = ItemType::ListNoun(code);
}
long frmItemList::LinkID() const { return d->linkId; }
void frmItemList::setLinkID(long id) { d->linkId = id; }
long frmItemList::OtherID() const { return d->otherId; }
void frmItemList::setOtherID(long id) { d->otherId = id; }
bool frmItemList::IsEditable() const { return d->isEditable; }
void frmItemList::setIsEditable(bool editable) { d->isEditable = editable; }
bool frmItemList::IsSelectable() const { return d->isSelectable; }
void frmItemList::setIsSelectable(bool selectable) { d->isSelectable = selectable; }
bool frmItemList::IsNewReport() const { return d->isNewReport; }
void frmItemList::setIsNewReport(bool isNew) { d->isNewReport = isNew; }
long frmItemList::NameID() const { return d->selectedId; }

void frmItemList::onLoad()
{
    // The order matters. Columns must exist before rows fill them, and the captions must be set
    // before EnableListButtons, which turns "Add" into "Browse" within the finished text.
    d->SetupItemColumns();
    // The result is not needed: a failed read has already shown its message, and an empty list is
    // a normal way to open.
    d->LoadListItems(modControlFuns::Today());
    d->SetupControlsByItemType();
    d->EnableListButtons();
    // Measured after the controls are set up, since showing the result fields changes the layout's
    // minimum size. The larger of design size and layout minimum wins in each direction.
    const QSize least =
        QSize(kDesignWidth, d->results() ? kResultsDesignHeight : kDesignHeight).expandedTo(minimumSizeHint());
    setMinimumSize(least);
    resize(least);
}

void frmItemList::emitFormComplete()
{
    switch (d->itemType) {
    case ItemType::Candidate:
        // Candidates answer their total in whole cents where other kinds answer an ID, so a total
        // of 250.00 arrives as 25000. The receiver has to know the kind to read the first
        // argument.
        emit FormComplete(centsHalfEven(d->candidateTotal), d->itemCount);
        break;
    case ItemType::ExemptSaleItem:
        // The totals come from the latest successful load, not from a new query at closing.
        emit FormCompleteExemptSale(d->answeredID(), d->itemCount, d->fairMarketValueTotal, d->partyPriceTotal,
                                    long(d->quantityTotal), d->anticipatedIncomeTotal);
        break;
    case ItemType::ExemptSaleResult:
        // The results were written as the window was closed; nothing is answered.
        break;
    default:
        emit FormComplete(d->answeredID(), d->itemCount);
        break;
    }
}

void frmItemList::onUnload() {}

void frmItemList::ApplyMode()
{
    // What the view-only mode changes is the list's own business (SetupControlsByItemType,
    // EnableListButtons).
}

bool frmItemList::event(QEvent* e)
{
    // The status line keeps what the list wrote there.
    if (e->type() == QEvent::StatusTip)
        return true;
    // Other events must reach the base class, or the window would lose its normal behaviour.
    return DataWindow::event(e);
}

// ---------------------------------------------------------------------------------------------
// columns, captions and buttons

void frmItemList::Private::SetupItemColumns()
{
    // Widths are twentieths of the list's width as the columns are set up; a window not shown yet
    // has its layout applied first, so the list has the width it will open with.
    if (!q->isVisible()) {
        q->layout()->setGeometry(q->rect());
        // The group box gets its size from the outer layout, so its inner layout can be applied
        // only afterwards.
        ui.grpListItem->layout()->setGeometry(ui.grpListItem->contentsRect());
    }
    const int listWidth = std::max(ui.lvListItem->width(), ui.lvListItem->minimumWidth());
    // With a list 400 pixels wide, 10 twentieths make 200 and the "#" column gets 20. The lower
    // limit of 1 keeps a real column from falling to 0, the width given to the two ID columns.
    auto w = [listWidth](int twentieths) { return std::max(1, listWidth * twentieths / 20); };
    // These three columns come first for every kind, and other code relies on their positions:
    // SelectListItem reads the ID from column 0, and ReselectListItem makes column 2 current
    // because the first two have no width.
    ListColumns c{{"", "UID", 0}, {"", "UNameID", 0}, {"Num", "#", w(1), ListColumn::Number, Qt::AlignHCenter}};
    for (const KindColumn& k : kKindColumns)
        if (k.kind == itemType)
            c.push_back({QString::fromLatin1(k.key), QString::fromLatin1(k.caption), w(k.twentieths), k.sort, Qt::AlignLeft});
    modLvwAPI::SetColumns(ui.lvListItem, c);
}

void frmItemList::Private::SetupControlsByItemType()
{
    const QString noun = ButtonNoun(itemType);
    ui.cmdAdd->setText(QStringLiteral("&Add ") + noun + QStringLiteral(" ..."));
    ui.cmdEdit->setText(QStringLiteral("&Edit ") + noun + QStringLiteral(" ..."));
    ui.cmdDelete->setText(QStringLiteral("&Delete ") + noun + QStringLiteral(" ..."));
    // Only a picker needs an OK beside its closing button; elsewhere Close itself completes the
    // window.
    ui.cmdOk->setVisible(isSelectable);
    ui.cmdClose->setText(isSelectable ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    for (QWidget* b : {ui.cmdAdd, ui.cmdEdit, ui.cmdDelete})
        b->setVisible(isEditable);
    ui.txtExemptSaleIncome->setEnabled(isEditable);
    if (!results())
        return;
    // The rows of a results list can be edited but not added or deleted here. This has to follow
    // the loop above, which shows all three buttons when the list is editable.
    ui.cmdAdd->hide();
    ui.cmdDelete->hide();
    ui.lblExemptSaleIncome->show();
    ui.txtExemptSaleIncome->show();
    ui.wdgResults->show();
    if (viewOnly()) {
        // Results only looked at are not changed: nothing to type into, nothing to save.
        for (QWidget* w : std::initializer_list<QWidget*>{ui.txtExemptSaleIncome, ui.fraConductedAccording,
                                                          ui.txtConductedAccording, ui.fraExceedingPurchase,
                                                          ui.txtExceedingPurchase})
            w->setEnabled(false);
        // With OK gone the remaining button only closes, so it loses the "Cancel" caption it may
        // have been given above.
        ui.cmdOk->hide();
        ui.cmdClose->setText(QStringLiteral("&Close"));
    }
}

void frmItemList::Private::EnableListButtons()
{
    // Both tests are needed: an ID may be held without rows to choose from, and rows may be listed
    // before one is chosen.
    const bool chosen = rowCount() > 0 && selectedId > 0;
    for (QPushButton* b : {ui.cmdEdit, ui.cmdDelete, ui.cmdOk})
        b->setEnabled(chosen);
    if (viewOnly()) {
        // "&Add Item ..." becomes "&Browse Item ...". Running this again on a later selection
        // changes nothing, since "Add" is no longer in the caption.
        ui.cmdAdd->setText(ui.cmdAdd->text().replace(QStringLiteral("Add"), QStringLiteral("Browse"), Qt::CaseSensitive));
        ui.cmdEdit->hide();
        ui.cmdDelete->hide();
    }
    // OK stores the report's result fields here, so it must work without a chosen row, even when
    // the list is empty.
    if (results())
        ui.cmdOk->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// the rows

bool frmItemList::Private::LoadListItems(const QString& asOf)
{
    // Meant for the first load, when rows and totals are still empty. A later refresh has to go
    // through ReloadListItems, or the totals would be added twice.
    std::optional<Loaded> loaded = ReadListItems(asOf);
    return loaded && ShowListItems(*loaded);
}

void frmItemList::Private::ReloadListItems()
{
    // What failed to be read leaves the list, its figures and its status line as they were.
    std::optional<Loaded> loaded = ReadListItems(modControlFuns::Today());
    if (!loaded)
        return;
    // Clearing comes after the read has succeeded and before the rows are shown. ShowListItems
    // adds to the totals, and for an empty result it leaves the status line alone, so the "No
    // Items Listed." written here is what remains.
    ClearListItems();
    ShowListItems(*loaded);
}

// Gathers rows, totals and results into a value of its own without touching the window, which lets
// ReloadListItems keep the old list when reading fails. An empty Loaded means nothing was found;
// no value at all means an error that has been reported.
std::optional<frmItemList::Private::Loaded> frmItemList::Private::ReadListItems(const QString& asOf)
{
    try {
        Loaded l;
        ItemListQuery query;
        // A kind for which no query can be built counts as an empty list, not as an error.
        if (!query.Build({itemType, committeeId, linkId, otherId, asOf}))
            return l;
        tw::db::RecordsetPtr rs = modGlobal::Query(query.Sql(), query.Params());
        std::vector<QStringList>& read = l.rows;
        int64_t& quantity = l.quantity;
        Currency &fairMarketValue = l.fairMarketValue, &partyPrice = l.partyPrice,
                 &anticipatedIncome = l.anticipatedIncome, &candidates = l.candidates;
        const int cId = rs->indexOf(QStringLiteral("uListItem_id")), cName = rs->indexOf(QStringLiteral("uname_id"));
        // Positions are looked up once before the loop. The names cover the columns of every kind,
        // so for a given query some of them are normally absent and get a negative position.
        auto col = [&rs](const char* name) { return rs->indexOf(QString::fromLatin1(name)); };
        // A column the query does not return reads as a null value, so the shared lookups need no
        // case for each kind.
        auto value = [&rs](int column) { return column < 0 ? Value() : rs->field(column).value(); };
        // Kinds with a name get one formatted cell from the name columns; the others build their
        // first cell in the switch.
        const bool named = ItemListQuery::HasNames(itemType);
        const int cIsOrg = col("is_org"), cOrg = col("org_name"), cFirst = col("first_name"), cMiddle = col("middle_name"),
                  cLast = col("last_name"), cSuffix = col("suffix_code"), cSuffixDesc = col("suffix_desc"),
                  cAmount = col("amount"), cDate = col("trans_date"), cDescription = col("description"),
                  cIsAmount = col("is_amount"), cShare = col("share"), cEach = col("amount_each"), cCount = col("count"),
                  cTotal = col("amount_total"), cOffice = col("desc"), cItem = col("item_desc"), cQuantity = col("quantity"),
                  cValue = col("fair_market_value"), cPrice = col("party_price"), cIncome = col("anticipated_income"),
                  cSold = col("quantity_sold");
        for (; !rs->eof(); rs->moveNext()) {
            // The row is not yet stored at this point, so size plus 1 numbers the rows from 1.
            QStringList cells{text(value(cId)), text(value(cName)), QString::number(read.size() + 1)};
            if (named)
                cells << ListCells::Name(*rs, {cIsOrg, cOrg, cFirst, cMiddle, cLast, cSuffix, cSuffixDesc});
            // The cells appended here must match the order and number of the kind's entries in
            // kKindColumns.
            switch (itemType) {
            case ItemType::DebtPaymentBy:
            case ItemType::DebtPaymentTo:
            case ItemType::GnSBuyer:
                cells << moneyCell(value(cAmount)) << ListCells::Date(value(cDate));
                break;
            case ItemType::DebtItem:
                cells << moneyCell(value(cAmount)) << ListCells::Date(value(cDate)) << text(value(cDescription));
                break;
            case ItemType::Endorser: {
                const Value isAmount = value(cIsAmount);
                // An endorsement is either an amount or a share of the loan. With is_amount null
                // neither is known and the cell stays empty; true shows the money, false the share
                // as a percentage.
                cells << (isAmount.isNull()   ? QString()
                          : isAmount.toBool() ? moneyCell(value(cAmount))
                                              : modControlFuns::FormatPercent(text(value(cShare)), true, true));
                break;
            }
            case ItemType::GnSItem:
                cells << text(value(cDescription)) << moneyCell(value(cAmount));
                break;
            case ItemType::GnSPurchase:
                cells << text(value(cDescription)) << moneyCell(value(cEach)) << text(value(cCount)) << moneyCell(value(cTotal));
                break;
            case ItemType::Candidate: {
                const Value amount = value(cAmount);
                cells << text(value(cFirst)) + u' ' + text(value(cLast)) << text(value(cOffice)) << moneyCell(amount);
                candidates += modDBCalulate::MoneyOf(amount);
                break;
            }
            // The running total is rounded at each row, so row order can matter. 1.5 then 1 goes
            // 2, then 3; 1 then 1.5 goes 1, then 2.5, which is kept as 2.
            case ItemType::ExemptSaleItem: {
                // Within this case q is the row's quantity and hides the window pointer of the
                // same name.
                const Value q = value(cQuantity);
                cells << text(value(cItem)) << text(q);
                // The count is kept whole after each item: 1.5 and 1 make 3, and so do 2.5 and 1.
                quantity = ListCells::WholeHalfEven(double(quantity) + q.toDouble());
                fairMarketValue += modDBCalulate::MoneyOf(value(cValue));
                partyPrice += modDBCalulate::MoneyOf(value(cPrice));
                anticipatedIncome += modDBCalulate::MoneyOf(value(cIncome));
                break;
            }
            case ItemType::ExemptSaleResult:
                cells << text(value(cItem)) << text(value(cSold));
                break;
            default:
                break;
            }
            read.push_back(std::move(cells));
        }
        rs->close();
        // The report's results for the plan, read once: what is typed into the fields is kept
        // across the reloads that follow an edited quantity.
        if (results() && !resultsShown) {
            // For this kind linkId is the plan and otherId the report, the same pair that
            // SaveCommReportExemptSale uses to find its row.
            const std::vector<Value> keys{Value(linkId), Value(otherId)};
            l.results = modGlobal::Query(ItemListQuery::ReportResultsSql(), keys);
            // With no item listed only the report's own results show (OK writes them back);
            // nothing is suggested from other reports.
            if (l.results->eof() && !read.empty())
                l.results = modGlobal::Query(ItemListQuery::LatestOtherResultsSql(), keys);
        }
        return l;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving ") + noun + QStringLiteral(" list."),
                             kProc + QStringLiteral("LoadListItems"));
        // Having no value tells the callers to leave the display alone, unlike an empty Loaded,
        // which clears it on a reload.
        return std::nullopt;
    }
}

bool frmItemList::Private::ShowListItems(Loaded& l)
{
    ListModel* m = rows();
    if (!m)
        return false;
    m->BeginFill();
    // The cell lists are moved into the model, but the vector keeps its length, so l.rows can
    // still be counted below.
    for (QStringList& cells : l.rows)
        m->AddRow(std::move(cells));
    m->EndFill();
    // Stored results show even with no item listed: OK writes the fields back.
    if (l.results) {
        ShowResults(l.results);
        // Set only once the results have reached the fields, so a failed read is tried again at
        // the next load. It is also set when no stored results were found, which protects what the
        // user types from then on.
        resultsShown = true;
    }
    // Nothing listed: the count, the totals and the status line stay as they were.
    if (l.rows.empty())
        return false;
    // Added to the existing figures, which must be zero by now; a second call without
    // ClearListItems would double them.
    quantityTotal += l.quantity;
    fairMarketValueTotal += l.fairMarketValue;
    partyPriceTotal += l.partyPrice;
    anticipatedIncomeTotal += l.anticipatedIncome;
    candidateTotal += l.candidates;
    itemCount = long(l.rows.size());
    // One row reads "1 Item Listed.", three read "3 Items Listed."
    ui.sbListItem->showMessage(QString::number(itemCount) + QStringLiteral(" Item")
                               + (itemCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" Listed."));
    modLvwAPI::SetListItemState(ui.lvListItem, -1);
    return true;
}

void frmItemList::Private::ShowResults(const tw::db::RecordsetPtr& rs)
{
    // No stored results: the fields stay as they are (nothing chosen, nothing typed).
    if (rs->eof())
        return;
    ui.txtExemptSaleIncome->setText(moneyCell(rs->value(QStringLiteral("total_raised"))));
    modControlFuns::ShowStoredLines(ui.txtConductedAccording, rs->text(QStringLiteral("conducted_accordingly_comments")));
    modControlFuns::ShowStoredLines(ui.txtExceedingPurchase, rs->text(QStringLiteral("exceeding_purchases_comments")));
    // One button of each pair is checked here, whereas without stored results neither is. Saving
    // looks only at the Yes buttons, so an unanswered pair is stored as false, just like No.
    const bool conducted = rs->value(QStringLiteral("conducted_accordingly")).toBool();
    const bool exceeding = rs->value(QStringLiteral("exceeding_purchases")).toBool();
    (conducted ? ui.optConductedAccordingYes : ui.optConductedAccordingNo)->setChecked(true);
    (exceeding ? ui.optExceedingPurchaseYes : ui.optExceedingPurchaseNo)->setChecked(true);
}

void frmItemList::Private::ClearListItems()
{
    // The result fields and resultsShown are deliberately not reset here, or a reload after
    // editing a quantity would lose unsaved text.
    if (ListModel* m = rows())
        m->Clear();
    itemCount = 0;
    selectedId = 0;
    quantityTotal = 0;
    fairMarketValueTotal = partyPriceTotal = anticipatedIncomeTotal = candidateTotal = Currency();
    ui.sbListItem->showMessage(QStringLiteral("No Items Listed."));
}

void frmItemList::Private::SelectListItem()
{
    const int row = modLvwAPI::SelectedRow(ui.lvListItem);
    // Without a selected row the earlier selectedId stays in force.
    if (row < 0)
        return;
    // Column 0 is the item ID column of zero width. Text that is not a number would give 0, which
    // counts as no selection.
    selectedId = rows()->Cell(row, 0).trimmed().toLong();
    if (isEditable)
        EnableListButtons();
}

void frmItemList::Private::ReselectListItem()
{
    ListModel* m = rows();
    if (selectedId < 1 || !m || m->RowCount() == 0)
        return;
    // Compared as text, since the model holds the IDs as strings. If the saved item is no longer
    // listed, the loop ends without selecting anything.
    const QString key = QString::number(selectedId);
    for (int row = 0; row < m->RowCount(); ++row) {
        if (m->Cell(row, 0).trimmed() != key)
            continue;
        // The saved item at the top of what shows, or the list at its end when too few follow it.
        const QModelIndex at = m->index(row, 2);
        ui.lvListItem->scrollTo(at, QAbstractItemView::PositionAtTop);
        ui.lvListItem->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// the commands

void frmItemList::Private::cmdAdd_Click()
{
    if (!viewOnly())
        OpenItemInfo(true);
    else if (selectedId >= 1)
        OpenItemInfo(false);   // "Browse": the item last taken from the list, looked at only
    else
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("A transaction must be selected first."));
}

void frmItemList::Private::cmdEdit_Click()
{
    // The list's own pick callback also ends here, so the check cannot be left to the disabled
    // state of the button.
    if (selectedId >= 1)
        OpenItemInfo(false);
    else
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("An item must be selected first."));
}

void frmItemList::Private::cmdDelete_Click()
{
    // A declined question, a refused delete or an error returns false and leaves the list as it
    // is, selection included.
    if (DeleteListItems())
        ReloadListItems();
}

void frmItemList::Private::Complete()
{
    // A report's results are written before the window goes; when they cannot be, it stays open
    // with what was typed. Results only looked at are not written.
    if (results() && !viewOnly() && !SaveCommReportExemptSale())
        return;
    q->CompleteAndUnload();
}

void frmItemList::Private::cmdClose_Click()
{
    // In a picker, closing means cancelling. Otherwise it counts as completion, so the caller gets
    // its count and totals, and an editable results list is saved by this button too.
    if (isSelectable)
        q->CancelAndUnload();
    else
        Complete();
}

void frmItemList::Private::OpenItemInfo(bool isNew)
{
    // Cleared before opening, so a detail window that closes without either connected answer
    // counts as no change.
    changed = false;
    const WindowMode listMode = q->Mode();
    // The detail window's mode depends on the item as well as on the list. Adding in an Edit list
    // opens Add, and opening an existing item in an Add list opens Edit, while a view-only list
    // passes on its own mode.
    WindowMode mode = listMode;
    if (isNew)
        mode = listMode == WindowMode::ViewOnly ? WindowMode::ViewOnly : WindowMode::Add;
    else if (listMode == WindowMode::Edit && selectedId < 1)
        mode = WindowMode::Add;
    else if (listMode == WindowMode::Add && selectedId >= 1)
        mode = WindowMode::Edit;

    tw::WindowProperties props{{QStringLiteral("Mode"), int(mode)},
                               {QStringLiteral("CommitteeID"), qlonglong(committeeId)},
                               {QStringLiteral("LinkID"), qlonglong(linkId)}};
    // When adding, a row may still be selected in the list. Its ID is held back so that the detail
    // window starts with an ID below 1 and treats the item as new.
    if (mode != WindowMode::Add)
        props.emplace_back(QStringLiteral("ItemID"), qlonglong(selectedId));
    props.emplace_back(QStringLiteral("ItemType"), qlonglong(itemType));
    props.emplace_back(QStringLiteral("OtherID"), qlonglong(otherId));
    // The window is modal, so changed and selectedId have been settled by the time this call
    // returns. A candidate answered through FormCompleteCandInfo is not connected here and causes
    // no reload, as no row is written for it.
    tw::windows().open(kItemInfo, props, q,
                       {{QStringLiteral("FormComplete"),
                         [this](const QVariantList& a) {
                             changed = true;
                             // For a new item this is the key of the row just stored, which lets
                             // the reload below find and select it.
                             selectedId = long(a.value(0).toLongLong());
                         }},
                        {QStringLiteral("FormCancel"), [this](const QVariantList&) { changed = false; }}});
    if (!changed)
        return;
    // The reload clears selectedId, so the ID is kept across it and put back before the row is
    // looked for.
    const long saved = selectedId;
    ReloadListItems();
    selectedId = saved;
    ReselectListItem();
}

bool frmItemList::Private::DeleteListItems()
{
    // With nothing selected there is nothing to delete; true merely makes the caller refresh the
    // list.
    if (selectedId < 1)
        return true;
    const Value id(selectedId);
    // A table name cannot be bound as a parameter, so it is joined into the SQL text. It must
    // therefore come only from the fixed names below.
    const char* table = nullptr;
    switch (itemType) {
    case ItemType::DebtItem: table = "debts_incurred_items"; break;
    case ItemType::Endorser: table = "receipts_endorsers"; break;
    case ItemType::GnSPurchase: table = "receipts_gns_items"; break;
    case ItemType::Candidate: table = "expenditure_items"; break;
    case ItemType::ExemptSaleItem: table = "exempt_sales_items"; break;
    // The question is asked before the transaction begins, so none stays open while the user
    // decides.
    case ItemType::GnSItem: {
        table = "gns_items";
        const QString question = QStringLiteral("Deleting the GnS Item will also delete any GnS Receipt Items \r\n"
                                                "that use this item AND any Receipts that no longer have GnS Items. \r\n"
                                                " \r\n"
                                                "Do you want to continue?");
        if (tw::ui::messages().show(q, Icon::None, Buttons::YesNo, QStringLiteral("GnS Item Deletion"), question)
            != tw::ui::Answer::Yes)
            return false;
        break;
    }
    default:
        // Payments and buyers are deleted in their own windows; the other kinds have nothing here.
        return false;
    }
    try {
        // The item, what goes with it and what it changes are written together or not at all.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // Read before anything is deleted, because afterwards the rows that show what the item was
        // tied to are gone. ItemWritten needs this earlier state below.
        const ItemWrites::Ties before = ItemWrites::TiesOf(itemType, selectedId);
        if (itemType == ItemType::GnSItem) {
            // This event's receipts that bought the item and nothing else go with it; receipts of
            // other events, and receipts that never carried the item, stay. A receipt that another
            // row refers to (a refund, a forgiven loan, its endorsers) is no more deleted here than
            // from the receipts list: then nothing is.
            std::vector<long> receipts;
            // With receipt A holding only item 5 and receipt B holding items 5 and 6, deleting
            // item 5 selects A but not B. IS NOT also matches a null gns_item_id, so a receipt
            // with such a row is kept. This must run before the receipts_gns_items rows are
            // deleted, since it reads them.
            tw::db::RecordsetPtr rs = modGlobal::Query(
                QStringLiteral("SELECT unique_id FROM receipts WHERE committee_id = ?1 AND type_code = 'GNS' "
                               "AND gns_link = ?2 "
                               "AND unique_id IN (SELECT receipt_id FROM receipts_gns_items WHERE gns_item_id = ?3) "
                               "AND NOT EXISTS (SELECT 1 FROM receipts_gns_items X "
                               "WHERE X.receipt_id = receipts.unique_id AND X.gns_item_id IS NOT ?3)"),
                {Value(committeeId), Value(linkId), id});
            for (; !rs->eof(); rs->moveNext())
                receipts.push_back(long(rs->field(0).toLong()));
            rs->close();
            // Every receipt is checked before the first one is deleted, so a single referenced
            // receipt stops the whole operation.
            for (long receipt : receipts)
                if (TransReferences::IsReferenced(TransType::Receipts, receipt)) {
                    // Rolled back before the message appears, so the transaction does not wait on
                    // the user.
                    tx.rollback();
                    TransReferences::ShowDeleteCancelled(q, TransType::Of(TransType::Receipts)->noun);
                    return false;
                }
            for (long receipt : receipts)
                modGlobal::Query(QStringLiteral("DELETE FROM receipts WHERE unique_id = ?"), {Value(receipt)});
            // Removes the item's rows from the receipts that stay as well, such as those that also
            // hold other items.
            modGlobal::Query(QStringLiteral("DELETE FROM receipts_gns_items WHERE gns_item_id = ?"), {id});
        }
        modGlobal::Query(QStringLiteral("DELETE FROM ") + QLatin1String(table) + QStringLiteral(" WHERE unique_id = ?"), {id});
        // A false answer is turned into an error so that control leaves before the commit and the
        // deletion does not stand alone.
        if (!ItemWrites::ItemWritten(itemType, committeeId, linkId, otherId, before, 0))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("frmItemList"),
                           QStringLiteral("What the item belongs to could not be written."));
        tx.commit();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to delete ") + noun + QStringLiteral("."),
                             kProc + QStringLiteral("DeleteListItems"));
        return false;
    }
}

bool frmItemList::Private::SaveCommReportExemptSale()
{
    try {
        // OK can be reached by its shortcut key without leaving the income field, so the text is
        // put in its final form here before it is read.
        if (FieldFilter* income = FieldFilter::of(ui.txtExemptSaleIncome))
            income->normalise();
        const QString incomeText = ui.txtExemptSaleIncome->text();
        // An empty field is stored as null rather than as zero, so "not entered" stays distinct
        // from an income of 0.
        Value income;
        if (!incomeText.isEmpty()) {
            // Text that is not an amount raises an error; the handler below reports it and returns
            // false, which keeps the window open.
            const auto amount = Currency::parse(incomeText);
            if (!amount)
                tw::raiseError(tw::err::TypeMismatch, QStringLiteral("frmItemList"), QStringLiteral("Type mismatch"));
            income = Value(*amount);
        }
        auto comments = [](const QPlainTextEdit* box) {
            // Empty comments are stored as null, not as an empty string.
            const QString s = modControlFuns::StoredLines(box);
            return s.isEmpty() ? Value() : Value(s);
        };
        // The order is that of ?1 to ?8 in both statements below; the UPDATE also uses ?1 and ?3,
        // report and plan, to find the row.
        const std::vector<Value> row{Value(otherId),
                                     Value(committeeId),
                                     Value(linkId),
                                     income,
                                     Value(ui.optConductedAccordingYes->isChecked()),
                                     comments(ui.txtConductedAccording),
                                     Value(ui.optExceedingPurchaseYes->isChecked()),
                                     comments(ui.txtExceedingPurchase)};
        // One row per plan and report: changed when there is one, else added, in one step. Its
        // count of items sold is the item write's, as after a result is edited.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        modGlobal::Query(QStringLiteral("UPDATE comm_report_exempt_sale SET Report_id = ?1, Committee_id = ?2, exempt_sale_id = ?3, "
                                        "Total_raised = ?4, Conducted_accordingly = ?5, "
                                        "Conducted_accordingly_comments = ?6, Exceeding_purchases = ?7, "
                                        "Exceeding_purchases_comments = ?8 WHERE exempt_sale_id = ?3 AND Report_id = ?1"),
                         row);
        // Has to follow the UPDATE directly, before another statement replaces the count. Zero
        // means there is no row for this plan and report yet, so one is inserted with the same
        // values.
        if (modGlobal::gDBConnection1->RowsAffected() == 0)
            modGlobal::Query(QStringLiteral("INSERT INTO comm_report_exempt_sale (Report_id, Committee_id, exempt_sale_id, "
                                            "Total_raised, Conducted_accordingly, Conducted_accordingly_comments, "
                                            "Exceeding_purchases, Exceeding_purchases_comments) "
                                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                             row);
        // No earlier ties are passed because no item is removed or moved. If this step fails, the
        // error skips the commit and the row above is not kept on its own.
        if (!ItemWrites::ItemWritten(itemType, committeeId, linkId, otherId, {}, 0))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("frmItemList"), QStringLiteral("The report could not be marked."));
        tx.commit();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving ") + noun + QStringLiteral(" list."),
                             kProc + QStringLiteral("SaveCommReportExemptSale"));
        return false;
    }
}
