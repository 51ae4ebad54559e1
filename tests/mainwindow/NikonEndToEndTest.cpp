// The Nikon edition walked as a photographer uses it, on the staged program and the
// simulated camera modules: one body of each family (a D850-class DSLR, a Z body, the Df
// with its control lock, an old body without live view but with its built-in flash), live
// view with its bar, zoom, AF click, focus steps and movie recording, RAW+JPEG pairs, a
// long exposure, a burst, an HDR set and a focus stack.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTSharedLibrary.h"
#include "camera/nikon/maid/brxMaidApi.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "simulators/maid/SimMaid.h"
#include "tests/mainwindow/NikonEndToEndFixture.h"
#include "tests/mainwindow/RawJpegPairs.h"
#include "tests/support/WaitFor.h"

#include <QTest>

namespace {

using vtest::NikonEndToEnd;

// The buttons of the live-view bar every Nikon body with live view offers.
constexpr const char *BarButtons[] = {"btnCloseLV",         "btnContrastAF",     "btnLVFocusNearCoarse",
                                      "btnLVFocusNearFine", "btnLVFocusFarFine", "btnLVFocusFarCoarse",
                                      "btnZoom0",           "btnZoom1",          "btnZoom2",
                                      "btnShoot"};

TEST_F(NikonEndToEnd, NikonLiveViewKeepsRunningWithItsBarOnEachFamily)
{
    TfrmMain &main = Main();
    for (const brxTBody body : {brxNikonD850, brxNikonZ6II, brxNikon1V3}) {
        SCOPED_TRACE(ConvertBodyToString(body).toStdString());
        Connect(body);
        // Twice: a body switched off live view must take it up again.
        for (int session = 0; session < 2; ++session) {
            SCOPED_TRACE(session);
            const int distinct = FDistinctFrames;
            ASSERT_TRUE(OpenLiveView(20));
            EXPECT_TRUE(States().InState(gsInLiveView));
            EXPECT_TRUE(main.CamController->LiveViewEnabled());
            // Each frame is a new picture: the camera's frame counter moves.
            EXPECT_GE(FDistinctFrames - distinct, 19);
            TframeLiveView *frame = main.LiveViewFrame();
            ASSERT_TRUE(vtest::WaitFor([frame] { return frame->Button(QStringLiteral("btnCloseLV"))->isEnabled(); }));
            for (const char *name : BarButtons)
                EXPECT_TRUE(frame->Button(QLatin1String(name))->isEnabled()) << name;
            EXPECT_EQ(!frame->Button(QStringLiteral("btnRecord"))->isHidden(),
                      CamHasFeature(brxNikon, body, 8));
            EXPECT_FALSE(main.btnShootAF->isEnabled()) << "the rules disable AF Shoot in live view";

            ASSERT_TRUE(ClickBar("btnCloseLV"));
            ASSERT_TRUE(vtest::WaitFor([this, session] { return Completed("LIVEVIEW_DISABLE") > 0; }));
            Settle();
            EXPECT_FALSE(States().InState(gsInLiveView));
            EXPECT_TRUE(FFailed.filter(QStringLiteral("LIVEVIEW")).isEmpty()) << FFailed.join(' ').toStdString();
        }
        Disconnect();
    }
}

TEST_F(NikonEndToEnd, LiveViewClosesWhenTheSessionEnds)
{
    TfrmMain &main = Main();
    Connect(brxNikonZ6II);
    ASSERT_TRUE(OpenLiveView(3));
    TframeLiveView *frame = main.LiveViewFrame();
    ASSERT_TRUE(frame->isVisible());
    Disconnect();
    EXPECT_FALSE(main.CamController->LiveViewEnabled());
    EXPECT_FALSE(States().InState(gsInLiveView));
    EXPECT_FALSE(frame->isVisible()) << "no last frame and dead bar until the next Connect";
    EXPECT_FALSE(main.HostInFront(main.pnlHOSTLiveView));
    const int frames = FFrames;
    // The next session starts without live view, and opens it again on request.
    Connect(brxNikonZ6II);
    EXPECT_EQ(FFrames, frames);
    EXPECT_FALSE(main.HostInFront(main.pnlHOSTLiveView));
    ASSERT_TRUE(OpenLiveView(3));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
}

// A camera whose cable drops while it hands over a capture.
class NikonEndToEndCableDrop : public NikonEndToEnd
{
protected:
    QByteArray SimIni() const override { return "[Faults]\nDisconnectAtChunk=1\n"; }
};

TEST_F(NikonEndToEndCableDrop, LiveViewClosesWhenTheCableDropsAndOpensInTheNextSession)
{
    TfrmMain &main = Main();
    // The D850 shoots from live view; the D300 leaves it for the exposure, so the cable
    // drops while live view waits to come back.
    for (const brxTBody body : {brxNikonD850, brxNikonD300}) {
        SCOPED_TRACE(ConvertBodyToString(body).toStdString());
        Connect(body);
        ASSERT_TRUE(OpenLiveView(3));
        ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnShootNoAF));
        ASSERT_TRUE(
            vtest::WaitFor([&main] { return States().InState(gsDisconnected) && !main.CamController->Active(); }));
        EXPECT_FALSE(main.CamController->LiveViewEnabled());
        EXPECT_FALSE(States().InState(gsInLiveView));
        EXPECT_FALSE(main.LiveViewFrame()->isVisible()) << "no last frame and dead bar after the session";
        EXPECT_FALSE(main.HostInFront(main.pnlHOSTLiveView));
        Connect(body);
        ASSERT_TRUE(OpenLiveView(3));
        ASSERT_TRUE(ClickBar("btnCloseLV"));
        Disconnect();
    }
}

TEST_F(NikonEndToEnd, RawJpegPairSharesNameAndTheCounterAdvancesOncePerShot)
{
    Connect(brxNikonD850);
    ASSERT_TRUE(Pick("cbImageType", QStringLiteral("RAW + JPEG Fine")));
    Settle();
    for (int shot = 0; shot < 3; ++shot)
        ASSERT_TRUE(Shoot(2)) << "shot " << shot + 1;
    ASSERT_TRUE(Pick("cbImageType", QStringLiteral("JPEG Fine")));
    Settle();
    ASSERT_TRUE(Shoot(1));
    EXPECT_TRUE(vtest::RawJpegPairsShareNames(Filed(), QStringLiteral("nef"), 3, 1));
    // The raw files carry their sidecars under the same names.
    EXPECT_EQ(Filed({QStringLiteral("*.xmp")}).size(), 3);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
}

// ---- the Body and Flash panels ------------------------------------------------------------

QComboBox *Combo(TfrmMain &AMain, const char *AName)
{
    return AMain.BodySettings()->Combo(QLatin1String(AName));
}

TEST_F(NikonEndToEnd, CommanderListsOnFirstConnectFollowTheChosenAndTheCamerasMode)
{
    TfrmMain &main = Main();
    // The first connection of a run: the profile's mode ("Manual") goes to the camera.
    Connect(brxNikonD80);
    ASSERT_EQ(Combo(main, "cbFlashMode")->currentText(), QStringLiteral("Manual"));
    ASSERT_TRUE(Pick("cbFlashMode", QStringLiteral("Command")));
    Settle();
    const struct
    {
        const char *FBox;
        int FCount;
    } commander[] = {{"cbFlashChannel", 4},          {"cbFlashModeBuiltIn", 3},      {"cbFlashModeGroupA", 4},
                     {"cbFlashModeGroupB", 4},       {"cbFlashCompBuiltInTTL", 19},  {"cbFlashCompGroupATTLAA", 19},
                     {"cbFlashCompGroupBTTLAA", 19}};
    for (const auto &list : commander)
        EXPECT_EQ(Combo(main, list.FBox)->count(), list.FCount) << list.FBox;
    EXPECT_GT(Combo(main, "cbFlashCompGroupAManual")->count(), 1);
    EXPECT_EQ(Combo(main, "cbFlashChannel")->currentText(), QStringLiteral("Ch 1")) << "the camera's choice";
    ASSERT_TRUE(Pick("cbFlashMode", QStringLiteral("Manual")));
    Settle();
    EXPECT_GT(Combo(main, "cbFlashManualPower")->count(), 1);
    ASSERT_TRUE(Pick("cbFlashMode", QStringLiteral("Command")));
    Settle();
    // The camera stays on the cable, in commander mode, while the program starts anew.
    const brxTSharedLibrary camera(FStage->Folder() + QStringLiteral("Modules/Nikon D80/D80_Mod.md3"));
    ASSERT_TRUE(camera.IsLoaded()) << camera.ErrorString().toStdString();
    const auto read = camera.Function<SimMaid_ReadValueProc *>("SimMaid_ReadValue");
    ASSERT_TRUE(read);
    Disconnect();
    double mode = -1;
    ASSERT_EQ(read(brxMaidCap_FlashMode, &mode), 0);
    ASSERT_EQ(mode, 2.0) << "Command";

    // A first start of the program: the connect asks for the lists of the camera's mode
    // (and the profile's "Manual" follows).
    ASSERT_TRUE(CloseTwoPass());
    FStage->ForgetSettings();
    RestartProgram();
    FCommands = {};
    Listen();
    TfrmMain &again = Main();
    again.edtFolder->setText(FCaptures.Path());
    Connect(brxNikonD80);
    for (const auto &list : commander)
        EXPECT_EQ(Combo(again, list.FBox)->count(), list.FCount) << list.FBox;
    EXPECT_EQ(Combo(again, "cbFlashMode")->currentText(), QStringLiteral("Manual"));
    EXPECT_GT(Combo(again, "cbFlashManualPower")->count(), 1);
}

TEST_F(NikonEndToEnd, DelayListFollowsBodyAndFlashRowsWithoutBuiltInFlashAreEmpty)
{
    TfrmMain &main = Main();
    Connect(brxNikonD80);
    EXPECT_GT(Combo(main, "cbFlashMode")->count(), 1);
    Disconnect();
    Connect(brxNikonD850);
    QComboBox *delay = Combo(main, "cbExposureDelay");
    EXPECT_EQ(delay->count(), 6) << "3 sec ... 0.2 sec";
    EXPECT_TRUE(delay->isEnabled());
    // The D850 has no built-in flash: the D80's flash lists go.
    for (const char *box : {"cbFlashMode", "cbFlashTTLComp", "cbFlashManualPower", "cbFlashChannel"}) {
        EXPECT_EQ(Combo(main, box)->count(), 0) << box;
        EXPECT_FALSE(Combo(main, box)->isEnabled()) << box;
    }
    Disconnect();

    // The Df has no exposure-delay list: the D850's is not offered.
    const int delaysSent = Added("EXPOSUREDELAY_SET");
    Connect(brxNikonDf);
    ASSERT_FALSE(CamHasFeature(brxNikon, brxNikonDf, 5) || CamHasFeature(brxNikon, brxNikonDf, 6));
    EXPECT_EQ(delay->count(), 0);
    EXPECT_FALSE(delay->isEnabled());
    EXPECT_EQ(Added("EXPOSUREDELAY_SET"), delaysSent);
}

// A camera that refuses live view for a while (busy), or for good.
class NikonEndToEndRefused : public NikonEndToEnd
{
protected:
    QByteArray SimIni() const override { return "[Faults]\nLiveViewRefusals=" + FRefusals + "\n"; }
    QByteArray FRefusals = "3";
};

TEST_F(NikonEndToEndRefused, NikonLiveViewKeepsRunningOnceTheBusyCameraTakesIt)
{
    Connect(brxNikonD850);
    ASSERT_TRUE(OpenLiveView(20));
    EXPECT_TRUE(States().InState(gsInLiveView));
    EXPECT_EQ(Completed("LIVEVIEW_ENABLE"), 1) << "the busy answers are retried, not completed";
}

class NikonEndToEndRefusedForGood : public NikonEndToEndRefused
{
protected:
    NikonEndToEndRefusedForGood() { FRefusals = "-1"; }
};

TEST_F(NikonEndToEndRefusedForGood, ALiveViewTheCameraKeepsRefusingLeavesTheCameraFreeForAnotherTry)
{
    TfrmMain &main = Main();
    Connect(brxNikonD850);
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnLiveView));
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_ENABLE") == 1; }, 60000));
    Settle();
    EXPECT_FALSE(States().InState(gsInLiveView));
    EXPECT_FALSE(main.CamController->LiveViewEnabled());
    EXPECT_EQ(FFrames, 0);
    EXPECT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); })) << "the transition has ended";
    EXPECT_TRUE(vtest::WaitFor([&main] { return main.btnLiveView->isEnabled() && main.btnShootNoAF->isEnabled(); }));
}

} // namespace
