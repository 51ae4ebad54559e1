/*
 * Opens the full-screen viewer from the browser frame and checks that one window is reused,
 * follows the rows of its data source and keeps its placement and magnifier power. Unlike the
 * browser window, it is hidden on closing and not freed, so its state carries over to the next
 * opening. The first close is refused and carried out by a timer, and later ones act at once.
 * Stored values are read and written only when the settings key exists, so tests that need them
 * create the key before opening.
 */
#include "catalogue/browser/TfrmImageFullScreen.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/browser/TfrmImageBrowser.h"
#include "catalogue/views/brxTDBHistogram.h"
#include "catalogue/views/brxTDBImage.h"
#include "foundation/widgets/TsButton.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/gfx32/TImgView32.h"
#include "platform/registry/brxTRegistry.h"
#include "tests/catalogue/browser/ImageBrowserFixture.h"
#include "tests/support/PixelProbe.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using vtest::WaitFor;

// Adds the viewer to the browser with its four captures. The browser's query is the shared state:
// moving its cursor changes what the viewer shows.
class FullScreenViewer : public vtest::ImageBrowserOnCaptures
{
protected:
    void SetUp() override
    {
        ImageBrowserOnCaptures::SetUp();
        Query().First();
    }

    // The settings key exists (the program wrote it before); the viewer reads and writes it.
    void CreateSettingsKey()
    {
        brxTRegistry registry(FMain->FAppRootKey);
        // Passing true creates the key when it is absent. Without it the viewer would keep its
        // defaults and store nothing, as a test below shows.
        ASSERT_TRUE(registry.OpenKey(QLatin1String(vtest::ToolWindowHost::Key), true));
        registry.WriteInteger(QStringLiteral("KeyMadeByTheTest"), 1);
    }

    // Opens the viewer from the browser, as its full-screen item does.
    TfrmImageFullScreen *Open()
    {
        // The handler returns nothing, so the viewer is fetched through its global accessor. A
        // failure here does not stop the caller, which may get null.
        FFrame->mnuImageFullscreenClick();
        TfrmImageFullScreen *viewer = frmImageFullScreen();
        EXPECT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer && viewer->isVisible());
        return viewer;
    }

    // Closes the viewer at once: the first close of the run has been granted late already.
    void CloseGranted(TfrmImageFullScreen *AViewer)
    {
        // Set by hand to skip the refusal and the wait that a first close goes through.
        AViewer->FCanClose = true;
        AViewer->close();
    }
};

TEST_F(FullScreenViewer, IsCreatedOnceAndFollowsTheRowsOfTheDataSourceItWasLastGiven)
{
    EXPECT_EQ(frmImageFullScreen(), nullptr);
    TfrmImageFullScreen *viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("frmImageFullScreen"));
    EXPECT_TRUE(viewer->FMagneticEnabled);
    EXPECT_EQ(viewer->FMagneticMargin, 10);
    EXPECT_EQ(viewer->FMagneticHostForm, FMain.Host());
    EXPECT_EQ(viewer->FAppKey, FMain->FAppKey);
    EXPECT_EQ(viewer->geometry(), QRect(140, 140, 600, 400)) << "the designed placement, no key yet";
    EXPECT_FALSE(viewer->brxDBImage->AllowToolbar());
    EXPECT_TRUE(viewer->brxDBImage->HideViewerButton());
    EXPECT_FALSE(viewer->brxDBImage->ShowBrowserItemInMenu());
    EXPECT_EQ(viewer->brxDBImage->DataSource(), FFrame->dsImages);
    EXPECT_EQ(viewer->FDataSource, FFrame->dsImages);
    EXPECT_EQ(viewer->windowTitle(), FFolder + "IMG_0001.JPG");

    // The viewer is not told about the move. It notices through the data source it shares with the
    // browser.
    Query().SetRecNo(3);
    EXPECT_EQ(viewer->windowTitle(), FFolder + "DSC_0003.NEF") << "titled on every row change";
    // The picture of the row fills the black window.
    const auto black = [&] {
        const QImage shot = vtest::GrabWidget(viewer);
        return vtest::CountPixels(shot, shot.rect(), Qt::black, 10);
    };
    // The picture may arrive after the row change, so the window is grabbed repeatedly until less
    // than half of it is black. The last count is printed on failure.
    EXPECT_TRUE(WaitFor([&] { return black() < viewer->width() * viewer->height() / 2; })) << black();

    // The image view's viewer button and another data source reuse the one window.
    FFrame->brxDBImage->SetShowToolbar(true);
    FFrame->brxDBImage->ToolButton(brxTDBImage::tbViewer)->click();
    EXPECT_EQ(frmImageFullScreen(), viewer);
    // A second source over the same query. The viewer has to switch to it instead of a new window
    // being made.
    brxTDataSource other;
    other.SetDataSet(&Query());
    EXPECT_EQ(ShowImageFullScreen(FMain.Host(), FSettings, FSkin.get(), &other), viewer);
    EXPECT_EQ(viewer->brxDBImage->DataSource(), &other);
    EXPECT_EQ(viewer->FDataSource, &other);
}

TEST_F(FullScreenViewer, TheFirstCloseIsGrantedLateAndLaterOnesAtOnceAndEachKeepsThePlacement)
{
    CreateSettingsKey();
    TfrmImageFullScreen *viewer = Open();
    QPointer<TfrmImageFullScreen> alive = viewer;
    viewer->setGeometry(220, 160, 640, 480);
    // The refused close starts the 200 ms timer, which then sets FCanClose and closes the window.
    // FCanClose stays true, and that is why the closes further down are not delayed.
    viewer->close();
    EXPECT_TRUE(viewer->isVisible()) << "refused at first";
    EXPECT_TRUE(viewer->tmrClose.isActive());
    EXPECT_EQ(viewer->tmrClose.interval(), 200);
    ASSERT_TRUE(WaitFor([&] { return !viewer->isVisible(); }));
    EXPECT_TRUE(viewer->FCanClose);
    EXPECT_FALSE(viewer->tmrClose.isActive());
    vtest::ToolWindowHost::FreeClosedWindows();
    ASSERT_FALSE(alive.isNull()) << "hidden, not freed";
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenLeft"), 220);
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenTop"), 160);
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenWidth"), 640);
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenHeight"), 480);
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenMaximized"), 0);

    // Later closes, whichever way they come, take effect at once.
    const struct
    {
        const char *FWay;
        std::function<void(TfrmImageFullScreen &)> FClose;
    } ways[] = {
        {"close", [](TfrmImageFullScreen &AViewer) { AViewer.close(); }},
        {"Esc", [](TfrmImageFullScreen &AViewer) { QTest::keyClick(&AViewer, Qt::Key_Escape); }},
        {"minimise", [](TfrmImageFullScreen &AViewer) { AViewer.setWindowState(Qt::WindowMinimized); }},
    };
    // Each way of closing gets a top of its own: 110, 120 and 130. A close that stored nothing
    // would leave the earlier number behind and fail.
    int top = 100;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.FWay);
        ASSERT_EQ(Open(), viewer);
        EXPECT_FALSE(viewer->isMinimized());
        // On the first pass this is the 160 stored by the late close, and afterwards the top of
        // the pass before.
        EXPECT_EQ(viewer->geometry().y(), FMain.StoredInteger("frmImageFullScreenTop"))
            << "the top comes back from its own value";
        viewer->setGeometry(240, top += 10, 640, 480);
        way.FClose(*viewer);
        EXPECT_FALSE(viewer->isVisible());
        EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenTop"), top);
    }
}

TEST_F(FullScreenViewer, AViewerStoredMaximisedReopensCoveringItsMonitor)
{
    CreateSettingsKey();
    TfrmImageFullScreen *viewer = Open();
    viewer->showMaximized();
    ASSERT_TRUE(WaitFor([&] { return viewer->isMaximized(); }));
    CloseGranted(viewer);
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenMaximized"), 1);
    // Takes the window out of its maximised state without closing it, so the stored 1 stays.
    // Reopening maximised then has to come from that value and not from the window's own state.
    viewer->showNormal();
    viewer->hide();

    ASSERT_EQ(Open(), viewer);
    EXPECT_TRUE(WaitFor([&] { return viewer->isMaximized(); }));
    EXPECT_TRUE(WaitFor([&] { return viewer->frameGeometry() == viewer->screen()->availableGeometry(); }))
        << "covers " << viewer->geometry().width() << "x" << viewer->geometry().height();
}

TEST_F(FullScreenViewer, TheImageViewTakesItsSettingsAndTheWheelMagnifiesOnlyWithTheMagnifierShown)
{
    CreateSettingsKey();
    // Set before opening, since the viewer takes these over when it is shown.
    FSettings.FImageBrowserHighQualityDelay = 1234;
    FSettings.FImageEditorUseAssociated = false;
    FSettings.FImageEditorJPGAppCommandLine = "jpg-editor";
    FSettings.FImageEditorCR2AppCommandLine = "cr2-editor";
    FSettings.FImageEditorNEFAppCommandLine = "nef-editor";
    FSettings.FImageBrowserFullScreenMagnifierPower = 150;
    TfrmImageFullScreen *viewer = Open();
    brxTDBImage &image = *viewer->brxDBImage;
    EXPECT_EQ(image.Delay(), 1234);
    EXPECT_FALSE(image.FEditorUseAssociated);
    EXPECT_EQ(image.FEditorJPGAppCommandLine, "jpg-editor");
    EXPECT_EQ(image.FEditorCR2AppCommandLine, "cr2-editor");
    EXPECT_EQ(image.FEditorNEFAppCommandLine, "nef-editor");
    EXPECT_EQ(image.MagnifierPower(), 150);

    const auto wheel = [&] {
        // An angle of 120 is one notch of a usual wheel. The event goes straight to the viewer
        // window and so bypasses the picture on top of it.
        QWheelEvent event(QPointF(50, 50), viewer->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer, &event);
    };
    wheel();
    EXPECT_EQ(image.MagnifierPower(), 150) << "ignored without the magnifier";
    image.SetMagnifierShow(true);
    wheel();
    // One notch takes the power from 150 to 156.
    EXPECT_EQ(image.MagnifierPower(), 156);
    CloseGranted(viewer);
    EXPECT_EQ(FSettings.FImageBrowserFullScreenMagnifierPower, 156);
}

// The wheel where the user turns it: over the picture, which would take every turn itself.
TEST_F(FullScreenViewer, WheelWithoutMagnifierOverThePictureChangesNoPowerAndNoneIsSaved)
{
    CreateSettingsKey();
    FSettings.FImageBrowserFullScreenMagnifierPower = 150;
    TfrmImageFullScreen *viewer = Open();
    brxTDBImage &image = *viewer->brxDBImage;
    const QPoint middle = viewer->rect().center();
    // The innermost widget at this point is the one a real wheel turn would reach first, so the
    // events are sent there.
    QWidget *underMouse = viewer->childAt(middle);
    ASSERT_NE(underMouse, nullptr);
    // Makes sure the receiver is the picture or lies inside it. Otherwise the test could pass
    // without touching the picture.
    ASSERT_TRUE(image.Image() == underMouse || image.Image()->isAncestorOf(underMouse))
        << underMouse->metaObject()->className();
    const auto wheel = [&](int ADelta) {
        // A wheel event carries its position relative to the receiver, so the point is converted
        // from the viewer's coordinates.
        const QPointF local = underMouse->mapFrom(viewer, QPointF(middle));
        QWheelEvent event(local, underMouse->mapToGlobal(local), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(underMouse, &event);
    };
    // Two notches up and one down do not cancel out, so a power that followed the wheel could not
    // end at 150 by chance.
    for (const int delta : {120, 120, -120})
        wheel(delta);
    EXPECT_EQ(image.MagnifierPower(), 150) << "ignored without the magnifier";

    image.SetMagnifierShow(true);
    wheel(120);
    EXPECT_EQ(image.MagnifierPower(), 156) << "the magnifier shown: the picture's own wheel";
    // Hidden again, so the last notch must be ignored and the saved power stays at 156.
    image.SetMagnifierShow(false);
    wheel(120);
    CloseGranted(viewer);
    EXPECT_EQ(FSettings.FImageBrowserFullScreenMagnifierPower, 156);
}

TEST_F(FullScreenViewer, WithoutASettingsKeyTheViewerKeepsItsDefaultsAndWritesNothing)
{
    // Passing false only tries to open the key. The check confirms that it is absent without
    // creating it.
    ASSERT_FALSE(brxTRegistry(FMain->FAppRootKey).OpenKey(QLatin1String(vtest::ToolWindowHost::Key), false));
    FSettings.FImageBrowserHighQualityDelay = 1234;
    FSettings.FImageBrowserFullScreenMagnifierPower = 75;
    TfrmImageFullScreen *viewer = Open();
    // 1000 is the view's own delay, so the 1234 from the settings was not taken over.
    EXPECT_EQ(viewer->brxDBImage->Delay(), 1000);
    EXPECT_EQ(viewer->geometry(), QRect(140, 140, 600, 400));
    CloseGranted(viewer);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(FMain.StoredInteger("frmImageFullScreenLeft"), -1);
    // The view's own power, never taken from the settings, is not written into them either.
    EXPECT_EQ(FSettings.FImageBrowserFullScreenMagnifierPower, 75);
}

TEST_F(FullScreenViewer, ClosingTheBrowserWindowWhileTheViewerShowsItsRowsLeavesAnEmptyViewer)
{
    TfrmImageBrowser *window = OpenImageBrowserForm(FMain.Host());
    // Opened before the frame is handed over, because Open() works through FFrame, which is null
    // after the release.
    TfrmImageFullScreen *viewer = Open();
    // The window becomes the frame's parent and deletes it. Without the release the test's own
    // pointer would delete it a second time.
    TframeImageBrowser *frame = FFrame.release();
    frame->setParent(window);
    window->layout()->addWidget(frame);
    ASSERT_EQ(viewer->brxDBImage->DataSource(), frame->dsImages);
    EXPECT_EQ(frame->brxDBImage->Histogram(), frame->brxDBHistogram) << "the image view feeds the histogram";

    window->close();
    vtest::ToolWindowHost::FreeClosedWindows();
    EXPECT_EQ(frameImageBrowser(), nullptr);
    ASSERT_EQ(frmImageFullScreen(), viewer);
    // The data source died with the frame, so both references have to be null by now. Otherwise
    // the redraw below would reach a destroyed object.
    EXPECT_EQ(viewer->brxDBImage->DataSource(), nullptr);
    EXPECT_EQ(viewer->FDataSource, nullptr);
    viewer->brxDBImage->ReDraw();
    EXPECT_FALSE(vtest::GrabWidget(viewer).isNull());
    CloseGranted(viewer);
    EXPECT_FALSE(viewer->isVisible());
}

} // namespace
