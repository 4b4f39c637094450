#pragma once
// The report viewer control: a made report's pages, one at a time, with moves between pages (the
// buttons, Page Up, Page Down, Ctrl+Home, Ctrl+End), zoom, and a print button of its own. Pressing
// the print button raises PrintButtonClicked with the let-the-control-print flag set; a handler
// that prints by itself clears it. Left set, the control shows the printer dialog and prints.
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace tw::report {

class ReportDocument;
class ReportPageView;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The report shown (not owned: the facade keeps it); nullptr shows nothing.
    void setReportSource(ReportDocument* report);
    ReportDocument* reportSource() const { return report_; }
    // Shows the report anew from its first page, as it lies now.
    void ViewReport();

    // The number of the report's last page (0 when nothing is shown).
    int lastPageNumber() const;
    int currentPage() const;
    void showPage(int page);
    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    // A factor of the page's printed size; fitWidth and fitPage choose it to suit the view.
    void setZoom(double factor);
    void fitWidth();
    void fitPage();
    double zoom() const;

    // The control's own print button, as the user presses it.
    void pressPrint();

signals:
    void PrintButtonClicked(bool* letControlPrint);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updatePageText();

    ReportDocument* report_ = nullptr;
    ReportPageView* pages_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QToolButton* print_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* pageText_ = nullptr;
};

}
