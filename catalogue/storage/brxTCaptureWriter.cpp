#include "catalogue/storage/brxTCaptureWriter.h"

#include "catalogue/storage/brxTCaptureStorage.h"
#include "foundation/utils/brxUtils.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString Reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString Failure(const char *AText, const QString &AReason)
{
    return QString::fromLatin1(AText) + QStringLiteral(" (") + AReason + QLatin1Char(')');
}

// Copies to ATo + "vzntmp" and moves that to ATo.
// AErrorPaths, when given, receives the file each error is about: the temporary name for a
// failed copy, the final name for a failed move.
bool CopyThroughTemporary(const QString &AFrom, const QString &ATo, bool AReplace, QStringList &AErrors,
                          QStringList *AErrorPaths, const char *ACopyError, const char *AMoveError)
{
    const QString temporary = ATo + QLatin1String(brxTCaptureWriter::TemporarySuffix);
    QFile::remove(temporary); // a leftover of an interrupted copy
    QFile source(AFrom);
    if (!source.copy(temporary)) {
        AErrors << Failure(ACopyError, source.errorString());
        if (AErrorPaths)
            *AErrorPaths << temporary;
        return false;
    }
    QString error;
    const bool moved = AReplace ? brxTCaptureWriter::MoveReplacing(temporary, ATo, error)
                                : brxTCaptureWriter::MoveWithoutReplacing(temporary, ATo, error);
    if (!moved) {
        QFile::remove(temporary); // the original is still where it was
        AErrors << Failure(AMoveError, error);
        if (AErrorPaths)
            *AErrorPaths << ATo;
    }
    return moved;
}

} // namespace

bool brxTCaptureWriter::MoveWithoutReplacing(const QString &AFrom, const QString &ATo, QString &AError)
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
    AError = errno == EEXIST ? QStringLiteral("the file exists already") : Reason();
    return false;
}

bool brxTCaptureWriter::MoveReplacing(const QString &AFrom, const QString &ATo, QString &AError)
{
    if (std::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) == 0)
        return true;
    AError = Reason();
    return false;
}

brxTCaptureWriter::TResult brxTCaptureWriter::Save(brxTCaptureStorage &AStorage, const QString &AFolder,
                                                   const QString &AName, const QString &AExtension,
                                                   const QByteArray &ABytes)
{
    TResult result;
    const QString finalPath = AFolder + AName + QLatin1Char('.') + AExtension;
    const QString temporary = finalPath + QLatin1String(TemporarySuffix);

    // A JPEG gets its IPTC texts on the way to the disk; if they cannot be built, the
    // bytes are written as they came and the failure is reported.
    QFile file(temporary);
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    brxTCaptureStorage::TEmbedResult embedded =
        opened ? AStorage.WriteWithMetadata(file, ABytes, AExtension) : brxTCaptureStorage::TEmbedResult::WriteFailed;
    bool metadataFailed = embedded == brxTCaptureStorage::TEmbedResult::MetadataFailed;
    QString metadataError = AStorage.LastError();
    const bool plain = embedded == brxTCaptureStorage::TEmbedResult::NotEmbedded ||
                       embedded == brxTCaptureStorage::TEmbedResult::MetadataFailed;
    const bool written = opened && embedded != brxTCaptureStorage::TEmbedResult::WriteFailed &&
                         (!plain || file.write(ABytes) == ABytes.size()) && file.flush();
    if (!written) {
        result.FErrors << Failure("Unable to save image.", file.errorString());
        file.close();
        QFile::remove(temporary);
        return result;
    }
    file.close();

    if (embedded == brxTCaptureStorage::TEmbedResult::NotEmbedded && !AStorage.WriteMetadata(temporary, AExtension)) {
        metadataFailed = true;
        metadataError = AStorage.LastError();
    }
    if (metadataFailed)
        result.FErrors << Failure("Unable to save metadata.", metadataError);

    QString error;
    if (MoveWithoutReplacing(temporary, finalPath, error)) {
        result.FPath = finalPath;
    } else {
        result.FPath = temporary; // the bytes stay where the user can find them
        result.FErrors << Failure("Unable to save rename file.", error);
    }
    return result;
}

QStringList brxTCaptureWriter::Mirror(const QString &ACapture, const QString &AMirrorFolder, QStringList *AErrorPaths)
{
    QStringList errors;
    const QFileInfo capture(ACapture);
    const QString folder = AddTrailingBackslash(AMirrorFolder);
    if (!CopyThroughTemporary(ACapture, folder + capture.fileName(), false, errors, AErrorPaths,
                              "Unable to save copy mirror file.", "Unable to save rename mirror file."))
        return errors;
    const QString sidecar = MakeSiblingFileName(ACapture, QStringLiteral(".xmp"));
    if (sidecar != ACapture && QFile::exists(sidecar))
        CopyThroughTemporary(sidecar, folder + QFileInfo(sidecar).fileName(), true, errors, AErrorPaths,
                             "Unable to save rename mirror sidecar file.",
                             "Unable to save rename mirror sidecar file.");
    return errors;
}
