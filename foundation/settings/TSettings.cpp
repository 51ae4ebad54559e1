/*
 * Moves settings between the fields of TSettings and one registry key by looping over the
 * descriptor table instead of naming fields. Load works in layers: display scale and paths first,
 * then the defaults, which need the paths, then whichever stored values can be read. Save and
 * SaveValue share WriteSetting, where a setting's flags decide what is written, and protected
 * values pass through encryption both ways. FAppRootKey and FAppKey must be set before loading or
 * saving, since each such call opens its own registry object with them.
 */
#include "foundation/settings/TSettings.h"

#include "foundation/settings/TSettingDescriptor.h"
#include "foundation/utils/brxUtils.h"
#include "platform/protect/brxTUserDataProtector.h"
#include "platform/registry/brxTRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace {

// Written by Save outside the descriptor table, so Load does not read it back.
const QString ExePathValue = QStringLiteral("ExePath");

// Turns the protector's exception into an empty result, so that callers can keep what is stored.
std::optional<QByteArray> EncryptText(const QString &APlain)
{
    try {
        return brxTUserDataProtector().Encrypt(APlain.toUtf8());
    } catch (const EProtectError &) {
        return std::nullopt;
    }
}

std::optional<QString> DecryptText(const QByteArray &AProtected)
{
    const auto plain = brxTUserDataProtector().Decrypt(AProtected);
    return plain ? std::optional<QString>(QString::fromUtf8(*plain)) : std::nullopt;
}

// The stored value of one setting in its field's type; nothing when it is missing.
// AUnreadable is set when a value exists but is not of the setting's type.
std::optional<QVariant> ReadStored(const brxTRegistry &ARegistry, const TSettingDescriptor &ADescriptor,
                                   bool &AUnreadable)
{
    const QString name = ADescriptor.Name();
    // A missing value is normal and leaves AUnreadable alone. One that exists with the wrong type
    // also returns nothing, but sets the flag below.
    if (!ARegistry.ValueExists(name))
        return std::nullopt;
    std::optional<QVariant> value;
    switch (ADescriptor.TypeId()) {
    case QMetaType::Bool:
        if (const auto stored = ARegistry.TryReadBool(name))
            value = *stored;
        break;
    case QMetaType::Int:
        if (const auto stored = ARegistry.TryReadInteger(name))
            value = int{*stored};
        break;
    case QMetaType::Float:
        if (const auto stored = ARegistry.TryReadFloat(name))
            value = static_cast<float>(*stored);
        break;
    default:
        if (const auto stored = ARegistry.TryReadString(name))
            value = *stored;
        break;
    }
    AUnreadable = !value.has_value();
    return value;
}

// Mirrors ReadStored: both switch on TypeId, so a value is written as the type that will be asked
// for. Change the two together.
void WriteStored(brxTRegistry &ARegistry, const TSettingDescriptor &ADescriptor, const QVariant &AValue)
{
    const QString name = ADescriptor.Name();
    switch (ADescriptor.TypeId()) {
    case QMetaType::Bool:
        ARegistry.WriteBool(name, AValue.toBool());
        break;
    case QMetaType::Int:
        ARegistry.WriteInteger(name, AValue.toInt());
        break;
    case QMetaType::Float:
        ARegistry.WriteFloat(name, AValue.toDouble());
        break;
    default:
        ARegistry.WriteString(name, AValue.toString());
        break;
    }
}

bool IsExistingFolder(const QString &APath)
{
    return !APath.isEmpty() && QFileInfo(APath).isDir();
}

struct TSecret
{
    std::optional<QVariant> FValue;
    // Tells Load that the value was stored as clear text and has to be encrypted.
    bool FWasPlain = false;
};

// A password: stored encrypted as binary bytes; a clear-text string left by an older
// version is still read. A value that does not decrypt is dropped, never shown as garbage.
TSecret ReadSecret(const brxTRegistry &ARegistry, const QString &AName, bool &AUnreadable)
{
    TSecret secret;
    // The stored type tells the two forms apart. AUnreadable is only ever raised here, so the
    // caller passes it in as false.
    switch (ARegistry.GetDataType(AName)) {
    case brxTRegistry::TDataType::None:
        break;
    case brxTRegistry::TDataType::String:
        secret.FValue = ARegistry.TryReadString(AName).value_or(QString());
        secret.FWasPlain = true;
        break;
    case brxTRegistry::TDataType::Binary:
        if (const auto plain = DecryptText(*ARegistry.TryReadBinary(AName)))
            secret.FValue = *plain;
        else
            AUnreadable = true;
        break;
    default:
        AUnreadable = true;
        break;
    }
    return secret;
}

// Leaves the stored value as it is when encryption fails: clear text is never written.
bool WriteSecret(brxTRegistry &ARegistry, const QString &AName, const QString &APlain)
{
    // Encryption comes before any write. An empty password is encrypted too.
    const auto cipher = EncryptText(APlain);
    if (!cipher)
        return false;
    ARegistry.WriteBinary(AName, *cipher);
    return true;
}

// One setting as Save stores it; false when a password could not be protected.
bool WriteSetting(brxTRegistry &ARegistry, const TSettingDescriptor &ADescriptor, const TSettings &ASettings)
{
    if (ADescriptor.Has(TSettingFlag::NotSaved))
        return true;
    // The field is ignored: FIsFirstRun may be true throughout this run, yet the next Load reads
    // false.
    if (ADescriptor.Has(TSettingFlag::SavedAsFalse)) {
        WriteStored(ARegistry, ADescriptor, false);
        return true;
    }
    if (ADescriptor.Has(TSettingFlag::Protected))
        return WriteSecret(ARegistry, ADescriptor.Name(), ADescriptor.Get(ASettings).toString());
    WriteStored(ARegistry, ADescriptor, ADescriptor.Get(ASettings));
    return true;
}

} // namespace

TSettings::TSettings(const QString &AExecutableFolder) : FExecutableFolder(AExecutableFolder)
{
    // Paths come first because path defaults are built from FRootPath. FAppTitle is still empty
    // here, so Load applies the defaults again once the creator has set it.
    ComputePaths();
    ApplyDefaults();
}

void TSettings::ComputePaths()
{
    const QString folder =
        FExecutableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FExecutableFolder;
    FRootPath = AddTrailingBackslash(folder);
    FPathModules = FRootPath + QStringLiteral("Modules/");
    FPathOverlays = FRootPath + QStringLiteral("Overlays/");
}

void TSettings::ApplyDefaults()
{
    for (const auto &descriptor : TSettingDescriptor::All())
        descriptor.Set(*this, descriptor.Default(*this));
}

void TSettings::ReadDisplayScale()
{
    // The desktop's logical DPI stands in for the Windows display scale.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    // Without a GUI application or a screen the DPI is 0, and FEffectiveDPI falls back to 96. A
    // reading of 119.6 rounds to 120.
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 0;
    FEffectiveFontScale = DpiToScaleLevel(dpi);
    FEffectiveDPI = dpi > 0 ? dpi : 96;
}

bool TSettings::Load()
{
    ReadDisplayScale();
    ComputePaths();
    // Every value starts from its default, so that one unreadable value or an unreadable
    // key leaves no field empty.
    ApplyDefaults();

    brxTRegistry registry(FAppRootKey);
    if (!registry.OpenKey(FAppKey, true))
        return false;

    bool allRead = true;
    bool rewriteProtected = false;
    for (const auto &descriptor : TSettingDescriptor::All()) {
        bool unreadable = false;
        std::optional<QVariant> stored;
        if (descriptor.Has(TSettingFlag::Protected)) {
            const auto secret = ReadSecret(registry, descriptor.Name(), unreadable);
            stored = secret.FValue;
            rewriteProtected = rewriteProtected || secret.FWasPlain;
        } else {
            stored = ReadStored(registry, descriptor, unreadable);
        }
        allRead = allRead && !unreadable;
        if (!stored)
            continue;
        // A vanished folder keeps its default and does not count as unreadable, so Load can still
        // return true.
        if (descriptor.Has(TSettingFlag::ExistingFolder) && !IsExistingFolder(stored->toString()))
            continue;
        descriptor.Set(*this, *stored);
    }

    // A password found in clear text does not stay that way until the next save.
    if (rewriteProtected) {
        // Runs after the loop, when the fields hold the loaded passwords. All protected values are
        // rewritten, including those already encrypted.
        for (const auto &descriptor : TSettingDescriptor::All()) {
            if (descriptor.Has(TSettingFlag::Protected))
                WriteSecret(registry, descriptor.Name(), descriptor.Get(*this).toString());
        }
        registry.Flush();
    }
    return allRead;
}

QString TSettings::FileName() const
{
    return brxTRegistry(FAppRootKey).FileName();
}

bool TSettings::Flush(brxTRegistry &ARegistry)
{
    const bool flushed = ARegistry.Flush();
    // Success also clears the reason left by an earlier failure.
    FSaveError = flushed ? QString() : ARegistry.LastError();
    return flushed;
}

bool TSettings::SaveValue(const QString &AName)
{
    brxTRegistry registry(FAppRootKey);
    if (!registry.OpenKey(FAppKey, true))
        return false;
    bool written = true;
    for (const auto &descriptor : TSettingDescriptor::All()) {
        if (descriptor.Name() == AName)
            written = WriteSetting(registry, descriptor, *this) && written;
    }
    // Flush stands first so that it runs even when the value could not be protected.
    return Flush(registry) && written;
}

bool TSettings::Save()
{
    FSaveError.clear();
    if (FResetUIFlag) {
        ResetUI();
        return true;
    }
    brxTRegistry registry(FAppRootKey);
    if (!registry.OpenKey(FAppKey, true))
        return false;
    ComputePaths();
    // In the loop WriteSetting is called before written is tested, so one failed password does not
    // stop the remaining settings from being stored.
    bool written = true;
    for (const auto &descriptor : TSettingDescriptor::All())
        written = WriteSetting(registry, descriptor, *this) && written;
    registry.WriteString(ExePathValue, FRootPath);
    return Flush(registry) && written;
}

void TSettings::ResetUI()
{
    // Only the stored key goes; the fields in memory keep their values.
    brxTRegistry registry(FAppRootKey);
    registry.DeleteKey(FAppKey);
    registry.Flush();
}
