/*
 * Plays the camera behind the module: it turns settings and shutter actions into files and queued
 * events. A successful Set or a Turn stores the value in the properties, and when it differs from
 * the old one the change is announced and Changed applies its consequences, ending with the meter.
 * Every exposure runs through Expose and every recording ends in StopRecording; both put an item
 * on the card first and then push an event with its id, which the client uses with Item and later
 * TakeWhole. Times come in as arguments, so bulb, recording and live-view durations depend on the
 * caller's clock values.
 */
#include "simulators/maid/SimMaidCamera.h"

#include "simulators/maid/SimMaidExposure.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigMovie.h"
#include "simulators/rig/SimRigScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

namespace {

// What one exposure writes: a file type, a JPEG grade and a size.
struct Output
{
    // Selects the encoder in Expose and is copied into the item the client sees.
    std::uint32_t FFileDataType;
    // Read for JPEG files only; the TIFF and raw outputs carry 0.
    int FJpegQuality;
    bool FFullSensor; // raw files always hold the whole sensor
};

// Pairs the grade word in the image quality setting's text with the quality number given to the
// JPEG encoder.
struct Grade
{
    const char *FName;
    int FQuality;
};
constexpr Grade JpegGrades[] = {{"Basic", 60}, {"Normal", 75}, {"Fine", 90}};

// Linear scale of the image sizes Large, Medium and Small.
constexpr double SizeScales[] = {1.0, 0.75, 0.5};

// The files of one exposure in the order the body delivers them: the JPEG of a RAW+JPEG
// pair first, then the raw file.
std::vector<Output> OutputsOf(const std::string &AQuality)
{
    // The setting's text alone decides the outputs. "JPEG Normal" gives one JPEG of quality 75; a
    // text that starts with "RAW" and also contains "JPEG Fine" gives a JPEG of quality 90 and
    // then a raw file. A text that matches nothing gives an empty list, and the exposure then
    // leaves no file.
    std::vector<Output> outputs;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // TIFF returns at once because it is never paired with another file.
    if (AQuality.rfind("TIFF", 0) == 0)
        return {{brxMaidFile_Tiff, 0, false}};
    for (const Grade &grade : JpegGrades)
        if (AQuality.find(std::string("JPEG ") + grade.FName) != std::string::npos)
            outputs.push_back({brxMaidFile_Jpeg, grade.FQuality, false});
    if (AQuality.rfind("RAW", 0) == 0)
        outputs.push_back({brxMaidFile_Nef, 0, true});
    return outputs;
}

// Uses the wall clock, unlike the durations in this class, which come from the steady clock and so
// are not disturbed when the system time is set.
std::string ExifNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The EXIF form "YYYY:MM:DD HH:MM:SS" has 19 characters, and the terminating NUL makes 20.
    char text[20];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local);
    return text;
}

double Seconds(SimMaidCamera::Clock::duration ADuration)
{
    return std::chrono::duration<double>(ADuration).count();
}

// A recorded movie: small Motion-JPEG frames at five a second.
constexpr int MovieWidth = 320;
constexpr int MovieHeight = 212;
constexpr int MovieFramesPerSecond = 5;
// At five frames a second this caps the stored movie at five seconds, however long the recording
// ran.
constexpr int MovieMaxFrames = 25;

// Pads a QuickTime file with a free box up to ASize bytes; a larger file stays as it is.
void PadTo(std::vector<std::uint8_t> &AMovie, std::size_t ASize)
{
    // A QuickTime box starts with its size in four big-endian bytes and a four-character type.
    constexpr std::size_t BoxHeader = 8;
    // A gap of fewer than eight bytes cannot hold even an empty box, so the file is left alone
    // then too.
    if (ASize < AMovie.size() + BoxHeader)
        return;
    // The box size counts its own header, so it is the whole gap and must be taken before the
    // header is appended. Padding 1000 bytes to 1500 gives a box of 500, written as 00 00 01 F4;
    // the header brings the file to 1008 bytes and the resize adds 492 zeros.
    const std::uint32_t box = std::uint32_t(ASize - AMovie.size());
    const std::uint8_t header[BoxHeader] = {std::uint8_t(box >> 24),
                                            std::uint8_t(box >> 16),
                                            std::uint8_t(box >> 8),
                                            std::uint8_t(box),
                                            'f',
                                            'r',
                                            'e',
                                            'e'};
    AMovie.insert(AMovie.end(), std::begin(header), std::end(header));
    AMovie.resize(ASize, 0);
}

// The states of brxMaidCap_LiveViewState that show live view.
constexpr std::uint32_t LiveViewOnStates[] = {1, 3};
// A Z body switched off returns to its idle state, from which it can be woken again.
constexpr std::uint32_t LiveViewOff = 0;
constexpr std::uint32_t ZLiveViewIdle = 4;

} // namespace

// The body and the event queue are held by reference and must outlive the camera. The
// configuration is copied, and its two refusal counts get counters of their own because reading
// uses them up.
SimMaidCamera::SimMaidCamera(const SimMaidBody &ABody, const SimMaidConfig &AConfig, SimMaidEvents &AEvents)
    : FBody(ABody), FConfig(AConfig), FEvents(AEvents), FProperties(ABody),
      FLiveViewRefusals(AConfig.FLiveViewRefusals), FMovieRefusals(AConfig.FMovieRefusals)
{
    // A body without a live-view entry keeps a null FLiveView; LiveViewOn is then false whatever
    // the state setting says.
    if (const brxMaidLiveViewBody *liveView = brxMaidLiveViewOf(ABody.FDisplayName))
        FLiveView = std::make_unique<SimMaidLiveView>(ABody, *liveView, AConfig.FPrerendered);
    // Brings the needle in line with the initial settings without queuing an event, since nothing
    // has changed for a client yet.
    UpdateMeter(false);
}

SimMaidCamera::~SimMaidCamera() = default;

// The event carries the capability's id and not its new value, so the client has to read the value
// itself.
void SimMaidCamera::Announce(std::uint32_t ACap)
{
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_CapChangeValueOnly, std::intptr_t(ACap));
}

// Uses up one refusal per call. A count of 2 answers true twice and then false; a negative count
// is never lowered and refuses for good.
bool SimMaidCamera::Refuse(int &ALeft)
{
    if (ALeft == 0)
        return false;
    if (ALeft > 0)
        --ALeft;
    return true;
}

// Guards each use of FLiveView in Get and GetArray: true means that the pointer is set and the
// state is 1 or 3. A body without the state capability counts as 0, which is off.
bool SimMaidCamera::LiveViewOn() const
{
    const std::uint32_t state = FProperties.Value(brxMaidCap_LiveViewState).value_or(0);
    return FLiveView && std::find(std::begin(LiveViewOnStates), std::end(LiveViewOnStates), state) !=
                            std::end(LiveViewOnStates);
}

bool SimMaidCamera::Locked() const
{
    return FProperties.Value(brxMaidCap_ControlLock).value_or(0) != 0;
}

void SimMaidCamera::UpdateMeter(bool AAnnounce)
{
    // The meter needle: how far the settings are from the scene's exposure, in thirds,
    // within the three stops the scale shows.
    SimRigView view;
    SimMaidExposure::Apply(FProperties, view, std::nullopt);
    // Rounds to whole thirds and then limits the result: 0.5 stops is 1.5 thirds, rounds to 2 and
    // shows as 0.67, while 4.2 stops ends at 3.0. An unchanged needle returns below before
    // anything is stored or announced, so most setting changes cause no second event.
    const double needle = std::clamp(std::round(view.FExposureStops * 3.0) / 3.0, -3.0, 3.0);
    double shown = 0.0;
    if (FProperties.Get(brxMaidCap_ExposureStatus, brxMaidData_Float, &shown) == brxMaidResult_Success &&
        shown == needle)
        return;
    FProperties.StoreFloat(brxMaidCap_ExposureStatus, needle);
    // The needle moves on the camera's display as the settings change: the client hears of it.
    if (AAnnounce)
        Announce(brxMaidCap_ExposureStatus);
}

// Two capabilities are answered with side effects: an unsigned read of either prohibit capability
// consumes one configured refusal, so how often a client polls matters. The live-view image is
// only described here; its bytes come from GetArray.
std::int32_t SimMaidCamera::Get(std::uint32_t ACap, std::uint32_t ADataType, void *AData, Clock::time_point)
{
    switch (ACap) {
    case brxMaidCap_LiveViewProhibit:
        // A refused start reads as prohibited; otherwise the stored value (0) stands.
        if (ADataType == brxMaidData_Unsigned && AData && Refuse(FLiveViewRefusals)) {
            *static_cast<std::uint32_t *>(AData) = 1;
            return brxMaidResult_Success;
        }
        break;
    case brxMaidCap_MovieProhibit:
        if (ADataType == brxMaidData_Unsigned && AData && Refuse(FMovieRefusals)) {
            *static_cast<std::uint32_t *>(AData) = 1;
            return brxMaidResult_Success;
        }
        break;
    case brxMaidCap_LiveViewImage: {
        if (ADataType != brxMaidData_Array || !AData)
            return brxMaidResult_UnexpectedDataType;
        if (!LiveViewOn())
            return brxMaidResult_UnexpectedError;
        auto &size = *static_cast<NkMAIDArray *>(AData);
        // Clears the whole structure, the data pointer included, so the client must attach its
        // buffer after this call and before GetArray.
        size = NkMAIDArray{};
        size.ulType = 1;
        // The buffer size depends on the chosen image size, so a client that changes the size has
        // to ask again.
        size.ulElements = FLiveView->BufferSize(FProperties.Value(brxMaidCap_LiveViewImageSize).value_or(0));
        size.ulDimSize1 = size.ulElements;
        size.wPhysicalBytes = 1;
        size.wLogicalBits = 8;
        return brxMaidResult_Success;
    }
    default:
        break;
    }
    return FProperties.Get(ACap, ADataType, AData);
}

std::int32_t SimMaidCamera::GetArray(std::uint32_t ACap, std::uint32_t ADataType, void *AData,
                                     Clock::time_point ANow)
{
    if (ACap != brxMaidCap_LiveViewImage)
        return FProperties.GetArray(ACap, ADataType, AData);
    if (ADataType != brxMaidData_Array || !AData)
        return brxMaidResult_UnexpectedDataType;
    if (!LiveViewOn())
        return brxMaidResult_UnexpectedError;
    auto &array = *static_cast<NkMAIDArray *>(AData);
    if (!array.pData)
        return brxMaidResult_UnexpectedError;
    // The frame is built before the room is checked because its length is known only afterwards.
    // The lens is told of the frame even if the client then gets a buffer-size error.
    const std::vector<std::uint8_t> frame = FLiveView->Frame(LiveViewState(ANow));
    FLens.FrameShown();
    // Multiplies in 64 bits so that a large element count cannot wrap around, and takes an element
    // size of 0 as one byte.
    const std::uint64_t room =
        std::uint64_t(array.ulElements) * std::max<std::uint16_t>(1, array.wPhysicalBytes);
    // A frame the client has no room for is not written at all.
    if (frame.size() > room)
        return brxMaidResult_BufferSize;
    std::memcpy(array.pData, frame.data(), frame.size());
    // Reports the bytes actually written. A client that reuses the array must restore the element
    // count first, because the next call computes its room from it.
    array.ulElements = std::uint32_t(frame.size());
    array.wPhysicalBytes = 1;
    return brxMaidResult_Success;
}

SimMaidLiveViewState SimMaidCamera::LiveViewState(Clock::time_point ANow) const
{
    SimMaidLiveViewState state;
    state.FZoomStep =
        FProperties
            .Value(FBody.Has(SimMaidBody::ZSeries) ? brxMaidCap_LiveViewZoomZ : brxMaidCap_LiveViewZoom)
            .value_or(0);
    state.FAFPoint = FProperties.Point(brxMaidCap_ContrastAFArea).value_or(brxMaidPoint{});
    state.FImageSize = FProperties.Value(brxMaidCap_LiveViewImageSize).value_or(0);
    // White balance always shows; the exposure only with the preview on.
    SimMaidExposure::Apply(FProperties, state.FView, std::nullopt);
    const std::uint32_t preview =
        FProperties
            .Value(FBody.Has(SimMaidBody::PreviewOfItsOwn) ? brxMaidCap_ExposurePreviewZ
                                                           : brxMaidCap_ExposurePreview)
            .value_or(0);
    // Zero stops stands for the correct exposure, so without the preview a badly exposed setting
    // still gives a normal picture.
    if (preview == 0)
        state.FView.FExposureStops = 0.0;
    state.FView.FBlur = FLens.Blur();
    state.FFocusDrive = FLens.DriveState();
    state.FFocusResult = FLens.Result();
    state.FRecording = FRecordingSince.has_value();
    state.FRecordingRemaining =
        RecordingLimitSeconds - (FRecordingSince ? int(Seconds(ANow - *FRecordingSince)) : 0);
    // Counts whole elapsed seconds and stops at 0: after 90.7 s of live view 1710 remain. With
    // live view off the full 1800 is reported.
    state.FLiveViewRemaining = std::max(
        0, LiveViewLimitSeconds - (FLiveViewSince ? int(Seconds(ANow - *FLiveViewSince)) : 0));
    return state;
}

std::int32_t SimMaidCamera::Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData,
                                Clock::time_point ANow)
{
    // The Df takes shutter speeds only with its controls locked.
    if (ACap == brxMaidCap_ShutterSpeed && FBody.Has(SimMaidBody::LockedShutter) && !Locked())
        return brxMaidResult_UnexpectedError;
    // Setting the value already held succeeds with this still false, so it causes neither an event
    // nor a restart of a recording.
    bool changed = false;
    const std::int32_t rc = FProperties.Set(ACap, ADataType, AData, changed);
    if (rc != brxMaidResult_Success)
        return rc;
    if (changed) {
        // The setting's own event goes out before Changed runs, so it precedes the meter or movie
        // events that follow from it.
        Announce(ACap);
        Changed(ACap, ANow);
    }
    // The D850 and the mirrorless bodies answer a recording start with a status of their
    // own that means it started.
    if (ACap == brxMaidCap_MovieRecord && changed && FRecordingSince) {
        // Checked after Changed has set FRecordingSince. Stopping a recording clears it there, so
        // a stop returns the ordinary success.
        if (FBody.Has(SimMaidBody::ZSeries))
            return RecordingStartedZ;
        if (std::string(FBody.FDisplayName) == "Nikon D850")
            return RecordingStartedD850;
    }
    // The contrast autofocus and the focus drive act on every set, changed or not.
    if (ACap == brxMaidCap_ContrastAFStart)
        FLens.Focus();
    else if (ACap == brxMaidCap_FocusDrive)
        FLens.Drive(FProperties.Value(brxMaidCap_FocusDrive).value_or(0),
                    int(FProperties.RangeValue(brxMaidCap_FocusStep).value_or(10.0)));
    return rc;
}

// Unlike Set, a dial is not held back by the Df's control lock, returns no recording status and
// does not start the lens. It announces on the changed flag alone.
std::int32_t SimMaidCamera::Turn(std::uint32_t ACap, std::uint32_t AValue, Clock::time_point ANow)
{
    bool changed = false;
    const std::int32_t rc = FProperties.Turn(ACap, AValue, changed);
    if (changed) {
        Announce(ACap);
        Changed(ACap, ANow);
    }
    return rc;
}

// Runs after the new value is stored, so each case reads the properties and not an argument.
void SimMaidCamera::Changed(std::uint32_t ACap, Clock::time_point ANow)
{
    switch (ACap) {
    case brxMaidCap_ContrastAFArea:
    case brxMaidCap_LiveViewZoom:
    case brxMaidCap_LiveViewZoomZ:
        FLens.LoseFocus();
        break;
    case brxMaidCap_LiveViewState:
        // Turning a Z body off stores 4 in place of 0. The event for the change is already queued,
        // so a client that reads the state on hearing of it finds 4. Both values count as off, and
        // switching between states 1 and 3 keeps the original start time.
        if (FBody.Has(SimMaidBody::ZSeries) && FProperties.Value(ACap).value_or(0) == LiveViewOff)
            FProperties.Store(ACap, ZLiveViewIdle);
        // Live view's time runs from when it went on.
        if (!LiveViewOn())
            FLiveViewSince.reset();
        else if (!FLiveViewSince)
            FLiveViewSince = ANow;
        break;
    case brxMaidCap_MovieRecord:
        // A nonzero value starts the clock; the movie itself is made only when the value returns
        // to 0.
        if (FProperties.Value(brxMaidCap_MovieRecord).value_or(0) != 0)
            FRecordingSince = ANow;
        else
            StopRecording(ANow);
        break;
    default:
        break;
    }
    // Runs for every changed setting, so no list of the settings that affect exposure has to be
    // kept here.
    UpdateMeter(true);
}

std::int32_t SimMaidCamera::Start(std::uint32_t ACap, Clock::time_point ANow)
{
    switch (ACap) {
    case brxMaidCap_Capture:
        OpenShutter(ANow);
        return brxMaidResult_Success;
    case brxMaidCap_CaptureAF:
        // Focus comes before the shutter because Expose takes its blur from the lens at that
        // moment.
        FLens.Focus();
        OpenShutter(ANow);
        return brxMaidResult_Success;
    case brxMaidCap_AutoFocus:
        FLens.Focus();
        return brxMaidResult_Success;
    case brxMaidCap_TerminateCapture:
        // Matters only while a bulb exposure is open; otherwise CloseShutter returns without a
        // file.
        CloseShutter(ANow);
        return brxMaidResult_Success;
    case brxMaidCap_WBPreCapture:
        // The mirrorless bodies measure only with their controls locked, the Z6II aside.
        if (FBody.Has(SimMaidBody::ZSeries) && std::string(FBody.FDisplayName) != "Nikon Z6II" && !Locked())
            return brxMaidResult_UnexpectedError;
        return brxMaidResult_Success;
    default:
        return brxMaidResult_NotSupported;
    }
}

void SimMaidCamera::ShutterLine(bool AClosed, Clock::time_point ANow)
{
    // Only a change of the line acts, so reporting a held line repeatedly does not take further
    // shots.
    if (AClosed == FLineClosed)
        return;
    FLineClosed = AClosed;
    if (AClosed)
        OpenShutter(ANow);
    else
        CloseShutter(ANow);
}

// Both steps get the same time, so a bulb exposure begun here lasts 0 s. If the cable already
// holds a bulb open, the press ends it with the time elapsed since it opened, and letting go of
// the cable then adds no file.
void SimMaidCamera::PressShutter(Clock::time_point ANow)
{
    OpenShutter(ANow);
    CloseShutter(ANow);
}

void SimMaidCamera::OpenShutter(Clock::time_point ANow)
{
    // Timed exposures are complete when this returns, so closing the shutter does nothing more for
    // them. Only bulb waits for CloseShutter.
    if (FProperties.Text(brxMaidCap_ShutterSpeed) != "Bulb") {
        // A burst: one capture takes as many frames as the continuous count asks.
        const std::uint32_t frames =
            std::max<std::uint32_t>(1, FProperties.Value(brxMaidCap_ContinuousNumber).value_or(1));
        for (std::uint32_t frame = 0; frame < frames; ++frame)
            Expose(std::nullopt);
        return;
    }
    // A second opening keeps the first start time, so the exposure length counts from when the
    // shutter really opened.
    if (!FBulbOpened)
        FBulbOpened = ANow;
}

void SimMaidCamera::CloseShutter(Clock::time_point ANow)
{
    if (!FBulbOpened)
        return;
    const double seconds = Seconds(ANow - *FBulbOpened);
    // Cleared before exposing so that each opening yields one exposure. The other settings are
    // read now, at the end of the bulb time.
    FBulbOpened.reset();
    Expose(seconds);
}

void SimMaidCamera::Expose(std::optional<double> ABulbSeconds)
{
    const std::vector<Output> outputs = OutputsOf(FProperties.Text(brxMaidCap_ImageQuality));
    const std::uint32_t size = FProperties.Value(brxMaidCap_ImageSize).value_or(0);
    // An index past the table falls back to Small: size 5 is limited to 2 and gives 0.5.
    const double scale = SizeScales[std::min<std::size_t>(size, std::size(SizeScales) - 1)];
    // Runs from 1 to 9999 and back to 1, since 9999 % 9999 + 1 is 1. It moves once per exposure,
    // so both files of a pair share the number.
    FShotCounter = FShotCounter % 9999 + 1;
    SimRigView view;
    SimMaidExposure::Apply(FProperties, view, ABulbSeconds);
    view.FBlur = FLens.Blur();
    view.FCounter = FShotCounter;
    const SimRigShotInfo shot = SimMaidExposure::ShotInfo(FProperties, FBody, ExifNow(), ABulbSeconds);
    for (const Output &out : outputs) {
        const double s = out.FFullSensor ? 1.0 : scale;
        // Clearing the lowest bit keeps both dimensions even. Medium on the D850 gives 8256 * 0.75
        // = 6192 by 5504 * 0.75 = 4128; an odd result such as 2251 would become 2250.
        const int width = int(std::lround(FBody.FSensorWidth * s)) & ~1;
        const int height = int(std::lround(FBody.FSensorHeight * s)) & ~1;
        auto item = std::make_shared<SimMaidItem>();
        // Pictures and movies draw from the same counter and ids are not handed out again after a
        // file is taken. A first RAW+JPEG shot gives 0x1001 to the JPEG and 0x1002 to the raw
        // file.
        item->FID = FNextItem++;
        item->FFileDataType = out.FFileDataType;
        item->FDataObject = brxMaidId_ImageData;
        switch (out.FFileDataType) {
        case brxMaidFile_Nef:
            item->FBytes = SimRigCapture::Raw(SimRigCapture::RawKind::NEF, view, shot, width, height);
            break;
        case brxMaidFile_Tiff:
            item->FBytes = SimRigCapture::Tiff(view, shot, width, height);
            break;
        default:
            item->FBytes = SimRigCapture::Jpeg(view, shot, width, height, out.FJpegQuality);
            break;
        }
        // Saved first because the item is moved away on the next line. The file is on the card
        // before its event is queued, so a client acting on the event finds it.
        const std::uint32_t id = item->FID;
        PutOnCard(std::move(item), false);
        FEvents.Push(brxMaidObject_Source, brxMaidEvent_AddChild, std::intptr_t(id));
    }
}

void SimMaidCamera::StopRecording(Clock::time_point ANow)
{
    if (!FRecordingSince)
        return;
    const double seconds = Seconds(ANow - *FRecordingSince);
    FRecordingSince.reset();
    // Even the shortest recording has one frame: 0.05 s rounds to 0 and is raised to 1. Two
    // seconds give 10 frames, and twelve seconds give 60, cut to 25.
    const int frames = std::clamp(int(std::lround(seconds * MovieFramesPerSecond)), 1, MovieMaxFrames);
    std::vector<std::vector<std::uint8_t>> jpegs;
    SimRigView view;
    SimMaidExposure::Apply(FProperties, view, std::nullopt);
    view.FBlur = FLens.Blur();
    for (int i = 0; i < frames; ++i) {
        // All frames are rendered now from the settings at the stop; the counter is what changes
        // between them. The shot counter is not touched.
        view.FCounter = i + 1;
        jpegs.push_back(
            SimRigJpeg::Encode(SimRigScene::Instance().Render(view, MovieWidth, MovieHeight), 60));
    }
    auto item = std::make_shared<SimMaidItem>();
    item->FID = FNextItem++;
    item->FDataObject = brxMaidId_MovieData;
    item->FMovie = true;
    item->FBytes = SimRigMovie::Build(jpegs, MovieWidth, MovieHeight, MovieFramesPerSecond);
    if (FConfig.FMovieSize > 0)
        PadTo(item->FBytes, FConfig.FMovieSize);
    // Copied after the padding, so LastMovie returns the same bytes the client gets and keeps them
    // after TakeWhole.
    FLastMovie = item->FBytes;
    // The movie stays on the card; it is announced as such, not as a new capture.
    PutOnCard(item, true);
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_MovieAddedToCard, std::intptr_t(item->FID));
}

void SimMaidCamera::PutOnCard(std::shared_ptr<SimMaidItem> AItem, bool AFirst)
{
    // Movies go to the front and pictures to the end, which gives the order Children reports.
    FCard.insert(AFirst ? FCard.begin() : FCard.end(), std::move(AItem));
}

std::vector<std::uint32_t> SimMaidCamera::Children() const
{
    std::vector<std::uint32_t> ids;
    for (const auto &item : FCard)
        ids.push_back(item->FID);
    return ids;
}

// The shared pointer keeps the bytes alive for a holder even after TakeWhole has removed the item
// from the card. An unknown id gives null.
std::shared_ptr<const SimMaidItem> SimMaidCamera::Item(std::uint32_t AID) const
{
    for (const auto &item : FCard)
        if (item->FID == AID)
            return item;
    return nullptr;
}

void SimMaidCamera::TakeWhole(std::uint32_t AID)
{
    const auto it =
        std::find_if(FCard.begin(), FCard.end(), [AID](const auto &AItem) { return AItem->FID == AID; });
    // An unknown id, or one taken already, queues no second removal event.
    if (it == FCard.end())
        return;
    FCard.erase(it);
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_RemoveChild, std::intptr_t(AID));
}
