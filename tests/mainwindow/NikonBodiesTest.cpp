// One body of each Nikon family walked through the main window of the staged Nikon
// edition: a D850-class DSLR, a Z body in live view, the Df with its control lock, and an
// old body without live view but with its built-in flash and the Flash tab.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/BRXTsExposureMeter.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "tests/mainwindow/NikonEndToEndFixture.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QFormLayout>
#include <QTabWidget>

namespace {

using vtest::NikonEndToEnd;

// The callers use the result without a null check, so AName has to be a list the panel really has.
QComboBox *Combo(const TfrmMain &AMain, const char *AName)
{
    return AMain.BodySettings()->Combo(QLatin1String(AName));
}

// Follows the settings from the panel through the camera into the saved file: the EXIF values at
// the end prove that the camera took them, which the panel's own text could not.
TEST_F(NikonEndToEnd, ADslrTakesTheChosenSettingsAndItsMeterMovesBeforeTheShot)
{
    TfrmMain &main = Main();
    Connect(brxNikonD850);
    // Manual comes first: it leaves shutter speed and aperture to the user, and it lets a change
    // of ISO show on the meter instead of being balanced by the camera.
    ASSERT_TRUE(Choose("cbExposureMode", QStringLiteral("Manual")));
    // The texts have to match the list entries exactly, including the blank in "f/ 8", because the
    // entry is looked up by its whole text.
    const struct
    {
        const char *FBox;
        const char *FChoice;
    } choices[] = {{"cbShutterSpeed", "1/250"},      {"cbAperture", "f/ 8"},       {"cbISO", "400"},
                   {"cbWBMode", "Direct sunlight"}, {"cbImageType", "JPEG Fine"}, {"cbImageSize", "Medium"}};
    for (const auto &choice : choices)
        ASSERT_TRUE(Choose(choice.FBox, QLatin1String(choice.FChoice)));
    // Looks only at failed commands with "_SET" in their word, so a failed query does not count
    // here.
    EXPECT_TRUE(FFailed.filter(QStringLiteral("_SET")).isEmpty()) << FFailed.join(' ').toStdString();

    // Two stops more sensitivity: the camera moves its needle, the meter follows at once.
    BRXTsExposureMeter *meter = main.BodySettings()->ExposureMeter();
    const double before = meter->ExposureStatusValue();
    // From 400 to 1600 the sensitivity doubles twice, which is two stops. The check asks for a
    // rise of more than 1.5 and so leaves some room in the reading.
    ASSERT_TRUE(Choose("cbISO", QStringLiteral("1600")));
    EXPECT_TRUE(vtest::WaitFor([&] { return meter->ExposureStatusValue() > before + 1.5; }))
        << before << " -> " << meter->ExposureStatusValue();
    // Back to 400 before the shot, as the EXIF check below expects that value.
    ASSERT_TRUE(Choose("cbISO", QStringLiteral("400")));

    ASSERT_TRUE(Shoot());
    // With an empty list value(0) gives an empty string, so the checks below fail with a message
    // instead of reading past the end.
    const QString jpeg = Filed().value(0);
    EXPECT_TRUE(jpeg.endsWith(QLatin1String(".jpg"))) << jpeg.toStdString();
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:Model"), jpeg), QStringLiteral("NIKON D850"));
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:ExposureTime"), jpeg), QStringLiteral("1/250"));
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:FNumber"), jpeg), QStringLiteral("8.0"));
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:ISO"), jpeg), QStringLiteral("400"));
    // The full width of this body is 8256 pixels, and 8256 * 3 / 4 = 6192.
    EXPECT_EQ(ExifTool(QStringLiteral("File:ImageWidth"), jpeg).toInt(), 6192) << "Medium: three quarters";
    EXPECT_EQ(ExifTool(QStringLiteral("IPTC:OriginatingProgram"), jpeg), QStringLiteral("VantorixNikon"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
}

TEST_F(NikonEndToEnd, AZBodyLiveViewZoomsFocusesOnAClickAndStepsItsFocus)
{
    TfrmMain &main = Main();
    Connect(brxNikonZ6II);
    ASSERT_TRUE(OpenLiveView(2));
    TframeLiveView *frame = main.LiveViewFrame();
    EXPECT_EQ(frame->ZoomList().size(), 4);

    // The second zoom button: the camera's "100 %" step, a quarter of the sensor's width in
    // the frames that follow.
    ASSERT_TRUE(ClickBar("btnZoom1"));
    EXPECT_TRUE(QueuedAs("LIVEVIEWZOOM_SET", QStringLiteral("3: 100 %")));
    // Frames already under way may still show the whole picture, so a few pass before the area is
    // looked at.
    ASSERT_TRUE(WaitFrames(3));
    // 6048 is the full width, so any smaller display area means that the camera has zoomed in.
    EXPECT_TRUE(vtest::WaitFor([frame] { return frame->ImageViewer()->ImageLayer()->GenericMetaData().FDisplayAreaSizeX < 6048; }));
    ASSERT_TRUE(ClickBar("btnZoom0"));
    // First the zoom-out must have run, then two more frames must arrive, so that the click below
    // is made on the whole picture again.
    Settle();
    ASSERT_TRUE(WaitFrames(2));

    // A click on the picture moves the AF area there; a double click focuses.
    const int areas = Completed("LIVEVIEWCONTRASTAFAREA_SET");
    const brxTGenericMetaData &shown = frame->ImageViewer()->ImageLayer()->GenericMetaData();
    ASSERT_EQ(shown.FTotalSizeX, 6048);
    // A quarter of the picture's width in, in the picture's own pixels.
    frame->ImageViewerImageLayerSingleClick(frame->ImageViewer(), shown.FJPEGSizeX / 4, shown.FJPEGSizeY / 2);
    ASSERT_TRUE(vtest::WaitFor([&] { return Completed("LIVEVIEWCONTRASTAFAREA_SET") > areas; }));
    // The click is given in JPEG pixels but the focus box in full-size ones: a quarter of the way
    // across is 6048 / 4 = 1512, whatever the width of the JPEG.
    EXPECT_EQ(frame->FocusBoxLast().x(), 6048 / 4);
    // Contrast autofocus: the frames show the lens driving, then at rest and in focus.
    ASSERT_TRUE(ClickBar("btnContrastAF"));
    ASSERT_TRUE(vtest::WaitFor([&] { return Completed("LIVEVIEWCONTRASTAF_START") == 1; }));
    // The completed start command only means that focusing has begun; the result is a state of its
    // own that comes later, hence the longer limit.
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsContrastFocusResultGood); }, 60000));
    EXPECT_TRUE(vtest::WaitFor([] { return States().InState(gsContrastFocusIdle); }));
    EXPECT_FALSE(States().InState(gsContrastFocusInTransit));

    // The four focus buttons drive the lens both ways in coarse and fine steps.
    for (const char *button : {"btnLVFocusNearCoarse", "btnLVFocusNearFine", "btnLVFocusFarFine", "btnLVFocusFarCoarse"})
        ASSERT_TRUE(ClickBar(button)) << button;
    // The clicks only queue their commands, so the count is read after all of them have run. Four
    // clicks must give four drives, none dropped or merged.
    Settle();
    EXPECT_EQ(Completed("LIVEVIEWFOCUSDRIVE_SET"), 4);
    EXPECT_TRUE(FFailed.filter(QStringLiteral("LIVEVIEW")).isEmpty()) << FFailed.join(' ').toStdString();
    ASSERT_TRUE(WaitFrames(5)) << "live view goes on through it all";

    // A shot from live view, which goes on after it.
    ASSERT_TRUE(Shoot());
    // Counts from this moment on, so frames shown before the shot cannot satisfy it.
    ASSERT_TRUE(WaitFrames(5));
    EXPECT_TRUE(States().InState(gsInLiveView));
}

TEST_F(NikonEndToEnd, TheDfLocksItsControlsForAShutterSpeedAndShootsWithIt)
{
    TfrmMain &main = Main();
    Connect(brxNikonDf);
    ASSERT_TRUE(Choose("cbExposureMode", QStringLiteral("Manual")));
    ASSERT_TRUE(Choose("cbShutterSpeed", QStringLiteral("1/500")));
    // Choose has already waited for the queue to run, so a refusal would be in the list by now.
    EXPECT_FALSE(FFailed.contains(QStringLiteral("SHUTTERSPEED_SET"))) << "the driver locks the controls to set it";
    EXPECT_EQ(Combo(main, "cbShutterSpeed")->currentText(), QStringLiteral("1/500"));
    ASSERT_TRUE(Shoot());
    // The file is the proof that the exposure used the chosen speed and not just that the list
    // shows it.
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:ExposureTime"), Filed().value(0)), QStringLiteral("1/500"));
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:Model"), Filed().value(0)), QStringLiteral("NIKON Df"));
}

TEST_F(NikonEndToEnd, AnOldBodyWithoutLiveViewShootsAndItsFlashTabLabelsFollowTheirBoxes)
{
    TfrmMain &main = Main();
    Connect(brxNikonD200);
    EXPECT_TRUE(States().InState(gsHasLiveViewNot));
    EXPECT_FALSE(main.btnLiveView->isEnabled());
    EXPECT_TRUE(States().InState(gsHasInternalFlash));
    QWidget *flashTab = main.findChild<QWidget *>(QStringLiteral("tsFlash"));
    ASSERT_NE(flashTab, nullptr);
    // View > Flash shows the tab.
    QAction *showFlash = main.MenuItem(QStringLiteral("mnuViewFlash"));
    ASSERT_TRUE(showFlash->isVisible()) << "offered for a body with the built-in flash";
    // Triggering a checkable action toggles it, so doing this when it is already checked would
    // hide the tab.
    if (!showFlash->isChecked())
        showFlash->trigger();
    EXPECT_TRUE(vtest::WaitFor([&] { return main.pcTabs->isTabVisible(main.pcTabs->indexOf(flashTab)); }));

    QComboBox *mode = Combo(main, "cbFlashMode");
    EXPECT_EQ(mode->count(), 3) << "TTL, Manual, Command";
    // The tab may hold several forms, and labelForField gives null for a box that is not in the
    // form asked, so each form is tried in turn. Null at the end means that no form has a label
    // for the box.
    const auto labelOf = [flashTab](const char *ABox) -> QWidget * {
        auto *box = flashTab->findChild<QWidget *>(QLatin1String(ABox));
        for (const QFormLayout *form : flashTab->findChildren<QFormLayout *>())
            if (QWidget *label = form->labelForField(box))
                return label;
        return nullptr;
    };
    QWidget *ttlLabel = labelOf("cbFlashTTLComp");
    QWidget *powerLabel = labelOf("cbFlashManualPower");
    ASSERT_TRUE(ttlLabel && powerLabel);
    // Each mode shows its own controls and hides those of the other two; for example "Manual"
    // leaves only the power row.
    const struct
    {
        const char *FMode;
        bool FTTL, FPower, FCommander;
    } modes[] = {{"TTL", true, false, false}, {"Manual", false, true, false}, {"Command", false, false, true}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.FMode);
        ASSERT_TRUE(Choose("cbFlashMode", QLatin1String(m.FMode)));
        // isHidden tells whether the box itself was hidden, while isVisible would also be false
        // merely because a parent is not on the screen.
        EXPECT_EQ(!Combo(main, "cbFlashTTLComp")->isHidden(), m.FTTL);
        EXPECT_EQ(!ttlLabel->isHidden(), m.FTTL) << "\"TTL Comp.\" follows its box";
        EXPECT_EQ(!Combo(main, "cbFlashManualPower")->isHidden(), m.FPower);
        EXPECT_EQ(!powerLabel->isHidden(), m.FPower) << "\"Power\" follows its box";
        EXPECT_EQ(!flashTab->findChild<QWidget *>(QStringLiteral("gbFlashCommander"))->isHidden(), m.FCommander);
        // The mode list has to stay usable in each mode, or the user could not leave the one just
        // chosen.
        EXPECT_TRUE(mode->isEnabled());
    }
    EXPECT_GT(Combo(main, "cbFlashModeGroupA")->count(), 1);
    // The loop ended in "Command", where this list is hidden, but it must still hold the entries
    // it received.
    EXPECT_GT(Combo(main, "cbFlashManualPower")->count(), 1);

    ASSERT_TRUE(Shoot());
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:Model"), Filed().value(0)), QStringLiteral("NIKON D200"));
    // Checked last, so it covers the flash commands of the connect, of the mode changes and of the
    // shot.
    EXPECT_TRUE(FFailed.filter(QStringLiteral("FLASH")).isEmpty()) << FFailed.join(' ').toStdString();
}

} // namespace
