#pragma once

#include <QByteArray>
#include <QString>

// The payload of one camera event. The driver that raises the event owns it; a receiver
// reads it during its handler only and copies what it keeps.
class brxTCamEventData
{
public:
    QString FEvent;          // left empty: the word travels as its own argument
    // Transfer complete: the extension without a point; rail log: the line. A failed
    // download: FEventValStr says why, FEventValStr2 is the extension when known,
    // FEventValInt the error code, FEventValBool whether the file had arrived before a
    // later step failed.
    QString FEventValStr;
    QString FEventValStr2;   // movie transfers: "mov"
    qint32 FEventValInt = 0; // transfer progress: percent
    bool FEventValBool = false;
    QByteArray FEventValStream;       // the bytes of a transferred file or a live-view data block
    QString FEventValBodyFileNameStr; // the file's name on the camera
    bool FEventValIsFileGroup = false;
    bool FEventValIsFileGroupStart = false;
};
