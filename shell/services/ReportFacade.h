#pragma once
// The printing facade as the windows below the printing subsystem use it: they set what to print,
// have the report made and hand the facade to the preview window ("frmViewer", through the window
// registry, as its ReportSource). The printing subsystem installs the real one. A disclosure
// report is made from its header as the command read it (CreateReport(report)); the blank forms,
// data lists and the exempt sale plan from the settings below.
#include "InstallableService.h"
#include "PrintAnswer.h"
#include "ReportHeader.h"

#include <QMetaType>
#include <QString>

class QObject;

class ReportFacade : public InstallableService<ReportFacade> {
public:
    virtual ~ReportFacade() = default;

    virtual void setOrgName(const QString& committeeName) = 0;
    virtual void setOrgID(long committeeID) = 0;
    // The folder of the templates, ending with "/".
    virtual void setReportFilePath(const QString& folder) = 0;
    // 2 disclosure on the 1998 forms, 3 on the 2003 forms, 4 on the 2007 forms.
    virtual void setReportType(long type) = 0;
    // The form code that picks the main template and its SQL.
    virtual void setFormType(long formType) = 0;
    // What was set, for the viewer's choice of page orientation; the printing subsystem's facade
    // gives them back.
    virtual long FormType() const { return 0; }
    virtual long ReportType() const { return 0; }
    // The connection data the report engine is given.
    virtual void ConnectionVariables(const QString& database, const QString& source, const QString& user,
                                     const QString& password, bool trusted) = 0;
    // Makes the report: "" when it is ready, else a message for the user.
    virtual QString CreateReport() = 0;
    // Makes the disclosure report of `report`, its committee, period and forms as its header
    // says (the templates' folder and FormType set before): as CreateReport.
    virtual QString CreateReport(const ReportHeader& report) = 0;
    // The report the engine holds for the last report made; nullptr when none was made.
    virtual QObject* ReportObject() const = 0;

    // The plan the exempt sales plan form (form 2167) shows. The printing subsystem's facade
    // overrides this and the three below; the defaults show and print nothing.
    virtual void setExemptSaleID(long exemptSaleID) { (void)exemptSaleID; }
    // The report is filed electronically as well (a parameter of the forms that say so).
    virtual void setIsElectronicSubmit(bool electronic) { (void)electronic; }
    // The made report's page orientation: 1 upright (portrait), 2 on its side (landscape).
    virtual void setReportOrientation(int orientation) { (void)orientation; }
    // Prints the made report on the printer the user chooses: PrintAnswer::Printed, Cancelled (the
    // user stopped it: nothing to say), anything else a failure.
    virtual long PrintReport() { return -1; }
    // Why the last PrintReport failed, in words for the user ("The file ... could not be written:
    // No space left on device"); empty when nothing more is known.
    virtual QString PrintError() const { return {}; }
};

Q_DECLARE_METATYPE(ReportFacade*)
