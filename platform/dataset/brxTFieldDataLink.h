#pragma once

#include "platform/dataset/brxTDataLink.h"

#include <QString>

// A data link bound to one field, as a control that shows a field uses it.
class brxTFieldDataLink : public brxTDataLink
{
    Q_OBJECT

public:
    using brxTDataLink::brxTDataLink;

    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AName);
    // The link is active and its dataset has the field.
    bool HasField() const;
    // The field's value in the current row.
    QVariant FieldValue() const;
    // The field's value in window row AIndex.
    QVariant FieldValue(int AIndex) const { return Value(AIndex, FFieldName); }

Q_SIGNALS:
    void FieldChanged();

private:
    QString FFieldName;
};
