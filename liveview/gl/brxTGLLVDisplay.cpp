/*
 * Feeds an OpenGL viewer with pictures and settings and turns its mouse events into picture
 * coordinates. A frame given to AssignImage is uploaded as a texture and sets the camera's plane
 * size; when its size or orientation differs from the frame before, the turn, the guides and the
 * fit are redone too. Methods change state and end in RepaintScene, and the shader's callback,
 * ApplyShaderUniforms, then computes the uniforms from that state. The viewer has to exist before
 * nearly anything here runs, because textures, camera and HUD are all reached through it.
 */
#include "liveview/gl/brxTGLLVDisplay.h"

#include "foundation/delphi/DelphiMath.h"
#include "liveview/gl/brxTGLLVRotation.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "liveview/gl/brxTGLLVShader.h"
#include "liveview/gl/brxTGLLVShaderPrograms.h"
#include "liveview/gl/brxTGuidesImage.h"
#include "liveview/viewer/brxTQtLayerTimer.h"

#include <QVBoxLayout>

#include <algorithm>
#include <exception>

QSurfaceFormat brxTGLLVDisplay::SurfaceFormat()
{
    // Starting from the application's default keeps whatever else it asks for; only the context's
    // kind, version and profile are replaced.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 2);
    // A shader without a #version line counts as GLSL 1.10, which a core profile need not accept,
    // so the compatibility profile is requested.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setOption(QSurfaceFormat::DeprecatedFunctions);
    return format;
}

brxTGLLVDisplay::brxTGLLVDisplay(QWidget *AOwner) : TsPanel(AOwner)
{
    FShader_Image = new brxTGLLVShader(this);
    FShader_Image->setObjectName(QStringLiteral("Image"));
    FShader_Image->SetVertexProgram(brxTGLLVShaderPrograms::VertexProgram());
    FShader_Image->SetFragmentProgram(brxTGLLVShaderPrograms::FragmentProgram());
    FShader_Image->SetEnabled(true);
    // The callback reads the display's state when it is called, so a setting changed between two
    // draws needs no call to the shader.
    FShader_Image->SetOnApplyEx([this](QOpenGLShaderProgram &AProgram) { ApplyShaderUniforms(AProgram); });
    connect(FShader_Image, &brxTGLLVShader::OnErrorEvent, this, &brxTGLLVDisplay::HandleShaderError);

    FSceneViewer = new brxTGLLVSceneViewer(*FShader_Image, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ViewerMargin, ViewerMargin, ViewerMargin, ViewerMargin);
    layout->addWidget(FSceneViewer);
    FSceneViewer->SetBufferBackgroundColor(delphi::ColorToQColor(FSettings.BackgroundColor));
    connect(FSceneViewer, &brxTGLLVSceneViewer::ViewerResized, this, &brxTGLLVDisplay::ViewerResized);
    connect(FSceneViewer, &brxTGLLVSceneViewer::ViewerMouseMove, this, &brxTGLLVDisplay::ViewerMouseMove);
    connect(FSceneViewer, &brxTGLLVSceneViewer::ViewerMouseDown, this, &brxTGLLVDisplay::ViewerMouseDown);
    connect(FSceneViewer, &brxTGLLVSceneViewer::ViewerClick, this, &brxTGLLVDisplay::ViewerClick);
    connect(FSceneViewer, &brxTGLLVSceneViewer::ViewerDblClick, this, &brxTGLLVDisplay::ViewerDblClick);

    SetExposureCycleTimer(std::make_unique<brxTQtLayerTimer>());
    SetMouseMoveFloodTimer(std::make_unique<brxTQtLayerTimer>());
    RefreshHud();
    AssignExtraImageDummy();
}

brxTGLLVDisplay::~brxTGLLVDisplay()
{
    // Both timer callbacks end up at the viewer, so the timers are destroyed before it.
    FExposureCycleTimer.reset();
    FMouseMoveFloodTimer.reset();
    // The viewer gives its GPU objects back through the shader, so it goes first.
    delete FSceneViewer;
}

// ATimer must not be null. The old timer is destroyed by the assignment, and the new one gets its
// callback before UpdateExposureCycleTimer may start it, so a cycle that is switched on continues
// with the new timer.
void brxTGLLVDisplay::SetExposureCycleTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    FExposureCycleTimer = std::move(ATimer);
    FExposureCycleTimer->SetOnTimer([this] { ExposureCycleTick(); });
    UpdateExposureCycleTimer();
}

void brxTGLLVDisplay::SetMouseMoveFloodTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    // Unlike the exposure timer this one is not started here; the next mouse movement does that.
    FMouseMoveFloodTimer = std::move(ATimer);
    FMouseMoveFloodTimer->SetOnTimer([this] { MouseMoveFloodTick(); });
}

brxTGLLVTexture &brxTGLLVDisplay::Texture(TGLLVTextureSlot ASlot)
{
    return FSceneViewer->Texture(ASlot);
}

void brxTGLLVDisplay::Log(const QString &AMsg)
{
    Q_EMIT OnLog(this, AMsg);
}

// Whatever AStep changed before it threw stays changed, so a step either changes state only after
// the call that may fail or puts it back itself, as AssignImage does. An exception not derived
// from std::exception passes through.
template <typename TStep>
void brxTGLLVDisplay::Guarded(const char *AWhat, TStep AStep)
{
    try {
        AStep();
    } catch (const std::exception &E) {
        Log(QStringLiteral("ERR: %1: %2").arg(QLatin1String(AWhat), QString::fromStdString(E.what())));
    }
}

// ---- pictures ----

void brxTGLLVDisplay::AssignImage(const QImage &ABitmap, const TImageInfo &AImageInfo)
{
    Guarded("AssignImage", [&] {
        // Both descriptions are overwritten before the upload, which may throw, so copies are kept
        // to go back to.
        const TImageInfo current = FImageInfo;
        const TImageInfo last = FLastImageInfo;
        FLastImageInfo.Assign(FImageInfo);
        FImageInfo.Assign(AImageInfo);
        FImageInfo.ComputeAFFrameBounds(FSettings.FocusFrameBorderSize);
        try {
            Texture(TGLLVTextureSlot::Image).SetImage(ABitmap, FSceneViewer->MaxTextureSize());
        } catch (...) {
            // The texture still shows the previous frame: keep its description, or the
            // next frame of the new size would skip the turn, the guides and the fit.
            FImageInfo = current;
            FLastImageInfo = last;
            throw;
        }
        // Set only once the upload has succeeded, so the size belongs to the picture the texture
        // holds.
        FMainImageWidth = ABitmap.width();
        FMainImageHeight = ABitmap.height();
        // The plane is always 1 high, so its width is the aspect ratio: 1500 x 1000 gives 1.5.
        // Without the conversion to float the division would yield 1.
        const float aspect = float(FMainImageWidth) / float(FMainImageHeight);
        FSceneViewer->Camera().SetPlaneSize(QSizeF(aspect, 1.0));
        FImageInfo.FAspectRatio = aspect;

        const bool changed = FImageInfo.IsDifferentLVSizeOrOrientationFrom(FLastImageInfo);
        // Has to follow the new picture size and plane size: ApplyImageRotation draws the guides
        // at the one and fits the camera to the other.
        if (changed)
            ApplyImageRotation(FSettings.ImageRotationMode, FImageInfo.FOrientation);
        FIsEmptyImage = false;
        if (changed) {
            CreateGuides();
            // The ring still holds frames of the old size or orientation, and averaging them with
            // the new ones would blend pictures that do not match.
            FJitter.Reset();
        }
        if (FSettings.ImageReduceJitter) {
            Texture(JitterSlot(FJitter.Advance())).SetImage(ABitmap);
        } else {
            // The ring is not read while jitter reduction is off, and switching it on
            // restarts it: the frame need not be copied into it.
            FJitter.Reset();
        }
        RepaintScene();
    });
}

// Throws when the upload fails, so callers wrap it in Guarded. The flags change after the upload,
// which leaves the previous overlay and its transparency in force on failure.
void brxTGLLVDisplay::TakeOverlay(const QImage &AImage, bool ATransparent)
{
    Texture(TGLLVTextureSlot::OverlayImage).SetImage(AImage, FSceneViewer->MaxTextureSize());
    FIsEmptyOverlayImage = false;
    FOverlayImageIsTransparent = ATransparent;
    RepaintScene();
}

void brxTGLLVDisplay::AssignOverlayImage(const QImage &ABitmap)
{
    Guarded("AssignOverlayImage", [&] { TakeOverlay(ABitmap, false); });
}

void brxTGLLVDisplay::AssignOverlayImage32(const TBitmap32 &ABitmap)
{
    // Passed on as not transparent although the bitmap is 32-bit; AssignOverlayImage32Transparent
    // is the call for an overlay whose alpha counts.
    Guarded("AssignOverlayImage", [&] { TakeOverlay(ABitmap.Image(), false); });
}

void brxTGLLVDisplay::AssignOverlayImage32Transparent(const TBitmap32 &ABitmap)
{
    Guarded("AssignOverlayImage32", [&] {
        TBitmap32 alpha;
        PrepareAlphaBMP(alpha, ABitmap.Width(), ABitmap.Height());
        alpha.Assign(ABitmap.Image());
        TakeOverlay(alpha.Image(), true);
    });
}

void brxTGLLVDisplay::AssignExtraImage(const QImage &ABitmap)
{
    Guarded("AssignExtraImage", [&] {
        Texture(TGLLVTextureSlot::ExtraImage).SetImage(ABitmap, FSceneViewer->MaxTextureSize());
        FIsEmptyExtraImage = false;
        RepaintScene();
    });
}

void brxTGLLVDisplay::AssignExtraImageDummy()
{
    Guarded("AssignExtraImageDummy", [&] {
        QImage dummy(ExtraImageDummySize, ExtraImageDummySize, QImage::Format_RGB888);
        dummy.fill(Qt::black);
        Texture(TGLLVTextureSlot::ExtraImage).SetImage(dummy);
        // The stand-in counts as empty: shown before a stored picture arrives it would
        // cover live view with black, so it is drawn fully transparent until then.
        FIsEmptyExtraImage = true;
    });
}

void brxTGLLVDisplay::PrepareAlphaBMP(TBitmap32 &ABitmap, int AWidth, int AHeight)
{
    ABitmap.SetSize(AWidth, AHeight);
    ABitmap.Clear(clTransparent32);
}

void brxTGLLVDisplay::CreateGuides()
{
    // Before the first frame there is no size to draw at, yet a change of rotation mode or of
    // HideLayers can already lead here. The guides are then made when the first frame brings its
    // turn and fit.
    if (FMainImageWidth == 0 || FMainImageHeight == 0)
        return;
    PrepareAlphaBMP(FGuidesBitmap, FMainImageWidth, FMainImageHeight);
    brxTGuidesImage guides;
    guides.Grid = FSettings.GuidesGrid;
    guides.RebatementLine1 = FSettings.GuidesRebatementLine1;
    guides.RebatementLine2 = FSettings.GuidesRebatementLine2;
    guides.Crop = FSettings.GuidesCrop;
    guides.Contrast = FSettings.GuidesContrast;
    guides.Thickness = FSettings.GuidesThickness;
    guides.Divisions = FSettings.GuidesGridDivs;
    // With every guide off the cleared bitmap is still uploaded below: that is what removes lines
    // drawn earlier.
    if (guides.AnyGuide())
        guides.DrawGuides(FGuidesBitmap);
    Texture(TGLLVTextureSlot::Guide).SetImage(FGuidesBitmap.Image());
    RepaintScene();
}

// ---- scene ----

void brxTGLLVDisplay::ApplyImageRotation(int AMode, int AOrientation)
{
    // When there is no rotation for the pair, the camera's up vector and the effective orientation
    // stay as they were; the guides and the fit are redone in either case.
    if (const auto rotation = brxTGLLVRotation::For(AMode, AOrientation)) {
        FSceneViewer->Camera().SetUpVector(rotation->UpVector);
        FEffectiveOrientation = rotation->EffectiveOrientation;
    }
    CreateGuides();
    ResizePortal();
}

void brxTGLLVDisplay::ResizePortal()
{
    // The fit depends on viewer size, plane size and up vector, so all three must be current
    // before FitToViewer. A plane 1.5 wide in a 900 x 600 viewer gets scale 600; turned a quarter,
    // its 1.5 side stands upright and the scale drops to 400.
    brxTGLLVCamera &camera = FSceneViewer->Camera();
    camera.SetViewerSize(FSceneViewer->size());
    camera.FitToViewer();
    RepaintScene();
}

// QWidget's update only schedules a paint, and Qt merges several requests into one, so setters and
// nested calls may each ask for a repaint without drawing more than once.
void brxTGLLVDisplay::RepaintScene()
{
    FSceneViewer->SetJitterInUse(FSettings.ImageReduceJitter);
    FSceneViewer->update();
}

void brxTGLLVDisplay::ViewerResized()
{
    // The viewer has already stretched the HUD across its new width.
    ResizePortal();
}

TGLLVShaderState brxTGLLVDisplay::ShaderState() const
{
    TGLLVShaderState state;
    state.IsEmptyImage = FIsEmptyImage;
    state.IsEmptyOverlayImage = FIsEmptyOverlayImage;
    state.IsEmptyExtraImage = FIsEmptyExtraImage;
    state.OverlayImageIsTransparent = FOverlayImageIsTransparent;
    state.JitterReady = FJitter.Ready();
    state.ExposureCycleState = FExposureCycleState;
    return state;
}

// Uniforms are computed anew from the current settings, state and frame description at each call,
// which is why most setters only store a value and repaint.
void brxTGLLVDisplay::ApplyShaderUniforms(QOpenGLShaderProgram &AProgram)
{
    brxTGLLVUniforms::Apply(AProgram, brxTGLLVUniforms::Compute(FSettings, ShaderState(), FImageInfo),
                            FShader_Image->UniformLocations());
}

void brxTGLLVDisplay::HandleShaderError(QObject *, const QStringList &AMsg)
{
    // A compiler or linker log spans several lines; each becomes its own entry, and blank ones are
    // dropped.
    for (const QString &line : AMsg)
        if (!line.trimmed().isEmpty())
            Log(QStringLiteral("ERR: ") + line);
}

TImagePoint brxTGLLVDisplay::ImageCoordinatesAt(int AX, int AY) const
{
    // Before the first frame the plane carries no picture to point at.
    if (FIsEmptyImage)
        return {};
    const auto local = FSceneViewer->Camera().PlanePointAt(QPointF(AX, AY));
    if (!local)
        return {};
    const int W = FMainImageWidth;
    const int H = FMainImageHeight;
    TImagePoint p;
    // Both axes are multiplied by H because the plane is 1 high and W / H wide. For 1500 x 1000,
    // local (0.5, 0.25) gives ImageX 500 and ImageY 250, then ULX 750 + 500 = 1250 and ULY 500 -
    // 250 = 250, y being flipped to count downward.
    p.ImageX = std::clamp(int(delphi::Round(local->x() * H)), -(W / 2), W / 2);
    p.ImageY = std::clamp(int(delphi::Round(local->y() * H)), -(H / 2), H / 2);
    // The right edge itself maps to W and the bottom edge to H, one past the last pixel: at 1500
    // wide, x = 0.75 gives 1500, clamped to 1499.
    p.ULX = std::clamp(W / 2 + p.ImageX, 0, W - 1);
    p.ULY = std::clamp(H / 2 - p.ImageY, 0, H - 1);
    p.OverImage = true;
    return p;
}

// ---- HUD ----

void brxTGLLVDisplay::RefreshHud()
{
    // All HUD values are handed over each time, so every message setter can share this method
    // whichever value it changed.
    brxTGLLVHud &hud = FSceneViewer->Hud();
    hud.SetText(FSettings.MsgUL);
    hud.SetTextColor(FSettings.MsgTextColor);
    hud.SetBackColor(FSettings.MsgBackColor, FSettings.MsgBackOpacity);
    hud.SetFont(FSettings.MsgFontName, FSettings.MsgFontSize);
    RepaintScene();
}

void brxTGLLVDisplay::SetMsgUL(const QString &AText)
{
    FSettings.MsgUL = AText.trimmed();
    RefreshHud();
}

void brxTGLLVDisplay::SetMsgTextColor(TColor AColor)
{
    FSettings.MsgTextColor = AColor;
    RefreshHud();
}

void brxTGLLVDisplay::SetMsgBackColor(TColor AColor)
{
    FSettings.MsgBackColor = AColor;
    RefreshHud();
}

void brxTGLLVDisplay::SetMsgBackOpacity(float AOpacity)
{
    FSettings.MsgBackOpacity = AOpacity;
    RefreshHud();
}

void brxTGLLVDisplay::SetMsgFontSize(int ASize)
{
    FSettings.MsgFontSize = ASize;
    RefreshHud();
}

void brxTGLLVDisplay::SetMsgFontName(const QString &AName)
{
    FSettings.MsgFontName = AName;
    RefreshHud();
}

// ---- settings with more than a repaint ----

void brxTGLLVDisplay::SetBackgroundColor(TColor AColor)
{
    FSettings.BackgroundColor = AColor;
    // The viewer keeps a background colour of its own, so storing the setting and repainting would
    // not be enough.
    FSceneViewer->SetBufferBackgroundColor(delphi::ColorToQColor(AColor));
    RepaintScene();
}

void brxTGLLVDisplay::SetImageRotationMode(int AMode)
{
    FSettings.ImageRotationMode = AMode;
    // Uses the orientation of the frame on display, so the new mode shows at once instead of with
    // the next frame.
    ApplyImageRotation(AMode, FImageInfo.FOrientation);
}

void brxTGLLVDisplay::SetImageReduceJitter(bool AValue)
{
    FSettings.ImageReduceJitter = AValue;
    // Frames are not copied into the ring while the reduction is off, so averaging has to begin
    // again with the frames that follow.
    FJitter.Reset();
    RepaintScene();
}

void brxTGLLVDisplay::SetFocusFrameBorderSize(int ASize)
{
    FSettings.FocusFrameBorderSize = ASize;
    // The bounds were worked out with the old border size when the frame arrived; without this
    // they would stay so until the next frame.
    FImageInfo.ComputeAFFrameBounds(ASize);
    RepaintScene();
}

void brxTGLLVDisplay::ChangeLayer(TGLLVLayerFlags::TSwitch ASwitch, bool AValue, bool ARepaint)
{
    // Both the live switch and its remembered copy are written, so a change made while the layers
    // are hidden is not undone when they come back.
    FSettings.*ASwitch = AValue;
    FLayerFlags.Remember(ASwitch, AValue);
    if (ARepaint)
        RepaintScene();
}

void brxTGLLVDisplay::SetHideLayers(bool AValue)
{
    // Hiding twice must not save the switched-off state over what is to come back.
    if (AValue && !FSettings.HideLayers)
        FLayerFlags.Hide(FSettings);
    else if (!AValue)
        FLayerFlags.Restore(FSettings);
    FSettings.HideLayers = AValue;
    // Guide lines are part of a texture, not uniforms, so the switches changed above show only
    // after it has been redrawn.
    CreateGuides();
    RepaintScene();
}

// ---- exposure cycle ----

void brxTGLLVDisplay::SetExposureCycleMS(int AMs)
{
    FSettings.ExposureCycleMS = AMs;
    // A running wait is started over with the new length; a stopped timer takes the value when a
    // cycle is next switched on.
    if (FExposureCycleTimer->Active())
        FExposureCycleTimer->Start(AMs);
}

void brxTGLLVDisplay::SetExposureInnerCycle(bool AValue)
{
    FSettings.ExposureInnerCycle = AValue;
    UpdateExposureCycleTimer();
    RepaintScene();
}

void brxTGLLVDisplay::SetExposureOuterCycle(bool AValue)
{
    FSettings.ExposureOuterCycle = AValue;
    UpdateExposureCycleTimer();
    RepaintScene();
}

// One timer serves both cycles and stops only when neither wants it. A running timer is left
// alone, so switching on the second cycle does not disturb the rhythm of the first.
void brxTGLLVDisplay::UpdateExposureCycleTimer()
{
    if (!FSettings.ExposureInnerCycle && !FSettings.ExposureOuterCycle)
        FExposureCycleTimer->Stop();
    else if (!FExposureCycleTimer->Active())
        FExposureCycleTimer->Start(FSettings.ExposureCycleMS);
}

void brxTGLLVDisplay::ExposureCycleTick()
{
    FExposureCycleState = !FExposureCycleState;
    RepaintScene();
    // Starting the timer again at each tick keeps the cycle going.
    FExposureCycleTimer->Start(FSettings.ExposureCycleMS);
}

// ---- mouse ----

void brxTGLLVDisplay::ViewerMouseMove(int AX, int AY)
{
    // Each movement updates the position, but only the first one starts the timer. Moves at 0, 5
    // and 12 ms thus lead to one signal at about 20 ms, carrying the position from 12 ms.
    FCurrentMouseX = AX;
    FCurrentMouseY = AY;
    if (!FMouseMoveFloodTimer->Active())
        FMouseMoveFloodTimer->Start(MouseMoveFloodMs);
}

void brxTGLLVDisplay::MouseMoveFloodTick()
{
    const TImagePoint p = ImageCoordinatesAt(FCurrentMouseX, FCurrentMouseY);
    Q_EMIT OnMouseMoveEx(this, TShiftState{}, FCurrentMouseX, FCurrentMouseY, p.ImageX, p.ImageY, p.ULX, p.ULY,
                         p.OverImage);
}

void brxTGLLVDisplay::ViewerMouseDown(TShiftState AShift, int AX, int AY)
{
    // A press brings its own position, so it does not depend on the stored one, which a press
    // leaves unchanged.
    const TImagePoint p = ImageCoordinatesAt(AX, AY);
    if (p.OverImage)
        Q_EMIT OnMouseDOwnEx(FSceneViewer, AShift, AX, AY, p.ImageX, p.ImageY, p.ULX, p.ULY, p.OverImage);
}

void brxTGLLVDisplay::ViewerClick()
{
    // The viewer's click carries no position, hence the last one stored by ViewerMouseMove. Unlike
    // a press, a click beside the picture is reported too, with AOverImage false.
    const TImagePoint p = ImageCoordinatesAt(FCurrentMouseX, FCurrentMouseY);
    Q_EMIT OnSingleClick(FSceneViewer, FCurrentMouseX, FCurrentMouseY, p.ImageX, p.ImageY, p.ULX, p.ULY,
                         p.OverImage);
}

void brxTGLLVDisplay::ViewerDblClick()
{
    const TImagePoint p = ImageCoordinatesAt(FCurrentMouseX, FCurrentMouseY);
    Q_EMIT OnDoubleClick(FSceneViewer, FCurrentMouseX, FCurrentMouseY, p.ImageX, p.ImageY, p.ULX, p.ULY,
                         p.OverImage);
}
