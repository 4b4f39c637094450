#pragma once
// The expenditure window tests: the receipt fixture's committee (a state party committee organised
// 03/01/2004, the name book's windows registered) with a payee in the name book and an account,
// stored expenditures written straight into the books, the window opened as the expenditures list
// opens it, stand-ins for the link picker, the candidate window and the candidate list that record
// how they were opened, and the steps a person takes (find the payee, tick purposes).
#include "ExpenditureWindows.h"
#include "FakeItemList.h"
#include "ReceiptFixture.h"
#include "frmExpenditure.h"

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <map>

namespace twtest {

// A child window that takes any of the properties named, records them, and completes as the test says.
class FakeChild : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    std::map<QString, QVariant> props;
signals:
    void FormComplete(qlonglong first, qlonglong second);
    void FormCompleteCandInfo(const QString& name, const QString& office, const QString& declaration, const QString& desc);
};

class ExpenditureFixture : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        ExpenditureWindows::Register();
        printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}, {"m_address1", "4 MILL RD"},
                                                   {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
        checking = account("CHK");
    }

    // ---- the books ----
    // A stored operating expenditure of $100.00 to the printer on 03/10/2010 for purpose A unless
    // cols say otherwise.
    long storedExpenditure(Cols cols = {})
    {
        Cols all{{"Name_ID", printer}, {"type_code", "OPER"}, {"Amount", dollars("100")}, {"trans_date", "2010-03-10"},
                 {"payment_form", "CHK"}, {"account_link", checking}, {"Account_Code", "CHK"}, {"purpose_type_codes", "A"},
                 {"date_last_modified", "2020-01-01 08:00:00"}};
        merge(all, std::move(cols));
        return addRow("expenditures", all);
    }
    Value expColumn(long id, const char* col)
    {
        return scalar(QString("SELECT %1 FROM expenditures WHERE unique_id = ?").arg(QLatin1String(col)), {id});
    }
    long candidateItem(long expenditure, const char* amount)
    {
        return addRow("expenditure_items", {{"expenditure_id", expenditure}, {"amount", dollars(amount)}});
    }

    // ---- the window ----
    Opened openNewExpenditure(const QString& type, const std::function<void(QDialog&)>& drive, long listNameID = 0)
    {
        return open("frmExpenditure", {{"ExpenditureType", type}, {"NameID", qlonglong(listNameID)}}, 1, drive);
    }
    Opened openExpenditure(long id, int mode, const std::function<void(QDialog&)>& drive)
    {
        return open("frmExpenditure", {{"ExpenditureID", qlonglong(id)}, {"NameID", qlonglong(0)}}, mode, drive);
    }
    static frmExpenditure& exp(QDialog& d) { return static_cast<frmExpenditure&>(d); }
    static QLabel* label(QDialog& d, int entry) { return child<QLabel>(&d, QString("lblExpenditure_%1").arg(entry)); }
    static QString summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
    static QTreeWidget* purposes(QDialog& d) { return child<QTreeWidget>(&d, "lvwPurposeType"); }
    static QStringList purposeCodes(QDialog& d)
    {
        QStringList codes;
        for (int i = 0; i < purposes(d)->topLevelItemCount(); ++i)
            codes << purposes(d)->topLevelItem(i)->text(1);
        return codes;
    }
    static QStringList ticked(QDialog& d)
    {
        QStringList codes;
        for (int i = 0; i < purposes(d)->topLevelItemCount(); ++i)
            if (purposes(d)->topLevelItem(i)->checkState(0) == Qt::Checked)
                codes << purposes(d)->topLevelItem(i)->text(1);
        return codes;
    }
    // Ticks (or unticks) a purpose as a person does: a click on its row, then the space bar.
    static void tick(QDialog& d, const QString& code)
    {
        const int row = drive::rowOf(purposes(d), 1, code);
        ASSERT_GE(row, 0) << "no purpose " << code.toStdString();
        drive::clickRow(purposes(d), row);
        drive::key(purposes(d), Qt::Key_Space, " ");
    }
    static void chooseType(QDialog& d, const QString& desc) { drive::choose(list(d, "cboType"), desc); }

    // The payee found as a person does: Find, then the name list's choice.
    void findPayee(QDialog& d, long nameID) { findName(d, nameID); }
    // An operating expenditure typed in: payee, amount, date, check with its number, the account.
    void fillOperating(QDialog& d, const QString& amount, const QString& date)
    {
        findPayee(d, printer);
        drive::type(box(d, "txtAmount"), amount);
        drive::type(box(d, "txtDate"), date);
        drive::choose(list(d, "cboFormOfPayment"), "CHECK");
        drive::type(box(d, "txtPaymentNumber"), "2001");
        drive::choose(list(d, "cboAccount"), kChecking);
    }

    // A stand-in for the link picker or the candidate window: whileOpen runs while it is shown.
    FakeChild* fakeChild(const QString& name, const QStringList& properties, std::function<void(FakeChild&)> whileOpen)
    {
        tw::windows().add(name, {[name, properties](QWidget* owner) -> QObject* {
                                     auto* d = new FakeChild(owner);
                                     d->setObjectName(name);
                                     for (const QString& p : properties)
                                         d->setProperty(p.toLatin1().constData(), QStringLiteral("(unset)"));
                                     return d;
                                 },
                                 &ShellWindows::ShowModal});
        dialogs->handlers.erase(name);
        dialogs->on(name, [properties, whileOpen](QDialog& dlg) {
            auto& f = static_cast<FakeChild&>(dlg);
            for (const QString& p : properties) {
                const QVariant v = f.property(p.toLatin1().constData());
                if (v != QVariant(QStringLiteral("(unset)")))
                    f.props[p] = v;
            }
            whileOpen(f);
        });
        return nullptr;
    }
    // The link picker answers with a transaction and its name, noting what it was opened with.
    void linkPicker(std::map<QString, QVariant>& seen, long transID, long nameID)
    {
        fakeChild("frmTransLink", {"Mode", "LinkID", "CommitteeID", "TransType", "TransSubType", "TransSubType_Fixed"},
                  [&seen, transID, nameID](FakeChild& f) {
                      seen = f.props;
                      if (transID > 0)
                          emit f.FormComplete(transID, nameID);
                  });
    }

    long printer = 0;
    long checking = 0;
};

}
