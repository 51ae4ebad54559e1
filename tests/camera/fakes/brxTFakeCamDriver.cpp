/*
 * Passes each driver call to the shared script, which records it and supplies the answer, so a
 * test can steer and inspect a driver that another thread owns. The connection state is the
 * driver's own, and Execute does not look at it.
 */
#include "tests/camera/fakes/brxTFakeCamDriver.h"

#include "camera/core/brxTCommand.h"

#include <stdexcept>

brxTFakeCamDriver::brxTFakeCamDriver(std::shared_ptr<brxTFakeCamScript> AScript) : FScript(std::move(AScript))
{}

brxTFakeCamDriver::~brxTFakeCamDriver()
{
    // Disconnect clears the flag, so a session that was ended properly leaves no such entry.
    if (FConnected)
        FScript->Record(QStringLiteral("CloseSession"));
}

bool brxTFakeCamDriver::Connect(brxTCommand &ACmd)
{
    FScript->Record(QStringLiteral("Connect"));
    // A second Connect on an open session returns false and leaves the command's result and error
    // code as they were.
    if (FConnected)
        return false;
    FConnected = FScript->ConnectSucceeds();
    ACmd.FResValBool = FConnected;
    ACmd.SetErrorCode(FConnected ? 0 : 20);
    return FConnected;
}

void brxTFakeCamDriver::Disconnect(brxTCommand &ACmd)
{
    FScript->Record(QStringLiteral("Disconnect"));
    ACmd.SetErrorCode(FConnected ? 0 : 20);
    FConnected = false;
}

void brxTFakeCamDriver::Poll()
{
    FScript->Record(QStringLiteral("Poll"));
    // The events are taken out of the script before the first is raised, so one queued from a
    // handler waits for the next poll.
    for (const QString &event : FScript->TakePollEvents())
        DoEvent(event);
}

void brxTFakeCamDriver::DSUSBConnect(brxTCommand &ACmd)
{
    FScript->Record(QStringLiteral("DSUSBConnect"));
    ACmd.SetErrorCode(0);
}

void brxTFakeCamDriver::DSUSBDisconnect(brxTCommand &ACmd)
{
    FScript->Record(QStringLiteral("DSUSBDisconnect"));
    ACmd.SetErrorCode(0);
}

bool brxTFakeCamDriver::Execute(brxTCommand &ACmd)
{
    // Counted before the outcome is chosen, so a word that throws or is unsupported counts too.
    FScript->CountExecute();
    FScript->Record(ACmd.FCommand);
    if (FScript->Throws(ACmd.FCommand))
        throw std::runtime_error("fake driver failure in " + ACmd.FCommand.toStdString());
    if (FScript->Unsupported(ACmd.FCommand))
        return false;
    ACmd.SetErrorCode(FScript->ResultFor(ACmd.FCommand));
    return true;
}

std::function<std::unique_ptr<brxTCamDriver>(brxTManufacturer)>
brxTFakeCamDriver::Factory(std::shared_ptr<brxTFakeCamScript> AScript)
{
    return [AScript](brxTManufacturer) { return std::make_unique<brxTFakeCamDriver>(AScript); };
}
