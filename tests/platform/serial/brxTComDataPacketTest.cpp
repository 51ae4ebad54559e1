/*
 * Feeds a packet framer with bytes or text and compares what it emits: the text between a start
 * and a stop marker as Packet, anything else as Discard. Framed listens to both signals, so it has
 * to be set up before the first data goes in. The framer keeps an unfinished packet from one call
 * to the next, which is why the tests vary where the chunks are cut and how much may pile up.
 */
#include "platform/serial/brxTComDataPacket.h"

#include <gtest/gtest.h>

namespace {

// Collects what a framer hands on.
struct Framed
{
    // The lambdas hold this, so a Framed must stay where it was built: a copy would stay empty
    // while the signals fill the first object.
    explicit Framed(brxTComDataPacket &AFramer)
    {
        QObject::connect(&AFramer, &brxTComDataPacket::Packet, [this](const QString &AText) { packets << AText; });
        QObject::connect(&AFramer, &brxTComDataPacket::Discard, [this](const QString &AText) { discards << AText; });
    }
    QStringList packets;
    QStringList discards;
};

// One stream cut into chunks, with the packets it must yield in order.
struct ChunkCase
{
    const char *name;
    QList<QByteArray> chunks;
    QStringList packets;
    QString discarded; // everything discarded, joined
};

TEST(brxTComDataPacket, PacketsAreFoundInAnyChunkingAndStrayTextIsDiscarded)
{
    // A second start gives up the packet begun before it: in "!A!B@" the "!A" is discarded with
    // its marker and B is the packet. "!OPEN" yields neither signal, since its stop may still
    // come. In "AB@C" the stop has no start, so it counts as stray text.
    const ChunkCase cases[] = {
        {"whole", {"!ABC-1@"}, {"ABC-1"}, ""},
        {"two in one", {"!A@!B@"}, {"A", "B"}, ""},
        {"stray around", {"xx!A@yy!B@zz"}, {"A", "B"}, "xxyyzz"},
        {"odd chunks", {"no", "ise!AB", "C-", "1@bet", "ween!", "X", "Y@", "tail"}, {"ABC-1", "XY"},
         "noisebetweentail"},
        {"byte by byte", {"q", "!", "K", "9", "@", "r"}, {"K9"}, "qr"},
        {"empty packet", {"!@"}, {""}, ""},
        {"unfinished", {"!OPEN"}, {}, ""},
        {"stop without start", {"AB@C"}, {}, "AB@C"},
        {"second start inside: the first packet lost its stop", {"!A!B@"}, {"B"}, "!A"},
        {"a lost stop before a good scan", {"!SCN-0", "!SCN-002@"}, {"SCN-002"}, "!SCN-0"},
        {"a lost stop, then a start split off", {"!SCN-0!", "SCN-002@!X@"}, {"SCN-002", "X"}, "!SCN-0"},
        {"two lost stops", {"!A!B!C@"}, {"C"}, "!A!B"},
    };
    for (const ChunkCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new framer for each row, so that text still held, as after "!OPEN", cannot run into
        // the next.
        brxTComDataPacket framer(QStringLiteral("!"), QStringLiteral("@"));
        Framed framed(framer);
        for (const QByteArray &chunk : c.chunks)
            framer.HandleData(chunk);
        EXPECT_EQ(framed.packets, c.packets);
        // Joined before comparing, because the pieces follow the chunks: "no" and "ise" may be
        // reported apart.
        EXPECT_EQ(framed.discards.join(QString()), c.discarded);
    }
}

// Byte by byte, so that every marker and every character arrives split. A start text
// inside a packet begins a new packet, also when it arrives in pieces.
TEST(brxTComDataPacket, MarkersAndCharactersSplitBetweenChunksAreJoined)
{
    const struct
    {
        QString FText;
        QStringList FPackets;
        QStringList FDiscards;
    } cases[] = {
        {QStringLiteral("x<<Grüße 日本>>y"), {QStringLiteral("Grüße 日本")}, {QStringLiteral("x"), QStringLiteral("y")}},
        {QStringLiteral("x<<Grüße<<日本>>y"), {QStringLiteral("日本")},
         {QStringLiteral("x"), QStringLiteral("<<Grüße"), QStringLiteral("y")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FText.toStdString());
        brxTComDataPacket framer(QStringLiteral("<<"), QStringLiteral(">>"));
        Framed framed(framer);
        const QByteArray text = c.FText.toUtf8();
        // One byte per call splits "<<" over two calls, and also "ü", which is two bytes in UTF-8,
        // so the framer has to hold an incomplete character until its rest arrives.
        for (qsizetype i = 0; i < text.size(); ++i)
            framer.HandleData(text.mid(i, 1));
        EXPECT_EQ(framed.packets, c.FPackets);
        // Compared piece by piece: the abandoned "<<Grüße" must come out as one discard, apart
        // from the "x" before it.
        EXPECT_EQ(framed.discards, c.FDiscards);
    }
}

TEST(brxTComDataPacket, AFloodWithoutStopTextStaysBounded)
{
    brxTComDataPacket framer(QStringLiteral("!"), QStringLiteral("@"));
    framer.SetMaxBufferSize(64);
    Framed framed(framer);
    // Opens a packet, so that the flood counts as its content and has to be held.
    framer.HandleText(QStringLiteral("!"));
    int largest = 0;
    for (int i = 0; i < 1000; ++i) {
        // 37 does not divide the limit: the marker and one chunk make 38, and the next would make
        // 75, so the limit of 64 is crossed in the middle of a chunk.
        framer.HandleText(QString(37, QLatin1Char('z')));
        largest = std::max(largest, framer.BufferedLength());
    }
    EXPECT_LE(largest, 64);
    EXPECT_TRUE(framed.packets.isEmpty());
    ASSERT_FALSE(framed.discards.isEmpty());
    for (const QString &discard : std::as_const(framed.discards))
        EXPECT_LE(discard.size(), 64) << "a discarded piece is reported cut to the buffer's size";

    // Text without any start text is never held either.
    framer.ResetBuffer();
    framer.HandleText(QString(5000, QLatin1Char('n')));
    EXPECT_EQ(framer.BufferedLength(), 0);

    // The framer is whole again for the next packet.
    framer.HandleText(QStringLiteral("!OK@"));
    EXPECT_EQ(framed.packets, QStringList{QStringLiteral("OK")});
}

} // namespace
