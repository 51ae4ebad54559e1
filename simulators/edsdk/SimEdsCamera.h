#pragma once

#include "simulators/edsdk/SimEdsBody.h"
#include "simulators/edsdk/SimEdsEventQueue.h"
#include "simulators/edsdk/SimEdsLens.h"
#include "simulators/edsdk/SimEdsMemoryStream.h"
#include "simulators/edsdk/SimEdsObjectTable.h"
#include "simulators/edsdk/SimEdsProperties.h"
#include "simulators/edsdk/SimEdsSettings.h"

#include <chrono>
#include <optional>
#include <string>

// The simulated body: its settings and lens, the shutter (single shots, bulb held by the
// button, by bulb commands or by the rig's shutter line), movie recording and live view.
// In continuous drive the camera keeps shooting at the body's rate while the button stays
// fully pressed; the frames after the first are delivered when it is released.
// Each exposure renders the scene and puts its files on the card or up for transfer,
// as the save target says, announcing each with an object event.
class SimEdsCamera
{
public:
    using Clock = std::chrono::steady_clock;

    // AModeDial is the exposure mode the dial was left at (kEdsAEMode_...).
    SimEdsCamera(const SimEdsBody &ABody, double AFrameRate, bool AContinuousDrive, EdsUInt32 AModeDial,
                 SimEdsObjectTable &AObjects, SimEdsEventQueue &AEvents);

    SimEdsProperties &Properties() { return FProperties; }
    EdsError SetProperty(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, const void *AData,
                         Clock::time_point ANow);
    EdsError SendCommand(EdsCameraCommand ACommand, EdsInt32 AParam, Clock::time_point ANow);
    EdsError SendStatusCommand(EdsCameraStatusCommand ACommand);
    EdsError SetCapacity(const EdsCapacity &ACapacity);
    EdsError DownloadEvfImage(SimEdsMemoryStream &AStream, Clock::time_point ANow);
    // The rig's shutter line: closing it presses the button fully without autofocus.
    void ShutterLine(bool AClosed, Clock::time_point ANow);

    const SimEdsSettings &Settings() const { return FSettings; }

private:
    EdsError PressShutter(EdsInt32 AParam, Clock::time_point ANow);
    void OpenShutter(Clock::time_point ANow);
    void CloseShutter(Clock::time_point ANow);
    void Expose(std::optional<double> ABulbSeconds);
    void RecordMovie(double ASeconds);
    void PutOnCard(const std::string &AName, std::vector<std::uint8_t> ABytes, EdsUInt32 AGroup,
                   EdsUInt32 AFormat, bool AForTransfer);
    std::string NextName(const char *APrefix, const char *AExtension);

    const SimEdsBody &FBody;
    double FFrameRate;
    bool FContinuousDrive;
    SimEdsObjectTable &FObjects;
    SimEdsEventQueue &FEvents;
    SimEdsSettings FSettings;
    SimEdsLens FLens;
    SimEdsProperties FProperties;

    EdsCapacity FCapacity{};
    bool FButtonFull = false;
    Clock::time_point FButtonPressed{};
    std::optional<Clock::time_point> FBulbOpened;
    std::optional<Clock::time_point> FRecordingSince;
    std::optional<Clock::time_point> FLastFrame;
    int FFileNumber = 0;
    int FShotCounter = 0;
    int FFrameCounter = 0;
};
