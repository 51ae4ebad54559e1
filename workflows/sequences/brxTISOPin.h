#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

class brxTCamController;

// Holds the capture ISO on the camera around the shots of a sequence while the ISO box
// shows another value: pin before, unpin after, both at once.
class brxTISOPin
{
public:
    // ARequireBodyFeature: the sequences that pin only on bodies that can.
    brxTISOPin(brxTCamController &AController, const brxTISOPinInputs &AInputs, bool ARequireBodyFeature);

    bool InEffect() const;
    void Pin() const;
    void Unpin() const;

private:
    brxTCamController &FController;
    const brxTISOPinInputs &FInputs;
    bool FRequireBodyFeature;
};
