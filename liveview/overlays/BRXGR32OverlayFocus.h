#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"

#include <optional>

// The AF box: the camera's autofocus frame over the live picture, BorderSize rings thick,
// starting one pixel outside the frame. Its colour tells the focus state of each frame:
// orange while the lens is driven, red when not focused, green when focused. At zoom 1 a
// box stays green only while the frame stays where it was when the last drive ended, so
// moving the frame after focusing turns it red.
class BRXGR32OverlayFocus : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr TColor32 DrivingColor = 0xFFFFA500u;
    static constexpr TColor32 UnfocusedColor = 0xFFFF0000u;
    static constexpr TColor32 FocusedColor = 0xFF00FF00u;
    // The frame's focus result that means "focused".
    static constexpr int ResultFocused = 2;

    explicit BRXGR32OverlayFocus(TLayerCollection *ALayerCollection);

    // Stores, shows or hides the layer and repaints.
    void SetEnabled(bool AEnabled);
    int BorderSize() const { return FBorderSize; }
    void SetBorderSize(int ABorderSize) { FBorderSize = ABorderSize; }
    // Suppresses the box while the focus pad drives the lens by hand.
    bool HideBox() const { return FHideBox; }
    void SetHideBox(bool AHideBox) { FHideBox = AHideBox; }
    // A rectangle kept for users; no painting sets it.
    TRect GraphRect() const { return FGraphRect; }
    void SetGraphRect(const TRect &ARect) { FGraphRect = ARect; }

    // What the colour rule remembers between frames.
    bool Flag() const { return FFlag; }
    QPoint FocusedCoords() const { return {FFocusedCoordsX, FFocusedCoordsY}; }

    // The AF frame in view coordinates (without the rings); none when the picture's
    // orientation is not one of the four turns.
    std::optional<TRect> FrameRect() const;

    void Paint(TBitmap32 &ABuffer) override;

private:
    // The colour of this frame's box (without opacity); records the focused centre.
    TColor32 FrameColor();

    int FBorderSize = 0;
    bool FHideBox = false;
    TRect FGraphRect;
    int FFocusedCoordsX = 0;
    int FFocusedCoordsY = 0;
    bool FFlag = false;
};
