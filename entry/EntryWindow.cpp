/*
 * Runs the life of an entry window around one row: it opens the row, shows it, saves it through
 * the derived window's SaveData and cleans up on closing. Before a save goes on, FieldsAccepted
 * must agree. A refused date is found when its box is left, but its message waits for a zero
 * timer, so the pending, open and answered states are shared between DateLeft, ShowPendingRefusal,
 * Refuse and FieldsAccepted to keep a save from slipping past or being refused twice. The static
 * helpers at the end serve the derived windows.
 */
#include "EntryWindow.h"

#include "AppError.h"
#include "DateText.h"
#include "DialogSupport.h"
#include "MessageService.h"
#include "OrganizeDateRule.h"
#include "SetupNamePanel.h"
#include "SummaryPanel.h"
#include "Transaction.h"
#include "clsComment.h"
#include "clsCommitteeInfo.h"
#include "modDBCalulate.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "clsCodeArray.h"
#include "LookupQuery.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

// row_ is built from frame_, so frame_ must stay declared before it in the class.
EntryWindow::EntryWindow(Frame frame, QWidget* parent)
    : DataWindow(parent), frame_(std::move(frame)),
      row_(frame_.table, frame_.messages, RowEditor::ReportFlag::FailsTheSave)
{
}

EntryWindow::~EntryWindow() = default;

QAbstractButton* EntryWindow::button(const char* name) const
{
    // Null when the window has no such button; the callers test for that.
    return findChild<QAbstractButton*>(QString::fromLatin1(name));
}

bool EntryWindow::LeavingForCancel() const
{
    QWidget* to = QApplication::focusWidget();
    // Without the test of `to`, a window with no Cancel button and no focus anywhere would compare
    // null with null and count as leaving.
    return to && to == button("cmdCancel");
}

void EntryWindow::SetUpFrame()
{
    // No button is the default and Esc does nothing: the frame's buttons act only when chosen.
    SetDefaultAndCancel(nullptr, nullptr);
    // Read once for the procedure names shown with errors, so the object name must be set before
    // this runs.
    const QString name = objectName();
    // A button the window does not have is passed over. The body runs inside Guarded, which gets
    // the message and a name such as "frmTransfer.cmdCancel_Click".
    auto on = [this, &name](const char* control, const QString& message, std::function<void()> body) {
        if (QAbstractButton* b = button(control))
            connect(b, &QAbstractButton::clicked, this,
                    Guarded(message, name + u'.' + QLatin1String(control) + QStringLiteral("_Click"), std::move(body)));
    };
    const QString& saveError = frame_.messages.saveError;
    on("cmdAddClose", saveError, [this] { cmdAddClose_Click(); });
    on("cmdAddExist", saveError, [this] { SaveAndNext(true); });
    on("cmdAddRefresh", saveError, [this] { SaveAndNext(false); });
    on("cmdRefresh", frame_.messages.readError, [this] { cmdRefresh_Click(); });
    on("cmdNote", QStringLiteral("Error opening the notes window."), [this] { cmdNote_Click(); });
    on("cmdCancel", QStringLiteral("Error closing the window."), [this] { CancelAndUnload(); });
}

QString EntryWindow::Today() { return DialogSupport::Today(); }

QString EntryWindow::OrganizeDate()
{
    return modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->OrganizeDate() : QString();
}

// ---- opening ----

void EntryWindow::onLoad()
{
    saved_ = false;
    const QString today = Today();
    if (!GetandPopulateLookupData(today))
        return;   // its box has been shown; the window stays open and empty
    if (frame_.accountsFirst)
        GetandPopulateAccountData(today);
    if (!GetData()) {
        CancelAndUnload();   // no window goes on without its row and key
        return;
    }
    // Settled once per opening. SaveAndNext opens further rows through GetData without touching
    // it, and cmdRefresh_Click relies on it to choose between clearing and showing again.
    newRow_ = row_.IsNew() && !row_.IsLookOnly();
    if (!frame_.accountsFirst)
        GetandPopulateAccountData(today);
    DisplayData();
    MarkRequiredFields();
    SetButtonsByMode();
    if (newRow_)
        ClearFields(false);
}

bool EntryWindow::GetData()
{
    // In Add mode a row counts as new even when rowID_ is set. That is how SaveAndNext gets a
    // fresh row although rowID_ still holds the key just stored.
    const bool isNew = Mode() == WindowMode::Add || rowID_ < 1;
    const bool lookOnly = IsViewOnly();
    if (!row_.OpenOrShow(isNew, rowID_, lookOnly))
        return false;
    try {
        if (row_.IsNew()) {
            // From here on the id property names the reserved key, so child windows can write
            // under it before the row is stored.
            rowID_ = row_.Key();
        } else if (row_.Ended()) {
            // An expired or deleted row is only looked at.
            setMode(WindowMode::ViewOnly);
            // The row was opened before its end was known, so it has to be told separately from
            // the window's mode.
            row_.SetLookOnly();
        }
        if (ReadRowData(Today()))
            return true;
    } catch (...) {
        modGlobal::ShowError(frame_.messages.readError, frame_.messages.readProcedure);
    }
    // Reached when ReadRowData answers false or something threw. The row is open by then and must
    // not stay open behind a failed read.
    row_.Close();
    return false;
}

void EntryWindow::SetButtonsByMode()
{
    QAbstractButton* addClose = button("cmdAddClose");
    auto show = [](QAbstractButton* b, bool shown) {
        if (b)
            b->setHidden(!shown);
    };
    switch (Mode()) {
    case WindowMode::Add:
        if (addClose)
            addClose->setText(QStringLiteral("&Add Close"));
        show(addClose, true);
        show(button("cmdAddExist"), true);
        show(button("cmdAddRefresh"), true);
        show(button("cmdRefresh"), true);
        break;
    case WindowMode::Edit:
        // The same button serves both modes, and cmdAddClose_Click stores the row in either; only
        // its caption changes.
        if (addClose)
            addClose->setText(QStringLiteral("Save"));
        show(addClose, true);
        show(button("cmdAddExist"), false);
        show(button("cmdAddRefresh"), false);
        show(button("cmdRefresh"), true);
        break;
    case WindowMode::ViewOnly:
        show(addClose, false);
        show(button("cmdAddExist"), false);
        show(button("cmdAddRefresh"), false);
        show(button("cmdRefresh"), false);
        break;
    }
}

tw::db::Recordset* EntryWindow::RowToShow() const
{
    // An empty recordset stands at an end, so both ends are ruled out before a field may be read.
    tw::db::Recordset* rs = row_.Row();
    return rs && !rs->eof() && !rs->bof() ? rs : nullptr;
}

// ---- the buttons ----

void EntryWindow::cmdAddClose_Click()
{
    // The mode is tested first, so a view-only window shows no refusal for a date it would never
    // store.
    if (IsViewOnly() || !FieldsAccepted())
        return;
    if (!SaveData())
        return;
    // Set before the unload starts, so that the closing steps of the derived window can already
    // ask Saved().
    saved_ = true;
    CompleteAndUnload();
}

void EntryWindow::SaveAndNext(bool keepName)
{
    if (IsViewOnly() || !FieldsAccepted())
        return;
    if (!SaveData())
        return;
    // The next entry under a key of its own; the one just stored keeps its own.
    if (!GetData()) {
        // The entry before this one has been stored by now. The window closes because it has no
        // row for the next one.
        CancelAndUnload();
        return;
    }
    ClearFields(keepName);
}

void EntryWindow::cmdRefresh_Click()
{
    if (newRow_) {
        ClearFields(false);   // nothing is stored; the pending row and its key stay
        return;
    }
    DisplayData();
    RefreshSummary(Today());
}

void EntryWindow::cmdNote_Click() { modGlobal::Comment().OpenCommentWindow(Mode(), this); }

// ---- fields ----

void EntryWindow::AttachMoney(QLineEdit* box) { AttachField(box, FieldFilter::Kind::Money); }

void EntryWindow::AttachDate(QLineEdit* box)
{
    // Without a filter no rule is recorded, and the checks before a save do not look at this box.
    FieldFilter* f = AttachField(box, FieldFilter::Kind::Date);
    if (!f)
        return;
    // The rule is looked up by the names of the window and the box, so both must be set before the
    // box is attached.
    dateRules_.push_back({box, OrganizeDateRule::For(objectName(), box->objectName())});
    connect(f, &FieldFilter::left, this, [this, box] { DateLeft(box); });
}

// Only finds out whether a day is refused and shows nothing, so DateLeft and DayRefused can ask
// freely; Refuse is what shows the answer. The cycle check comes first, so the organisation-date
// rule sees only days that passed it.
std::optional<EntryWindow::DateRefusal> EntryWindow::RefusalOf(const DateRule& d) const
{
    // The pointer turns null when the box is destroyed, and a box that is gone refuses nothing.
    if (!d.box)
        return std::nullopt;
    const QString text = d.box->text();
    // Every sum and period of the day reaches to the end of its election cycle, which a date
    // past 12/31/9999 cannot hold.
    if (SummaryPanel::CycleBeyondLastDay(text))
        return DateRefusal{frame_.validationTitle.isEmpty() ? windowTitle() + QStringLiteral(" Validation")
                                                            : frame_.validationTitle,
                           QStringLiteral("A valid date must be entered.")};
    if (d.rule) {
        const QString message = d.rule->Refusal(text, OrganizeDate());
        if (!message.isEmpty())
            return DateRefusal{QString::fromUtf8(d.rule->title), message};
    }
    return std::nullopt;
}

const EntryWindow::DateRule* EntryWindow::ruleOf(const QWidget* box) const
{
    // Asked for a null widget, this can match a rule whose box is gone, which RefusalOf then
    // answers with nothing. The pointer returned leads into dateRules_ and holds only until
    // another date box is attached.
    for (const DateRule& d : dateRules_)
        if (d.box == box)
            return &d;
    return nullptr;
}

void EntryWindow::DateLeft(QLineEdit* box)
{
    // The focus that a refusal moves back into its box leaves no other box.
    if (!IsLoaded() || refusing_)
        return;
    // A box left anew is a refusal of its own: no earlier one answers a save from now on.
    answered_.reset();
    // Moving to Cancel still closes the window.
    if (LeavingForCancel())
        return;
    const DateRule* d = ruleOf(box);
    // While one refusal waits, a second box left does not replace it. The second day can still be
    // caught when a save is tried.
    if (!d || !RefusalOf(*d) || pendingRefusal_)
        return;
    // Shown once the focus has settled: a box shown while the focus moves would take the click
    // that moved it. Until then no save goes on.
    pendingRefusal_ = box;
    // Kept to tell later whether the box still holds the text that was refused.
    pendingText_ = box->text();
    // The timer has this window as its context, so it does not fire into a window that has been
    // destroyed.
    QTimer::singleShot(0, this, [this] { ShowPendingRefusal(); });
}

void EntryWindow::ShowPendingRefusal()
{
    // The member is cleared before the message opens, because from then on refusing_ is what holds
    // a save back. The local copy still notices if the box is destroyed.
    QPointer<QLineEdit> box = pendingRefusal_;
    pendingRefusal_ = nullptr;
    // Gone, closed, or changed since (cleared, shown again): nothing to refuse any more.
    if (!box || !IsLoaded() || box->text() != pendingText_)
        return;
    // A save pressed as the box was left (an access key, a screen reader's press: its click follows a
    // moment later) is answered by this box.
    const bool saveComing = SavePressed();
    // saveComing was read before Refuse, as the button may be up again once the message closes.
    // The box is tested again for the same reason: it can be destroyed while the message is open.
    // Only a refusal really shown counts as an answer.
    if (const DateRule* d = ruleOf(box); d && Refuse(*d) && saveComing && box)
        answered_ = Answered{box, box->text()};
}

bool EntryWindow::SavePressed() const
{
    // isDown is true between press and release, which is the span before the click arrives.
    for (const char* name : {"cmdAddClose", "cmdAddExist", "cmdAddRefresh"})
        if (QAbstractButton* b = button(name); b && b->isDown())
            return true;
    return false;
}

bool EntryWindow::Refuse(const DateRule& d)
{
    // Worked out anew rather than handed over from DateLeft, so the message fits what the box
    // holds now.
    const auto refusal = RefusalOf(d);
    if (!refusal)
        return false;
    // One box at a time: a save that comes while it is open is refused by it.
    const QScopedValueRollback<bool> refusing(refusing_, true);
    tw::ui::messages().show(this, tw::ui::Icon::Information, tw::ui::Buttons::Ok, refusal->title, refusal->message);
    // Still under refusing_, which lasts to the end of the function, so DateLeft ignores what this
    // focus change sets off. The box is tested because it may have gone while the message was
    // open.
    if (d.box)
        d.box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool EntryWindow::FlagAffectedReports(const tw::Value& before, const tw::Value& after) const
{
    // Stops at the first day that fails, when earlier days may already be marked. The caller has
    // to let its transaction fail on false to take those marks back.
    for (const QDateTime& day : RowEditor::ChangedDays(before, after))
        if (!modDBCalulate::UpdateAffectedReport(committeeID_, day, false))
            return false;
    return true;
}

void EntryWindow::FlagStoredDays(std::initializer_list<const char*> columns, const QString& procedure) const
{
    tw::db::Recordset* rs = row_.Row();
    if (!rs || rs->eof())
        return;
    try {
        // One transaction spans all the columns: a mark that fails raises, which skips the commit
        // for the earlier days too.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // originalValue passes over edits still pending in the row, and a column without a date is
        // skipped.
        for (const char* column : columns)
            if (const auto day = rs->field(QString::fromLatin1(column)).originalValue().toDate())
                RowEditor::RaiseUnless(modDBCalulate::UpdateAffectedReport(committeeID_, *day, false),
                                       QStringLiteral("modDBCalculate.UpdateAffectedReport"),
                                       QStringLiteral("The reports could not be marked."));
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to mark the reports affected by this change."), procedure);
    }
}

tw::Value EntryWindow::DateOrNull(const QString& text)
{
    if (text.trimmed().isEmpty())
        return tw::Value();
    const auto day = tw::datetext::parse(text.trimmed());
    if (!day)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    // Built again from the date alone, so a time in the text is not stored.
    return tw::Value(tw::datetext::make(day->date()));
}

tw::Value EntryWindow::MoneyOrNull(const QString& text)
{
    if (text.trimmed().isEmpty())
        return tw::Value();
    const auto amount = tw::Currency::parse(text);
    if (!amount)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return tw::Value(*amount);
}

tw::Value EntryWindow::MoneyOrStored(const QString& text, const tw::Value& stored)
{
    // With 12.3456 stored and the box showing cents, reading the text back would lose the last two
    // places, so an untouched amount would change with every save. Both sides go through
    // FormatMoney, which lets a plainly typed number match its money form.
    if (!stored.isNull() && !text.trimmed().isEmpty()) {
        const QString shownStored = modControlFuns::FormatMoney(stored.toCurrency().toString());
        if (!shownStored.isEmpty() && modControlFuns::FormatMoney(text) == shownStored)
            return tw::Value(stored.toCurrency());
    }
    return MoneyOrNull(text);
}

bool EntryWindow::EmptyClosedDay(QLineEdit* box, const ClosedFrom& closed)
{
    // Empty or unreadable text is left alone. With a first day of 01/01/2007, 12/31/2006 stays and
    // 01/01/2007 is emptied.
    const auto day = tw::datetext::parse(box->text().trimmed());
    if (!day || day->date() < closed.firstDay)
        return false;
    box->clear();
    // A copy is kept because the notice outlives this call. Another closed day emptied before it
    // is shown takes its place.
    closedNotice_ = closed;
    QTimer::singleShot(0, this, [this] { ShowClosedDayNotice(); });
    return true;
}

void EntryWindow::ShowClosedDayNotice()
{
    if (!closedNotice_ || !IsLoaded())
        return;
    // The notice is taken out before the message opens. Both the timer and a save can call this,
    // and whichever comes second finds nothing left to show.
    const ClosedFrom closed = *std::exchange(closedNotice_, std::nullopt);
    tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, closed.title, closed.message);
}

bool EntryWindow::DayRefused(const QLineEdit* box) const
{
    const DateRule* d = ruleOf(box);
    // A box that was not attached as a date box has no rule and counts as not refused.
    return d && RefusalOf(*d);
}

// The order matters: first a refusal already waiting or open, then one that has just answered this
// press, and only then the checks that may show a message themselves. The stored answer is taken
// out as it is read, so it stops one save at most and the next press is checked afresh.
bool EntryWindow::FieldsAccepted()
{
    // The refusal's box is coming, or open: it is the answer.
    if (pendingRefusal_ || refusing_)
        return false;
    // The box that came as this save was pressed has answered it, while its box holds what it refused.
    if (const auto a = std::exchange(answered_, std::nullopt); a && a->box && a->box->text() == a->text)
        return false;
    // A save started from the keyboard can leave the focus in the date box, whose leave check has
    // then not run. Both of its rules are applied here instead.
    if (const DateRule* d = ruleOf(focusWidget()); d && Refuse(*d))
        return false;
    // A day no period can hold is refused wherever it stands, not only in the box being typed in.
    for (const DateRule& d : dateRules_)
        if (d.box && !d.box->isHidden() && SummaryPanel::CycleBeyondLastDay(d.box->text()) && Refuse(d))
            return false;
    return true;
}

// ---- closing ----

void EntryWindow::onUnload()
{
    // Comes before the row is closed, because it needs the row's key and whether it is still new.
    DiscardPendingRow();
    try {
        ReleaseObjects();
    } catch (...) {
        // What cannot be released any more is gone with the window.
    }
    // A timer still waiting then finds no notice to show.
    closedNotice_.reset();
    row_.Close();
}

void EntryWindow::DiscardPendingRow()
{
    // After SaveAndNext the row held here is the next, unsaved one, so the children of the entry
    // already stored are not touched.
    if (!row_.IsNew() || row_.IsLookOnly() || row_.Key() < 1 || frame_.children.empty())
        return;
    try {
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        // Table and column names cannot be bound as parameters, so they are put into the text and
        // must come from the window's own Frame; the key is bound.
        for (const auto& [table, column] : frame_.children)
            modGlobal::Query(QStringLiteral("delete from %1 where %2 = ?").arg(table, column), {tw::Value(row_.Key())});
        tx.commit();
    } catch (...) {
        modGlobal::ShowError(frame_.discardError, frame_.discardProcedure);
    }
}

// ---- shared by the windows ----

void EntryWindow::ShowListCode(QComboBox* combo, const clsCodeArray& codes, const QString& code)
{
    // Goes from the code to its index in the lookup list, then from that index to the combo entry
    // carrying it as item data, since the two positions need not be equal.
    const int at = code.isEmpty() ? -1 : int(modControlFuns::ComboIndexOfItemData(combo, codes.Index(code)));
    if (at != combo->currentIndex())
        combo->setCurrentIndex(at);
}

bool EntryWindow::TakeListCode(const QComboBox* combo, const clsCodeArray& codes, QString& held)
{
    const QString code = LookupQuery::ChosenCode(combo, codes);
    const bool changed = code.compare(held, Qt::CaseInsensitive) != 0;
    // Taken over even when only the letter case differs, though that is not reported as a change.
    held = code;
    return changed;
}

void EntryWindow::ShowAll(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets)
        w->setHidden(!shown);
}

void EntryWindow::MarkAll(std::initializer_list<QWidget*> widgets, bool required)
{
    for (QWidget* w : widgets)
        modControlFuns::MarkRequired(required, w);
}

long EntryWindow::CurrentCommittee(long fallback)
{
    return modGlobal::gCommitteeInfo ? modGlobal::gCommitteeInfo->ID() : fallback;
}

void EntryWindow::CheckPaymentBoxes(QString& messages, const QComboBox* formOfPayment, const QComboBox* account,
                                    const QLineEdit* amount, const QLineEdit* date, bool early)
{
    if (!formOfPayment->isHidden() && formOfPayment->currentIndex() < 0 && !early)
        AddMessage(messages, QStringLiteral("A valid form of payment must be selected."));
    if (!account->isHidden() && account->currentIndex() < 0 && !early)
        AddMessage(messages, QStringLiteral("A valid account must be selected."));
    // A closed amount box is worked out, not typed (a goods-and-services receipt is worth its items).
    if (!amount->isHidden() && amount->isEnabled() && amount->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid amount must be entered."));
    // Only an empty box is caught here; which days are allowed is left to RefusalOf.
    if (!date->isHidden() && date->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid date must be entered."));
}

void EntryWindow::SetNameCaptions(SetupNamePanel* panel, const QString& noun)
{
    panel->setCaptions(QStringLiteral("Add %1 ...").arg(noun), QStringLiteral("Edit %1 ...").arg(noun),
                       QStringLiteral("Find %1 ...").arg(noun),
                       QStringLiteral("Open the name address window for adding a new %1.").arg(noun),
                       QStringLiteral("Open the name address window for editing an existing %1.").arg(noun),
                       QStringLiteral("Open the name address search screen to find an existing %1.").arg(noun));
}

WindowMode EntryWindow::ChildMode(WindowMode mode, long id)
{
    if (mode == WindowMode::Add && id > 0)
        return WindowMode::Edit;
    if (mode == WindowMode::Edit && id < 1)
        return WindowMode::Add;
    // View only passes through whatever the id is, so a child window never gains editing rights
    // its parent lacks.
    return mode;
}

void EntryWindow::SummaryAmountLeft(SummaryPanel& summary, const QLineEdit* amount, const QLineEdit* date,
                                    const std::function<void()>& refresh)
{
    if (amount->text().isEmpty()) {
        summary.SetStale(false);
        return;
    }
    // Marked before the date is looked at: with no date yet, the sums stay stale until the date
    // box is left with a day in it.
    summary.SetStale(true);
    if (!date->text().isEmpty())
        refresh();
}

EntryWindow::DayLeft EntryWindow::SummaryDateLeft(SummaryPanel& summary, const QLineEdit* date, const QLineEdit* amount,
                                                  const std::function<void()>& refresh)
{
    if (!IsLoaded() || LeavingForCancel())
        return DayLeft::Ignored;
    const QString day = date->text();   // already "mm/dd/yyyy", or empty
    if (day.isEmpty()) {
        summary.SetStale(false);
        return DayLeft::Empty;
    }
    // Only asks; the message itself comes from DateLeft. Testing before the refresh keeps sums
    // from being built for a day that will not stand.
    if (DayRefused(date)) {
        summary.SetStale(false);
        return DayLeft::Refused;
    }
    summary.SetStale(true);
    if (!amount->text().isEmpty())
        refresh();
    return DayLeft::Taken;
}

// Moving a payment from debt 7 to debt 9 recomputes 9 through linkID and then 7 through `before`.
// With 7 on both sides only the first call runs, and with no debt before, the second is skipped.
// The raise on failure needs the caller's transaction around it to undo the save.
void EntryWindow::UpdatePaidDebts(long committee, bool pays, long linkID, const tw::Value& before, const tw::Value& after,
                                  const QString& side, const QString& today)
{
    // A debt that has ended keeps its amounts, but a recompute that failed fails the save.
    const auto recompute = [&](long debt) {
        RowEditor::RaiseUnless(modDBCalulate::RecomputeLinkedDebtAmounts(committee, debt, side, today)
                                   != modDBCalulate::DebtRecompute::Failed,
                               QStringLiteral("modDBCalculate.UpdateLinkedDebtAmounts"));
    };
    if (pays)
        recompute(linkID);
    // Null has to be tested on both sides before the numbers are compared: no debt before leaves
    // nothing to recompute, and no debt after means the old one was let go.
    if (!before.isNull() && (after.isNull() || after.toLong() != before.toLong()))
        recompute(long(before.toLong()));
}
