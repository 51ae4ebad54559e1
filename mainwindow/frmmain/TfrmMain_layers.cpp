// The live-view "Layers" tab of the software viewer, ISO pinning, the GPU display's
// settings tab and the return timer of the live-view/browser toggle. The layer handlers
// act only while the live-view frame exists, on the layers of its viewer; without it they
// change nothing.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/delphi/DelphiColor.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/brxTLayersTab.h"
#include "mainwindow/frmmain/brxTMainActions.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// Simple layer controls are driven by a table: WireLayersTab connects them to RunLayersHandler by
// handler name, which reads the control, turns its state into an int and applies it to the frame's
// current viewer. Handlers with several effects have methods of their own, reachable by name as
// well. BuildLayersTabs must run first, as it creates both tabs and then wires them. ISO pinning
// sends the live-view or the capture ISO to the camera through SetCameraISO and keeps the
// live-view index in FSettings. The GPU tab has its own widget and is given its display by
// AttachLiveViewDisplays.
constexpr int HelpTopicGPULiveView = 605;
constexpr int ActionToggleBrowserLiveView = 64;

// A colour bar's colour as the layers take it: 32-bit and opaque.
TColor32 Opaque(delphi::TColor AColor)
{
    return delphi::ColorToArgb(AColor, 255);
}

int Trunc(float AValue)
{
    return brxTTrackBar::Whole(AValue);
}

// Callers test the result and skip the copy-stand rule while it is null.
BRXTGuiStateManager *States()
{
    return BRXGuiStateManager();
}

// What one simple handler reads from its control and does to the viewer with it.
struct TLayerHandler
{
    // How RunLayersHandler reads the control and which signal WireLayersTab listens to both follow
    // from the kind, so a new kind needs a case in both switches.
    enum TKind
    {
        Check,  // the box's state
        Track,  // the bar's value, truncated
        Colour, // the bar's colour, opaque
        Combo   // the item index
    };
    // The key RunLayersHandler looks up. Two handlers may name the same control, but a repeated
    // handler name would never be reached, as the first match returns.
    const char *Handler;
    const char *Control;
    TKind Kind;
    // The value travels as an int whatever its kind, so a tick arrives as 0 or 1 and a colour as
    // its 32 bits.
    std::function<void(brxTImageViewer &, int)> Apply;
    bool CopystandRule = false; // then the copy-stand rule runs
};

// Builds the action for a layer property. TBase is deduced apart from TLayer because a pointer to
// an inherited setter has the type of the class that declares it; with one parameter for both,
// such setters would not compile. The int is cast to what the setter takes, for example bool.
template <class TLayer, class TBase, class TValue>
std::function<void(brxTImageViewer &, int)> Set(TLayer *(brxTImageViewer::*ALayer)() const,
                                                void (TBase::*ASetter)(TValue))
{
    // Layer and setter are bound as member pointers, not objects, so the same table works for
    // whichever viewer exists at the time of the call.
    return [ALayer, ASetter](brxTImageViewer &AViewer, int AValue) {
        if (TLayer *layer = (AViewer.*ALayer)())
            (layer->*ASetter)(static_cast<TValue>(AValue));
    };
}

// For properties of the viewer itself, so there is no layer to test.
template <class TValue>
std::function<void(brxTImageViewer &, int)> SetViewer(void (brxTImageViewer::*ASetter)(TValue))
{
    return [ASetter](brxTImageViewer &AViewer, int AValue) { (AViewer.*ASetter)(static_cast<TValue>(AValue)); };
}

const std::vector<TLayerHandler> &LayerHandlers()
{
    using V = brxTImageViewer;
    using L = BRXGR32BitmapLayer;
    using K = TLayerHandler;
    static const std::vector<TLayerHandler> handlers{
        {"cbLVIimageEnabledClick", "cbLVIimageEnabled", K::Check, Set(&V::ImageLayer, &L::SetEnabled)},
        {"cbLVIimageGrayscaleClick", "cbLVIimageGrayscale", K::Check, Set(&V::ImageLayer, &L::SetGrayScale)},
        {"cbLVIimageInvertClick", "cbLVIimageInvert", K::Check, Set(&V::ImageLayer, &L::SetInverted)},
        {"cbLVIimageBackgroundClick", "cbLVIimageBackground", K::Check, SetViewer(&V::SetBackground)},
        {"tbLVImageBackgroundColorSelected", "tbLVImageBackgroundColor", K::Colour,
         [](V &AViewer, int AColor) { AViewer.SetBackgroundColor(TColor32(AColor)); }},
        {"imLVImageBackgroundColorColorChange", "tbLVImageBackgroundColor", K::Colour,
         [](V &AViewer, int AColor) { AViewer.SetBackgroundColor(TColor32(AColor)); }},
        {"tbLVImageOpacitySelected", "tbLVImageOpacity", K::Track, Set(&V::ImageLayer, &L::SetOpacity)},
        {"gbLVImageCropSelect", "gbLVImageCrop", K::Combo, Set(&V::ImageLayer, &L::SetCrop)},
        {"gbLVImageRotationOverrideSelect", "gbLVImageRotationOverride", K::Combo,
         Set(&V::ImageLayer, &L::SetRotationOverride)},
        {"cbLVImageCopystandModeClick", "cbLVImageCopystandMode", K::Check, Set(&V::ImageLayer, &L::SetCopyStandMode),
         true},
        {"tbLVBoxBorderSizeSelected", "tbLVBoxBorderSize", K::Track,
         Set(&V::FocusLayer, &BRXGR32OverlayFocus::SetBorderSize)},
        {"tbLVBoxBorderSizeChange", "tbLVBoxBorderSize", K::Track,
         Set(&V::FocusLayer, &BRXGR32OverlayFocus::SetBorderSize)},
        {"tbLVBoxOpacitySelected", "tbLVBoxOpacity", K::Track, Set(&V::FocusLayer, &BRXGR32OverlayFocus::SetOpacity)},
        {"cbLVBoxVisibleClick", "cbLVBoxVisible", K::Check, Set(&V::FocusLayer, &BRXGR32OverlayFocus::SetEnabled), true},
        {"cbLVFocusPeakingVisibleClick", "cbLVFocusPeakingVisible", K::Check,
         Set(&V::EdgesLayer, &BRXGR32OverlayEdges::SetEnabled), true},
        {"imLVFocusPeakingColorSelected", "imLVFocusPeakingColor", K::Colour,
         Set(&V::EdgesLayer, &BRXGR32OverlayEdges::SetColor)},
        {"tbLVFocusPeakingOpacitySelected", "tbLVFocusPeakingOpacity", K::Track,
         Set(&V::EdgesLayer, &BRXGR32OverlayEdges::SetOpacity)},
        {"tbLVFocusPeakingThresholdSelected", "tbLVFocusPeakingThreshold", K::Track,
         Set(&V::EdgesLayer, &BRXGR32OverlayEdges::SetThreshold)},
        {"cbLVGridVisibleClick", "cbLVGridVisible", K::Check, Set(&V::GridLayer, &BRXGR32OverlayGrid::SetEnabled), true},
        {"imLVGridColorSelected", "imLVGridColor", K::Colour, Set(&V::GridLayer, &BRXGR32OverlayGrid::SetColor)},
        {"tbLVGridOpacitySelected", "tbLVGridOpacity", K::Track, Set(&V::GridLayer, &BRXGR32OverlayGrid::SetOpacity)},
        {"tbLVGridVertSelected", "tbLVGridVert", K::Track, Set(&V::GridLayer, &BRXGR32OverlayGrid::SetVertLines)},
        {"tbLVGridHorizSelected", "tbLVGridHoriz", K::Track, Set(&V::GridLayer, &BRXGR32OverlayGrid::SetHorizLines)},
        {"cbLVExpInnerVisibleClick", "cbLVExpInnerVisible", K::Check,
         Set(&V::HistInnerLayer, &BRXGR32OverlayHistogramInner::SetEnabled), true},
        {"imLVExpInnerColorSelected", "imLVExpInnerColor", K::Colour,
         Set(&V::HistInnerLayer, &BRXGR32OverlayHistogramInner::SetColor)},
        {"tbLVExpInnerOpacitySelected", "tbLVExpInnerOpacity", K::Track,
         Set(&V::HistInnerLayer, &BRXGR32OverlayHistogramInner::SetOpacity)},
        {"gbLVExpInnerChannelSelect", "gbLVExpInnerChannel", K::Combo,
         Set(&V::HistInnerLayer, &BRXGR32OverlayHistogramInner::SetChannel)},
        {"cbLVExpOuterVisibleClick", "cbLVExpOuterVisible", K::Check,
         Set(&V::HistOuterLayer, &BRXGR32OverlayHistogramOuter::SetEnabled), true},
        {"imLVExpOuterColorSelected", "imLVExpOuterColor", K::Colour,
         Set(&V::HistOuterLayer, &BRXGR32OverlayHistogramOuter::SetColor)},
        {"imLVExpOuterColorColorChange", "imLVExpOuterColor", K::Colour,
         Set(&V::HistOuterLayer, &BRXGR32OverlayHistogramOuter::SetColor)},
        {"tbLVExpOuterOpacitySelected", "tbLVExpOuterOpacity", K::Track,
         Set(&V::HistOuterLayer, &BRXGR32OverlayHistogramOuter::SetOpacity)},
        {"gbLVExpOuterChannelSelect", "gbLVExpOuterChannel", K::Combo,
         Set(&V::HistOuterLayer, &BRXGR32OverlayHistogramOuter::SetChannel)},
        {"tbLVOverlayOpacitySelected", "tbLVOverlayOpacity", K::Track,
         Set(&V::OnionSkinLayer, &BRXGR32OverlayOnionSkin::SetOpacity)},
        {"cbLVOverlayRotationSelect", "cbLVOverlayRotation", K::Combo,
         Set(&V::OnionSkinLayer, &BRXGR32OverlayOnionSkin::SetRotation)},
    };
    return handlers;
}

// Handlers the form wires that have nothing to do.
const QStringList &IdleHandlers()
{
    // RunLayersHandler reports these as known and does nothing, so running them by name is not
    // taken for an unknown handler.
    static const QStringList names{
        QStringLiteral("cbLVIimageAudioClick"),          QStringLiteral("tbLVImageOpacity1Change"),
        QStringLiteral("tbLVGridVertChange"),            QStringLiteral("tbLVBoxOpacityChange"),
        QStringLiteral("tbLVFocusPeakingThresholdChange"), QStringLiteral("gbLVExpOuterChannelClick"),
        QStringLiteral("tbLVLabelOpacityChange"),        QStringLiteral("tbISOPinUserChange"),
        QStringLiteral("gbLVExpInnerClick")};
    return names;
}

// The pair of an exposure band's Min and Max bars and its layer.
struct TExposureBand
{
    const char *Min;
    const char *Max;
    // A function rather than a layer pointer, since the layer belongs to a viewer that may not
    // exist yet when the band is set up.
    BRXGR32OverlayHistogramRange *(*Layer)(const brxTImageViewer &);
};

const TExposureBand &ExposureBand(bool AInner)
{
    // The two histogram layers have different classes, so each is cast to the range base they
    // share, where SetMin and SetMax can be called alike. The lambdas capture nothing, which lets
    // them convert to a plain function pointer.
    static const TExposureBand inner{"tbLVExpInnerMin", "tbLVExpInnerMax", [](const brxTImageViewer &AViewer) {
                                         return static_cast<BRXGR32OverlayHistogramRange *>(AViewer.HistInnerLayer());
                                     }};
    static const TExposureBand outer{"tbLVExpOuterMin", "tbLVExpOuterMax", [](const brxTImageViewer &AViewer) {
                                         return static_cast<BRXGR32OverlayHistogramRange *>(AViewer.HistOuterLayer());
                                     }};
    return AInner ? inner : outer;
}

// Moves a partner bar without its report reaching a handler: only the bar moves.
void MoveBarOnly(brxTTrackBar *ABar, float AValue)
{
    // The earlier setting is put back rather than cleared, so a caller that had already suppressed
    // events keeps them suppressed.
    const bool suppressed = ABar->SuppressEvents();
    ABar->SetSuppressEvents(true);
    ABar->SetVal(AValue);
    ABar->SetSuppressEvents(suppressed);
}

} // namespace

// ---- construction -------------------------------------------------------------------------

void TfrmMain::BuildLayersTabs()
{
    FLayersTab = std::make_unique<brxTLayersTab>(pcTabs);
    tsLV = FLayersTab->Sheet();
    scbxLiveView = FLayersTab->ScrollBox();

    tsLVGL = new TsTabSheet(pcTabs);
    tsLVGL->setObjectName(QStringLiteral("tsLVGL"));
    pcTabs->addTab(tsLVGL, QStringLiteral("Layers"));
    BRXTsSkinManager::SetSkinSection(tsLVGL, QStringLiteral("FORM"));
    sbLayersGL = new QScrollArea(tsLVGL);
    sbLayersGL->setObjectName(QStringLiteral("sbLayersGL"));
    sbLayersGL->setFrameShape(QFrame::NoFrame);
    sbLayersGL->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbLayersGL->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(tsLVGL);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sbLayersGL);
    GLLVViewerProperties = new brxTGLLVDisplayProperties;
    // Created without a parent: setWidget makes the scroll area its owner, which deletes it with
    // the area.
    sbLayersGL->setWidget(GLLVViewerProperties);
    auto *help = new QAction(QStringLiteral("Using GPU-Mode Live View..."), tsLVGL);
    help->setObjectName(QStringLiteral("UsingGPUModeLiveView2"));
    tsLVGL->addAction(help);
    tsLVGL->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(help, &QAction::triggered, this, &TfrmMain::UsingGPUModeLiveView1Click);
    // Wiring comes last because it connects to controls on both tabs, which have to exist by now.
    WireLayersTab();
}

void TfrmMain::WireLayersTab()
{
    brxTLayersTab &tab = *FLayersTab;
    for (const TLayerHandler &handler : LayerHandlers()) {
        const QString name = QLatin1String(handler.Handler);
        // The colour-change twins and the bar's change handler are run by name only.
        if (name.endsWith(QLatin1String("ColorChange")) || name == QLatin1String("tbLVBoxBorderSizeChange"))
            continue;
        const QString control = QLatin1String(handler.Control);
        // The name is copied into the closure, as it goes out of scope with this pass of the loop
        // while the connection lives on.
        const auto run = [this, name] { RunLayersHandler(name); };
        switch (handler.Kind) {
        case TLayerHandler::Check:
            // toggled also fires when code changes the box, so setting a tick from code applies it
            // to the layer as well.
            connect(tab.CheckBox(control), &QCheckBox::toggled, this, run);
            break;
        case TLayerHandler::Track:
            tab.TrackBar(control)->SetOnSelected([run](QObject *, float, float) { run(); });
            break;
        case TLayerHandler::Colour:
            tab.ColorBar(control)->SetOnSelected([run](QObject *, int, delphi::TColor) { run(); });
            break;
        case TLayerHandler::Combo:
            // activated reports a choice by the user and not a setCurrentIndex from code, unlike
            // the toggled signal above.
            connect(tab.Combo(control), &QComboBox::activated, this, run);
            break;
        }
    }
    connect(tab.CheckBox(QStringLiteral("cbLVIimageAngle")), &QCheckBox::toggled, this, &TfrmMain::cbLVIimageAngleClick);
    tab.ColorBar(QStringLiteral("imLVLabelColor"))->SetOnSelected([this](QObject *, int, delphi::TColor) {
        imLVLabelColorSelected();
    });
    tab.TrackBar(QStringLiteral("tbLVLabelOpacity"))->SetOnSelected([this](QObject *, float, float) {
        tbLVLabelOpacitySelected();
    });
    connect(tab.CheckBox(QStringLiteral("cbLVOVerlayVisible")), &QCheckBox::toggled, this,
            &TfrmMain::cbLVOVerlayVisibleClick);
    connect(tab.FileEdit(), &QLineEdit::textChanged, this, &TfrmMain::edtLVFileChange);
    for (const bool inner : {true, false}) {
        const TExposureBand &band = ExposureBand(inner);
        tab.TrackBar(QLatin1String(band.Min))->SetOnSelected([this, inner](QObject *, float, float) {
            ExposureBandMoved(inner, true);
        });
        tab.TrackBar(QLatin1String(band.Max))->SetOnSelected([this, inner](QObject *, float, float) {
            ExposureBandMoved(inner, false);
        });
    }
    tab.TrackBar(QStringLiteral("tbLVFocusStepFine"))->SetOnSelected([this](QObject *, float, float) {
        FocusStepMoved(true);
    });
    tab.TrackBar(QStringLiteral("tbLVFocusStepCoarse"))->SetOnSelected([this](QObject *, float, float) {
        FocusStepMoved(false);
    });
    // "Save on capture" has no handler: the filing reads it.
    connect(tab.CheckBox(QStringLiteral("cbLVIimageSave")), &QCheckBox::toggled, this,
            [this](bool AChecked) { FWorkflowTabs.FLVImageSave = AChecked; });
    connect(GLLVViewerProperties->CheckBox(QStringLiteral("cbImageSaveOnCapture")), &QCheckBox::toggled, this,
            [this](bool AChecked) { FWorkflowTabs.FGLImageSaveOnCapture = AChecked; });

    connect(tab.CheckBox(QStringLiteral("cbISOPin")), &QCheckBox::toggled, this, &TfrmMain::cbISOPinClick);
    brxTTrackBar *pin = tab.TrackBar(QStringLiteral("tbISOPin"));
    pin->SetOnSelected([this](QObject *, float AValue, float) { tbISOPinSelected(AValue); });
    pin->SetOnGetTitleText(
        [this](QObject *, float AValue, float, QString &AText) { AText = tbISOPinGetTitleText(AValue); });
    // The title is drawn anew now that its callback is set, with events held back so that the
    // start-up refresh does not reach tbISOPinSelected.
    pin->SetSuppressEvents(true);
    pin->UpdateUI();
    pin->SetSuppressEvents(false);

    connect(GLLVViewerProperties, &brxTGLLVDisplayProperties::OnImageBrightnessChange, this,
            [this](QObject *, float AValue, float) { GLLVViewerPropertiesImageBrightnessChange(AValue); });
    connect(GLLVViewerProperties, &brxTGLLVDisplayProperties::OnResizeEx, this,
            [this](QObject *, int AHeight) { GLLVViewerPropertiesResizeEx(AHeight); });
    connect(GLLVViewerProperties, &brxTGLLVDisplayProperties::OnOverLayImageUseCurrentClick, this,
            &TfrmMain::GLLVViewerPropertiesOverLayImageUseCurrentClick);
    connect(tmrLVIBToggle, &QTimer::timeout, this, &TfrmMain::tmrLVIBToggleTimer);
}

void TfrmMain::AttachLiveViewDisplays()
{
    // Has to run after BuildLayersTabs and once the frame exists; without a frame the GPU
    // properties keep the display they had.
    if (TframeLiveView *frame = LiveViewFrame())
        GLLVViewerProperties->SetDisplay(frame->ViewerGL());
}

// ---- the layer handlers ------------------------------------------------------------------

namespace {

// The viewer whose layers the tab sets: the frame's, while the frame exists.
brxTImageViewer *FrameViewer(const TfrmMain &AMain)
{
    // Asked for anew by each handler instead of kept, because the frame can come and go.
    TframeLiveView *frame = AMain.LiveViewFrame();
    return frame ? frame->ImageViewer() : nullptr;
}

} // namespace

QStringList TfrmMain::LayersHandlerNames() const
{
    QStringList names;
    for (const TLayerHandler &handler : LayerHandlers())
        names << QLatin1String(handler.Handler);
    // These have to match the keys of the composite map in RunLayersHandler, as nothing ties the
    // two lists together.
    names << QStringLiteral("cbLVIimageAngleClick") << QStringLiteral("imLVLabelColorSelected")
          << QStringLiteral("tbLVLabelOpacitySelected") << QStringLiteral("cbLVOVerlayVisibleClick")
          << QStringLiteral("edtLVFileChange") << QStringLiteral("tbLVExpInnerMinSelected")
          << QStringLiteral("tbLVExpInnerMaxSelected") << QStringLiteral("tbLVExpOuterMinSelected")
          << QStringLiteral("tbLVExpOuterMaxSelected") << QStringLiteral("tbLVFocusStepFineSelected")
          << QStringLiteral("tbLVFocusStepCoarseSelected");
    return names + IdleHandlers();
}

// Finds the name among the composite handlers first, then the idle ones, then the table. The
// result tells whether the name is known, not whether something changed: a table handler run
// without a viewer still gives true, and false is left for a name found nowhere.
bool TfrmMain::RunLayersHandler(const QString &AHandler)
{
    // The handlers with more than one effect.
    static const QHash<QString, std::function<void(TfrmMain &)>> composite{
        {QStringLiteral("cbLVIimageAngleClick"), &TfrmMain::cbLVIimageAngleClick},
        {QStringLiteral("imLVLabelColorSelected"), &TfrmMain::imLVLabelColorSelected},
        {QStringLiteral("tbLVLabelOpacitySelected"), &TfrmMain::tbLVLabelOpacitySelected},
        {QStringLiteral("cbLVOVerlayVisibleClick"), &TfrmMain::cbLVOVerlayVisibleClick},
        {QStringLiteral("edtLVFileChange"), &TfrmMain::edtLVFileChange},
        {QStringLiteral("tbLVExpInnerMinSelected"), [](TfrmMain &AMain) { AMain.ExposureBandMoved(true, true); }},
        {QStringLiteral("tbLVExpInnerMaxSelected"), [](TfrmMain &AMain) { AMain.ExposureBandMoved(true, false); }},
        {QStringLiteral("tbLVExpOuterMinSelected"), [](TfrmMain &AMain) { AMain.ExposureBandMoved(false, true); }},
        {QStringLiteral("tbLVExpOuterMaxSelected"), [](TfrmMain &AMain) { AMain.ExposureBandMoved(false, false); }},
        {QStringLiteral("tbLVFocusStepFineSelected"), [](TfrmMain &AMain) { AMain.FocusStepMoved(true); }},
        {QStringLiteral("tbLVFocusStepCoarseSelected"), [](TfrmMain &AMain) { AMain.FocusStepMoved(false); }},
    };
    if (const auto found = composite.constFind(AHandler); found != composite.constEnd()) {
        (*found)(*this);
        return true;
    }
    if (IdleHandlers().contains(AHandler))
        return true;
    for (const TLayerHandler &handler : LayerHandlers()) {
        if (AHandler != QLatin1String(handler.Handler))
            continue;
        // Without a viewer the control is not read and the layer step is skipped, but the
        // copy-stand rule below can still run.
        brxTImageViewer *viewer = FrameViewer(*this);
        if (viewer) {
            const QString control = QLatin1String(handler.Control);
            int value = 0;
            switch (handler.Kind) {
            case TLayerHandler::Check:
                value = FLayersTab->CheckBox(control)->isChecked();
                break;
            case TLayerHandler::Track:
                value = Trunc(FLayersTab->TrackBar(control)->Val());
                break;
            case TLayerHandler::Colour:
                // The alpha of 255 sets the top bit, so the int is negative; the cast in Apply
                // brings back the same bits. An opaque 0xFF102030 passes through as -15720400 and
                // comes out as 0xFF102030.
                value = static_cast<int>(Opaque(FLayersTab->ColorBar(control)->SelectedColor()));
                break;
            case TLayerHandler::Combo:
                // A combo with nothing selected passes -1 on to the setter.
                value = FLayersTab->Combo(control)->currentIndex();
                break;
            }
            handler.Apply(*viewer, value);
        }
        // The rule keeps the tab's rotation list in step with its boxes, frame or not.
        if (handler.CopystandRule && States())
            UpdateCopystandRotation(*States());
        return true;
    }
    return false;
}

// A direct way in for callers that set the rotation combo from code, as that raises no activated
// signal.
void TfrmMain::gbLVImageRotationOverrideSelect()
{
    RunLayersHandler(QStringLiteral("gbLVImageRotationOverrideSelect"));
}

void TfrmMain::cbLVIimageAngleClick()
{
    brxTImageViewer *viewer = FrameViewer(*this);
    // Both layers are needed: the horizon is switched and the session layer lends it its look.
    if (!viewer || !viewer->VirtHorizonLayer() || !viewer->SessionLayer())
        return;
    BRXGR32OverlayVirtHorizon *horizon = viewer->VirtHorizonLayer();
    horizon->SetEnabled(FLayersTab->CheckBox(QStringLiteral("cbLVIimageAngle"))->isChecked());
    // Opacity and colour are read from the session layer, not from the bars, so the read-out
    // matches the message box as it is now.
    horizon->SetOpacity(viewer->SessionLayer()->Opacity());
    horizon->SetColor(viewer->SessionLayer()->Color());
}

namespace {

// The focus pad and the horizon read-out take one look of the message box's.
template <class TValue>
void SpreadLabelLook(const brxTImageViewer &AViewer, TValue (BRXGR32ViewerOverlay::*AGet)() const,
                     void (BRXGR32ViewerOverlay::*ASet)(TValue))
{
    // The value is read back from the session layer, so callers set it there first and have
    // checked that it exists. Should its setter adjust the value, the other layers get the
    // adjusted one.
    const TValue value = (AViewer.SessionLayer()->*AGet)();
    // The layers are of different classes and are cast to their shared base to go in one list; a
    // missing one stays null through the cast and is passed over.
    for (BRXGR32ViewerOverlay *layer : {static_cast<BRXGR32ViewerOverlay *>(AViewer.FocusPadLayer()),
                                        static_cast<BRXGR32ViewerOverlay *>(AViewer.VirtHorizonLayer())})
        if (layer)
            (layer->*ASet)(value);
}

} // namespace

void TfrmMain::imLVLabelColorSelected()
{
    brxTImageViewer *viewer = FrameViewer(*this);
    if (!viewer || !viewer->SessionLayer())
        return;
    viewer->SessionLayer()->SetColor(Opaque(FLayersTab->ColorBar(QStringLiteral("imLVLabelColor"))->SelectedColor()));
    SpreadLabelLook(*viewer, &BRXGR32ViewerOverlay::Color, &BRXGR32ViewerOverlay::SetColor);
}

void TfrmMain::tbLVLabelOpacitySelected()
{
    brxTImageViewer *viewer = FrameViewer(*this);
    if (!viewer || !viewer->SessionLayer())
        return;
    viewer->SessionLayer()->SetOpacity(Trunc(FLayersTab->TrackBar(QStringLiteral("tbLVLabelOpacity"))->Val()));
    SpreadLabelLook(*viewer, &BRXGR32ViewerOverlay::Opacity, &BRXGR32ViewerOverlay::SetOpacity);
}

void TfrmMain::cbLVOVerlayVisibleClick()
{
    brxTImageViewer *viewer = FrameViewer(*this);
    if (!viewer || !viewer->OnionSkinLayer())
        return;
    const bool visible = FLayersTab->CheckBox(QStringLiteral("cbLVOVerlayVisible"))->isChecked();
    // The image is loaded before the layer is enabled, so it is not shown for a moment with what
    // it held before.
    if (visible)
        viewer->OnionSkinLayer()->LoadImage(FLayersTab->FileEdit()->text());
    viewer->OnionSkinLayer()->SetEnabled(visible);
    if (States())
        UpdateCopystandRotation(*States());
}

void TfrmMain::edtLVFileChange()
{
    TsEdit *edit = FLayersTab->FileEdit();
    const QString path = edit->text().trimmed();
    // clear() below changes the text and so brings this handler in again; the empty path ends that
    // second pass here.
    if (path.isEmpty())
        return;
    // Something that is not an existing file, a folder included, is wiped from the box and the
    // layer keeps the image it has.
    if (!QFileInfo(path).isFile()) {
        edit->clear();
        return;
    }
    if (brxTImageViewer *viewer = FrameViewer(*this))
        if (viewer->OnionSkinLayer())
            viewer->OnionSkinLayer()->LoadImage(path);
}

// Keeps Min below Max on the bars. Without a viewer or the layer it returns before the check, so
// the partner bar stays put as well.
void TfrmMain::ExposureBandMoved(bool AInner, bool AMinMoved)
{
    const TExposureBand &band = ExposureBand(AInner);
    brxTTrackBar *minBar = FLayersTab->TrackBar(QLatin1String(band.Min));
    brxTTrackBar *maxBar = FLayersTab->TrackBar(QLatin1String(band.Max));
    brxTImageViewer *viewer = FrameViewer(*this);
    if (!viewer)
        return;
    BRXGR32OverlayHistogramRange *layer = band.Layer(*viewer);
    if (!layer)
        return;
    // The layer takes only the moved bar's value; the partner bar moves alone.
    if (AMinMoved) {
        layer->SetMin(Trunc(minBar->Val()));
        // The bars need a gap, so equal values count as crossed: Min moved to 120 with Max at 100
        // asks the Max bar for 121.
        if (!(minBar->Val() < maxBar->Val()))
            MoveBarOnly(maxBar, minBar->Val() + 1);
    } else {
        layer->SetMax(Trunc(maxBar->Val()));
        // In mirror image, Max moved to 80 with Min at 90 asks the Min bar for 79.
        if (!(maxBar->Val() > minBar->Val()))
            MoveBarOnly(minBar, maxBar->Val() - 1);
    }
}

void TfrmMain::FocusStepMoved(bool AFineMoved)
{
    // The frame reads both bars for its focus buttons.
    brxTTrackBar *fine = FLayersTab->TrackBar(QStringLiteral("tbLVFocusStepFine"));
    brxTTrackBar *coarse = FLayersTab->TrackBar(QStringLiteral("tbLVFocusStepCoarse"));
    // Fine stays below coarse, with the bar just moved taking precedence. Fine at 50 against
    // coarse at 50 asks for coarse 51; coarse moved to 30 with fine at 50 asks for fine 29. No
    // viewer is needed, as no layer is involved.
    if (AFineMoved && !(fine->Val() < coarse->Val()))
        MoveBarOnly(coarse, fine->Val() + 1);
    else if (!AFineMoved && !(coarse->Val() > fine->Val()))
        MoveBarOnly(fine, coarse->Val() - 1);
}

// ---- ISO pinning --------------------------------------------------------------------------

namespace {

// Asks the camera for entry AIndex of the ISO box. Only a connected camera is asked: before
// that the box holds the profile's stored value alone, not the camera's list.
void SetCameraISO(brxTCamController &AController, const QComboBox &AISO, int AIndex)
{
    // An index outside the list is dropped here, so callers can pass -1 from an empty box or a bar
    // position past the end.
    if (AController.SuccessfullyConnected() && AIndex >= 0 && AIndex < AISO.count())
        AController.ISOSet(0, AIndex, AISO.itemText(AIndex), -1);
}

} // namespace

void TfrmMain::cbISOPinClick()
{
    if (States())
        UpdateCopystandRotation(*States());
    QLabel *label = FLayersTab->ISOPinLabel();
    brxTTrackBar *bar = FLayersTab->TrackBar(QStringLiteral("tbISOPin"));
    // The title depends on the tick and not just on the bar's value, so it has to be asked for
    // again although the bar has not moved. Events are held back to keep this refresh from acting
    // as a selection.
    const auto refreshTitle = [bar] {
        const bool suppressed = bar->SuppressEvents();
        bar->SetSuppressEvents(true);
        bar->UpdateUI();
        bar->SetSuppressEvents(suppressed);
    };
    if (FLayersTab->CheckBox(QStringLiteral("cbISOPin"))->isChecked()) {
        // Two ISOs are in play while pinned: the ISO box names the one for the shots, the bar's
        // index the one sent to the camera for the live view.
        label->setText(QStringLiteral("Images will be captured at ISO ") + cbISO->currentText());
        label->show();
        refreshTitle();
        // An empty list (no camera yet) or a bar beyond it names no ISO: nothing is sent.
        SetCameraISO(*CamController, *cbISO, Trunc(bar->Val()));
    } else {
        label->clear();
        label->hide();
        refreshTitle();
        // Unpinning sends the ISO box's own entry, so the camera leaves the live-view ISO.
        SetCameraISO(*CamController, *cbISO, cbISO->currentIndex());
    }
}

QString TfrmMain::tbISOPinGetTitleText(float AValue) const
{
    // An empty title is given while pinning is off, so the bar makes no claim about the ISO.
    if (!FLayersTab || !FLayersTab->CheckBox(QStringLiteral("cbISOPin"))->isChecked())
        return {};
    // The bar's position is an index into the ISO box; past the end, as with an empty list, there
    // is no ISO to name.
    const int index = Trunc(AValue);
    if (index < 0 || index >= cbISO->count())
        return {};
    return QStringLiteral("Live view is now showing at ISO %1").arg(cbISO->itemText(index));
}

void TfrmMain::tbISOPinSelected(float AValue)
{
    const int index = Trunc(AValue);
    // Out-of-range positions change neither the camera nor the saved index.
    if (index <= -1 || index >= cbISO->count())
        return;
    SetCameraISO(*CamController, *cbISO, index);
    // Stored whether or not a camera was connected to take it; ISOPinInputs gets its FakeIndex
    // from here.
    if (FSettings)
        FSettings->FISOPinFakeIndex = index;
}

void TfrmMain::GLLVViewerPropertiesImageBrightnessChange(float AValue)
{
    if (FUpdatingGLImageBrightnessProps || !FSettings || !FSettings->FUseLiveViewGL)
        return;
    const int index = Trunc(AValue);
    FSettings->FISOPinFakeIndex = index;
    if (cbISO->count() == 0 || index < 0)
        return;
    // The index sent is the item whose text goes with it: past the end of the list, the first.
    const int wanted = IsISOPinningActive() ? index : FSettings->FISOPinIndex;
    // While pinning is active the slider picks the ISO; otherwise the saved pin index is sent and
    // the slider's position is just stored. With 10 items, a wanted index of 12 sends item 0.
    SetCameraISO(*CamController, *cbISO, ItemIndexOrFirst(cbISO->count(), wanted));
}

// ---- the GPU tab and the others -------------------------------------------------------------

void TfrmMain::GLLVViewerPropertiesResizeEx(int ATotalHeight)
{
    // The scroll range is what does not fit: a content of 900 in a viewport of 400 gives 0 to 500,
    // and a content of 300 gives 0, so the range never turns negative.
    sbLayersGL->verticalScrollBar()->setRange(0, std::max(0, ATotalHeight - sbLayersGL->viewport()->height()));
}

void TfrmMain::GLLVViewerPropertiesOverLayImageUseCurrentClick()
{
    // Applies to the GPU viewer, so the click is ignored while the software live view is in use.
    if (!FSettings || !FSettings->FUseLiveViewGL)
        return;
    if (TframeLiveView *frame = LiveViewFrame())
        frame->SetOverlayImageUseCurrent(true);
}

void TfrmMain::UsingGPUModeLiveView1Click()
{
    ShowHelpTopic(HelpTopicGPULiveView);
}

void TfrmMain::tmrLVIBToggleTimer()
{
    // Stopped first, so one start of the timer gives at most one return to the other view.
    tmrLVIBToggle->stop();
    if (FSettings && FSettings->FLVIBAutoToggleReturn)
        ExecuteActionId(ActionToggleBrowserLiveView);
}

bool TfrmMain::ExecuteActionId(int AId)
{
    // Gives false while FActions is null, otherwise what the action list answers.
    return FActions && FActions->ExecuteActionId(AId);
}
