#pragma once
// The report viewer's page on screen: one page of a report on the paper it prints on, at a zoom
// or fitted to the view's width or whole, scrolled when it is larger than the view. Only that page
// is laid out and painted, so a report of thousands of pages opens and moves as one of a few does.
#include "ReportPages.h"

#include <QAbstractScrollArea>
#include <optional>

namespace tw::report {

class ReportDocument;

class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    ~ReportPageView() override;

    // The report shown (not owned) from its first page, counted as it lies now; nullptr shows none.
    void setReport(ReportDocument* report);
    int pageCount() const { return count_; }
    // The page shown, from 1 (0 with no report); a page beyond either end shows the end.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);

    // A factor of the page's printed size; the fits choose it anew as the view changes size.
    void setZoomFactor(double factor);
    void fitToWidth();
    void fitInView();
    double zoomFactor() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Fit { Width, Page, None };
    QSizeF paper() const;   // points: Letter as the report prints
    double pixelsPerPoint() const;
    void layOut();

    ReportDocument* report_ = nullptr;
    int count_ = 0;
    int current_ = 0;
    Fit fit_ = Fit::Width;
    double zoom_ = 1;
    std::optional<LaidOutPage> shown_;   // the current page, laid out when first painted
};

}
