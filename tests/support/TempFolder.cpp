/*
 * Creates a uniquely named folder under the current temporary path and writes test files into it;
 * fixture paths start from the source folder compiled in.
 */
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vtest {

TempFolder::TempFolder()
    : FDir(QDir::tempPath() + QStringLiteral("/vantorix-XXXXXX"))
{
}

QString TempFolder::Write(const QString &AName, const QByteArray &ABytes) const
{
    const QString path = File(AName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // WriteOnly truncates, so a second write to a name replaces its content.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(ABytes);
    return path;
}

QString FixturePath(const QString &ARelative)
{
    return QStringLiteral(VANTORIX_SOURCE_DIR "/tests/fixtures/") + ARelative;
}

} // namespace vtest
