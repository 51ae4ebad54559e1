#include "catalogue/storage/brxTCaptureRecovery.h"

#include "catalogue/storage/brxTCaptureFallback.h"
#include "catalogue/storage/brxTCaptureStorage.h"
#include "foundation/utils/brxUtils.h"
#include "platform/files/brxTNewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "<name>.<extension>vzntmp" of a capture: the extensions of side pictures and sidecars
// are not captures'.
bool SplitLeftover(const QString &AFileName, QString &AName, QString &AExtension)
{
    static const QRegularExpression leftover(QStringLiteral("^(.+)\\.([A-Za-z0-9]{1,8})") +
                                             QLatin1String(brxTCaptureStorage::TemporarySuffix) +
                                             QLatin1Char('$'));
    const QRegularExpressionMatch match = leftover.match(AFileName);
    if (!match.hasMatch())
        return false;
    AName = match.captured(1);
    AExtension = match.captured(2);
    const QString kind = AExtension.toLower();
    return kind != QLatin1String("lvbmp") && kind != QLatin1String("xmp");
}

} // namespace

QList<brxTCaptureRecovery::TRecovered> brxTCaptureRecovery::Recover(const QStringList &AFolders,
                                                                    const QStringList &AFallbackFolders)
{
    QList<TRecovered> recovered;
    QStringList seen;
    for (const QString &root : AFolders) {
        const QString folder = AddTrailingBackslash(root);
        if (seen.contains(folder))
            continue;
        seen << folder;
        for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QString name;
            QString extension;
            if (!SplitLeftover(entry, name, extension))
                continue;
            const QString leftover = folder + entry;
            const QString taken = QFileInfo::exists(folder + name + QLatin1Char('.') + extension)
                                      ? brxTCaptureStorage::FreeName(folder, name, {extension})
                                      : name;
            const QString target = folder + taken + QLatin1Char('.') + extension;
            QString error;
            if (brxTNewFile::MoveWithoutReplacing(leftover, target, error)) {
                recovered.append({leftover, target});
                continue;
            }
            const QString kept = brxTCaptureFallback::KeepFile(leftover, name, extension, AFallbackFolders);
            if (!kept.isEmpty())
                QFile::remove(leftover);
            recovered.append({leftover, kept});
        }
    }
    return recovered;
}
