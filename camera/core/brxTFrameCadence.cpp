#include "camera/core/brxTFrameCadence.h"

#include <algorithm>

void brxTFrameCadence::FrameArrived(std::int64_t ANowMs)
{
    if (FLastFrame) {
        const std::int64_t gap = ANowMs - *FLastFrame;
        if (gap > 0 && gap <= LongestIntervalMs) {
            FIntervals[std::size_t(FNext)] = int(gap);
            FNext = (FNext + 1) % int(FIntervals.size());
            FCount = std::min(FCount + 1, int(FIntervals.size()));
        }
    }
    FLastFrame = ANowMs;
}

std::optional<int> brxTFrameCadence::IntervalMs() const
{
    if (FCount == 0)
        return std::nullopt;
    return *std::min_element(FIntervals.begin(), FIntervals.begin() + FCount);
}

std::optional<int> brxTFrameCadence::NextWait(std::int64_t AAskedMs, std::int64_t ANowMs) const
{
    const std::optional<int> interval = IntervalMs();
    const int patience = interval ? std::clamp(2 * *interval, PollStepMs, MaxWaitMs) : MaxWaitMs;
    const std::int64_t giveUp = AAskedMs + patience;
    if (ANowMs >= giveUp)
        return std::nullopt;
    std::int64_t wait = PollStepMs;
    // Sleep through the first three quarters of the gap at once, then ask in short steps.
    // Starting to ask before the frame is due also lets the interval learned shrink to the
    // camera's own pace when it was learned while the frames came late.
    if (interval && FLastFrame) {
        const std::int64_t due = *FLastFrame + *interval * 3 / 4;
        wait = std::max<std::int64_t>(wait, due - ANowMs);
    }
    return int(std::min(wait, giveUp - ANowMs));
}
