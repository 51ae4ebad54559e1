/*
 * Downloads one new file from the camera: it opens the source's first child and that child's image
 * data, has the module push the bytes through a callback, then closes both. GetImage drives the
 * sequence, and the callback runs inside its acquire call, so the two share the buffer, the byte
 * counters and the flags without passing them around. Progress and the finished file leave as
 * driver events raised from the callback. Every failure in GetImage goes through one routine that
 * records the reason and closes whatever is still open.
 */
#include "camera/nikon/brxTNikonTransfer.h"

#include "camera/core/brxNikonErrors.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool brxTNikonTransfer::Fail(QString &AReason, const QString &AMark, const QString &AText,
                             std::optional<qint32> AResult)
{
    // The module's result goes before the mark that tells which step failed: result 5 at mark -4
    // gives "5-4", while a step without a result gives the mark alone, such as "-1a".
    AReason = AResult ? QString::number(*AResult) + AMark : AMark;
    FFailureText = AResult ? AText + QLatin1Char(' ') + ModuleResultText(*AResult) : AText;
    // A download that failed leaves nothing open in the module: the next one opens its
    // objects into the same records.
    CloseObjects();
    return false;
}

void brxTNikonTransfer::StartFile()
{
    FFileBuffer.clear();
    // -1 means that no chunk has come yet, which keeps that case apart from a file announced with
    // 0 bytes.
    FAnnounced = -1;
    FReceived = 0;
    FBroken = false;
    FFileDataType = 0;
    FDelivered = false;
    FFailureText.clear();
}

QString brxTNikonTransfer::ModuleResultText(qint32 AResult)
{
    const std::optional<QString> text = GetNikonErrorText(AResult);
    // The number is filled in before the text, so a percent marker inside the text is not taken
    // for a placeholder.
    return text && !text->isEmpty() ? QStringLiteral("(module result %1: %2)").arg(AResult).arg(*text)
                                    : QStringLiteral("(module result %1)").arg(AResult);
}

QString brxTNikonTransfer::FileExtension() const
{
    return FFileDataType == 0 ? QString() : brxNikonTypes::FileExtension(FFileDataType);
}

bool brxTNikonTransfer::GetImage(QString &AReason)
{
    AReason.clear();
    StartFile();
    RefObj &source = FDriver.Source();
    const brxTMaidClient &maid = FDriver.Maid();

    if (const qint32 rc = maid.ReadChildCount(source); rc != brxMaidResult_Success)
        return Fail(AReason, QStringLiteral("-1"),
                    QStringLiteral("The camera's new files could not be listed"), rc);
    if (source.pChildren.ulElements == 0)
        return Fail(AReason, QStringLiteral("-1a"),
                    QStringLiteral("The camera announced a new file but holds none"));
    if (const qint32 rc = maid.ReadChildIDs(source); rc != brxMaidResult_Success)
        return Fail(AReason, QStringLiteral("-2"),
                    QStringLiteral("The camera's new files could not be listed"), rc);
    // One call fetches only the first child. The item must be open before its data object, which
    // is opened as its child.
    if (!OpenItem(source.FirstChild().value_or(0)))
        return Fail(AReason, QStringLiteral("-2a"), QStringLiteral("The new file could not be opened"));
    if (!OpenDataObject(brxMaidId_ImageData))
        return Fail(AReason, QStringLiteral("-2b"),
                    QStringLiteral("The new file's data could not be opened"));
    // The callback has to be in place before the acquire starts. The pointer passed here comes
    // back as AReference in DataProc.
    if (const qint32 rc = maid.InstallProc(FRefData, brxMaidCap_DataProc,
                                           reinterpret_cast<brxMaidProc>(&brxTNikonTransfer::DataProc), this);
        rc != brxMaidResult_Success)
        return Fail(AReason, QStringLiteral("-3"), QStringLiteral("The download could not be prepared"), rc);
    // The module delivers the file through DataProc during this call.
    if (const qint32 rc = maid.Start(FRefData, brxMaidCap_Acquire); rc != brxMaidResult_Success)
        return Fail(AReason, QStringLiteral("-4"), QStringLiteral("The camera stopped the download"), rc);
    // A module that reports success is not taken at its word: the bytes are counted.
    if (!FDelivered) {
        QString what = QStringLiteral("The camera delivered none of the file");
        // With 1000 bytes announced and 500 received, a next chunk starting at 600 reports pieces
        // that did not fit, 500 of 1000; a download that simply ends there reports only 500 of
        // 1000.
        if (FAnnounced >= 0)
            what = (FBroken ? QStringLiteral("The file's pieces did not fit together: %1 of %2 bytes arrived")
                            : QStringLiteral("Only %1 of %2 bytes arrived"))
                       .arg(FReceived)
                       .arg(FAnnounced);
        return Fail(AReason, QStringLiteral("-4c"), what);
    }
    // Cleared before the close, so that a failed close does not make Fail close the same object
    // again; the item, still marked open, is closed there.
    FDataOpen = false;
    if (!maid.CloseObject(FRefData))
        return Fail(AReason, QStringLiteral("-4a"),
                    QStringLiteral("The file arrived, but the camera could not close its data"));
    FItemOpen = false;
    if (!maid.CloseObject(FRefItem))
        return Fail(AReason, QStringLiteral("-4b"),
                    QStringLiteral("The file arrived, but the camera could not close it"));
    return true;
}

bool brxTNikonTransfer::OpenChild(RefObj &AParent, RefObj &AChild, quint32 AID, bool &AOpen)
{
    const brxTMaidClient &maid = FDriver.Maid();
    if (maid.Open(&AParent, AChild, static_cast<qint32>(AID)) != brxMaidResult_Success)
        return false;
    // Marked open at once, because a later step here can still fail and CloseObjects must then
    // know about the object. A child that does not accept an event callback counts as a failure.
    AOpen = true;
    return maid.ReadCapabilities(AChild) &&
           brxTMaidClient::CapSupports(&AChild, brxMaidCap_EventProc, brxMaidOp_Set) &&
           maid.InstallProc(AChild, brxMaidCap_EventProc,
                            reinterpret_cast<brxMaidProc>(&brxTNikonTransfer::IgnoreEvent),
                            this) == brxMaidResult_Success;
}

bool brxTNikonTransfer::OpenItem(quint32 AItemID)
{
    return OpenChild(FDriver.Source(), FRefItem, AItemID, FItemOpen);
}

bool brxTNikonTransfer::OpenDataObject(quint32 ADataID)
{
    return OpenChild(FRefItem, FRefData, ADataID, FDataOpen);
}

void brxTNikonTransfer::CloseObjects()
{
    const brxTMaidClient &maid = FDriver.Maid();
    // The data object goes before the item that is its parent. Taking each flag down first makes a
    // second call harmless.
    if (std::exchange(FDataOpen, false))
        maid.CloseObject(FRefData);
    if (std::exchange(FItemOpen, false))
        maid.CloseObject(FRefItem);
}

void brxTNikonTransfer::IgnoreEvent(void *, uint32_t, intptr_t)
{}

int32_t brxTNikonTransfer::DataProc(void *AReference, void *AInfo, void *AData)
{
    static_cast<brxTNikonTransfer *>(AReference)->OnChunk(AInfo, static_cast<const char *>(AData));
    return brxMaidResult_Success;
}

void brxTNikonTransfer::OnChunk(void *AInfo, const char *AData)
{
    if (!AInfo)
        return;
    auto &info = *static_cast<brxMaidFileInfo *>(AInfo);
    // Held in 64 bits, which leaves room for the sums and the multiplication by 100 below.
    const qint64 start = info.ulStart;
    const qint64 length = info.ulLength;
    const qint64 total = info.ulTotalLength;
    // The first chunk of a file sizes it, whichever piece of it that is.
    if (start == 0 || FAnnounced < 0) {
        // A chunk at 0 starts the file over, even after a broken one. A first chunk at 512 sizes
        // the buffer too, but then fails the check below, as nothing has been received before it.
        FFileBuffer.clear();
        FFileBuffer.resize(qsizetype(total));
        FAnnounced = total;
        FReceived = 0;
        FBroken = false;
        FFileDataType = info.ulFileDataType;
    }
    // Only a chunk that continues where the last one ended, within the announced size, is
    // part of the file: a gap would leave bytes nobody wrote, an overlap or an overrun
    // bytes the camera never meant.
    if (FBroken || start != FReceived || start + length > FAnnounced || (length > 0 && !AData)) {
        FBroken = true;
    } else {
        if (length > 0)
            std::memcpy(FFileBuffer.data() + start, AData, std::size_t(length));
        FReceived += length;
    }

    brxTCamEventData progress;
    // A chunk of 1000 bytes at 3000 in a file of 8000 gives 50. The cap keeps an overrunning chunk
    // at 100, and a total of 0 is left out to avoid dividing by it.
    if (total != 0)
        progress.FEventValInt = static_cast<qint32>(std::min<qint64>(start + length, total) * 100 / total);
    FDriver.Raise(QStringLiteral("IMAGETRANSFER_PROGRESS"), &progress);

    // Reaching the end is not enough: the pieces must also have joined up and add up to the
    // announced size. An empty file passes with its first chunk.
    if (start + length != total || FBroken || FReceived != FAnnounced)
        return;
    brxTCamEventData complete;
    complete.FEventValStr = brxNikonTypes::FileExtension(info.ulFileDataType);
    complete.FEventValStream = std::exchange(FFileBuffer, QByteArray());
    FDelivered = true;
    FDriver.Raise(QStringLiteral("IMAGETRANSFER_COMPLETE"), &complete);
    // The file is ours: the module may let the item go.
    info.bWhole = 1;
}
