/*
 * Walks a folder in name order, going down into a sub-folder where it meets one, and collects full
 * paths. Each level receives its folder with a trailing separator, so names are simply appended.
 */
#include "catalogue/thumbnails/brxTImageFileLister.h"

#include "foundation/utils/brxUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QStringList ImageExtensions{QStringLiteral("jpg"), QStringLiteral("nef"), QStringLiteral("cr2")};
} // namespace

QStringList brxTImageFileLister::List(const QString &AFolder, bool ARecurse)
{
    QStringList files;
    ListInto(AddTrailingBackslash(AFolder), ARecurse, files);
    return files;
}

void brxTImageFileLister::ListInto(const QString &AFolder, bool ARecurse, QStringList &AFiles)
{
    const QDir folder(AFolder);
    // Hidden entries are requested so that hidden folders are walked too; hidden files are dropped
    // further down.
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A linked folder may lead back up the tree; only real sub-folders are walked.
            if (ARecurse && !entry.isSymLink())
                ListInto(AFolder + entry.fileName() + QLatin1Char('/'), ARecurse, AFiles);
            continue;
        }
        if (entry.isHidden())
            continue;
        // The suffix is what follows the last point, so "a.nef.jpg" counts as a JPEG.
        if (ImageExtensions.contains(entry.suffix().trimmed().toLower()))
            AFiles << AFolder + entry.fileName();
    }
}
