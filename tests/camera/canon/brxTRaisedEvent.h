#pragma once

#include "camera/core/brxTCamEventData.h"

#include <QByteArray>
#include <QString>

// One event the Canon driver raised, with what the tests look at copied out of the event
// data, which the driver only lends for the call.
struct brxTRaisedEvent
{
    QString word;
    qint32 percent = 0;
    QString text;
    QString text2;
    QByteArray bytes;
    QString bodyName;
    bool group = false;
    bool groupStart = false;

    static brxTRaisedEvent Of(const QString &AWord, const brxTCamEventData *AData)
    {
        brxTRaisedEvent e{AWord};
        if (AData) {
            e.percent = AData->FEventValInt;
            e.text = AData->FEventValStr;
            e.text2 = AData->FEventValStr2;
            e.bytes = AData->FEventValStream;
            e.bodyName = AData->FEventValBodyFileNameStr;
            e.group = AData->FEventValIsFileGroup;
            e.groupStart = AData->FEventValIsFileGroupStart;
        }
        return e;
    }
};
