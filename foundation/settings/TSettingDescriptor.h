#pragma once

#include "foundation/settings/TSettings.h"

#include <QVariant>

#include <span>
#include <variant>

// Defaults that follow the program folder, known only once Load has found it.
enum class TSettingPathDefault
{
    RootPath,         // the program folder
    RootPathAppTitle, // the program folder followed by the full program name
    DataFolder,       // the program folder + "Data/"
    EmptiesFolder,    // the program folder + "Data/Empties/"
};

enum class TSettingFlag : unsigned
{
    None = 0,
    Protected = 1,      // stored encrypted for the user; a plain value is still read
    ExistingFolder = 2, // a stored folder that no longer exists loads as the default
    NotSaved = 4,       // read, never written
    SavedAsFalse = 8,   // a first-run marker: always saved as false
};

constexpr TSettingFlag operator|(TSettingFlag A, TSettingFlag B)
{
    return static_cast<TSettingFlag>(static_cast<unsigned>(A) | static_cast<unsigned>(B));
}

// One stored setting: its value name, the field that holds it (whose type is the stored
// type: bool, int or colour, float, string) and its default.
struct TSettingDescriptor
{
    using TField =
        std::variant<bool TSettings::*, int TSettings::*, float TSettings::*, QString TSettings::*>;
    using TDefault = std::variant<bool, int, float, const char *, TSettingPathDefault>;

    const char *FName;
    TField FField;
    TDefault FDefault;
    TSettingFlag FFlags = TSettingFlag::None;

    // Every stored setting, in the order Load reads them.
    static std::span<const TSettingDescriptor> All();
    static const TSettingDescriptor *Find(const QString &AName);

    QString Name() const { return QString::fromLatin1(FName); }
    bool Has(TSettingFlag AFlag) const
    {
        return (static_cast<unsigned>(FFlags) & static_cast<unsigned>(AFlag)) != 0;
    }
    // The field's type as a QMetaType id (bool, int, float, QString).
    int TypeId() const;
    // The default for these settings (path defaults follow its FRootPath and FAppTitle).
    QVariant Default(const TSettings &ASettings) const;
    QVariant Get(const TSettings &ASettings) const;
    // Converts AValue to the field's type; false (and nothing changed) when it does not convert.
    bool Set(TSettings &ASettings, const QVariant &AValue) const;
};
