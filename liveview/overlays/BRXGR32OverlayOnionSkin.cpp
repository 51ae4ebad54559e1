#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"

#include "liveview/loader/brxTImageLoaderThread.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QFileInfo>

#include <array>

namespace {

// The loader's turn for each Rotation value.
const std::array<QString, 4> RotationTexts{
    brxTImageLoaderThread::RotationNormal,
    brxTImageLoaderThread::RotatePlus90,
    brxTImageLoaderThread::RotateMinus90,
    brxTImageLoaderThread::Rotate180,
};

} // namespace

BRXGR32OverlayOnionSkin::BRXGR32OverlayOnionSkin(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection), FRotationStr(brxTImageLoaderThread::RotationNormal)
{}

// A loader still running keeps going and frees itself; its result finds no receiver.
BRXGR32OverlayOnionSkin::~BRXGR32OverlayOnionSkin() = default;

void BRXGR32OverlayOnionSkin::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
    RepaintInMode1();
}

void BRXGR32OverlayOnionSkin::SetRotation(int ARotation)
{
    FRotation = ARotation;
    if (ARotation >= 0 && ARotation < int(RotationTexts.size()))
        FRotationStr = RotationTexts[std::size_t(ARotation)];
    LoadImage(FPath);
    Changed();
}

bool BRXGR32OverlayOnionSkin::LoadImage(const QString &APath)
{
    if (APath.isEmpty() || !QFileInfo(APath).isFile())
        return false;
    FPath = APath;
    if (FImageLoaderActive)
        return false;
    StartLoader();
    return true;
}

void BRXGR32OverlayOnionSkin::StartLoader()
{
    FImageLoaderActive = true;
    // Created suspended so both connections stand before it can finish. The thread owns
    // itself from here: it is freed after its end report, whether or not this layer is
    // still there to take the result.
    auto *loader = new brxTImageLoaderThread(FPath, FRotationStr, true);
    brx::OnThreadEnd(*loader, this, [this, loader] { LoaderFinished(loader); });
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    FLoader = loader;
    loader->start();
}

void BRXGR32OverlayOnionSkin::LoaderFinished(brxTImageLoaderThread *ALoader)
{
    if (const TBitmap32 *bmp = ALoader->Bmp())
        FReference.Assign(*bmp);
    else
        FReference.Clear();
    FImageLoaderActive = false;
    FLoader = nullptr;
    // Also in live view: the reference reaches a pixel beyond the picture on the left and
    // top, which a frame alone does not repaint.
    Changed();
    Q_EMIT ImageLoaded();
    // What was asked for while this load ran.
    if (ALoader->Path() != FPath || ALoader->Rotation() != FRotationStr)
        LoadImage(FPath);
}

void BRXGR32OverlayOnionSkin::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || FHideLayers || !HasBuffer())
        return;
    FReference.Draw(ABuffer, OverlayRect(), FOpacity);
}
