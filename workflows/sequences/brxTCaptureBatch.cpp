/*
 * Brackets a capture sequence: the constructor opens the batch and prepares the camera, the shots
 * are to be queued next, and Close ends it in reverse order.
 */
#include "workflows/sequences/brxTCaptureBatch.h"

#include "camera/controller/brxTCamController.h"

brxTCaptureBatch::brxTCaptureBatch(brxTCamController &AController, qint32 AType, const QString &ACapturingText,
                                   qint32 ALVTogglePaddingMs, const brxTISOPinInputs &AISOPin)
    : FController(AController), FType(AType), FPin(AController, AISOPin, true)
{
    FController.BatchBegin(FType);
    FController.CounterClear(0, -1);
    FController.SessionMsg(0, ACapturingText + QStringLiteral("..."), -1);
    // Read before LiveViewDisable, so the member keeps the state the sequence started in.
    FStartedInLiveView = FController.LiveViewEnabled();
    if (FStartedInLiveView) {
        FController.LiveViewDisable(0, -1);
        FController.Pause(0, ALVTogglePaddingMs, -1);
    }
    // Comes after the live view pause, directly before the shots.
    FPin.Pin();
}

void brxTCaptureBatch::Close()
{
    FPin.Unpin();
    FController.BatchEnd(FType);
    FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
}
