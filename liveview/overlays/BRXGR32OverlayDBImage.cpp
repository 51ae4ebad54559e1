/*
 * Draws a picture taken from a database field over the view. A change reported by the data link
 * makes DataChange decode the field into FPicture, and Paint draws that copy without touching the
 * field. A null or undecodable value leaves the former picture in place.
 */
#include "liveview/overlays/BRXGR32OverlayDBImage.h"

#include "liveview/viewer/brxTBitmapDecoder.h"
#include "platform/dataset/brxTFieldDataLink.h"
#include "platform/gfx32/Filters32.h"

BRXGR32OverlayDBImage::BRXGR32OverlayDBImage(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection), FDataLink(new brxTFieldDataLink(this))
{
    TBitmap32 empty(EmptySize, EmptySize);
    empty.Clear(EmptyColor);
    FPicture.Assign(empty);
    // Set before the signal is connected, so a DataChange raised by this call would not reach the
    // slot during construction.
    FDataLink->SetFieldName(DefaultDataField);
    connect(FDataLink, &brxTDataLink::DataChange, this, &BRXGR32OverlayDBImage::DataChange);
}

BRXGR32OverlayDBImage::~BRXGR32OverlayDBImage() = default;

void BRXGR32OverlayDBImage::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
}

void BRXGR32OverlayDBImage::SetGrayscale(bool AGrayscale)
{
    FGrayscale = AGrayscale;
    // Decodes from the field again, because a greyed FPicture has lost its colours. If the field
    // gives no picture now, the old one stays with its former colouring.
    DataChange();
}

brxTDataSource *BRXGR32OverlayDBImage::DataSource() const
{
    return FDataLink->DataSource();
}

void BRXGR32OverlayDBImage::SetDataSource(brxTDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
}

QString BRXGR32OverlayDBImage::DataField() const
{
    return FDataLink->FieldName();
}

void BRXGR32OverlayDBImage::SetDataField(const QString &AField)
{
    FDataLink->SetFieldName(AField);
}

QVariant BRXGR32OverlayDBImage::Field() const
{
    return FDataLink->FieldValue();
}

void BRXGR32OverlayDBImage::DataChange()
{
    if (!FDataLink->HasField())
        return;
    const QVariant value = FDataLink->FieldValue();
    if (value.isNull())
        return;
    // A picture cut short or no picture at all: the last one stays.
    const QImage decoded = brxTBitmapDecoder::DecodeComplete(value.toByteArray());
    if (decoded.isNull())
        return;
    TBitmap32 picture;
    picture.Assign(decoded);
    if (FGrayscale)
        ColorToGrayscale(picture, picture);
    FPicture.Assign(picture);
    FHasStoredPicture = true;
    Changed();
}

void BRXGR32OverlayDBImage::Paint(TBitmap32 &ABuffer)
{
    // Runs ahead of the tests, so the base painting happens even when this picture is not drawn.
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || FHideLayers || !HasPicture() || !FHasStoredPicture)
        return;
    FPicture.Draw(ABuffer, OverlayRect(), FOpacity);
}
