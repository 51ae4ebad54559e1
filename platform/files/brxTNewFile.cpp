/*
 * Writes a new file through a QIODevice that owns both the descriptor and the right to delete what
 * it made. Create sets FFile and FCreated, writeData repeats until every byte is taken, then
 * Finish keeps the file or Discard, which the destructor also runs, removes it.
 */
#include "platform/files/brxTNewFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <utility>

namespace {

QString SystemReason(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

constexpr qint64 CopyBlock = 4 * 1024 * 1024;

} // namespace

brxTNewFile::brxTNewFile(const QString &APath, brxTDiskIO &ADisk) : FPath(APath), FDisk(ADisk)
{}

brxTNewFile::~brxTNewFile()
{
    Discard();
}

void brxTNewFile::Fail(int AErrno)
{
    setErrorString(SystemReason(AErrno));
}

bool brxTNewFile::Create()
{
    const int file = FDisk.CreateExclusive(QFile::encodeName(FPath));
    // On failure FCreated stays false, so Discard cannot delete an existing file of that name.
    if (file < 0) {
        Fail(errno);
        return false;
    }
    FFile = file;
    FCreated = true;
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 brxTNewFile::readData(char *, qint64)
{
    return -1;
}

qint64 brxTNewFile::writeData(const char *AData, qint64 ASize)
{
    qint64 written = 0;
    while (written < ASize) {
        const ssize_t n = FDisk.Write(FFile, AData + written, size_t(ASize - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A short count is no answer: the reason is the one the system gives for the
            // bytes that did not fit.
            Fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        // If 6 of 10 bytes were taken, the next round offers the remaining 4 from offset 6.
        written += n;
    }
    return written;
}

bool brxTNewFile::CopyFrom(QIODevice &ASource)
{
    QByteArray block;
    while (true) {
        block.resize(qsizetype(CopyBlock));
        const qint64 n = ASource.read(block.data(), CopyBlock);
        if (n < 0) {
            setErrorString(ASource.errorString());
            return false;
        }
        if (n == 0)
            return true;
        if (write(block.constData(), n) != n)
            return false;
    }
}

bool brxTNewFile::Finish()
{
    if (FFile < 0)
        return false;
    QIODevice::close();
    // Given up before closing, so that Discard cannot close the same number again, even after a
    // failure.
    const int file = std::exchange(FFile, -1);
    if (FDisk.Close(file) != 0) {
        // The reason is taken before unlink can change errno.
        Fail(errno);
        ::unlink(QFile::encodeName(FPath).constData());
        FCreated = false;
        return false;
    }
    FCreated = false;
    return true;
}

void brxTNewFile::Discard()
{
    if (isOpen())
        QIODevice::close();
    if (FFile >= 0)
        FDisk.Close(std::exchange(FFile, -1));
    // Clearing the flag makes a second Discard harmless, and after Finish nothing is removed.
    if (std::exchange(FCreated, false))
        ::unlink(QFile::encodeName(FPath).constData());
}

bool brxTNewFile::MoveWithoutReplacing(const QString &AFrom, const QString &ATo, QString &AError)
{
    const QByteArray from = QFile::encodeName(AFrom);
    const QByteArray to = QFile::encodeName(ATo);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // File systems without the no-replace rename: a hard link refuses an existing name too.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return true;
        }
    }
    // errno belongs to the last call that failed: the rename, or the link where that was tried.
    // Both report a taken name as EEXIST.
    AError = errno == EEXIST ? QStringLiteral("the file exists already") : SystemReason(errno);
    return false;
}
