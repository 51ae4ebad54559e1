// The Nikon edition's shooting beyond the single shot, walked through the main window of
// the staged program on the simulated camera modules: a movie recorded from live view,
// downloaded and filed; a burst; a bulb exposure; an HDR set and a focus stack.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/mainwindow/NikonEndToEndFixture.h"
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>

namespace {

using vtest::NikonEndToEnd;

// The folders the files lie in, each once.
QStringList FoldersOf(const QStringList &AFiles)
{
    // The paths from Filed() begin with the folder the program filed into. removeDuplicates()
    // keeps the first of equal entries, so three files of one burst give a list of one and an
    // empty input gives an empty list. The tests assert a size of 1 before they call first(),
    // which needs an entry.
    QStringList folders;
    for (const QString &file : AFiles)
        folders << QFileInfo(file).path();
    folders.removeDuplicates();
    return folders;
}

// Both bodies go through the same running program one after the other, so whatever the first pass
// leaves behind is still there in the second. That is why the counts are relative and why each
// pass ends with live view closed and the camera disconnected.
TEST_F(NikonEndToEnd, AMovieRecordedFromLiveViewIsDownloadedAndFiledWithItsSidePicture)
{
    TfrmMain &main = Main();
    for (const brxTBody body : {brxNikonZ6II, brxNikonD850}) {
        SCOPED_TRACE(ConvertBodyToString(body).toStdString());
        Connect(body);
        ASSERT_TRUE(OpenLiveView(3));
        // Taken before recording starts, because the movie of the first body is still filed when
        // the second one records: the wait below looks for one more than this number, not for one
        // movie.
        const qsizetype movies = Filed({QStringLiteral("*.mov")}).size();
        ASSERT_TRUE(ClickBar("btnRecord"));
        EXPECT_TRUE(States().InState(gsRecordingMovie));
        // A few frames of recording, the recording time shown on the way.
        ASSERT_TRUE(WaitFrames(10));
        EXPECT_FALSE(FFailed.contains(QStringLiteral("RECORDMOVIE_BEGIN"))) << "173 and 174 mean started";
        TframeLiveView *frame = main.LiveViewFrame();
        // The frames show the time recorded and the time the camera has left.
        EXPECT_TRUE(frame->ImageViewer()->SessionLayer()->Msg().contains(QLatin1String(" / ")))
            << frame->ImageViewer()->SessionLayer()->Msg().toStdString();
        // click() on a disabled button does nothing, so without this wait the stop could be lost
        // and the recording would run on until the wait for the file fails.
        ASSERT_TRUE(vtest::WaitFor([frame] { return frame->Button(QStringLiteral("btnRecord"))->isEnabled(); }));
        // The same button starts and stops. The state is read straight after the click, so it has
        // to change within the click and not when the camera answers.
        frame->Button(QStringLiteral("btnRecord"))->click();
        EXPECT_TRUE(States().InState(gsRecordingMovieNot));
        ASSERT_TRUE(vtest::WaitFor([&] { return Filed({QStringLiteral("*.mov")}).size() == movies + 1; }, 60000))
            << Messages().join('/').toStdString();
        // The movie can be counted before the transfer has ended, so the file and the states are
        // looked at only after both the transfer and the camera are idle.
        ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsMovieTransferring) && !States().InState(gsCamBusy); }));
        const QString movie = Filed({QStringLiteral("*.mov")}).constLast();
        // Chopping three characters takes off "mov" and keeps the dot: "x.mov" becomes "x." and
        // then "x.lvbmp". The side picture must therefore share the movie's folder and base name.
        const QString side = movie.chopped(3) + QStringLiteral("lvbmp");
        EXPECT_TRUE(Filed({QStringLiteral("*.lvbmp")}).contains(side)) << side.toStdString();
        EXPECT_EQ(ExifTool(QStringLiteral("File:MIMEType"), movie), QStringLiteral("video/quicktime"));
        EXPECT_TRUE(States().InState(gsInLiveView)) << "live view goes on after the download";
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
        ASSERT_TRUE(ClickBar("btnCloseLV"));
        Disconnect();
    }
}

// Shoots with the burst on and then off, since the number of frames is held as a camera setting
// and has to be put back to 1 for single shots.
TEST_F(NikonEndToEnd, ABurstOfThreeOnAZBodyFilesEveryFrame)
{
    TfrmMain &main = Main();
    Connect(brxNikonZ6);
    // Burst on: the camera tells how many frames it can take in a row, then three are asked.
    main.WorkflowControl<QCheckBox>("cbBurstEnabled")->setChecked(true);
    auto *count = main.WorkflowControl<QSlider>("tbBurstShootingNum");
    // A slider cuts a value to its maximum, so setting 3 before the camera's limit has arrived
    // could leave a smaller number without any error.
    ASSERT_TRUE(vtest::WaitFor([count] { return count->maximum() >= 3; }));
    count->setValue(3);
    ASSERT_TRUE(QueuedAs("CONTINUOUSSHOOTINGNUM_SET", QStringLiteral("3")));
    Settle();
    ASSERT_TRUE(Shoot(3));
    const QStringList files = Filed();
    EXPECT_EQ(files.size(), 3) << files.join(' ').toStdString();
    ASSERT_EQ(FoldersOf(files).size(), 1) << "one burst, one folder";
    EXPECT_TRUE(FoldersOf(files).first().startsWith(QStringLiteral("Burst"))) << FoldersOf(files).first().toStdString();

    // Burst off: one frame a shot again.
    main.WorkflowControl<QCheckBox>("cbBurstEnabled")->setChecked(false);
    EXPECT_TRUE(QueuedAs("CONTINUOUSSHOOTINGNUM_SET", QStringLiteral("1")));
    Settle();
    ASSERT_TRUE(Shoot(1));
    // Filed() counts everything since the start of the test: three burst frames and one single
    // shot make 4. A burst left on would give 6.
    EXPECT_EQ(Filed().size(), 4);
}

TEST_F(NikonEndToEnd, ABulbExposureOnTheD850LastsItsSecondsAndIsFiled)
{
    TfrmMain &main = Main();
    Connect(brxNikonD850);
    // The mode goes first, because Bulb is a shutter speed of manual exposure. The bulb state is
    // then waited for, as it follows the choice with a delay.
    ASSERT_TRUE(Choose("cbExposureMode", QStringLiteral("Manual")));
    ASSERT_TRUE(Choose("cbShutterSpeed", QStringLiteral("Bulb")));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsInBulbMode); }));
    main.WorkflowControl<QSpinBox>("spnBulbDuration")->setValue(2);
    ASSERT_TRUE(ClickWorkflow("btnBulbCapture"));
    EXPECT_TRUE(States().InState(gsWorkflowBulbActive));
    ASSERT_TRUE(WaitFiled(1));
    // The picture being filed does not yet mean that the workflow has ended, so its return to
    // inactive is waited for separately.
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsWorkflowBulbInActive); }));
    // value(0) gives an empty string if nothing is filed, which becomes 0 and fails the lower
    // bound instead of crashing. A short exposure printed as a fraction, such as "1/60", also
    // becomes 0.
    const double seconds = ExifTool(QStringLiteral("EXIF:ExposureTime"), Filed().value(0)).toDouble();
    // Two seconds were asked for. The range allows half a second less and four seconds more, since
    // the length depends on timers and on the load of the machine.
    EXPECT_GE(seconds, 1.5);
    EXPECT_LE(seconds, 6.0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
}

// Both workflows run in one session from the same open live view, so the second also shows that
// the first has left the program ready to shoot.
TEST_F(NikonEndToEnd, AnHDRSetAndAThreeSliceFocusStackFromLiveView)
{
    TfrmMain &main = Main();
    Connect(brxNikonD850);
    ASSERT_TRUE(Choose("cbExposureMode", QStringLiteral("Manual")));
    ASSERT_TRUE(OpenLiveView(3));

    // Three speeds bracketed into one folder; live view comes back after them.
    auto *available = main.WorkflowControl<QListWidget>("lbHDRAvailable");
    main.WorkflowControl<QCheckBox>("cbHDREnabled")->setChecked(true);
    main.WorkflowControl<QCheckBox>("cbHDRSubfolders")->setChecked(true);
    for (const char *speed : {"1/1000", "1/250", "1/60"}) {
        // The exact match keeps "1/250" from also finding a longer entry such as "1/2500", and the
        // size check guards first().
        const QList<QListWidgetItem *> found = available->findItems(QLatin1String(speed), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << speed;
        available->setCurrentItem(found.first());
        ASSERT_TRUE(ClickWorkflow("btnHDRAdd"));
    }
    ASSERT_TRUE(ClickWorkflow("btnHDRCapture"));
    ASSERT_TRUE(WaitFiled(3));
    // All three files can be there while the workflow is still ending, so the end of the
    // bracketing and the return of live view are both waited for.
    ASSERT_TRUE(vtest::WaitFor(
        [] { return !States().InState(gsInProcessBracketingCapture) && States().InState(gsInLiveView); }, 60000));
    const QStringList bracket = Filed();
    ASSERT_EQ(bracket.size(), 3) << bracket.join(' ').toStdString();
    ASSERT_EQ(FoldersOf(bracket).size(), 1);
    EXPECT_TRUE(FoldersOf(bracket).first().startsWith(QStringLiteral("Bracket_")));
    QStringList speeds;
    for (const QString &file : bracket)
        speeds << ExifTool(QStringLiteral("EXIF:ExposureTime"), file);
    // The order of filing does not matter here. The sort is by text and not by duration: "1/1000"
    // comes before "1/250" and "1/60" because 1, 2 and 6 are compared first.
    speeds.sort();
    EXPECT_EQ(speeds, (QStringList{"1/1000", "1/250", "1/60"}));
    main.WorkflowControl<QCheckBox>("cbHDREnabled")->setChecked(false);
    ASSERT_TRUE(WaitFrames(3)) << "live view runs again";

    // Three slices, the lens driven between them, into a stack folder of their own.
    main.WorkflowControl<QSpinBox>("seFSStep")->setValue(50);
    main.WorkflowControl<QSpinBox>("seFSSlices")->setValue(3);
    main.WorkflowControl<QSpinBox>("sefSDelay")->setValue(50);
    main.WorkflowControl<QCheckBox>("cbFSSubfolders")->setChecked(true);
    const int drives = Completed("LIVEVIEWFOCUSDRIVE_SET");
    ASSERT_TRUE(ClickWorkflow("btnFSCapture"));
    EXPECT_TRUE(States().InState(gsInProcessStackingCapture));
    // The three bracketed files still count, so three slices bring the total to 6.
    ASSERT_TRUE(WaitFiled(6));
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsInProcessStackingCapture) && !States().InState(gsCamBusy); },
                               60000));
    QStringList stack = Filed();
    // Taking out the bracket's files leaves those of the stack, wherever they stand in the list: 6
    // less 3 is 3.
    for (const QString &file : bracket)
        stack.removeAll(file);
    ASSERT_EQ(stack.size(), 3) << stack.join(' ').toStdString();
    ASSERT_EQ(FoldersOf(stack).size(), 1);
    EXPECT_TRUE(FoldersOf(stack).first().startsWith(QStringLiteral("Stack_"))) << FoldersOf(stack).first().toStdString();
    // Three slices have two gaps, so at least two drives must complete after the count taken
    // before the capture. More are allowed.
    EXPECT_GE(Completed("LIVEVIEWFOCUSDRIVE_SET") - drives, 2);
    EXPECT_FALSE(main.ImageStorage()->FIsStacking);
    // filter() matches part of a name, so a failure of any command with SHOOT in its name counts,
    // while other failed commands are not judged here.
    EXPECT_TRUE(FFailed.filter(QStringLiteral("SHOOT")).isEmpty()) << FFailed.join(' ').toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
}

} // namespace
