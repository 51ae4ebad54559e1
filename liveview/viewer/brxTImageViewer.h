#pragma once

#include "foundation/widgets/TsPanel.h"
#include "liveview/viewer/brxTImageViewerColors.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TFloatRect.h"
#include "platform/gfx32/TShiftState.h"

#include <QPoint>
#include <QPointer>
#include <QString>

class BRXGR32BitmapLayer;
class BRXTsSkinManager;
class BRXGR32OverlayDBImage;
class BRXGR32OverlayEdges;
class BRXGR32OverlayFocus;
class BRXGR32OverlayFocusPad;
class BRXGR32OverlayGrid;
class BRXGR32OverlayHistogram;
class BRXGR32OverlayHistogramInner;
class BRXGR32OverlayHistogramOuter;
class BRXGR32OverlayMotionDetect;
class BRXGR32OverlayOnionSkin;
class BRXGR32OverlaySession;
class BRXGR32OverlayVirtHorizon;
class BRXGR32ViewerOverlay;
class TCustomLayer;
class TImgView32;

// The software display of live view and stills: a panel holding a layered view with the
// picture layer at the bottom and the overlays above it. It zooms with the mouse wheel,
// pans by dragging, reports the picture point and colour under the mouse and clicks on the
// picture, moves the focus pad's cross with the left button, edits the motion-detection
// target while that is asked for, and paints the background (plain colour or checkerboard)
// itself.
//
// The layer stack, bottom to top: picture, stored picture, onion skin, motion detection,
// grid, edges, inner and outer exposure highlight, histogram inset, AF box, focus pad,
// message box, virtual horizon. Every overlay but the message box starts switched off (Enabled false), so only
// the picture shows until the overlays are switched on.
//
// The panel belongs to the skin section "CHECKBOX".
//
// Mode (shared with the picture layer): 0 live view (each frame repaints, setters only
// store, draft quality), 1 interactive stills (setters repaint, nearest quality while
// adjusting), 2 fitted stills (every render refits).
class brxTImageViewer : public TsPanel
{
    Q_OBJECT

public:
    // OnSettingChange types.
    static constexpr int SettingFitToWindow = 11;
    static constexpr int SettingLayerEnabled = 16;
    // A pan step must leave at least this much of the picture inside the viewport on every side.
    static constexpr int PanMargin = 20;
    static constexpr int CheckerSize = 13;
    static constexpr TColor32 CheckerGrey = 0xFFB0B0B0u;
    static constexpr TColor32 CheckerWhite = 0xFFFFFFFFu;
    static constexpr float MinScale = 1;
    static constexpr float MaxScale = 999;
    static inline const QString SkinSection = QStringLiteral("CHECKBOX");

    explicit brxTImageViewer(QWidget *AOwner = nullptr);
    ~brxTImageViewer() override;

    // The wheel's zoom step in percent for a picture AWidth pixels wide at AScale percent.
    static float ZoomStepFor(int AWidth, float AScale);

    TImgView32 *Image() const { return FImage; }
    BRXGR32BitmapLayer *ImageLayer() const { return FImageLayer; }
    BRXGR32OverlayDBImage *DBImageLayer() const { return FDBImageLayer; }
    BRXGR32OverlayOnionSkin *OnionSkinLayer() const { return FOnionSkinLayer; }
    BRXGR32OverlayMotionDetect *MotionDetectLayer() const { return FMotionDetectLayer; }
    BRXGR32OverlayGrid *GridLayer() const { return FGridLayer; }
    BRXGR32OverlayEdges *EdgesLayer() const { return FEdgesLayer; }
    BRXGR32OverlayHistogramInner *HistInnerLayer() const { return FHistInnerLayer; }
    BRXGR32OverlayHistogramOuter *HistOuterLayer() const { return FHistOuterLayer; }
    BRXGR32OverlayHistogram *HistLayer() const { return FHistLayer; }
    BRXGR32OverlayFocus *FocusLayer() const { return FFocusLayer; }
    BRXGR32OverlayFocusPad *FocusPadLayer() const { return FFocusPadLayer; }
    BRXGR32OverlaySession *SessionLayer() const { return FSessionLayer; }
    BRXGR32OverlayVirtHorizon *VirtHorizonLayer() const { return FVirtHorizonLayer; }

    // ---- settings ----
    TColor32 BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor32 AColor);
    bool Background() const { return FBackground; }
    void SetBackground(bool ABackground);
    int Mode() const { return FMode; }
    void SetMode(int AMode);
    bool HideLayers() const { return FHideLayers; }
    // Hides (or shows again) every overlay but the focus pad and the histogram inset.
    void SetHideLayers(bool AHideLayers);
    bool Dragging() const { return FDragging; }
    void SetDragging(bool ADragging) { FDragging = ADragging; }

    // ---- for users ----
    QWidget *ImagePanel() const { return FImagePanel; }
    void SetImagePanel(QWidget *APanel) { FImagePanel = APanel; }
    bool ImageLoaderActive() const { return FImageLoaderActive; }
    void SetImageLoaderActive(bool AActive) { FImageLoaderActive = AActive; }
    QString RenderMS() const { return FRenderMS; }
    void SetRenderMS(const QString &AText) { FRenderMS = AText; }
    // Read: the picture layer's location now; write: the fitted location of the viewer and
    // the picture layer.
    TFloatRect ImageLocation() const;
    void SetImageLocation(const TFloatRect &ALocation);
    // The last mouse position in view coordinates.
    QPoint RealMouse() const { return FRealMouse; }

    // ---- operations ----
    // While locked, OnSettingChange is not raised.
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }
    void DoOnSettingChange(int AType);
    void DoOnFocuspadLayerChange(bool AStepChanged, int AStep, bool AFar);
    void DoOnFocusStackCancel();
    void DoOnFocusStackPreview();
    void DoOnFocusStackCapture();
    // Takes the skin's colours into Colors() (see brxTImageViewerColors).
    void UpdateColors(bool AThemeEnabled, const BRXTsSkinManager *ASkinManager);
    const brxTImageViewerColors &Colors() const { return FColors; }
    // Draws the rendered picture stretched over the whole of ADest (draft quality).
    void CopyBMOrigTo(TBitmap32 &ADest);
    // In modes 1 and 2 repaints the picture.
    void AdjustBackgroundColor();

Q_SIGNALS:
    void OnSettingChange(QObject *ASender, int AType);
    // Declared for users; the viewer raises none itself.
    void OnLogChange(QObject *ASender, int AType, const QString &AMsg);
    // AX, AY: picture point under the mouse, (-1, -1) when not over the picture; ACol is
    // the picture's colour there (0 when the mouse is not over the picture).
    void OnImageLayerMouseMove(QObject *ASender, TShiftState AShift, int AX, int AY, TColor32 ACol);
    void OnImageLayerDblClick(QObject *ASender, int AX, int AY);
    void OnImageLayerSingleClick(QObject *ASender, int AX, int AY);
    void OnFocusPadLayerChange(QObject *ASender, bool AStepChanged, int AStep, bool AFar);
    void OnFocusStackCancel(QObject *ASender);
    void OnFocusStackPreview(QObject *ASender);
    void OnFocusStackCapture(QObject *ASender);

private:
    // Creates an overlay on top of the stack, reading from the picture layer.
    template<typename TOverlay>
    TOverlay *AddOverlay(bool AVisible);
    bool IsPictureLayer(const TCustomLayer *ALayer) const;
    // Whether the view point lies on the enabled focus pad.
    bool OnFocusPad(int AX, int AY) const;
    // Moves the pad's cross to the view point.
    void MoveFocusPadCross(int AX, int AY);
    void RepaintHistogramInMode1();
    void ImageMouseWheel(TShiftState AShift, int AWheelDelta, QPoint AMousePos, bool &AHandled);
    void ImageMouseDown(Qt::MouseButton AButton, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void ImageMouseMove(TShiftState AShift, int AX, int AY, TCustomLayer *ALayer);
    void ImageMouseUp();
    void ImageMouseLeave();
    void ImageClick();
    void ImageDblClick();
    void DragPan(int AX, int AY);
    void ImagePaintStage(TBitmap32 *ABuffer, int AStageNum);
    void FillBackground(TBitmap32 &ABuffer) const;
    void PaintCheckerboard(TBitmap32 &ABuffer) const;

    TImgView32 *FImage = nullptr;
    BRXGR32BitmapLayer *FImageLayer = nullptr;
    BRXGR32OverlayDBImage *FDBImageLayer = nullptr;
    BRXGR32OverlayOnionSkin *FOnionSkinLayer = nullptr;
    BRXGR32OverlayMotionDetect *FMotionDetectLayer = nullptr;
    BRXGR32OverlayGrid *FGridLayer = nullptr;
    BRXGR32OverlayEdges *FEdgesLayer = nullptr;
    BRXGR32OverlayHistogramInner *FHistInnerLayer = nullptr;
    BRXGR32OverlayHistogramOuter *FHistOuterLayer = nullptr;
    BRXGR32OverlayHistogram *FHistLayer = nullptr;
    BRXGR32OverlayFocus *FFocusLayer = nullptr;
    BRXGR32OverlayFocusPad *FFocusPadLayer = nullptr;
    BRXGR32OverlaySession *FSessionLayer = nullptr;
    BRXGR32OverlayVirtHorizon *FVirtHorizonLayer = nullptr;
    int FBackgroundStage = -1;
    QPointer<QWidget> FImagePanel;
    bool FImageLoaderActive = false;
    QString FRenderMS;
    TFloatRect FImageLocation;
    QPoint FRealMouse;
    TColor32 FBackgroundColor = clBlack32;
    bool FBackground = true;
    int FMode = 0;
    bool FHideLayers = false;
    bool FDragging = false;
    float FScaleStep = 0;
    QPoint FFrom;
    bool FLocked = false;
    brxTImageViewerColors FColors;
};
