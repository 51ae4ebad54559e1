#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

#include <QObject>

class brxTCamClock;
class brxTCamController;
class brxTCommand;
class brxTImageStorage;

// Queues a focus stack on the controller in one command group of type 3 with absolute due
// times: a preview that only drives the focus (lens or rail) and fetches live-view frames,
// or a capture that shoots a slice per step. Keeps the number of completed slices from the
// controller's counter events, and the lens drives the camera has completed for the stack,
// so a cancel drives the lens back by exactly the moves that were made: a slice moves the
// lens some time before it is counted, and the return drive may already have run.
class brxTFocusStackBuilder : public QObject
{
    Q_OBJECT

public:
    enum class Mode : quint8
    {
        Idle,
        Preview,
        Capture,
    };

    static constexpr qint32 BatchType = 3;

    brxTFocusStackBuilder(brxTCamController &AController, const brxTCamClock &AClock,
                          brxTImageStorage *AStorage = nullptr, QObject *AParent = nullptr);

    void Preview(const brxTFocusStackInputs &AInputs);
    void Capture(const brxTFocusStackInputs &AInputs);
    // Drops what is still queued and brings the focus back; nothing while idle. While a
    // capture has switched live view off between slices the cancel is kept and runs once
    // live view is back on, so the slice's toggle is never cut in half (and the lens,
    // which the camera drives only in live view, can be driven back). True when the
    // cancel was queued now, false when it waits or nothing runs.
    bool Cancel();
    bool CancelPending() const { return FCancelPending; }
    // The capture handler has saved the last slice.
    void CaptureFinished() { FMode = Mode::Idle; }

    // Manual focus: Trunc(step x factor); the rail moves at once, the lens through the
    // live-view frame (returned for the caller, negative is nearer).
    static qint32 ManualAmount(qint32 AStep, double AFactor);
    void RailMove(qint32 AAmount);
    void RailSetZero();
    void RailReturn();
    void RailStop();
    // Opens the rail when it is to be used, else closes it.
    void AdjustStackShot(bool AUseRail);

    Mode CurrentMode() const { return FMode; }
    qint32 StackNum() const { return FStackNum; }
    qint32 StackStep() const { return FStackStep; }
    // Focus-drive steps the lens stands farther than where the stack began, from the drives
    // the camera completed; negative once the return drive's hysteresis has gone past it.
    qint32 LensOffset() const { return FLensOffset; }

    // The rail distance of a step in the rail's unit, and its readable text.
    static double RailDistance(qint32 AStep) { return AStep / 1000.0; }
    static QString RailText(double ADistance);

private:
    void Begin(Mode AMode, const brxTFocusStackInputs &AInputs);
    void DriveFocus(double ADate, qint32 ADirection, qint32 ASteps);
    void OnCounterClear(brxTCommand *ACmd);
    void OnCounterIncBy(brxTCommand *ACmd);
    void OnCommandCompleted(const brxTCommand &ACmd);
    void QueueCancel();
    void DriveBack();

    brxTCamController &FController;
    const brxTCamClock &FClock;
    brxTImageStorage *FStorage;
    Mode FMode = Mode::Idle;
    bool FUseRail = false;
    qint32 FStackNum = 0;
    qint32 FStackStep = 0;
    qint32 FLensOffset = 0;
    qint32 FDriveStep = 0;         // the step the camera drives by, as last set
    bool FLiveViewOff = false;     // a capture's live-view toggle is under way
    bool FCancelPending = false;   // a cancel waits for live view to come back
    bool FCancelRequested = false; // our cancel is queued: its event drives back
};
