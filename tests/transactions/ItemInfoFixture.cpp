/*
 * Puts the item detail window up over a committee that SetUp stores and makes current, and reads
 * and works its purpose list as a person would. A test adds rows to the books, calls open or
 * openItem, then acts through the window member, where the control helpers look; ticked and tick
 * therefore need an open window. Rows in the data file are read back with stored.
 */
#include "ItemInfoFixture.h"

namespace twtest {

void ItemInfoFixture::SetUp()
{
    TwFixture::SetUp();
    ShellWindows::Register();
    NameBookWindows::Register();
    TransactionWindows::Register();
    committee = addItemCommittee("CNC", "S");
    choose(committee);
}

void ItemInfoFixture::TearDown()
{
    // The window goes first, while what the base fixture set up still stands.
    window.reset();
    TwFixture::TearDown();
}

long ItemInfoFixture::addItemCommittee(const QString& type, const QString& level)
{
    return addCommittee({{"Comm_name", "FRIENDS OF ANN LEE"}, {"comm_type_code", type}, {"comm_level_code", level},
                         {"tav_id", "CNC-000123-A-001"}, {"election_cycle_length", 2}, {"last_election_year", 2026}});
}

tw::db::RecordsetPtr ItemInfoFixture::stored(const QString& table, long id)
{
    auto rs = query(QString("SELECT * FROM %1 WHERE unique_id = ?").arg(table), {id});
    EXPECT_FALSE(rs->eof()) << table.toStdString() << " has no row " << id;
    return rs;
}

frmItemInfo* ItemInfoFixture::open(const tw::WindowProperties& props)
{
    // The earlier window is destroyed before the next is created, so the fixture never holds two
    // at once.
    window.reset();
    window.reset(static_cast<frmItemInfo*>(tw::windows().create("frmItemInfo", props, nullptr).release()));
    drive::showActive(window.get());
    return window.get();
}

frmItemInfo* ItemInfoFixture::openItem(long kind, int mode, long itemID, long linkID, long otherID)
{
    return open({{"Mode", mode},
                 {"CommitteeID", qlonglong(committee)},
                 {"LinkID", qlonglong(linkID)},
                 {"ItemType", qlonglong(kind)},
                 {"OtherID", qlonglong(otherID)},
                 {"ItemID", qlonglong(itemID)}});
}

QString ItemInfoFixture::ticked() const
{
    // Codes are joined in list order with no separator: ticked rows A and C give "AC", and no
    // ticks give an empty string.
    QString codes;
    for (int i = 0; i < purposes()->topLevelItemCount(); ++i)
        if (purposes()->topLevelItem(i)->checkState(0) == Qt::Checked)
            codes += purposes()->topLevelItem(i)->text(1);
    return codes;
}

void ItemInfoFixture::tick(const QString& code)
{
    QTreeWidget* lv = purposes();
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(1) == code) {
            // Space acts on the current row, so the click must come first. The key toggles: a
            // second call for the same code takes the tick off again.
            drive::clickRow(lv, i);
            drive::key(lv, Qt::Key_Space, " ");
            return;
        }
    ADD_FAILURE() << "no purpose row " << code.toStdString();
}

}
