#pragma once

class TSettings;
class TframeLiveView;

// What the sound, motion and speech triggers need of the main window.
class brxTTriggerHost
{
public:
    virtual ~brxTTriggerHost() = default;

    // Runs an action through the one dispatcher; whether it ran.
    virtual bool ExecuteActionId(int AId) = 0;
    // The camera controller's live-view flag.
    virtual bool TriggerLiveViewEnabled() const = 0;
    // The live-view frame; null while there is none.
    virtual TframeLiveView *TriggerLiveViewFrame() const = 0;
    virtual TSettings &TriggerSettings() = 0;
};
