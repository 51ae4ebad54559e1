// The shot, autofocus and live-view sequences as they reach the camera thread: a
// controller on recording fake drivers and a fake clock, the sequencer on it, and the
// commands each press queues with their parameters and due times from the click.

#include "camera/core/brxCamFeatures.h"
#include "mainwindow/camerapanel/brxTShotSequencer.h"
#include "tests/camera/controller/brxTCamControllerFixture.h"

#include <cmath>
#include <optional>

namespace {

// Due times are held in days, as a double; this factor turns a difference of two of them into
// milliseconds.
constexpr double MsPerDay = 86400000.0;

// The first body of the maker that has (or lacks) smart live view and tethered bulb.
std::optional<brxTBody> FindBody(brxTManufacturer AMaker, bool ASmart, std::optional<bool> ATetheredBulb = {})
{
    // Bodies are tried in enum order and the first match wins, so a row names the abilities it
    // needs and not a fixed camera model.
    for (int i = 0; i < brxBodyCount; ++i) {
        const auto body = static_cast<brxTBody>(i);
        if (ConvertBodyToManufacturer(body) != AMaker || CanDo_SmartLiveView(AMaker, body) != ASmart)
            continue;
        // The first operand asks whether a value was given, not whether it is true: an empty
        // optional accepts either kind of body, while one holding false demands a body without the
        // feature.
        if (ATetheredBulb && CamHasFeature(AMaker, body, 3) != *ATetheredBulb)
            continue;
        return body;
    }
    // The calling test asserts on the result, so a maker without a matching body fails the row
    // instead of skipping it.
    return std::nullopt;
}

// Selects which sequencer method the test calls for a row.
enum class TPress
{
    ShootNoAF,
    ShootAF,
    AutoFocus,
};

// One press and its outcome. The maker and the smart flag pick the body, FLiveView and FBulb are
// set on the controller before the press, and the speed, delay, pinning and cable fields travel in
// the choices passed to the sequencer.
struct TShotCase
{
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *FName;
    brxTManufacturer FMaker;
    bool FSmart;
    TPress FPress;
    bool FLiveView;
    bool FBulb;
    const char *FSpeed; // nullptr: no speed selected
    // -1 stands for no delay entry selected, for which the table expects Nothing.
    int FDelayIndex;
    const char *FDelayText;
    bool FPinning;
    bool FReleaseCable;
    brxTShotSequencer::TResult FResult;
    QStringList FExpected; // "WORD param@due ms from the click" (no "@" without a due time)
};

using R = brxTShotSequencer::TResult;

// clang-format off
const TShotCase ShotCases[] = {
    // Canon with smart live view (C) and without (D).
    {"CanonSmartPlain", brxCanon, true, TPress::ShootNoAF, false, false, "1/60", 0, "Off", false, false, R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "SHOOTNOAF 0", "PAUSE 2000", "SESSIONMSG ", "BATCH_END 12"}},
    {"CanonSmartDelayLiveViewPinned", brxCanon, true, TPress::ShootNoAF, true, false, "30", 2, "2 sec", true, false,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...(2)", "ISO_SET 3 ISO 800", "SHOOTNOAF 0", "PAUSE 2000",
      "SHOOTNOAF 0", "PAUSE 32000", "ISO_SET 1 ISO 200", "SESSIONMSG ", "BATCH_END 12"}},
    {"CanonPlainDelayLiveViewPinned", brxCanon, false, TPress::ShootNoAF, true, false, "30", 2, "2 sec", true, false,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...(2)", "LIVEVIEW_DISABLE", "ISO_SET 3 ISO 800", "SHOOTNOAF 0",
      "PAUSE 2000", "SHOOTNOAF 0", "PAUSE 32000", "LIVEVIEW_ENABLE", "ISO_SET 1 ISO 200", "SESSIONMSG ",
      "BATCH_END 12"}},
    {"CanonPinningOnlyInLiveView", brxCanon, false, TPress::ShootNoAF, false, false, "0.8", 0, "Off", true, false,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "SHOOTNOAF 0", "PAUSE 2000", "SESSIONMSG ", "BATCH_END 12"}},
    {"CanonNoSpeedNothing", brxCanon, true, TPress::ShootNoAF, false, false, nullptr, 0, "Off", false, false,
     R::Nothing, {}},
    {"CanonNoDelayEntryNothing", brxCanon, true, TPress::ShootNoAF, false, false, "1/60", -1, "", false, false,
     R::Nothing, {}},
    {"CanonSmartBulbInLiveViewNothing", brxCanon, true, TPress::ShootNoAF, true, true, "BULB", 0, "Off", false,
     false, R::Nothing, {}},
    {"CanonBulbWithDelayNothing", brxCanon, false, TPress::ShootNoAF, false, true, "BULB", 1, "1 sec", false, false,
     R::Nothing, {}},
    {"CanonPlainBulbLeavesLiveViewBatchOpen", brxCanon, false, TPress::ShootNoAF, true, true, "BULB", 0, "Off",
     false, false, R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "LIVEVIEW_DISABLE", "BULBSTART"}},
    {"CanonSmartBulbOutsideLiveView", brxCanon, true, TPress::ShootNoAF, false, true, "BULB", 0, "Off", false,
     false, R::Queued, {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "BULBSTART"}},

    // Nikon with smart live view (A) and without (B): due times from the click.
    {"NikonSmartPinned", brxNikon, true, TPress::ShootNoAF, true, false, "1/250", 0, "Off", true, false, R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "ISO_SET 3 ISO 800@0", "SHOOTNOAF 0@0", "PAUSE 1@2000",
      "ISO_SET 1 ISO 200@2000", "SESSIONMSG @2000", "BATCH_END 12"}},
    {"NikonSmartBulbKeepsBatchOpen", brxNikon, true, TPress::ShootNoAF, false, true, "Bulb", 0, "Off", false, false,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...", "SHOOTNOAF 1@0", "PAUSE 1@1000", "SESSIONMSG @1000"}},
    {"NikonPlainLeavesLiveView", brxNikon, false, TPress::ShootNoAF, true, false, "2", 0, "Off", true, false,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...@0", "LIVEVIEW_DISABLE", "PAUSE 2000", "SHOOTNOAF 0@0",
      "PAUSE 1@3000", "PAUSE 2000", "LIVEVIEW_ENABLE", "SESSIONMSG @3000", "BATCH_END 12"}},
    {"NikonPlainBulbWithCable", brxNikon, false, TPress::ShootNoAF, false, true, " BULB ", 0, "Off", false, true,
     R::Queued,
     {"BATCH_BEGIN 12", "SESSIONMSG Capturing...@0", "SHOOTNOAF 0@0", "PAUSE 1@1000", "SESSIONMSG @1000",
      "BATCH_END 12"}},
    {"NikonPlainBulbRefused", brxNikon, false, TPress::ShootNoAF, false, true, "Bulb", 0, "Off", false, false,
     R::BulbRefused, {}},

    // Autofocus.
    {"CanonAFShot", brxCanon, true, TPress::ShootAF, false, false, "1/60", 0, "Off", false, false, R::Queued,
     {"BATCH_BEGIN 13", "SESSIONMSG Capturing...", "SHOOTAF", "SESSIONMSG ", "BATCH_END 13"}},
    {"CanonAFShotDelayLongSpeed", brxCanon, true, TPress::ShootAF, false, false, "1,5", 1, "1 sec", false, false,
     R::Queued,
     {"BATCH_BEGIN 13", "SESSIONMSG Capturing...(1)", "SHOOTAF", "PAUSE 1000", "SHOOTAF", "PAUSE 1500",
      "SESSIONMSG ", "BATCH_END 13"}},
    {"CanonAFShotUnparsableSpeedNoWait", brxCanon, true, TPress::ShootAF, false, false, "Auto", 0, "Off", false,
     false, R::Queued, {"BATCH_BEGIN 13", "SESSIONMSG Capturing...", "SHOOTAF", "SESSIONMSG ", "BATCH_END 13"}},
    {"NikonAFShot", brxNikon, true, TPress::ShootAF, true, false, "1/60", 0, "Off", false, false, R::Queued,
     {"BATCH_BEGIN 13", "SHOOTAF", "BATCH_END 13"}},
    {"AFShotInBulbNothing", brxNikon, true, TPress::ShootAF, false, true, "Bulb", 0, "Off", false, false,
     R::Nothing, {}},
    {"AutoFocusOnly", brxCanon, true, TPress::AutoFocus, false, false, "1/60", 0, "Off", false, false, R::Queued,
     {"BATCH_BEGIN 9", "AUTOFOCUS_SET", "BATCH_END 9"}},
};
// clang-format on

class ShotSequencer : public brxTCamControllerFixture, public ::testing::WithParamInterface<TShotCase>
{
protected:
    // The commands queued since the reports were last cleared, up to the marker NOP.
    QStringList Queued()
    {
        // The NOP is queued behind the sequence's own commands, so once its report is seen theirs
        // are expected to be in FReports too. Without this marker an empty list could just mean
        // that the reports had not arrived yet.
        FController->NOP(0);
        EXPECT_TRUE(WaitFor([this] { return FirstReport(QStringLiteral("NOP"), brxAdded) != nullptr; }));
        QStringList words;
        for (const brxTSeenReport &r : FReports) {
            // Only the report of being added counts, so a command is not listed again when it is
            // reported with another status.
            if (r.Status != brxAdded || r.Word == QLatin1String("NOP"))
                continue;
            QString line = r.Word;
            // The space is added even when the message is empty, which is why the table holds
            // "SESSIONMSG " and "SESSIONMSG @2000". Other commands get a parameter only if
            // Readable has text, so SHOOTAF stands alone.
            if (r.Word == QLatin1String("SESSIONMSG"))
                line += QLatin1Char(' ') + r.Str;
            else if (r.Word == QLatin1String("ISO_SET"))
                line += QStringLiteral(" %1 %2").arg(r.Int).arg(r.Readable);
            else if (!r.Readable.isEmpty())
                line += QLatin1Char(' ') + r.Readable;
            // A zero date means no due time. Otherwise the offset is taken from the fake clock,
            // which must still stand where it stood when FNow was read: a date equal to Now prints
            // "@0", one two seconds later "@2000". Rounding removes the error of the day
            // fractions.
            if (r.Date != 0)
                line += QStringLiteral("@%1").arg(std::llround((r.Date - FClock->Now()) * MsPerDay));
            words << line;
        }
        return words;
    }
};

TEST_P(ShotSequencer, QueuesTheSequenceOfThePress)
{
    const TShotCase &c = GetParam();
    // Rows with a release cable or an expected bulb refusal need a body without the feature
    // FindBody tests; the others take the first body that fits the maker and the smart flag.
    const std::optional<brxTBody> body = FindBody(c.FMaker, c.FSmart, c.FReleaseCable || c.FResult == R::BulbRefused
                                                                          ? std::optional<bool>(false)
                                                                          : std::nullopt);
    ASSERT_TRUE(body);
    Connect(*body);
    FController->SetLiveViewEnabled(c.FLiveView);
    FController->SetInBulbMode(c.FBulb);
    // Drops the reports left by connecting and by setting the modes, so that Queued sees only what
    // the press adds. It has to come after those steps and before the press.
    FReports.clear();

    brxTShotSequencer sequencer(*FController);
    int pinOffs = 0;
    sequencer.FOnPinOff = [&pinOffs] { ++pinOffs; };
    brxTShotChoices choices;
    choices.FNow = FClock->Now();
    // Kept apart from the text because a null FSpeed turns into an empty string, which alone would
    // not say that nothing was selected.
    choices.FSpeedSelected = c.FSpeed != nullptr;
    choices.FSpeed = QString::fromLatin1(c.FSpeed);
    choices.FDelayIndex = c.FDelayIndex;
    choices.FDelayText = QString::fromLatin1(c.FDelayText);
    choices.FISOPinning = c.FPinning;
    // The pin and its counterpart differ in index and text, so the expected lists can tell the ISO
    // set before the shot (3, ISO 800) from the one set after it (1, ISO 200).
    choices.FISOPinIndex = 3;
    choices.FISOPinText = QStringLiteral("ISO 800");
    choices.FISOPinFakeIndex = 1;
    choices.FISOPinFakeText = QStringLiteral("ISO 200");
    choices.FReleaseCable = c.FReleaseCable;

    // AutoFocusOnly gives no result to compare, so its row expects this starting value.
    R result = R::Queued;
    switch (c.FPress) {
    case TPress::ShootNoAF:
        result = sequencer.ShootNoAF(choices);
        break;
    case TPress::ShootAF:
        result = sequencer.ShootAF(choices);
        break;
    case TPress::AutoFocus:
        sequencer.AutoFocusOnly();
        break;
    }
    EXPECT_EQ(result, c.FResult);
    // The whole list is compared, so an extra, missing or reordered command fails. Rows with
    // Nothing or BulbRefused demand that no command was queued, and a bulb row whose list stops
    // before BATCH_END demands that the batch stays open.
    EXPECT_EQ(Queued(), c.FExpected);
    // FOnPinOff must fire once for each expected return to ISO 200: once in the pinned rows that
    // switch the ISO, and not at all in NikonPlainLeavesLiveView, where pinning is chosen but no
    // ISO_SET is expected.
    EXPECT_EQ(pinOffs, static_cast<int>(c.FExpected.filter(QStringLiteral("ISO 200")).size()));
}

INSTANTIATE_TEST_SUITE_P(Presses, ShotSequencer, ::testing::ValuesIn(ShotCases),
                         [](const auto &AInfo) { return std::string(AInfo.param.FName); });

// For speeds in plain seconds the expected wait is the whole seconds plus one for Nikon and plus
// two for Canon, so "1,3" gives 2 and 3, and "30" gives 31 and 32. The fraction "1/250" gives 2
// for both, and text that is no speed gives 1.
TEST(ShotSequencerReadings, WaitAfterFiringByMakerAndSpeedText)
{
    const struct
    {
        const char *FSpeed;
        int FNikon;
        int FCanon;
    } cases[] = {
        {"1/250", 2, 2}, {"0.5", 1, 2}, {"30", 31, 32}, {"1,3", 2, 3},   {" BULB ", 1, 1},
        {"Lo", 1, 1},    {"abc", 1, 1}, {"0.8", 1, 2},  {"", 1, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(brxTShotSequencer::ShutterWaitSeconds(QString::fromLatin1(c.FSpeed), brxNikon), c.FNikon)
            << c.FSpeed;
        EXPECT_EQ(brxTShotSequencer::ShutterWaitSeconds(QString::fromLatin1(c.FSpeed), brxCanon), c.FCanon)
            << c.FSpeed;
    }
    // Starts at a value that no parsed speed here has, so the check below proves that the call
    // wrote to it.
    float seconds = -1;
    EXPECT_TRUE(brxTShotSequencer::TryParseSeconds(QStringLiteral("1,3"), seconds));
    EXPECT_FLOAT_EQ(seconds, 1.3f);
    // A fraction is refused although it is a valid shutter speed; only plain numbers, with a comma
    // as decimal sign too, are read as seconds.
    EXPECT_FALSE(brxTShotSequencer::TryParseSeconds(QStringLiteral("1/3"), seconds));
    EXPECT_FLOAT_EQ(seconds, 1.3f); // untouched
}

TEST(ShotSequencerReadings, ExposureDelayOffByMaker)
{
    // For Canon the index decides: entry 0 is off even when its text is a translated word.
    EXPECT_TRUE(brxTShotSequencer::ExposureDelayIsOff(0, QStringLiteral("Aus"), brxCanon));
    EXPECT_FALSE(brxTShotSequencer::ExposureDelayIsOff(2, QStringLiteral("2 sec"), brxCanon));
    // For Nikon the text decides: "Off" counts at index 3, while "1 sec" at index 0 is a real
    // delay.
    EXPECT_TRUE(brxTShotSequencer::ExposureDelayIsOff(3, QStringLiteral("Off"), brxNikon));
    EXPECT_FALSE(brxTShotSequencer::ExposureDelayIsOff(0, QStringLiteral("1 sec"), brxNikon));
    // With no entry selected the delay does not count as off, even if the text says so.
    EXPECT_FALSE(brxTShotSequencer::ExposureDelayIsOff(-1, QStringLiteral("Off"), brxNikon));
}

} // namespace
