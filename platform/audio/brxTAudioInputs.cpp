/*
 * Asks Qt for the audio inputs anew on each call and keeps no list of its own, so a lookup sees
 * the devices as they are at that moment.
 */
#include "platform/audio/brxTAudioInputs.h"

#include <QMediaDevices>

QList<QAudioDevice> brxTAudioInputs::Devices()
{
    return QMediaDevices::audioInputs();
}

QStringList brxTAudioInputs::Descriptions()
{
    QStringList list;
    for (const QAudioDevice &device : Devices())
        list << device.description();
    return list;
}

QAudioDevice brxTAudioInputs::ByDescription(const QString &ADescription)
{
    const QString wanted = ADescription.trimmed();
    // Of several devices with the same description the first one listed wins.
    for (const QAudioDevice &device : Devices()) {
        if (device.description().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return device;
    }
    return {};
}
