/*
 * Lists one committee's receipts, expenditures, debts or goods-and-services events, as mTransType
 * says, so that one can be picked as the link of another record. onLoad fills the type list, then
 * sets up the columns the kind needs, and shows the link already held or an empty list. Display
 * runs LoadLinkList with the type and date filters; a click or arrow key then goes through
 * SelectLinkItem, which puts the pick in mLinkID and mPickedNameID and shows its details. OK or a
 * double click answers with those two fields. The column order is shared knowledge:
 * SetupLinkListColumns, LoadLinkList and detailPartsOf must agree on it.
 */
#include "frmTransLink.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "ListModel.h"
#include "LookupQuery.h"
#include "Recordset.h"
#include "TransType.h"
#include "clsCommitteeInfo.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "ui_frmTransLink.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cmath>

using tw::Value;

namespace {

// Put before the routine's name wherever an error is reported, so a message can be traced to its
// handler.
const QString kProc = QStringLiteral("frmTransLink.");
const QString kListError = QStringLiteral("Error retrieving transaction list.");
// Joins the lines of the details text; ShowLinkDetails turns each pair into a plain newline just
// before display.
const QString kCRLF = QStringLiteral("\r\n");


// Text that is no date raises a type mismatch instead of listing as of some other day.
// LoadLinkList calls this inside its try block, so the failure appears as a list error and leaves
// the list empty.
QDate asOfDay(const QString& asOf)
{
    const auto day = tw::datetext::parse(asOf);
    if (!day)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("frmTransLink"), QStringLiteral("Type mismatch"));
    return day->date();
}

// "mm/dd/yyyy" of a stored date, "" for none.
QString dateCell(const Value& v)
{
    if (v.isNull())
        return {};
    // A date before the year 1753 counts as no date and gives an empty cell. A value that cannot
    // be read as a date falls through to the text formatting below.
    if (const auto d = v.toDate())
        return d->date().year() < 1753 ? QString() : tw::datetext::mdy(d->date());
    return modControlFuns::FormatDateText(v.text());
}

// A stored amount in the money form, "" for none.
QString moneyCell(const Value& v)
{
    // A missing amount stays blank, so it can be told from a stored zero, which goes through the
    // money format.
    return v.isNull() ? QString() : modControlFuns::FormatMoney(modDBCalulate::MoneyOf(v).toString());
}

// Only a count of exactly 1 takes the singular: 0 gives "0 Items Found.", 1 gives "1 Item Found.".
QString itemsFound(long count)
{
    return QString::number(count) + QStringLiteral(" Item") + (count == 1 ? QString() : QStringLiteral("s"))
           + QStringLiteral(" Found.");
}

// The sub-items (list columns) of the details: where the address is, and the labelled parts.
struct DetailParts {
    // These are positions in the row as SetupLinkListColumns lays it out, counted from 0 with the
    // two key columns included, so the name is 3 and the kind's own columns begin at 4.
    int street, city, state, postal, isUS;
    std::vector<std::pair<const char*, int>> labelled;
};

// The numbers follow from the column order. For debts, 4 to 9 are type, begin balance, paid,
// incurred, end balance and description, so the address starts at 10 and the US flag is 14. A
// column added to or moved in SetupLinkListColumns must be followed here, or the details show the
// wrong cells under these labels. Kinds other than debts and events use the payments layout.
const DetailParts& detailPartsOf(long kind)
{
    static const DetailParts payments{11, 12, 13, 14, 15, {{"Type: ", 4}, {"Date: ", 5}, {"Amount: ", 6}}};
    static const DetailParts debts{10, 11, 12, 13, 14,
                                   {{"Type: ", 4}, {"Begin Balance: ", 5}, {"Amount Paid: ", 6}, {"Amount Incurred: ", 7},
                                    {"End Balance: ", 8}}};
    static const DetailParts events{8, 9, 10, 11, 12, {{"Description: ", 4}, {"From: ", 5}, {"To: ", 6}, {"Attendance: ", 7}}};
    return kind == TransType::Debts ? debts : kind == TransType::GnS ? events : payments;
}

}

// Wires the controls and starts in view-only mode; nothing is read from the database until onLoad,
// when the kind and the link held are known.
frmTransLink::frmTransLink(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmTransLink>())
{
    ui->setupUi(this);
    setMode(WindowMode::ViewOnly);
    SetDefaultAndCancel(nullptr, ui->cmdCancel);
    AttachField(ui->txtDateStart, FieldFilter::Kind::Date);
    AttachField(ui->txtDateEnd, FieldFilter::Kind::Date);
    modLvwAPI::PrepareListView(ui->lvTransList);
    // Both the list and its viewport are watched, because Qt delivers key events to the view
    // itself and mouse events to its viewport.
    ui->lvTransList->installEventFilter(this);
    ui->lvTransList->viewport()->installEventFilter(this);

    // Wraps a handler so that an error in it is reported with the given message and routine name.
    // Qt does not support exceptions thrown out of a slot.
    auto guarded = [](const QString& message, const char* routine, std::function<void()> f) {
        return Guarded(message, kProc + QLatin1String(routine), std::move(f));
    };
    const QString unexpected = QStringLiteral("An unexpected error occurred.");
    connect(ui->cboType, &QComboBox::currentIndexChanged, this,
            guarded(unexpected, "cboType_Change", [this] { SetTransSubTypeFromCombo(); }));
    // Qt sends activated also when the user chooses the entry that is already current, which
    // currentIndexChanged does not report. Handling both is harmless, since the handler only reads
    // the combo again.
    connect(ui->cboType, &QComboBox::activated, this,
            guarded(unexpected, "cboType_Click", [this] { SetTransSubTypeFromCombo(); }));
    connect(ui->cmdDisplay, &QPushButton::clicked, this, guarded(kListError, "cmdDisplay_Click", [this] { cmdDisplay_Click(); }));
    connect(ui->cmdClear, &QPushButton::clicked, this, guarded(unexpected, "cmdClear_Click", [this] { ClearLinkList(); }));
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
    connect(ui->lvTransList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The order returned by one sort is kept in mSortOrder and handed to the next.
        Guarded(QStringLiteral("Error sorting the transaction list."), kProc + QStringLiteral("lvTransList_ColumnClick"),
                [this, column] { mSortOrder = modLvwAPI::SortListViewByColumn(ui->lvTransList, column, mSortOrder); })();
    });
}

frmTransLink::~frmTransLink() = default;

// ---- opening and closing ----

void frmTransLink::onLoad()
{
    const QString asOf = modControlFuns::Today();
    // Kept for RefreshButtonStates, which leaves Display disabled for as long as this is false.
    mTypesLoaded = LoadLinkTypeCombo(asOf);
    ResizeControls();
    if (!mTypesLoaded) {
        // Nothing can be offered: no columns, nothing to confirm, nothing to display.
        RefreshButtonStates();
        return;
    }
    SetupCaptionByKind();
    SetupLinkListColumns();
    if (mLinkID >= 1) {
        LoadLinkList(asOf, true);
        // isHidden asks whether the combo itself was hidden, as it is for events. isVisible would
        // also be false whenever the window is not on screen yet.
        if (!ui->cboType->isHidden())
            SelectTypeEntry();
        // Called directly because SelectTypeEntry sends no signal when the index does not change.
        // It brings mTransSubType in line with the combo, so a code the list does not hold becomes
        // empty.
        SetTransSubTypeFromCombo();
        // The link held is the pick, its name with it: confirming at once answers both.
        if (ListModel* m = ListModel::Of(ui->lvTransList); m && m->RowCount() > 0
                                                           && m->Cell(0, 0).trimmed().toLong() == mLinkID) {
            // The check on the row's key above makes sure that the name taken belongs to the link
            // held; if the record was not found, mPickedNameID is left alone.
            const QString name = m->Cell(0, 1).trimmed();
            mPickedNameID = name.isEmpty() ? 0 : name.toLong();
        }
        RefreshButtonStates();
    } else {
        // With no link held the window opens empty, and the user fills the list with Display.
        ClearLinkList();
    }
}

// The second value is 0 when the picked transaction has no name row.
void frmTransLink::emitFormComplete() { emit FormComplete(mLinkID, mPickedNameID); }

void frmTransLink::onUnload() { ReleaseLookupList(); }

void frmTransLink::ApplyMode()
{
    // What view-only mode changes is RefreshButtonStates' business.
}

bool frmTransLink::event(QEvent* e)
{
    // The status line keeps the count the list wrote there.
    if (e->type() == QEvent::StatusTip)
        return true;
    return DataWindow::event(e);
}

// The list row has already moved when these events arrive: the view selects on the press of the
// button or key, and the pick is read on the release. Whatever is not answered here goes on to the
// base class.
bool frmTransLink::eventFilter(QObject* watched, QEvent* event)
{
    // The pick changes only on a click in the list or an Up or Down key released in it, never when
    // Qt moves its current row by itself.
    if (watched == ui->lvTransList->viewport()) {
        switch (event->type()) {
        // Qt sends a double click as press, release, double click, release. The first release
        // picks the row, the double click confirms it, and the flag makes the last release do
        // nothing. A new press starts afresh, so a flag left set cannot swallow a later click.
        case QEvent::MouseButtonPress:
            mAfterDoubleClick = false;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            if (mAfterDoubleClick)
                mAfterDoubleClick = false;   // the second click of a double click picks nothing new
            else
                Guarded(QStringLiteral("An unexpected error occurred."), kProc + QStringLiteral("lvTransList_Click"),
                        [this] { SelectLinkItem(); })();
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            // Set before the handler runs, because confirming may close the window while the last
            // release is still to come.
            mAfterDoubleClick = true;
            lvTransList_DblClick();
            // Answering true keeps the view from handling the double click as well.
            return true;
        default:
            break;
        }
    } else if (watched == ui->lvTransList && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            Guarded(QStringLiteral("An unexpected error occurred."), kProc + QStringLiteral("lvTransList_KeyUp"),
                    [this] { SelectLinkItem(); })();
    }
    return DataWindow::eventFilter(watched, event);
}

// ---- caption, columns, buttons, details ----

void frmTransLink::SetupCaptionByKind()
{
    static const struct {
        long kind;
        const char* caption;
    } captions[] = {{TransType::Receipts, "Receipts List"},
                    {TransType::Expenditures, "Expenditures List"},
                    {TransType::Debts, "Debts List"},
                    {TransType::GnS, "Goods and Services List"}};
    for (const auto& c : captions) {
        if (c.kind != mTransType)
            continue;
        setWindowTitle(QString::fromLatin1(c.caption));
        if (mTransType == TransType::GnS) {
            // Events have no types.
            ui->cboType->hide();
            ui->cboType->setEnabled(false);
            ui->lblTransList_0->hide();
        } else {
            SelectTypeEntry();
        }
    }
    // A type fixed by the caller still filters the list, but the user cannot change it.
    if (mTransSubTypeFixed)
        ui->cboType->setEnabled(false);
}

// Goes from code to position in mTypeList to combo entry, the reverse of SetTransSubTypeFromCombo.
// A change of entry fires currentIndexChanged, which writes mTransSubType back from the combo.
void frmTransLink::SelectTypeEntry()
{
    // The entry of TransSubType ("All Types" for ""); none when the list does not hold the code.
    const int at = int(modControlFuns::ComboIndexOfItemData(ui->cboType, mTypeList.Index(mTransSubType)));
    if (at != ui->cboType->currentIndex())
        ui->cboType->setCurrentIndex(at);
}

void frmTransLink::SetupLinkListColumns()
{
    // Widths are twentieths of the list's width as the columns are set up; a window not shown yet
    // has its layout applied first, so the list has the width it opens with.
    if (!isVisible())
        layout()->setGeometry(rect());
    const int listWidth = std::max(ui->lvTransList->width(), ui->lvTransList->minimumWidth());
    // Never less than 1, so that a column meant to be seen does not get the width 0 of the key
    // columns. In a list 800 wide, 9 twentieths make 360 and 3 make 120.
    auto w = [listWidth](int twentieths) { return std::max(1, int(std::lround(listWidth * twentieths / 20.0))); };
    const auto Num = ListColumn::Number, Dt = ListColumn::Date, T = ListColumn::Text;
    // These four columns are the same for every kind. The two of width 0 carry the transaction's
    // and the name's id, which SelectLinkItem reads back from cells 0 and 1.
    ListColumns columns{{"", "UTransID", 0}, {"", "UNameID", 0}, {"Num", "#", w(1), Num, Qt::AlignHCenter}, {"", "Name", w(9)}};
    auto add = [&columns](const char* key, const char* caption, int width, ListColumn::Kind kind = ListColumn::Text) {
        columns.push_back({QString::fromLatin1(key), QString::fromLatin1(caption), width, kind, Qt::AlignLeft});
    };
    // The kind's own columns must stand in the order in which LoadLinkList collects its kindCells.
    // The widths may add up to more than the list: for debts they come to 42 twentieths.
    if (mTransType == TransType::Debts) {
        add("", "Type", w(3));
        add("Curr1", "Begin Balance", w(3), Num);
        add("Curr2", "Amount Paid", w(3), Num);
        add("Curr3", "Amount Incurred", w(3), Num);
        add("Curr4", "End Balance", w(3), Num);
        add("", "Description", w(5));
    } else if (mTransType == TransType::GnS) {
        add("", "Description", w(3));
        add("SDt", "Start Date", w(3), Dt);
        add("EDt", "End Date", w(3), Dt);
        add("Att", "Attendance", w(3), Num);
    } else {
        add("", "Type", w(3));
        add("TDt", "Date", w(3), Dt);
        add("Curr", "Amount", w(3), Num);
        add("", "Payment", w(3));
        add("", "Account Code", w(3));
        add("", "Description", w(3));
        add("", "Purpose", w(3));
    }
    // The address closes every row in this fixed order, matching the address array in
    // LoadLinkList. IsUS has no width and serves only ShowLinkDetails.
    add("", "Street", w(6), T);
    add("", "City", w(3), T);
    add("", "State", w(1), T);
    add("", "Postal Code", w(2), T);
    add("", "IsUS", 0, T);
    modLvwAPI::SetColumns(ui->lvTransList, columns);
}

void frmTransLink::RefreshButtonStates()
{
    const ListModel* m = ListModel::Of(ui->lvTransList);
    const bool listed = m && m->RowCount() > 0;
    // OK needs both rows in the list and a link id of at least 1, so the highlight on the first
    // row of a new list is not enough by itself. Double clicking relies on this state too.
    ui->cmdOk->setEnabled(listed && mLinkID >= 1);
    ui->cmdClear->setEnabled(listed);
    // Without a type list there are no columns to list anything in.
    ui->cmdDisplay->setEnabled(mTypesLoaded && !IsViewOnly());
    if (IsViewOnly()) {
        ui->cmdOk->hide();
        ui->cmdClear->hide();
        ui->cmdCancel->setText(QStringLiteral("&Close"));
    }
}

// Builds the text from the cells of the selected row alone, without going back to the database.
// With no row selected, the text shown before stays.
void frmTransLink::ShowLinkDetails()
{
    const ListModel* m = ListModel::Of(ui->lvTransList);
    const int row = modLvwAPI::SelectedRow(ui->lvTransList);
    if (!m || row < 0)
        return;
    auto cell = [m, row](int subItem) { return m->Cell(row, subItem); };
    const DetailParts& parts = detailPartsOf(mTransType);

    QString text = cell(3);   // the name
    // An empty value drops its label but keeps its line, so a debt with no amount paid shows a
    // blank line there. While the text is still empty no break is added, so a row without a name
    // does not begin with a blank line.
    auto append = [&text](const QString& label, const QString& value) {
        // Once the text has begun every part takes its line, an empty one too.
        if (!text.isEmpty())
            text += kCRLF;
        if (!value.isEmpty())
            text += label + value;
    };
    // A row without a US flag (no name row, or none stored) counts as outside the US; an address
    // outside the US shows its postal code (country and third line) after the city.
    const bool isUS = cell(parts.isUS).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const QString postal = cell(parts.postal);
    append(QString(), modMisc::FormatAddress(kCRLF, isUS, false, cell(parts.street), QString(), QString(), cell(parts.city),
                                             cell(parts.state), postal, QString(), QString(), isUS ? QString() : postal));
    for (const auto& [label, subItem] : parts.labelled)
        append(QString::fromLatin1(label), cell(subItem));
    ui->txtDisplay->setPlainText(QString(text).replace(kCRLF, QStringLiteral("\n")));
}

// Takes the larger of the present size and the layout's own minimum, in each direction, so it must
// run while the window still has its opening size.
void frmTransLink::ResizeControls()
{
    // The window never becomes smaller than it opened; its layout keeps the buttons at the bottom
    // (Cancel at the right) and gives the list what it grows by.
    setMinimumSize(size().expandedTo(minimumSizeHint()));
}

// ---- the type list ----

bool frmTransLink::LoadLinkTypeCombo(const QString& asOf)
{
    // True although nothing was loaded: events can be listed without types, and false would
    // disable Display.
    if (mTransType == TransType::GnS)
        return true;   // events have no types
    const char* table = mTransType == TransType::Receipts       ? "lk_receipt_type"
                        : mTransType == TransType::Expenditures ? "lk_expenditure_type"
                        : mTransType == TransType::Debts        ? "lk_debt_type"
                                                                : nullptr;
    if (!table)
        return false;
    // Declared outside the try block so that the handler below can still close it when reading
    // fails halfway.
    tw::db::RecordsetPtr rs;
    try {
        // Receipt types for PACs only are offered to a PAC with a parent entity alone.
        const clsCommitteeInfo* ci = modGlobal::gCommitteeInfo.get();
        // Without committee information the narrower choice applies, and the receipt types for
        // PACs only are left out.
        const QString conditions = mTransType == TransType::Receipts && !(ci && ci->IsParentEntityPAC())
                                       ? QStringLiteral("and for_pac_only = false")
                                       : QString();
        LookupQuery q;
        q.Add(1, QString::fromLatin1(table), nullptr, nullptr, QString(), conditions);
        // A query that did not run is an error for the treasurer to see, never an empty list.
        rs = modGlobal::Query(q.Sql(asOf), {}, modGlobal::QueryFlag::SecondConnection);
        // Filling a combo changes its current index: the first entry added to an empty one becomes
        // current. Unblocked, those signals would run SetTransSubTypeFromCombo and overwrite the
        // type set by the caller before SelectTypeEntry has used it.
        const QSignalBlocker quiet(ui->cboType);
        ui->cboType->clear();
        mTypeList.Clear();
        // Each entry's data is its position in mTypeList, not the code. "All Types" stands for the
        // empty code, which LoadLinkList takes as no type filter.
        ui->cboType->addItem(QStringLiteral("All Types"), qlonglong(mTypeList.Add(QString(), QStringLiteral("All"), QString())));
        for (; !rs->eof(); rs->moveNext()) {
            if (rs->field(QStringLiteral("LoadSection")).toLong() != 1)
                continue;
            const QString code = rs->text(QStringLiteral("Code"));
            // A type without a description is kept under its code.
            const Value desc = rs->value(QStringLiteral("Desc"));
            const long i = mTypeList.Add(code, desc.isNull() ? code : desc.text(), QString());
            ui->cboType->addItem(LookupQuery::ItemText(desc, code), qlonglong(i));
        }
        // Leaves no entry current, still with signals blocked; SetupCaptionByKind selects the
        // right one afterwards.
        ui->cboType->setCurrentIndex(-1);
        rs->close();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QString());
        if (rs && rs->isOpen())
            rs->close();
        return false;
    }
}

QString frmTransLink::GetFilterDate(bool start) const
{
    return modControlFuns::FormatDateText((start ? ui->txtDateStart : ui->txtDateEnd)->text());
}

// With no entry current the list is not filtered by type, even if mTransSubType still holds a
// code.
QString frmTransLink::GetFilterTypeCode() const
{
    return ui->cboType->currentIndex() < 0 ? QString() : mTransSubType;
}

// Position in the combo leads to the entry's data, and that to the code in mTypeList. No current
// entry gives an empty code.
void frmTransLink::SetTransSubTypeFromCombo()
{
    const int i = ui->cboType->currentIndex();
    mTransSubType = i < 0 ? QString() : mTypeList.Code(long(ui->cboType->itemData(i).toLongLong()));
}

// ---- the candidates ----

bool frmTransLink::LoadLinkList(const QString& asOf, bool currentLinkOnly)
{
    ListModel* m = ListModel::Of(ui->lvTransList);
    if (!m)
        return false;
    long count = 0;
    try {
        const QString typeCode = GetFilterTypeCode();
        // Only receipts and expenditures have the trans_date column the two date fields filter on;
        // for debts and events those fields are ignored.
        const bool dated = mTransType != TransType::Debts && mTransType != TransType::GnS;
        const QString from = dated ? GetFilterDate(true) : QString();
        const QString to = dated ? GetFilterDate(false) : QString();
        m->Clear();

        QString table, columns;
        switch (mTransType) {
        case TransType::Receipts:
        case TransType::Expenditures:
            table = mTransType == TransType::Receipts ? QStringLiteral("receipts") : QStringLiteral("expenditures");
            columns = QStringLiteral("T.amount, T.trans_date, T.type_code, T.payment_form, T.description, T.purpose, "
                                     "T.account_code");
            break;
        case TransType::Debts:
            table = QStringLiteral("debts");
            columns = QStringLiteral("T.type_code, T.description, T.begin_balance, T.end_balance, T.amount_incurred, "
                                     "T.amount_paid");
            break;
        case TransType::GnS:
            table = QStringLiteral("gns");
            columns = QStringLiteral("T.description, T.start_date, T.end_date, T.attendance");
            break;
        default:
            break;
        }
        // A kind without a table runs no query and ends with "0 Items Found.".
        if (!table.isEmpty()) {
            // A transaction without a name row is offered too, with an empty name and address.
            QString sql = QStringLiteral("SELECT T.unique_id AS utrans_id, N.unique_id AS uname_id, N.is_org, N.org_name, "
                                         "N.first_name, N.middle_name, N.last_name, N.suffix_code, N.suffix_desc, N.m_is_us, "
                                         "N.m_address1, N.m_address2, N.m_address3, N.m_city, N.m_state, N.m_zip, "
                                         "N.m_zip_plus_4, N.m_country, ")
                          + columns + QStringLiteral(" FROM ") + table
                          + QStringLiteral(" T LEFT JOIN name_info N ON T.name_id = N.unique_id WHERE T.committee_id = ?");
            // The values must be added in the order of the question marks in the SQL, so each
            // condition below is appended together with its value.
            std::vector<Value> params{Value(mCommitteeID)};
            if (currentLinkOnly) {
                // The link held, however it is dated now.
                sql += QStringLiteral(" AND T.unique_id = ?");
                params.emplace_back(mLinkID);
            } else {
                // Current on the day means started before the next midnight and not expired by
                // this one. As of March 15, a record effective at any time on March 15 is listed,
                // and one that expired at 0:00 on March 15 is not.
                const QDate day = asOfDay(asOf);
                sql += QStringLiteral(" AND T.date_effective < ? AND (T.date_expire IS NULL OR T.date_expire > ?) "
                                      "AND T.date_deleted IS NULL");
                params.emplace_back(tw::datetext::make(day.addDays(1)));
                params.emplace_back(tw::datetext::make(day));
                // Whole days: a time of day on the To date is on that date.
                if (const auto d = tw::datetext::parse(from); d && dated) {
                    sql += QStringLiteral(" AND T.trans_date >= ?");
                    params.emplace_back(tw::datetext::make(d->date()));
                }
                // A To date of March 31 becomes "before April 1", which takes in a payment stored
                // as March 31, 3 p.m. An empty or unreadable date sets no bound.
                if (const auto d = tw::datetext::parse(to); d && dated) {
                    sql += QStringLiteral(" AND T.trans_date < ?");
                    params.emplace_back(tw::datetext::make(d->date().addDays(1)));
                }
                if (!typeCode.isEmpty() && mTransType != TransType::GnS) {
                    sql += QStringLiteral(" AND T.type_code = ?");
                    params.emplace_back(typeCode);
                }
            }
            // In the order they were entered, whichever index the books are read by.
            sql += QStringLiteral(" ORDER BY T.unique_id");
            const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
            {
                m->BeginFill();
                // Ends the fill however the block is left. If a row throws, this destructor runs
                // before the handler below clears the model, so the model is never left in the
                // middle of a fill.
                struct EndFill {
                    ListModel* m;
                    ~EndFill() { m->EndFill(); }
                } endFill{m};
                const auto col = [&rs](const char* name) { return rs->indexOf(QString::fromLatin1(name)); };
                // Column positions are looked up once by name, so the loop does not search for
                // them in every row.
                const int cId = col("utrans_id"), cName = col("uname_id"), cIsOrg = col("is_org"), cOrg = col("org_name"),
                          cFirst = col("first_name"), cMiddle = col("middle_name"), cLast = col("last_name"),
                          cSuffix = col("suffix_code"), cSuffixDesc = col("suffix_desc"), cIsUS = col("m_is_us"),
                          cA1 = col("m_address1"), cA2 = col("m_address2"), cA3 = col("m_address3"), cCity = col("m_city"),
                          cState = col("m_state"), cZip = col("m_zip"), cZip4 = col("m_zip_plus_4"),
                          cCountry = col("m_country");
                // What each kind shows after the name, in column order.
                enum class Shown { Text, Type, Money, Date };
                // Pairs a result column with the way it is shown. The order of the show calls is
                // the order of the cells from position 4 on, and must match SetupLinkListColumns.
                std::vector<std::pair<int, Shown>> kindCells;
                auto show = [&](const char* column, Shown shown) { kindCells.emplace_back(col(column), shown); };
                if (mTransType == TransType::Debts) {
                    show("type_code", Shown::Type);
                    show("begin_balance", Shown::Money);
                    show("amount_paid", Shown::Money);
                    show("amount_incurred", Shown::Money);
                    show("end_balance", Shown::Money);
                    show("description", Shown::Text);
                } else if (mTransType == TransType::GnS) {
                    show("description", Shown::Text);
                    show("start_date", Shown::Date);
                    show("end_date", Shown::Date);
                    show("attendance", Shown::Text);
                } else {
                    show("type_code", Shown::Type);
                    show("trans_date", Shown::Date);
                    show("amount", Shown::Money);
                    show("payment_form", Shown::Text);
                    show("account_code", Shown::Text);
                    show("description", Shown::Text);
                    show("purpose", Shown::Text);
                }
                auto text = [&rs](int c) { return rs->field(c).text(); };
                auto value = [&rs](int c) { return rs->field(c).value(); };
                auto type = [this](const QString& code) { return mTypeList.Extra(mTypeList.Index(code)); };
                for (; !rs->eof(); rs->moveNext()) {
                    // Serves as the row's number in the "#" column and, after the loop, as the
                    // count for the status line.
                    ++count;
                    // The left join leaves all name columns null when there is no name row, which
                    // is how a null is_org is read here.
                    const Value isOrg = value(cIsOrg);
                    QString name;
                    if (isOrg.isNull())
                        name.clear();   // no name row
                    else if (isOrg.toBool())
                        name = text(cOrg);
                    else
                        name = modMisc::FormatPersonName(QString(), text(cFirst), text(cMiddle), text(cLast),
                                                         modMisc::DisplaySuffix(text(cSuffix), text(cSuffixDesc)), QString(),
                                                         false, false);
                    // The outer trim removes the joining space when either address line is empty.
                    const QString street = (text(cA1).trimmed() + u' ' + text(cA2)).trimmed();
                    const Value isUS = value(cIsUS);
                    QString state, postal, usText;
                    // With no US flag stored, state, postal code and flag stay empty, while street
                    // and city are still shown.
                    if (!isUS.isNull()) {
                        usText = isUS.toBool() ? QStringLiteral("True") : QStringLiteral("False");
                        if (isUS.toBool()) {
                            state = text(cState);
                            postal = text(cZip);
                            // A zip of 12345 with the extension 6789 gives "12345-6789"; without
                            // an extension no dash is added.
                            if (!text(cZip4).isEmpty())
                                postal += u'-' + text(cZip4);
                            postal = postal.trimmed();
                        } else {
                            // Outside the US the postal cell holds the country and the third
                            // address line, and the state cell stays empty. ShowLinkDetails relies
                            // on this when it places the cell after the city.
                            postal = (text(cCountry) + u' ' + text(cA3)).trimmed();
                        }
                    }
                    const QString address[] = {street, text(cCity), state, postal, usText};
                    // The cells are put together in column order: the two ids, the number and the
                    // name, then the kind's own cells, then the address.
                    QStringList cells{text(cId), text(cName), QString::number(count), name};
                    for (const auto& [c, shown] : kindCells)
                        cells << (shown == Shown::Type    ? type(text(c))
                                  : shown == Shown::Money ? moneyCell(value(c))
                                  : shown == Shown::Date  ? dateCell(value(c))
                                                          : text(c));
                    for (const QString& a : address)
                        cells << a;
                    m->AddRow(std::move(cells));
                }
                rs->close();
            }
        }
    } catch (...) {
        // Nothing half-listed is left to pick from.
        modGlobal::ShowError(kListError, kProc + QStringLiteral("LoadLinkList"));
        m->Clear();
        // Rows may have been counted before the error; without this the highlight and the status
        // line would speak of rows that are gone.
        count = 0;
    }
    if (count > 0) {
        // The first row is highlighted; it is picked only when clicked or keyed to.
        ui->lvTransList->selectionModel()->setCurrentIndex(m->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ui->sbTransLink->showMessage(itemsFound(count));
    return count > 0;
}

// Turns the selected row into the pick: ids first, then the details, then the buttons, which
// depend on mLinkID. With no row selected the earlier pick stays.
void frmTransLink::SelectLinkItem()
{
    const ListModel* m = ListModel::Of(ui->lvTransList);
    const int row = modLvwAPI::SelectedRow(ui->lvTransList);
    if (!m || row < 0)
        return;
    mLinkID = m->Cell(row, 0).trimmed().toLong();
    // A transaction without a name row has no name to give.
    const QString name = m->Cell(row, 1).trimmed();
    mPickedNameID = name.isEmpty() ? 0 : name.toLong();
    ShowLinkDetails();
    RefreshButtonStates();
}

// Drops the pick along with the rows, which leaves OK and Clear disabled. The type and date
// filters keep their values for the next Display.
void frmTransLink::ClearLinkList()
{
    if (ListModel* m = ListModel::Of(ui->lvTransList))
        m->Clear();
    mLinkID = 0;
    mPickedNameID = 0;
    ui->txtDisplay->clear();
    ui->sbTransLink->clearMessage();
    RefreshButtonStates();
}

// After this no code can be found in mTypeList, so it belongs at the very end, when the window
// unloads.
void frmTransLink::ReleaseLookupList() { mTypeList.Clear(); }

// ---- commands ----

void frmTransLink::cmdDisplay_Click()
{
    if (LoadLinkList(modControlFuns::Today(), false))
        RefreshButtonStates();
}

void frmTransLink::cmdOk_Click()
{
    // A picker only looked at confirms nothing.
    if (IsViewOnly())
        return;
    CompleteAndUnload();
}

// Confirms only where the OK button would. The first click of the pair has already made the pick,
// so a double click on a row needs no earlier selection.
void frmTransLink::lvTransList_DblClick()
{
    if (ui->cmdOk->isEnabled() && !IsViewOnly())
        cmdOk_Click();
}
