/*
 * Sets up the monitor window and decides which of its two views is seen. The plain view is built
 * with the window, the GPU display on first request, and both sit in the same layout. A showing by
 * the program runs through showEvent into FormShow, which restores the placement before choosing
 * the view; closeEvent stores the placement again.
 */
#include "liveview/monitor/TfrmLiveViewMonitor.h"

#include "foundation/settings/TSettings.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/monitor/brxTBitmapView.h"

#include <QCloseEvent>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {
// A QPointer turns null when the window is destroyed, so Global() then returns null and a later
// window can take the place.
QPointer<TfrmLiveViewMonitor> GMonitor;
} // namespace

TfrmLiveViewMonitor::TfrmLiveViewMonitor(TSettings &ASettings, QWidget *AMainForm)
    : brxTForm(AMainForm), FSettings(ASettings)
{
    setObjectName(QStringLiteral("frmLiveViewMonitor"));
    setWindowTitle(QString::fromLatin1(Caption));
    FAppRootKey = ASettings.FAppRootKey;
    FAppKey = ASettings.FAppKey;
    FMagneticEnabled = true;
    FMagneticMargin = DefaultMagneticMargin;
    FMagneticHostForm = AMainForm;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMonitor = new brxTBitmapView(this);
    FMonitor->setObjectName(QStringLiteral("ivMonitor"));
    layout->addWidget(FMonitor);
    FSizeGrip = new QSizeGrip(this);

    if (TframeLiveView *frame = TframeLiveView::Global())
        frame->SetMonitorIsNew(true);
    if (!GMonitor)
        GMonitor = this;
    setVisible(false);
}

TfrmLiveViewMonitor::~TfrmLiveViewMonitor() = default;

TfrmLiveViewMonitor *TfrmLiveViewMonitor::Global()
{
    return GMonitor;
}

brxTGLLVDisplay *TfrmLiveViewMonitor::ivGLMonitor()
{
    if (!FGLMonitor) {
        FGLMonitor = new brxTGLLVDisplay(this);
        FGLMonitor->setObjectName(QStringLiteral("ivGLMonitor"));
        layout()->addWidget(FGLMonitor);
        // If the window is still hidden, the display stays hidden too and FormShow shows it later.
        FGLMonitor->setVisible(FSettings.FUseLiveViewGL && isVisible());
        FSizeGrip->raise();
    }
    return FGLMonitor;
}

void TfrmLiveViewMonitor::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    // Spontaneous show events come from the window system, for example after minimising; reloading
    // the placement then would undo the user's latest move.
    if (!AEvent->spontaneous())
        FormShow();
}

void TfrmLiveViewMonitor::FormShow()
{
    LoadPlacement();
    const bool gpu = FSettings.FUseLiveViewGL;
    if (gpu)
        ivGLMonitor()->setVisible(true);
    FMonitor->setVisible(!gpu);
}

void TfrmLiveViewMonitor::closeEvent(QCloseEvent *AEvent)
{
    SavePlacement();
    FSettings.FfrmMonitorVisible = false;
    AEvent->accept();
}

void TfrmLiveViewMonitor::resizeEvent(QResizeEvent *AEvent)
{
    brxTForm::resizeEvent(AEvent);
    // The grip is not in the layout, so it is moved to the bottom right corner by hand and raised
    // above the views.
    FSizeGrip->move(width() - FSizeGrip->width(), height() - FSizeGrip->height());
    FSizeGrip->raise();
}
