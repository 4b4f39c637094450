#pragma once
// "Summary Amounts for Pre-Software Reporting" in the lines of the 2007 forms: boxes 0 to 27, the
// goods-and-services contributions carried in the hidden box 11.
#include "SummaryAmountsWindow.h"

#include <memory>

namespace Ui {
class frmSummary07;
}

class frmSummary07 : public SummaryAmountsWindow {
    Q_OBJECT
public:
    explicit frmSummary07(QWidget* parent = nullptr);
    ~frmSummary07() override;

private:
    std::unique_ptr<Ui::frmSummary07> ui;
};
