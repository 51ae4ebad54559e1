/*
 * Brings a staged camera up to running live view and keeps it running for a test. The constructor
 * picks the driver, then connects, enables live view and fetches the zoom list, waiting for each
 * before the next. Every command update is appended to Seen, which the waits and queries search.
 * Once the frame exists, each completed image answer requests the next one until the destructor
 * stops the loop.
 */
#include "tests/liveview/session/LiveViewSession.h"

#include "camera/canon/brxTCanon.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "liveview/frame/brxTLiveViewCamController.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/camera/nikon/brxTStagedMaid.h"
#include "tests/support/WaitFor.h"

namespace vtest {

namespace {
// The limit holds for each wait, so the constructor's three waits may take 60 seconds together.
constexpr int WaitMs = 20000;
} // namespace

// A failed step returns early, before FReady is set and the frame is built.
TLiveViewSession::TLiveViewSession(const QString &ABody, bool AUseGL)
{
    Host.FSettings.FUseLiveViewGL = AUseGL;
    Host.FSettings.FLVThermalCountdownRestartDelay = 10;
    if (ABody.startsWith(QLatin1String("Nikon"))) {
        FNikon = std::make_unique<brxTStagedMaid>(QByteArray("[Camera]\nFrameRate=0\n"), QStringList{ABody});
        const brxTNikonSetup setup = FNikon->Setup();
        // The setup is captured by value because the factory outlives this block.
        Controller.SetDriverFactory([setup](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); });
    } else {
        FCanon = std::make_unique<brxTStagedEdsdk>(QByteArray("[Camera]\nBody=") + ABody.toUtf8()
                                                   + QByteArray("\nFrameRate=0\n"));
        const brxTCanonSetup setup = FCanon->Setup();
        Controller.SetDriverFactory([setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
    }
    QObject::connect(&Controller, &brxTCamController::OnCommandUpdate, [this](brxTCamController *, brxTCommand *ACmd) {
        Seen.push_back({ACmd->FCommand, ACmd->FCommandStatus, ACmd->FSuccess, ACmd->FParamValPoint, ACmd->FParamValInt});
    });
    QObject::connect(&Controller, &brxTCamController::OnLiveViewImageGet,
                     [this](brxTCamController *, brxTCommand *ACmd) {
                         if (ACmd->FCommandStatus != brxComplete || !Frame)
                             return;
                         // An answer without a picture is not counted in Shown, yet the request
                         // below still goes out, so one empty frame does not end the loop.
                         if (ACmd->FSuccess && ACmd->FLiveViewImage.FJPEGSizeX > 0) {
                             LastFrame = ACmd->FLiveViewImage;
                             Frame->Load(*ACmd);
                             ++Shown;
                         }
                         if (FRequesting)
                             Controller.LiveViewImageGet(0, -1);
                     });
    const bool staged = FCanon ? FCanon->Staged() : FNikon->Staged();
    if (!staged || !Controller.Init(ABody) || !WaitWord(QStringLiteral("CONNECT"), 0))
        return;
    Controller.SetLiveViewEnabled(true);
    // The log position is taken before the request, so an older entry cannot satisfy the wait and
    // a quick answer is not missed.
    const std::size_t from = Seen.size();
    Controller.LiveViewEnable(0, -1);
    if (!WaitWord(QStringLiteral("LIVEVIEW_ENABLE"), from))
        return;
    const std::size_t zoomFrom = Seen.size();
    Controller.LiveViewZoomListGet(0);
    QStringList zoomList;
    QObject::connect(&Controller, &brxTCamController::OnLiveViewZoomListGet,
                     [&zoomList](brxTCamController *, brxTCommand *ACmd) { zoomList = ACmd->FResValList; });
    if (!WaitWord(QStringLiteral("LIVEVIEWZOOMLIST_GET"), zoomFrom))
        return;
    Frame = std::make_unique<TframeLiveView>(Host, std::make_unique<brxTLiveViewCamController>(&Controller));
    Frame->resize(1000, 720);
    Frame->Init();
    Frame->SetZoomList(zoomList);
    Frame->show();
    // Must be set before the first request, as the image handler reads it to decide whether to ask
    // again.
    FRequesting = true;
    Controller.LiveViewImageGet(0, -1);
    FReady = true;
}

TLiveViewSession::~TLiveViewSession()
{
    // Order matters: stop new requests, drop the frame that uses the controller, then shut the
    // controller down and wait until it is inactive.
    FRequesting = false;
    Frame.reset();
    Controller.UnInit();
    vtest::WaitFor([this] { return !Controller.Active(); }, WaitMs);
}

bool TLiveViewSession::Frames(int AFrames)
{
    // Counts from now: with 7 shown, asking for 3 waits for 10.
    const int target = Shown + AFrames;
    return vtest::WaitFor([&] { return Shown >= target; }, WaitMs);
}

// Completion is enough; a command that completed with a failure also ends the wait.
bool TLiveViewSession::WaitWord(const QString &AWord, std::size_t AFrom)
{
    return vtest::WaitFor(
        [&] {
            for (std::size_t i = AFrom; i < Seen.size(); ++i)
                if (Seen[i].Word == AWord && Seen[i].Status == brxComplete)
                    return true;
            return false;
        },
        WaitMs);
}

bool TLiveViewSession::Completed(const QString &AWord, std::size_t AFrom)
{
    return WaitWord(AWord, AFrom);
}

int TLiveViewSession::Count(const QString &AWord, brxTCommandStatus AStatus) const
{
    return int(std::count_if(Seen.begin(), Seen.end(),
                             [&](const TSeenCommand &ASeen) { return ASeen.Word == AWord && ASeen.Status == AStatus; }));
}

// Searches from the newest entry, whatever its status. The result points into Seen, so copy what
// is needed before more commands are logged; it is null if the word never came.
const TSeenCommand *TLiveViewSession::Last(const QString &AWord) const
{
    for (auto it = Seen.rbegin(); it != Seen.rend(); ++it)
        if (it->Word == AWord)
            return &*it;
    return nullptr;
}

} // namespace vtest
