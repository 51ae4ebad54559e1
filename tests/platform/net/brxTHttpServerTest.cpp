// The HTTP layer on 127.0.0.1 and a free port, fed raw requests over sockets: what it
// answers, what reaches the handler (raw query text), and when connections close.

#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

class HttpServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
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

    void Start(const brxTHttpConnection::TLimits &ALimits)
    {
        FServer.SetLimits(ALimits);
        QString error;
        ASSERT_TRUE(FServer.Start(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error)) << error.toStdString();
    }

    brxTHttpServer FServer;
    QList<QByteArray> FSeen;
    int FAfterCount = 0;
};

TEST_F(HttpServer, RawRequestsGetTheirAnswers)
{
    const struct
    {
        const char *FRequest;
        const char *FStatusLine;
        const char *FSeen; // path|query the handler got; null: not called
        bool FCloses;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK", "/|", false},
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
        FSeen.clear();
        vtest::NetClient client(FServer.ServerPort());
        client.Send(c.FRequest);
        const QByteArray answer = client.WaitFor("\r\n\r\n");
        EXPECT_TRUE(answer.startsWith(c.FStatusLine)) << answer.toStdString();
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

TEST_F(HttpServer, OversizeHeadsGet431WithoutReachingTheHandler)
{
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
    client.Send("GET /?c=1 HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\nGET /?c=3 HTTP/1.1\r\n\r\n");
    const QByteArray answers = client.WaitFor("HTTP/1.1 ", 3);
    EXPECT_EQ(FSeen, (QList<QByteArray>{"/|c=1", "/b|", "/|c=3"}));
    EXPECT_EQ(FAfterCount, 3);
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
    EXPECT_TRUE(answers.contains("Keep-Alive: timeout=0, max=2"));
    EXPECT_TRUE(client.WaitClosed()) << "the third answer closes";
    EXPECT_EQ(answers.count("Connection: close"), 1);

    vtest::NetClient idle(FServer.ServerPort());
    idle.Send("GET / HT"); // never finished
    EXPECT_TRUE(idle.WaitClosed());
}

TEST_F(HttpServer, StopClosesConnectionsAndFreesThePort)
{
    vtest::NetClient client(FServer.ServerPort());
    client.Send("GET / HTTP/1.1\r\n\r\n");
    client.WaitFor("page");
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
    request.Header("sec-fetch-site", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(request.FOwnOrigin, QByteArray("http://127.0.0.1:8080"));
    EXPECT_FALSE(brxTHttpRequest::Parse("get / HTTP/1.1", request)) << "methods are upper case";
    EXPECT_FALSE(brxTHttpRequest::Parse("GET / HTTP/2", request));
}

} // namespace
