// The web trigger on the real main window: raw requests over sockets run actions by id,
// foreign sites are refused, and the shown-action list never empties.

#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "platform/net/brxTHttpServer.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/platform/net/NetClient.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

class WebTrigger : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
        States().DoRefresh();
        Main().MenuItem(QStringLiteral("mnuTriggersWeb"))->trigger();
        Main().edtTriggerWebPort->setText(QStringLiteral("0"));
        Main().cbTriggerWebEnable->setChecked(true);
        ASSERT_TRUE(States().InState(gsTriggerWebActive));
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    }

    QByteArray Get(const QByteArray &ATarget, const QByteArray &AHeaders = {})
    {
        vtest::NetClient client(Main().HttpServerTriggerWeb()->ServerPort());
        client.Send("GET " + ATarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + AHeaders + "\r\n");
        return client.WaitFor("</html>");
    }
    QString Log() const { return Main().memTriggerWebLog->toPlainText(); }
};

TEST_F(WebTrigger, RequestsAnswerAndRunActionsByTheirExactQuery)
{
    EXPECT_TRUE(Get("/").startsWith("HTTP/1.1 200 OK"));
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
        EXPECT_EQ(Log(), c.FLogged ? before + u'\n' + QLatin1String(c.FLogged) : before);
        EXPECT_FALSE(States().InState(gsConnecting) || States().InState(gsConnected));
    }

    // "c=1" connects, and the page comes back before the action runs.
    const QByteArray page = Get("/?c=1");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200 OK"));
    EXPECT_TRUE(page.contains("href=\"/?c=1\">Connect</a>"));
    EXPECT_TRUE(Log().endsWith(QStringLiteral("Action: Connect")));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().btnDisconnect->isEnabled(); }));

    // Another path is not served, yet "c=2" still disconnects.
    EXPECT_TRUE(Get("/anything?c=2").startsWith("HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
}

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
        EXPECT_EQ(answer.startsWith("HTTP/1.1 403 Forbidden"), c.FRefused) << answer.left(40).toStdString();
        EXPECT_EQ(Log() == before, c.FRefused);
    }
}

TEST_F(WebTrigger, PageRowsShownListEditsAndTheTestAddress)
{
    TfrmMain &main = Main();
    main.lbTriggerWebAvailable->setCurrentRow(2); // the third action in display order
    main.btnTriggerWebAddClick();
    main.btnTriggerWebAddClick();
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 3) << "an action is shown once";
    QStringList lines;
    main.BuildWebTriggerPage(lines);
    EXPECT_EQ(lines.filter(QStringLiteral("<tr>")).size(), 2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("<a href=\"/?c=-1\"></a>")));

    main.lbTriggerWebDisplay->setCurrentRow(2);
    main.btnTriggerWebUpClick();
    EXPECT_EQ(main.lbTriggerWebDisplay->currentRow(), 1);
    main.btnTriggerWebDownClick();
    main.btnTriggerWebDownClick();
    EXPECT_EQ(main.lbTriggerWebDisplay->currentRow(), 2) << "the last stays last";

    for (int i = 0; i < 3; ++i) {
        main.lbTriggerWebDisplay->setCurrentRow(0);
        main.btnTriggerWebRemoveClick();
    }
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 1);
    EXPECT_EQ(main.lbTriggerWebDisplay->item(0)->text(), QStringLiteral("Connect"));
    main.btnTriggerWebClearClick();
    ASSERT_EQ(main.lbTriggerWebDisplay->count(), 1);
    EXPECT_EQ(main.lbTriggerWebDisplay->item(0)->text(), QStringLiteral("Connect"));

    const struct
    {
        const char *FIP, *FPort, *FAddress;
    } addresses[] = {{"0.0.0.0", "8080", "http://0.0.0.0:8080"}, {" 0.0.0.0 ", " 80 ", "http://0.0.0.0"}};
    for (const auto &a : addresses) {
        main.edtTriggerWebIP->setText(QLatin1String(a.FIP));
        main.edtTriggerWebPort->setText(QLatin1String(a.FPort));
        EXPECT_EQ(main.WebTriggerTestAddress(), QLatin1String(a.FAddress));
    }
}

} // namespace
