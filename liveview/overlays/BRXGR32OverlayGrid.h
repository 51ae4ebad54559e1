#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"

// Composition lines over the picture: HorizLines rows and VertLines columns dividing the
// rendered picture into equal parts, one pixel wide, blended in the drawing colour.
class BRXGR32OverlayGrid : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    explicit BRXGR32OverlayGrid(TLayerCollection *ALayerCollection);

    // Stores, shows or hides the layer and tells the viewer (setting change 16).
    void SetEnabled(bool AEnabled);
    int HorizLines() const { return FHorizLines; }
    void SetHorizLines(int ALines);
    int VertLines() const { return FVertLines; }
    void SetVertLines(int ALines);

    void Paint(TBitmap32 &ABuffer) override;

private:
    int FHorizLines = 0;
    int FVertLines = 0;
};
