#include "simulators/edsdk/SimEdsConfig.h"

#include <QFileInfo>
#include <QSettings>

SimEdsConfig SimEdsConfig::Load(const std::string &APath)
{
    SimEdsConfig config;
    const QString path = QString::fromStdString(APath);
    if (!QFileInfo::exists(path))
        return config;
    QSettings ini(path, QSettings::IniFormat);
    config.FBody = ini.value("Camera/Body", QString::fromStdString(config.FBody)).toString().toStdString();
    config.FFrameRate = std::max(0.0, ini.value("Camera/FrameRate", config.FFrameRate).toDouble());
    config.FDownloadSpeed =
        std::max(0.0, ini.value("Camera/DownloadSpeed", config.FDownloadSpeed).toDouble());
    config.FContinuousDrive =
        ini.value("Camera/DriveMode", "Single").toString().compare("Continuous", Qt::CaseInsensitive) == 0;
    config.FNoCamera = ini.value("Faults/NoCamera", false).toBool();
    config.FBusyCalls = std::max(0, ini.value("Faults/BusyCalls", 0).toInt());
    config.FBusyMs = std::max(0, ini.value("Faults/BusyMs", 0).toInt());
    config.FFailBlock = std::max(0, ini.value("Faults/FailBlock", 0).toInt());
    config.FDisconnectAtBlock = std::max(0, ini.value("Faults/DisconnectAtBlock", 0).toInt());
    config.FSlowLiveViewMs = std::max(0, ini.value("Faults/SlowLiveViewMs", 0).toInt());
    return config;
}
