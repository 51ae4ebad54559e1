#pragma once

#include <QByteArray>
#include <QString>

// One property value as the Canon driver reads it from the camera. The Boolean and the
// 32-bit data types fill dsInt32, text fills dsString, byte blocks and focus information
// keep a copy of the camera's bytes.
struct TEDSPropData
{
    qint32 PropID = 0;
    QString PropDesc; // the property id's name
    qint32 ErrorCode = 0;
    QString ErrorDesc; // the error code's name; empty after a successful read
    qint32 dsInt32 = 0;
    QString dsString;
    QByteArray dsByteBlock;
    QByteArray dsFocusInfo;
};
