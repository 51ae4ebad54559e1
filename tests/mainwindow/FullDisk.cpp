/*
 * Tracks which descriptors were created under the folder and charges their writes against one
 * shared byte budget, passing the other calls straight to brxTDiskIO.
 */
#include "tests/mainwindow/FullDisk.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace vtest {

FullDisk::FullDisk(const QString &AFolder, qint64 AFreeBytes)
    : FFolder(QFile::encodeName(AFolder)), FFree(AFreeBytes)
{}

int FullDisk::CreateExclusive(const QByteArray &APath)
{
    const int file = brxTDiskIO::CreateExclusive(APath);
    if (file >= 0 && APath.startsWith(FFolder))
        FFilesOnIt.insert(file);
    return file;
}

ssize_t FullDisk::Write(int AFile, const char *AData, size_t ASize)
{
    if (!FFilesOnIt.contains(AFile))
        return brxTDiskIO::Write(AFile, AData, ASize);
    if (FFree <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Clipped to what is left: with 10 bytes free, a 25-byte request writes at most 10, and once
    // the budget is used up the next call fails with ENOSPC.
    const ssize_t written = brxTDiskIO::Write(AFile, AData, size_t(std::min<qint64>(qint64(ASize), FFree)));
    if (written > 0)
        FFree -= written;
    return written;
}

int FullDisk::Close(int AFile)
{
    // The system reuses descriptor numbers, so a stale entry would charge a later file elsewhere
    // to this disk.
    FFilesOnIt.remove(AFile);
    return brxTDiskIO::Close(AFile);
}

} // namespace vtest
