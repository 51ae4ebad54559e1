/*
 * Keeps the admitted paths with their times and refuses a path while its entry lasts. The list has
 * no lock, so calls must not overlap.
 */
#include "catalogue/thumbnails/brxTBounceCache.h"

#include <QElapsedTimer>

#include <algorithm>

brxTBounceCache::brxTBounceCache(TClock AClock) : FClock(std::move(AClock))
{
    if (!FClock) {
        FClock = [timer = std::make_shared<QElapsedTimer>()] {
            if (!timer->isValid())
                timer->start();
            return timer->elapsed();
        };
    }
}

bool brxTBounceCache::Admit(const QString &AFullPath)
{
    const qint64 now = FClock();
    // An entry aged exactly 1000 ms still counts; at 1001 ms it goes.
    std::erase_if(FItems, [now](const brxTBounceItem &AItem) { return now - AItem.FTimeStamp > WindowMs; });
    const bool seen = std::any_of(FItems.cbegin(), FItems.cend(), [&AFullPath](const brxTBounceItem &AItem) {
        return AItem.FFullPath == AFullPath;
    });
    // A refusal does not renew the stamp: asked every 400 ms, a path passes at 0, fails at 400 and
    // 800, and passes at 1200.
    if (seen)
        return false;
    FItems.push_back({AFullPath, now});
    return true;
}
