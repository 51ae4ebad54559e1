/*
 * Keeps typed values in one QSettings INI store, each as text whose tag tells its kind. Key paths
 * are reduced to a group such as "Software/Name", and the current one is held in FCurrentGroup;
 * the store's own group stays at the root except while InGroup runs, so that ValueKey can pass
 * full keys. Writers join tag and data, the TryRead methods check first the tag and then the data,
 * and the Read methods put a default in place of a refusal. Flush pushes pending changes to the
 * file and, when that fails, looks for the system's reason.
 */
#include "platform/registry/brxTRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stored text of a value is its kind's tag followed by the data.
constexpr QLatin1StringView IntegerTag("dword:");
constexpr QLatin1StringView StringTag("sz:");
constexpr QLatin1StringView BinaryTag("hex:");

// QSettings treats "/" and "\" in a key as group separators: value names may hold them
// (and "%", the escape itself) only escaped.
QString EscapeName(const QString &AName)
{
    QString escaped = AName;
    // "%" goes first: done later, it would escape the "%" of the new "%2F" and "%5C" again. "a/b%"
    // becomes "a%2Fb%25".
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return escaped;
}

QString UnescapeName(const QString &AName)
{
    QString name = AName;
    name.replace(QLatin1String("%2F"), QLatin1String("/"));
    name.replace(QLatin1String("%5C"), QLatin1String("\\"));
    // "%25" goes last, the reverse of EscapeName. A value named "%2F" is stored as "%252F";
    // turning "%25" back first would make it "%2F" and then wrongly "/".
    name.replace(QLatin1String("%25"), QLatin1String("%"));
    return name;
}

// The parts of a key path, separators "\" or "/", empty parts dropped.
QStringList PathParts(const QString &APath)
{
    QString path = APath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Runs AWork with the settings' group set to AGroup, then restores the root.
template <typename Work> auto InGroup(QSettings &ASettings, const QString &AGroup, Work AWork)
{
    ASettings.beginGroup(AGroup);
    auto result = AWork();
    ASettings.endGroup();
    return result;
}

} // namespace

brxTRegistry::brxTRegistry(const QString &AFileName)
    : FSettings(std::make_unique<QSettings>(AFileName.isEmpty() ? DefaultFileName() : AFileName,
                                            QSettings::IniFormat))
{
    // Never written in place: a new file under a temporary name replaces the old one.
    FSettings->setAtomicSyncRequired(true);
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it. QSettings writes pending changes as it is destroyed, but a failure then reaches
// nobody; call Flush first where that matters.
brxTRegistry::~brxTRegistry() = default;

QString brxTRegistry::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vantorix/registry.ini");
}

QString brxTRegistry::FileName() const
{
    return FSettings->fileName();
}

namespace {

// Resolves a path to the form of FCurrentGroup. With "Software/Name" as current, "Sub" gives
// "Software/Name/Sub", "\Other" gives "Other", and an empty path gives the current key itself.
QString AbsoluteGroup(const QString &ACurrent, const QString &APath)
{
    const bool absolute = APath.startsWith(QLatin1Char('\\')) || APath.startsWith(QLatin1Char('/'));
    QStringList parts = absolute ? QStringList() : PathParts(ACurrent);
    parts += PathParts(APath);
    return parts.join(QLatin1Char('/'));
}

} // namespace

bool brxTRegistry::OpenKey(const QString &AKeyPath, bool ACanCreate)
{
    const QString group = AbsoluteGroup(FCurrentGroup, AKeyPath);
    // The group is already resolved; the leading "/" makes KeyExists take it as absolute instead
    // of putting it below the current key a second time.
    if (!ACanCreate && !KeyExists(QLatin1Char('/') + group))
        return false;
    // Nothing is written to the store here, even with ACanCreate: the key comes into being with
    // its first value. On a refusal above, the current key stays as it was.
    FCurrentGroup = group;
    return true;
}

void brxTRegistry::CloseKey()
{
    FCurrentGroup.clear();
}

QString brxTRegistry::CurrentPath() const
{
    return FCurrentGroup.isEmpty()
               ? QString()
               : QLatin1Char('\\') + QString(FCurrentGroup).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

bool brxTRegistry::KeyExists(const QString &AKeyPath) const
{
    const QString group = AbsoluteGroup(FCurrentGroup, AKeyPath);
    // The root counts as existing even in an empty store.
    if (group.isEmpty())
        return true;
    // A key exists through its values alone: allKeys also looks into sub-groups, so a key that
    // holds nothing but a sub-key with a value exists, and one whose last value is deleted does
    // not.
    return InGroup(*FSettings, group, [this] { return !FSettings->allKeys().isEmpty(); });
}

bool brxTRegistry::DeleteKey(const QString &AKeyPath)
{
    const QString group = AbsoluteGroup(FCurrentGroup, AKeyPath);
    // The root is refused: QSettings takes an empty name in remove() as everything in the current
    // group, which would clear the whole store.
    if (group.isEmpty() || !KeyExists(QLatin1Char('/') + group))
        return false;
    // FCurrentGroup is left alone even when it lies in the deleted key; a later write there makes
    // the key anew.
    FSettings->remove(group);
    return true;
}

QStringList brxTRegistry::GetKeyNames() const
{
    return InGroup(*FSettings, FCurrentGroup, [this] { return FSettings->childGroups(); });
}

QStringList brxTRegistry::GetValueNames() const
{
    QStringList names = InGroup(*FSettings, FCurrentGroup, [this] { return FSettings->childKeys(); });
    // The store holds the escaped names; callers get the ones they wrote, fit to be passed back to
    // the read methods.
    for (QString &name : names)
        name = UnescapeName(name);
    return names;
}

// The full key from the root. Only the name is escaped, as the separators in the group are real
// ones: "a/b" under "Software/Name" gives "Software/Name/a%2Fb".
QString brxTRegistry::ValueKey(const QString &AName) const
{
    return FCurrentGroup.isEmpty() ? EscapeName(AName) : FCurrentGroup + QLatin1Char('/') + EscapeName(AName);
}

// Nothing means the value is missing. A value that is not a string comes back as empty text, which
// matches no tag, so that GetDataType reports Unknown for it and not None.
std::optional<QString> brxTRegistry::RawValue(const QString &AName) const
{
    const QVariant value = FSettings->value(ValueKey(AName));
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited line with an unquoted comma reads back as a list: no kind of ours.
    if (value.typeId() != QMetaType::QString)
        return QString();
    return value.toString();
}

bool brxTRegistry::ValueExists(const QString &AName) const
{
    return FSettings->contains(ValueKey(AName));
}

brxTRegistry::TDataType brxTRegistry::GetDataType(const QString &AName) const
{
    const std::optional<QString> raw = RawValue(AName);
    if (!raw)
        return TDataType::None;
    if (raw->startsWith(IntegerTag))
        return TDataType::Integer;
    if (raw->startsWith(StringTag))
        return TDataType::String;
    if (raw->startsWith(BinaryTag))
        return TDataType::Binary;
    return TDataType::Unknown;
}

bool brxTRegistry::DeleteValue(const QString &AName)
{
    if (!ValueExists(AName))
        return false;
    FSettings->remove(ValueKey(AName));
    return true;
}

std::optional<qint32> brxTRegistry::TryReadInteger(const QString &AName) const
{
    const std::optional<QString> raw = RawValue(AName);
    if (!raw || !raw->startsWith(IntegerTag))
        return std::nullopt;
    const QStringView digits = QStringView(*raw).mid(IntegerTag.size());
    bool ok = false;
    // Parsed as unsigned, since a negative number is stored as its 32-bit pattern: "ffffffff"
    // would overflow a signed parse, but the cast below turns it into -1.
    const uint bits = digits.toUInt(&ok, 16);
    // The width must match what WriteInteger writes: "dword:1" is refused, "dword:00000001" is
    // read as 1.
    if (!ok || digits.size() != 8)
        return std::nullopt;
    return static_cast<qint32>(bits);
}

std::optional<bool> brxTRegistry::TryReadBool(const QString &AName) const
{
    const std::optional<qint32> value = TryReadInteger(AName);
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
}

std::optional<QString> brxTRegistry::TryReadString(const QString &AName) const
{
    const std::optional<QString> raw = RawValue(AName);
    if (!raw || !raw->startsWith(StringTag))
        return std::nullopt;
    return raw->mid(StringTag.size());
}

std::optional<QByteArray> brxTRegistry::TryReadBinary(const QString &AName) const
{
    const std::optional<QString> raw = RawValue(AName);
    if (!raw || !raw->startsWith(BinaryTag))
        return std::nullopt;
    const QByteArray hex = raw->mid(BinaryTag.size()).toLatin1();
    // QByteArray::fromHex skips characters that are not hex digits, so damaged text would yield
    // wrong bytes instead of a refusal. The cast is needed because isxdigit is undefined for
    // negative char values.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    // Two digits make a byte. No digits at all is valid and gives an empty array, not a missing
    // value.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    return QByteArray::fromHex(hex);
}

std::optional<double> brxTRegistry::TryReadFloat(const QString &AName) const
{
    const std::optional<QByteArray> bytes = TryReadBinary(AName);
    if (!bytes || bytes->size() != 8)
        return std::nullopt;
    return qFromLittleEndian<double>(bytes->constData());
}

qint32 brxTRegistry::ReadInteger(const QString &AName, qint32 ADefault) const
{
    return TryReadInteger(AName).value_or(ADefault);
}

bool brxTRegistry::ReadBool(const QString &AName, bool ADefault) const
{
    return TryReadBool(AName).value_or(ADefault);
}

QString brxTRegistry::ReadString(const QString &AName, const QString &ADefault) const
{
    return TryReadString(AName).value_or(ADefault);
}

QByteArray brxTRegistry::ReadBinary(const QString &AName, const QByteArray &ADefault) const
{
    return TryReadBinary(AName).value_or(ADefault);
}

double brxTRegistry::ReadFloat(const QString &AName, double ADefault) const
{
    return TryReadFloat(AName).value_or(ADefault);
}

void brxTRegistry::WriteInteger(const QString &AName, qint32 AValue)
{
    // Eight digits, padded with zeros: 10 is stored as "dword:0000000a". The cast to unsigned
    // makes -1 "dword:ffffffff".
    FSettings->setValue(ValueKey(AName), IntegerTag + QStringLiteral("%1").arg(static_cast<quint32>(AValue),
                                                                               8, 16, QLatin1Char('0')));
}

void brxTRegistry::WriteBool(const QString &AName, bool AValue)
{
    WriteInteger(AName, AValue ? 1 : 0);
}

void brxTRegistry::WriteString(const QString &AName, const QString &AValue)
{
    FSettings->setValue(ValueKey(AName), StringTag + AValue);
}

void brxTRegistry::WriteBinary(const QString &AName, const QByteArray &AValue)
{
    FSettings->setValue(ValueKey(AName), BinaryTag + QString::fromLatin1(AValue.toHex()));
}

void brxTRegistry::WriteFloat(const QString &AName, double AValue)
{
    std::array<char, 8> bytes{};
    // The byte order is fixed so that the file reads the same on any machine: 1.0 is stored as
    // "hex:000000000000f03f".
    qToLittleEndian(AValue, bytes.data());
    WriteBinary(AName, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

QString SystemReason(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

// The settings store reports only that it could not write the file. The system's reason
// is found by asking for what the write needs: a folder, and the right to replace the
// file in it.
QString WriteRefusal(const QString &AFileName)
{
    const QByteArray file = QFile::encodeName(AFileName);
    // The folder, or the nearest of its parents that exists when it is missing: that is
    // where an entry must be made.
    QString existing = QFileInfo(AFileName).absolutePath();
    struct stat info = {};
    // Climbs only while the folder is missing; another error, such as a parent that may not be
    // searched, is itself the reason. The climb ends at the root, whose parent is the root again.
    while (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        if (errno != ENOENT)
            return SystemReason(errno);
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing)
            return SystemReason(ENOENT);
        existing = parent;
    }
    if (!S_ISDIR(info.st_mode))
        return SystemReason(ENOTDIR);
    // Making or renaming an entry takes both write and search permission on the folder.
    if (::access(QFile::encodeName(existing).constData(), W_OK | X_OK) != 0)
        return SystemReason(errno);
    // A file that does not exist yet is no obstacle, so a failing lstat is passed over.
    if (::lstat(file.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return SystemReason(EISDIR);
        if (::access(file.constData(), W_OK) != 0)
            return SystemReason(errno);
    }
    // The checks found no obstacle, so the cause is one they do not cover, a full disk for
    // instance.
    return QStringLiteral("the file could not be written");
}

} // namespace

bool brxTRegistry::Flush()
{
    FLastError.clear();
    const QString folder = QFileInfo(FSettings->fileName()).absolutePath();
    // The folder is made before sync, which needs it for the temporary file. mkpath also makes
    // missing parents.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        FLastError = WriteRefusal(FSettings->fileName());
        return false;
    }
    FSettings->sync();
    if (FSettings->status() == QSettings::NoError)
        return true;
    FLastError = WriteRefusal(FSettings->fileName());
    return false;
}
