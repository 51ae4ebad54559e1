/*
 * Exercises a simulated camera library through its C entry points: sessions, property reads and
 * writes, events, value lists that depend on the exposure mode, and reference handling. Fixture
 * tests start from a connected session whose start-up events have been polled and dropped, so a
 * test sees the events it causes itself. A write goes in through Set, Poll lets the library
 * deliver the resulting events, and the session's handler stores them in FPropertyEvents, where
 * HasEvent looks. The last test uses a bare stage, because it needs a camera whose session is not
 * yet open.
 */
#include "tests/simulators/edsdk/EdsdkStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using simtest::EdsdkSession;
using simtest::EdsdkStage;

// All three fields must match, so the right event with another parameter does not count. Order and
// duplicates do not matter, which is why tests clear the record before a step whose event might
// already be in it.
bool HasEvent(const EdsdkSession &ASession, EdsUInt32 AEvent, EdsPropertyID AId, EdsUInt32 AParam = 0)
{
    return std::any_of(ASession.FPropertyEvents.begin(), ASession.FPropertyEvents.end(), [&](const auto &e) {
        return e.FEvent == AEvent && e.FId == AId && e.FParam == AParam;
    });
}

bool Contains(const std::vector<EdsInt32> &AList, EdsInt32 AValue)
{
    return std::find(AList.begin(), AList.end(), AValue) != AList.end();
}

class EdsdkSessionTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can call
    // through the function table without checking for null pointers.
    void SetUp() override
    {
        ASSERT_TRUE(FStage.Loaded()) << FStage.Error().toStdString();
        // The message is evaluated only when the assertion fails, and then the list has a first
        // element.
        ASSERT_TRUE(FStage.Missing().empty()) << FStage.Missing().front();
        ASSERT_EQ(FSession.Connect(), EDS_ERR_OK);
        // Delivers whatever connecting has queued, so that the clear below really leaves an empty
        // record. Clearing without the poll would let those events turn up in a test's first poll.
        FSession.Poll();
        FSession.FPropertyEvents.clear();
    }

    EdsdkStage FStage;
    // Must stay declared after FStage: the session keeps a reference to the stage's function
    // table, and members are destroyed in reverse order, so it disconnects before the library is
    // unloaded.
    EdsdkSession FSession{FStage.Api()};
};

TEST_F(EdsdkSessionTest, OpensAs5DMarkIVAndRefusesASecondSession)
{
    char name[64] = {};
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    ASSERT_EQ(FStage.Api().EdsGetPropertySize(FSession.Camera(), kEdsPropID_ProductName, 0, &type, &size),
              EDS_ERR_OK);
    EXPECT_EQ(type, EdsDataType(kEdsDataType_String));
    ASSERT_EQ(FStage.Api().EdsGetPropertyData(FSession.Camera(), kEdsPropID_ProductName, 0, size, name),
              EDS_ERR_OK);
    EXPECT_STREQ(name, "Canon EOS 5D Mark IV");
    EXPECT_EQ(FSession.Get(kEdsPropID_SaveTo), EdsUInt32(kEdsSaveTo_Host));
    EXPECT_EQ(FSession.Get(kEdsPropID_BatteryLevel), 87u);
    EXPECT_EQ(FStage.Api().EdsOpenSession(FSession.Camera()), EDS_ERR_SESSION_ALREADY_OPEN);

    // Called here to check the result of closing; the destructor's own call then finds no camera
    // and does nothing.
    EXPECT_EQ(FSession.Disconnect(), EDS_ERR_OK);
}

TEST_F(EdsdkSessionTest, EveryDriverPropertyReadsWithItsTypeAndOffersItsValues)
{
    // A fresh body: manual mode, 1/125 s, f/5.6, ISO 100.
    struct Case
    {
        EdsPropertyID id;
        EdsDataType type;
        EdsUInt32 current;
        // Length of the list Desc returns, where 0 means that nothing can be chosen.
        std::size_t offered;
    };
    const Case cases[] = {
        {kEdsPropID_Tv, kEdsDataType_UInt32, 0x70, 55},
        {kEdsPropID_Av, kEdsDataType_UInt32, 0x30, 19},
        {kEdsPropID_ISOSpeed, kEdsDataType_UInt32, 0x48, 24},
        {kEdsPropID_ExposureCompensation, kEdsDataType_UInt32, 0x00, 0}, // none in manual mode
        {kEdsPropID_AEMode, kEdsDataType_UInt32, kEdsAEMode_Manual, 5},
        {kEdsPropID_WhiteBalance, kEdsDataType_Int32, 0, 9},
        {kEdsPropID_ImageQuality, kEdsDataType_UInt32, 0x0013FF0F, 35},
        {kEdsPropID_SaveTo, kEdsDataType_UInt32, kEdsSaveTo_Host, 3},
        {kEdsPropID_Evf_OutputDevice, kEdsDataType_UInt32, kEdsEvfOutputDevice_Off, 3},
        {kEdsPropID_Evf_Zoom, kEdsDataType_UInt32, kEdsEvfZoom_Fit, 3},
        {kEdsPropID_Record, kEdsDataType_UInt32, kEdsRecord_Stop, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EdsDataType type = 0;
        EdsUInt32 size = 0;
        ASSERT_EQ(FStage.Api().EdsGetPropertySize(FSession.Camera(), c.id, 0, &type, &size), EDS_ERR_OK);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, 4u);
        // Get starts from 0xDEADBEEF, so a read that writes nothing cannot pass for one of the
        // expected values.
        EXPECT_EQ(FSession.Get(c.id), c.current);
        const std::vector<EdsInt32> offered = FSession.Desc(c.id);
        EXPECT_EQ(offered.size(), c.offered);
        if (!offered.empty()) {
            EXPECT_TRUE(Contains(offered, EdsInt32(c.current)));
        }
    }
}

TEST_F(EdsdkSessionTest, SettingAPropertyRaisesItsChangeEvent)
{
    struct Case
    {
        EdsPropertyID id;
        // Selects the custom function for kEdsPropID_CFn and is 0 for the other rows.
        EdsInt32 param;
        EdsUInt32 value;
        // Differs from id where the mode is written through kEdsPropID_AEModeSelect but announced
        // as kEdsPropID_AEMode.
        EdsPropertyID eventId;
    };
    // The rows share one body, so order counts: the mode switch comes last because the Av row
    // would be refused once the body is in Tv mode.
    const Case cases[] = {
        {kEdsPropID_Tv, 0, 0x68, kEdsPropID_Tv},
        {kEdsPropID_Av, 0, 0x38, kEdsPropID_Av},
        {kEdsPropID_ISOSpeed, 0, 0x58, kEdsPropID_ISOSpeed},
        {kEdsPropID_WhiteBalance, 0, 0x8, kEdsPropID_WhiteBalance},
        {kEdsPropID_ImageQuality, 0, 0x0E13FF0F, kEdsPropID_ImageQuality},
        {kEdsPropID_SaveTo, 0, kEdsSaveTo_Both, kEdsPropID_SaveTo},
        {kEdsPropID_CFn, kEdsCFn_MirrorLockup, 1, kEdsPropID_CFn},
        {kEdsPropID_AEModeSelect, 0, kEdsAEMode_Tv, kEdsPropID_AEMode},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        FSession.FPropertyEvents.clear();
        ASSERT_EQ(FSession.Set(c.id, c.value, c.param), EDS_ERR_OK);
        EXPECT_TRUE(FSession.FPropertyEvents.empty()) << "events arrive only inside the poll";
        FSession.Poll();
        EXPECT_EQ(FSession.Get(c.id, c.param), c.value);
        // A custom function's event carries the function number as its parameter, which tells a
        // listener which one changed.
        EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyChanged, c.eventId,
                             c.id == kEdsPropID_CFn ? EdsUInt32(c.param) : 0));
    }
    // The same value again changes nothing and says nothing.
    FSession.FPropertyEvents.clear();
    // 0x58 is what the ISO row above has already set.
    ASSERT_EQ(FSession.Set(kEdsPropID_ISOSpeed, 0x58), EDS_ERR_OK);
    FSession.Poll();
    EXPECT_TRUE(FSession.FPropertyEvents.empty());
}

TEST_F(EdsdkSessionTest, RefusesValuesTheCameraDoesNotOffer)
{
    struct Case
    {
        EdsPropertyID id;
        EdsUInt32 value;
        EdsError expected;
    };
    const Case cases[] = {
        {kEdsPropID_Tv, 0x54, EDS_ERR_INVALID_PARAMETER},                   // a half step while in thirds
        {kEdsPropID_Av, 0x10, EDS_ERR_INVALID_PARAMETER},                   // f/1.4 on an f/2.8 lens
        {kEdsPropID_ExposureCompensation, 0x08, EDS_ERR_INVALID_PARAMETER}, // none in manual mode
        {kEdsPropID_ISOSpeed, 0x7B, EDS_ERR_INVALID_PARAMETER},
        {kEdsPropID_ImageQuality, 0x12345678, EDS_ERR_INVALID_PARAMETER},
        {kEdsPropID_AEMode, kEdsAEMode_Av, EDS_ERR_NOT_SUPPORTED}, // the dial is read through 0x400
        {kEdsPropID_BatteryLevel, 50, EDS_ERR_NOT_SUPPORTED},
        {kEdsPropID_Evf_Zoom, 3, EDS_ERR_INVALID_PARAMETER},
        {0x417, 1, EDS_ERR_PROPERTIES_UNAVAILABLE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // If a property cannot be read at all, both reads give Get's 0xDEADBEEF filler and the
        // comparison still holds.
        const EdsUInt32 before = FSession.Get(c.id);
        EXPECT_EQ(FSession.Set(c.id, c.value), c.expected);
        EXPECT_EQ(FSession.Get(c.id), before);
    }
    // Two bytes for a four-byte property: the length is refused on writing here and on reading
    // below.
    const std::uint16_t tooSmall = 1;
    EXPECT_EQ(FStage.Api().EdsSetPropertyData(FSession.Camera(), kEdsPropID_ISOSpeed, 0, sizeof tooSmall,
                                              &tooSmall),
              EDS_ERR_INVALID_LENGTH);
    std::uint16_t small = 0;
    EXPECT_EQ(FStage.Api().EdsGetPropertyData(FSession.Camera(), kEdsPropID_Tv, 0, sizeof small, &small),
              EDS_ERR_INVALID_LENGTH);
}

TEST_F(EdsdkSessionTest, ExposureModeDecidesWhatCanBeSet)
{
    struct Case
    {
        EdsUInt32 mode;
        // Each flag stands for two things that must agree: the list is not empty, and a value from
        // it is accepted. Bulb is the exception for tv, with a list of one entry but no settable
        // time.
        bool tv, av, comp;
    };
    const Case cases[] = {
        {kEdsAEMode_Program, false, false, true}, {kEdsAEMode_Tv, true, false, true},
        {kEdsAEMode_Av, false, true, true},       {kEdsAEMode_Manual, true, true, false},
        {kEdsAEMode_Bulb, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The result is not checked here; reading the mode back below shows whether the switch
        // happened.
        FSession.Set(kEdsPropID_AEModeSelect, c.mode);
        FSession.Poll();
        EXPECT_EQ(FSession.Get(kEdsPropID_AEMode), c.mode);
        // In bulb the time is "Bulb" alone, as the camera shows it.
        if (c.mode == kEdsAEMode_Bulb)
            EXPECT_EQ(FSession.Desc(kEdsPropID_Tv), std::vector<EdsInt32>{kEdsTv_Bulb});
        else
            EXPECT_EQ(!FSession.Desc(kEdsPropID_Tv).empty(), c.tv);
        EXPECT_EQ(!FSession.Desc(kEdsPropID_Av).empty(), c.av);
        EXPECT_EQ(!FSession.Desc(kEdsPropID_ExposureCompensation).empty(), c.comp);
        EXPECT_EQ(FSession.Set(kEdsPropID_Tv, 0x60) == EDS_ERR_OK, c.tv);
        EXPECT_EQ(FSession.Set(kEdsPropID_Av, 0x40) == EDS_ERR_OK, c.av);
    }
    // The loop's last row left the body in bulb, so this switch is the way out of it.
    ASSERT_EQ(FSession.Set(kEdsPropID_AEModeSelect, kEdsAEMode_Manual), EDS_ERR_OK);
    EXPECT_EQ(FSession.Get(kEdsPropID_Tv), 0x70u) << "out of bulb the time is a real one again";
}

TEST_F(EdsdkSessionTest, ModeChangeAnnouncesNewListsAndTheMeterFollows)
{
    ASSERT_EQ(FSession.Set(kEdsPropID_AEModeSelect, kEdsAEMode_Av), EDS_ERR_OK);
    FSession.Poll();
    EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyChanged, kEdsPropID_AEMode));
    for (const EdsPropertyID id : {kEdsPropID_Tv, kEdsPropID_Av, kEdsPropID_ExposureCompensation})
        EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyDescChanged, id)) << id;

    // Two stops smaller aperture in Av mode: the camera picks a two stops longer time.
    FSession.FPropertyEvents.clear();
    const EdsUInt32 tvBefore = FSession.Get(kEdsPropID_Tv);
    ASSERT_EQ(FSession.Set(kEdsPropID_Av, 0x40), EDS_ERR_OK);
    FSession.Poll();
    // Exposure codes count 8 to a stop. Av goes from the fresh body's 0x30 to 0x40, which is 16 or
    // two stops, and the time code falls by the same 16 because lower codes are longer times.
    EXPECT_EQ(FSession.Get(kEdsPropID_Tv), tvBefore - 16);
    EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyChanged, kEdsPropID_Tv));

    // One stop of compensation: one stop longer again.
    ASSERT_EQ(FSession.Set(kEdsPropID_ExposureCompensation, 0x08), EDS_ERR_OK);
    // Compensation 0x08 is one stop, so 8 more: 16 + 8 = 24 below the start. There is no poll in
    // between, since the value changes at once and only the events wait.
    EXPECT_EQ(FSession.Get(kEdsPropID_Tv), tvBefore - 24);
}

TEST_F(EdsdkSessionTest, HalfStepIncrementsChangeTheLists)
{
    // Set takes the value before the parameter: 1 is the value, the custom function is the
    // parameter.
    ASSERT_EQ(FSession.Set(kEdsPropID_CFn, 1, kEdsCFn_ExposureLevelIncrements), EDS_ERR_OK);
    FSession.Poll();
    EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyChanged, kEdsPropID_CFn,
                         kEdsCFn_ExposureLevelIncrements));
    EXPECT_TRUE(HasEvent(FSession, kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Tv));
    for (const EdsPropertyID id : {kEdsPropID_Tv, kEdsPropID_Av}) {
        const std::vector<EdsInt32> offered = FSession.Desc(id);
        ASSERT_FALSE(offered.empty());
        // The low three bits are the position within a stop: 0 is a full stop and 4 a half, as in
        // 0x54. A code with any other remainder would be a leftover from the thirds.
        for (const EdsInt32 code : offered)
            EXPECT_TRUE((code & 7) == 0 || (code & 7) == 4) << std::hex << code;
    }
    EXPECT_TRUE(Contains(FSession.Desc(kEdsPropID_Tv), 0x54)); // 1/10 in half steps
    EXPECT_EQ(FSession.Set(kEdsPropID_Tv, 0x54), EDS_ERR_OK);
    EXPECT_EQ(FSession.Get(kEdsPropID_CFn, kEdsCFn_ExposureLevelIncrements), 1u);
}

// Calls the function table directly, because Connect would open the session whose absence is being
// tested.
TEST(EdsdkStage, ReferencesAreCheckedAndSessionsNeedOpening)
{
    EdsdkStage stage;
    ASSERT_TRUE(stage.Loaded()) << stage.Error().toStdString();
    const simtest::EdsdkApi &api = stage.Api();
    ASSERT_EQ(api.EdsInitializeSDK(), EDS_ERR_OK);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(api.EdsGetCameraList(&list), EDS_ERR_OK);
    EdsUInt32 count = 0;
    ASSERT_EQ(api.EdsGetChildCount(list, &count), EDS_ERR_OK);
    EXPECT_EQ(count, 1u);
    EdsCameraRef camera = nullptr;
    ASSERT_EQ(api.EdsGetChildAtIndex(list, 0, &camera), EDS_ERR_OK);
    EdsUInt32 value = 0;
    EXPECT_EQ(api.EdsGetPropertyData(camera, kEdsPropID_Tv, 0, 4, &value), EDS_ERR_SESSION_NOT_OPEN);
    EXPECT_EQ(api.EdsCloseSession(camera), EDS_ERR_SESSION_NOT_OPEN);
    // The list is a live reference but not a camera, so it fails as a handle and not for want of a
    // session.
    EXPECT_EQ(api.EdsGetPropertyData(list, kEdsPropID_Tv, 0, 4, &value), EDS_ERR_INVALID_HANDLE);

    int notAnObject = 0;
    EXPECT_EQ(api.EdsRelease(reinterpret_cast<EdsBaseRef>(&notAnObject)), EdsUInt32(EDS_ERR_INVALID_HANDLE));
    EXPECT_EQ(api.EdsRelease(list), EdsUInt32(EDS_ERR_OK));
    EXPECT_EQ(api.EdsRelease(list), EdsUInt32(EDS_ERR_INVALID_HANDLE)) << "released twice";
    // The camera came with one reference from EdsGetChildAtIndex and gets a second here, so
    // exactly two releases must succeed.
    EXPECT_EQ(api.EdsRetain(camera), EdsUInt32(EDS_ERR_OK));
    EXPECT_EQ(api.EdsRelease(camera), EdsUInt32(EDS_ERR_OK));
    EXPECT_EQ(api.EdsRelease(camera), EdsUInt32(EDS_ERR_OK));
    EXPECT_EQ(api.EdsTerminateSDK(), EDS_ERR_OK);
}

} // namespace
