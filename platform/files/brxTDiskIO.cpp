/*
 * Passes creating, writing and closing a file straight to POSIX, leaving short writes, interrupted
 * calls and errno for the caller to handle.
 */
#include "platform/files/brxTDiskIO.h"

#include <fcntl.h>
#include <unistd.h>

int brxTDiskIO::CreateExclusive(const QByteArray &APath)
{
    return ::open(APath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

ssize_t brxTDiskIO::Write(int AFile, const char *AData, size_t ASize)
{
    return ::write(AFile, AData, ASize);
}

int brxTDiskIO::Close(int AFile)
{
    return ::close(AFile);
}

brxTDiskIO &brxTDiskIO::System()
{
    static brxTDiskIO system;
    return system;
}
