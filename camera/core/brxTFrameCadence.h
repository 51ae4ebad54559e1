#pragma once

#include <array>
#include <cstdint>
#include <optional>

// When a camera's next live-view frame is due, learned from the frames it sent. A camera
// makes frames at its own pace and answers "not ready" to a request that comes before the
// next one; the driver asks this how long to sleep before it asks again, instead of
// answering "not ready" at once and having the request sent round both threads again.
class brxTFrameCadence
{
public:
    // Asked again at least this often while a frame is due.
    static constexpr int PollStepMs = 2;
    // A request waits no longer than this for a frame, nor longer than two intervals.
    static constexpr int MaxWaitMs = 150;
    // Gaps longer than this (live view paused) say nothing about the camera's pace.
    static constexpr int LongestIntervalMs = 1000;

    // A frame arrived at ANowMs (milliseconds on a steady clock).
    void FrameArrived(std::int64_t ANowMs);

    // A request first asked at AAskedMs was told "not ready" at ANowMs: how many
    // milliseconds to sleep before asking again, or nothing when it has waited long enough.
    std::optional<int> NextWait(std::int64_t AAskedMs, std::int64_t ANowMs) const;

    // The shortest gap between two frames seen lately; nothing before two frames.
    std::optional<int> IntervalMs() const;

private:
    std::optional<std::int64_t> FLastFrame;
    std::array<int, 8> FIntervals{};
    int FCount = 0; // intervals kept, at most the array's size
    int FNext = 0;  // where the next interval goes
};
