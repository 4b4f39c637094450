#include "frmReportExport.h"

#include "ControlFormats.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "ProgressService.h"
#include "Recordset.h"
#include "WaitCursor.h"
#include "clsCommitteeInfo.h"
#include "clsReportExport.h"
#include "modGlobal.h"
#include "tw_version.h"
#include "ui_frmReportExport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

using tw::ui::Answer;
using tw::ui::Buttons;
using tw::ui::Icon;

frmReportExport::frmReportExport(QWidget* parent) : DataWindow(parent), ui(std::make_unique<Ui::frmReportExport>())
{
    ui->setupUi(this);
    // No default and no cancel button: Enter and Esc do nothing here.
    SetDefaultAndCancel(nullptr, nullptr);
    connect(ui->cmdBrowse, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Unable to browse for the file."), QStringLiteral("frmReportExport.cmdBrowse_Click"),
                    [this] { cmdBrowse_Click(); }));
    connect(ui->cmdExport, &QPushButton::clicked, this,
            Guarded(QStringLiteral("Error exporting report."), QStringLiteral("frmReportExport.cmdExport_Click"),
                    [this] { cmdExport_Click(); }));
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmReportExport::~frmReportExport() = default;

void frmReportExport::onLoad()
{
    // Every close raises FormComplete, with what the window knows then.
    setCompleted(true);
}

void frmReportExport::onActivate()
{
    // The default is made once; afterwards the box holds what the treasurer made of it.
    if (defaultMade_)
        return;
    defaultMade_ = true;
    SetDefaultFile();
    if (!folder_.isEmpty() && !fileName_.isEmpty())
        ShowPath();
}

void frmReportExport::ShowPath() { ui->txtFilename->setText(folder_ + fileName_); }

void frmReportExport::SetDefaultFile()
{
    if (!fileName_.isEmpty() || reportID_ < 1 || !folder_.isEmpty())
        return;
    try {
        // The report as the export takes it, read as the window opens. A report that is gone
        // proposes no name; one whose row cannot be read says why.
        report_ = ReportHeader::Read(committeeID_, reportID_);
        if (!report_)
            return;
        const tw::Value amendment = report_->stored(QStringLiteral("amendment_sequence"));
        QString periodEnd = report_->endDate;
        periodEnd.remove(u'/');
        fileName_ = QStringList{report_->agencyID, report_->stored(QStringLiteral("report_year")).text(),
                                report_->stored(QStringLiteral("Sub_type_code")).text(),
                                amendment.isNull() ? QStringLiteral("0") : amendment.text(), periodEnd}
                        .join(u'_')
                    + QStringLiteral(".twd");
        // The treasurer's home folder: where his own files are, and one he may write.
        folder_ = QDir::homePath() + u'/';
    } catch (...) {
        fileName_.clear();
        folder_.clear();
        modGlobal::ShowError(QStringLiteral("Unable to retrieve report information."),
                             QStringLiteral("frmReportExport.SetDefaultFile"));
    }
}

void frmReportExport::ParseFileName(const QString& full)
{
    const QString path = full.trimmed();
    if (path.isEmpty())
        return;
    const qsizetype slash = path.lastIndexOf(u'/');
    folder_ = slash < 0 ? QString() : path.left(slash + 1);
    fileName_ = slash < 0 ? path : path.mid(slash + 1);
}

bool frmReportExport::BrowseFile()
{
    ParseFileName(ui->txtFilename->text());
    tw::ui::FileDialogRequest request;
    request.kind = tw::ui::FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save TW Data File");
    request.folder = folder_;
    request.fileName = fileName_;
    request.filters = {QStringLiteral("All Files (*)"), QStringLiteral("Tarnwick Data File (*.twd)"),
                       QStringLiteral("Text File (*.txt)")};
    request.selectedFilter = 1;
    request.defaultSuffix = QStringLiteral("twd");
    request.confirmOverwrite = true;
    if (const std::optional<QString> chosen = tw::ui::fileDialogs().choose(this, request))
        ParseFileName(*chosen);
    return true;
}

void frmReportExport::cmdBrowse_Click()
{
    BrowseFile();
    ShowPath();
}

bool frmReportExport::DoExport()
{
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    bool result = false;
    failure_.clear();
    try {
        if (!folder_.isEmpty() && !fileName_.isEmpty()) {
            tw::ui::ProgressScope progress(fileName_);
            if (!report_)
                report_ = ReportHeader::Read(committeeID_, reportID_);
            clsReportExport exporter;
            exporter.setPath(folder_);
            exporter.setFileName(fileName_);
            result = report_ && exporter.CreateExport(*report_);
            // What ended it, for the question after it (a writer's problem has had its own box).
            if (!result && exporter.LastError().number != 0)
                failure_ = exporter.LastError().description;
        }
    } catch (...) {
        busy.reset();
        modGlobal::ShowError(QStringLiteral("Error exporting report."), QStringLiteral("frmReportExport.DoExport"));
        result = false;
    }
    return result;
}

void frmReportExport::cmdExport_Click()
{
    // The path as the box shows it now, however it was edited; an empty box exports nothing.
    const QString shown = ui->txtFilename->text().trimmed();
    bool exported = false;
    if (!shown.isEmpty()) {
        ParseFileName(shown);
        exported = DoExport();
    }
    if (exported) {
        writtenFile_ = folder_ + fileName_;
        tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Export Successful!"),
                                QStringLiteral("The file can be found in the following folder: \r\n\t") + folder_
                                    + QStringLiteral("\r\nunder the filename of:\r\n\t") + fileName_
                                    + QStringLiteral("\r\n"));
        Unload();
        return;
    }
    // The reason the export ended on stands between the two lines: a report that cannot be filed
    // as it is (a figure its field cannot hold) says which figure.
    const Answer a = tw::ui::messages().show(
        this, Icon::None, Buttons::YesNo, QString::fromUtf8(tw::version::kTitle),
        QStringLiteral("An error occurred while exporting.\r\n")
            + (failure_.isEmpty() ? QString() : failure_ + QStringLiteral("\r\n"))
            + QStringLiteral("Do you wish to close the window anyway?"));
    if (a == Answer::Yes)
        Unload();
}

void frmReportExport::cmdCancel_Click()
{
    cancelled_ = true;
    Unload();
}

void frmReportExport::emitFormComplete() { emit FormComplete(cancelled_, writtenFile_); }
