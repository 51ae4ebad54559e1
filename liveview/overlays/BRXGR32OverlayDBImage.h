#pragma once

#include "liveview/overlays/BRXGR32ViewerOverlay.h"
#include "liveview/overlays/brxTStretchedPicture.h"

#include <QString>
#include <QVariant>

class brxTDataSource;
class brxTFieldDataLink;

// The stored picture: the live-view image kept with a captured file in the catalogue (the
// blob field LIVEVIEW of the current row of a data source), laid over the live picture,
// so that stop motion shows the last frame taken under the live one. It follows the data
// source's current row; a row without a picture, or with one that cannot be read whole,
// leaves the last picture in place. Before any picture it holds a dark green square, which
// it never paints: a layer switched on before a frame with a picture was reached (frames
// shot without live view keep none) leaves live view as it is.
class BRXGR32OverlayDBImage : public BRXGR32ViewerOverlay
{
    Q_OBJECT

public:
    static constexpr TColor32 EmptyColor = 0xFF007F00u;
    static constexpr int EmptySize = 100;
    static inline const QString DefaultDataField = QStringLiteral("LIVEVIEW");

    explicit BRXGR32OverlayDBImage(TLayerCollection *ALayerCollection);
    ~BRXGR32OverlayDBImage() override;

    // Stores, shows or hides the layer.
    void SetEnabled(bool AEnabled);
    // Store only: the next frame shows them.
    void SetOpacity(int AOpacity) override { FOpacity = AOpacity; }
    void SetHideLayers(bool AHideLayers) override { FHideLayers = AHideLayers; }
    bool Grayscale() const { return FGrayscale; }
    // Stores and decodes the current row's picture again.
    void SetGrayscale(bool AGrayscale);

    brxTDataSource *DataSource() const;
    void SetDataSource(brxTDataSource *ASource);
    QString DataField() const;
    void SetDataField(const QString &AField);
    // The field's value in the current row (null without a row, a field or a value).
    QVariant Field() const;

    const TBitmap32 &Picture() const { return FPicture.Picture(); }
    // A stored picture has been read: the layer paints.
    bool HasStoredPicture() const { return FHasStoredPicture; }

    void Paint(TBitmap32 &ABuffer) override;

private:
    // The link's row or field changed: takes the row's picture when it has one.
    void DataChange();

    bool FGrayscale = false;
    bool FHasStoredPicture = false;
    brxTFieldDataLink *FDataLink;
    brxTStretchedPicture FPicture;
};
