/*
 * Holds one constant table that ties each action's id, command word, caption and pick-list place
 * to the requirements and steps that describe how it is carried out. Nothing is executed here:
 * small constexpr helpers build the requirements and steps as plain data. Compile-time checks
 * prove the table's size, id order and places, and the index relies on them when it uses ids and
 * places as array subscripts. The index is built from the table on first use, and the conversion
 * functions at the end go through it, so a new action needs only its row and matching limits.
 */
#include "workflows/actions/brxActionCatalogue.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

using W = brxTActionWindow;
using R = brxTActionRequirement;
using S = brxTActionStep;
// Shortens the rows that report this result. The result comes before the command spelling in a
// row, so ids 45 to 48 have to write out Ran just to reach the spelling after it.
constexpr auto RequirementsHeld = brxTActionResult::RequirementsHeld;

// Requirements.
constexpr R InState(int AState) { return {.FKind = R::State, .FState = AState}; }
// No window is named, so the control is looked for in the default one. The text has to match the
// control's name exactly, because the compiler cannot check it.
constexpr R Enabled(const char *AControl) { return {.FKind = R::Enabled, .FControl = AControl}; }
// Rows that use this list Frame ahead of it. As requirements are tested in order, the frame's
// existence is settled before one of its controls is asked about.
constexpr R FrameEnabled(const char *AControl)
{
    return {.FKind = R::Enabled, .FWindow = W::LiveView, .FControl = AControl};
}
// The browser's counterpart, likewise listed after Browser in the rows that use it.
constexpr R BrowserEnabled(const char *AControl)
{
    return {.FKind = R::Enabled, .FWindow = W::Browser, .FControl = AControl};
}
// Tests the checked state and not whether the control is enabled; id 87 uses it to require that
// mnuViewAsk is checked.
constexpr R Checked(const char *AControl) { return {.FKind = R::Checked, .FControl = AControl}; }
// Existence needs no control name, so this and Browser are constants where the other requirements
// are functions.
constexpr R Frame{.FKind = R::Exists, .FWindow = W::LiveView};
constexpr R Browser{.FKind = R::Exists, .FWindow = W::Browser};

// Steps.
constexpr S Runs(const char *AHandler) { return {.FKind = S::Handler, .FName = AHandler}; }
// The window belongs to the step itself and is not taken from the requirements. Id 74 shows the
// difference: it requires the browser but runs a handler of the default window.
constexpr S FrameRuns(const char *AHandler)
{
    return {.FKind = S::Handler, .FWindow = W::LiveView, .FName = AHandler};
}
constexpr S BrowserRuns(const char *AHandler)
{
    return {.FKind = S::Handler, .FWindow = W::Browser, .FName = AHandler};
}
// One handler serves the four zoom buttons and tells them apart by the sender.
constexpr S Zoom(const char *AButton)
{
    // FName is the handler shared by all four, and FControl is the button to pass as its sender.
    // Zoom("btnZoom2") therefore still names btnZoom0Click, and only the sender says that the
    // third level is meant.
    return {.FKind = S::SenderHandler, .FWindow = W::LiveView, .FName = "btnZoom0Click", .FControl = AButton};
}
// The arguments give a direction, one unit on one axis: up is (0, 1) and right is (1, 0). Positive
// y means up here, unlike screen coordinates.
constexpr S Pan(int AX, int AY) { return {.FKind = S::Pan, .FWindow = W::LiveView, .FX = AX, .FY = AY}; }
constexpr S Move(W AWindow, const char *ADataSource, S::TMove AMove)
{
    // FValue is shared by several kinds of step and holds the TMove here, so it can be read only
    // together with FKind.
    return {.FKind = S::MoveDataSet, .FWindow = AWindow, .FName = ADataSource, .FValue = AMove};
}
// Fixes the window and the data source, so the four browsing rows differ in the move alone.
constexpr S Browse(S::TMove AMove) { return Move(W::Browser, "dsImages", AMove); }
constexpr S Check(const char *AControl, S::TCheck ACheck)
{
    // The control goes into FName here, whereas requirements and sender steps keep theirs in
    // FControl. Rows that also want the control's click handler list it as a step of its own after
    // this one: id 10 inverts cbSMSyncLV and then runs cbSMSyncLVClick.
    return {.FKind = S::SetChecked, .FName = AControl, .FValue = ACheck};
}
constexpr S Magnifier(int APower)
{
    // FValue carries the power itself and not a level number: ids 67 to 71 pass 25, 50, 100, 200
    // and 300.
    return {.FKind = S::SetMagnifierPower, .FWindow = W::Browser, .FValue = APower};
}
// For kinds that need nothing but their name. The magnifier toggle is written out in its row
// instead, because it has to name the browser window as well.
constexpr S Do(S::TKind AKind) { return {.FKind = AKind}; }

// The catalogue, in id order. Requirements are tested in the order given; a control is one
// of the main window unless it belongs to the live-view frame or the browser.
constexpr brxTActionRow Rows[] = {
    {1, "CONNECTX", "Connect", 0, {Enabled("btnConnect")}, {Runs("btnConnectClick")}},
    {2, "DISCONNECTX", "Disconnect", 1, {Enabled("btnDisconnect")}, {Runs("btnDisconnectClick")}},
    {3, "SHOOTNOAF", "Shoot", 3, {Enabled("btnShootNoAF")}, {Runs("btnShootNoAFClick")}},
    {10, "SMFLIP", "SM - Flip", 16, {InState(gsWorkflowStopMotionActive)},
     {Move(W::Main, "dsStopMotion", S::Last), Check("cbSMSyncLV", S::Invert), Runs("cbSMSyncLVClick")}},
    {11, "SMMARKBEGIN", "SM - Mark Begin", 17, {InState(gsWorkflowStopMotionActive), Enabled("mnuSMMarkBegin")},
     {Runs("mnuSMMarkBeginClick")}},
    {12, "SMCLEARMARKS", "SM - Clear Marks", 19, {InState(gsWorkflowStopMotionActive), Enabled("mnuSMMarkClear")},
     {Runs("mnuSMMarkClearClick")}},
    {13, "SMMARKEND", "SM - Mark End", 18, {InState(gsWorkflowStopMotionActive), Enabled("mnuSMMarkEnd")},
     {Runs("mnuSMMarkEndClick")}},
    {14, "SMREPLAY", "SM - Replay", 20, {InState(gsWorkflowStopMotionActive), Enabled("btnSMReplay")},
     {Check("mnuSMLoop", S::Uncheck), Runs("btnSMReplayClick")}},
    {15, "SMOPACITYTOGGLE", "SM - Opacity Toggle", 21,
     {Enabled("tbSMSyncLVOpacity"), InState(gsWorkflowStopMotionActive)},
     {Check("cbSMSyncLV", S::Check), Runs("cbSMSyncLVClick")}},
    {16, "AF", "AF", 2, {Enabled("btnAFOnly")}, {Runs("btnAFOnlyClick")}},
    {17, "SHOOT", "AF Shoot", 4, {Enabled("btnShootAF")}, {Runs("btnShootAFClick")}},
    {18, "CALIBRATEWB", "Calibrate WB", 5, {Enabled("mnuToolsCalibrateWB")}, {Runs("mnuToolsCalibrateWBClick")}},
    {19, "PROFILESAVE", "Profile - Save", 6, {Enabled("actProfilesSave")}, {Runs("actProfilesSaveExecute")}},
    {20, "HDR_CAPTURE", "HDR - Capture", 8, {InState(gsWorkflowHDRActive), Enabled("btnHDRCapture")},
     {Runs("btnHDRCaptureClick")}},
    {21, "HDR_CANCEL", "HDR - Cancel", 9, {InState(gsWorkflowHDRActive), Enabled("btnHDRCancel")},
     {Runs("btnHDRCancelClick")}},
    {22, "BURST_CAPTURE", "Burst - Capture", 10, {InState(gsWorkflowBurstActive), Enabled("btnBurstCapture")},
     {Runs("btnBurstCaptureClick")}},
    {23, "BATCH_ACTIVATE", "Batch - Activate", 11, {InState(gsWorkflowBatch), Enabled("btnBatchActivate")},
     {Runs("btnBatchActivateClick")}},
    {24, "BATCH_CLEAR", "Batch - Clear", 12, {InState(gsWorkflowBatch), Enabled("btnBatchClear")},
     {Runs("btnBatchClearClick")}},
    {25, "BATCH_SOURCE", "Batch - Source", 13, {InState(gsWorkflowBatch), Enabled("btnBatchSource")},
     {Runs("btnBatchSourceClick")}},
    {26, "TIMELAPSE_CAPTURE", "Timelapse - Capture", 14, {Enabled("btnTLCapture")}, {Runs("btnTLCaptureClick")}},
    {27, "TIMELAPSE_CANCEL", "Timelapse - Cancel", 15, {Enabled("btnTLCancel")}, {Runs("btnTLCancelClick")}},
    {28, "LE_CAPTURE", "LE - Capture", 22, {InState(gsWorkflowLongExposure), Enabled("btnLECapture")},
     {Runs("btnLECaptureClick")}},
    {29, "LE_DARK_CAPTURE", "LE - Dark - Capture", 25, {InState(gsWorkflowLongExposure), Enabled("btnLECaptureDark")},
     {Runs("btnLECaptureDarkClick")}},
    {30, "LE_DARK_CANCEL", "LE - Dark - Cancel", 26, {InState(gsWorkflowLongExposure), Enabled("btnLECancelDark")},
     {Runs("btnLECancelDarkClick")}},
    {31, "LE_LIGHT_CAPTURE", "LE - Light - Capture", 23,
     {InState(gsWorkflowLongExposure), Enabled("btnLECaptureLight")}, {Runs("btnLECaptureLightClick")}},
    {32, "LE_LIGHT_CANCEL", "LE - Light - Cancel", 24, {InState(gsWorkflowLongExposure), Enabled("btnLECancelLight")},
     {Runs("btnLECancelLightClick")}},
    {33, "FS_PREVIEW", "FS - Preview", 27, {Enabled("btnFSPreview")}, {Runs("btnFSPreviewClick")}},
    {34, "FS_CAPTURE", "FS - Capture", 28, {Enabled("btnFSCapture")}, {Runs("btnFSCaptureClick")}},
    {35, "FS_CANCEL", "FS - Cancel", 29, {Enabled("btnFSCancel")}, {Runs("btnFSCancelClick")}},
    {36, "FS_FOCUS_FARDIV10", "FS - Focus - Far/10", 33, {Enabled("btnFSFocusFard10")},
     {Runs("btnFSFocusFard10Click")}},
    {37, "FS_FOCUS_FAR", "FS - Focus - Far", 34, {Enabled("btnFSFocusFarX1")}, {Runs("btnFSFocusFarX1Click")}},
    {38, "FS_FOCUS_STACKSHOT_ZERO", "FS - StackShot - Zero", 36, {Enabled("btnFSStackShotZero")},
     {Runs("btnFSStackShotZeroClick")}},
    {39, "FS_FOCUS_STACKSHOT_RETURN", "FS - StackShot - Return", 37, {Enabled("btnFSStackShotReturn")},
     {Runs("btnFSStackShotReturnClick")}},
    {40, "FS_FOCUS_STACKSHOT_STOP", "FS - StackShot - Stop", 38, {Enabled("btnFSStackShoStop")},
     {Runs("btnFSStackShoStopClick")}},
    {41, "LV_ENABLE", "LV - Enable", 39, {Enabled("btnLiveView")}, {Runs("btnLiveViewClick")}},
    {42, "LV_DISABLE", "LV - Disable", 40, {Frame, FrameEnabled("btnCloseLV")}, {FrameRuns("btnCloseLVClick")}},
    {43, "LV_TOGGLE", "LV - Toggle", 41, {Frame}, {Do(S::ToggleLiveView)}, RequirementsHeld},
    {44, "LV_AF", "LV - Autofocus", 42, {Frame, FrameEnabled("btnContrastAF")}, {FrameRuns("btnContrastAFClick")}},
    {45, "LV_FOCUS_NEAR_LARGE", "LV - Focus - Near Large", 43, {Frame, FrameEnabled("btnLVFocusNearCoarse")},
     {FrameRuns("btnLVFocusNearCoarseClick")}, brxTActionResult::Ran, "LV_Focus_Near_Large"},
    {46, "LV_FOCUS_NEAR_SMALL", "LV - Focus - Near Small", 44, {Frame, FrameEnabled("btnLVFocusNearFine")},
     {FrameRuns("btnLVFocusNearFineClick")}, brxTActionResult::Ran, "LV_Focus_Near_Small"},
    {47, "LV_FOCUS_FAR_SMALL", "LV - Focus - Far Small", 45, {Frame, FrameEnabled("btnLVFocusFarFine")},
     {FrameRuns("btnLVFocusFarFineClick")}, brxTActionResult::Ran, "LV_Focus_Far_Small"},
    {48, "LV_FOCUS_FAR_LARGE", "LV - Focus - Far Large", 46, {Frame, FrameEnabled("btnLVFocusFarCoarse")},
     {FrameRuns("btnLVFocusFarCoarseClick")}, brxTActionResult::Ran, "LV_Focus_Far_Large"},
    {49, "LV_SHOOT", "LV - Shoot", 47, {Frame, FrameEnabled("btnShoot")}, {FrameRuns("btnShootClick")}},
    {50, "LV_ZOOM1", "LV - Zoom 1", 48, {Frame, FrameEnabled("btnZoom0")}, {Zoom("btnZoom0")}},
    {51, "LV_ZOOM2", "LV - Zoom 2", 49, {Frame, FrameEnabled("btnZoom1")}, {Zoom("btnZoom1")}},
    {52, "LV_ZOOM3", "LV - Zoom 3", 50, {Frame, FrameEnabled("btnZoom2")}, {Zoom("btnZoom2")}},
    {53, "LV_ZOOM4", "LV - Zoom 4", 51, {Frame, FrameEnabled("btnZoom3")}, {Zoom("btnZoom3")}},
    // The pans test the shoot button only as the sign that the frame can act; they do not shoot.
    {54, "LV_PAN_UP", "LV - Pan Up", 52, {Frame, FrameEnabled("btnShoot")}, {Pan(0, 1)}},
    {55, "LV_PAN_DOWN", "LV - Pan Down", 53, {Frame, FrameEnabled("btnShoot")}, {Pan(0, -1)}},
    {56, "LV_PAN_RIGHT", "LV - Pan Right", 54, {Frame, FrameEnabled("btnShoot")}, {Pan(1, 0)}},
    {57, "LV_PAN_LEFT", "LV - Pan Left", 55, {Frame, FrameEnabled("btnShoot")}, {Pan(-1, 0)}},
    {58, "LV_LAYERS_TOGGLE", "LV - Toggle Layers", 57, {Frame, FrameEnabled("btnHideAll")},
     {FrameRuns("btnHideAllClick")}},
    {59, "LV_DOF_PREVIEW", "LV - DOF Preview", 58, {Frame, FrameEnabled("btnDOFPreview")},
     {FrameRuns("btnDOFPreviewClick")}},
    {60, "LV_MONITOR_TOGGLE", "LV - Monitor - Toggle", 59, {Frame}, {Do(S::ToggleMonitor)}},
    // The frame's record handler decides whether recording starts or stops.
    {61, "LV_MOVIE_START_RECORDING", "LV - Start Recording", 60, {Frame, FrameEnabled("btnRecord")},
     {FrameRuns("btnRecordClick")}},
    {62, "LV_MOVIE_STOP_RECORDING", "LV - Stop Recording", 61, {Frame, FrameEnabled("btnRecord")},
     {FrameRuns("btnRecordClick")}},
    {63, "LV_TOGGLE_RECORDING", "LV - Toggle Recording", 62, {Frame, FrameEnabled("btnRecord")},
     {FrameRuns("btnRecordClick")}},
    {64, "IB_LV_TOGGLE", "Toggle IB/LV", 64, {Browser, Frame}, {Do(S::ToggleBrowserLiveView)}, RequirementsHeld},
    {65, "IB_FULLSCREEN_TOGGLE", "IB - Toggle Fullscreen", 69, {Browser}, {Do(S::ToggleFullScreen)},
     RequirementsHeld},
    {66, "IB_MAG_TOGGLE", "IB - Toggle Mag", 71, {Browser},
     {{.FKind = S::ToggleMagnifier, .FWindow = W::Browser}}},
    {67, "IB_MAG_LEVEL1", "IB - Mag 1", 72, {Browser}, {Magnifier(25)}},
    {68, "IB_MAG_LEVEL2", "IB - Mag 2", 73, {Browser}, {Magnifier(50)}},
    {69, "IB_MAG_LEVEL3", "IB - Mag 3", 74, {Browser}, {Magnifier(100)}},
    {70, "IB_MAG_LEVEL4", "IB - Mag 4", 75, {Browser}, {Magnifier(200)}},
    {71, "IB_MAG_LEVEL5", "IB - Mag 5", 76, {Browser}, {Magnifier(300)}},
    {72, "IB_HI_QUAL", "IB Thumb - High Quality", 77, {Browser, BrowserEnabled("mnuThumbsHighQuality")},
     {BrowserRuns("mnuThumbsHighQualityClick")}},
    {73, "IB_FLAG_TOGGLE", "IB Thumb - Toggle Flag", 78, {Browser, BrowserEnabled("mnuThumbsFlag")},
     {BrowserRuns("mnuThumbsFlagClick")}},
    {74, "UI_MAGNIFIER_TOGGLE", "Toggle UI Magnifier", 79, {Browser, Enabled("mnuToolsMagnifier")},
     {Runs("mnuToolsMagnifierClick")}},
    {75, "POST_CAPTURE_EXECUTE", "Post-Capture - Execute", 80, {Browser}, {BrowserRuns("mnuExportClick")},
     RequirementsHeld},
    {76, "FS_FOCUS_FARX10", "FS - Focus - FarX10", 35, {Enabled("btnFSFocusFarX10")},
     {Runs("btnFSFocusFarX10Click")}},
    {77, "FS_FOCUS_NEARDIV10", "FS - Focus - Near/10", 32, {Enabled("btnFSFocusNeard10")},
     {Runs("btnFSFocusNeard10Click")}},
    {78, "FS_FOCUS_NEAR", "FS - Focus - Near", 31, {Enabled("btnFSFocusNearX1")}, {Runs("btnFSFocusNearX1Click")}},
    {79, "FS_FOCUS_NEARX10", "FS - Focus - NearX10", 30, {Enabled("btnFSFocusNearX10")},
     {Runs("btnFSFocusNearX10Click")}},
    {80, "LV_HISTOGRAM_TOGGLE", "LV - Toggle Histogram", 56, {Frame, FrameEnabled("btnLVHistogram")},
     {FrameRuns("btnLVHistogramClick")}},
    {81, "IB_FIRST", "LIB - First", 65, {Browser}, {Browse(S::First)}, RequirementsHeld},
    {82, "IB_NEXT", "LIB - Next", 66, {Browser}, {Browse(S::Next)}, RequirementsHeld},
    {83, "IB_PRIOR", "LIB - Prior", 67, {Browser}, {Browse(S::Prior)}, RequirementsHeld},
    {84, "IB_LAST", "LIB - Last", 68, {Browser}, {Browse(S::Last)}, RequirementsHeld},
    // Recording for a set time belongs to the sound and motion triggers alone.
    {85, nullptr, "LV - Action Record by Duration", 63, {}, {}, brxTActionResult::Never},
    {86, "WORKFLOW_FULLSCREEN_TOGGLE", "Workflow - Toggle Fullscreen", 70, {}, {Do(S::ToggleWorkflowFullScreen)}},
    {87, "CYCLE_ASK_TAB", "Cycles Ask Tab with Current Tab", 7, {Checked("mnuViewAsk")}, {Do(S::CycleAskTab)}},
};

// A row added or removed without changing brxActionCount stops the build. The place check below
// also builds on this equality.
static_assert(std::size(Rows) == brxActionCount);

// Ids must rise strictly, which rules out duplicates too. Gaps are allowed, such as the one
// between 3 and 10.
constexpr bool InIdOrder()
{
    // Starts at 1 because each row is compared with the one before it.
    for (std::size_t i = 1; i < std::size(Rows); ++i) {
        if (Rows[i - 1].FId >= Rows[i].FId)
            return false;
    }
    // With the order proven, the first and last ids bound all the others, so two comparisons are
    // enough to keep every id inside the index array.
    return Rows[0].FId >= brxActionIdLow && Rows[std::size(Rows) - 1].FId <= brxActionIdHigh;
}
static_assert(InIdOrder());

// Every pick-list place 0..80 is taken by exactly one action.
constexpr bool PositionsArePlaces()
{
    // One flag per place, all false at the start.
    std::array<bool, brxActionCount> taken{};
    for (const brxTActionRow &row : Rows) {
        // The range is tested first, so that the subscript is valid when the flag is read. A
        // second row with the same place finds its flag set and fails.
        if (row.FPosition < 0 || row.FPosition >= brxActionCount || taken[row.FPosition])
            return false;
        taken[row.FPosition] = true;
    }
    // No place was used twice and there are as many rows as places, so none can be left free
    // either.
    return true;
}
static_assert(PositionsArePlaces());

// Lookups by id, command word, caption and position, built once.
struct TIndex
{
    // Subscripted by the id itself, hence one element more than the highest id. Ids without a row,
    // such as 4 to 9, stay null.
    std::array<const brxTActionRow *, brxActionIdHigh + 1> FById{};
    // The checks on the places guarantee that the constructor fills every element, so readers need
    // no null test.
    std::array<const brxTActionRow *, brxActionCount> FByPosition{};
    // Holds FCommand and not the alternative spelling. Keys are compared exactly, including upper
    // and lower case.
    QHash<QString, int> FByCommand;
    QHash<QString, int> FByCaption;

    TIndex()
    {
        for (const brxTActionRow &row : Rows) {
            // The pointers refer to the constant table, which lives as long as the program, so
            // nothing has to be freed or kept in step.
            FById[row.FId] = &row;
            FByPosition[row.FPosition] = &row;
            // Id 85 has no command word. It is left out of this lookup but still gets its caption
            // and place.
            if (row.FCommand)
                FByCommand.insert(QString::fromLatin1(row.FCommand), row.FId);
            // Captions should stay unique: inserting a repeated key replaces the earlier value,
            // and the caption would then lead to the later row only.
            FByCaption.insert(QString::fromLatin1(row.FCaption), row.FId);
        }
    }
};

const TIndex &Index()
{
    // Built on the first call, and the language makes that initialisation thread-safe. Afterwards
    // the index is const and is only read.
    static const TIndex index;
    return index;
}

} // namespace

// A view of the table without a copy, in id order and not in pick-list order. It stays valid for
// the whole run.
std::span<const brxTActionRow> brxActionRows()
{
    return Rows;
}

// Null means that no action has this id, either because it is out of range or because it falls in
// a gap: 4 passes the range test but finds an empty element.
const brxTActionRow *brxActionRow(int AId)
{
    // Has to come before the lookup, since the array's subscript is not checked.
    if (AId < brxActionIdLow || AId > brxActionIdHigh)
        return nullptr;
    return Index().FById[AId];
}

QString ActionIdToCommand(int AId)
{
    const brxTActionRow *row = brxActionRow(AId);
    // An unknown id and an action without a command word both give an empty string, so callers
    // cannot tell them apart from the result.
    if (!row || !row->FCommand)
        return {};
    // The separate spelling wins where a row has one: 45 gives "LV_Focus_Near_Large", while 44 has
    // none and gives "LV_AF".
    return QString::fromLatin1(row->FCommandSpelling ? row->FCommandSpelling : row->FCommand);
}

int CommandToActionId(const QString &AWord)
{
    // 0 stands for an unknown word and cannot be mistaken for an action, as the lowest id in the
    // table is 1. "AF" gives 16, but "af" gives 0.
    return Index().FByCommand.value(AWord, 0);
}

int CaptionToActionId(const QString &ACaption)
{
    // Here a miss is -1, not the 0 of the command lookup, so the two results need different tests.
    return Index().FByCaption.value(ACaption, -1);
}

QString ActionIdToCaption(int AId)
{
    const brxTActionRow *row = brxActionRow(AId);
    // The fallback text is not a caption of the table, so turning it back with CaptionToActionId
    // gives -1. Id 85 does get its real caption, although it has no command word.
    return row ? QString::fromLatin1(row->FCaption) : QStringLiteral("No Action");
}

// Appends without clearing, so an entry's index equals its action's place only if the list was
// empty before.
void FillActionCaptions(QStringList &AList)
{
    // Goes by place and not by id: the list begins Connect, Disconnect, AF, Shoot, although AF has
    // id 16 and Shoot has id 3.
    for (const brxTActionRow *row : Index().FByPosition)
        AList << QString::fromLatin1(row->FCaption);
}
