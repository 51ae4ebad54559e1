#pragma once

#include "catalogue/metadata/brxTGenericMetaData.h"
#include "liveview/viewer/brxTLayerTimer.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TPositionedLayer.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>

class QIODevice;
class TCustomImage32;
class TThreadJpeg;
class brxTImageViewer;

// The picture layer of the software viewer, at the bottom of its stack. It keeps the
// picture it is handed (the source image) with its metadata, renders it into BMOrig (crop
// band, copy-stand flip, turn by the user's override or the metadata), fits BMOrig into
// the view or places it at a zoom, and on every paint resamples only the visible part
// into BMBuffer, which it then draws; the overlays read BMBuffer and its two rectangles
// instead of resampling again.
//
// While the user zooms or pans (Adjusting) mode 1 draws with the nearest-neighbour
// resampler and goes back to the draft resampler 300 ms after the last change.
class BRXGR32BitmapLayer : public TPositionedLayer
{
    Q_OBJECT

public:
    static constexpr int AdjustDelayMs = 300;

    explicit BRXGR32BitmapLayer(TLayerCollection *ALayerCollection);
    ~BRXGR32BitmapLayer() override;

    // ---- taking a picture: each returns false, taking nothing, while the viewer drags ----
    // A frame of the live view: refits when its size differs from the last picture's and
    // inverts its colours when Inverted is set.
    bool AssignBitmap(const TBitmap32 &ABitmap, const brxTGenericMetaData &AMetaData);
    bool AssignBitmap(const QImage &ABitmap, const brxTGenericMetaData &AMetaData);
    // A decoded JPEG: no refit, no inversion.
    bool AssignJPEGImage(TThreadJpeg &AJPEGImage, const brxTGenericMetaData &AMetaData);
    // A picture file or stream: no refit, no inversion. Also false when the bytes are no
    // readable picture; the previous picture then stays.
    bool LoadImage(const QString &APath, const brxTGenericMetaData &AMetaData);
    bool LoadImage(QIODevice &AStream, const brxTGenericMetaData &AMetaData);
    // Unless the viewer drags: the current picture turns grey and stays shown.
    void Clear();

    // Rebuilds BMOrig from the source image.
    void Render();
    void DoFitToWindow(bool AValue);
    // Marks the layer as adjusting and restores the quality AdjustDelayMs later.
    void StartQualityReductionTimer();

    // View point to image point: a pixel of the source image as it was handed over, before
    // crop band and turn, so rows cut off above a band still count. Camera frames give
    // their AF frame in these pixels, and a click reports them.
    QPoint GetScaledPoint(int AX, int AY) const;
    // The source pixel at an image point; the outer colour outside the picture.
    TColor32 GetColorUnderScaledPoint(QPoint APoint) const;
    // Image point (as GetScaledPoint gives it) to view point.
    QPoint GetBufferPointFromOriginalImagePoint(QPoint APoint) const;
    // Source rows cut off above the crop band (0 without a band).
    int CropTop() const { return FCropTop; }
    // APoint with X kept within ARect's Left..Right and Y within Top..Bottom, edges included.
    static QPoint ClipPointToRect(const TRect &ARect, QPoint APoint);

    void Paint(TBitmap32 &ABuffer) override;
    TRect UpdateArea() const override;
    // Where the next paint into AViewport covers the view with opaque pixels: the fitted
    // rectangle of an enabled, fitted, opaque colour picture at full opacity; empty when
    // that is not known before the paint. What lies below there need not be painted.
    TRect OpaqueCover(const TRect &AViewport) const;

    // ---- owners ----
    TCustomImage32 *Parent() const { return FParent; }
    void SetParent(TCustomImage32 *AParent) { FParent = AParent; }
    brxTImageViewer *Viewer() const { return FViewer; }
    void SetViewer(brxTImageViewer *AViewer) { FViewer = AViewer; }

    // ---- pictures ----
    const TBitmap32 &ImageBitmapOrig() const { return FImageBitmapOrig; }
    TBitmap32 &BMOrig() { return FBMOrig; }
    const TBitmap32 &BMOrig() const { return FBMOrig; }
    TRect RectBMOrig() const { return FRectBMOrig; }
    const TBitmap32 &BMBuffer() const { return FBMBuffer; }
    TRect BMBufferSrcRect() const { return FBMBufferSrcRect; }
    TRect BMBufferClipRect() const { return FBMBufferClipRect; }
    brxTGenericMetaData &GenericMetaData() { return FGenericMetaData; }
    const brxTGenericMetaData &GenericMetaData() const { return FGenericMetaData; }

    // ---- settings ----
    int Mode() const { return FMode; }
    void SetMode(int AMode) { FMode = AMode; }
    TFloatRect ImageLocation() const { return FImageLocation; }
    void SetImageLocation(const TFloatRect &ALocation) { FImageLocation = ALocation; }
    bool Adjusting() const { return FAdjusting; }
    void SetAdjusting(bool AAdjusting);
    QPoint ScaledMouse() const { return FScaledMouse; }
    void SetScaledMouse(QPoint APoint) { FScaledMouse = APoint; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AEnabled);
    bool GrayScale() const { return FGrayScale; }
    void SetGrayScale(bool AGrayScale);
    int Opacity() const { return FOpacity; }
    void SetOpacity(int AOpacity);
    bool FitToWindow() const { return FFitToWindow; }
    void SetFitToWindow(bool AFitToWindow);
    float Scale() const { return FScale; }
    void SetScale(float AScale);
    int Crop() const { return FCrop; }
    void SetCrop(int ACrop);
    int RotationOverride() const { return FRotationOverride; }
    void SetRotationOverride(int ARotationOverride);
    int InfoOrientation() const { return FInfoOrientation; }
    void SetInfoOrientation(int AOrientation) { FInfoOrientation = AOrientation; }
    int EffectiveOrientation() const { return FEffectiveOrientation; }
    bool CopyStandMode() const { return FCopyStandMode; }
    void SetCopyStandMode(bool ACopyStandMode) { FCopyStandMode = ACopyStandMode; }
    bool Inverted() const { return FInverted; }
    void SetInverted(bool AInverted) { FInverted = AInverted; }
    bool HideLayers() const { return FHideLayers; }
    void SetHideLayers(bool AHideLayers) { FHideLayers = AHideLayers; }

    // Replaces the quality-restore timer (tests fire their own).
    void SetAdjustTimer(std::unique_ptr<brxTLayerTimer> ATimer);

Q_SIGNALS:
    // BMOrig was rebuilt (a new picture, crop or turn): overlays that show something of
    // the whole picture outside its rectangle ask to be repainted with it.
    void Rendered();

private:
    bool ViewerDragging() const;
    // Takes a new source picture and renders it.
    void TakeSource(const QImage &AImage, const brxTGenericMetaData &AMetaData, bool ARefitOnNewSize,
                    bool AInvert);
    // A loaded picture: false for a null image, which leaves the current one.
    bool TakeDecoded(const QImage &AImage, const brxTGenericMetaData &AMetaData);
    void CropInto(TBitmap32 &AWorking);
    void ChooseResampler();
    void LayOutAtScale();
    void AdjustTimerTick();
    TRect ViewportRect(const TBitmap32 &ABuffer) const;
    // Where the picture is drawn for location AL: an edge within 9 pixels inside the
    // viewport's top or left side is drawn flush with it.
    TRect DrawnLocation(const TRect &AL, const TRect &AViewport) const;
    // The rectangle the whole picture is fitted into within AViewport; empty without room.
    TRect FittedRect(const TRect &AViewport) const;
    void PaintFitted(TBitmap32 &ABuffer, const TRect &AViewport);
    void PaintPlaced(TBitmap32 &ABuffer, const TRect &AViewport, const TRect &AL);
    void DrawBuffer(TBitmap32 &ABuffer, const TRect &AD, const TRect &AS);

    TCustomImage32 *FParent = nullptr;
    brxTImageViewer *FViewer = nullptr;
    TBitmap32 FImageBitmapOrig;
    // The source had no alpha channel (a camera's JPEG): every pixel is opaque, so it is
    // copied on to the view without the per-row search for translucent pixels.
    bool FOpaqueSource = false;
    TBitmap32 FBMOrig;
    TBitmap32 FBMBuffer;
    TRect FRectBMOrig;
    TRect FBMBufferSrcRect;
    TRect FBMBufferClipRect;
    int FCropTop = 0;
    std::unique_ptr<brxTLayerTimer> FAdjustTimer;
    brxTGenericMetaData FGenericMetaData;

    int FMode = 0;
    TFloatRect FImageLocation;
    bool FAdjusting = false;
    QPoint FScaledMouse{-1, -1};
    bool FEnabled = false;
    bool FGrayScale = false;
    int FOpacity = 0;
    bool FFitToWindow = false;
    float FScale = 0;
    int FCrop = 0;
    int FRotationOverride = 0;
    int FInfoOrientation = 0;
    int FEffectiveOrientation = 0;
    bool FCopyStandMode = false;
    bool FInverted = false;
    bool FHideLayers = false;

    bool FSkipScale = false;
};
