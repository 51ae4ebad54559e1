/*
 * Fills a two-panel status bar from the current row of a data link, whose change signal and the
 * path switch both lead to the same update, and scales the bar from its present sizes.
 */
#include "catalogue/views/brxTDBStatusBar.h"

#include "catalogue/views/brxTMonitorMetrics.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"

brxTDBStatusBar::brxTDBStatusBar(QWidget *AParent) : TsStatusBar(AParent)
{
    SetSizeGrip(false);
    AddPanel(70);
    AddPanel(2500);
    QFont font = this->font();
    font.setFamily(QStringLiteral("Segoe UI"));
    setFont(font);
    // The linked field only tells whether there is a row to show; the texts are read from the data
    // set by column name.
    FDataLink.SetFieldName(QStringLiteral("ID"));
    connect(&FDataLink, &brxTDataLink::DataChange, this, &brxTDBStatusBar::UpdateData);
}

void brxTDBStatusBar::SetShowFullPath(bool AValue)
{
    FShowFullPath = AValue;
    UpdateData();
}

void brxTDBStatusBar::UpdateData()
{
    if (!FDataLink.HasField() || !BRXTsSkinManager::DefaultManager())
        return;
    brxTDataSet *dataSet = FDataLink.DataSet();
    if (FDataLink.FieldValue().isNull()) {
        SetPanelText(0, QString());
        SetPanelText(1, QString());
        return;
    }
    SetPanelText(0, QStringLiteral("%1/%2").arg(dataSet->RecNo()).arg(dataSet->RecordCount()));
    const QString name = dataSet->Value(QStringLiteral("SRC_FILE_NAME")).toString();
    // Joined without a separator, so SRC_PATH must end with its own.
    SetPanelText(1, FShowFullPath ? dataSet->Value(QStringLiteral("SRC_PATH")).toString() + name : name);
}

void brxTDBStatusBar::AdjustScale()
{
    AdjustScale(brxTMonitorMetrics::PixelsPerInch(this));
}

void brxTDBStatusBar::AdjustScale(int APixelsPerInch)
{
    // Scaling compounds: at 144 a panel 70 wide becomes 105, and another call would start from
    // 105.
    setFixedHeight(delphi::MulDiv(height(), APixelsPerInch, 96));
    QFont font = this->font();
    // Qt reports -1 for a font sized in pixels, which is left unscaled.
    if (font.pointSize() > 0)
        font.setPointSize(delphi::MulDiv(font.pointSize(), APixelsPerInch, 96));
    setFont(font);
    for (int i = 0; i < PanelCount(); ++i)
        SetPanelWidth(i, delphi::MulDiv(PanelWidth(i), APixelsPerInch, 96));
}
