#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

// Typed values under key paths, kept for the current user in an INI file in the user's
// config folder ("<config>/Vantorix/registry.ini"). A key path such as
// "\Software\VantorixCanon 1.0.0.1" is the INI group of the same path.
//
// Every value records its kind, as the desktop registry does: an integer (32-bit, also
// used for Booleans), a string, or binary bytes (a floating-point value is 8 binary bytes
// holding a little-endian IEEE double). A reader of one kind does not accept another, so
// a caller can tell a value of the wrong type from a missing one.
//
// Value names compare with their letter case. Writes reach the file at Flush() or when
// the object is destroyed.
class brxTRegistry
{
public:
    enum class TDataType
    {
        None,
        Integer,
        String,
        Binary,
        Unknown
    };

    // The per-user file; empty AFileName means DefaultFileName().
    explicit brxTRegistry(const QString &AFileName = QString());
    ~brxTRegistry();
    brxTRegistry(const brxTRegistry &) = delete;
    brxTRegistry &operator=(const brxTRegistry &) = delete;

    static QString DefaultFileName();
    QString FileName() const;

    // Makes AKeyPath the current key. A path starting with "\" or "/" is absolute, else it
    // is below the current key. Without ACanCreate a key that does not exist is not opened
    // and false returned. A new key exists on disk once it holds a value.
    bool OpenKey(const QString &AKeyPath, bool ACanCreate);
    void CloseKey();
    // The current key as "\Software\Name", "" at the root.
    QString CurrentPath() const;

    bool KeyExists(const QString &AKeyPath) const;
    // Removes the key with all its values and sub-keys; false when it did not exist.
    bool DeleteKey(const QString &AKeyPath);
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    bool ValueExists(const QString &AName) const;
    TDataType GetDataType(const QString &AName) const;
    bool DeleteValue(const QString &AName);

    // Nothing when the value is missing or of another kind.
    std::optional<qint32> TryReadInteger(const QString &AName) const;
    std::optional<bool> TryReadBool(const QString &AName) const; // any non-zero integer is true
    std::optional<QString> TryReadString(const QString &AName) const;
    std::optional<QByteArray> TryReadBinary(const QString &AName) const;
    std::optional<double> TryReadFloat(const QString &AName) const; // 8 binary bytes

    // The stored value, or ADefault when it is missing or of another kind.
    qint32 ReadInteger(const QString &AName, qint32 ADefault) const;
    bool ReadBool(const QString &AName, bool ADefault) const;
    QString ReadString(const QString &AName, const QString &ADefault) const;
    QByteArray ReadBinary(const QString &AName, const QByteArray &ADefault) const;
    double ReadFloat(const QString &AName, double ADefault) const;

    void WriteInteger(const QString &AName, qint32 AValue);
    void WriteBool(const QString &AName, bool AValue); // stored as the integer 0 or 1
    void WriteString(const QString &AName, const QString &AValue);
    void WriteBinary(const QString &AName, const QByteArray &AValue);
    void WriteFloat(const QString &AName, double AValue);

    // Writes pending changes to the file; false when the file could not be written or
    // read back (then nothing of this object's changes is guaranteed to be stored, and
    // LastError() gives the system's reason). The file is written under a temporary name
    // in its folder and renamed over the old one: a write that breaks off leaves the old
    // file whole.
    bool Flush();
    // Why the last Flush failed; empty after one that worked.
    const QString &LastError() const { return FLastError; }

private:
    QString ValueKey(const QString &AName) const;
    std::optional<QString> RawValue(const QString &AName) const;

    std::unique_ptr<QSettings> FSettings;
    QString FCurrentGroup; // "Software/Name", no leading or trailing separator
    QString FLastError;
};
