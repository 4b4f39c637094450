#pragma once
// The transfer of money from one of the committee's bank accounts to another: one row of
// transfers, entered, changed or looked at from the transfers list (or the audit results). Raises
// FormComplete with the transfer's key when "&Add Close" stored it, FormCancel on every other close.
#include "EntryWindow.h"

#include <memory>

namespace Ui { class frmTransfer; }
class AccountList;
class QComboBox;

class frmTransfer : public EntryWindow {
    Q_OBJECT
    Q_PROPERTY(long TransferID READ TransferID WRITE setTransferID)
public:
    explicit frmTransfer(QWidget* parent = nullptr);
    ~frmTransfer() override;

    // The transfer to open (ignored when adding); the new transfer's key once it is begun.
    long TransferID() const { return RowID(); }
    void setTransferID(long id) { setRowID(id); }

signals:
    void FormComplete(long TransferID);

protected:
    bool GetandPopulateAccountData(const QString& asOf) override;
    void DisplayData() override;
    void MarkRequiredFields() override;
    void ClearFields(bool keepName) override;
    bool SaveData() override;
    void emitFormComplete() override;
    void ReleaseObjects() override;

private:
    void DisplayTransferData();
    bool ValidateTransferData();
    bool SaveTransferData();
    void SetAccountLink(QComboBox* list, QString& link);

    std::unique_ptr<Ui::frmTransfer> ui;
    std::unique_ptr<AccountList> mAccounts;
    QString mFromLink;   // unique_id of the source account, "" when none
    QString mToLink;     // of the destination account
};
