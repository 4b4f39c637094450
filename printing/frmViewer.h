#pragma once
// The report viewer window ("TW Crystal Report Viewer"): shows the report a printing facade has
// made and prints it on request. Its opener makes it through the window registry, loads it, sets
// ReportSource to its facade (kept, not owned), calls ShowReport and shows it modal. Printing
// writes nothing to the database.
//
// The toolbar's Print and the viewer's own print button print alike: the printer dialog (pages 1
// to the last, the default printer chosen, a PDF file as the other target), then the report on the
// chosen printer or file. Save and Redo only say that they cannot.
#include "ReportFacade.h"

#include <QDialog>
#include <QSize>
#include <memory>

class QAction;
namespace Ui { class frmViewer; }
namespace tw::report { class ReportDocument; }

class frmViewer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(ReportFacade* ReportSource READ ReportSource WRITE setReportSource)
public:
    explicit frmViewer(QWidget* parent = nullptr);
    ~frmViewer() override;

    ReportFacade* ReportSource() const { return source_; }
    void setReportSource(ReportFacade* facade) { source_ = facade; }

    // Keeps the window's size as its least.
    Q_INVOKABLE void Load();
    // Turns the report to the orientation of its form and shows it; the argument is not used.
    Q_INVOKABLE void ShowReport(bool attach);

    // Landscape: the judicial, independent expenditure, electioneering and qualifying reports
    // (forms 1009, 1010, 2001 to 2004, 2009, 2010, 2019) and the data lists (kinds 14 to 16).
    static bool PrintsLandscape(long formType, long reportType);

    // The viewer's print button: the printer dialog, then the print. A failure is shown and the
    // window stays open.
    void CRView_PrintButtonClicked(bool* useDefault);

private:
    void tbViewer_ButtonClick(QAction* button);
    tw::report::ReportDocument* report() const;
    bool landscape() const;

    std::unique_ptr<Ui::frmViewer> ui;
    ReportFacade* source_ = nullptr;
    QSize openingSize_;
};
