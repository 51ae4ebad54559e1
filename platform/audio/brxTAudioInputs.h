#pragma once

#include "platform/audio/brxTAudioDevice.h"

#include <QList>
#include <QStringList>

// The capture devices the sound server offers, in its order; the monitors of its outputs
// are no microphones and are left out. Without a sound server the list is empty. Each call
// asks the server again over a connection of its own that is closed before it returns.
class brxTAudioInputs
{
public:
    static QList<brxTAudioDevice> Devices();
    // The devices' descriptions, in the same order.
    static QStringList Descriptions();
    // The device of that description (compared trimmed and without regard to case); a
    // null device when there is none.
    static brxTAudioDevice ByDescription(const QString &ADescription);
};
