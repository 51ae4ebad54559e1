#pragma once

#include "camera/core/brxTWordRow.h"

#include <QLatin1String>
#include <QtGlobal>

class brxTCanon;
class brxTCommand;

// The Canon driver's shutter, bulb and movie commands. With a release cable connected
// the shots go through the cable instead of the camera library. Camera thread only; a
// shutter hold blocks the thread for its whole duration.
class brxTCanonShooting
{
public:
    explicit brxTCanonShooting(brxTCanon &ADriver) : FDriver(ADriver) {}

    // Runs a shooting or movie word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // The save target in force before movie recording began.
    quint32 LastSaveMedia() const { return FLastSaveMedia; }

private:
    using TRow = brxTWordRow<brxTCanonShooting>;
    static const TRow Rows[];

    void ShutterButtonHalfwayNoAF(brxTCommand &ACmd);
    void AutoFocus(brxTCommand &ACmd);
    void ShootNoAF(brxTCommand &ACmd);
    void ShootAF(brxTCommand &ACmd);
    void BulbStart(brxTCommand &ACmd);
    void BulbEnd(brxTCommand &ACmd);
    void RecordMovieBegin(brxTCommand &ACmd);
    void RecordMovieEnd(brxTCommand &ACmd);

    // Presses the button as AParam says and lets it go; reports the press.
    void PressAndRelease(brxTCommand &ACmd, qint32 APress);
    // Fires through the release cable when one is connected; false when none is.
    bool ShootThroughCable(brxTCommand &ACmd, bool AHoldShutter);
    // Lock the camera's controls, announce the computer's room, unlock: the camera
    // takes a new save target only this way. The first refusal, else the unlock's result.
    qint32 AnnounceSaveTarget() const;

    brxTCanon &FDriver;
    quint32 FLastSaveMedia = 1;
};
