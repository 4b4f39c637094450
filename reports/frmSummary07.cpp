/*
 * Builds the form's widgets first, then has the base class set up its boxes for the 2007 layout.
 */
#include "frmSummary07.h"

#include "ui_frmSummary07.h"

frmSummary07::frmSummary07(QWidget* parent) : SummaryAmountsWindow(parent), ui(std::make_unique<Ui::frmSummary07>())
{
    ui->setupUi(this);
    SetUpBoxes(Layout::Forms2007, QStringLiteral("frmSummary07.SaveSummaryData"));
}

frmSummary07::~frmSummary07() = default;
