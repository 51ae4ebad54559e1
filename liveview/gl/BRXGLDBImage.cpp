/*
 * Connects a dataset field to the extra image of a GPU display. The data link's change signal
 * starts DataChange, which reads the field, decodes its bytes and assigns the picture. The three
 * setters store their value and pass it on only to a display that is assigned at that moment.
 */
#include "liveview/gl/BRXGLDBImage.h"

#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/viewer/brxTBitmapDecoder.h"
#include "platform/dataset/brxTDataSet.h"

BRXGLDBImage::BRXGLDBImage(QObject *AOwner) : QObject(AOwner)
{
    // A change signalled while the constructor runs does no harm, since DataChange returns while
    // there is no display.
    connect(&FDataLink, &brxTDataLink::DataChange, this, &BRXGLDBImage::DataChange);
    FDataLink.SetFieldName(QLatin1String(DefaultDataField));
}

BRXGLDBImage::~BRXGLDBImage() = default;

const brxTDataColumn *BRXGLDBImage::Field() const
{
    // The column index is looked up only once the link has confirmed its field.
    if (!FDataLink.HasField())
        return nullptr;
    const brxTDataSet *dataSet = FDataLink.DataSet();
    return &dataSet->Columns()[dataSet->ColumnIndex(FDataLink.FieldName())];
}

void BRXGLDBImage::SetEnabled(bool AEnabled)
{
    FEnabled = AEnabled;
    if (FDisplay)
        FDisplay->SetExtraImageShow(AEnabled);
}

void BRXGLDBImage::SetGrayscale(bool AGrayscale)
{
    FGrayscale = AGrayscale;
    if (FDisplay)
        FDisplay->SetExtraImageGrayscale(AGrayscale);
}

void BRXGLDBImage::SetOpacity(float AOpacity)
{
    FOpacity = AOpacity;
    if (FDisplay)
        FDisplay->SetExtraImageOpacity(AOpacity);
}

void BRXGLDBImage::DataChange()
{
    if (!FDisplay || !FDataLink.HasField())
        return;
    const QVariant value = FDataLink.FieldValue();
    if (value.isNull())
        return;
    const QByteArray bytes = value.toByteArray();
    const QImage picture = brxTBitmapDecoder::Decode(bytes);
    // The byte count in the log tells an empty field value from damaged picture data.
    if (picture.isNull()) {
        FDisplay->Log(QStringLiteral("ERR: BRXGLDBImage: the %1 field holds no readable picture (%2 bytes)")
                          .arg(FDataLink.FieldName())
                          .arg(bytes.size()));
        return;
    }
    FDisplay->AssignExtraImage(picture);
}
