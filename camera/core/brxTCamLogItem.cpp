/*
 * Formats a logged command's parameters, leaving out the brackets when no readable text exists.
 */
#include "camera/core/brxTCamLogItem.h"

QString brxTCamLogItem::CommandParamText(const brxTCommand &ACmd)
{
    if (ACmd.FParamValReadable.isEmpty())
        return ACmd.FParamValStr;
    return ACmd.FParamValStr + QStringLiteral(" [") + ACmd.FParamValReadable + QLatin1Char(']');
}
