#pragma once
// What the two "Summary Amounts for Pre-Software Reporting" windows share: a table of amount
// boxes (txtAmount_N), each showing one line of the report editor's summary object (or, box 0,
// the previous period's ending balance), the totals worked out from the boxes each time one is
// left, and OK writing every box that is not a total back into that object.
//
// The opener (the report information window):
//     window->setMode(its mode); window->setPreviousEndBalance(balance);
//     window->setAllowAdminSupport(true);         // a PAC with a parent entity only
//     window->SetReportSummary(summary);          // the object itself: OK changes it in place
//     window->ShowModal();  balance = window->PreviousEndBalance();
// Without a summary object the window is view only and shows empty boxes. Cancel, Close and the
// close box change nothing. The window writes nothing to the books.
#include "Currency.h"
#include "DataWindow.h"
#include "clsReportSummary.h"

#include <QString>
#include <optional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

class SummaryAmountsWindow : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(tw::Currency PreviousEndBalance READ PreviousEndBalance WRITE setPreviousEndBalance)
    Q_PROPERTY(bool AllowAdminSupport READ AllowAdminSupport WRITE setAllowAdminSupport)
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
public:
    ~SummaryAmountsWindow() override;

    // Box 0: shown when the window opens, replaced from the box by a successful OK.
    tw::Currency PreviousEndBalance() const { return mPreviousEndBalance; }
    void setPreviousEndBalance(tw::Currency amount) { mPreviousEndBalance = amount; }
    // True: the Administrative Support amount can be typed; otherwise it is shown disabled.
    bool AllowAdminSupport() const { return mAllowAdminSupport; }
    void setAllowAdminSupport(bool on) { mAllowAdminSupport = on; }
    // Held only.
    long CommitteeID() const { return mCommitteeID; }
    void setCommitteeID(long id) { mCommitteeID = id; }
    // The object the window shows and changes (it stays the opener's).
    void SetReportSummary(clsReportSummary* summary) { mSummary = summary; }

protected:
    // The lines of the 2007 forms (boxes 0 to 27) or of the older ones (0 to 23).
    enum class Layout { Forms2007, Older };
    explicit SummaryAmountsWindow(QWidget* parent);
    // After setupUi: the boxes of the layout, and the procedure the save error names.
    void SetUpBoxes(Layout lines, const QString& saveProcedure);

    void onLoad() override;
    void ApplyMode() override;

private:
    enum class BoxKind {
        Typed,          // the user types the amount
        Computed,       // a total: disabled, filled from the other boxes, never written back
        Carried,        // never seen, but shown, counted in its total and written back
        AdminSupport,   // typed only while AllowAdminSupport
    };
    struct Box {
        int index;                          // txtAmount_<index>
        bool previousBalance;               // box 0: the window's PreviousEndBalance
        clsReportSummary::Group group;      // otherwise: the summary line it shows
        long line;
        BoxKind kind;
    };
    static std::vector<Box> BoxesOf(Layout layout);

    void InitializeAmountBoxes();
    void DisplaySummaryData();
    void SetupScreenByMode();
    void CalculateTotals();
    bool SaveSummaryData();
    void cmdOk_Click();

    QLineEdit* txtAmount(int index) const;
    // The amount a box shows; a blank box (or one that holds no amount) is none.
    static std::optional<tw::Currency> AmountOf(const QLineEdit* box);
    static void ShowAmount(QLineEdit* box, tw::Currency amount);
    static void SetButtonFace(QLineEdit* box);

    std::vector<Box> mBoxes;
    std::vector<QLineEdit*> mBoxEdits;   // by table position
    QString mSaveProcedure;
    clsReportSummary* mSummary = nullptr;
    tw::Currency mPreviousEndBalance;
    bool mAllowAdminSupport = false;
    long mCommitteeID = 0;
};
