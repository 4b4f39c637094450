/*
 * Finds names in name_info by type, by the beginning of the name and by committee, lists them, and
 * lets the user add, view, edit, delete or choose one. Loading sets up the columns, fills the type
 * box and then calls ClearList, which puts the caller's type and search text into the controls. A
 * search fills the list, a click or arrow key stores the row's ID in nameID, and SetButtons
 * derives from that and the row count what may be pressed. Edit, Delete and OK all work on nameID,
 * not on the highlighted row. OK checks the name's type first and then closes the window, with
 * FormComplete carrying nameID and tavId.
 */
#include "frmNameList.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "ListModel.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Transaction.h"
#include "clsCodeArray.h"
#include "modCommitteeSQL.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "WindowRegistry.h"
#include "tw_version.h"
#include "ui_frmNameList.h"

#include <optional>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTreeView>

using tw::Value;

namespace {

const QString kProc = QStringLiteral("frmNameList.");

// The design size of the window (7950 by 5355 twips) is also its smallest.
constexpr int kMinWidth = 530;
// At 15 twips to the pixel, 7950 / 15 = 530 and 5355 / 15 = 357.
constexpr int kMinHeight = 357;


// A LIKE pattern for "begins with text": the user's % and _ stand for themselves.
QString prefixPattern(const QString& text)
{
    // The backslash is escaped as well, because the queries name it as their ESCAPE character.
    // Typing 50%_a gives 50\%\_a% and so finds only names that begin with exactly those five
    // characters.
    QString p;
    p.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p += u'\\';
        p += c;
    }
    return p + u'%';
}

// Every column of the books that holds a name_info ID. Bank accounts and officers are also found by
// the name's Group_id (their lists join on it), which is its unique_id for every name the program writes.
const char* const kNameReferences[] = {
    "select unique_id from comm_info where Name_ID = ?1 ",
    "select unique_id from comm_account where name_id = ?1 "
    "or name_id in (select Group_id from name_info where unique_id = ?1) ",
    "select unique_id from comm_officer where name_id = ?1 "
    "or name_id in (select Group_id from name_info where unique_id = ?1) ",
    "select unique_id from receipts where Name_ID = ?1 ",
    "select unique_id from receipts where lender_id = ?1 ",
    "select unique_id from receipts where reimbursee_id = ?1 ",
    "select unique_id from receipts_endorsers where Name_ID = ?1 ",
    "select unique_id from gns where Name_ID = ?1 ",
    "select unique_id from expenditures where Name_ID = ?1 ",
    "select unique_id from expenditures where coord_party_id = ?1 ",
    "select unique_id from expenditure_items where Name_ID = ?1 ",
    "select unique_id from debts where Name_ID = ?1 ",
    "select unique_id from debts_incurred_items where Name_ID = ?1 ",
};

// Failed is kept apart from None so that a lookup that broke down is not taken for a name nobody
// uses; DeleteNames goes on only with None.
enum class References { None, Found, Failed };

}

// The window's state and the routines behind its buttons. What the caller set and what the user
// has since typed or chosen share the same fields, so nameType, nameString and tavId change while
// the window is open.
struct frmNameList::Private {
    explicit Private(frmNameList* owner) : q(owner) {}
    frmNameList* q;
    Ui::frmNameList ui;

    // members set by callers
    QString nameType;
    // Locks the type box in ClearList, once the caller's type has been selected in it.
    bool nameTypeFixed = false;
    long orgId = 0;
    QString orgType;
    QString tavId;
    bool isOrgSetup = false;
    QString orgLevel;
    QString orgLevelName;
    // The value FRLN turns the search into a fixed list of the names tied to receipt transUID and
    // switches off the search and maintenance buttons.
    QString transType;
    long transUID = 0;
    bool loadFromMain = false;
    bool showAdd = true;

    // the window's own
    long nameID = 0;
    // The search text as of the last search, or as the caller set it. ClearList writes it back to
    // the text box, so text typed but not yet searched for is lost there.
    QString nameString;
    // The type codes behind cboType. Each item's data is the index that Add returned here, so the
    // box and this array must be cleared and filled together.
    clsCodeArray mcaTypeFilter;
    // The sort order the last header click returned, handed to the next one.
    bool miSortOrder = false;
    // The outcome of the last visit to the address window, set by the handlers in
    // OpenNameAddressWindow and read as soon as the window registry's open returns.
    bool mbNameSaved = false;

    void SetupListColumns();
    bool GetandPopulateLookupData(const QString& dateText);
    QString GetSearchText();
    QString GetTypeCode() const;
    void UpdateNameType();
    bool GetandPopulateNameList(const QString& dateText);
    void ClearList();
    void SelectFromList();
    void SetButtons();
    void OpenNameAddressWindow(bool isNew);
    void SelectChosenName();
    bool DeleteNames();
    References FoundTransactions(long id);
    bool CheckEntityType();
    void OkCommand();
};

// ---------------------------------------------------------------------------------------------

frmNameList::frmNameList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmNameList& ui = d->ui;
    ui.setupUi(this);
    // Set before the layout is asked for its minimum size on the next line, so that the list's 560
    // pixels are counted in it. expandedTo then takes the larger value in each direction.
    ui.lvNameList->setMinimumWidth(560);
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(kMinWidth, kMinHeight)));
    // The window has a cancel button (Esc) and no default button: Enter starts no search.
    SetDefaultAndCancel(nullptr, ui.cmdCancel);
    modLvwAPI::PrepareListView(ui.lvNameList);
    // Arrow keys move the selection without a clicked signal, so eventFilter watches the list for
    // them.
    ui.lvNameList->installEventFilter(this);

    // Gives a slot the window's common error message and the routine's own name. It takes
    // functions without arguments only, which is why the header click below has its own try block.
    auto guarded = [](const char* routine, std::function<void()> f) {
        return Guarded(QStringLiteral("Error in the name list."), kProc + QLatin1String(routine), std::move(f));
    };
    connect(ui.cboType, &QComboBox::currentIndexChanged, this, guarded("cboType_Click", [this] { d->UpdateNameType(); }));
    connect(ui.cmdDisplay, &QPushButton::clicked, this, guarded("cmdDisplay_Click", [this] {
                if (d->GetandPopulateNameList(modControlFuns::Today()))
                    d->SetButtons();
            }));
    connect(ui.cmdRefresh, &QPushButton::clicked, this, guarded("cmdRefresh_Click", [this] { d->ClearList(); }));
    connect(ui.lvNameList, &QTreeView::clicked, this, guarded("lvNameList_Click", [this] { d->SelectFromList(); }));
    // The first click of a double-click has already run SelectFromList, so nameID is the row under
    // the mouse when OkCommand starts. The test keeps the double-click to the same condition as
    // the OK button.
    connect(ui.lvNameList, &QTreeView::doubleClicked, this, guarded("lvNameList_DblClick", [this] {
                if (d->ui.cmdOk->isEnabled())
                    d->OkCommand();
            }));
    connect(ui.lvNameList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        try {
            d->miSortOrder = modLvwAPI::SortListViewByColumn(d->ui.lvNameList, column, d->miSortOrder);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error sorting the name list."), kProc + QStringLiteral("lvNameList_ColumnClick"));
        }
    });
    // In view-only mode this button reads View and opens the chosen name instead of a new one.
    connect(ui.cmdAdd, &QPushButton::clicked, this,
            guarded("cmdAdd_Click", [this] { d->OpenNameAddressWindow(Mode() != WindowMode::ViewOnly); }));
    connect(ui.cmdEdit, &QPushButton::clicked, this, guarded("cmdEdit_Click", [this] { d->OpenNameAddressWindow(false); }));
    // DeleteNames has set nameID to 0 by the time ClearList runs, so Edit, Delete and OK go off.
    // The second search then numbers the remaining rows afresh.
    connect(ui.cmdDelete, &QPushButton::clicked, this, guarded("cmdDelete_Click", [this] {
                if (d->DeleteNames()) {
                    d->ClearList();
                    d->GetandPopulateNameList(modControlFuns::Today());
                }
            }));
    connect(ui.cmdOk, &QPushButton::clicked, this, guarded("cmdOk_Click", [this] { d->OkCommand(); }));
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

// Defined here because Private is a complete type only in this file, and the unique_ptr needs that
// to delete it.
frmNameList::~frmNameList() = default;

// The setters only store their value. The type and search text reach the controls when ClearList
// next runs, so callers set them before the window loads.
QString frmNameList::NameType() const { return d->nameType; }
void frmNameList::setNameType(const QString& code) { d->nameType = code; }
bool frmNameList::NameType_Fixed() const { return d->nameTypeFixed; }
void frmNameList::setNameType_Fixed(bool fixed) { d->nameTypeFixed = fixed; }
long frmNameList::OrgID() const { return d->orgId; }
void frmNameList::setOrgID(long id) { d->orgId = id; }
QString frmNameList::OrgType() const { return d->orgType; }
void frmNameList::setOrgType(const QString& code) { d->orgType = code; }
QString frmNameList::Tav_ID() const { return d->tavId; }
void frmNameList::setTav_ID(const QString& id) { d->tavId = id; }
bool frmNameList::IsOrgSetup() const { return d->isOrgSetup; }
void frmNameList::setIsOrgSetup(bool on) { d->isOrgSetup = on; }
QString frmNameList::OrgLevel() const { return d->orgLevel; }
void frmNameList::setOrgLevel(const QString& code) { d->orgLevel = code; }
QString frmNameList::OrgLevelName() const { return d->orgLevelName; }
void frmNameList::setOrgLevelName(const QString& code) { d->orgLevelName = code; }
QString frmNameList::TransType() const { return d->transType; }
void frmNameList::setTransType(const QString& code) { d->transType = code; }
long frmNameList::TransUID() const { return d->transUID; }
void frmNameList::setTransUID(long id) { d->transUID = id; }
bool frmNameList::LoadFromMain() const { return d->loadFromMain; }
void frmNameList::setLoadFromMain(bool on) { d->loadFromMain = on; }
bool frmNameList::ShowAdd() const { return d->showAdd; }
void frmNameList::setShowAdd(bool on) { d->showAdd = on; }
// 0 until a row is selected or a name is saved in the address window, and 0 again after a
// deletion.
long frmNameList::NameID() const { return d->nameID; }
QString frmNameList::NameString() const { return d->nameString; }
void frmNameList::setNameString(const QString& text) { d->nameString = text; }

void frmNameList::onLoad()
{
    // The order matters: rows need the columns, and ClearList can select the caller's type only
    // once the type box has its items.
    d->SetupListColumns();
    if (d->GetandPopulateLookupData(modControlFuns::Today())) {
        d->ClearList();
        // The names of a forgiven loan need no search terms, so they are listed at once. ClearList
        // has already disabled the search controls, and OK comes on with the first row selected.
        if (d->transType == u"FRLN")
            d->GetandPopulateNameList(modControlFuns::Today());
        if (d->nameType == u"*")
            d->GetandPopulateNameList(modControlFuns::Today());
    } else {
        // Without its type box the window can still be closed, and nothing is offered that needs a list.
        d->SetButtons();
    }
    if (d->loadFromMain) {
        d->ui.cmdOk->hide();
        d->ui.cmdCancel->setText(QStringLiteral("&Close"));
    }
}

void frmNameList::emitFormComplete()
{
    // The agency ID is the caller's, or the one returned by the last save in the address window.
    // Selecting a row changes nameID but not tavId.
    emit FormComplete(d->nameID, d->tavId);
}

void frmNameList::onUnload()
{
    d->mcaTypeFilter.Clear();
}

void frmNameList::ApplyMode()
{
    // The button states of every mode are SetButtons' business.
}

bool frmNameList::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used, not the press: a filter sees the press before the list has acted on it,
    // when the old row is still selected. The event goes on to DataWindow in every case, so the
    // list's own key handling is not cut off.
    if (watched == d->ui.lvNameList && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            try {
                d->SelectFromList();
            } catch (...) {
                modGlobal::ShowError(QStringLiteral("Error in the name list."), kProc + QStringLiteral("lvNameList_KeyUp"));
            }
        }
    }
    return DataWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// search and listing

void frmNameList::Private::SetupListColumns()
{
    // A column gets its share times one twentieth of the list's width. At 560 pixels the unit is
    // 28 and Name gets 6 * 28 = 168. The shares add up to 26.5, so the columns together are wider
    // than the list and it scrolls sideways.
    QTreeView* lv = ui.lvNameList;
    // Widths are shares of the list's width as it opens.
    const double unit = std::max(lv->width(), lv->minimumWidth()) / 20.0;
    struct Column {
        const char* key;
        const char* caption;
        double share;
        ListColumn::Kind kind;
    };
    const auto T = ListColumn::Text;
    // The order is fixed by its users: AddRow in GetandPopulateNameList passes its cells in this
    // order, SelectFromList reads the ID from column 0, and SelectChosenName uses column 3. A
    // share of 0 means width 0, which hides the two ID columns while their text stays readable.
    const Column columns[] = {
        {"UID", "UID", 0, T},        {"LinkID", "LinkID", 0, T},  {"Num", "#", 1.5, ListColumn::Number},
        {"Name", "Name", 6, T},      {"Type", "Type", 2, T},      {"Gender", "Gender", 1, T},
        {"Cand", "Cand", 1, T},      {"Lobby", "Lobby", 1, T},    {"Street", "Street", 6, T},
        {"City", "City", 3, T},      {"State", "State", 1.5, T},  {"Postal", "Postal Code", 3.5, T},
    };
    const QFontMetrics fm(lv->header()->font());
    ListColumns table;
    for (const Column& c : columns) {
        // Never narrower than the header's caption.
        const int width = c.share == 0 ? 0 : std::max(int(c.share * unit), fm.horizontalAdvance(QLatin1String(c.caption)) + 20);
        table.push_back({QLatin1String(c.key), QLatin1String(c.caption), width, c.kind,
                         c.kind == ListColumn::Number ? Qt::AlignHCenter : Qt::AlignLeft});
    }
    modLvwAPI::SetColumns(lv, table);
}

// Returns false when the date cannot be read or the query fails; onLoad then skips ClearList and
// any search.
bool frmNameList::Private::GetandPopulateLookupData(const QString& dateText)
{
    const auto day = tw::datetext::parse(dateText);
    if (!day)
        return false;
    // On 5 March a type must have an effective_date before 6 March and an expire_date that is
    // empty or after 5 March. A type that starts today is therefore offered, and one whose expiry
    // is dated today is not. The order is by Sequence, then by description, as the first column is
    // the same for every row.
    const QString sql = QStringLiteral("select 1 as 'LoadSection', Code, \"Desc\", Sequence ")
                        + QStringLiteral("from lk_name_type ")
                        + QStringLiteral("where (is_name_designation = true or code = '*') ")
                        + QStringLiteral("and effective_date < ")
                        + modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date().addDays(1))) + u' '
                        + QStringLiteral("and (expire_date is null or expire_date > ")
                        + modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date())) + QStringLiteral(") ")
                        + QStringLiteral("order by 1, 4, 3 ");
    tw::db::RecordsetPtr rs;
    try {
        // A type box that cannot be read says so: empty, the window would open as if nothing failed.
        rs = modGlobal::Query(sql, {}, modGlobal::QueryFlag::SecondConnection);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QStringLiteral("GetandPopulateLookupData"));
        return false;
    }
    try {
        // Adding the first item to an empty combo box makes it current, which would run
        // UpdateNameType and replace the caller's nameType with the empty code of All Types. The
        // blocker lasts until the function returns, so setting the index to -1 is silent too.
        QSignalBlocker quiet(ui.cboType);
        ui.cboType->clear();
        mcaTypeFilter.Clear();
        // All Types has an empty code, which the search takes as no condition on the type.
        ui.cboType->addItem(QStringLiteral("All Types"), qlonglong(mcaTypeFilter.Add(QString(), QStringLiteral("All"), QString())));
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = rs->field(1).text();
            ui.cboType->addItem(LookupQuery::ItemText(rs->field(2).value(), code),
                                qlonglong(mcaTypeFilter.Add(code, QString(), QString())));
        }
        ui.cboType->setCurrentIndex(-1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QStringLiteral("GetandPopulateLookupData"));
        return false;
    }
}

QString frmNameList::Private::GetSearchText()
{
    // Reading the box also stores its text, so that ClearList can restore it and NameString
    // returns what was last searched for.
    nameString = ui.txtName->text().trimmed();
    return nameString;
}

QString frmNameList::Private::GetTypeCode() const
{
    return LookupQuery::ChosenCode(ui.cboType, mcaTypeFilter);
}

void frmNameList::Private::UpdateNameType()
{
    // Besides the search, nameType decides the type proposed for a new name, and ClearList selects
    // it again in the box.
    nameType = GetTypeCode();
}

bool frmNameList::Private::GetandPopulateNameList(const QString& dateText)
{
    // Returns true only if at least one row was found and all were read. The old rows are removed
    // before anything can fail, so a failed search never leaves the previous result standing.
    // nameID is not touched, which lets SelectChosenName find a saved name again after a refill.
    const QString typeCode = GetTypeCode();
    const QString search = GetSearchText();
    ListModel* lv = ListModel::Of(ui.lvNameList);
    lv->Clear();
    // "0 Names listed." only for a search that ran and found nothing.
    ui.lblCount->setText(QStringLiteral("No names listed."));

    const auto day = tw::datetext::parse(dateText);
    if (!day)
        return false;
    // The same day rule as in the type box: effective before tomorrow, and not expired or expiring
    // after today.
    const QString d0 = modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date()));
    const QString d1 = modCommitteeSQL::SqlValue(tw::datetext::mdy(day->date().addDays(1)));
    // distinct is needed because the join to x_Comm_name gives one row for each committee that
    // records the name. With all names included, a name kept by three committees would otherwise
    // be listed three times.
    const QString columns = QStringLiteral(
        "SELECT distinct NI.unique_id, NI.Group_id, NI.is_candidate, NI.is_lobbyist, NI.tav_id, NI.old_tav_id, NI.gender_code, "
        "NI.is_org, NI.org_name, NI.last_name, NI.suffix_code, NI.suffix_desc, NI.first_name, NI.middle_name, NI.nick_name, "
        "NI.m_is_us, NI.m_address1, NI.m_address2, NI.m_address3, NI.m_city, NI.m_state, NI.m_zip, NI.m_zip_plus_4, "
        "NI.m_county_desc, NI.m_country, NI.name_type_code ");
    const QString current = QStringLiteral("NI.date_effective < ") + d1 + u' '
                            + QStringLiteral("AND (NI.date_expire is null or NI.date_expire > ") + d0 + QStringLiteral(") ")
                            + QStringLiteral("AND NI.date_deleted is null ");
    QString sql;
    std::vector<Value> params;
    // Search text, type and committee are ignored here. Union All keeps duplicates between its two
    // halves, so a name that is both contributor and endorser of the loan appears twice.
    if (transType == u"FRLN") {
        // The contributor of the forgiven loan, then its endorsers.
        const QString from = QStringLiteral("FROM (name_info NI left outer join x_Comm_name X ON NI.unique_id = X.name_id) ");
        sql = columns + from + QStringLiteral("left outer join receipts R on NI.unique_id = R.name_id ")
              + QStringLiteral("Where ") + current + QStringLiteral("AND R.unique_id = ? ") + QStringLiteral("Union All ")
              + columns + from + QStringLiteral("left outer join receipts_endorsers RE on NI.unique_id = RE.name_id ")
              + QStringLiteral("Where ") + current + QStringLiteral("AND RE.Receipt_id = ? ");
        // Each half has its own placeholder, so the same receipt ID is bound twice.
        params = {Value(qint64(transUID)), Value(qint64(transUID))};
    } else {
        sql = columns + QStringLiteral("FROM name_info NI left outer join x_Comm_name X ")
              + QStringLiteral("ON NI.unique_id = X.name_id ") + QStringLiteral("WHERE ") + current;
        // Values are pushed in the order in which their placeholders enter the SQL. Searching for
        // O'Neil with type IND in committee 7 binds O'Neil%, O'Neil%, IND and 7; a new condition
        // must add its text and its value at the same point.
        if (!search.isEmpty()) {
            // The typed text is a value, never SQL: an apostrophe, % or _ is searched as typed.
            sql += QStringLiteral("AND (NI.org_name like ? ESCAPE '\\' OR NI.last_name like ? ESCAPE '\\') ");
            const QString pattern = prefixPattern(search);
            params.push_back(Value(pattern));
            params.push_back(Value(pattern));
        }
        // The star is not compared as a code. It lists the names whose type is not one of the name
        // designations, which are those CheckEntityType turns back until they are edited.
        if (typeCode == u"*") {
            sql += QStringLiteral("AND NI.name_type_code not in (SELECT code FROM LK_Name_Type WHERE is_name_designation = true) ");
        } else if (!typeCode.isEmpty()) {
            sql += QStringLiteral("AND NI.name_type_code = ? ");
            params.push_back(Value(typeCode));
        }
        // The join is an outer one, so with the box checked even names that no committee records
        // are listed. This condition drops them again, since their committee_id is null, and
        // leaves only the current committee's names.
        if (!ui.chkIncludeAll->isChecked()) {
            sql += QStringLiteral("AND X.committee_id = ? ");
            params.push_back(Value(qint64(orgId)));
        }
    }

    tw::db::RecordsetPtr rs;
    try {
        // A search the book refuses says so; one that found nothing leaves the list empty.
        rs = modGlobal::Query(sql, params);
        if (rs->eof()) {
            ui.lblCount->setText(QStringLiteral("0 Names listed."));
            return false;
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving name list."), kProc + QStringLiteral("GetandPopulateNameList"));
        return false;
    }

    long count = 0;
    // One reset for the whole list, also when an error ends the reading: what was read stays listed.
    struct Fill {
        ListModel* m;
        explicit Fill(ListModel* list, long rows) : m(list) { m->BeginFill(int(rows)); }
        ~Fill() { m->EndFill(); }
    };
    // Fill is created inside the try block, so its destructor ends the fill before the catch block
    // opens a message box over the list, and on success before the count is shown.
    try {
        const Fill fill(lv, rs->rowCount());
        // Positions are looked up by name once, before the loop, so the order of the SELECT list
        // can change without harm.
        const int cUid = rs->indexOf(QStringLiteral("unique_id")), cGroup = rs->indexOf(QStringLiteral("Group_id")),
                  cCand = rs->indexOf(QStringLiteral("is_candidate")), cLobby = rs->indexOf(QStringLiteral("is_lobbyist")),
                  cGender = rs->indexOf(QStringLiteral("gender_code")), cIsOrg = rs->indexOf(QStringLiteral("is_org")),
                  cOrg = rs->indexOf(QStringLiteral("org_name")), cLast = rs->indexOf(QStringLiteral("last_name")),
                  cSuffix = rs->indexOf(QStringLiteral("suffix_code")), cSuffixDesc = rs->indexOf(QStringLiteral("suffix_desc")),
                  cFirst = rs->indexOf(QStringLiteral("first_name")), cMiddle = rs->indexOf(QStringLiteral("middle_name")),
                  cUS = rs->indexOf(QStringLiteral("m_is_us")), cA1 = rs->indexOf(QStringLiteral("m_address1")),
                  cA2 = rs->indexOf(QStringLiteral("m_address2")), cA3 = rs->indexOf(QStringLiteral("m_address3")),
                  cCity = rs->indexOf(QStringLiteral("m_city")), cState = rs->indexOf(QStringLiteral("m_state")),
                  cZip = rs->indexOf(QStringLiteral("m_zip")), cZip4 = rs->indexOf(QStringLiteral("m_zip_plus_4")),
                  cCountry = rs->indexOf(QStringLiteral("m_country")), cType = rs->indexOf(QStringLiteral("name_type_code"));
        for (; !rs->eof(); rs->moveNext()) {
            auto text = [&](int c) { return rs->field(c).text(); };
            auto flag = [&](int c) { return rs->field(c).toBool(); };
            ++count;
            QString name;
            if (flag(cIsOrg)) {
                name = text(cOrg);
            } else {
                const QString suffix = modMisc::DisplaySuffix(text(cSuffix), text(cSuffixDesc));
                name = modMisc::FormatPersonName(QString(), text(cFirst), text(cMiddle), text(cLast), suffix, QString());
            }
            // The Postal Code column depends on this flag. A US address with zip 12345 and
            // extension 6789 shows 12345-6789, or 12345 alone without an extension. Any other
            // address leaves State empty and shows the country followed by the third address line.
            const bool us = flag(cUS);
            const QString zip4 = text(cZip4);
            // The cells must stay in the column order of SetupListColumns. The first is the ID
            // that SelectFromList later turns back into nameID.
            lv->AddRow({text(cUid), text(cGroup), QString::number(count), name, text(cType), text(cGender),
                     flag(cCand) ? QStringLiteral("Y") : QStringLiteral("N"), flag(cLobby) ? QStringLiteral("Y") : QStringLiteral("N"),
                     (text(cA1).trimmed() + u' ' + text(cA2)).trimmed(), text(cCity), us ? text(cState) : QString(),
                     us ? (text(cZip) + (zip4.isEmpty() ? QString() : QStringLiteral("-") + zip4)).trimmed()
                        : (text(cCountry) + u' ' + text(cA3)).trimmed()});
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving name list."), kProc + QStringLiteral("GetandPopulateNameList"));
        return false;
    }
    ui.lblCount->setText(QString::number(count) + QStringLiteral(" Names listed."));
    modLvwAPI::SetListItemState(ui.lvNameList, -1);
    return true;
}

void frmNameList::Private::ClearList()
{
    // Returns the window to its state before a search, but keeps nameID. The selected type and the
    // text come from nameType and nameString, not from what the controls show at the moment.
    ListModel::Of(ui.lvNameList)->Clear();
    // If this changes the current item, the signal runs UpdateNameType, which writes the selected
    // code back to nameType.
    ui.cboType->setCurrentIndex(
        int(modControlFuns::ComboIndexOfItemData(ui.cboType, mcaTypeFilter.Index(nameType, QString(), QString()))));
    ui.txtName->setText(nameString);
    if (nameTypeFixed)
        ui.cboType->setEnabled(false);
    ui.lblCount->setText(QStringLiteral("No names listed."));
    // Comes last because SetButtons counts the rows, and they must be gone by then.
    SetButtons();
}

// ---------------------------------------------------------------------------------------------
// choosing and maintaining

void frmNameList::Private::SelectFromList()
{
    const int row = modLvwAPI::SelectedRow(ui.lvNameList);
    if (row < 0)
        return;
    // Column 0 is the zero-width ID column. Text that is no number would give 0, which SetButtons
    // treats as no name chosen.
    nameID = modLvwAPI::CellText(ui.lvNameList, row, 0).toLong();
    SetButtons();
}

void frmNameList::Private::SetButtons()
{
    // A chosen name counts only while the list has rows, so emptying the list switches off OK,
    // Edit and Delete even though nameID is kept.
    const bool any = modLvwAPI::RowCount(ui.lvNameList) > 0;
    const bool chosen = any && nameID >= 1;
    ui.cmdOk->setEnabled(chosen);
    ui.cmdEdit->setEnabled(chosen);
    ui.cmdDelete->setEnabled(chosen);
    ui.cmdRefresh->setEnabled(any);
    // The hidden buttons are not shown again anywhere here, so the mode must not change back while
    // the window is open.
    if (q->Mode() == WindowMode::ViewOnly) {
        ui.cmdEdit->hide();
        ui.cmdDelete->hide();
        ui.cmdOk->hide();
        ui.cmdAdd->setText(QStringLiteral("&View"));
        ui.cmdCancel->setText(QStringLiteral("&Close"));
    }
    // Must follow the lines above, because it overrides them: with a row selected, Edit and Delete
    // are first enabled and then disabled here, while OK stays enabled.
    if (transType == u"FRLN") {
        for (QWidget* w : std::initializer_list<QWidget*>{ui.grpSort, ui.cboType, ui.chkIncludeAll, ui.cmdDisplay, ui.cmdAdd,
                                                          ui.cmdEdit, ui.cmdDelete, ui.cmdRefresh})
            w->setEnabled(false);
    }
}

void frmNameList::Private::OpenNameAddressWindow(bool isNew)
{
    // Reset first, so that an earlier save does not count if this visit ends without either
    // handler being called.
    mbNameSaved = false;
    const bool viewOnly = q->Mode() == WindowMode::ViewOnly;
    tw::WindowProperties props{{QStringLiteral("Tav_ID"), tavId},
                               {QStringLiteral("IsOrgSetup"), isOrgSetup},
                               {QStringLiteral("OrgID"), qlonglong(orgId)},
                               {QStringLiteral("OrgType"), orgType},
                               {QStringLiteral("OrgLevel"), orgLevel},
                               {QStringLiteral("OrgLevelName"), orgLevelName},
                               {QStringLiteral("ShowAdd"), false}};
    // With All Types or no type chosen nameType is empty, and a new name is proposed as IND.
    if (isNew) {
        props.emplace_back(QStringLiteral("Mode"), int(viewOnly ? WindowMode::ViewOnly : WindowMode::Add));
        props.emplace_back(QStringLiteral("NameType"), nameType.isEmpty() ? QStringLiteral("IND") : nameType);
    } else {
        // Without a chosen name an edit becomes an add, and no Name_ID is passed.
        props.emplace_back(QStringLiteral("Mode"), int(viewOnly ? WindowMode::ViewOnly
                                                                : (nameID >= 1 ? WindowMode::Edit : WindowMode::Add)));
        if (nameID > 0)
            props.emplace_back(QStringLiteral("Name_ID"), qlonglong(nameID));
    }
    // The handlers run before the test of mbNameSaved below, which relies on open returning only
    // after the address window has closed. The FormComplete arguments are the saved name's ID and
    // its agency ID, in that order; both replace this window's values.
    tw::windows().open(QStringLiteral("frmNameAddress"), props, q,
                       {{QStringLiteral("FormComplete"),
                         [this](const QVariantList& a) {
                             nameID = long(a.value(0).toLongLong());
                             tavId = a.value(1).toString();
                             mbNameSaved = true;
                         }},
                        {QStringLiteral("FormCancel"), [this](const QVariantList&) { mbNameSaved = false; }}});
    // ClearList restores the last filters and the search then uses them. After a cancelled visit
    // the list, the selection and the filters stay as they were.
    if (mbNameSaved) {
        ClearList();
        GetandPopulateNameList(modControlFuns::Today());
        // The saved name stands selected; the buttons wait for a click on it, as after any refill.
        SelectChosenName();
    }
}

void frmNameList::Private::SelectChosenName()
{
    QTreeView* lv = ui.lvNameList;
    const ListModel* m = ListModel::Of(lv);
    if (nameID < 1 || m->RowCount() == 0)
        return;
    // The cells hold text, so the ID is compared as text. A saved name that the filters leave out,
    // for example one of another type, is not found, and no row is selected.
    const QString key = QString::number(nameID);
    for (int i = 0; i < m->RowCount(); ++i) {
        if (m->CellView(i, 0) == key) {
            const QModelIndex at = m->index(i, 3);   // a shown column, so the arrow keys go on from here
            lv->scrollTo(at, QAbstractItemView::PositionAtTop);
            lv->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

References frmNameList::Private::FoundTransactions(long id)
{
    // An ID below 1 belongs to no stored name, so the tables are not asked.
    if (id <= 0)
        return References::None;
    try {
        QString sql;
        // Joins all the selects into one query. Each uses ?1, so the ID is bound once for all of
        // them, and the limit applies to the whole union: one hit anywhere is enough. A new column
        // that holds a name ID must be added to kNameReferences, or DeleteNames will not notice
        // its rows.
        for (const char* s : kNameReferences) {
            if (!sql.isEmpty())
                sql += QStringLiteral("union all ");
            sql += QLatin1String(s);
        }
        sql += QStringLiteral("limit 1 ");
        return modGlobal::Query(sql, {Value(qint64(id))})->eof() ? References::None : References::Found;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error looking for transaction for nameID '") + QString::number(id)
                                 + QStringLiteral("'."),
                             kProc + QStringLiteral("FoundTransactions"));
        return References::Failed;
    }
}

bool frmNameList::Private::DeleteNames()
{
    // Returns true only after a committed deletion; the caller then refills the list.
    if (nameID < 1)
        return false;
    switch (FoundTransactions(nameID)) {
    case References::Found:
        tw::ui::messages().show(q, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Cannot delete name.  There are transactions associated with it."));
        return false;
    // No message here, as FoundTransactions has already shown the error. The name is kept because
    // its use could not be ruled out.
    case References::Failed:
        return false;
    case References::None:
        break;
    }
    // Held outside the try block so that the catch block can still reach it and end it before
    // showing the error.
    std::optional<tw::db::Transaction> tx;
    try {
        // The name and every committee's notes on it go together, or neither does.
        tx.emplace(modGlobal::gDBConnection1);
        const std::vector<Value> id{Value(qint64(nameID))};
        modGlobal::Query(QStringLiteral("delete from x_comm_name where name_id in (?) "), id);
        modGlobal::Query(QStringLiteral("delete from name_info where unique_id in (?) "), id);
        // Nothing is final before this line; an error in either delete leaves both tables as they
        // were.
        tx->commit();
    } catch (...) {
        tx.reset();   // rolled back before the box: no lock waits on the treasurer reading it
        modGlobal::ShowError(QStringLiteral("Error deleting name."), kProc + QStringLiteral("DeleteNames"));
        return false;
    }
    // A deleted name is no longer anybody's choice.
    nameID = 0;
    return true;
}

bool frmNameList::Private::CheckEntityType()
{
    // True means the choice may go on. The query returns a row only if the type is not a name
    // designation, so an empty result is the good case. The stored code is trimmed before the
    // comparison: IND followed by a blank still counts as IND.
    try {
        const QString sql = QStringLiteral("select name_type_code from name_info ") + QStringLiteral("where unique_id in (?) ")
                            + QStringLiteral("and trim(name_type_code) not in (SELECT code FROM LK_Name_Type WHERE "
                                             "is_name_designation = true) ");
        if (modGlobal::Query(sql, {Value(qint64(nameID))})->eof())
            return true;
        tw::ui::messages().show(q, tw::ui::Icon::None, tw::ui::Buttons::Ok, QStringLiteral("Invalid Name Type Value"),
                                QStringLiteral("Name Type invalid, please Edit selected entity and update the Name Type "
                                               "before continuing"));
        return false;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error checking Type value for '") + QString::number(nameID) + QStringLiteral("'."),
                             kProc + QStringLiteral("CheckEntityType"));
        // A check that could not be carried out shows its error but does not hold back the choice.
        return true;
    }
}

void frmNameList::Private::OkCommand()
{
    // Reached from the OK button and from a double-click. If the type is refused the window stays
    // open with the name still chosen, so Edit can be used on it straight away.
    if (CheckEntityType())
        q->CompleteAndUnload();
}
