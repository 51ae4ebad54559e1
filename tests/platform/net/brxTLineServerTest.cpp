// The line server on 127.0.0.1 and a free port: banner, line ends, the line limit, and
// lines from several clients kept apart.

#include "platform/net/brxTLineServer.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own listening server, and the two lists record what its signals report. A
// test sends bytes through a NetClient, waits until the lists have grown, and then compares their
// contents.
class LineServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The banner is set without a line end, and the clients receive it with "\r\n" added.
        FServer.SetBanner("VantorixNikonv5.0");
        QString error;
        // Port "0" asks the system for a free port, so clients must connect to ServerPort() and
        // not to a fixed number.
        ASSERT_TRUE(FServer.Listen(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error)) << error.toStdString();
        // The socket pointer is kept to tell senders apart and to reply to them. It may be used
        // for a reply only while that client is still connected.
        QObject::connect(&FServer, &brxTLineServer::LineReceived,
                         [this](QTcpSocket *AClient, const QByteArray &ALine) { FLines.append({AClient, ALine}); });
        QObject::connect(&FServer, &brxTLineServer::LineLimitExceeded,
                         [this](QTcpSocket *, qint64 ALength) { FExceeded.append(ALength); });
    }

    brxTLineServer FServer;
    QList<QPair<QTcpSocket *, QByteArray>> FLines;
    QList<qint64> FExceeded;
};

TEST_F(LineServer, BannerAndEveryLineEndGiveOneLineEach)
{
    vtest::NetClient client(FServer.ServerPort());
    EXPECT_EQ(client.WaitFor("\r\n"), QByteArray("VantorixNikonv5.0\r\n"));
    // This holds three whole lines and the start of a fourth. Only "\n" ends a line, so "\r\r\n"
    // yields one line and not two, and "Shoot " must wait for more bytes.
    client.Send("GETSTATE\r\nGETSTATE\nGETSTATE\r\r\nShoot ");
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 3; }, 5000));
    EXPECT_EQ(FLines[0].second, QByteArray("GETSTATE\r\n"));
    EXPECT_EQ(FLines[1].second, QByteArray("GETSTATE\n"));
    EXPECT_EQ(FLines[2].second, QByteArray("GETSTATE\r\r\n"));
    client.Send("\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 4; }, 5000));
    EXPECT_EQ(FLines[3].second, QByteArray("Shoot \n")) << "a line split over packets comes whole";
}

TEST_F(LineServer, TheLineLimitClosesOnlyTheClientThatPassedIt)
{
    const struct
    {
        int FLength;
        bool FClosed;
    } cases[] = {{255, false}, {256, true}};
    // Without a line end, 255 bytes are still accepted and the 256th closes the connection.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FLength);
        FExceeded.clear();
        FLines.clear();
        vtest::NetClient client(FServer.ServerPort());
        client.Send(QByteArray(c.FLength, 'A'));
        if (c.FClosed) {
            EXPECT_TRUE(client.WaitClosed());
            // One report is expected, carrying the number of bytes received: 256.
            EXPECT_EQ(FExceeded, QList<qint64>{c.FLength});
        } else {
            client.Send("\r\n");
            ASSERT_TRUE(vtest::WaitFor([this] { return !FLines.isEmpty(); }, 5000));
            // The line has 255 + 2 = 257 bytes with its end and still passes, so the limit is not
            // on the complete line with its end.
            EXPECT_EQ(FLines[0].second.size(), c.FLength + 2);
            EXPECT_TRUE(client.Connected());
            EXPECT_TRUE(FExceeded.isEmpty());
        }
    }
}

TEST_F(LineServer, LinesOfTwoClientsNameTheirSenderAndRepliesGoBack)
{
    vtest::NetClient first(FServer.ServerPort());
    vtest::NetClient second(FServer.ServerPort());
    first.Send("one\n");
    // Waiting here fixes the order. Lines sent at once on two connections could arrive either way
    // round, and FLines[0] would not surely belong to the first client.
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 1; }, 5000));
    second.Send("two\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 2; }, 5000));
    ASSERT_NE(FLines[0].first, FLines[1].first);
    brxTLineServer::SendLine(FLines[0].first, "to first");
    brxTLineServer::SendLine(FLines[1].first, "to second");
    // The banner comes before the reply in the received bytes, hence endsWith and not equality.
    EXPECT_TRUE(first.WaitFor("to first\r\n").endsWith("to first\r\n"));
    EXPECT_TRUE(second.WaitFor("to second\r\n").endsWith("to second\r\n"));
    EXPECT_FALSE(first.Received().contains("to second"));
}

TEST_F(LineServer, LineFloodIsHandedOnInBoundedTurnsInOrder)
{
    // How many lines were handed on before the event loop took its next turn.
    int atNextTurn = -1;
    // Slots run in the order they were connected, so the fixture's handler has already added the
    // line and the size is 1 at the first one. The zero timer fires only when control is back in
    // the event loop, so it captures how many lines the first turn handed on.
    QObject::connect(&FServer, &brxTLineServer::LineReceived, [this, &atNextTurn] {
        if (FLines.size() == 1)
            QTimer::singleShot(0, [this, &atNextTurn] { atNextTurn = int(FLines.size()); });
    });
    constexpr int Count = 5000;
    QByteArray flood;
    for (int i = 0; i < Count; ++i)
        flood += "line " + QByteArray::number(i) + "\r\n";
    vtest::NetClient client(FServer.ServerPort());
    client.Send(flood);
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == Count; }));
    // The start value -1 would remain if the timer had not fired before all lines were in, so this
    // also proves that the server paused.
    EXPECT_GT(atNextTurn, 0);
    EXPECT_LE(atNextTurn, brxTLineServer::LinesPerTurn);
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(FLines[i].second, "line " + QByteArray::number(i) + "\r\n");
}

TEST_F(LineServer, ClientLeavesDuringAHandlerThatSpinsAnEventLoop)
{
    // The first line's handler waits, as a modal message would, until its client has left
    // and the server has had every chance to free it; the next line still comes, after it.
    QPointer<QTcpSocket> sender;
    bool leftFirst = false;
    vtest::NetClient client(FServer.ServerPort());
    QObject::connect(&FServer, &brxTLineServer::LineReceived, [&](QTcpSocket *AClient, const QByteArray &ALine) {
        if (ALine != "modal\n")
            return;
        // A QPointer turns null when the socket is deleted, so its state can be checked without
        // touching freed memory.
        sender = AClient;
        client.Close();
        ASSERT_TRUE(vtest::WaitFor([&] { return sender.isNull() || sender->state() != QAbstractSocket::ConnectedState; }));
        // Qt holds back deleteLater() in a nested event loop. This call carries out pending
        // deletions at once, so a socket given up too early would be gone before "after" is handed
        // on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        leftFirst = true;
    });
    // Both lines go out in one send, so the second is on its way before the handler closes the
    // client.
    client.Send("modal\nafter\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 2; }));
    EXPECT_TRUE(leftFirst);
    EXPECT_EQ(FLines[1].second, QByteArray("after\n"));
    EXPECT_EQ(FLines[1].first, FLines[0].first);
    EXPECT_TRUE(vtest::WaitFor([&] { return sender.isNull(); })) << "freed once its lines were handed on";
}

TEST_F(LineServer, SlowClientsBeyondTheClientLimitAreToldAndTakenAgainOnceOthersGo)
{
    FServer.SetMaxClients(2);
    auto first = std::make_unique<vtest::NetClient>(FServer.ServerPort());
    vtest::NetClient second(FServer.ServerPort());
    // A banner shows that the server has taken the client, so both places are filled before the
    // third one connects.
    first->WaitFor("\r\n");
    second.WaitFor("\r\n");
    ASSERT_EQ(FServer.ClientCount(), 2);
    vtest::NetClient refused(FServer.ServerPort());
    EXPECT_TRUE(refused.WaitClosed());
    // The refusal line comes in place of the banner, and nothing follows it.
    EXPECT_EQ(refused.Received(), QByteArray(brxTLineServer::RefusalLine) + "\r\n");

    first.reset();
    // The server learns of the departure only through its event loop. Connecting before the count
    // drops could get the next client refused too.
    ASSERT_TRUE(vtest::WaitFor([this] { return FServer.ClientCount() == 1; }));
    vtest::NetClient taken(FServer.ServerPort());
    EXPECT_EQ(taken.WaitFor("\r\n"), QByteArray("VantorixNikonv5.0\r\n"));
    taken.Send("GETSTATE\n");
    ASSERT_TRUE(vtest::WaitFor([this] { return FLines.size() == 1; }));
    EXPECT_TRUE(taken.Connected());
}

TEST_F(LineServer, CloseFreesThePortAndABusyPortIsReported)
{
    brxTLineServer other;
    QString error;
    EXPECT_FALSE(other.Listen(QStringLiteral("127.0.0.1"), QString::number(FServer.ServerPort()), error));
    EXPECT_FALSE(error.isEmpty());
    // These are no number, a number above the highest port 65535, and an empty text. The error is
    // cleared each time so that an old message can't satisfy the check.
    for (const char *port : {"x", "70000", ""}) {
        error.clear();
        EXPECT_FALSE(other.Listen(QStringLiteral("127.0.0.1"), QLatin1String(port), error)) << port;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(other.Listen(QStringLiteral("not an address"), QStringLiteral("0"), error));

    vtest::NetClient client(FServer.ServerPort());
    const quint16 port = FServer.ServerPort();
    FServer.Close();
    EXPECT_TRUE(client.WaitClosed());
    // The earlier failed calls must leave the object able to listen.
    EXPECT_TRUE(other.Listen(QStringLiteral("127.0.0.1"), QString::number(port), error)) << error.toStdString();
}

} // namespace
