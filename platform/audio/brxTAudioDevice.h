#pragma once

#include <QString>

// A capture device of the sound server: the name the server knows it by and the
// description people see. A device without a name is null: no device.
struct brxTAudioDevice
{
    QString FName;
    QString FDescription;

    bool IsNull() const { return FName.isEmpty(); }
};
