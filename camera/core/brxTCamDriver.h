#pragma once

#include <QString>

#include <functional>

class brxTCommand;
class brxTCamEventData;

// What the camera thread needs of a maker's driver. The thread creates one driver per
// connection and calls it from the camera thread only; the vendor library calls the
// driver back inside these calls (mostly inside Poll), and the driver raises its camera
// events through the handler the thread installs.
//
// Every command method fills the command's results and reports its outcome through
// brxTCommand::SetErrorCode. Destroying a driver that holds an open session closes it.
class brxTCamDriver
{
public:
    using EventHandler = std::function<void(const QString &AEvent, brxTCamEventData *AData)>;

    virtual ~brxTCamDriver() = default;

    // Set by the camera thread before the first call. AData may be null; it belongs to
    // the driver and lives only during the call.
    void SetOnEvent(EventHandler AHandler) { FOnEvent = std::move(AHandler); }

    // A camera session is open.
    virtual bool Connected() const = 0;

    // CONNECT: opens the session for the body named in FParamValStr; true when it opened.
    virtual bool Connect(brxTCommand &ACmd) = 0;
    // DISCONNECT.
    virtual void Disconnect(brxTCommand &ACmd) = 0;

    // Lets the vendor library deliver its callbacks; called at the poll interval while a
    // session is open.
    virtual void Poll() = 0;

    // The release cable, run with or without a camera session.
    virtual void DSUSBConnect(brxTCommand &ACmd) = 0;
    virtual void DSUSBDisconnect(brxTCommand &ACmd) = 0;

    // Runs a driver command word (shooting, live view, settings, focus rail) on the open
    // session. False, with the command untouched, when this maker has no method for the
    // word.
    virtual bool Execute(brxTCommand &ACmd) = 0;

protected:
    void DoEvent(const QString &AEvent, brxTCamEventData *AData = nullptr) const
    {
        if (FOnEvent)
            FOnEvent(AEvent, AData);
    }

private:
    EventHandler FOnEvent;
};
