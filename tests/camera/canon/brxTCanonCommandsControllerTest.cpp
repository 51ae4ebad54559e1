// The Canon driver's setting, shooting, movie and live-view words queued through the
// camera controller's catalogue, against the simulated camera staged into a modules
// folder of the test's own. The driver's waits run on a clock the test moves.

#include "camera/canon/brxCanonPickLists.h"
#include "camera/canon/brxCanonTypes.h"
#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/camera/canon/brxTSteppedClock.h"
#include "tests/simulators/support/ExifTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <vector>

// Stays in the global namespace beside QString, where GoogleTest's argument-dependent lookup finds
// it. Inside the unnamed namespace it would be ignored.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

using SteppedClock = brxTSteppedClock;

// What a completed command reported.
struct Done
{
    QString word;
    bool success = false;
    qint32 code = 0;
    QStringList list;
    // For list words the position of the current value, or -1 when the list has no entry for it.
    // BATTERYLEVEL_GET puts the level itself here.
    qint32 index = 0;
    bool flag = false;
    brxTCamLiveViewImage frame;
};

// Camera code behind the list entry "JPG [Small 3]". The shot test checks that the two belong
// together, and the bulb test sets the code directly.
constexpr EdsUInt32 JpegSmall3 = 0x1013FF0F;

// Gives each test a staged camera, a connected controller and a record of what the controller
// reported. Tests send words through Run and compare the answers with values read straight from
// the simulated camera through FStage, so a mistake in the driver's own reading can't hide itself.
class CanonCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FStage = std::make_unique<brxTStagedEdsdk>(QByteArray("[Camera]\nBody=5D Mark IV\nFrameRate=0\n"));
        ASSERT_TRUE(FStage->Staged());
        brxTCanonSetup setup = FStage->Setup();
        // Driver and controller share one clock, so a single Advance moves time for both.
        setup.FClock = FClock;
        FController.SetClock(FClock);
        // The factory takes its own copy of the setup, because the local one is gone when SetUp
        // returns. Clock and factory are set before Init, which starts the connection.
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // Other status changes of a command are ignored, so an entry in FDone
                             // means that the word has finished, whether it succeeded or not.
                             if (ACmd->FCommandStatus == brxComplete)
                                 FDone.push_back({ACmd->FCommand, ACmd->FSuccess, ACmd->FErrorCode,
                                                  ACmd->FResValList, ACmd->FResValInt, ACmd->FResValBool,
                                                  ACmd->FLiveViewImage});
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             FImages.push_back(AData->FEventValStream);
                         });
        QObject::connect(&FController, &brxTCamController::OnMovieTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             // For movies the event carries the path of a file on disk, which
                             // TearDown deletes. Images arrive as bytes in memory.
                             FMovies.push_back(AData->FEventValStr);
                         });
        ASSERT_TRUE(FController.Init(QStringLiteral("5D Mark IV")));
        // Connecting is itself a queued word, and Init returning true doesn't mean it has
        // completed. The signals are connected earlier so that this completion isn't missed.
        ASSERT_TRUE(vtest::WaitFor([this] { return Find(QStringLiteral("CONNECT")) != nullptr; }));
        ASSERT_TRUE(Find(QStringLiteral("CONNECT"))->success);
        FController.SetPollFreq(0, 50, -1);
    }

    void TearDown() override
    {
        FController.UnInit();
        // The wait matters: FDone, FImages and FMovies are declared after the controller and so
        // are destroyed before it, and the signal handlers write to them.
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
        for (const QString &movie : FMovies)
            QFile::remove(movie);
    }

    const Done *Find(const QString &AWord) const
    {
        // Searches from the newest entry back, so a repeated word gives its latest result. The
        // pointer is good only until the next completion, since adding to the vector may move its
        // elements.
        for (auto it = FDone.rbegin(); it != FDone.rend(); ++it)
            if (it->word == AWord)
                return &*it;
        return nullptr;
    }

    // Queues one word through the catalogue and waits for its completion.
    Done Run(const QString &AWord, const brxTCamCommandArgs &AArgs = {})
    {
        // Only completions after this point count, so an earlier run of the same word can't be
        // taken for this one.
        const std::size_t before = FDone.size();
        EXPECT_TRUE(FController.Queue(AWord, 0, AArgs)) << AWord.toStdString();
        const bool done = vtest::WaitFor([&] {
            for (std::size_t i = before; i < FDone.size(); ++i)
                if (FDone[i].word == AWord)
                    return true;
            return false;
        });
        EXPECT_TRUE(done) << AWord.toStdString() << " did not complete";
        for (std::size_t i = before; i < FDone.size(); ++i)
            if (FDone[i].word == AWord)
                return FDone[i];
        // After a timeout the caller gets an empty result with success false. Tests that index
        // into the list have to check its size first.
        return {};
    }

    // Lets tests pass plain literals. The QString form serves words put together from a stem.
    Done Run(const char *AWord, const brxTCamCommandArgs &AArgs = {})
    {
        return Run(QString::fromLatin1(AWord), AArgs);
    }

    std::shared_ptr<SteppedClock> FClock = std::make_shared<SteppedClock>();
    std::unique_ptr<brxTStagedEdsdk> FStage;
    brxTCamController FController;
    std::vector<Done> FDone;
    std::vector<QByteArray> FImages;
    std::vector<QString> FMovies;
};

// One setting: the stem of its words, where the camera keeps it, the text of a camera
// value, the entry the test picks and the position GET then reports.
struct Setting
{
    // The test appends the endings: "ISO" becomes ISOLIST_GET, ISO_SET and ISO_GET.
    const char *stem;
    EdsPropertyID id;
    EdsInt32 param;
    std::function<QString(EdsUInt32)> text; // the panel's text of a camera value
    bool describedByCamera;                 // the list is the camera's description
    // Must lie inside the list and differ from the camera's starting value, and the test asserts
    // both.
    int pick;
};

TEST_F(CanonCommandsTest, EveryListGetAndSetWordShowsAndChangesTheCamerasValue)
{
    // The camera starts in manual mode: shutter speed and aperture can be set there.
    const auto general = [](EdsUInt32 ACode) { return ImageQualityToText(ACode, brxCanon5DMark4); };
    const Setting settings[] = {
        {"SHUTTERSPEED", kEdsPropID_Tv, 0, &EdsTvToText, true, 10},
        {"APERTURE", kEdsPropID_Av, 0, &EdsAvToText, true, 4},
        {"ISO", kEdsPropID_ISOSpeed, 0, &EdsISOToText, true, 6},
        {"WBMODE", kEdsPropID_WhiteBalance, 0, &EdsWBToText, true, 2},
        {"IMAGEQUALITYFORMAT", kEdsPropID_ImageQuality, 0, general, false, 7},
        {"SAVEMEDIA", kEdsPropID_SaveTo, 0, &EdsSaveToToText, false, 2},
    };
    for (const Setting &s : settings) {
        SCOPED_TRACE(s.stem);
        const QString stem = QString::fromLatin1(s.stem);
        const Done list = Run(stem + QStringLiteral("LIST_GET"));
        EXPECT_TRUE(list.success) << list.code;
        if (s.describedByCamera) {
            // The expected list is built from the codes the simulated camera offers, in its order,
            // each turned into its text.
            QStringList offered;
            for (const EdsInt32 code : FStage->OfferedOnCamera(s.id))
                offered.append(s.text(EdsUInt32(code)));
            EXPECT_EQ(list.list, offered);
        }
        const std::optional<EdsUInt32> before = FStage->ReadOnCamera(s.id, s.param);
        ASSERT_TRUE(before.has_value());
        EXPECT_EQ(list.index, list.list.indexOf(s.text(*before)));
        ASSERT_GT(list.list.size(), s.pick);
        // Setting the value already in force would pass even if the word did nothing.
        ASSERT_NE(list.index, s.pick) << "the test must pick another value";

        const Done set = Run(stem + QStringLiteral("_SET"), {.Int = s.pick, .Readable = list.list[s.pick]});
        EXPECT_TRUE(set.success) << set.code;
        // Read from the camera and not through the driver, to show that the value really arrived
        // there.
        const std::optional<EdsUInt32> after = FStage->ReadOnCamera(s.id, s.param);
        ASSERT_TRUE(after.has_value());
        // Compared as text because two shutter or aperture codes can share one, such as "20" for
        // 0x14 and 0x15.
        EXPECT_EQ(s.text(*after), list.list[s.pick]);

        const Done get = Run(stem + QStringLiteral("_GET"));
        EXPECT_TRUE(get.success);
        EXPECT_EQ(get.list, list.list);
        EXPECT_EQ(get.index, s.pick);
    }

    // Mirror lockup: the delay list names no entry for it, so the selector keeps its place.
    const Done delays = Run("EXPOSUREDELAYLIST_GET");
    EXPECT_EQ(delays.list, GetPickList_ExposureDelay());
    EXPECT_EQ(delays.index, 0);
    // Position 2 switches mirror lockup on in the camera. GET then answers -1, as no delay entry
    // stands for lockup, and position 0 switches it off again.
    EXPECT_TRUE(Run("EXPOSUREDELAY_SET", {.Int = 2, .Readable = QStringLiteral("2 sec")}).success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_CFn, kEdsCFn_MirrorLockup), 1u);
    EXPECT_EQ(Run("EXPOSUREDELAY_GET").index, -1);
    EXPECT_TRUE(Run("EXPOSUREDELAY_SET", {.Int = 0}).success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_CFn, kEdsCFn_MirrorLockup), 0u);

    const Done battery = Run("BATTERYLEVEL_GET");
    EXPECT_TRUE(battery.success);
    // The raw level is compared here, not a list position.
    EXPECT_EQ(EdsUInt32(battery.index), FStage->ReadOnCamera(kEdsPropID_BatteryLevel).value_or(0));
}

TEST_F(CanonCommandsTest, TheExposureModeDecidesWhatTheOtherListsOffer)
{
    const Done modes = Run("EXPOSUREMODELIST_GET");
    EXPECT_EQ(modes.list, GetPickList_ExposureMode(brxCanon5DMark4));
    EXPECT_EQ(modes.index, 3) << "the camera starts in manual mode";

    // One mode, with the list position that selects it, the code the camera must then hold and
    // which of the two other lists the camera fills.
    struct ModeCase
    {
        int position;
        EdsUInt32 code;
        bool cameraTimes;  // the camera offers shutter speeds
        bool compensation; // and compensation
    } cases[] = {
        {2, kEdsAEMode_Av, false, true}, {1, kEdsAEMode_Tv, true, true}, {3, kEdsAEMode_Manual, true, false}};
    // Starting from manual at position 3, the order 2, 1, 3 makes each step a real change of mode,
    // including the one back to manual.
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(Run("EXPOSUREMODE_SET", {.Int = c.position, .Readable = modes.list[c.position]}).success);
        EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_AEMode), c.code);
        EXPECT_EQ(Run("EXPOSUREMODE_GET").index, c.position);

        const Done times = Run("SHUTTERSPEEDLIST_GET");
        const Done comp = Run("COMPENSATIONLIST_GET");
        if (c.cameraTimes) {
            // When the camera offers speeds, the list has exactly as many entries and no "N/A" at
            // the end.
            EXPECT_EQ(qsizetype(FStage->OfferedOnCamera(kEdsPropID_Tv).size()), times.list.size());
            EXPECT_NE(times.list.last(), QStringLiteral("N/A"));
        } else {
            // Nothing to choose: the fixed speeds and "N/A", at the camera's own speed.
            EXPECT_EQ(times.list.size(), FallbackTvList().size() + 1);
            EXPECT_EQ(times.list.last(), QStringLiteral("N/A"));
            // The position still follows the camera's own speed, although no speed can be chosen
            // in this mode.
            EXPECT_EQ(times.index,
                      times.list.indexOf(EdsTvToText(FStage->ReadOnCamera(kEdsPropID_Tv).value_or(0))));
        }
        if (c.compensation) {
            EXPECT_EQ(qsizetype(FStage->OfferedOnCamera(kEdsPropID_ExposureCompensation).size()),
                      comp.list.size());
        } else {
            // Without compensation the list is a lone "N/A", selected at position 0.
            EXPECT_EQ(comp.list, QStringList{QStringLiteral("N/A")});
            EXPECT_EQ(comp.index, 0);
        }
        EXPECT_FALSE(Run("APERTURELIST_GET").list.isEmpty());
    }

    // Compensation changes only where the camera offers it.
    ASSERT_TRUE(Run("EXPOSUREMODE_SET", {.Int = 0, .Readable = modes.list[0]}).success);
    const Done comp = Run("COMPENSATIONLIST_GET");
    const int plusOne = int(comp.list.indexOf(QStringLiteral("+1")));
    // Guards the lookup below: indexOf gives -1 when the text is missing, which is no valid
    // position.
    ASSERT_GE(plusOne, 0);
    EXPECT_TRUE(Run("COMPENSATION_SET", {.Int = plusOne, .Readable = comp.list[plusOne]}).success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_ExposureCompensation), 0x08u);
    EXPECT_EQ(Run("COMPENSATION_GET").index, plusOne);
}

TEST_F(CanonCommandsTest, AModeDialAtBulbIsListedAfterTheBodysModes)
{
    // Changes the mode at the camera itself, as turning its dial would, and not through a driver
    // word.
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_AEModeSelect, kEdsAEMode_Bulb));
    const Done modes = Run("EXPOSUREMODELIST_GET");
    EXPECT_EQ(modes.list, GetPickList_ExposureMode(brxCanon5DMark4) + QStringList{QStringLiteral("Bulb")});
    // The body's own modes take positions 0 to 3, so the added "Bulb" lands at 4.
    EXPECT_EQ(modes.index, 4);
    // The time is "Bulb" alone.
    const Done times = Run("SHUTTERSPEEDLIST_GET");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(times.list, (QStringList{QStringLiteral("Bulb"), QStringLiteral("N/A")}));
    EXPECT_EQ(Run("SHUTTERSPEED_GET").index, 0);

    // Back in manual mode the body's own list again.
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_AEModeSelect, kEdsAEMode_Manual));
    // The added entry must not stay behind once the dial has left bulb.
    const Done manual = Run("EXPOSUREMODE_GET");
    EXPECT_EQ(manual.list, GetPickList_ExposureMode(brxCanon5DMark4));
    EXPECT_EQ(manual.index, 3);
}

TEST_F(CanonCommandsTest, ShotsWithAndWithoutAutofocusArriveAsDownloads)
{
    // Looked up by text so that the test doesn't depend on the entry's place in the list. The
    // assertion on the camera's code below would expose a missing entry.
    const int small3 =
        int(GetPickList_ImageQualityFormat(brxCanon5DMark4).indexOf(QStringLiteral("JPG [Small 3]")));
    ASSERT_TRUE(Run("IMAGEQUALITYFORMAT_SET", {.Int = small3}).success);
    ASSERT_EQ(FStage->ReadOnCamera(kEdsPropID_ImageQuality), JpegSmall3);

    const char *shots[] = {"SHOOTNOAF", "SHOOTAF"};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(shots[i]);
        const Done shot = Run(shots[i]);
        EXPECT_TRUE(shot.success) << shot.code;
        // The word's completion and the picture's arrival are separate events, so the download
        // needs a wait of its own. Exactly i + 1 images means one per shot.
        ASSERT_TRUE(vtest::WaitFor([&] { return FImages.size() == i + 1; }));
        // FF D8 opens a JPEG stream.
        EXPECT_TRUE(FImages[i].startsWith("\xFF\xD8"));
    }
}

TEST_F(CanonCommandsTest, ABulbExposureLastsUntilItsEnd)
{
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_ImageQuality, JpegSmall3));
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_AEModeSelect, kEdsAEMode_Bulb));
    // The camera keeps its own time: the pause between the two words is a real one.
    const auto before = std::chrono::steady_clock::now();
    // The three words are queued without waiting in between, so the controller runs them in turn
    // and the 300 ms pause falls while the shutter is held.
    FController.BulbStart(0, -1);
    FController.Pause(0, 300, -1);
    FController.BulbEnd(0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return Find(QStringLiteral("BULBEND")) != nullptr; }));
    // Measured from before the first word to after the last, so the shutter can't have been held
    // for longer than this.
    const double outer = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_TRUE(Find(QStringLiteral("BULBSTART"))->success);
    EXPECT_TRUE(Find(QStringLiteral("BULBEND"))->success);
    ASSERT_TRUE(vtest::WaitFor([this] { return FImages.size() == 1; }));

    const vtest::TempFolder folder;
    const QString file = folder.Write(QStringLiteral("bulb.jpg"), FImages[0]);
    // The time comes from the picture's EXIF data. A missing tag reads as 0 and fails the lower
    // bound.
    const double seconds = simtest::ExifToolTags(file, {QStringLiteral("ExposureTime")})
                               .value(QStringLiteral("ExposureTime"))
                               .toDouble();
    // The camera writes a nominal time near what it was held: at least the pause, at most
    // half as long again as the words took.
    EXPECT_GE(seconds, 0.3);
    // If the words took 0.4 s, up to 0.65 s is accepted.
    EXPECT_LE(seconds, outer * 1.5 + 0.05);
}

TEST_F(CanonCommandsTest, AMovieGoesToTheCardAndTheSaveTargetComesBack)
{
    // Pins down the starting target, without which finding the same one at the end would show
    // nothing.
    ASSERT_EQ(FStage->ReadOnCamera(kEdsPropID_SaveTo), EdsUInt32(kEdsSaveTo_Host));
    ASSERT_TRUE(Run("RECORDMOVIE_BEGIN").success);
    // Starting a movie moves the save target to the camera's card, and ending it has to put the
    // earlier target back.
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_SaveTo), EdsUInt32(kEdsSaveTo_Camera));
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_Record), EdsUInt32(kEdsRecord_Begin));
    ASSERT_TRUE(Run("RECORDMOVIE_END").success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_Record), EdsUInt32(kEdsRecord_Stop));
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_SaveTo), EdsUInt32(kEdsSaveTo_Host));
    EXPECT_EQ(Run("SAVEMEDIA_GET").index, 1) << "Computer only";
    // The file is handed over after recording has ended, separately from the word's completion.
    ASSERT_TRUE(vtest::WaitFor([this] { return !FMovies.empty(); }));
    EXPECT_TRUE(QFile::exists(FMovies[0]));
}

TEST_F(CanonCommandsTest, LiveViewFramesShowTheCamerasFocusAreaAndZoom)
{
    ASSERT_TRUE(Run("LIVEVIEW_ENABLE").success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_Evf_OutputDevice), EdsUInt32(kEdsEvfOutputDevice_PC));

    // The frame's focus frame is the camera's focus area at a fifth of its scale.
    const auto expectFrame = [this](int AWidth, int AHeight, bool AFocusFrame) {
        const Done got = Run("LIVEVIEWIMAGE_GET");
        EXPECT_TRUE(got.success) << got.code;
        const brxTCamLiveViewImage &f = got.frame;
        EXPECT_TRUE(f.FImageJpegStream.startsWith("\xFF\xD8"));
        EXPECT_EQ(f.FJPEGSizeX, AWidth);
        EXPECT_EQ(f.FJPEGSizeY, AHeight);
        EXPECT_EQ(f.FDisplayAreaSizeX, AWidth);
        EXPECT_EQ(f.FTotalSizeX, 4800);
        EXPECT_EQ(f.FTotalSizeY, 3200);
        EXPECT_EQ(f.FZoomX, 5.0f);
        // The camera reports the area's top left corner, the frame its centre. The area is 960 by
        // 640 on the sensor, hence 192 by 128 at a fifth, and half of that, 96 and 64, leads from
        // corner to centre.
        const EdsPoint corner = FStage->ZoomPositionOnCamera().value_or(EdsPoint{-1, -1});
        // In a magnified view the frame size is 0, while the centre is still reported.
        EXPECT_EQ(f.FAFFrameSizeX, AFocusFrame ? 192 : 0);
        EXPECT_EQ(f.FAFFrameSizeY, AFocusFrame ? 128 : 0);
        EXPECT_EQ(f.FAFFrameCenterCoordsX, corner.x / 5 + 96);
        EXPECT_EQ(f.FAFFrameCenterCoordsY, corner.y / 5 + 64);
        return f;
    };
    expectFrame(960, 640, true);

    // The focus area is placed by its centre in sensor coordinates.
    ASSERT_TRUE(Run("LIVEVIEWCONTRASTAFAREA_SET", {.Point = QPoint(1200, 900)}).success);
    const EdsPoint corner = FStage->ZoomPositionOnCamera().value_or(EdsPoint{});
    // Half of the 960 by 640 area is taken off the centre, giving corner 720, 580. In the frame
    // that is 720 / 5 + 96 = 240 and 580 / 5 + 64 = 180, which are 1200 / 5 and 900 / 5.
    EXPECT_EQ(corner.x, 1200 - 480);
    EXPECT_EQ(corner.y, 900 - 320);
    const brxTCamLiveViewImage moved = expectFrame(960, 640, true);
    EXPECT_EQ(moved.FAFFrameCenterCoordsX, 1200 / 5);
    EXPECT_EQ(moved.FAFFrameCenterCoordsY, 900 / 5);

    const Done zooms = Run("LIVEVIEWZOOMLIST_GET");
    EXPECT_EQ(zooms.list, GetPickList_LiveViewZoom());
    // List positions with the zoom each must set. Ending on fit checks that the smaller picture
    // and its focus frame come back after magnification.
    const struct
    {
        int position;
        EdsUInt32 zoom;
    } steps[] = {{1, kEdsEvfZoom_x5}, {7, kEdsEvfZoom_x10}, {0, kEdsEvfZoom_Fit}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.position);
        ASSERT_TRUE(Run("LIVEVIEWZOOM_SET", {.Int = step.position}).success);
        EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_Evf_Zoom), step.zoom);
        const bool fit = step.zoom == kEdsEvfZoom_Fit;
        // Fit gives 960 by 640 with a focus frame, both magnified steps 1024 by 680 without one.
        // Total size and zoom factor are expected to be the same in each case.
        expectFrame(fit ? 960 : 1024, fit ? 640 : 680, fit);
    }

    ASSERT_TRUE(Run("LIVEVIEW_DISABLE").success);
    EXPECT_EQ(FStage->ReadOnCamera(kEdsPropID_Evf_OutputDevice), EdsUInt32(kEdsEvfOutputDevice_Off));
    const Done none = Run("LIVEVIEWIMAGE_GET");
    // With live view off, asking for a frame reports the library's "not ready" error in the
    // result's code.
    EXPECT_EQ(none.code, qint32(EDS_ERR_OBJECT_NOTREADY));
}

TEST_F(CanonCommandsTest, ContrastAutofocusFindsFocusOrGivesUpAfterFiveSeconds)
{
    ASSERT_TRUE(Run("LIVEVIEW_ENABLE").success);
    ASSERT_TRUE(Run("LIVEVIEWFOCUSSTEP_SET", {.Double = 345}).success); // 23 steps
    const auto defocus = [this] {
        // The elapsed time can be compared exactly because the waits run on the stepped clock and
        // not in real time.
        const std::int64_t before = FClock->NowMs();
        ASSERT_TRUE(Run("LIVEVIEWFOCUSDRIVE_SET", {.Int = 1}).success);
        // Two large steps after 250 ms each, one medium after 200, one small after 150.
        EXPECT_EQ(FClock->NowMs() - before, 850);
    };

    defocus();
    ASSERT_TRUE(Run("LIVEVIEWCONTRASTAF_START").success);
    brxTCamLiveViewImage frame;
    // A frame shows drive state 1 while the search runs and result 2 once focus is found. The
    // bound of 40 keeps a search that never ends from hanging the test, and the check after the
    // loop then fails.
    for (int i = 0; i < 40; ++i) {
        frame = Run("LIVEVIEWIMAGE_GET").frame;
        if (frame.FFocusResult == 2)
            break;
        EXPECT_EQ(frame.FFocusDriveState, 1);
    }
    EXPECT_EQ(frame.FFocusResult, 2) << "the camera found focus";
    EXPECT_EQ(frame.FFocusDriveState, 0);
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").frame.FFocusResult, 2) << "focus stands until the next start";

    // Moves the lens away again, so that the second search doesn't start from the focus just
    // found.
    defocus();
    ASSERT_TRUE(Run("LIVEVIEWCONTRASTAF_START").success);
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").frame.FFocusDriveState, 1);
    FClock->Advance(5000);
    // The limit is inclusive: at exactly 5000 ms the search still runs, and one millisecond more
    // ends it.
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").frame.FFocusDriveState, 1) << "five seconds are allowed";
    FClock->Advance(1);
    // Giving up shows as result 1 in the frame, not as a failed word, and it has to stay that way
    // on repeated reads.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Done after = Run("LIVEVIEWIMAGE_GET");
        EXPECT_TRUE(after.success);
        EXPECT_EQ(after.frame.FFocusDriveState, 0);
        EXPECT_EQ(after.frame.FFocusResult, 1);
    }
}

} // namespace
