#include "platform/audio/brxTAudioCapture.h"
#include "platform/audio/brxTAudioInputs.h"

#include <QMediaDevices>

#include <gtest/gtest.h>

namespace {

TEST(NoSoundServer, ListsNoDeviceAndCaptureFailsWithoutACrash)
{
    EXPECT_TRUE(brxTAudioInputs::Devices().isEmpty());
    EXPECT_TRUE(brxTAudioInputs::ByDescription(QStringLiteral("anything")).isNull());
    brxTAudioCapture capture(8000);
    // Even the system's default device, whatever Qt makes of it, cannot be opened.
    capture.SetDevice(QMediaDevices::defaultAudioInput());
    EXPECT_FALSE(capture.Start());
    EXPECT_FALSE(capture.ErrorText().isEmpty());
    EXPECT_TRUE(capture.Stop());
}

} // namespace
