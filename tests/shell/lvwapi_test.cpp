// Report-style lists: value sorts of DATE and NUMBER columns, the click order of every column,
// clearing the selection after a refill and reading cells by column key.
#include "ShellDriver.h"
#include "TwFixture.h"
#include "modLvwAPI.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <memory>

using namespace modLvwAPI;

namespace {

class ListViews : public twtest::TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        list = std::make_unique<QTreeWidget>();
        PrepareListView(list.get());
        AddColumn(list.get(), "Name", "Name");
        AddColumn(list.get(), "SDt", "Start", "DATE");
        AddColumn(list.get(), "Num", "Number", "number");
        AddColumn(list.get(), "Amt", "Amount", "NUMBER");
        fill();
        QObject::connect(list->header(), &QHeaderView::sectionClicked, list.get(),
                         [this](int c) { sortFlag = SortListViewByColumn(list.get(), c, sortFlag); });
        list->resize(500, 300);
        drive::showActive(list.get());
    }
    void fill()
    {
        list->clear();
        add("CARTER", "12/31/2003", "9", "$10.60");
        add("ADAMS", "01/05/2004", "10", "$10.40");
        add("BAKER", "", "1", "($5.00)");
        add("DAVIS", "06/01/2003", "100", "$1,000.00");
    }
    void add(const QString& name, const QString& date, const QString& num, const QString& amt)
    {
        new QTreeWidgetItem(list.get(), QStringList{name, date, num, amt});
    }
    QStringList names() const { return drive::column(list.get(), 0); }
    void click(int column) { drive::clickHeader(list.get(), column); }

    std::unique_ptr<QTreeWidget> list;
    bool sortFlag = false;
};

TEST_F(ListViews, DatesSortAsDatesAndASecondClickReverses)
{
    click(1);
    EXPECT_EQ(drive::column(list.get(), 1), QStringList({"", "06/01/2003", "12/31/2003", "01/05/2004"}));
    EXPECT_TRUE(sortFlag);
    click(1);
    EXPECT_EQ(drive::column(list.get(), 1), QStringList({"01/05/2004", "12/31/2003", "06/01/2003", ""}));
    EXPECT_FALSE(sortFlag);
}

TEST_F(ListViews, NumbersSortAsNumbersAndAmountsToTheCent)
{
    click(2);
    EXPECT_EQ(drive::column(list.get(), 2), QStringList({"1", "9", "10", "100"})) << "tags ignore letter case";
    sortFlag = false;
    click(3);
    EXPECT_EQ(drive::column(list.get(), 3), QStringList({"($5.00)", "$10.40", "$10.60", "$1,000.00"}));
}

TEST_F(ListViews, TextColumnsFollowTheListsOwnOrderWhichEveryClickReverses)
{
    click(0);   // the first click after opening sorts a text column descending
    EXPECT_EQ(names(), QStringList({"DAVIS", "CARTER", "BAKER", "ADAMS"}));
    click(0);
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));
    click(1);   // a date click reverses the list's order too
    click(0);
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));

    // After a text sort the list stays sorted as it is refilled; after a value sort it does not.
    fill();
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));
    click(2);
    fill();
    EXPECT_EQ(names(), QStringList({"CARTER", "ADAMS", "BAKER", "DAVIS"}));
}

TEST_F(ListViews, AValueSortKeepsTheSelectedRow)
{
    list->topLevelItem(1)->setSelected(true);   // ADAMS
    list->setCurrentItem(list->topLevelItem(1));
    click(1);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "ADAMS");
}

TEST_F(ListViews, AfterARefillNoRowIsSelected)
{
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(SetSubItemByKey(list.get(), "name"), "BAKER") << "keys ignore letter case";
    EXPECT_EQ(SetSubItemByKey(list.get(), "Amt"), "($5.00)");
    EXPECT_EQ(SetSubItemByKey(list.get(), "Amt", QString("$6.00")), "");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "$6.00");
    EXPECT_EQ(SetSubItemByKey(list.get(), "Nope"), "");
    EXPECT_EQ(SetSubItemByKey(list.get(), ""), "");
    EXPECT_EQ(SetSubItemByKey(nullptr, "Name"), "");

    fill();
    list->setCurrentItem(list->topLevelItem(0));
    SetListItemState(list.get(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(SelectedItem(list.get()), nullptr);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");

    list->setCurrentItem(list->topLevelItem(3));
    SetListItemState(list.get(), 3);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");

    // Another row than the one named: the list is still left with none selected.
    list->setCurrentItem(list->topLevelItem(1));
    SetListItemState(list.get(), 3);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");
}

TEST_F(ListViews, ColumnsCarryTheirKeysAndTags)
{
    EXPECT_EQ(ColumnOfKey(list.get(), "SDT"), 1);
    EXPECT_EQ(ColumnKey(list.get(), 3), "Amt");
    EXPECT_EQ(ColumnTag(list.get(), 1), "DATE");
    EXPECT_EQ(ColumnTag(list.get(), 0), "");
    EXPECT_EQ(ColumnOfKey(list.get(), "none"), -1);
    const int hidden = AddColumn(list.get(), "Id", "ID", "NUMBER", 0);
    EXPECT_TRUE(list->isColumnHidden(hidden)) << "width 0 is a hidden column";
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_TRUE(list->header()->sectionsClickable());
}

}
