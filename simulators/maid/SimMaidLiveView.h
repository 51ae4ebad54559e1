#pragma once

#include "camera/nikon/maid/brxMaidApi.h"
#include "camera/nikon/maid/brxMaidLiveView.h"
#include "simulators/maid/SimMaidBody.h"
#include "simulators/rig/SimRigView.h"

#include <cstdint>
#include <vector>

// What one live-view frame shows and reports, as the camera's state gives it.
struct SimMaidLiveViewState
{
    std::uint32_t FZoomStep = 0;
    brxMaidPoint FAFPoint{};
    std::uint32_t FImageSize = 0; // the live-view image size choice
    SimRigView FView;             // exposure, white balance and focus of the picture
    std::uint8_t FFocusDrive = 0;
    std::uint8_t FFocusResult = 0;
    bool FRecording = false;
    std::int32_t FRecordingRemaining = 0; // seconds
    std::int32_t FLiveViewRemaining = 0;  // seconds until the camera ends live view by itself
};

// The live-view frames of one body: the header in the body's layout, big-endian, then the
// JPEG of the part of the scene the zoom shows. The header reports the sensor as the
// total size, the zoomed part as the display area and the autofocus area around its
// point; the time left before the camera ends live view by itself, a fixed virtual
// horizon, and sound levels while a movie records. Frames can be
// rendered once and replayed, for measurements that leave the renderer out.
class SimMaidLiveView
{
public:
    // The virtual horizon the body reports, in degrees.
    static constexpr double Roll = 1.5;
    static constexpr double Pitch = -0.25;
    static constexpr double Yaw = 12.0;
    // The sound levels while a movie records: peak left, peak right, left, right.
    static constexpr std::uint8_t SoundLevels[4] = {60, 58, 41, 39};
    // The JPEG sizes of the image-size choices.
    static constexpr int ImageWidths[2] = {640, 1024};
    static constexpr int ImageHeights[2] = {424, 680};

    // APrerendered frames are rendered once, from the state of the first frame, and
    // replayed; 0 renders every frame.
    SimMaidLiveView(const SimMaidBody &ABody, const brxMaidLiveViewBody &ALiveView, int APrerendered);

    // The room a frame of that image size needs: what the camera answers as its size.
    std::uint32_t BufferSize(std::uint32_t AImageSize) const;
    // The part of the sensor the zoom step shows, in sensor pixels.
    brxMaidPoint DisplayArea(std::uint32_t AZoomStep) const;
    std::vector<std::uint8_t> Frame(const SimMaidLiveViewState &AState);

private:
    double Magnification(std::uint32_t AZoomStep) const;
    SimRigView Crop(const SimMaidLiveViewState &AState) const;
    std::vector<std::uint8_t> Encode(const SimRigView &AView, int AWidth, int AHeight) const;
    std::vector<std::uint8_t> Jpeg(const SimMaidLiveViewState &AState, int &AWidth, int &AHeight);
    std::vector<std::uint8_t> Header(const SimMaidLiveViewState &AState, int AWidth, int AHeight) const;

    const SimMaidBody &FBody;
    const brxMaidLiveViewBody &FLiveView;
    const brxMaidLiveViewLayout &FLayout;
    int FPrerendered;
    std::vector<std::vector<std::uint8_t>> FReplay;
    int FReplayWidth = 0;
    int FReplayHeight = 0;
    std::size_t FNext = 0;
    int FCounter = 0;
};
