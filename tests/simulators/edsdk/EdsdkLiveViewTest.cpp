/*
 * Fetches live view frames from the simulated camera and judges them by their pixels as well as by
 * their reported sizes. Tests change a property or send a lens command, take another frame, and
 * compare its sharpness, brightness or length with an earlier one. Focus information is read
 * alongside, since the autofocus area, zoom position and focus state have to agree with the
 * picture. Live view must first be sent to the computer, otherwise no frame is ready.
 */
#include "simulators/rig/SimRigJpeg.h"
#include "tests/simulators/edsdk/EdsdkStage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using simtest::EdsdkSession;
using simtest::EdsdkStage;

// Energy of horizontal neighbour differences of a decoded frame: a measure of sharpness.
double Sharpness(const std::vector<std::uint8_t> &AJpeg)
{
    const SimRigImage picture = SimRigJpeg::Decode(AJpeg.data(), AJpeg.size());
    double sum = 0;
    // A frame 640 rows high is measured down to row 532. The counter below changes from frame to
    // frame and would add differences that have nothing to do with focus.
    for (int y = 0; y < picture.FHeight * 5 / 6; ++y) // above the frame counter
        for (int x = 3; x < picture.FWidth * 3; ++x) {
            // Pixels take three bytes, so going back three compares the same colour of the pixel
            // to the left. That is also why x starts at 3.
            const int d = int(picture.Row(y)[x]) - int(picture.Row(y)[x - 3]);
            // Squaring favours hard edges: one step of 10 adds 100, the same rise spread over two
            // steps of 5 adds only 50.
            sum += double(d) * d;
        }
    // The sum is not divided by the number of pixels, so only frames of the same size can be
    // compared.
    return sum;
}

class EdsdkLiveViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FStage.Loaded()) << FStage.Error().toStdString();
        ASSERT_EQ(FSession.Connect(), EDS_ERR_OK);
    }

    void LiveViewOn()
    {
        ASSERT_EQ(FSession.Set(kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_PC), EDS_ERR_OK);
    }

    // Every frame at once, so that tests need not wait for the frame rate.
    EdsdkStage FStage{QStringLiteral("[Camera]\nFrameRate=0\n")};
    // Takes the API from FStage, which therefore has to be declared above it.
    EdsdkSession FSession{FStage.Api()};
};

TEST_F(EdsdkLiveViewTest, FramesComeOnlyWhileLiveViewGoesToTheComputer)
{
    EXPECT_EQ(FSession.LiveViewFrame().FResult, EDS_ERR_OBJECT_NOTREADY);
    // Live view on the camera's own screen gives the computer nothing, just like live view that is
    // off.
    ASSERT_EQ(FSession.Set(kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_TFT), EDS_ERR_OK);
    EXPECT_EQ(FSession.LiveViewFrame().FResult, EDS_ERR_OBJECT_NOTREADY);
    LiveViewOn();
    const EdsdkSession::Frame frame = FSession.LiveViewFrame();
    ASSERT_EQ(frame.FResult, EDS_ERR_OK);
    EXPECT_EQ(frame.FInfo.width, 960u);
    EXPECT_EQ(frame.FInfo.height, 640u);
    EXPECT_EQ(SimRigJpeg::Decode(frame.FJpeg.data(), frame.FJpeg.size()).FWidth, 960);
    EXPECT_NE(FSession.LiveViewFrame().FJpeg, frame.FJpeg) << "the frame counter moves on";
    ASSERT_EQ(FSession.Set(kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_Off), EDS_ERR_OK);
    EXPECT_EQ(FSession.LiveViewFrame().FResult, EDS_ERR_OBJECT_NOTREADY);
}

TEST_F(EdsdkLiveViewTest, FocusInformationFollowsTheAutofocusArea)
{
    LiveViewOn();
    // Coordinates here are those of the full image, 4800 x 3200, five times the 960 x 640 frame in
    // each direction.
    const EdsFocusInfo centre = FSession.FocusInfo();
    EXPECT_EQ(centre.imageRect.size.width, 4800);
    EXPECT_EQ(centre.imageRect.size.height, 3200);
    ASSERT_GE(centre.pointNumber, 1u);
    // The focus frame is a fifth of the image, so it lands on a whole-view frame at a fifth of its size.
    EXPECT_EQ(centre.focusPoint[0].rect.size.width, 960);
    EXPECT_EQ(centre.focusPoint[0].rect.size.height, 640);

    struct Case
    {
        EdsPoint wanted;
        EdsPoint corner; // after keeping the area inside the image
    };
    // The area is 960 x 640 and its corner is moved until it fits. For {4500, 3000} the limits are
    // 4800 - 960 = 3840 and 3200 - 640 = 2560; a negative x becomes 0 while y stays as asked.
    const Case cases[] = {
        {{2400, 1600}, {2400, 1600}},
        {{0, 0}, {0, 0}},
        {{-500, 100}, {0, 100}},
        {{4500, 3000}, {3840, 2560}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wanted.x);
        ASSERT_EQ(FStage.Api().EdsSetPropertyData(FSession.Camera(), kEdsPropID_Evf_ZoomPosition, 0,
                                                  sizeof c.wanted, &c.wanted),
                  EDS_ERR_OK);
        EdsPoint corner{};
        ASSERT_EQ(FStage.Api().EdsGetPropertyData(FSession.Camera(), kEdsPropID_Evf_ZoomPosition, 0,
                                                  sizeof corner, &corner),
                  EDS_ERR_OK);
        EXPECT_EQ(corner.x, c.corner.x);
        EXPECT_EQ(corner.y, c.corner.y);
        const EdsFocusInfo info = FSession.FocusInfo();
        // The focus frame must sit at the corner the camera settled on, not at the one that was
        // requested.
        EXPECT_EQ(info.focusPoint[0].rect.point.x, c.corner.x);
        EXPECT_EQ(info.focusPoint[0].rect.point.y, c.corner.y);
    }
}

TEST_F(EdsdkLiveViewTest, ZoomMagnifiesTheAreaInLargerFrames)
{
    LiveViewOn();
    const EdsdkSession::Frame fit = FSession.LiveViewFrame();
    struct Case
    {
        EdsUInt32 zoom;
        EdsUInt32 width, height;
    };
    // The order matters: x10 is compared with the sharpness left by the pass before it, which has
    // to be x5. Both give 1024 x 680 frames, so their sums are comparable. Fit comes last to show
    // that the frame size goes back.
    const Case cases[] = {
        {kEdsEvfZoom_x5, 1024, 680}, {kEdsEvfZoom_x10, 1024, 680}, {kEdsEvfZoom_Fit, 960, 640}};
    double previousSharpness = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        ASSERT_EQ(FSession.Set(kEdsPropID_Evf_Zoom, c.zoom), EDS_ERR_OK);
        const EdsdkSession::Frame frame = FSession.LiveViewFrame();
        ASSERT_EQ(frame.FResult, EDS_ERR_OK);
        EXPECT_EQ(frame.FInfo.width, c.width);
        EXPECT_EQ(frame.FInfo.height, c.height);
        if (c.zoom == kEdsEvfZoom_x10) {
            EXPECT_LT(Sharpness(frame.FJpeg), previousSharpness) << "x10 shows bigger, softer shapes than x5";
        }
        previousSharpness = Sharpness(frame.FJpeg);
    }
    // Another area, another picture.
    const EdsPoint corner{0, 0};
    // The loop ended on the whole view, so the zoom is set again before the middle and the corner
    // are compared.
    ASSERT_EQ(FSession.Set(kEdsPropID_Evf_Zoom, kEdsEvfZoom_x5), EDS_ERR_OK);
    const std::vector<std::uint8_t> centre = FSession.LiveViewFrame().FJpeg;
    FStage.Api().EdsSetPropertyData(FSession.Camera(), kEdsPropID_Evf_ZoomPosition, 0, sizeof corner,
                                    &corner);
    // Different file lengths are enough to prove different pictures.
    EXPECT_NE(FSession.LiveViewFrame().FJpeg.size(), centre.size());
    EXPECT_NE(fit.FJpeg.size(), centre.size());
}

TEST_F(EdsdkLiveViewTest, DrivingTheLensSoftensAndContrastAutofocusSharpensAgain)
{
    LiveViewOn();
    // Taken before the lens moves, as the measure for the frames that follow.
    const double sharp = Sharpness(FSession.LiveViewFrame().FJpeg);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_DriveLensEvf,
                                              kEdsEvfDriveLens_Far3),
                  EDS_ERR_OK);
    // An unknown step is refused, and the softness measured next comes from the three valid moves
    // alone.
    EXPECT_EQ(FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_DriveLensEvf, 0x4242),
              EDS_ERR_INVALID_PARAMETER);
    const double soft = Sharpness(FSession.LiveViewFrame().FJpeg);
    EXPECT_LT(soft, sharp * 0.8);
    EXPECT_EQ(FSession.FocusInfo().focusPoint[0].justFocus, 0u);

    // Events already waiting are fetched and thrown away, so a focus event found later must come
    // from the autofocus.
    FSession.Poll();
    FSession.FPropertyEvents.clear();
    ASSERT_EQ(
        FStage.Api().EdsSendCommand(FSession.Camera(), kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_ON),
        EDS_ERR_OK);
    int frames = 0;
    // Each pass takes one frame, then looks at the focus state again. The limit of 30 keeps a
    // focus that never settles from hanging the test; together the checks below accept 2 to 29
    // frames.
    while (FSession.FocusInfo().focusPoint[0].justFocus != kEdsJustFocus_Focused && frames < 30) {
        ASSERT_EQ(FSession.LiveViewFrame().FResult, EDS_ERR_OK);
        ++frames;
    }
    EXPECT_GT(frames, 1) << "contrast autofocus takes a few frames";
    EXPECT_LT(frames, 30);
    EXPECT_GT(Sharpness(FSession.LiveViewFrame().FJpeg), soft * 1.2);
    FSession.Poll();
    // Polling delivers the events, among which the focus change may stand anywhere.
    EXPECT_TRUE(std::any_of(FSession.FPropertyEvents.begin(), FSession.FPropertyEvents.end(),
                            [](const auto &e) { return e.FId == EdsPropertyID(kEdsPropID_FocusInfo); }));

    // Moving the autofocus area forgets the focus.
    const EdsPoint corner{100, 100};
    FStage.Api().EdsSetPropertyData(FSession.Camera(), kEdsPropID_Evf_ZoomPosition, 0, sizeof corner,
                                    &corner);
    EXPECT_EQ(FSession.FocusInfo().focusPoint[0].justFocus, 0u);
}

TEST_F(EdsdkLiveViewTest, ExposureSimulationBrightensTheFrame)
{
    LiveViewOn();
    // Takes a new frame at each call and returns the mean of all its colour bytes, on a scale of 0
    // to 255.
    auto brightness = [&] {
        const std::vector<std::uint8_t> jpeg = FSession.LiveViewFrame().FJpeg;
        const SimRigImage picture = SimRigJpeg::Decode(jpeg.data(), jpeg.size());
        double sum = 0;
        for (const std::uint8_t v : picture.FPixels)
            sum += v;
        return sum / double(picture.FPixels.size());
    };
    const double normal = brightness();
    // Eight steps of this code make one stop. From the starting 0x70, 1/125 s, 0x60 is 16 lower
    // and gives 1/30 s.
    ASSERT_EQ(FSession.Set(kEdsPropID_Tv, 0x60), EDS_ERR_OK); // two stops more light
    EXPECT_GT(brightness(), normal + 10.0);
    ASSERT_EQ(FSession.Set(kEdsPropID_Tv, 0x80), EDS_ERR_OK); // two stops less
    // Compared with the starting brightness, not with the bright frame before, so the frame must
    // really be darker than normal.
    EXPECT_LT(brightness(), normal - 10.0);
}

TEST_F(EdsdkLiveViewTest, GetImageGivesRgbOfTheRequestedSize)
{
    LiveViewOn();
    const EdsdkSession::Frame frame = FSession.LiveViewFrame();
    ASSERT_EQ(frame.FResult, EDS_ERR_OK);
    const simtest::EdsdkApi &api = FStage.Api();
    // The downloaded JPEG goes into one stream, the converted pixels into the other.
    EdsStreamRef in = nullptr, out = nullptr;
    ASSERT_EQ(api.EdsCreateMemoryStream(0, &in), EDS_ERR_OK);
    ASSERT_EQ(api.EdsCreateMemoryStream(0, &out), EDS_ERR_OK);
    EdsEvfImageRef evf = nullptr;
    ASSERT_EQ(api.EdsCreateEvfImageRef(in, &evf), EDS_ERR_OK);
    // The download fills the input stream through evf. The image reference is made from that same
    // stream, so it has to come after this step.
    ASSERT_EQ(api.EdsDownloadEvfImage(FSession.Camera(), evf), EDS_ERR_OK);
    EdsImageRef image = nullptr;
    ASSERT_EQ(api.EdsCreateImageRef(in, &image), EDS_ERR_OK);
    ASSERT_EQ(api.EdsGetImage(image, kEdsImageSrc_FullView, kEdsTargetImageType_RGB, {{0, 0}, {960, 640}},
                              {96, 64}, out),
              EDS_ERR_OK);
    EdsUInt64 length = 0;
    api.EdsGetLength(out, &length);
    // Three bytes a pixel with no padding between rows: 96 * 64 * 3 = 18,432.
    EXPECT_EQ(length, 96u * 64u * 3u);
    // The rectangle would end at 900 + 100 = 1000, beyond the width of 960.
    EXPECT_EQ(api.EdsGetImage(image, kEdsImageSrc_FullView, kEdsTargetImageType_RGB, {{900, 0}, {100, 10}},
                              {10, 10}, out),
              EDS_ERR_INVALID_PARAMETER)
        << "a source rectangle outside the picture";
    // EdsRelease returns the references still left, so comparing with EDS_ERR_OK, which is 0,
    // checks that each object is gone. The image and evf go first because they were built on the
    // input stream.
    for (EdsBaseRef ref : {image, evf, in, out})
        EXPECT_EQ(api.EdsRelease(ref), EdsUInt32(EDS_ERR_OK));
}

} // namespace
