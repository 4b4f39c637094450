#pragma once
// "Summary Amounts for Pre-Software Reporting" in the lines of the forms before 2007: boxes 0 to
// 23, the goods-and-services contributions typed in box 11.
#include "SummaryAmountsWindow.h"

#include <memory>

namespace Ui {
class frmSummaryOld;
}

class frmSummaryOld : public SummaryAmountsWindow {
    Q_OBJECT
public:
    explicit frmSummaryOld(QWidget* parent = nullptr);
    ~frmSummaryOld() override;

private:
    std::unique_ptr<Ui::frmSummaryOld> ui;
};
