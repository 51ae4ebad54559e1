/*
 * Sends the pinned ISO before a shot and the displayed one after it, both under the same
 * condition, so each pin has its matching unpin.
 */
#include "workflows/sequences/brxTISOPin.h"

#include "camera/controller/brxTCamController.h"

// The inputs are kept by reference and must outlive the pin.
brxTISOPin::brxTISOPin(brxTCamController &AController, const brxTISOPinInputs &AInputs,
                       bool ARequireBodyFeature)
    : FController(AController), FInputs(AInputs), FRequireBodyFeature(ARequireBodyFeature)
{
}

bool brxTISOPin::InEffect() const
{
    return FInputs.Active && (!FRequireBodyFeature || FInputs.BodyCanPin);
}

void brxTISOPin::Pin() const
{
    if (InEffect())
        FController.ISOSet(0, FInputs.PinIndex, FInputs.PinText, -1);
}

void brxTISOPin::Unpin() const
{
    if (InEffect())
        FController.ISOSet(0, FInputs.FakeIndex, FInputs.FakeText, -1);
}
