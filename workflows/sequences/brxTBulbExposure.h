#pragma once

#include "workflows/sequences/brxTSequenceInputs.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class brxTCamClock;
class brxTCamController;

// The bulb and long exposures: opens the shutter two seconds after the click and closes it
// the set time (plus a quarter second) later, reports the progress once a second, and
// ends a running exposure on cancel. HDR sets and time-lapses cancel through it too.
class brxTBulbExposure : public QObject
{
    Q_OBJECT

public:
    enum class Outcome : quint8
    {
        Queued,
        Refused,  // a Nikon body that can do no tethered bulb: RefusalLines to show
        Rejected, // a long-exposure time that does not read or is below 2 s
    };

    static constexpr qint32 BatchType = 16;
    static constexpr qint32 CancelBatchType = 6;
    static constexpr qint32 OpeningDelayMs = 2000;
    static constexpr qint32 ClosingMarginMs = 250;
    static constexpr double LongExposureMinSeconds = 2;

    brxTBulbExposure(brxTCamController &AController, const brxTCamClock &AClock, QObject *AParent = nullptr);

    // Closes live view before the exposure; queues LIVEVIEW_DISABLE when none is set.
    void SetLiveViewCloser(std::function<void()> ACloser) { FCloseLiveView = std::move(ACloser); }

    Outcome CaptureBulb(const brxTBulbInputs &AInputs);
    // The light or dark frame of the long-exposure tab, timed from the exposure-time text.
    Outcome CaptureLongExposure(const QString &AExposureTime, const brxTBulbInputs &AInputs);
    // Ends a running bulb or long exposure.
    void Cancel();

    // The percentage of the planned exposure at ANow, held within 0..100.
    int ProgressAt(double ANow) const;
    bool ProgressRunning() const { return FTimer.isActive(); }
    // "tmrBulb": once a second while an exposure runs.
    const QTimer &ProgressTimer() const { return FTimer; }
    double BulbStart() const { return FBulbStart; }
    double BulbEnd() const { return FBulbEnd; }

    // The four lines shown when a Nikon body cannot do tethered bulb, under ATitle.
    static QStringList RefusalLines(const QString &ATitle);
    // Whether the camera is in bulb mode: Nikon by the selected speed, Canon by the
    // exposure mode (4) or the speed. ASpeed empty: nothing selected.
    static bool IsBulbMode(brxTManufacturer AManufacturer, const QString &ASpeed, qint32 AExposureMode);

Q_SIGNALS:
    void ProgressChanged(int APosition);

private:
    Outcome Expose(double ASeconds, const brxTBulbInputs &AInputs, bool AWithSessionMsg);
    void CloseLiveView();

    brxTCamController &FController;
    const brxTCamClock &FClock;
    std::function<void()> FCloseLiveView;
    QTimer FTimer;
    double FBulbStart = 0;
    double FBulbEnd = 0;
};
