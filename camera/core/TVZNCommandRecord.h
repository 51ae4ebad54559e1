#pragma once

#include <QPoint>
#include <QString>

// What the controller posts to the camera thread for one command. It travels by value
// through the thread's posting queue; the fields mean what the command fields of the same
// names mean.
struct TVZNCommandRecord
{
    QString Command;
    double DateAdded = 0; // days since 1899-12-30
    double Date = 0;      // due time; 0 = as soon as possible
    QString ParamValStr;
    qint32 ParamValInt = 0;
    QString ParamValReadable;
    QPoint ParamValPt;
    double ParamValDouble = 0;
    bool ParamValBool = false;
    qint32 ScriptID = -1;
};
