#pragma once

#include <QString>
#include <QStringList>

// The HDR image set being edited: shutter-speed texts as the camera lists them, each at
// most once, and bulb entries "Bulb - <seconds>" that may repeat. Stored as one text with
// the entries joined by ",".
class brxTHDRSet
{
public:
    static constexpr double BulbMinSeconds = 2;
    static constexpr double BulbMaxSeconds = 3590;
    static constexpr double BulbProposedSeconds = 5;

    // Adds a speed unless the set holds it; "Bulb" is refused here (see AddBulb).
    bool AddSpeed(const QString &ASpeed);
    // Adds a bulb entry; false for a duration outside 2..3590 s.
    bool AddBulb(double ASeconds);
    // Removes the entry and gives the index to select next (-1 when the set is empty).
    int Remove(int AIndex);
    // Exchanges the entry with its neighbour; false without one.
    bool MoveUp(int AIndex);
    bool MoveDown(int AIndex);

    static bool IsBulbName(const QString &AText) { return AText.toLower() == QLatin1String("bulb"); }
    static bool IsBulbEntry(const QString &AEntry) { return AEntry.left(4).toLower() == QLatin1String("bulb"); }
    static QString BulbEntry(double ASeconds);
    // The seconds of a bulb entry; -1 when they do not read.
    static double BulbSeconds(const QString &AEntry);

    const QStringList &Entries() const { return FEntries; }
    bool ContainsBulb() const { return ContainsBulb(FEntries); }
    // Whether "bulb" appears anywhere in the set, whatever the case.
    static bool ContainsBulb(const QStringList &AEntries)
    {
        return AEntries.join(QLatin1Char(',')).toLower().contains(QLatin1String("bulb"));
    }
    QString CompiledText() const { return FEntries.join(QLatin1Char(',')); }
    void Load(const QString &ACompiledText);

private:
    QStringList FEntries;
};
