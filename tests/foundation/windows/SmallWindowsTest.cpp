/*
 * Checks the small windows around the main form: the about box, the shutting-down notice, the
 * detached live view and the splash screen. For each of them a function creates or shows the
 * single instance and another returns it, or null when there is none. Some free themselves on
 * closing, the detached window only hides, and those owned by the main form go with it. Placements
 * are written to a registry file in a temporary folder, which the tests read back through a
 * registry object of their own.
 */
#include "foundation/app/brxTAppContext.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/windows/TfrmAbout.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "foundation/windows/TfrmShuttingDown.h"
#include "foundation/windows/TfrmSplashScreen.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/foundation/translation/TranslationTestDatabase.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Shared by the main window and Registry(), so the tests look where the windows have written.
const QString Key = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");

// Runs the deletions that windows freeing themselves on closing have asked for; the test
// runs outside any event loop, where they would otherwise wait.
void FreeClosedWindows()
{
    // The null receiver takes in every object, while the event type leaves other posted events
    // waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window the small windows belong to, keeping placements in a private file.
class SmallWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Name, file and key are set before any small window is made, since those windows look up
        // their placement through this one.
        FHost = brxCreateForm<brxTMainForm>();
        FHost->setObjectName(QStringLiteral("frmMain"));
        FHost->FAppRootKey = FFolder.File(QStringLiteral("registry.ini"));
        FHost->FAppKey = Key;
        // The small windows' default places are measured from this corner.
        FHost->setGeometry(100, 100, 600, 400);
    }

    // Opens the file anew for each call, so a test sees what has been stored by then. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<brxTRegistry> Registry() const
    {
        auto registry = std::make_unique<brxTRegistry>(FHost->FAppRootKey);
        EXPECT_TRUE(registry->OpenKey(Key, true));
        return registry;
    }

    vtest::TempFolder FFolder;
    const brxTAppContext FContext{brxTAppContext::ContextCanon, QStringLiteral("1.2.3.4")};
    // Declared last and so destroyed first: the folder with its registry file still exists while
    // the main window goes.
    std::unique_ptr<brxTMainForm> FHost;
};

TEST_F(SmallWindowsTest, TheAboutWindowShowsTheEditionAndTheCurrentYear)
{
    TfrmAbout *about = ShowAbout(FHost.get(), FContext);
    ASSERT_EQ(frmAbout(), about);
    // A second request brings back the open window instead of making another.
    EXPECT_EQ(ShowAbout(FHost.get(), FContext), about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->lblAppContext->text(), FContext.FFullName);
    EXPECT_EQ(about->lblAbout->text(), QStringLiteral("Build 1.2.3.4"));
    EXPECT_TRUE(about->lblSite->text().contains(QLatin1String("https://")));
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(about->lblCopyright->text().contains(QStringLiteral("2010-") + year))
        << about->lblCopyright->text().toStdString();
    EXPECT_EQ(about->size(), QSize(567, 190));
    // White, as its pixels show.
    EXPECT_TRUE(vtest::PixelIs(vtest::GrabWidget(about), QPoint(560, 5), Qt::white));
}

TEST_F(SmallWindowsTest, EscClosesAndFreesTheAboutWindowWhichKeepsItsPosition)
{
    QPointer<TfrmAbout> about = ShowAbout(FHost.get(), FContext);
    // With nothing stored yet the window opens 40 pixels right of and below the main window's
    // corner at (100, 100).
    EXPECT_EQ(about->geometry().topLeft(), QPoint(140, 140));
    about->move(about->pos() + QPoint(60, 10));
    // move() counts the window frame and geometry() does not, so the position to compare is read
    // back after moving.
    const QPoint moved = about->geometry().topLeft();
    QTest::keyClick(about, Qt::Key_Escape);
    // Closing only asks for the deletion; the pointer turns null once it has run.
    FreeClosedWindows();
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(frmAbout(), nullptr);
    // The fallback of 0 differs from the moved position, so a missing entry fails too.
    EXPECT_EQ(Registry()->ReadInteger(QStringLiteral("frmAboutLeft"), 0), moved.x());
    EXPECT_EQ(Registry()->ReadInteger(QStringLiteral("frmAboutTop"), 0), moved.y());

    about = ShowAbout(FHost.get(), FContext);
    EXPECT_EQ(about->geometry().topLeft(), moved);
    about->close();
}

// Adds a translation database with a single German text, for the window whose caption is looked
// up.
class ShuttingDownTest : public SmallWindowsTest
{
protected:
    void SetUp() override
    {
        SmallWindowsTest::SetUp();
        brxTDBConnection connection = FDatabase.Connection();
        // Stored before the global translation is created, so the text is there whenever the
        // translation comes to read it.
        connection.ExecuteProcedure(
            QStringLiteral("PR_SET_TRANS_ITEM"),
            {QStringLiteral("German"), QStringLiteral("Shutting down"), QStringLiteral("Wird beendet")});
        brxTDBTranslation::CreateGlobal(QStringLiteral("German"), FDatabase.Info())
            ->SetLanguage(QStringLiteral("German"));
    }
    // The translation is global and would leak into later tests. It also has to go before
    // FDatabase, whose connection details it was given.
    void TearDown() override { brxTDBTranslation::DestroyGlobal(); }

    vtest::TranslationTestDatabase FDatabase;
};

TEST_F(ShuttingDownTest, TheNoticeIsTranslatedCentredOnTheMainWindowAndFreedWithIt)
{
    FHost->show();
    TfrmShuttingDown *notice = ShowShuttingDown(FHost.get());
    ASSERT_EQ(frmShuttingDown(), notice);
    // The database holds the text without dots, so they are added after translating; looking up
    // the text with its dots would find nothing.
    EXPECT_EQ(notice->lblMsg->Caption(), QStringLiteral("Wird beendet..."));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(notice->FMagneticEnabled);
    // Centring odd and even sizes on each other rounds, which the two pixels allow for.
    const QPoint offset = notice->frameGeometry().center() - FHost->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
    // White, with the text in the middle.
    const QImage image = vtest::GrabWidget(notice);
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(10, 10), Qt::white));
    // The area holds 160 * 40 = 6400 pixels: some have to be white and more than 20 not, which
    // neither an empty nor a filled area meets.
    EXPECT_GT(vtest::CountPixels(image, QRect(60, 15, 160, 40), Qt::white, 60), 0);
    EXPECT_GT(160 * 40 - vtest::CountPixels(image, QRect(60, 15, 160, 40), Qt::white, 60), 20);

    FHost.reset();
    EXPECT_EQ(frmShuttingDown(), nullptr);
}

TEST_F(SmallWindowsTest, TheDetachedLiveViewWindowIsCreatedOnceHiddenWithItsPlacement)
{
    TfrmLiveViewExt *window = CreateLiveViewExt(FHost.get());
    ASSERT_EQ(frmLiveViewExt(), window);
    EXPECT_EQ(CreateLiveViewExt(FHost.get()), window);
    EXPECT_FALSE(window->isVisible());
    // The same offset of 40 from the main window as the about box, with a default size of 1000 x
    // 700.
    EXPECT_EQ(window->geometry(), QRect(140, 140, 1000, 700));
    EXPECT_EQ(window->FMagneticHostForm, FHost.get());
    FHost.reset();
    EXPECT_EQ(frmLiveViewExt(), nullptr);
}

TEST_F(SmallWindowsTest, ClosingTheDetachedWindowKeepsItsPlacementHidesItAndAttachesLiveView)
{
    TfrmLiveViewExt *window = CreateLiveViewExt(FHost.get());
    int attaches = 0;
    // Runs during close(), and so proves the order: the placement is already stored when live view
    // is attached again.
    window->SetOnAttach([&] {
        ++attaches;
        EXPECT_TRUE(Registry()->ValueExists(QStringLiteral("frmLiveViewExtLeft")));
    });
    window->show();
    window->setGeometry(70, 80, 500, 350);
    window->close();
    EXPECT_EQ(attaches, 1);
    EXPECT_FALSE(window->isVisible());
    // Unlike the about box, this window survives its closing and stays registered for the next
    // show.
    EXPECT_EQ(frmLiveViewExt(), window);
    const auto registry = Registry();
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmLiveViewExtLeft"), 0), 70);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmLiveViewExtWidth"), 0), 500);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmLiveViewExtHeight"), 0), 350);
    // The fallback is true, so only an entry that really says false passes.
    EXPECT_FALSE(registry->ReadBool(QStringLiteral("frmLiveViewExtMaximized"), true));

    // Shown again, it is the same window; closing again attaches again.
    window->show();
    window->close();
    EXPECT_EQ(attaches, 2);
}

TEST_F(SmallWindowsTest, TheToggleMaximisesAndRestoresToTheMonitorLess200)
{
    TfrmLiveViewExt *window = CreateLiveViewExt(FHost.get());
    window->show();
    window->btnMaximize->click();
    // The window system may change the state some time after the click, hence the wait.
    ASSERT_TRUE(vtest::WaitFor([&] { return window->isMaximized(); }));
    // 100 pixels come off each side, so a 1920 x 1080 monitor gives 1720 x 880 at (100, 100).
    const QRect restored = window->screen()->geometry().adjusted(100, 100, -100, -100);
    EXPECT_EQ(window->normalGeometry(), restored);

    window->btnMaximize->click();
    ASSERT_TRUE(vtest::WaitFor([&] { return !window->isMaximized(); }));
    // The size can arrive later than the state, so it has a wait of its own.
    EXPECT_TRUE(vtest::WaitFor([&] { return window->geometry() == restored; }))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->geometry().width();
}

TEST_F(SmallWindowsTest, TheToggleStaysVisibleAboveTheLiveViewFrame)
{
    TfrmLiveViewExt *window = CreateLiveViewExt(FHost.get());
    window->show();
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("frameLiveView"));
    frame->setAutoFillBackground(true);
    QPalette red = frame->palette();
    red.setColor(QPalette::Window, Qt::red);
    frame->setPalette(red);
    // The layout makes the window the frame's parent and so its owner. A child added later is
    // stacked above earlier ones, so the button has to be raised or the frame covers it.
    window->layout()->addWidget(frame);
    const QImage image = vtest::GrabWidget(window);
    const QColor glyph = window->palette().color(QPalette::WindowText);
    EXPECT_TRUE(vtest::PixelIs(image, window->btnMaximize->geometry().center(), glyph));
    // A red pixel near the bottom left shows that the frame does fill the window, so the check of
    // the button means something.
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(20, window->height() - 20), Qt::red));
}

TEST(SplashScreenTest, UpdateStatusRepaintsAtOnceAndCloseFreesTheSplash)
{
    TSettings settings;
    const brxTAppContext context(brxTAppContext::ContextNikon, QStringLiteral("1.0.0.9"));
    QPointer<TfrmSplashScreen> splash = ShowSplash(settings, context);
    ASSERT_EQ(frmSplashScreen(), splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->lblTitle->text(), QStringLiteral("VantorixNikon"));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Build 1.0.0.9"));

    // Paints of the status line, counted as they happen.
    struct TPaintCounter : QObject
    {
        int FPaints = 0;
        bool eventFilter(QObject *, QEvent *AEvent) override
        {
            FPaints += AEvent->type() == QEvent::Paint;
            // False passes the event on, so the label is still painted.
            return false;
        }
    } counter;
    // Uses up the paints left from showing the window, so that the counter sees only those of
    // UpdateStatus.
    QCoreApplication::processEvents();
    splash->lblStatus->installEventFilter(&counter);
    splash->UpdateStatus(QStringLiteral("Loading Profiles..."), 30);
    // No events are processed since the update, so a paint counted here was made inside the call.
    EXPECT_GT(counter.FPaints, 0);
    EXPECT_EQ(splash->lblStatus->text(), QStringLiteral("Loading Profiles..."));
    EXPECT_EQ(splash->gaStatus->value(), 30);
    splash->lblStatus->removeEventFilter(&counter);

    // The global pointer is cleared at once, the window itself only when the deferred deletion
    // runs.
    CloseSplash();
    EXPECT_EQ(frmSplashScreen(), nullptr);
    FreeClosedWindows();
    EXPECT_TRUE(splash.isNull());
    // With no splash left, closing has to do nothing.
    CloseSplash();
}

} // namespace
