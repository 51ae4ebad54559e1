// The web trigger: a page of large link buttons, one per chosen action, that a phone's
// browser shows; following a link runs that action.
//
// Any other site open in the user's browser could load "/?c=<id>" too, so a request that
// the browser marks as coming from another site is refused with 403 and runs nothing.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTTriggerServerControls.h"
#include "platform/net/brxTHttpRequest.h"
#include "platform/net/brxTHttpResponse.h"
#include "platform/net/brxTHttpServer.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTWebDisplayList.h"
#include "workflows/triggers/brxTWebTriggerPage.h"
#include "workflows/triggers/brxTWebTriggerPageCache.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QUrl>

namespace {

// Runs the HTTP server of the web trigger and the tab that controls it. BuildWebTriggerTab must
// come first: it creates the controls, the page cache and the stopped server that the other
// methods use. Ticking the box starts the server and moves the GUI state from InActive to Active,
// unticking does the reverse. Each request goes to HttpServerTriggerWebGetDocument, which answers
// with the cached page and, for a link, runs the action after the answer. The page is built from
// the display list, whose translated captions are turned back into action ids.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// Without a profile the value is dropped silently.
void StoreProfile(const QString &AKey, const QString &AValue)
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValStr(AKey, AValue);
}

// The lists hold translated captions, while action ids are looked up by the original ones. With no
// translation loaded the text is already the original.
QString TranslateBack(const QString &AText)
{
    brxTDBTranslation *translation = brxDBTranslation();
    return translation ? translation->TranslateBack(AText) : AText;
}

// A browser names where a request comes from; a page of another site must not fire
// actions. Requests without these headers (other programs, old browsers) are served.
bool FromAnotherSite(const brxTHttpRequest &ARequest)
{
    bool found = false;
    // Browsers send "none" when the user typed the address or used a bookmark, and "same-origin"
    // for a link on the page itself. Other values, "same-site" included, are refused.
    const QByteArray site = ARequest.Header("sec-fetch-site", &found).toLower();
    if (found && site != "same-origin" && site != "none")
        return true;
    // A second test for requests that passed the first. An origin of "null", which browsers send
    // for pages without a usable origin, differs from the server's own and is refused too.
    const QByteArray origin = ARequest.Header("origin", &found);
    return found && origin != ARequest.FOwnOrigin;
}

// The action id of a query "c=<decimal>"; -1 when the rest is not one number.
int QueryActionId(const QByteArray &AQuery)
{
    bool ok = false;
    // Skips the "c=", which the caller has already checked.
    const QByteArray digits = AQuery.mid(2);
    int id = -1;
    // toInt alone would also accept spaces around the number or a plus sign. With this loop "c=12"
    // gives 12 and "c=12&x=1" gives -1 because of the "&". Input such as "--5" or nothing at all
    // passes the loop but fails in toInt, which also gives -1.
    for (char c : digits)
        if ((c < '0' || c > '9') && c != '-')
            return -1;
    id = digits.toInt(&ok);
    return ok ? id : -1;
}

} // namespace

void TfrmMain::BuildWebTriggerTab()
{
    // The address given here is the loopback address: a server bound to it answers only this
    // computer, so a phone needs another one entered in the tab.
    auto c = brxTTriggerServerControls::Build(pcTabs, QStringLiteral("tsWeb"), QStringLiteral("Web"),
                                              TriggerCaption(gsTriggerWeb), QStringLiteral("127.0.0.1"),
                                              QStringLiteral("8080"));
    tsWeb = c.FPage;
    cbTriggerWebEnable = c.FEnable;
    edtTriggerWebIP = c.FIP;
    edtTriggerWebPort = c.FPort;

    const auto button = [this](const char *AName, const char *ACaption) {
        auto *b = new TsButton(QLatin1String(ACaption), tsWeb);
        b->setObjectName(QLatin1String(AName));
        return b;
    };
    btnTriggerWebTest = button("btnTriggerWebTest", "Test");
    c.FLayout->addWidget(btnTriggerWebTest);
    auto *lists = new QGridLayout;
    lbTriggerWebAvailable = new QListWidget(tsWeb);
    lbTriggerWebAvailable->setObjectName(QStringLiteral("lbTriggerWebAvailable"));
    lbTriggerWebDisplay = new QListWidget(tsWeb);
    lbTriggerWebDisplay->setObjectName(QStringLiteral("lbTriggerWebDisplay"));
    // The arrows follow the layout below: the display list is on the left and the available list
    // on the right, so "<" adds an action and ">" removes one.
    btnTriggerWebAdd = button("btnTriggerWebAdd", "<");
    btnTriggerWebRemove = button("btnTriggerWebRemove", ">");
    btnTriggerWebUp = button("btnTriggerWebUp", "Up");
    btnTriggerWebDown = button("btnTriggerWebDown", "Down");
    btnTriggerWebClear = button("btnTriggerWebClear", "Clear");
    // Both lists span six rows, one more than the five buttons between them need.
    lists->addWidget(lbTriggerWebDisplay, 0, 0, 6, 1);
    int row = 0;
    for (TsButton *b : {btnTriggerWebAdd, btnTriggerWebRemove, btnTriggerWebUp, btnTriggerWebDown, btnTriggerWebClear})
        lists->addWidget(b, row++, 1);
    lists->addWidget(lbTriggerWebAvailable, 0, 2, 6, 1);
    c.FLayout->addLayout(lists);
    c.AddLog(QStringLiteral("Web"));
    memTriggerWebLog = c.FLog;
    // The first two links of a new page, translated like the entries of the available list so that
    // TranslateBack can handle both alike.
    lbTriggerWebDisplay->addItems({TranslateText(QStringLiteral("Connect")), TranslateText(QStringLiteral("Disconnect"))});

    // The function builds the page as UTF-8, matching the charset sent with the answer.
    FWebTriggerPage = new brxTWebTriggerPageCache(
        [this] {
            QStringList lines;
            BuildWebTriggerPage(lines);
            return lines.join(QStringLiteral("\r\n")).toUtf8();
        },
        this);
    // The stamp made in WebTriggerPageBytes covers only translations and colours, so the cache is
    // given the list's model to learn of changed links.
    FWebTriggerPage->Watch(lbTriggerWebDisplay->model());

    FHttpServerTriggerWeb = std::make_unique<brxTHttpServer>();
    FHttpServerTriggerWeb->setObjectName(QStringLiteral("HttpServerTriggerWeb"));
    FHttpServerTriggerWeb->SetHandler([this](const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse) {
        HttpServerTriggerWebGetDocument(ARequest, AResponse);
    });

    // The toggled signal also fires when code changes the box, which ResetTriggers relies on to
    // stop the server.
    connect(cbTriggerWebEnable, &QAbstractButton::toggled, this, &TfrmMain::cbTriggerWebEnableClick);
    connect(edtTriggerWebIP, &QLineEdit::editingFinished, this, &TfrmMain::edtTriggerWebIPExit);
    connect(edtTriggerWebPort, &QLineEdit::editingFinished, this, &TfrmMain::edtTriggerWebPortExit);
    connect(btnTriggerWebTest, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebTestClick);
    connect(btnTriggerWebAdd, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebAddClick);
    connect(btnTriggerWebRemove, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebRemoveClick);
    connect(btnTriggerWebUp, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebUpClick);
    connect(btnTriggerWebDown, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebDownClick);
    connect(btnTriggerWebClear, &QPushButton::clicked, this, &TfrmMain::btnTriggerWebClearClick);
    connect(lbTriggerWebAvailable, &QListWidget::itemDoubleClicked, this, &TfrmMain::btnTriggerWebAddClick);
    connect(lbTriggerWebDisplay, &QListWidget::itemDoubleClicked, this, &TfrmMain::btnTriggerWebRemoveClick);
}

// Run when the trigger is chosen, from the menu or from the settings. The available list is filled
// only the first time; the tab comes to the front only when AShow is set.
bool TfrmMain::InitWebTriggerTab(bool AShow)
{
    if (!FTriggerWebInitialized) {
        FillWebAvailableList();
        FTriggerWebInitialized = true;
    }
    if (AShow)
        ShowTriggerTab(QStringLiteral("tsWeb"));
    return true;
}

void TfrmMain::FillWebAvailableList()
{
    QStringList captions;
    FillActionCaptions(captions);
    // Cleared first, so a repeated fill does not double the entries.
    lbTriggerWebAvailable->clear();
    for (const QString &caption : captions)
        lbTriggerWebAvailable->addItem(TranslateText(caption));
}

void TfrmMain::cbTriggerWebEnableClick()
{
    // The start-up timer starts the server once the program is up.
    if (States().InState(gsStartingUp))
        return;
    // Stored even when the server does not start below, because the tick is the user's wish and
    // not the server's condition.
    const bool checked = cbTriggerWebEnable->isChecked();
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValBool(QStringLiteral("TRWEB.cbTriggerWebEnable"), checked);
    // A box checked by a profile while another trigger is chosen starts nothing: the
    // server would run unseen, its tab hidden.
    if (checked && States().InState(gsTriggerWebInActive) && States().InState(gsTriggerWeb)) {
        QString error;
        // A failed start leaves the state at InActive, so unticking does nothing further and
        // ticking again makes a new attempt.
        if (!FHttpServerTriggerWeb->Start(edtTriggerWebIP->text(), edtTriggerWebPort->text(), error)) {
            LogWeb(TranslateText(QStringLiteral("Unable to start web server")));
            return;
        }
        memTriggerWebLog->clear();
        LogWeb(TranslateText(QStringLiteral("Web server started")));
        // The state changes only after Start has succeeded, so Active means that the server was
        // really started.
        States().RemoveAddRefreshState(gsTriggerWebInActive, gsTriggerWebActive);
    } else if (!checked && States().InState(gsTriggerWebActive)) {
        // This branch does not ask whether Web is still the chosen trigger: ResetTriggers removes
        // that choice before it unticks the box, and the server must stop all the same.
        FHttpServerTriggerWeb->Stop();
        LogWeb(TranslateText(QStringLiteral("Web server stopped")));
        States().RemoveAddRefreshState(gsTriggerWebActive, gsTriggerWebInActive);
    }
}

void TfrmMain::StopWebTrigger()
{
    // The server is null until the tab is built. Stopping it here leaves the box, the states and
    // the stored tick unchanged.
    if (FHttpServerTriggerWeb)
        FHttpServerTriggerWeb->Stop();
}

void TfrmMain::HttpServerTriggerWebGetDocument(const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse)
{
    // Comes before everything else, so a refused request neither gets the page nor reaches the log
    // or an action.
    if (FromAnotherSite(ARequest)) {
        AResponse.FStatus = 403;
        return;
    }
    if (ARequest.FPath == "/") {
        AResponse.FStatus = 200;
        AResponse.FContentType = "text/html; charset=utf-8";
        AResponse.FBody = WebTriggerPageBytes();
    } else {
        AResponse.FStatus = 404;
    }
    // A plain visit ends here; only a followed link carries "c=" and goes on to an action.
    if (!ARequest.FQuery.startsWith("c="))
        return;
    const int id = QueryActionId(ARequest.FQuery);
    LogWeb(TranslateText(QStringLiteral("Action")) + QStringLiteral(": ") + TranslateText(ActionIdToCaption(id)));
    // After the answer is on its way: the browser shows the page again at once.
    AResponse.FAfter = [this, id] {
        // This runs later than the request, so the id is captured by value and FActions is tested
        // at that moment.
        if (FActions)
            FActions->ExecuteActionId(id);
    };
}

// Collects what the page depends on besides the list. The five colours must be the ones
// BuildWebTriggerPage uses: one missing here could change without the cached page being rebuilt.
// Without a translation or skin the matching part of the stamp keeps its default.
const QByteArray &TfrmMain::WebTriggerPageBytes()
{
    brxTWebTriggerPageCache::TStamp stamp;
    if (const brxTDBTranslation *translation = brxDBTranslation())
        stamp.FTranslations = translation->Revision();
    if (const BRXTsSkinManager *skin = SkinManager()) {
        const brxTSkinColors &c = skin->SkinColors();
        stamp.FColors = {c.GlobalColor(), c.GlobalFontColor(), c.ActiveEditColor(), c.ActiveEditFontColor(),
                         c.HighlightColor()};
    }
    return FWebTriggerPage->Page(stamp);
}

void TfrmMain::BuildWebTriggerPage(QStringList &ALines) const
{
    brxTWebTriggerPage::TColors colors;
    if (const BRXTsSkinManager *skin = SkinManager()) {
        const brxTSkinColors &c = skin->SkinColors();
        colors = {ColorToHexRGB(c.GlobalColor()), ColorToHexRGB(c.GlobalFontColor()), ColorToHexRGB(c.ActiveEditColor()),
                  ColorToHexRGB(c.ActiveEditFontColor()), ColorToHexRGB(c.HighlightColor())};
    }
    QList<brxTWebTriggerPage::TLink> links;
    for (int i = 0; i < lbTriggerWebDisplay->count(); ++i) {
        // The link shows the translated caption, but its id comes from the original: a translated
        // "Connect" is first turned back into "Connect" and then looked up.
        const QString text = lbTriggerWebDisplay->item(i)->text();
        links.append({text, CaptionToActionId(TranslateBack(text))});
    }
    brxTWebTriggerPage::Build(TranslateText(QStringLiteral("Web Trigger")), colors, links, ALines);
}

void TfrmMain::btnTriggerWebAddClick()
{
    // The helper is made anew for each click and works directly on the two widgets, so the lists
    // themselves are the only state. The other four buttons do the same.
    brxTWebDisplayList(*lbTriggerWebAvailable, *lbTriggerWebDisplay).Add();
}

void TfrmMain::btnTriggerWebRemoveClick()
{
    brxTWebDisplayList(*lbTriggerWebAvailable, *lbTriggerWebDisplay).Remove();
}

void TfrmMain::btnTriggerWebUpClick()
{
    brxTWebDisplayList(*lbTriggerWebAvailable, *lbTriggerWebDisplay).MoveUp();
}

void TfrmMain::btnTriggerWebDownClick()
{
    brxTWebDisplayList(*lbTriggerWebAvailable, *lbTriggerWebDisplay).MoveDown();
}

void TfrmMain::btnTriggerWebClearClick()
{
    brxTWebDisplayList(*lbTriggerWebAvailable, *lbTriggerWebDisplay).Clear();
}

// Port 80 is the default of http and is left out, while 8080 is appended as ":8080". The spaces
// around both texts are trimmed only here, for the link.
QString TfrmMain::WebTriggerTestAddress() const
{
    const QString port = edtTriggerWebPort->text().trimmed();
    QString address = QStringLiteral("http://") + edtTriggerWebIP->text().trimmed();
    if (port != QLatin1String("80"))
        address += u':' + port;
    return address;
}

void TfrmMain::btnTriggerWebTestClick()
{
    // Opens the page without a query, so the test itself runs no action.
    QDesktopServices::openUrl(QUrl(WebTriggerTestAddress()));
}

void TfrmMain::edtTriggerWebIPExit()
{
    // Only stores the text. A running server keeps its address; the edit is read again at the next
    // start.
    StoreProfile(QStringLiteral("TRWEB.edtTriggerWebIP"), edtTriggerWebIP->text());
}

void TfrmMain::edtTriggerWebPortExit()
{
    // Kept as typed, without a check that it is a number.
    StoreProfile(QStringLiteral("TRWEB.edtTriggerWebPort"), edtTriggerWebPort->text());
}

void TfrmMain::mnuTriggerWebClearClick()
{
    memTriggerWebLog->clear();
}

void TfrmMain::LogWeb(const QString &AText)
{
    // The log exists only once BuildWebTriggerTab has run.
    memTriggerWebLog->Append(AText);
}
