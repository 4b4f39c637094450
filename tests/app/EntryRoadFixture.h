#pragma once
// The roads a new treasurer takes through the entry windows: the program's windows registered, a
// county party committee organised 01/01/2020 chosen by the main window as it opens, the lists the
// main window opens found on screen, and a name found in the whole name book and picked with a
// click, as a person does.
#include "CurrentCommittee.h"
#include "ProgramWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "frmCommittee.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace twtest {

class EntryRoadFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ProgramWindows::Register();
    }
    // A party committee of group EXE with one account (two with `savings`), chosen by the main
    // window as it opens; its key is CurrentCommittee::ID().
    std::unique_ptr<frmCommittee> startWithParty(bool savings)
    {
        const long c = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                     {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"}, {"election_cycle_length", 2},
                                     {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
        addAccount(c, "CHK1");
        if (savings)
            addAccount(c, "SAV1", {{"account_type", "SAVINGS"}, {"account_number", "5678"}});
        auto main = std::make_unique<frmCommittee>();
        main->Load();
        drive::showActive(main.get());
        EXPECT_EQ(CurrentCommittee::ID(), c);
        return main;
    }
    // The transaction list of that kind the main window shows.
    static QWidget* shownList(long kind)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
                return t;
        return nullptr;
    }
    // The main window's menu command chosen, and the list of that kind it showed made the active
    // window; nullptr (the test failed) when none opened.
    static QWidget* openList(QWidget* main, const char* command, long kind)
    {
        drive::showActive(main);
        drive::choose(drive::child<QAction>(main, QString::fromLatin1(command)));
        QWidget* list = shownList(kind);
        EXPECT_TRUE(list) << command << " opened no list";
        if (list)
            drive::showActive(list);
        return list;
    }
    // The entry window's Find button, the whole book shown, the name's row clicked, OK; the window
    // then shows the name.
    void findInNameBook(QDialog& d, long who, const QString& shown)
    {
        drive::nested(*dialogs, "frmNameList",
                      [&](QDialog& names) {
                          drive::showActive(&names);
                          QCheckBox* all = drive::child<QCheckBox>(&names, "chkIncludeAll");
                          if (!all->isChecked())
                              drive::click(all);
                          drive::click(drive::child<QPushButton>(&names, "cmdDisplay"));
                          auto* found = drive::child<QTreeWidget>(&names, "lvNameList");
                          int at = -1;
                          for (int i = 0; i < found->topLevelItemCount(); ++i)
                              if (found->topLevelItem(i)->text(0) == QString::number(who))
                                  at = i;
                          ASSERT_GE(at, 0) << shown.toStdString() << " is not listed";
                          drive::clickRow(found, at);
                          drive::click(drive::child<QPushButton>(&names, "cmdOk"));
                      },
                      [&] { drive::click(drive::child<QPushButton>(&d, "cmdNameFind")); });
        EXPECT_TRUE(drive::child<QLabel>(&d, "lblName")->text().startsWith(shown));
    }
};

}
