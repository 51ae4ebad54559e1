// The web trigger's page in headless Chromium (through chromedriver): what a phone's browser
// shows, a click that runs its action, and a foreign page that tries to fire one.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QAction>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>

namespace {

// The WebDriver commands the test needs, answered by chromedriver on a free local port.
class Driver
{
public:
    // Picks a port, starts chromedriver, waits until it is ready and opens one browser session.
    // Each step needs the one before it. False can be returned at any step, and the destructor
    // then clears up whatever was started.
    bool Start()
    {
        QTcpServer probe; // a free port for chromedriver
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        FPort = probe.serverPort();
        // The probe has to let go of the port before chromedriver can listen on it.
        probe.close();
        FProcess.start(QStringLiteral("chromedriver"), {QStringLiteral("--port=%1").arg(FPort)});
        if (!FProcess.waitForStarted(10000))
            return false;
        // Until chromedriver listens, the request fails and Call returns an empty object. Every
        // lookup in the chain then falls back to its default, which ends in false, so the polling
        // goes on.
        if (!vtest::WaitFor([this] { return Call("GET", QStringLiteral("/status")).value("value").toObject().value("ready").toBool(); }, 20000))
            return false;
        // The fixed window size and the hidden scrollbars keep the page layout, and so the
        // screenshot, the same from run to run.
        const QJsonObject options{{"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu",
                                                      "--window-size=800,600", "--hide-scrollbars"}}};
        const QJsonObject caps{{"capabilities", QJsonObject{{"alwaysMatch", QJsonObject{{"goog:chromeOptions", options}}}}}};
        // WebDriver wraps each answer in "value". Without a session id there, FSession stays empty
        // and Start reports failure.
        FSession = Call("POST", QStringLiteral("/session"), caps).value("value").toObject().value("sessionId").toString();
        return !FSession.isEmpty();
    }
    ~Driver()
    {
        // The session is ended first, while chromedriver can still answer, because that is what
        // closes the browser. After a skipped test or a failed start there is no session and the
        // request is left out.
        if (!FSession.isEmpty())
            Call("DELETE", QStringLiteral("/session/") + FSession);
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }

    void Open(const QString &AUrl) { Session("POST", QStringLiteral("/url"), {{"url", AUrl}}); }
    QString Url() { return Session("GET", QStringLiteral("/url")).value("value").toString(); }
    QImage Screenshot()
    {
        // The picture arrives as base64 text holding a PNG. If the answer has none, the image is
        // null, which callers must check before reading pixels.
        const QByteArray png = QByteArray::fromBase64(Session("GET", QStringLiteral("/screenshot")).value("value").toString().toLatin1());
        return QImage::fromData(png, "PNG");
    }
    // The element of a CSS selector; empty when there is none.
    QString Find(const QString &ASelector)
    {
        const QJsonObject found =
            Session("POST", QStringLiteral("/element"), {{"using", "css selector"}, {"value", ASelector}}).value("value").toObject();
        return found.isEmpty() ? QString() : found.begin().value().toString();
    }
    QRect Rect(const QString &AElement)
    {
        const QJsonObject r = Session("GET", QStringLiteral("/element/%1/rect").arg(AElement)).value("value").toObject();
        return QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(), r.value("height").toInt());
    }
    void Click(const QString &AElement) { Session("POST", QStringLiteral("/element/%1/click").arg(AElement), QJsonObject{}); }

private:
    // Puts the session in front of the path, so "/url" is sent as "/session/<id>/url". It is
    // usable only after Start has succeeded.
    QJsonObject Session(const char *AVerb, const QString &APath, const QJsonObject &ABody = {})
    {
        return Call(AVerb, QStringLiteral("/session/") + FSession + APath, ABody);
    }
    // Sends one command and waits for its answer, so callers can write their steps in sequence. An
    // answer that isn't a JSON object comes back as an empty object, and lookups in it give
    // defaults.
    QJsonObject Call(const char *AVerb, const QString &APath, const QJsonObject &ABody = {})
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(APath)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // GET and DELETE carry no body. Other commands send a JSON object even when there are no
        // arguments, as WebDriver expects one with a POST.
        const QByteArray body = QByteArray(AVerb) == "GET" || QByteArray(AVerb) == "DELETE" ? QByteArray()
                                                                                             : QJsonDocument(ABody).toJson();
        QNetworkReply *reply = FNet.sendCustomRequest(request, AVerb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The nested loop keeps this thread's events running during the wait. Servers that depend
        // on them can thus answer the browser while a command such as Open is still pending.
        loop.exec();
        // The reply is only deleted once control is back in an event loop, so reading it on the
        // next line is still valid.
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    QProcess FProcess;
    QNetworkAccessManager FNet;
    quint16 FPort = 0;
    QString FSession;
};

class WebTriggerBrowser : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // Checked before anything is started; a skip in SetUp also keeps the test body from
        // running.
        if (QStandardPaths::findExecutable(QStringLiteral("chromedriver")).isEmpty())
            GTEST_SKIP() << "chromedriver is not installed (scripts/install-deps.sh installs it)";
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        States().DoRefresh();
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        // Setting the index from code doesn't send activated, which a combo box keeps for a choice
        // by the user, so the signal is sent by hand.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        main.MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
        main.edtTriggerWebPort->setText(QStringLiteral("0"));
        main.cbTriggerWebEnable->setChecked(true);
        ASSERT_TRUE(States().InState(gsTriggerWebActive));
        ASSERT_TRUE(FDriver.Start()) << "chromedriver did not start a headless Chromium";
    }
    // The port is asked for at each call because the system chose it when the server started.
    QString PageUrl(const QString &APathQuery = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Main().HttpServerTriggerWeb()->ServerPort()).arg(APathQuery);
    }
    QString Log() const { return Main().memTriggerWebLog->toPlainText(); }

    Driver FDriver;
};

TEST_F(WebTriggerBrowser, PageShowsCellsAndLinksInTheSkinColoursAndAClickRuns)
{
    // The cell colour the page asks for, as served.
    vtest::NetClient client(Main().HttpServerTriggerWeb()->ServerPort());
    client.Send("GET / HTTP/1.1\r\nConnection: close\r\n\r\n");
    const QString served = QString::fromUtf8(client.WaitFor("</html>"));
    // The class [^}]* keeps the match inside the .actions rule, so a background colour of a later
    // rule can't be taken. Capture 1 is the colour with its # sign, for example "#1E1E1E", ready
    // for QColor.
    const QRegularExpressionMatch cellColour =
        QRegularExpression(QStringLiteral("\\.actions \\{[^}]*background-color: (#[0-9A-F]{6})")).match(served);
    ASSERT_TRUE(cellColour.hasMatch());
    // Links take the skin's text colour (the link rule is more specific than the cell's red).
    const QRegularExpressionMatch linkColour =
        QRegularExpression(QStringLiteral("a:link, a:visited \\{ color: (#[0-9A-F]{6})")).match(served);
    ASSERT_TRUE(linkColour.hasMatch());

    FDriver.Open(PageUrl());
    const QString cell = FDriver.Find(QStringLiteral("td.actions"));
    const QString link = FDriver.Find(QStringLiteral("a[href='/?c=1']"));
    ASSERT_FALSE(cell.isEmpty());
    ASSERT_FALSE(link.isEmpty());
    const QImage shot = FDriver.Screenshot();
    ASSERT_FALSE(shot.isNull());
    // Element rectangles are used directly as image coordinates, which needs one screenshot pixel
    // per page pixel. For a cell at (10, 20) the pixel tested is (13, 23), just inside the corner.
    const QRect cellRect = FDriver.Rect(cell);
    // Inside the cell, beside its text: the cell's own colour.
    EXPECT_TRUE(vtest::ColorNear(shot.pixelColor(cellRect.left() + 3, cellRect.top() + 3), QColor(cellColour.captured(1)), 2))
        << shot.pixelColor(cellRect.left() + 3, cellRect.top() + 3).name().toStdString();
    // Smoothed letter edges blend into the background, so only a minimum number of pixels near the
    // text colour is asked for, not an exact one.
    EXPECT_GT(vtest::CountPixels(shot, FDriver.Rect(link), QColor(linkColour.captured(1)), 8), 50)
        << "the link text in the skin's text colour";
    // Pure red would appear here if the cell's own text colour won over the link rule.
    EXPECT_EQ(vtest::CountPixels(shot, FDriver.Rect(link), QColor(255, 0, 0), 8), 0);

    FDriver.Click(link);
    // Either state will do, since the connection may already be complete by the time it is looked
    // at.
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsConnecting) || States().InState(gsConnected); }));
    EXPECT_TRUE(Log().contains(QStringLiteral("Action: Connect")));
    EXPECT_TRUE(FDriver.Url().endsWith(QStringLiteral("/?c=1")));
    EXPECT_FALSE(FDriver.Find(QStringLiteral("a[href='/?c=2']")).isEmpty()) << "the page shows again";
}

TEST_F(WebTriggerBrowser, AForeignPageLoadingAnActionRunsNothing)
{
    // A second server on another port of the same host, which makes its page a different origin
    // for the browser.
    brxTHttpServer foreign;
    const QString target = PageUrl(QStringLiteral("/?c=2"));
    foreign.SetHandler([target](const brxTHttpRequest &, brxTHttpResponse &AResponse) {
        AResponse.FStatus = 200;
        AResponse.FContentType = "text/html";
        // The page asks for the action in two ways, as an image and as a frame, and neither needs
        // a click.
        AResponse.FBody = "<html><body><img src=\"" + target.toUtf8() + "\"><iframe src=\"" + target.toUtf8() +
                          "\"></iframe><p id=\"done\">x</p></body></html>";
    });
    QString error;
    ASSERT_TRUE(foreign.Start(QStringLiteral("127.0.0.1"), QStringLiteral("0"), error));
    // Taken before the foreign page opens, so whatever its requests add to the log shows up in the
    // comparison.
    const QString before = Log();
    FDriver.Open(QStringLiteral("http://127.0.0.1:%1/").arg(foreign.ServerPort()));
    ASSERT_FALSE(FDriver.Find(QStringLiteral("#done")).isEmpty());
    // The browser fetched the image and the frame once the page loaded; a request of our own
    // after them proves they have been answered.
    vtest::NetClient client(Main().HttpServerTriggerWeb()->ServerPort());
    // This request carries no header naming another page, and its action does run. The log must
    // grow by exactly that one line; a further line from c=2 would break the equality.
    client.Send("GET /?c=85 HTTP/1.1\r\nConnection: close\r\n\r\n");
    client.WaitFor("</html>");
    EXPECT_EQ(Log(), before + QStringLiteral("\nAction: LV - Action Record by Duration")) << Log().toStdString();
    EXPECT_TRUE(States().InState(gsDisconnected));
}

} // namespace
