#include "foundation/guistate/StateManagerDynamic.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxTGuiStateNameList.h"

namespace {

// The recurring lists the table is written in.
enum class Base
{
    None,
    T,  // starting up, shutting down, connecting, disconnecting
    D,  // T + disconnected
    B,  // T + camera busy
    DB, // T + disconnected + camera busy
    W,  // hide list of a workflow tab: starting up + every workflow but the tab's own
    R,  // hide list of a trigger tab: starting up + every trigger but the tab's own
};

// A list: its base, extra names, and the one name the base goes without (W and R).
struct ListSpec
{
    Base FBase = Base::None;
    const char *FExtra = "";
    const char *FMinus = "";
};

// Controls sharing both lists, as comma text.
struct RuleGroup
{
    const char *FWindow;
    const char *FControls;
    ListSpec FDisable;
    ListSpec FHide;
};

const char *BaseNames(Base ABase)
{
    switch (ABase) {
    case Base::None:
        return "";
    case Base::T:
        return "gsStartingUp,gsShuttingDown,gsConnecting,gsDisconnecting";
    case Base::D:
        return "gsStartingUp,gsShuttingDown,gsConnecting,gsDisconnecting,gsDisconnected";
    case Base::B:
        return "gsStartingUp,gsShuttingDown,gsConnecting,gsDisconnecting,gsCamBusy";
    case Base::DB:
        return "gsStartingUp,gsShuttingDown,gsConnecting,gsDisconnecting,gsDisconnected,gsCamBusy";
    case Base::W:
        return "gsStartingUp,gsWorkflowNone,gsWorkflowBatch,gsWorkflowPulse,gsWorkflowBulb,gsWorkflowHDR,"
               "gsWorkflowBurst,gsWorkflowLongExposure,gsWorkflowFocusStacking,gsWorkflowMotionDetection,"
               "gsWorkflowStopMotion,gsWorkflowTimelapse";
    case Base::R:
        return "gsStartingUp,gsTriggerNone,gsTriggerMotion,gsTriggerWeb,gsTriggerSound,gsTriggerSpeech,"
               "gsTriggerTCPIP,gsTriggerPhidgets";
    }
    return "";
}

const char *const FM = "frmMain";
const char *const LV = "frameLiveView";

constexpr ListSpec None{};
constexpr ListSpec T{Base::T};
constexpr ListSpec D{Base::D};
constexpr ListSpec B{Base::B};
constexpr ListSpec DB{Base::DB};
constexpr ListSpec Names(const char *AExtra)
{
    return ListSpec{Base::None, AExtra};
}
constexpr ListSpec Plus(ListSpec ABase, const char *AExtra)
{
    return ListSpec{ABase.FBase, AExtra};
}
constexpr ListSpec WorkflowTab(const char *AOwn)
{
    return ListSpec{Base::W, "", AOwn};
}
constexpr ListSpec TriggerTab(const char *AOwn)
{
    return ListSpec{Base::R, "", AOwn};
}

const char *const LegacyNikonNoLVSize =
    "gsHasLiveViewNot,gsNikon1V3,gsNikonD3,gsNikonD3S,gsNikonD3X,gsNikonD4,gsNikonD40,gsNikonD40X,gsNikonD60,"
    "gsNikonD80,gsNikonD90,gsNikonD200,gsNikonD300,gsNikonD300S,gsNikonD700,gsNikonD800,gsNikonD800E,"
    "gsNikonD5000,gsNikonD5100,gsNikonD7000";

const char *const NikonNoXGA =
    "gsNikon1V3,gsNikonDf,gsNikonD3,gsNikonD3S,gsNikonD3X,gsNikonD4,gsNikonD4S,gsNikonD40,gsNikonD40X,"
    "gsNikonD60,"
    "gsNikonD80,gsNikonD90,gsNikonD200,gsNikonD300,gsNikonD300S,gsNikonD600,gsNikonD610,gsNikonD700,"
    "gsNikonD750,"
    "gsNikonD800,gsNikonD800E,gsNikonD810,gsNikonD810A,gsNikonD5000,gsNikonD5100,gsNikonD5200,gsNikonD5300,"
    "gsNikonD5500,gsNikonD5600,gsNikonD7000,gsNikonD7100,gsNikonD7200";

const char *const NoExposurePreview =
    "gsCanon,gsNikon1V3,gsNikonDf,gsNikonD3,gsNikonD3S,gsNikonD3X,gsNikonD4,gsNikonD4S,gsNikonD40,"
    "gsNikonD40X,"
    "gsNikonD5,gsNikonD60,gsNikonD80,gsNikonD90,gsNikonD200,gsNikonD300,gsNikonD300S,gsNikonD500,gsNikonD600,"
    "gsNikonD610,gsNikonD700,gsNikonD750,gsNikonD810A,gsNikonD5000,gsNikonD5100,gsNikonD5200,gsNikonD5300,"
    "gsNikonD5600,gsNikonD7000,gsNikonD7100,gsNikonD7200";

const char *const NoExposureModeChoice =
    "gsNikon1V3,gsNikonDf,gsNikonD40,gsNikonD40X,gsNikonD60,gsNikonD80,gsNikonD90,gsNikonD500,gsNikonD600,"
    "gsNikonD610,gsNikonD750,gsNikonD780,gsNikonD5100,gsNikonD5200,gsNikonD5300,gsNikonD5500,gsNikonD5600,"
    "gsNikonD7000,gsNikonD7100,gsNikonD7200,gsNikonD7500,gsNikonZ50,gsNikonZ6,gsNikonZ6II,gsNikonZ7,"
    "gsNikonZ7II,"
    "gsCanon40D,gsCanon450D,gsCanon1000D,gsCanon50D,gsCanon5DMark2,gsCanon500D,gsCanon7D,gsCanon550D,"
    "gsCanon60D,"
    "gsCanon600D,gsCanon1100D,gsCanon5DMark3,gsCanon650D,gsCanon6D,gsCanon80D,gsCanon1DXMark2,gsCanon6DMark2,"
    "gsCanon200D,gsCanonM50,gsCanon1500D,gsCanon3000D,gsCanonRP,gsCanon250D,gsCanonM6Mk2,gsCanon90D,"
    "gsCanonM200,"
    "gsCanonM50MarkII,gsCanonR5,gsCanonR6,gsCanon850,gsCanonR10,gsCanonR7,gsCanonR6MarkII";

const char *const LiveViewButtons =
    "btnHideAll,btnLVFocusFarCoarse,btnLVFocusFarFine,btnLVFocusNearCoarse,"
    "btnLVFocusNearFine,btnShoot,btnZoom0,btnZoom1,btnZoom2,btnContrastAF,btnCloseLV";

const char *const FocusStackControls =
    "sefSDelay,seFSSlices,seFSStep,btnFSFocusFard10,btnFSFocusFarX1,btnFSFocusFarX10,btnFSFocusNeard10,"
    "btnFSFocusNearX1,btnFSFocusNearX10,btnFSStackShoStop,btnFSStackShotReturn,btnFSStackShotZero,"
    "cbStackingPreviewImage,cbFSExportZerene,cbFSSubfolders,btnFSCapture,btnFSPreview";

const char *const TimelapseControls =
    "cbTLHDR,cbTLSubfolders,lblTLOnceEveryImage,spTLOnceEveryImage,btnTLStartNow,deTLStart,"
    "rbTLStartAtThisDateTime,teTLStart,rbTLAfter,spnTLNumImages,btnTLStopNow,deTLStop,rbTLStopAtThisDateTime,"
    "teTLStop,rbTLStart";

const char *const HDRExposureLocked =
    "gsExpApertureMode,gsExpShutterMode,gsExpProgramMode,gsWorkflowHDRInActive";

const RuleGroup RuleGroups[] = {
    {FM, "btnClear,btnLECalculate,cbTLEnabled,cbHDREnabled", B, None},
    {FM, "tsMotion", T, TriggerTab("gsTriggerMotion")},
    {FM, "tsTCPIP", T, TriggerTab("gsTriggerTCPIP")},
    {FM, "btnBurstCapture,lblBurstShootingNum,tbBurstShootingNum,cbBurstSubfolders",
     Plus(DB, "gsWorkflowBurstInActive"), None},
    {FM, "btnLECapture,cbExpComp,cbExposureDelay,cbISO,cbWBMode,cbImageType,cbSaveMedia,btnDisconnect", DB,
     None},
    {FM, "edtLESExposureTime,edtLESFstop,edtLEShutterSpeed,mnuToolsPreferences", Names("gsCamBusy"), None},
    {FM, "btnLECaptureLight", Plus(DB, "gsInLiveView,gsBulbModeInActive,gsBulbModeCapLightActive"), None},
    {FM, "pbLEProgressLight", None, Names("gsBulbModeCapLightInActive")},
    {FM, "btnLECaptureDark", Plus(DB, "gsInLiveView,gsBulbModeInActive,gsBulbModeCapDarkActive"), None},
    {FM, "pbLEProgressDark", None, Names("gsBulbModeCapDarkInActive")},
    {FM, "btnLECancelDark", Plus(D, "gsBulbModeCapDarkInActive"), None},
    {FM, "btnLECancelLight", Plus(D, "gsBulbModeCapLightInActive"), None},
    {FM, "tsSpeech", T, TriggerTab("gsTriggerSpeech")},
    {FM, "tsWeb", T, TriggerTab("gsTriggerWeb")},
    {FM, "tsSound", T, TriggerTab("gsTriggerSound")},
    {FM, "tsMetadata", Names("gsConnecting,gsDisconnecting,gsCamBusy"),
     Names("gsStartingUp,gsToolsMetaDataTabHidden")},
    {LV, "btnDOFPreview", Plus(B, "gsNotInLiveView"), Names("gsNikon")},
    {LV, LiveViewButtons, Plus(B, "gsNotInLiveView"), None},
    {LV, "btnRecord", Plus(T, "gsNotInLiveView,gsMovieTransferring"), Names("gsHasMovieNot")},
    {FM,
     "mnuTriggersWeb,mnuTriggersSpeech,mnuTriggersSound,edtFileName,edtFolder,lbProfiles,btnInsertToken,"
     "btnReset",
     Names("gsStartingUp,gsShuttingDown,gsCamBusy"), None},
    {FM, "mnuToolsDSUSB,mnuToolsCalibrateWB",
     Names("gsStartingUp,gsConnecting,gsDisconnecting,gsDisconnected,gsCamBusy"), None},
    {FM, "mnuToolsSetClock",
     Names("gsStartingUp,gsConnecting,gsDisconnecting,gsDisconnected,gsCamBusy,gsInLiveView"), None},
    {FM, "btnHDRUp,btnHDRRemove,btnHDRDown,btnHDRAdd,lbHDRShoot,lbHDRAvailable,cbHDRSubfolders,btnHDRCapture",
     Plus(DB, HDRExposureLocked), None},
    {FM, "tsFlash", T, Names("gsStartingUp,gsToolsFlashTabHidden,gsHasInternalFlashNot")},
    {FM, "mnuViewLayers,mnuViewLiveViewAttached,mnuViewLiveViewDetached", Names("gsHasLiveViewNot"),
     Names("gsHasLiveViewNot")},
    {FM, "btnSMPlay,btnSMReplay", Names("gsCamBusy,gsWorkflowStopMotionInActive,gsWorkflowStopMotionPlaying"),
     None},
    {FM, "mnuFile", Names("gsStartingUp,gsShuttingDown"), None},
    {FM,
     "mnuWorkflowBurst,mnuWorkflowLongExposure,mnuWorkflowStopMotion,mnuWorkflowTimelapse,mnuWorkflowBatch,"
     "mnuWorkflowHDR",
     Plus(T, "gsSaveToCardExclusive"), None},
    {FM, "mnuWorkflowNone,mnuWorkflowPulse", T, None},
    {FM, "btnShootNoAF", Plus(DB, "gsInBulbMode"), None},
    {FM, "btnSMShoot",
     Names("gsDisconnected,gsCamBusy,gsWorkflowStopMotionInActive,gsWorkflowStopMotionPlaying"), None},
    {FM, "btnSMStop", Names("gsCamBusy,gsWorkflowStopMotionInActive,gsWorkflowStopMotionNotPlaying"), None},
    {FM, "btnLiveView", Plus(DB, "gsInBulbMode,gsHasLiveViewNot"), None},
    {FM, "mnuWorkflowFocusStacking", Plus(T, "gsSaveToCardExclusive,gsHasLiveViewNot"),
     Names("gsHasLiveViewNot")},
    {FM, "mnuFileRestartWIA", Plus(T, "gsConnected"), None},
    {FM, "mnuViewLVImageSize", Plus(DB, "gsInLiveView"), Names(LegacyNikonNoLVSize)},
    {FM, "tsLVGL", Plus(B, "gsLVModeGDI"),
     Names("gsStartingUp,gsToolsLayersTabHidden,gsHasLiveViewNot,gsLVModeGDI")},
    {FM, "tsLV", Plus(B, "gsLVModeGL"),
     Names("gsStartingUp,gsToolsLayersTabHidden,gsHasLiveViewNot,gsLVModeGL")},
    {FM, "tsHDR", T, WorkflowTab("gsWorkflowHDR")},
    {FM, "btnHDRCancel", Plus(D, HDRExposureLocked), None},
    {FM, "tsBurst", T, WorkflowTab("gsWorkflowBurst")},
    {FM, "tsFocusStacking", T, WorkflowTab("gsWorkflowFocusStacking")},
    {FM, "tsBatch", T, WorkflowTab("gsWorkflowBatch")},
    {FM, "tsTimelapse", T, WorkflowTab("gsWorkflowTimelapse")},
    {FM, "tsBulb", T, WorkflowTab("gsWorkflowBulb")},
    {FM, "tsPulse", T, WorkflowTab("gsWorkflowPulse")},
    {FM, "btnBulbCapture", Plus(DB, "gsInBulbModeNot,gsWorkflowBulbActive"), None},
    {FM, "btnBulbCancel", Plus(D, "gsInBulbModeNot,gsWorkflowBulbInActive"), None},
    {FM, "pbBulb", None, Names("gsInBulbModeNot,gsWorkflowBulbInActive")},
    {FM, "cbPulseSubfolders,btnPulseCapture,lblPulseInterval,spnPulseInterval",
     Plus(D, "gsWorkflowPulseActive"), None},
    {FM, "pbTL", None, Names("gsWorkflowTLCaptureInActive")},
    {FM, TimelapseControls, Plus(B, "gsWorkflowTimelapseInActive,gsWorkflowTLCaptureActive"), None},
    {FM, "btnTLCapture", Plus(D, "gsWorkflowTimelapseInActive,gsWorkflowTLCaptureActive"), None},
    {FM, "btnTLCancel", Plus(T, "gsWorkflowTLCaptureInActive"), None},
    {FM, "cbSMSyncLVGrayScale,cbSMSyncLV,tbSMSyncLVOpacity", Plus(T, "gsWorkflowStopMotionInActive"), None},
    {FM, "tsLongExposure", T, WorkflowTab("gsWorkflowLongExposure")},
    {FM, "tbAdjust", Plus(DB, "gsNotInLiveView,gsInProcessStackingPreview,gsInProcessStackingCapture"), None},
    {FM, "btnFSCancel", Plus(D, "gsNotInLiveView"), None},
    {FM, FocusStackControls, Plus(D, "gsNotInLiveView,gsInProcessStackingPreview,gsInProcessStackingCapture"),
     None},
    {FM, "tsStopMotion", T, WorkflowTab("gsWorkflowStopMotion")},
    {FM, "btnConnect,cbCamera", Names("gsStartingUp,gsShuttingDown,gsConnecting,gsConnected,gsCamBusy"),
     None},
    {FM, "cbShutterSpeed", Plus(DB, "gsExpApertureMode,gsExpProgramMode"), None},
    {FM, "cbAperture", Plus(DB, "gsExpShutterMode,gsExpProgramMode"), None},
    {LV, "btnLVHistogram", Plus(B, "gsNotInLiveView"), Names("gsLVModeGL")},
    {FM, "mnuViewLVImageSizeXGA", None, Names(NikonNoXGA)},
    {FM, "btnPulseCancel", Names("gsWorkflowPulseInActive"), None},
    {FM, "mnuTriggersMotion", Names("gsHasLiveViewNot,gsLVModeGL"), Names("gsHasLiveViewNot")},
    {LV, "btnZoom3", Plus(B, "gsNotInLiveView"), Names("gsCanon")},
    {FM, "RXTsExposureMeter", DB, Names("gsCanon,gsStartingUp,gsConnecting,gsDisconnecting,gsDisconnected")},
    {FM, "btnShootAF", Plus(DB, "gsInBulbMode,gsInLiveView"), None},
    {FM, "btnAFOnly", Plus(DB, "gsInBulbMode,gsInLiveView,gsNikonZ50,gsNikonZ6,gsNikonZ7"), None},
    {FM, "mnuToolsExposurePreview",
     Names("gsStartingUp,gsConnecting,gsDisconnecting,gsDisconnected,gsCamBusy,gsNotInLiveView"),
     Names(NoExposurePreview)},
    {FM, "cbExposureMode", Plus(DB, NoExposureModeChoice), None},
    {FM, "tsAsk", Names("gsConnecting,gsDisconnecting,gsCamBusy"), Names("gsStartingUp,gsToolsAskTabHidden")},
};

QStringList SplitNames(const char *AText)
{
    return QString::fromLatin1(AText).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList Expand(const ListSpec &ASpec)
{
    QStringList names = SplitNames(BaseNames(ASpec.FBase));
    names.removeAll(QString::fromLatin1(ASpec.FMinus));
    names += SplitNames(ASpec.FExtra);
    return names;
}

QStringList Keys(const QStringList &ANames)
{
    QStringList keys;
    keys.reserve(ANames.size());
    for (const QString &name : ANames)
        keys.append(brxTGuiStateNameList::Key(name));
    return keys;
}

std::vector<brxTGuiRule> BuildRules()
{
    std::vector<brxTGuiRule> rules;
    for (const RuleGroup &group : RuleGroups) {
        const QStringList disabledBy = Expand(group.FDisable);
        const QStringList hiddenBy = Expand(group.FHide);
        for (const QString &control : SplitNames(group.FControls)) {
            rules.push_back(brxTGuiRule{QString::fromLatin1(group.FWindow), control,
                                        control.startsWith(QLatin1String("ts")), disabledBy, hiddenBy,
                                        Keys(disabledBy), Keys(hiddenBy)});
        }
    }
    return rules;
}

} // namespace

const std::vector<brxTGuiRule> &GuiRules()
{
    static const std::vector<brxTGuiRule> rules = BuildRules();
    return rules;
}

void StateManagerSetControls(BRXTGuiStateManager &AManager)
{
    const brxTGuiStateNameList &active = AManager.ActiveStates();
    const brxTGuiControlRegistry &registry = AManager.Registry();
    for (const brxTGuiRule &rule : GuiRules()) {
        QObject *control = registry.Control(rule.FWindow, rule.FControl);
        if (!control)
            continue;
        SetControlEnabled(control, !active.ContainsAnyKey(rule.FDisabledKeys));
        const bool visible = !active.ContainsAnyKey(rule.FHiddenKeys);
        if (rule.FTabVisible)
            SetControlTabVisible(control, visible);
        else
            SetControlVisible(control, visible);
    }
}
