#include "camera/dsusb/brxTDSUSB.h"
#include "simulators/dsusb/SimDSUSB.h"
#include "simulators/rig/SimRigTrigger.h"
#include "tests/support/StagedModules.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A program folder of our own with the cable library and the rig staged in Modules/,
// the stand-in's inspection exports at hand, and a simulated camera on the rig that
// keeps every change of the shutter line.
class brxTDSUSBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FStage.Staged()) << FStage.Error().toStdString();
        FModules = QDir::cleanPath(FStage.Modules());
        FCable = brxTSharedLibrary(FModules + u'/' + QString::fromLatin1(brxTDSUSB::LibraryFileName));
        ASSERT_TRUE(FCable.IsLoaded()) << FCable.ErrorString().toStdString();
        FCable.Function<void (*)()>("SimDSUSB_Reset")();
        SimRig_SetActiveCamera(&brxTDSUSBTest::OnShutter, this);
    }
    // The rig holds a plain pointer to this fixture; without this, a later shutter change would
    // call into a destroyed object.
    void TearDown() override { SimRig_SetActiveCamera(nullptr, nullptr); }

    // Static because the rig takes a plain function pointer; the fixture comes back through
    // AContext.
    static void OnShutter(void *AContext, int AClosed)
    {
        static_cast<brxTDSUSBTest *>(AContext)->FLine.push_back(AClosed);
    }

    // The cable functions called since the last look, one name per line.
    std::string TakeJournal()
    {
        const auto journal = FCable.Function<int (*)(char *, int)>("SimDSUSB_Journal");
        // The first call, without a buffer, only asks for the length. One more byte is added for
        // the terminator, which pop_back removes again: "DSUSB_Open" has 10 characters and needs a
        // buffer of 11.
        std::string text(static_cast<std::size_t>(journal(nullptr, 0)) + 1, '\0');
        journal(text.data(), static_cast<int>(text.size()));
        text.pop_back();
        const std::string fresh = text.substr(FJournalSeen);
        FJournalSeen = text.size();
        // Names are joined by line breaks with none at the end, so a later look begins with the
        // break. After "DSUSB_Open" was seen, "DSUSB_Open\nDSUSB_Reset" leaves "\nDSUSB_Reset",
        // and the break is dropped.
        return fresh.starts_with('\n') ? fresh.substr(1) : fresh;
    }
    int State(int AWhich) const { return FCable.Function<int (*)(int)>("SimDSUSB_State")(AWhich); }
    void FailCall(const char *AName) const
    {
        FCable.Function<void (*)(const char *)>("SimDSUSB_FailCall")(AName);
    }

    // Declared before FCable and so destroyed after it: the staged folder outlasts the fixture's
    // handle on the library inside it.
    vtest::StagedModules FStage{{QString::fromLatin1(brxTDSUSB::LibraryFileName),
                                 QString::fromLatin1(vtest::StagedModules::RigLibrary)}};
    QString FModules;
    brxTSharedLibrary FCable;
    std::vector<int> FLine;
    std::size_t FJournalSeen = 0;
};

struct ModelCase
{
    int model;
    const char *load;
    const char *shot;
    const char *unload;
};

// Where a model has a focus line, it is asserted before the shutter opens and let go only after
// the shutter closes. ModelDSUSBIR1 makes no focus calls, and ModelDSUSB2 follows the first
// model's order through its own set of functions.
TEST_F(brxTDSUSBTest, EachModelDrivesItsLinesInOrder)
{
    const ModelCase cases[] = {
        {brxTDSUSB::ModelDSUSB1, "DSUSB_Open\nDSUSB_Reset\nDSUSB_LEDGreen\nDSUSB_LEDOn",
         "DSUSB_LEDOff\nDSUSB_FocusAssert\nDSUSB_ShutterOpen\nDSUSB_ShutterClose\nDSUSB_FocusDeassert\nDSUSB_"
         "LEDOn",
         "DSUSB_LEDRed\nDSUSB_LEDOn\nDSUSB_Reset\nDSUSB_Close"},
        {brxTDSUSB::ModelDSUSBIR1, "DSUSB_Open\nDSUSB_Reset\nDSUSB_LEDGreen\nDSUSB_LEDOn",
         "DSUSB_LEDOff\nDSUSB_ShutterOpen\nDSUSB_ShutterClose\nDSUSB_LEDOn",
         "DSUSB_LEDRed\nDSUSB_LEDOn\nDSUSB_Reset\nDSUSB_Close"},
        {brxTDSUSB::ModelDSUSB2, "DSUSB2_Open\nDSUSB2_Reset\nDSUSB2_LEDGreen\nDSUSB2_LEDOn",
         "DSUSB2_LEDOff\nDSUSB2_FocusAssert\nDSUSB2_ShutterOpen\nDSUSB2_ShutterClose\nDSUSB2_FocusDeassert\n"
         "DSUSB2_LEDOn",
         "DSUSB2_LEDRed\nDSUSB2_LEDOn\nDSUSB2_Reset\nDSUSB2_Close"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        // FLine gathers changes across the whole test, so it is emptied per model. The journal
        // needs no such step, since TakeJournal returns only what is new.
        FLine.clear();
        {
            // The inner block ends the cable's life before the unload journal is read: the
            // destructor itself signs off with a red LED, a reset and a close.
            brxTDSUSB cable(c.model, FModules);
            ASSERT_TRUE(cable.Connected());
            EXPECT_EQ(TakeJournal(), c.load);
            EXPECT_EQ(State(SIMDSUSB_LED_ON), 1);
            EXPECT_EQ(State(SIMDSUSB_LED_GREEN), 1);

            EXPECT_TRUE(cable.ShutterOpen());
            EXPECT_EQ(State(SIMDSUSB_SHUTTER), 1);
            EXPECT_EQ(State(SIMDSUSB_LED_ON), 0);
            EXPECT_TRUE(cable.ShutterClose());
            EXPECT_EQ(TakeJournal(), c.shot);
            EXPECT_EQ(State(SIMDSUSB_LED_ON), 1);
            // 1 is the contact closed by ShutterOpen, 0 its release by ShutterClose.
            EXPECT_EQ(FLine, (std::vector<int>{1, 0}));
        }
        EXPECT_EQ(TakeJournal(), c.unload);
        EXPECT_EQ(State(SIMDSUSB_OPEN), 0);
        EXPECT_EQ(State(SIMDSUSB_LED_GREEN), 0);
    }
}

TEST_F(brxTDSUSBTest, BulbHoldKeepsTheShutterPressedUntilReleased)
{
    brxTDSUSB cable(brxTDSUSB::ModelDSUSB1, FModules);
    ASSERT_TRUE(cable.Connected());
    ASSERT_TRUE(cable.ShutterOpen());
    EXPECT_EQ(FLine, (std::vector<int>{1}));
    EXPECT_EQ(State(SIMDSUSB_SHUTTER), 1);
    EXPECT_EQ(State(SIMDSUSB_FOCUS), 1);

    ASSERT_TRUE(cable.ShutterClose());
    EXPECT_EQ(FLine, (std::vector<int>{1, 0}));
    EXPECT_EQ(State(SIMDSUSB_FOCUS), 0);
}

TEST_F(brxTDSUSBTest, FailedFocusLineLeavesTheShutterAlone)
{
    brxTDSUSB cable(brxTDSUSB::ModelDSUSB1, FModules);
    ASSERT_TRUE(cable.Connected());
    // Drops the calls made while connecting, so the next look holds those of ShutterOpen alone.
    TakeJournal();
    FailCall("DSUSB_FocusAssert");
    EXPECT_FALSE(cable.ShutterOpen());
    // The LED goes off before focus is tried. The failure ends the sequence there, so the shutter
    // is not called and the LED stays off.
    EXPECT_EQ(TakeJournal(), "DSUSB_LEDOff\nDSUSB_FocusAssert");
    EXPECT_EQ(State(SIMDSUSB_SHUTTER), 0);
    EXPECT_EQ(State(SIMDSUSB_LED_ON), 0);
    EXPECT_TRUE(FLine.empty());
}

// A failed open leaves nothing to close, but a failed reset comes after the open succeeded, so the
// cable must be closed again.
TEST_F(brxTDSUSBTest, FailedOpenOrResetLeavesTheCableUnconnected)
{
    struct
    {
        const char *failing;
        const char *journal;
    } const cases[] = {
        {"DSUSB_Open", "DSUSB_Open"},
        {"DSUSB_Reset", "DSUSB_Open\nDSUSB_Reset\nDSUSB_Close"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failing);
        FCable.Function<void (*)()>("SimDSUSB_Reset")();
        // Goes with the emptied journal. Left at 10 from the first case, it would cut "DSUSB_Open"
        // off the start of the second journal.
        FJournalSeen = 0;
        FailCall(c.failing);
        brxTDSUSB cable(brxTDSUSB::ModelDSUSB1, FModules);
        EXPECT_FALSE(cable.Connected());
        EXPECT_EQ(TakeJournal(), c.journal);
        EXPECT_EQ(State(SIMDSUSB_OPEN), 0);
    }
}

TEST_F(brxTDSUSBTest, ModelWithoutFunctionsPressesNothing)
{
    // The library is present, but model 3 has no functions in it. The calls must report failure
    // without reaching the library, hence the empty journal.
    brxTDSUSB cable(3, FModules);
    EXPECT_FALSE(cable.Connected());
    EXPECT_FALSE(cable.ShutterOpen());
    EXPECT_FALSE(cable.ShutterClose());
    EXPECT_FALSE(cable.Reset());
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_TRUE(FLine.empty());
}

TEST_F(brxTDSUSBTest, MissingLibraryReportsNotConnected)
{
    vtest::TempFolder empty;
    brxTDSUSB cable(brxTDSUSB::ModelDSUSB2, empty.File(QStringLiteral("Modules")));
    EXPECT_FALSE(cable.Connected());
    EXPECT_FALSE(cable.ShutterOpen());
    EXPECT_FALSE(cable.ShutterClose());
    // Unloading reports failure too, as nothing was loaded.
    EXPECT_FALSE(cable.DLLUnload());
    EXPECT_TRUE(FLine.empty());
}

TEST_F(brxTDSUSBTest, ConnectingAgainClosesTheOpenCableFirst)
{
    std::unique_ptr<brxTDSUSB> cable;
    brxTDSUSB::Connect(cable, brxTDSUSB::ModelDSUSB1, FModules);
    ASSERT_TRUE(cable->Connected());
    TakeJournal();

    brxTDSUSB::Connect(cable, brxTDSUSB::ModelDSUSB2, FModules);
    EXPECT_TRUE(cable->Connected());
    EXPECT_EQ(cable->Model(), brxTDSUSB::ModelDSUSB2);
    // The old cable's Close must come before the new one's Open. Building the new object first and
    // then assigning it to the pointer would turn that order round.
    EXPECT_EQ(TakeJournal(), "DSUSB_LEDRed\nDSUSB_LEDOn\nDSUSB_Reset\nDSUSB_Close\n"
                             "DSUSB2_Open\nDSUSB2_Reset\nDSUSB2_LEDGreen\nDSUSB2_LEDOn");

    // Opening beside a cable that is still held is what fails without it; and the
    // object that failed must not sign off the cable it never opened.
    {
        brxTDSUSB second(brxTDSUSB::ModelDSUSB1, FModules);
        EXPECT_FALSE(second.Connected());
        // Discards the failed attempt's own calls, so the look after the block shows only what the
        // destructor of second did.
        TakeJournal();
    }
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_EQ(State(SIMDSUSB_OPEN), 1);
    // The first cable still answers and reaches the camera, so the failed second one took nothing
    // from it.
    EXPECT_TRUE(cable->ShutterOpen());
    EXPECT_EQ(FLine, (std::vector<int>{1}));
}

} // namespace
