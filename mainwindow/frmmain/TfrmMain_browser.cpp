// The image browser in the main window: its placement (attached in pnlHOSTImageBrowser,
// detached in its own window, or hidden), the Browser button, and the steps of the close
// that keep the frame's settings and close the browser's windows.

#include "mainwindow/frmmain/TfrmMain.h"

#include "catalogue/browser/TfrmImageBrowser.h"
#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/brxTImageBrowserPlacement.h"
#include "catalogue/views/brxTDBImage.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/TsPanel.h"
#include "mainwindow/frmmain/brxTMainImageBrowserHost.h"
#include "platform/db/brxTDBConnectionFactory.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSplitter>

namespace {

const char *const BrowserItems[] = {"mnuBrowserAttached", "mnuBrowserDetached", "mnuBrowserHidden"};

void Translate(QWidget *AWindow, const TframeImageBrowser &AFrame)
{
    const brxTDBTranslation *translation = brxDBTranslation();
    if (!translation)
        return;
    translation->TranslateForm(AWindow);
    // The frame's menus are windows of their own, which a form's translation passes over.
    translation->TranslatePopupMenu(AFrame.pumThumbs);
    translation->TranslatePopupMenu(AFrame.pumFolders);
}

} // namespace

TframeImageBrowser *TfrmMain::ImageBrowser() const
{
    return frameImageBrowser();
}

void TfrmMain::PlaceImageBrowser()
{
    CloseFullScreenViewer();
    ReleaseImageBrowser();
    CloseDetachedImageBrowser();

    // The window narrows to the tabs column at the top left, as high as the work area.
    const auto shrinkToTabs = [this] {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        const QScreen *screen = this->screen();
        const int height = screen ? screen->availableGeometry().height() : this->height();
        setGeometry(0, 0, splMain->sizes().value(0) + 12, height);
    };
    switch (FSettings->FfrmImageBrowserMode) {
    case BrowserAttached: {
        TframeImageBrowser *frame = CreateImageBrowser(pnlHOSTImageBrowser, true);
        Translate(this, *frame);
        BringToFront(pnlHOSTImageBrowser);
        MenuItem(QLatin1String(BrowserItems[BrowserAttached]))->setChecked(true);
        if (FSettings->FfrmMainMaximized)
            brxMaximize();
        FIB_LV_ONTOP = FSettings->FfrmLiveViewMode == LiveViewAttached ? 2 : 0;
        break;
    }
    case BrowserDetached: {
        TfrmImageBrowser *window = OpenImageBrowserForm(this);
        TframeImageBrowser *frame = CreateImageBrowser(window, false);
        Translate(window, *frame);
        window->show();
        SendToBack(pnlHOSTImageBrowser);
        FIB_LV_ONTOP = 0;
        if (FSettings->FfrmLiveViewMode != LiveViewAttached)
            shrinkToTabs();
        break;
    }
    default:
        FIB_LV_ONTOP = 0;
        SendToBack(pnlHOSTImageBrowser);
        if (FSettings->FfrmLiveViewMode != LiveViewDetached)
            shrinkToTabs();
        break;
    }
}

TframeImageBrowser *TfrmMain::CreateImageBrowser(QWidget *AParent, bool ADocked)
{
    if (!FImageBrowserHost)
        FImageBrowserHost = std::make_unique<brxTMainImageBrowserHost>(*this);
    const brxTImageBrowserPlacement::TParts parts{FBConnRepository.get(), brxThumbRepository, ADocked};
    // Owned by its parent from here on: closing the detached window frees it with the window.
    return brxTImageBrowserPlacement::Create(*FImageBrowserHost, AParent, parts).release();
}

void TfrmMain::ReleaseImageBrowser()
{
    TframeImageBrowser *frame = ImageBrowser();
    if (!frame)
        return;
    brxTImageBrowserPlacement::Keep(*frame);
    delete frame;
}

void TfrmMain::SaveImageBrowserSettings()
{
    if (TframeImageBrowser *frame = ImageBrowser())
        frame->SaveSettings();
}

void TfrmMain::CloseFullScreenViewer()
{
    // A hidden viewer is closed already.
    if (TfrmImageFullScreen *viewer = frmImageFullScreen(); viewer && viewer->isVisible())
        viewer->btnCloseClick();
}

void TfrmMain::FreeFullScreenViewer()
{
    TfrmImageFullScreen *viewer = frmImageFullScreen();
    if (!viewer)
        return;
    // A close of the first pass still waiting for its delay ends now, keeping the viewer's
    // placement, before the viewer goes.
    if (viewer->isVisible()) {
        viewer->FCanClose = true;
        viewer->close();
    }
    delete viewer;
}

void TfrmMain::CloseDetachedImageBrowser()
{
    TfrmImageBrowser *window = frmImageBrowser();
    if (!window)
        return;
    // Its close keeps its placement and frees the frame inside; it goes at once, so that a
    // placement right after opens a new window rather than the closing one.
    window->close();
    delete window;
}

void TfrmMain::btnBrowserClick()
{
    switch (FSettings->FfrmImageBrowserMode) {
    case BrowserAttached:
        // Behind a detached live view the main area shows the browser already.
        if (FSettings->FfrmLiveViewMode == LiveViewAttached)
            BringToFront(pnlHOSTImageBrowser);
        break;
    case BrowserDetached:
        if (TfrmImageBrowser *window = frmImageBrowser()) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        break;
    default:
        break;
    }
}

bool TfrmMain::sScrollBox1MouseWheel(int AWheelDelta)
{
    TframeImageBrowser *frame = ImageBrowser();
    if (!frame)
        return false;
    brxTDBImage *view = frame->brxDBImage;
    const QWidget *focused = QApplication::focusWidget();
    if (!focused || (focused != view && !view->isAncestorOf(focused)) || !view->MagnifierShow())
        return false;
    view->MouseWheel(AWheelDelta);
    return true;
}

void TfrmMain::SetBrowserHighQualityDelay(int AMs)
{
    if (TframeImageBrowser *frame = ImageBrowser())
        frame->brxDBImage->SetDelay(AMs);
    if (TfrmImageFullScreen *viewer = frmImageFullScreen())
        viewer->brxDBImage->SetDelay(AMs);
}

void TfrmMain::PushImageEditorSettings()
{
    if (TframeImageBrowser *frame = ImageBrowser())
        frame->brxDBImage->ApplyEditorSettings(*FSettings);
    if (TfrmImageFullScreen *viewer = frmImageFullScreen())
        viewer->brxDBImage->ApplyEditorSettings(*FSettings);
}
