#pragma once

#include "simulators/edsdk/SimEdsConfig.h"

#include <chrono>

// The faults sim.ini injects: busy answers after a session opens, a failing download
// block, a cable pulled during a transfer, slow live-view frames.
class SimEdsFaults
{
public:
    using Clock = std::chrono::steady_clock;

    explicit SimEdsFaults(const SimEdsConfig &AConfig) : FConfig(AConfig) {}

    void SessionOpened(Clock::time_point ANow);
    // Counts one camera operation; true when the camera answers it with "busy".
    bool Busy(Clock::time_point ANow);

    enum class Block
    {
        Healthy,
        Fails,
        Disconnects
    };
    // What happens to download block number ABlock (from 1) of a file.
    Block OnBlock(int ABlock) const;

    std::chrono::milliseconds LiveViewDelay() const
    {
        return std::chrono::milliseconds(FConfig.FSlowLiveViewMs);
    }
    // How long the cable takes for that many bytes.
    std::chrono::microseconds TransferTime(std::uint64_t ABytes) const;

private:
    SimEdsConfig FConfig;
    Clock::time_point FSessionOpened{};
    int FBusyCallsLeft = 0;
};
