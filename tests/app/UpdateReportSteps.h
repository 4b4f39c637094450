#pragma once
// The main window opened on the committee, the Reports window opened from its menu, the one
// report clicked and "&Update Selected Report" pressed, as a treasurer updates a report; the
// rebuild's one box says it was updated.
#include "CurrentCommittee.h"
#include "ServiceFixture.h"
#include "DialogRunner.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace twtest {

inline void updateTheOnlyReport(tw::ui::ScriptedDialogRunner& dialogs, tw::ui::ScriptedMessageService& boxes,
                                long committee)
{
    frmCommittee main;
    main.Load();
    drive::showActive(&main);
    ASSERT_EQ(CurrentCommittee::ID(), committee);
    drive::nested(dialogs, "frmReportList", [&](QDialog& list) {
        QTreeView* lv = list.findChild<QTreeView*>("lvReport");
        ASSERT_EQ(drive::rowCount(lv), 1);
        drive::clickRow(lv, 0);
        QCoreApplication::processEvents();
        QPushButton* update = list.findChild<QPushButton*>("cmdUpdate");
        ASSERT_EQ(update->text(), "&Update Selected Report");
        drive::click(update);
        ASSERT_EQ(boxes.shown.size(), 1u) << describeBoxes(boxes).toStdString();
        EXPECT_TRUE(boxes.shown[0].text.startsWith("Information updated for 2024 ")) << boxes.shown[0].text.toStdString();
        drive::click(list.findChild<QPushButton*>("cmdClose"));
    }, [&] { drive::choose(main.findChild<QAction*>("mnuReportView")); });
}

}
