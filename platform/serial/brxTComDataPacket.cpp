#include "platform/serial/brxTComDataPacket.h"

#include "platform/serial/brxTComPort.h"

#include <algorithm>

brxTComDataPacket::brxTComDataPacket(const QString &AStartString, const QString &AStopString, QObject *AOwner)
    : QObject(AOwner), FStartString(AStartString), FStopString(AStopString), FDecoder(QStringConverter::Utf8)
{
    Q_ASSERT(!FStartString.isEmpty() && !FStopString.isEmpty());
}

void brxTComDataPacket::SetComPort(brxTComPort *APort)
{
    if (FPortConnection)
        disconnect(FPortConnection);
    if (APort)
        FPortConnection = connect(APort, &brxTComPort::RxData, this, &brxTComDataPacket::HandleData);
}

void brxTComDataPacket::SetMaxBufferSize(int ASize)
{
    FMaxBufferSize = std::max(1, ASize);
}

void brxTComDataPacket::ResetBuffer()
{
    FBuffer.clear();
    FInPacket = false;
    FDecoder.resetState();
}

void brxTComDataPacket::HandleData(const QByteArray &AData)
{
    HandleText(FDecoder.decode(AData));
}

int brxTComDataPacket::MarkerPrefixAtEnd(const QString &AMarker) const
{
    for (qsizetype length = std::min(AMarker.size() - 1, FBuffer.size()); length > 0; --length) {
        if (FBuffer.endsWith(QStringView(AMarker).left(length)))
            return int(length);
    }
    return 0;
}

void brxTComDataPacket::DiscardText(const QString &AText)
{
    if (!AText.isEmpty())
        Q_EMIT Discard(AText.left(FMaxBufferSize));
}

void brxTComDataPacket::HandleText(const QString &AText)
{
    FBuffer += AText;
    for (;;) {
        if (!FInPacket) {
            const qsizetype start = FBuffer.indexOf(FStartString);
            if (start < 0) {
                // All of it is outside a packet, but for what may be the beginning of a
                // start text split off by the next piece.
                const int keep = MarkerPrefixAtEnd(FStartString);
                const QString outside = FBuffer.left(FBuffer.size() - keep);
                FBuffer = FBuffer.right(keep);
                DiscardText(outside);
                return;
            }
            const QString outside = FBuffer.left(start);
            FBuffer.remove(0, start + FStartString.size());
            FInPacket = true;
            DiscardText(outside);
        }
        const qsizetype stop = FBuffer.indexOf(FStopString);
        // A start text inside a packet begins a new one: the packet before it lost its stop
        // text and is discarded, so it cannot swallow the good packet that follows.
        const qsizetype restart = FBuffer.indexOf(FStartString);
        if (restart >= 0 && (stop < 0 || restart < stop)) {
            const QString broken = FStartString + FBuffer.left(restart);
            FBuffer.remove(0, restart + FStartString.size());
            DiscardText(broken);
            continue;
        }
        if (stop < 0) {
            if (FBuffer.size() > FMaxBufferSize) {
                const QString overflow = FStartString + FBuffer;
                FBuffer.clear();
                FInPacket = false;
                DiscardText(overflow);
            }
            return;
        }
        // The state is settled before the handlers run, which may take a while.
        const QString packet = FBuffer.left(stop);
        FBuffer.remove(0, stop + FStopString.size());
        FInPacket = false;
        Q_EMIT Packet(packet);
    }
}
