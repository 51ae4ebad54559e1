/*
 * Ties the published settings of a live view to what its OpenGL viewer draws. The setters differ
 * in how far a change has to travel: Change stores a value and repaints, ChangeLayer also updates
 * the copy that HideLayers brings back, some guide setters only store and wait for CreateGuides,
 * and those defined in the .cpp also reach the HUD, the camera, the jitter ring or a timer.
 * Pictures come in through the Assign methods, which fill the viewer's textures. Mouse positions
 * go out as signals, after ImageCoordinatesAt has mapped them to a TImagePoint.
 */
#pragma once

#include "foundation/widgets/TsPanel.h"
#include "liveview/gl/TGLLVSettings.h"
#include "liveview/gl/TGLLVTextureSlot.h"
#include "liveview/gl/TImageInfo.h"
#include "liveview/gl/brxTGLLVJitterRing.h"
#include "liveview/gl/brxTGLLVUniforms.h"
#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TShiftState.h"

#include <QImage>
#include <QString>
#include <QSurfaceFormat>

#include <memory>

// Declarations are enough here because the class holds these types only by pointer, reference or
// unique_ptr; code that calls into the viewer or the shader includes their headers itself.
class QOpenGLShaderProgram;
class brxTGLLVSceneViewer;
class brxTGLLVShader;
class brxTGLLVTexture;
class brxTLayerTimer;

// A viewer point mapped onto the picture. ImageX and ImageY are the offset from the
// picture's centre in picture pixels (x right, y up); ULX and ULY the column from the
// left and the row from the top. When OverImage is false the others mean nothing.
struct TImagePoint
{
    // From -(W / 2) to W / 2 for a picture W wide, with integer division: -750 to 750 at 1500.
    // ImageY has the same range for the height.
    int ImageX = 0;
    int ImageY = 0;
    // From 0 to W - 1, and ULY from 0 to H - 1, so on a hit both can be used directly as pixel
    // indexes into the picture last assigned.
    int ULX = 0;
    int ULY = 0;
    // Stays false in a default-made point, which is what a miss returns; test it before using the
    // rest, since 0, 0 is also a valid position.
    bool OverImage = false;
};

// The GPU live-view display: a skinned panel whose OpenGL viewer shows each frame as a
// texture on a plane and leaves every per-pixel effect to one fragment program:
// background or checkerboard, opacity, negative, grayscale, gamma, the guides image, an
// overlay and an extra image, a five-frame jitter average, focus peaking, two exposure
// zebras and the AF box, under a HUD message. Frames arrive on the main thread through
// AssignImage; nothing is created per frame.
class brxTGLLVDisplay : public TsPanel
{
    Q_OBJECT
    Q_PROPERTY(QString MsgUL READ MsgUL WRITE SetMsgUL)
    Q_PROPERTY(int MsgTextColor READ MsgTextColor WRITE SetMsgTextColor)
    Q_PROPERTY(int MsgBackColor READ MsgBackColor WRITE SetMsgBackColor)
    Q_PROPERTY(float MsgBackOpacity READ MsgBackOpacity WRITE SetMsgBackOpacity)
    Q_PROPERTY(int MsgFontSize READ MsgFontSize WRITE SetMsgFontSize)
    Q_PROPERTY(QString MsgFontName READ MsgFontName WRITE SetMsgFontName)
    Q_PROPERTY(int BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(bool BackgroundCheckerboardVisible READ BackgroundCheckerboardVisible WRITE SetBackgroundCheckerboardVisible)
    Q_PROPERTY(int BackgroundCheckerboardColor1 READ BackgroundCheckerboardColor1 WRITE SetBackgroundCheckerboardColor1)
    Q_PROPERTY(int BackgroundCheckerboardColor2 READ BackgroundCheckerboardColor2 WRITE SetBackgroundCheckerboardColor2)
    Q_PROPERTY(float BackgroundCheckerboardSize READ BackgroundCheckerboardSize WRITE SetBackgroundCheckerboardSize)
    Q_PROPERTY(int ImageRotationMode READ ImageRotationMode WRITE SetImageRotationMode)
    Q_PROPERTY(int EffectiveOrientation READ EffectiveOrientation)
    Q_PROPERTY(double ImageOpacity READ ImageOpacity WRITE SetImageOpacity)
    Q_PROPERTY(bool ImageGrayscale READ ImageGrayscale WRITE SetImageGrayscale)
    Q_PROPERTY(float ImageGamma READ ImageGamma WRITE SetImageGamma)
    Q_PROPERTY(bool ImageNegtoPos READ ImageNegtoPos WRITE SetImageNegtoPos)
    Q_PROPERTY(bool ImageReduceJitter READ ImageReduceJitter WRITE SetImageReduceJitter)
    Q_PROPERTY(bool FocusBox READ FocusBox WRITE SetFocusBox)
    Q_PROPERTY(float FocusFrameOpacity READ FocusFrameOpacity WRITE SetFocusFrameOpacity)
    Q_PROPERTY(int FocusFrameBorderSize READ FocusFrameBorderSize WRITE SetFocusFrameBorderSize)
    Q_PROPERTY(bool GuidesGrid READ GuidesGrid WRITE SetGuidesGrid)
    Q_PROPERTY(bool GuidesRebatementLine1 READ GuidesRebatementLine1 WRITE SetGuidesRebatementLine1)
    Q_PROPERTY(bool GuidesRebatementLine2 READ GuidesRebatementLine2 WRITE SetGuidesRebatementLine2)
    Q_PROPERTY(int GuidesThickness READ GuidesThickness WRITE SetGuidesThickness)
    Q_PROPERTY(int GuidesGridDivs READ GuidesGridDivs WRITE SetGuidesGridDivs)
    Q_PROPERTY(float GuidesContrast READ GuidesContrast WRITE SetGuidesContrast)
    Q_PROPERTY(int GuidesCrop READ GuidesCrop WRITE SetGuidesCrop)
    Q_PROPERTY(int ExposureCycleMS READ ExposureCycleMS WRITE SetExposureCycleMS)
    Q_PROPERTY(bool ExposureInnerCycle READ ExposureInnerCycle WRITE SetExposureInnerCycle)
    Q_PROPERTY(bool ExposureOuterCycle READ ExposureOuterCycle WRITE SetExposureOuterCycle)
    Q_PROPERTY(bool ExposureInnerShow READ ExposureInnerShow WRITE SetExposureInnerShow)
    Q_PROPERTY(bool ExposureOuterShow READ ExposureOuterShow WRITE SetExposureOuterShow)
    Q_PROPERTY(int ExposureInnerColor READ ExposureInnerColor WRITE SetExposureInnerColor)
    Q_PROPERTY(int ExposureOuterColor READ ExposureOuterColor WRITE SetExposureOuterColor)
    Q_PROPERTY(double ExposureInnerOpacity READ ExposureInnerOpacity WRITE SetExposureInnerOpacity)
    Q_PROPERTY(double ExposureOuterOpacity READ ExposureOuterOpacity WRITE SetExposureOuterOpacity)
    Q_PROPERTY(double ExposureInnerVal1 READ ExposureInnerVal1 WRITE SetExposureInnerVal1)
    Q_PROPERTY(double ExposureInnerVal2 READ ExposureInnerVal2 WRITE SetExposureInnerVal2)
    Q_PROPERTY(double ExposureOuterVal1 READ ExposureOuterVal1 WRITE SetExposureOuterVal1)
    Q_PROPERTY(double ExposureOuterVal2 READ ExposureOuterVal2 WRITE SetExposureOuterVal2)
    Q_PROPERTY(int ExposureInnerChannel READ ExposureInnerChannel WRITE SetExposureInnerChannel)
    Q_PROPERTY(int ExposureOuterChannel READ ExposureOuterChannel WRITE SetExposureOuterChannel)
    Q_PROPERTY(bool FocusPeakingShow READ FocusPeakingShow WRITE SetFocusPeakingShow)
    Q_PROPERTY(double FocusPeakingSensitivity READ FocusPeakingSensitivity WRITE SetFocusPeakingSensitivity)
    Q_PROPERTY(int FocusPeakingColor READ FocusPeakingColor WRITE SetFocusPeakingColor)
    Q_PROPERTY(double FocusPeakingLevel READ FocusPeakingLevel WRITE SetFocusPeakingLevel)
    Q_PROPERTY(int FocusPeakingMethod READ FocusPeakingMethod WRITE SetFocusPeakingMethod)
    Q_PROPERTY(bool OverlayImageShow READ OverlayImageShow WRITE SetOverlayImageShow)
    Q_PROPERTY(double OverlayImageOpacity READ OverlayImageOpacity WRITE SetOverlayImageOpacity)
    Q_PROPERTY(bool OverlayImageGrayscale READ OverlayImageGrayscale WRITE SetOverlayImageGrayscale)
    Q_PROPERTY(bool ExtraImageShow READ ExtraImageShow WRITE SetExtraImageShow)
    Q_PROPERTY(double ExtraImageOpacity READ ExtraImageOpacity WRITE SetExtraImageOpacity)
    Q_PROPERTY(bool ExtraImageGrayscale READ ExtraImageGrayscale WRITE SetExtraImageGrayscale)
    Q_PROPERTY(bool HideLayers READ HideLayers WRITE SetHideLayers)

public:
    using TColor = delphi::TColor;

    // Width in pixels of the strip of panel left visible on each side of the viewer.
    static constexpr int ViewerMargin = 3;
    // The wait in milliseconds between the first movement and the signal that reports it; 20
    // allows at most about 50 signals a second.
    static constexpr int MouseMoveFloodMs = 20;
    // Side in pixels of the black square that fills the extra image's texture until a real picture
    // is assigned.
    static constexpr int ExtraImageDummySize = 100;

    // The surface format the display needs (GLSL 1.40 with a version-less vertex stage):
    // set it with QSurfaceFormat::setDefaultFormat before the QApplication is created.
    static QSurfaceFormat SurfaceFormat();

    // Builds the shader, the viewer and both timers, so every method can be called straight away,
    // even before the first frame.
    explicit brxTGLLVDisplay(QWidget *AOwner = nullptr);
    // Defined in the .cpp, where the timer type is complete, as destroying a unique_ptr requires.
    // It also deletes the viewer ahead of the shader instead of leaving the order to QObject.
    ~brxTGLLVDisplay() override;

    // ---- pictures; each failure is logged ("ERR: <operation>: <reason>"), never thrown ----
    // Shows one frame described by AImageInfo; both are copied.
    void AssignImage(const QImage &ABitmap, const TImageInfo &AImageInfo);
    // Replaces the overlay and marks it as not transparent. Whether it is shown is up to
    // OverlayImageShow, which this does not change.
    void AssignOverlayImage(const QImage &ABitmap);
    void AssignOverlayImage32(const TBitmap32 &ABitmap);
    // The overlay keeps the bitmap's alpha: it never becomes more opaque than that.
    void AssignOverlayImage32Transparent(const TBitmap32 &ABitmap);
    void AssignExtraImage(const QImage &ABitmap);

    // Rebuilds the guides texture from the guide settings (the settings' setters leave
    // that to the caller).
    void CreateGuides();
    // Makes ABitmap AWidth x AHeight with every byte 0 (black, fully transparent).
    static void PrepareAlphaBMP(TBitmap32 &ABitmap, int AWidth, int AHeight);
    // Refits the picture into the viewer.
    void ResizePortal();
    // Schedules a paint and returns before it has happened. It also tells the viewer whether
    // jitter reduction is on, so a change of that setting takes effect with the next repaint.
    void RepaintScene();
    // Takes viewer coordinates, y downward, not those of the panel, which differ by ViewerMargin.
    // Returns a point with OverImage false before the first frame and when the position misses the
    // picture.
    TImagePoint ImageCoordinatesAt(int AX, int AY) const;
    // Reports a line through OnLog (for the display's companions as well).
    void Log(const QString &AMsg);

    // ---- state ----
    const TGLLVSettings &Settings() const { return FSettings; }
    // The caller's description of the current frame, completed with the AF frame bounds and the
    // aspect ratio worked out here.
    const TImageInfo &ImageInfo() const { return FImageInfo; }
    // The description of the frame before the current one; AssignImage compares the two to decide
    // whether turn, guides and fit must be redone. A failed upload leaves both as they were.
    const TImageInfo &LastImageInfo() const { return FLastImageInfo; }
    // Width of the last bitmap uploaded, in pixels, and 0 before the first. It is taken from the
    // bitmap itself, not from the TImageInfo that came with it.
    int MainImageWidth() const { return FMainImageWidth; }
    int MainImageHeight() const { return FMainImageHeight; }
    // True until a frame has been uploaded and its turn applied; from then on it stays false.
    bool IsEmptyImage() const { return FIsEmptyImage; }
    int JitterIndex() const { return FJitter.Index(); }
    bool JitterReady() const { return FJitter.Ready(); }
    // The phase both exposure cycles share, flipped at each tick. It keeps its last value when the
    // cycles are switched off.
    bool ExposureCycleState() const { return FExposureCycleState; }
    // A snapshot of what the uniforms need besides the settings and the frame description: which
    // pictures are empty, whether the overlay is transparent, whether the jitter ring is ready,
    // and the cycle phase.
    TGLLVShaderState ShaderState() const;
    // The display owns the viewer and deletes it in its destructor, so callers must neither delete
    // nor outlive it. Presses and clicks name it as their sender.
    brxTGLLVSceneViewer *SceneViewer() const { return FSceneViewer; }
    brxTGLLVShader *Shader() const { return FShader_Image; }
    // Replace the two timers (tests fire their own).
    void SetExposureCycleTimer(std::unique_ptr<brxTLayerTimer> ATimer);
    // Takes ownership; the timer must not be null, as it is given its callback at once. A mouse
    // report still waiting in the old timer is dropped.
    void SetMouseMoveFloodTimer(std::unique_ptr<brxTLayerTimer> ATimer);

    // ---- published settings ----
    QString MsgUL() const { return FSettings.MsgUL; }
    // Trims the text first, so MsgUL may return less than was set, and a message of blanks becomes
    // an empty one.
    void SetMsgUL(const QString &AText);
    TColor MsgTextColor() const { return FSettings.MsgTextColor; }
    void SetMsgTextColor(TColor AColor);
    TColor MsgBackColor() const { return FSettings.MsgBackColor; }
    void SetMsgBackColor(TColor AColor);
    float MsgBackOpacity() const { return FSettings.MsgBackOpacity; }
    void SetMsgBackOpacity(float AOpacity);
    int MsgFontSize() const { return FSettings.MsgFontSize; }
    void SetMsgFontSize(int ASize);
    QString MsgFontName() const { return FSettings.MsgFontName; }
    void SetMsgFontName(const QString &AName);

    TColor BackgroundColor() const { return FSettings.BackgroundColor; }
    // Stored for the uniforms and also handed to the viewer, which keeps its own copy in QColor
    // form.
    void SetBackgroundColor(TColor AColor);
    bool BackgroundCheckerboardVisible() const { return FSettings.BackgroundCheckerboardVisible; }
    // Needs no more than Change, because the shader callback reads the settings afresh; the same
    // holds for every setter below that uses it.
    void SetBackgroundCheckerboardVisible(bool AValue) { Change(FSettings.BackgroundCheckerboardVisible, AValue); }
    TColor BackgroundCheckerboardColor1() const { return FSettings.BackgroundCheckerboardColor1; }
    void SetBackgroundCheckerboardColor1(TColor AValue) { Change(FSettings.BackgroundCheckerboardColor1, AValue); }
    TColor BackgroundCheckerboardColor2() const { return FSettings.BackgroundCheckerboardColor2; }
    void SetBackgroundCheckerboardColor2(TColor AValue) { Change(FSettings.BackgroundCheckerboardColor2, AValue); }
    float BackgroundCheckerboardSize() const { return FSettings.BackgroundCheckerboardSize; }
    void SetBackgroundCheckerboardSize(float AValue) { Change(FSettings.BackgroundCheckerboardSize, AValue); }

    int ImageRotationMode() const { return FSettings.ImageRotationMode; }
    // Applies the mode to the orientation of the current frame at once, which also redraws the
    // guides and refits the picture.
    void SetImageRotationMode(int AMode);
    // The orientation that results from the rotation mode and the frame's own orientation. It
    // keeps its last value when no rotation is found for the two.
    int EffectiveOrientation() const { return FEffectiveOrientation; }
    double ImageOpacity() const { return FSettings.ImageOpacity; }
    // Stored exactly as given, like the other numeric settings here: no setter clamps or rejects a
    // value.
    void SetImageOpacity(double AValue) { Change(FSettings.ImageOpacity, AValue); }
    bool ImageGrayscale() const { return FSettings.ImageGrayscale; }
    void SetImageGrayscale(bool AValue) { Change(FSettings.ImageGrayscale, AValue); }
    float ImageGamma() const { return FSettings.ImageGamma; }
    void SetImageGamma(float AValue) { Change(FSettings.ImageGamma, AValue); }
    bool ImageNegtoPos() const { return FSettings.ImageNegtoPos; }
    void SetImageNegtoPos(bool AValue) { Change(FSettings.ImageNegtoPos, AValue); }
    bool ImageReduceJitter() const { return FSettings.ImageReduceJitter; }
    // Starts the jitter ring over on every call, even when the value is unchanged, so the average
    // has to build up again from new frames.
    void SetImageReduceJitter(bool AValue);

    bool FocusBox() const { return FSettings.FocusBox; }
    // A layer switch, so it goes through ChangeLayer: set while the layers are hidden, it keeps
    // its new value when they return.
    void SetFocusBox(bool AValue) { ChangeLayer(&TGLLVSettings::FocusBox, AValue, true); }
    float FocusFrameOpacity() const { return FSettings.FocusFrameOpacity; }
    void SetFocusFrameOpacity(float AValue) { Change(FSettings.FocusFrameOpacity, AValue); }
    int FocusFrameBorderSize() const { return FSettings.FocusFrameBorderSize; }
    // The AF frame bounds depend on this size, so they are recomputed for the current frame before
    // the repaint.
    void SetFocusFrameBorderSize(int ASize);

    bool GuidesGrid() const { return FSettings.GuidesGrid; }
    // The repaint shows the guides texture as it stands; the grid itself appears or goes only
    // after CreateGuides.
    void SetGuidesGrid(bool AValue) { ChangeLayer(&TGLLVSettings::GuidesGrid, AValue, true); }
    bool GuidesRebatementLine1() const { return FSettings.GuidesRebatementLine1; }
    // No repaint is asked for, since the line exists only in the guides texture and CreateGuides
    // repaints once it has redrawn that.
    void SetGuidesRebatementLine1(bool AValue) { ChangeLayer(&TGLLVSettings::GuidesRebatementLine1, AValue, false); }
    bool GuidesRebatementLine2() const { return FSettings.GuidesRebatementLine2; }
    void SetGuidesRebatementLine2(bool AValue) { ChangeLayer(&TGLLVSettings::GuidesRebatementLine2, AValue, false); }
    int GuidesThickness() const { return FSettings.GuidesThickness; }
    // This and the next three guide setters only store, so a caller can set several and pay for
    // one redraw and upload with a single CreateGuides.
    void SetGuidesThickness(int AValue) { FSettings.GuidesThickness = AValue; }
    int GuidesGridDivs() const { return FSettings.GuidesGridDivs; }
    void SetGuidesGridDivs(int AValue) { FSettings.GuidesGridDivs = AValue; }
    float GuidesContrast() const { return FSettings.GuidesContrast; }
    void SetGuidesContrast(float AValue) { FSettings.GuidesContrast = AValue; }
    int GuidesCrop() const { return FSettings.GuidesCrop; }
    void SetGuidesCrop(int AValue) { FSettings.GuidesCrop = AValue; }

    int ExposureCycleMS() const { return FSettings.ExposureCycleMS; }
    // Restarts the current wait when the timer is running; otherwise the value is used the next
    // time a cycle is switched on.
    void SetExposureCycleMS(int AMs);
    bool ExposureInnerCycle() const { return FSettings.ExposureInnerCycle; }
    // Starts the shared timer if it is idle, and stops it only when the outer cycle is off as
    // well.
    void SetExposureInnerCycle(bool AValue);
    bool ExposureOuterCycle() const { return FSettings.ExposureOuterCycle; }
    void SetExposureOuterCycle(bool AValue);
    bool ExposureInnerShow() const { return FSettings.ExposureInnerShow; }
    // Separate from ExposureInnerCycle: this is a layer switch that HideLayers governs, while the
    // cycle flag decides whether the timer runs.
    void SetExposureInnerShow(bool AValue) { ChangeLayer(&TGLLVSettings::ExposureInnerShow, AValue, true); }
    bool ExposureOuterShow() const { return FSettings.ExposureOuterShow; }
    void SetExposureOuterShow(bool AValue) { ChangeLayer(&TGLLVSettings::ExposureOuterShow, AValue, true); }
    TColor ExposureInnerColor() const { return FSettings.ExposureInnerColor; }
    void SetExposureInnerColor(TColor AValue) { Change(FSettings.ExposureInnerColor, AValue); }
    TColor ExposureOuterColor() const { return FSettings.ExposureOuterColor; }
    void SetExposureOuterColor(TColor AValue) { Change(FSettings.ExposureOuterColor, AValue); }
    double ExposureInnerOpacity() const { return FSettings.ExposureInnerOpacity; }
    void SetExposureInnerOpacity(double AValue) { Change(FSettings.ExposureInnerOpacity, AValue); }
    double ExposureOuterOpacity() const { return FSettings.ExposureOuterOpacity; }
    void SetExposureOuterOpacity(double AValue) { Change(FSettings.ExposureOuterOpacity, AValue); }
    double ExposureInnerVal1() const { return FSettings.ExposureInnerVal1; }
    void SetExposureInnerVal1(double AValue) { Change(FSettings.ExposureInnerVal1, AValue); }
    double ExposureInnerVal2() const { return FSettings.ExposureInnerVal2; }
    void SetExposureInnerVal2(double AValue) { Change(FSettings.ExposureInnerVal2, AValue); }
    double ExposureOuterVal1() const { return FSettings.ExposureOuterVal1; }
    void SetExposureOuterVal1(double AValue) { Change(FSettings.ExposureOuterVal1, AValue); }
    double ExposureOuterVal2() const { return FSettings.ExposureOuterVal2; }
    void SetExposureOuterVal2(double AValue) { Change(FSettings.ExposureOuterVal2, AValue); }
    int ExposureInnerChannel() const { return FSettings.ExposureInnerChannel; }
    void SetExposureInnerChannel(int AValue) { Change(FSettings.ExposureInnerChannel, AValue); }
    int ExposureOuterChannel() const { return FSettings.ExposureOuterChannel; }
    void SetExposureOuterChannel(int AValue) { Change(FSettings.ExposureOuterChannel, AValue); }

    bool FocusPeakingShow() const { return FSettings.FocusPeakingShow; }
    // Also a layer switch; the sensitivity, colour, level and method below are plain values that
    // HideLayers leaves alone.
    void SetFocusPeakingShow(bool AValue) { ChangeLayer(&TGLLVSettings::FocusPeakingShow, AValue, true); }
    double FocusPeakingSensitivity() const { return FSettings.FocusPeakingSensitivity; }
    void SetFocusPeakingSensitivity(double AValue) { Change(FSettings.FocusPeakingSensitivity, AValue); }
    TColor FocusPeakingColor() const { return FSettings.FocusPeakingColor; }
    void SetFocusPeakingColor(TColor AValue) { Change(FSettings.FocusPeakingColor, AValue); }
    double FocusPeakingLevel() const { return FSettings.FocusPeakingLevel; }
    void SetFocusPeakingLevel(double AValue) { Change(FSettings.FocusPeakingLevel, AValue); }
    int FocusPeakingMethod() const { return FSettings.FocusPeakingMethod; }
    void SetFocusPeakingMethod(int AValue) { Change(FSettings.FocusPeakingMethod, AValue); }

    bool OverlayImageShow() const { return FSettings.OverlayImageShow; }
    // Can be switched on before an overlay has been assigned: ShaderState reports the overlay as
    // empty until then.
    void SetOverlayImageShow(bool AValue) { ChangeLayer(&TGLLVSettings::OverlayImageShow, AValue, true); }
    double OverlayImageOpacity() const { return FSettings.OverlayImageOpacity; }
    void SetOverlayImageOpacity(double AValue) { Change(FSettings.OverlayImageOpacity, AValue); }
    bool OverlayImageGrayscale() const { return FSettings.OverlayImageGrayscale; }
    void SetOverlayImageGrayscale(bool AValue) { Change(FSettings.OverlayImageGrayscale, AValue); }
    bool ExtraImageShow() const { return FSettings.ExtraImageShow; }
    // Uses Change and not ChangeLayer, so unlike the overlay the extra image is not among the
    // switches that HideLayers saves and restores.
    void SetExtraImageShow(bool AValue) { Change(FSettings.ExtraImageShow, AValue); }
    double ExtraImageOpacity() const { return FSettings.ExtraImageOpacity; }
    void SetExtraImageOpacity(double AValue) { Change(FSettings.ExtraImageOpacity, AValue); }
    bool ExtraImageGrayscale() const { return FSettings.ExtraImageGrayscale; }
    void SetExtraImageGrayscale(bool AValue) { Change(FSettings.ExtraImageGrayscale, AValue); }

    bool HideLayers() const { return FSettings.HideLayers; }
    // Passing true saves the layer switches and turns them off, passing false brings them back;
    // both redraw the guides. Passing true twice saves only the first time.
    void SetHideLayers(bool AValue);

Q_SIGNALS:
    // ASender is the display. Failures arrive with the prefix "ERR: ", and a shader error of
    // several lines comes as several signals.
    void OnLog(QObject *ASender, const QString &AMsg);
    // After mouse movement, at most once per MouseMoveFloodMs, with the newest position;
    // also when the pointer is not over the picture. AShift is empty.
    void OnMouseMoveEx(QObject *ASender, TShiftState AShift, int AX, int AY, int AImageX, int AImageY, int iULX,
                       int iULY, bool AOverImage);
    // A press over the picture (only there); ASender is the viewer.
    void OnMouseDOwnEx(QObject *ASender, TShiftState AShift, int AX, int AY, int AImageX, int AImageY, int iULX,
                       int iULY, bool AOverImage);
    // A click or double click, for the last position the mouse moved to.
    void OnSingleClick(QObject *ASender, int AX, int AY, int AImageX, int AImageY, int iULX, int iULY,
                       bool AOverImage);
    // Like a single click it is sent even when the position misses the picture, so the receiver
    // has to check AOverImage.
    void OnDoubleClick(QObject *ASender, int AX, int AY, int AImageX, int AImageY, int iULX, int iULY,
                       bool AOverImage);

private:
    // Repaints even when the value is the same. T is deduced from both arguments, so a setter's
    // parameter must have exactly the type of its field, or the call does not compile.
    template <typename T>
    void Change(T &AField, const T &AValue)
    {
        AField = AValue;
        RepaintScene();
    }
    // One of the eight switches HideLayers governs: its saved copy follows every change.
    void ChangeLayer(TGLLVLayerFlags::TSwitch ASwitch, bool AValue, bool ARepaint);

    // Runs AStep; a std::exception becomes the log line "ERR: <AWhat>: <message>".
    template <typename TStep>
    void Guarded(const char *AWhat, TStep AStep);
    // Called once, from the constructor. It gives the extra image's slot a texture while leaving
    // the image marked as empty.
    void AssignExtraImageDummy();
    // The shared end of the three overlay methods. It lets an upload failure through, so it must
    // be called inside Guarded.
    void TakeOverlay(const QImage &AImage, bool ATransparent);
    // Looks up the turn for the pair, then redraws the guides and refits the picture. When called
    // for a new frame, the picture and plane sizes must already be set.
    void ApplyImageRotation(int AMode, int AOrientation);
    // Run by the shader through the callback set in the constructor. It only reads the display's
    // state and writes uniforms to AProgram.
    void ApplyShaderUniforms(QOpenGLShaderProgram &AProgram);
    void HandleShaderError(QObject *ASender, const QStringList &AMsg);
    // Copies all message settings into the viewer's HUD and repaints.
    void RefreshHud();
    // Brings the timer in line with the two cycle flags; to be called after either flag or the
    // timer itself has changed.
    void UpdateExposureCycleTimer();
    void ExposureCycleTick();
    // Maps the newest stored position only now, so the lookup runs once per signal and not once
    // per movement.
    void MouseMoveFloodTick();
    // Refits the picture, as the scene scale was computed for the old viewer size.
    void ViewerResized();
    void ViewerMouseMove(int AX, int AY);
    void ViewerMouseDown(TShiftState AShift, int AX, int AY);
    void ViewerClick();
    void ViewerDblClick();
    // The textures belong to the viewer, so this works only between the viewer's creation in the
    // constructor and its deletion in the destructor.
    brxTGLLVTexture &Texture(TGLLVTextureSlot ASlot);

    // The one place the published properties are read from and written to; the uniforms, the
    // guides and the HUD all take their values from here.
    TGLLVSettings FSettings;
    // Holds the layer switches as they should be when HideLayers ends. A switch written directly
    // to FSettings would bypass it and could be lost on restore, so use ChangeLayer.
    TGLLVLayerFlags FLayerFlags;
    // A child of the display, so QObject would delete it. The viewer holds a reference to it and
    // must be gone first.
    brxTGLLVShader *FShader_Image = nullptr;
    brxTGLLVSceneViewer *FSceneViewer = nullptr;
    // Never null between constructor and destructor; the cycle setters use it without a check.
    std::unique_ptr<brxTLayerTimer> FExposureCycleTimer;
    std::unique_ptr<brxTLayerTimer> FMouseMoveFloodTimer;
    // The display's own copy, so the caller's object may change or go away after AssignImage. Its
    // bounds depend on FocusFrameBorderSize and must be recomputed with it.
    TImageInfo FImageInfo;
    TImageInfo FLastImageInfo;
    // The guides as drawn in memory, at the pixel size of the frame, before they are uploaded.
    // Cleared at the start of each rebuild.
    TBitmap32 FGuidesBitmap;
    // Keeps only the position and readiness of the ring; the frames themselves are in the viewer's
    // jitter textures. Reset whenever the stored frames stop matching the coming ones.
    brxTGLLVJitterRing FJitter;
    // Width and height are 0 until the first upload succeeds, which CreateGuides takes as the sign
    // that there is nothing to draw on.
    int FMainImageWidth = 0;
    int FMainImageHeight = 0;
    int FEffectiveOrientation = 0;
    // The three flags start true and are cleared only after an upload has succeeded, so a failed
    // first picture still counts as empty.
    bool FIsEmptyImage = true;
    bool FIsEmptyOverlayImage = true;
    bool FIsEmptyExtraImage = true;
    // Describes the overlay now in the texture; set together with it in TakeOverlay.
    bool FOverlayImageIsTransparent = false;
    bool FExposureCycleState = true;
    // The last position the mouse moved to, in viewer coordinates. Move reports and clicks use it,
    // and it stays 0, 0 until the first movement.
    int FCurrentMouseX = 0;
    int FCurrentMouseY = 0;
};
