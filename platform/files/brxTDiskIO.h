#pragma once

#include <QByteArray>

#include <sys/types.h>

// The system calls that put a new file on a disk. Everything that writes a capture goes
// through one instance, so that a test can stand in for a disk that is full or failing.
// Each call answers as its system call does: -1 with errno set on failure.
class brxTDiskIO
{
public:
    virtual ~brxTDiskIO() = default;

    // Creates the file for writing; fails with EEXIST when any entry of that name exists.
    virtual int CreateExclusive(const QByteArray &APath);
    // Writes some or all of the bytes.
    virtual ssize_t Write(int AFile, const char *AData, size_t ASize);
    virtual int Close(int AFile);

    // The system's own.
    static brxTDiskIO &System();
};
