// The Nikon driver's setting, live-view and movie words queued through the camera
// controller's catalogue, against the simulated camera module of seven bodies staged into
// a modules folder of the test's own. The driver's waits and the thread's retries run on
// a clock the test moves.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTSystemCamClock.h"
#include "camera/nikon/brxTNikon.h"
#include "camera/stackshot/brxTRailClock.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "simulators/maid/SimMaidLiveView.h"
#include "tests/camera/nikon/brxTStagedMaid.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ostream>
#include <vector>

// GoogleTest looks for a PrintTo by argument-dependent lookup, so this overload has to stand in
// QString's own namespace, the global one. In the anonymous namespace below it would not be found,
// and a failed comparison would print the text as a container of characters.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Driver time that passes only when the driver waits or the test moves it; the camera
// thread reads the same time line on top of real time.
class SteppedClock final : public brxTRailClock, public brxTCamClock
{
public:
    std::int64_t NowMs() const override { return FNow.load(); }
    // A wait costs no real time: SleepMs(500) adds 500 to FNow and returns, so a driver that waits
    // for seconds finishes at once and its time limits still run out.
    void SleepMs(int AMs) override { FNow += AMs; }
    void Advance(int AMs) { FNow += AMs; }

    // Counts in days, so the stepped milliseconds are divided down: 43200000 ms stepped adds 0.5
    // to the real date.
    double Now() const override { return FReal.Now() + double(FNow.load()) / MsPerDay; }
    std::chrono::nanoseconds Monotonic() const override
    {
        // Takes the same offset as Now(), so the date and the monotonic reading jump together on
        // each wait or Advance while real time keeps running beneath.
        return FReal.Monotonic() + std::chrono::milliseconds(FNow.load());
    }

private:
    static constexpr double MsPerDay = 86400000.0;
    // Atomic because the test moves it while the camera thread reads it.
    std::atomic<std::int64_t> FNow{0};
    brxTSystemCamClock FReal;
};

// What a completed command reported.
struct Done
{
    // The first four fields are filled by position where a completion is recorded, so their order
    // has to match that initialiser.
    QString word;
    bool success = false;
    qint32 code = 0;
    QStringList list;
    // One value per clump in the order of FResValList2, so an index here is the clump's position
    // in the answer.
    QList<qint32> clumpValues;
    // FResValInt: the camera's value for some words and a clump position for others; Check tells
    // which.
    qint32 index = 0;
    double number = 0;
    double date = 0;
    bool flag = false;
    bool busy = false;
    qint32 retries = 0;
    brxTCamLiveViewImage frame;
};

class NikonCommandsControllerTest : public ::testing::Test
{
protected:
    NikonCommandsControllerTest()
    {
        // The controller gets the clock before any Init, and Start gives the same object to the
        // driver, so both follow one time line.
        FController.SetClock(FClock);
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // Updates with another status are dropped, which leaves one entry for
                             // each completion; the counting in Run depends on that.
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             // The results are copied out, so no test needs the command object
                             // once this slot has returned.
                             Done done{ACmd->FCommand, ACmd->FSuccess, ACmd->FErrorCode, ACmd->FResValList};
                             for (int i = 0; i < ACmd->FResValList2.Count(); ++i)
                                 done.clumpValues.append(GetResValListClumpValInt(ACmd->FResValList2, i));
                             done.index = ACmd->FResValInt;
                             done.number = ACmd->FResValDouble;
                             done.date = ACmd->FResValDateTime;
                             done.flag = ACmd->FResValBool;
                             done.busy = ACmd->FDeviceBusy;
                             done.retries = ACmd->FRetries;
                             done.frame = ACmd->FLiveViewImage;
                             FDone.push_back(done);
                         });
        QObject::connect(&FController, &brxTCamController::OnMovieTransferProgress,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             FMovieProgress.push_back(AData->FEventValInt);
                         });
        QObject::connect(&FController, &brxTCamController::OnMovieTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             // The event's text is the path of the delivered file; TearDown
                             // deletes each path kept here.
                             FMovies.push_back(AData->FEventValStr);
                         });
        QObject::connect(&FController, &brxTCamController::OnMovieAddedToCard,
                         [this](brxTCamController *) { ++FMoviesOnCard; });
    }

    // Connects the controller to the stand-in of ABody, ending a session that is open.
    void Start(const QString &ABody, const char *AIni = "")
    {
        if (FController.Active()) {
            // UnInit does not end the session by the time it returns, hence the wait. The old
            // stage is replaced only after the controller has become inactive.
            FController.UnInit();
            ASSERT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
        }
        // Without this the wait for CONNECT below would be met by the entry of the session before.
        FDone.clear();
        FBody = ABody;
        FStage = std::make_unique<brxTStagedMaid>(QByteArray(AIni), QStringList{ABody});
        ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
        brxTNikonSetup setup = FStage->Setup();
        // The driver waits on the test's clock, so its waits also move the controller's time
        // forward.
        setup.FClock = FClock;
        // The set-up is captured by value because the factory outlives this function's local.
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); });
        ASSERT_TRUE(FController.Init(ABody));
        // A true result from Init is not yet a connection; the camera is ready once CONNECT has
        // completed with success.
        ASSERT_TRUE(vtest::WaitFor([this] { return Find(QStringLiteral("CONNECT")) != nullptr; }));
        ASSERT_TRUE(Find(QStringLiteral("CONNECT"))->success);
        FController.SetPollFreq(0, 50, -1);
    }

    // Waits for the next completion of AWord after the first ABefore reports.
    Done WaitForNext(const QString &AWord, std::size_t ABefore)
    {
        // Searches afresh on each call, since FDone may have grown and moved its elements in the
        // meantime. ABefore = 5 skips entries 0 to 4, so an earlier completion of the same word
        // does not count.
        const auto done = [&]() -> const Done * {
            for (std::size_t i = ABefore; i < FDone.size(); ++i)
                if (FDone[i].word == AWord)
                    return &FDone[i];
            return nullptr;
        };
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        // After a timeout the caller gets an empty Done with success false.
        EXPECT_TRUE(vtest::WaitFor([&] { return done() != nullptr; }))
            << AWord.toStdString() << " did not complete";
        return done() ? *done() : Done{};
    }

    // Waits for the session to end while FDone and the other records still exist, as the connected
    // slots write to them.
    void TearDown() override
    {
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
        for (const QString &movie : FMovies)
            QFile::remove(movie);
    }

    // Searches from the newest entry back and gives null when the word has not completed. The
    // pointer goes into FDone, so the next completion may invalidate it.
    const Done *Find(const QString &AWord) const
    {
        for (auto it = FDone.rbegin(); it != FDone.rend(); ++it)
            if (it->word == AWord)
                return &*it;
        return nullptr;
    }

    // Queues one word through the catalogue and waits for its completion.
    Done Run(const QString &AWord, const brxTCamCommandArgs &AArgs = {})
    {
        // Taken before the word is queued, so even a completion that arrives at once lies in the
        // searched range.
        const std::size_t before = FDone.size();
        EXPECT_TRUE(FController.Queue(AWord, 0, AArgs)) << AWord.toStdString();
        return WaitForNext(AWord, before);
    }

    Done Run(const char *AWord, const brxTCamCommandArgs &AArgs = {})
    {
        return Run(QString::fromLatin1(AWord), AArgs);
    }

    std::optional<double> Camera(quint32 ACap) { return FStage->ReadValue(ACap, FBody); }

    std::shared_ptr<SteppedClock> FClock = std::make_shared<SteppedClock>();
    QString FBody;
    // Declared ahead of FController and so destroyed after it: the staged module outlasts the
    // controller that uses it.
    std::unique_ptr<brxTStagedMaid> FStage;
    brxTCamController FController;
    std::vector<Done> FDone;
    std::vector<qint32> FMovieProgress;
    std::vector<QString> FMovies;
    int FMoviesOnCard = 0;
};

// How a word's answer relates to the camera's value.
enum class Check
{
    Same,     // FResValInt is the camera's value (a choice, a step, a number)
    Position, // FResValInt is the position of the camera's value among the clumps
};

// One setting and how its words answer. GET and LIST_GET have a check each because they can
// differ: INTERNALFLASHMODE_GET answers the value, while INTERNALFLASHMODELIST_GET answers its
// position.
struct Word
{
    // The words are built from it: "ISO" gives ISO_GET, ISOLIST_GET and ISO_SET.
    const char *stem;
    quint32 cap;
    Check get;
    Check list;
    quint32 pick; // the value the SET sends, as the panel would
};

// The last column is a camera value even in the Position rows: INTERNALFLASHMODEMANUAL sends 3,
// the camera must then hold 3, and GET must answer the place of 3 among its clumps. A pick equal
// to the value a body starts with stops the test.
const Word Words[] = {
    {"SHUTTERSPEED", brxMaidCap_ShutterSpeed, Check::Same, Check::Same, 10},
    {"APERTURE", brxMaidCap_Aperture, Check::Same, Check::Same, 3},
    {"ISO", brxMaidCap_Sensitivity, Check::Same, Check::Same, 5},
    {"COMPENSATION", brxMaidCap_Compensation, Check::Same, Check::Same, 18},
    {"EXPOSUREMODE", brxMaidCap_ExposureMode, Check::Same, Check::Same, 1},
    {"WBMODE", brxMaidCap_WhiteBalance, Check::Same, Check::Same, 4},
    {"IMAGEQUALITYFORMAT", brxMaidCap_ImageQuality, Check::Same, Check::Same, 2},
    {"IMAGEQUALITYSIZE", brxMaidCap_ImageSize, Check::Same, Check::Same, 1},
    {"SAVEMEDIA", brxMaidCap_SaveMedia, Check::Same, Check::Same, 2},
    {"INTERNALFLASHMODE", brxMaidCap_FlashMode, Check::Same, Check::Position, 1},
    {"INTERNALFLASHMODETTL", brxMaidCap_FlashTTLCompensation, Check::Same, Check::Same, 4},
    {"INTERNALFLASHMODEMANUAL", brxMaidCap_FlashManualOutput, Check::Position, Check::Position, 3},
    {"INTERNALFLASHMODECHANNEL", brxMaidCap_CommanderChannel, Check::Same, Check::Same, 2},
    {"INTERNALFLASHMODECOMMANDERBUILTIN", brxMaidCap_CommanderBuiltInMode, Check::Same, Check::Same, 1},
    {"INTERNALFLASHMODECOMMANDERGROUPA", brxMaidCap_CommanderGroupAMode, Check::Same, Check::Same, 2},
    {"INTERNALFLASHMODECOMMANDERGROUPB", brxMaidCap_CommanderGroupBMode, Check::Same, Check::Same, 3},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP", brxMaidCap_CommanderBuiltInTTLComp, Check::Same, Check::Same,
     5},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP", brxMaidCap_CommanderGroupATTLComp, Check::Same, Check::Same,
     6},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP", brxMaidCap_CommanderGroupBTTLComp, Check::Same, Check::Same,
     7},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP", brxMaidCap_CommanderBuiltInManualComp, Check::Position,
     Check::Position, 2},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP", brxMaidCap_CommanderGroupAManualComp, Check::Position,
     Check::Position, 4},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP", brxMaidCap_CommanderGroupBManualComp, Check::Position,
     Check::Position, 5},
};

// For Position the value is looked up in the clumps of that same answer: with clumps 2, 3, 5 the
// value 3 gives 1. A value that is not among them gives -1.
qint32 Expected(Check ACheck, const Done &ADone, double AValue)
{
    if (ACheck == Check::Same)
        return qint32(AValue);
    return qint32(ADone.clumpValues.indexOf(qint32(AValue)));
}

class NikonBodyCommandsTest : public NikonCommandsControllerTest,
                              public ::testing::WithParamInterface<const char *>
{
};

TEST_P(NikonBodyCommandsTest, EveryGetListGetAndSetWordReadsOrChangesTheStandInsValue)
{
    Start(QLatin1String(GetParam()));
    int words = 0;
    for (const Word &w : Words) {
        const std::optional<double> before = Camera(w.cap);
        if (!before)
            continue; // the body has no such setting
        ++words;
        SCOPED_TRACE(w.stem);
        const QString stem = QLatin1String(w.stem);
        const Done get = Run(stem + QStringLiteral("_GET"));
        EXPECT_TRUE(get.success) << get.code;
        const Done list = Run(stem + QStringLiteral("LIST_GET"));
        // A list word may report no success as long as it carries no error code.
        EXPECT_TRUE(list.success || list.code == 0) << list.code;
        EXPECT_EQ(list.index, Expected(w.list, list, *before));
        EXPECT_EQ(get.index, Expected(w.get, get, *before));

        // If the camera already held the pick, a SET that did nothing would pass the checks below.
        ASSERT_NE(*before, double(w.pick)) << "the test must pick another value";
        const Done set = Run(stem + QStringLiteral("_SET"), {.Int = qint32(w.pick)});
        EXPECT_TRUE(set.success) << set.code;
        EXPECT_EQ(Camera(w.cap), double(w.pick));
        // The pick's position is taken from the clumps of the first GET, so this also expects the
        // SET to leave the list of choices as it was.
        EXPECT_EQ(Run(stem + QStringLiteral("_GET")).index, Expected(w.get, get, w.pick));
    }
    EXPECT_GE(words, 9) << "the settings every body has";

    // The exposure delay: seconds on some bodies, on and off on the others.
    const quint32 delayCap =
        Camera(brxMaidCap_ExposureDelayTime) ? brxMaidCap_ExposureDelayTime : brxMaidCap_ExposureDelay;
    // The word is the same for both kinds of body; delayCap says which capability the driver has
    // to have used.
    EXPECT_EQ(Run("EXPOSUREDELAY_GET").index, qint32(*Camera(delayCap)));
    // Always a change: 1 becomes 0, and 0 or a longer delay such as 2 becomes 1.
    const qint32 delay = Camera(delayCap) == 1.0 ? 0 : 1;
    EXPECT_TRUE(Run("EXPOSUREDELAY_SET", {.Int = delay}).success);
    EXPECT_EQ(Camera(delayCap), double(delay));
    EXPECT_TRUE(Run("EXPOSUREDELAYLIST_GET").code == 0);

    // Reads of one value each.
    const struct
    {
        const char *word;
        quint32 cap;
    } reads[] = {
        {"EXPOSUREINDICATORDISPLAY_GET", brxMaidCap_ExposureIndicator},
        {"CONTINUOUSSHOOTINGREMAININGNUM_GET", brxMaidCap_ContinuousRemaining},
        {"BATTERYLEVEL_GET", brxMaidCap_BatteryLevel},
        {"INTERNALFLASHSTATUS_GET", brxMaidCap_FlashStatus},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.word);
        const std::optional<double> value = Camera(r.cap);
        const Done read = Run(r.word);
        // The word must succeed on bodies that have the capability and fail on those that lack it.
        EXPECT_EQ(read.success, value.has_value());
        if (value) {
            EXPECT_EQ(read.index, qint32(*value));
        }
    }
    const Done status = Run("EXPOSURESTATUS_GET");
    EXPECT_TRUE(status.success);
    EXPECT_DOUBLE_EQ(status.number, Camera(brxMaidCap_ExposureStatus).value_or(99));

    // Writes of one value each.
    EXPECT_TRUE(Run("CONTINUOUSSHOOTINGNUM_SET", {.Int = 7}).success);
    EXPECT_EQ(Camera(brxMaidCap_ContinuousNumber), 7.0);
    const Done presets = Run("WBMODEPRESETSLIST_GET");
    EXPECT_TRUE(presets.success);
    // An empty list would make the position sent below -1.
    ASSERT_FALSE(presets.list.isEmpty());
    // Picks the last preset by its position, counted from 0: a list of six sends 5, and the
    // camera's preset number must then be 5.
    EXPECT_TRUE(Run("WBPRESET_SET", {.Int = qint32(presets.list.size() - 1)}).success);
    EXPECT_EQ(Camera(brxMaidCap_WBPresetNumber), double(presets.list.size() - 1));
}

INSTANTIATE_TEST_SUITE_P(Bodies, NikonBodyCommandsTest,
                         ::testing::Values("Nikon D850", "Nikon D800", "Nikon Z6", "Nikon D300",
                                           "Nikon D7000", "Nikon Df", "Nikon D40"));

TEST_F(NikonCommandsControllerTest, TheDfsControlLockBracketsItsShutterSpeed)
{
    Start(QStringLiteral("Nikon Df"));
    // Drops the calls made while connecting, so the journal holds just those of the SET.
    ASSERT_TRUE(FStage->ClearJournal(FBody));
    EXPECT_TRUE(Run("SHUTTERSPEED_SET", {.Int = 12}).success);
    QStringList sets = FStage->Journal(FBody).filter(QStringLiteral("CapSet(0x1,"));
    // The outer two calls set the control lock and the middle one the shutter speed; in any other
    // order the camera would refuse the speed or be left locked.
    EXPECT_EQ(sets, (QStringList{"CapSet(0x1,0x8141)", "CapSet(0x1,0x8112)", "CapSet(0x1,0x8141)"}));
    EXPECT_EQ(Camera(brxMaidCap_ControlLock), 0.0) << "unlocked again";
    EXPECT_EQ(Camera(brxMaidCap_ShutterSpeed), 12.0);
    // Without the lock the Df refuses.
    const std::size_t before = FDone.size();
    // Queued directly with the value as text instead of through the catalogue's Queue, so the word
    // arrives without the request for the lock.
    FController.QueueCommand(QStringLiteral("SHUTTERSPEED_SET"), QStringLiteral("14"), QString(), 0, {}, 0,
                             false, -1, 0);
    const Done unlocked = WaitForNext(QStringLiteral("SHUTTERSPEED_SET"), before);
    EXPECT_FALSE(unlocked.success);
    EXPECT_EQ(unlocked.code, -117);
    // The refused 14 left the earlier value in place.
    EXPECT_EQ(Camera(brxMaidCap_ShutterSpeed), 12.0);
}

TEST_F(NikonCommandsControllerTest, MovieLiveViewAddressesTheMovieExposureSettings)
{
    Start(QStringLiteral("Nikon D850"));
    // The selector has to be on movie before live view starts, because LIVEVIEW_ENABLE reports in
    // its flag which kind it started.
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_LiveViewSelector, 1, FBody), 0);
    const Done enable = Run("LIVEVIEW_ENABLE");
    EXPECT_TRUE(enable.success);
    EXPECT_TRUE(enable.flag) << "movie live view";
    const struct
    {
        const char *stem;
        quint32 movieCap;
        quint32 stillCap;
        quint32 pick;
    } exposure[] = {
        {"SHUTTERSPEED", brxMaidCap_MovieShutterSpeed, brxMaidCap_ShutterSpeed, 7},
        {"APERTURE", brxMaidCap_MovieAperture, brxMaidCap_Aperture, 5},
        {"ISO", brxMaidCap_MovieSensitivity, brxMaidCap_Sensitivity, 4},
        {"COMPENSATION", brxMaidCap_MovieCompensation, brxMaidCap_Compensation, 3},
    };
    for (const auto &e : exposure) {
        SCOPED_TRACE(e.stem);
        // Read just before the SET, so a write that went to the still capability as well would
        // show as a difference.
        const std::optional<double> still = Camera(e.stillCap);
        EXPECT_TRUE(Run(QLatin1String(e.stem) + QStringLiteral("_SET"), {.Int = qint32(e.pick)}).success);
        EXPECT_EQ(Camera(e.movieCap), double(e.pick));
        EXPECT_EQ(Camera(e.stillCap), still) << "the still setting stays";
    }
    // Live view off: the still settings again.
    EXPECT_TRUE(Run("LIVEVIEW_DISABLE").success);
    // The same word as in the loop must now reach the still capability, so the driver may not keep
    // addressing the movie settings after live view has ended.
    EXPECT_TRUE(Run("SHUTTERSPEED_SET", {.Int = 9}).success);
    EXPECT_EQ(Camera(brxMaidCap_ShutterSpeed), 9.0);
}

TEST_F(NikonCommandsControllerTest, TheClockMakesARoundTrip)
{
    Start(QStringLiteral("Nikon D7000"));
    // The times before and after enclose both words, so the camera's clock must read a moment
    // between them.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(Run("CLOCK_SET").success);
    const Done get = Run("CLOCK_GET");
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_TRUE(get.success);
    const QDateTime camera = delphi::ToQDateTime(get.date);
    // One millisecond of slack, as a date held as a fraction of a day can come back slightly
    // early.
    EXPECT_GE(camera, before.addMSecs(-1));
    EXPECT_LE(camera, after);
}

// What a body's live-view header must yield. fixedPointHorizon counts only where horizon is set.
struct LayoutCase
{
    const char *body;
    int sensorWidth, sensorHeight;
    bool fixedPointHorizon;
    bool horizon;
    bool movie;
    // The position sent with LIVEVIEWZOOM_SET; zoom is the factor the header must then report, so
    // position 2 means 4.0 on the D850 and position 1 means 8.0 on the Z6.
    qint32 zoomPosition;
    float zoom;
};

TEST_F(NikonCommandsControllerTest, LiveViewFramesOfEachLayoutMatchTheStandIn)
{
    const LayoutCase cases[] = {
        {"Nikon D850", 8256, 5504, false, true, true, 2, 4.0f},
        {"Nikon D800", 7360, 4912, true, true, true, 2, 4.0f},
        {"Nikon Z6", 6048, 4024, true, true, true, 1, 8.0f},
        {"Nikon D300", 4288, 2848, false, false, false, 2, 4.0f},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.body);
        // Ends the session of the body before and connects the next, so each layout is read by a
        // newly connected driver.
        Start(QLatin1String(c.body));
        ASSERT_TRUE(Run("LIVEVIEW_ENABLE").success);
        brxTCamCommandArgs area;
        // In sensor coordinates: on the D850 8256 / 4 = 2064 and 5504 / 4 = 1376. The driver
        // reports the frame in JPEG coordinates, so each body must give 640 / 4 = 160 and 424 / 4
        // = 106.
        area.Point = QPoint(c.sensorWidth / 4, c.sensorHeight / 4);
        ASSERT_TRUE(Run("LIVEVIEWCONTRASTAFAREA_SET", area).success);

        Done frame = Run("LIVEVIEWIMAGE_GET");
        ASSERT_TRUE(frame.success) << frame.code;
        const brxTCamLiveViewImage *i = &frame.frame;
        const QImage jpeg = QImage::fromData(i->FImageJpegStream, "JPEG");
        // The size comes from decoding the picture, which checks the header's figures against the
        // image itself.
        EXPECT_EQ(jpeg.size(), QSize(640, 424));
        EXPECT_EQ(i->FJPEGSizeX, 640);
        EXPECT_EQ(i->FTotalSizeX, c.sensorWidth);
        EXPECT_EQ(i->FTotalSizeY, c.sensorHeight);
        EXPECT_EQ(i->FDisplayAreaSizeX, c.sensorWidth);
        EXPECT_EQ(i->FAFFrameCenterCoordsX, 160) << "a quarter across the JPEG";
        EXPECT_EQ(i->FAFFrameCenterCoordsY, 106);
        EXPECT_EQ(i->FAFFrameSizeX, 64) << "a tenth of the sensor";
        EXPECT_EQ(i->FZoomX, 1.0f);
        if (!c.horizon) {
            EXPECT_EQ(i->FVirtualHorizonRolling, 0.0);
        } else if (c.fixedPointHorizon) {
            // Compared with a tolerance because a fixed-point number holds the angle only to its
            // own step.
            EXPECT_NEAR(i->FVirtualHorizonRolling, SimMaidLiveView::Roll, 1e-4);
            EXPECT_NEAR(i->FVirtualHorizonPitching, SimMaidLiveView::Pitch, 1e-4);
            EXPECT_NEAR(i->FVirtualHorizonYawing, SimMaidLiveView::Yaw, 1e-4);
        } else {
            // This layout carries roll and pitch as whole numbers, so the expected angles are
            // rounded first.
            EXPECT_EQ(i->FVirtualHorizonRolling, std::round(SimMaidLiveView::Roll));
            EXPECT_EQ(i->FVirtualHorizonPitching, std::round(SimMaidLiveView::Pitch));
            EXPECT_EQ(i->FVirtualHorizonYawing, SimMaidLiveView::Yaw);
        }

        // Zoomed in: the zoom the list names, the AF frame in the middle of the picture.
        ASSERT_TRUE(Run("LIVEVIEWZOOM_SET", {.Int = c.zoomPosition}).success);
        frame = Run("LIVEVIEWIMAGE_GET");
        i = &frame.frame;
        EXPECT_FLOAT_EQ(i->FZoomX, c.zoom);
        // Half of 640 by 424: the zoomed picture is centred on the AF frame, and the JPEG keeps
        // its size.
        EXPECT_EQ(i->FAFFrameCenterCoordsX, 320);
        EXPECT_EQ(i->FAFFrameCenterCoordsY, 212);
        EXPECT_EQ(QImage::fromData(i->FImageJpegStream, "JPEG").size(), QSize(640, 424));

        // Recording: the header says so, with the sound levels.
        if (c.movie) {
            ASSERT_TRUE(Run("RECORDMOVIE_BEGIN").success);
            frame = Run("LIVEVIEWIMAGE_GET");
            i = &frame.frame;
            EXPECT_EQ(i->FMovieRecordingActive, 1);
            EXPECT_GT(i->FMovieRecordingTimeRemaining, 0);
            EXPECT_LE(i->FMovieRecordingTimeRemaining, 1200);
            EXPECT_EQ(i->FSoundLevelPeakLeft, SimMaidLiveView::SoundLevels[0]);
            EXPECT_EQ(i->FSoundLevelPeakRight, SimMaidLiveView::SoundLevels[1]);
            EXPECT_EQ(i->FSoundLevelLeft, SimMaidLiveView::SoundLevels[2]);
            EXPECT_EQ(i->FSoundLevelRight, SimMaidLiveView::SoundLevels[3]);
            ASSERT_TRUE(Run("RECORDMOVIE_END").success);
            // The notice that the movie is on the card is an event of its own and may come after
            // RECORDMOVIE_END has completed.
            EXPECT_TRUE(vtest::WaitFor([this] { return FMoviesOnCard == 1; }));
            // Start does not reset this count, so the next body's wait for 1 would otherwise fail.
            FMoviesOnCard = 0;
        } else {
            EXPECT_EQ(i->FMovieRecordingActive, 0);
        }
        EXPECT_TRUE(Run("LIVEVIEW_DISABLE").success);
    }
}

TEST_F(NikonCommandsControllerTest, ARefusedLiveViewIsRetriedUntilTenSecondsHavePassed)
{
    Start(QStringLiteral("Nikon D850"), "[Faults]\nLiveViewRefusals=-1\n");
    // Queued without Run, because the wait has to move the clock: the word completes only when
    // enough stepped time has passed.
    ASSERT_TRUE(FController.Queue(QStringLiteral("LIVEVIEW_ENABLE"), 0));
    // The thread tries again on every pass while the camera says it is busy.
    ASSERT_TRUE(vtest::WaitFor([this] {
        // Half a second for each check of the condition, so ten seconds have passed after 20
        // checks however short the real wait is.
        FClock->Advance(500);
        return Find(QStringLiteral("LIVEVIEW_ENABLE")) != nullptr;
    }));
    const Done *refused = Find(QStringLiteral("LIVEVIEW_ENABLE"));
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->code, 152);
    EXPECT_TRUE(refused->busy);
    // Only a lower bound, since the number of passes the thread makes between two steps of the
    // clock varies.
    EXPECT_GT(refused->retries, 1);
    EXPECT_EQ(Camera(brxMaidCap_LiveViewState), 0.0) << "live view stayed off";
}

TEST_F(NikonCommandsControllerTest, ARefusalThatPassesEndsInLiveView)
{
    Start(QStringLiteral("Nikon D850"), "[Faults]\nLiveViewRefusals=2\n");
    const Done enable = Run("LIVEVIEW_ENABLE");
    EXPECT_TRUE(enable.success);
    // Two refusals and then a third attempt that succeeds: the first attempt is not counted as a
    // retry.
    EXPECT_EQ(enable.retries, 2);
    EXPECT_EQ(Camera(brxMaidCap_LiveViewState), 1.0);
}

TEST_F(NikonCommandsControllerTest, ALargerImageSizeMidStreamKeepsFramesWhole)
{
    Start(QStringLiteral("Nikon D850"));
    ASSERT_TRUE(Run("LIVEVIEW_ENABLE").success);
    const Done small = Run("LIVEVIEWIMAGE_GET");
    ASSERT_TRUE(small.success);
    EXPECT_EQ(QImage::fromData(small.frame.FImageJpegStream, "JPEG").width(),
              SimMaidLiveView::ImageWidths[0]);
    ASSERT_TRUE(Run("LIVEVIEWIMAGESIZE_SET", {.Int = 1}).success);
    // Leaves out the calls for the small frame and the size change, so the journal below covers
    // the three large frames alone.
    ASSERT_TRUE(FStage->ClearJournal(FBody));
    for (int n = 0; n < 3; ++n) {
        const Done large = Run("LIVEVIEWIMAGE_GET");
        ASSERT_TRUE(large.success) << large.code;
        // FF D9 is the JPEG end marker; a frame cut off at the old buffer size would lack it.
        EXPECT_TRUE(large.frame.FImageJpegStream.endsWith("\xFF\xD9"));
        EXPECT_EQ(QImage::fromData(large.frame.FImageJpegStream, "JPEG").size(),
                  QSize(SimMaidLiveView::ImageWidths[1], SimMaidLiveView::ImageHeights[1]));
        EXPECT_EQ(large.frame.FJPEGSizeX, SimMaidLiveView::ImageWidths[1]);
    }
    // The first large frame did not fit: the size was asked again, once.
    QStringList frames = FStage->Journal(FBody).filter(QStringLiteral("0x8247"));
    // Five calls for three frames: the first takes a read that does not fit, a query of the size
    // and a second read, the other two take one read each. The larger buffer is therefore kept.
    EXPECT_EQ(frames, (QStringList{"CapGetArray(0x1,0x8247)", "CapGet(0x1,0x8247)", "CapGetArray(0x1,0x8247)",
                                   "CapGetArray(0x1,0x8247)", "CapGetArray(0x1,0x8247)"}));
}

TEST_F(NikonCommandsControllerTest, AMovieOnTheCardComesWholeInChunksOfFiveMegabytes)
{
    Start(QStringLiteral("Nikon D810"), "[Movie]\nSize=12582912\n");
    ASSERT_TRUE(Run("RECORDMOVIE_BEGIN").success);
    ASSERT_TRUE(Run("RECORDMOVIE_END").success);
    ASSERT_TRUE(vtest::WaitFor([this] { return FMoviesOnCard == 1; })) << "MOVIE_ADDED_TO_CARD";
    const Done get = Run("RECORDMOVIE_GET");
    EXPECT_TRUE(get.success) << get.code;
    // Percentages rounded down. The size is 12 MiB, so 5 MiB gives 41 (41.7) and 10 MiB gives 83
    // (83.3); the last chunk of 2 MiB completes it.
    EXPECT_EQ(FMovieProgress, (std::vector<qint32>{0, 0, 41, 83, 100}));
    ASSERT_EQ(FMovies.size(), 1u);
    QFile file(FMovies[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 12582912);
    EXPECT_EQ(bytes, FStage->LastMovie(FBody)) << "the file is the recording";
    // An MP4 or MOV file starts with a four-byte length followed by the type "ftyp".
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp"));
}

TEST_F(NikonCommandsControllerTest, AZBodysRecordingStartsWithItsOwnResultAndComesBackWhole)
{
    Start(QStringLiteral("Nikon Z6"));
    const Done begin = Run("RECORDMOVIE_BEGIN");
    EXPECT_TRUE(begin.success) << "the Z6 answers 174 for a start";
    // The body's 174 must not reach the caller, neither as a failure nor as the code of a
    // successful start.
    EXPECT_EQ(begin.code, 0);
    ASSERT_TRUE(Run("RECORDMOVIE_END").success);
    ASSERT_TRUE(vtest::WaitFor([this] { return FMoviesOnCard == 1; }));
    EXPECT_TRUE(Run("RECORDMOVIE_GET").success);
    ASSERT_EQ(FMovies.size(), 1u);
    QFile file(FMovies[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), FStage->LastMovie(FBody));
}

TEST_F(NikonCommandsControllerTest, AFailingMovieChunkDeliversNoFile)
{
    const vtest::TempFolder temp;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Set before Start, so that everything the driver and the stage put in the temporary folder
    // lands where the test can list it.
    qputenv("TMPDIR", temp.Path().toLocal8Bit());
    Start(QStringLiteral("Nikon D810"), "[Movie]\nSize=12582912\nFailChunk=2\n");
    ASSERT_TRUE(Run("RECORDMOVIE_BEGIN").success);
    ASSERT_TRUE(Run("RECORDMOVIE_END").success);
    ASSERT_TRUE(vtest::WaitFor([this] { return FMoviesOnCard == 1; }));
    const Done get = Run("RECORDMOVIE_GET");
    EXPECT_FALSE(get.success);
    EXPECT_EQ(get.code, -116);
    // No completion event either: a listener must not be given the path of a partial movie.
    EXPECT_TRUE(FMovies.empty());
    EXPECT_EQ(FMovieProgress, (std::vector<qint32>{0, 0})) << "the first chunk, then the failure";
    // The staged program folder sits there too; the movie's temporary files start with "tmp".
    EXPECT_TRUE(QDir(temp.Path()).entryList({QStringLiteral("tmp*")}, QDir::Files).isEmpty())
        << "no temporary file left";
    qputenv("TMPDIR", tmpdir);
}

} // namespace
