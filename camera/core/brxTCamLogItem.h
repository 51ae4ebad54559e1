#pragma once

#include "camera/core/brxTCommand.h"

#include <QString>

#include <cstdint>

enum brxTLogItemType : std::uint8_t
{
    brxCommand = 0,
    brxEvent = 1,
};

// One entry of the controller's command and event log.
class brxTCamLogItem
{
public:
    // The parameter text a command entry shows: the text parameter, followed by " [",
    // the readable text and "]" when there is a readable text.
    static QString CommandParamText(const brxTCommand &ACmd);

    void CopyTo(brxTCamLogItem &ATo) const { ATo = *this; }

    brxTLogItemType FContext = brxCommand;
    qint32 FCommandID = 0; // low 32 bits of the command's id
    QString FCommandDesc;
    brxTCommandStatus FCommandStatus = brxAdded;
    QString FCommandParamValStr;
    double FCommandDate = 0;
    bool FCommandSuccess = false;
    qint32 FCommandErrorCode = 0;
    QString FCommandErrorDesc;
    double FCommandElapsedms = 0;
    QString FEventDesc;
};
