#pragma once
// The frame every entry window stands on (receipt, expenditure, debt, account transfer,
// goods-and-services event, exempt sales plan): the row it edits, the order it opens in, its buttons
// by mode and what each does, what closing discards, and the rules of its date and money fields.
//
// A window derives from it, names its row and texts in the Frame it passes, lays out its form,
// attaches its date and money boxes (AttachDate, AttachMoney; every other text box gets the key
// rule and is trimmed when left) and calls SetUpFrame() at the end of its constructor. It supplies
// the steps the frame calls. The frame finds its buttons by name: cmdAddClose, cmdAddExist,
// cmdAddRefresh, cmdRefresh, cmdCancel, cmdNote (a window has the ones it shows).
//
// Opening (Load), with today as "mm/dd/yyyy": the lookups (a failure leaves the window open and
// empty), the accounts before the row where the Frame says so, the row (GetData: a new row with its
// key reserved at once in Mode 1, else the stored row; a stored row with an expiry or deletion date
// is shown view only; a row that cannot be read or begun shows the window's read error and closes
// it), the accounts, the display, the required marks, the buttons by mode, and for a new row the
// defaults (ClearFields(false)).
//
// Saving goes through Row(): one transaction for the row, its group key, its report flags and any
// linked update; a failure of any of them (a report flag included) keeps nothing and leaves the window
// open with everything typed. A view-only window writes nothing, whatever is typed into its fields.
//
// Closing (any way): a new row that was never stored takes with it every child row written under its
// key (the key was reserved for this window alone, whatever the window counted); then the window's
// own release, then the row is closed and its pending changes dropped.
#include "DataWindow.h"
#include "RowEditor.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class clsCodeArray;
class QLineEdit;
class SetupNamePanel;
class SummaryPanel;
struct OrganizeDateRule;

class EntryWindow : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
public:
    ~EntryWindow() override;

    long CommitteeID() const { return committeeID_; }
    void setCommitteeID(long id) { committeeID_ = id; }

    // What a window tells the frame of itself.
    struct Frame {
        QString table;                  // "transfers"
        RowEditor::Messages messages;   // the get-data and save texts and procedures
        // The tables whose rows are written under a new row's key (table, column of the key).
        std::vector<std::pair<QString, QString>> children;
        QString discardError;           // "Unable to delete new exempt sale information."
        QString discardProcedure;       // "frmExemptSale.DeleteExemptSaleInformation"
        bool accountsFirst = false;     // the accounts are read before the row
        QString validationTitle;        // "Receipt Information Validation": the title of the window's checks
    };

    // The days a date box no longer takes: from firstDay on, the box is emptied and the treasurer
    // told so under that title.
    struct ClosedFrom {
        QDate firstDay;     // 01/01/2007
        QString title;      // "Goods and Services Start Date Validation"
        QString message;
    };

protected:
    EntryWindow(Frame frame, QWidget* parent);

    // Connects the frame's buttons; the window calls it once its form is set up.
    void SetUpFrame();

    // ---- the window's steps ----
    virtual bool GetandPopulateLookupData(const QString& asOf) { return true; }
    virtual bool GetandPopulateAccountData(const QString& asOf) { return true; }
    // What the get-data step reads once the row is open (totals, field lengths); false (with its
    // box shown) fails it.
    virtual bool ReadRowData(const QString& asOf) { return true; }
    virtual void DisplayData() = 0;
    virtual void MarkRequiredFields() {}
    // The screen blank for a new entry; keepName keeps the contributor (payee, creditor).
    virtual void ClearFields(bool keepName) = 0;
    // Validates, then stores the row; true when it was stored. Shows its own boxes.
    virtual bool SaveData() = 0;
    virtual void RefreshSummary(const QString& asOf) {}
    // Add Close, Add Exist, Add Refresh and Refresh by Mode: all four in Mode 1; "Save" and Refresh
    // in Mode 2; none in Mode 3.
    virtual void SetButtonsByMode();
    // Drops what the window holds (lookup lists, child windows) as it unloads.
    virtual void ReleaseObjects() {}

    // ---- what the frame keeps ----
    RowEditor& Row() { return row_; }
    const RowEditor& Row() const { return row_; }
    // The window's id property (TransferID, ExemptSaleID, ...): the row to open, then the row's key.
    long RowID() const { return rowID_; }
    void setRowID(long id) { rowID_ = id; }
    // The window was opened for a new row (never cleared while it is open).
    bool NewRow() const { return newRow_; }
    // Add Close (or Save) stored the row.
    bool Saved() const { return saved_; }
    // The row on screen is in the books: a stored row, or a new one whose save committed.
    bool RowWritten() const { return row_.IsOpen() && !row_.IsNew(); }
    // The display shows a blank entry: no id, or the window adds.
    bool ShowsNewEntry() const { return rowID_ < 1 || Mode() == WindowMode::Add; }
    // The row the display shows; none while the row is not open on one.
    tw::db::Recordset* RowToShow() const;

    // Today as "mm/dd/yyyy".
    static QString Today();
    // The current committee's organisation date, "" when none.
    static QString OrganizeDate();
    // Opens the row: a new one (Mode 1, or no id) with its key as the id property, else the stored
    // row by the id property. False when it could not be read (the read error box has been shown).
    bool GetData();

    // A date box: date keys, "mm/dd/yyyy" when left, the refusal of a day whose election cycle
    // ends after 12/31/9999 ("A valid date must be entered."), and, where the window's field has
    // one, the refusal of a day before the organisation date (the box, then the focus back in the
    // field; moving to Cancel or closing the window is not refused).
    void AttachDate(QLineEdit* box);
    // A money box: the money rule of every amount (plain number while entered, money when left).
    void AttachMoney(QLineEdit* box);
    // Within a save: marks the committee's reports that hold the date column's day before the save
    // (when it changed) and after it. False when a mark did not run, which fails the save.
    bool FlagAffectedReports(const tw::Value& before, const tw::Value& after) const;
    // Selects the entry of `code` in a combo filled from `codes` (the list's change handling runs);
    // an empty code, or one the list does not hold, leaves none chosen. A choice already made is not
    // made again.
    static void ShowListCode(QComboBox* combo, const clsCodeArray& codes, const QString& code);
    // The code chosen in a combo filled from `codes` into `held`; true when it differs (letter case
    // aside) from the code held before.
    static bool TakeListCode(const QComboBox* combo, const clsCodeArray& codes, QString& held);
    // Shows or hides, and marks required or not, each of the widgets.
    static void ShowAll(std::initializer_list<QWidget*> widgets, bool shown);
    static void MarkAll(std::initializer_list<QWidget*> widgets, bool required);
    // The current committee's id (the fallback while none is current).
    static long CurrentCommittee(long fallback);
    // The name buttons' captions and tool tips for what the window calls its name ("Payee"):
    // "Add Payee ...", "Open the name address window for adding a new Payee." and so on.
    static void SetNameCaptions(SetupNamePanel* panel, const QString& noun);
    // The mode of a child window working on `id` (a link, a lender): add becomes edit once the id
    // is set, edit becomes add while it is not.
    static WindowMode ChildMode(WindowMode mode, long id);

    // The checks of a money entry's payment boxes, each while its box is shown: a form of payment
    // and an account (not asked of an entry dated before they were kept: `early`), an amount, a date.
    static void CheckPaymentBoxes(QString& messages, const QComboBox* formOfPayment, const QComboBox* account,
                                  const QLineEdit* amount, const QLineEdit* date, bool early);
    // Within a save of a payment (side "REC" or "EXP"): the amounts of the debt it pays (`linkID`,
    // when `pays`) and of the one it no longer pays (`before`, when `after` differs). Their answers
    // are not needed: a debt that has ended keeps its amounts.
    static void UpdatePaidDebts(long committee, bool pays, long linkID, const tw::Value& before, const tw::Value& after,
                                const QString& side, const QString& today);

    // The sums of a summary panel follow the amount and the date box. One of them left holding
    // something marks them stale and, once the other holds something too, `refresh` builds them
    // again; left empty, they are not stale.
    void SummaryAmountLeft(SummaryPanel& summary, const QLineEdit* amount, const QLineEdit* date,
                           const std::function<void()>& refresh);
    // What a date box left was to the summary: Ignored while the window is not loaded or the focus
    // moved to Cancel (leaving the window, not the field), Refused when the frame refuses the day
    // (and keeps the focus there; not stale), Empty, or Taken.
    enum class DayLeft { Ignored, Empty, Refused, Taken };
    DayLeft SummaryDateLeft(SummaryPanel& summary, const QLineEdit* date, const QLineEdit* amount,
                            const std::function<void()>& refresh);

    // The focus is moving to Cancel: leaving the window, not the field.
    bool LeavingForCancel() const;
    // The frame refuses the day the date box holds (one whose cycle it cannot carry, one before
    // the organisation date where the box's field has that rule).
    bool DayRefused(const QLineEdit* box) const;
    // Before a save: every box's leave rule, then the refusal of the date being typed. False when a
    // refused date keeps the save from going on.
    bool FieldsAccepted();
    // After a list of the row's child rows has closed: marks the committee's reports that hold the
    // days the date columns of the row stored (as read or last stored; none for a row never stored),
    // in one transaction. A failure shows "Unable to mark the reports affected by this change." with
    // `procedure`; the window stays as it is.
    void FlagStoredDays(std::initializer_list<const char*> columns, const QString& procedure) const;
    // A box's date ("mm/dd/yyyy") or money text as a column value, null when the box is empty; a
    // text that is neither raises a type mismatch.
    static tw::Value DateOrNull(const QString& text);
    static tw::Value MoneyOrNull(const QString& text);
    // The amount to store from a money box: the stored amount itself while the box shows it
    // unchanged (a box shows cents, the books keep ten-thousandths), else MoneyOrNull of the text.
    static tw::Value MoneyOrStored(const QString& text, const tw::Value& stored);
    // Empties the box when it holds a day from closed.firstDay on; its box follows once the focus
    // has settled, as every refusal of a field does. True when the box was emptied.
    bool EmptyClosedDay(QLineEdit* box, const ClosedFrom& closed);
    // Shows the box of a day just emptied, when it has not been shown yet. A save calls it before
    // its checks, so that a day typed and saved by an access key is refused before anything else.
    void ShowClosedDayNotice();
    // A day was emptied by EmptyClosedDay and its box is not shown yet.
    bool ClosedDayPending() const { return closedNotice_.has_value(); }

    void onLoad() override;
    void onUnload() override;

private:
    struct DateRule {
        QPointer<QLineEdit> box;
        const OrganizeDateRule* rule;   // nullptr when the field has no organisation-date rule
    };
    struct DateRefusal {
        QString title;
        QString message;
    };
    std::optional<DateRefusal> RefusalOf(const DateRule& d) const;
    QAbstractButton* button(const char* name) const;
    const DateRule* ruleOf(const QWidget* box) const;
    void DateLeft(QLineEdit* box);
    void ShowPendingRefusal();
    // A save button is pressed and its click has not come yet.
    bool SavePressed() const;
    bool Refuse(const DateRule& d);
    void DiscardPendingRow();

    void cmdAddClose_Click();
    void SaveAndNext(bool keepName);
    void cmdRefresh_Click();
    void cmdNote_Click();

    Frame frame_;
    RowEditor row_;
    long committeeID_ = 0;
    long rowID_ = 0;
    bool newRow_ = false;
    bool saved_ = false;
    std::vector<DateRule> dateRules_;
    QPointer<QLineEdit> pendingRefusal_;
    QString pendingText_;
    bool refusing_ = false;   // a refusal's box is open
    // The refusal shown while a save was pressed, and what its box held: that save's answer.
    struct Answered {
        QPointer<QLineEdit> box;
        QString text;
    };
    std::optional<Answered> answered_;
    std::optional<ClosedFrom> closedNotice_;   // a closed day was emptied, its box not shown yet
};
