/*
 * Operates the main window through its own widgets and then waits for the program's answers, so a
 * test reads as a series of user actions. Two sources feed the waits: the command record attached
 * by Listen and the frame counters attached in SetUp. Settle queues a marker and waits for it, and
 * Connect and Choose rely on it before they trust a state or a list. Shots are judged by the files
 * in the captures folder. A test connects a body before it chooses settings, opens live view or
 * shoots.
 */
#include "tests/mainwindow/NikonEndToEndFixture.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QAbstractButton>
#include <QProcess>

namespace vtest {

void NikonEndToEnd::SetUp()
{
    StartProgram({.FEdition = StagedProgram::Nikon, .FSimIni = SimIni()});
    RunStartupTimer();
    Listen();
    // Counted after the window's own handler, which has shown the frame by then.
    QObject::connect(Main().CamController, &brxTCamController::OnLiveViewImageGet,
                     [this](brxTCamController *, brxTCommand *ACmd) {
                         // Failed answers and frames without a width are left out, so WaitFrames
                         // counts only real pictures.
                         if (!ACmd->FSuccess || ACmd->FLiveViewImage.FJPEGSizeX == 0)
                             return;
                         // Compares with the frame just before: pictures A, A, B give three frames
                         // and two distinct ones. The first counts as distinct because FLastFrame
                         // starts empty.
                         if (ACmd->FLiveViewImage.FImageJpegStream != FLastFrame)
                             ++FDistinctFrames;
                         FLastFrame = ACmd->FLiveViewImage.FImageJpegStream;
                         ++FFrames;
                     });
    Main().edtFolder->setText(FCaptures.Path());
    Main().edtFileName->setText(QStringLiteral("@MCT"));
    // Live view leaves and comes back for workflows quicker than a camera needs it.
    Main().Settings()->FFocusStackLVTogglePadding = 200;
}

// Attaches the command record only. The frame counters belong to the controller that was there in
// SetUp, and calling this again does not attach them to a new one.
void NikonEndToEnd::Listen()
{
    RecordCommands(*Main().CamController, FCommands);
}

void NikonEndToEnd::Connect(brxTBody ABody)
{
    TfrmMain &main = Main();
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(ConvertBodyToString(ABody)));
    // A body missing from the list gives index -1 and stops here. The ASSERT leaves only this
    // function, and the calling test goes on.
    ASSERT_GE(main.cbCamera->currentIndex(), 0) << ConvertBodyToString(ABody).toStdString();
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    ASSERT_TRUE(ClickWhenEnabled(main.btnConnect));
    ASSERT_TRUE(WaitFor([] { return States().InState(gsConnected); }))
        << States().StateList().join(QLatin1Char(',')).toStdString() << " / "
        << Messages().join(QLatin1Char('/')).toStdString();
    // The connected state can be set while commands of the connect are still queued, so the queue
    // is emptied before the busy state is looked at.
    Settle();
    ASSERT_TRUE(WaitFor([] { return !States().InState(gsCamBusy); }));
}

void NikonEndToEnd::Disconnect()
{
    ASSERT_TRUE(ClickWhenEnabled(Main().btnDisconnect));
    // Waits for the controller to be inactive as well as for the state, so that a following
    // Connect does not meet the old session.
    ASSERT_TRUE(WaitFor([this] { return States().InState(gsDisconnected) && !Main().CamController->Active(); }));
}

void NikonEndToEnd::Settle()
{
    // Read before the marker is queued, so a quick completion cannot be missed: with 2 completed
    // so far, the wait ends at 3.
    const int marks = Completed("NOP");
    Main().CamController->NOP(0);
    ASSERT_TRUE(WaitFor([this, marks] { return Completed("NOP") > marks; }, 60000));
}

::testing::AssertionResult NikonEndToEnd::WaitFrames(int ACount)
{
    // The goal is fixed at the call: with 7 frames counted and ACount 3 it waits for the tenth,
    // and earlier frames do not help.
    const int until = FFrames + ACount;
    if (WaitFor([this, until] { return FFrames >= until; }, 60000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << FFrames << " of " << until << " frames arrived; in live view: "
                                         << States().InState(gsInLiveView);
}

::testing::AssertionResult NikonEndToEnd::OpenLiveView(int AFrames)
{
    if (!ClickWhenEnabled(Main().btnLiveView))
        return ::testing::AssertionFailure() << "Live View stayed disabled";
    return WaitFrames(AFrames);
}

bool NikonEndToEnd::Pick(const char *AControl, const QString &AText)
{
    QComboBox *box = Main().BodySettings()->Combo(QLatin1String(AControl));
    // A missing list and a missing entry both end as -1 and give false.
    const int index = box ? box->findText(AText) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand.
    Q_EMIT box->activated(index);
    return true;
}

::testing::AssertionResult NikonEndToEnd::Choose(const char *AControl, const QString &AText)
{
    if (!Pick(AControl, AText))
        return ::testing::AssertionFailure() << AControl << " offers no \"" << AText.toStdString() << '"';
    Settle();
    const QComboBox *box = Main().BodySettings()->Combo(QLatin1String(AControl));
    // Pick has already set the text itself, so it says something about the camera only after the
    // queue has run; a late answer may still change it, hence a wait and not a single look.
    if (!WaitFor([&] { return box->currentText() == AText; }))
        return ::testing::AssertionFailure() << AControl << " shows \"" << box->currentText().toStdString()
                                             << "\", not \"" << AText.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NikonEndToEnd::QueuedAs(const char *AWord, const QString &AReadable)
{
    if (WaitFor([&] { return LastReadable(AWord) == AReadable; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << AWord << " queued last with \"" << LastReadable(AWord).toStdString()
                                         << "\", not \"" << AReadable.toStdString() << '"';
}

bool NikonEndToEnd::ClickBar(const char *AButton)
{
    TframeLiveView *frame = Main().LiveViewFrame();
    return frame && ClickWhenEnabled(frame->Button(QLatin1String(AButton)));
}

// Sidecars match none of these patterns, so they do not count as captures, while a RAW+JPEG shot
// counts as two.
const QStringList NikonEndToEnd::Captures = {QStringLiteral("*.jpg"), QStringLiteral("*.nef"),
                                             QStringLiteral("*.tif"), QStringLiteral("*.tiff"),
                                             QStringLiteral("*.mov")};

bool NikonEndToEnd::ClickWorkflow(const char *AName)
{
    auto *button = Main().WorkflowControl<QAbstractButton>(AName);
    return button && ClickWhenEnabled(button);
}

QString NikonEndToEnd::ExifTool(const QString &ATag, const QString &AFile) const
{
    QProcess exiftool;
    // With -s3 exiftool prints the bare value without the tag's name. The arguments go without a
    // shell, so blanks in a file name need no quoting.
    exiftool.start(QStringLiteral("exiftool"),
                   {QStringLiteral("-s3"), QStringLiteral("-") + ATag, FCaptures.File(AFile)});
    // Also reached when exiftool could not be started, as there is then nothing to wait for.
    if (!exiftool.waitForFinished(30000))
        return QStringLiteral("<exiftool did not finish>");
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

::testing::AssertionResult NikonEndToEnd::Shoot(int AFiles)
{
    // Counted before the click, so a quick file is not missed: with 3 filed and AFiles 2 the wait
    // is for 5.
    const qsizetype before = Filed().size();
    if (!ClickWhenEnabled(Main().btnShootNoAF))
        return ::testing::AssertionFailure() << "the shoot button stayed disabled";
    return WaitFiled(before + AFiles);
}

::testing::AssertionResult NikonEndToEnd::WaitFiled(qsizetype ACount)
{
    if (!WaitFor([&] { return Filed().size() >= ACount; }, 60000))
        return ::testing::AssertionFailure() << "filed " << Filed().join(QLatin1Char(' ')).toStdString() << "; "
                                             << Messages().join(QLatin1Char('/')).toStdString();
    // A file can appear while the camera is still at work, so the busy state is waited for after
    // the count.
    if (!WaitFor([] { return !States().InState(gsCamBusy); }))
        return ::testing::AssertionFailure() << "the camera stayed busy";
    return ::testing::AssertionSuccess();
}

QString NikonEndToEnd::LastReadable(const char *AWord) const
{
    // FAdded and FAddedReadable run in parallel, so the index of the last matching word also finds
    // its text.
    const qsizetype at = FAdded.lastIndexOf(QLatin1String(AWord));
    return at < 0 ? QString() : FAddedReadable[at];
}

QStringList NikonEndToEnd::Filed(const QStringList &APatterns) const
{
    QStringList files;
    const QDir root(FCaptures.Path());
    QDirIterator it(FCaptures.Path(), APatterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = root.relativeFilePath(it.next());
        // The default patterns cannot match names with these endings; the test matters for wider
        // patterns, which would otherwise list files still being written.
        if (!file.endsWith(QLatin1String("vzntmp")) && !file.endsWith(QLatin1String("brxtmp")))
            files << file;
    }
    // The iterator promises no order, so sorting makes the first entry the same on each run.
    files.sort();
    return files;
}

} // namespace vtest
