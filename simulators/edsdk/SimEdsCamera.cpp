/*
 * Turns property writes, commands and shutter-line changes into exposures, movies and live-view
 * frames. Button presses, bulb commands and the shutter line meet in OpenShutter and CloseShutter,
 * which lead to Expose; Expose and RecordMovie both finish in PutOnCard, which creates a directory
 * item and queues its event. The open bulb, the running recording and the last live-view frame are
 * optional time points, where an empty value means "not in progress". Callers pass in the current
 * time, so durations are differences between two calls and no timer runs here.
 */
#include "simulators/edsdk/SimEdsCamera.h"

#include "simulators/edsdk/SimEdsCodes.h"
#include "simulators/edsdk/SimEdsExposure.h"
#include "simulators/edsdk/SimEdsImageQuality.h"
#include "simulators/edsdk/SimEdsLiveView.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigMovie.h"
#include "simulators/rig/SimRigScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int MovieWidth = 640;
constexpr int MovieHeight = 426;
constexpr int MovieFramesPerSecond = 10;
// At 10 frames a second this limits a movie to 10 s, however long the recording ran.
constexpr int MovieMaxFrames = 100;
// Shots one burst can hold before the camera's buffer is full.
constexpr int MaxBurst = 30;

// The text is exactly 19 characters, as in "2024:05:01 09:30:00", so the 20-byte buffer just holds
// it with its terminator. A longer format needs a larger buffer.
std::string ExifNow(std::time_t ANow)
{
    std::tm local{};
    localtime_r(&ANow, &local);
    char text[20];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local);
    return text;
}

double Seconds(SimEdsCamera::Clock::duration ADuration)
{
    return std::chrono::duration<double>(ADuration).count();
}

} // namespace

// FProperties is handed references to FSettings and FLens, so both must stay declared before it in
// the class: members are built in declaration order.
SimEdsCamera::SimEdsCamera(const SimEdsBody &ABody, double AFrameRate, bool AContinuousDrive, EdsUInt32 AModeDial,
                           SimEdsObjectTable &AObjects, SimEdsEventQueue &AEvents)
    : FBody(ABody), FFrameRate(AFrameRate), FContinuousDrive(AContinuousDrive), FObjects(AObjects),
      FEvents(AEvents), FProperties(FSettings, FLens, ABody, AEvents)
{
    // Such a body keeps the default exposure mode of its settings and gets the bulb shutter speed
    // instead. The early return also skips metering.
    if (AModeDial == kEdsAEMode_Bulb && FBody.FBulbInTvList) {
        FSettings.FTv = kEdsTv_Bulb;
        return;
    }
    FSettings.FAEMode = AModeDial;
    SimEdsExposure::Meter(FSettings);
}

EdsError SimEdsCamera::SetProperty(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, const void *AData,
                                   Clock::time_point ANow)
{
    // FProperties.Set changes FSettings in place, so this copy is what lets the code below react
    // to real changes only. Writing the same zoom position or record state again has no side
    // effect.
    const SimEdsSettings before = FSettings;
    const EdsError rc = FProperties.Set(AId, AParam, ASize, AData);
    if (rc != EDS_ERR_OK)
        return rc;
    // Moving the zoom frame ends a running contrast autofocus and loses focus, so the new spot has
    // to be focused again.
    if (AId == kEdsPropID_Evf_ZoomPosition && (before.FEvfZoomPosition.x != FSettings.FEvfZoomPosition.x ||
                                               before.FEvfZoomPosition.y != FSettings.FEvfZoomPosition.y)) {
        FLens.StopContrastAf();
        FLens.LoseFocus();
    }
    if (before.FRecord != FSettings.FRecord) {
        // The start is only noted here; the whole movie is made when the record state leaves
        // Begin. The inner check keeps a change to some other state from producing a movie when no
        // recording was started.
        if (FSettings.FRecord == kEdsRecord_Begin)
            FRecordingSince = ANow;
        else if (FRecordingSince) {
            RecordMovie(Seconds(ANow - *FRecordingSince));
            FRecordingSince.reset();
        }
    }
    // Forgetting the last frame lets the first request after live view is turned on again succeed
    // at once, without waiting out a frame interval.
    if (FSettings.FEvfOutputDevice == kEdsEvfOutputDevice_Off)
        FLastFrame.reset();
    return EDS_ERR_OK;
}

EdsError SimEdsCamera::SendCommand(EdsCameraCommand ACommand, EdsInt32 AParam, Clock::time_point ANow)
{
    switch (ACommand) {
    case kEdsCameraCommand_PressShutterButton:
        return PressShutter(AParam, ANow);
    case kEdsCameraCommand_BulbStart:
        // A second start is refused while the shutter is open, so the first opening time is kept.
        if (!FSettings.Bulb() || FBulbOpened)
            return EDS_ERR_INVALID_PARAMETER;
        FBulbOpened = ANow;
        return EDS_ERR_OK;
    case kEdsCameraCommand_BulbEnd:
        // Ending a bulb also works on one opened by the button or the shutter line, since they
        // share FBulbOpened.
        if (!FBulbOpened)
            return EDS_ERR_INVALID_PARAMETER;
        CloseShutter(ANow);
        return EDS_ERR_OK;
    case kEdsCameraCommand_DoEvfAf:
        if (FSettings.FEvfOutputDevice == kEdsEvfOutputDevice_Off)
            return EDS_ERR_INVALID_PARAMETER;
        if (AParam == kEdsCameraCommand_EvfAf_ON)
            FLens.StartContrastAf();
        else if (AParam == kEdsCameraCommand_EvfAf_OFF)
            FLens.StopContrastAf();
        else
            return EDS_ERR_INVALID_PARAMETER;
        return EDS_ERR_OK;
    case kEdsCameraCommand_DriveLensEvf:
        if (FSettings.FEvfOutputDevice == kEdsEvfOutputDevice_Off)
            return EDS_ERR_INVALID_PARAMETER;
        return FLens.Drive(AParam) ? EDS_ERR_OK : EDS_ERR_INVALID_PARAMETER;
    default:
        return EDS_ERR_NOT_SUPPORTED;
    }
}

// FButtonFull makes a full press and its release a pair: repeated presses take no extra shot, and
// a release without an accepted press does nothing. A refused press returns before the flag is
// set, so its later release is harmless.
EdsError SimEdsCamera::PressShutter(EdsInt32 AParam, Clock::time_point ANow)
{
    switch (AParam) {
    case kEdsCameraCommand_ShutterButton_OFF:
        if (FButtonFull) {
            FButtonFull = false;
            // An open bulb is tested first, so a long bulb hold in continuous drive gives one
            // exposure and no burst.
            if (FBulbOpened) {
                CloseShutter(ANow);
            } else if (FContinuousDrive) {
                // The product is truncated to whole shots: a hold of 1.5 s at 7 shots a second
                // gives int(10.5) = 10 more frames after the first, and a hold of 0.1 s gives
                // none. The burst limit applies to these extra frames, not counting the one taken
                // at the press.
                const int more = std::min(MaxBurst, int(Seconds(ANow - FButtonPressed) * FBody.FBurstRate));
                for (int i = 0; i < more; ++i)
                    Expose(std::nullopt);
            }
        }
        return EDS_ERR_OK;
    case kEdsCameraCommand_ShutterButton_Halfway:
        FLens.FocusNow();
        return EDS_ERR_OK;
    case kEdsCameraCommand_ShutterButton_Halfway_NonAF:
        return EDS_ERR_OK;
    case kEdsCameraCommand_ShutterButton_Completely:
    case kEdsCameraCommand_ShutterButton_Completely_NonAF:
        if (FButtonFull)
            return EDS_ERR_OK;
        // Captures to the computer need its free space announced first.
        if (FSettings.FSaveTo != kEdsSaveTo_Camera && FCapacity.numberOfFreeClusters == 0)
            return EDS_ERR_DEVICE_MEMORY_FULL;
        // Focusing comes before the shutter opens because Expose reads the lens blur at that
        // moment.
        if (AParam == kEdsCameraCommand_ShutterButton_Completely)
            FLens.FocusNow();
        FButtonFull = true;
        OpenShutter(ANow);
        // The burst interval runs from the end of the first frame, as on the camera: the
        // time spent making that frame is not part of the hold.
        FButtonPressed = std::max(ANow, Clock::now());
        return EDS_ERR_OK;
    default:
        return EDS_ERR_INVALID_PARAMETER;
    }
}

EdsError SimEdsCamera::SendStatusCommand(EdsCameraStatusCommand ACommand)
{
    switch (ACommand) {
    case kEdsCameraStatusCommand_UILock:
    case kEdsCameraStatusCommand_UIUnLock:
        return EDS_ERR_OK;
    default:
        return EDS_ERR_NOT_SUPPORTED;
    }
}

EdsError SimEdsCamera::SetCapacity(const EdsCapacity &ACapacity)
{
    // Zero free clusters is a valid report; it makes later full presses fail with a memory-full
    // error while the save target includes the computer.
    if (ACapacity.numberOfFreeClusters < 0 || ACapacity.bytesPerSector <= 0)
        return EDS_ERR_INVALID_PARAMETER;
    FCapacity = ACapacity;
    return EDS_ERR_OK;
}

// The result of the press is dropped, so a press refused for want of announced capacity simply
// takes no picture.
void SimEdsCamera::ShutterLine(bool AClosed, Clock::time_point ANow)
{
    PressShutter(AClosed ? kEdsCameraCommand_ShutterButton_Completely_NonAF
                         : kEdsCameraCommand_ShutterButton_OFF,
                 ANow);
}

void SimEdsCamera::OpenShutter(Clock::time_point ANow)
{
    if (FSettings.Bulb()) {
        // If BulbStart has already opened the shutter, a button press keeps that earlier time and
        // the exposure is counted from there.
        if (!FBulbOpened)
            FBulbOpened = ANow;
        return;
    }
    Expose(std::nullopt);
}

void SimEdsCamera::CloseShutter(Clock::time_point ANow)
{
    if (!FBulbOpened)
        return;
    // The time is taken before the reset empties FBulbOpened. Opened at 10.0 s and closed at 14.5
    // s, the exposure is rendered as 4.5 s.
    const double seconds = Seconds(ANow - *FBulbOpened);
    FBulbOpened.reset();
    Expose(seconds);
}

// Takes one shot and writes one file for each output of the image quality. ABulbSeconds is empty
// for a timed exposure and holds the measured open time for a bulb. View and shot data are
// prepared once, so a RAW and its JPEG show the same scene, time and shot number.
void SimEdsCamera::Expose(std::optional<double> ABulbSeconds)
{
    const std::vector<SimEdsOutput> outputs = SimEdsImageQuality::Outputs(FSettings.FImageQuality, FBody);
    if (outputs.empty())
        return;
    // The counter runs from 1 to 9999 and then returns to 1. It is never 0 after a shot, which
    // keeps a pair's group id distinct from the 0 of a single file.
    FShotCounter = FShotCounter % 9999 + 1;
    SimRigView view;
    view.FExposureStops = SimEdsExposure::Stops(FSettings, ABulbSeconds);
    view.FBlur = FLens.Blur();
    const SimEdsCodes::Gains gains = SimEdsCodes::WhiteBalanceGains(FSettings.FWhiteBalance);
    view.FGainRed = gains.FRed;
    view.FGainGreen = gains.FGreen;
    view.FGainBlue = gains.FBlue;
    view.FCounter = FShotCounter;
    const std::time_t now = std::time(nullptr);
    const SimRigShotInfo shot = SimEdsExposure::ShotInfo(FSettings, FBody, ExifNow(now), ABulbSeconds);

    // RAW+JPEG pairs share a group id; a single file has none.
    const EdsUInt32 group = outputs.size() > 1 ? EdsUInt32(FShotCounter) : 0;
    // The name is drawn once, outside the loop, so both files of a pair share a number, such as
    // IMG_0007.CR2 and IMG_0007.JPG.
    const std::string base = NextName("IMG_", "");
    const bool toHost = FSettings.FSaveTo != kEdsSaveTo_Camera;
    for (const SimEdsOutput &out : outputs) {
        std::vector<std::uint8_t> bytes =
            out.FRaw ? SimRigCapture::Raw(SimRigCapture::RawKind::CR2, view, shot, out.FWidth, out.FHeight)
                     : SimRigCapture::Jpeg(view, shot, out.FWidth, out.FHeight, out.FJpegQuality);
        PutOnCard(base + (out.FRaw ? ".CR2" : ".JPG"), std::move(bytes), group,
                  out.FRaw ? kEdsObjectFormat_Tiff : kEdsObjectFormat_Jpeg, toHost);
    }
}

void SimEdsCamera::RecordMovie(double ASeconds)
{
    // Rounded to the nearest frame and kept within 1 to 100: 3.26 s gives 33 frames, 0.04 s still
    // gives one, and 25 s gives 100.
    const int frames = std::clamp(int(std::lround(ASeconds * MovieFramesPerSecond)), 1, MovieMaxFrames);
    std::vector<std::vector<std::uint8_t>> jpegs;
    SimRigView view;
    // Exposure and blur are read when recording stops and hold for the whole movie; only the
    // counter differs between frames.
    view.FExposureStops = SimEdsExposure::Stops(FSettings);
    view.FBlur = FLens.Blur();
    for (int i = 0; i < frames; ++i) {
        view.FCounter = i + 1;
        jpegs.push_back(
            SimRigJpeg::Encode(SimRigScene::Instance().Render(view, MovieWidth, MovieHeight), 80));
    }
    // Movies always go to the card; the application fetches them from there.
    PutOnCard(NextName("MVI_", ".MOV"),
              SimRigMovie::Build(jpegs, MovieWidth, MovieHeight, MovieFramesPerSecond), 0,
              kEdsObjectFormat_QuickTime, false);
}

std::string SimEdsCamera::NextName(const char *APrefix, const char *AExtension)
{
    // Stills and movies draw on the same number, so a movie after IMG_0007 is MVI_0008. After 9999
    // comes 0001.
    FFileNumber = FFileNumber % 9999 + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d%s", APrefix, FFileNumber, AExtension);
    return name;
}

// Hands the reference from Create over to the event queue. The item must be complete before the
// event is pushed, because the handler may read its details or download it.
void SimEdsCamera::PutOnCard(const std::string &AName, std::vector<std::uint8_t> ABytes, EdsUInt32 AGroup,
                             EdsUInt32 AFormat, bool AForTransfer)
{
    const EdsBaseRef ref = FObjects.Create<SimEdsDirectoryItem>();
    SimEdsDirectoryItem *item = FObjects.Find<SimEdsDirectoryItem>(ref);
    item->FInfo.size = ABytes.size();
    item->FInfo.isFolder = 0;
    item->FInfo.groupID = AGroup;
    item->FInfo.option = 0;
    std::strncpy(item->FInfo.szFileName, AName.c_str(), kEdsMaxFileNameLength - 1);
    item->FInfo.format = AFormat;
    item->FInfo.dateTime = EdsUInt32(std::time(nullptr));
    // The bytes are moved into a shared, constant buffer, so holders of the pointer can read the
    // file without copying it.
    item->FBytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(ABytes));
    FEvents.PushObject(AForTransfer ? kEdsObjectEvent_DirItemRequestTransfer : kEdsObjectEvent_DirItemCreated,
                       ref);
}

EdsError SimEdsCamera::DownloadEvfImage(SimEdsMemoryStream &AStream, Clock::time_point ANow)
{
    if (FSettings.FEvfOutputDevice != kEdsEvfOutputDevice_PC)
        return EDS_ERR_OBJECT_NOTREADY;
    // At 30 frames a second a request within about 33 ms of the last delivered frame is answered
    // "not ready". Refused requests leave FLastFrame alone, so frequent polling does not push the
    // next frame further away. A rate of 0 skips the check.
    if (FFrameRate > 0.0 && FLastFrame &&
        ANow - *FLastFrame <
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FFrameRate)))
        return EDS_ERR_OBJECT_NOTREADY;
    FLastFrame = ANow;
    // Contrast autofocus moves on one step for each delivered frame, so it advances only while the
    // application fetches images. The step comes before rendering, so the frame shows its result.
    if (FLens.StepContrastAf())
        FEvents.PushProperty(kEdsPropertyEvent_PropertyChanged, kEdsPropID_FocusInfo);
    AStream.Replace(SimEdsLiveView::Frame(FSettings, FLens, ++FFrameCounter));
    return EDS_ERR_OK;
}
