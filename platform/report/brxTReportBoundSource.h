#pragma once

#include "platform/report/brxTReportRowSource.h"

#include <QHash>
#include <QString>

#include <optional>

// A row source as a template sees it: fields by name without letter case, values as the
// text a report prints. Binding checks every name the template uses, so an unknown field
// is an error before the first page, not an empty box.
class brxTReportBoundSource
{
public:
    // Nothing, and the first unknown name in AUnknown, when ASource lacks a field of
    // ANames.
    static std::optional<brxTReportBoundSource> Bind(const brxTReportRowSource &ASource, const QStringList &ANames,
                                                     QString *AUnknown);

    int RowCount() const { return FSource->RowCount(); }
    // The printed text of a field: dates as "yyyy-MM-dd", times as "HH:mm:ss", numbers
    // in plain digits with ".", text blobs (UTF-8 bytes) as text, other bytes and null as "".
    QString Text(int ARow, const QString &AName) const;
    QByteArray Blob(int ARow, const QString &AName) const;

    static QString ValueText(const QVariant &AValue);

private:
    explicit brxTReportBoundSource(const brxTReportRowSource &ASource);
    int Field(const QString &AName) const;

    const brxTReportRowSource *FSource;
    QHash<QString, int> FFields; // lower-case name → index
};
