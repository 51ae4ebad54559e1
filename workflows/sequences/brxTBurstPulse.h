#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

#include <QObject>
#include <QTimer>

class brxTCamClock;
class brxTCamController;

// The burst count sent to the camera and the pulse: one shot every N seconds, repeated by
// the camera thread itself until cancelled.
class brxTBurstPulse : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 PulseBatchType = 18;
    static constexpr qint32 PulseShots = 10000;
    static constexpr int NikonCountDelayMs = 500;

    brxTBurstPulse(brxTCamController &AController, const brxTCamClock &AClock, QObject *AParent = nullptr);

    // Burst on: continuous mode (the count goes through BurstCountChanged). Off: the
    // camera back to single frames, 1 for Nikon and -1 for Canon.
    void SetBurstEnabled(bool AOn);
    // A Canon body gets every position; a Nikon body one count once the bar rests.
    void BurstCountChanged(qint32 APosition);
    bool BurstCountPending() const { return FNikonCountTimer.isActive(); }
    // "tmrBurstSlider": the Nikon count's 500 ms wait.
    const QTimer &BurstCountTimer() const { return FNikonCountTimer; }

    void PulseCapture(qint32 AIntervalSeconds, const brxTISOPinInputs &AISOPin);
    void PulseCancel();
    bool PulseRunning() const { return FPulseRunning; }
    // The capture handler or the tab ends the run (the controller's cancel does too).
    void PulseFinished() { FPulseRunning = false; }

private:
    void SendCount(qint32 ACount);

    brxTCamController &FController;
    const brxTCamClock &FClock;
    QTimer FNikonCountTimer;
    qint32 FPendingCount = 0;
    bool FPulseRunning = false;
};
