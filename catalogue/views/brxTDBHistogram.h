#pragma once

#include "catalogue/views/brxTHistogramReadout.h"
#include "foundation/skin/brxTSkinClient.h"
#include "foundation/widgets/brxTSkinManagerLink.h"
#include "platform/dataset/brxTFieldDataLink.h"
#include "platform/gfx32/TCustomImage32.h"

class brxTDBHistogramOverlayTracker;

// A data-aware picture of the stored histogram of the current row of an image dataset, one
// channel at a time (0 luminance, 1 red, 2 green, 3 blue); a click cycles the channel. The
// tracker layer above it names the channel and, fed by an image view (ShowIndex), marks the
// luminance of the pixel under the mouse.
//
// The picture is drawn again only for another row (ID) or a rebaked one
// (REC_LAST_MODIFIED), and on every ReDraw (resize, channel change, skin change). Colours
// come from the skin's colour profile; nothing is drawn before the program's skin manager
// exists. Main thread only.
class brxTDBHistogram : public TCustomImage32, public brxTSkinClient, public brxTHistogramReadout
{
    Q_OBJECT

public:
    static constexpr int ModeLuminance = 0;
    static constexpr int ModeBlue = 3;

    explicit brxTDBHistogram(QWidget *AOwner = nullptr);

    brxTDataSource *DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(brxTDataSource *ASource) { FDataLink.SetDataSource(ASource); }
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString &AField) { FDataLink.SetFieldName(AField); }
    // The data link has an open dataset with the field.
    bool Field() const { return FDataLink.HasField(); }

    BRXTsSkinManager *SkinManager() const { return FSkinManager.Get(); }
    // Registers with the manager (none: unregisters from the one before).
    void SetSkinManager(BRXTsSkinManager *AManager) { FSkinManager.Set(AManager); }
    // The colour profile's edit background as the control's colour, and the program's skin
    // manager as SkinManager.
    void UpdateSkin();

    int Mode() const { return FMode; }
    void SetMode(int AValue);
    bool EnableTracker() const { return FEnableTracker; }
    void SetEnableTracker(bool AValue) { FEnableTracker = AValue; }
    brxTDBHistogramOverlayTracker *Tracker() const { return FLayerTracker; }

    // The next channel, luminance after blue.
    void HandleClick();
    // Forgets the row drawn last and draws the current one.
    void ReDraw();
    void AfterSkinChange() override { ReDraw(); }
    // The pixel under the mouse of an image view (-1 for all four: none); ignored while the
    // tracker is off.
    void ShowIndex(int AIntensity, int ARed, int AGreen, int ABlue) override;

    // The picture shown below the tracker.
    const TBitmap32 &Picture() const { return FPicture; }
    int LastID() const { return FLastID; }
    double LastRecMod() const { return FLastRecMod; }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void DataChange();
    void DrawPicture(TColor32 ABackground, TColor32 AGraph);
    void PaintPicture(TBitmap32 *ABuffer, int AStageNum);

    brxTFieldDataLink FDataLink;
    int FLastID = -1;
    double FLastRecMod = -1.0;
    brxTSkinManagerLink FSkinManager{this};
    brxTDBHistogramOverlayTracker *FLayerTracker; // owned by the layer collection
    int FMode = ModeLuminance;
    bool FEnableTracker = false;
    TBitmap32 FPicture;
};
