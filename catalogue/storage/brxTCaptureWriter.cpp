#include "catalogue/storage/brxTCaptureWriter.h"

#include "catalogue/metadata/brxTCaptureMetadataWriter.h"
#include "catalogue/storage/brxTCaptureStorage.h"
#include "foundation/utils/brxUtils.h"
#include "platform/files/brxTNewFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Copies to ATo + "vzntmp" and moves that to ATo, never over an existing ATo.
// AErrorPaths, when given, receives the file each error is about: the temporary name for a
// failed copy, the final name for a failed move.
bool CopyThroughTemporary(const QString &AFrom, const QString &ATo, brxTDiskIO &ADisk, QStringList &AErrors,
                          QStringList *AErrorPaths, const char *ACopyError, const char *AMoveError)
{
    const QString temporary = ATo + QLatin1String(brxTCaptureStorage::TemporarySuffix);
    // A mirror's temporary file only ever holds part of a copy of a capture that is filed
    // in its own folder: a leftover of an interrupted copy goes.
    QFile::remove(temporary);
    QString error;
    if (!brxTCaptureWriter::CopyToNew(AFrom, temporary, error, ADisk)) {
        AErrors << brxTCaptureWriter::Failure(ACopyError, error);
        if (AErrorPaths)
            *AErrorPaths << temporary;
        return false;
    }
    if (!brxTNewFile::MoveWithoutReplacing(temporary, ATo, error)) {
        QFile::remove(temporary); // the original is still where it was
        AErrors << brxTCaptureWriter::Failure(AMoveError, error);
        if (AErrorPaths)
            *AErrorPaths << ATo;
        return false;
    }
    return true;
}

} // namespace

QString brxTCaptureWriter::Failure(const char *ASentence, const QString &AReason)
{
    return QString::fromLatin1(ASentence) + QStringLiteral(" (") + AReason + QLatin1Char(')');
}

bool brxTCaptureWriter::WriteNew(const QString &ATo, const QByteArray &ABytes, QString &AError,
                                 brxTDiskIO &ADisk)
{
    brxTNewFile file(ATo, ADisk);
    if (file.Create() && file.write(ABytes) == ABytes.size() && file.Finish())
        return true;
    AError = file.errorString();
    return false;
}

bool brxTCaptureWriter::CopyToNew(const QString &AFrom, const QString &ATo, QString &AError,
                                  brxTDiskIO &ADisk)
{
    QFile source(AFrom);
    if (!source.open(QIODevice::ReadOnly)) {
        AError = source.errorString();
        return false;
    }
    brxTNewFile file(ATo, ADisk);
    if (file.Create() && file.CopyFrom(source) && file.Finish())
        return true;
    AError = file.errorString();
    return false;
}

brxTCaptureWriter::TResult brxTCaptureWriter::Save(brxTCaptureStorage &AStorage, const QString &AFolder,
                                                   const QString &AName, const QString &AExtension,
                                                   const QByteArray &ABytes, brxTDiskIO &ADisk)
{
    TResult result;
    const QString finalPath = AFolder + AName + QLatin1Char('.') + AExtension;
    const QString temporary = finalPath + QLatin1String(brxTCaptureStorage::TemporarySuffix);

    // A JPEG gets its IPTC texts on the way to the disk; if they cannot be built, the
    // bytes are written as they came and the failure is reported.
    brxTNewFile file(temporary, ADisk);
    const bool created = file.Create();
    brxTCaptureStorage::TEmbedResult embedded = created ? AStorage.WriteWithMetadata(file, ABytes, AExtension)
                                                        : brxTCaptureStorage::TEmbedResult::WriteFailed;
    bool metadataFailed = embedded == brxTCaptureStorage::TEmbedResult::MetadataFailed;
    QString metadataError = AStorage.LastError();
    const bool plain = embedded == brxTCaptureStorage::TEmbedResult::NotEmbedded ||
                       embedded == brxTCaptureStorage::TEmbedResult::MetadataFailed;
    const bool written = created && embedded != brxTCaptureStorage::TEmbedResult::WriteFailed &&
                         (!plain || file.write(ABytes) == ABytes.size()) && file.Finish();
    if (!written) {
        result.FErrors << Failure("Unable to save image.", file.errorString());
        return result; // the file removes what it wrote
    }

    if (embedded == brxTCaptureStorage::TEmbedResult::NotEmbedded && !AStorage.WriteMetadata(temporary, AExtension)) {
        metadataFailed = true;
        metadataError = AStorage.LastError();
    }
    if (metadataFailed)
        result.FErrors << Failure("Unable to save metadata.", metadataError);

    QString error;
    if (brxTNewFile::MoveWithoutReplacing(temporary, finalPath, error)) {
        result.FPath = finalPath;
    } else {
        result.FPath = temporary; // the bytes stay where the user can find them
        result.FErrors << Failure("Unable to save rename file.", error);
    }
    return result;
}

QStringList brxTCaptureWriter::Mirror(const QString &ACapture, const QString &AMirrorFolder,
                                      QStringList *AErrorPaths, brxTDiskIO &ADisk)
{
    QStringList errors;
    const QFileInfo capture(ACapture);
    const QString folder = AddTrailingBackslash(AMirrorFolder);
    if (!CopyThroughTemporary(ACapture, folder + capture.fileName(), ADisk, errors, AErrorPaths,
                              "Unable to save copy mirror file.", "Unable to save rename mirror file."))
        return errors;
    // Only a raw capture has a sidecar; an ".xmp" beside any other file belongs to another.
    if (brxTCaptureMetadataWriter::TargetOf(capture.suffix().toLower()) !=
        brxTCaptureMetadataWriter::TTarget::Sidecar)
        return errors;
    const QString sidecar = MakeSiblingFileName(ACapture, QStringLiteral(".xmp"));
    if (QFile::exists(sidecar))
        CopyThroughTemporary(sidecar, folder + QFileInfo(sidecar).fileName(), ADisk, errors, AErrorPaths,
                             "Unable to save rename mirror sidecar file.",
                             "Unable to save rename mirror sidecar file.");
    return errors;
}
