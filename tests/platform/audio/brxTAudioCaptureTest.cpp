// Capture from the test sound server's microphone, fed through its FIFO.
#include "platform/audio/brxTAudioCapture.h"
#include "platform/audio/brxTAudioInputs.h"
#include "platform/audio/brxTGainMeter.h"
#include "tests/support/AudioPipe.h"
#include "tests/support/WaitFor.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Keeps what the capture thread delivers, for the test thread to look at.
class TRecordingSink : public brxTAudioSink
{
public:
    void Begin() override { ++FBegins; }
    // Runs on the capture thread while the test thread polls, so the peak, count and thread
    // pointer are written under the same mutex that the getters take.
    void Consume(std::span<const qint16> ASamples) override
    {
        std::lock_guard lock(FMutex);
        FThread = QThread::currentThread();
        // Each sample widens to int before abs, so -32768 counts as 32768, which a qint16 cannot
        // hold.
        for (qint16 sample : ASamples)
            FPeak = std::max(FPeak, std::abs(int(sample)));
        FCount += ASamples.size();
    }
    int Peak()
    {
        std::lock_guard lock(FMutex);
        return FPeak;
    }
    size_t Count()
    {
        std::lock_guard lock(FMutex);
        return FCount;
    }
    QThread *Thread()
    {
        std::lock_guard lock(FMutex);
        return FThread;
    }
    // Read without the mutex, hence atomic.
    std::atomic<int> FBegins = 0;

private:
    std::mutex FMutex;
    int FPeak = 0;
    size_t FCount = 0;
    QThread *FThread = nullptr;
};

class AudioCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine where the pipe
        // cannot be set up reports skipped tests, not failures.
        if (!FPipe.Ready())
            GTEST_SKIP() << FPipe.Error().toStdString();
    }
    vtest::AudioPipe FPipe;
};

TEST_F(AudioCapture, TheTestMicrophoneIsListedByItsDescription)
{
    EXPECT_TRUE(brxTAudioInputs::Descriptions().contains(vtest::AudioPipe::DeviceDescription()));
    // The lookup has to cope with spaces around the name.
    EXPECT_FALSE(brxTAudioInputs::ByDescription(QStringLiteral("  vantorixtestmic ")).isNull());
    EXPECT_TRUE(brxTAudioInputs::ByDescription(QStringLiteral("no such microphone")).isNull());
}

TEST_F(AudioCapture, DeliversTheWrittenAudioOnItsOwnThreadUntilStopped)
{
    // Declared before the capture, so it is destroyed after it and the capture never outlives its
    // sink.
    TRecordingSink sink;
    brxTAudioCapture capture(8000);
    capture.SetSink(&sink);
    capture.SetDevice(brxTAudioInputs::ByDescription(vtest::AudioPipe::DeviceDescription()));
    ASSERT_TRUE(capture.Start()) << capture.ErrorText().toStdString();
    EXPECT_TRUE(capture.Active());
    // Begin has already run, exactly once, by the time Start returns.
    EXPECT_EQ(sink.FBegins, 1);

    ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Tone(200, 16384)));
    // The peak only grows, so polling cannot miss a short loud stretch. The limits 12000 and 17500
    // bracket the written 16384 and leave room for resampling.
    ASSERT_TRUE(vtest::WaitFor([&] { return sink.Peak() > 12000; }));
    EXPECT_LE(sink.Peak(), 17500) << "half scale stays about half scale through the conversion";
    EXPECT_NE(sink.Thread(), QThread::currentThread());

    EXPECT_TRUE(capture.Stop());
    EXPECT_FALSE(capture.Active());
    // Taken after Stop and compared only once the second capture has received audio, which gives a
    // late delivery to the first sink time to show up.
    const size_t after = sink.Count();
    ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Tone(100, 16384)));
    // A fresh capture of the same device proves the audio went through the server.
    TRecordingSink other;
    brxTAudioCapture second(8000);
    second.SetSink(&other);
    second.SetDevice(capture.Device());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Tone(100, 8000)));
    ASSERT_TRUE(vtest::WaitFor([&] { return other.Count() > 0; }));
    EXPECT_EQ(sink.Count(), after) << "nothing reaches the sink after Stop";
}

TEST_F(AudioCapture, GainReportsComeAtTheBlockRate)
{
    // The meter calls back from the capture thread, so both counters are atomic; they also stand
    // before the capture so that they outlive it.
    std::atomic<int> reports = 0;
    std::atomic<int> loud = 0;
    brxTGainMeter meter(80, [&](int AGain) {
        ++reports;
        // A level of 32000 is about 97 percent of full scale, so 90 separates tone blocks from
        // silent or partly filled ones.
        if (AGain >= 90)
            ++loud;
    });
    brxTAudioCapture capture(8000);
    capture.SetSink(&meter);
    capture.SetDevice(brxTAudioInputs::ByDescription(vtest::AudioPipe::DeviceDescription()));
    ASSERT_TRUE(capture.Start());
    ASSERT_TRUE(FPipe.Write(vtest::AudioPipe::Tone(500, 32000)));
    // 500 ms at 8000 samples per second are 50 blocks of 80 samples.
    ASSERT_TRUE(vtest::WaitFor([&] { return loud >= 40; }));
    capture.Stop();
    // The wait asks for 40 of the 50 blocks, as some may be cut at the ends, and this bound allows
    // ten extra for silence around the tone.
    EXPECT_LE(reports, 60);
}

TEST(AudioCaptureErrors, ANullDeviceFailsWithAText)
{
    // No device is set, so Start must fail with a text, and Stop must still succeed on a capture
    // that never ran.
    brxTAudioCapture capture(8000);
    EXPECT_FALSE(capture.Start());
    EXPECT_FALSE(capture.Active());
    EXPECT_FALSE(capture.ErrorText().isEmpty());
    EXPECT_TRUE(capture.Stop());
}

} // namespace
