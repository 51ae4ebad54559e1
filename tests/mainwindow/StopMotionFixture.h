#pragma once

#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QColor>
#include <QImage>
#include <QList>

#include <memory>

class brxTDBThumbStrip;
class brxTDataSet;

// The started program on its Stop Motion tab, enabled, playing 30 frames a second.
class StopMotionFixture : public CaptureFilingFixture
{
protected:
    // Whether live view runs on the GPU display (the tab takes the opacity range of the
    // display in use at its set-up); read once by SetUp.
    virtual bool UseGPUDisplay() const { return false; }
    void SetUp() override;

    brxTWorkflowStrip &Strip() { return *Main().WorkflowStrip(QStringLiteral("StopMotion")); }
    brxTDBThumbStrip &Thumbs() { return *Strip().Strip(); }
    brxTDataSet &Rows() { return *Strip().DataSet(); }
    bool Run(int AId) { return Main().Actions()->ExecuteActionId(AId); }

    // ACount frames shot with live view on, each with the live-view frame beside it: the
    // fixture's own small picture, or AKept.
    void ShootFrames(int ACount, const QImage &AKept = {});
    // Plays (by the handler) until the end of playback; the frames shown, by number.
    QList<int> PlayToTheEnd(void (TfrmMain::*AStart)());
};

// The live view over which the strip's frame is laid, on the software viewer or on the
// GPU display: a frame on a recording camera takes the place of the program's own, so that
// the test decides what live view shows (all red), and the frames shot keep an all-blue
// live-view picture of middle brightness beside them.
class StopMotionOverlayFixture : public StopMotionFixture
{
protected:
    static const QColor Live;    // what the camera shows
    static const QColor Kept;    // the live-view picture kept with each frame shot

    void SetUp() override;
    void TearDown() override;

    // Live view opened on a frame of the test's own in place of the program's, showing the
    // camera's first frame.
    void OpenLiveViewFrame();
    // The camera's answer that live view is on, as the window receives it.
    void LiveViewEnabled();
    // AFrames frames shot, each keeping the all-blue live-view picture.
    void ShootKeptFrames(int AFrames);
    // Hands the camera's next live-view frame (all red) to the frame; the overlay is laid
    // over each frame.
    bool LoadLiveFrame();
    // The live view as painted after the next frame: the software viewer's widget, or the
    // GPU display's framebuffer once the next picture has been swapped.
    QImage Shot();
    QColor Centre();
    // The opacity bar moved to AValue and let go.
    void SetOpacity(float AValue);
    // One notch of the mouse wheel over the strip: forwards (AForward) or back. Waits for
    // the strip's delayed step.
    void Wheel(bool AForward);
    // The message the live view shows in its corner: the session layer's or the GPU
    // display's upper-left message.
    QString Message() const;
    bool OverlayEnabled() const;

    vtest::TLiveViewHostDouble FHost;
    std::unique_ptr<TframeLiveView> FFrame;
};
