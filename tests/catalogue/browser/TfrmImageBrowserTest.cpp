/*
 * Opens the image browser's own window, closes it and opens it again to check that one window
 * exists at a time and that its placement survives in the stored values. Closing destroys the
 * frame inside at once but the window itself only later, so tests call FreeClosedWindows before
 * expecting it gone or opening the next. Maximising is confirmed by polling, because the window
 * system may apply it after the call returns.
 */
#include "catalogue/browser/TfrmImageBrowser.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "tests/catalogue/browser/ImageBrowserFixture.h"
#include "tests/support/PixelProbe.h"

#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using vtest::WaitFor;

class ImageBrowserWindow : public ::testing::Test
{
protected:
    ImageBrowserWindow() : FHost(FSettings, nullptr, FMain.Host())
    {
        // The browser's settings share the main window's root and key, so StoredInteger can look
        // up what either of them writes.
        FSettings.FAppRootKey = FMain->FAppRootKey;
        FSettings.FAppKey = FMain->FAppKey;
    }
    ~ImageBrowserWindow() override
    {
        // Tests may end with the window still open. Once it has been freed the accessor gives null
        // and there is nothing to delete.
        if (frmImageBrowser())
            delete frmImageBrowser();
    }

    // The frame, placed in the window as the main window does.
    TframeImageBrowser *PlaceFrame(TfrmImageBrowser *AWindow)
    {
        auto *frame = new TframeImageBrowser(FHost, AWindow);
        AWindow->layout()->addWidget(frame);
        return frame;
    }

    // Members are built in this order. FHost takes both FSettings and FMain in its constructor, so
    // it has to stay last.
    vtest::ToolWindowHost FMain;
    TSettings FSettings;
    vtest::TestBrowserHost FHost;
};

TEST_F(ImageBrowserWindow, OpeningCreatesTheWindowOnceAtItsDefaultPlace)
{
    TfrmImageBrowser *window = OpenImageBrowserForm(FMain.Host());
    ASSERT_EQ(frmImageBrowser(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), QStringLiteral("frmImageBrowser"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Image Browser"));
    EXPECT_EQ(window->minimumSize(), QSize(300, 200));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(window->font().pointSize(), 9);
    EXPECT_FALSE(window->FMagneticEnabled);
    EXPECT_EQ(window->FMagneticMargin, 20);
    EXPECT_EQ(window->FMagneticHostForm, FMain.Host());
    EXPECT_EQ(window->FAppKey, FMain->FAppKey);
    EXPECT_EQ(window->geometry(), QRect(10, 10, 1000, 700));
    EXPECT_EQ(OpenImageBrowserForm(FMain.Host()), window) << "shown again, not made again";
}

TEST_F(ImageBrowserWindow, ClosingKeepsThePlacementAndFreesTheWindowWithTheFrameInside)
{
    // A QPointer turns null when its object is destroyed, so it can prove the deletion where a
    // plain pointer would dangle.
    QPointer<TfrmImageBrowser> window = OpenImageBrowserForm(FMain.Host());
    QPointer<TframeImageBrowser> frame = PlaceFrame(window);
    ASSERT_EQ(frameImageBrowser(), frame);
    window->setGeometry(60, 70, 800, 500);
    window->close();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(frameImageBrowser(), nullptr);
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(frmImageBrowser(), nullptr);
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserLeft"), 60);
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserTop"), 70);
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserWidth"), 800);
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserHeight"), 500);
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserMaximized"), 0);
    // StoredInteger gives -1 for a value that was never written.
    EXPECT_EQ(FMain.StoredInteger("frameImageBrowserInfoWidth"), -1) << "the frame's own settings are not saved";

    // The next placement makes a new window and a new frame.
    TfrmImageBrowser *again = OpenImageBrowserForm(FMain.Host());
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), QRect(60, 70, 800, 500));
    EXPECT_NE(PlaceFrame(again), nullptr);
}

TEST_F(ImageBrowserWindow, TheTitleButtonMaximisesAndRestoresAHundredPixelsInsideTheMonitor)
{
    TfrmImageBrowser *window = OpenImageBrowserForm(FMain.Host());
    PlaceFrame(window);
    window->btnTitleMaximize->click();
    ASSERT_TRUE(WaitFor([&] { return window->isMaximized(); }));
    // Each edge moves 100 pixels inwards, so a monitor of 1920 x 1080 would give 1720 x 880 at
    // (100, 100). This is already the normal geometry while the window is maximised, and the
    // second click returns to it.
    const QRect restored = window->screen()->geometry().adjusted(100, 100, -100, -100);
    EXPECT_EQ(window->normalGeometry(), restored);
    window->btnTitleMaximize->click();
    ASSERT_TRUE(WaitFor([&] { return !window->isMaximized(); }));
    EXPECT_TRUE(WaitFor([&] { return window->geometry() == restored; }));
    // The button stays above the frame, in the skin's text colour.
    const QImage shot = vtest::GrabWidget(window);
    EXPECT_TRUE(vtest::PixelIs(shot, window->btnTitleMaximize->geometry().center(),
                               window->palette().color(QPalette::WindowText)));
}

TEST_F(ImageBrowserWindow, AWindowStoredMaximisedOpensMaximised)
{
    TfrmImageBrowser *window = OpenImageBrowserForm(FMain.Host());
    window->btnTitleMaximize->click();
    ASSERT_TRUE(WaitFor([&] { return window->isMaximized(); }));
    window->close();
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_EQ(FMain.StoredInteger("frmImageBrowserMaximized"), 1);
    // The first window has been freed, so the new one can know of the maximised state only from
    // the stored 1.
    window = OpenImageBrowserForm(FMain.Host());
    EXPECT_TRUE(WaitFor([&] { return window->isMaximized(); }));
}

} // namespace
