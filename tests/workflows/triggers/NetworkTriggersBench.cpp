// The network triggers' own cost on loopback, beside bare servers in the same run.
//
// TCP: a client sends "Shoot" and waits until the shot's SHOOTNOAF record is posted to a
// camera posting queue (the line server, the line's clean-up and caption look-up, then the
// post), one line at a time; p50/p99 in microseconds. The bare line does the same work with
// nothing of ours: a QTcpServer whose socket hands the line to a bare locked queue that
// wakes the client, so both sides time line in to command posted.
// Web: wrk (keep-alive) against the HTTP layer answering the page for "/" and a refused
// action for "/?c=85", and against a bare QTcpServer answering a fixed 200. The page comes
// from the copy kept between requests, stamped on every request as the main window does
// (and, for comparison, built for every request, with its look-ups in the translation
// database).

#include "camera/core/brxTCamPostingQueue.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "platform/net/brxTLineServer.h"
#include "tests/support/BenchRatios.h"
#include "tests/support/db/TestDatabase.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTWebTriggerPage.h"
#include "workflows/triggers/brxTWebTriggerPageCache.h"

#include <QCoreApplication>
#include <QEventLoop>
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
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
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

// Runs AClient on a thread while the main thread serves events; returns its samples. The
// main thread waits for its sockets as the program's event loop does, rather than spinning
// beside the client for the same cores.
template <class F> std::vector<double> ServeWhile(F AClient)
{
    std::vector<double> micros;
    QEventLoop serving;
    std::thread client([&] {
        AClient(micros);
        QMetaObject::invokeMethod(&serving, &QEventLoop::quit, Qt::QueuedConnection);
    });
    serving.exec();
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

// The least a server can do for the same round trip: Qt's socket hands over the line and
// it is posted to a bare locked queue whose waiter is woken, as the camera thread is.
class BarePostingQueue
{
public:
    void Post(QByteArray ALine)
    {
        {
            const std::lock_guard held(FLock);
            FLines.push_back(std::move(ALine));
        }
        FPosted.notify_one();
    }
    QByteArray Take()
    {
        std::unique_lock held(FLock);
        FPosted.wait(held, [this] { return !FLines.empty(); });
        QByteArray line = std::move(FLines.front());
        FLines.pop_front();
        return line;
    }

private:
    std::mutex FLock;
    std::condition_variable FPosted;
    std::deque<QByteArray> FLines;
};

void BM_TcpBareLineToPosted(benchmark::State &AState)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    BarePostingQueue queue;
    QObject::connect(&server, &QTcpServer::newConnection, [&server, &queue] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &queue] {
            while (socket->canReadLine())
                queue.Post(socket->readLine());
        });
    });
    for (auto _ : AState) {
        std::vector<double> micros = ServeWhile([&](std::vector<double> &AMicros) {
            BlockingClient client(server.serverPort());
            for (int i = 0; i < RoundTrips; ++i) {
                const auto start = Clock::now();
                client.Send("Shoot\r\n");
                queue.Take();
                AMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        });
        Percentiles(AState, micros);
    }
}
BENCHMARK(BM_TcpBareLineToPosted)->Iterations(1)->Unit(benchmark::kMillisecond);

// Requests per second wrk measures against a port, while the main thread serves.
double WrkRate(quint16 APort, const QByteArray &ATarget)
{
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c8"), QStringLiteral("-d3s"),
                                      QStringLiteral("http://127.0.0.1:%1%2").arg(APort).arg(QLatin1String(ATarget))});
    if (!wrk.waitForStarted(5000))
        return -1;
    // The server waits for its sockets as the program's event loop does, rather than
    // spinning beside wrk for the same cores.
    QEventLoop serving;
    QObject::connect(&wrk, &QProcess::finished, &serving, &QEventLoop::quit);
    if (wrk.state() != QProcess::NotRunning)
        serving.exec();
    const QRegularExpressionMatch rate =
        QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(QString::fromLatin1(wrk.readAll()));
    return rate.hasMatch() ? rate.captured(1).toDouble() : -1;
}

// The page as the main window builds it: the title translated, and each shown caption
// translated back through the translation database to find its action id.
QByteArray BuildPage(brxTDBTranslation &ATranslation)
{
    QList<brxTWebTriggerPage::TLink> links;
    for (const QString &shown : {QStringLiteral("Connect"), QStringLiteral("Disconnect")})
        links.append({shown, CaptionToActionId(ATranslation.TranslateBack(shown))});
    QStringList lines;
    brxTWebTriggerPage::Build(ATranslation.Translate(QStringLiteral("Web Trigger")),
                              {"112233", "445566", "778899", "AABBCC", "DDEEFF"}, links, lines);
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

// AKeepPage false: the page is built for every request, as before it was kept.
void WebRate(benchmark::State &AState, const QByteArray &ATarget, bool AKeepPage = true)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()) {
        AState.SkipWithError("wrk is not installed");
        return;
    }
    vtest::TestDatabase database(QStringLiteral("brxTranslation"));
    brxTDBConnectionInfo info;
    info.FDatabase = database.Path();
    brxTDBTranslation translation(QStringLiteral("English"), info);
    translation.SetLanguage(QStringLiteral("English"));
    brxTHttpServer server;
    int refused = 0;
    brxTWebTriggerPageCache page([&translation] { return BuildPage(translation); });
    server.SetHandler([&](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
        if (ARequest.FPath == "/") {
            if (!AKeepPage)
                page.Invalidate();
            AResponse.FStatus = 200;
            AResponse.FContentType = "text/html; charset=utf-8";
            AResponse.FBody = page.Page({translation.Revision(), {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF}});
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
    AState.counters["page_builds"] = page.Builds();
}

void BM_WebPage(benchmark::State &AState)
{
    WebRate(AState, "/");
}
BENCHMARK(BM_WebPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WebPageBuiltPerRequest(benchmark::State &AState)
{
    WebRate(AState, "/", false);
}
BENCHMARK(BM_WebPageBuiltPerRequest)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// The goals: a trigger costs at most twice the bare server's time, and serves at least half
// the bare server's request rate.
using vbench::TFigure;
const vbench::TRatioRegistration Ratios({
    {"\"Shoot\" line to posted command against the bare line to posted (p50)",
     {"BM_TcpShootToPosted", TFigure::TKind::Counter, "p50_us", "us"},
     {"BM_TcpBareLineToPosted", TFigure::TKind::Counter, "p50_us", "us"}, 2.0},
    {"Web page request rate against the bare fixed 200",
     {"BM_WebPage", TFigure::TKind::Counter, "requests_per_s", "/s"},
     {"BM_WebBareFixed200", TFigure::TKind::Counter, "requests_per_s", "/s"}, 0.5, true},
    {"Refused web action request rate against the bare fixed 200",
     {"BM_WebRefusedAction", TFigure::TKind::Counter, "requests_per_s", "/s"},
     {"BM_WebBareFixed200", TFigure::TKind::Counter, "requests_per_s", "/s"}, 0.5, true},
});

} // namespace
