/*
 * Shows and edits one goods and services event: a row of gns, its items in gns_items, and its
 * buyers, which are the receipts carrying its key in gns_link. The base window works through
 * ReadRowData, which loads the name and the two counts, DisplayData, which fills the boxes, and
 * SaveData, which checks and stores them. The counts are shared: they feed the summary, enable the
 * buyers button and decide whether the amount is summed from receipts, so they must be fresh
 * before any of these is redrawn. Items and buyers open in the same list window, and mBuyerList
 * tells the callback which one is reporting.
 */
#include "frmGnS.h"

#include "AppError.h"
#include "Clock.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "ItemType.h"
#include "MessageService.h"
#include "Recordset.h"
#include "SetupNamePanel.h"
#include "WindowRegistry.h"
#include "clsComment.h"
#include "modControlFuns.h"
#include "modDBCalulate.h"
#include "modGlobal.h"
#include "ui_frmGnS.h"

#include <QApplication>
#include <limits>
#include <utility>

using modControlFuns::FormatDateText;
using modControlFuns::FormatMoney;
using modControlFuns::MarkRequired;
using tw::Value;
using namespace DialogSupport;

namespace {

// One registered window serves both lists; the ItemType handed over on opening picks items or
// buyers.
const QString kItemList = QStringLiteral("frmItemList");
// Goods and services are reported as receipts from this day on.
const EntryWindow::ClosedFrom kGnSClosed{QDate(2007, 1, 1), QStringLiteral("Goods and Services Start Date Validation"),
                                         QStringLiteral("Goods and Services are no longer reported as of 01/01/2007.\r\n"
                                                        "Instead report these transactions as Receipts.")};

EntryWindow::Frame gnsFrame()
{
    EntryWindow::Frame f;
    f.table = QStringLiteral("gns");
    // Filled by position: message and procedure for a failed read, then the same pair for a failed
    // save.
    f.messages = {QStringLiteral("Error retrieving goods and services information."), QStringLiteral("frmGnS.GetGnSData"),
                  QStringLiteral("Error saving goods and services information."), QStringLiteral("frmGnS.SaveGnSData")};
    // Items hang on the event by gns_id. Receipts point to an event too, through gns_link, but are
    // not named here as children.
    f.children = {{QStringLiteral("gns_items"), QStringLiteral("gns_id")}};
    f.discardError = QStringLiteral("Unable to delete new goods and service information.");
    f.discardProcedure = QStringLiteral("frmGnS.DeleteGnSInformation");
    f.validationTitle = QStringLiteral("Goods and Services Information Validation");
    return f;
}

// The attendance as a Long: a number beyond one cannot be stored.
Value attendanceOrNull(const QString& text)
{
    const QString digits = text.trimmed();
    // A blank box becomes a null Value, so an attendance not given stays distinct from 0.
    if (digits.isEmpty())
        return Value();
    bool ok = false;
    // Parsed as 64 bits so that a number just past the 32-bit range can still be compared:
    // 2147483647 passes, 2147483648 parses and then fails the range test. Text that is no number,
    // or too long even for 64 bits, leaves ok false and raises the same error.
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        tw::raiseError(tw::err::Overflow, QStringLiteral("Tarnwick"), QStringLiteral("Overflow"));
    return Value(qint64(n));
}

// Changes the colour only: Base is the background of text boxes, and here it takes the
// application's button colour. It does not stop typing. The parameter is a plain QWidget because
// the amount and the total are boxes of different classes.
void buttonFace(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
}

}

frmGnS::frmGnS(QWidget* parent) : EntryWindow(gnsFrame(), parent), ui(std::make_unique<Ui::frmGnS>())
{
    // Must come first: the name panel's configuration and the connections below use the widgets
    // created here.
    ui->setupUi(this);
    SetupNamePanel::Config name{ui->lblName,
                                ui->cmdNameChange,
                                ui->cmdNameFind,
                                QStringLiteral("Add Event ..."),
                                QStringLiteral("Edit Event ..."),
                                QStringLiteral("EVT"),
                                QStringLiteral("Error retrieving name information."),
                                QStringLiteral("frmGnS.GetAndDisplayNameInfo")};
    mName = new SetupNamePanel(this, name,
                               {SetupNamePanel::Rules::CurrentRow::NotDeleted, SetupNamePanel::Rules::ModeRule::EntryWindow});
    mName->setCaptions(QStringLiteral("Add Event ..."), QStringLiteral("Edit Event ..."), QString(),
                       QStringLiteral("Open the name address window for adding a new event."),
                       QStringLiteral("Open the name address window for editing an existing event."),
                       QStringLiteral("Open the name address search screen to find an existing event."));
    // A name chosen in either name window: its panel, the event name a save stores, the buttons.
    connect(mName, &SetupNamePanel::Chosen, this, [this](long id) { GetAndDisplayNameInfo(id, Today()); });

    AttachDate(ui->txtStartDate);
    AttachDate(ui->txtEndDate);
    // The leave rule only trims; whether the number fits is tested at save time by
    // attendanceOrNull.
    AttachField(ui->txtAttendance, FieldFilter::Kind::Digits)
        ->setLeaveRule([](const QString& text) { return text.trimmed(); });
    buttonFace(ui->txtAmount);   // shown, never typed
    buttonFace(ui->txtTotal);

    const QString unexpected = QStringLiteral("An unexpected error occurred.");
    connect(FieldFilter::of(ui->txtStartDate), &FieldFilter::left, this,
            Guarded(unexpected, QStringLiteral("frmGnS.txtStartDate_LostFocus"), [this] { txtStartDate_LostFocus(); }));
    // A start date typed again is no longer the one refused.
    connect(ui->txtStartDate, &QLineEdit::textEdited, this, [this] { mStartClosed = false; });
    connect(ui->cmdItems, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Error retrieving goods and services item list."), QStringLiteral("frmGnS.OpenGnSItemList"),
                    [this] { OpenGnSItemList(); }));
    connect(ui->cmdViewBuyers, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Error retrieving goods and services buyer list."), QStringLiteral("frmGnS.OpenGnSBuyerList"),
                    [this] { OpenGnSBuyerList(); }));
    SetUpFrame();
}

// Defined here, where ui_frmGnS.h makes Ui::frmGnS a complete type, which the owning pointer needs
// to delete it.
frmGnS::~frmGnS() = default;

// The name's key lives in the name panel; the window keeps no second copy that could drift from
// it.
long frmGnS::NameID() const { return mName->NameID(); }
void frmGnS::setNameID(long id) { mName->setNameID(id); }

// ---- the row ----

bool frmGnS::ReadRowData(const QString& asOf) { return GetGnSData(asOf); }

bool frmGnS::GetGnSData(const QString& asOf)
{
    try {
        // Names chosen here belong to the current committee.
        mName->setOrgID(CurrentCommittee(CommitteeID()));
        // Zeroed before the row is looked at, so a new event starts with no items and no buyers
        // instead of the counts of the event shown before.
        mItemCount = 0;
        mBuyerCount = 0;
        if (!Row().IsNew()) {
            tw::db::Recordset& rs = *Row().Row();
            setNameID(long(rs.field(QStringLiteral("Name_ID")).toLong()));
            // GetGnSCounts has already shown its own message, so this only passes the failure on.
            if (!GetGnSCounts(asOf))
                return false;
        }
        SetFieldLengths();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services information."),
                             QStringLiteral("frmGnS.GetGnSData"));
        return false;
    }
}

bool frmGnS::GetGnSCounts(const QString& asOf)
{
    try {
        // These bounds take whole days. As of 15 March, a row effective during the 15th counts
        // because it lies before the 16th, while one whose date_expire is the 15th itself does
        // not.
        const Value event(GnSID()), next(DayAfter(asOf)), day(Day(asOf));
        // Both counts come back from one query, and the tag column says which row is which, since
        // union all promises no order. The parameters are positional, the same three for each
        // half. Only the items half tests date_deleted.
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select 1 as tag, count(*) as n from gns_items where gns_id = ? and date_effective < ? "
                           "and (date_expire is null or date_expire > ?) and date_deleted is null "
                           "union all "
                           "select 2, count(*) from receipts where gns_link = ? and date_effective < ? "
                           "and (date_expire is null or date_expire > ?)"),
            {event, next, day, event, next, day});
        // Collected in locals and copied to the members after the whole result is read, so a query
        // that fails leaves both counts as they were.
        long items = 0, buyers = 0;
        for (; !rs->eof(); rs->moveNext())
            (rs->field(0).toLong() == 1 ? items : buyers) = long(rs->field(1).toLong());
        rs->close();
        mItemCount = items;
        mBuyerCount = buyers;
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services information."),
                             QStringLiteral("frmGnS.GetGnSData"));
        return false;
    }
}

void frmGnS::SetFieldLengths()
{
    if (mLengthsSet)
        return;
    // The flag limits this to one pass per window, however many rows are read.
    mLengthsSet = true;
    SetMaxLength(ui->txtDescription, DefinedSize(*Row().Row(), "Description"));
}

void frmGnS::DisplayData() { DisplayGnSData(); }

void frmGnS::DisplayGnSData()
{
    // A new entry has no stored row to show, so only the buttons are set.
    if (ShowsNewEntry()) {
        SetNameButtonCaptions(true);
        return;
    }
    // Without a row to show, the boxes are left alone, but the name and the summary below are
    // still redrawn.
    if (tw::db::Recordset* rs = RowToShow()) {
        auto text = [rs](const char* column) { return rs->text(QString::fromLatin1(column)); };
        // The stored name is a fallback: GetAndDisplayNameInfo below replaces it when the panel
        // can show the name, and otherwise this text is what a later save writes back.
        mEventName = text("event_name");
        setNameID(long(rs->field(QStringLiteral("Name_ID")).toLong()));
        ui->txtAmount->setText(FormatMoney(text("Amount")));
        ui->txtAttendance->setText(text("Attendance"));
        ui->txtStartDate->setText(FormatDateText(text("start_date")));
        ui->txtEndDate->setText(FormatDateText(text("end_date")));
        modControlFuns::ShowStoredLines(ui->txtDescription, text("Description"));
        modGlobal::Comment().setComment(text("Comment"));
    }
    const QString today = Today();
    GetAndDisplayNameInfo(NameID(), today);
    GetAndDisplaySummaryInfo(today);
    // With buyers, the stored amount just shown is replaced by the sum of their receipts; without
    // any, the stored amount stands.
    if (mBuyerCount > 0)
        SumGnS(today);
}

bool frmGnS::SumGnS(const QString& asOf)
{
    try {
        // Every current receipt that names the event, whichever committee wrote it.
        tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select sum(amount) from receipts where gns_link = ? and date_effective < ? "
                           "and (date_expire is null or date_expire > ?)"),
            {Value(GnSID()), Value(DayAfter(asOf)), Value(Day(asOf))});
        if (!rs->eof()) {
            // A sum over no rows still returns one row, holding null. The box is then emptied
            // rather than showing a zero amount.
            const Value sum = rs->field(0).value();
            ui->txtAmount->setText(sum.isNull() ? QString() : FormatMoney(modDBCalulate::MoneyOf(sum).toString()));
        }
        rs->close();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving goods and services amount."), QStringLiteral("frmGnS.SumGnS"));
        return false;
    }
}

void frmGnS::ClearFields(bool keepName) { ClearGnSFields(keepName); }

void frmGnS::ClearGnSFields(bool keepName)
{
    const QString today = Today();
    // Keeping the name keeps the counts as well, so both are simply shown again.
    if (keepName) {
        GetAndDisplayNameInfo(NameID(), today);
        GetAndDisplaySummaryInfo(today);
    } else {
        // Keys below 1 mean no name: ValidateGnSData and the button captions test for that.
        setNameID(-1);
        mEventName.clear();
        mItemCount = 0;
        mBuyerCount = 0;
        ui->lblName->clear();
        ui->txtTotal->clear();
    }
    for (QLineEdit* box : {ui->txtAmount, ui->txtAttendance, ui->txtStartDate, ui->txtEndDate})
        box->clear();
    mStartClosed = false;
    ui->txtDescription->clear();
    // The note is held in the shared comment object, which SaveGnSData reads. Left filled, it
    // would be stored with the next event.
    modGlobal::Comment().setComment(QString());
    SetNameButtonCaptions(!keepName);
}

// ---- the name and the summary ----

bool frmGnS::GetAndDisplayNameInfo(long nameID, const QString& asOf)
{
    // mEventName changes only when the panel could show the name, so a failed lookup keeps the
    // previous text. The captions are set in both cases.
    const bool shown = mName->Show(nameID, asOf);
    if (shown)
        mEventName = mName->NameText();
    SetNameButtonCaptions(nameID < 1);
    return shown;
}

void frmGnS::SetNameButtonCaptions(bool isNew)
{
    // The lists open once the item list is there to show them; the buyers only when there are some.
    const bool listed = tw::windows().has(kItemList);
    ui->cmdViewBuyers->setEnabled(listed && mBuyerCount >= 1);
    ui->cmdItems->setEnabled(listed);
    mName->CaptionButtons(isNew);
}

// Prints the counts as the members hold them and queries nothing, so asOf is unused. A caller that
// needs fresh figures must run GetGnSCounts first.
bool frmGnS::GetAndDisplaySummaryInfo(const QString& /*asOf*/)
{
    try {
        ui->txtTotal->setPlainText(
            QStringLiteral("Num Buyers: %1\nNum Items: %2\n").arg(QString::number(mBuyerCount), QString::number(mItemCount)));
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving summary data."), QStringLiteral("frmGnS.GetAndDisplaySummaryInfo"));
        return false;
    }
}

void frmGnS::RefreshSummary(const QString& asOf) { GetAndDisplaySummaryInfo(asOf); }

void frmGnS::MarkRequiredFields()
{
    // These three boxes, with the name behind its buttons, are what ValidateGnSData insists on;
    // change the two sets together.
    for (QWidget* box : std::initializer_list<QWidget*>{ui->txtStartDate, ui->txtDescription, ui->txtAttendance})
        MarkRequiredField(box);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblGnS_0, ui->cmdNameChange, ui->cmdNameFind, ui->cmdItems})
        MarkRequired(true, w);
}

// ---- the lists ----

void frmGnS::OpenItemList(long kind, bool editable)
{
    // An event only looked at shows its lists only to be looked at.
    tw::WindowProperties props{{QStringLiteral("Mode"), int(IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit)},
                               {QStringLiteral("CommitteeID"), qlonglong(CommitteeID())},
                               {QStringLiteral("LinkID"), qlonglong(GnSID())},
                               {QStringLiteral("IsSelectable"), false}};
    // The property is passed only to forbid editing; otherwise the list keeps its own setting.
    if (!editable)
        props.emplace_back(QStringLiteral("IsEditable"), false);
    props.emplace_back(QStringLiteral("ItemType"), qlonglong(kind));
    // The row count is the second argument of FormComplete. Should the list send fewer arguments,
    // value(1) yields an invalid variant and the count becomes 0.
    tw::windows().open(kItemList, props, this,
                       {{QStringLiteral("FormComplete"),
                         [this](const QVariantList& a) { mfrmItemList_FormComplete(long(a.value(1).toLongLong())); }}});
}

void frmGnS::OpenGnSItemList()
{
    if (!tw::windows().has(kItemList))
        return;
    // The list is opened with the event's key as LinkID, so without a key there is nothing to tie
    // items to.
    if (GnSID() < 1) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok,
                                QStringLiteral("Goods and Services Item List Validation"),
                                QStringLiteral("An event must be entered or selected before items may be added."));
        return;
    }
    // A stored event's items are in the books, whatever its start date; a new one is asked for its day first.
    if (!IsViewOnly() && !RowWritten() && !StartDateTaken())
        return;
    OpenItemList(ItemType::GnSItem, true);
    // Runs after every editable visit, whether or not an item changed.
    if (!IsViewOnly())
        FlagStoredDays({"start_date", "end_date"}, QStringLiteral("frmGnS.OpenGnSItemList"));
    // What the list may have changed, and nothing else: the boxes keep what was typed. A deleted
    // item takes with it the receipts that bought nothing else, so the buyers are counted again too.
    const QString today = Today();
    // Remembered because the recount may drop to zero. If 2 buyers become 0, the sum must still
    // run once: it comes back null and empties the amount, which would otherwise keep the old
    // total. With no buyers before or after, the amount is not touched.
    const bool hadBuyers = mBuyerCount > 0;
    GetGnSCounts(today);
    if (hadBuyers || mBuyerCount > 0)
        SumGnS(today);
    GetAndDisplaySummaryInfo(today);
    SetNameButtonCaptions(NameID() < 1);
}

void frmGnS::OpenGnSBuyerList()
{
    if (!tw::windows().has(kItemList))
        return;
    // Raised only around this call, so that the row count reported by the buyer list is not taken
    // for an item count.
    mBuyerList = true;
    try {
        OpenItemList(ItemType::GnSBuyer, false);
    } catch (...) {
        // Left raised after a failure, the flag would make mfrmItemList_FormComplete ignore the
        // item list's count as well.
        mBuyerList = false;
        throw;
    }
    // Buyers come and go with their receipts, which this list cannot change: nothing is counted again.
    GetAndDisplaySummaryInfo(Today());
    mBuyerList = false;
}

// Takes the item list's row count at once, so the buttons follow it; OpenGnSItemList then counts
// again from the database.
void frmGnS::mfrmItemList_FormComplete(long rowCount)
{
    if (mBuyerList)
        return;
    mItemCount = rowCount;
    SetNameButtonCaptions(NameID() < 1);
}

bool frmGnS::StartDateTaken()
{
    // Whether the event can be reported at all follows from its start date: it is asked for, and
    // refused from 2007 on, before any item is typed for the event.
    QLineEdit* start = ui->txtStartDate;
    if (focusWidget() == start)
        FieldFilter::of(start)->normalise();   // typed and not left: its rule runs now
    if (!FieldsAccepted())
        return false;   // a day before the organisation date: its box says so, the focus stays
    // The flag may already be set, when the day was emptied as the box was left. Either way a day
    // such as 03/05/2007 ends in the closed-day notice, an empty box that was never refused asks
    // for a date, and 12/31/2006 passes unless DayRefused objects.
    if (EmptyClosedDay(start, kGnSClosed))
        mStartClosed = true;
    if (!mStartClosed && !start->text().isEmpty() && !DayRefused(start))
        return true;
    // A day of 2007 just emptied has its own box (shown now, unless it was already): one box says why.
    if (std::exchange(mStartClosed, false))
        ShowClosedDayNotice();
    else if (start->text().isEmpty())
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok,
                                QStringLiteral("Goods and Services Item List Validation"),
                                QStringLiteral("A start date for the event must be entered before items may be added."));
    // Each refusal that gets this far puts the user back in the start date, ready to type another
    // day.
    start->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---- fields ----

void frmGnS::txtStartDate_LostFocus()
{
    // Nothing while the focus moves to Cancel; a day before the committee was organised is refused
    // first (the frame keeps the focus there).
    if (!IsLoaded() || LeavingForCancel() || DayRefused(ui->txtStartDate))
        return;
    // The flag outlasts this event. When the focus was lost to a click on the items button,
    // StartDateTaken finds the box already empty and needs it to give the real reason instead of
    // asking for a date.
    if (EmptyClosedDay(ui->txtStartDate, kGnSClosed))
        mStartClosed = true;
}

// ---- checks and save ----

bool frmGnS::ValidateGnSData()
{
    // Each missing field adds its line, so one box names them all.
    QString messages;
    if (NameID() < 1)
        AddMessage(messages, QStringLiteral("A valid event name must be entered or selected."));
    if (ui->txtStartDate->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid start date for the event must be entered."));
    if (ui->txtAttendance->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid attendance for the event must be entered."));
    if (ui->txtDescription->toPlainText().isEmpty())
        AddMessage(messages, QStringLiteral("A valid description of the event must be entered."));
    return ShowValidationBox(QStringLiteral("Goods and Services Information Validation"),
                             QStringLiteral("The goods and services screen is missing some required fields."), messages);
}

bool frmGnS::SaveData() { return SaveGnSData(); }

bool frmGnS::SaveGnSData()
{
    // A start date typed and saved by a button's access key has had its rule only now.
    EmptyClosedDay(ui->txtStartDate, kGnSClosed);
    // Comes before the validation because an emptied day then counts as missing: 01/15/2007 is
    // cleared, the notice explains why, and ValidateGnSData reports that a start date is needed.
    ShowClosedDayNotice();
    if (!ValidateGnSData())
        return false;
    const QDateTime now = tw::clock().now();
    const long committee = CommitteeID();
    const QString note = modGlobal::Comment().Comment();
    const bool saved = Row().Save([&](tw::db::Recordset& rs) {
        // As stored before this save.
        const Value startBefore = rs.value(QStringLiteral("start_date"));
        // Must be read before the Set calls below overwrite it. If an end date moves from
        // 06/20/2006 to 07/05/2006, both days are needed, as each may lie in a different report.
        const Value endBefore = rs.value(QStringLiteral("end_date"));
        RowEditor::Set(rs, "Committee_id", committee);
        RowEditor::Set(rs, "Name_ID", NameID());
        RowEditor::Set(rs, "event_name", TextOrNull(mEventName));
        RowEditor::Set(rs, "start_date", DateOrNull(ui->txtStartDate->text()));
        RowEditor::Set(rs, "end_date", DateOrNull(ui->txtEndDate->text()));
        RowEditor::Set(rs, "Description", TextOrNull(modControlFuns::StoredLines(ui->txtDescription).trimmed()));
        // When there are buyers the box holds the sum of their receipts, so saving copies that sum
        // into the event's row.
        RowEditor::Set(rs, "Amount", MoneyOrNull(ui->txtAmount->text()));
        // An attendance out of range raises here, before rs.update() is reached.
        RowEditor::Set(rs, "Attendance", attendanceOrNull(ui->txtAttendance->text()));
        RowEditor::Set(rs, "Comment", TextOrNull(note));
        Row().StampSave(rs, now);
        // The new days are read back from the row after this, and the outcome of the flagging is
        // the outcome handed to Save: if the start date's flagging fails, the end date's is not
        // tried.
        rs.update();
        // The reports holding the event's first and last day, before and after.
        return FlagAffectedReports(startBefore, rs.value(QStringLiteral("start_date")))
               && FlagAffectedReports(endBefore, rs.value(QStringLiteral("end_date")));
    });
    // A first save gives the event its key. The counts, the amount and both lists look rows up by
    // GnSID(), so the window takes the key over, but only on success.
    if (saved)
        setGnSID(Row().Key());
    return saved;
}

void frmGnS::ReleaseObjects()
{
    mBuyerList = false;
}
