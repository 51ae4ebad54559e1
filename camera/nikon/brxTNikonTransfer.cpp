#include "camera/nikon/brxTNikonTransfer.h"

#include "camera/core/brxTCamEventData.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"

#include <cstring>
#include <utility>

bool brxTNikonTransfer::Fail(QString &AReason, const QString &AText)
{
    AReason = AText;
    // A download that failed leaves nothing open in the module: the next one opens its
    // objects into the same records.
    CloseObjects();
    return false;
}

bool brxTNikonTransfer::GetImage(QString &AReason)
{
    AReason.clear();
    RefObj &source = FDriver.Source();
    const brxTMaidClient &maid = FDriver.Maid();
    const auto result = [](qint32 ARc, const char *AMark) {
        return QString::number(ARc) + QLatin1String(AMark);
    };

    if (const qint32 rc = maid.ReadChildCount(source); rc != brxMaidResult_Success)
        return Fail(AReason, result(rc, "-1"));
    if (source.pChildren.ulElements == 0)
        return Fail(AReason, QStringLiteral("-1a"));
    if (const qint32 rc = maid.ReadChildIDs(source); rc != brxMaidResult_Success)
        return Fail(AReason, result(rc, "-2"));
    if (!OpenItem(source.FirstChild().value_or(0)))
        return Fail(AReason, QStringLiteral("-2a"));
    if (!OpenDataObject(brxMaidId_ImageData))
        return Fail(AReason, QStringLiteral("-2b"));
    if (const qint32 rc = maid.InstallProc(FRefData, brxMaidCap_DataProc,
                                           reinterpret_cast<brxMaidProc>(&brxTNikonTransfer::DataProc), this);
        rc != brxMaidResult_Success)
        return Fail(AReason, result(rc, "-3"));
    // The module delivers the file through DataProc during this call.
    if (const qint32 rc = maid.Start(FRefData, brxMaidCap_Acquire); rc != brxMaidResult_Success)
        return Fail(AReason, result(rc, "-4"));
    FDataOpen = false;
    if (!maid.CloseObject(FRefData))
        return Fail(AReason, QStringLiteral("-4a"));
    FItemOpen = false;
    if (!maid.CloseObject(FRefItem))
        return Fail(AReason, QStringLiteral("-4b"));
    return true;
}

bool brxTNikonTransfer::OpenChild(RefObj &AParent, RefObj &AChild, quint32 AID, bool &AOpen)
{
    const brxTMaidClient &maid = FDriver.Maid();
    if (maid.Open(&AParent, AChild, static_cast<qint32>(AID)) != brxMaidResult_Success)
        return false;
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
    const qint64 start = info.ulStart;
    const qint64 end = start + qint64(info.ulLength);
    if (start == 0) {
        FFileBuffer.clear();
        FFileBuffer.resize(qsizetype(info.ulTotalLength));
    }
    // Like a stream written at a position: a chunk reaching past the announced size
    // makes the buffer longer instead of writing past it.
    if (end > FFileBuffer.size())
        FFileBuffer.resize(qsizetype(end));
    if (AData && info.ulLength > 0)
        std::memcpy(FFileBuffer.data() + start, AData, info.ulLength);

    brxTCamEventData progress;
    if (info.ulTotalLength != 0)
        progress.FEventValInt = static_cast<qint32>(end * 100 / FFileBuffer.size());
    FDriver.Raise(QStringLiteral("IMAGETRANSFER_PROGRESS"), &progress);

    if (end != qint64(info.ulTotalLength))
        return;
    brxTCamEventData complete;
    complete.FEventValStr = brxNikonTypes::FileExtension(info.ulFileDataType);
    complete.FEventValStream = std::exchange(FFileBuffer, QByteArray());
    FDriver.Raise(QStringLiteral("IMAGETRANSFER_COMPLETE"), &complete);
    // The file is ours: the module may let the item go.
    info.bWhole = 1;
}
