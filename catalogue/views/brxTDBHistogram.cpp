/*
 * Draws one channel of the current row's stored histogram into a bitmap and paints that bitmap
 * between the background and the tracker layer. Data signals end in DataChange, which compares the
 * row's ID and change time with those drawn last and returns when both are equal. ReDraw resets
 * the two to -1 to force a new picture, so channel, size and skin changes go through it.
 */
#include "catalogue/views/brxTDBHistogram.h"

#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/views/brxTDBHistogramOverlayTracker.h"
#include "foundation/delphi/DelphiColor.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"

#include <exception>

brxTDBHistogram::brxTDBHistogram(QWidget *AOwner)
    : TCustomImage32(AOwner), FLayerTracker(new brxTDBHistogramOverlayTracker(&Layers()))
{
    // The picture lies between the background and the tracker.
    PaintStages() = {{PST_CLEAR_BACKGND}, {PST_CUSTOM}, {PST_DRAW_LAYERS}};
    connect(this, &TCustomImage32::OnPaintStage, this, &brxTDBHistogram::PaintPicture);
    connect(this, &TCustomImage32::OnClick, this, &brxTDBHistogram::HandleClick);
    connect(&FDataLink, &brxTDataLink::DataChange, this, &brxTDBHistogram::DataChange);
    connect(&FDataLink, &brxTDataLink::ActiveChange, this, &brxTDBHistogram::DataChange);
    FDataLink.SetFieldName(QStringLiteral("HISTOGRAM"));
    UpdateSkin();
}

void brxTDBHistogram::UpdateSkin()
{
    BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    if (manager)
        SetColor(delphi::ColorToArgb(manager->brxColorProfile()->FColEditBG));
    SetSkinManager(manager);
}

void brxTDBHistogram::SetMode(int AValue)
{
    FMode = AValue;
    ReDraw();
    // The tracker gets the same mode as the picture, so that its label names the channel that is
    // drawn.
    FLayerTracker->SetMode(AValue);
    FLayerTracker->Changed();
}

void brxTDBHistogram::HandleClick()
{
    // Goes 0, 1, 2, 3 and then 0 again; a mode above blue also returns to luminance.
    SetMode(FMode >= ModeBlue ? ModeLuminance : FMode + 1);
}

void brxTDBHistogram::ReDraw()
{
    FLastID = -1;
    FLastRecMod = -1.0;
    DataChange();
}

void brxTDBHistogram::ShowIndex(int AIntensity, int ARed, int AGreen, int ABlue)
{
    if (!FEnableTracker)
        return;
    FLayerTracker->SetValues(AIntensity, ARed, AGreen, ABlue);
    // The intensity is also the position of the line; -1 hides both the line and the values.
    FLayerTracker->SetTrackerIndex(AIntensity);
    FLayerTracker->Changed();
}

void brxTDBHistogram::resizeEvent(QResizeEvent *AEvent)
{
    TCustomImage32::resizeEvent(AEvent);
    ReDraw();
}

void brxTDBHistogram::DataChange()
{
    BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
    // This comes before the last ID is stored: a row that could not be drawn for want of a field
    // or a manager is still drawn at a later signal.
    if (!FDataLink.HasField() || !manager)
        return;
    brxTDataSet *dataSet = FDataLink.DataSet();
    // A dataset without rows reads as ID 0, so it is drawn (empty) once.
    const int id = dataSet->Value(QStringLiteral("ID")).toInt();
    const QVariant modified = dataSet->Value(QStringLiteral("REC_LAST_MODIFIED"));
    const double recMod = modified.isNull() ? 0.0 : delphi::FromQDateTime(modified.toDateTime());
    if (id == FLastID && recMod == FLastRecMod)
        return;
    // Stored before drawing, so a row whose text cannot be drawn is not tried again at each data
    // signal.
    FLastID = id;
    FLastRecMod = recMod;

    const brxTColorProfile &profile = *manager->brxColorProfile();
    const TColor32 background = delphi::ColorToArgb(profile.FColEditBG);
    SetColor(background);
    DrawPicture(background, delphi::ColorToArgb(profile.FColTextDisabled));
    Changed();
}

void brxTDBHistogram::DrawPicture(TColor32 ABackground, TColor32 AGraph)
{
    const QVariant text = FDataLink.FieldValue();
    if (text.isNull()) {
        // A row without a histogram gets the plain background, or the picture of the row before
        // would stay.
        FPicture.SetSize(width(), height());
        FPicture.Clear(ABackground);
        return;
    }
    // A stored text that cannot be drawn leaves the picture as it was.
    try {
        brxTHistogram histogram;
        histogram.SetRawText(text.toByteArray());
        histogram.UncompileRaw();
        QImage picture(width(), height(), QImage::Format_ARGB32);
        // A view without width or height gives a null image, which has no pixels to draw into.
        if (picture.isNull())
            return;
        histogram.Get(FMode, picture.height() - 1, AGraph, ABackground, false, false, 0, picture);
        FPicture.Assign(picture);
    } catch (const std::exception &) {
    }
}

void brxTDBHistogram::PaintPicture(TBitmap32 *ABuffer, int AStageNum)
{
    Q_UNUSED(AStageNum)
    if (!FPicture.Empty())
        ABuffer->Draw(0, 0, FPicture);
}
