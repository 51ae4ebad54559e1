#pragma once

#include "camera/core/brxTWordRow.h"
#include "camera/nikon/maid/brxMaidApi.h"

#include <QtGlobal>

#include <vector>

class brxTNikon;
class brxTCommand;
struct brxMaidLiveViewBody;

// The Nikon driver's live view: switching it on and off by the body's live-view state and
// selector (movie or photo live view), fetching frames with the camera state their header
// carries, and the live-view controls: zoom steps, contrast autofocus, focus drive and
// step, exposure preview and image size. The frame buffer is sized by the camera's own
// figure and grows when a frame needs more. Camera thread only.
class brxTNikonLiveView
{
public:
    // Frames the camera could not size or deliver.
    static constexpr qint32 ErrImageSizeGet = 165;
    static constexpr qint32 ErrImageGet = 166;

    explicit brxTNikonLiveView(brxTNikon &ADriver);

    // Runs a live-view word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // LIVEVIEW_DISABLE, also the first step of a disconnect.
    void Disable(brxTCommand &ACmd);

    qint32 FocusPadding() const { return FFocusPadding; }
    // Bytes of the frame buffer; -1 until the first frame.
    qint32 LiveViewDataSize() const { return FLiveViewDataSize; }

private:
    using TRow = brxTWordRow<brxTNikonLiveView>;
    static const TRow Rows[];

    void Enable(brxTCommand &ACmd);
    void ImageGet(brxTCommand &ACmd);
    void ContrastAFAreaSet(brxTCommand &ACmd);
    void ContrastAFStart(brxTCommand &ACmd);
    void FocusStepSet(brxTCommand &ACmd);
    void FocusDriveSet(brxTCommand &ACmd);
    void FocusPaddingSet(brxTCommand &ACmd);
    void DOFPreviewSet(brxTCommand &ACmd);
    void ZoomListGet(brxTCommand &ACmd);
    void ZoomSet(brxTCommand &ACmd);
    void ExposurePreviewSet(brxTCommand &ACmd);
    void ImageSizeSet(brxTCommand &ACmd);

    // Reads the selector into FResValInt; true when the read succeeded.
    bool SelectorGet(brxTCommand &ACmd);
    // Reads the frame size and makes the buffer at least that big; false when the camera
    // would not tell.
    bool SizeFrameBuffer();
    qint32 SetUnsigned(quint32 ACap, quint32 AValue);
    const brxMaidLiveViewBody *LiveViewBody() const;

    brxTNikon &FDriver;
    NkMAIDArray FLiveViewMAIDArray{};
    std::vector<char> FBuffer;
    qint32 FLiveViewDataSize = -1;
    qint32 LiveViewHeadersize = -1;
    qint32 FFocusPadding = 0;
};
