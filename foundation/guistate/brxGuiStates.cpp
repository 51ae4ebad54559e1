/*
 * Holds the tables behind the state catalogue and answers lookups between numbers, state names and
 * camera display names. StateNames and BodyStates together feed the hash that StateName searches;
 * BodyStates alone also serves BodyStateFromDisplayName and the Canon part of the designer's list.
 * The Designer arrays are separate, hand-ordered lists of plain text that ListStateNames strings
 * together. Nothing ties their text to the constants, so a misspelled or forgotten name there
 * compiles without complaint. The tables are constant, and the hash is built at the first lookup
 * and not changed afterwards.
 */
#include "foundation/guistate/brxGuiStates.h"

#include <QHash>

namespace {

// One row for each state that is not a camera body, in no order that matters, since StateName
// finds a row through a hash. The number comes from the constant and the name is typed separately,
// so the two have to be kept in step by hand. The spelling counts, because rule lines and the
// active list carry the name and not the number. gsNone has no row; StateName treats it apart. A
// new constant without a row still compiles, but StateName reports its number as unresolved.
const brxTGuiStateName StateNames[] = {
    {gsNikon, "gsNikon"},
    {gsCanon, "gsCanon"},
    {gsStandard, "gsStandard"},
    {gsPro, "gsPro"},
    {gsIsDebug, "gsIsDebug"},
    {gsIsRelease, "gsIsRelease"},
    {gsSaveToCardExclusive, "gsSaveToCardExclusive"},
    {gsSaveToCardExclusiveNot, "gsSaveToCardExclusiveNot"},
    {gsStartingUp, "gsStartingUp"},
    {gsShuttingDown, "gsShuttingDown"},
    {gsConnecting, "gsConnecting"},
    {gsConnected, "gsConnected"},
    {gsDisconnecting, "gsDisconnecting"},
    {gsDisconnected, "gsDisconnected"},
    {gsCamBusy, "gsCamBusy"},
    {gsNotInLiveView, "gsNotInLiveView"},
    {gsInLiveView, "gsInLiveView"},
    {gsPhaseAutofocusing, "gsPhaseAutofocusing"},
    {gsInContinuousMode, "gsInContinuousMode"},
    {gsInCalibratingWBMode, "gsInCalibratingWBMode"},
    {gsShootNoAF, "gsShootNoAF"},
    {gsShootAF, "gsShootAF"},
    {gsInLiveViewTransition, "gsInLiveViewTransition"},
    {gsInLiveViewBrowser, "gsInLiveViewBrowser"},
    {gsExpManualMode, "gsExpManualMode"},
    {gsExpApertureMode, "gsExpApertureMode"},
    {gsExpShutterMode, "gsExpShutterMode"},
    {gsExpProgramMode, "gsExpProgramMode"},
    {gsExpBadMode, "gsExpBadMode"},
    {gsHasLiveView, "gsHasLiveView"},
    {gsHasLiveViewNot, "gsHasLiveViewNot"},
    {gsInProcessStackingPreview, "gsInProcessStackingPreview"},
    {gsInProcessStackingCapture, "gsInProcessStackingCapture"},
    {gsInProcessBracketingCapture, "gsInProcessBracketingCapture"},
    {gsInProcessIntervalometer, "gsInProcessIntervalometer"},
    {gsWorkflowNone, "gsWorkflowNone"},
    {gsWorkflowBatch, "gsWorkflowBatch"},
    {gsWorkflowTimelapse, "gsWorkflowTimelapse"},
    {gsWorkflowStopMotion, "gsWorkflowStopMotion"},
    {gsWorkflowFocusStacking, "gsWorkflowFocusStacking"},
    {gsWorkflowHDR, "gsWorkflowHDR"},
    {gsWorkflowHDRActive, "gsWorkflowHDRActive"},
    {gsWorkflowHDRInActive, "gsWorkflowHDRInActive"},
    {gsWorkflowStopMotionInActive, "gsWorkflowStopMotionInActive"},
    {gsWorkflowStopMotionActive, "gsWorkflowStopMotionActive"},
    {gsWorkflowStopMotionPlaying, "gsWorkflowStopMotionPlaying"},
    {gsWorkflowStopMotionNotPlaying, "gsWorkflowStopMotionNotPlaying"},
    {gsWorkflowBurst, "gsWorkflowBurst"},
    {gsWorkflowBurstActive, "gsWorkflowBurstActive"},
    {gsWorkflowBurstInActive, "gsWorkflowBurstInActive"},
    {gsWorkflowPulse, "gsWorkflowPulse"},
    {gsWorkflowBulb, "gsWorkflowBulb"},
    {gsBatchInternal, "gsBatchInternal"},
    {gsBatchExternal, "gsBatchExternal"},
    {gsWorkflowLongExposure, "gsWorkflowLongExposure"},
    {gsWorkflowLongExposureCap, "gsWorkflowLongExposureCap"},
    {gsWorkflowBulbActive, "gsWorkflowBulbActive"},
    {gsWorkflowBulbInActive, "gsWorkflowBulbInActive"},
    {gsWorkflowPulseActive, "gsWorkflowPulseActive"},
    {gsWorkflowPulseInActive, "gsWorkflowPulseInActive"},
    {gsCacheValidating, "gsCacheValidating"},
    {gsWorkflowTimelapseActive, "gsWorkflowTimelapseActive"},
    {gsWorkflowTimelapseInActive, "gsWorkflowTimelapseInActive"},
    {gsTriggerNone, "gsTriggerNone"},
    {gsTriggerWeb, "gsTriggerWeb"},
    {gsTriggerWebActive, "gsTriggerWebActive"},
    {gsTriggerWebInActive, "gsTriggerWebInActive"},
    {gsTriggerPhidgets, "gsTriggerPhidgets"},
    {gsTriggerPhidgetsActive, "gsTriggerPhidgetsActive"},
    {gsTriggerPhidgetsInActive, "gsTriggerPhidgetsInActive"},
    {gsTriggerTCPIP, "gsTriggerTCPIP"},
    {gsTriggerTCPIPActive, "gsTriggerTCPIPActive"},
    {gsTriggerTCPIPInActive, "gsTriggerTCPIPInActive"},
    {gsTriggerSpeech, "gsTriggerSpeech"},
    {gsTriggerSpeechActive, "gsTriggerSpeechActive"},
    {gsTriggerSpeechInActive, "gsTriggerSpeechInActive"},
    {gsTriggerMotion, "gsTriggerMotion"},
    {gsTriggerMotionActive, "gsTriggerMotionActive"},
    {gsTriggerMotionInActive, "gsTriggerMotionInActive"},
    {gsTriggerSound, "gsTriggerSound"},
    {gsTriggerSoundActive, "gsTriggerSoundActive"},
    {gsTriggerSoundInActive, "gsTriggerSoundInActive"},
    {gsInBulbMode, "gsInBulbMode"},
    {gsInBulbModeNot, "gsInBulbModeNot"},
    {gsBulbModeActive, "gsBulbModeActive"},
    {gsBulbModeInActive, "gsBulbModeInActive"},
    {gsBulbModeCapLightActive, "gsBulbModeCapLightActive"},
    {gsBulbModeCapLightInActive, "gsBulbModeCapLightInActive"},
    {gsBulbModeCapDarkActive, "gsBulbModeCapDarkActive"},
    {gsBulbModeCapDarkInActive, "gsBulbModeCapDarkInActive"},
    {gsWorkflowTLCaptureActive, "gsWorkflowTLCaptureActive"},
    {gsWorkflowTLCaptureInActive, "gsWorkflowTLCaptureInActive"},
    {gsToolsAskTabVisible, "gsToolsAskTabVisible"},
    {gsToolsAskTabHidden, "gsToolsAskTabHidden"},
    {gsToolsFlashTabVisible, "gsToolsFlashTabVisible"},
    {gsToolsFlashTabHidden, "gsToolsFlashTabHidden"},
    {gsToolsMetaDataTabVisible, "gsToolsMetaDataTabVisible"},
    {gsToolsMetaDataTabHidden, "gsToolsMetaDataTabHidden"},
    {gsInternalFlashDown, "gsInternalFlashDown"},
    {gsToolsLayersTabVisible, "gsToolsLayersTabVisible"},
    {gsToolsLayersTabHidden, "gsToolsLayersTabHidden"},
    {gsHasInternalFlash, "gsHasInternalFlash"},
    {gsHasInternalFlashNot, "gsHasInternalFlashNot"},
    {gsHasMovie, "gsHasMovie"},
    {gsHasMovieNot, "gsHasMovieNot"},
    {gsRecordingMovie, "gsRecordingMovie"},
    {gsRecordingMovieNot, "gsRecordingMovieNot"},
    {gsMovieTransferring, "gsMovieTransferring"},
    {gsContrastFocusInTransit, "gsContrastFocusInTransit"},
    {gsContrastFocusIdle, "gsContrastFocusIdle"},
    {gsContrastFocusResultBad, "gsContrastFocusResultBad"},
    {gsContrastFocusResultGood, "gsContrastFocusResultGood"},
    {gsLVModeGDI, "gsLVModeGDI"},
    {gsLVModeGL, "gsLVModeGL"},
};

// Nikon 150-193, Canon 200-254. Nikon state names are "gsNikon" + the display name
// without its leading "Nikon ".
const brxTGuiBodyState BodyStates[] = {
    {gsNikon1V3, "gsNikon1V3", "Nikon 1V3"},
    {gsNikonD3, "gsNikonD3", "Nikon D3"},
    {gsNikonD3S, "gsNikonD3S", "Nikon D3S"},
    {gsNikonD3X, "gsNikonD3X", "Nikon D3X"},
    {gsNikonD4, "gsNikonD4", "Nikon D4"},
    {gsNikonD4S, "gsNikonD4S", "Nikon D4S"},
    {gsNikonD40, "gsNikonD40", "Nikon D40"},
    {gsNikonD40X, "gsNikonD40X", "Nikon D40X"},
    {gsNikonD5, "gsNikonD5", "Nikon D5"},
    {gsNikonD60, "gsNikonD60", "Nikon D60"},
    {gsNikonD80, "gsNikonD80", "Nikon D80"},
    {gsNikonD90, "gsNikonD90", "Nikon D90"},
    {gsNikonD200, "gsNikonD200", "Nikon D200"},
    {gsNikonD300, "gsNikonD300", "Nikon D300"},
    {gsNikonD300S, "gsNikonD300S", "Nikon D300S"},
    {gsNikonD500, "gsNikonD500", "Nikon D500"},
    {gsNikonD600, "gsNikonD600", "Nikon D600"},
    {gsNikonD610, "gsNikonD610", "Nikon D610"},
    {gsNikonD700, "gsNikonD700", "Nikon D700"},
    {gsNikonD750, "gsNikonD750", "Nikon D750"},
    {gsNikonD800, "gsNikonD800", "Nikon D800"},
    {gsNikonD800E, "gsNikonD800E", "Nikon D800E"},
    {gsNikonD810, "gsNikonD810", "Nikon D810"},
    {gsNikonD810A, "gsNikonD810A", "Nikon D810A"},
    {gsNikonD5000, "gsNikonD5000", "Nikon D5000"},
    {gsNikonD5100, "gsNikonD5100", "Nikon D5100"},
    {gsNikonD5200, "gsNikonD5200", "Nikon D5200"},
    {gsNikonD5300, "gsNikonD5300", "Nikon D5300"},
    {gsNikonD5500, "gsNikonD5500", "Nikon D5500"},
    {gsNikonD7000, "gsNikonD7000", "Nikon D7000"},
    {gsNikonD7100, "gsNikonD7100", "Nikon D7100"},
    {gsNikonD7200, "gsNikonD7200", "Nikon D7200"},
    {gsNikonDf, "gsNikonDf", "Nikon Df"},
    {gsNikonD850, "gsNikonD850", "Nikon D850"},
    {gsNikonD5600, "gsNikonD5600", "Nikon D5600"},
    {gsNikonD7500, "gsNikonD7500", "Nikon D7500"},
    {gsNikonZ50, "gsNikonZ50", "Nikon Z50"},
    {gsNikonZ6, "gsNikonZ6", "Nikon Z6"},
    {gsNikonZ7, "gsNikonZ7", "Nikon Z7"},
    {gsNikonZ5, "gsNikonZ5", "Nikon Z5"},
    {gsNikonZ7II, "gsNikonZ7II", "Nikon Z7II"},
    {gsNikonZ6II, "gsNikonZ6II", "Nikon Z6II"},
    {gsNikonD6, "gsNikonD6", "Nikon D6"},
    {gsNikonD780, "gsNikonD780", "Nikon D780"},
    {gsCanon1DMark3, "gsCanon1DMark3", "1D Mark III"},
    {gsCanon1DsMark3, "gsCanon1DsMark3", "1Ds Mark III"},
    {gsCanon40D, "gsCanon40D", "40D"},
    {gsCanon450D, "gsCanon450D", "450D/Rebel Xsi/Kiss X2"},
    {gsCanon1000D, "gsCanon1000D", "1000D/Rebel XS/Kiss F"},
    {gsCanon50D, "gsCanon50D", "50D"},
    {gsCanon5DMark2, "gsCanon5DMark2", "5D Mark II"},
    {gsCanon500D, "gsCanon500D", "500D/Rebel T1i/Kiss X3"},
    {gsCanon7D, "gsCanon7D", "7D"},
    {gsCanon1DMark4, "gsCanon1DMark4", "1D Mark IV"},
    {gsCanon550D, "gsCanon550D", "550D/Rebel T2i/Kiss X4"},
    {gsCanon60D, "gsCanon60D", "60D"},
    {gsCanon600D, "gsCanon600D", "600D/Rebel T3i"},
    {gsCanon1100D, "gsCanon1100D", "1100D/Rebel T3"},
    {gsCanon5DMark3, "gsCanon5DMark3", "5D Mark III"},
    {gsCanon650D, "gsCanon650D", "650D/Rebel T4i"},
    {gsCanon1DX, "gsCanon1DX", "1D X"},
    {gsCanon6D, "gsCanon6D", "6D"},
    {gsCanon1DC, "gsCanon1DC", "1D C"},
    {gsCanon100D, "gsCanon100D", "100D/Kiss X7/REBEL SL1"},
    {gsCanon700D, "gsCanon700D", "700D/Kiss X7i/REBEL T5i"},
    {gsCanon750D, "gsCanon750D", "750D/REBEL T6i/Kiss X8i"},
    {gsCanon760D, "gsCanon760D", "760D/T6s/8000D"},
    {gsCanon800D, "gsCanon800D", "800D/Rebel T7i/Kiss X9i"},
    {gsCanon1200D, "gsCanon1200D", "1200D/Kiss X70/T5/Hi"},
    {gsCanon1300D, "gsCanon1300D", "1300D/X80/T6"},
    {gsCanon70D, "gsCanon70D", "70D"},
    {gsCanon80D, "gsCanon80D", "80D"},
    {gsCanon7DMark2, "gsCanon7DMark2", "7D Mark II"},
    {gsCanon77D, "gsCanon77D", "77D/9000D"},
    {gsCanon5DMark4, "gsCanon5DMark4", "5D Mark IV"},
    {gsCanon5DS, "gsCanon5DS", "5DS/5DS R"},
    {gsCanon1DXMark2, "gsCanon1DXMark2", "1D X Mark II"},
    {gsCanon6DMark2, "gsCanon6DMark2", "6D Mark II"},
    {gsCanon200D, "gsCanon200D", "200D/Rebel SL2/Kiss X9"},
    {gsCanonM50, "gsCanonM50", "M50/Kiss M"},
    {gsCanonM100, "gsCanonM100", "M100"},
    {gsCanon1500D, "gsCanon1500D", "1500D/2000D/Rebel T7/Kiss X90"},
    {gsCanon3000D, "gsCanon3000D", "3000D/4000D/Rebel T100"},
    {gsCanonR, "gsCanonR", "R"},
    {gsCanonRP, "gsCanonRP", "RP"},
    {gsCanon250D, "gsCanon250D", "250D/Rebel SL3/Kiss X10/200D MkII"},
    {gsCanonM6Mk2, "gsCanonM6Mk2", "M6 Mark II"},
    {gsCanon90D, "gsCanon90D", "90D"},
    {gsCanonM200, "gsCanonM200", "M200"},
    {gsCanonM50MarkII, "gsCanonM50MarkII", "M50 Mark II"},
    {gsCanonR5, "gsCanonR5", "R5"},
    {gsCanonR6, "gsCanonR6", "R6"},
    {gsCanon850, "gsCanon850", "850D/Rebel T8i/Kiss X10i"},
    {gsCanonRa, "gsCanonRa", "Ra"},
    {gsCanon1DXMarkIII, "gsCanon1DXMarkIII", "1D X Mark III"},
    {gsCanonR10, "gsCanonR10", "R10"},
    {gsCanonR7, "gsCanonR7", "R7"},
    {gsCanonR6MarkII, "gsCanonR6MarkII", "R6 Mark II"},
    {gsCanonR3, "gsCanonR3", "R3"},
};

// The designer's list: headers and names in display order. Eight of the names have no
// number and so never become active; a rule naming one of them never fires.
const char *const DesignerAppContext[] = {"---- APP CONTEXT ---", "gsNikon", "gsCanon", "gsStandard",
                                          "gsPro"};

// The order is the one the designer shows and does not follow the numbers: gsInBulbMode (114)
// comes right after gsCamBusy (16). The first entry is a header that travels in the same list as
// the names, so code reading the list has to tell the two apart by their text. gsTransferring has
// no constant and is one of the names that never become active. A new application state has to be
// added here as well as to StateNames, or the designer will not offer it.
const char *const DesignerAppStates[] = {
    "---- APP STATES ---",
    "gsIsDebug",
    "gsIsRelease",
    "gsSaveToCardExclusive",
    "gsSaveToCardExclusiveNot",
    "gsStartingUp",
    "gsShuttingDown",
    "gsConnecting",
    "gsConnected",
    "gsDisconnecting",
    "gsDisconnected",
    "gsCamBusy",
    "gsInBulbMode",
    "gsInBulbModeNot",
    "gsTransferring",
    "gsInLiveView",
    "gsNotInLiveView",
    "gsContrastFocusIdle",
    "gsContrastFocusInTransit",
    "gsContrastFocusResultBad",
    "gsContrastFocusResultGood",
    "gsInternalFlashDown",
    "gsPhaseAutofocusing",
    "gsShootNoAF",
    "gsShootAF",
    "gsInContinuousMode",
    "gsInCalibratingWBMode",
    "gsInLiveViewTransition",
    "gsInLiveViewBrowser",
    "gsToolsFlashTabVisible",
    "gsToolsFlashTabHidden",
    "gsToolsMetaDataTabVisible",
    "gsToolsMetaDataTabHidden",
    "gsToolsAskTabVisible",
    "gsToolsAskTabHidden",
    "gsToolsLayersTabVisible",
    "gsToolsLayersTabHidden",
    "gsBatchInternal",
    "gsBatchExternal",
    "gsInProcessStackingPreview",
    "gsInProcessStackingCapture",
    "gsInProcessBracketingCapture",
    "gsInProcessIntervalometer",
    "gsCacheValidating",
    "gsBulbModeActive",
    "gsBulbModeInActive",
    "gsBulbModeCapLightActive",
    "gsBulbModeCapLightInActive",
    "gsBulbModeCapDarkActive",
    "gsBulbModeCapDarkInActive",
    "gsExpManualMode",
    "gsExpApertureMode",
    "gsExpShutterMode",
    "gsExpProgramMode",
    "gsExpBadMode",
};

// gsWorkflowMotionDetection is the one name here without a constant. The Active and InActive names
// do not always follow their base name: those of gsWorkflowPulse and gsWorkflowBulb come only
// after the burst group, and gsWorkflowStopMotion lists InActive before Active. Treat the sequence
// as display order and derive nothing from a position.
const char *const DesignerWorkflows[] = {
    "---- WORKFLOWS ---",
    "gsWorkflowNone",
    "gsWorkflowBatch",
    "gsWorkflowPulse",
    "gsWorkflowBulb",
    "gsWorkflowHDR",
    "gsWorkflowHDRActive",
    "gsWorkflowHDRInActive",
    "gsWorkflowBurst",
    "gsWorkflowBurstActive",
    "gsWorkflowBurstInActive",
    "gsWorkflowPulseActive",
    "gsWorkflowPulseInActive",
    "gsWorkflowBulbActive",
    "gsWorkflowBulbInActive",
    "gsWorkflowLongExposure",
    "gsWorkflowLongExposureCap",
    "gsWorkflowFocusStacking",
    "gsWorkflowMotionDetection",
    "gsWorkflowStopMotion",
    "gsWorkflowStopMotionInActive",
    "gsWorkflowStopMotionActive",
    "gsWorkflowStopMotionPlaying",
    "gsWorkflowStopMotionNotPlaying",
    "gsWorkflowTimelapse",
    "gsWorkflowTimelapseActive",
    "gsWorkflowTimelapseInActive",
    "gsWorkflowTLCaptureActive",
    "gsWorkflowTLCaptureInActive",
};

// The array is laid out two to a line but reads left to right as one list. After the header and
// gsTriggerNone come six triggers with three names each: the trigger itself, then its Active and
// its InActive state, which makes 1 + 1 + 6 * 3 = 20 entries.
const char *const DesignerTriggers[] = {
    "---- TRIGGERS ---",       "gsTriggerNone",
    "gsTriggerMotion",         "gsTriggerMotionActive",
    "gsTriggerMotionInActive", "gsTriggerWeb",
    "gsTriggerWebActive",      "gsTriggerWebInActive",
    "gsTriggerSound",          "gsTriggerSoundActive",
    "gsTriggerSoundInActive",  "gsTriggerSpeech",
    "gsTriggerSpeechActive",   "gsTriggerSpeechInActive",
    "gsTriggerTCPIP",          "gsTriggerTCPIPActive",
    "gsTriggerTCPIPInActive",  "gsTriggerPhidgets",
    "gsTriggerPhidgetsActive", "gsTriggerPhidgetsInActive",
};

// Six of these names have no constant: gsHasSaveToCard, gsHasLiveViewISOPinning,
// gsHasExposureMode, gsHasExposureDelay, gsHasExposureStatus and gsHasIndicatorDisplay. With
// gsTransferring and gsWorkflowMotionDetection they make up the eight names that cannot fire a
// rule. Giving one of them effect takes a constant and a row in StateNames, besides code that
// activates it.
const char *const DesignerAttributes[] = {
    "---- APP ATTRIBUTES ---", "gsHasLiveView",       "gsHasLiveViewNot",    "gsHasSaveToCard",
    "gsHasLiveViewISOPinning", "gsHasExposureMode",   "gsHasExposureDelay",  "gsHasInternalFlash",
    "gsHasInternalFlashNot",   "gsHasMovie",          "gsHasMovieNot",       "gsRecordingMovie",
    "gsRecordingMovieNot",     "gsMovieTransferring", "gsHasExposureStatus", "gsHasIndicatorDisplay",
};

// Typed out because its order differs from BodyStates, which runs by number: gsNikonD6 (192)
// stands here next to gsNikonD5 (158), and gsNikonZ5 (189) before gsNikonZ6 (187). A new Nikon
// body therefore needs three entries: its constant, its row in BodyStates and its name here.
// Without the last one StateName still knows the body, but the designer does not list it. A Canon
// body needs only the first two.
const char *const DesignerNikonBodies[] = {
    "---- NIKON BODIES ---",
    "gsNikon1V3",
    "gsNikonDf",
    "gsNikonD3",
    "gsNikonD3S",
    "gsNikonD3X",
    "gsNikonD4",
    "gsNikonD4S",
    "gsNikonD40",
    "gsNikonD40X",
    "gsNikonD5",
    "gsNikonD6",
    "gsNikonD60",
    "gsNikonD80",
    "gsNikonD90",
    "gsNikonD200",
    "gsNikonD300",
    "gsNikonD300S",
    "gsNikonD500",
    "gsNikonD600",
    "gsNikonD610",
    "gsNikonD700",
    "gsNikonD750",
    "gsNikonD780",
    "gsNikonD800",
    "gsNikonD800E",
    "gsNikonD810",
    "gsNikonD810A",
    "gsNikonD850",
    "gsNikonD5000",
    "gsNikonD5100",
    "gsNikonD5200",
    "gsNikonD5300",
    "gsNikonD5500",
    "gsNikonD5600",
    "gsNikonD7000",
    "gsNikonD7100",
    "gsNikonD7200",
    "gsNikonD7500",
    "gsNikonZ50",
    "gsNikonZ5",
    "gsNikonZ6",
    "gsNikonZ6II",
    "gsNikonZ7",
    "gsNikonZ7II",
};

// Stands alone, unlike the headers that open the other arrays, because the names under it are
// taken from BodyStates when the list is made.
const char *const CanonBodiesHeader = "---- CANON BODIES ---";
// These two have no header of their own, so in the finished list they follow directly on the last
// Canon body, gsCanonR3, and appear to belong to that section.
const char *const DesignerTail[] = {"gsLVModeGDI", "gsLVModeGL"};

// Taking the array by reference lets the compiler deduce N, so no length has to be passed or kept
// up to date when a name is added. It appends the header entry like any other and leaves what the
// list already holds. It takes arrays only; a single string such as CanonBodiesHeader has to be
// appended directly.
template <std::size_t N> void AppendNames(QStringList &AList, const char *const (&ANames)[N])
{
    for (const char *name : ANames)
        AList.append(QString::fromLatin1(name));
}

// The hash is filled by the first call and kept until the program ends, so later lookups cost no
// scan of the tables. The language guarantees that a function's static is initialised once, even
// if two threads arrive together, and after that the hash is only read.
const QHash<int, QString> &NamesByNumber()
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> h;
        for (const auto &s : StateNames)
            h.insert(s.FState, QString::fromLatin1(s.FName));
        // Inserting a number that is already present replaces its name, so if a body shared a
        // number with a state of the first table, the body's name would win and the other would be
        // lost. Numbers have to be unique across both tables.
        for (const auto &b : BodyStates)
            h.insert(b.FState, QString::fromLatin1(b.FName));
        return h;
    }();
    return names;
}

} // namespace

QString StateName(int AState)
{
    // -1 is in neither table, so without this test it would come out as unresolved.
    if (AState == gsNone)
        return QStringLiteral("gsNone");
    const auto &names = NamesByNumber();
    const auto it = names.constFind(AState);
    if (it != names.constEnd())
        return *it;
    // A number from a gap in the catalogue ends here: StateName(4) gives "********Unresolved: 4",
    // as no constant has the value 4. The result is never empty, so a caller cannot detect an
    // unknown number by testing for an empty string.
    return QStringLiteral("********Unresolved: ") + QString::number(AState);
}

// The call order below is the display order. The list is not cleared first, so calling this twice
// on the same list gives every entry twice.
void ListStateNames(QStringList &AList)
{
    AppendNames(AList, DesignerAppContext);
    AppendNames(AList, DesignerAppStates);
    AppendNames(AList, DesignerWorkflows);
    AppendNames(AList, DesignerTriggers);
    AppendNames(AList, DesignerAttributes);
    AppendNames(AList, DesignerNikonBodies);
    AList.append(QString::fromLatin1(CanonBodiesHeader));
    for (const auto &b : BodyStates) {
        // Picks the Canon bodies by number alone: gsCanon1DMark3 is 200, the lowest of them, and
        // the highest Nikon number is 193. gsNikonD780 (193) is skipped and gsCanon1DMark3 itself
        // is taken. A Nikon body numbered 200 or above would be listed under the Canon header. The
        // names appear in table order.
        if (b.FState >= gsCanon1DMark3)
            AList.append(QString::fromLatin1(b.FName));
    }
    AppendNames(AList, DesignerTail);
}

// Goes through the table and returns the first row whose whole display name is equal. A Canon name
// that lists several market names has to be given complete: "450D/Rebel Xsi/Kiss X2" gives
// gsCanon450D (203), while "450D" alone gives gsNone. Because parts do not match, "R6" and "R6
// Mark II" cannot be confused.
int BodyStateFromDisplayName(const QString &ADisplayName)
{
    for (const auto &b : BodyStates) {
        if (ADisplayName == QString::fromUtf8(b.FDisplayName))
            return b.FState;
    }
    return gsNone;
}

// The span is a view of the static table and not a copy; it stays valid as long as the program
// runs, and the caller must not free it.
std::span<const brxTGuiStateName> GuiStateNames()
{
    return StateNames;
}

// Rows come in ascending number, the Nikon bodies before the Canon ones. As with GuiStateNames,
// the span points into the static table.
std::span<const brxTGuiBodyState> GuiBodyStates()
{
    return BodyStates;
}
