/*
 * Works out the lock file's path once, at construction, and then tries for the lock without
 * waiting. The outcome of the last try stays readable as a flag and an error text.
 */
#include "mainwindow/program/brxTSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString LockFolder(const QString &AFolder)
{
    if (!AFolder.isEmpty())
        return AFolder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

brxTSingleInstance::brxTSingleInstance(const QString &AFolder)
    : FPath(QDir(LockFolder(AFolder)).filePath(QLatin1String(LockName))), FLock(std::make_unique<QLockFile>(FPath))
{
    // A running copy holds its lock however long it runs; only a dead owner makes it stale.
    FLock->setStaleLockTime(0);
}

brxTSingleInstance::~brxTSingleInstance() = default;

bool brxTSingleInstance::Acquire()
{
    if (FHeld)
        return true;
    // QLockFile does not create missing folders, so the folder has to exist before the try.
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    // A timeout of 0 makes a single attempt and returns at once.
    FHeld = FLock->tryLock(0);
    switch (FLock->error()) {
    // A lock held by another copy is a normal answer, not an error: the caller gets false with an
    // empty text.
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        FError.clear();
        break;
    case QLockFile::PermissionError:
        FError = QStringLiteral("The lock file %1 cannot be created.").arg(FPath);
        break;
    case QLockFile::UnknownError:
        FError = QStringLiteral("The lock file %1 cannot be used.").arg(FPath);
        break;
    }
    return FHeld;
}
