#pragma once

#include "camera/core/brxTWordRow.h"

class brxTNikon;
class brxTCommand;

// The Nikon driver's capture words. With a release cable connected the shots go through
// the cable's shutter line; otherwise the source starts its capture capability. The
// files arrive later, during a poll. Camera thread only.
class brxTNikonShooting
{
public:
    explicit brxTNikonShooting(brxTNikon &ADriver) : FDriver(ADriver) {}

    // Runs a capture word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

private:
    using TRow = brxTWordRow<brxTNikonShooting>;
    static const TRow Rows[];

    void ShootNoAF(brxTCommand &ACmd);
    void ShootAF(brxTCommand &ACmd);
    void TerminateCapture(brxTCommand &ACmd);
    void AutoFocus(brxTCommand &ACmd);

    // Fires through the release cable when one is connected, holding the shutter line
    // pressed when AHold; false when there is no connected cable.
    bool ShootThroughCable(brxTCommand &ACmd, bool AHold);
    // Starts a capability of the source and reports the module's result.
    void StartOnSource(brxTCommand &ACmd, quint32 ACap);

    brxTNikon &FDriver;
};
