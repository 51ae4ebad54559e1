/*
 * Reads the simulator's ini file into a SimEdsConfig, starting from the defaults of the struct and
 * replacing them key by key. Numbers are limited to zero or more, and words are compared without
 * regard to case, so a badly written file still gives a usable set-up rather than an error.
 */
#include "simulators/edsdk/SimEdsConfig.h"

#include <QFileInfo>
#include <QSettings>

namespace {

struct DialPosition
{
    const char *FName;
    EdsUInt32 FMode;
};

constexpr DialPosition DialPositions[] = {
    {"Program", kEdsAEMode_Program}, {"Tv", kEdsAEMode_Tv},     {"Av", kEdsAEMode_Av},
    {"Manual", kEdsAEMode_Manual},   {"Bulb", kEdsAEMode_Bulb},
};

// An empty name, which is what a missing key yields, matches no row and so also gives Manual.
EdsUInt32 ModeDial(const QString &AName)
{
    for (const DialPosition &position : DialPositions)
        if (AName.compare(QLatin1String(position.FName), Qt::CaseInsensitive) == 0)
            return position.FMode;
    return kEdsAEMode_Manual;
}

} // namespace

SimEdsConfig SimEdsConfig::Load(const std::string &APath)
{
    SimEdsConfig config;
    const QString path = QString::fromStdString(APath);
    // Without a file the defaults are returned untouched.
    if (!QFileInfo::exists(path))
        return config;
    QSettings ini(path, QSettings::IniFormat);
    config.FBody = ini.value("Camera/Body", QString::fromStdString(config.FBody)).toString().toStdString();
    // The default applies only when the key is missing. Text that is not a number converts to 0,
    // so "FrameRate=fast" means a new frame on every request, not 30 a second; a negative rate
    // ends at 0 too.
    config.FFrameRate = std::max(0.0, ini.value("Camera/FrameRate", config.FFrameRate).toDouble());
    config.FDownloadSpeed =
        std::max(0.0, ini.value("Camera/DownloadSpeed", config.FDownloadSpeed).toDouble());
    // Any word other than "Continuous" means single shots.
    config.FContinuousDrive =
        ini.value("Camera/DriveMode", "Single").toString().compare("Continuous", Qt::CaseInsensitive) == 0;
    config.FModeDial = ModeDial(ini.value("Camera/ModeDial").toString().trimmed());
    config.FNoCamera = ini.value("Faults/NoCamera", false).toBool();
    config.FBusyCalls = std::max(0, ini.value("Faults/BusyCalls", 0).toInt());
    config.FBusyMs = std::max(0, ini.value("Faults/BusyMs", 0).toInt());
    config.FFailBlock = std::max(0, ini.value("Faults/FailBlock", 0).toInt());
    config.FDisconnectAtBlock = std::max(0, ini.value("Faults/DisconnectAtBlock", 0).toInt());
    config.FSlowLiveViewMs = std::max(0, ini.value("Faults/SlowLiveViewMs", 0).toInt());
    return config;
}
