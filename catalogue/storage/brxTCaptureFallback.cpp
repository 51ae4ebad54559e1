#include "catalogue/storage/brxTCaptureFallback.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "foundation/utils/brxUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Tries each folder with AWrite(temporary); the temporary file then moves to a name that
// exists nowhere yet.
QString KeepWith(const QString &ANameHint, const QString &AExtension, const QStringList &AFolders,
                 const std::function<bool(const QString &)> &AWrite)
{
    QString name = brxTCaptureStorage::SafeText(ANameHint);
    if (name.isEmpty())
        name = QStringLiteral("capture");
    for (const QString &root : AFolders) {
        const QString folder = AddTrailingBackslash(root);
        if (!QDir().mkpath(folder))
            continue;
        QString base = name;
        if (QFileInfo::exists(folder + base + QLatin1Char('.') + AExtension))
            base += QStringLiteral("--(%1)").arg(
                brxTCaptureStorage::FindMaxDuplicateCounter(folder, base, AExtension));
        const QString target = folder + base + QLatin1Char('.') + AExtension;
        const QString temporary = target + QLatin1String(brxTCaptureWriter::TemporarySuffix);
        QFile::remove(temporary);
        QString error;
        if (AWrite(temporary) && brxTCaptureWriter::MoveWithoutReplacing(temporary, target, error))
            return target;
        QFile::remove(temporary);
    }
    return QString();
}

} // namespace

QStringList brxTCaptureFallback::DefaultFolders()
{
    const QString folder = QStringLiteral("Vantorix unfiled captures");
    return {AddTrailingBackslash(GetMyDocumentsFolder()) + folder, AddTrailingBackslash(QDir::tempPath()) + folder};
}

QString brxTCaptureFallback::Keep(const QByteArray &ABytes, const QString &ANameHint, const QString &AExtension,
                                  const QStringList &AFolders)
{
    return KeepWith(ANameHint, AExtension, AFolders, [&ABytes](const QString &ATemporary) {
        QFile file(ATemporary);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size() &&
               file.flush();
    });
}

QString brxTCaptureFallback::KeepFile(const QString &AFile, const QString &ANameHint, const QString &AExtension,
                                      const QStringList &AFolders)
{
    return KeepWith(ANameHint, AExtension, AFolders,
                    [&AFile](const QString &ATemporary) { return QFile::copy(AFile, ATemporary); });
}
