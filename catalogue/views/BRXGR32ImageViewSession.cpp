#include "catalogue/views/BRXGR32ImageViewSession.h"

#include "platform/gfx32/TBitmap32.h"

#include <cmath>

BRXGR32ImageViewSession::BRXGR32ImageViewSession(TLayerCollection *ALayerCollection)
    : TPositionedLayer(ALayerCollection)
{}

void BRXGR32ImageViewSession::SetMsg(const QString &AMsg)
{
    FMsg = AMsg;
    Changed();
}

void BRXGR32ImageViewSession::SetShowPath(bool AShowPath)
{
    FShowPath = AShowPath;
    Changed();
}

void BRXGR32ImageViewSession::SetHideLayers(bool AHideLayers)
{
    if (FHideLayers == AHideLayers)
        return;
    FHideLayers = AHideLayers;
    Changed();
}

int BRXGR32ImageViewSession::MeasureFontSize(int AWidth)
{
    const double half = std::nearbyint(AWidth / 2.0);
    return 6 + int(std::nearbyint(half / 100.0 * 0.5));
}

void BRXGR32ImageViewSession::Paint(TBitmap32 &ABuffer)
{
    TPositionedLayer::Paint(ABuffer);
    if (FHideLayers || FMsg.isEmpty())
        return;
    const TRect r = ABuffer.ClipRect();
    const TColor32 color = SetAlpha(FColor, 255);
    ABuffer.Font().setPointSize(MeasureFontSize(r.Width()));
    const int width = ABuffer.TextWidth(FMsg);
    // The bar is as wide as the text at the measuring size, which for wide views is larger
    // than the size the text is drawn at.
    ABuffer.Font().setPointSize(TextSize);
    if (!FShowPath)
        return;
    // While the view measures, these only report their area.
    ABuffer.FillRectS(Rect(0, r.Bottom - BarHeight, width + 10, r.Bottom), clBlack32);
    ABuffer.RenderText(0, r.Bottom - TextTop, FMsg, TextAntialias, color);
}
