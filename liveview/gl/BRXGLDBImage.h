#pragma once

#include "platform/dataset/brxTFieldDataLink.h"

#include <QObject>
#include <QPointer>
#include <QString>

class brxTDataSource;
class brxTGLLVDisplay;
struct brxTDataColumn;

// Feeds a stored live-view picture from a dataset field (LIVEVIEW unless told otherwise)
// to a GPU display as its extra image, every time the field's row or value changes. A null
// field leaves the display's extra image as it is; bytes that are no picture are logged
// through the display and leave it as it is too. Enabled, Grayscale and Opacity are passed
// on to the display's extra-image settings. The display is not owned.
class BRXGLDBImage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Grayscale READ Grayscale WRITE SetGrayscale)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)

public:
    static constexpr const char *DefaultDataField = "LIVEVIEW";

    explicit BRXGLDBImage(QObject *AOwner = nullptr);
    ~BRXGLDBImage() override;

    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString &AField) { FDataLink.SetFieldName(AField); }
    brxTDataSource *DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(brxTDataSource *ASource) { FDataLink.SetDataSource(ASource); }
    // The linked column, or null while the link has no such field.
    const brxTDataColumn *Field() const;
    brxTGLLVDisplay *Display() const { return FDisplay; }
    void SetDisplay(brxTGLLVDisplay *ADisplay) { FDisplay = ADisplay; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AEnabled);
    bool Grayscale() const { return FGrayscale; }
    void SetGrayscale(bool AGrayscale);
    float Opacity() const { return FOpacity; }
    void SetOpacity(float AOpacity);

private:
    void DataChange();

    brxTFieldDataLink FDataLink;
    QPointer<brxTGLLVDisplay> FDisplay;
    bool FEnabled = false;
    bool FGrayscale = false;
    float FOpacity = 0;
};
