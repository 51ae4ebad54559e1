/*
 * Places the lines by the rendered picture's size and maps their ends through the picture layer's
 * scale and location, so they follow the picture as it is zoomed or moved. Every paint works the
 * positions out again, so the setters keep only the counts. The viewer is told when the layer is
 * switched on or off, but not when a count changes.
 */
#include "liveview/overlays/BRXGR32OverlayGrid.h"

#include "foundation/delphi/DelphiMath.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"

#include <algorithm>

using delphi::Round;

BRXGR32OverlayGrid::BRXGR32OverlayGrid(TLayerCollection *ALayerCollection) : BRXGR32ViewerOverlay(ALayerCollection)
{}

void BRXGR32OverlayGrid::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
    if (brxTImageViewer *viewer = Viewer())
        viewer->DoOnSettingChange(brxTImageViewer::SettingLayerEnabled);
}

void BRXGR32OverlayGrid::SetHorizLines(int ALines)
{
    FHorizLines = std::max(0, ALines);
    RepaintInMode1();
}

void BRXGR32OverlayGrid::SetVertLines(int ALines)
{
    FVertLines = std::max(0, ALines);
    RepaintInMode1();
}

void BRXGR32OverlayGrid::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || FHideLayers || !HasPicture())
        return;
    const BRXGR32BitmapLayer &image = *ImageLayer();
    const int width = image.BMOrig().Width();
    const int height = image.BMOrig().Height();
    const double k = image.Scale() / 100.0;
    const QPoint origin = MakeRect(image.Location()).TopLeft();
    // A point of the rendered picture in the view.
    const auto viewX = [&](double AX) { return origin.x() + int(Round(AX * k)); };
    const auto viewY = [&](double AY) { return origin.y() + int(Round(AY * k)); };
    const TColor32 colour = DrawingColor();
    for (int i = 1; i <= FHorizLines; ++i) {
        // Two lines over a height of 600 give rows 200 and 400, which at scale 50 lie 100 and 200
        // view pixels below the origin. Rounding before scaling ties a line to the same picture
        // row at every zoom.
        const double y = double(Round(double(height) * i / (FHorizLines + 1)));
        ABuffer.LineTS(viewX(1), viewY(y), viewX(width - 2), viewY(y), colour);
    }
    for (int j = 1; j <= FVertLines; ++j) {
        const double x = double(Round(double(width) * j / (FVertLines + 1)));
        ABuffer.LineTS(viewX(x), viewY(1), viewX(x), viewY(height - 2), colour);
    }
    ABuffer.Changed(ImageRect());
}
