/*
 * Builds a bar of paging, zoom and print controls over a page view, and turns clicks and keys into
 * calls on that view. Page moves all go through showPage, which moves the view and then refreshes
 * the label and buttons from what the view reports. Showing a report takes two steps, in order:
 * setReportSource stores the pointer, then ViewReport hands it to the view. The view keeps the
 * page number and the zoom; the viewer itself keeps only the report pointer.
 */
#include "ReportViewer.h"

#include "ReportDocument.h"
#include "ReportPageView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw::report {

namespace {

// The tip doubles as the accessible name, so a screen reader speaks the full phrase rather than
// the short caption with its "&" mnemonic. The icon comes from the parent's style, so the parent
// must not be null.
QToolButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // Reached by Tab; a click leaves the keyboard on the page, so Page Down goes on paging.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

struct ZoomChoice {
    const char* text;
    double factor;   // 0: fit the width, -1: fit the whole page
};
// Listed in the order the box shows them. The factor travels as the item's data, so a choice can
// be added here without touching the handler, as long as 0 and negative values keep their special
// meaning.
const ZoomChoice kZooms[] = {{"Page width", 0},  {"Whole page", -1}, {"50%", 0.5},  {"75%", 0.75},
                             {"100%", 1.0},      {"150%", 1.5},      {"200%", 2.0}};

}

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    first_ = button(this, QStringLiteral("cmdFirstPage"), tr("&First"), tr("First page"), QStyle::SP_MediaSkipBackward);
    previous_ = button(this, QStringLiteral("cmdPreviousPage"), tr("Pre&vious"), tr("Previous page"), QStyle::SP_MediaSeekBackward);
    next_ = button(this, QStringLiteral("cmdNextPage"), tr("&Next"), tr("Next page"), QStyle::SP_MediaSeekForward);
    last_ = button(this, QStringLiteral("cmdLastPage"), tr("&Last"), tr("Last page"), QStyle::SP_MediaSkipForward);
    pageText_ = new QLabel(this);
    pageText_->setObjectName(QStringLiteral("lblPage"));
    pageText_->setMinimumWidth(90);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    zoomBox_->setAccessibleName(tr("Zoom"));
    zoomBox_->setToolTip(tr("Zoom"));
    for (const ZoomChoice& z : kZooms)
        zoomBox_->addItem(QString::fromLatin1(z.text), z.factor);
    auto* zoomLabel = new QLabel(tr("&Zoom:"), this);
    zoomLabel->setBuddy(zoomBox_);
    print_ = button(this, QStringLiteral("cmdPrint"), tr("Prin&t..."), tr("Print the report"), QStyle::SP_FileIcon);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageText_, next_, last_})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox_);
    bar->addStretch(1);
    bar->addWidget(print_);
    outer->addLayout(bar);
    pages_ = new ReportPageView(this);
    pages_->setObjectName(QStringLiteral("previewPages"));
    outer->addWidget(pages_, 1);
    // Focus given to the viewer lands on the page view.
    setFocusProxy(pages_);

    connect(first_, &QToolButton::clicked, this, &ReportViewer::showFirstPage);
    connect(previous_, &QToolButton::clicked, this, &ReportViewer::showPreviousPage);
    connect(next_, &QToolButton::clicked, this, &ReportViewer::showNextPage);
    connect(last_, &QToolButton::clicked, this, &ReportViewer::showLastPage);
    connect(print_, &QToolButton::clicked, this, &ReportViewer::pressPrint);
    // QComboBox::activated fires only when the user picks an item, so selecting one from code does
    // not change the zoom. "Whole page" carries -1 and ends in fitPage, "75%" carries 0.75 and
    // ends in setZoom(0.75).
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const double f = zoomBox_->itemData(i).toDouble();
        if (f == 0)
            fitWidth();
        else if (f < 0)
            fitPage();
        else
            setZoom(f);
    });
    // No report is set yet, so the label starts empty and all five buttons start disabled.
    updatePageText();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(ReportDocument* report)
{
    // Only the pointer changes here; the page view goes on with what it had until ViewReport runs.
    report_ = report;
}

void ReportViewer::ViewReport()
{
    pages_->setReport(report_);
    pages_->setFocus();
    // Must follow setReport, because the page count and current page are read back from the view.
    updatePageText();
}

// With no report both numbers are 0 without asking the view, and updatePageText takes a last page
// of 0 as nothing to show.
int ReportViewer::lastPageNumber() const { return report_ ? pages_->pageCount() : 0; }
int ReportViewer::currentPage() const { return report_ ? pages_->currentPage() : 0; }

void ReportViewer::showPage(int page)
{
    pages_->setCurrentPage(page);
    updatePageText();
}

void ReportViewer::showFirstPage() { showPage(1); }
void ReportViewer::showPreviousPage() { showPage(currentPage() - 1); }
void ReportViewer::showNextPage() { showPage(currentPage() + 1); }
void ReportViewer::showLastPage() { showPage(lastPageNumber()); }

// Factors are held between 0.1 and 8: 20 becomes 8, 0.05 becomes 0.1.
void ReportViewer::setZoom(double factor) { pages_->setZoomFactor(std::clamp(factor, 0.1, 8.0)); }
void ReportViewer::fitWidth() { pages_->fitToWidth(); }
void ReportViewer::fitPage() { pages_->fitInView(); }
double ReportViewer::zoom() const { return pages_->zoomFactor(); }

// Qt passes a key up to the parent when the focused child ignores it, which is how keys pressed on
// the pages can arrive here. Home and End without Ctrl go on to the base class.
void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_PageDown)
        showNextPage();
    else if (event->key() == Qt::Key_PageUp)
        showPreviousPage();
    else if (ctrl && event->key() == Qt::Key_Home)
        showFirstPage();
    else if (ctrl && event->key() == Qt::Key_End)
        showLastPage();
    else
        QWidget::keyPressEvent(event);
}

void ReportViewer::pressPrint()
{
    bool letControlPrint = true;
    // Handlers must be connected directly: the flag is a local read as soon as emit returns, so a
    // queued handler would run too late to clear it.
    emit PrintButtonClicked(&letControlPrint);
    if (letControlPrint && report_)
        report_->PrintWithDialog(window());
}

// On page 1 of 3 the label reads "Page 1 of 3", First and Previous are off, Next and Last on. A
// one-page report turns all four off but can still be printed.
void ReportViewer::updatePageText()
{
    const int last = lastPageNumber();
    const int page = currentPage();
    pageText_->setText(last > 0 ? tr("Page %1 of %2").arg(page).arg(last) : QString());
    first_->setEnabled(last > 0 && page > 1);
    previous_->setEnabled(last > 0 && page > 1);
    next_->setEnabled(last > 0 && page < last);
    last_->setEnabled(last > 0 && page < last);
    print_->setEnabled(last > 0);
}

}
