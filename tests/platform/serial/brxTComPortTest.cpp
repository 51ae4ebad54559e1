/*
 * Runs a real serial port object against a pseudo-terminal: the test writes to one end and the
 * port opens the other. Data arrives through signals, so a test connects its handlers, opens the
 * port, sends, and then waits for a condition before it compares. The last test puts a packet
 * framer behind the port to check both together.
 */
#include "platform/serial/brxTComDataPacket.h"
#include "platform/serial/brxTComPort.h"
#include "tests/support/PtyPair.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

class ComPort : public ::testing::Test
{
protected:
    // A fatal failure here skips the test body, so no test runs without a working pair.
    void SetUp() override { ASSERT_TRUE(FPair.Ready()) << FPair.Error().toStdString(); }

    // Declared before the port and so destroyed after it: the port goes away while its terminal
    // still exists.
    vtest::PtyPair FPair;
    brxTComPort FPort;
};

TEST_F(ComPort, OpensAPseudoTerminalAndHandsOnWhatArrivesWithoutNul)
{
    int opened = 0;
    int closed = 0;
    QStringList exceptions;
    QByteArray received;
    QObject::connect(&FPort, &brxTComPort::AfterOpen, [&] { ++opened; });
    QObject::connect(&FPort, &brxTComPort::AfterClose, [&] { ++closed; });
    QObject::connect(&FPort, &brxTComPort::Exception, [&](const QString &AText) { exceptions << AText; });
    QObject::connect(&FPort, &brxTComPort::RxData, [&](const QByteArray &AData) {
        EXPECT_FALSE(AData.contains('\0'));
        received += AData;
    });

    FPort.SetPort(FPair.ProgramEnd());
    // Custom flow sets DTR and RTS, which a pseudo-terminal refuses: the port works anyway.
    FPort.SetLineSettings(brxTComLineSettings::FromNames("19200", "8", "None", "1", "Custom"));
    ASSERT_TRUE(FPort.Open()) << FPort.LastError().toStdString();
    EXPECT_TRUE(FPort.Connected());
    EXPECT_EQ(opened, 1);

    // The length is given because a plain literal would end at the NUL and send just "!A".
    ASSERT_TRUE(FPair.Send(QByteArray("!A\0B@", 5)));
    // Five bytes go out and the port drops the NUL, so four are enough to stop waiting.
    ASSERT_TRUE(vtest::WaitFor([&] { return received.size() >= 4; }));
    EXPECT_EQ(received, QByteArray("!AB@"));
    // The refused DTR and RTS must not show up as an exception either.
    EXPECT_TRUE(exceptions.isEmpty()) << exceptions.join(QLatin1Char('\n')).toStdString();

    FPort.Close();
    EXPECT_FALSE(FPort.Connected());
    EXPECT_EQ(closed, 1);
    FPort.Close();
    EXPECT_EQ(closed, 1) << "closing a closed port reports nothing";
}

TEST_F(ComPort, APortThatDoesNotExistFailsToOpen)
{
    int opened = 0;
    QObject::connect(&FPort, &brxTComPort::AfterOpen, [&] { ++opened; });
    // Tries a device that is absent and then a name that is empty; both must leave a reason in
    // LastError.
    for (const QString &name : {QStringLiteral("/dev/vantorix-no-such-port"), QString()}) {
        FPort.SetPort(name);
        EXPECT_FALSE(FPort.Open());
        EXPECT_FALSE(FPort.Connected());
        EXPECT_FALSE(FPort.LastError().isEmpty());
    }
    // AfterOpen stands for success, so failed attempts must not emit it.
    EXPECT_EQ(opened, 0);
}

TEST_F(ComPort, AFloodWithoutStopTextStaysBoundedOverTheLine)
{
    brxTComDataPacket framer(QStringLiteral("!"), QStringLiteral("@"));
    // From here the framer gets its data from the port; the test never hands it a chunk itself.
    framer.SetComPort(&FPort);
    QStringList packets;
    qsizetype received = 0;
    int largest = 0;
    QObject::connect(&framer, &brxTComDataPacket::Packet, [&](const QString &AText) { packets << AText; });
    QObject::connect(&FPort, &brxTComPort::RxData, [&](const QByteArray &AData) {
        received += AData.size();
        largest = std::max(largest, framer.BufferedLength());
    });
    FPort.SetPort(FPair.ProgramEnd());
    ASSERT_TRUE(FPort.Open()) << FPort.LastError().toStdString();

    // The leading start marker makes the 262144 bytes after it the content of a packet that never
    // ends.
    const QByteArray flood = "!" + QByteArray(256 * 1024, 'f');
    ASSERT_TRUE(FPair.Send(flood));
    // Waits on the byte count, as no packet will announce the end of the flood.
    ASSERT_TRUE(vtest::WaitFor([&] { return received >= flood.size(); }));
    EXPECT_LE(largest, brxTComDataPacket::DefaultMaxBufferSize);
    EXPECT_TRUE(packets.isEmpty());

    // The new start marker ends whatever is left of the flood, so AFTER must arrive as a packet of
    // its own.
    ASSERT_TRUE(FPair.Send("!AFTER@"));
    ASSERT_TRUE(vtest::WaitFor([&] { return !packets.isEmpty(); }));
    EXPECT_EQ(packets, QStringList{QStringLiteral("AFTER")});
}

} // namespace
