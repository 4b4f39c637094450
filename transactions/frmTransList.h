#pragma once
// The transaction list: the treasurer's road to one kind of the committee's books (receipts,
// expenditures, debts, account transfers, goods-and-services events or exempt sales plans). It
// filters them by type and dates, lists and sorts them with a count and a type total, lists the
// credit-card expenditures, opens each kind's entry window and deletes a transaction that nothing
// refers to.
//
// The main window keeps one list per kind for the whole run: it creates it through the window
// registry, sets Mode, TransType and CommitteeID by name and calls Open(), which shows it
// modeless. Closing the list unloads it (Unloaded tells the main window); Open() loads it afresh.
// Entry windows are opened through the registry by name; a kind whose entry window is not
// registered keeps Add New and Edit disabled.
#include "DataWindow.h"

#include <memory>

class frmTransList : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long TransType READ TransType WRITE setTransType)
public:
    explicit frmTransList(QWidget* parent = nullptr);
    ~frmTransList() override;

    // Mode (DataWindow's) is Edit or ViewOnly; ViewOnly until the caller sets it.

    // The committee whose transactions are listed.
    long CommitteeID() const;
    void setCommitteeID(long id);
    // The kind (TransType.h).
    long TransType() const;
    void setTransType(long code);

    // Loads the list when it is not loaded, or again when its committee or mode changed since it
    // loaded (or the current committee changed under it); then shows it modeless in front.
    Q_INVOKABLE void Open();

signals:
    // The list has unloaded (closed).
    void Unloaded();

protected:
    void onLoad() override;
    void onUnload() override;
    void ApplyMode() override;
    bool event(QEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
