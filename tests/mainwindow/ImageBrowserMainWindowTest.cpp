// The image browser in the real main window, on the staged Canon edition with its simulated
// 5D Mark IV: a shot shows in the browser attached in the window, detached in its own window,
// and not at all when hidden; "Toggle IB/LV" swaps live view and the browser, also after a
// capture in live view; the full-screen viewer opens from an action and closes with the
// program; and every browser action runs through the dispatcher on the placed frame.

#include "camera/controller/brxTCamController.h"
#include "catalogue/browser/TfrmImageBrowser.h"
#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/brxTScreenMagnifier.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>
#include <limits>

namespace {

// ---- pictures --------------------------------------------------------------------------------

// The mean colours of a grid of cells over a picture.
QImage Cells(const QImage &APicture)
{
    return APicture.convertToFormat(QImage::Format_RGB32)
        .scaled(8, 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Whether AShown is APicture (scaled and compressed again), seen cell by cell: the cells'
// colours differ by little on the whole and by no more than a stray edge anywhere.
::testing::AssertionResult ShowsPicture(const QImage &AShown, const QImage &APicture)
{
    constexpr int MeanTolerance = 10;
    constexpr int CellTolerance = 40;
    if (AShown.isNull() || APicture.isNull())
        return ::testing::AssertionFailure() << "no picture to compare";
    const QImage shown = Cells(AShown);
    const QImage picture = Cells(APicture);
    long sum = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = shown.pixelColor(x, y);
            const QColor b = picture.pixelColor(x, y);
            if (!vtest::ColorNear(a, b, CellTolerance))
                return ::testing::AssertionFailure() << "cell " << x << "," << y << " shows " << a.name().toStdString()
                                                     << ", the picture has " << b.name().toStdString();
            sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    const long mean = sum / (3L * shown.width() * shown.height());
    if (mean > MeanTolerance)
        return ::testing::AssertionFailure() << "the cells differ by " << mean << " on average";
    return ::testing::AssertionSuccess();
}

// The smallest mean difference (per channel) between APicture and the part of AShot it
// could be painted over, its top-left anywhere in the shot; a few sample points per picture.
int BestPlacement(const QImage &AShot, const QImage &APicture)
{
    const QImage shot = AShot.convertToFormat(QImage::Format_RGB32);
    const QImage picture = APicture.convertToFormat(QImage::Format_RGB32);
    int best = std::numeric_limits<int>::max();
    for (int top = 0; top + picture.height() <= shot.height(); ++top)
        for (int left = 0; left + picture.width() <= shot.width(); ++left) {
            long sum = 0;
            int count = 0;
            for (int y = 0; y < picture.height(); y += 3)
                for (int x = 0; x < picture.width(); x += 3) {
                    const QRgb a = shot.pixel(left + x, top + y);
                    const QRgb b = picture.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                    count += 3;
                }
            best = std::min(best, count ? int(sum / count) : best);
        }
    return best;
}

// Triggers a menu item of the main window as the user does.
void Choose(TfrmMain &AMain, const char *AItem)
{
    AMain.MenuItem(QLatin1String(AItem))->trigger();
}

// ---- the started program --------------------------------------------------------------------

class ImageBrowserMainWindow : public vtest::LiveViewMainWindow
{
protected:
    void SetUp() override
    {
        LiveViewMainWindow::SetUp();
        Main().edtFolder->setText(FCaptures.Path());
        Main().edtFileName->setText(QStringLiteral("IB_@MCT"));
    }

    QStringList FiledJpegs() const
    {
        return QDir(FCaptures.Path()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    // Shoots with the Body tab's button and waits until the picture is filed and the camera
    // is free again; the filed file's path.
    QString Shoot()
    {
        const qsizetype before = FiledJpegs().size();
        if (!vtest::ClickWhenEnabled(Main().btnShootNoAF))
            return QStringLiteral("<the shoot button stayed disabled>");
        if (!vtest::WaitFor([&] { return FiledJpegs().size() > before; }) ||
            !vtest::WaitFor([] { return !States().InState(gsCamBusy); }))
            return QStringLiteral("<nothing was filed: ") + Messages().join(u'/') + u'>';
        return FCaptures.File(FiledJpegs().last());
    }

    static brxTDataSet *Rows(TframeImageBrowser *AFrame) { return AFrame->dsImages->DataSet(); }

    // Waits until the browser's current row is the file.
    ::testing::AssertionResult ShowsRow(TframeImageBrowser *AFrame, const QString &AFiled)
    {
        const QString name = QFileInfo(AFiled).fileName();
        const auto current = [AFrame] {
            brxTDataSet *rows = Rows(AFrame);
            return rows && rows->Active() && !rows->IsEmpty() ? rows->Value(QStringLiteral("SRC_FILE_NAME")).toString()
                                                              : QString();
        };
        if (vtest::WaitFor([&] { return current() == name; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the browser's row is \"" << current().toStdString() << "\", not \""
                                             << name.toStdString() << '"';
    }

    // What the browser's strip and image view paint is the capture: its thumbnail in the
    // strip, its picture in the image view.
    void ExpectPaintedCapture(TframeImageBrowser *AFrame, const QString &AFiled)
    {
        const QImage capture(AFiled);
        ASSERT_FALSE(capture.isNull()) << AFiled.toStdString();
        brxTDataSet *rows = Rows(AFrame);
        rows->FetchBlobs(QStringLiteral("THUMB"), rows->CurrentRow(), 1);
        const QImage thumb = QImage::fromData(rows->Value(QStringLiteral("THUMB")).toByteArray());
        ASSERT_TRUE(ShowsPicture(thumb, capture)) << "the catalogue's thumbnail is the capture";
        // The strip draws it scaled to its cells' width.
        brxTDBThumbStrip *strip = AFrame->brxTDBThumbStrip2;
        const double scale = double(strip->CellWidth()) / brxTDBThumbStrip::BaseCellWidth;
        const QImage drawn = thumb.scaled(int(thumb.width() * scale), int(thumb.height() * scale), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        int placement = std::numeric_limits<int>::max();
        EXPECT_TRUE(vtest::WaitFor([&] { return (placement = BestPlacement(vtest::GrabWidget(strip), drawn)) <= 12; }))
            << "the thumbnail is nowhere in the strip (closest mean difference " << placement << ")";

        // The image view paints the capture into the rectangle of its picture.
        TImgView32 *view = AFrame->brxDBImage->Image();
        const auto painted = [view] {
            const TRect r = view->GetBitmapRect();
            return vtest::GrabWidget(view).copy(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)));
        };
        EXPECT_TRUE(vtest::WaitFor([&] { return ShowsPicture(painted(), capture); }));
        EXPECT_TRUE(ShowsPicture(painted(), capture)) << "the image view";
    }

    vtest::TempFolder FCaptures;
};

TEST_F(ImageBrowserMainWindow, AShotShowsInTheAttachedBrowsersStripAndImageView)
{
    TfrmMain &main = Main();
    TframeImageBrowser *frame = main.ImageBrowser();
    ASSERT_NE(frame, nullptr) << "the first start places the browser in the window";
    EXPECT_EQ(frame->parentWidget(), main.pnlHOSTImageBrowser);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_TRUE(main.MenuItem(QStringLiteral("mnuBrowserAttached"))->isChecked());
    EXPECT_EQ(frame->brxThumbnailController->Repository(), main.brxThumbRepository);
    EXPECT_TRUE(frame->mnuThumbsSync->isChecked());

    Connect();
    const QString filed = Shoot();
    ASSERT_TRUE(QFile::exists(filed)) << filed.toStdString();
    // The browser went to the capture's folder, its tree along.
    EXPECT_EQ(frame->brxThumbnailController->Path(), FCaptures.Path() + u'/');
    EXPECT_EQ(frame->ShellFolderTree->Path(), FCaptures.Path());
    EXPECT_EQ(main.Settings()->FImageBrowserRecentPath, FCaptures.Path() + u'/');
    ASSERT_TRUE(ShowsRow(frame, filed));
    ExpectPaintedCapture(frame, filed);
    // The next shot joins it.
    const QString second = Shoot();
    ASSERT_TRUE(ShowsRow(frame, second));
    EXPECT_EQ(Rows(frame)->RecordCount(), 2);
}

TEST_F(ImageBrowserMainWindow, TheFirstStartsBrowserAndViewerKeepTheSettingsMagnifierPowers)
{
    // A first start: the settings key holds nothing until the program ends.
    TfrmMain &main = Main();
    ASSERT_EQ(main.Settings()->FImageBrowserMagnifierPower, 25);
    EXPECT_EQ(main.ImageBrowser()->brxDBImage->MagnifierPower(), 25);
    ASSERT_TRUE(main.ExecuteActionId(65));
    ASSERT_NE(frmImageFullScreen(), nullptr);
    ASSERT_TRUE(CloseTwoPass());

    RestartProgram();
    EXPECT_EQ(Main().Settings()->FImageBrowserMagnifierPower, 25);
    EXPECT_EQ(Main().Settings()->FImageBrowserFullScreenMagnifierPower, 25);
    EXPECT_EQ(Main().ImageBrowser()->brxDBImage->MagnifierPower(), 25);
}

TEST_F(ImageBrowserMainWindow, AShotShowsInTheDetachedBrowsersWindow)
{
    TfrmMain &main = Main();
    Choose(main, "mnuBrowserDetached");
    EXPECT_EQ(main.Settings()->FfrmImageBrowserMode, TfrmMain::BrowserDetached);
    TframeImageBrowser *frame = main.ImageBrowser();
    ASSERT_NE(frame, nullptr);
    TfrmImageBrowser *window = frmImageBrowser();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(frame->window(), window);
    EXPECT_TRUE(main.pnlHOSTImageBrowser->findChildren<TframeImageBrowser *>().isEmpty());
    EXPECT_FALSE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_EQ(main.IB_LV_ONTOP(), 0);

    Connect();
    const QString filed = Shoot();
    ASSERT_TRUE(ShowsRow(frame, filed));
    ExpectPaintedCapture(frame, filed);

    // Closing the window frees the browser; the Browser button then has nothing to show, and
    // a capture is still catalogued.
    window->close();
    ASSERT_TRUE(vtest::WaitFor([] { return frmImageBrowser() == nullptr; }));
    EXPECT_EQ(main.ImageBrowser(), nullptr);
    main.btnBrowserClick();
    EXPECT_EQ(frmImageBrowser(), nullptr);
    const QString second = Shoot();
    EXPECT_TRUE(QFile::exists(second)) << second.toStdString();

    // Attached again: a new frame in the window's host shows the folder of the captures.
    Choose(main, "mnuBrowserAttached");
    frame = main.ImageBrowser();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentWidget(), main.pnlHOSTImageBrowser);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
}

TEST_F(ImageBrowserMainWindow, AHiddenBrowserShowsNothingAndTheShotIsStillFiled)
{
    TfrmMain &main = Main();
    Choose(main, "mnuBrowserHidden");
    EXPECT_EQ(main.ImageBrowser(), nullptr);
    EXPECT_EQ(frmImageBrowser(), nullptr);
    EXPECT_TRUE(main.pnlHOSTImageBrowser->findChildren<QWidget *>().isEmpty());
    EXPECT_FALSE(main.HostInFront(main.pnlHOSTImageBrowser));
    const QString recent = main.Settings()->FImageBrowserRecentPath;

    Connect();
    const QString filed = Shoot();
    EXPECT_TRUE(QFile::exists(filed)) << filed.toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'/').toStdString();
    // Nothing was placed or followed.
    EXPECT_EQ(main.ImageBrowser(), nullptr);
    EXPECT_TRUE(main.pnlHOSTImageBrowser->findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(main.Settings()->FImageBrowserRecentPath, recent);
    // The Browser button brings nothing in front.
    main.pnlHOSTLiveView->raise();
    main.btnBrowserClick();
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
}

TEST_F(ImageBrowserMainWindow, ToggleIBLVWithNoCameraTurnsNoLiveViewOn)
{
    // No camera: the toggle that would bring live view in front runs the Live View
    // button's click while the button is disabled; it must not switch live view on for a
    // camera that is not there (the first frame request would go nowhere, and the window
    // would wait in live view for frames that never come).
    TfrmMain &main = Main();
    ASSERT_FALSE(main.CamController->Active());
    ASSERT_FALSE(main.btnLiveView->isEnabled());
    for (int press = 0; press < 2 && main.IB_LV_ONTOP() != 2; ++press)
        main.ExecuteActionId(64);
    ASSERT_EQ(main.IB_LV_ONTOP(), 2);
    main.ExecuteActionId(64);
    EXPECT_FALSE(main.CamController->LiveViewEnabled());
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_FALSE(States().InState(gsInLiveView));
}

TEST_F(ImageBrowserMainWindow, ToggleIBLVSwapsLiveViewAndTheBrowserAlsoAfterACaptureInLiveView)
{
    TfrmMain &main = Main();
    main.Settings()->FLVIBAutoToggle = true;
    main.Settings()->FLVIBAutoToggleReturn = true;
    ASSERT_TRUE(States().InState(gsWorkflowNone));
    Connect();
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
    ASSERT_EQ(main.IB_LV_ONTOP(), 1);

    // The action: the browser comes in front, then live view with its next frame.
    EXPECT_TRUE(main.ExecuteActionId(64));
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_EQ(main.IB_LV_ONTOP(), 2);
    EXPECT_TRUE(main.ExecuteActionId(64));
    EXPECT_EQ(main.IB_LV_ONTOP(), 1);
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));

    // A capture in live view brings the browser in front, showing it; the return timer
    // brings live view back.
    const QString filed = Shoot();
    ASSERT_TRUE(QFile::exists(filed)) << filed.toStdString();
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_EQ(main.IB_LV_ONTOP(), 2);
    EXPECT_TRUE(main.tmrLVIBToggle->isActive());
    ASSERT_TRUE(ShowsRow(main.ImageBrowser(), filed));
    main.tmrLVIBToggleTimer();
    EXPECT_FALSE(main.tmrLVIBToggle->isActive());
    EXPECT_EQ(main.IB_LV_ONTOP(), 1);
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView)) << "live view is back in front";
}

TEST_F(ImageBrowserMainWindow, ACaptureInLiveViewLeavesLiveViewInFrontWhileTheBrowserIsDetached)
{
    TfrmMain &main = Main();
    Choose(main, "mnuBrowserDetached");
    main.Settings()->FLVIBAutoToggle = true;
    Connect();
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
    ASSERT_EQ(main.IB_LV_ONTOP(), 0) << "the browser has a window of its own";
    const QString filed = Shoot();
    ASSERT_TRUE(QFile::exists(filed)) << filed.toStdString();
    // The detached window shows the capture; the main window's empty browser host stays
    // behind live view.
    EXPECT_TRUE(ShowsRow(main.ImageBrowser(), filed));
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
    EXPECT_EQ(main.IB_LV_ONTOP(), 0);
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
}

TEST_F(ImageBrowserMainWindow, TheFullScreenViewerOpensFromAnActionAndClosesWithTheProgram)
{
    TfrmMain &main = Main();
    Connect();
    const QString filed = Shoot();
    ASSERT_TRUE(ShowsRow(main.ImageBrowser(), filed));
    ASSERT_EQ(frmImageFullScreen(), nullptr);

    EXPECT_TRUE(main.ExecuteActionId(65));
    TfrmImageFullScreen *viewer = frmImageFullScreen();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), filed);
    EXPECT_EQ(viewer->brxDBImage->DataSource(), main.ImageBrowser()->dsImages);
    const QPointer<TfrmImageFullScreen> watched(viewer);

    // The close's first pass closes the viewer; the second frees it.
    ASSERT_FALSE(main.close());
    EXPECT_TRUE(vtest::WaitFor([&watched] { return !watched || !watched->isVisible(); }));
    ASSERT_TRUE(CloseTwoPass());
    EXPECT_EQ(frmImageFullScreen(), nullptr);
    EXPECT_TRUE(watched.isNull());
}

// ---- every browser action on the placed frame --------------------------------------------------

// The program whose browser shows a folder of three pictures of the simulated camera (the
// user picked the folder in the tree: their bakes are folder work, so that a rebake may be
// asked at once), and an export script that notes what it was given.
class ImageBrowserMainWindowActions : public CaptureFilingFixture
{
protected:
    void SetUp() override
    {
        CaptureFilingFixture::SetUp();
        ASSERT_NE(Frame(), nullptr);
        for (const char *name : {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"})
            FCaptures.Write(QLatin1String(name), Jpeg());
        Frame()->ShellFolderTree->SetPath(FCaptures.Path());
        ASSERT_TRUE(vtest::WaitFor([this] { return Rows()->Active() && Rows()->RecordCount() == 3; }))
            << Filed().join(u' ').toStdString();
        FScript = FScripts.Write(QStringLiteral("export.sh"), "#!/bin/sh\n"
                                                              "out=\"$(dirname \"$0\")/args.txt\"\n"
                                                              "printf '%s\\n' \"$1\" > \"$out.part\"\n"
                                                              "mv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(FScript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Main().Settings()->FExportPath = FScript;
    }

    TframeImageBrowser *Frame() const { return Main().ImageBrowser(); }
    brxTDataSet *Rows() const { return Frame()->dsImages->DataSet(); }
    QString Current() const
    {
        return Rows()->Value(QStringLiteral("SRC_PATH")).toString() + Rows()->Value(QStringLiteral("SRC_FILE_NAME")).toString();
    }
    // A column of the catalogue's row of a file, as stored (the test's names are unique).
    int Stored(const QString &AColumn, const QString &AFile) const
    {
        return Main()
            .RepositoryConnection()
            ->Connection()
            .Scalar(QStringLiteral("SELECT %1 FROM IMAGE WHERE SRC_FILE_NAME = ?").arg(AColumn),
                    {QFileInfo(AFile).fileName()}, -1)
            .toInt();
    }
    QString Exported() const
    {
        QFile file(FScripts.File(QStringLiteral("args.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    brxTDBImage &View() const { return *Frame()->brxDBImage; }
    TfrmImageFullScreen *Viewer() const
    {
        TfrmImageFullScreen *viewer = frmImageFullScreen();
        return viewer && viewer->isVisible() ? viewer : nullptr;
    }

    vtest::TempFolder FScripts;
    QString FScript;
};

TEST_F(ImageBrowserMainWindowActions, EveryBrowserActionRunsItsHandlerOnThePlacedFrame)
{
    TfrmMain &main = Main();
    QString target; // the file an action acts on, noted before it runs
    const struct
    {
        const char *FWhat;
        int FId;
        std::function<void()> FBefore;
        std::function<bool()> FEffect;
    } cases[] = {
        {"LIB - First", 81, [&] { Rows()->Last(); }, [&] { return Rows()->RecNo() == 1; }},
        {"LIB - Next", 82, [&] { Rows()->First(); }, [&] { return Rows()->RecNo() == 2; }},
        {"LIB - Last", 84, [&] { Rows()->First(); }, [&] { return Rows()->RecNo() == 3; }},
        {"LIB - Prior", 83, [&] { Rows()->Last(); }, [&] { return Rows()->RecNo() == 2; }},
        {"IB - Toggle Mag (on)", 66, [&] { View().SetMagnifierShow(false); }, [&] { return View().MagnifierShow(); }},
        {"IB - Toggle Mag (off)", 66, [&] { View().SetMagnifierShow(true); }, [&] { return !View().MagnifierShow(); }},
        {"IB - Mag 1", 67, [&] { View().SetMagnifierPower(400); }, [&] { return View().MagnifierPower() == 25; }},
        {"IB - Mag 2", 68, [&] { View().SetMagnifierPower(400); }, [&] { return View().MagnifierPower() == 50; }},
        {"IB - Mag 3", 69, [&] { View().SetMagnifierPower(400); }, [&] { return View().MagnifierPower() == 100; }},
        {"IB - Mag 4", 70, [&] { View().SetMagnifierPower(400); }, [&] { return View().MagnifierPower() == 200; }},
        {"IB - Mag 5", 71, [&] { View().SetMagnifierPower(400); }, [&] { return View().MagnifierPower() == 300; }},
        {"IB Thumb - High Quality", 72,
         [&] {
             Rows()->First();
             target = Current();
             ASSERT_EQ(Stored(QStringLiteral("QUALITY"), target), 0);
         },
         [&] { return Stored(QStringLiteral("QUALITY"), target) == 1; }},
        {"IB Thumb - Toggle Flag", 73,
         [&] {
             Rows()->Last();
             target = Current();
             ASSERT_EQ(Stored(QStringLiteral("FLAG"), target), 0);
         },
         [&] { return Stored(QStringLiteral("FLAG"), target) == 1; }},
        {"Toggle UI Magnifier (on)", 74, [] {},
         [&] { return main.Magnifier() && main.Magnifier()->isVisible(); }},
        {"Toggle UI Magnifier (off)", 74, [] {},
         [&] { return main.Magnifier() && !main.Magnifier()->isVisible(); }},
        {"Post-Capture - Execute", 75,
         [&] {
             Rows()->First();
             Rows()->Next();
             target = Current();
         },
         [&] { return Exported() == target; }},
        {"IB - Toggle Fullscreen (open)", 65,
         [&] {
             Rows()->Last();
             target = Current();
         },
         [&] { return Viewer() && Viewer()->windowTitle() == target; }},
        {"IB - Toggle Fullscreen (close)", 65, [] {}, [&] { return !Viewer(); }},
        {"Toggle IB/LV", 64,
         [&] {
             main.pnlHOSTLiveView->raise();
             main.SetIB_LV_ONTOP(1);
         },
         [&] { return main.HostInFront(main.pnlHOSTImageBrowser) && main.IB_LV_ONTOP() == 2; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        c.FBefore();
        ASSERT_FALSE(c.FEffect()) << "the effect is not there before the action";
        EXPECT_TRUE(main.Actions()->ExecuteActionId(c.FId));
        EXPECT_TRUE(vtest::WaitFor(c.FEffect));
    }
}

TEST_F(ImageBrowserMainWindowActions, ToggleFlagTogglesTheImageShownWhereverTheMenuLastOpened)
{
    // The strip's menu opens on the first image and flags it.
    Rows()->First();
    const QString first = Current();
    Q_EMIT Frame()->pumThumbs->aboutToShow();
    Frame()->mnuThumbsFlag->trigger();
    ASSERT_EQ(Stored(QStringLiteral("FLAG"), first), 1);

    // The action on the next image, unflagged, flags it; again, unflags it.
    ASSERT_TRUE(Main().Actions()->ExecuteActionId(82));
    const QString second = Current();
    ASSERT_NE(second, first);
    ASSERT_EQ(Stored(QStringLiteral("FLAG"), second), 0);
    EXPECT_TRUE(Main().Actions()->ExecuteActionId(73));
    EXPECT_EQ(Stored(QStringLiteral("FLAG"), second), 1);
    EXPECT_TRUE(Main().Actions()->ExecuteActionId(73));
    EXPECT_EQ(Stored(QStringLiteral("FLAG"), second), 0);
    EXPECT_EQ(Stored(QStringLiteral("FLAG"), first), 1);
}

TEST_F(ImageBrowserMainWindowActions, AWorkflowStripsShowInBrowserReachesThePlacedFrame)
{
    TfrmMain &main = Main();
    Rows()->First();
    main.pnlHOSTLiveView->raise();
    main.ShowInImageBrowser(FCaptures.Path() + u'/', QStringLiteral("IMG_3.jpg"), true);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    EXPECT_EQ(Rows()->Value(QStringLiteral("SRC_FILE_NAME")).toString(), QStringLiteral("IMG_3.jpg"));
}

TEST_F(ImageBrowserMainWindowActions, TheWheelOverTheTabsZoomsTheMagnifierWhileTheImageViewHasTheFocus)
{
    TfrmMain &main = Main();
    brxTDBImage &view = View();
    view.SetMagnifierPower(100);
    view.SetMagnifierShow(true);
    main.activateWindow();
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.isActiveWindow(); }));
    view.Image()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(vtest::WaitFor([&view] { return view.isAncestorOf(QApplication::focusWidget()); }));
    const auto wheelOverTheTabs = [&main] {
        QWheelEvent wheel(QPointF(20, 20), main.tsBody->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(main.tsBody, &wheel);
    };
    wheelOverTheTabs();
    EXPECT_EQ(view.MagnifierPower(), 104);
    // Without the magnifier, or with the focus elsewhere, the tabs column has the wheel.
    view.SetMagnifierShow(false);
    wheelOverTheTabs();
    EXPECT_EQ(view.MagnifierPower(), 104);
    view.SetMagnifierShow(true);
    main.edtFileName->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.edtFileName->hasFocus(); }));
    wheelOverTheTabs();
    EXPECT_EQ(view.MagnifierPower(), 104);
}

TEST_F(ImageBrowserMainWindowActions, TheSyncCheckIsKeptInTheProfileAcrossPlacementsAndStarts)
{
    TfrmMain &main = Main();
    // Unticked, the browser no longer follows the captures.
    Frame()->mnuThumbsSync->trigger();
    ASSERT_FALSE(Frame()->brxThumbnailController->AutoSync());
    vtest::TempFolder elsewhere;
    main.edtFolder->setText(elsewhere.Path());
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Frame()->brxThumbnailController->Path(), FCaptures.Path() + u'/');

    // A new placement takes the check from the profile, and so does the next start.
    Choose(main, "mnuBrowserDetached");
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->mnuThumbsSync->isChecked());
    EXPECT_FALSE(Frame()->brxThumbnailController->AutoSync());
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    ASSERT_NE(Main().ImageBrowser(), nullptr);
    EXPECT_EQ(frmImageBrowser(), Main().ImageBrowser()->window()) << "detached again";
    EXPECT_FALSE(Main().ImageBrowser()->mnuThumbsSync->isChecked());
}

} // namespace
