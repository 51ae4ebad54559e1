#pragma once

#include "camera/core/brxTWordRow.h"
#include "camera/stackshot/brxTRailClock.h"

#include <QString>

#include <memory>

class brxTCommand;
class brxTStackShot;

// The STACKSHOT command words as every camera driver serves them, and the rail object
// they drive: created by STACKSHOTOPEN, freed by STACKSHOTCLOSE or when the helper goes.
// Each word sets the command's success flag and leaves its error code 0; a word for a
// rail that was never opened leaves the command unsuccessful. Camera thread only; a move
// without the immediate flag blocks the thread until the rail is idle.
class brxTStackShotCommands
{
public:
    // How long a rail is given before its port closes, so that a move just sent reaches it.
    static constexpr int CloseDelayMs = 1000;

    // ARailBackend names the bridge backend (brxTD2XXBackends); the rail's waits run on
    // AClock.
    brxTStackShotCommands(QString ARailBackend, std::shared_ptr<brxTRailClock> AClock);
    ~brxTStackShotCommands();

    brxTStackShotCommands(const brxTStackShotCommands &) = delete;
    brxTStackShotCommands &operator=(const brxTStackShotCommands &) = delete;

    // Runs a STACKSHOT word; false for any other word.
    bool Execute(brxTCommand &ACmd);

    // Waits CloseDelayMs on the clock, then frees the rail, which closes its device; does
    // nothing when there is no rail.
    void Free();

    brxTStackShot *Rail() const { return FStackShot.get(); }

private:
    using TRow = brxTWordRow<brxTStackShotCommands>;
    static const TRow Rows[];

    void StackShotOpen(brxTCommand &ACmd);
    void StackShotClose(brxTCommand &ACmd);
    void StackShotGetInfo(brxTCommand &ACmd);
    void StackShotRailMove(brxTCommand &ACmd);
    void StackShotRailReturnToZero(brxTCommand &ACmd);
    void StackShotRailSetZero(brxTCommand &ACmd);
    void StackShotRailStop(brxTCommand &ACmd);

    QString FRailBackend;
    std::shared_ptr<brxTRailClock> FClock;
    std::unique_ptr<brxTStackShot> FStackShot;
};
