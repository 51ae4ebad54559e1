/*
 * Bakes one file into a catalogue row: it checks the file against the database, decodes a picture,
 * reads metadata, draws preview, thumbnail and live view, and stores the lot through a stored
 * procedure. Bake runs the steps in a fixed order over one TState, in which later steps find what
 * earlier ones made. A failing step throws a text that Bake turns into the item's answer, so an
 * exception derived from std::exception does not reach the worker. The connection, the text limits
 * and the metadata reader are kept from one item to the next.
 */
#include "catalogue/thumbnails/brxTThumbnailBaker.h"

#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/rawpreview/brxRawPreview.h"
#include "catalogue/thumbnails/brxTBakeMetadata.h"
#include "catalogue/thumbnails/brxTJpegHeader.h"
#include "catalogue/thumbnails/brxTPreviewGeometry.h"
#include "catalogue/thumbnails/brxTXmpSidecarText.h"
#include "foundation/utils/brxUtils.h"
#include "platform/db/brxTDBTransaction.h"
#include "platform/gfx32/brxTLanczosResampler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace {

// A step that failed: its text goes to the item and the debug line.
struct TBakeFailure
{
    QString FText;
};

// The thrown type is not derived from std::exception, so handlers for that class let it pass and
// the text reaches Bake unchanged.
[[noreturn]] void Fail(const QString &AText)
{
    throw TBakeFailure{AText};
}

// Runs one step; any exception other than a step failure fails it with APrefix and the
// exception's message.
template <typename TStep> void Guard(const char *APrefix, TStep &&AStep)
{
    try {
        AStep();
    } catch (const TBakeFailure &) {
        // Passed on untouched, so that in nested guards the innermost step's text survives without
        // a second prefix.
        throw;
    } catch (const std::exception &e) {
        Fail(QLatin1String(APrefix) + QString::fromLocal8Bit(e.what()));
    }
}

// The lock is held from setting the bitmap until the data is saved. An empty result becomes an
// exception, so the calling step fails with its own prefix and no empty picture is stored.
QByteArray Encode(const QImage &AImage, int AQuality)
{
    TThreadJpeg jpeg;
    const std::lock_guard lock(jpeg);
    jpeg.SetBitmap(AImage);
    QByteArray data = jpeg.SaveToData(AQuality);
    if (data.isEmpty())
        throw std::runtime_error("The JPEG encoder failed.");
    return data;
}

// AScale is the denominator of the decoded size: 1 gives the full picture, 8 would give an eighth
// of each side.
QImage DecodeJpeg(const QByteArray &AJpeg, int AScale)
{
    TThreadJpeg jpeg;
    const std::lock_guard lock(jpeg);
    if (!jpeg.LoadFromData(AJpeg, AScale))
        throw std::runtime_error("The data is no readable JPEG image.");
    return jpeg.Bitmap();
}

// Reads the picture lying beside a file and brings it to one 32-bit format, whatever its own was.
// An unreadable picture throws with its path in the message.
QImage LoadSideImage(const QString &APath)
{
    QImage image(APath);
    if (image.isNull())
        throw std::runtime_error("Unable to read the side image \"" + APath.toStdString() + "\".");
    return image.convertToFormat(QImage::Format_RGB32);
}

using TRawExtract = bool (*)(QIODevice &, QByteArray &);

// Folder and name identify the row, so they are never cut to fit: a file whose folder or
// name is longer than the catalogue's inputs hold is refused with the limit, before a
// statement fails on it. The limits come from the database file itself, so a catalogue
// made with narrower columns keeps working within its own widths.
QString KeyTooLong(const brxTThumbnailProcessItem &AItem, const brxTProcedureTextLimits &ALimits)
{
    // Holds references to the item's texts, so it must not outlive the call.
    struct TKeyPart
    {
        const QString &FText;
        const char *FWhat;
        const char *FPlural;
    };
    const TKeyPart parts[] = {{AItem.FPath, "folder", "folders"},
                              {AItem.FFileName, "file name", "file names"}};
    // The index doubles as the input's position: both procedures checked this way take the folder
    // first and the file name second.
    for (qsizetype i = 0; i < qsizetype(std::size(parts)); ++i) {
        const int limit = ALimits.Length(i);
        const qsizetype length = brxTProcedureTextLimits::CharacterCount(parts[i].FText);
        // A limit of 0 means unknown and lets the text pass, leaving the database to decide. With
        // a limit of 100, a name of 100 characters passes and one of 101 is refused.
        if (limit > 0 && length > limit)
            return QStringLiteral(
                       "The %1 is %2 characters long; the catalogue holds %3 of at most %4 characters.")
                .arg(QLatin1String(parts[i].FWhat))
                .arg(length)
                .arg(QLatin1String(parts[i].FPlural))
                .arg(limit);
    }
    // An empty text tells the caller that both parts fit.
    return QString();
}

} // namespace

// Everything one bake makes; freed when the item ends.
struct brxTThumbnailBaker::TState
{
    // Low 32 bits of the file size, read as signed: a 3 GiB file of 3221225472 bytes is held as
    // -1073741824.
    qint32 FSize = 0;
    QDateTime FModified;
    delphi::TDateTime FBakeTime = 0;
    bool FFullDecode = false;
    QByteArray FBytes;
    QByteArray FJpeg; // the file itself, or the JPEG inside a raw file
    // The decoded picture, not yet turned and possibly smaller than the file's own size.
    QImage FSource;
    // Size of the full picture as stored in the catalogue, before any turn; for a raw file it is
    // that of the embedded JPEG.
    QSize FImageSize;
    QByteArray FHistogram;
    brxTBakeMetadata FMeta;
    QByteArray FPreview;
    QByteArray FThumb;
    // Stays empty when no side image lies beside the file, and for mov files.
    QByteArray FLiveView;
};

brxTThumbnailBaker::brxTThumbnailBaker(brxTDBConnection AConnection, TStepReporter AReporter,
                                       const QString &AMapFile)
    : FConnection(std::move(AConnection)), FReporter(std::move(AReporter)), FMetaData(AMapFile)
{
    // Started here because Bake and Mark call restart, which needs a timer that is already
    // running.
    FTimer.start();
}

brxTThumbnailBaker::~brxTThumbnailBaker() = default;

void brxTThumbnailBaker::Report(const QString &AText)
{
    // Kept even without a reporter, as Bake names the last step when an exception arrives from
    // outside the guarded steps.
    FLastStep = AText;
    if (FReporter)
        FReporter(AText);
}

void brxTThumbnailBaker::AnswerFailed(brxTThumbnailProcessItem &AItem, const QString &AText)
{
    Report(AText);
    AItem.FDBResultType = -1;
    AItem.FBakeSuccess = false;
    AItem.FLastDebugMsg = AText;
}

void brxTThumbnailBaker::Mark(brxTThumbnailProcessItem &AItem, const QString &AName)
{
    // Restarting gives the milliseconds since the previous mark, so an entry times one step and
    // not the whole bake.
    AItem.FPerfProfiler << AName + QStringLiteral(": ") + QString::number(FTimer.restart());
}

void brxTThumbnailBaker::Bake(brxTThumbnailProcessItem &AItem)
{
    // The item starts out as failed, so leaving early at any point cannot look like a stored row.
    AItem.FDBResultType = -1;
    AItem.FBakeSuccess = false;
    FTimer.restart();
    // Freeing the previous item's buffers is timed after its profile has been handed back, so that
    // time is noted on the next item.
    if (FCarryOverMs >= 0)
        AItem.FPerfProfiler << QStringLiteral("CarryOver:") + QString::number(FCarryOverMs);
    auto state = std::make_unique<TState>();
    try {
        BakeSteps(AItem, *state);
    } catch (const TBakeFailure &failure) {
        AnswerFailed(AItem, failure.FText);
    } catch (const std::exception &e) {
        // Outside every named step; the worker must still answer and carry on.
        AnswerFailed(AItem, FLastStep + QStringLiteral(".Except.") + QString::fromLocal8Bit(e.what()));
    }
    QElapsedTimer cleanup;
    cleanup.start();
    // Released explicitly, so the file's bytes and pictures are gone before the next item and the
    // time it takes can be measured.
    state.reset();
    FCarryOverMs = cleanup.elapsed();
}

void brxTThumbnailBaker::BakeSteps(brxTThumbnailProcessItem &AItem, TState &AState)
{
    Report(QStringLiteral("Bake.") + AItem.FFullPath);
    Mark(AItem, AItem.FExt);

    Guard("Bake.FileSizeAndModifiedCheck.Except.", [&] {
        const QFileInfo file(AItem.FFullPath);
        if (!file.isFile())
            Fail(QStringLiteral("Bake.FileSizeAndModifiedCheck.GetFileAttributesEx.Fail"));
        // The catalogue stores the low 32 bits as a signed number; files of 4 GiB and more
        // compare by that wrapped value.
        AState.FSize = qint32(quint32(quint64(file.size()) & 0xFFFFFFFFu));
        // Kept in UTC, so a change of time zone or daylight saving does not make an untouched file
        // look modified.
        AState.FModified = file.lastModified().toUTC();
    });
    Mark(AItem, QStringLiteral("After GetFileAttributesEx"));

    const int status = Status(AItem, AState);
    Mark(AItem, QStringLiteral("After PR_GET_IMAGE_STATUS"));
    // The item ends as a success with result type -1, and nothing is read or stored for it.
    if (status == -1) {
        Report(QStringLiteral("Bake.Fail.SQLStoredProcExists.brxDBImageStatus_Unknown"));
        AItem.FBakeSuccess = true;
        return;
    }
    // Status 0 means the row exists and matches size and time. Stopping here spares reading the
    // file; with FOverwrite set, or with any other status, the bake goes on.
    if (status == 0 && !AItem.FOverwrite) {
        Report(QStringLiteral("Bake.SourceFileToBitmap.ExistsAndUnChanged"));
        AItem.FBakeSuccess = true;
        return;
    }

    // Any quality other than 0 decodes at full size, but the finer resampling in MakeImages is
    // tied to quality 1 alone.
    AState.FFullDecode = AItem.FQuality != 0;
    AState.FBakeTime = delphi::Now();
    Mark(AItem, QStringLiteral("After Init Vars"));

    Guard("Bake.ImageStream.LoadFromFile.Except.", [&] {
        QFile file(AItem.FFullPath);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        AState.FBytes = file.readAll();
        // readAll can return part of a file without throwing, so the error state is checked before
        // the bytes are used.
        if (file.error() != QFileDevice::NoError)
            throw std::runtime_error(file.errorString().toStdString());
    });
    Mark(AItem, QStringLiteral("After IImageStream.LoadFromFile"));

    Decode(AItem, AState);

    if (AItem.FExt != QLatin1String("mov")) {
        Guard("Bake.Histogram.Except.", [&] {
            brxTHistogram histogram;
            // Counts the decoded picture, which on the fast path is the scaled-down one. It does
            // not depend on the turn, so it can run before the orientation is known.
            histogram.Calc(AState.FSource);
            AState.FHistogram = histogram.RawText();
        });
        Mark(AItem, QStringLiteral("After Calc Hist"));
    }

    // Has to come before MakeImages, which turns the preview by the orientation read here.
    ReadMetadata(AItem, AState);
    Mark(AItem, QStringLiteral("After Get Meta"));

    MakeImages(AItem, AState);
    Save(AItem, AState);
}

int brxTThumbnailBaker::Status(const brxTThumbnailProcessItem &AItem, const TState &AState)
{
    if (!FConnection.IsOpen())
        Fail(QStringLiteral("Bake.SQLStoredProcExists.Prepare.Except.") + FConnection.LastError());
    // The limits are read once and kept, so later items need no further query for them.
    if (!FStatusTextLimits.IsLoaded())
        FStatusTextLimits.Load(FConnection, QStringLiteral("PR_GET_IMAGE_STATUS"));
    if (const QString tooLong = KeyTooLong(AItem, FStatusTextLimits); !tooLong.isEmpty())
        Fail(QStringLiteral("Bake.SQLStoredProcExists.ExecProc.Except.") + tooLong);
    const QVariantList outputs =
        FConnection.ExecuteProcedure(QStringLiteral("PR_GET_IMAGE_STATUS"),
                                     {AItem.FPath, AItem.FFileName, AState.FSize, AState.FModified});
    bool ok = false;
    // The flag stays false both for an empty answer and for a value that is no number; either
    // fails the item instead of passing for status 0.
    const int result = outputs.isEmpty() ? 0 : outputs.first().toInt(&ok);
    if (!ok)
        Fail(QStringLiteral("Bake.SQLStoredProcExists.ExecProc.Except.") + FConnection.LastError());
    return result;
}

void brxTThumbnailBaker::Decode(brxTThumbnailProcessItem &AItem, TState &AState)
{
    const QString &ext = AItem.FExt;
    // The movie itself is not decoded: its picture is the .lvbmp file of the same name, and
    // without that file the item fails.
    if (ext == QLatin1String("mov")) {
        const QString side = MakeSiblingFileName(AItem.FFullPath, QStringLiteral(".lvbmp"));
        if (!QFileInfo(side).isFile())
            Fail(QStringLiteral("Bake.ConvertToBMP.FromLVBMP.NoExist"));
        Guard("Bake.ConvertToJPG.FromLVBMP.Except.", [&] { AState.FSource = LoadSideImage(side); });
        AState.FImageSize = AState.FSource.size();
        return;
    }

    struct TRawKind
    {
        const char *FExt;
        TRawExtract FExtract;
        const char *FMark;
        const char *FFailure;
    };
    // A null extractor means the file is itself the JPEG; the others pull a JPEG out of the raw
    // file, after which both kinds are treated alike.
    static const TRawKind Kinds[] = {
        {"jpg", nullptr, "After ConvertTo_JPG", "Bake.ConvertToBMP.FromJPG.Except."},
        {"nef", &ExtractNEFJPEGPreview, "After ConvertTo_NEF", "Bake.ConvertToBMP.FromNEF.Except."},
        {"cr2", &ExtractCR2JPEGPreview, "After ConvertTo_CR2", "Bake.ConvertToBMP.FromCR2.Except."},
    };
    const TRawKind *kind = nullptr;
    for (const TRawKind &candidate : Kinds)
        if (ext == QLatin1String(candidate.FExt))
            kind = &candidate;
    if (kind == nullptr) // the callers queue nothing else; a stray file is answered, not guessed at
        Fail(QStringLiteral("Bake.ConvertToBMP.Unsupported.") + ext);

    Guard(kind->FFailure, [&] {
        if (kind->FExtract == nullptr) {
            AState.FJpeg = AState.FBytes;
            // A small file costs little at full size and would look poor at one-eighth.
            if (AState.FBytes.size() < SmallJpegBytes)
                AState.FFullDecode = true;
        } else {
            // The buffer reads FBytes in place; the bytes are still needed afterwards for the
            // metadata.
            QBuffer buffer(&AState.FBytes);
            buffer.open(QIODevice::ReadOnly);
            if (!kind->FExtract(buffer, AState.FJpeg))
                throw std::runtime_error("The raw file holds no readable preview.");
        }
        // Taken from the header because the decoded picture may be reduced: at one-eighth, a 6000
        // x 4000 file decodes to 750 x 500, yet the catalogue should show 6000 x 4000.
        AState.FImageSize = brxTJpegHeader::Size(AState.FJpeg);
        AState.FSource = DecodeJpeg(AState.FJpeg, AState.FFullDecode ? 1 : FastScaleDenominator);
        // A decoder that read no header would leave the size unknown; the bitmap's own
        // size is then the best there is.
        if (AState.FImageSize.isEmpty())
            AState.FImageSize = AState.FSource.size();
    });
    Mark(AItem, QLatin1String(kind->FMark));
}

void brxTThumbnailBaker::ReadMetadata(const brxTThumbnailProcessItem &AItem, TState &AState)
{
    const QString &ext = AItem.FExt;
    if (ext == QLatin1String("mov")) {
        // A movie gets empty metadata built around the bake time, so Save can fill its inputs the
        // same way as for pictures.
        AState.FMeta.SetEmpty(AState.FBakeTime);
        return;
    }
    const bool isJpeg = ext == QLatin1String("jpg");
    Guard(isJpeg ? "Bake.Metadata.Except1." : "Bake.Metadata.Except2.", [&] {
        // The reader gets the bytes of the whole file, not the JPEG taken out of a raw file.
        FMetaData.LoadImage(AState.FBytes, AItem.FFullPath);
        AState.FMeta.ReadImage(FMetaData, isJpeg, AState.FBakeTime);
    });
    // Only raw files go on to a sidecar; an .xmp file beside a jpg is not read.
    if (isJpeg)
        return;
    Guard("Bake.Metadata.Except3.", [&] {
        // Anything by the sidecar's name is read: one that is there but unreadable (a
        // folder, no permission, a dangling link) fails the item rather than storing a row
        // whose IPTC values are silently empty.
        const QFileInfo sidecar(MakeSiblingFileName(AItem.FFullPath, QStringLiteral(".xmp")));
        // exists() follows a link and is false for a dangling one, hence the second test. Without
        // a sidecar an empty text is read, so the values are still set.
        AState.FMeta.ReadSidecar(sidecar.exists() || sidecar.isSymLink()
                                     ? brxTXmpSidecarText::FromFile(sidecar.filePath())
                                     : brxTXmpSidecarText(QString()));
    });
}

void brxTThumbnailBaker::MakeImages(brxTThumbnailProcessItem &AItem, TState &AState)
{
    // Declared outside the guards because the thumbnail is made from it.
    QImage preview;
    Guard("Bake.Preview.Except.", [&] {
        // A 750 x 500 source in a 600 x 600 box gives 600 x 400: 750 * 600 exceeds 500 * 600, so
        // the width is the limit and the height becomes 500 * 600 / 750. A quarter turn then makes
        // it 400 x 600.
        const QSize box = brxTPreviewGeometry::FitIntoBox(
            AState.FSource.size(), QSize(AItem.FPreviewMaxWidth, AItem.FPreviewMaxHeight));
        // The aspect ratio can be ignored in scaling, since the box already has the source's
        // proportions.
        preview = AItem.FQuality == 1
                      ? brxTLanczosResampler::Resample(AState.FSource, box)
                      : AState.FSource.scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (preview.isNull())
            throw std::runtime_error("The preview could not be drawn.");
        preview = brxTPreviewGeometry::Turn(preview, AState.FMeta.FOrientation);
        AState.FPreview = Encode(preview, AItem.FPreviewCompressionQuality);
    });
    Mark(AItem, QStringLiteral("After Create Preview"));

    Guard("Bake.Thumbnail.Except.", [&] {
        // Made from the finished preview, which is already upright, so no second turn is needed;
        // the fit is worked out anew from the turned size.
        const QSize box = brxTPreviewGeometry::FitIntoBox(
            preview.size(), QSize(AItem.FThumbnailMaxWidth, AItem.FThumbnailMaxHeight));
        const QImage thumb = preview.scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (thumb.isNull())
            throw std::runtime_error("The thumbnail could not be drawn.");
        AState.FThumb = Encode(thumb, AItem.FThumbnailCompressionQuality);
    });
    Mark(AItem, QStringLiteral("After Create Thumb"));

    if (AItem.FExt == QLatin1String("mov"))
        return;
    Guard("Bake.LiveView.Except.", [&] {
        const QString side = MakeSiblingFileName(AItem.FFullPath, QStringLiteral(".lvbmp"));
        // A missing side image is normal and leaves the live view empty, but one that is there and
        // cannot be read or encoded fails the whole item.
        if (!QFileInfo(side).isFile())
            return;
        Guard("Bake.LiveViewx1.Except.",
              [&] { AState.FLiveView = Encode(LoadSideImage(side), AItem.FLiveViewCompressionQuality); });
    });
    Mark(AItem, QStringLiteral("After Create LiveView"));
}

void brxTThumbnailBaker::Save(brxTThumbnailProcessItem &AItem, TState &AState)
{
    const brxTBakeMetadata &meta = AState.FMeta;
    // The values are matched to the procedure's inputs by position alone, also when Clip looks up
    // their lengths. Adding, removing or moving one shifts those after it, so the list and the
    // procedure must change together.
    QVariantList inputs{AItem.FPath,
                        AItem.FFileName,
                        AItem.FExt,
                        AState.FSize,
                        AState.FModified,
                        AState.FHistogram,
                        AState.FPreview,
                        AState.FThumb,
                        AState.FLiveView,
                        QVariant::fromValue<qint16>(qint16(AItem.FQuality)),
                        delphi::ToQDateTime(meta.FCaptured),
                        meta.FOrientation,
                        AState.FImageSize.width(),
                        AState.FImageSize.height()};
    for (const auto &input : brxTBakeMetadata::ExifInputs())
        inputs << meta.Text(input.FInput);
    // The size as text, such as 6000 x 4000, has its place between the EXIF and the maker values.
    inputs << QStringLiteral("%1 x %2").arg(AState.FImageSize.width()).arg(AState.FImageSize.height());
    for (const auto &input : brxTBakeMetadata::MakerInputs())
        inputs << meta.Text(input.FInput);
    inputs << meta.FShutterCount;
    for (const auto &input : brxTBakeMetadata::IptcInputs())
        inputs << meta.Text(input.FInput);

    if (!FSaveTextLimits.IsLoaded())
        FSaveTextLimits.Load(FConnection, QStringLiteral("PR_SET_IMAGE"));
    // Checked before Clip, which would otherwise shorten a long folder or name like any other text
    // and so address a different row.
    if (const QString tooLong = KeyTooLong(AItem, FSaveTextLimits); !tooLong.isEmpty())
        Fail(QStringLiteral("Bake.Save.Except.") + tooLong);
    FSaveTextLimits.Clip(inputs);

    // A fresh transaction per item (and per retry): the statement is prepared inside it, as
    // this driver loses prepared statements at every transaction start.
    QVariantList outputs;
    // Tells a transaction that never began from a statement that failed inside it, as the two are
    // reported with different texts.
    bool started = false;
    const bool stored = brxTDBTransaction::Write(FConnection, [&] {
        started = true;
        outputs = FConnection.ExecuteProcedure(QStringLiteral("PR_SET_IMAGE"), inputs);
        // Both outputs are read below, so a shorter answer counts as a failed write.
        return outputs.size() >= 2;
    });
    if (!started)
        Fail(QStringLiteral("Bake.SQLStoredSetImage.Prepare.Except.") + FConnection.LastError());
    if (!stored)
        Fail(QStringLiteral("Bake.Save.Except.") + FConnection.LastError());
    // Reached only after a successful write, so the row id given to the item belongs to a stored
    // row. A null result type becomes -1 although the bake succeeded.
    AItem.FDBID = outputs[0].toInt();
    AItem.FDBResultType = outputs[1].isNull() ? -1 : outputs[1].toInt();
    AItem.FBakeSuccess = true;
    AItem.FLastDebugMsg.clear();
    Mark(AItem, QStringLiteral("After Save to DB"));
}
