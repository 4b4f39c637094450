// Report-style lists, short (a QTreeWidget) and large (a QTreeView on a ListModel) alike: value
// sorts of DATE and NUMBER columns, the click order of every column, clearing the selection after
// a refill and reading cells by column key.
#include "ListModel.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "modLvwAPI.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeWidget>
#include <memory>

using namespace modLvwAPI;

namespace {

enum class Kind { Short, Large };

// Every TEST_P runs twice, once for each Kind, against the same columns and rows. Header clicks
// are wired to SortListViewByColumn, so the tests sort as a user would and read the resulting
// order from the cells.
class ListViews : public twtest::TwFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        if (GetParam() == Kind::Short)
            list = std::make_unique<QTreeWidget>();
        else
            list = std::make_unique<QTreeView>();
        // Must come before fill: the fixture gives the large list no model of its own, and fill
        // fetches one with ListModel::Of.
        SetColumns(list.get(), {{"Name", "Name", 120},
                                {"SDt", "Start", 100, ListColumn::Date},
                                {"Num", "Number", 80, ListColumn::KindOfTag("number")},
                                {"Amt", "Amount", 100, ListColumn::Number},
                                {"Id", "ID", 0, ListColumn::Number}});
        fill();
        // The sort takes the flag, and its return value becomes the flag for the next click. One
        // flag serves all columns, which is why some tests reset it between clicks.
        QObject::connect(list->header(), &QHeaderView::sectionClicked, list.get(),
                         [this](int c) { sortFlag = SortListViewByColumn(list.get(), c, sortFlag); });
        // The shown columns take 120 + 100 + 80 + 100 = 400 of the 500 pixels, so their headers
        // are in view for the clicks.
        list->resize(500, 300);
        drive::showActive(list.get());
    }
    void fill()
    {
        // The names are out of order, the numbers sort differently as text and one date is empty,
        // so each sort tested gives an order that differs from the order of filling.
        const QStringList rows[] = {{"CARTER", "12/31/2003", "9", "$10.60", "1"},
                                    {"ADAMS", "01/05/2004", "10", "$10.40", "2"},
                                    {"BAKER", "", "1", "($5.00)", "3"},
                                    {"DAVIS", "06/01/2003", "100", "$1,000.00", "4"}};
        if (auto* tree = qobject_cast<QTreeWidget*>(list.get())) {
            tree->clear();
            for (const QStringList& r : rows)
                AddRow(tree, r);
            return;
        }
        ListModel* m = ListModel::Of(list.get());
        m->BeginFill();
        for (const QStringList& r : rows)
            m->AddRow(r);
        m->EndFill();
    }
    void select(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
    QStringList names() const { return drive::cells(list.get(), 0); }
    void click(int column) { drive::clickHeader(list.get(), column); }

    std::unique_ptr<QTreeView> list;
    bool sortFlag = false;
};

TEST_P(ListViews, DatesSortAsDatesAndASecondClickReverses)
{
    click(1);
    // The row without a date comes first, because its sort key is the smallest there is.
    EXPECT_EQ(drive::cells(list.get(), 1), QStringList({"", "06/01/2003", "12/31/2003", "01/05/2004"}));
    EXPECT_TRUE(sortFlag);
    EXPECT_EQ(list->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    click(1);
    EXPECT_EQ(drive::cells(list.get(), 1), QStringList({"01/05/2004", "12/31/2003", "06/01/2003", ""}));
    EXPECT_FALSE(sortFlag);
}

TEST_P(ListViews, NumbersSortAsNumbersAndAmountsToTheCent)
{
    click(2);
    // As text the order would be 1, 10, 100, 9.
    EXPECT_EQ(drive::cells(list.get(), 2), QStringList({"1", "9", "10", "100"})) << "tags ignore letter case";
    // The first click left the flag true, which would make the next value sort descending.
    sortFlag = false;
    click(3);
    // CARTER's $10.60 stands ahead of ADAMS's $10.40 after the number sort. A comparison of whole
    // dollars would call them equal and leave them that way round.
    EXPECT_EQ(drive::cells(list.get(), 3), QStringList({"($5.00)", "$10.40", "$10.60", "$1,000.00"}));
}

TEST_P(ListViews, TextColumnsFollowTheListsOwnOrderWhichEveryClickReverses)
{
    click(0);   // the first click after opening sorts a text column descending
    EXPECT_EQ(names(), QStringList({"DAVIS", "CARTER", "BAKER", "ADAMS"}));
    click(0);
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));
    click(1);   // a date click reverses the list's order too
    // The two name clicks end in ascending order, the date click turns that to descending, and
    // this click turns it back. Had the date click not counted, DAVIS would come first.
    click(0);
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));

    // After a text sort the list stays sorted as it is refilled; after a value sort it does not.
    fill();
    EXPECT_EQ(names(), QStringList({"ADAMS", "BAKER", "CARTER", "DAVIS"}));
    // A value sort switches the standing text order off, so the next fill keeps the rows as given,
    // CARTER first.
    click(2);
    fill();
    EXPECT_EQ(names(), QStringList({"CARTER", "ADAMS", "BAKER", "DAVIS"}));
}

TEST_P(ListViews, ASortKeepsTheSelectedRowAndEqualKeysTheirOrder)
{
    select(1);   // ADAMS
    click(1);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "ADAMS");
    // ADAMS has the latest date, 01/05/2004, so the selected row moves from 1 to 3.
    EXPECT_EQ(SelectedRow(list.get()), 3);
    click(0);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "ADAMS");

    // Equal dates keep the order they had, both ways.
    SetListItemState(list.get(), -1);
    for (int r = 0; r < 4; ++r) {
        select(r);
        SetSubItemByKey(list.get(), "SDt", QString("01/01/2001"));
    }
    const QStringList before = names();
    sortFlag = false;
    click(1);
    EXPECT_EQ(names(), before);
    click(1);
    // Reversing the finished ascending list would turn equal rows round; the descending sort must
    // leave them in place.
    EXPECT_EQ(names(), before);
}

TEST_P(ListViews, ACellWrittenSortsByItsNewValue)
{
    select(0);   // CARTER, $10.60
    EXPECT_EQ(SetSubItemByKey(list.get(), "Amt", QString("$2,000.00")), "");
    click(3);
    // With the old key of $10.60 CARTER would still come before DAVIS.
    EXPECT_EQ(names(), QStringList({"BAKER", "ADAMS", "DAVIS", "CARTER"}));
}

TEST_P(ListViews, AfterARefillNoRowIsSelected)
{
    select(2);
    EXPECT_EQ(SetSubItemByKey(list.get(), "name"), "BAKER") << "keys ignore letter case";
    EXPECT_EQ(SetSubItemByKey(list.get(), "Amt"), "($5.00)");
    EXPECT_EQ(SetSubItemByKey(list.get(), "Id"), "3") << "a hidden column is the row's data";
    EXPECT_EQ(SetSubItemByKey(list.get(), "Amt", QString("$6.00")), "");
    EXPECT_EQ(drive::cell(list.get(), 2, 3), "$6.00");
    // An unknown key, an empty key and a null list each give an empty string instead of failing.
    EXPECT_EQ(SetSubItemByKey(list.get(), "Nope"), "");
    EXPECT_EQ(SetSubItemByKey(list.get(), ""), "");
    EXPECT_EQ(SetSubItemByKey(nullptr, "Name"), "");

    fill();
    select(0);
    SetListItemState(list.get(), -1);
    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(SelectedRow(list.get()), -1);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");

    select(3);
    SetListItemState(list.get(), 3);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");

    // Another row than the one named: the list is still left with none selected.
    select(1);
    SetListItemState(list.get(), 3);
    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "");
}

TEST_P(ListViews, ColumnsCarryTheirKeysAndTags)
{
    EXPECT_EQ(ColumnOfKey(list.get(), "SDT"), 1);
    EXPECT_EQ(ColumnKey(list.get(), 3), "Amt");
    // The tag is kept as a Kind and not as the text given, so "number" from the set-up reads back
    // as NUMBER.
    EXPECT_EQ(ColumnTag(list.get(), 1), "DATE");
    EXPECT_EQ(ColumnTag(list.get(), 2), "NUMBER");
    EXPECT_EQ(ColumnTag(list.get(), 0), "");
    EXPECT_EQ(ColumnOfKey(list.get(), "none"), -1);
    EXPECT_EQ(drive::headers(list.get()), QStringList({"Name", "Start", "Number", "Amount", "ID"}));
    EXPECT_TRUE(list->isColumnHidden(4)) << "width 0 is a hidden column";
    EXPECT_FALSE(list->isColumnHidden(0));
    EXPECT_EQ(list->columnWidth(1), 100);
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_TRUE(list->header()->sectionsClickable());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_P(ListViews, AClickOnARowSelectsItAndOnTheEmptyPartNothing)
{
    drive::clickRow(list.get(), 2);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "BAKER");
    drive::arrowKey(list.get(), Qt::Key_Down);
    EXPECT_EQ(SetSubItemByKey(list.get(), "Name"), "DAVIS");
    drive::clickEmpty(list.get());
    EXPECT_EQ(SelectedRow(list.get()), -1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ListViews, ::testing::Values(Kind::Short, Kind::Large),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             // GoogleTest makes this part of the test's full name, so it has to be
                             // alphanumeric and different for each parameter.
                             return i.param == Kind::Short ? std::string("Short") : std::string("Large");
                         });

TEST(ListSortKeys, ReadOnceAsTheRowIsFilled)
{
    struct Case {
        ListColumn::Kind kind;
        const char* text;
        int64_t key;
    };
    const int64_t noDate = std::numeric_limits<int64_t>::min();
    // Number keys hold four decimals as an integer: $1,000.00 is 1000 x 10000 = 10000000 and
    // ($5.00) is -50000. A percent sign is dropped without dividing, so 12.50% is 125000, and text
    // that is no number counts as 0.
    const Case cases[] = {
        {ListColumn::Date, "01/05/2004", QDate(2004, 1, 5).toJulianDay()},
        {ListColumn::Date, "1/5/2004", QDate(2004, 1, 5).toJulianDay()},
        {ListColumn::Date, "", noDate},
        {ListColumn::Date, "SOON", noDate},
        {ListColumn::Date, "02/30/2004", noDate},
        {ListColumn::Number, "$1,000.00", 10000000},
        {ListColumn::Number, "($5.00)", -50000},
        {ListColumn::Number, "$-0.01", -100},
        {ListColumn::Number, "12.50%", 125000},
        {ListColumn::Number, "", 0},
        {ListColumn::Number, "N/A", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListColumn::SortKey(c.kind, c.text), c.key) << c.text;
}

}

// The model keeps its texts in blocks: rows that fill several, a text longer than a block, cells
// written again, and a refill, all read back as they were given.
TEST(ListModelTexts, ReadBackWhateverTheirSizeAndPlace)
{
    ListModel m({{"Id", "ID", 0, ListColumn::Number}, {"Name", "Name", 100}, {"Memo", "Memo", 100}});
    const QString huge(700000, u'X');   // more than a block's characters
    // Eight copies make 56 to 88 characters a row, about 967,000 in all, so the memos alone need
    // more than one block.
    auto memo = [](int i) { return QStringLiteral("MEMO %1 ").arg(i).repeated(8); };
    m.BeginFill();
    for (int i = 0; i < 12000; ++i)
        m.AddRow({QString::number(i), i == 5000 ? huge : QStringLiteral("NAME %1").arg(i), memo(i)});
    m.AddRow({QStringLiteral("12000")});   // missing cells are empty
    m.EndFill();
    ASSERT_EQ(m.RowCount(), 12001);
    // The rows on both sides of the long text are read, since a change of block there could put a
    // neighbour's text out of place.
    for (int i : {0, 4999, 5000, 5001, 11999}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Cell(i, 0), QString::number(i));
        EXPECT_EQ(m.Cell(i, 1), i == 5000 ? huge : QStringLiteral("NAME %1").arg(i));
        EXPECT_EQ(m.CellView(i, 2), memo(i));
    }
    EXPECT_EQ(m.Cell(12000, 1), QString());
    EXPECT_TRUE(m.CellView(12000, 2).isEmpty());
    m.SetCell(3, 1, QStringLiteral("ZED"));
    m.SetCell(4, 1, QString());
    EXPECT_EQ(m.Cell(3, 1), "ZED");
    EXPECT_EQ(m.Cell(4, 1), "");
    EXPECT_EQ(m.Cell(5, 1), "NAME 5") << "a cell written again leaves its neighbours alone";
    // Rows 4 and 12000 both have an empty name. Descending order puts them last, after ZED, the
    // long X text and the NAME rows.
    m.SortByText(1, Qt::DescendingOrder);
    EXPECT_EQ(m.Cell(0, 1), "ZED");
    EXPECT_EQ(m.Cell(1, 1), huge);
    EXPECT_EQ(m.Cell(12000, 1), "");
    m.BeginFill();
    m.AddRow({QStringLiteral("1"), QStringLiteral("AGAIN")});
    m.EndFill();
    EXPECT_EQ(m.RowCount(), 1);
    EXPECT_EQ(m.Cell(0, 1), "AGAIN") << "after the text sort the list stays sorted, and a refill drops the old texts";
}
