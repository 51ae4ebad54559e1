// The HTTP layer on 127.0.0.1 and a free port, fed raw requests over sockets: what it
// answers, what reaches the handler (raw query text), and when connections close.

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/WaitFor.h"

#include <QHostInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs a server with a small handler that knows one page. A test connects clients to ServerPort()
// and compares the bytes they receive with what the handler noted in FSeen. To use other limits a
// test stops the server first and calls Start again.
class HttpServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // For other paths the handler sets no status, so the 404 that the tests expect is what an
        // untouched response gives.
        FServer.SetHandler([this](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
            FSeen.append(ARequest.FPath + '|' + ARequest.FQuery);
            if (ARequest.FPath == "/") {
                AResponse.FStatus = 200;
                AResponse.FContentType = "text/plain";
                AResponse.FBody = "page";
            }
            // What runs after the answer sees it already sent.
            AResponse.FAfter = [this] { FAfterCount++; };
        });
        Start({});
    }

    // The limits are set before the server starts. Port 0 lets the system pick a free one, which
    // is why the tests ask for ServerPort().
    void Start(const brxTHttpConnection::TLimits &ALimits)
    {
        FServer.SetLimits(ALimits);
        QString error;
        ASSERT_TRUE(FServer.Start(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error)) << error.toStdString();
    }

    brxTHttpServer FServer;
    // One "path|query" entry for each call of the handler, in order. The bar stays when the query
    // is empty, as in "/|".
    QList<QByteArray> FSeen;
    int FAfterCount = 0;
};

// Covers what keeps a connection open: an HTTP/1.1 GET does, even when answered 404. HTTP/1.0, a
// Connection: close header, another method and a malformed head all end it. A GET that announces a
// body is refused as well.
TEST_F(HttpServer, RawRequestsGetTheirAnswers)
{
    const struct
    {
        const char *FRequest;
        const char *FStatusLine;
        const char *FSeen; // path|query the handler got; null: not called
        bool FCloses;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200 OK", "/|", false},
        {"GET /?c=1 HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "/|c=1", false},
        {"GET /x?c=2 HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "/x|c=2", false},
        {"GET /?C=1%20&x=2 HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "/|C=1%20&x=2", false},
        {"GET / HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK", "/|", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "/|", true},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.1 405 Method Not Allowed", nullptr, true},
        {"garbage\r\n\r\n", "HTTP/1.1 400 Bad Request", nullptr, true},
        {"GET noslash HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", nullptr, true},
        {"GET / HTTP/1.1\r\nno colon\r\n\r\n", "HTTP/1.1 400 Bad Request", nullptr, true},
        {"GET / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 400 Bad Request", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FRequest);
        // The cases share one server and handler, so entries of the case before must go.
        FSeen.clear();
        vtest::NetClient client(FServer.ServerPort());
        client.Send(c.FRequest);
        // Returns once the head is complete; the body may still be on its way, so the checks below
        // look at the status line and headers alone.
        const QByteArray answer = client.WaitFor("\r\n\r\n");
        EXPECT_TRUE(answer.startsWith(c.FStatusLine)) << answer.toStdString();
        // A null FSeen becomes an empty list, which also proves that the handler was not called.
        EXPECT_EQ(FSeen, c.FSeen ? QList<QByteArray>{c.FSeen} : QList<QByteArray>{});
        if (c.FCloses) {
            EXPECT_TRUE(client.WaitClosed());
            EXPECT_TRUE(answer.contains("Connection: close"));
        } else {
            EXPECT_TRUE(answer.contains("Connection: keep-alive"));
            EXPECT_TRUE(client.Connected());
        }
    }
}

TEST_F(HttpServer, AnswersAreFramedByteForByte)
{
    // The lengths in the table follow from these pages: the tags take 63 bytes and the title text
    // appears twice, so 63 + 2 x 13 = 89 for the 404 and 63 + 2 x 22 = 107 for the 405.
    const QByteArray notFound = "<html><head><title>404 Not Found</title></head><body><h1>404 Not Found</h1></body></html>";
    const QByteArray notAllowed =
        "<html><head><title>405 Method Not Allowed</title></head><body><h1>405 Method Not Allowed</h1></body></html>";
    const struct
    {
        QByteArray FRequest;
        QByteArray FAnswer;
    } cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4\r\n"
                                   "Connection: keep-alive\r\nKeep-Alive: timeout=10, max=99\r\n\r\npage"},
        {"GET /x HTTP/1.0\r\n\r\n", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=utf-8\r\n"
                                    "Content-Length: 89\r\nConnection: close\r\n\r\n" + notFound},
        {"PUT / HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/html; charset=utf-8\r\n"
                                   "Content-Length: 107\r\nConnection: close\r\nAllow: GET\r\n\r\n" + notAllowed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FRequest.toStdString());
        vtest::NetClient client(FServer.ServerPort());
        client.Send(c.FRequest);
        // Waits for the last eight bytes, which come just once and at the very end, so the
        // comparison sees the whole answer. For the first case they are the blank line and "page".
        EXPECT_EQ(client.WaitFor(c.FAnswer.right(8)), c.FAnswer);
    }
}

TEST_F(HttpServer, OversizeHeadsGet431WithoutReachingTheHandler)
{
    // The first request has no line end at all, so the server must refuse it by the bytes received
    // so far, without waiting for the end of the head. The second is a complete head with one long
    // header.
    for (const QByteArray &request : {QByteArray("GET /") + QByteArray(9000, 'a'),
                                      "GET / HTTP/1.1\r\nX: " + QByteArray(9000, 'b') + "\r\n\r\n"}) {
        vtest::NetClient client(FServer.ServerPort());
        client.Send(request);
        EXPECT_TRUE(client.WaitFor("\r\n\r\n").startsWith("HTTP/1.1 431 Request Header Fields Too Large"));
        EXPECT_TRUE(client.WaitClosed());
    }
    EXPECT_TRUE(FSeen.isEmpty());
}

TEST_F(HttpServer, PipelinedRequestsAreAnsweredInOrderEachBeforeItsFollowUp)
{
    vtest::NetClient client(FServer.ServerPort());
    // All three requests go out in one write, so the server has to find the end of each head in
    // the bytes it holds.
    client.Send("GET /?c=1 HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\nGET /?c=3 HTTP/1.1\r\n\r\n");
    const QByteArray answers = client.WaitFor("HTTP/1.1 ", 3);
    EXPECT_EQ(FSeen, (QList<QByteArray>{"/|c=1", "/b|", "/|c=3"}));
    // The follow-up runs after its answer is sent, so the client can have the third answer before
    // the count reaches 3.
    EXPECT_TRUE(vtest::WaitFor([this] { return FAfterCount == 3; }));
    // The first and the last 200 must enclose the 404. With a single 200 both searches would give
    // the same position and the check would fail.
    const qsizetype first = answers.indexOf("200 OK"), second = answers.indexOf("404"),
                    third = answers.lastIndexOf("200 OK");
    EXPECT_TRUE(first < second && second < third) << answers.toStdString();
}

TEST_F(HttpServer, KeepAliveEndsAfterTheRequestLimitAndAfterIdleTime)
{
    FServer.Stop();
    Start({.FIdleMs = 200, .FMaxRequests = 3, .FMaxHeadBytes = 8192});
    vtest::NetClient client(FServer.ServerPort());
    for (int i = 1; i <= 3; ++i)
        client.Send("GET / HTTP/1.1\r\n\r\n");
    const QByteArray answers = client.WaitFor("HTTP/1.1 200", 3);
    // The first of three requests leaves two. The idle time is given in whole seconds, so 200 ms
    // shows as 0.
    EXPECT_TRUE(answers.contains("Keep-Alive: timeout=0, max=2"));
    EXPECT_TRUE(client.WaitClosed()) << "the third answer closes";
    EXPECT_EQ(answers.count("Connection: close"), 1);

    vtest::NetClient idle(FServer.ServerPort());
    idle.Send("GET / HT"); // never finished
    EXPECT_TRUE(idle.WaitClosed());
}

TEST_F(HttpServer, SlowClientRequestHasADeadlineFromItsFirstByte)
{
    FServer.Stop();
    // The idle time is longer than the 30 seconds a client waits, so a close seen here comes from
    // the 300 ms request deadline.
    Start({.FIdleMs = 60000, .FRequestMs = 300, .FMaxRequests = 100, .FMaxHeadBytes = 8192});
    // One byte of the head after another keeps the connection busy, never finished.
    vtest::NetClient client(FServer.ServerPort());
    // 24 bytes and 8000 more make 8024, below the limit of 8192; otherwise a 431 could come
    // instead of the 408.
    const QByteArray head = "GET / HTTP/1.1\r\nX-Slow: " + QByteArray(8000, 'a');
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, [&] {
        if (sent < head.size() && client.Connected())
            client.Send(head.mid(sent++, 1));
    });
    // At 20 ms a byte the whole head would take about 160 seconds, while the deadline falls after
    // some 15 bytes.
    drip.start(20);
    EXPECT_TRUE(client.WaitClosed());
    drip.stop();
    EXPECT_TRUE(client.Received().startsWith("HTTP/1.1 408 Request Timeout")) << client.Received().toStdString();
    EXPECT_LT(sent, head.size()) << "closed before the head could end";
    EXPECT_TRUE(FSeen.isEmpty());

    // A request that arrives whole is served, also after waiting longer than the deadline
    // on a kept connection: the clock runs only while a request is unfinished.
    vtest::NetClient kept(FServer.ServerPort());
    kept.Send("GET / HTTP/1.1\r\n\r\n");
    kept.WaitFor("page");
    // 600 ms is twice the request deadline, so a clock still running on the idle connection would
    // have closed it by then.
    QTimer::singleShot(600, [&kept] { kept.Send("GET / HTTP/1.1\r\n\r\n"); });
    // The client keeps what it received, so the count of 2 includes the first page.
    EXPECT_TRUE(kept.WaitFor("page", 2).count("page") == 2) << kept.Received().toStdString();
    EXPECT_TRUE(kept.Connected());
}

TEST_F(HttpServer, SlowClientsBeyondTheClientLimitAreRefusedUntilOthersGo)
{
    FServer.Stop();
    // Both times are long enough for the unfinished requests to hold their places while the third
    // client is refused.
    Start({.FIdleMs = 60000, .FRequestMs = 60000, .FMaxRequests = 100, .FMaxHeadBytes = 8192});
    FServer.SetMaxClients(2);
    // Held by pointer because a client contains a QTcpSocket, which can be neither copied nor
    // moved, and its signal handlers keep the client's address.
    std::vector<std::unique_ptr<vtest::NetClient>> clients;
    for (int i = 0; i < 2; ++i) {
        clients.push_back(std::make_unique<vtest::NetClient>(FServer.ServerPort()));
        clients.back()->Send("GET / HT"); // never finished
    }
    // A client can be connected on its side before the server has counted it, so the limit is
    // known to be reached only after this wait.
    ASSERT_TRUE(vtest::WaitFor([this] { return FServer.ClientCount() == 2; }));
    vtest::NetClient refused(FServer.ServerPort());
    refused.Send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(refused.WaitClosed());
    EXPECT_TRUE(refused.Received().startsWith("HTTP/1.1 503 Service Unavailable")) << refused.Received().toStdString();
    EXPECT_TRUE(FSeen.isEmpty());

    clients.front()->Close();
    // The next client may connect only when the server has noticed the close; before that it would
    // be refused too.
    ASSERT_TRUE(vtest::WaitFor([this] { return FServer.ClientCount() == 1; }));
    vtest::NetClient taken(FServer.ServerPort());
    taken.Send("GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(taken.WaitFor("page").contains("HTTP/1.1 200 OK"));
}

// A Host header must name this machine, in any letter case and with or without the server's port.
// A missing header is accepted, as the requests without one in the other tests show, but an empty
// one is refused.
TEST_F(HttpServer, ForeignHostIsAnswered421WithoutReachingTheHandler)
{
    const QByteArray port = QByteArray::number(FServer.ServerPort());
    const QByteArray machine = QHostInfo::localHostName().toLatin1();
    // The refused names include near misses: an own address with more text after it, a port with a
    // 1 put in front (8080 would become 18080), a colon with no port, and a bracket left open.
    const struct
    {
        QByteArray FHost;
        bool FOwn;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.1:" + port, true},
        {"LOCALHOST:" + port, true},
        {"localhost.", true},
        {"[::1]:" + port, true},
        {machine, true},
        {machine + ':' + port, true},
        {"evil.example", false},
        {"evil.example:" + port, false},
        {"127.0.0.1.evil.example", false},
        {"localhost:1" + port, false},
        {"127.0.0.1:", false},
        {"[::1", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FHost.toStdString());
        FSeen.clear();
        vtest::NetClient client(FServer.ServerPort());
        // Sec-Fetch-Site: same-origin goes with every case, so the refusals show that it does not
        // make up for a foreign Host.
        client.Send("GET /?c=3 HTTP/1.1\r\nHost: " + c.FHost + "\r\nSec-Fetch-Site: same-origin\r\n\r\n");
        const QByteArray answer = client.WaitFor("\r\n\r\n");
        EXPECT_TRUE(answer.startsWith(c.FOwn ? "HTTP/1.1 200 OK" : "HTTP/1.1 421 Misdirected Request"))
            << answer.toStdString();
        EXPECT_EQ(FSeen, c.FOwn ? QList<QByteArray>{"/|c=3"} : QList<QByteArray>{});
    }
}

TEST_F(HttpServer, StopClosesConnectionsAndFreesThePort)
{
    vtest::NetClient client(FServer.ServerPort());
    client.Send("GET / HTTP/1.1\r\n\r\n");
    // The answer leaves the connection open, so Stop has a live one to close.
    client.WaitFor("page");
    // Read while the server still listens, to ask for the very same port again below.
    const quint16 port = FServer.ServerPort();
    FServer.Stop();
    EXPECT_FALSE(FServer.IsListening());
    EXPECT_TRUE(client.WaitClosed());
    QString error;
    EXPECT_TRUE(FServer.Start(QStringLiteral("127.0.0.1"), QString::number(port), error)) << error.toStdString();
}

TEST(HttpRequest, HeadersAreFoundByLowerCaseNameAndTheOwnOriginComesFromHost)
{
    brxTHttpRequest request;
    ASSERT_TRUE(brxTHttpRequest::Parse("GET /p?q HTTP/1.1\r\nHOST: 127.0.0.1:8080\r\nOrigin:  http://evil ", request));
    bool found = false;
    EXPECT_EQ(request.Header("origin", &found), QByteArray("http://evil"));
    EXPECT_TRUE(found);
    // The flag is still true from the lookup before, so a header that is not there must set it to
    // false and not just leave it alone.
    request.Header("sec-fetch-site", &found);
    EXPECT_FALSE(found);
    // Built from the scheme and the Host value with its port; the Origin header, which names
    // another site, has no part in it.
    EXPECT_EQ(request.FOwnOrigin, QByteArray("http://127.0.0.1:8080"));
    EXPECT_FALSE(brxTHttpRequest::Parse("get / HTTP/1.1", request)) << "methods are upper case";
    EXPECT_FALSE(brxTHttpRequest::Parse("GET / HTTP/2", request));
}

} // namespace
