#pragma once

#include "workflows/sequences/brxTISOPin.h"
#include "workflows/sequences/brxTSequenceInputs.h"

#include <QString>

class brxTCamController;

// The command group around a timed capture that leaves live view for its shots (an HDR
// set, a time-lapse): opens the group, restarts the counter, shows "Capturing...", leaves
// live view and pins the ISO; Close unpins, ends the group and asks for the speed list
// the shots may have changed.
class brxTCaptureBatch
{
public:
    brxTCaptureBatch(brxTCamController &AController, qint32 AType, const QString &ACapturingText,
                     qint32 ALVTogglePaddingMs, const brxTISOPinInputs &AISOPin);

    bool StartedInLiveView() const { return FStartedInLiveView; }
    void Close();

private:
    brxTCamController &FController;
    qint32 FType;
    brxTISOPin FPin;
    bool FStartedInLiveView = false;
};
