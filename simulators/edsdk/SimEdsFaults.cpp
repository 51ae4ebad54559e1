/*
 * Decides when the simulated camera answers busy, what becomes of a download block and how long a
 * transfer takes. SessionOpened starts the clock and refills the count that Busy uses up.
 */
#include "simulators/edsdk/SimEdsFaults.h"

void SimEdsFaults::SessionOpened(Clock::time_point ANow)
{
    FSessionOpened = ANow;
    FBusyCallsLeft = FConfig.FBusyCalls;
}

bool SimEdsFaults::Busy(Clock::time_point ANow)
{
    // Counted busy answers are spent first; the time window matters only after that.
    if (FBusyCallsLeft > 0) {
        --FBusyCallsLeft;
        return true;
    }
    return FConfig.FBusyMs > 0 && ANow - FSessionOpened < std::chrono::milliseconds(FConfig.FBusyMs);
}

SimEdsFaults::Block SimEdsFaults::OnBlock(int ABlock) const
{
    // If both faults name the same block, the disconnect wins.
    if (FConfig.FDisconnectAtBlock > 0 && ABlock == FConfig.FDisconnectAtBlock)
        return Block::Disconnects;
    if (FConfig.FFailBlock > 0 && ABlock == FConfig.FFailBlock)
        return Block::Fails;
    return Block::Healthy;
}

std::chrono::microseconds SimEdsFaults::TransferTime(std::uint64_t ABytes) const
{
    if (FConfig.FDownloadSpeed <= 0.0)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(std::int64_t(double(ABytes) / FConfig.FDownloadSpeed * 1e6));
}
