// The network triggers' own cost on loopback, beside bare servers in the same run.
//
// TCP: a client sends "Shoot" and waits until the shot's SHOOTNOAF record is posted to a
// camera posting queue (the line server, the line's clean-up and caption look-up, then the
// post), one line at a time; p50/p99 in microseconds. The bare line is an echo server.
// Web: wrk (keep-alive) against the HTTP layer answering the page for "/" and a refused
// action for "/?c=85", and against a bare QTcpServer answering a fixed 200.

#include "camera/core/brxTCamPostingQueue.h"
#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "platform/net/brxTLineServer.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTWebTriggerPage.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RoundTrips = 2000;

// A blocking loopback client on its own thread, so the servers keep the main thread.
class BlockingClient
{
public:
    explicit BlockingClient(quint16 APort)
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(APort);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FConnected = ::connect(FSocket, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0;
    }
    ~BlockingClient() { ::close(FSocket); }
    bool Connected() const { return FConnected; }
    void Send(const char *AText) { (void)!::write(FSocket, AText, strlen(AText)); }
    // Reads until a line end arrived.
    void ReadLine()
    {
        char c = 0;
        while (::read(FSocket, &c, 1) == 1 && c != '\n') {
        }
    }

private:
    int FSocket = -1;
    bool FConnected = false;
};

void Percentiles(benchmark::State &AState, std::vector<double> &AMicros)
{
    std::sort(AMicros.begin(), AMicros.end());
    AState.counters["p50_us"] = AMicros[AMicros.size() / 2];
    AState.counters["p99_us"] = AMicros[AMicros.size() * 99 / 100];
}

// Runs AClient on a thread while the main thread serves events; returns its samples.
template <class F> std::vector<double> ServeWhile(F AClient)
{
    std::vector<double> micros;
    std::atomic<bool> done{false};
    std::thread client([&] {
        AClient(micros);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    client.join();
    return micros;
}

void BM_TcpShootToPosted(benchmark::State &AState)
{
    brxTLineServer server;
    server.SetBanner("VantorixNikonv5.0");
    QString error;
    server.Listen(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error);
    brxTCamPostingQueue queue;
    QObject::connect(&server, &brxTLineServer::LineReceived, [&queue](QTcpSocket *, const QByteArray &ALine) {
        QByteArray line = ALine;
        while (line.endsWith('\r') || line.endsWith('\n'))
            line.chop(1);
        if (CaptionToActionId(QString::fromLatin1(line)) == 3)
            queue.Post({.Command = QStringLiteral("SHOOTNOAF")});
    });
    for (auto _ : AState) {
        std::vector<double> micros = ServeWhile([&](std::vector<double> &AMicros) {
            BlockingClient client(server.ServerPort());
            client.ReadLine(); // the banner
            for (int i = 0; i < RoundTrips; ++i) {
                const auto start = Clock::now();
                client.Send("Shoot\r\n");
                std::optional<TVZNCommandRecord> record;
                while (!(record = queue.Take()))
                    queue.Wait(std::chrono::milliseconds(100), true);
                AMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
        Percentiles(AState, micros);
    }
}
BENCHMARK(BM_TcpShootToPosted)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TcpBareEcho(benchmark::State &AState)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            while (socket->canReadLine())
                socket->write(socket->readLine());
            socket->flush();
        });
    });
    for (auto _ : AState) {
        std::vector<double> micros = ServeWhile([&](std::vector<double> &AMicros) {
            BlockingClient client(server.serverPort());
            for (int i = 0; i < RoundTrips; ++i) {
                const auto start = Clock::now();
                client.Send("Shoot\r\n");
                client.ReadLine();
                AMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
        Percentiles(AState, micros);
    }
}
BENCHMARK(BM_TcpBareEcho)->Iterations(1)->Unit(benchmark::kMillisecond);

// Requests per second wrk measures against a port, while the main thread serves.
double WrkRate(quint16 APort, const QByteArray &ATarget)
{
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c8"), QStringLiteral("-d3s"),
                                      QStringLiteral("http://127.0.0.1:%1%2").arg(APort).arg(QLatin1String(ATarget))});
    if (!wrk.waitForStarted(5000))
        return -1;
    while (wrk.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QRegularExpressionMatch rate =
        QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(QString::fromLatin1(wrk.readAll()));
    return rate.hasMatch() ? rate.captured(1).toDouble() : -1;
}

void WebRate(benchmark::State &AState, const QByteArray &ATarget)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()) {
        AState.SkipWithError("wrk is not installed");
        return;
    }
    brxTHttpServer server;
    int refused = 0;
    server.SetHandler([&refused](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
        if (ARequest.FPath == "/") {
            QStringList lines;
            brxTWebTriggerPage::Build(QStringLiteral("Web Trigger"), {"112233", "445566", "778899", "AABBCC", "DDEEFF"},
                                      {{QStringLiteral("Connect"), 1}, {QStringLiteral("Disconnect"), 2}}, lines);
            AResponse.FStatus = 200;
            AResponse.FContentType = "text/html; charset=utf-8";
            AResponse.FBody = lines.join(QStringLiteral("\r\n")).toUtf8();
        }
        if (ARequest.FQuery.startsWith("c=")) {
            const int id = ARequest.FQuery.mid(2).toInt();
            AResponse.FAfter = [&refused, id] { refused += ActionIdToCaption(id).isEmpty() ? 0 : 1; };
        }
    });
    QString error;
    server.Start(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error);
    for (auto _ : AState)
        AState.counters["requests_per_s"] = WrkRate(server.ServerPort(), ATarget);
}

void BM_WebPage(benchmark::State &AState)
{
    WebRate(AState, "/");
}
BENCHMARK(BM_WebPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WebRefusedAction(benchmark::State &AState)
{
    WebRate(AState, "/?c=85");
}
BENCHMARK(BM_WebRefusedAction)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WebBareFixed200(benchmark::State &AState)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()) {
        AState.SkipWithError("wrk is not installed");
        return;
    }
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer] {
                *buffer += socket->readAll();
                qsizetype end;
                while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                    buffer->remove(0, end + 4);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok");
                }
                socket->flush();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    for (auto _ : AState)
        AState.counters["requests_per_s"] = WrkRate(server.serverPort(), "/");
}
BENCHMARK(BM_WebBareFixed200)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
