/*
 * Shows the preview picture of a data source's current row in a reusable window.
 * ShowImageFullScreen creates the window once, gives it its settings keys and docking host, and
 * then points its image view at the data source on each call. Every show reloads placement and
 * view settings, and every granted close saves them, provided the last show found the settings
 * key. Close requests from Esc, minimising or the window system all pass through closeEvent, which
 * delays them until the timer has fired once.
 */
#include "catalogue/browser/TfrmImageFullScreen.h"

#include "catalogue/views/brxTDBImage.h"
#include "platform/gfx32/TImgView32.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/registry/brxTRegistry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

QPointer<TfrmImageFullScreen> GImageFullScreen;

constexpr int ViewerMagneticMargin = 10;

} // namespace

// ASettings is kept by reference, so it must outlive the window; SaveSettings also writes the
// magnifier power back into it.
TfrmImageFullScreen::TfrmImageFullScreen(TSettings &ASettings, QWidget *AOwner) : brxTForm(AOwner), FSettings(ASettings)
{
    setObjectName(QStringLiteral("frmImageFullScreen"));
    setWindowTitle(QStringLiteral("Viewer"));
    // The designed placement, kept when the settings key cannot be opened.
    setGeometry(140, 140, 600, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0);
    brxDBImage = new brxTDBImage(this);
    brxDBImage->setObjectName(QStringLiteral("brxDBImage"));
    brxDBImage->SetDataField(QStringLiteral("PREVIEW"));
    brxDBImage->SetAutoload(true);
    brxDBImage->SetRotationOffset(0);
    brxDBImage->SetAllowToolbar(false);
    brxDBImage->SetShowToolbar(false);
    brxDBImage->SetHideViewerButton(true);
    brxDBImage->SetShowBrowserItemInMenu(false);
    brxDBImage->Loaded();
    layout->addWidget(brxDBImage);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    connect(brxDBImage, &brxTDBImage::OnImageChanged, this, &TfrmImageFullScreen::ImageChanged);
    // The wheel over the picture asks the window first (wheelEvent's rule).
    brxDBImage->Image()->installEventFilter(this);

    tmrClose.setObjectName(QStringLiteral("tmrClose"));
    tmrClose.setInterval(CloseDelayMs);
    connect(&tmrClose, &QTimer::timeout, this, &TfrmImageFullScreen::CloseTimer);
}

TfrmImageFullScreen::~TfrmImageFullScreen() = default;

void TfrmImageFullScreen::showEvent(QShowEvent *AEvent)
{
    // Runs at every show, not just the first, so a viewer that was closed comes back with the
    // placement its close saved.
    LoadSettings();
    brxTForm::showEvent(AEvent);
}

void TfrmImageFullScreen::LoadSettings()
{
    brxTRegistry registry(FAppRootKey);
    // Renewed at each show: a viewer first shown without the key takes its values at a later show,
    // once the key can be opened.
    FSettingsLoaded = registry.OpenKey(FAppKey, false);
    if (!FSettingsLoaded)
        return;
    LoadPlacement();
    // This can only take the maximised state away, never add it, so it has to follow
    // LoadPlacement.
    if (!registry.ReadBool(QStringLiteral("frmImageFullScreenMaximized"), false))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    // These values come from the shared settings object, not from the registry key; the key only
    // decides whether they are taken at all.
    brxDBImage->SetDelay(FSettings.FImageBrowserHighQualityDelay);
    brxDBImage->ApplyEditorSettings(FSettings);
    brxDBImage->SetMagnifierPower(FSettings.FImageBrowserFullScreenMagnifierPower);
    brxDBImage->update();
}

void TfrmImageFullScreen::SaveSettings()
{
    // Shown without its settings (no key then), the viewer kept the designed placement and
    // the view's own defaults: nothing of them is written, though the key may exist by now
    // (a first start writes it while it closes).
    brxTRegistry registry(FAppRootKey);
    if (!FSettingsLoaded || !registry.OpenKey(FAppKey, false))
        return;
    // Kept in the shared settings object, where the next LoadSettings finds it again.
    FSettings.FImageBrowserFullScreenMagnifierPower = brxDBImage->MagnifierPower();
    SavePlacement();
}

void TfrmImageFullScreen::closeEvent(QCloseEvent *AEvent)
{
    // FCanClose is never reset, so only closes before the first timeout are put off. A repeated
    // request restarts the timer: with requests at 0 and 150 ms the window closes at about 350 ms.
    if (!FCanClose) {
        AEvent->ignore();
        tmrClose.start();
        return;
    }
    SaveSettings();
    brxTForm::closeEvent(AEvent);
}

void TfrmImageFullScreen::CloseTimer()
{
    // The timer repeats by default, so it is stopped here. The flag must be set before close(), or
    // closeEvent would refuse again and restart the timer.
    tmrClose.stop();
    FCanClose = true;
    close();
}

void TfrmImageFullScreen::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_Escape) {
        btnCloseClick();
        return;
    }
    brxTForm::keyPressEvent(AEvent);
}

void TfrmImageFullScreen::changeEvent(QEvent *AEvent)
{
    brxTForm::changeEvent(AEvent);
    if (AEvent->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        close();
}

void TfrmImageFullScreen::wheelEvent(QWheelEvent *AEvent)
{
    // The window passes on the vertical wheel angle, normally 120 per notch, and only while the
    // magnifier is shown.
    if (brxDBImage->MagnifierShow())
        brxDBImage->MouseWheel(AEvent->angleDelta().y());
    // Accepted in both cases, so the wheel does not travel on to a parent widget.
    AEvent->accept();
}

bool TfrmImageFullScreen::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Without a shown magnifier the wheel over the picture changes nothing: the power the
    // window saves on close stays as the user set it.
    if (AEvent->type() == QEvent::Wheel && AWatched == brxDBImage->Image() && !brxDBImage->MagnifierShow()) {
        AEvent->accept();
        return true;
    }
    return brxTForm::eventFilter(AWatched, AEvent);
}

void TfrmImageFullScreen::ImageChanged()
{
    brxTDataSource *source = brxDBImage->DataSource();
    brxTDataSet *dataSet = source ? source->DataSet() : nullptr;
    // Without a current row the window keeps its previous title.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    // The two values are joined as they stand; no separator is added between path and file name.
    setWindowTitle(dataSet->Value(QStringLiteral("SRC_PATH")).toString() +
                   dataSet->Value(QStringLiteral("SRC_FILE_NAME")).toString());
}

TfrmImageFullScreen *ShowImageFullScreen(brxTMainForm *AMainForm, TSettings &ASettings, BRXTsSkinManager *ASkinManager,
                                         brxTDataSource *ADataSource)
{
    // Main form, settings and skin manager count only for the call that creates the viewer; later
    // calls use just the data source.
    if (!GImageFullScreen) {
        // Owned by the main window, which it outlives no longer than needed.
        TfrmImageFullScreen *viewer = brxCreateForm<TfrmImageFullScreen>(ASettings, AMainForm).release();
        // Both keys must be set before the first show, because showEvent opens the settings key
        // with them.
        viewer->FAppRootKey = ASettings.FAppRootKey;
        viewer->FAppKey = ASettings.FAppKey;
        viewer->FMagneticEnabled = true;
        viewer->FMagneticMargin = ViewerMagneticMargin;
        viewer->FMagneticHostForm = AMainForm;
        viewer->brxDBImage->SetSkinManager(ASkinManager);
        GImageFullScreen = viewer;
    }
    TfrmImageFullScreen &viewer = *GImageFullScreen;
    viewer.FDataSource = ADataSource;
    viewer.brxDBImage->SetDataSource(ADataSource);
    viewer.brxDBImage->ReDraw();
    // Minimising closed it: it comes back as a window, not as an icon.
    viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
    // A hidden viewer gets a show event here and reloads its settings; one that is already visible
    // only changes its picture.
    viewer.show();
    return GImageFullScreen;
}

TfrmImageFullScreen *frmImageFullScreen()
{
    return GImageFullScreen;
}

void SetImageFullScreenCaption(const QString &ACaption)
{
    if (GImageFullScreen)
        GImageFullScreen->setWindowTitle(ACaption);
}
