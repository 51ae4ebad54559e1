/*
 * Keeps the state of the simulated cable and carries out the calls made on it. Run records a call,
 * stops if a failure was injected for its name, and otherwise lets Apply change the lines and LED.
 * A changed shutter line is then passed to the rig. The state, the journal and the failure list
 * share one lock.
 */
#include "simulators/dsusb/SimDSUSBCable.h"

#include "simulators/dsusb/SimDSUSB.h"
#include "simulators/rig/SimRigTrigger.h"

SimDSUSBCable &SimDSUSBCable::Instance()
{
    static SimDSUSBCable cable;
    return cable;
}

bool SimDSUSBCable::Run(const char *AName, TOp AOp)
{
    bool result = false;
    bool shutterChanged = false;
    bool shutterNow = false;
    {
        std::lock_guard<std::mutex> guard(FLock);
        // Recorded before the failure test, so a call made to fail still appears in the journal.
        FJournal.emplace_back(AName);
        if (FFailing.count(AName) != 0)
            return false;
        shutterChanged = Apply(AOp, result);
        // Copied while locked, since another thread may change FShutter before the rig is told.
        shutterNow = FShutter;
    }
    // Outside the lock: the camera on the other end may well ask the cable its state.
    if (shutterChanged)
        SimRig_ShutterLine(shutterNow ? 1 : 0);
    return result;
}

// Success goes into AResult, while the return value tells whether the shutter line moved. Two
// ShutterOpen calls in a row both succeed, but only the first returns true. The caller must hold
// FLock.
bool SimDSUSBCable::Apply(TOp AOp, bool &AResult)
{
    if (AOp == TOp::Open) {
        // A cable is claimed by one client at a time, as the USB device is.
        AResult = !FOpen;
        FOpen = true;
        return false;
    }
    // On a closed device every operation other than Open fails and changes nothing.
    AResult = FOpen;
    if (!FOpen)
        return false;
    const bool shutterBefore = FShutter;
    switch (AOp) {
    case TOp::Open:
        break;
    case TOp::Close:
        // Closing with the shutter pressed releases it, and the comparison at the end reports that
        // to Run. The LED state is kept.
        ReleaseLines();
        FOpen = false;
        break;
    case TOp::Reset:
        ReleaseLines();
        break;
    case TOp::ShutterOpen:
        FShutter = true;
        break;
    case TOp::ShutterClose:
        FShutter = false;
        break;
    case TOp::FocusAssert:
        FFocus = true;
        break;
    case TOp::FocusDeassert:
        FFocus = false;
        break;
    case TOp::LEDOn:
        FLEDOn = true;
        break;
    case TOp::LEDOff:
        FLEDOn = false;
        break;
    case TOp::LEDRed:
        FLEDGreen = false;
        break;
    case TOp::LEDGreen:
        FLEDGreen = true;
        break;
    }
    return FShutter != shutterBefore;
}

void SimDSUSBCable::ReleaseLines()
{
    FShutter = false;
    FFocus = false;
}

int SimDSUSBCable::State(int AWhich)
{
    std::lock_guard<std::mutex> guard(FLock);
    switch (AWhich) {
    case SIMDSUSB_OPEN:
        return FOpen;
    case SIMDSUSB_SHUTTER:
        return FShutter;
    case SIMDSUSB_FOCUS:
        return FFocus;
    case SIMDSUSB_LED_ON:
        return FLEDOn;
    case SIMDSUSB_LED_GREEN:
        return FLEDGreen;
    default:
        return -1;
    }
}

std::string SimDSUSBCable::Journal()
{
    std::lock_guard<std::mutex> guard(FLock);
    std::string text;
    for (const auto &name : FJournal) {
        // The separator goes before each name but the first, so the text has no trailing line
        // break.
        if (!text.empty())
            text += '\n';
        text += name;
    }
    return text;
}

void SimDSUSBCable::FailCall(const std::string &AName)
{
    std::lock_guard<std::mutex> guard(FLock);
    FFailing.insert(AName);
}

void SimDSUSBCable::Clear()
{
    std::lock_guard<std::mutex> guard(FLock);
    FOpen = FShutter = FFocus = FLEDOn = FLEDGreen = false;
    FJournal.clear();
    FFailing.clear();
}
