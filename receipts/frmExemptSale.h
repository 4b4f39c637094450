#pragma once
// An exempt sales plan: the sale's description, the committee account it names, its dates, the
// agency's approval or denial with its date, a note, and the totals of the items offered under it
// (written by the item list of kind 11 under the plan's key, even before the plan is stored).
// A plan counts as submitted once the plans list has stamped its submit_date: only then are the
// approval and its date asked for.
#include "Currency.h"
#include "EntryWindow.h"

#include <memory>

namespace Ui { class frmExemptSale; }
class AccountList;

class frmExemptSale : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long ExemptSaleID READ ExemptSaleID WRITE setExemptSaleID)
public:
    explicit frmExemptSale(QWidget* parent = nullptr);
    ~frmExemptSale() override;

    // The plan to open (ignored when adding); the new plan's key once it is begun.
    long ExemptSaleID() const { return RowID(); }
    void setExemptSaleID(long id) { setRowID(id); }

    // The plan's current items, as the window counts them.
    struct Totals {
        long count = 0;
        tw::Currency fairMarketValue;
        tw::Currency partyPrice;
        long quantity = 0;
        tw::Currency anticipatedIncome;
    };
    const Totals& PlanTotals() const { return mTotals; }

protected:
    bool ReadRowData(const QString& asOf) override;
    bool GetandPopulateAccountData(const QString& asOf) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepName) override;
    bool SaveData() override;
    void RefreshSummary(const QString& asOf) override;
    void ReleaseObjects() override;

private:
    bool GetExemptSaleData(const QString& asOf);
    void DisplayExemptSaleData();
    bool GetAndDisplaySummaryInfo(const QString& asOf);
    void OpenExemptSaleItemList();
    void mfrmItemList_FormCompleteExemptSale(const QVariantList& arguments);
    bool ValidateExemptSaleData();
    bool SaveExemptSaleData();
    void SetAccountLink();
    void SetStatus(bool approved, bool denied);

    std::unique_ptr<Ui::frmExemptSale> ui;
    std::unique_ptr<AccountList> mAccounts;
    QString mAccountLink;   // unique_id of the chosen account, "" when none
    Totals mTotals;
    bool mSubmitted = false;
};
