#include "catalogue/storage/brxTCaptureFallback.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "foundation/utils/brxUtils.h"
#include "platform/files/brxTNewFile.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Tries each folder with AWrite(temporary, error); the temporary file then moves to a name
// that exists nowhere yet.
QString KeepWith(const QString &ANameHint, const QString &AExtension, const QStringList &AFolders,
                 const std::function<bool(const QString &, QString &)> &AWrite)
{
    QString name = brxTCaptureStorage::SafeText(ANameHint);
    if (name.isEmpty())
        name = QStringLiteral("capture");
    for (const QString &root : AFolders) {
        const QString folder = AddTrailingBackslash(root);
        if (!QDir().mkpath(folder))
            continue;
        const QString target =
            folder + brxTCaptureStorage::FreeName(folder, name, {AExtension}) + QLatin1Char('.') + AExtension;
        const QString temporary = target + QLatin1String(brxTCaptureStorage::TemporarySuffix);
        QString error;
        if (!AWrite(temporary, error))
            continue;
        if (brxTNewFile::MoveWithoutReplacing(temporary, target, error))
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
    return KeepWith(ANameHint, AExtension, AFolders, [&ABytes](const QString &ATemporary, QString &AError) {
        return brxTCaptureWriter::WriteNew(ATemporary, ABytes, AError);
    });
}

QString brxTCaptureFallback::KeepFile(const QString &AFile, const QString &ANameHint, const QString &AExtension,
                                      const QStringList &AFolders)
{
    return KeepWith(ANameHint, AExtension, AFolders, [&AFile](const QString &ATemporary, QString &AError) {
        return brxTCaptureWriter::CopyToNew(AFile, ATemporary, AError);
    });
}
