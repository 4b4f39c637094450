#include "ExpenditureFixture.h"

#include "ExpenditureWindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace twtest {

void ExpenditureFixture::SetUp()
{
    ReceiptFixture::SetUp();
    ExpenditureWindows::Register();
    printer = addName("ALDER PRINTING", true, {{"name_type_code", "ORG"}, {"m_address1", "4 MILL RD"},
                                               {"m_city", "ALDER"}, {"m_state", "QV"}, {"m_zip", "55501"}});
    checking = account("CHK");
}

// account_link and Account_Code both describe the checking account, so a test that wants another
// account should override the two together.
long ExpenditureFixture::storedExpenditure(Cols cols)
{
    Cols all{{"Name_ID", printer}, {"type_code", "OPER"}, {"Amount", dollars("100")}, {"trans_date", "2010-03-10"},
             {"payment_form", "CHK"}, {"account_link", checking}, {"Account_Code", "CHK"}, {"purpose_type_codes", "A"},
             {"date_last_modified", "2020-01-01 08:00:00"}};
    merge(all, std::move(cols));
    return addRow("expenditures", all);
}

Value ExpenditureFixture::expColumn(long id, const char* col)
{
    return scalar(QString("SELECT %1 FROM expenditures WHERE unique_id = ?").arg(QLatin1String(col)), {id});
}

long ExpenditureFixture::candidateItem(long expenditure, const char* amount)
{
    return addRow("expenditure_items", {{"expenditure_id", expenditure}, {"amount", dollars(amount)}});
}

EntryFixture::Opened ExpenditureFixture::openNewExpenditure(const QString& type, const std::function<void(QDialog&)>& drive,
                                                            long listNameID)
{
    return open("frmExpenditure", {{"ExpenditureType", type}, {"NameID", qlonglong(listNameID)}}, 1, drive);
}

// NameID is passed as 0 and not looked up from the row.
EntryFixture::Opened ExpenditureFixture::openExpenditure(long id, int mode, const std::function<void(QDialog&)>& drive)
{
    return open("frmExpenditure", {{"ExpenditureID", qlonglong(id)}, {"NameID", qlonglong(0)}}, mode, drive);
}

QLabel* ExpenditureFixture::label(QDialog& d, int entry) { return child<QLabel>(&d, QString("lblExpenditure_%1").arg(entry)); }
QString ExpenditureFixture::summary(QDialog& d) { return child<QPlainTextEdit>(&d, "txtTotal")->toPlainText(); }
QTreeWidget* ExpenditureFixture::purposes(QDialog& d) { return child<QTreeWidget>(&d, "lvwPurposeType"); }

QStringList ExpenditureFixture::purposeCodes(QDialog& d)
{
    QStringList codes;
    for (int i = 0; i < purposes(d)->topLevelItemCount(); ++i)
        codes << purposes(d)->topLevelItem(i)->text(1);
    return codes;
}

// The tick sits in column 0 and the code in column 1; a partially checked row is not counted.
QStringList ExpenditureFixture::ticked(QDialog& d)
{
    QStringList codes;
    for (int i = 0; i < purposes(d)->topLevelItemCount(); ++i)
        if (purposes(d)->topLevelItem(i)->checkState(0) == Qt::Checked)
            codes << purposes(d)->topLevelItem(i)->text(1);
    return codes;
}

// The space bar toggles, so a second call for the same code undoes the first.
void ExpenditureFixture::tick(QDialog& d, const QString& code)
{
    const int row = drive::rowOf(purposes(d), 1, code);
    // A failed ASSERT returns from this helper but not from the test that called it.
    ASSERT_GE(row, 0) << "no purpose " << code.toStdString();
    drive::clickRow(purposes(d), row);
    drive::key(purposes(d), Qt::Key_Space, " ");
}

void ExpenditureFixture::chooseType(QDialog& d, const QString& desc) { drive::choose(list(d, "cboType"), desc); }

// Neither the type nor a purpose is set here, so a test that needs them calls chooseType or tick
// itself.
void ExpenditureFixture::fillOperating(QDialog& d, const QString& amount, const QString& date)
{
    findPayee(d, printer);
    drive::type(box(d, "txtAmount"), amount);
    drive::type(box(d, "txtDate"), date);
    drive::choose(list(d, "cboFormOfPayment"), "CHECK");
    drive::type(box(d, "txtPaymentNumber"), "2001");
    drive::choose(list(d, "cboAccount"), kChecking);
}

// The result is null because the window does not exist until it is opened; tests reach it through
// the reference given to whileOpen.
FakeChild* ExpenditureFixture::fakeChild(const QString& name, const QStringList& properties,
                                         std::function<void(FakeChild&)> whileOpen)
{
    tw::windows().add(name, {[name, properties](QWidget* owner) -> QObject* {
                                 auto* d = new FakeChild(owner);
                                 d->setObjectName(name);
                                 // Each property starts with a marker, so that one the opener
                                 // never set can be told from one set to an empty value or 0.
                                 for (const QString& p : properties)
                                     d->setProperty(p.toLatin1().constData(), QStringLiteral("(unset)"));
                                 return d;
                             },
                             &ShellWindows::ShowModal});
    // A handler left by an earlier call for the same name is removed before the new one goes in.
    dialogs->handlers.erase(name);
    dialogs->on(name, [properties, whileOpen](QDialog& dlg) {
        auto& f = static_cast<FakeChild&>(dlg);
        for (const QString& p : properties) {
            const QVariant v = f.property(p.toLatin1().constData());
            // Properties still holding the marker stay out of props, so a missing key means the
            // opener did not pass it.
            if (v != QVariant(QStringLiteral("(unset)")))
                f.props[p] = v;
        }
        whileOpen(f);
    });
    return nullptr;
}

// seen is held by reference and must live until the picker has been opened.
void ExpenditureFixture::linkPicker(std::map<QString, QVariant>& seen, long transID, long nameID)
{
    fakeChild("frmTransLink", {"Mode", "LinkID", "CommitteeID", "TransType", "TransSubType", "TransSubType_Fixed"},
              [&seen, transID, nameID](FakeChild& f) {
                  seen = f.props;
                  // With transID 0 the picker completes nothing, as when a person closes it
                  // without choosing.
                  if (transID > 0)
                      emit f.FormComplete(transID, nameID);
              });
}

}
