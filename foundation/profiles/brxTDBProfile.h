#pragma once

#include "platform/db/brxTDBConnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class QComboBox;

// The values of the main window's controls in named profiles, so that a photographer can
// switch between set-ups. Rows of PROFILES in the settings database hold one typed value per
// profile and key ("Storage.Folder", "LV.GLExposureInnerShow"); every read and write
// applies to the current profile.
//
// Reading a key the profile lacks stores the caller's default, so the profile fills itself
// as the program asks. Database errors are noted on the SQL monitor and the caller gets its
// default (or nothing is written): the user is never interrupted. Main thread only.
class brxTDBProfile
{
public:
    brxTDBProfile() = default;
    ~brxTDBProfile();
    brxTDBProfile(const brxTDBProfile &) = delete;
    brxTDBProfile &operator=(const brxTDBProfile &) = delete;

    // The one store of the program, created by the main window; brxDBProfile() is null
    // before CreateGlobal and after DestroyGlobal.
    static brxTDBProfile *CreateGlobal();
    static void DestroyGlobal();

    // The settings database; without one, reads give the caller's default and writes do nothing.
    void SetConnection(std::optional<brxTDBConnection> AConnection) { FConnection = std::move(AConnection); }
    bool HasConnection() const { return FConnection.has_value(); }
    QString Name() const { return FName; }
    void SetName(const QString &AName)
    {
        FName = AName;
        FPreloaded.reset();
    }

    // Reads every row of the current profile in one query; until EndPreload the reads are
    // answered from those rows (a missing key is still stored with its default) and the
    // writes keep them current. For reading a whole window at once.
    void Preload();
    void EndPreload() { FPreloaded.reset(); }
    bool Preloaded() const { return FPreloaded.has_value(); }

    QString GetKeyValStr(const QString &AKey, const QString &ADefaultVal);
    bool GetKeyValBool(const QString &AKey, bool ADefaultVal);
    int GetKeyValInt(const QString &AKey, int ADefaultVal);
    double GetKeyValDouble(const QString &AKey, double ADefaultVal);

    void SetKeyValStr(const QString &AKey, const QString &AVal);
    void SetKeyValBool(const QString &AKey, bool AVal);
    void SetKeyValInt(const QString &AKey, int AVal);
    void SetKeyValDouble(const QString &AKey, double AVal);

    // While on, the defaults that reads store are kept back and written together, in one
    // transaction, so that a first start reading a whole profile does not force each row to
    // disk. Reads of such a key answer from memory; a write, a delete, a listing of the
    // profiles, switching it off and the store's end write them first. A default lost with a
    // killed program is stored again, with the same value, by the next read.
    void DeferDefaults(bool AOn);
    bool DefersDefaults() const { return FDeferDefaults; }
    // Writes the kept-back defaults now.
    void StoreDeferredDefaults();

    // Deletes every row of the named profile (not necessarily the current one).
    void Delete(const QString &AProfile);
    // The profile names in order, refilled on each call; null without a connection.
    const QStringList *GetProfiles();

private:
    enum class TValueKind
    {
        Str,
        Bool,
        Int,
        Double,
    };

    // The stored column value (null when the column is); nothing when the caller's default
    // applies: no row (the default, given as column value, is then stored), several rows,
    // or an error.
    std::optional<QVariant> Read(TValueKind AKind, const QString &AKey, const QVariant &AColumnDefault);
    void Write(TValueKind AKind, const QString &AKey, const QVariant &AColumnValue);
    bool Insert(TValueKind AKind, const QString &AName, const QString &AKey, const QVariant &AColumnValue);
    void Note(const QString &AOperation, const QString &ASubject);

    // The stored columns VAL_STR, VAL_INT, VAL_DBL of each row of a key.
    using TRowValues = std::array<QVariant, 3>;
    static int ColumnIndex(TValueKind AKind);
    std::optional<QList<TRowValues>> Query(TValueKind AKind, const QString &AKey, const QString &ASubject);
    void Remember(TValueKind AKind, const QString &AKey, const QVariant &AColumnValue, bool ANewRow);

    // A default kept back by DeferDefaults.
    struct TDeferred
    {
        TValueKind FKind;
        QString FName;
        QString FKey;
        QVariant FValue;
    };
    const TDeferred *FindDeferred(const QString &AKey) const;

    QString FName;
    std::optional<brxTDBConnection> FConnection;
    std::optional<QHash<QString, QList<TRowValues>>> FPreloaded;
    QStringList FProfiles;
    bool FDeferDefaults = false;
    std::vector<TDeferred> FDeferred;
};

// The global store; null while none exists.
brxTDBProfile *brxDBProfile();

// Empties the combo box, adds AVal as its only item and selects it.
void brxPrepEmptyComboBox(QComboBox *AControl, const QString &AVal);
