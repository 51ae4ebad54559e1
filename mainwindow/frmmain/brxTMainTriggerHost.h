#pragma once

#include "workflows/triggers/brxTTriggerHost.h"

class TfrmMain;

// The main window as the sound, motion and speech triggers see it: actions go through its
// dispatcher, live view is its camera's flag and the one live-view frame.
class brxTMainTriggerHost final : public brxTTriggerHost
{
public:
    explicit brxTMainTriggerHost(TfrmMain &AMain) : FMain(AMain) {}

    bool ExecuteActionId(int AId) override;
    bool TriggerLiveViewEnabled() const override;
    TframeLiveView *TriggerLiveViewFrame() const override;
    TSettings &TriggerSettings() override;

private:
    TfrmMain &FMain;
};
