#pragma once

#include <QString>
#include <QStringList>

// An ordered list of labelled text values, looked up by label without regard to letter
// case; the first entry of a label wins. Empty values are never added.
class brxTMetaDataLabels
{
public:
    void Add(const QString &ALabel, const QString &AValue);
    // Adds even an empty value (the curated list keeps every key it was given).
    void AddAlways(const QString &ALabel, const QString &AValue);
    void Clear();

    QString Value(const QString &ALabel) const;
    const QStringList &Labels() const { return FLabels; }
    const QStringList &Values() const { return FValues; }
    int Count() const { return int(FLabels.size()); }

private:
    QStringList FLabels;
    QStringList FValues;
};
