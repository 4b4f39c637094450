#pragma once
// The printing facade: the one class through which the program prints and previews. A caller says
// what to print (ReportType, FormType, the committee, report or exempt sale, the template folder,
// the connection data) and calls CreateReport: "" when the report is ready, else a message for the
// user. It then hands the facade to the viewer ("frmViewer", as its ReportSource) or calls
// PrintReport. The facade shows no box: unexpected errors reach the caller with the procedure's
// name added to their source.
//
// ReportType: 2 a disclosure report on the 1998 forms; 3 one on the 2003 forms; 4 one on the 2007
// forms (and the exempt sale plan); 9 one blank agency form of the 2003 forms (FormType its code);
// 10 to 12 lists that were never finished ("0"); 14 to 16 the data lists. Any other kind gives
// "Invalid Report type.".
#include "ReportFacade.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace tw {
class Value;
}
namespace tw::db {
class Recordset;
}
namespace tw::report {
class ReportApplication;
class ReportEngine;
}
namespace disclosure {
struct Version;
}
class FormVersion;

class clsReport_IFace : public ReportFacade {
public:
    clsReport_IFace();
    ~clsReport_IFace() override;

    // ---- the interface the windows below the printing subsystem use ----
    void setOrgName(const QString& v) override { orgName_ = v; }
    void setOrgID(long v) override { orgID_ = v; }
    void setReportFilePath(const QString& v) override { reportFilePath_ = v; }
    void setReportType(long v) override { reportType_ = v; }
    void setFormType(long v) override { formType_ = v; }
    void setExemptSaleID(long v) override { exemptSaleID_ = v; }
    long FormType() const override { return formType_; }
    long ReportType() const override { return reportType_; }
    void ConnectionVariables(const QString& database, const QString& source, const QString& user, const QString& password,
                             bool trusted) override;
    QString CreateReport() override;
    // The disclosure report of `report`: its committee, period and forms from its header.
    QString CreateReport(const ReportHeader& report) override;
    QObject* ReportObject() const override;
    void setReportOrientation(int orientation) override;
    long PrintReport() override;
    QString PrintError() const override;

    // ---- the facade's own members ----
    // Blank forms only: fill the form with the committee's data.
    bool PopulateReportWithData() const { return populate_; }
    void setPopulateReportWithData(bool v) { populate_ = v; }
    const QString& ReportFilePath() const { return reportFilePath_; }
    const QString& OrgName() const { return orgName_; }
    // Kept only: nothing reads it.
    const QString& OrgTavID() const { return orgTavID_; }
    void setOrgTavID(const QString& v) { orgTavID_ = v; }
    long OrgID() const { return orgID_; }
    long ReportID() const { return report_.reportID; }
    // The report of the last CreateReport(report): nothing (no report) for the other kinds.
    const ReportHeader& Report() const { return report_; }
    long ExemptSaleID() const { return exemptSaleID_; }
    // The record selection of a data list.
    const QString& SQL() const { return sql_; }
    void setSQL(const QString& v) { sql_ = v; }
    void setIsElectronicSubmit(bool v) override { isElectronicSubmit_ = v; }
    bool IsElectronicSubmit() const { return isElectronicSubmit_; }
    // Empty collections made on first read; nothing fills or reads them.
    QVariantList& TransactionAreas();
    QVariantList& TransactionTypes();

    // The engine holding the last report made (the one CreateReport replaces).
    const tw::report::ReportEngine* CurrentEngine() const { return engine_.get(); }

    // The text of an engine status: "" for 1 (made) and for any unknown status; `blankForm` gives
    // the blank forms' wording of 2.
    static QString StatusText(long status, bool blankForm = false);
    // The text of the current engine's run: StatusText, but for a template that declares a column
    // its query does not give, which template and which column.
    QString RunText(long status, bool blankForm = false) const;

private:
    // The report of the settings, as CreateReport gives it.
    QString Make();
    void SetReportInfo();
    QString SetupReport_Disclosure1998(long formCode, bool subreport, tw::report::ReportEngine* receiver);
    QString SetupReport_Disclosure2003(long formCode, bool subreport, tw::report::ReportEngine* receiver);
    QString SetupReport_Disclosure2007(long formCode, bool subreport, tw::report::ReportEngine* receiver);
    // What every disclosure assembly does with a version's template, SQL and bound values: a
    // section's engine, a subreport of `receiver` (its parameters are the caller's to add), then
    // attached ("", or "Could not add subreport." with the form's file on the next line); the main
    // report set on the current engine; the main report made with its sections and the status's text.
    std::unique_ptr<tw::report::ReportEngine> SectionEngine(const QString& file, const QString& sql,
                                                            const std::vector<tw::Value>& values,
                                                            tw::report::ReportEngine* receiver) const;
    static QString AttachSection(std::unique_ptr<tw::report::ReportEngine> section, tw::report::ReportEngine* receiver);
    void SetMainReport(const QString& file, const QString& sql, const std::vector<tw::Value>& values);
    QString RunMainReport();
    // A main report's parameter row, read by the current engine: nullptr when there is none, with
    // `result` the text to give back ("" when the query was refused: no report is made).
    std::shared_ptr<tw::db::Recordset> ParameterRow(const QString& sql, QString& result);
    // The texts the assemblies give back.
    static const QString& UnknownReportText();
    static const QString& InvalidFormTypeText();
    // The steps of a disclosure set-up of the 2003 or 2007 forms with the version's form object:
    // main mode (subreport false) makes the main report with its sections in the facade's engine
    // and runs it; subreport mode makes the section of formCode and attaches it to `receiver`.
    QString SetupDisclosure(const disclosure::Version& version, FormVersion& form, long formCode, bool subreport,
                            tw::report::ReportEngine* receiver);
    QString SetupReport_Form();
    QString AddSubreport(long formCode, tw::report::ReportEngine* receiver);
    QString SetupReport_DataList();
    long SetupReport_CommitteeList();
    long SetupReport_DetailsList();
    long SetupReport_OfficersList();
    void connect(tw::report::ReportEngine& engine) const;

    // The five values of ConnectionVariables; the password only as far as the engine, which ignores it.
    QString database_, source_, user_, password_;
    bool trusted_ = false;
    std::unique_ptr<tw::report::ReportApplication> application_;
    std::unique_ptr<tw::report::ReportEngine> engine_;

    long formType_ = 0;
    long reportType_ = 0;
    bool populate_ = false;
    QString reportFilePath_;
    QString orgName_, orgTavID_;
    long orgID_ = 0;
    ReportHeader report_;
    long exemptSaleID_ = 0;
    QString sql_;
    bool isElectronicSubmit_ = false;
    std::optional<QVariantList> transactionAreas_, transactionTypes_;

    // The parameters of a 2003 or 2007 disclosure report's sections, read for its main report.
    struct ReportParameters {
        QString IDNumber;
        bool IsAmendment = false;
        QDateTime CertDate;
    };
    ReportParameters reportParams_;
    // The 1998 report's: the committee's agency ID and the period's dates as "mm/dd/yyyy".
    struct ReportParameters1998 {
        QString TavID, StartDate, EndDate;
    };
    ReportParameters1998 params1998_;
};
