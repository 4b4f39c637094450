#pragma once
// The item list tests: the books of the item detail window tests, the list opened through the
// registry as its callers open it, and a stand-in detail window that records what the list gave it
// and answers as a test says (the real one unless a test stands it in).
#include "ItemInfoFixture.h"
#include "frmItemList.h"

#include <QDynamicPropertyChangeEvent>
#include <QStatusBar>
#include <QTreeView>

namespace twtest {

// The item detail window as the list sees it: the properties in the order they were set, and
// FormComplete or FormCancel as the test's step decides.
class FakeItemInfo : public QDialog {
    Q_OBJECT
public:
    explicit FakeItemInfo(QWidget* owner) : QDialog(owner)
    {
        setObjectName("frmItemInfo");
        for (const char* p : {"Mode", "CommitteeID", "LinkID", "ItemID", "ItemType", "OtherID"})
            setProperty(p, 0);
        installEventFilter(this);
    }
    QStringList order;   // property names as they were set
    qlonglong value(const char* name) const { return property(name).toLongLong(); }

signals:
    void FormComplete(long itemID);
    void FormCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == this && e->type() == QEvent::DynamicPropertyChange)
            order << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
        return QDialog::eventFilter(watched, e);
    }
};

class ItemListFixture : public ItemInfoFixture {
protected:
    void TearDown() override
    {
        list.reset();
        ItemInfoFixture::TearDown();
    }

    // ---- the books ----
    long plan(const QString& desc = "BAKE SALE")
    {
        return addRow("exempt_sales", {{"Plan_desc", desc}, {"start_date", "2026-05-01"}, {"end_date", "2026-05-31"}});
    }
    long planItem(long planID, const QString& desc, Cols more = {})
    {
        Cols cols{{"exempt_sale_id", planID}, {"item_desc", desc}, {"quantity", 10}};
        merge(cols, std::move(more));
        return addRow("exempt_sales_items", cols);
    }
    using ItemInfoFixture::report;
    long report() { return report("2026-04-01", "2026-06-30"); }

    // ---- the list ----
    // The list as its callers open it: made through the registry with their properties, then shown.
    frmItemList* openListWith(const tw::WindowProperties& props)
    {
        list.reset();
        list.reset(static_cast<frmItemList*>(tw::windows().create("frmItemList", props, nullptr).release()));
        list->Load();
        drive::showActive(list.get());
        return list.get();
    }
    frmItemList* openList(long kind, long linkID, int mode = 2, tw::WindowProperties more = {})
    {
        tw::WindowProperties props{{"Mode", mode},
                                   {"CommitteeID", qlonglong(committee)},
                                   {"LinkID", qlonglong(linkID)},
                                   {"IsSelectable", false},
                                   {"ItemType", qlonglong(kind)}};
        props.insert(props.end(), more.begin(), more.end());
        return openListWith(props);
    }
    std::unique_ptr<frmItemList> list;

    QTreeView* rows() const { return child<QTreeView>(list.get(), "lvListItem"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(list.get(), name); }
    QString status() const { return child<QStatusBar>(list.get(), "sbListItem")->currentMessage(); }
    // The shown cells of one column, by its caption.
    QStringList column(const QString& caption) const
    {
        const int c = int(drive::headers(rows()).indexOf(caption));
        EXPECT_GE(c, 0) << "no column " << caption.toStdString();
        return drive::cells(rows(), c);
    }
    // The row's shown cells from "#" on.
    QStringList shownRow(int row) const
    {
        QStringList cells;
        const int n = int(drive::headers(rows()).size());
        for (int c = 2; c < n; ++c)
            cells << drive::cell(rows(), row, c);
        return cells;
    }
    // Clicks the row whose item ID is id.
    void clickItem(long id)
    {
        const int row = drive::rowOf(rows(), 0, QString::number(id));
        ASSERT_GE(row, 0) << "no row of item " << id;
        drive::clickRow(rows(), row);
    }

    // ---- the stand-in detail window ----
    // While it is shown, `step` runs with it (emit FormComplete and the list reloads); every opening
    // is kept in `detailOpenings` with what the list set.
    struct Opening {
        QStringList order;
        int mode = 0;
        qlonglong committee = 0, link = 0, item = 0, kind = 0, other = 0;
    };
    void fakeDetailWindow(std::function<void(FakeItemInfo&)> step = {})
    {
        tw::windows().add("frmItemInfo", {[](QWidget* owner) -> QObject* { return new FakeItemInfo(owner); },
                                          [this, step](QObject& w) {
                                              auto& f = static_cast<FakeItemInfo&>(w);
                                              detailOpenings.push_back({f.order, int(f.value("Mode")), f.value("CommitteeID"),
                                                                        f.value("LinkID"), f.value("ItemID"),
                                                                        f.value("ItemType"), f.value("OtherID")});
                                              if (step)
                                                  step(f);
                                              else
                                                  emit f.FormCancel();
                                              return int(QDialog::Rejected);
                                          }});
    }
    std::vector<Opening> detailOpenings;
};

}
