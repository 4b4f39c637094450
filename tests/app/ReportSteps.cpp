#include "ReportSteps.h"

#include "DialogRunner.h"
#include "WindowDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using drive::child;

namespace twtest {

void createReport(tw::ui::ScriptedDialogRunner& dialogs, QDialog& reports, const QString& type, const QString& year,
                  const std::function<void(QDialog& editor)>& more)
{
    drive::nested(
        dialogs, "frmReportInfo",
        [&](QDialog& d) {
            drive::showActive(&d);
            drive::choose(child<QComboBox>(&d, "cboReportType"), type);
            drive::choose(child<QComboBox>(&d, "cboPreviousReport"), "[No Previous Report]");
            drive::type(child<QLineEdit>(&d, "txtYear"), year);
            drive::leaveTo(child<QLineEdit>(&d, "txtFundraiserCount"));
            if (more)
                more(d);
            drive::showActive(&d);
            drive::click(child<QPushButton>(&d, "cmdOk"));
            EXPECT_FALSE(d.isVisible()) << "the report was not stored";
        },
        [&] { drive::click(child<QPushButton>(&reports, "cmdCreateDisclosure")); });
}

}
