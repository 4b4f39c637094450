#include "frmReportAccountInfo.h"

#include "AppError.h"
#include "CurrentCommittee.h"
#include "FieldFilter.h"
#include "MessageService.h"
#include "ReportAccountQuery.h"
#include "Recordset.h"
#include "Transaction.h"
#include "modControlFuns.h"
#include "modGlobal.h"
#include "tw_version.h"
#include "ui_frmReportAccountInfo.h"

#include <QApplication>

using tw::Currency;
using tw::Value;

namespace {

const QString kProc = QStringLiteral("frmReportAccountInfo.");

QString money(const Value& v)
{
    return v.isNull() ? QString() : modControlFuns::FormatMoney(v.toCurrency().toString());
}

}

frmReportAccountInfo::frmReportAccountInfo(QWidget* parent)
    : DataWindow(parent), ui(std::make_unique<Ui::frmReportAccountInfo>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(ui->cmdOk, ui->cmdCancel);
    // Name and code are shown, not typed: on the grey of a button face.
    for (QLineEdit* box : {ui->txtAccountName, ui->txtAccountCode}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        box->setPalette(p);
    }
    for (QLineEdit* box : {ui->txtBeginBalance, ui->txtEndBalance}) {
        FieldFilter* f = AttachField(box, FieldFilter::Kind::Money);
        // Once left, a box takes the length of a money text again.
        connect(f, &FieldFilter::left, this,
                [f] { f->setLengthCaps(FieldFilter::kMoneyTypingLength, FieldFilter::kMoneyShownLength); });
    }
    ModeControls mc;
    mc.inputs = {ui->txtBeginBalance, ui->txtEndBalance};
    mc.ok = ui->cmdOk;
    mc.cancel = ui->cmdCancel;
    SetModeControls(mc);
    connect(ui->cmdOk, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Unable to save account information."), kProc + QStringLiteral("cmdOk_Click"),
                    [this] { cmdOk_Click(); }));
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
}

frmReportAccountInfo::~frmReportAccountInfo() = default;

void frmReportAccountInfo::onLoad()
{
    setCompleted(false);
    // Balances that could not be read are not shown as none: the window closes after its box,
    // before an empty box can be typed over the stored figures.
    if (!GetAccountData()) {
        Unload();
        return;
    }
    DisplayAccountData();
    MarkRequiredFields();
}

bool frmReportAccountInfo::GetAccountData()
{
    mFound = false;
    mEndBalanceRequired = false;
    try {
        const long committee = CurrentCommittee::ID();
        tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("select comm_level_code from comm_info where unique_id = ?"),
                                                   {Value(committee)});
        if (!rs->eof())
            mEndBalanceRequired = rs->text(QStringLiteral("comm_level_code")).trimmed().compare(u"F", Qt::CaseInsensitive) == 0;
        if (mAccountID < 1)
            return true;
        // A stored report: the account as it was open during the report's period.
        const QString sql = mIsNewReport ? ReportAccountQuery::OfCommittee(QStringLiteral("a.unique_id = ?"))
                                         : ReportAccountQuery::OfStoredReport(QStringLiteral("a.unique_id = ?"));
        const std::vector<Value> params = mIsNewReport
                                              ? std::vector<Value>{Value(mReportID), Value(committee), Value(committee),
                                                                   Value(mAccountID)}
                                              : std::vector<Value>{Value(mReportID), Value(mAccountID)};
        rs = modGlobal::Query(sql, params);
        if (!rs->eof()) {
            mFound = true;
            mAccountName = rs->text(QStringLiteral("org_name"));
            mAccountCode = rs->text(QStringLiteral("account_code"));
            mBeginBalance = rs->value(QStringLiteral("begin_balance"));
            mEndBalance = rs->value(QStringLiteral("end_balance"));
        }
        SetBalanceLengths(rs->field(QStringLiteral("begin_balance")).precision());
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving account data."), kProc + QStringLiteral("GetAccountData"));
        return false;
    }
}

void frmReportAccountInfo::SetBalanceLengths(int precision)
{
    // The precision of the money column until a box is first left; 13 characters while typing.
    for (QLineEdit* box : {ui->txtBeginBalance, ui->txtEndBalance})
        FieldFilter::of(box)->setLengthCaps(FieldFilter::kMoneyTypingLength, precision);
}

void frmReportAccountInfo::DisplayAccountData()
{
    // No account, or none found for the report: empty boxes.
    if (mAccountID < 1 || !mFound) {
        for (QLineEdit* box : {ui->txtAccountName, ui->txtAccountCode, ui->txtBeginBalance, ui->txtEndBalance})
            box->clear();
        return;
    }
    ui->txtAccountName->setText(mAccountName);
    ui->txtAccountCode->setText(mAccountCode);
    ui->txtBeginBalance->setText(money(mBeginBalance));
    ui->txtEndBalance->setText(money(mEndBalance));
}

void frmReportAccountInfo::MarkRequiredFields()
{
    MarkRequiredField(ui->txtBeginBalance);
    if (mEndBalanceRequired)
        MarkRequiredField(ui->txtEndBalance);
}

bool frmReportAccountInfo::ValidateAccountData()
{
    QString messages;
    if (ui->txtBeginBalance->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid begin balance amount must be entered."));
    if (mEndBalanceRequired && ui->txtEndBalance->text().isEmpty())
        AddMessage(messages, QStringLiteral("A valid end balance amount must be entered."));
    return ShowValidationBox(QStringLiteral("Report Account Information Validation"),
                             QStringLiteral("The account screen is missing some required fields."), messages);
}

bool frmReportAccountInfo::SaveAccountData()
{
    // View only means view only.
    if (IsViewOnly())
        return false;
    if (!ValidateAccountData()) {
        tw::ui::messages().show(this, tw::ui::Icon::None, tw::ui::Buttons::Ok, QString::fromUtf8(tw::version::kTitle),
                                QStringLiteral("Validation failed. Save aborted."));
        return false;
    }
    try {
        const long committee = CurrentCommittee::ID();
        const std::vector<Value> keys{Value(mReportID), Value(committee), Value(mAccountID)};
        // A box that is not empty holds what the money format made of it.
        auto amountOf = [](const QLineEdit* box) {
            if (box->text().trimmed().isEmpty())
                return Value();
            const auto amount = Currency::parse(box->text());
            if (!amount)
                tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
            return Value(*amount);
        };
        const Value beginValue = amountOf(ui->txtBeginBalance);
        const Value endValue = amountOf(ui->txtEndBalance);
        // The look and the write together: one row per report and account. A statement the
        // books refuse is reported, not taken for a save that simply did not happen.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        const bool exists = modGlobal::Query(QStringLiteral("select count(*) as found from comm_report_account "
                                                            "where report_id = ? and committee_id = ? and account_id = ?"),
                                             keys)
                                ->field(0)
                                .toLong()
                            > 0;
        if (exists)
            modGlobal::Query(QStringLiteral("update comm_report_account set report_id = ?, committee_id = ?, account_id = ?, "
                                            "begin_balance = ?, end_balance = ? "
                                            "where report_id = ? and committee_id = ? and account_id = ?"),
                             {keys[0], keys[1], keys[2], beginValue, endValue, keys[0], keys[1], keys[2]});
        else
            modGlobal::Query(QStringLiteral("insert into comm_report_account (report_id, committee_id, account_id, "
                                            "begin_balance, end_balance) values (?, ?, ?, ?, ?)"),
                             {keys[0], keys[1], keys[2], beginValue, endValue});
        // The cover and the filed file carry the balances: the report is rebuilt before it is
        // next used. A header not stored yet has no row to mark; its own save marks it.
        modGlobal::Query(QStringLiteral("update comm_report_new set has_updated_info = 1 where unique_id = ?"), {keys[0]});
        tx.commit();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to save account information."), kProc + QStringLiteral("SaveAccountData"));
        return false;
    }
}

void frmReportAccountInfo::cmdOk_Click()
{
    // The window closes whatever the save gave: after a refused validation without saving.
    if (SaveAccountData())
        CompleteAndUnload();
    else
        CancelAndUnload();
}
