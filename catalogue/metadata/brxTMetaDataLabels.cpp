/*
 * Keeps labels and values in two parallel lists that grow and are cleared together, so one index
 * serves both; a lookup scans from the front and returns an empty string for an unknown label.
 */
#include "catalogue/metadata/brxTMetaDataLabels.h"

void brxTMetaDataLabels::Add(const QString &ALabel, const QString &AValue)
{
    if (!AValue.isEmpty())
        AddAlways(ALabel, AValue);
}

void brxTMetaDataLabels::AddAlways(const QString &ALabel, const QString &AValue)
{
    FLabels.append(ALabel);
    FValues.append(AValue);
}

void brxTMetaDataLabels::Clear()
{
    FLabels.clear();
    FValues.clear();
}

QString brxTMetaDataLabels::Value(const QString &ALabel) const
{
    for (qsizetype i = 0; i < FLabels.size(); ++i)
        if (FLabels[i].compare(ALabel, Qt::CaseInsensitive) == 0)
            return FValues[i];
    return QString();
}
