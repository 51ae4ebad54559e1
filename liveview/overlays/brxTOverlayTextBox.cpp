/*
 * Draws one line of text in a framed box sized to fit it. The view's width sets the font size, the
 * font sets the text's extent, and the extent sets the box, so Draw must work in that order.
 */
#include "liveview/overlays/brxTOverlayTextBox.h"

#include "foundation/delphi/DelphiMath.h"
#include "platform/gfx32/TBitmap32.h"

#include <QScopeGuard>

using delphi::Round;

namespace {

constexpr int FrameAlphaAbove = 50;
constexpr int TextAntialiasLevel = 4;

} // namespace

int brxTOverlayTextBox::FontSizeFor(int AViewportWidth)
{
    // A view 1920 wide gives 960, then 19.2 rounded to 19, plus 6: 25 points. The added 6 keeps
    // the size above zero for a view of no width.
    return int(Round(double(Round(AViewportWidth / 2.0)) / 100.0 * 2.0)) + 6;
}

void brxTOverlayTextBox::Draw(TBitmap32 &ABuffer, const TRect &AViewport, QPoint ATopLeft, const QString &AText,
                              int AOpacity, TColor32 AColor)
{
    // The view's font is shared by every layer: sized for this box and put back after.
    const QFont saved = ABuffer.Font();
    const auto restore = qScopeGuard([&] { ABuffer.Font() = saved; });
    ABuffer.Font().setPointSize(FontSizeFor(AViewport.Width()));
    const QSize text = ABuffer.TextExtent(AText);
    // Text of 100 by 20 gets a box of 119 by 39, leaving 11 pixels free on the right and bottom.
    const TRect box = Bounds(ATopLeft.x(), ATopLeft.y(), text.width() + Padding, text.height() + Padding);
    ABuffer.FillRectTS(box, SetAlpha(clBlack32, AOpacity));
    ABuffer.FrameRectTS(box, SetAlpha(clBlack32, AOpacity + FrameAlphaAbove));
    ABuffer.RenderText(box.Left + TextOffset, box.Top + TextOffset, AText, TextAntialiasLevel, SetAlpha(AColor, 255));
}
