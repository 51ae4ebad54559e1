#pragma once

#include <QPoint>
#include <QString>

// The arguments of one queueing operation, before the command catalogue turns them into
// the fields of a command record by the word's shape. Each operation fills only what it
// takes; the shape decides which of them reach the record.
struct brxTCamCommandArgs
{
    qint32 Int = 0;    // index, value, count, milliseconds, port
    double Double = 0; // focus step, rail travel, repeat interval
    bool Bool = false; // immediate, is-error, suppress
    QPoint Point;      // focus area
    QString Text;      // message, address
    QString Readable;  // the caller's readable text (log only)
    qint32 ScriptID = -1;
};
