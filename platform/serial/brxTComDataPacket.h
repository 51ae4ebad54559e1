#pragma once

#include <QObject>
#include <QString>
#include <QStringDecoder>

class brxTComPort;

// Cuts a port's text into packets: a packet is the text between a start text and the next
// stop text, the markers not included. Text outside a packet is discarded and reported, and
// so is a packet whose stop text never came: a start text inside a packet begins a new one.
// Data may arrive in any pieces; a marker split between two pieces is still found.
//
// The buffer is bounded: a packet that grows past MaxBufferSize characters without its
// stop text is discarded (reported cut to that size) and the framer waits for the next
// start text, so a flood without markers never piles up.
class brxTComDataPacket : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultMaxBufferSize = 1024;

    // AStartString and AStopString must not be empty.
    brxTComDataPacket(const QString &AStartString, const QString &AStopString, QObject *AOwner = nullptr);

    // Takes what the port receives from now on; none detaches.
    void SetComPort(brxTComPort *APort);

    QString StartString() const { return FStartString; }
    QString StopString() const { return FStopString; }
    int MaxBufferSize() const { return FMaxBufferSize; }
    void SetMaxBufferSize(int ASize);

    // Received bytes (UTF-8; a character split between pieces is joined).
    void HandleData(const QByteArray &AData);
    void HandleText(const QString &AText);
    // Forgets a packet begun and any text held back; the next packet needs its start text.
    void ResetBuffer();
    // Characters held: a packet begun, or a possible start of a marker.
    int BufferedLength() const { return int(FBuffer.size()); }

Q_SIGNALS:
    void Packet(const QString &AText);
    void Discard(const QString &AText);

private:
    void DiscardText(const QString &AText);
    // How many characters at the end of FBuffer could begin AMarker.
    int MarkerPrefixAtEnd(const QString &AMarker) const;

    QString FStartString;
    QString FStopString;
    int FMaxBufferSize = DefaultMaxBufferSize;
    QStringDecoder FDecoder;
    QMetaObject::Connection FPortConnection;
    QString FBuffer;
    bool FInPacket = false;
};
