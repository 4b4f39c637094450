#include "ItemListFixture.h"

#include <QDynamicPropertyChangeEvent>

namespace twtest {

FakeItemInfo::FakeItemInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmItemInfo");
    for (const char* p : {"Mode", "CommitteeID", "LinkID", "ItemID", "ItemType", "OtherID"})
        setProperty(p, 0);
    // The filter goes on after the starting zeros are set, so order holds only what is set from
    // outside. Qt sends no change event when a dynamic property gets the value and type it already
    // has, so such a repeat adds no entry.
    installEventFilter(this);
}

bool FakeItemInfo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == this && e->type() == QEvent::DynamicPropertyChange)
        order << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
    return QDialog::eventFilter(watched, e);
}

void ItemListFixture::TearDown()
{
    // The list goes before the base TearDown takes away the detail window and the books.
    list.reset();
    ItemInfoFixture::TearDown();
}

long ItemListFixture::plan(const QString& desc)
{
    // May 2026 lies inside the default period of report(), 2026-04-01 to 2026-06-30, so the two
    // can be used together.
    return addRow("exempt_sales", {{"Plan_desc", desc}, {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"}});
}

long ItemListFixture::planItem(long planID, const QString& desc, Cols more)
{
    Cols cols{{"exempt_sale_id", planID}, {"item_desc", desc}, {"quantity", 10}};
    merge(cols, std::move(more));
    return addRow("exempt_sales_items", cols);
}

frmItemList* ItemListFixture::openListWith(const tw::WindowProperties& props)
{
    list.reset();
    list.reset(static_cast<frmItemList*>(tw::windows().create("frmItemList", props, nullptr).release()));
    // Load runs after create has been given the properties and before the window is shown.
    list->Load();
    drive::showActive(list.get());
    return list.get();
}

frmItemList* ItemListFixture::openList(long kind, long linkID, int mode, tw::WindowProperties more)
{
    tw::WindowProperties props{{"Mode", mode},
                               {"CommitteeID", qlonglong(committee)},
                               {"LinkID", qlonglong(linkID)},
                               {"IsSelectable", false},
                               {"ItemType", qlonglong(kind)}};
    // The extras follow the five usual properties, in the caller's order.
    props.insert(props.end(), more.begin(), more.end());
    return openListWith(props);
}

QTreeView* ItemListFixture::rows() const { return child<QTreeView>(list.get(), "lvListItem"); }
QPushButton* ItemListFixture::button(const char* name) const { return child<QPushButton>(list.get(), name); }
QString ItemListFixture::status() const { return child<QStatusBar>(list.get(), "sbListItem")->currentMessage(); }

QStringList ItemListFixture::column(const QString& caption) const
{
    const int c = int(drive::headers(rows()).indexOf(caption));
    EXPECT_GE(c, 0) << "no column " << caption.toStdString();
    return drive::cells(rows(), c);
}

QStringList ItemListFixture::shownRow(int row) const
{
    QStringList cells;
    const int n = int(drive::headers(rows()).size());
    // Columns 0 and 1 are left out; column 0 holds the item ID that clickItem searches. With six
    // headers the result has four cells, from columns 2 to 5.
    for (int c = 2; c < n; ++c)
        cells << drive::cell(rows(), row, c);
    return cells;
}

void ItemListFixture::clickItem(long id)
{
    const int row = drive::rowOf(rows(), 0, QString::number(id));
    // ASSERT leaves only this helper, before the click; the calling test runs on, marked as
    // failed.
    ASSERT_GE(row, 0) << "no row of item " << id;
    drive::clickRow(rows(), row);
}

void ItemListFixture::fakeDetailWindow(std::function<void(FakeItemInfo&)> step)
{
    tw::windows().add("frmItemInfo", {[](QWidget* owner) -> QObject* { return new FakeItemInfo(owner); },
                                      [this, step](QObject& w) {
                                          auto& f = static_cast<FakeItemInfo&>(w);
                                          // The values fill Opening by position, so they must keep
                                          // its field order: item comes before kind. The last five
                                          // share one type, and the compiler would not notice a
                                          // swap.
                                          detailOpenings.push_back({f.order, int(f.value("Mode")), f.value("CommitteeID"),
                                                                    f.value("LinkID"), f.value("ItemID"),
                                                                    f.value("ItemType"), f.value("OtherID")});
                                          // The opening is already recorded here, so a step may
                                          // look at detailOpenings.back(). Without a step the
                                          // window answers as cancelled.
                                          if (step)
                                              step(f);
                                          else
                                              emit f.FormCancel();
                                          // The result is Rejected even after FormComplete; a
                                          // step's answer reaches the list through the signal
                                          // alone.
                                          return int(QDialog::Rejected);
                                      }});
}

}
