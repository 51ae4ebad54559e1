#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

// The simulated cable: one device, reached through either function family. It keeps the
// line and LED states, a journal of every call, and drives the rig's shutter line when
// its own shutter line changes.
class SimDSUSBCable
{
public:
    enum class TOp
    {
        Open,
        Close,
        Reset,
        ShutterOpen,
        ShutterClose,
        FocusAssert,
        FocusDeassert,
        LEDOn,
        LEDOff,
        LEDRed,
        LEDGreen
    };

    // The one cable of this process.
    static SimDSUSBCable &Instance();

    // Runs one cable function; AName is the exported name, kept in the journal.
    bool Run(const char *AName, TOp AOp);

    int State(int AWhich);
    std::string Journal();
    void FailCall(const std::string &AName);
    void Clear();

private:
    // Applies the operation under the lock; returns whether the shutter line changed.
    bool Apply(TOp AOp, bool &AResult);
    void ReleaseLines();

    std::mutex FLock;
    bool FOpen = false;
    bool FShutter = false;
    bool FFocus = false;
    bool FLEDOn = false;
    bool FLEDGreen = false;
    std::vector<std::string> FJournal;
    std::set<std::string> FFailing;
};
