/*
 * Turns change notices from a folder into zone reloads, for the file names it was given. Watching
 * the folder rather than the files lets a name be followed when its file is replaced.
 */
#include "platform/time/brxTLocalZoneWatch.h"

#include "platform/time/brxTLocalZone.h"

brxTLocalZoneWatch::brxTLocalZoneWatch(brxTLocalZone &AZone, QObject *AOwner, const QString &AFolder,
                                       const QStringList &ANames)
    : QObject(AOwner), FZone(AZone), FNames(ANames)
{
    FWatch.SetDirectory(AFolder);
    FWatch.SetWatchOptions({brxTDirectoryWatch::woFileName, brxTDirectoryWatch::woLastWrite,
                            brxTDirectoryWatch::woAttributes});
    connect(&FWatch, &brxTDirectoryWatch::OnNotify, this,
            [this](brxTDirectoryWatch::TWatchAction, const QString &AName) { Changed(AName); });
    // Started last, once the handler is connected.
    FWatch.Start();
}

void brxTLocalZoneWatch::Changed(const QString &AName)
{
    if (FNames.contains(AName))
        FZone.Reload();
}
