/*
 * Binds a link to a field by name and looks the name up at each read, so an inactive link or an
 * unknown field reads as null.
 */
#include "platform/dataset/brxTFieldDataLink.h"

#include "platform/dataset/brxTDataSet.h"

void brxTFieldDataLink::SetFieldName(const QString &AName)
{
    if (FFieldName == AName)
        return;
    FFieldName = AName;
    Q_EMIT FieldChanged();
    Q_EMIT DataChange();
}

bool brxTFieldDataLink::HasField() const
{
    return Active() && !FFieldName.isEmpty() && DataSet()->HasField(FFieldName);
}

QVariant brxTFieldDataLink::FieldValue() const
{
    return HasField() ? DataSet()->Value(FFieldName) : QVariant();
}
