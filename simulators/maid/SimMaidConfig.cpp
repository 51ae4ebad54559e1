/*
 * Reads the settings from an ini file. A missing file returns the defaults, a missing key takes
 * its default, and numbers below their range are raised to its lower end.
 */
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
    // At least one byte: Acquire advances by this much per chunk, so a 0, which is also what
    // unreadable text gives, would keep its loop from ending.
    config.FChunkSize = std::max(1u, ini.value("Camera/ChunkSize", config.FChunkSize).toUInt());
    config.FDownloadSpeed = std::max(0.0, ini.value("Camera/DownloadSpeed", 0.0).toDouble());
    config.FPrerendered = std::max(0, ini.value("LiveView/Prerendered", 0).toInt());
    config.FMovieSize = ini.value("Movie/Size", 0u).toUInt();
    config.FMovieFailChunk = std::max(0, ini.value("Movie/FailChunk", 0).toInt());
    // -1 is kept as the value for all starts; anything lower becomes -1 as well.
    config.FLiveViewRefusals = std::max(-1, ini.value("Faults/LiveViewRefusals", 0).toInt());
    config.FMovieRefusals = std::max(-1, ini.value("Faults/MovieRefusals", 0).toInt());
    config.FNoCamera = ini.value("Faults/NoCamera", false).toBool();
    config.FFailChunk = std::max(0, ini.value("Faults/FailChunk", 0).toInt());
    config.FDisconnectAtChunk = std::max(0, ini.value("Faults/DisconnectAtChunk", 0).toInt());
    return config;
}
