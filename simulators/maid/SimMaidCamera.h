#pragma once

#include "simulators/maid/SimMaidBody.h"
#include "simulators/maid/SimMaidEvents.h"
#include "simulators/maid/SimMaidProperties.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A file the camera holds for the client: a child of the source until the client has
// taken it whole.
struct SimMaidItem
{
    std::uint32_t FID = 0;
    std::uint32_t FFileDataType = 0; // brxMaidFile_...
    std::uint32_t FDataObject = 0;   // the id of its data object
    std::vector<std::uint8_t> FBytes;
};

// The simulated body: its settings, its shutter (single shots, bulb held by the release
// cable's line or ended by the client) and the files each exposure leaves for the client.
// Every change of a setting and every new file is announced through the event queue.
class SimMaidCamera
{
public:
    using Clock = std::chrono::steady_clock;

    SimMaidCamera(const SimMaidBody &ABody, SimMaidEvents &AEvents);

    const SimMaidBody &Body() const { return FBody; }
    const SimMaidProperties &Properties() const { return FProperties; }

    // The client sets a setting; a change is announced.
    std::int32_t Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData);
    // The person at the camera turns a dial; a change is announced.
    std::int32_t Turn(std::uint32_t ACap, std::uint32_t AValue);
    // The source's actions: capture, capture with autofocus, autofocus, end a capture.
    std::int32_t Start(std::uint32_t ACap, Clock::time_point ANow);
    // The release cable's shutter line: closing it opens the shutter, a bulb exposure
    // lasts until it opens again.
    void ShutterLine(bool AClosed, Clock::time_point ANow);
    // The camera's own shutter button, pressed and let go.
    void PressShutter(Clock::time_point ANow);

    // The ids of the files the client has not yet taken, oldest first.
    std::vector<std::uint32_t> Children() const;
    std::shared_ptr<const SimMaidItem> Item(std::uint32_t AID) const;
    // The client has the file whole: it leaves the children.
    void TakeWhole(std::uint32_t AID);

private:
    void Announce(std::uint32_t ACap);
    void OpenShutter(Clock::time_point ANow);
    void CloseShutter(Clock::time_point ANow);
    void Expose(std::optional<double> ABulbSeconds);
    void PutOnCard(std::uint32_t AFileDataType, std::vector<std::uint8_t> ABytes);

    const SimMaidBody &FBody;
    SimMaidEvents &FEvents;
    SimMaidProperties FProperties;
    std::vector<std::shared_ptr<const SimMaidItem>> FCard;
    std::uint32_t FNextItem = 0x1001;
    int FShotCounter = 0;
    bool FLineClosed = false;
    std::optional<Clock::time_point> FBulbOpened;
};
