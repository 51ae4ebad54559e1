/*
 * Checks the journal in which the simulated camera library lists the calls made to it. The fixture
 * looks up two extra functions in the loaded library, one to read the journal and one to clear it,
 * and tests then call the ordinary API and compare the text. The journal belongs to the library
 * and not to a session, so it is emptied before each test and also records calls made without a
 * camera.
 */
#include "simulators/edsdk/SimEds.h"
#include "tests/simulators/edsdk/EdsdkStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using simtest::EdsdkSession;
using simtest::EdsdkStage;

class EdsdkJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FStage.Loaded()) << FStage.Error().toStdString();
        FJournal = reinterpret_cast<SimEds_JournalProc *>(FStage.Symbol("SimEds_Journal"));
        FClear = reinterpret_cast<SimEds_ClearJournalProc *>(FStage.Symbol("SimEds_ClearJournal"));
        ASSERT_NE(FJournal, nullptr);
        ASSERT_NE(FClear, nullptr);
        FClear();
    }

    std::string Journal() const
    {
        // The first call gives the length, the second fills a buffer one byte larger for the
        // terminator. Resizing to the returned length removes that extra byte.
        std::string text(std::size_t(FJournal(nullptr, 0)) + 1, '\0');
        text.resize(std::size_t(FJournal(text.data(), int(text.size()))));
        return text;
    }

    EdsdkStage FStage;
    SimEds_JournalProc *FJournal = nullptr;
    SimEds_ClearJournalProc *FClear = nullptr;
};

TEST_F(EdsdkJournalTest, RecordsEveryCallInOrderWithTheArgumentsThatTellThemApart)
{
    // Refused for want of a camera, yet called: the journal keeps it.
    EXPECT_NE(FStage.Api().EdsSendStatusCommand(nullptr, kEdsCameraStatusCommand_UIUnLock, 0), EDS_ERR_OK);
    EdsdkSession session(FStage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    // Most calls appear by name alone; those that need telling apart carry one argument. 0xb is
    // the save target, and 0x0 and 0x1 are the lock and unlock around EdsSetCapacity. The order is
    // the one in which Connect works.
    EXPECT_EQ(Journal(), "EdsSendStatusCommand(0x1)\n"
                         "EdsInitializeSDK\n"
                         "EdsGetCameraList\n"
                         "EdsGetChildCount\n"
                         "EdsGetChildAtIndex\n"
                         "EdsRelease\n"
                         "EdsOpenSession\n"
                         "EdsSetPropertyData(0xb)\n"
                         "EdsSendStatusCommand(0x0)\n"
                         "EdsSetCapacity\n"
                         "EdsSendStatusCommand(0x1)\n"
                         "EdsSetCameraStateEventHandler\n"
                         "EdsSetPropertyEventHandler\n"
                         "EdsSetObjectEventHandler");

    FClear();
    EXPECT_EQ(FJournal(nullptr, 0), 0);
    EXPECT_EQ(session.Set(kEdsPropID_ImageQuality, 0x0013FF0F), EDS_ERR_OK);
    // The argument kept is the property's id, 0x100 for image quality, and not the value written.
    EXPECT_EQ(Journal(), "EdsSetPropertyData(0x100)");
}

TEST_F(EdsdkJournalTest, ACallersBufferGetsTheStartCutToItsSize)
{
    FStage.Api().EdsInitializeSDK();
    FStage.Api().EdsTerminateSDK();
    // Entries are separated by a line break with none at the end, so the length is 16 + 1 + 15 =
    // 32.
    const std::string whole = "EdsInitializeSDK\nEdsTerminateSDK";
    ASSERT_EQ(Journal(), whole);

    char buffer[8];
    std::memset(buffer, 'X', sizeof buffer);
    // A size of 5 leaves four characters and a terminator at index 4. The X at index 5 lies inside
    // the real array and would reveal a write beyond the given size.
    EXPECT_EQ(FJournal(buffer, 5), int(whole.size()));
    EXPECT_STREQ(buffer, "EdsI");
    EXPECT_EQ(buffer[5], 'X') << "wrote past the size it was given";

    // No room, or no buffer at all: only the length.
    EXPECT_EQ(FJournal(buffer, 0), int(whole.size()));
    // With size 0 not even a terminator may be written, so the text of the call before is still
    // there.
    EXPECT_EQ(buffer[0], 'E');
    EXPECT_EQ(FJournal(nullptr, 100), int(whole.size()));
}

} // namespace
