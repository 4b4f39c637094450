#include "EntryRoadFixture.h"

namespace twtest {

void EntryRoadFixture::SetUp()
{
    TwFixture::SetUp();
    ProgramWindows::Register();
}

std::unique_ptr<frmCommittee> EntryRoadFixture::startWithParty(bool savings)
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

QWidget* EntryRoadFixture::shownList(long kind)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmTransList" && t->isVisible() && t->property("TransType").toLongLong() == kind)
            return t;
    return nullptr;
}

QWidget* EntryRoadFixture::openList(QWidget* main, const char* command, long kind)
{
    drive::showActive(main);
    drive::choose(drive::child<QAction>(main, QString::fromLatin1(command)));
    QWidget* list = shownList(kind);
    EXPECT_TRUE(list) << command << " opened no list";
    if (list)
        drive::showActive(list);
    return list;
}

void EntryRoadFixture::findInNameBook(QDialog& d, long who, const QString& shown)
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

}
