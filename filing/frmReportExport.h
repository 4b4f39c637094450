#pragma once
// The export window: proposes a folder and file name for a report's filing data file, lets the
// treasurer change them by typing or in the save dialog, exports the report there and tells how it
// went. FormComplete(cancelled, file) is raised every time the window closes: cancelled only after
// Cancel, file the written file (folder and name) after a successful export, "" otherwise.
//
// The export takes the path the box shows when Export is pressed, however it was edited.
#include "DataWindow.h"
#include "ReportHeader.h"

#include <memory>
#include <optional>

namespace Ui { class frmReportExport; }

class frmReportExport : public DataWindow {
    Q_OBJECT
    Q_PROPERTY(long CommitteeID READ CommitteeID WRITE setCommitteeID)
    Q_PROPERTY(long ReportID READ ReportID WRITE setReportID)
    Q_PROPERTY(bool IsOldReport READ IsOldReport WRITE setIsOldReport)
public:
    explicit frmReportExport(QWidget* parent = nullptr);
    ~frmReportExport() override;

    long CommitteeID() const { return committeeID_; }
    void setCommitteeID(long id) { committeeID_ = id; }
    long ReportID() const { return reportID_; }
    void setReportID(long id) { reportID_ = id; }
    // Handed to the exporter, which keeps it for its callers.
    bool IsOldReport() const { return isOldReport_; }
    void setIsOldReport(bool old) { isOldReport_ = old; }

signals:
    void FormComplete(bool cancelled, const QString& file);

protected:
    void onLoad() override;
    void onActivate() override;
    void emitFormComplete() override;
    // The box keeps the name as it is typed: no upper case.
    bool KeyPreviewActive() const override { return false; }

private:
    void SetDefaultFile();
    bool BrowseFile();
    void ParseFileName(const QString& full);
    bool DoExport();
    void ShowPath();
    void cmdBrowse_Click();
    void cmdExport_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmReportExport> ui;
    long committeeID_ = 0;
    long reportID_ = 0;
    bool isOldReport_ = false;
    // The report's header, read as the window opens (or at the export, for a name typed before).
    std::optional<ReportHeader> report_;
    QString folder_;     // ends with "/" (or empty)
    QString fileName_;
    bool defaultMade_ = false;
    bool cancelled_ = false;
    QString writtenFile_;
    QString failure_;   // why the last export failed, when the exporter kept a reason
};
