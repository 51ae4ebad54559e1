#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TPositionedLayer.h"

#include <QString>

// The path bar of the image view: a black bar along the bottom of the view with the row's
// place and the full path of the file shown ("[5/12]  /shoot/IMG_0005.jpg"). It is drawn
// only once the full image has arrived (the view hides it whenever it draws a row) and
// while the path bar is switched on.
class BRXGR32ImageViewSession : public TPositionedLayer
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 24;
    static constexpr int TextTop = 22; // above the bottom edge
    static constexpr int TextSize = 10;
    static constexpr int TextAntialias = 4;

    explicit BRXGR32ImageViewSession(TLayerCollection *ALayerCollection);

    QString Msg() const { return FMsg; }
    void SetMsg(const QString &AMsg);
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 AColor) { FColor = AColor; }
    bool ShowPath() const { return FShowPath; }
    void SetShowPath(bool AShowPath);
    bool HideLayers() const { return FHideLayers; }
    void SetHideLayers(bool AHideLayers);

    // The font size the bar's width is measured at for a view AWidth pixels wide: 6 plus
    // the nearest integer to H / 100 x 0.5, where H is the nearest integer to AWidth / 2
    // (halves to the even integer).
    static int MeasureFontSize(int AWidth);

    void Paint(TBitmap32 &ABuffer) override;

private:
    QString FMsg;
    TColor32 FColor = clWhite32;
    bool FShowPath = false;
    bool FHideLayers = false;
};
