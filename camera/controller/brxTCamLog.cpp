#include "camera/controller/brxTCamLog.h"

int brxTCamLog::Append(std::unique_ptr<brxTCamLogItem> AItem)
{
    FItems.push_back(std::move(AItem));
    return Count() - 1;
}

void brxTCamLog::Prepend(std::unique_ptr<brxTCamLogItem> AItem)
{
    FItems.push_front(std::move(AItem));
}

int brxTCamLog::FindCommand(qint32 ACommandID) const
{
    // The newest commands are at the end, and reports mostly concern them.
    for (int i = Count() - 1; i >= 0; --i) {
        const brxTCamLogItem &item = At(i);
        if (item.FContext == brxCommand && item.FCommandID == ACommandID)
            return i;
    }
    return -1;
}
