// The web trigger on the real main window: raw requests over sockets and curl run actions
// by id, foreign sites are refused, the shown-action list never empties, and the page kept
// between requests follows every change of what it shows.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/translation/brxTTranslationEditorData.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"
#include "platform/net/brxTHttpServer.h"
#include "workflows/triggers/brxTWebTriggerPageCache.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/WaitFor.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHostInfo>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

// Drives the main window's web trigger end to end: each test sends requests to the port the server
// listens on, then compares the raw answer, the log memo and the GUI states or settings that the
// action should have changed. SetUp leaves the server running and a simulated camera model chosen,
// so that "c=1" has something to connect to. Get returns an answer with its headers, Body cuts
// these off, and FreshPage builds the page directly for comparison with a served one. The log
// grows through a test, so tests read it before a request and compare the whole text after it.
class WebTrigger : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The simulated body has to be the model picked in cbCamera further down, or the Connect
        // action would look for a camera that is not there.
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        States().DoRefresh();
        Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
        // Port 0 lets the system pick a free port, so a run cannot collide with another server;
        // ServerPort() gives the real one. It has to be in the box before the tick below, which
        // starts the server.
        Main().edtTriggerWebPort->setText(QStringLiteral("0"));
        Main().cbTriggerWebEnable->setChecked(true);
        ASSERT_TRUE(States().InState(gsTriggerWebActive));
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        // Qt emits activated only for a user's pick, not for setCurrentIndex, so it is emitted by
        // hand to run the camera choice's handler.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    }

    // Opens a new connection for each request and waits for the closing html tag, which the
    // refusal pages carry too. Each line in AHeaders must end in CRLF, because the blank line that
    // ends the header block is added straight after it.
    QByteArray Get(const QByteArray &ATarget, const QByteArray &AHeaders = {})
    {
        vtest::NetClient client(Main().HttpServerTriggerWeb()->ServerPort());
        client.Send("GET " + ATarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + AHeaders + "\r\n");
        return client.WaitFor("</html>");
    }
    QString Log() const { return Main().memTriggerWebLog->toPlainText(); }
    // Needs a complete header block in AAnswer: the body starts 4 bytes after the start of the
    // first CRLF CRLF. Without one, indexOf gives -1 and the cut would start at byte 3.
    static QByteArray Body(const QByteArray &AAnswer) { return AAnswer.mid(AAnswer.indexOf("\r\n\r\n") + 4); }
    // The page as it would be built for this request without the kept copy.
    QByteArray FreshPage() const
    {
        // The lines are joined with CRLF and encoded as UTF-8 because the result is compared byte
        // for byte with a served body. Calling the builder directly also leaves the page cache's
        // Builds() count as it was, which the kept-page test relies on.
        QStringList lines;
        Main().BuildWebTriggerPage(lines);
        return lines.join(QStringLiteral("\r\n")).toUtf8();
    }
};

// Receives the address the Test button opens in place of the desktop's browser.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // The handler is registered for the whole process and found by the slot's name, so Open must
    // stay a slot under exactly this name.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
    // Takes the handler away together with its receiver, so that later tests do not send http
    // addresses to a destroyed object.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> FUrls;

public Q_SLOTS:
    void Open(const QUrl &AUrl) { FUrls.append(AUrl); }
};

// The text after "c=" is taken whole as the id and the name is case-sensitive. "?C=1" therefore
// asks for nothing and logs nothing, while "?c=1&x=2" asks for the id "1&x=2", which matches no
// action and is logged as "No Action" instead of connecting.
TEST_F(WebTrigger, RequestsAnswerAndRunActionsByTheirExactQuery)
{
    EXPECT_TRUE(Get("/").startsWith("HTTP/1.1 200 OK"));
    // The whole log is compared, so the single line left by SetUp proves that the request added
    // nothing.
    EXPECT_EQ(Log(), QStringLiteral("Web server started")) << "a plain page runs nothing";

    const struct
    {
        const char *FTarget;
        const char *FStatus;
        const char *FLogged; // the new log line; null: none
    } cases[] = {
        {"/?C=1", "HTTP/1.1 200 OK", nullptr},
        {"/?c=1&x=2", "HTTP/1.1 200 OK", "Action: No Action"},
        {"/?c=abc", "HTTP/1.1 200 OK", "Action: No Action"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FTarget);
        const QString before = Log();
        EXPECT_TRUE(Get(c.FTarget).startsWith(c.FStatus));
        // The log must grow by exactly the expected line, or stay equal when FLogged is null; a
        // doubled or extra entry fails as well.
        EXPECT_EQ(Log(), c.FLogged ? before + u'\n' + QLatin1String(c.FLogged) : before);
        // Id 1 is Connect, so a query parsed too loosely would show up here as a connection under
        // way.
        EXPECT_FALSE(States().InState(gsConnecting) || States().InState(gsConnected));
    }

    // "c=1" connects, and the page comes back before the action runs.
    const QByteArray page = Get("/?c=1");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200 OK"));
    EXPECT_TRUE(page.contains("href=\"/?c=1\">Connect</a>"));
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Action: Connect")));
    // Connecting goes on after the answer has arrived, so the state is waited for. The button is
    // waited for separately, so that the Disconnect request below meets a program that is ready
    // for it.
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().btnDisconnect->isEnabled(); }));

    // Another path is not served, yet "c=2" still disconnects.
    EXPECT_TRUE(Get("/anything?c=2").startsWith("HTTP/1.1 404 Not Found"));
    // The 404 concerns the page only: the query is still read, so the state has to reach
    // disconnected.
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
}

// Either header alone can refuse a request. "same-site" is refused like "cross-site", since
// another host of the same site is still another origin, and so is the "null" origin. "none" is
// what browsers send for an address typed by the user, and the accepted Origin matches the Host
// line that Get sends.
TEST_F(WebTrigger, RequestsFromAnotherSiteAreRefusedAndRunNothing)
{
    const struct
    {
        const char *FHeaders;
        bool FRefused;
    } cases[] = {
        {"Sec-Fetch-Site: cross-site\r\n", true},
        {"Sec-Fetch-Site: same-site\r\n", true},
        {"Origin: http://evil.example\r\n", true},
        {"Origin: null\r\n", true},
        {"Sec-Fetch-Site: same-origin\r\nOrigin: http://127.0.0.1\r\n", false},
        {"Sec-Fetch-Site: none\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FHeaders);
        const QString before = Log();
        // An id without an action: served requests log it, refused ones do not.
        const QByteArray answer = Get("/?c=85", c.FHeaders);
        // Comparing two booleans checks both directions: a refused case must give 403 and an
        // accepted one must not.
        EXPECT_EQ(answer.startsWith("HTTP/1.1 403 Forbidden"), c.FRefused) << answer.left(40).toStdString();
        EXPECT_EQ(Log() == before, c.FRefused);
    }
}

// Id 60 flips a setting, so a request that ran by mistake shows up in the setting as well as in
// the log. The four foreign hosts must leave it alone and the three own ones flip it in turn:
// starting from false it goes true, false, true.
TEST_F(WebTrigger, ForeignHostIsAnswered421AndRunsNothing)
{
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    // A Host with the right port but a foreign name must fail, and so must an own name with a
    // wrong port. The wrong port is the real one plus 1, or 1 when the real one is 65535, as the
    // sum would leave the port range.
    const QByteArray ownPort = QByteArray::number(port);
    // "LV - Monitor - Toggle": each run flips the monitor setting.
    bool monitor = Main().Settings()->FfrmMonitorVisible;
    const struct
    {
        QByteArray FHost;
        bool FOwn;
    } cases[] = {
        {"evil.example", false},
        {"evil.example:" + ownPort, false},
        {"127.0.0.1.evil.example:" + ownPort, false},
        {"localhost:" + QByteArray::number(port == 65535 ? 1 : port + 1), false},
        {"127.0.0.1:" + ownPort, true},
        {"localhost", true},
        {QHostInfo::localHostName().toLatin1() + ':' + ownPort, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FHost.toStdString());
        const QString before = Log();
        vtest::NetClient client(port);
        // Sec-Fetch-Site says same-origin so that the cross-site check lets the request through
        // and the Host line alone decides.
        client.Send("GET /?c=60 HTTP/1.1\r\nHost: " + c.FHost + "\r\nSec-Fetch-Site: same-origin\r\n\r\n");
        const QByteArray answer = client.WaitFor("</html>");
        EXPECT_TRUE(answer.startsWith(c.FOwn ? "HTTP/1.1 200 OK" : "HTTP/1.1 421 Misdirected Request"))
            << answer.left(40).toStdString();
        if (c.FOwn) {
            // Keeps the expected value in step with the served toggles; the wait at the end of the
            // loop compares the setting with it.
            monitor = !monitor;
            EXPECT_TRUE(Log().endsWith(QStringLiteral("Action: LV - Monitor - Toggle")));
        } else {
            EXPECT_EQ(Log(), before);
        }
        // A refused request queues nothing: the next served one finds the setting as it left it.
        EXPECT_TRUE(vtest::WaitFor([this, monitor] { return Main().Settings()->FfrmMonitorVisible == monitor; }));
    }
}

// Both requests go out in one write. The first action opens a message, whose nested event loop
// lets the client's closing be handled while that action is still on the call stack. The server
// must outlive the loss of the connection, finish the first action and then still run the second,
// which had already been received.
TEST_F(WebTrigger, ClientLeavesDuringActionAndTheRequestsItSentStillRun)
{
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    auto client = std::make_unique<vtest::NetClient>(port);
    // "Profile - Save" shows its message; the client leaves meanwhile and the message's
    // event loop sees its connection end.
    bool shown = false;
    // Has to be registered before the requests are sent, because the message comes up while the
    // first one is being handled. A failing ASSERT in here leaves only the lambda, so shown stays
    // false and the wait for it below ends the test.
    FDialogs->WhileNextMessageShown([&] {
        client->Close();
        ASSERT_TRUE(vtest::WaitFor([this] {
            return Main().HttpServerTriggerWeb()->findChildren<brxTHttpConnection *>().isEmpty();
        }));
        // Qt holds back deleteLater while a nested event loop runs. Flushing it here frees the
        // connection objects during the action, so that any later use of them would happen within
        // this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shown = true;
    });
    const bool monitor = Main().Settings()->FfrmMonitorVisible;
    client->Send("GET /?c=19 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET /?c=60 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(vtest::WaitFor([&shown] { return shown; }));
    EXPECT_TRUE(vtest::WaitFor([this, monitor] { return Main().Settings()->FfrmMonitorVisible != monitor; }))
        << "the second request's action runs once the first one's has ended";
    // Two consecutive lines at the end of the log show the order as well: the toggle did not run
    // inside the message's event loop.
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Action: Profile - Save\nAction: LV - Monitor - Toggle")))
        << Log().toStdString();
    EXPECT_TRUE(Get("/").startsWith("HTTP/1.1 200 OK")) << "the server goes on";
}

// Fills every place with a client that never completes its request, then shows that one more is
// turned away even with a complete request, and that a single leaving client makes room again.
TEST_F(WebTrigger, SlowClientsCannotTakeMoreThanTheClientLimit)
{
    const quint16 port = Main().HttpServerTriggerWeb()->ServerPort();
    std::vector<std::unique_ptr<vtest::NetClient>> slow;
    for (int i = 0; i < brxTHttpServer::DefaultMaxClients; ++i) {
        slow.push_back(std::make_unique<vtest::NetClient>(port));
        // Without the end of the request line the server can only go on waiting, so the connection
        // keeps its place for as long as the object lives in the vector.
        slow.back()->Send("GET / HT"); // never finished
    }
    // Connections are accepted as events are handled, so the count is waited for; the extra client
    // could otherwise arrive before the limit is reached.
    ASSERT_TRUE(vtest::WaitFor([this] {
        return Main().HttpServerTriggerWeb()->ClientCount() == brxTHttpServer::DefaultMaxClients;
    }));
    vtest::NetClient refused(port);
    refused.Send("GET /?c=60 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(refused.WaitClosed());
    EXPECT_TRUE(refused.Received().startsWith("HTTP/1.1 503 Service Unavailable")) << refused.Received().toStdString();
    EXPECT_EQ(Log(), QStringLiteral("Web server started")) << "refused: nothing ran";

    // Destroying the client ends its connection. The server notices this later, hence the wait for
    // the count to drop before the next request.
    slow.pop_back();
    ASSERT_TRUE(vtest::WaitFor([this] {
        return Main().HttpServerTriggerWeb()->ClientCount() < brxTHttpServer::DefaultMaxClients;
    }));
    EXPECT_TRUE(Get("/").startsWith("HTTP/1.1 200 OK"));
}

TEST_F(WebTrigger, PageRowsShownListEditsAndTheTestAddress)
{
    TfrmMain &main = Main();
    // Only the available list's row matters for adding. The second click adds the same action
    // again and must change nothing, so the two entries shown at the start become three and not
    // four.
    main.lbTriggerWebAvailable->setCurrentRow(2); // the third action in display order
    main.btnTriggerWebAddClick();
    main.btnTriggerWebAddClick();
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 3) << "an action is shown once";
    QStringList lines;
    main.BuildWebTriggerPage(lines);
    // Three actions at two to a table row need two rows. The cell left over is filled by a link
    // with an empty text and the id -1.
    EXPECT_EQ(lines.filter(QStringLiteral("<tr>")).size(), 2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("<a href=\"/?c=-1\"></a>")));

    // Row 2 goes up to 1, down to 2, and the second click down leaves it at 2. The selection moves
    // with the entry, so the buttons can be clicked repeatedly.
    main.lbTriggerWebDisplay->setCurrentRow(2);
    main.btnTriggerWebUpClick();
    EXPECT_EQ(main.lbTriggerWebDisplay->currentRow(), 1);
    main.btnTriggerWebDownClick();
    main.btnTriggerWebDownClick();
    EXPECT_EQ(main.lbTriggerWebDisplay->currentRow(), 2) << "the last stays last";

    // Three removals meet three entries, so the last one would empty the list. One entry,
    // "Connect", must be there all the same, and clearing the list below ends the same way.
    for (int i = 0; i < 3; ++i) {
        main.lbTriggerWebDisplay->setCurrentRow(0);
        main.btnTriggerWebRemoveClick();
    }
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 1);
    EXPECT_EQ(main.lbTriggerWebDisplay->item(0)->text(), QStringLiteral("Connect"));
    main.btnTriggerWebClearClick();
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 1);
    EXPECT_EQ(main.lbTriggerWebDisplay->item(0)->text(), QStringLiteral("Connect"));

    // The Test button opens the address in the desktop's browser.
    OpenedUrls opened;
    // Blanks around both texts are dropped, and port 80 is left out of the address because it is
    // the default for http.
    const struct
    {
        const char *FIP, *FPort, *FAddress;
    } addresses[] = {{"0.0.0.0", "8080", "http://0.0.0.0:8080"}, {" 0.0.0.0 ", " 80 ", "http://0.0.0.0"}};
    for (const auto &a : addresses) {
        main.edtTriggerWebIP->setText(QLatin1String(a.FIP));
        main.edtTriggerWebPort->setText(QLatin1String(a.FPort));
        EXPECT_EQ(main.WebTriggerTestAddress(), QLatin1String(a.FAddress));
        main.btnTriggerWebTest->click();
        // The handler is called during the click, so no wait is needed. takeLast empties the list
        // again, so a second click that opened nothing would be caught here.
        ASSERT_FALSE(opened.FUrls.isEmpty());
        EXPECT_EQ(opened.FUrls.takeLast(), QUrl(QLatin1String(a.FAddress)));
    }
}

// Sends the requests with a real HTTP client in place of hand-written text. The rows build on each
// other: the last one disconnects what the one before it connected.
TEST_F(WebTrigger, CurlRequestsGetTheirAnswersAndRunActionsByTheirExactQuery)
{
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
        GTEST_SKIP() << "curl is not installed (scripts/install-deps.sh installs it)";
    TfrmMain &main = Main();
    // For rows without a later effect; it holds at once, so the wait on FThen costs them nothing.
    const auto none = [] { return true; };
    const struct
    {
        QStringList FArguments; // before the address
        const char *FTarget;
        int FStatus;
        const char *FLogged; // the new log line; null: none
        std::function<bool()> FThen; // what the action leads to
    } cases[] = {
        {{}, "/", 200, nullptr, none},
        {{}, "/?C=1", 200, nullptr, none},
        {{}, "/?c=1&x=2", 200, "Action: No Action", none},
        {{QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-d"), QStringLiteral("c=85")}, "/?c=85", 405,
         nullptr, none},
        {{QStringLiteral("-H"), QStringLiteral("X-Long: ") + QString(9000, u'a')}, "/?c=85", 431, nullptr, none},
        {{QStringLiteral("-H"), QStringLiteral("Sec-Fetch-Site: cross-site")}, "/?c=1", 403, nullptr, none},
        {{QStringLiteral("-H"), QStringLiteral("Origin: http://evil.example")}, "/?c=1", 403, nullptr, none},
        {{QStringLiteral("-H"), QStringLiteral("Sec-Fetch-Site: same-origin")}, "/?c=85", 200,
         "Action: LV - Action Record by Duration", none},
        {{}, "/?c=1", 200, "Action: Connect",
         [&main] { return States().InState(gsConnected) && main.btnDisconnect->isEnabled(); }},
        {{}, "/x?c=2", 404, "Action: Disconnect", [] { return States().InState(gsDisconnected); }},
    };
    for (const auto &c : cases) {
        // Cut to 40 characters because one row carries a header of more than 9000.
        SCOPED_TRACE(c.FTarget + c.FArguments.join(u' ').left(40).toStdString());
        const QString before = Log();
        QProcess curl;
        // The page goes to /dev/null and the status code is written out in its place, so standard
        // output holds nothing but a number. If no answer came at all, curl writes 000, which
        // reads as 0 and fits no row.
        curl.start(QStringLiteral("curl"),
                   QStringList{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                               QStringLiteral("%{http_code}")}
                       << c.FArguments
                       << QStringLiteral("http://127.0.0.1:%1%2")
                              .arg(main.HttpServerTriggerWeb()->ServerPort())
                              .arg(QLatin1String(c.FTarget)));
        // The server answering curl lives in this same process, so the wait has to keep events
        // running; a blocking wait on the process would keep the server from answering.
        ASSERT_TRUE(vtest::WaitFor([&curl] { return curl.state() == QProcess::NotRunning; }));
        EXPECT_EQ(curl.readAllStandardOutput().toInt(), c.FStatus);
        EXPECT_EQ(Log(), c.FLogged ? before + u'\n' + QLatin1String(c.FLogged) : before);
        EXPECT_TRUE(vtest::WaitFor(c.FThen));
        // Holds only because each row without a log line stands before the Connect row. A new row
        // of that kind belongs there too, or it would find the camera connected.
        if (!c.FLogged) {
            EXPECT_FALSE(States().InState(gsConnecting) || States().InState(gsConnected)) << "nothing ran";
        }
    }
}

TEST_F(WebTrigger, StopAndABusyPortAreLoggedAndTheBoxKeepsTheChoice)
{
    TfrmMain &main = Main();
    main.cbTriggerWebEnable->setChecked(false);
    // Unticking the box stops the server at once, so state, socket and log can be checked without
    // a wait.
    EXPECT_TRUE(States().InState(gsTriggerWebInActive));
    EXPECT_FALSE(main.HttpServerTriggerWeb()->IsListening());
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Web server stopped")));

    QTcpServer busy;
    // Port 0 gives this server a free port and listening keeps it taken, which makes the web
    // trigger's own start on the same address and port fail.
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    main.edtTriggerWebIP->setText(QStringLiteral(" 127.0.0.1 "));
    main.edtTriggerWebPort->setText(QString::number(busy.serverPort()));
    main.cbTriggerWebEnable->setChecked(true);
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Unable to start web server")));
    EXPECT_TRUE(States().InState(gsTriggerWebInActive));
    // The box shows what the user chose and the state shows what runs. After a failed start they
    // differ, so code that needs to know whether the server is up must ask the state.
    EXPECT_TRUE(main.cbTriggerWebEnable->isChecked());
}

// Each case makes one change and then requests the page twice. Builds() tells whether the kept
// copy was used, and the freshly built page tells whether it was right to use it. The cases run in
// order on one window and build on each other, so each is compared with the page of the case
// before it.
TEST_F(WebTrigger, KeptPageFollowsEveryChangeOfWhatItShowsAndNothingElse)
{
    TfrmMain &main = Main();
    BRXTsSkinManager *skin = main.SkinManager();
    // The skin case captures this pointer and uses it unchecked, so the test stops here when there
    // is no manager.
    ASSERT_NE(skin, nullptr);

    const struct
    {
        const char *FChange;
        std::function<void()> FDo;
        bool FPageChanges;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the selection moves", [&main] { main.lbTriggerWebDisplay->setCurrentRow(1); }, false},
        {"translations added for another language",
         [] {
             // Known to the database only until that language is chosen.
             brxTDBConnectionFactory factory(brxDBTranslation()->ConnectionInfo());
             // A connection of its own writes past the running translation object, which therefore
             // cannot notice the new texts. The page must stay as it is now and show them only
             // once the language case further down switches to German.
             brxTDBConnection connection = factory.Connection();
             ASSERT_TRUE(connection.IsOpen()) << connection.LastError().toStdString();
             brxTDBTransaction transaction(connection);
             const char *const texts[][2] = {{"Web Trigger", "Web-Ausl\u00f6ser"}, {"Connect", "Verbinden"}};
             for (const auto &text : texts)
                 connection.ExecuteProcedure(QStringLiteral("PR_SET_TRANS_ITEM"), {QStringLiteral("German"),
                                                                                  QString::fromUtf8(text[0]),
                                                                                  QString::fromUtf8(text[1])});
             // Commits before the lambda ends, so that the program's own connection can read the
             // texts later.
             ASSERT_TRUE(transaction.Commit());
         },
         false},
        {"an action added",
         [&main] {
             main.lbTriggerWebAvailable->setCurrentRow(2);
             main.btnTriggerWebAddClick();
         },
         true},
        {"an action moved up",
         [&main] {
             // Row 2 is the action added by the case before; moving it changes the order of the
             // links on the page.
             main.lbTriggerWebDisplay->setCurrentRow(2);
             main.btnTriggerWebUpClick();
         },
         true},
        {"an action removed",
         [&main] {
             main.lbTriggerWebDisplay->setCurrentRow(0);
             main.btnTriggerWebRemoveClick();
         },
         true},
        {"the list cleared", [&main] { main.btnTriggerWebClearClick(); }, true},
        {"an entry's text set anew", [&main] { main.lbTriggerWebDisplay->item(0)->setText(QStringLiteral("Verbinden")); },
         true},
        {"another skin", [skin] { skin->SetSkinName(QStringLiteral("Fluent Day")); }, true},
        {"another language", [] { brxDBTranslation()->SetLanguage(QStringLiteral("German")); }, true},
        {"a translation edited in the editor",
         [] {
             // The edit goes through a separate editor object on the same database, not through
             // the translation object that the page uses, and the page must follow it all the
             // same.
             brxTTranslationEditorData editor(brxDBTranslation()->ConnectionInfo());
             editor.OpenTranslations(editor.LanguageIDOf(QStringLiteral("German")));
             const auto &rows = editor.Rows();
             const auto row = std::find_if(rows.begin(), rows.end(),
                                           [](const auto &ARow) { return ARow.FNative == QLatin1String("Connect"); });
             ASSERT_NE(row, rows.end());
             // The editor addresses rows by index, which is the distance of the found row from the
             // start.
             ASSERT_TRUE(editor.SetTranslated(static_cast<int>(row - rows.begin()), QStringLiteral("Anschlie\u00dfen")));
         },
         true},
    };
    // This first request builds the page, so that the "nothing" case below starts with a kept
    // copy.
    QByteArray page = Body(Get("/"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FChange);
        c.FDo();
        // Read after the change and before the request: the one build expected must happen when
        // the page is asked for, not while the change is made.
        const int builds = main.WebTriggerPage().Builds();
        const QByteArray served = Body(Get("/"));
        EXPECT_EQ(served, FreshPage());
        // Guards the table itself: a change marked true has to alter the bytes, or a stale page
        // could pass unnoticed.
        EXPECT_EQ(served != page, c.FPageChanges);
        EXPECT_EQ(main.WebTriggerPage().Builds(), builds + (c.FPageChanges ? 1 : 0));
        // A request that names an action is served from the same kept page, so neither the action
        // nor its log line may cause a build.
        Get("/?c=85");
        EXPECT_EQ(main.WebTriggerPage().Builds(), builds + (c.FPageChanges ? 1 : 0)) << "a second request builds nothing";
        page = served;
    }
    // The language changed the title, not the ids: "Verbinden" is "Connect" again in German,
    // and no action once its translation is another.
    EXPECT_TRUE(page.contains("<title>Web-Ausl\xc3\xb6ser</title>"));
    // The entry's text is matched against the translated action names. Once "Connect" is no longer
    // translated as "Verbinden", nothing matches and the link gets the id -1.
    EXPECT_TRUE(page.contains("<a href=\"/?c=-1\">Verbinden</a>"));
}

} // namespace

#include "WebTriggerTest.moc"
