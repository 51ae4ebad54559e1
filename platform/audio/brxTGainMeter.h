#pragma once

#include "platform/audio/brxTAudioSink.h"

#include <functional>

// Turns captured audio into one gain value per block of a fixed number of samples: the
// block's peak amplitude as a percentage of full scale (0..100). A chunk that ends inside
// a block keeps its part for the next chunk, so reports come at a steady rate whatever the
// chunk sizes.
class brxTGainMeter : public brxTAudioSink
{
public:
    using TReport = std::function<void(int AGain)>;

    brxTGainMeter(int ASamplesPerBlock, TReport AReport);

    void Begin() override;
    void Consume(std::span<const qint16> ASamples) override;

    int SamplesPerBlock() const { return FSamplesPerBlock; }
    // The gain of a peak amplitude (0..32768).
    static int GainOfPeak(int APeak);

private:
    int FSamplesPerBlock;
    TReport FReport;
    int FCount = 0;
    int FPeak = 0;
};
