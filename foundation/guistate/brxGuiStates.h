/*
 * Defines the numbers that stand for GUI states and declares the functions and row types that link
 * them to names. A number goes to its name through StateName, and a camera's display name goes to
 * its number through BodyStateFromDisplayName; no function here turns a state name back into a
 * number, but the two spans let a caller search for one. Application states and camera bodies
 * share one number space, so a value may be used only once across both groups. The constants are
 * plain ints, and the compiler will not object to a value that is in use twice.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The GUI state catalogue. Code everywhere names a state by its number; the active list
// of the state manager, the rule lines of "State.tst", the rule table and the TCP/IP
// trigger's state query name it by its name. Numbers never change: the settings
// "Workflow" and "Trigger" store them.

inline constexpr int gsNone = -1;

// Application states
inline constexpr int gsNikon = 0;
// The numbers have gaps, such as 4 and 9. A loop from the lowest to the highest would meet values
// that are no state; the spans below give just the named ones.
inline constexpr int gsCanon = 1;
inline constexpr int gsStandard = 2;
inline constexpr int gsPro = 3;
inline constexpr int gsIsDebug = 5;
inline constexpr int gsIsRelease = 6;
inline constexpr int gsSaveToCardExclusive = 7;
// States ending in Not are numbers of their own and not a negation worked out somewhere, which
// lets a rule name the absence of a condition. Code that switches such a condition has both states
// to keep in step.
inline constexpr int gsSaveToCardExclusiveNot = 8;
inline constexpr int gsStartingUp = 10;
inline constexpr int gsShuttingDown = 11;
inline constexpr int gsConnecting = 12;
inline constexpr int gsConnected = 13;
inline constexpr int gsDisconnecting = 14;
inline constexpr int gsDisconnected = 15;
inline constexpr int gsCamBusy = 16;
// Here the negative state has the lower number, and 18 between the two is unused. In other pairs
// the negative is one higher, as with 7 and 8 or 35 and 36, so an opposite must be named and never
// calculated.
inline constexpr int gsNotInLiveView = 17;
inline constexpr int gsInLiveView = 19;
inline constexpr int gsPhaseAutofocusing = 21;
inline constexpr int gsInContinuousMode = 22;
inline constexpr int gsInCalibratingWBMode = 23;
inline constexpr int gsShootNoAF = 24;
inline constexpr int gsShootAF = 25;
inline constexpr int gsInLiveViewTransition = 26;
inline constexpr int gsInLiveViewBrowser = 29;
inline constexpr int gsExpManualMode = 30;
inline constexpr int gsExpApertureMode = 31;
inline constexpr int gsExpShutterMode = 32;
inline constexpr int gsExpProgramMode = 33;
inline constexpr int gsExpBadMode = 34;
inline constexpr int gsHasLiveView = 35;
inline constexpr int gsHasLiveViewNot = 36;
inline constexpr int gsInProcessStackingPreview = 39;
inline constexpr int gsInProcessStackingCapture = 40;
inline constexpr int gsInProcessBracketingCapture = 41;
inline constexpr int gsInProcessIntervalometer = 42;
// The workflow numbers do not form a closed range: 70, 71 and 80 lie among them without being
// named as workflows, and gsWorkflowTLCaptureActive and its counterpart are at 125 and 126. A test
// such as "50 to 82" would be wrong at both ends of the question.
inline constexpr int gsWorkflowNone = 50;
inline constexpr int gsWorkflowBatch = 52;
inline constexpr int gsWorkflowTimelapse = 53;
inline constexpr int gsWorkflowStopMotion = 54;
inline constexpr int gsWorkflowFocusStacking = 56;
inline constexpr int gsWorkflowHDR = 57;
inline constexpr int gsWorkflowHDRActive = 58;
inline constexpr int gsWorkflowHDRInActive = 59;
// InActive comes before Active here, the reverse of the HDR pair at 58 and 59. Adding one to an
// Active state does not always give its InActive one.
inline constexpr int gsWorkflowStopMotionInActive = 60;
inline constexpr int gsWorkflowStopMotionActive = 61;
inline constexpr int gsWorkflowStopMotionPlaying = 62;
inline constexpr int gsWorkflowStopMotionNotPlaying = 63;
inline constexpr int gsWorkflowBurst = 64;
inline constexpr int gsWorkflowBurstActive = 65;
inline constexpr int gsWorkflowBurstInActive = 66;
inline constexpr int gsWorkflowPulse = 67;
inline constexpr int gsWorkflowBulb = 68;
inline constexpr int gsBatchInternal = 70;
inline constexpr int gsBatchExternal = 71;
inline constexpr int gsWorkflowLongExposure = 72;
inline constexpr int gsWorkflowLongExposureCap = 73;
// The Active pairs of bulb and pulse lie apart from their base states, and in swapped order: bulb
// is 68 with 76 and 77, pulse is 67 with 78 and 79.
inline constexpr int gsWorkflowBulbActive = 76;
inline constexpr int gsWorkflowBulbInActive = 77;
inline constexpr int gsWorkflowPulseActive = 78;
inline constexpr int gsWorkflowPulseInActive = 79;
inline constexpr int gsCacheValidating = 80;
inline constexpr int gsWorkflowTimelapseActive = 81;
inline constexpr int gsWorkflowTimelapseInActive = 82;
inline constexpr int gsTriggerNone = 90;
// Each trigger takes three numbers in a row: the trigger, then Active at +1 and InActive at +2.
// Web has 91, 92 and 93, and sound has 111, 112 and 113. The numbers 94 to 98 between web and
// Phidgets are unused.
inline constexpr int gsTriggerWeb = 91;
inline constexpr int gsTriggerWebActive = 92;
inline constexpr int gsTriggerWebInActive = 93;
inline constexpr int gsTriggerPhidgets = 99;
inline constexpr int gsTriggerPhidgetsActive = 100;
inline constexpr int gsTriggerPhidgetsInActive = 101;
inline constexpr int gsTriggerTCPIP = 102;
inline constexpr int gsTriggerTCPIPActive = 103;
inline constexpr int gsTriggerTCPIPInActive = 104;
inline constexpr int gsTriggerSpeech = 105;
inline constexpr int gsTriggerSpeechActive = 106;
inline constexpr int gsTriggerSpeechInActive = 107;
inline constexpr int gsTriggerMotion = 108;
inline constexpr int gsTriggerMotionActive = 109;
inline constexpr int gsTriggerMotionInActive = 110;
inline constexpr int gsTriggerSound = 111;
inline constexpr int gsTriggerSoundActive = 112;
inline constexpr int gsTriggerSoundInActive = 113;
// Follows directly on the last trigger state, so the trigger numbers end at 113.
inline constexpr int gsInBulbMode = 114;
inline constexpr int gsInBulbModeNot = 115;
inline constexpr int gsBulbModeActive = 116;
inline constexpr int gsBulbModeInActive = 117;
inline constexpr int gsBulbModeCapLightActive = 118;
inline constexpr int gsBulbModeCapLightInActive = 119;
inline constexpr int gsBulbModeCapDarkActive = 120;
inline constexpr int gsBulbModeCapDarkInActive = 121;
inline constexpr int gsWorkflowTLCaptureActive = 125;
inline constexpr int gsWorkflowTLCaptureInActive = 126;
// The tab states come in Visible and Hidden pairs, the Hidden one being one higher. The run is
// broken by gsInternalFlashDown (305), which is no tab state, and 304 is unused.
inline constexpr int gsToolsAskTabVisible = 298;
inline constexpr int gsToolsAskTabHidden = 299;
inline constexpr int gsToolsFlashTabVisible = 300;
inline constexpr int gsToolsFlashTabHidden = 301;
inline constexpr int gsToolsMetaDataTabVisible = 302;
inline constexpr int gsToolsMetaDataTabHidden = 303;
inline constexpr int gsInternalFlashDown = 305;
inline constexpr int gsToolsLayersTabVisible = 306;
inline constexpr int gsToolsLayersTabHidden = 307;
inline constexpr int gsHasInternalFlash = 400;
inline constexpr int gsHasInternalFlashNot = 401;
inline constexpr int gsHasMovie = 402;
inline constexpr int gsHasMovieNot = 403;
inline constexpr int gsRecordingMovie = 404;
inline constexpr int gsRecordingMovieNot = 405;
inline constexpr int gsMovieTransferring = 406;
inline constexpr int gsContrastFocusInTransit = 407;
inline constexpr int gsContrastFocusIdle = 408;
inline constexpr int gsContrastFocusResultBad = 409;
inline constexpr int gsContrastFocusResultGood = 410;
// Though above 200, these two are not taken for Canon bodies by ListStateNames, since it applies
// its limit to the rows of BodyStates only.
inline constexpr int gsLVModeGDI = 998;
inline constexpr int gsLVModeGL = 999;

// Camera-body states
inline constexpr int gsNikon1V3 = 150;
// Numbers do not follow the model names: D5 is 158 but D6 is 192. Sorting by number therefore
// gives no useful display order.
inline constexpr int gsNikonD3 = 151;
inline constexpr int gsNikonD3S = 152;
inline constexpr int gsNikonD3X = 153;
inline constexpr int gsNikonD4 = 154;
inline constexpr int gsNikonD4S = 155;
inline constexpr int gsNikonD40 = 156;
inline constexpr int gsNikonD40X = 157;
inline constexpr int gsNikonD5 = 158;
inline constexpr int gsNikonD60 = 159;
inline constexpr int gsNikonD80 = 160;
inline constexpr int gsNikonD90 = 161;
inline constexpr int gsNikonD200 = 162;
inline constexpr int gsNikonD300 = 163;
inline constexpr int gsNikonD300S = 164;
inline constexpr int gsNikonD500 = 165;
inline constexpr int gsNikonD600 = 166;
inline constexpr int gsNikonD610 = 167;
inline constexpr int gsNikonD700 = 168;
inline constexpr int gsNikonD750 = 169;
inline constexpr int gsNikonD800 = 170;
inline constexpr int gsNikonD800E = 171;
inline constexpr int gsNikonD810 = 172;
inline constexpr int gsNikonD810A = 173;
inline constexpr int gsNikonD5000 = 174;
inline constexpr int gsNikonD5100 = 175;
inline constexpr int gsNikonD5200 = 176;
inline constexpr int gsNikonD5300 = 177;
inline constexpr int gsNikonD5500 = 178;
inline constexpr int gsNikonD7000 = 179;
inline constexpr int gsNikonD7100 = 180;
inline constexpr int gsNikonD7200 = 181;
inline constexpr int gsNikonDf = 182;
inline constexpr int gsNikonD850 = 183;
inline constexpr int gsNikonD5600 = 184;
inline constexpr int gsNikonD7500 = 185;
inline constexpr int gsNikonZ50 = 186;
inline constexpr int gsNikonZ6 = 187;
inline constexpr int gsNikonZ7 = 188;
inline constexpr int gsNikonZ5 = 189;
inline constexpr int gsNikonZ7II = 190;
inline constexpr int gsNikonZ6II = 191;
inline constexpr int gsNikonD6 = 192;
inline constexpr int gsNikonD780 = 193;
// Has to stay the lowest Canon number, because ListStateNames uses it as the border between the
// makes. Below it, 194 to 199 are unused.
inline constexpr int gsCanon1DMark3 = 200;
inline constexpr int gsCanon1DsMark3 = 201;
inline constexpr int gsCanon40D = 202;
inline constexpr int gsCanon450D = 203;
inline constexpr int gsCanon1000D = 204;
inline constexpr int gsCanon50D = 205;
inline constexpr int gsCanon5DMark2 = 206;
inline constexpr int gsCanon500D = 207;
inline constexpr int gsCanon7D = 208;
inline constexpr int gsCanon1DMark4 = 209;
inline constexpr int gsCanon550D = 210;
inline constexpr int gsCanon60D = 211;
inline constexpr int gsCanon600D = 212;
inline constexpr int gsCanon1100D = 213;
inline constexpr int gsCanon5DMark3 = 214;
inline constexpr int gsCanon650D = 215;
inline constexpr int gsCanon1DX = 216;
inline constexpr int gsCanon6D = 217;
inline constexpr int gsCanon1DC = 218;
inline constexpr int gsCanon100D = 219;
inline constexpr int gsCanon700D = 220;
inline constexpr int gsCanon750D = 221;
inline constexpr int gsCanon760D = 222;
inline constexpr int gsCanon800D = 223;
inline constexpr int gsCanon1200D = 224;
inline constexpr int gsCanon1300D = 225;
inline constexpr int gsCanon70D = 226;
inline constexpr int gsCanon80D = 227;
inline constexpr int gsCanon7DMark2 = 228;
inline constexpr int gsCanon77D = 229;
inline constexpr int gsCanon5DMark4 = 230;
inline constexpr int gsCanon5DS = 231;
inline constexpr int gsCanon1DXMark2 = 232;
inline constexpr int gsCanon6DMark2 = 233;
inline constexpr int gsCanon200D = 234;
inline constexpr int gsCanonM50 = 235;
inline constexpr int gsCanonM100 = 236;
inline constexpr int gsCanon1500D = 237;
inline constexpr int gsCanon3000D = 238;
inline constexpr int gsCanonR = 239;
inline constexpr int gsCanonRP = 240;
inline constexpr int gsCanon250D = 241;
inline constexpr int gsCanonM6Mk2 = 242;
inline constexpr int gsCanon90D = 243;
inline constexpr int gsCanonM200 = 244;
inline constexpr int gsCanonM50MarkII = 245;
inline constexpr int gsCanonR5 = 246;
inline constexpr int gsCanonR6 = 247;
// The name lacks the D that the display name "850D/Rebel T8i/Kiss X10i" has. Rules carry the state
// name as spelled here.
inline constexpr int gsCanon850 = 248;
inline constexpr int gsCanonRa = 249;
inline constexpr int gsCanon1DXMarkIII = 250;
inline constexpr int gsCanonR10 = 251;
inline constexpr int gsCanonR7 = 252;
inline constexpr int gsCanonR6MarkII = 253;
// The next number in use is 298, so 255 to 297 are unused.
inline constexpr int gsCanonR3 = 254;

// One camera body: its state number, state name and the display name the camera lists show.
struct brxTGuiBodyState
{
    int FState;
    const char *FName;
    // The key BodyStateFromDisplayName compares with, so it has to be unique in the table; of two
    // equal names only the first row would be found.
    const char *FDisplayName;
};

// One named state of the catalogue other than a camera body.
struct brxTGuiStateName
{
    int FState;
    const char *FName;
};

// The catalogue's name of a number; -1 is "gsNone", a number without a name gives
// "********Unresolved: " followed by the number.
QString StateName(int AState);

// Appends the designer's list of state names: seven header lines and the names under them.
void ListStateNames(QStringList &AList);

// The body state of a display name (exact, case-sensitive); -1 for a name not in the table.
int BodyStateFromDisplayName(const QString &ADisplayName);

// Holds neither gsNone nor the camera bodies; code that needs all named states has to go through
// both spans.
std::span<const brxTGuiStateName> GuiStateNames();
std::span<const brxTGuiBodyState> GuiBodyStates();
