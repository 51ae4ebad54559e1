/*
 * Shows one line of session text, or a sample line after a change of look. The setters store their
 * value and ask for a repaint; Paint then picks the text by asking the sample timer whether it
 * runs. The constructor installs that timer because Paint and LookChanged use it without a null
 * check.
 */
#include "liveview/overlays/BRXGR32OverlaySession.h"

#include "liveview/overlays/brxTOverlayTextBox.h"
#include "liveview/viewer/brxTQtLayerTimer.h"

BRXGR32OverlaySession::BRXGR32OverlaySession(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection)
{
    SetSampleTimer(std::make_unique<brxTQtLayerTimer>());
}

BRXGR32OverlaySession::~BRXGR32OverlaySession() = default;

void BRXGR32OverlaySession::SetSampleTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    InstallLayerTimer(FSampleTimer, std::move(ATimer), [this] { SampleTimerTick(); });
}

void BRXGR32OverlaySession::SetOpacity(int AOpacity)
{
    FOpacity = AOpacity;
    LookChanged();
}

void BRXGR32OverlaySession::SetColor(TColor32 AColor)
{
    FColor = AColor;
    LookChanged();
}

void BRXGR32OverlaySession::LookChanged()
{
    if (FSkip) {
        RepaintInMode1();
        return;
    }
    // The sample shows at once, also in live view while no frame comes.
    FSampleTimer->Start(SampleMs);
    Changed();
}

void BRXGR32OverlaySession::SetMsg(const QString &AMsg)
{
    FMsg = AMsg;
    Changed();
}

void BRXGR32OverlaySession::SampleTimerTick()
{
    // Stopped before the repaint: Paint shows the sample while the timer is active and would put
    // it back into FMsg.
    FSampleTimer->Stop();
    FMsg.clear();
    Changed();
}

void BRXGR32OverlaySession::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (FHideLayers)
        return;
    const QString text = FSampleTimer->Active() ? SampleText : FMsg;
    // A real paint stores what it shows, so a running sample replaces the message; the measuring
    // pass leaves it alone.
    if (!ABuffer.MeasuringMode())
        FMsg = text;
    if (text.isEmpty())
        return;
    brxTOverlayTextBox::Draw(ABuffer, ViewportRect(ABuffer), QPoint(0, 0), text, FOpacity, FColor);
}
