#pragma once

#include <QAudioDevice>
#include <QList>
#include <QStringList>

// The capture devices the sound server offers, in its order. Without a sound server the
// list is empty.
class brxTAudioInputs
{
public:
    static QList<QAudioDevice> Devices();
    // The devices' descriptions, in the same order.
    static QStringList Descriptions();
    // The device of that description (compared trimmed and without regard to case); a
    // null device when there is none.
    static QAudioDevice ByDescription(const QString &ADescription);
};
