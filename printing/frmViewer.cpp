/*
 * Shows a facade's report in a dialog and sends it to a printer or file on request. The facade
 * pointer is the state that showing and printing share: each asks it afresh for the report object,
 * and its form and report type decide the orientation. The facade must therefore be set before
 * ShowReport and must stay alive while the window can still show or print.
 */
#include "frmViewer.h"

#include "AppError.h"
#include "MessageService.h"
#include "ReportDocument.h"
#include "ReportFacade.h"
#include "ReportViewer.h"
#include "modErrorMgmt.h"
#include "modWinConstants.h"
#include "ui_frmViewer.h"

#include <QStyle>
#include <QToolButton>

using tw::ui::Buttons;
using tw::ui::Icon;

frmViewer::frmViewer(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmViewer>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    ui->Print->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->Redo->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // The buttons carry the actions' access keys (Alt+P, Alt+S, Alt+R).
    for (QAction* a : {ui->Print, ui->Save, ui->Redo})
        if (auto* b = qobject_cast<QToolButton*>(ui->tbViewer->widgetForAction(a)))
            b->setText(a->text());
    // Both ways to print end in CRView_PrintButtonClicked, so a change to printing belongs there
    // and not in the toolbar handler.
    connect(ui->tbViewer, &QToolBar::actionTriggered, this, [this](QAction* a) { tbViewer_ButtonClick(a); });
    connect(ui->CRView, &tw::report::ReportViewer::PrintButtonClicked, this,
            [this](bool* useDefault) { CRView_PrintButtonClicked(useDefault); });
}

frmViewer::~frmViewer() = default;

void frmViewer::Load()
{
    openingSize_ = size();
    setMinimumSize(openingSize_);
}

bool frmViewer::PrintsLandscape(long formType, long reportType)
{
    // The form type is tested first and the report type counts only for forms not listed: form
    // 1009 is landscape with any report type, form 1101 only with 14, 15 or 16.
    switch (formType) {
    case 1009: case 1010: case 2001: case 2002: case 2003: case 2004: case 2009: case 2010: case 2019: return true;
    default: return reportType >= 14 && reportType <= 16;
    }
}

bool frmViewer::landscape() const { return source_ && PrintsLandscape(source_->FormType(), source_->ReportType()); }

tw::report::ReportDocument* frmViewer::report() const
{
    // Null comes back without a facade and also when its object is not a ReportDocument, so
    // callers have to test the result.
    return source_ ? qobject_cast<tw::report::ReportDocument*>(source_->ReportObject()) : nullptr;
}

void frmViewer::ShowReport(bool attach)
{
    Q_UNUSED(attach);
    tw::report::ReportDocument* doc = report();
    // Without a report the orientation is skipped, but the viewer still gets the null source,
    // which replaces whatever it held before.
    if (doc)
        doc->setPageOrientation(landscape() ? 2 : 1);
    ui->CRView->setReportSource(doc);
    ui->CRView->ViewReport();
}

void frmViewer::tbViewer_ButtonClick(QAction* button)
{
    if (button == ui->Print) {
        // The same as the viewer's own print button: choosing a printer prints.
        bool useDefault = true;
        // The flag only serves the handler's parameter here; nothing reads it after the call.
        CRView_PrintButtonClicked(&useDefault);
    } else if (button == ui->Save) {
        tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Report Save"),
                                QStringLiteral("Cannot save now!"));
    } else if (button == ui->Redo) {
        tw::ui::messages().show(this, Icon::Information, Buttons::Ok, QStringLiteral("Report Refresh"),
                                QStringLiteral("Cannot refresh now!"));
    }
}

void frmViewer::CRView_PrintButtonClicked(bool* useDefault)
{
    try {
        // The last page is read before the dialog opens, which needs it for its page range.
        const int lastPage = ui->CRView->lastPageNumber();
        if (useDefault)
            *useDefault = false;
        // driver and port are filled by the dialog but not used afterwards; the printer name and
        // the file are what the report receives.
        QString printer, driver, port, file;
        long copies = 1, fromPage = 0, toPage = 0;
        bool allPages = true;
        if (!modWinConstants::ChoosePrinter(lastPage, this, printer, driver, port, copies, true, allPages, fromPage, toPage,
                                            file))
            return;
        tw::report::ReportDocument* doc = report();
        // Raised inside the try block, so a missing report ends in the same error box as a failed
        // print.
        if (!doc)
            tw::raiseObjectNotSet(QStringLiteral("frmViewer"));
        doc->SelectPrinter(QString(), printer, QString(), file);
        doc->setOption(false);
        // Portrait is set first and landscape over it, so the print does not depend on the
        // orientation the document had before.
        doc->setPageOrientation(1);
        if (landscape())
            doc->setPageOrientation(2);
        // The page numbers go along only for a chosen range; otherwise they may still be the 0
        // they started with.
        if (allPages)
            doc->PrintOut(false, copies);
        else
            doc->PrintOut(false, copies, fromPage, toPage);
    } catch (...) {
        // Everything is caught here because an exception must not travel out through Qt's signal
        // and event handling.
        modErrorMgmt::ShowErrorReport(QStringLiteral("Unable to print report or form."),
                                      QStringLiteral("frmViewer.CRView_PrintButtonClicked"));
    }
}
