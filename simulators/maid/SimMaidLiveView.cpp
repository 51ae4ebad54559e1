/*
 * Builds live-view frames from a snapshot of the camera's state: Frame crops and renders the
 * scene, encodes it as JPEG and puts the header in front. Header offsets come from the body's
 * layout, so one routine fills the headers of different bodies. The members that change between
 * frames are the replay store and the counters, all of them in Jpeg.
 */
#include "simulators/maid/SimMaidLiveView.h"

#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int JpegQuality = 70;
// A frame's JPEG stays within this share of a byte per pixel, the room the camera announces:
// a busier picture is encoded coarser.
constexpr int PixelsPerByte = 8;
constexpr int CoarseQuality = 40;
constexpr int None = brxMaidLiveViewLayout::None;

// Magnifications of the zoom steps: doubling with each doubling of the percentage the
// zoom list names, 100 % eight times the whole view.
constexpr double DslrSteps[] = {1.0, 2.0, 2.64, 4.0, 5.336, 8.0}; // whole, 25, 33, 50, 66.7, 100 %
constexpr double MirrorlessSteps[] = {1.0, 16.0, 8.0, 8.0};       // whole, 200, 100, 100 %

// Writes big-endian numbers into the header. Wider values are split down to Byte, the one place
// that touches the vector and checks the offset.
class HeaderWriter
{
public:
    explicit HeaderWriter(std::vector<std::uint8_t> &AHeader) : FHeader(AHeader) {}

    void Byte(int AOffset, std::uint8_t AValue)
    {
        if (Fits(AOffset, 1))
            FHeader[std::size_t(AOffset)] = AValue;
    }
    void Word(int AOffset, std::uint16_t AValue)
    {
        Byte(AOffset, std::uint8_t(AValue >> 8));
        Byte(AOffset + 1, std::uint8_t(AValue));
    }
    void Long(int AOffset, std::uint32_t AValue)
    {
        Word(AOffset, std::uint16_t(AValue >> 16));
        Word(AOffset + 2, std::uint16_t(AValue));
    }
    void Pair(int AOffset, int AX, int AY)
    {
        Word(AOffset, std::uint16_t(AX));
        Word(AOffset + 2, std::uint16_t(AY));
    }
    // Four bytes in either form: a whole number of degrees, rounded, or a signed 16-bit whole part
    // followed by its fraction.
    void Angle(int AOffset, double ADegrees, bool AFixedPoint)
    {
        if (!AFixedPoint) {
            Long(AOffset, std::uint32_t(std::int32_t(std::lround(ADegrees))));
            return;
        }
        // The fraction is a signed 16-bit count of 65535ths: half a degree is the most it holds.
        const double whole = std::trunc(ADegrees);
        // Whole and fraction carry the same sign, as trunc cuts towards zero: -0.25 becomes 0 and
        // -16384. 1.5 would give a fraction of 32768, which the clamp brings to 32767 so that it
        // does not turn negative in 16 bits.
        const long fraction = std::clamp(std::lround((ADegrees - whole) * 65535.0), -32767L, 32767L);
        Word(AOffset, std::uint16_t(std::int16_t(whole)));
        Word(AOffset + 2, std::uint16_t(std::int16_t(fraction)));
    }

private:
    bool Fits(int AOffset, int ASize) const
    {
        return AOffset != None && AOffset >= 0 && std::size_t(AOffset + ASize) <= FHeader.size();
    }

    std::vector<std::uint8_t> &FHeader;
};

} // namespace

// The body, its live-view entry and the layout are held by reference, so they must outlive this
// object. The entry has to name a layout the lookup knows.
SimMaidLiveView::SimMaidLiveView(const SimMaidBody &ABody, const brxMaidLiveViewBody &ALiveView,
                                 int APrerendered)
    : FBody(ABody), FLiveView(ALiveView), FLayout(*brxMaidLiveViewLayoutNamed(ALiveView.FLayout)),
      FPrerendered(std::max(0, APrerendered))
{}

// For the small image this is the header plus 640 * 424 / 8 = 33920 bytes, for the large one the
// header plus 87040. Choices above 1 count as the large image.
std::uint32_t SimMaidLiveView::BufferSize(std::uint32_t AImageSize) const
{
    const std::size_t choice = std::min<std::size_t>(AImageSize, 1);
    return std::uint32_t(FLiveView.FHeaderSize + ImageWidths[choice] * ImageHeights[choice] / PixelsPerByte);
}

// A step past the end of the list stays at the last magnification, 8.
double SimMaidLiveView::Magnification(std::uint32_t AZoomStep) const
{
    if (FLayout.FName == 'C')
        return MirrorlessSteps[std::min<std::size_t>(AZoomStep, std::size(MirrorlessSteps) - 1)];
    return DslrSteps[std::min<std::size_t>(AZoomStep, std::size(DslrSteps) - 1)];
}

// A sensor 6000 pixels wide at step 2 shows 6000 / 2.64, rounded to 2273 pixels.
brxMaidPoint SimMaidLiveView::DisplayArea(std::uint32_t AZoomStep) const
{
    const double m = Magnification(AZoomStep);
    return {std::int32_t(std::lround(FBody.FSensorWidth / m)),
            std::int32_t(std::lround(FBody.FSensorHeight / m))};
}

// Narrows the view to the zoomed part, in fractions of the scene, centred on the autofocus point.
// Exposure, gains and blur are carried over from the state.
SimRigView SimMaidLiveView::Crop(const SimMaidLiveViewState &AState) const
{
    SimRigView view = AState.FView;
    const double share = 1.0 / Magnification(AState.FZoomStep);
    if (share >= 1.0)
        return view;
    const double centreX = double(AState.FAFPoint.x) / FBody.FSensorWidth;
    const double centreY = double(AState.FAFPoint.y) / FBody.FSensorHeight;
    view.FWidth = view.FHeight = share;
    // The clamp keeps the window inside the scene: with a share of 0.25, a point at 0.5 gives a
    // left edge of 0.375, and one at 0.05 gives 0 rather than -0.075.
    view.FLeft = std::clamp(centreX - share / 2.0, 0.0, 1.0 - share);
    view.FTop = std::clamp(centreY - share / 2.0, 0.0, 1.0 - share);
    return view;
}

std::vector<std::uint8_t> SimMaidLiveView::Encode(const SimRigView &AView, int AWidth, int AHeight) const
{
    const SimRigImage picture = SimRigScene::Instance().Render(AView, AWidth, AHeight);
    std::vector<std::uint8_t> jpeg = SimRigJpeg::Encode(picture, JpegQuality);
    if (jpeg.size() > std::size_t(AWidth * AHeight / PixelsPerByte))
        jpeg = SimRigJpeg::Encode(picture, CoarseQuality);
    return jpeg;
}

std::vector<std::uint8_t> SimMaidLiveView::Jpeg(const SimMaidLiveViewState &AState, int &AWidth, int &AHeight)
{
    const std::size_t choice = std::min<std::size_t>(AState.FImageSize, 1);
    if (FPrerendered > 0) {
        // The store is refilled only when the image size changes. Zoom, focus point and exposure
        // set later do not show in the replayed pictures, though the header still follows them.
        if (FReplay.empty() || FReplayWidth != ImageWidths[choice]) {
            FReplay.clear();
            FReplayWidth = ImageWidths[choice];
            FReplayHeight = ImageHeights[choice];
            SimRigView view = Crop(AState);
            for (int i = 0; i < FPrerendered; ++i) {
                // Each stored frame gets its own counter, from 1, so the replayed pictures are
                // rendered from differing views.
                view.FCounter = i + 1;
                FReplay.push_back(SimRigJpeg::Encode(
                    SimRigScene::Instance().Render(view, FReplayWidth, FReplayHeight), JpegQuality));
            }
        }
        AWidth = FReplayWidth;
        AHeight = FReplayHeight;
        // Runs round the store: with three frames the indices go 0, 1, 2, 0. FNext is not reset by
        // a refill; the remainder keeps it in range.
        return FReplay[FNext++ % FReplay.size()];
    }
    AWidth = ImageWidths[choice];
    AHeight = ImageHeights[choice];
    SimRigView view = Crop(AState);
    view.FCounter = ++FCounter;
    return Encode(view, AWidth, AHeight);
}

std::vector<std::uint8_t> SimMaidLiveView::Header(const SimMaidLiveViewState &AState, int AWidth,
                                                  int AHeight) const
{
    // Starts as zeros, so bytes the layout assigns to nothing below read 0.
    std::vector<std::uint8_t> header(std::size_t(FLiveView.FHeaderSize), 0);
    HeaderWriter h(header);
    const brxMaidPoint area = DisplayArea(AState.FZoomStep);
    // The autofocus area is a tenth of the sensor each way, whatever the zoom.
    const int afWidth = FBody.FSensorWidth / 10;
    const int afHeight = FBody.FSensorHeight / 10;
    h.Pair(FLayout.FJpegSize, AWidth, AHeight);
    h.Pair(FLayout.FTotalSize, FBody.FSensorWidth, FBody.FSensorHeight);
    h.Pair(FLayout.FDisplaySize, area.x, area.y);
    // Layouts without a count of autofocus frames have fixed places for size and centre; the
    // others have a list, whose entry holds the size and, four bytes on, the centre.
    if (FLayout.FAFNumber == None) {
        h.Pair(FLayout.FAFSize, afWidth, afHeight);
        h.Pair(FLayout.FAFCentre, AState.FAFPoint.x, AState.FAFPoint.y);
    } else {
        // One AF frame, the first of the list.
        h.Byte(FLayout.FAFNumber, 1);
        h.Pair(FLayout.FAFEntries, afWidth, afHeight);
        h.Pair(FLayout.FAFEntries + 4, AState.FAFPoint.x, AState.FAFPoint.y);
    }
    h.Byte(FLayout.FRotation, 0);
    h.Byte(FLayout.FFocusDrive, AState.FFocusDrive);
    // The field has 16 bits: more than 65535 seconds is held there and a negative time reads 0,
    // where a plain cast would wrap.
    h.Word(FLayout.FCountDown, std::uint16_t(std::clamp(AState.FLiveViewRemaining, 0, 0xFFFF)));
    h.Byte(FLayout.FFocusResult, AState.FFocusResult);
    h.Byte(FLayout.FAFState, AState.FFocusResult != 0 ? 2 : 0);
    if (FLayout.FHorizon != None) {
        h.Angle(FLayout.FHorizon, Roll, FLayout.FHorizonFixedPoint);
        h.Angle(FLayout.FHorizon + 4, Pitch, FLayout.FHorizonFixedPoint);
        h.Angle(FLayout.FHorizon + 8, Yaw, FLayout.FHorizonFixedPoint);
    }
    // This one offset decides for the whole movie group: time left, recording flag and the four
    // sound levels.
    if (FLayout.FMovieRemaining != None) {
        h.Long(FLayout.FMovieRemaining, std::uint32_t(AState.FRecordingRemaining));
        h.Byte(FLayout.FMovieActive, AState.FRecording ? 1 : 0);
        for (int i = 0; i < 4; ++i)
            h.Byte(FLayout.FSound + i, AState.FRecording ? SoundLevels[i] : 0);
    }
    return header;
}

std::vector<std::uint8_t> SimMaidLiveView::Frame(const SimMaidLiveViewState &AState)
{
    int width = 0, height = 0;
    // The picture comes first because Jpeg also settles the width and height that the header
    // reports.
    const std::vector<std::uint8_t> jpeg = Jpeg(AState, width, height);
    std::vector<std::uint8_t> frame = Header(AState, width, height);
    frame.insert(frame.end(), jpeg.begin(), jpeg.end());
    return frame;
}
