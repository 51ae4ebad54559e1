// The simulated camera module at its entry point: what it plays from where it sits, when
// it calls its client back, how it hands files over, and how it refuses bad requests.

#include "simulators/maid/SimMaid.h"
#include "tests/simulators/maid/MaidStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using simtest::MaidSession;
using simtest::MaidStage;

// A body of 12 megapixels keeps the captures quick.
const QString D3 = QStringLiteral("Nikon D3/Type0001.md3");

// The export is looked up by name, so a module that lacks it yields an empty string and a failed
// comparison rather than a call through null. The tests can ask before any session exists.
std::string Identity(const MaidStage &AStage)
{
    auto *identity = reinterpret_cast<SimMaid_IdentityProc *>(AStage.Symbol("SimMaid_Identity"));
    if (!identity)
        return {};
    char text[128] = {};
    identity(text, sizeof text);
    return text;
}

// A missing export gives -1, which stays apart from the 0 for a press that takes nothing and the 1
// for a press that takes a shot.
int PressShutter(const MaidStage &AStage)
{
    auto *press = reinterpret_cast<SimMaid_PressShutterProc *>(AStage.Symbol("SimMaid_PressShutter"));
    return press ? press() : -1;
}

// Gives 0 when the module accepts the value, its own result code when it refuses, and -1 when the
// export is missing. For a list capability the value is the zero-based index of the choice.
int TurnDial(const MaidStage &AStage, unsigned ACap, unsigned AValue)
{
    auto *turn = reinterpret_cast<SimMaid_TurnDialProc *>(AStage.Symbol("SimMaid_TurnDial"));
    return turn ? turn(ACap, AValue) : -1;
}

struct Placement
{
    const char *where;
    // The first folder, a bar, then the rest of the path, so "Nikon D60/Old/D40_Mod.md3" reads
    // "Nikon D60|Old/D40_Mod.md3".
    const char *identity;
    std::int32_t source; // the result of opening the camera
};

TEST(MaidModule, ItPlaysTheBodyOfItsFolderWhenItsFamilyDrivesIt)
{
    const Placement placements[] = {
        {"Nikon D850/Type0022.md3", "Nikon D850|Type0022.md3", brxMaidResult_Success},
        {"Nikon D60/Old/D40_Mod.md3", "Nikon D60|Old/D40_Mod.md3", brxMaidResult_Success},
        {"Nikon D3S/Type0001.md3", "Nikon D3S|Type0001.md3", brxMaidResult_Success},
        // The D850's file in the D3's folder, an older variant where none exists, a name
        // that is no module file: no camera this module drives.
        {"Nikon D3/Type0022.md3", "Nikon D3|Type0022.md3", brxMaidResult_NotSupported},
        {"Nikon D850/Old/Type0022.md3", "Nikon D850|Old/Type0022.md3", brxMaidResult_NotSupported},
        {"Nikon D850/Module.md3", "Nikon D850|Module.md3", brxMaidResult_NotSupported},
    };
    for (const Placement &p : placements) {
        SCOPED_TRACE(p.where);
        // The third argument makes every row a copy of the same D3 build. Only the folder and file
        // name it is staged under can therefore account for a different identity or result.
        MaidStage stage(QLatin1String(p.where), QByteArray(), D3);
        ASSERT_TRUE(stage.Loaded()) << stage.Error().toStdString();
        EXPECT_EQ(Identity(stage), p.identity);
        MaidSession session(stage.EntryPoint());
        // The module itself opens even in the rows that expect a refusal; a placement it cannot
        // play shows only when the source is opened.
        ASSERT_EQ(session.OpenModule(), brxMaidResult_Success);
        EXPECT_EQ(session.OpenSource(), p.source);
    }
}

// The dials and the shutter act outside any client call, so their effects have to wait. The test
// checks that no event arrives until Poll() gives the module a call to deliver them in.
TEST(MaidModule, ProceduresRunOnlyInsideThePollAndCapabilityStarts)
{
    MaidStage stage(D3);
    ASSERT_TRUE(stage.Loaded());
    EXPECT_EQ(PressShutter(stage), 0) << "no session, no shot";
    MaidSession session(stage.EntryPoint());
    ASSERT_EQ(session.OpenModule(), 0);
    ASSERT_EQ(session.OpenSource(), 0);
    ASSERT_EQ(TurnDial(stage, brxMaidCap_ImageSize, 2), 0);
    ASSERT_EQ(TurnDial(stage, brxMaidCap_ImageQuality, 6), 0); // RAW + JPEG Normal
    // A refused value must leave no trace: the event list below holds just one ImageQuality
    // change, the one from the accepted turn to 6.
    EXPECT_EQ(TurnDial(stage, brxMaidCap_ImageQuality, 99), brxMaidResult_ValueOutOfBounds);

    // One press counts as one shot although RAW + JPEG makes two files of it.
    ASSERT_EQ(PressShutter(stage), 1);
    EXPECT_TRUE(session.FSourceEvents.empty()) << "nothing reaches the client outside its calls";
    ASSERT_EQ(session.Poll(), 0);
    // The two dial changes, then a new child per file: the JPEG of the pair first, as the
    // naming of a pair expects.
    using Event = std::pair<std::uint32_t, std::intptr_t>;
    // The IDs are read from the module rather than assumed, because each AddChild event carries
    // the ID of its new child as data and is compared with them.
    const std::vector<std::uint32_t> children = session.Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(session.FSourceEvents,
              (std::vector<Event>{{brxMaidEvent_CapChangeValueOnly, brxMaidCap_ImageSize},
                                  {brxMaidEvent_CapChangeValueOnly, brxMaidCap_ImageQuality},
                                  {brxMaidEvent_AddChild, children[0]},
                                  {brxMaidEvent_AddChild, children[1]}}));
    EXPECT_EQ(session.Fetch(children[0]).FFileDataType, std::uint32_t(brxMaidFile_Jpeg));
    EXPECT_EQ(session.Fetch(children[1]).FFileDataType, std::uint32_t(brxMaidFile_Nef));
}

TEST(MaidModule, ACaptureTakesEveryFrameOfTheContinuousCountAndTheMeterMovesAnnounced)
{
    MaidStage stage(D3);
    ASSERT_TRUE(stage.Loaded());
    MaidSession session(stage.EntryPoint());
    ASSERT_EQ(session.OpenModule(), 0);
    ASSERT_EQ(session.OpenSource(), 0);
    ASSERT_EQ(TurnDial(stage, brxMaidCap_ImageSize, 2), 0);
    // The variable's type has to fit brxMaidData_Unsigned, since the client is handed only its
    // address.
    const quint32 burst = 3;
    ASSERT_EQ(session.FClient.Set(session.FSource, brxMaidCap_ContinuousNumber, brxMaidData_Unsigned, &burst), 0);
    ASSERT_EQ(session.FClient.Start(session.FSource, brxMaidCap_Capture), 0);
    session.Poll();
    // Image quality is left alone here, and its starting choice is a plain JPEG, so each frame
    // makes one file and three frames make three children.
    const std::vector<std::uint32_t> children = session.Children();
    ASSERT_EQ(children.size(), 3u) << "a burst of three delivers three frames";
    for (const std::uint32_t child : children)
        EXPECT_EQ(session.Fetch(child).FFileDataType, std::uint32_t(brxMaidFile_Jpeg));

    // Two stops more light: the needle moves, and the client hears of it with the setting.
    double before = 0;
    auto *read = reinterpret_cast<SimMaid_ReadValueProc *>(stage.Symbol("SimMaid_ReadValue"));
    ASSERT_TRUE(read);
    // The present setting is read first so that the dial can be turned relative to it, whatever
    // value the body starts with.
    ASSERT_EQ(read(brxMaidCap_Sensitivity, &before), 0);
    // Polling and then clearing drops whatever is still pending, so the comparison below sees only
    // what the next dial turn causes.
    session.Poll();
    session.FSourceEvents.clear();
    // Six positions for two stops means that one position is a third of a stop.
    ASSERT_EQ(TurnDial(stage, brxMaidCap_Sensitivity, unsigned(before) + 6), 0);
    session.Poll();
    using Event = std::pair<std::uint32_t, std::intptr_t>;
    // One dial turn announces two capabilities, the setting first and the meter reading that
    // follows from it second.
    EXPECT_EQ(session.FSourceEvents,
              (std::vector<Event>{{brxMaidEvent_CapChangeValueOnly, brxMaidCap_Sensitivity},
                                  {brxMaidEvent_CapChangeValueOnly, brxMaidCap_ExposureStatus}}));
    double needle = 0;
    ASSERT_EQ(session.FClient.Get(session.FSource, brxMaidCap_ExposureStatus, brxMaidData_Float, &needle), 0);
    EXPECT_GT(needle, 0.0);
}

TEST(MaidModule, AFileComesInChunksAndLeavesOnlyWhenTakenWhole)
{
    // The ini text is staged along with the module and sets the chunk length that the checks below
    // count on.
    MaidStage stage(D3, "[Camera]\nChunkSize=40000\n");
    ASSERT_TRUE(stage.Loaded());
    MaidSession session(stage.EntryPoint());
    ASSERT_EQ(session.OpenModule(), 0);
    ASSERT_EQ(session.OpenSource(), 0);
    ASSERT_EQ(TurnDial(stage, brxMaidCap_ImageSize, 2), 0);
    ASSERT_EQ(PressShutter(stage), 1);
    session.Poll();
    const std::vector<std::uint32_t> children = session.Children();
    ASSERT_EQ(children.size(), 1u);

    // Not marked whole: the file stays on offer, the same bytes every time.
    const MaidSession::Download first = session.Fetch(children[0], false);
    ASSERT_EQ(first.FResult, 0);
    // More than 80000 bytes at 40000 a chunk forces two full chunks and a further one, so both the
    // full and the last chunk are covered.
    ASSERT_GT(first.FFile.size(), 80000) << "a file of three chunks at least";
    // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping round to
    // a huge unsigned bound.
    for (std::size_t i = 0; i + 1 < first.FChunks.size(); ++i)
        EXPECT_EQ(first.FChunks[i], 40000u);
    // The last chunk holds what is left, from 1 to 40000 bytes: 90000 bytes end in a chunk of
    // 10000, and 120000 in a full one of 40000, where a plain remainder would give 0.
    EXPECT_EQ(first.FChunks.back(), std::uint32_t((first.FFile.size() - 1) % 40000 + 1));
    // A JPEG opens with FF D8 and closes with FF D9, so both ends of the joined chunks are in
    // place.
    EXPECT_TRUE(first.FFile.startsWith("\xFF\xD8") && first.FFile.endsWith("\xFF\xD9"));
    EXPECT_EQ(session.Children(), children);

    const MaidSession::Download second = session.Fetch(children[0]);
    EXPECT_EQ(second.FFile, first.FFile);
    // The file leaves the child list as soon as it is taken whole, while the RemoveChild event
    // waits for the next poll.
    EXPECT_TRUE(session.Children().empty());
    session.FSourceEvents.clear();
    session.Poll();
    EXPECT_EQ(session.FSourceEvents, (std::vector<std::pair<std::uint32_t, std::intptr_t>>{
                                         {brxMaidEvent_RemoveChild, children[0]}}));
    // The ID is no longer valid, so this is the result of opening the item, and no download
    // starts.
    EXPECT_EQ(session.Fetch(children[0]).FResult, brxMaidResult_ValueOutOfBounds) << "gone from the card";
}

TEST(MaidModule, BadRequestsGetTheModulesResultsAndChangeNothing)
{
    MaidStage stage(D3);
    ASSERT_TRUE(stage.Loaded());
    MaidSession session(stage.EntryPoint());
    ASSERT_EQ(session.OpenModule(), 0);
    ASSERT_EQ(session.OpenSource(), 0);
    const brxTMaidClient &maid = session.FClient;
    RefObj &source = session.FSource;

    NkMAIDEnumLONG quality{};
    ASSERT_EQ(maid.Get(source, brxMaidCap_ImageQuality, brxMaidData_Enum, &quality), 0);
    EXPECT_EQ(quality.wPhysicalBytes, 1) << "a list of texts";
    // Copying the descriptor just read keeps its type and sizes valid, so the index 99 is all that
    // can be refused.
    NkMAIDEnumLONG wanted = quality;
    wanted.ulValue = 99;
    EXPECT_EQ(maid.Set(source, brxMaidCap_ImageQuality, brxMaidData_Enum, &wanted),
              brxMaidResult_ValueOutOfBounds);
    quint32 number = 0;
    // The capability exists and is readable, but as an enumeration; asking for it as a plain
    // number is an error of its own, distinct from an unknown capability.
    EXPECT_EQ(maid.Get(source, brxMaidCap_ImageQuality, brxMaidData_Unsigned, &number),
              brxMaidResult_UnexpectedDataType);
    EXPECT_EQ(maid.Get(source, 0x9999, brxMaidData_Unsigned, &number), brxMaidResult_NotSupported);
    EXPECT_EQ(maid.Set(source, brxMaidCap_BatteryLevel, brxMaidData_Integer, &number),
              brxMaidResult_NotSupported)
        << "read-only";
    std::vector<char> tooSmall(4);
    NkMAIDEnumLONG list = quality;
    // For a list of texts ulElements counts bytes, not choices. Here it states the vector's true
    // size, which is far short of the eight texts.
    list.ulElements = 4;
    list.pData = tooSmall.data();
    EXPECT_EQ(maid.GetArray(source, brxMaidCap_ImageQuality, brxMaidData_Enum, &list),
              brxMaidResult_BufferSize);
    // Reading the setting again shows that the refused index 99 did not replace the old choice.
    NkMAIDEnumLONG after{};
    ASSERT_EQ(maid.Get(source, brxMaidCap_ImageQuality, brxMaidData_Enum, &after), 0);
    EXPECT_EQ(after.ulValue, quality.ulValue);

    // The list reads back as packed texts of exactly ulElements bytes.
    std::vector<char> texts(quality.ulElements);
    // The descriptor is restored from the first reading because the refused request left it with
    // only 4 elements.
    list = quality;
    list.pData = texts.data();
    ASSERT_EQ(maid.GetArray(source, brxMaidCap_ImageQuality, brxMaidData_Enum, &list), 0);
    QStringList choices;
    brxTMaidClient::AddPackedStrings(texts.data(), qsizetype(texts.size()), choices);
    EXPECT_EQ(choices, (QStringList{"JPEG Basic", "JPEG Normal", "JPEG Fine", "TIFF (RGB)", "RAW",
                                    "RAW + JPEG Basic", "RAW + JPEG Normal", "RAW + JPEG Fine"}));
    // The value is a zero-based index into the unpacked texts, so the body starts at index 1.
    EXPECT_EQ(choices.at(int(quality.ulValue)), QStringLiteral("JPEG Normal"));
}

TEST(MaidModule, TheJournalNamesEachCallWithItsObjectAndCapability)
{
    MaidStage stage(D3);
    ASSERT_TRUE(stage.Loaded());
    auto *clear = reinterpret_cast<SimMaid_ClearJournalProc *>(stage.Symbol("SimMaid_ClearJournal"));
    auto *journal = reinterpret_cast<SimMaid_JournalProc *>(stage.Symbol("SimMaid_Journal"));
    ASSERT_TRUE(clear && journal);
    // Clearing first makes the text begin with the session's own calls.
    clear();
    {
        // The inner scope ends the session before the journal is read; its destructor makes the
        // Close entry.
        MaidSession session(stage.EntryPoint());
        ASSERT_EQ(session.OpenModule(), 0);
    }
    // A call with no buffer returns the length without the terminator, which sizes the string. The
    // second call offers one byte more for the terminator, which falls on the string's own.
    std::string text(std::size_t(journal(nullptr, 0)), '\0');
    EXPECT_EQ(journal(text.data(), int(text.size()) + 1), int(text.size()));
    EXPECT_EQ(text,
              "Open(0x8000)\nGetCapCount(0x8000)\nGetCapInfo(0x8000)\nCapSet(0x8000,0x3)\nClose(0x8000)");
    char cut[8];
    // Eight bytes hold seven characters and the terminator. The result is still the full length,
    // so a caller can tell that the text was cut.
    EXPECT_EQ(journal(cut, sizeof cut), int(text.size()));
    EXPECT_STREQ(cut, "Open(0x");
}

} // namespace
