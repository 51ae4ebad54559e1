/*
 * Shows a report's pages one at a time in Qt's print preview widget and keeps a list of page
 * numbers in step with it. Refresh asks the widget to repaint, the widget calls back into
 * PaintPages, which renders the report, and the outline is then rebuilt from the resulting page
 * count. The widget holds the current page; SyncOutline copies it to the outline with the
 * outline's signals blocked, so that the two do not drive each other, and emits PageChanged when
 * the page differs from the last one reported.
 */
#include "platform/report/brxTReportPreview.h"

#include "platform/report/brxTReport.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>
#include <numeric>

brxTReportPreview::brxTReportPreview(QWidget *AParent)
    : QWidget(AParent), FOutline(new QListWidget(this)), FPages(nullptr)
{
    FOutline->setObjectName(QStringLiteral("Outline"));
    FOutline->setFixedWidth(OutlineWidth);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FOutline);
    // The layout must exist by now, since CreatePages adds the page view to it.
    CreatePages();
    connect(FOutline, &QListWidget::currentRowChanged, this, [this](int ARow) {
        // Row -1 means that no row is selected, and the row of the page already shown needs no
        // move.
        if (ARow >= 0 && ARow + 1 != PageNo())
            SetPageNo(ARow + 1);
    });
}

// Qt's preview keeps the pages it last recorded when a repaint paints none, so a report
// that has no pages (any more) gets a fresh page view.
void brxTReportPreview::CreatePages()
{
    // Zoom mode and factor are read from the old view before it is deleted; the first view starts
    // with the whole page fitted.
    const bool wholePage = !FPages || IsWholePage();
    const double zoom = FPages ? Zoom() : 1.0;
    delete FPages;
    FPages = new QPrintPreviewWidget(this);
    FPages->setObjectName(QStringLiteral("Pages"));
    FPages->setViewMode(QPrintPreviewWidget::SinglePageView);
    if (wholePage)
        FPages->fitInView();
    else
        FPages->setZoomFactor(zoom);
    static_cast<QHBoxLayout *>(layout())->addWidget(FPages, 1);
    connect(FPages, &QPrintPreviewWidget::paintRequested, this, &brxTReportPreview::PaintPages);
    connect(FPages, &QPrintPreviewWidget::previewChanged, this, &brxTReportPreview::SyncOutline);
}

bool brxTReportPreview::HasPagesToPaint() const
{
    return FReport && FReport->IsPrepared() && FReport->PreparedPages() > 0;
}

void brxTReportPreview::SetReport(brxTReport *AReport)
{
    FReport = AReport;
    Refresh();
}

bool brxTReportPreview::ShowReport()
{
    const bool prepared = FReport && FReport->PrepareReport();
    Refresh();
    if (PageCount() > 0)
        SetPageNo(1);
    return prepared;
}

void brxTReportPreview::Refresh()
{
    if (!HasPagesToPaint() && FPages->pageCount() > 0)
        CreatePages();
    FPages->updatePreview();
    FillOutline();
}

void brxTReportPreview::PaintPages(QPrinter *APrinter)
{
    if (!HasPagesToPaint())
        return;
    std::vector<int> pages(FReport->PreparedPages());
    std::iota(pages.begin(), pages.end(), 1);
    FReport->Render(*APrinter, pages, 1, QStringLiteral("The preview cannot be painted."));
}

void brxTReportPreview::FillOutline()
{
    const QSignalBlocker blocker(FOutline);
    FOutline->clear();
    for (int page = 1; page <= PageCount(); ++page)
        FOutline->addItem(QString::number(page));
    SyncOutline();
}

void brxTReportPreview::SyncOutline()
{
    const int page = PageNo();
    {
        const QSignalBlocker blocker(FOutline);
        // Page 0 gives row -1, which clears the selection.
        FOutline->setCurrentRow(page - 1);
    }
    if (page != FLastPage) {
        // Stored before the signal, so a slot that calls back here does not emit the same page
        // again.
        FLastPage = page;
        Q_EMIT PageChanged(page);
    }
}

int brxTReportPreview::PageCount() const
{
    return FPages->pageCount();
}

int brxTReportPreview::PageNo() const
{
    return PageCount() > 0 ? FPages->currentPage() : 0;
}

void brxTReportPreview::SetPageNo(int APage)
{
    // std::clamp needs an upper bound of at least 1, so a preview without pages leaves here.
    // Otherwise Prior on page 1 asks for 0 and stays on 1, and Next on the last page stays there.
    if (PageCount() == 0)
        return;
    FPages->setCurrentPage(std::clamp(APage, 1, PageCount()));
    SyncOutline();
}

void brxTReportPreview::First()
{
    SetPageNo(1);
}

void brxTReportPreview::Prior()
{
    SetPageNo(PageNo() - 1);
}

void brxTReportPreview::Next()
{
    SetPageNo(PageNo() + 1);
}

void brxTReportPreview::Last()
{
    SetPageNo(PageCount());
}

double brxTReportPreview::Zoom() const
{
    return FPages->zoomFactor();
}

void brxTReportPreview::SetZoom(double AZoom)
{
    FPages->setZoomFactor(AZoom);
}

void brxTReportPreview::ZoomWholePage()
{
    FPages->fitInView();
}

bool brxTReportPreview::IsWholePage() const
{
    return FPages->zoomMode() == QPrintPreviewWidget::FitInView;
}

void brxTReportPreview::Lock()
{
    // Only the first lock disables and only the last unlock enables: after two locks and one
    // unlock the count is 1 and the preview stays disabled.
    if (FLockCount++ == 0)
        setEnabled(false);
}

void brxTReportPreview::Unlock()
{
    // An unlock without a lock is ignored and cannot take the count below zero.
    if (FLockCount > 0 && --FLockCount == 0)
        setEnabled(true);
}
