#pragma once

#include "camera/core/brxTWordRow.h"

class brxTNikon;
class brxTCommand;

// The Nikon driver's live view: switching it on and off by the body's live-view state.
// Camera thread only.
class brxTNikonLiveView
{
public:
    explicit brxTNikonLiveView(brxTNikon &ADriver) : FDriver(ADriver) {}

    // Runs a live-view word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // LIVEVIEW_DISABLE, also the first step of a disconnect.
    void Disable(brxTCommand &ACmd);

private:
    using TRow = brxTWordRow<brxTNikonLiveView>;
    static const TRow Rows[];

    brxTNikon &FDriver;
};
