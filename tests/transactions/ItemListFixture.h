#pragma once
// The item list tests: the books of the item detail window tests, the list opened through the
// registry as its callers open it, and a stand-in detail window that records what the list gave it
// and answers as a test says (the real one unless a test stands it in).
#include "ItemInfoFixture.h"
#include "frmItemList.h"

#include <QStatusBar>
#include <QTreeView>

namespace twtest {

// The item detail window as the list sees it: the properties in the order they were set, and
// FormComplete or FormCancel as the test's step decides.
class FakeItemInfo : public QDialog {
    Q_OBJECT
public:
    explicit FakeItemInfo(QWidget* owner);
    QStringList order;   // property names as they were set
    qlonglong value(const char* name) const { return property(name).toLongLong(); }

signals:
    void FormComplete(long itemID);
    void FormCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class ItemListFixture : public ItemInfoFixture {
protected:
    void TearDown() override;

    // ---- the books ----
    long plan(const QString& desc = "BAKE SALE");
    long planItem(long planID, const QString& desc, Cols more = {});
    using ItemInfoFixture::report;
    long report() { return report("2026-04-01", "2026-06-30"); }

    // ---- the list ----
    // The list as its callers open it: made through the registry with their properties, then shown.
    frmItemList* openListWith(const tw::WindowProperties& props);
    frmItemList* openList(long kind, long linkID, int mode = 2, tw::WindowProperties more = {});
    std::unique_ptr<frmItemList> list;

    QTreeView* rows() const;
    QPushButton* button(const char* name) const;
    QString status() const;
    // The shown cells of one column, by its caption.
    QStringList column(const QString& caption) const;
    // The row's shown cells from "#" on.
    QStringList shownRow(int row) const;
    // Clicks the row whose item ID is id.
    void clickItem(long id);

    // ---- the stand-in detail window ----
    // While it is shown, `step` runs with it (emit FormComplete and the list reloads); every opening
    // is kept in `detailOpenings` with what the list set.
    struct Opening {
        QStringList order;
        int mode = 0;
        qlonglong committee = 0, link = 0, item = 0, kind = 0, other = 0;
    };
    void fakeDetailWindow(std::function<void(FakeItemInfo&)> step = {});
    std::vector<Opening> detailOpenings;
};

}
