#include "frmSummary07.h"

#include "ui_frmSummary07.h"

namespace {

using G = clsReportSummary::Group;
using K = SummaryAmountsWindow::BoxKind;

}

frmSummary07::frmSummary07(QWidget* parent) : SummaryAmountsWindow(parent), ui(std::make_unique<Ui::frmSummary07>())
{
    ui->setupUi(this);
    SetUpBoxes({{0, true, G::Balance, 0, K::Typed},
                {1, false, G::Balance, 1, K::Typed},
                {20, false, G::Balance, 2, K::Computed},
                {2, false, G::Receipt, 1, K::Typed},
                {3, false, G::Receipt, 2, K::Typed},
                {4, false, G::Receipt, 3, K::Typed},
                {5, false, G::Receipt, 4, K::Typed},
                {6, false, G::Receipt, 5, K::Typed},
                {7, false, G::Receipt, 6, K::Typed},
                {8, false, G::Receipt, 7, K::Typed},
                {9, false, G::Receipt, 8, K::Typed},
                {10, false, G::Receipt, 9, K::Typed},
                {24, false, G::Receipt, 14, K::Typed},
                {25, false, G::Receipt, 15, K::Typed},
                {12, false, G::Receipt, 11, K::Computed},
                {13, false, G::Expenditure, 1, K::Typed},
                {14, false, G::Expenditure, 2, K::Typed},
                {15, false, G::Expenditure, 3, K::Typed},
                {26, false, G::Expenditure, 9, K::Typed},
                {16, false, G::Expenditure, 4, K::Typed},
                {17, false, G::Expenditure, 5, K::Typed},
                {18, false, G::Expenditure, 6, K::Typed},
                {19, false, G::Expenditure, 8, K::Computed},
                {21, false, G::Other, 6, K::AdminSupport},
                {22, false, G::Other, 7, K::Typed},
                {23, false, G::Other, 8, K::Typed},
                {27, false, G::Other, 9, K::Typed},
                {11, false, G::Receipt, 10, K::Carried}},
               QStringLiteral("frmSummary07.SaveSummaryData"));
}

frmSummary07::~frmSummary07() = default;
