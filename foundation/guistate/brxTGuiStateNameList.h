#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The names of the active GUI states: kept in the order they were added, each at most
// once, looked up through a hash without regard to case.
class brxTGuiStateNameList
{
public:
    // The lookup key of a name; rule tables fold their names once with it.
    static QString Key(const QString &AName) { return AName.toCaseFolded(); }

    // False when the name was already in the list.
    bool Add(const QString &AName);
    // False when the name was not in the list.
    bool Remove(const QString &AName);
    void Clear();

    bool Contains(const QString &AName) const { return FKeys.contains(Key(AName)); }
    // AKeys are already folded with Key().
    bool ContainsAnyKey(const QStringList &AKeys) const;

    const QStringList &Names() const { return FNames; }

private:
    QStringList FNames;
    QSet<QString> FKeys;
};
