/*
 * Lists a committee's elections and opens frmElectionInfo to add or view one. Lookup descriptions
 * are loaded once into two arrays, and PopulateElectionList uses them to build the texts of the
 * rows. The chosen election is held in mSelectedID, which the event filter updates after clicks
 * and arrow keys and which the commands read instead of the tree. After a save or a delete the
 * list is cleared, resetting that id, and read again from the database.
 */
#include "frmElectionList.h"

#include "Clock.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "Recordset.h"
#include "clsCodeArray.h"
#include "frmElectionInfo.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "tw_version.h"
#include "ui_frmElectionList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTreeWidget>

using tw::Value;

namespace {

const QString kProc = QStringLiteral("frmElectionList.");
// The list's width as designed, for the column widths before the window is first laid out.
constexpr int kDesignListWidth = 500;


}

frmElectionList::frmElectionList(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmElectionList>()), mElectionTypes(std::make_unique<clsCodeArray>()),
      mMunicipalities(std::make_unique<clsCodeArray>())
{
    ui->setupUi(this);
    setMode(WindowMode::ViewOnly);
    SetDefaultAndCancel(nullptr, nullptr);
    modLvwAPI::PrepareListView(ui->lvElection);
    // Key events arrive at the tree itself but mouse events at its viewport, so the filter has to
    // watch both.
    ui->lvElection->installEventFilter(this);
    ui->lvElection->viewport()->installEventFilter(this);

    auto guarded = [](const char* routine, std::function<void()> f) {
        return Guarded(QStringLiteral("Error in the election list."), kProc + QLatin1String(routine), std::move(f));
    };
    connect(ui->cmdAdd, &QPushButton::clicked, this, guarded("cmdAdd_Click", [this] { OpenElectionWindow(WindowMode::Add); }));
    // Despite its name the button opens the election view only. An id below 1 means that nothing
    // is chosen.
    connect(ui->cmdEdit, &QPushButton::clicked, this, guarded("cmdEdit_Click", [this] {
                if (mSelectedID < 1)
                    tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                            QStringLiteral("An item must be selected first."));
                else
                    OpenElectionWindow(WindowMode::ViewOnly);
            }));
    connect(ui->cmdDelete, &QPushButton::clicked, this, guarded("cmdDelete_Click", [this] {
                // No question, and the buttons stay as they were: nothing is chosen after the reload.
                if (DeleteElection()) {
                    // Clearing also resets mSelectedID. The buttons may still be enabled, but
                    // another click on Delete then finds no id and does nothing.
                    ClearElectionList();
                    PopulateElectionList(modControlFuns::Today());
                }
            }));
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { CompleteAndUnload(); });
    // When the window is not used for choosing, closing it counts as completing it, and the mark
    // must be set before Unload. In a choosing window the same button reads Cancel and leaves the
    // mark unset.
    connect(ui->cmdClose, &QPushButton::clicked, this, [this] {
        if (!mIsSelectable)
            setCompleted(true);
        Unload();
    });
    connect(ui->lvElection, &QTreeWidget::itemDoubleClicked, this, guarded("lvElection_DblClick", [this] {
                // The test is for enabled, not visible. In a view-only window EnableButtons hides
                // the button but leaves it enabled, so a double click still opens the election.
                if (ui->cmdEdit->isEnabled())
                    ui->cmdEdit->click();
            }));
    connect(ui->lvElection->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        try {
            // The returned direction is kept and handed to the next call, so the sort state
            // carries over from one header click to the next.
            mSortDescending = modLvwAPI::SortListViewByColumn(ui->lvElection, column, mSortDescending);
        } catch (...) {
            modGlobal::ShowError(QStringLiteral("Error sorting the election list."), kProc + QStringLiteral("lvElection_ColumnClick"));
        }
    });
}

frmElectionList::~frmElectionList() = default;

void frmElectionList::onLoad()
{
    ui->lblInfo->setText(QStringLiteral("Use this form for entering all state, county or municipal \n"
                                        "elections in which the committee is participating."));
    SetupListColumns();
    // Must come before the list is filled, because the descriptions are copied into the row texts
    // at that point; loading them later would not change rows already shown.
    GetandPopulateLookupData(modControlFuns::Today());
    PopulateElectionList(modControlFuns::Today());
    SetupScreenByMode();
    // Comes after SetupScreenByMode, which may show the edit and delete buttons again that this
    // call hides.
    EnableButtons();
    // The size it opens at is the smallest; the layouts place everything else.
    resize(size().expandedTo(sizeHint()));
    setMinimumSize(size());
}

// Outside a choosing window the id is sent as 0, even if a row is highlighted.
void frmElectionList::emitFormComplete() { emit FormComplete(mIsSelectable ? mSelectedID : 0, mElectionCount); }

void frmElectionList::onUnload() { ReleaseFormData(); }

bool frmElectionList::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* lv = ui->lvElection;
    // The tree moves its selection on the mouse press, so by the release the new row can be read.
    // The event still goes on to the tree.
    if (watched == lv->viewport() && event->type() == QEvent::MouseButtonRelease) {
        SelectCurrentItem();
    } else if (watched == lv && event->type() == QEvent::KeyPress) {
        // With nothing chosen, the arrow keys start at the first election.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed, as otherwise the tree would go on to move from the row just
        // selected. The key's release then records the id through SelectCurrentItem.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && !modLvwAPI::SelectedItem(lv) && lv->topLevelItemCount() > 0) {
            lv->setCurrentItem(lv->topLevelItem(0), 1);
            return true;
        }
    } else if (watched == lv && event->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A held arrow key sends repeated releases. Skipping those means the id is read when the
        // user lets go, not for each row passed.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !k->isAutoRepeat())
            SelectCurrentItem();
    }
    return DataWindow::eventFilter(watched, event);
}

// ---- the list ------------------------------------------------------------------------------------

void frmElectionList::SetupListColumns()
{
    // At a width of 500 the columns take 25, 125, 175 and 125, together 450, which leaves a tenth
    // free. The UID column has no width: it carries the row's key, which the selection code reads
    // as text(0).
    const int w = qMax(ui->lvElection->viewport()->width(), kDesignListWidth);
    modLvwAPI::SetColumns(ui->lvElection, {{QString(), QStringLiteral("UID"), 0},
                                           {QStringLiteral("Num"), QStringLiteral("#"), w / 20, ListColumn::Number},
                                           {QString(), QStringLiteral("Level"), 5 * w / 20},
                                           {QString(), QStringLiteral("Type"), 7 * w / 20},
                                           {QStringLiteral("EDt"), QStringLiteral("Election Date"), 5 * w / 20, ListColumn::Date}});
}

void frmElectionList::GetandPopulateLookupData(const QString& d)
{
    try {
        LookupQuery q;
        // No combos are involved here; the arrays serve to turn codes into descriptions.
        q.Add(1, QStringLiteral("lk_election_type"), nullptr, mElectionTypes.get());
        q.Add(2, QStringLiteral("lk_municipality"), nullptr, mMunicipalities.get(), QStringLiteral("county_code as 'extra'"));
        // Descriptions that cannot be read say so: the list would show its levels and types without
        // them as if nothing had failed.
        q.Populate(d);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QString());
    }
}

bool frmElectionList::PopulateElectionList(const QString& d)
{
    QTreeWidget* lv = ui->lvElection;
    lv->clear();
    // Without a committee the list stays empty and no query is run.
    if (mCommitteeID < 1)
        return false;
    // The text must be a date that parse can read, because the result is dereferenced at once; the
    // callers pass Today().
    const QDateTime day = tw::datetext::make(tw::datetext::parse(d)->date());
    // The row condition is the one the list has always used (deleted rows stay listed while they
    // have not expired); the key gives the order the rows were entered in. A list that cannot be
    // read says so: empty, it would read as a committee without elections.
    long n = 0;
    // The items wait here until the whole read has succeeded, so a failure halfway leaves no
    // partial list on screen, and the catch block deletes those already made.
    QList<QTreeWidgetItem*> rows;
    try {
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select unique_id, election_name, org_level_code, org_municipality_code, "
                                            "election_type_code, election_date, start_date from comm_election "
                                            "where Committee_id = ? and Date_effective < ? "
                                            "and (date_deleted is null or date_expire > ?) order by unique_id"),
                             {Value(mCommitteeID), Value(day.addDays(1)), Value(day)});
        for (; !rs->eof(); rs->moveNext()) {
            ++n;
            auto text = [&rs](const char* column) { return rs->field(QString::fromLatin1(column)).text().trimmed(); };
            const auto date = rs->field(QStringLiteral("election_date")).value().toDate();
            const QString municipality = text("org_municipality_code");
            const QString type = text("election_type_code");
            // A municipal election of 11/05/2024 might read "[M] Springfield", "2024 General" and
            // "11/05/2024". Without a municipality the level stands alone in its brackets; without
            // a date both the year in front of the type and the date column stay empty.
            rows << modLvwAPI::MakeRow(
                lv, {text("unique_id"), QString::number(n),
                     QStringLiteral("[") + text("org_level_code") + QStringLiteral("] ")
                         + (municipality.isEmpty() ? QString() : mMunicipalities->Desc(municipality)),
                     (date ? QString::number(date->date().year()) + u' ' : QString()) + (type.isEmpty() ? QString() : mElectionTypes->Desc(type)),
                     date ? tw::datetext::mdy(*date) : QString()});
        }
    } catch (...) {
        qDeleteAll(rows);
        ui->sbElection->clearMessage();
        modGlobal::ShowError(QStringLiteral("Error retrieving election list."), kProc + QStringLiteral("PopulateElectionList"));
        return false;
    }
    lv->addTopLevelItems(rows);
    // Set after a successful read, this is the count that FormComplete passes on.
    mElectionCount = n;
    ui->sbElection->showMessage(QString::number(n) + QStringLiteral(" Election") + (n == 1 ? QString() : QStringLiteral("s"))
                                + QStringLiteral(" Listed."));
    modLvwAPI::SetListItemState(lv, -1);
    return true;
}

// Callers run this before a reload because PopulateElectionList does not reset mSelectedID, which
// would go on naming a row that may have been deleted.
void frmElectionList::ClearElectionList()
{
    ui->lvElection->clear();
    mSelectedID = 0;
    mElectionCount = 0;
    ui->sbElection->showMessage(QStringLiteral("No Items Listed."));
}

void frmElectionList::SelectCurrentItem()
{
    const QTreeWidgetItem* item = modLvwAPI::SelectedItem(ui->lvElection);
    // The key comes from the hidden first column; with nothing selected the id becomes 0, which
    // the commands treat as no choice.
    mSelectedID = item ? item->text(0).toLong() : 0;
    if (mIsEditable)
        EnableButtons();
}

void frmElectionList::ShowSelectedItem(long id)
{
    QTreeWidget* lv = ui->lvElection;
    if (id < 1 || lv->topLevelItemCount() == 0)
        return;
    // Keys are compared as text, the form in which the rows hold them. If the election is not
    // listed, the selection and mSelectedID stay as they are.
    const QString key = QString::number(id);
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        if (item->text(0) != key)
            continue;
        lv->scrollToItem(item, QAbstractItemView::PositionAtTop);
        lv->setCurrentItem(item, 1);
        // Selecting in code passes no mouse or key event through the filter, so the id is set by
        // hand.
        mSelectedID = id;
        return;
    }
}

void frmElectionList::SetupScreenByMode()
{
    ui->cmdOk->setVisible(mIsSelectable);
    ui->cmdClose->setText(mIsSelectable ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    for (QPushButton* b : {ui->cmdAdd, ui->cmdEdit, ui->cmdDelete})
        b->setVisible(mIsEditable);
}

void frmElectionList::EnableButtons()
{
    const bool chosen = ui->lvElection->topLevelItemCount() > 0 && mSelectedID >= 1;
    for (QPushButton* b : {ui->cmdEdit, ui->cmdDelete, ui->cmdOk})
        b->setEnabled(chosen);
    if (IsViewOnly() && chosen) {
        ui->cmdEdit->hide();
        ui->cmdDelete->hide();
    }
}

// ---- commands ------------------------------------------------------------------------------------

void frmElectionList::OpenElectionWindow(WindowMode mode)
{
    // Cleared first, so the value read after the child has closed comes from this opening and not
    // from an earlier one.
    mIsChanged = false;
    // View only means view only, and an election is looked at, never changed here.
    WindowMode childMode = IsViewOnly() ? WindowMode::ViewOnly : mode;
    if (childMode == WindowMode::Edit)
        childMode = WindowMode::ViewOnly;
    long saved = 0;
    {
        // The block ends the child's life before the list reloads, and the new key survives in
        // saved. Mode and ids must be set before ShowModal, because the child reads its row while
        // loading. For Add the election id is left at 0, which makes the child begin a new row.
        frmElectionInfo child(this);
        child.setMode(childMode);
        child.setCommitteeID(mCommitteeID);
        if (childMode != WindowMode::Add)
            child.setElectionID(mSelectedID);
        child.setCommitteeType(mCommitteeType);
        connect(&child, &frmElectionInfo::FormComplete, this, [&](long id) {
            mIsChanged = true;
            saved = id;
        });
        connect(&child, &DataWindow::FormCancel, this, [this] { mIsChanged = false; });
        child.ShowModal();
    }
    // After a cancel the list is not reloaded, so the chosen row stays chosen.
    if (!mIsChanged)
        return;
    ClearElectionList();
    PopulateElectionList(modControlFuns::Today());
    // The new row stands chosen; the buttons wait for a click on it, as after any reload.
    ShowSelectedItem(saved);
}

// Removes the row from the table itself instead of marking it with a deletion date. False means
// that nothing was chosen or that the statement failed, and the caller then leaves the list as it
// is.
bool frmElectionList::DeleteElection()
{
    if (mSelectedID < 1)
        return false;
    try {
        modGlobal::Query(QStringLiteral("delete from comm_election where unique_id = ?"), {Value(mSelectedID)});
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error attempting to delete election."), kProc + QStringLiteral("DeleteElection"));
        return false;
    }
}

void frmElectionList::ReleaseFormData()
{
    mElectionTypes->Clear();
    mMunicipalities->Clear();
}
