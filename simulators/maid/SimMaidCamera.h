#pragma once

#include "simulators/maid/SimMaidBody.h"
#include "simulators/maid/SimMaidConfig.h"
#include "simulators/maid/SimMaidEvents.h"
#include "simulators/maid/SimMaidLens.h"
#include "simulators/maid/SimMaidLiveView.h"
#include "simulators/maid/SimMaidProperties.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A file the camera holds for the client: a child of the source until the client has
// taken it whole (a movie: until it has read its last chunk).
struct SimMaidItem
{
    std::uint32_t FID = 0;
    std::uint32_t FFileDataType = 0; // brxMaidFile_...; 0 for a movie
    std::uint32_t FDataObject = 0;   // the id of its data object
    bool FMovie = false;
    std::vector<std::uint8_t> FBytes;
};

// The simulated body: its settings and lens, its shutter (single shots, bulb held by the
// release cable's line or ended by the client), live view and movie recording, and the
// files each exposure or recording leaves for the client. Every change of a setting and
// every new file is announced through the event queue; the picture follows the settings.
class SimMaidCamera
{
public:
    using Clock = std::chrono::steady_clock;

    // How long a recording may last, for the time-remaining the live-view frames report.
    static constexpr int RecordingLimitSeconds = 20 * 60;
    // How long live view runs before the camera ends it, for the count-down the frames report.
    static constexpr int LiveViewLimitSeconds = 30 * 60;
    // What a recording start answers on the D850 and the mirrorless bodies.
    static constexpr std::int32_t RecordingStartedD850 = 173;
    static constexpr std::int32_t RecordingStartedZ = 174;

    SimMaidCamera(const SimMaidBody &ABody, const SimMaidConfig &AConfig, SimMaidEvents &AEvents);
    ~SimMaidCamera();

    const SimMaidBody &Body() const { return FBody; }
    const SimMaidProperties &Properties() const { return FProperties; }

    std::int32_t Get(std::uint32_t ACap, std::uint32_t ADataType, void *AData, Clock::time_point ANow);
    std::int32_t GetArray(std::uint32_t ACap, std::uint32_t ADataType, void *AData, Clock::time_point ANow);
    // The client sets a setting; a change is announced and takes effect.
    std::int32_t Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData, Clock::time_point ANow);
    // The person at the camera turns a dial; a change is announced and takes effect.
    std::int32_t Turn(std::uint32_t ACap, std::uint32_t AValue, Clock::time_point ANow);
    // The source's actions: capture, capture with autofocus, autofocus, end a capture,
    // measure a preset white balance.
    std::int32_t Start(std::uint32_t ACap, Clock::time_point ANow);
    // The release cable's shutter line: closing it opens the shutter, a bulb exposure
    // lasts until it opens again.
    void ShutterLine(bool AClosed, Clock::time_point ANow);
    // The camera's own shutter button, pressed and let go.
    void PressShutter(Clock::time_point ANow);

    // The ids of the files the client has not yet taken, the newest movie first.
    std::vector<std::uint32_t> Children() const;
    std::shared_ptr<const SimMaidItem> Item(std::uint32_t AID) const;
    // The client has the file whole: it leaves the children.
    void TakeWhole(std::uint32_t AID);
    const std::vector<std::uint8_t> &LastMovie() const { return FLastMovie; }

private:
    void Announce(std::uint32_t ACap);
    // What follows a changed setting.
    void Changed(std::uint32_t ACap, Clock::time_point ANow);
    // Moves the meter needle to the settings; AAnnounce tells the client when it moved.
    void UpdateMeter(bool AAnnounce);
    bool LiveViewOn() const;
    bool Locked() const;
    // A refusal the configuration injects: true while refusals of that kind are left.
    static bool Refuse(int &ALeft);
    SimMaidLiveViewState LiveViewState(Clock::time_point ANow) const;
    void OpenShutter(Clock::time_point ANow);
    void CloseShutter(Clock::time_point ANow);
    void Expose(std::optional<double> ABulbSeconds);
    void StopRecording(Clock::time_point ANow);
    void PutOnCard(std::shared_ptr<SimMaidItem> AItem, bool AFirst);

    const SimMaidBody &FBody;
    SimMaidConfig FConfig;
    SimMaidEvents &FEvents;
    SimMaidProperties FProperties;
    SimMaidLens FLens;
    std::unique_ptr<SimMaidLiveView> FLiveView;
    std::vector<std::shared_ptr<const SimMaidItem>> FCard;
    std::uint32_t FNextItem = 0x1001;
    int FShotCounter = 0;
    bool FLineClosed = false;
    std::optional<Clock::time_point> FBulbOpened;
    std::optional<Clock::time_point> FRecordingSince;
    std::optional<Clock::time_point> FLiveViewSince;
    std::vector<std::uint8_t> FLastMovie;
    int FLiveViewRefusals;
    int FMovieRefusals;
};
