#include "camera/nikon/brxTNikonMovie.h"

#include "camera/core/brxCamWords.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"
#include "camera/nikon/brxTNikonTransfer.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <iterator>
#include <variant>
#include <vector>

namespace {

// The results a D850 or a Z body gives for a recording that did start.
constexpr qint32 StartedResults[] = {173, 174, 175};
// A chunk read that brought nothing: the file ended before its size.
constexpr qint32 ErrEndOfFile = 5;

// The movie-contents record of the body and the capability it is read through: a 64-bit
// record on the Z series, a 32-bit one on the others.
class MovieRecord
{
public:
    explicit MovieRecord(bool AWide)
    {
        if (AWide)
            FRecord = brxMaidMovieChunk64{};
        else
            FRecord = brxMaidMovieChunk32{};
    }

    quint32 Cap() const { return Wide() ? brxMaidCap_MovieContents64 : brxMaidCap_MovieContents; }
    void *Data() { return Wide() ? static_cast<void *>(&std::get<1>(FRecord)) : &std::get<0>(FRecord); }

    // The total size the first read answers.
    quint64 Size() const { return Wide() ? std::get<1>(FRecord).ullSize : std::get<0>(FRecord).ulSize; }
    quint64 Delivered() const
    {
        return Wide() ? std::get<1>(FRecord).ullLength : std::get<0>(FRecord).ulLength;
    }

    // Asks for the chunk at AOffset into ABuffer.
    void Ask(quint64 AOffset, quint32 AChunk, void *ABuffer)
    {
        if (Wide()) {
            auto &r = std::get<1>(FRecord);
            r.ullOffset = AOffset;
            r.ullSize = AChunk;
            r.ullLength = 0;
            r.pBuffer = ABuffer;
        } else {
            auto &r = std::get<0>(FRecord);
            r.ulMode = 2;
            r.ulOffset = static_cast<quint32>(AOffset);
            r.ulSize = AChunk;
            r.ulLength = 0;
            r.pBuffer = ABuffer;
        }
    }

private:
    bool Wide() const { return FRecord.index() == 1; }

    std::variant<brxMaidMovieChunk32, brxMaidMovieChunk64> FRecord;
};

void Progress(const brxTNikon &ADriver, qint32 APercent)
{
    brxTCamEventData progress;
    progress.FEventValInt = APercent;
    ADriver.Raise(QStringLiteral("MOVIETRANSFER_PROGRESS"), &progress);
}

} // namespace

const brxTNikonMovie::TRow brxTNikonMovie::Rows[] = {
    {QLatin1String("RECORDMOVIE_BEGIN"), &brxTNikonMovie::RecordMovieBegin},
    {QLatin1String("RECORDMOVIE_END"), &brxTNikonMovie::RecordMovieEnd},
    {QLatin1String("RECORDMOVIE_GET"), &brxTNikonMovie::RecordMovieGet},
};

bool brxTNikonMovie::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

void brxTNikonMovie::RecordMovieBegin(brxTCommand &ACmd)
{
    const brxTMaidClient &maid = FDriver.Maid();
    RefObj &source = FDriver.Source();
    quint32 refused = 0;
    const qint32 prohibit = maid.Get(source, brxMaidCap_MovieProhibit, brxMaidData_Unsigned, &refused);
    ACmd.SetErrorCode(prohibit);
    if (prohibit == brxMaidResult_Success && refused != 0) {
        ACmd.SetErrorCode(brxTCommand::NikonBusyCode);
        return;
    }
    const quint32 start = 1;
    qint32 rc = maid.Set(source, brxMaidCap_MovieRecord, brxMaidData_Unsigned, &start);
    const bool startedAnyway = FDriver.Body() == brxNikonD850 || brxNikonTypes::IsZBody(FDriver.Body());
    if (startedAnyway &&
        std::find(std::begin(StartedResults), std::end(StartedResults), rc) != std::end(StartedResults))
        rc = 0;
    ACmd.SetErrorCode(rc);
}

void brxTNikonMovie::RecordMovieEnd(brxTCommand &ACmd)
{
    const quint32 stop = 0;
    ACmd.SetErrorCode(
        FDriver.Maid().Set(FDriver.Source(), brxMaidCap_MovieRecord, brxMaidData_Unsigned, &stop));
}

void brxTNikonMovie::RecordMovieGet(brxTCommand &ACmd)
{
    // A step that fails before the transfer ends the command unsuccessful, without a code;
    // every failure is raised, so that the user hears of the movie that did not come.
    const brxTMaidClient &maid = FDriver.Maid();
    RefObj &source = FDriver.Source();
    if (const qint32 rc = maid.ReadChildCount(source); rc != brxMaidResult_Success)
        return Failed(rc, QStringLiteral("The camera's new files could not be listed ") +
                              brxTNikonTransfer::ModuleResultText(rc));
    if (source.pChildren.ulElements == 0)
        return Failed(0, QStringLiteral("The camera announced a movie but holds none"));
    if (const qint32 rc = maid.ReadChildIDs(source); rc != brxMaidResult_Success)
        return Failed(rc, QStringLiteral("The camera's new files could not be listed ") +
                              brxTNikonTransfer::ModuleResultText(rc));
    brxTNikonTransfer &transfer = FDriver.Transfer();
    transfer.OpenItem(source.FirstChild().value_or(0));
    transfer.OpenDataObject(brxMaidId_MovieData);

    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("tmpXXXXXX")));
    QString why;
    const bool written = Transfer(file, ACmd, why);
    transfer.CloseObjects();
    if (!written)
        return Failed(ACmd.FErrorCode, why); // the temporary file goes with its object

    Progress(FDriver, 100);
    // From here the receiver owns the file.
    file.setAutoRemove(false);
    brxTCamEventData complete;
    complete.FEventValStr = file.fileName();
    complete.FEventValStr2 = QStringLiteral("mov");
    FDriver.Raise(QStringLiteral("MOVIETRANSFER_COMPLETE"), &complete);
    ACmd.SetErrorCode(0);
}

void brxTNikonMovie::Failed(qint32 ACode, const QString &AWhy) const
{
    brxTCamEventData failed;
    failed.FEventValStr = AWhy;
    failed.FEventValStr2 = QStringLiteral("mov");
    failed.FEventValInt = ACode;
    FDriver.Raise(brxCamWords::CUSTOM_GETMOVIE_FAIL + QString::number(ACode), &failed);
}

bool brxTNikonMovie::Transfer(QTemporaryFile &AFile, brxTCommand &ACmd, QString &AWhy)
{
    brxTNikonTransfer &transfer = FDriver.Transfer();
    MovieRecord record(brxNikonTypes::IsZBody(FDriver.Body()));
    if (const qint32 rc =
            FDriver.Maid().Get(transfer.Data(), record.Cap(), brxMaidData_Generic, record.Data());
        rc != brxMaidResult_Success) {
        AWhy =
            QStringLiteral("The movie's size could not be read ") + brxTNikonTransfer::ModuleResultText(rc);
        return false;
    }
    const quint64 total = record.Size();
    std::vector<char> buffer(ChunkSize);
    Progress(FDriver, 0);
    const auto fail = [&ACmd, &AWhy](qint32 ACode, const QString &AText) {
        ACmd.SetErrorCode(ACode);
        AWhy = AText;
        return false;
    };
    const auto notWritten = [&] {
        ACmd.SetErrorCode(ErrMovieNotWritten);
        ACmd.FErrorDesc = QStringLiteral("Movie file not written: ") + AFile.errorString();
        AWhy = ACmd.FErrorDesc;
        return false;
    };
    // The bytes are counted: a movie is whole only when its chunks come to exactly the
    // size the camera announced, and a movie of no bytes is none.
    const auto arrived = [&total](quint64 AOffset) {
        return QStringLiteral("Only %1 of %2 bytes arrived").arg(AOffset).arg(total);
    };
    if (total == 0)
        return fail(ErrMovieSize, QStringLiteral("The camera announced a movie of 0 bytes"));
    if (!AFile.open())
        return notWritten();
    quint64 offset = 0;
    while (offset < total) {
        record.Ask(offset, ChunkSize, buffer.data());
        const qint32 rc =
            FDriver.Maid().GetArray(transfer.Data(), record.Cap(), brxMaidData_Generic, record.Data());
        if (rc != brxMaidResult_Success)
            return fail(rc, QStringLiteral("The camera stopped the download ") +
                                brxTNikonTransfer::ModuleResultText(rc) + QStringLiteral(": ") +
                                arrived(offset));
        // A chunk that brings nothing would never end the loop; one that claims more than
        // the buffer holds, or more than the movie has left, cannot be true.
        const quint64 delivered = record.Delivered();
        if (delivered == 0)
            return fail(ErrEndOfFile, arrived(offset));
        if (delivered > ChunkSize)
            return fail(brxMaidResult_BufferSize,
                        QStringLiteral("The camera handed over %1 bytes for a piece of %2")
                            .arg(delivered)
                            .arg(ChunkSize));
        if (delivered > total - offset)
            return fail(ErrMovieSize,
                        QStringLiteral("The movie's pieces came to more than its %1 bytes").arg(total));
        if (AFile.write(buffer.data(), qint64(delivered)) != qint64(delivered))
            return notWritten();
        Progress(FDriver, static_cast<qint32>(offset * 100 / total));
        offset += delivered;
    }
    if (!AFile.flush())
        return notWritten();
    AFile.close();
    return true;
}
