#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "liveview/viewer/brxTLayerTimer.h"

#include <QString>

#include <memory>

// The message box: one line of session text (Msg) in a box at the view's top-left corner,
// drawn even without a picture. A change of its colour or opacity shows "Test Message"
// for five seconds, so the user sees the new look, and then clears the box; Skip (set
// from creation until the live-view frame clears it) suppresses that sample while
// settings are applied.
class BRXGR32OverlaySession : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr int SampleMs = 5000;
    static inline const QString SampleText = QStringLiteral("Test Message");

    explicit BRXGR32OverlaySession(TLayerCollection *ALayerCollection);
    ~BRXGR32OverlaySession() override;

    void SetOpacity(int AOpacity) override;
    void SetColor(TColor32 AColor) override;
    bool Skip() const { return FSkip; }
    void SetSkip(bool ASkip) { FSkip = ASkip; }
    QString Msg() const { return FMsg; }
    // Stores and repaints.
    void SetMsg(const QString &AMsg);
    // A plain field: the next paint honours it.
    void SetHideLayers(bool AHideLayers) override { FHideLayers = AHideLayers; }

    brxTLayerTimer &SampleTimer() { return *FSampleTimer; }
    // Replaces the sample timer (tests fire their own).
    void SetSampleTimer(std::unique_ptr<brxTLayerTimer> ATimer);

    void Paint(TBitmap32 &ABuffer) override;

private:
    // After a change of the look: store, repaint in mode 1, show the sample unless skipped.
    void LookChanged();
    void SampleTimerTick();

    bool FSkip = true;
    QString FMsg;
    std::unique_ptr<brxTLayerTimer> FSampleTimer;
};
