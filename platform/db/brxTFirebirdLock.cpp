/*
 * Settles once per process where the embedded engine keeps its lock files and passes the answer on
 * through an environment variable. Prepare gathers the current value and the candidates, Choose
 * picks among them with IsUsableFolder as its test, and Prepare then writes a newly chosen folder
 * into the environment.
 */
#include "platform/db/brxTFirebirdLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

#include <unistd.h>

namespace {

bool CanWriteInto(const QString &AFolder)
{
    // Creating a file in a folder takes both write and search permission on it.
    const QByteArray path = QFile::encodeName(AFolder);
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

QStringList FallbackFolders()
{
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders << runtime + QStringLiteral("/firebird");
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/firebird");
    return folders;
}

} // namespace

bool brxTFirebirdLock::IsUsableFolder(const QString &AFolder)
{
    const QFileInfo info(AFolder);
    if (info.exists())
        return info.isDir() && CanWriteInto(AFolder);
    // Missing: usable when we can create it (the engine creates the default itself).
    return QDir().mkpath(AFolder) && CanWriteInto(AFolder);
}

QString brxTFirebirdLock::Choose(const QString &ACurrent, const QString &ADefault,
                                 const QStringList &AFallbacks, const TUsable &AUsable)
{
    if (!ACurrent.isEmpty())
        return ACurrent;
    if (AUsable(ADefault))
        return QString();
    // The test may create the folder, so the search stops at the first success: with an unusable
    // default and XDG_RUNTIME_DIR=/run/user/1000, the result is /run/user/1000/firebird and the
    // cache folder is not touched.
    for (const QString &folder : AFallbacks) {
        if (AUsable(folder))
            return folder;
    }
    return QString(); // nothing better: the engine reports the default folder's error
}

QString brxTFirebirdLock::Prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QString current = qEnvironmentVariable(VariableName);
        const QString chosen =
            Choose(current, QString::fromLatin1(DefaultFolder), FallbackFolders(), &IsUsableFolder);
        if (!chosen.isEmpty() && chosen != current)
            qputenv(VariableName, QFile::encodeName(chosen));
    });
    // Read from the environment because the lambda runs for the first caller only; callers
    // arriving meanwhile wait in call_once until the choice is made.
    const QString inUse = qEnvironmentVariable(VariableName);
    return inUse.isEmpty() ? QString::fromLatin1(DefaultFolder) : inUse;
}
