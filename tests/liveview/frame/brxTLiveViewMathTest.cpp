// The live-view frame's arithmetic as tables: AF colours, the recording read-out, the
// countdown, zoom steps, focus states and the pan table with its clamp.
#include "camera/core/brxTCamLiveViewImage.h"
#include "liveview/frame/brxTLiveViewMath.h"

#include <gtest/gtest.h>

namespace {

using M = brxTLiveViewMath;

// The cases fix the order of the checks: an invalid area wins over everything, then any drive
// state other than 0, and the result counts last. So {true, 1, 2} is red although the drive runs
// and the result is good.
TEST(LiveViewMath, FocusBoxColours)
{
    struct Case
    {
        bool Invalid;
        int Drive, Result;
        delphi::TColor Colour;
    };
    const Case cases[] = {
        {true, 0, 2, M::FocusInvalidColor},  {true, 1, 2, M::FocusInvalidColor},
        {false, 1, 0, M::FocusDrivingColor}, {false, 2, 2, M::FocusDrivingColor},
        {false, 0, 2, M::FocusGoodColor},    {false, 0, 1, M::FocusInvalidColor},
        {false, 0, 3, M::FocusInvalidColor}, // a result the camera does not call good
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::FocusBoxColor(c.Invalid, c.Drive, c.Result), c.Colour)
            << c.Invalid << " " << c.Drive << " " << c.Result;
    // The values are pinned as numbers too, since the loop would still pass if a constant were
    // changed.
    EXPECT_EQ(M::FocusInvalidColor, 0x0000FF);
    EXPECT_EQ(M::FocusDrivingColor, 0x00A5FF);
    EXPECT_EQ(M::FocusGoodColor, 0x00FF00);
}

// The elapsed time is given in whole seconds and the remaining time in milliseconds. Both are cut,
// not rounded: 999 ms is 00:00 and 61500 ms is 01:01. Minutes run on past an hour, so 6000 s is
// 100:00.
TEST(LiveViewMath, RecordingReadOutAndCountdown)
{
    EXPECT_EQ(M::RecordingText(125, 1800000), QStringLiteral("02:05 / 30:00"));
    EXPECT_EQ(M::RecordingText(0, 999), QStringLiteral("00:00 / 00:00"));
    EXPECT_EQ(M::RecordingText(3599, 61500), QStringLiteral("59:59 / 01:01"));
    EXPECT_EQ(M::RecordingText(6000, 0), QStringLiteral("100:00 / 00:00"));

    // The pair 150 and 210 tells this rounding from the usual one: 2.5 goes down to 2 while 3.5
    // goes up to 4.
    struct Case
    {
        int Seconds, Minutes;
    };
    // Halves go to the even neighbour: 89 s is 1 minute (closes), 90 s is 2 (does not).
    const Case cases[] = {{89, 1}, {90, 2}, {150, 2}, {210, 4}, {0, 0}, {29, 0}, {30, 0}, {31, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(M::CountdownMinutes(c.Seconds), c.Minutes) << c.Seconds;
}

// Canon turns an index past the end into the last one, so 2 of 2 gives 1, while Nikon sends
// nothing for it. A negative index or an empty list gives no step.
TEST(LiveViewMath, ZoomStepsNeverReadPastTheList)
{
    struct Case
    {
        brxTManufacturer Maker;
        int Index, Count;
        // Empty means that no zoom command is to be sent.
        std::optional<int> Sent;
    };
    const Case cases[] = {
        {brxCanon, 2, 2, 1}, {brxCanon, 1, 2, 1}, {brxCanon, 0, 0, std::nullopt}, {brxCanon, -1, 3, std::nullopt},
        {brxNikon, 2, 2, std::nullopt}, {brxNikon, 1, 2, 1}, {brxNikon, 0, 0, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::ZoomIndexFor(c.Maker, c.Index, c.Count), c.Sent) << c.Maker << " " << c.Index << "/" << c.Count;
}

// States are swapped when the drive state changes and left alone when it does not, as in the row
// from 1 to 1. The area becomes valid in a single case, the step from 0 to 1: coming from 255
// swaps the same states but validates nothing.
TEST(LiveViewMath, FocusStatesFollowTheDrive)
{
    struct Case
    {
        int Last, New, Result;
        QList<int> Remove, Add;
        bool Valid;
    };
    const Case cases[] = {
        {255, 0, 1, {407, 410}, {408, 409}, false},
        {1, 0, 2, {407, 409}, {408, 410}, false},
        {1, 0, 3, {407}, {408}, false}, // neither good nor bad: those states stay
        {0, 1, 0, {408}, {407}, true},
        {255, 1, 0, {408}, {407}, false},
        {1, 1, 2, {}, {}, false},
    };
    for (const Case &c : cases) {
        const M::TFocusStates states = M::FocusStatesFor(c.Last, c.New, c.Result);
        EXPECT_EQ(states.Remove, c.Remove) << c.Last << "->" << c.New;
        EXPECT_EQ(states.Add, c.Add) << c.Last << "->" << c.New;
        EXPECT_EQ(states.FocusValid, c.Valid) << c.Last << "->" << c.New;
    }
}

// Truncation goes towards zero, so -7.9 becomes -7 and not -8. Orientation 1 turns the sign of y,
// while 2, 3 and 4 exchange the axes or signs as the picture is turned. Orientation 0 pans on the
// GPU display but not on the software viewer, and the copy stand makes orientation 2 pan like 4.
TEST(LiveViewMath, PanTableByDisplayAndOrientation)
{
    struct Case
    {
        bool GPU, CopyStand;
        int Orientation;
        QPoint Delta;
    };
    // A pan of (7.9, 3.2): each change truncated.
    const Case cases[] = {
        {true, false, 0, {7, -3}},  {true, false, 1, {7, -3}},  {false, false, 1, {7, -3}},
        {true, false, 2, {3, 7}},   {false, false, 2, {3, 7}},  {true, false, 3, {-3, -7}},
        {true, false, 4, {-7, 3}},  {false, true, 2, {-7, 3}},  {false, false, 0, {0, 0}},
        {true, true, 1, {7, -3}}, // copy stand is the software viewer's alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(M::PanDelta(c.GPU, c.CopyStand, c.Orientation, 7.9, 3.2), c.Delta)
            << c.GPU << " " << c.CopyStand << " " << c.Orientation;
}

TEST(LiveViewMath, PanBoundsKeepTheAFFrameOnTheSensor)
{
    // A 600-pixel AF frame on a 6000-pixel sensor stops at 5700.
    const M::TBounds bounds = M::PanBounds(false, {6000, 4000}, {960, 640}, {6000, 4000}, {600, 400});
    // Half the AF frame is kept free at each edge: x stays within 300 to 5700 and y within 200 to
    // 3800.
    EXPECT_EQ(M::Clamp({9000, -50}, bounds), QPoint(5700, 200));
    EXPECT_EQ(M::Clamp({10, 5000}, bounds), QPoint(300, 3800));
    const M::TBounds zoomed = M::PanBounds(true, {6000, 4000}, {1200, 800}, {6000, 4000}, {600, 400});
    // Zoomed, the margins grow to 600 and 400, so the right stop moves in to 6000 - 600 = 5400.
    EXPECT_EQ(M::Clamp({9000, 0}, zoomed), QPoint(5400, 400));
    // Bounds that cross (an AF frame wider than the sensor): the upper bound is applied last.
    const M::TBounds crossed = M::PanBounds(false, {100, 100}, {100, 100}, {100, 100}, {300, 300});
    // The lower bound is 150 and the upper one 100 - 150 = -50. Zero is first raised to 150 and
    // then cut to -50.
    EXPECT_EQ(M::Clamp({0, 0}, crossed), QPoint(-50, -50));
}

TEST(LiveViewMath, GPUFrameDescription)
{
    brxTCamLiveViewImage frame;
    frame.FJPEGSizeX = 960;
    frame.FJPEGSizeY = 640;
    frame.FTotalSizeX = 6000;
    frame.FTotalSizeY = 4000;
    frame.FAFFrameCenterCoordsX = 300;
    frame.FAFFrameCenterCoordsY = 100;
    frame.FAFFrameSizeX = 96;
    frame.FDirectionOfRotation = 2;
    TImageInfo info = M::ImageInfoFor(frame, false, 0x123456);
    EXPECT_EQ(info.FAFFrameCenterCoordsX, 300);
    // 640 - 100 = 540. The flip is made with the picture's height and before any scaling to the
    // sensor.
    EXPECT_EQ(info.FAFFrameCenterCoordsY, 540) << "counted from the bottom";
    EXPECT_EQ(info.FFullSizeWidth, 6000);
    EXPECT_EQ(info.FWidth, 960);
    EXPECT_EQ(info.FOrientation, 2);
    EXPECT_EQ(info.FAFFrameColor, 0x123456);
    info = M::ImageInfoFor(frame, true, 0);
    // The second argument hides the AF frame by placing it far outside the picture on both axes.
    EXPECT_EQ(info.FAFFrameCenterCoordsX, -1000);
    EXPECT_EQ(info.FAFFrameCenterCoordsY, -1000);
    // The sensor position is still counted from the top: 100 x 6.25 = 625, without the flip above.
    EXPECT_EQ(M::SensorAFCentre(frame), QPoint(1875, 625));
}

} // namespace
