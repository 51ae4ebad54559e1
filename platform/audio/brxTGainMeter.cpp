/*
 * Counts samples and tracks their peak across chunks, then reports and starts again whenever a
 * block is full.
 */
#include "platform/audio/brxTGainMeter.h"

#include <algorithm>
#include <cstdlib>

brxTGainMeter::brxTGainMeter(int ASamplesPerBlock, TReport AReport)
    : FSamplesPerBlock(std::max(1, ASamplesPerBlock)), FReport(std::move(AReport))
{
}

void brxTGainMeter::Begin()
{
    FCount = 0;
    FPeak = 0;
}

void brxTGainMeter::Consume(std::span<const qint16> ASamples)
{
    for (const qint16 sample : ASamples) {
        // Widened to int first, as the magnitude of -32768 does not fit 16 bits.
        FPeak = std::max(FPeak, std::abs(int(sample)));
        if (++FCount < FSamplesPerBlock)
            continue;
        const int gain = GainOfPeak(FPeak);
        FCount = 0;
        FPeak = 0;
        if (FReport)
            FReport(gain);
    }
}

int brxTGainMeter::GainOfPeak(int APeak)
{
    // Integer division rounds down: 16384 gives 50, and 327 still gives 0.
    return std::clamp(APeak * 100 / 32767, 0, 100);
}
