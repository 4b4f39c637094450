#include "frmReportInfo.h"

#include "AppError.h"
#include "Clock.h"
#include "CurrentCommittee.h"
#include "DateText.h"
#include "FieldFilter.h"
#include "ItemType.h"
#include "MessageService.h"
#include "Recordset.h"
#include "ReportAccountQuery.h"
#include "ReportHeader.h"
#include "ReportVersions.h"
#include "Transaction.h"
#include "WaitCursor.h"
#include "SummaryAmountsWindow.h"
#include "WindowRegistry.h"
#include "clsCodeArray.h"
#include "clsCommitteeInfo.h"
#include "clsReportData.h"
#include "clsReportSummary.h"
#include "frmReportAccountInfo.h"
#include "modControlFuns.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modReportDate.h"
#include "tw_version.h"
#include "ui_frmReportInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <optional>

using tw::Currency;
using tw::Value;
using tw::ui::Answer;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

const QString kProc = QStringLiteral("frmReportInfo.");
const QString kCategory = QStringLiteral("Report Information");
const QString kSaveCategory = QStringLiteral("Report Information Save");
const QString kItemList = QStringLiteral("frmItemList");

// Marks for a rebuild every report that takes its opening figures from a version of the report
// (the original or one of its amendments: the reports of the same year, type and sub-type), and
// the reports that follow those in turn: an amendment changes where each of them begins. A
// submitted report is never rebuilt, so a mark on it could never be cleared: it stays as filed,
// and the chain still reaches the unsubmitted reports that follow it.
void MarkChainedReports(long committeeID, long reportID)
{
    modGlobal::Query(QStringLiteral(
                         "WITH RECURSIVE versions(id) AS ("
                         " SELECT v.unique_id FROM comm_report_new a JOIN comm_report_new v ON %1 "
                         " WHERE a.unique_id = ?2 AND a.committee_id = ?1), "
                         "chain(id) AS (SELECT id FROM versions UNION "
                         " SELECT n.unique_id FROM comm_report_new n JOIN chain c ON n.previous_group_id = c.id "
                         " WHERE n.committee_id = ?1) "
                         "UPDATE comm_report_new SET has_updated_info = 1 "
                         "WHERE unique_id IN (SELECT id FROM chain) AND unique_id NOT IN (SELECT id FROM versions) "
                         "AND submit_date IS NULL")
                         .arg(ReportVersions::Same(QStringLiteral("v"), QStringLiteral("a"))),
                     {Value(committeeID), Value(reportID)});
}
const QString kSummary07 = QStringLiteral("frmSummary07");
const QString kSummaryOld = QStringLiteral("frmSummaryOld");

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

bool is(const QString& text, const char* code) { return text.trimmed().compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

template <class... Codes>
bool isAny(const QString& text, Codes... codes)
{
    return (is(text, codes) || ...);
}

// The sub-types that have no due date: the public-finance qualifying reports.
bool isQualifying(const QString& subType) { return isAny(subType, "VEQ", "JQY", "MVEQ"); }

// A whole number as VB's CInt reads a text: a number, rounded half to even; anything else is the
// type mismatch error.
long wholeNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0)
        tw::raiseError(tw::err::TypeMismatch, QStringLiteral("Tarnwick"), QStringLiteral("Type mismatch"));
    return long(std::nearbyint(d));
}

// The leading number of a text as VB's Val reads the digits a box holds; 0 for none.
long valueOf(const QString& text)
{
    bool ok = false;
    const long n = text.trimmed().toLong(&ok);
    return ok ? n : 0;
}

// A lookup row is current on day D: effective before D + 1, and no expiry or one after D.
std::vector<Value> currentOn(const QDate& day)
{
    return {Value(tw::datetext::make(day.addDays(1))), Value(tw::datetext::make(day))};
}
const QString kCurrent = QStringLiteral("effective_date < ? and (expire_date is null or expire_date > ?)");

// The as-of day of a lookup list: the date given, else today.
QDate asOfDay(const QString& text)
{
    const auto d = text.trimmed().isEmpty() ? std::nullopt : tw::datetext::parse(text);
    return d ? d->date() : tw::clock().today();
}

// The pre-software summary row: its columns in the order the insert names them, each with the
// summary line it holds (none: the previous balance, which the window keeps beside the object).
using Line = clsReportSummary::Group;
struct SummaryColumn {
    const char* name;
    std::optional<Line> group;
    long line;
};
const SummaryColumn kSummaryColumns[] = {
    {"Previous_balance", std::nullopt, 0},
    {"Begin_balance", Line::Balance, 1},
    {"End_balance", Line::Balance, 2},
    {"Exp_committee_cont", Line::Expenditure, 2},
    {"Exp_coordinated", Line::Expenditure, 3},
    {"Exp_inkind", Line::Expenditure, 6},
    {"Exp_interest", Line::Expenditure, 7},
    {"Exp_loan_repayments", Line::Expenditure, 4},
    {"Exp_operating", Line::Expenditure, 1},
    {"Exp_refunds", Line::Expenditure, 5},
    {"Exp_aggregated_non_media", Line::Expenditure, 9},
    {"Exp_total", Line::Expenditure, 8},
    {"Rec_aggregate", Line::Receipt, 1},
    {"Rec_cont_total", Line::Receipt, 13},
    {"Rec_gns_cont", Line::Receipt, 10},
    {"Rec_individual", Line::Receipt, 2},
    {"Rec_individual_total", Line::Receipt, 12},
    {"Rec_interest", Line::Receipt, 7},
    {"Rec_loan_proceeds", Line::Receipt, 5},
    {"Rec_nfp_cont", Line::Receipt, 8},
    {"Rec_committee_cont", Line::Receipt, 4},
    {"Rec_outside_source", Line::Receipt, 9},
    {"Rec_party_cont", Line::Receipt, 3},
    {"Rec_refunds", Line::Receipt, 6},
    {"Rec_legal_expense_other", Line::Receipt, 14},
    {"Rec_exempt_sale", Line::Receipt, 15},
    {"Rec_total", Line::Receipt, 11},
    {"Add_outstanding_loans", Line::Other, 2},
    {"Add_nonmonetary_gifts", Line::Other, 1},
    {"Add_forgiven_loans", Line::Other, 7},
    {"Add_debts_to_comm", Line::Other, 3},
    {"Add_debts_by_comm", Line::Other, 4},
    {"Add_admin_support", Line::Other, 6},
    {"Add_account_transfers", Line::Other, 5},
    {"Add_48hr_notice_sum", Line::Other, 8},
    {"Add_contributions_to_refund", Line::Other, 9},
};

Currency lineOf(const clsReportSummary& s, Currency previous, const SummaryColumn& c)
{
    return c.group ? s.Amount(*c.group, c.line) : previous;
}

void setLine(clsReportSummary& s, Currency& previous, const SummaryColumn& c, Currency amount)
{
    if (c.group)
        s.setAmount(*c.group, c.line, amount);
    else
        previous = amount;
}

// Each fill procedure reports its own errors and leaves what it added.
template <class Fill>
bool filled(const char* procedure, Fill&& fill)
{
    try {
        return fill();
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), kProc + QString::fromLatin1(procedure));
        return false;
    }
}

// Empties a combo (signals blocked, so no handler runs) and its lookup lists, creating them on first use.
void startFill(QComboBox* combo, std::initializer_list<std::unique_ptr<clsCodeArray>*> lists)
{
    {
        const QSignalBlocker block(combo);
        combo->clear();
    }
    for (auto* l : lists) {
        if (*l)
            (*l)->Clear();
        else
            *l = std::make_unique<clsCodeArray>();
    }
}

// One entry added with signals blocked; its item data is the lookup index.
void addEntry(QComboBox* combo, const QString& text, long index)
{
    const QSignalBlocker block(combo);
    combo->addItem(text, qlonglong(index));
    combo->setCurrentIndex(-1);
}

// A lookup code: a Null one cannot be an entry.
QString codeOf(tw::db::Recordset& rs, const char* column)
{
    const Value v = rs.field(QString::fromLatin1(column)).value();
    if (v.isNull())
        tw::raiseError(tw::err::InvalidUseOfNull, QStringLiteral("Tarnwick"), QStringLiteral("Invalid use of Null"));
    return v.text();
}

// A list of one lookup table's current rows, in its order: code, the extra column's value (or
// none) and description. The table, column and condition are the window's own text.
bool fillLookup(QComboBox* combo, std::unique_ptr<clsCodeArray>& list, const QString& table, const QString& extraColumn,
                const QString& condition, const QString& asOfDate)
{
    startFill(combo, {&list});
    const QString extra = extraColumn.isEmpty() ? QStringLiteral("''") : extraColumn;
    // A list that cannot be read raises into the fill's box: empty, it would read as no entries.
    const tw::db::RecordsetPtr rs =
        modGlobal::Query(QStringLiteral("select Code, \"Desc\", %1 as extra from %2 where %3 %4 order by Sequence, \"Desc\"")
                             .arg(extra, table, kCurrent, condition),
                         currentOn(asOfDay(asOfDate)), modGlobal::QueryFlag::SecondConnection);
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = codeOf(*rs, "Code");
        const QString desc = rs->text(QStringLiteral("Desc"));
        addEntry(combo, desc, list->Add(code, rs->text(QStringLiteral("extra")), desc));
    }
    return true;
}

// Money as the lists show it: the minus sign after the dollar sign; nothing for Null.
QString moneyText(const Value& v)
{
    return v.isNull() ? QString() : modControlFuns::FormatMoney(v.toCurrency().toString());
}

QString dateText(const Value& v)
{
    const auto d = v.toDate();
    return d ? tw::datetext::mdy(*d) : v.text();
}

// VB's Str of a number: a leading blank for one that is not negative.
QString str(const Value& v)
{
    if (v.isNull())
        return {};
    const QString t = v.text();
    return t.startsWith(u'-') ? t : QStringLiteral(" ") + t;
}

// A saved header that the transaction took back: the record as it was before the save.
void restoreHeader(clsReportData& record, const clsReportData::Held& held)
{
    try {
        record.Restore(held);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving Report data."), kProc + QStringLiteral("SaveReportData"));
    }
}

}

frmReportInfo::frmReportInfo(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmReportInfo>())
{
    ui->setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    ui->txtSpecialReportName->hide();
    ui->txtAmendmentSequence->hide();
    ui->cmdReset->hide();
    SetListColumns();

    for (QLineEdit* box : {ui->txtStartDate, ui->txtEndDate, ui->txtDueDate, ui->txtSubmitDate})
        AttachField(box, FieldFilter::Kind::Date);
    FieldFilter* year = AttachField(ui->txtYear, FieldFilter::Kind::Digits);
    year->setLeaveRule([](const QString& t) { return t.trimmed(); });
    FieldFilter* count = AttachField(ui->txtFundraiserCount, FieldFilter::Kind::Digits);
    count->setLeaveRule([](const QString& t) { return t.trimmed(); });
    AttachField(ui->txtSpecialReportName, FieldFilter::Kind::Text);

    auto guarded = [](const char* procedure, std::function<void()> body) {
        return Guarded(QStringLiteral("Error in the report information window."), kProc + QString::fromLatin1(procedure),
                       std::move(body));
    };
    // A selection made in code runs its handler as the user's does.
    connect(ui->cboFilingSchedule, &QComboBox::currentIndexChanged, this,
            guarded("cboFilingSchedule_Click", [this] { cboFilingSchedule_Click(); }));
    connect(ui->cboCounty, &QComboBox::currentIndexChanged, this, guarded("cboCounty_Click", [this] { cboCounty_Click(); }));
    connect(ui->cboMunicipality, &QComboBox::currentIndexChanged, this,
            guarded("cboMunicipality_Click", [this] { cboMunicipality_Click(); }));
    connect(ui->cboPreviousReport, &QComboBox::currentIndexChanged, this,
            guarded("cboPreviousReport_Click", [this] { cboPreviousReport_Click(); }));
    connect(ui->cboReportType, &QComboBox::currentIndexChanged, this,
            guarded("cboReportType_Click", [this] { cboReportType_Click(); }));

    connect(year, &FieldFilter::left, this, guarded("txtYear_LostFocus", [this] { txtYear_LostFocus(); }));
    connect(count, &FieldFilter::left, this, guarded("txtFundraiserCount_LostFocus", [this] { RefreshTabLists(); }));
    for (QLineEdit* box : {ui->txtStartDate, ui->txtEndDate, ui->txtDueDate})
        connect(FieldFilter::of(box), &FieldFilter::left, this, guarded("txtDate_LostFocus", [this] { RefreshTabLists(); }));

    connect(ui->cmdOk, &QPushButton::clicked, this, guarded("cmdOk_Click", [this] { cmdOk_Click(); }));
    connect(ui->cmdClose, &QPushButton::clicked, this, [this] { CancelAndUnload(); });
    connect(ui->cmdSummarySetup, &QPushButton::clicked, this, guarded("cmdSummarySetup_Click", [this] { cmdSummarySetup_Click(); }));
    // A report opened view only opens its balances and sale results view only too.
    auto childMode = [this] { return IsViewOnly() ? WindowMode::ViewOnly : WindowMode::Edit; };
    connect(ui->cmdAccount, &QPushButton::clicked, this, [this, childMode] { OpenAccountWindow(childMode()); });
    connect(ui->cmdExemptSale, &QPushButton::clicked, this, [this, childMode] { OpenExemptSaleWindow(childMode()); });
    // "Reset &Defaults" does nothing.
}

frmReportInfo::~frmReportInfo() = default;

// ======================================================================== loading

void frmReportInfo::onLoad()
{
    mIsDone = false;
    // The sale results are entered in the item list, which another part of the program provides.
    ui->cmdExemptSale->setEnabled(tw::windows().has(kItemList));
    LayoutForKind();
    GetReportData();
    // The lists as of today, the report types for no schedule yet. A list that could not be read
    // (its box shown) leaves the report to be looked at: a choice missing from it, the earlier
    // report above all, would be stored as none.
    bool listed = PopulateComboFilingSchedule(QString());
    listed = PopulateComboCounty(QString()) && listed;
    listed = PopulateComboMunicipality(QString(), QString()) && listed;
    listed = PopulateComboReportType(QString(), QString(), mFormType) && listed;
    listed = PopulateComboPreviousReport(mReportID, QString()) && listed;
    const unsigned refreshed = mTabListRefreshes;
    DisplayReportData();
    if (!listed)
        setMode(WindowMode::ViewOnly);
    // The report type shown has read the tab lists already; a report without one reads them here.
    // Read twice, a list that fails would say so twice.
    if (mTabListRefreshes == refreshed)
        RefreshTabLists();
    MarkRequiredFields();
    layout()->activate();
    adjustSize();
}

bool frmReportInfo::IsEntityCommittee() const
{
    const QString type = modGlobal::CommitteeInfo().CommTypeCode();
    return isAny(type, "IXE", "527");
}

void frmReportInfo::LayoutForKind()
{
    const bool informational = is(mFormType, "INF");
    const bool disclosure = is(mFormType, "DIS");
    const bool compact = informational || IsEntityCommittee();
    if (!compact && !disclosure)
        return;   // the designed layout
    const QList<QWidget*> fullOnly = {ui->SSTabAcctSales, ui->lblReport_6, ui->cboFilingSchedule, ui->lblReport_1,
                                      ui->cboCounty, ui->lblReport_7, ui->cboMunicipality, ui->lblReport_9,
                                      ui->cboPreviousReport, ui->cmdSummarySetup, ui->lblReport_5,
                                      ui->txtSpecialReportName, ui->txtComment, ui->chkShowAllExp, ui->chkShowAllRec,
                                      ui->fraFundraiserActivity};
    for (QWidget* w : fullOnly)
        w->setHidden(compact);
    if (compact) {
        // "Report Type" moves to the top, beside the year.
        auto* grid = static_cast<QGridLayout*>(ui->grpReport->layout());
        grid->removeWidget(ui->lblReport_8);
        grid->removeWidget(ui->cboReportType);
        grid->addWidget(ui->lblReport_8, 0, 2);
        grid->addWidget(ui->cboReportType, 0, 3);
    }
}

bool frmReportInfo::GetReportData()
{
    QString message;
    bool ready = false;
    try {
        mReportData.reset();
        mReportSummary.reset();
        if (mCommitteeID < 1)
            return false;
        mSummaryID = 0;
        mReportData = std::make_unique<clsReportData>();
        if (Mode() != WindowMode::Add) {
            // An existing report, to edit or to look at.
            if (mReportID < 1) {
                message = QStringLiteral("No report id has been specified.");
            } else if (!mReportData->GetData(mReportID)) {
                message = QStringLiteral("Failed to retrieve the report data for id = '") + QString::number(mReportID)
                          + QStringLiteral("'.");
            } else {
                mIsNewSummary = false;
                mReportSummary = std::make_unique<clsReportSummary>();
                if (!ReadSummaryRow(mReportID, true))
                    message = QStringLiteral("Failed to retrieve summary data.");
                else
                    ready = true;
            }
        } else if (!mIsAmendment) {
            if (!mReportData->GetData(-1)) {
                message = QStringLiteral("Failed to set up a new report.");
            } else {
                mIsNewReport = true;
                mIsNewSummary = true;
                mReportSummary = std::make_unique<clsReportSummary>();
                ready = true;
            }
        } else if (mReportID < 1) {
            message = QStringLiteral("No report id has been specified.");
        } else {
            clsReportData amended;
            if (!amended.GetData(mReportID)) {
                message = QStringLiteral("Failed to set up the old report.");
            } else if (!mReportData->GetData(-1)) {
                message = QStringLiteral("Failed to set up a new report.");
            } else {
                CopyAmendedHeader(amended);
                mIsNewSummary = true;
                mReportSummary = std::make_unique<clsReportSummary>();
                // The amended report's amounts, under a summary row of the amendment's own.
                if (!ReadSummaryRow(amended.UniqueID(), false)) {
                    message = QStringLiteral("Failed to retrieve summary data.");
                } else if (!CopyAmendedResults(amended.UniqueID())) {
                    // An amendment without the figures of the report it amends would file them as
                    // nothing: it can be looked at, not saved.
                    message = QStringLiteral("Failed to take over the account balances and exempt sale results "
                                             "of the report being amended.");
                    setMode(WindowMode::ViewOnly);
                } else {
                    ready = true;
                }
            }
        }
        if (ready) {
            const QString sequence = mReportData->AmendmentSequence();
            if (sequence.isEmpty()) {
                ui->optAmendment_1->setChecked(true);
                ui->txtAmendmentSequence->setText(QStringLiteral("0"));
            } else if (wholeNumber(sequence) > 0) {
                ui->optAmendment_0->setChecked(true);
            } else {
                ui->optAmendment_1->setChecked(true);
            }
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving Report data."), kProc + QStringLiteral("GetReportData"));
        ready = false;
    }
    if (!message.isEmpty())
        modGlobal::ShowMessage(message, kCategory);
    return ready;
}

void frmReportInfo::CopyAmendedHeader(const clsReportData& amended)
{
    clsReportData& r = *mReportData;
    // The sequence first: an amended report without a readable one stops the copy here.
    r.setAmendmentSequence(QString::number(wholeNumber(amended.AmendmentSequence()) + 1));
    r.setCommitteeID(amended.CommitteeID());
    r.setCountyCode(amended.CountyCode());
    r.setCountyDesc(amended.CountyDesc());
    r.setDueDate(amended.DueDate());
    r.setEndDate(amended.EndDate());
    r.setEnterDate(amended.EnterDate());
    r.setFormVersionCode(amended.FormVersionCode());
    r.setFormVersionDesc(amended.FormVersionDesc());
    // The fund-raisers held in the period stay the amended report's until the treasurer says otherwise.
    r.setFundraiserCount(amended.FundraiserCount());
    r.setGroupID(amended.GroupID());
    r.setMunicipalityCode(amended.MunicipalityCode());
    r.setMunicipalityDesc(amended.MunicipalityDesc());
    r.setPreviousGroupID(amended.PreviousGroupID());
    r.setScheduleCode(amended.ScheduleCode());
    r.setScheduleDesc(amended.ScheduleDesc());
    r.setStartDate(amended.StartDate());
    r.setSubTypeCode(amended.SubTypeCode());
    r.setSubTypeDesc(amended.SubTypeDesc());
    r.setSubTypeExtraName(amended.SubTypeExtraName());
    r.setTypeCode(amended.TypeCode());
    r.setTypeDesc(amended.TypeDesc());
    r.setYear(amended.Year());
    r.setShowAllReceipts(amended.ShowAllReceipts());
}

bool frmReportInfo::CopyAmendedResults(long amendedID)
{
    // The amended report's account balances and exempt-sale results are the amendment's starting
    // values, as rows of its own under its reserved key (the treasurer checks them in the tabs),
    // all or none. The copied items point at no snapshot row until the amendment's own rebuild.
    const long key = long(mReportData->UniqueID());
    if (key < 1)
        return false;
    try {
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        const std::vector<Value> keys{Value(key), Value(amendedID)};
        modGlobal::Query(QStringLiteral("insert into comm_report_account (report_id, committee_id, account_id, "
                                        "begin_balance, end_balance) "
                                        "select ?, committee_id, account_id, begin_balance, end_balance "
                                        "from comm_report_account where report_id = ? order by rowid"),
                         keys);
        modGlobal::Query(QStringLiteral("insert into comm_report_exempt_sale (Report_id, Committee_id, exempt_sale_id, "
                                        "Total_items, Total_raised, Conducted_accordingly, Conducted_accordingly_comments, "
                                        "Exceeding_purchases, Exceeding_purchases_comments) "
                                        "select ?, Committee_id, exempt_sale_id, Total_items, Total_raised, "
                                        "Conducted_accordingly, Conducted_accordingly_comments, Exceeding_purchases, "
                                        "Exceeding_purchases_comments "
                                        "from comm_report_exempt_sale where Report_id = ? order by rowid"),
                         keys);
        modGlobal::Query(QStringLiteral("insert into report_exempt_sale_item (committee_id, Report_id, original_id, "
                                        "original_exempt_sale_id, item_desc, fair_market_value, party_price, Quantity, "
                                        "quantity_sold, anticipated_income, actual_income, report_exempt_sale_id) "
                                        "select committee_id, ?, original_id, original_exempt_sale_id, item_desc, "
                                        "fair_market_value, party_price, Quantity, quantity_sold, anticipated_income, "
                                        "actual_income, null "
                                        "from report_exempt_sale_item where Report_id = ? order by unique_id"),
                         keys);
        tx.commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool frmReportInfo::ReadSummaryRow(long reportID, bool takeItsKey)
{
    tw::db::RecordsetPtr rs;
    if (!modGlobal::GetData(QStringLiteral("select * from comm_report_summary where report_id = ? order by unique_id"),
                            {Value(reportID)}, rs))
        return false;
    if (rs && !rs->eof()) {
        if (takeItsKey)
            mSummaryID = long(rs->field(QStringLiteral("unique_id")).toLong());
        for (const SummaryColumn& c : kSummaryColumns) {
            const Value v = rs->field(QString::fromLatin1(c.name)).value();
            setLine(*mReportSummary, mPreviousBalance, c, v.isNull() ? Currency() : v.toCurrency());
        }
    }
    if (rs)
        rs->close();
    return true;
}

void frmReportInfo::DisplayReportData()
{
    if (!mReportData) {
        modGlobal::ShowMessage(QStringLiteral("Cannot populate report data."), kCategory);
        setMode(WindowMode::ViewOnly);
        for (QLineEdit* box : {ui->txtYear, ui->txtStartDate, ui->txtEndDate, ui->txtDueDate, ui->txtSubmitDate,
                               ui->txtSpecialReportName})
            box->clear();
        ui->txtComment->setPlainText(QStringLiteral("Message: Unable to setup report data."));
        for (QComboBox* c : {ui->cboFilingSchedule, ui->cboCounty, ui->cboMunicipality, ui->cboReportType})
            c->setCurrentIndex(-1);
        ui->cboPreviousReport->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(
            ui->cboPreviousReport, mPreviousReportCodes ? mPreviousReportCodes->Index(QStringLiteral("0")) : -1)));
        ui->txtAmendmentSequence->setText(QStringLiteral("0"));
        ui->chkShowAllExp->setChecked(false);
        ui->chkShowAllRec->setChecked(false);
        cboFilingSchedule_Click();
        SetControlsEnabled();
        return;
    }
    const clsReportData& r = *mReportData;
    ui->txtStartDate->setText(r.StartDate());
    ui->txtEndDate->setText(r.EndDate());
    ui->txtSubmitDate->setText(modControlFuns::FormatDateText(r.SubmitDate()));
    ui->txtDueDate->setText(r.DueDate());
    ui->txtYear->setText(r.Year());
    ui->txtSpecialReportName->setText(r.SubTypeExtraName());
    ui->txtAmendmentSequence->setText(r.AmendmentSequence().isEmpty() ? QStringLiteral("0") : r.AmendmentSequence());
    ui->txtFundraiserCount->setText(r.FundraiserCount());
    // In this order: each selection runs its handler, and each handler relies on the ones before.
    auto select = [](QComboBox* combo, const clsCodeArray* list, long index) {
        combo->setCurrentIndex(list ? int(modControlFuns::ComboIndexOfItemData(combo, index)) : -1);
    };
    auto byCode = [](const clsCodeArray* list, const QString& code) {
        return list ? list->Index(code, QString(), QString()) : -1;
    };
    select(ui->cboFilingSchedule, mScheduleCodes.get(), byCode(mScheduleCodes.get(), r.ScheduleCode()));
    select(ui->cboCounty, mCountyCodes.get(), byCode(mCountyCodes.get(), r.CountyCode()));
    select(ui->cboMunicipality, mMunicipalityCodes.get(), byCode(mMunicipalityCodes.get(), r.MunicipalityCode()));
    // A brand-new report has no link yet: its choice is made below.
    select(ui->cboPreviousReport, mPreviousReportCodes.get(), IsBrandNewReport() ? -1 : PreviousReportIndex(r.PreviousGroupID()));
    select(ui->cboReportType, mReportTypeCodes.get(), byCode(mReportTypeCodes.get(), r.SubTypeCode()));
    ui->chkShowAllRec->setChecked(r.ShowAllReceipts());
    ui->chkShowAllExp->setChecked(r.ShowAllExpenditures());
    if (IsBrandNewReport())
        SelectNewReportDefaults();
}

void frmReportInfo::SelectNewReportDefaults()
{
    if (ui->cboFilingSchedule->currentIndex() < 0 && mScheduleCodes) {
        const clsCommitteeInfo& c = modGlobal::CommitteeInfo();
        auto select = [](QComboBox* combo, const clsCodeArray* list, const QString& code) {
            if (list)
                combo->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(combo, list->Index(code, QString(), QString()))));
        };
        const QString type = c.CommTypeCode();
        if (is(type, "REF")) {
            select(ui->cboFilingSchedule, mScheduleCodes.get(), QStringLiteral("R"));
        } else if (isAny(type, "527", "IXE")) {
            select(ui->cboFilingSchedule, mScheduleCodes.get(), QStringLiteral("E"));
        } else {
            select(ui->cboFilingSchedule, mScheduleCodes.get(), c.LevelCode());
            if (is(c.LevelCode(), "C")) {
                select(ui->cboCounty, mCountyCodes.get(), c.LevelSubCode());
            } else if (is(c.LevelCode(), "M") && mMunicipalityCodes) {
                select(ui->cboMunicipality, mMunicipalityCodes.get(), c.LevelSubCode());
                const long m = mMunicipalityCounties->Index(c.LevelSubCode(), QString(), QString());
                select(ui->cboCounty, mCountyCodes.get(), mMunicipalityCounties->Extra(m));
                select(ui->cboMunicipality, mMunicipalityCodes.get(), c.LevelSubCode());
            }
        }
    }
    // A committee's first report follows none: "[No Previous Report]" is all the list offers, and is
    // chosen. With earlier reports the treasurer chooses; until then the summary button is off. A
    // list that could not be read tells no first report.
    if (ui->cboPreviousReport->currentIndex() < 0) {
        if (mPreviousReportsRead && mPreviousReportCodes && mPreviousReportCodes->Count() == 1)
            ui->cboPreviousReport->setCurrentIndex(
                int(modControlFuns::ComboIndexOfItemData(ui->cboPreviousReport, mPreviousReportCodes->Index(QStringLiteral("0")))));
        else
            cboPreviousReport_Click();
    }
}

long frmReportInfo::PreviousReportIndex(const QString& link) const
{
    if (!mPreviousReportCodes)
        return -1;
    // No link (empty or 0): the report follows none.
    if (valueOf(link) <= 0)
        return mPreviousReportCodes->Index(QStringLiteral("0"));
    // The link holds the unique_id of the version that was latest when it was chosen; the list
    // offers each report in its latest version. The linked version itself when it is offered, else
    // the version offered in its place.
    try {
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select v.unique_id from comm_report_new p join comm_report_new v on %1 where p.unique_id = ? "
                           "order by v.unique_id = p.unique_id desc, ifnull(v.amendment_sequence, 0) desc, v.unique_id desc")
                .arg(ReportVersions::Same(QStringLiteral("v"), QStringLiteral("p"))),
            {Value(valueOf(link))});
        for (; !rs->eof(); rs->moveNext()) {
            const long i = mPreviousReportCodes->Index(QString(), rs->text(QStringLiteral("unique_id")));
            if (i >= 0)
                return i;
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving the previous report."), kProc + QStringLiteral("DisplayReportData"));
    }
    // A report the list does not offer (deleted, or informational): nothing is chosen, and OK asks for one.
    return -1;
}

void frmReportInfo::MarkRequiredFields()
{
    for (QWidget* box : std::initializer_list<QWidget*>{ui->txtYear, ui->cboFilingSchedule, ui->cboCounty, ui->cboMunicipality,
                                                        ui->txtStartDate, ui->txtEndDate, ui->txtSpecialReportName,
                                                        ui->cboReportType, ui->cboPreviousReport})
        MarkRequiredField(box, true);
    MarkRequiredField(ui->txtDueDate, !isQualifying(mSubTypeCode));
    MarkRequiredField(ui->txtFundraiserCount, valueOf(ui->txtYear->text()) >= 2007 && mScheduleCode != u"F");
}

void frmReportInfo::SetControlsEnabled()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtYear, ui->cboFilingSchedule, ui->cboCounty, ui->cboMunicipality,
                                                      ui->cboReportType, ui->txtSpecialReportName, ui->txtStartDate,
                                                      ui->txtEndDate, ui->txtDueDate, ui->chkShowAllExp, ui->chkShowAllRec,
                                                      ui->grpIsAmendment, ui->cboPreviousReport, ui->txtFundraiserCount})
        w->setEnabled(false);
}

void frmReportInfo::SetButtonsByMode()
{
    const bool view = IsViewOnly();
    ui->cmdSummarySetup->setText(view ? QStringLiteral("View &Summary Values") : QStringLiteral("Edit &Summary Values"));
    ui->cmdOk->setHidden(view);
    ui->cmdReset->setHidden(view);
}

void frmReportInfo::ApplyMode()
{
    SetButtonsByMode();
    // View only means view only: nothing to type into when nothing can be saved.
    if (IsViewOnly())
        SetControlsEnabled();
}

// ======================================================================== choice lists

long frmReportInfo::ChosenIndex(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : long(combo->itemData(combo->currentIndex()).toLongLong());
}

QString frmReportInfo::ChosenCode(const QComboBox* combo, const clsCodeArray* list)
{
    return list && combo->currentIndex() >= 0 ? list->Code(ChosenIndex(combo)) : QString();
}

QString frmReportInfo::ChosenExtra(const QComboBox* combo, const clsCodeArray* list)
{
    return list && combo->currentIndex() >= 0 ? list->Extra(ChosenIndex(combo)) : QString();
}

QString frmReportInfo::ChosenDesc(const QComboBox* combo, const clsCodeArray* list)
{
    return list && combo->currentIndex() >= 0 ? list->Desc(ChosenIndex(combo)) : QString();
}

bool frmReportInfo::PopulateComboCounty(const QString& asOfDate)
{
    return filled("PopulateComboCounty", [&] {
        return fillLookup(ui->cboCounty, mCountyCodes, QStringLiteral("lk_county"), QString(),
                          QStringLiteral("and is_true_county <> 0"), asOfDate);
    });
}

bool frmReportInfo::PopulateComboFilingSchedule(const QString& asOfDate)
{
    return filled("PopulateComboFilingSchedule", [&] {
        return fillLookup(ui->cboFilingSchedule, mScheduleCodes, QStringLiteral("lk_filing_schedule"),
                          QStringLiteral("schedule_code"), QString(), asOfDate);
    });
}

bool frmReportInfo::PopulateComboMunicipality(const QString&, const QString& asOfDate)
{
    // The county given does not narrow the list: every current municipality is offered.
    return filled("PopulateComboMunicipality", [&] {
        const QString remembered = ChosenCode(ui->cboMunicipality, mMunicipalityCodes.get());
        const bool hadChoice = ui->cboMunicipality->currentIndex() >= 0;
        startFill(ui->cboMunicipality, {&mMunicipalityCodes, &mMunicipalityCounties});
        // A name that more than one row carries (of any date) is shown with its county's name.
        const QString shown = QStringLiteral(
            "case when (select count(*) from lk_municipality d where d.\"Desc\" = m.\"Desc\") > 1 "
            "then ifnull(m.\"Desc\", '') || ' (' || upper(ifnull((select c.\"Desc\" from lk_county c "
            "where c.Code = m.county_code limit 1), '')) || ')' else m.\"Desc\" end");
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select m.Code, m.county_code, m.schedule_type_code, %1 as shown "
                                            "from lk_municipality m where m.effective_date < ? and "
                                            "(m.expire_date is null or m.expire_date > ?) "
                                            "order by m.Sequence, shown collate nocase")
                                 .arg(shown),
                             currentOn(asOfDay(asOfDate)), modGlobal::QueryFlag::SecondConnection);
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = codeOf(*rs, "Code");
            const QString text = rs->text(QStringLiteral("shown"));
            const long i = mMunicipalityCodes->Add(code, rs->text(QStringLiteral("schedule_type_code")), text);
            mMunicipalityCounties->Add(code, rs->text(QStringLiteral("county_code")), QString());
            addEntry(ui->cboMunicipality, text, i);
        }
        rs->close();
        // The choice made before the refill, when it is still offered (its handler runs).
        if (hadChoice)
            ui->cboMunicipality->setCurrentIndex(int(modControlFuns::ComboIndexOfItemData(
                ui->cboMunicipality, mMunicipalityCodes->Index(remembered, QString(), QString()))));
        return true;
    });
}

bool frmReportInfo::PopulateComboPreviousReport(long reportID, const QString& date)
{
    mPreviousReportsRead = filled("PopulateComboPreviousReport", [&] {
        startFill(ui->cboPreviousReport, {&mPreviousReportCodes});
        addEntry(ui->cboPreviousReport, QStringLiteral("[No Previous Report]"),
                 mPreviousReportCodes->Add(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("[No Previous Report]")));
        // The committee's other disclosure reports, each in its latest amendment.
        QString sql = QStringLiteral(
            "select r.unique_id, r.group_id, r.report_year, r.sub_type_code, r.sub_type_desc, r.sub_type_extra_name, "
            "r.amendment_sequence, r.start_date, r.end_date, r.schedule_code, r.county_desc, r.municipality_desc "
            "from comm_report_new r where r.committee_id = ? ");
        std::vector<Value> params{Value(mCommitteeID)};
        if (reportID >= 1) {
            sql += QStringLiteral("and r.unique_id <> ? ");
            params.emplace_back(reportID);
        }
        if (const auto d = tw::datetext::parse(date)) {
            sql += QStringLiteral("and r.end_date < ? ");
            params.emplace_back(tw::datetext::make(d->date()));
        }
        sql += QStringLiteral(
            "and r.amendment_sequence = (select max(f.amendment_sequence) from comm_report_new f where %1) "
            "and r.type_code <> 'inf' "
            "order by r.start_date desc, r.report_year, r.sub_type_desc, r.sub_type_extra_name, r.amendment_sequence desc")
                   .arg(ReportVersions::Same(QStringLiteral("f"), QStringLiteral("r")));
        // Earlier reports that cannot be read are no first report: the failure raises into the box.
        const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
        for (; !rs->eof(); rs->moveNext()) {
            QString text = str(rs->value(QStringLiteral("report_year"))) + u' ' + rs->text(QStringLiteral("sub_type_desc"));
            if (is(rs->text(QStringLiteral("sub_type_code")), "SPC"))
                text += QStringLiteral(" - ") + rs->text(QStringLiteral("sub_type_extra_name"));
            const Value sequence = rs->value(QStringLiteral("amendment_sequence"));
            if (sequence.toLong() > 0)
                text += QStringLiteral(" Amend #") + str(sequence);
            text += QStringLiteral(" [") + dateText(rs->value(QStringLiteral("start_date"))) + QStringLiteral(" - ")
                    + dateText(rs->value(QStringLiteral("end_date"))) + u']';
            const QString schedule = rs->text(QStringLiteral("schedule_code"));
            if (is(schedule, "C"))
                text += QStringLiteral(" - ") + rs->text(QStringLiteral("county_desc"));
            else if (is(schedule, "M"))
                text += QStringLiteral(" - ") + rs->text(QStringLiteral("municipality_desc"));
            addEntry(ui->cboPreviousReport, text,
                     mPreviousReportCodes->Add(rs->text(QStringLiteral("group_id")), rs->text(QStringLiteral("unique_id")), text));
        }
        return true;
    });
    return mPreviousReportsRead;
}

bool frmReportInfo::PopulateComboReportType(const QString&, const QString& asOfDate, const QString& reportGroup)
{
    // The schedule code given takes no part: the schedule acts through mScheduleType.
    return filled("PopulateComboReportType", [&] {
        startFill(ui->cboReportType, {&mReportTypeCodes, &mReportTypeAttributes});
        const bool informational = is(reportGroup, "INF");
        if (!informational && !is(reportGroup, "DIS"))
            return true;   // no other group has report types
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        const QDate day = asOfDay(asOfDate);
        const QString columns = QStringLiteral("select distinct Code, \"Desc\", Sequence, is_one_time_only, require_entry, "
                                               "group_code from lk_report_type where ") + kCurrent
                                + QStringLiteral(" and group_code = ? ");
        const QString bySchedule = mScheduleType.isEmpty() ? QString() : QStringLiteral("and schedule_type_code = ? ");
        std::vector<Value> params;
        auto common = [&] {
            for (const Value& v : currentOn(day))
                params.push_back(v);
            params.emplace_back(reportGroup.trimmed());
        };
        // Recurring types.
        QString recurring = columns + QStringLiteral("and ifnull(is_one_time_only, 0) = 0 ");
        common();
        if (is(committee.CommTypeCode(), "LEF")) {
            recurring += QStringLiteral("and Code in ('QTR1', 'QTR2', 'QTR3', 'QTR4') ");
        } else {
            recurring += QStringLiteral("and Code not in ('QT1', 'QT3') ");
            if (is(committee.LevelCode(), "M"))
                recurring += QStringLiteral("and Code not in ('QTR2', 'QTR4') ");
        }
        recurring += bySchedule;
        if (!bySchedule.isEmpty())
            params.emplace_back(mScheduleType);
        // One-time types: unused by the committee, or used by the report being edited or amended.
        QString oneTime = columns + QStringLiteral(
            "and ifnull(is_one_time_only, 0) <> 0 and (not exists (select 1 from comm_report_new u "
            "where u.committee_id = ? and u.sub_type_code = lk_report_type.Code)");
        common();
        params.emplace_back(mCommitteeID);
        if (!IsBrandNewReport()) {
            oneTime += QStringLiteral(" or exists (select 1 from comm_report_new u where u.unique_id = ? "
                                      "and u.sub_type_code = lk_report_type.Code)");
            params.emplace_back(mReportID);
        }
        oneTime += QStringLiteral(") ") + bySchedule;
        if (!bySchedule.isEmpty())
            params.emplace_back(mScheduleType);
        const tw::db::RecordsetPtr rs = modGlobal::Query(recurring + QStringLiteral("union all ") + oneTime
                                                             + QStringLiteral("order by 3, 2"),
                                                         params, modGlobal::QueryFlag::SecondConnection);
        // Informational reports of committees other than "IXE" and "527": each code under its condition.
        const bool everyRow = !informational || IsEntityCommittee();
        const bool publicFinance = committee.IsPublicFinance();
        auto offered = [&](const QString& code) {
            if (everyRow)
                return true;
            if (isAny(code, "JQY", "VEQ", "MVEQ"))
                return publicFinance && tw::datetext::isDate(committee.IntentDate());
            if (is(code, "CIX"))
                return !publicFinance;
            if (is(code, "NPC"))
                return publicFinance && tw::datetext::isDate(committee.OppCertDate());
            return false;
        };
        auto flag = [&](const char* column) {
            const Value v = rs->value(QString::fromLatin1(column));
            return everyRow && !v.isNull() && v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        };
        for (; !rs->eof(); rs->moveNext()) {
            const QString code = codeOf(*rs, "Code");
            if (!offered(code))
                continue;
            const QString desc = rs->text(QStringLiteral("Desc"));
            const long i = mReportTypeCodes->Add(code, flag("require_entry"), desc);
            mReportTypeAttributes->Add(code, flag("is_one_time_only"), rs->text(QStringLiteral("group_code")));
            addEntry(ui->cboReportType, desc, i);
        }
        return true;
    });
}

// ======================================================================== selection handlers

void frmReportInfo::cboFilingSchedule_Click()
{
    if (ui->cboFilingSchedule->currentIndex() >= 0)
        mScheduleCode = ChosenCode(ui->cboFilingSchedule, mScheduleCodes.get());
    if (mScheduleCode == mLastSchedule)
        return;
    mLastSchedule = mScheduleCode;
    // Only a schedule that changed sets the schedule type: choosing "M" again must not undo the
    // municipality's.
    const QString type = ChosenExtra(ui->cboFilingSchedule, mScheduleCodes.get());
    mScheduleType = is(type, "M") ? QString() : type;
    const bool informational = is(mFormType, "INF");
    auto showCounty = [this](bool on) {
        ui->lblReport_1->setVisible(on);
        ui->cboCounty->setVisible(on);
    };
    auto showMunicipality = [this](bool on) {
        ui->lblReport_7->setVisible(on);
        ui->cboMunicipality->setVisible(on);
    };
    if (is(mScheduleCode, "C")) {
        ui->cboMunicipality->setCurrentIndex(-1);
        showCounty(true);
        showMunicipality(false);
    } else if (is(mScheduleCode, "M") && !informational) {
        showCounty(false);
        showMunicipality(true);
        PopulateComboMunicipality(ChosenCode(ui->cboCounty, mCountyCodes.get()), QString());
    } else {
        ui->cboCounty->setCurrentIndex(-1);
        ui->cboMunicipality->setCurrentIndex(-1);
        showCounty(false);
        showMunicipality(false);
    }
    PopulateComboReportType(mScheduleCode, QString(), mFormType);
}

void frmReportInfo::cboCounty_Click()
{
    if (ui->cboCounty->currentIndex() < 0)
        return;
    const QString code = ChosenCode(ui->cboCounty, mCountyCodes.get());
    if (code == mLastCounty)
        return;
    mLastCounty = code;
    PopulateComboReportType(mScheduleCode, QString(), mFormType);
}

void frmReportInfo::cboMunicipality_Click()
{
    if (ui->cboMunicipality->currentIndex() < 0)
        return;
    mScheduleType = ChosenExtra(ui->cboMunicipality, mMunicipalityCodes.get());
    const QString code = ChosenCode(ui->cboMunicipality, mMunicipalityCodes.get());
    if (code == mLastMunicipality)
        return;
    mLastMunicipality = code;
    PopulateComboReportType(mScheduleCode, QString(), mFormType);
}

void frmReportInfo::cboPreviousReport_Click()
{
    const QString value = ChosenExtra(ui->cboPreviousReport, mPreviousReportCodes.get());
    // A report that follows another takes its opening figures from it: only a first report has
    // summary amounts of its own.
    ui->cmdSummarySetup->setEnabled(value == u"0" && SummaryWindowsAvailable());
    mLastPrevious = value;
}

void frmReportInfo::cboReportType_Click()
{
    if (ui->cboReportType->currentIndex() >= 0)
        mSubTypeCode = ChosenCode(ui->cboReportType, mReportTypeCodes.get());
    if (mSubTypeCode != mLastSubType) {
        mLastSubType = mSubTypeCode;
        const bool named = ChosenExtra(ui->cboReportType, mReportTypeCodes.get()) == u"1";
        ui->lblReport_5->setHidden(!named);
        ui->txtSpecialReportName->setHidden(!named);
        if (!ui->txtYear->text().isEmpty())
            SetReportDates(mSubTypeCode, int(valueOf(ui->txtYear->text())));
    }
    RefreshTabLists();
}

void frmReportInfo::txtYear_LostFocus()
{
    const QString year = ui->txtYear->text().trimmed();
    if (year != ui->txtYear->text())
        ui->txtYear->setText(year);
    if (!year.isEmpty()) {
        SetReportDates(mSubTypeCode, int(valueOf(year)));
        MarkRequiredField(ui->txtFundraiserCount, valueOf(year) >= 2007 && mScheduleCode != u"F");
    }
    RefreshTabLists();
}

void frmReportInfo::SetReportDates(const QString& subTypeCode, int year)
{
    if (year < 1900 || subTypeCode.isEmpty())
        return;
    // The calendar reads the link as it is stored: the chosen entry's unique_id.
    const long previous = valueOf(ChosenExtra(ui->cboPreviousReport, mPreviousReportCodes.get()));
    MarkRequiredField(ui->txtDueDate, !isQualifying(subTypeCode));
    QString start, end, due;
    bool computed = false;
    try {
        const clsCommitteeInfo& c = modGlobal::CommitteeInfo();
        computed = modReportDate::GetReportDate(c.ID(), c.OrganizeDate(), mScheduleType, year, subTypeCode, previous, start,
                                                end, due, c.HasExtraMunicipalElection(mScheduleType, year),
                                                c.ReferendumDate());
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error calculating the report dates."), kProc + QStringLiteral("SetReportDates"));
        return;
    }
    if (!computed) {
        modGlobal::ShowMessage(QStringLiteral("Error calculating report dated."), kProc + QStringLiteral("SetReportDates"));
        return;
    }
    if (IsBrandNewReport()) {
        ui->txtStartDate->setText(start);
        ui->txtEndDate->setText(end);
        ui->txtDueDate->setText(due);
        return;
    }
    // An existing report or an amendment keeps the dates it has; a difference is pointed out.
    struct Box {
        QLineEdit* box;
        const QString& computed;
        const char* name;
        bool exempt;
    };
    const Box boxes[] = {
        {ui->txtStartDate, start, "start", isAny(subTypeCode, "NPC", "CIX")},
        {ui->txtEndDate, end, "end", isAny(subTypeCode, "JQY", "ORG", "CIX", "NPC", "VEQ", "MVEQ")},
        {ui->txtDueDate, due, "due", isAny(subTypeCode, "JQY", "CIX", "NPC", "VEQ", "MVEQ")},
    };
    for (const Box& b : boxes) {
        const QString entered = b.box->text();
        if (entered.isEmpty()) {
            b.box->setText(b.computed);
            continue;
        }
        if (b.computed.isEmpty() || b.exempt)
            continue;
        const auto e = tw::datetext::parse(entered);
        const auto c = tw::datetext::parse(b.computed);
        if (e && c && e->date() == c->date())
            continue;
        // Once per window for a date as entered against the date as calculated: leaving the year
        // box again, or choosing the same type again, says nothing new.
        const QString warning = QLatin1String(b.name) + u'|' + (e ? e->date().toString(Qt::ISODate) : entered) + u'|'
                                + (c ? c->date().toString(Qt::ISODate) : b.computed);
        if (mDateWarningsGiven.contains(warning))
            continue;
        mDateWarningsGiven.insert(warning);
        modGlobal::ShowMessage(QStringLiteral("There is a discrepancy in the %1 date.").arg(QLatin1String(b.name))
                                   + QStringLiteral("\r\nThe calculated value of '") + b.computed
                                   + QStringLiteral("' is different from the \r\ndate entered of '") + entered
                                   + QStringLiteral("'."),
                               QStringLiteral("Report Information Date Calculation"));
    }
}

// ======================================================================== saving and closing

bool frmReportInfo::ValidateReportData(bool quiet)
{
    QString messages;
    const QString year = ui->txtYear->text();
    if (year.isEmpty())
        messages = QStringLiteral("A valid Report year must be entered.");
    auto add = [&](bool failed, QAnyStringView message) {
        if (failed)
            messages += QStringLiteral("\r\n") + message.toString();
    };
    auto chosen = [](const QComboBox* c) { return c->currentIndex() >= 0; };
    add(year.size() != 4, "A valid 4-digit year must be entered.");
    add(ui->txtStartDate->text().isEmpty(), "A valid Report start date be entered.");
    add(ui->txtEndDate->text().isEmpty(), "A valid Report end date be entered.");
    // A period that ends before it starts could be neither built nor filed.
    add(ReportHeader::PeriodReversed(ui->txtStartDate->text(), ui->txtEndDate->text()), ReportHeader::PeriodReversedText());
    add(ui->txtDueDate->text().isEmpty() && !isQualifying(mSubTypeCode), "A valid Report due date be entered.");
    add(!ui->cboPreviousReport->isHidden() && !chosen(ui->cboPreviousReport),
        "A valid previous report must be selected (or 'No Previous Report' selected).");
    add(!chosen(ui->cboReportType), "A valid report must be selected.");
    add(!chosen(ui->cboFilingSchedule), "A valid filing schedule must be selected.");
    add(!ui->cboCounty->isHidden() && !chosen(ui->cboCounty), "A valid county must be selected.");
    add(!ui->cboMunicipality->isHidden() && !chosen(ui->cboMunicipality), "A valid municipality must be selected.");
    add(!ui->txtSpecialReportName->isHidden() && ui->txtSpecialReportName->text().isEmpty(),
        "A valid special report name must be entered.");
    add(valueOf(year) >= 2007 && mScheduleCode != u"F" && ui->txtFundraiserCount->text().isEmpty()
            && !ui->fraFundraiserActivity->isHidden(),
        "A valid number of fundraising events must be entered.");
    if (messages.isEmpty())
        return true;
    if (!quiet)
        tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Report Information Validation"),
                                QStringLiteral("The General Report information tab is missing some required fields.\r\n")
                                    + messages);
    return false;
}

bool frmReportInfo::FillReportData()
{
    clsReportData& r = *mReportData;
    r.setCommitteeID(QString::number(mCommitteeID));
    r.setCountyCode(ChosenCode(ui->cboCounty, mCountyCodes.get()));
    r.setCountyDesc(ChosenDesc(ui->cboCounty, mCountyCodes.get()));
    r.setScheduleCode(ChosenCode(ui->cboFilingSchedule, mScheduleCodes.get()));
    r.setScheduleDesc(ChosenDesc(ui->cboFilingSchedule, mScheduleCodes.get()));
    r.setMunicipalityCode(ChosenCode(ui->cboMunicipality, mMunicipalityCodes.get()));
    r.setMunicipalityDesc(ChosenDesc(ui->cboMunicipality, mMunicipalityCodes.get()));
    if (ui->cboReportType->currentIndex() < 0 || !mReportTypeCodes) {
        for (auto set : {&clsReportData::setTypeCode, &clsReportData::setTypeDesc, &clsReportData::setSubTypeCode,
                         &clsReportData::setSubTypeDesc, &clsReportData::setSubTypeExtraName})
            (r.*set)(QString());
    } else {
        const long i = ChosenIndex(ui->cboReportType);
        const QString group = mReportTypeAttributes->Desc(i);
        r.setTypeCode(group);
        r.setTypeDesc(is(group, "DIS")   ? QStringLiteral("Disclosure Report")
                      : is(group, "INF") ? QStringLiteral("Informational Report")
                                         : QString());
        r.setSubTypeCode(mReportTypeCodes->Code(i));
        r.setSubTypeDesc(mReportTypeCodes->Desc(i));
        r.setSubTypeExtraName(ui->txtSpecialReportName->text());
    }
    const QString sequence = ui->txtAmendmentSequence->text();
    r.setAmendmentSequence(sequence.isEmpty() ? QStringLiteral("0") : QString::number(wholeNumber(sequence)));
    r.setStartDate(ui->txtStartDate->text());
    r.setEndDate(ui->txtEndDate->text());
    r.setDueDate(ui->txtDueDate->text());
    const long year = wholeNumber(ui->txtYear->text());
    r.setYear(QString::number(year));
    bool counted = false;
    const long count = ui->txtFundraiserCount->text().trimmed().toLong(&counted);
    r.setFundraiserCount(counted ? QString::number(count) : QString());
    const bool showAll = is(r.ScheduleCode(), "E") || is(r.TypeCode(), "INF");
    r.setShowAllReceipts(showAll || ui->chkShowAllRec->isChecked());
    r.setShowAllExpenditures(showAll || ui->chkShowAllExp->isChecked());
    const bool forms2007 = year >= 2007 && !is(r.SubTypeCode(), "NPC");
    r.setFormVersionCode(forms2007 ? QStringLiteral("2007") : QStringLiteral("2003"));
    r.setFormVersionDesc(forms2007 ? QStringLiteral("2007 Forms") : QStringLiteral("2003 Forms"));
    if (is(mFormType, "INF"))
        r.setPreviousGroupID(QStringLiteral("0"));
    else if (is(mFormType, "DIS"))
        r.setPreviousGroupID(IsEntityCommittee() ? QStringLiteral("0")
                                                 : ChosenExtra(ui->cboPreviousReport, mPreviousReportCodes.get()));
    const bool noPrevious = valueOf(r.PreviousGroupID()) == 0;
    if (!IsViewOnly())
        r.setHasUpdateInfo(true);   // rebuilt before the report is next used
    if (Mode() == WindowMode::Add)
        r.setIsOldReport(false);
    const QString now = tw::datetext::vbText(tw::clock().now());
    r.setUpdateDate(now);
    if (IsBrandNewReport())
        r.setEnterDate(now);   // an amendment keeps the enter date of the report it amends
    return noPrevious;
}

bool frmReportInfo::SaveSummaryRow(long reportID, long& insertedID, QString& problem)
{
    std::vector<Value> values{Value(mCommitteeID), Value(reportID)};
    QStringList columns{QStringLiteral("Committee_id"), QStringLiteral("Report_id")};
    for (const SummaryColumn& c : kSummaryColumns) {
        columns << QString::fromLatin1(c.name);
        values.emplace_back(lineOf(*mReportSummary, mPreviousBalance, c));
    }
    const Value now(tw::clock().now());
    bool insert = mIsNewSummary;
    if (!insert && mSummaryID < 1) {
        // No row was read when the report was opened: one is written now, unless the report has
        // one after all (its amounts were never read, so they must not be overwritten).
        const Value found = modGlobal::Query(QStringLiteral("select count(*) from comm_report_summary where report_id = ?"),
                                             {Value(reportID)})
                                ->field(0)
                                .value();
        if (found.toLong() > 0) {
            problem = QStringLiteral("No summary id was loaded when opening this report, ")
                      + QStringLiteral("therefore the summary changes will not be saved.");
            return false;
        }
        insert = true;
    }
    tw::db::RecordsetPtr rs;
    if (insert) {
        columns << QStringLiteral("Enter_date") << QStringLiteral("Update_date");
        values.push_back(now);
        values.push_back(now);
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!modGlobal::GetData(QStringLiteral("insert into comm_report_summary (%1) values (%2)")
                                    .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                values, rs))
            return false;
        insertedID = long(modGlobal::Query(QStringLiteral("select last_insert_rowid()"))->field(0).toLong());
        return true;
    }
    columns << QStringLiteral("Update_date");
    values.push_back(now);
    values.emplace_back(mSummaryID);
    return modGlobal::GetData(QStringLiteral("update comm_report_summary set %1 = ? where unique_id = ?")
                                  .arg(columns.join(QStringLiteral(" = ?, "))),
                              values, rs);
}

bool frmReportInfo::SaveReportData(bool quiet, bool* incomplete)
{
    if (incomplete)
        *incomplete = false;
    // View only writes nothing (a window without its record is view only too).
    if (IsViewOnly() || !mReportData)
        return false;
    if (!ValidateReportData(false)) {
        tw::ui::messages().show(this, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("Validation failed. Save aborted."));
        // Every field the box named carries its mark, as the fields now ask (a mark set by an
        // earlier schedule, type or year may be out of date).
        MarkRequiredFields();
        if (incomplete)
            *incomplete = true;
        return false;
    }
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    // The header and its summary row are stored together or not at all; a failure leaves the
    // record as it was before OK (a new report pending under its reserved key) and Mode unchanged.
    const clsReportData::Held before = mReportData->Hold();
    std::optional<tw::db::Transaction> tx;
    QString problem;
    long savedID = 0;
    long insertedSummary = 0;
    bool saved = false;
    try {
        const bool noPrevious = FillReportData();
        tx.emplace(modGlobal::gDBConnection1);
        if (StoredReportSubmitted()) {
            // Submitted since this window opened it: the report stays as it was filed, and only
            // an amendment changes it now.
            problem = QStringLiteral("This report has been submitted since it was opened here. A submitted report "
                                     "cannot be changed, only amended, so nothing was saved.");
        } else if (const QString why = mReportData->SaveData(false); !why.isEmpty()) {
            problem = QStringLiteral("Error saving report: ") + why;
        } else {
            savedID = mReportData->UniqueID();
            const bool summary = is(mFormType, "DIS") && mReportSummary && noPrevious;
            if (!summary || SaveSummaryRow(savedID, insertedSummary, problem)) {
                if (wholeNumber(mReportData->AmendmentSequence()) > 0)
                    MarkChainedReports(mCommitteeID, savedID);
                tx->commit();
                saved = true;
            }
        }
        if (!saved)
            tx.reset();
    } catch (...) {
        tx.reset();   // rolled back before the box
        busy.reset();
        modGlobal::ShowError(QStringLiteral("Unable to save Report information."), kProc + QStringLiteral("SaveReportData"));
        restoreHeader(*mReportData, before);
        return false;
    }
    busy.reset();
    if (!saved) {
        restoreHeader(*mReportData, before);
        if (!problem.isEmpty())
            modGlobal::ShowMessage(problem, kSaveCategory);
        return false;
    }
    mReportID = savedID;
    if (insertedSummary > 0) {
        mSummaryID = insertedSummary;
        mIsNewSummary = false;
    }
    setMode(WindowMode::Edit);
    mIsAmendment = false;
    if (!quiet)
        tw::ui::messages().show(this, Icon::None, Buttons::Ok, appTitle(), QStringLiteral("Save successful!"));
    return true;
}

bool frmReportInfo::StoredReportSubmitted() const
{
    // A new report or an amendment has no stored row yet.
    if (mIsNewReport || mIsAmendment)
        return false;
    const tw::db::RecordsetPtr rs =
        modGlobal::Query(QStringLiteral("select submit_date from comm_report_new where unique_id = ?"), {Value(mReportID)});
    return !rs->eof() && !rs->field(0).isNull();
}

void frmReportInfo::cmdOk_Click()
{
    bool incomplete = false;
    if (SaveReportData(true, &incomplete)) {
        mIsDone = true;
        CompleteAndUnload();
        return;
    }
    // Missing fields are the treasurer's to fill in: nothing failed, and closing would throw away
    // what was typed, the balances entered under the report's key among it.
    if (incomplete)
        return;
    // No is the default: Return after a refusal keeps the window and what was typed.
    if (tw::ui::messages().show(this, Icon::None, Buttons::YesNo, appTitle(),
                                QStringLiteral("An error occurred while saving.\r\nDo you wish to close the window anyway?"), 2)
        == Answer::Yes)
        CancelAndUnload();
}

void frmReportInfo::emitFormComplete() { emit FormComplete(mReportID); }

void frmReportInfo::onUnload()
{
    // A header never stored takes the rows written under its key with it.
    if (!mIsDone && (mIsNewReport || mIsAmendment)) {
        DeleteAccountInformation();
        DeleteExemptSaleInformation();
    }
    ReleaseLookupLists();
    mReportData.reset();
    mReportSummary.reset();
}

void frmReportInfo::DeleteAccountInformation()
{
    try {
        if (!mReportData || mReportData->UniqueID() < 1)
            return;   // no key: nothing was written under one
        tw::db::RecordsetPtr rs;
        (void)modGlobal::GetData(QStringLiteral("delete from comm_report_account where report_id = ?"),
                                 {Value(mReportData->UniqueID())}, rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to delete new account information."),
                             kProc + QStringLiteral("DeleteAccountInformation"));
    }
}

void frmReportInfo::DeleteExemptSaleInformation()
{
    try {
        if (!mReportData || mReportData->UniqueID() < 1)
            return;
        // The sale items copied for the report stay: under a key never given again they are inert.
        tw::db::RecordsetPtr rs;
        (void)modGlobal::GetData(QStringLiteral("delete from comm_report_exempt_sale where report_id = ?"),
                                 {Value(mReportData->UniqueID())}, rs);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to delete new exempt sale information."),
                             kProc + QStringLiteral("DeleteExemptSaleInformation"));
    }
}

void frmReportInfo::ReleaseLookupLists()
{
    for (auto* l : {&mCountyCodes, &mScheduleCodes, &mMunicipalityCodes, &mMunicipalityCounties, &mPreviousReportCodes,
                    &mReportTypeCodes, &mReportTypeAttributes})
        l->reset();
}

// ======================================================================== account and exempt-sale tabs

long frmReportInfo::ChildKey() const
{
    // Rows written for a header not stored yet carry its reserved key.
    if (mIsNewReport || mIsAmendment)
        return mReportData ? long(mReportData->UniqueID()) : 0;
    return mReportID;
}

// The two lists' columns, in twentieths of the list's width (the key columns hidden).
namespace {
constexpr int kAccountWidths[] = {0, 7, 2, 5, 5};
constexpr int kExemptSaleWidths[] = {0, 9, 5, 5};
}

void frmReportInfo::SetListColumns()
{
    modLvwAPI::SetColumns(ui->lvwAccount, {{QStringLiteral("ID"), QStringLiteral("ID"), 0},
                                           {QStringLiteral("Name"), QStringLiteral("Name")},
                                           {QStringLiteral("Code"), QStringLiteral("Code"), -1, ListColumn::Text, Qt::AlignHCenter},
                                           {QStringLiteral("BBal"), QStringLiteral("Begin Balance"), -1, ListColumn::Number,
                                            Qt::AlignRight},
                                           {QStringLiteral("EBal"), QStringLiteral("End Balance"), -1, ListColumn::Number,
                                            Qt::AlignRight}});
    modLvwAPI::SetColumns(ui->lvwExemptSale,
                          {{QStringLiteral("ID"), QStringLiteral("ID"), 0},
                           {QStringLiteral("Description"), QStringLiteral("Description")},
                           {QStringLiteral("Items"), QStringLiteral("Total Items"), -1, ListColumn::Number, Qt::AlignHCenter},
                           {QStringLiteral("Raised"), QStringLiteral("Total Raised"), -1, ListColumn::Number, Qt::AlignRight}});
}

void frmReportInfo::SizeListColumns()
{
    // W is the width of the list in front: the two lists share the tab strip's width.
    QTreeWidget* front = ui->lvwExemptSale->isVisible() ? ui->lvwExemptSale : ui->lvwAccount;
    const int w = front->viewport()->width();
    if (!front->isVisible() || w <= 0)
        return;
    auto size = [w](QTreeWidget* list, const auto& widths) {
        for (int c = 1; c < int(std::size(widths)); ++c)
            list->setColumnWidth(c, widths[c] * w / 20);
    };
    size(ui->lvwAccount, kAccountWidths);
    size(ui->lvwExemptSale, kExemptSaleWidths);
    mColumnsSized = true;
}

void frmReportInfo::onActivate()
{
    // The lists take their widths once the window is on screen.
    if (!mColumnsSized)
        SizeListColumns();
}

// The committee's accounts open during the report's period, with this report's balances.
bool frmReportInfo::GetAndDisplayAccountInfo()
{
    if (IsEntityCommittee())
        return false;
    QTreeWidget* list = ui->lvwAccount;
    list->clear();
    try {
        const auto start = tw::datetext::parse(ui->txtStartDate->text());
        const auto end = tw::datetext::parse(ui->txtEndDate->text());
        if (!start || !end)
            return false;
        // A stored report follows its saved period, not dates typed since.
        QString sql;
        std::vector<Value> params;
        if (mIsNewReport || mIsAmendment) {
            sql = ReportAccountQuery::OfCommittee(
                QStringLiteral("(a.open_date is null or a.open_date <= ?) and (a.close_date is null or a.close_date >= ?)"));
            params = {Value(ChildKey()), Value(mCommitteeID), Value(mCommitteeID), Value(tw::datetext::make(end->date())),
                      Value(tw::datetext::make(start->date()))};
        } else {
            sql = ReportAccountQuery::OfStoredReport(QString());
            params = {Value(mReportID)};
        }
        // A list that cannot be read says so in the box below, never as a period without any.
        const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
        QList<QTreeWidgetItem*> rows;
        for (; !rs->eof(); rs->moveNext())
            rows << modLvwAPI::MakeRow(list, {rs->text(QStringLiteral("unique_account_id")), rs->text(QStringLiteral("org_name")),
                                              rs->text(QStringLiteral("account_code")),
                                              moneyText(rs->value(QStringLiteral("begin_balance"))),
                                              moneyText(rs->value(QStringLiteral("end_balance")))});
        list->addTopLevelItems(rows);
        modLvwAPI::SetListItemState(list, -1);
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display account information."),
                             kProc + QStringLiteral("GetAndDisplayAccountInfo"));
        return false;
    }
}

// The committee's approved exempt-sale plans that fall in the report's period, with what this
// report records of each.
bool frmReportInfo::GetAndDisplayExemptSaleInfo()
{
    if (IsEntityCommittee())
        return false;
    QTreeWidget* list = ui->lvwExemptSale;
    list->clear();
    long plans = 0, complete = 0;
    try {
        const auto start = tw::datetext::parse(ui->txtStartDate->text());
        const auto end = tw::datetext::parse(ui->txtEndDate->text());
        if (!start || !end)
            return false;
        // A plan qualifies when it overlaps the period: the start S falls in the plan or the plan
        // begins after it, and the end E falls in the plan or the plan ends before it.
        const QString qualifies = QStringLiteral(
            "p.approved <> 0 "
            "and ((%1 between p.start_date and p.end_date) or p.start_date > %1) "
            "and ((%2 between p.start_date and p.end_date) or p.end_date < %2)");
        QString sql;
        std::vector<Value> params;
        if (mIsNewReport || mIsAmendment) {
            const Value s(tw::datetext::make(start->date())), e(tw::datetext::make(end->date()));
            sql = QStringLiteral(
                      "select p.unique_id, p.plan_desc, "
                      "(select sum(i.quantity_sold) from report_exempt_sale_item i where i.report_id = ? "
                      "and i.original_exempt_sale_id = p.unique_id and i.committee_id = ?) as total_items, "
                      "ce.total_raised "
                      "from exempt_sales p "
                      "left join comm_report_exempt_sale ce on ce.report_id = ? and ce.exempt_sale_id = p.unique_id "
                      "and ce.committee_id = ? "
                      "where p.committee_id = ? and ")
                  + qualifies.arg(QStringLiteral("?"), QStringLiteral("?"));
            const Value key(ChildKey()), committee(mCommitteeID);
            params = {key, committee, key, committee, committee, s, s, e, e};
        } else {
            sql = QStringLiteral(
                      "select p.unique_id, p.plan_desc, ce.total_items, ce.total_raised "
                      "from comm_report_new r "
                      "join exempt_sales p on p.committee_id = r.committee_id "
                      "left join comm_report_exempt_sale ce on ce.report_id = r.unique_id "
                      "and ce.exempt_sale_id = p.unique_id and ce.committee_id = r.committee_id "
                      "where r.unique_id = ? and ")
                  + qualifies.arg(QStringLiteral("r.start_date"), QStringLiteral("r.end_date"));
            params = {Value(mReportID)};
        }
        // A list that cannot be read says so in the box below, never as a period without any.
        const tw::db::RecordsetPtr rs = modGlobal::Query(sql, params);
        QList<QTreeWidgetItem*> rows;
        for (; !rs->eof(); rs->moveNext()) {
            const Value items = rs->value(QStringLiteral("total_items"));
            const Value raised = rs->value(QStringLiteral("total_raised"));
            ++plans;
            if (!items.isNull() && !raised.isNull())
                ++complete;
            rows << modLvwAPI::MakeRow(list, {rs->text(QStringLiteral("unique_id")), rs->text(QStringLiteral("plan_desc")),
                                              items.text(), moneyText(raised)});
        }
        list->addTopLevelItems(rows);
        modLvwAPI::SetListItemState(list, -1);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display exempt sale information."),
                             kProc + QStringLiteral("GetAndDisplayExemptSaleInfo"));
        return false;
    }
    if (plans > complete && !mWarnedMissingExemptSale) {
        mWarnedMissingExemptSale = true;
        tw::ui::messages().show(this, Icon::None, Buttons::Ok, QStringLiteral("Missing Exempt Sale Info"),
                                QStringLiteral("Please enter the number of items sold and total amount sold \r\n"
                                               "for the exempt sale(s) listed on the Exempt Sale List tab next \r\n"
                                               "to the Account Summary List tab.\r\n\r\n"
                                               "Select the exempt sale to edit and click Manage Sale Items to \r\n"
                                               "enter the information."));
    }
    return true;
}

void frmReportInfo::RefreshTabLists()
{
    ++mTabListRefreshes;
    GetAndDisplayAccountInfo();
    GetAndDisplayExemptSaleInfo();
}

void frmReportInfo::OpenAccountWindow(WindowMode mode)
{
    try {
        frmReportAccountInfo f(this);
        connect(&f, &frmReportAccountInfo::FormComplete, this, [this] { mfrmReportAccountInfo_FormComplete(); });
        const QTreeWidgetItem* chosen = modLvwAPI::SelectedItem(ui->lvwAccount);
        if (!chosen) {
            modErrorMgmt::ShowInfo(QStringLiteral("Verify Selected Account"),
                                   QStringLiteral("An account needs to be selected to open the screen."));
        } else {
            f.setMode(mode);
            f.setAccountID(chosen->text(0).toLong());
            f.setReportID(ChildKey());
            f.setIsNewReport(mIsNewReport || mIsAmendment);
            f.ShowModal();
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open account window for ")
                                 + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" account."),
                             kProc + QStringLiteral("OpenAccountWindow"));
    }
}

void frmReportInfo::mfrmReportAccountInfo_FormComplete() { GetAndDisplayAccountInfo(); }

void frmReportInfo::OpenExemptSaleWindow(WindowMode mode)
{
    try {
        const QTreeWidgetItem* chosen = modLvwAPI::SelectedItem(ui->lvwExemptSale);
        if (!chosen) {
            modErrorMgmt::ShowInfo(QStringLiteral("Verify Selected Exempt Sale"),
                                   QStringLiteral("An exempt sale needs to be selected to open the screen."));
            return;
        }
        const long plan = chosen->text(0).toLong();
        // The item list works on the report's copies of the plan's items; view only copies nothing.
        // Items that could not be copied are not offered as a plan without items.
        if (mode != WindowMode::ViewOnly && !PopulateReportExemptSaleItemTable(plan))
            return;
        if (plan >= 0) {
            tw::windows().open(kItemList,
                               {{QStringLiteral("Mode"), int(mode)},
                                {QStringLiteral("ItemType"), qlonglong(ItemType::ExemptSaleResult)},
                                {QStringLiteral("CommitteeID"), qlonglong(CurrentCommittee::ID())},
                                {QStringLiteral("LinkID"), qlonglong(plan)},
                                {QStringLiteral("OtherID"), qlonglong(ChildKey())},
                                {QStringLiteral("IsNewReport"), mIsAmendment || mIsNewReport},
                                {QStringLiteral("IsSelectable"), true}},
                               this);
            GetAndDisplayExemptSaleInfo();
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open exempt sale window for ")
                                 + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" exempt sale."),
                             kProc + QStringLiteral("OpenExemptSaleWindow"));
    }
}

bool frmReportInfo::PopulateReportExemptSaleItemTable(long plan)
{
    try {
        if (!mReportData)
            return true;
        // Items already copied keep the results entered for them; items added to the plan since are
        // copied now. NOT EXISTS, not NOT IN: one Null key among the copies would hide every item.
        tw::db::Transaction tx(modGlobal::gDBConnection1);
        const long committee = CurrentCommittee::ID();
        const long report = long(mReportData->UniqueID());
        modGlobal::Query(QStringLiteral("insert into report_exempt_sale_item (committee_id, Report_id, original_id, "
                                        "original_exempt_sale_id, item_desc, fair_market_value, party_price, Quantity, "
                                        "quantity_sold, anticipated_income, actual_income) "
                                        "select ?, ?, i.unique_id, i.exempt_sale_id, i.item_desc, i.fair_market_value, "
                                        "i.party_price, i.quantity, null, i.anticipated_income, null "
                                        "from exempt_sales_items i where i.exempt_sale_id = ? and not exists "
                                        "(select 1 from report_exempt_sale_item c where c.committee_id = ? "
                                        "and c.report_id = ? and c.original_id = i.unique_id) order by i.unique_id"),
                         {Value(committee), Value(report), Value(plan), Value(committee), Value(report)});
        tx.commit();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to update exempt sale item information."),
                             kProc + QStringLiteral("PopulateReportExemptSaleItemTable"));
        return false;
    }
}

bool frmReportInfo::SummaryWindowsAvailable()
{
    return tw::windows().has(kSummary07) && tw::windows().has(kSummaryOld);
}

void frmReportInfo::cmdSummarySetup_Click()
{
    const QString year = ui->txtYear->text();
    if (year.isEmpty() || valueOf(year) >= 2007)
        OpenSummarySetup07();
    else
        OpenSummarySetup();
}

// The summary amounts windows of the older and of the 2007 forms work on mReportSummary itself;
// the previous balance comes back from the window.
void frmReportInfo::OpenSummarySetup() { OpenSummaryWindow(kSummaryOld, "OpenSummarySetup"); }
void frmReportInfo::OpenSummarySetup07() { OpenSummaryWindow(kSummary07, "OpenSummarySetup07"); }

void frmReportInfo::OpenSummaryWindow(const QString& name, const char* procedure)
{
    std::unique_ptr<QObject> created;
    try {
        created = tw::windows().create(name, {{QStringLiteral("Mode"), int(Mode())}}, this);
        auto* window = qobject_cast<SummaryAmountsWindow*>(created.get());
        if (!window)
            tw::raiseObjectNotSet(name);
        window->setPreviousEndBalance(mPreviousBalance);
        const clsCommitteeInfo& committee = modGlobal::CommitteeInfo();
        if (is(committee.TypeCode(), "PAC") && is(committee.PACTypeCode(), "PE"))
            window->setAllowAdminSupport(true);
        if (mReportSummary) {
            window->SetReportSummary(mReportSummary.get());
            window->ShowModal();
            mPreviousBalance = window->PreviousEndBalance();
        }
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open summary setup window."), kProc + QString::fromLatin1(procedure));
    }
    created.reset();
}
