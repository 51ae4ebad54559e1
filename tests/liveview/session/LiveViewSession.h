#pragma once

#include "camera/controller/brxTCamController.h"
#include "liveview/frame/TframeLiveView.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class brxTStagedEdsdk;
class brxTStagedMaid;

namespace vtest {

// One command report as the controller raised it.
struct TSeenCommand
{
    QString Word;
    brxTCommandStatus Status;
    bool Success;
    QPoint Point;
    qint32 Int;
};

// A live-view session as the program runs it: the simulated camera staged, the real
// controller and camera thread, live view on, and the live-view frame fed every frame the
// camera sends, asking for the next one after each.
class TLiveViewSession
{
public:
    // ABody: "5D Mark IV" (the Canon stand-in) or a Nikon body's display name.
    TLiveViewSession(const QString &ABody, bool AUseGL = false);
    ~TLiveViewSession();

    // Connected, live view on, the frame made and initialised.
    bool Ready() const { return FReady; }
    // Waits until AFrames more frames have been shown.
    bool Frames(int AFrames);
    // Waits until the controller completes AWord among the reports from AFrom on.
    bool Completed(const QString &AWord, std::size_t AFrom = 0);
    int Count(const QString &AWord, brxTCommandStatus AStatus) const;
    const TSeenCommand *Last(const QString &AWord) const;

    TLiveViewHostDouble Host;
    brxTCamController Controller;
    std::unique_ptr<TframeLiveView> Frame;
    std::vector<TSeenCommand> Seen;
    brxTCamLiveViewImage LastFrame; // a copy of the newest frame shown
    int Shown = 0;

private:
    bool WaitWord(const QString &AWord, std::size_t AFrom);

    std::unique_ptr<brxTStagedEdsdk> FCanon;
    std::unique_ptr<brxTStagedMaid> FNikon;
    bool FReady = false;
    bool FRequesting = false;
};

} // namespace vtest
