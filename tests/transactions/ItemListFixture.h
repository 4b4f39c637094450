#pragma once
// The item list tests: a current committee whose books are written straight into the data file,
// the list opened through the registry as its callers open it, and a stand-in detail window that
// records what the list gave it and answers as a test says (the real one where a test registers it).
#include "CurrentCommittee.h"
#include "ShellWindows.h"
#include "TransactionWindows.h"
#include "TwFixture.h"
#include "WindowDriver.h"
#include "WindowRegistry.h"
#include "frmItemList.h"
#include "modGlobal.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeView>
#include <functional>
#include <memory>

namespace twtest {

using drive::child;
using tw::Currency;
using tw::Value;

inline Value money(const char* text) { return Value(*Currency::parse(QString::fromLatin1(text))); }

// The item detail window as the list sees it: the properties in the order they were set, and
// FormComplete or FormCancel as the test's step decides.
class FakeItemInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Mode READ mode WRITE setMode)
    Q_PROPERTY(qlonglong CommitteeID READ committee WRITE setCommittee)
    Q_PROPERTY(qlonglong LinkID READ link WRITE setLink)
    Q_PROPERTY(qlonglong ItemID READ item WRITE setItem)
    Q_PROPERTY(qlonglong ItemType READ kind WRITE setKind)
    Q_PROPERTY(qlonglong OtherID READ other WRITE setOther)
public:
    explicit FakeItemInfo(QWidget* owner) : QDialog(owner) { setObjectName("frmItemInfo"); }
    QStringList order;   // property names as they were set
    int mode_ = 0;
    qlonglong committee_ = 0, link_ = 0, item_ = 0, kind_ = 0, other_ = 0;
    int mode() const { return mode_; }
    void setMode(int v) { mode_ = v; order << "Mode"; }
    qlonglong committee() const { return committee_; }
    void setCommittee(qlonglong v) { committee_ = v; order << "CommitteeID"; }
    qlonglong link() const { return link_; }
    void setLink(qlonglong v) { link_ = v; order << "LinkID"; }
    qlonglong item() const { return item_; }
    void setItem(qlonglong v) { item_ = v; order << "ItemID"; }
    qlonglong kind() const { return kind_; }
    void setKind(qlonglong v) { kind_ = v; order << "ItemType"; }
    qlonglong other() const { return other_; }
    void setOther(qlonglong v) { other_ = v; order << "OtherID"; }

signals:
    void FormComplete(long itemID);
    void FormCancel();
};

class ItemListFixture : public TwFixture {
protected:
    void SetUp() override
    {
        TwFixture::SetUp();
        ShellWindows::Register();
        TransactionWindows::Register();
        committee = addCommittee({{"Comm_name", "ALDER COUNTY PARTY"}, {"comm_type_code", "PTY"}, {"comm_level_code", "S"},
                                  {"party_group_code", "EXE"}, {"tav_id", "PTY-000456-A-001"},
                                  {"election_cycle_length", 2}, {"last_election_year", 2026}, {"org_date", "2020-01-01"}});
        chooseCommittee(committee);
    }
    void TearDown() override
    {
        list.reset();
        TwFixture::TearDown();
    }

    // ---- the books ----
    // A row of the committee's books, current from 01/01/2020, its Group_id its own key.
    long addRow(const QString& table, Cols cols)
    {
        Cols all{{"Committee_id", committee}, {"Date_effective", "2020-01-01"}};
        merge(all, std::move(cols));
        const long id = insert(table, all);
        exec(QString("UPDATE %1 SET Group_id = unique_id WHERE unique_id = ?").arg(table), {id});
        return id;
    }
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
    long report(const QString& start = "2026-04-01", const QString& end = "2026-06-30")
    {
        return insert("comm_report_new",
                      {{"Committee_id", committee}, {"start_date", start}, {"end_date", end}, {"has_updated_info", false}});
    }
    bool flagged(long reportID)
    {
        return scalar("SELECT has_updated_info FROM comm_report_new WHERE unique_id = ?", {reportID}).toBool();
    }
    long count(const QString& table, const QString& where = "1=1", const std::vector<Value>& params = {})
    {
        return long(scalar(QString("SELECT count(*) FROM %1 WHERE %2").arg(table, where), params).toLong());
    }

    // ---- the list ----
    // The list as its callers open it: made through the registry with their properties, then shown.
    frmItemList* open(const tw::WindowProperties& props)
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
        return open(props);
    }
    std::unique_ptr<frmItemList> list;
    long committee = 0;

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
    QString boxTexts() const { return describeBoxes(*boxes); }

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
                                              detailOpenings.push_back({f.order, f.mode_, f.committee_, f.link_, f.item_,
                                                                        f.kind_, f.other_});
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
