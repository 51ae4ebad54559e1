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
// controller's counter events, so a cancel can drive the lens back by exactly that much.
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
    // Drops what is still queued and brings the focus back; nothing while idle.
    void Cancel();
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

    // The rail distance of a step in the rail's unit, and its readable text.
    static double RailDistance(qint32 AStep) { return AStep / 1000.0; }
    static QString RailText(double ADistance);

private:
    void Begin(Mode AMode, const brxTFocusStackInputs &AInputs);
    void DriveFocus(double ADate, qint32 ADirection, qint32 ASteps);
    void OnCounterClear(brxTCommand *ACmd);
    void OnCounterIncBy(brxTCommand *ACmd);

    brxTCamController &FController;
    const brxTCamClock &FClock;
    brxTImageStorage *FStorage;
    Mode FMode = Mode::Idle;
    bool FUseRail = false;
    qint32 FStackNum = 0;
    qint32 FStackStep = 0;
};
