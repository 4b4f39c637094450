#include "frmSubmit.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DateText.h"
#include "LookupQuery.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "Recordset.h"
#include "ReportAccountQuery.h"
#include "ReportFacade.h"
#include "ReportForms.h"
#include "ReportRebuild.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "clsCodeArray.h"
#include "clsCommitteeInfo.h"
#include "clsReport_IFace.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "modMisc.h"
#include "ui_frmSubmit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

using tw::Value;
using tw::ui::Answer;
using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

const QString kProc = QStringLiteral("frmSubmit.");
const QString kSubmitTitle = QStringLiteral("Submit Report");
const QString kPrintProblem = QStringLiteral("A problem occurred printing the report.");

// The window as designed: 401 px high with the account frame. Without it the window is as high
// as its fields and buttons.
constexpr int kWidth = 480;
constexpr int kHeightWithAccounts = 6015 / 15;

// The account list's columns, in twentieths of the list's width (the ID hidden).
constexpr int kAccountWidths[] = {0, 7, 2, 5, 5};

// Committee types that keep no bank accounts of their own on the report.
bool IsEntityCommittee(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    return t == u"527" || t == u"IXE";
}

// Money as the lists show it: the minus sign after the dollar sign; nothing for Null.
QString moneyText(const Value& v)
{
    return v.isNull() ? QString() : modControlFuns::FormatMoney(v.toCurrency().toString());
}

// The orientation the submission prints in: on its side for the qualifying, candidate and
// entity reports, upright otherwise.
int PrintOrientation(const QString& subType, const QString& commType)
{
    const QString s = subType.trimmed().toUpper();
    const bool landscape = s == u"JQY" || s == u"VEQ" || s == u"MVEQ" || s == u"CIX" || IsEntityCommittee(commType);
    return landscape ? 2 : 1;
}

}

std::unique_ptr<ReportFacade> frmSubmit::NewFacade()
{
    if (std::unique_ptr<ReportFacade> installed = ReportFacade::Create())
        return installed;
    return std::make_unique<clsReport_IFace>();
}

struct frmSubmit::Private {
    explicit Private(frmSubmit* owner) : q(owner) {}
    frmSubmit* q;
    Ui::frmSubmit ui;

    long mReportID = 0;
    QString mFilingMethodCode;
    clsCodeArray mFilingMethods;
    bool mExportCancelled = false;
    QString mExportFileName;
    bool columnsSized = false;

    bool GetAndPopulateReportList();
    bool PopulateComboFilingMethod();
    void MarkRequiredFields();
    void SetupAccountColumns();
    void SizeAccountColumns();
    void SetupScreenByCommitteeType();
    void GetAndDisplayAccountInfo();
    void OpenAccountWindow(WindowMode mode);
    bool CheckEarlySubmission(std::optional<ReportHeader>* read = nullptr);
    void OpenExportWindow();
    bool SubmitReport(std::optional<ReportHeader> header);
    bool PrintReport(const ReportHeader& header, bool saveToFile, bool printAll, std::optional<tw::ui::WaitCursor>& busy);
    bool SubmissionDateGiven(std::optional<tw::ui::WaitCursor>& busy);
    void ShowEmailInstructions();

    void cboReport_Click();
    void cboMethod_Click();
    void cmdSubmit_Click();

    void showSubmitBox(const QString& text, std::optional<tw::ui::WaitCursor>& busy)
    {
        busy.reset();
        tw::ui::messages().show(q, Icon::Information, Buttons::Ok, kSubmitTitle, text);
    }
};

frmSubmit::frmSubmit(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmSubmit& ui = d->ui;
    ui.setupUi(this);
    // Enter and Esc do nothing here: OK files a report.
    SetDefaultAndCancel(nullptr, nullptr);
    AttachField(ui.txtSubmitDate, FieldFilter::Kind::Date);
    modLvwAPI::PrepareListView(ui.lvwAccount);
    modLvwAPI::ArrowKeysStartAtFirstRow(ui.lvwAccount);
    // The accounts stay in the order read.
    ui.lvwAccount->header()->setSectionsClickable(false);
    ui.lvwAccount->header()->setStretchLastSection(false);

    connect(ui.cboReport, &QComboBox::currentIndexChanged, this, [this] { d->cboReport_Click(); });
    connect(ui.cboMethod, &QComboBox::currentIndexChanged, this, [this] { d->cboMethod_Click(); });
    connect(ui.cmdAccount, &QPushButton::clicked, this, [this] { d->OpenAccountWindow(WindowMode::Edit); });
    connect(ui.cmdSubmit, &QPushButton::clicked, this, [this] { d->cmdSubmit_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

frmSubmit::~frmSubmit() = default;

void frmSubmit::onLoad()
{
    d->PopulateComboFilingMethod();
    d->GetAndPopulateReportList();
    d->MarkRequiredFields();
    d->SetupAccountColumns();
    d->SetupScreenByCommitteeType();
}

void frmSubmit::onActivate()
{
    // The columns take their widths once the list has its own.
    if (!d->columnsSized)
        d->SizeAccountColumns();
}

// ---- the lists ---------------------------------------------------------------------------------

bool frmSubmit::Private::GetAndPopulateReportList()
{
    QComboBox* combo = ui.cboReport;
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
    try {
        // A list that cannot be read says so: empty, it would read as "nothing left to submit".
        const tw::db::RecordsetPtr rs =
            modGlobal::Query(QStringLiteral("select * from comm_report_new where committee_id = ? "
                                            "and submit_date is null order by start_date desc"),
                             {Value(modGlobal::CommitteeInfo().ID())}, modGlobal::QueryFlag::SecondConnection);
        using modControlFuns::FormatDateText;
        // Entries are added quietly: no report is chosen until the treasurer chooses one.
        const QSignalBlocker quiet(combo);
        for (; !rs->eof(); rs->moveNext()) {
            QString text = rs->text(QStringLiteral("report_year")) + u' ' + rs->text(QStringLiteral("Sub_type_desc"));
            const Value amendment = rs->value(QStringLiteral("amendment_sequence"));
            if (!amendment.isNull() && amendment.toLong() > 0)
                text += QStringLiteral(" Amend #") + QString::number(amendment.toLong());
            text += QStringLiteral(" [") + FormatDateText(rs->text(QStringLiteral("start_date"))) + QStringLiteral(" - ")
                    + FormatDateText(rs->text(QStringLiteral("end_date"))) + u']';
            combo->addItem(text, qlonglong(rs->value(QStringLiteral("unique_id")).toLong()));
        }
        combo->setCurrentIndex(-1);
        return true;
    } catch (...) {
        combo->setCurrentIndex(-1);
        modGlobal::ShowError(QStringLiteral("Error retrieving report list."), QStringLiteral("GetAndPopulateReportList"));
        return false;
    }
}

bool frmSubmit::Private::PopulateComboFilingMethod()
{
    try {
        LookupQuery lookups;
        lookups.Add(1, QStringLiteral("lk_filing_method"), ui.cboMethod, &mFilingMethods);
        lookups.Populate(modControlFuns::Today());
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving lookup data."), QString());
        return false;
    }
}

void frmSubmit::Private::MarkRequiredFields()
{
    for (QWidget* box : {static_cast<QWidget*>(ui.cboReport), static_cast<QWidget*>(ui.cboMethod),
                         static_cast<QWidget*>(ui.txtSubmitDate)})
        q->MarkRequiredField(box);
}

void frmSubmit::Private::SetupAccountColumns()
{
    modLvwAPI::SetColumns(ui.lvwAccount,
                          {{QStringLiteral("ID"), QStringLiteral("ID"), 0},
                           {QStringLiteral("Name"), QStringLiteral("Name")},
                           {QStringLiteral("Code"), QStringLiteral("Code"), -1, ListColumn::Text, Qt::AlignHCenter},
                           {QStringLiteral("BBal"), QStringLiteral("Begin Balance"), -1, ListColumn::Number, Qt::AlignRight},
                           {QStringLiteral("EBal"), QStringLiteral("End Balance"), -1, ListColumn::Number, Qt::AlignRight}});
}

void frmSubmit::Private::SizeAccountColumns()
{
    QTreeWidget* list = ui.lvwAccount;
    const int w = list->viewport()->width();
    if (ui.grpAccount->isHidden() || !list->isVisible() || w <= 0)
        return;
    for (int c = 1; c < int(std::size(kAccountWidths)); ++c)
        list->setColumnWidth(c, kAccountWidths[c] * w / 20);
    columnsSized = true;
}

void frmSubmit::Private::SetupScreenByCommitteeType()
{
    try {
        // Without a current committee (error 91) the window keeps the layout with accounts, as
        // designed; any other failure is said.
        const bool entity = IsEntityCommittee(modGlobal::CommitteeInfo().CommTypeCode());
        ui.grpAccount->setHidden(entity);
        // The designed size is the smallest, so that the window never opens narrower or, with its
        // accounts, lower than designed.
        q->setMinimumSize(kWidth, entity ? 0 : kHeightWithAccounts);
        q->layout()->activate();
        q->resize(q->minimumSizeHint().expandedTo(q->minimumSize()));
    } catch (...) {
        if (tw::currentError().number != tw::err::ObjectNotSet)
            modGlobal::ShowError(QStringLiteral("Error setting up the submission screen."),
                                 QStringLiteral("frmSubmit.SetupScreenByCommitteeType"));
    }
}

void frmSubmit::Private::GetAndDisplayAccountInfo()
{
    if (ui.grpAccount->isHidden())
        return;
    QTreeWidget* list = ui.lvwAccount;
    list->clear();
    try {
        // The committee's accounts open during the report's period; a committee without accounts
        // lists nothing.
        // Balances that cannot be read say so, never an account list of none.
        const tw::db::RecordsetPtr rs = modGlobal::Query(ReportAccountQuery::OfStoredReport(QString()), {Value(mReportID)});
        QList<QTreeWidgetItem*> rows;
        for (; !rs->eof(); rs->moveNext())
            rows << modLvwAPI::MakeRow(list, {rs->text(QStringLiteral("unique_account_id")), rs->text(QStringLiteral("org_name")),
                                              rs->text(QStringLiteral("account_code")),
                                              moneyText(rs->value(QStringLiteral("begin_balance"))),
                                              moneyText(rs->value(QStringLiteral("end_balance")))});
        list->addTopLevelItems(rows);
        modLvwAPI::SetListItemState(list, -1);
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Unable to display account information."), kProc + QStringLiteral("GetAndDisplayAccountInfo"));
    }
}

void frmSubmit::Private::OpenAccountWindow(WindowMode mode)
{
    try {
        const QTreeWidgetItem* chosen = modLvwAPI::SelectedItem(ui.lvwAccount);
        if (!chosen)
            return;
        bool number = false;
        const qlonglong accountID = chosen->text(0).trimmed().toLongLong(&number);
        if (!number || accountID < 0)
            return;
        tw::windows().open(QStringLiteral("frmReportAccountInfo"),
                           {{QStringLiteral("Mode"), int(mode)},
                            {QStringLiteral("AccountID"), accountID},
                            {QStringLiteral("ReportID"), qlonglong(mReportID)}},
                           q, {{QStringLiteral("FormComplete"), [this](const QVariantList&) { GetAndDisplayAccountInfo(); }}});
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Cannot open account window for ")
                                 + (mode == WindowMode::Add ? QStringLiteral("new") : QStringLiteral("existing"))
                                 + QStringLiteral(" account."),
                             kProc + QStringLiteral("OpenAccountWindow"));
    }
}

// ---- choices -----------------------------------------------------------------------------------

void frmSubmit::Private::cboReport_Click()
{
    const int i = ui.cboReport->currentIndex();
    if (i < 0)
        return;
    mReportID = long(ui.cboReport->itemData(i).toLongLong());
    GetAndDisplayAccountInfo();
    // The early-submission warning comes at OK alone, where its answer counts: one warning for
    // one submission.
}

void frmSubmit::Private::cboMethod_Click()
{
    const int i = ui.cboMethod->currentIndex();
    if (i < 0)
        return;
    mFilingMethodCode = mFilingMethods.Code(long(ui.cboMethod->itemData(i).toLongLong()));
}

void frmSubmit::Private::cmdSubmit_Click()
{
    // The report as the whole submission takes it, read once: its period's end, the rebuild and
    // the printed forms.
    std::optional<ReportHeader> header;
    if (!CheckEarlySubmission(&header))
        return;
    if (SubmitReport(std::move(header)))
        q->Unload();
}

bool frmSubmit::Private::CheckEarlySubmission(std::optional<ReportHeader>* read)
{
    if (mReportID < 1)
        return true;
    try {
        // A period whose end cannot be read cannot be known to be over: OK stops on it.
        const std::optional<ReportHeader> report = ReportHeader::Read(modGlobal::CommitteeInfo().ID(), mReportID);
        if (read)
            *read = report;
        using modControlFuns::DateOfText;
        const std::optional<QDate> end = report ? DateOfText(report->endDate) : std::nullopt;
        if (!end)
            tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("Tarnwick"),
                           !report ? QStringLiteral("The report is no longer in the books.")
                                   : QStringLiteral("The report has no end date that can be read."));
        const std::optional<QDate> today = DateOfText(modControlFuns::Today());
        const std::optional<QDate> typed = DateOfText(ui.txtSubmitDate->text());
        const bool early = (today && *today < *end) || (typed && *typed < *end);
        if (!early)
            return true;
        const Answer a = tw::ui::messages().show(
            q, Icon::Exclamation, Buttons::OkCancel, QStringLiteral("WARNING: Early Submission"),
            QStringLiteral("This report is being submitted before the end of the reporting period.\r\n"
                           "If you continue, an amendment for this report will be required during\r\n"
                           "the correct filing period, even if there is no activity."));
        return a != Answer::Cancel;
    } catch (...) {
        // OK says why it stops.
        modGlobal::ShowError(QStringLiteral("Unable to read the end of the report's period."),
                             kProc + QStringLiteral("CheckEarlySubmission"));
        return false;
    }
}

void frmSubmit::Private::OpenExportWindow()
{
    tw::windows().open(QStringLiteral("frmReportExport"),
                       {{QStringLiteral("CommitteeID"), qlonglong(modGlobal::CommitteeInfo().ID())},
                        {QStringLiteral("ReportID"), qlonglong(mReportID)}},
                       q,
                       {{QStringLiteral("FormComplete"), [this](const QVariantList& a) {
                             mExportCancelled = a.value(0).toBool();
                             mExportFileName = a.value(1).toString();
                         }}});
}

// ---- the submission ----------------------------------------------------------------------------

// The date box left once more; a submission without a valid date is refused before anything is
// rebuilt, saved, printed or stamped.
bool frmSubmit::Private::SubmissionDateGiven(std::optional<tw::ui::WaitCursor>& busy)
{
    if (FieldFilter* filter = FieldFilter::of(ui.txtSubmitDate))
        filter->normalise();
    if (!modControlFuns::FormatDateText(ui.txtSubmitDate->text()).isEmpty())
        return true;
    busy.reset();
    QString messages;
    AddMessage(messages, MustBeEntered(QStringLiteral("submission date")));
    q->ShowValidationBox(QStringLiteral("Submission Information Validation"),
                         QStringLiteral("The submission screen is missing some required fields."), messages);
    return false;
}

bool frmSubmit::Private::SubmitReport(std::optional<ReportHeader> header)
{
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    // What an earlier export reported belongs to that submission alone.
    mExportCancelled = false;
    mExportFileName.clear();
    try {
        if (mReportID < 1 || mFilingMethodCode.isEmpty())
            return false;
        if (!SubmissionDateGiven(busy))
            return false;
        const long committeeID = modGlobal::CommitteeInfo().ID();
        const Value report(mReportID);

        // The header OK read (a report that is gone or cannot be read stopped there, after its
        // box) is the one the rebuild and the printed forms take.
        if (!header)
            return false;
        const bool allowSubmitted = header->showAllReceipts;

        QString problem;
        busy.reset();
        if (modMisc::RunDataValidityChecks(committeeID, false, problem, QString::number(mReportID)))
            return false;
        busy.emplace();

        // Rebuilt whatever its flag: a name, an address, the committee's facts or a balance
        // corrected since the last rebuild change what the report prints and files, and not every
        // such edit flags it.
        long formVersion = 0;
        const std::unique_ptr<ReportRebuild> rebuild = ReportRebuild::Create();
        if (!rebuild || !rebuild->CheckForReportUpdate(*header, formVersion, true, allowSubmitted)) {
            if (!rebuild || !rebuild->FailureShown())
                showSubmitBox(QStringLiteral("A problem occurred trying to set the report data."), busy);
            busy.reset();
            return false;
        }

        tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("select print_short, print_all, save_to_file, direct_transfer "
                                             "from lk_filing_method where trim(Code) = ?"),
                              {Value(mFilingMethodCode)});
        if (rs->eof())
            return false;
        const bool printShort = rs->value(QStringLiteral("print_short")).toBool();
        const bool printAll = rs->value(QStringLiteral("print_all")).toBool();
        const bool saveToFile = rs->value(QStringLiteral("save_to_file")).toBool();
        const bool directTransfer = rs->value(QStringLiteral("direct_transfer")).toBool();
        rs.reset();

        if (directTransfer) {
            showSubmitBox(QStringLiteral("Direct transfer is not functional at this point in time."), busy);
            return false;
        }
        if (saveToFile) {
            busy.reset();
            OpenExportWindow();
            busy.emplace();
            // Cancelled, or closed without a file written: nothing is filed.
            if (mExportCancelled || mExportFileName.isEmpty())
                return false;
        }
        if ((printAll || printShort) && !PrintReport(*header, saveToFile, printAll, busy))
            return false;

        const std::optional<QDate> submitted = modControlFuns::DateOfText(ui.txtSubmitDate->text());
        if (!submitted)
            return false;
        // A stamp the books refuse (another program writing them, say) comes to the error box
        // with its reason: the file is written or the form printed, but the report is not filed
        // until OK is pressed again.
        modGlobal::Query(QStringLiteral("update comm_report_new set submit_date = ?, filing_method_code = ?, "
                                        "filing_method_desc = ? where unique_id = ?"),
                         {Value(tw::datetext::make(*submitted)), Value(mFilingMethodCode), Value(ui.cboMethod->currentText()),
                          report});

        busy.reset();
        if (mFilingMethodCode.compare(u"SAVE", Qt::CaseInsensitive) == 0)
            ShowEmailInstructions();
        return true;
    } catch (...) {
        busy.reset();
        modGlobal::ShowError(QStringLiteral("Error submitting report '") + ui.cboReport->currentText() + QStringLiteral("'."),
                             QString());
        return false;
    }
}

bool frmSubmit::Private::PrintReport(const ReportHeader& header, bool saveToFile, bool printAll,
                                     std::optional<tw::ui::WaitCursor>& busy)
{
    const std::unique_ptr<ReportFacade> report = NewFacade();
    if (!report)
        tw::raiseObjectNotSet(QStringLiteral("frmSubmit"));
    report->setIsElectronicSubmit(saveToFile);
    const ReportForms::Choice form =
        ReportForms::ForVersion(header.formVersion, header.committeeLevel, header.committeeType, header.reportCode);
    report->setReportFilePath(tw::ProgramPaths::programFolder() + form.folder);
    report->setFormType(printAll ? form.formType : form.shortFormType);
    report->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
    // A report the engine did not make is never printed, nor stamped as printed; why it was not
    // made (a form missing, or a form reading a column its query does not give) is said under the
    // box's text.
    const QString made = report->CreateReport(ReportForms::PrintedOn(header, form));
    if (!made.isEmpty() || !report->ReportObject()) {
        showSubmitBox(made.isEmpty() ? kPrintProblem : kPrintProblem + QStringLiteral("\r\n") + made, busy);
        return false;
    }
    report->setReportOrientation(PrintOrientation(header.reportCode, header.committeeType));
    busy.reset();
    const long printed = report->PrintReport();
    if (printed == PrintAnswer::Printed) {
        busy.emplace();
        return true;
    }
    // Cancelled: the treasurer stopped it in the printer dialog. Otherwise what went wrong (a full disk, a
    // folder that cannot be written) is said under the box's text, so the next try can go elsewhere.
    if (printed != PrintAnswer::Cancelled) {
        const QString why = report->PrintError();
        showSubmitBox(why.isEmpty() ? kPrintProblem : kPrintProblem + QStringLiteral("\r\n") + why, busy);
    }
    return false;
}

void frmSubmit::Private::ShowEmailInstructions()
{
    const QString gap = QStringLiteral("\r\n\r\n");
    // The agency's mailbox, as the program's settings hold it now. Without one the treasurer is
    // told so, never sent to an empty address.
    QString mailbox;
    try {
        const tw::db::RecordsetPtr rs = modGlobal::Query(
            QStringLiteral("select setting_value from app_setting where setting_key = ?"), {Value(QStringLiteral("FILING_MAILBOX"))});
        if (!rs->eof())
            mailbox = rs->text(QStringLiteral("setting_value")).trimmed();
        if (mailbox.isEmpty())
            tw::raiseError(tw::err::NoCurrentRecord, QStringLiteral("Tarnwick"),
                           QStringLiteral("The program's settings hold no mailbox address of the agency."));
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("The report is filed. You MUST email the exported file:") + gap + u'\t' + mExportFileName
                                 + gap + QStringLiteral("to the agency, but its mailbox address could not be read."),
                             kProc + QStringLiteral("ShowEmailInstructions"));
        return;
    }
    modErrorMgmt::ShowInfo(QStringLiteral("Email Instructions"),
                           QStringLiteral("You MUST email the exported file:") + gap + u'\t' + mExportFileName + gap
                               + QStringLiteral("to the following email address:") + gap + u'\t' + mailbox + gap
                               + QStringLiteral("Municipal and County Committees file with their County Tallowmere.") + gap
                               + QStringLiteral("State and Federal Committees file with the Tallowmere."));
}
