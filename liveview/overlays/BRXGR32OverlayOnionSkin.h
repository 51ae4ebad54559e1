#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "liveview/loader/brxTImageLoaderThread.h"
#include "liveview/overlays/brxTStretchedPicture.h"

#include <QPointer>
#include <QString>

// The onion skin: a reference picture from a file blended over the live picture (over its
// fitted rectangle, whatever the reference's own size), for lining up a shot with an
// earlier one. The file is decoded by a loader thread, one at a time; the result arrives
// on the main thread.
//
// A reload asked for while a load runs (a second rotation change, another file) is refused
// and reported false, but not lost: when the running load ends, the layer loads its
// current file and rotation if they differ from what that load used.
class BRXGR32OverlayOnionSkin : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    explicit BRXGR32OverlayOnionSkin(TLayerCollection *ALayerCollection);
    ~BRXGR32OverlayOnionSkin() override;

    // Stores, shows or hides the layer and repaints in mode 1.
    void SetEnabled(bool AEnabled);

    QString Path() const { return FPath; }
    // 0 level, 1 a quarter turn counter-clockwise, 2 a quarter turn clockwise, 3 a half turn.
    int Rotation() const { return FRotation; }
    // Stores the value and, for 0..3, its turn; decodes the file again with it and repaints.
    void SetRotation(int ARotation);
    // The turn passed to the loader ("Normal" after creation).
    QString RotationText() const { return FRotationStr; }
    bool ImageLoaderActive() const { return FImageLoaderActive; }

    // False when the file does not exist (nothing changes) or while a load runs (the file
    // becomes Path and is loaded when the running load ends); otherwise starts a loader
    // for APath with the current turn and answers true.
    bool LoadImage(const QString &APath);

    const TBitmap32 &Reference() const { return FReference.Picture(); }
    // The running loader (null when none), for callers that must see it end.
    brxTImageLoaderThread *LoaderThread() const { return FLoader; }

    void Paint(TBitmap32 &ABuffer) override;

Q_SIGNALS:
    // A load ended and its result was taken (an empty reference when it failed).
    void ImageLoaded();

private:
    void StartLoader();
    void LoaderFinished(brxTImageLoaderThread *ALoader);

    QString FPath;
    int FRotation = 0;
    QString FRotationStr;
    bool FImageLoaderActive = false;
    QPointer<brxTImageLoaderThread> FLoader;
    brxTStretchedPicture FReference;
};
