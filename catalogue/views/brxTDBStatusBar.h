#pragma once

#include "foundation/widgets/TsStatusBar.h"
#include "platform/dataset/brxTFieldDataLink.h"

class brxTDataSource;

// The status bar under an image view: the current row's place in its query ("5/12") and its
// file's name, or its folder and name. Its thumbnail controller updates it after every
// refresh; it also follows its data source.
class brxTDBStatusBar : public TsStatusBar
{
    Q_OBJECT

public:
    explicit brxTDBStatusBar(QWidget *AParent = nullptr);

    brxTDataSource *DataSource() const { return FDataLink.DataSource(); }
    void SetDataSource(brxTDataSource *ASource) { FDataLink.SetDataSource(ASource); }
    QString DataField() const { return FDataLink.FieldName(); }
    void SetDataField(const QString &AField) { FDataLink.SetFieldName(AField); }
    bool ShowFullPath() const { return FShowFullPath; }
    void SetShowFullPath(bool AValue);

    // Shows the current row in the two panels; nothing changes without a field or before the
    // program's skin manager exists.
    void UpdateData();
    // Scales the height, the font and the panel widths from 96 pixels per inch to the
    // monitor's.
    void AdjustScale();
    void AdjustScale(int APixelsPerInch);

private:
    brxTFieldDataLink FDataLink;
    bool FShowFullPath = false;
};
