/*
 * Shows a report summary in numbered money boxes, keeps the totals current and writes the amounts
 * back on OK. BoxesOf ties each box to a summary line and a kind, and the other methods work from
 * that list instead of from fixed box numbers, apart from box 0 and the totals 12, 19 and 20.
 * SetUpBoxes must run before onLoad, because it fills mBoxes and mBoxEdits, which run in parallel:
 * the same position means the same box. mSummary may be null, and then the window is empty and
 * view only.
 */
#include "SummaryAmountsWindow.h"

#include "AppError.h"
#include "FieldFilter.h"
#include "modControlFuns.h"
#include "modGlobal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using tw::Currency;

SummaryAmountsWindow::SummaryAmountsWindow(QWidget* parent) : DataWindow(parent) {}

SummaryAmountsWindow::~SummaryAmountsWindow() = default;

std::vector<SummaryAmountsWindow::Box> SummaryAmountsWindow::BoxesOf(Layout layout)
{
    using G = clsReportSummary::Group;
    using K = BoxKind;
    // In screen order: each box, the summary line it shows, and its kind in each layout (none:
    // the layout has no such box).
    struct Row {
        int index;
        G group;
        long line;
        std::optional<K> in2007, older;
    };
    // A box number must appear at most once per layout. Box 11 has two rows for this reason: typed
    // in the older layout, carried in the 2007 one, with no layout using both.
    const Row rows[] = {
        {0, G::Balance, 0, K::Typed, K::Typed},   // the previous period's ending balance
        {1, G::Balance, 1, K::Typed, K::Typed},
        {20, G::Balance, 2, K::Computed, K::Computed},
        {2, G::Receipt, 1, K::Typed, K::Typed},
        {3, G::Receipt, 2, K::Typed, K::Typed},
        {4, G::Receipt, 3, K::Typed, K::Typed},
        {5, G::Receipt, 4, K::Typed, K::Typed},
        {6, G::Receipt, 5, K::Typed, K::Typed},
        {7, G::Receipt, 6, K::Typed, K::Typed},
        {8, G::Receipt, 7, K::Typed, K::Typed},
        {9, G::Receipt, 8, K::Typed, K::Typed},
        {10, G::Receipt, 9, K::Typed, K::Typed},
        {11, G::Receipt, 10, std::nullopt, K::Typed},   // the 2007 layout carries it below
        {24, G::Receipt, 14, K::Typed, std::nullopt},
        {25, G::Receipt, 15, K::Typed, std::nullopt},
        {12, G::Receipt, 11, K::Computed, K::Computed},
        {13, G::Expenditure, 1, K::Typed, K::Typed},
        {14, G::Expenditure, 2, K::Typed, K::Typed},
        {15, G::Expenditure, 3, K::Typed, K::Typed},
        {26, G::Expenditure, 9, K::Typed, std::nullopt},
        {16, G::Expenditure, 4, K::Typed, K::Typed},
        {17, G::Expenditure, 5, K::Typed, K::Typed},
        {18, G::Expenditure, 6, K::Typed, K::Typed},
        {19, G::Expenditure, 8, K::Computed, K::Computed},
        {21, G::Other, 6, K::AdminSupport, K::AdminSupport},
        {22, G::Other, 7, K::Typed, K::Typed},
        {23, G::Other, 8, K::Typed, K::Typed},
        {27, G::Other, 9, K::Typed, std::nullopt},
        {11, G::Receipt, 10, K::Carried, std::nullopt},   // hidden
    };
    std::vector<Box> boxes;
    // An empty kind leaves the box out, so the position in the result is not the box number: box
    // 20 stands at position 2.
    for (const Row& r : rows)
        if (const auto kind = layout == Layout::Forms2007 ? r.in2007 : r.older)
            boxes.push_back({r.index, r.index == 0, r.group, r.line, *kind});
    return boxes;
}

// To be called once, after the widgets exist: mBoxEdits is only appended to, so a second call
// would break its pairing with mBoxes.
void SummaryAmountsWindow::SetUpBoxes(Layout lines, const QString& saveProcedure)
{
    mBoxes = BoxesOf(lines);
    mSaveProcedure = saveProcedure;
    // A fixed border without minimise or maximise, centred on the owner (a dialog's default).
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetDefaultAndCancel(nullptr, nullptr);

    auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOk"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    ModeControls mc;
    mc.inputs = {findChild<QGroupBox*>(QStringLiteral("grpSummary"))};
    mc.ok = ok;
    mc.cancel = cancel;
    SetModeControls(mc);

    for (const Box& b : mBoxes) {
        QLineEdit* box = findChild<QLineEdit*>(QStringLiteral("txtAmount_%1").arg(b.index));
        Q_ASSERT(box);
        mBoxEdits.push_back(box);
        FieldFilter* f = AttachField(box, FieldFilter::Kind::Money);
        // The totals follow when a box is left, not at each key, so a half-typed amount is not
        // added up.
        connect(f, &FieldFilter::left, this,
                Guarded(QStringLiteral("Unable to calculate the summary totals."), objectName() + QStringLiteral(".CalculateTotals"),
                        [this] { CalculateTotals(); }));
        if (b.kind == BoxKind::Computed) {
            box->setEnabled(false);
            SetButtonFace(box);
        } else if (b.kind == BoxKind::Carried) {
            box->setEnabled(false);
            box->hide();
            // The label is found through its buddy, so a carried box's label must have the box set
            // as buddy to disappear with it.
            for (QLabel* l : findChildren<QLabel*>())
                if (l->buddy() == box)
                    l->hide();
        }
    }
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

// Gives null for a box that the layout lacks, such as 24 in the older one. Boxes 0, 12, 19 and 20
// are in both layouts, so the calls in this file need no check.
QLineEdit* SummaryAmountsWindow::txtAmount(int index) const
{
    for (size_t i = 0; i < mBoxes.size(); ++i)
        if (mBoxes[i].index == index)
            return mBoxEdits[i];
    return nullptr;
}

// An empty result marks a blank box. CalculateTotals counts it as zero, while SaveSummaryData
// raises a type mismatch.
std::optional<Currency> SummaryAmountsWindow::AmountOf(const QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return Currency::parse(text);
}

void SummaryAmountsWindow::ShowAmount(QLineEdit* box, Currency amount)
{
    box->setText(modControlFuns::FormatMoney(amount.toString()));
}

void SummaryAmountsWindow::SetButtonFace(QLineEdit* box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    box->setPalette(p);
}

void SummaryAmountsWindow::onLoad()
{
    InitializeAmountBoxes();
    // The mode is settled before the boxes are filled and the focus is set, as a view-only window
    // gives no box the focus.
    if (!mSummary)
        setMode(WindowMode::ViewOnly);
    DisplaySummaryData();
    if (!IsViewOnly())
        txtAmount(0)->setFocus(Qt::OtherFocusReason);
}

void SummaryAmountsWindow::InitializeAmountBoxes()
{
    // The money rule of each box holds its length: 13 characters while it has the focus, 20 otherwise.
    for (QLineEdit* box : mBoxEdits)
        FieldFilter::of(box)->setLengthCaps(FieldFilter::kMoneyTypingLength, FieldFilter::kMoneyShownLength);
}

void SummaryAmountsWindow::DisplaySummaryData()
{
    // Without an object there is nothing to show: every box stays empty.
    if (!mSummary) {
        for (QLineEdit* box : mBoxEdits)
            box->clear();
        return;
    }
    for (size_t i = 0; i < mBoxes.size(); ++i) {
        const Box& b = mBoxes[i];
        // Box 0 shows mPreviousEndBalance, which is kept outside the summary object. The total
        // boxes first get their stored amounts, which CalculateTotals then replaces.
        ShowAmount(mBoxEdits[i], b.previousBalance ? mPreviousEndBalance : mSummary->Amount(b.group, b.line));
    }
    CalculateTotals();
}

void SummaryAmountsWindow::ApplyMode()
{
    SetupScreenByMode();
}

void SummaryAmountsWindow::SetupScreenByMode()
{
    // View only: the group is disabled, OK hidden and Cancel reads "&Close".
    DataWindow::ApplyMode();
    // Unless mAllowAdminSupport is set, the administrative support box stays disabled in every
    // mode, even when the rest of the group can be edited.
    if (mAllowAdminSupport)
        return;
    for (size_t i = 0; i < mBoxes.size(); ++i)
        if (mBoxes[i].kind == BoxKind::AdminSupport) {
            mBoxEdits[i]->setEnabled(false);
            SetButtonFace(mBoxEdits[i]);
        }
}

void SummaryAmountsWindow::CalculateTotals()
{
    if (!mSummary)
        return;
    // Each total is the sum of the boxes of its group that are not totals; box 0 takes no part.
    Currency receipts, expenditures, begin;
    for (size_t i = 0; i < mBoxes.size(); ++i) {
        const Box& b = mBoxes[i];
        // Carried boxes are not skipped, so the hidden box 11 still counts in the receipts of the
        // 2007 layout. Boxes of the group Other are read but enter no total.
        if (b.previousBalance || b.kind == BoxKind::Computed)
            continue;
        const Currency amount = AmountOf(mBoxEdits[i]).value_or(Currency());
        if (b.group == clsReportSummary::Group::Receipt)
            receipts += amount;
        else if (b.group == clsReportSummary::Group::Expenditure)
            expenditures += amount;
        else if (b.group == clsReportSummary::Group::Balance && b.line == 1)
            begin += amount;
    }
    ShowAmount(txtAmount(12), receipts);
    ShowAmount(txtAmount(19), expenditures);
    // With 100 in box 1, receipts of 50 and 25 and an expenditure of 30, box 12 shows 75, box 19
    // shows 30 and this box 145.
    ShowAmount(txtAmount(20), begin + receipts - expenditures);
}

bool SummaryAmountsWindow::SaveSummaryData()
{
    try {
        // Blank boxes become a visible 0 first, so leaving a box empty means zero and does not
        // stop the save.
        for (QLineEdit* box : mBoxEdits)
            if (box->text().trimmed().isEmpty())
                box->setText(QStringLiteral("0"));
        // Every box holds what its money format made of it (or the "0" just written).
        auto amountOf = [](const QLineEdit* box) {
            const auto amount = AmountOf(box);
            if (!amount)
                tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
            return *amount;
        };
        for (size_t i = 0; i < mBoxes.size(); ++i) {
            const Box& b = mBoxes[i];
            if (b.previousBalance) {
                mPreviousEndBalance = amountOf(mBoxEdits[i]);
                break;
            }
        }
        for (size_t i = 0; i < mBoxes.size(); ++i) {
            const Box& b = mBoxes[i];
            // Totals are not passed to the summary object, and box 0 went to mPreviousEndBalance
            // above. The carried box is written back with the amount it was loaded with.
            if (!b.previousBalance && b.kind != BoxKind::Computed)
                mSummary->setAmount(b.group, b.line, amountOf(mBoxEdits[i]));
        }
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to save summary information."), mSaveProcedure);
        return false;
    }
}

void SummaryAmountsWindow::cmdOk_Click()
{
    if (IsViewOnly() || !mSummary)
        return;
    // The window closes only after a successful save; otherwise it stays open with the typed
    // amounts.
    if (SaveSummaryData())
        CompleteAndUnload();
}
