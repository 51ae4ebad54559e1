// The simulated module's live view and movies at its entry point: frames that follow the
// camera's state, replayed frames, frames too large for the client's buffer, and the movie
// a stopped recording leaves on the card.

#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTBody.h"
#include "camera/nikon/maid/brxMaidLiveView.h"
#include "camera/nikon/maid/brxMaidModuleFiles.h"
#include "simulators/maid/SimMaid.h"
#include "tests/simulators/maid/MaidStage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using simtest::MaidSession;
using simtest::MaidStage;

const QString D850 = QStringLiteral("Nikon D850/Type0022.md3");

quint16 Word(const std::vector<char> &AFrame, int AOffset)
{
    return quint16((quint8(AFrame[std::size_t(AOffset)]) << 8) | quint8(AFrame[std::size_t(AOffset) + 1]));
}

// A session on a body with live view switched on as the driver switches it.
class MaidLiveViewTest : public ::testing::Test
{
protected:
    void Open(const QString &AModule, const char *AIni = "")
    {
        FSession.reset(); // a session of an earlier body goes before its module
        FStage = std::make_unique<MaidStage>(AModule, QByteArray(AIni));
        ASSERT_TRUE(FStage->Loaded()) << FStage->Error().toStdString();
        FSession = std::make_unique<MaidSession>(FStage->EntryPoint());
        ASSERT_EQ(FSession->OpenModule(), 0);
        ASSERT_EQ(FSession->OpenSource(), 0);
    }

    qint32 SetUnsigned(quint32 ACap, quint32 AValue)
    {
        return FSession->FClient.Set(FSession->FSource, ACap, brxMaidData_Unsigned, &AValue);
    }
    qint32 SetEnum(quint32 ACap, quint32 AValue)
    {
        NkMAIDEnumLONG choice{};
        choice.ulValue = AValue;
        return FSession->FClient.Set(FSession->FSource, ACap, brxMaidData_Enum, &choice);
    }
    quint32 GetUnsigned(quint32 ACap)
    {
        quint32 value = 99;
        EXPECT_EQ(FSession->FClient.Get(FSession->FSource, ACap, brxMaidData_Unsigned, &value), 0);
        return value;
    }

    // One frame in a buffer of ARoom bytes; the module's result in ARc.
    std::vector<char> Frame(qint32 &ARc, quint32 ARoom = 1 << 20)
    {
        std::vector<char> buffer(ARoom);
        NkMAIDArray array{};
        array.ulElements = ARoom;
        array.wPhysicalBytes = 1;
        array.pData = buffer.data();
        ARc = FSession->FClient.GetArray(FSession->FSource, brxMaidCap_LiveViewImage, brxMaidData_Array,
                                         &array);
        buffer.resize(ARc == 0 ? array.ulElements : 0);
        return buffer;
    }

    std::unique_ptr<MaidStage> FStage;
    std::unique_ptr<MaidSession> FSession;
};

TEST_F(MaidLiveViewTest, FramesFollowTheZoomTheFocusAndTheImageSize)
{
    Open(D850);
    qint32 rc = 0;
    Frame(rc);
    EXPECT_NE(rc, 0) << "no frames while live view is off";
    ASSERT_EQ(SetUnsigned(brxMaidCap_LiveViewState, 1), 0);

    // Layout A: JPEG 640 x 424 of the whole 8256 x 5504 sensor.
    const std::vector<char> whole = Frame(rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Word(whole, 8), 640);
    EXPECT_EQ(Word(whole, 12), 8256);
    EXPECT_EQ(Word(whole, 16), 8256);
    EXPECT_EQ(Word(whole, 28), 8256 / 2) << "the AF area starts in the middle";
    EXPECT_EQ(quint8(whole[384]), 0xFF) << "the JPEG follows the 384-byte header";
    EXPECT_EQ(quint8(whole[385]), 0xD8);

    // Zoomed to "3: 50 %": a quarter of the sensor shown, another picture.
    ASSERT_EQ(SetEnum(brxMaidCap_LiveViewZoom, 3), 0);
    const std::vector<char> zoomed = Frame(rc);
    EXPECT_EQ(Word(zoomed, 16), 8256 / 4);
    EXPECT_NE(std::vector<char>(zoomed.begin() + 384, zoomed.end()),
              std::vector<char>(whole.begin() + 384, whole.end()));

    // Autofocus: the header reports the drive moving, then idle with the result in focus
    // (2), and the picture gets sharper, so its JPEG larger.
    ASSERT_EQ(SetUnsigned(brxMaidCap_ContrastAFStart, 0), 0);
    for (int moving = 0; moving < 2; ++moving)
        EXPECT_EQ(quint8(Frame(rc)[38]), 1) << "focus drive, frame " << moving;
    const std::vector<char> focused = Frame(rc);
    EXPECT_EQ(quint8(focused[38]), 0) << "focus drive";
    EXPECT_EQ(quint8(focused[48]), 2) << "focus result";
    EXPECT_GT(focused.size(), zoomed.size());

    // A coarse focus step of hundreds of units, as the focus buttons ask: the lens drives.
    brxMaidRange step{};
    ASSERT_EQ(FSession->FClient.Get(FSession->FSource, brxMaidCap_FocusStep, brxMaidData_Range, &step), 0);
    step.lfValue = 300;
    ASSERT_EQ(FSession->FClient.Set(FSession->FSource, brxMaidCap_FocusStep, brxMaidData_Range, &step), 0);
    ASSERT_EQ(SetUnsigned(brxMaidCap_FocusDrive, 1), 0);
    const std::vector<char> driven = Frame(rc);
    EXPECT_EQ(quint8(driven[38]), 1) << "focus drive";
    EXPECT_EQ(quint8(driven[48]), 0) << "out of focus";

    // A larger image size does not fit a buffer sized for the small one.
    ASSERT_EQ(SetEnum(brxMaidCap_LiveViewZoom, 0), 0);
    NkMAIDArray size{};
    ASSERT_EQ(FSession->FClient.Get(FSession->FSource, brxMaidCap_LiveViewImage, brxMaidData_Array, &size),
              0);
    const quint32 small = size.ulElements;
    ASSERT_EQ(SetEnum(brxMaidCap_LiveViewImageSize, 1), 0);
    Frame(rc, small);
    EXPECT_EQ(rc, brxMaidResult_BufferSize);
    ASSERT_EQ(FSession->FClient.Get(FSession->FSource, brxMaidCap_LiveViewImage, brxMaidData_Array, &size),
              0);
    EXPECT_GT(size.ulElements, small);
    const std::vector<char> large = Frame(rc, size.ulElements);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Word(large, 8), 1024);
    EXPECT_LE(large.size(), size.ulElements);
}

TEST_F(MaidLiveViewTest, TheMirrorlessBodiesIdleInStateFourAndUseLayoutC)
{
    Open(QStringLiteral("Nikon Z6/Type0024.md3"));
    EXPECT_EQ(GetUnsigned(brxMaidCap_LiveViewState), 4u);
    ASSERT_EQ(SetUnsigned(brxMaidCap_LiveViewState, 3), 0);
    qint32 rc = 0;
    const std::vector<char> frame = Frame(rc);
    ASSERT_EQ(rc, 0);
    ASSERT_EQ(int(frame.size()) > 512, true);
    EXPECT_EQ(Word(frame, 28), 640) << "layout C keeps the JPEG size at 28";
    EXPECT_EQ(Word(frame, 16), 6048);
    EXPECT_EQ(quint8(frame[44]), 1) << "one AF frame in the list";
    EXPECT_EQ(Word(frame, 52), 6048 / 2);
    EXPECT_EQ(SetEnum(brxMaidCap_LiveViewZoomZ, 4), brxMaidResult_ValueOutOfBounds);
}

TEST_F(MaidLiveViewTest, FramesCountDownTheLiveViewTimeAndAMirrorlessBodySwitchedOffIdlesAgain)
{
    for (const QString &module : {D850, QStringLiteral("Nikon Z6/Type0024.md3")}) {
        SCOPED_TRACE(module.toStdString());
        Open(module);
        const bool z = module.contains(QLatin1String("Z6"));
        const quint32 on = z ? 3 : 1;
        const int countDown = z ? 400 : 46;
        for (int session = 0; session < 2; ++session) {
            ASSERT_EQ(SetUnsigned(brxMaidCap_LiveViewState, on), 0);
            qint32 rc = 0;
            const std::vector<char> frame = Frame(rc);
            ASSERT_EQ(rc, 0) << "session " << session;
            // Live view has just begun: the camera reports its whole half hour, not a close.
            EXPECT_GT(Word(frame, countDown), 29 * 60);
            EXPECT_LE(Word(frame, countDown), 30 * 60);
            ASSERT_EQ(SetUnsigned(brxMaidCap_LiveViewState, 0), 0);
            EXPECT_EQ(GetUnsigned(brxMaidCap_LiveViewState), z ? 4u : 0u);
            Frame(rc);
            EXPECT_NE(rc, 0) << "no frames with live view off";
        }
    }
}

TEST_F(MaidLiveViewTest, EveryBodyTheProgramKnowsToFilmRecordsAMovie)
{
    constexpr std::uint32_t FeatureMovie = 8;
    const auto text = [](std::string_view AText) { return QLatin1String(AText.data(), qsizetype(AText.size())); };
    int bodies = 0;
    for (const brxMaidModuleFile &file : brxMaidModuleFiles) {
        for (const std::string_view body : file.FBodies) {
            const std::optional<brxTBody> known = ConvertStringToBody(text(body));
            if (body.empty() || !known || !CamHasFeature(brxNikon, *known, FeatureMovie))
                continue;
            SCOPED_TRACE(std::string(body));
            ++bodies;
            Open(text(body) + u'/' + text(file.FFile));
            const qint32 started = SetUnsigned(brxMaidCap_MovieRecord, 1);
            EXPECT_TRUE(started == 0 || started == 173 || started == 174) << started;
            EXPECT_EQ(SetUnsigned(brxMaidCap_MovieRecord, 0), 0);
        }
    }
    EXPECT_GE(bodies, 30);
}

TEST_F(MaidLiveViewTest, PrerenderedFramesAreReplayed)
{
    Open(D850, "[LiveView]\nPrerendered=2\n");
    ASSERT_EQ(SetUnsigned(brxMaidCap_LiveViewState, 1), 0);
    qint32 rc = 0;
    std::vector<std::vector<char>> jpegs;
    for (int i = 0; i < 4; ++i) {
        const std::vector<char> frame = Frame(rc);
        ASSERT_EQ(rc, 0);
        jpegs.emplace_back(frame.begin() + 384, frame.end());
    }
    EXPECT_NE(jpegs[0], jpegs[1]);
    EXPECT_EQ(jpegs[0], jpegs[2]);
    EXPECT_EQ(jpegs[1], jpegs[3]);
}

TEST_F(MaidLiveViewTest, AStoppedRecordingBecomesTheFirstChildAndIsAnnounced)
{
    Open(D850, "[Movie]\nSize=300000\n");
    // A shot first, so that the movie has another child to come before.
    auto *press = reinterpret_cast<SimMaid_PressShutterProc *>(FStage->Symbol("SimMaid_PressShutter"));
    ASSERT_TRUE(press);
    auto *turn = reinterpret_cast<SimMaid_TurnDialProc *>(FStage->Symbol("SimMaid_TurnDial"));
    ASSERT_EQ(turn(brxMaidCap_ImageSize, 2), 0);
    ASSERT_EQ(press(), 1);
    FSession->Poll();
    ASSERT_EQ(FSession->Children().size(), 1u);

    // The D850 answers its own "started" status; a refused start would read 152 first.
    EXPECT_EQ(SetUnsigned(brxMaidCap_MovieRecord, 1), 173);
    ASSERT_EQ(SetUnsigned(brxMaidCap_MovieRecord, 0), 0);
    FSession->FSourceEvents.clear();
    FSession->Poll();
    const std::vector<std::uint32_t> children = FSession->Children();
    ASSERT_EQ(children.size(), 2u);
    bool announced = false;
    for (const auto &[event, data] : FSession->FSourceEvents)
        announced =
            announced || (event == brxMaidEvent_MovieAddedToCard && std::uint32_t(data) == children[0]);
    EXPECT_TRUE(announced);
    auto *lastMovie = reinterpret_cast<SimMaid_LastMovieProc *>(FStage->Symbol("SimMaid_LastMovie"));
    ASSERT_TRUE(lastMovie);
    EXPECT_EQ(lastMovie(nullptr, 0), 300000) << "padded to the size sim.ini asks";
}

} // namespace
