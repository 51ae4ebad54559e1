#pragma once

#include "platform/files/brxTDiskIO.h"

#include <QSet>
#include <QString>

namespace vtest {

// A disk that is full below one folder: the files made there take the bytes that are
// still free, then every write stops with "No space left on device", as a real full disk
// answers (a short write first, then the error). Elsewhere it writes as the system does.
class FullDisk : public brxTDiskIO
{
public:
    FullDisk(const QString &AFolder, qint64 AFreeBytes);

    int CreateExclusive(const QByteArray &APath) override;
    ssize_t Write(int AFile, const char *AData, size_t ASize) override;
    int Close(int AFile) override;

private:
    QByteArray FFolder;
    qint64 FFree;
    QSet<int> FFilesOnIt;
};

} // namespace vtest
