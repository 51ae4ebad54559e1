#include "simulators/maid/SimMaidConfig.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

SimMaidConfig SimMaidConfig::Load(const std::string &APath)
{
    SimMaidConfig config;
    const QString path = QString::fromStdString(APath);
    if (!QFileInfo::exists(path))
        return config;
    QSettings ini(path, QSettings::IniFormat);
    config.FChunkSize = std::max(1u, ini.value("Camera/ChunkSize", config.FChunkSize).toUInt());
    config.FDownloadSpeed = std::max(0.0, ini.value("Camera/DownloadSpeed", 0.0).toDouble());
    config.FNoCamera = ini.value("Faults/NoCamera", false).toBool();
    config.FFailChunk = std::max(0, ini.value("Faults/FailChunk", 0).toInt());
    config.FDisconnectAtChunk = std::max(0, ini.value("Faults/DisconnectAtChunk", 0).toInt());
    return config;
}
