#pragma once
// One report a committee is expected to file, as the report schedule generator lists it.
#include <QString>

class clsReport {
public:
    int ElectionYear() const { return electionYear_; }
    void setElectionYear(int v) { electionYear_ = v; }
    int ReportYear() const { return reportYear_; }
    void setReportYear(int v) { reportYear_ = v; }
    // The date setters keep "mm/dd/yyyy" of a date text and empty for anything else.
    const QString& StartDate() const { return startDate_; }
    void setStartDate(const QString& v);
    const QString& EndDate() const { return endDate_; }
    void setEndDate(const QString& v);
    const QString& DueDate() const { return dueDate_; }
    void setDueDate(const QString& v);
    const QString& ReportName() const { return reportName_; }
    void setReportName(const QString& v) { reportName_ = v; }
    const QString& ReportType() const { return reportType_; }
    void setReportType(const QString& v) { reportType_ = v; }
    // "State", "Referendum", "Federal" or "Municipal".
    const QString& ScheduleCode() const { return scheduleCode_; }
    void setScheduleCode(const QString& v) { scheduleCode_ = v; }
    // "S", "F" or "M".
    const QString& ScheduleTypeCode() const { return scheduleTypeCode_; }
    void setScheduleTypeCode(const QString& v) { scheduleTypeCode_ = v; }
    const QString& SubmitDate() const { return submitDate_; }
    void setSubmitDate(const QString& v);
    const QString& AuditDate() const { return auditDate_; }
    void setAuditDate(const QString& v);

    // Sets the nine values as given, without formatting.
    void AddReport(int electionYear, int reportYear, const QString& startDate, const QString& endDate,
                   const QString& dueDate, const QString& reportName, const QString& reportType,
                   const QString& scheduleCode, const QString& scheduleTypeCode);
    // True when the text is a date within StartDate to EndDate; with mustBeFiled the report must also
    // have been audited or submitted.
    bool CheckDate(const QString& date, bool mustBeFiled) const;
    // True when all nine values equal the record's (texts compared exactly).
    bool Exists(int electionYear, int reportYear, const QString& startDate, const QString& endDate,
                const QString& dueDate, const QString& reportName, const QString& reportType,
                const QString& scheduleCode, const QString& scheduleTypeCode) const;

private:
    int electionYear_ = 0;
    int reportYear_ = 0;
    QString startDate_;
    QString endDate_;
    QString dueDate_;
    QString reportName_;
    QString reportType_;
    QString scheduleCode_;
    QString scheduleTypeCode_;
    QString submitDate_;
    QString auditDate_;
};
