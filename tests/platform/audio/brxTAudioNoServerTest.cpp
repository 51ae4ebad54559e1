#include "platform/audio/brxTAudioCapture.h"
#include "platform/audio/brxTAudioInputs.h"

#include <gtest/gtest.h>

namespace {

TEST(NoSoundServer, ListsNoDeviceAndCaptureFailsWithoutACrash)
{
    EXPECT_TRUE(brxTAudioInputs::Devices().isEmpty());
    EXPECT_TRUE(brxTAudioInputs::ByDescription(QStringLiteral("anything")).IsNull());
    brxTAudioCapture capture(8000);
    // Even a device named as the server would name it cannot be opened.
    capture.SetDevice({QStringLiteral("vantorix_test_mic"), QStringLiteral("VantorixTestMic")});
    EXPECT_FALSE(capture.Start());
    EXPECT_FALSE(capture.ErrorText().isEmpty());
    EXPECT_TRUE(capture.Stop());
}

} // namespace
