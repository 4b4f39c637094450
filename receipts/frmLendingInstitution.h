#pragma once
// The lending institution of a loan proceed: the bank (a name of type "FIN" in the name book) from
// which the lender received the money, and the loan number. The receipt window opens it with
// Mode, NameID (the institution, below 1 for none), LoanNumber and LoanNumber_Length (the most
// characters the receipt's column takes; 0 for no limit), and takes FormComplete(NameID,
// LoanNumber, LenderName) after a successful OK, FormCancel otherwise. It writes nothing: the
// receipt's save stores what it answered.
//
// The window locks nothing in any mode; Mode only decides how the name book's windows open.
#include "DataWindow.h"

#include <QString>
#include <memory>

namespace Ui { class frmLendingInstitution; }
class SetupNamePanel;

class frmLendingInstitution : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long NameID READ NameID WRITE setNameID)
    Q_PROPERTY(QString LoanNumber READ LoanNumber WRITE setLoanNumber)
    Q_PROPERTY(int LoanNumber_Length READ LoanNumber_Length WRITE setLoanNumber_Length)
public:
    explicit frmLendingInstitution(QWidget* parent = nullptr);
    ~frmLendingInstitution() override;

    long NameID() const;
    void setNameID(long id);
    QString LoanNumber() const { return mLoanNumber; }
    void setLoanNumber(const QString& number) { mLoanNumber = number; }
    int LoanNumber_Length() const { return mLoanNumberLength; }
    void setLoanNumber_Length(int length) { mLoanNumberLength = length; }

signals:
    void FormComplete(long NameID, const QString& LoanNumber, const QString& LenderName);

protected:
    void onLoad() override;
    void emitFormComplete() override;

private:
    bool GetAndDisplayInstitutionNameInfo(long nameID, const QString& onDate);
    void ApplyLoanNumberLength();
    bool ValidateInstitutionData();
    void SaveInstitutionData();
    QString LenderName() const;

    std::unique_ptr<Ui::frmLendingInstitution> ui;
    SetupNamePanel* mLender = nullptr;
    QString mLoanNumber;
    int mLoanNumberLength = 0;
};
