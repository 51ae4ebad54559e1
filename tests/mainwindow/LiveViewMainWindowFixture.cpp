/*
 * Drives the main window against a simulated camera for the live-view tests. Starting and
 * restarting both end in Listen, which hooks the current controller so that its commands land in
 * FCommands and its usable frames in FFrames and FLastFrame. Connect then brings the program to
 * the connected state, and WaitFrames and QueuedAs poll those records. PictureNear uses none of
 * this state and only compares pixels.
 */
#include "tests/mainwindow/LiveViewMainWindowFixture.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/settings/TSettings.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "tests/support/WaitFor.h"

#include <QColor>

#include <algorithm>

namespace vtest {

void LiveViewMainWindow::SetUp()
{
    StartProgram({.FSimIni = FSimIni});
    Listen();
}

void LiveViewMainWindow::RestartWithGPUDisplay()
{
    Main().Settings()->FUseLiveViewGL = true;
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    // Hooks the controller that Main() has after the restart; FFrames is not reset and counts on.
    Listen();
}

void LiveViewMainWindow::Listen()
{
    RunStartupTimer();
    RecordCommands(*Main().CamController, FCommands);
    // Counted after the window's own handler, which has shown the frame by then.
    QObject::connect(Main().CamController, &brxTCamController::OnLiveViewImageGet,
                     [this](brxTCamController *, brxTCommand *ACmd) {
                         // Failed or empty answers leave both the count and FLastFrame untouched.
                         if (ACmd->FSuccess && ACmd->FLiveViewImage.FJPEGSizeX > 0) {
                             FLastFrame = ACmd->FLiveViewImage.FImageJpegStream;
                             ++FFrames;
                         }
                     });
}

void LiveViewMainWindow::Connect()
{
    TfrmMain &main = Main();
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    ASSERT_GE(main.cbCamera->currentIndex(), 0);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the pick is
    // signalled by hand.
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    // click() does nothing on a disabled button, hence the wait.
    ASSERT_TRUE(WaitFor([&main] { return main.btnConnect->isEnabled(); }));
    main.btnConnect->click();
    ASSERT_TRUE(WaitFor([] { return States().InState(gsConnected); }))
        << Messages().join(QLatin1Char('/')).toStdString();
}

::testing::AssertionResult LiveViewMainWindow::WaitFrames(int ACount)
{
    // Counts from the call, not from the start: with 5 frames seen and ACount 2, it waits for the
    // 7th.
    const int until = FFrames + ACount;
    if (WaitFor([this, until] { return FFrames >= until; }, 60000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << FFrames << " of " << until << " frames arrived";
}

::testing::AssertionResult LiveViewMainWindow::QueuedAs(const char *AWord, const QString &AReadable)
{
    const auto last = [this, AWord] {
        // The index found in FAdded is used in FAddedReadable, so the two lists must stay aligned.
        const qsizetype at = FAdded.lastIndexOf(QLatin1String(AWord));
        return at < 0 ? QString() : FAddedReadable[at];
    };
    if (WaitFor([&] { return last() == AReadable; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << AWord << " queued last with \"" << last().toStdString() << "\", not \""
                                         << AReadable.toStdString() << '"';
}

::testing::AssertionResult PictureNear(const QImage &AShot, QPoint AView, const QImage &APicture, QPoint AAt,
                                       int AReach)
{
    const QColor drawn = AShot.pixelColor(AView);
    for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        // Starts inverted so that the first sample sets both ends.
        int low = 255, high = 0;
        for (int dy = -AReach; dy <= AReach; ++dy)
            for (int dx = -AReach; dx <= AReach; ++dx) {
                // Near an edge the border pixels are read again; APicture must not be empty, as
                // clamp needs a valid range.
                const QPoint p(std::clamp(AAt.x() + dx, 0, APicture.width() - 1),
                               std::clamp(AAt.y() + dy, 0, APicture.height() - 1));
                const int value = (APicture.pixelColor(p).*channel)();
                low = std::min(low, value);
                high = std::max(high, value);
            }
        const int value = (drawn.*channel)();
        // Each channel is judged alone: samples from 100 to 120 accept 98 to 122.
        if (value < low - 2 || value > high + 2)
            return ::testing::AssertionFailure() << "view " << AView.x() << "," << AView.y() << " is "
                                                 << drawn.name().toStdString() << ", the picture near " << AAt.x()
                                                 << "," << AAt.y() << " ranges " << low << ".." << high;
    }
    return ::testing::AssertionSuccess();
}

} // namespace vtest
