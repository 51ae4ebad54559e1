/*
 * Paints the channel's label over a histogram view and, while a tracker index is set, a line two
 * pixels wide with the pixel's values. SetValues, SetMode and SetTrackerIndex only store what
 * Paint reads, so their caller has to ask for the repaint with Changed. Colours come from the
 * default skin manager; without one neither text nor line is drawn.
 */
#include "catalogue/views/brxTDBHistogramOverlayTracker.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/gfx32/TBitmap32.h"

#include <algorithm>

namespace {

constexpr int MinimumSide = 5;
constexpr int TextTop = 3;
constexpr int LabelRightMargin = 10;
constexpr int LineWeight = 127;
constexpr int TextAntialias = 8;

TColor32 Opaque(delphi::TColor AColor)
{
    return delphi::ColorToArgb(AColor);
}

} // namespace

brxTDBHistogramOverlayTracker::brxTDBHistogramOverlayTracker(TLayerCollection *ALayerCollection)
    : BRXGR32Overlay(ALayerCollection)
{}

void brxTDBHistogramOverlayTracker::SetEnabled(bool AValue)
{
    FEnabled = AValue;
    SetVisible(AValue);
}

void brxTDBHistogramOverlayTracker::SetOpacity(int AValue)
{
    FOpacity = AValue;
    Changed();
}

void brxTDBHistogramOverlayTracker::SetColor(TColor32 AValue)
{
    FColor = AValue;
    Changed();
}

void brxTDBHistogramOverlayTracker::SetValues(int ALuminance, int ARed, int AGreen, int ABlue)
{
    FLuminance = ALuminance;
    FRed = ARed;
    FGreen = AGreen;
    FBlue = ABlue;
}

QString brxTDBHistogramOverlayTracker::ModeLabel(int AMode)
{
    static const char *const Labels[] = {"LUM", "RED", "GRN", "BLU"};
    // A mode outside 0 to 3 gives an empty label instead of a read past the table.
    return AMode >= 0 && AMode < 4 ? QLatin1String(Labels[AMode]) : QString();
}

// Scales 0 to 255 to the view's width and cuts the fraction: with ARight 200, luminance 128 gives
// 100.39 and so column 100, while 255 is held at 199, the last column.
int brxTDBHistogramOverlayTracker::TrackerX(int ATrackerIndex, int ARight)
{
    const int x = int(delphi::Trunc(ATrackerIndex * (double(ARight) / 255.0)));
    return std::min(x, ARight - 1);
}

void brxTDBHistogramOverlayTracker::Paint(TBitmap32 &ABuffer)
{
    BRXGR32Overlay::Paint(ABuffer);
    BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    if (!manager || ABuffer.Width() < MinimumSide || ABuffer.Height() < MinimumSide)
        return;
    const TRect clip = ABuffer.ClipRect();
    const brxTColorProfile &profile = *manager->brxColorProfile();
    const TColor32 background = Opaque(profile.FColEditBG);
    const TColor32 text = Opaque(profile.FColTextEnabled);
    const TColor32 line = BlendRegEx(text, background, LineWeight);

    if (FTrackerIndex >= 0) {
        const int x = TrackerX(FTrackerIndex, clip.Right);
        // For the last column x + 1 equals clip.Right, one past the view, so the drawing call used
        // here has to clip.
        for (int column : {x, x + 1})
            ABuffer.LineTS(column, clip.Top, column, clip.Bottom - 1, line, true);
    }

    QFont &font = ABuffer.Font();
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setPointSize(manager->ScaleMode() == BRXTsSkinManager::ScaleMode125 ? 12 : 9);
    const QString label = ModeLabel(FMode);
    // Measured after the font is set, because the label is placed from its right end.
    ABuffer.RenderText(clip.Width() - ABuffer.TextWidth(label) - LabelRightMargin, TextTop, label, TextAntialias,
                       text);
    if (FTrackerIndex >= 0) {
        const QString values = QStringLiteral("L%1   R%2   G%3   B%4").arg(FLuminance).arg(FRed).arg(FGreen).arg(FBlue);
        ABuffer.RenderText(TextTop, TextTop, values, TextAntialias, text);
    }
    ABuffer.Changed(clip);
}
