/*
 * Drives a simulated release cable through its exported C functions and watches the result from
 * the camera's side. The fixture registers itself with the rig, so a press travels from the cable
 * through the rig into OnShutter and lands in FLine as 1 for closed or 0 for open. Tests compare
 * that list with the cable's own state and with its journal of calls. Cable and rig keep their
 * state outside the fixture, which is why both are set up and cleared around each test.
 */
#include "simulators/dsusb/SimDSUSB.h"
#include "simulators/rig/SimRigTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The stand-in's own exports, as the driver binds them.
extern "C" bool DSUSB_Open();
extern "C" bool DSUSB_Close();
extern "C" bool DSUSB_Reset();
extern "C" bool DSUSB_ShutterOpen();
extern "C" bool DSUSB_ShutterClose();
extern "C" bool DSUSB_FocusAssert();
extern "C" bool DSUSB_LEDOn();
extern "C" bool DSUSB_LEDGreen();
extern "C" bool DSUSB2_Open();
extern "C" bool DSUSB2_ShutterOpen();
extern "C" bool DSUSB2_ShutterClose();

namespace {

// Plays the active camera: keeps every change of the rig's shutter line it receives.
class SimDSUSBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SimDSUSB_Reset();
        SimRig_SetActiveCamera(&SimDSUSBTest::OnShutter, this);
    }
    void TearDown() override
    {
        // The rig holds a plain pointer to this fixture, which ends with the test. Detaching comes
        // first, so nothing the reset does to the line can still reach FLine.
        SimRig_SetActiveCamera(nullptr, nullptr);
        SimDSUSB_Reset();
    }

    static void OnShutter(void *AContext, int AClosed)
    {
        static_cast<SimDSUSBTest *>(AContext)->FLine.push_back(AClosed);
    }

    static std::string Journal()
    {
        // A first call without a buffer only asks for the length. One more byte makes room for the
        // terminator, which pop_back then drops: "DSUSB_Open" gives 10, so 11 bytes are passed.
        std::string text(static_cast<std::size_t>(SimDSUSB_Journal(nullptr, 0)) + 1, '\0');
        SimDSUSB_Journal(text.data(), static_cast<int>(text.size()));
        text.pop_back();
        return text;
    }

    std::vector<int> FLine;
};

TEST_F(SimDSUSBTest, ShutterPressAndReleaseDriveTheRigLine)
{
    ASSERT_TRUE(DSUSB_Open());
    EXPECT_TRUE(DSUSB_ShutterOpen());
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_SHUTTER), 1);
    EXPECT_TRUE(DSUSB_ShutterOpen()); // already pressed: no second edge
    EXPECT_TRUE(DSUSB_ShutterClose());
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_SHUTTER), 0);
    EXPECT_EQ(FLine, (std::vector<int>{1, 0}));
}

TEST_F(SimDSUSBTest, BulbHoldKeepsTheLineClosedUntilReset)
{
    ASSERT_TRUE(DSUSB2_Open());
    ASSERT_TRUE(DSUSB2_ShutterOpen());
    EXPECT_EQ(FLine, (std::vector<int>{1}));
    EXPECT_TRUE(DSUSB_Reset());
    // The reset itself must release the held line, as no ShutterClose was sent.
    EXPECT_EQ(FLine, (std::vector<int>{1, 0}));
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_FOCUS), 0);
}

TEST_F(SimDSUSBTest, ClosedCableRefusesEveryFunction)
{
    EXPECT_FALSE(DSUSB_ShutterOpen());
    EXPECT_FALSE(DSUSB_FocusAssert());
    EXPECT_FALSE(DSUSB_LEDOn());
    EXPECT_FALSE(DSUSB_Reset());
    EXPECT_TRUE(FLine.empty());
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_LED_ON), 0);
    // Refused calls are still journalled: the journal is what the driver asked for.
    EXPECT_EQ(Journal(), "DSUSB_ShutterOpen\nDSUSB_FocusAssert\nDSUSB_LEDOn\nDSUSB_Reset");
}

TEST_F(SimDSUSBTest, DeviceServesOneClientAtATime)
{
    ASSERT_TRUE(DSUSB_Open());
    // Both sets of functions compete for the same device, so the second open succeeds only after
    // the first client closes.
    EXPECT_FALSE(DSUSB2_Open());
    EXPECT_TRUE(DSUSB_Close());
    EXPECT_TRUE(DSUSB2_Open());
}

TEST_F(SimDSUSBTest, LedStateAndInjectedFailure)
{
    ASSERT_TRUE(DSUSB_Open());
    EXPECT_TRUE(DSUSB_LEDGreen());
    EXPECT_TRUE(DSUSB_LEDOn());
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_LED_ON), 1);
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_LED_GREEN), 1);
    EXPECT_EQ(SimDSUSB_State(99), -1);

    SimDSUSB_FailCall("DSUSB_ShutterOpen");
    EXPECT_FALSE(DSUSB_ShutterOpen());
    EXPECT_EQ(SimDSUSB_State(SIMDSUSB_SHUTTER), 0);
    EXPECT_TRUE(FLine.empty());
    EXPECT_TRUE(DSUSB2_ShutterOpen()); // only the named function fails
}

TEST_F(SimDSUSBTest, JournalIsCutToTheCallersBuffer)
{
    DSUSB_Open();
    DSUSB_LEDOn();
    // Room for five characters and the terminator. The result is still the full length, 10 + 1 +
    // 11 = 22, so a caller can tell that the text was cut.
    char small[6];
    EXPECT_EQ(SimDSUSB_Journal(small, sizeof small),
              static_cast<int>(std::string("DSUSB_Open\nDSUSB_LEDOn").size()));
    EXPECT_STREQ(small, "DSUSB");
}

} // namespace
