#pragma once

#include "camera/core/brxTCamEventData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One event a camera driver raised, with what the tests look at copied out of the event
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
    bool flag = false; // FEventValBool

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
            e.flag = AData->FEventValBool;
        }
        return e;
    }
};

// The words of the events, in the order they were raised.
inline QStringList WordsOf(const std::vector<brxTRaisedEvent> &AEvents)
{
    QStringList words;
    for (const brxTRaisedEvent &e : AEvents)
        words.append(e.word);
    return words;
}

// The percentages of the events of one word (transfer progress), in order.
inline std::vector<qint32> PercentsOf(const std::vector<brxTRaisedEvent> &AEvents, const QString &AWord)
{
    std::vector<qint32> percents;
    for (const brxTRaisedEvent &e : AEvents)
        if (e.word == AWord)
            percents.push_back(e.percent);
    return percents;
}
