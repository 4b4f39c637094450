/*
 * Creates the widgets from the form before the base class sets up its boxes for the older layout.
 */
#include "frmSummaryOld.h"

#include "ui_frmSummaryOld.h"

frmSummaryOld::frmSummaryOld(QWidget* parent) : SummaryAmountsWindow(parent), ui(std::make_unique<Ui::frmSummaryOld>())
{
    ui->setupUi(this);
    SetUpBoxes(Layout::Older, QStringLiteral("frmSummaryOld.SaveSummaryData"));
}

frmSummaryOld::~frmSummaryOld() = default;
