/*
 * Wraps the fake camera driver so that a test can see which commands reached it and freeze one of
 * them midway. A call that takes a command copies its parameters into the shared probe before
 * handing it to the inner fake, and Execute may then block inside the probe. The test arms a word
 * with HoldOn, polls Held, and calls Release to let the camera thread go on.
 */
#include "tests/camera/controller/brxTRecordingCamDriver.h"

#include "camera/core/brxTCommand.h"

void brxTDriverProbe::HoldOn(const QString &AWord)
{
    const std::lock_guard lock(FMutex);
    FHoldWord = AWord;
    // Both flags start afresh, since an FReleased left true by an earlier round would let the next
    // hold fall straight through.
    FHeld = false;
    FReleased = false;
}

void brxTDriverProbe::Release()
{
    {
        // Setting the flag under the mutex keeps it from slipping in between the waiter's check
        // and its sleep, which would lose the wake-up.
        const std::lock_guard lock(FMutex);
        FReleased = true;
    }
    FChanged.notify_all();
}

bool brxTDriverProbe::Held() const
{
    const std::lock_guard lock(FMutex);
    return FHeld;
}

QList<brxTExecutedCommand> brxTDriverProbe::Executed() const
{
    const std::lock_guard lock(FMutex);
    return FExecuted;
}

int brxTDriverProbe::Destroyed() const
{
    const std::lock_guard lock(FMutex);
    return FDestroyed;
}

void brxTDriverProbe::Record(const brxTExecutedCommand &ACommand)
{
    const std::lock_guard lock(FMutex);
    FExecuted.append(ACommand);
}

void brxTDriverProbe::HoldIfAsked(const QString &AWord)
{
    std::unique_lock lock(FMutex);
    if (FHoldWord.isEmpty() || AWord != FHoldWord)
        return;
    FHeld = true;
    FChanged.notify_all();
    // The wait gives up the mutex, so Held, Executed and Release still work meanwhile.
    FChanged.wait(lock, [this] { return FReleased; });
}

void brxTDriverProbe::CountDestroyed()
{
    const std::lock_guard lock(FMutex);
    ++FDestroyed;
}

brxTRecordingCamDriver::brxTRecordingCamDriver(std::shared_ptr<brxTFakeCamScript> AScript,
                                               std::shared_ptr<brxTDriverProbe> AProbe)
    : FInner(std::move(AScript)), FProbe(std::move(AProbe))
{
    FInner.SetOnEvent([this](const QString &AEvent, brxTCamEventData *AData) { DoEvent(AEvent, AData); });
}

brxTRecordingCamDriver::~brxTRecordingCamDriver()
{
    FProbe->CountDestroyed();
}

bool brxTRecordingCamDriver::Connect(brxTCommand &ACmd)
{
    Record(ACmd);
    return FInner.Connect(ACmd);
}

void brxTRecordingCamDriver::Disconnect(brxTCommand &ACmd)
{
    Record(ACmd);
    FInner.Disconnect(ACmd);
}

void brxTRecordingCamDriver::Poll()
{
    FInner.Poll();
}

void brxTRecordingCamDriver::DSUSBConnect(brxTCommand &ACmd)
{
    Record(ACmd);
    FInner.DSUSBConnect(ACmd);
}

void brxTRecordingCamDriver::DSUSBDisconnect(brxTCommand &ACmd)
{
    Record(ACmd);
    FInner.DSUSBDisconnect(ACmd);
}

bool brxTRecordingCamDriver::Execute(brxTCommand &ACmd)
{
    // Recorded before the hold, so a held command is already in Executed.
    Record(ACmd);
    FProbe->HoldIfAsked(ACmd.FCommand);
    return FInner.Execute(ACmd);
}

void brxTRecordingCamDriver::Record(const brxTCommand &ACmd)
{
    FProbe->Record(brxTExecutedCommand{ACmd.FCommand, ACmd.FParamValStr, ACmd.FParamValInt,
                                       ACmd.FParamValReadable, ACmd.FParamValPoint, ACmd.FParamValDouble,
                                       ACmd.FParamValBool, ACmd.FScriptID});
}

std::function<std::unique_ptr<brxTCamDriver>(brxTManufacturer)>
brxTRecordingCamDriver::Factory(std::shared_ptr<brxTFakeCamScript> AScript,
                                std::shared_ptr<brxTDriverProbe> AProbe)
{
    // Drivers made by one factory share the script and the probe, so commands and destructions add
    // up across them.
    return [AScript, AProbe](brxTManufacturer) {
        return std::make_unique<brxTRecordingCamDriver>(AScript, AProbe);
    };
}
