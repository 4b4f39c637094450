/*
 * Shows one report page in a scroll area. The setters choose the page or the way the zoom is
 * found; layOut() turns the zoom into scroll bar ranges, and paintEvent() reads zoom and bars back
 * to place the sheet. The laid-out page is kept in shown_, so scrolling and zooming repaint it
 * without asking the document again, and code that changes the report or the page has to reset it.
 */
#include "ReportPageView.h"

#include "ReportDocument.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace tw::report {

namespace {
constexpr int kDesk = 10;   // pixels of desk around the paper
}

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Report page"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::setReport(ReportDocument* report)
{
    // The pointer is kept and asked again at each paint that finds shown_ empty, so the document
    // has to live until another one or nullptr is set here.
    report_ = report;
    count_ = report_ ? report_->pageCount() : 0;
    current_ = count_ > 0 ? 1 : 0;
    shown_.reset();
    layOut();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPageView::setCurrentPage(int page)
{
    // With no pages the clamp below would get a low bound of 1 above a high bound of 0, which
    // std::clamp leaves undefined.
    if (count_ == 0)
        return;
    page = std::clamp(page, 1, count_);
    // Asking for the page already shown keeps its scroll position and its layout.
    if (page == current_)
        return;
    current_ = page;
    shown_.reset();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QSizeF ReportPageView::paper() const
{
    const QSizeF letter(612, 792);
    return report_ && report_->PageOrientation() == 2 ? letter.transposed() : letter;
}

// Pixels to a point at zoom 1: a 96 dpi screen gives 96 / 72 = 1.33.
double ReportPageView::pixelsPerPoint() const { return logicalDpiX() / 72.0; }

void ReportPageView::setZoomFactor(double factor)
{
    fit_ = Fit::None;
    zoom_ = factor;
    layOut();
}

void ReportPageView::fitToWidth()
{
    fit_ = Fit::Width;
    layOut();
}

void ReportPageView::fitInView()
{
    fit_ = Fit::Page;
    layOut();
}

// The zoom a fit asks for, then the scroll bars' ranges for the paper at that zoom.
void ReportPageView::layOut()
{
    // Despite the name these are pixels at zoom 1: at 96 dpi an upright Letter sheet is 816 by
    // 1056.
    const QSizeF points = paper() * pixelsPerPoint();
    // The room with neither bar shown: the fits decide whether a bar is needed.
    QSize room = viewport()->size();
    // Setting a range below can show or hide a bar, which resizes the viewport and comes back here
    // through resizeEvent(). Adding a visible bar's extent back gives the fit the same room each
    // time, so the zoom does not swing between two values.
    if (verticalScrollBar()->isVisible())
        room.rwidth() += verticalScrollBar()->width();
    if (horizontalScrollBar()->isVisible())
        room.rheight() += horizontalScrollBar()->height();
    const double bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (fit_ == Fit::Width) {
        // At 96 dpi a room 836 wide gives (836 - 20) / 816 = 1. The page then needs 1076 pixels of
        // height; in a lower room a 16 pixel bar brings the zoom to 800 / 816, about 0.98.
        zoom_ = (room.width() - 2 * kDesk) / points.width();
        // A page taller than the view brings the vertical bar, which takes its width from the page.
        if (points.height() * zoom_ + 2 * kDesk > room.height())
            zoom_ = (room.width() - bar - 2 * kDesk) / points.width();
    } else if (fit_ == Fit::Page) {
        zoom_ = std::min((room.width() - 2 * kDesk) / points.width(), (room.height() - 2 * kDesk) / points.height());
    }
    // A view narrower than the desk's two edges would give a fit below zero; the clamp keeps the
    // zoom positive, and it bounds setZoomFactor() too.
    zoom_ = std::clamp(zoom_, 0.05, 8.0);
    const QSize needed(int(std::ceil(points.width() * zoom_)) + 2 * kDesk, int(std::ceil(points.height() * zoom_)) + 2 * kDesk);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, needed.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, needed.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!report_ || current_ < 1)
        return;
    const QSizeF size = paper() * pixelsPerPoint() * zoom_;
    const QSize view = viewport()->size();
    // Centred where the paper is smaller than the view, else scrolled.
    const double x = size.width() + 2 * kDesk <= view.width() ? (view.width() - size.width()) / 2
                                                              : kDesk - horizontalScrollBar()->value();
    const double y = size.height() + 2 * kDesk <= view.height() ? (view.height() - size.height()) / 2
                                                                : kDesk - verticalScrollBar()->value();
    const QRectF sheet(QPointF(x, y), size);
    QPainter painter(viewport());
    // The shadow goes first, so the white sheet covers all of it but a 3 pixel edge at the right
    // and bottom.
    painter.fillRect(sheet.translated(3, 3), palette().shadow());
    painter.fillRect(sheet, Qt::white);
    if (!shown_)
        shown_ = report_->page(current_);
    paintPage(painter, *shown_, sheet);
}

void ReportPageView::keyPressEvent(QKeyEvent* event)
{
    // Moving between pages is the viewer's: these keys go on to it.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->ignore();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

}
