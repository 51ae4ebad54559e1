#pragma once

#include "camera/core/brxTCamDriver.h"
#include "camera/core/brxTManufacturer.h"
#include "tests/camera/fakes/brxTFakeCamScript.h"

#include <memory>

// A camera driver that answers from a script and records every call, for tests of the
// camera thread and of what is built on it.
class brxTFakeCamDriver final : public brxTCamDriver
{
public:
    explicit brxTFakeCamDriver(std::shared_ptr<brxTFakeCamScript> AScript);
    ~brxTFakeCamDriver() override;

    bool Connected() const override { return FConnected; }
    bool Connect(brxTCommand &ACmd) override;
    void Disconnect(brxTCommand &ACmd) override;
    void Poll() override;
    void DSUSBConnect(brxTCommand &ACmd) override;
    void DSUSBDisconnect(brxTCommand &ACmd) override;
    bool Execute(brxTCommand &ACmd) override;

    // A factory for brxTCamThread::FDriverFactory whose drivers share AScript.
    static std::function<std::unique_ptr<brxTCamDriver>(brxTManufacturer)>
    Factory(std::shared_ptr<brxTFakeCamScript> AScript);

private:
    std::shared_ptr<brxTFakeCamScript> FScript;
    bool FConnected = false;
};
