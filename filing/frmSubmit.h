#pragma once
// "Save Official Report": the treasurer picks one of the current committee's unsubmitted reports,
// a filing method and the submission date, may correct the report's account balances, and files
// the report with OK. The submission checks the committee's data, rebuilds the report, saves the
// filing data file ("frmReportExport"), prints the official form or both, as the method's flags
// in lk_filing_method say, and stamps the report as submitted. OK
// closes the window only once the stamp is written; any refusal or failure leaves it open with
// the choices as they were. Cancel and the close box write nothing.
//
// The main window opens it through the window registry, with no properties: it works on the
// current committee. The balance dialog ("frmReportAccountInfo") and the export window open
// through the registry too, modal over this window. The print goes through the installed printing
// service, else a new clsReport_IFace of the printing subsystem.
#include "DataWindow.h"

#include <memory>

class ReportFacade;

class frmSubmit : public DataWindow {
    Q_OBJECT
public:
    explicit frmSubmit(QWidget* parent = nullptr);
    ~frmSubmit() override;

    // A new facade for one print: the installed printing service (ReportFacade::SetFactory), else
    // the printing subsystem's own.
    static std::unique_ptr<ReportFacade> NewFacade();

protected:
    void onLoad() override;
    void onActivate() override;
    void ApplyMode() override {}

private:
    struct Private;
    std::unique_ptr<Private> d;
};
