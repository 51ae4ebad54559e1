/*
 * Declares the live-view camera that is backed by the camera controller, so that the frame can
 * work through the abstract interface without including the controller's header. The constructor
 * only stores the pointer, and null is accepted.
 */
#pragma once

#include "liveview/frame/brxTLiveViewCamera.h"

#include <QPointer>

class brxTCamController;

// The live-view frame's camera: the program's camera controller, not owned. Every command
// is due at once and carries no script.
class brxTLiveViewCamController final : public brxTLiveViewCamera
{
public:
    explicit brxTLiveViewCamController(brxTCamController *AController);

    brxTManufacturer Manufacturer() const override;
    bool InLiveViewPanning() const override;
    bool InCalibratingWBMode() const override;

    void BatchBegin(int AType) override;
    void BatchEnd(int AType) override;
    void Pause(int AMilliseconds) override;
    void SessionMsg(const QString &AMsg) override;
    void LiveViewZoomSet(int AIndex, const QString &AReadable) override;
    void LiveViewSetContrastAFArea(int AX, int AY) override;
    void LiveViewFocusStepSet(double AValue, const QString &AReadable) override;
    void LiveViewFocusDriveSet(int ADrive, const QString &AReadable) override;
    void LiveViewContrastAutoFocusStart() override;
    void LiveViewDOFPreviewSet(int AValue, const QString &AReadable) override;
    void RecordMovieBegin() override;
    void RecordMovieEnd() override;

private:
    // Becomes null by itself when the controller is destroyed, which is why the methods test it at
    // every call and may outlive the controller. Deleting this object leaves the controller alone.
    QPointer<brxTCamController> FController;
};
