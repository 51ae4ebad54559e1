// The Nikon driver on a camera module inside the test process: the calls it makes and
// their order, the failure of each step, the procedures the module calls back and the
// downloads they run.

#include "camera/nikon/brxTNikon.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTMaidClient.h"
#include "camera/stackshot/brxTRailClock.h"
#include "camera/stackshot/brxTStackShot.h"
#include "tests/camera/fakes/brxTRaisedEvent.h"
#include "tests/camera/nikon/brxTFakeMaid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

// Each test scripts a fake module with items, capability values and forced results, drives the
// driver or the client against it, then compares the module's journal and the raised events with
// exact expectations. In the driver fixture a test connects first, queues events or sets results
// on FMaid, and lets Poll deliver what was queued; the handler set in MakeDriver collects the
// events in FRaised. Taking the journal also empties it, so a check covers only the calls since
// the last take. A second fixture uses the capability client without a driver, and the rail test
// runs on a clock moved by hand.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Byte i is 7i + i/251, cut to eight bits: byte 1 is 7, and byte 251 is 1757 + 1 = 1758, which
// leaves 222. Without the i/251 term the bytes would repeat every 256, and a piece put down 256
// bytes off could pass for the right one.
QByteArray Pattern(qint64 ASize)
{
    QByteArray bytes(ASize, '\0');
    for (qint64 i = 0; i < ASize; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The text must match the journal's spelling exactly, lower-case hex without padding:
// Entry("CapStart", 1, 20) gives "CapStart(0x1,0x14)". The same text serves as the key in FResults
// that makes this one call fail, so a different format would plant a failure that never strikes.
QString Entry(const char *AName, std::uint32_t AObject, std::uint32_t ACap)
{
    return QStringLiteral("%1(0x%2,0x%3)").arg(QLatin1String(AName)).arg(AObject, 0, 16).arg(ACap, 0, 16);
}

// AStr lands in FParamValStr, where CONNECT looks for the body's name; words that need no text
// leave it empty. Tests set the other parameters on the returned command themselves.
brxTCommand Command(const QString &AWord, const QString &AStr = QString())
{
    brxTCommand cmd;
    cmd.FManufacturer = brxNikon;
    cmd.FCommand = AWord;
    cmd.FParamValStr = AStr;
    return cmd;
}

// A Nikon driver on the fake module, with every event it raises kept.
class NikonDriverTest : public ::testing::Test
{
protected:
    NikonDriverTest() { MakeDriver(); }

    // Replaces the driver and wires the new one to the same FMaid and FRaised, which are left as
    // they are.
    void MakeDriver()
    {
        // The old driver goes before the new one is built, so two drivers are never on the fake
        // module together.
        FDriver.reset();
        brxTNikon::TSetup setup;
        setup.FPathModules = QStringLiteral("/opt/vantorix/Modules/");
        setup.FOpenModule = FMaid.Opener();
        FDriver = std::make_unique<brxTNikon>(setup);
        // The handler captures the fixture, so the driver must not raise events once the fixture
        // is gone. Each event is turned into a brxTRaisedEvent inside the call, and the tests look
        // only at that record.
        FDriver->SetOnEvent([this](const QString &AWord, brxTCamEventData *AData) {
            FRaised.push_back(brxTRaisedEvent::Of(AWord, AData));
        });
    }

    // Connects and throws away the journal of the connect, so that the caller's next TakeJournal
    // starts with its own calls. The result of Connect is not checked here; the returned command
    // carries it in FResValBool.
    brxTCommand Connect(const QString &ABody = QStringLiteral("Nikon D850"))
    {
        brxTCommand cmd = Command(QStringLiteral("CONNECT"), ABody);
        FDriver->Connect(cmd);
        FMaid.TakeJournal();
        return cmd;
    }

    QStringList Words() const { return WordsOf(FRaised); }
    // The percentages of the progress events alone, in the order raised, so other events in
    // between do not disturb a comparison.
    std::vector<qint32> Percents() const
    {
        return PercentsOf(FRaised, QStringLiteral("IMAGETRANSFER_PROGRESS"));
    }

    // Returns copies, so the list stays valid when a test clears FRaised afterwards.
    std::vector<brxTRaisedEvent> Completions() const
    {
        std::vector<brxTRaisedEvent> out;
        for (const brxTRaisedEvent &r : FRaised)
            if (r.word == QLatin1String("IMAGETRANSFER_COMPLETE"))
                out.push_back(r);
        return out;
    }

    // Members are destroyed in reverse order of declaration: FMaid comes before FDriver so that
    // the module still exists while the driver is being torn down.
    brxTFakeMaid FMaid;
    std::unique_ptr<brxTNikon> FDriver;
    std::vector<brxTRaisedEvent> FRaised;
};

TEST_F(NikonDriverTest, ConnectOpensTheModuleAndTheSourceInOrder)
{
    brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("Nikon D850"));
    EXPECT_TRUE(FDriver->Connect(cmd));
    EXPECT_TRUE(FDriver->Connected());
    EXPECT_TRUE(cmd.FSuccess);
    EXPECT_TRUE(cmd.FResValBool);
    EXPECT_EQ(cmd.FErrorCode, 0);
    EXPECT_EQ(cmd.FManufacturer, brxNikon);
    EXPECT_EQ(FDriver->Body(), brxNikonD850);
    EXPECT_EQ(FMaid.FOpened, QStringList{QStringLiteral("/opt/vantorix/Modules/Nikon D850/Type0022.md3")});
    // After a connect PathModules answers the body's own folder, no longer the root given in the
    // setup.
    EXPECT_EQ(FDriver->PathModules(), QStringLiteral("/opt/vantorix/Modules/Nikon D850/"));
    // Module and source pass through the same steps: open, capability count, capability table,
    // children (capability 7) in two calls, then the event procedure (capability 3). The table has
    // to be there before a capability is used, and the source is opened only once the module is
    // complete.
    const QStringList expected = {
        "Open(0x8000)",
        "GetCapCount(0x8000)",
        "GetCapInfo(0x8000)",
        Entry("CapGet", 0x8000, 7),
        Entry("CapGetArray", 0x8000, 7),
        Entry("CapSet", 0x8000, 3),
        "Open(0x1)",
        "GetCapCount(0x1)",
        "GetCapInfo(0x1)",
        Entry("CapGet", 1, 7),
        Entry("CapGetArray", 1, 7),
        Entry("CapSet", 1, 3),
    };
    // Taking the journal here also empties it, which the check after the second CONNECT relies on.
    EXPECT_EQ(FMaid.TakeJournal(), expected);

    // The module's record names itself as the client's reference, the source's names the
    // module's record; both procedures carry the driver as their reference value.
    NkMAIDObject *module = FMaid.FRecords.at(brxMaidObject_Module);
    NkMAIDObject *source = FMaid.FRecords.at(brxMaidObject_Source);
    // The records are packed: their members are compared as copies, since the comparison
    // takes its arguments by reference and a reference to a packed member may be misaligned.
    EXPECT_EQ(static_cast<void *>(module->refClient), static_cast<void *>(module));
    EXPECT_EQ(static_cast<void *>(source->refClient), static_cast<void *>(module));
    EXPECT_EQ(static_cast<void *>(FMaid.FEventProcs.at(brxMaidObject_Module).refProc),
              static_cast<void *>(FDriver.get()));
    EXPECT_EQ(static_cast<void *>(FMaid.FEventProcs.at(brxMaidObject_Source).refProc),
              static_cast<void *>(FDriver.get()));

    // A second CONNECT changes nothing and says nothing opened.
    brxTCommand again = Command(QStringLiteral("CONNECT"), QStringLiteral("Nikon D850"));
    // The refusal shows in the return value and in the command alike. The empty journal and the
    // single entry in FOpened prove that the open session was not touched.
    EXPECT_FALSE(FDriver->Connect(again));
    EXPECT_FALSE(again.FResValBool);
    EXPECT_FALSE(again.FSuccess);
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
    EXPECT_EQ(FMaid.FOpened.size(), 1);
}

// One row: the body's name, the wish for the older variant, which travels in FParamValBool, and
// the full path the driver must try to load.
struct ModulePick
{
    const char *body;
    bool old;
    const char *file;
};

TEST_F(NikonDriverTest, TheModuleFileFollowsTheBodyAndTheOlderVariant)
{
    // The path is root, body folder, an optional "Old" folder and the file name. The older variant
    // counts only for some bodies: the D60 with true gives "Nikon D60/Old/D40_Mod.md3", while the
    // D850 with true still gives "Nikon D850/Type0022.md3".
    const ModulePick picks[] = {
        {"Nikon D60", true, "/opt/vantorix/Modules/Nikon D60/Old/D40_Mod.md3"},
        {"Nikon D60", false, "/opt/vantorix/Modules/Nikon D60/D40_Mod.md3"},
        {"Nikon D80", true, "/opt/vantorix/Modules/Nikon D80/Old/D80_Mod.md3"},
        {"Nikon D200", true, "/opt/vantorix/Modules/Nikon D200/Old/D200_Mod.md3"},
        {"Nikon D850", true, "/opt/vantorix/Modules/Nikon D850/Type0022.md3"},
        {"Nikon D3S", false, "/opt/vantorix/Modules/Nikon D3S/Type0001.md3"},
        {"Nikon Z7II", false, "/opt/vantorix/Modules/Nikon Z7II/Type0029.md3"},
        // A body no module drives names only its folder, which does not load.
        {"5D Mark IV", false, "/opt/vantorix/Modules/5D Mark IV/"},
    };
    // Every load fails on purpose. The path is recorded all the same, and the driver stays
    // unconnected, so one driver can take all rows; after a successful CONNECT the next would be
    // refused before any path was tried.
    FMaid.FLoadFails = true;
    for (const ModulePick &pick : picks) {
        SCOPED_TRACE(pick.body);
        FMaid.FOpened.clear();
        brxTCommand cmd = Command(QStringLiteral("CONNECT"), QLatin1String(pick.body));
        cmd.FParamValBool = pick.old;
        EXPECT_FALSE(FDriver->Connect(cmd));
        EXPECT_EQ(FMaid.FOpened, QStringList{QLatin1String(pick.file)});
        EXPECT_EQ(cmd.FErrorCode, 163);
        EXPECT_EQ(cmd.FErrorDesc, QStringLiteral("DLL load failed"));
    }
}

struct ConnectFailure
{
    const char *name;
    const char *entry; // the journal entry that fails; null: see the flags
    // Goes unused in the row without an entry, where FNoEntryPoint causes the failure instead.
    qint32 result;
    bool noEntryPoint;
    // Usually the module's own result handed through. The driver's own codes stand in the rows for
    // the entry point (164) and for the module's capability table (142).
    qint32 code;
    const char *text;
    QStringList closes; // the objects closed on the way out
};

TEST_F(NikonDriverTest, AFailedConnectReportsItsStepAndLeavesNothingOpen)
{
    // The closes follow from how far the connect came, newest object first. An object whose own
    // Open failed is not closed: "Open(0x1)" failing closes only 0x8000, while a failure one step
    // later closes 0x1 and then 0x8000.
    const ConnectFailure failures[] = {
        {"no entry point", nullptr, 0, true, 164, "Unable to get MAID entrypoint", {}},
        {"module refused", "Open(0x8000)", -127, false, -127, "Not supported", {}},
        // The capability table of the module has no result of its own to report.
        {"module capability count",
         "GetCapCount(0x8000)",
         -116,
         false,
         142,
         "Session failure",
         {"Close(0x8000)"}},
        {"module capability table",
         "GetCapInfo(0x8000)",
         -124,
         false,
         142,
         "Session failure",
         {"Close(0x8000)"}},
        {"module children",
         "CapGet(0x8000,0x7)",
         -126,
         false,
         -126,
         "Unexpected data type",
         {"Close(0x8000)"}},
        {"module procedure", "CapSet(0x8000,0x3)", -121, false, -121, "No event proc", {"Close(0x8000)"}},
        {"no camera", "Open(0x1)", -116, false, -116, "Hardware error", {"Close(0x8000)"}},
        {"source capability table",
         "GetCapInfo(0x1)",
         -118,
         false,
         -118,
         "Out of memory",
         {"Close(0x1)", "Close(0x8000)"}},
        {"source children",
         "CapGetArray(0x1,0x7)",
         -124,
         false,
         -124,
         "Buffer size",
         {"Close(0x1)", "Close(0x8000)"}},
        {"source procedure",
         "CapSet(0x1,0x3)",
         -117,
         false,
         -117,
         "Unexpected error",
         {"Close(0x1)", "Close(0x8000)"}},
    };
    // All rows run on the same driver, so each also shows that the failure before it left the
    // driver able to try again.
    for (const ConnectFailure &f : failures) {
        SCOPED_TRACE(f.name);
        // The forced result of the row before must go, or the connect would stop at that earlier
        // step.
        FMaid.FResults.clear();
        FMaid.TakeJournal();
        FMaid.FUnloads = 0;
        FMaid.FNoEntryPoint = f.noEntryPoint;
        if (f.entry)
            FMaid.FResults[QLatin1String(f.entry)] = f.result;
        brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("Nikon D850"));
        EXPECT_FALSE(FDriver->Connect(cmd));
        EXPECT_FALSE(FDriver->Connected());
        EXPECT_FALSE(cmd.FResValBool);
        EXPECT_FALSE(cmd.FSuccess);
        EXPECT_EQ(cmd.FErrorCode, f.code);
        EXPECT_EQ(cmd.FErrorDesc, QLatin1String(f.text));
        // The counter was set to zero for this row, so 1 means released exactly once, also where
        // no object had been opened.
        EXPECT_EQ(FMaid.FUnloads, 1) << "the module library is released";
        QStringList closes;
        // Only the closes are kept, in their order; the calls leading up to the failure differ
        // from row to row.
        for (const QString &e : FMaid.TakeJournal())
            if (e.startsWith(QLatin1String("Close")))
                closes.append(e);
        EXPECT_EQ(closes, f.closes);
    }
}

TEST_F(NikonDriverTest, DisconnectSwitchesLiveViewOffAndClosesEverything)
{
    brxTCommand early = Command(QStringLiteral("DISCONNECT"));
    // Without a session the command ends with code 20 before any module call.
    FDriver->Disconnect(early);
    EXPECT_EQ(early.FErrorCode, 20);
    EXPECT_EQ(early.FErrorDesc, QStringLiteral("Not connected"));
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty()) << "nothing reaches the module without a session";

    Connect();
    brxTCommand cmd = Command(QStringLiteral("DISCONNECT"));
    FDriver->Disconnect(cmd);
    EXPECT_EQ(cmd.FErrorCode, 0);
    EXPECT_TRUE(cmd.FSuccess);
    EXPECT_FALSE(FDriver->Connected());
    // The order matters: live view is switched off while the source is still open, and the source
    // is closed before the module it belongs to.
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapSet", 1, 0x823E), "Close(0x1)", "Close(0x8000)"}));
    EXPECT_EQ(FMaid.FUnloads, 1);
    // The value handed over is four bytes wide, all zero.
    EXPECT_EQ(FMaid.FSets.at(0x823E), QByteArray(4, '\0')) << "live view off";

    // The object stays usable: it connects again.
    EXPECT_TRUE(Connect().FResValBool);
}

// One row: the call that is refused, or null with unloadFails set when it is the library's release
// that fails, and the code and text the command must carry.
struct CloseFailure
{
    const char *entry;
    bool unloadFails;
    qint32 code;
    const char *text;
};

TEST_F(NikonDriverTest, AFailingStepOfTheDisconnectHasItsOwnCode)
{
    // The refused calls all answer -116, yet the command shows the driver's own code for the step:
    // 11 for the source, 10 for the module, 12 for the library.
    const CloseFailure failures[] = {
        {"Close(0x1)", false, 11, "Unable to close source"},
        {"Close(0x8000)", false, 10, "Unable to close module"},
        {nullptr, true, 12, "Unable to unload dll"},
        // A refused live-view switch does not stop the disconnect.
        {"CapSet(0x1,0x823e)", false, 0, ""},
    };
    // The rows share one driver, so the Connect of each row also proves that a disconnect which
    // reported an error still ended the session.
    for (const CloseFailure &f : failures) {
        SCOPED_TRACE(f.code);
        FMaid.FResults.clear();
        FMaid.FUnloadFails = false;
        Connect();
        // The failure is planted after Connect, so that only the disconnect can meet it.
        if (f.entry)
            FMaid.FResults[QLatin1String(f.entry)] = -116;
        FMaid.FUnloadFails = f.unloadFails;
        brxTCommand cmd = Command(QStringLiteral("DISCONNECT"));
        FDriver->Disconnect(cmd);
        EXPECT_EQ(cmd.FErrorCode, f.code);
        EXPECT_EQ(cmd.FErrorDesc, QLatin1String(f.text));
        EXPECT_FALSE(FDriver->Connected());
    }
}

TEST_F(NikonDriverTest, ThePollIsAcceptedWhenTheModuleAnswersZeroOrOne)
{
    Connect();
    // Only 0 and 1 count as accepted. The 2 shows that the rule is not "anything that is not
    // negative".
    const struct
    {
        int32_t result;
        bool accepted;
    } cases[] = {{0, true}, {1, true}, {-116, false}, {2, false}};
    for (const auto &c : cases) {
        FMaid.FAsyncResult = c.result;
        EXPECT_EQ(FDriver->ASync(), c.accepted) << c.result;
    }
    // The poll goes to the source, object 1, and not to the module.
    EXPECT_EQ(FMaid.TakeJournal().first(), QStringLiteral("Async(0x1)"));
}

TEST_F(NikonDriverTest, ModuleEventsRaiseTheirWords)
{
    Connect();
    // Known events have names; any other becomes "MOD_" and its number in decimal, so 0x109 gives
    // "MOD_265". 0x107 and 263 are the same number written twice, and both give the same word.
    const struct
    {
        std::uint32_t event;
        const char *word;
    } events[] = {
        {0, "MOD_AddChild"},
        {1, "CONNECTION_CHANGE"},
        {4, "MOD_CapChange"},
        {5, "MOD_OrphanedChildren"},
        {6, "MOD_CapChangeValueOnly"},
        {0x107, "MOD_AddPreviewImage"},
        {9, "MOD_9"},
        {263, "MOD_AddPreviewImage"},
        {0x109, "MOD_265"},
    };
    QStringList expected;
    for (const auto &e : events) {
        FMaid.QueueEvent(brxMaidObject_Module, e.event);
        expected.append(QLatin1String(e.word));
    }
    // A single poll delivers all queued events, and their words come out in the order of the
    // queue.
    FDriver->Poll();
    EXPECT_EQ(Words(), expected);
}

TEST_F(NikonDriverTest, SourceEventsRaiseTheirWordsAndValueChangesOnlyInASession)
{
    // Each capability with the word its value change raises; null means silence. Two capabilities,
    // 0x8199 and 0x8347, share EXPOSUREDELAY_CHANGE, so the word alone does not tell which one
    // changed.
    const struct
    {
        std::uint32_t cap;
        const char *word;
    } changes[] = {
        {0x31, "BATTERYLEVEL_CHANGE"},
        {0x810B, "EXPOSURESTATUS_CHANGE"},
        {0x8110, "IMAGEQUALITYFORMAT_CHANGE"},
        {0x8111, "EXPOSUREMODE_CHANGE"},
        {0x8112, "SHUTTERSPEED_CHANGE"},
        {0x8113, "APERTURE_CHANGE"},
        {0x8115, "COMPENSATION_CHANGE"},
        {0x8117, "ISO_CHANGE"},
        {0x8118, "WBMODE_CHANGE"},
        {0x8157, "IMAGEQUALITYSIZE_CHANGE"},
        {0x8175, "INTERNALFLASHMODE_CHANGE"},
        {0x8199, "EXPOSUREDELAY_CHANGE"},
        {0x8347, "EXPOSUREDELAY_CHANGE"},
        {0x81BC, "INTERNALFLASHSTATUS_CHANGE"},
        {0x81BE, "INTERNALFLASHMODETTL_CHANGE"},
        {0x81C5, "INTERNALFLASHMODEMANUAL_CHANGE"},
        {0x81FA, "INTERNALFLASHMODECHANNEL_CHANGE"},
        {0x81FB, "INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_CHANGE"},
        {0x81FC, "INTERNALFLASHMODECOMMANDERGROUPA_CHANGE"},
        {0x81FD, "INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_CHANGE"},
        {0x81FE, "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_CHANGE"},
        {0x81FF, "INTERNALFLASHMODECOMMANDERGROUPB_CHANGE"},
        {0x8200, "INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_CHANGE"},
        {0x8201, "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_CHANGE"},
        {0x8202, "INTERNALFLASHMODECOMMANDERBUILTIN_CHANGE"},
        {0x8203, "INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_CHANGE"},
        {0x823B, "EXPOSUREINDICATORDISPLAY_CHANGE"},
        // The movie-mode exposure and anything else raise nothing.
        {0x8336, nullptr},
        {0x8339, nullptr},
        {0x8114, nullptr},
    };
    Connect();
    QStringList expected;
    for (const auto &c : changes) {
        FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_CapChangeValueOnly, c.cap);
        if (c.word)
            expected.append(QLatin1String(c.word));
    }
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_RemoveChild, 0x1003);
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_MovieAddedToCard);
    // This event and the next add nothing to the expected list. For the source CapChange is silent
    // even for 0x8112, which raises a word when it arrives as CapChangeValueOnly, and 0x107 has a
    // word only when it comes from the module.
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_CapChange, 0x8112);
    FMaid.QueueEvent(brxMaidObject_Source, 0x107);
    // The child's id is written in decimal: 0x1003 is 4099.
    expected << "SRC_REMOVECHILD_ID=4099"
             << "MOVIE_ADDED_TO_CARD";
    FDriver->Poll();
    EXPECT_EQ(Words(), expected);

    // After the session a late value change is no news; the other events still are.
    brxTCommand disconnect = Command(QStringLiteral("DISCONNECT"));
    FDriver->Disconnect(disconnect);
    FRaised.clear();
    // The procedure is called directly, because a driver without a session would not fetch a
    // queued event. This stands for a module that calls back late.
    FMaid.CallEventProc(brxMaidObject_Source, brxMaidEvent_CapChangeValueOnly, 0x8112);
    FMaid.CallEventProc(brxMaidObject_Source, brxMaidEvent_MovieAddedToCard);
    EXPECT_EQ(Words(), QStringList{QStringLiteral("MOVIE_ADDED_TO_CARD")});
}

TEST_F(NikonDriverTest, ANewItemIsDownloadedChunkByChunkAndMarkedWhole)
{
    Connect();
    const QByteArray file = Pattern(1000);
    // Three chunks make three progress events, each with the share that has arrived so far: 400 of
    // 1000 is 40, 800 is 80, 1000 is 100.
    FMaid.AddItem(0x1001, brxMaidFile_Jpeg, file, {400, 400, 200});
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, 0x1001);
    FDriver->Poll();

    EXPECT_EQ(Percents(), (std::vector<qint32>{40, 80, 100}));
    EXPECT_EQ(Words(), (QStringList{"IMAGETRANSFER_PROGRESS", "IMAGETRANSFER_PROGRESS",
                                    "IMAGETRANSFER_PROGRESS", "IMAGETRANSFER_COMPLETE"}));
    const std::vector<brxTRaisedEvent> done = Completions();
    // An assertion rather than an expectation, since the lines below index the first element.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].bytes, file);
    EXPECT_EQ(done[0].text, QStringLiteral("jpg"));
    // The completion carries no progress of its own; the 100 came with the last progress event.
    EXPECT_EQ(done[0].percent, 0);
    EXPECT_FALSE(done[0].group);
    EXPECT_TRUE(done[0].bodyName.isEmpty());
    EXPECT_TRUE(FMaid.FWhole.count(0x1001)) << "the item was marked whole";

    // The children are read again for each announcement, then the item is opened. The Open(0x1)
    // that follows is not the session's source, which stays open, but another object with the same
    // id; it is closed before the item. Its capabilities 3 and 4 are set before 20 is started.
    const QStringList expected = {
        "Async(0x1)",
        Entry("CapGet", 1, 7),
        Entry("CapGetArray", 1, 7),
        "Open(0x1001)",
        "GetCapCount(0x1001)",
        "GetCapInfo(0x1001)",
        Entry("CapSet", 0x1001, 3),
        "Open(0x1)",
        "GetCapCount(0x1)",
        "GetCapInfo(0x1)",
        Entry("CapSet", 1, 3),
        Entry("CapSet", 1, 4),
        Entry("CapStart", 1, 20),
        "Close(0x1)",
        "Close(0x1001)",
    };
    EXPECT_EQ(FMaid.TakeJournal(), expected);
}

TEST_F(NikonDriverTest, EachFileOfARawAndJpegShotArrivesOnItsOwnWithItsType)
{
    // The type decides the extension. An unknown type, here 3, gives an empty one, and its file is
    // delivered all the same.
    const struct
    {
        std::uint32_t type;
        const char *extension;
    } types[] = {{brxMaidFile_Nef, "nef"}, {brxMaidFile_Jpeg, "jpg"}, {brxMaidFile_Tiff, "tiff"}, {3, ""}};
    Connect();
    std::uint32_t id = 0x2001;
    for (const auto &t : types) {
        // The sizes differ so that mixed-up files would show: 0x2001 is 8193, which leaves 3 on
        // division by 7, so the files have 67, 68, 69 and 70 bytes.
        FMaid.AddItem(id, t.type, Pattern(64 + id % 7));
        FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, id);
        ++id;
    }
    // One poll brings every announcement; each time the driver takes the first child of
    // the source, which the module has moved on since the item before was taken whole.
    FDriver->Poll();
    EXPECT_TRUE(FMaid.FSourceChildren.empty());
    const std::vector<brxTRaisedEvent> done = Completions();
    ASSERT_EQ(done.size(), std::size(types));
    for (std::size_t i = 0; i < done.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(done[i].text, QLatin1String(types[i].extension));
        EXPECT_EQ(done[i].bytes.size(), 64 + (0x2001 + i) % 7);
        // Files of one shot are not tied together: neither group mark is set on any of them.
        EXPECT_FALSE(done[i].group);
        EXPECT_FALSE(done[i].groupStart);
    }
    // A file in one chunk: one progress of 100, then the completion.
    EXPECT_EQ(Percents(), std::vector<qint32>(std::size(types), 100));
}

// One row: the call that fails, or null for an announcement without any item behind it, and what
// the driver must report and close.
struct DownloadFailure
{
    const char *entry;
    qint32 result;
    // Two forms: the module's result followed by a step number, as in "-127-1" for -127 at step 1,
    // or a step with a letter, as in "-2a", which leaves the result out.
    const char *reason;
    bool closesItem; // the item is closed on the way out
    bool delivered;  // the file had arrived before the step failed
};

TEST_F(NikonDriverTest, AFailedDownloadGivesItsReasonAndNoFile)
{
    // The rows follow the download from start to end. The item is closed only if its own Open
    // succeeded, so "Open(0x3001)" expects no close and "GetCapInfo(0x3001)" expects one. A
    // failing close comes after the file has been handed over, so there both the completion and
    // the failure are raised.
    const DownloadFailure failures[] = {
        {"CapGet(0x1,0x7)", -127, "-127-1", false, false},
        {nullptr, 0, "-1a", false, false},
        {"CapGetArray(0x1,0x7)", -125, "-125-2", false, false},
        {"Open(0x3001)", -125, "-2a", false, false},
        {"GetCapInfo(0x3001)", -118, "-2a", true, false},
        {"Open(0x1)", -119, "-2b", true, false},
        {"CapSet(0x1,0x4)", -124, "-124-3", true, false},
        {"CapStart(0x1,0x14)", -116, "-116-4", true, false},
        {"Close(0x1)", -119, "-4a", true, true},
        {"Close(0x3001)", -119, "-4b", true, true},
    };
    for (const DownloadFailure &f : failures) {
        SCOPED_TRACE(f.reason);
        FMaid.FResults.clear();
        // The connect must come before the failure is planted, since calls such as
        // "CapGet(0x1,0x7)" belong to the connect as well.
        Connect();
        // An item whose download failed stays in the list, and the driver takes the first child,
        // so a leftover would be tried in place of this row's item.
        FMaid.FSourceChildren.clear();
        if (f.entry) {
            FMaid.AddItem(0x3001, brxMaidFile_Jpeg, Pattern(100), {60, 40});
            FMaid.FResults[QLatin1String(f.entry)] = f.result;
        }
        FRaised.clear();
        FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, 0x3001);
        FDriver->Poll();
        EXPECT_EQ(Completions().size(), f.delivered ? 1u : 0u);
        EXPECT_EQ(Words().last(), QStringLiteral("CUSTOM_GETIMAGE_FAIL:") + QLatin1String(f.reason));
        // The failure says in words what went wrong, and whether the file had come.
        EXPECT_FALSE(FRaised.back().text.isEmpty());
        EXPECT_EQ(FRaised.back().flag, f.delivered);
        // A reason that carries the module's result names it in words too.
        if (f.result != 0 && QString::fromLatin1(f.reason).startsWith(QString::number(f.result))) {
            EXPECT_TRUE(FRaised.back().text.contains(QString::number(f.result)))
                << FRaised.back().text.toStdString();
        }
        EXPECT_EQ(FMaid.TakeJournal().contains(QStringLiteral("Close(0x3001)")), f.closesItem);
        brxTCommand disconnect = Command(QStringLiteral("DISCONNECT"));
        // Ends the session so that the next row can connect. The row's forced result is still in
        // place and may make this step fail too, so its outcome is not checked.
        FDriver->Disconnect(disconnect);
    }
}

// The module's chunks are not taken at their word: only a file whose chunks covered its
// announced size exactly, in order, is delivered.
TEST_F(NikonDriverTest, ShortChunkOrGapFailsTheDownloadWithoutAFile)
{
    // A row without an announced size announces the true size of the file. Skipped holds the
    // indexes of chunks that are not delivered. With chunks 400, 400, 200 and index 1 skipped, the
    // third starts at 800 while only 400 are held, so the count stops at 400. With 800 announced,
    // 600 fit but the next 400 would reach 1000.
    const struct
    {
        const char *name;
        qint64 size;
        std::vector<std::uint32_t> chunks;
        std::set<std::size_t> skipped;
        std::optional<std::uint32_t> announced;
        const char *text;
    } cases[] = {
        // clang-format off
        {"a missing middle chunk", 1000, {400, 400, 200}, {1}, {},
         "The file's pieces did not fit together: 400 of 1000 bytes arrived"},
        {"an acquire that ends short", 600, {400, 200}, {}, 1000, "Only 600 of 1000 bytes arrived"},
        {"a chunk past the announced size", 1000, {600, 400}, {}, 800,
         "The file's pieces did not fit together: 600 of 800 bytes arrived"},
        {"a first chunk that is missing", 1000, {500, 500}, {0}, {},
         "The file's pieces did not fit together: 0 of 1000 bytes arrived"},
        {"an acquire that delivers nothing", 1000, {1000}, {0}, {}, "The camera delivered none of the file"},
        // clang-format on
    };
    Connect();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FRaised.clear();
        FMaid.FSourceChildren.clear();
        // Cleared for each row, so that an item marked whole earlier cannot hide or fake the
        // result below.
        FMaid.FWhole.clear();
        FMaid.AddItem(0x3001, brxMaidFile_Nef, Pattern(c.size), c.chunks);
        FMaid.FItems[0x3001].FSkipped = c.skipped;
        FMaid.FItems[0x3001].FAnnounced = c.announced;
        FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, 0x3001);
        FDriver->Poll();
        EXPECT_TRUE(Completions().empty());
        ASSERT_FALSE(FRaised.empty());
        // All these cases share one reason, so only the text tells a gap from a short or an empty
        // delivery.
        EXPECT_EQ(FRaised.back().word, QStringLiteral("CUSTOM_GETIMAGE_FAIL:-4c"));
        EXPECT_EQ(FRaised.back().text, QLatin1String(c.text));
        EXPECT_FALSE(FRaised.back().flag);
        // The file stays on the camera, and the download's objects are closed.
        EXPECT_TRUE(FMaid.FWhole.empty());
        EXPECT_EQ(FMaid.FSourceChildren, std::vector<std::uint32_t>{0x3001});
        EXPECT_TRUE(FMaid.TakeJournal().contains(QStringLiteral("Close(0x3001)")));
    }
    // The next file arrives whole: nothing of the broken one is held.
    FRaised.clear();
    // The broken item is still the first child of the source and would be downloaded again instead
    // of the new one.
    FMaid.FSourceChildren.clear();
    const QByteArray bytes = Pattern(1000);
    FMaid.AddItem(0x3002, brxMaidFile_Jpeg, bytes, {400, 400, 200});
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, 0x3002);
    FDriver->Poll();
    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions().front().bytes, bytes);
    EXPECT_EQ(Percents(), (std::vector<qint32>{40, 80, 100}));
}

TEST_F(NikonDriverTest, ItemsWhoseEventProcedureCannotBeSetAreNotDownloaded)
{
    Connect();
    // The item lists its event procedure twice; the first record, read-only, decides.
    FMaid.FCaps[brxMaidObject_Item].insert(
        FMaid.FCaps[brxMaidObject_Item].begin(),
        NkMAIDCapInfo{brxMaidCap_EventProc, brxMaidData_Callback, 0, brxMaidOp_Get, {}});
    FMaid.AddItem(0x1001, brxMaidFile_Jpeg, Pattern(10));
    FMaid.QueueEvent(brxMaidObject_Source, brxMaidEvent_AddChild, 0x1001);
    FDriver->Poll();
    // The same reason as for an item that does not open: the item counts as unusable before any of
    // its data is asked for.
    EXPECT_EQ(Words(), QStringList{QStringLiteral("CUSTOM_GETIMAGE_FAIL:-2a")});
}

// One row: the command word, the capability it starts on the source, and the data type that must
// go with the start.
struct Shot
{
    const char *word;
    std::uint32_t cap;
    std::uint32_t dataType;
};

TEST_F(NikonDriverTest, CaptureWordsStartTheirCapabilityOnTheSource)
{
    const Shot shots[] = {
        {"SHOOTNOAF", brxMaidCap_Capture, brxMaidData_Null},
        {"SHOOTNOAFREPEAT", brxMaidCap_Capture, brxMaidData_Null},
        {"SHOOTAF", brxMaidCap_CaptureAF, brxMaidData_Null},
        {"AUTOFOCUS_SET", brxMaidCap_AutoFocus, brxMaidData_Null},
        {"TERMINATECAPTURE", brxMaidCap_TerminateCapture, brxMaidData_Range},
    };
    Connect();
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.word);
        // The success comes first, then a refusal; the second round overwrites the forced result
        // of the first.
        for (const qint32 result : {0, -116}) {
            FMaid.FResults[Entry("CapStart", 1, shot.cap)] = result;
            brxTCommand cmd = Command(QLatin1String(shot.word));
            // With a count of 1 every word, the repeating one included, leads to exactly one
            // start, as the journal check demands.
            cmd.FParamValInt = 1;
            // Execute answers true even when the module refuses: it tells that the word was
            // handled, while the outcome is in the command.
            ASSERT_TRUE(FDriver->Execute(cmd));
            EXPECT_EQ(cmd.FErrorCode, result);
            EXPECT_EQ(cmd.FSuccess, result == 0);
            EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapStart", 1, shot.cap)});
            EXPECT_EQ(FMaid.FSetTypes.at(shot.cap), shot.dataType);
        }
    }
    // The end of a capture passes a whole range record, all zero.
    EXPECT_EQ(FMaid.FStarts.at(brxMaidCap_TerminateCapture), QByteArray(sizeof(brxMaidRange), '\0'));
}

// ---------------------------------------------------------------------------------------
// The capability helpers

class MaidClientTest : public ::testing::Test
{
protected:
    // The order is fixed: the entry point is bound before any call, and the source is opened under
    // the module, which itself has no parent.
    MaidClientTest()
    {
        FClient.Bind(&brxTFakeMaid::EntryPoint);
        FClient.Open(nullptr, FModule, brxMaidId_Module);
        FClient.Open(&FModule, FSource, brxMaidId_FirstSource);
    }

    // Replaces the source's capabilities by the given records, in that order and with duplicates
    // kept, then has the client read the table anew. Every record is a Boolean. The journal is
    // emptied, so the tests see only their own calls.
    void Caps(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> ACaps)
    {
        FMaid.FCaps[brxMaidObject_Source].clear();
        for (const auto &[cap, operations] : ACaps)
            FMaid.AddCap(brxMaidObject_Source, cap, brxMaidData_Boolean, operations);
        ASSERT_TRUE(FClient.ReadCapabilities(FSource));
        FMaid.TakeJournal();
    }

    brxTFakeMaid FMaid;
    brxTMaidClient FClient;
    RefObj FModule;
    RefObj FSource;
};

TEST_F(MaidClientTest, TheFirstRecordOfACapabilityDecidesWhatItAllows)
{
    constexpr std::uint32_t Cap = 0x8141;
    Caps({{Cap, brxMaidOp_Get}, {Cap, brxMaidOp_Get | brxMaidOp_Set}, {0x8200, brxMaidOp_Set}});
    ASSERT_NE(brxTMaidClient::FindCapInfo(&FSource, Cap), nullptr);
    // The address is compared, since both records carry the same number and only their place tells
    // them apart.
    EXPECT_EQ(brxTMaidClient::FindCapInfo(&FSource, Cap), &FSource.pCapArray[0]);
    EXPECT_TRUE(brxTMaidClient::CapSupports(&FSource, Cap, brxMaidOp_Get));
    // All the operations asked for must be in the one record. The second record allows both, but
    // it is not consulted.
    EXPECT_FALSE(brxTMaidClient::CapSupports(&FSource, Cap, brxMaidOp_Get | brxMaidOp_Set));
    // A capability that is not listed supports nothing, even when no operation is asked for.
    EXPECT_FALSE(brxTMaidClient::CapSupports(&FSource, 0x9999, 0));
    EXPECT_EQ(brxTMaidClient::FindCapInfo(nullptr, Cap), nullptr);

    // A Boolean that can be read but not set is not read at all.
    FMaid.FValues[Cap] = QByteArray(1, '\1');
    bool value = false;
    EXPECT_FALSE(FClient.GetBooleanCap(FSource, Cap, value));
    EXPECT_FALSE(FClient.SetBooleanCap(FSource, Cap, true));
    EXPECT_FALSE(FClient.GetBooleanCap(FSource, 0x8200, value)) << "set-only";
    // The refusals are decided from the table read earlier, without a call to the module.
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
}

TEST_F(MaidClientTest, BooleansAreReadAsOneByteAndSetAfterAReadingRead)
{
    constexpr std::uint32_t Lock = brxMaidCap_ControlLock;
    Caps({{Lock, brxMaidOp_Get | brxMaidOp_Set}, {brxMaidCap_IsAlive, brxMaidOp_Get}});
    // Only 1 reads as true; a stored 2 is false.
    const struct
    {
        char stored;
        bool value;
    } reads[] = {{1, true}, {0, false}, {2, false}};
    for (const auto &r : reads) {
        FMaid.FValues[Lock] = QByteArray(1, r.stored);
        // Starts as the opposite of the expected value, so a read that leaves it untouched would
        // fail the test.
        bool value = !r.value;
        EXPECT_TRUE(FClient.GetBooleanCap(FSource, Lock, value));
        EXPECT_EQ(value, r.value) << int(r.stored);
    }
    FMaid.TakeJournal();
    // The set reads the current value first and goes on only if that read succeeds, hence the
    // CapGet in front of the CapSet.
    EXPECT_TRUE(FClient.SetBooleanCap(FSource, Lock, true));
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 1, Lock), Entry("CapSet", 1, Lock)}));
    EXPECT_EQ(FMaid.FSets.at(Lock), QByteArray(1, '\1'));
    FMaid.FResults[Entry("CapGet", 1, Lock)] = -116;
    EXPECT_FALSE(FClient.SetBooleanCap(FSource, Lock, false)) << "no set without a good read";
    EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapGet", 1, Lock)});

    // The source is alive when it answers 1 to a read, which needs no set operation.
    FMaid.FValues[brxMaidCap_IsAlive] = QByteArray(1, '\1');
    EXPECT_TRUE(FClient.IsSourceAlive(FSource));
    FMaid.FValues[brxMaidCap_IsAlive] = QByteArray(1, '\0');
    EXPECT_FALSE(FClient.IsSourceAlive(FSource));
    // A module that answers nothing leaves the byte unread, which is not 1.
    FMaid.FValues[brxMaidCap_IsAlive] = QByteArray();
    EXPECT_FALSE(FClient.IsSourceAlive(FSource));
}

struct Packed
{
    const char *name;
    QByteArray bytes;
    // How many bytes the function may look at; it can be less than the array holds.
    qsizetype length;
    QStringList texts;
};

TEST(MaidPackedStrings, TextsEndAtTheirZeroOrAtTheGivenLength)
{
    // Some literals are split because an escape would otherwise swallow the digit after it: "\0"
    // followed by 1 would be one octal character, and "\xB1" followed by 0 one hex number. Lengths
    // are given because the data holds zeros: 5 + 1 + 4 + 1 makes 11. With length 7, "Auto" and
    // its zero use 5 bytes, leaving "Sh".
    const Packed cases[] = {
        {"two texts",
         QByteArray("1/125\0"
                    "1/60\0",
                    11),
         11,
         {"1/125", "1/60"}},
        {"last text without its zero", QByteArray("Auto\0Shade", 10), 10, {"Auto", "Shade"}},
        {"length inside a text", QByteArray("Auto\0Shade\0", 11), 7, {"Auto", "Sh"}},
        {"empty text", QByteArray("\0x\0", 3), 3, {"", "x"}},
        {"nothing", QByteArray("abc", 3), 0, {}},
        {"utf-8",
         QByteArray("\xC2\xB1"
                    "0\0",
                    4),
         4,
         {QString::fromUtf8("\xC2\xB1"
                            "0")}},
    };
    for (const Packed &c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with an entry, to show that texts are appended and existing ones stay.
        QStringList list{QStringLiteral("kept")};
        brxTMaidClient::AddPackedStrings(c.bytes.constData(), c.length, list);
        EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.texts);
    }
    QStringList none;
    // A null pointer adds nothing, even with a length above zero.
    brxTMaidClient::AddPackedStrings(nullptr, 5, none);
    EXPECT_TRUE(none.isEmpty());
}

// ---------------------------------------------------------------------------------------
// The focus rail, through the helper the Canon driver shares

class ManualRailClock final : public brxTRailClock
{
public:
    std::int64_t NowMs() const override { return FNow; }
    // Sleeping only moves the time forward, so a wait costs the test nothing and can be measured
    // as a difference of NowMs.
    void SleepMs(int AMs) override { FNow += AMs; }

private:
    std::int64_t FNow = 0;
};

TEST(NikonRail, RailWordsDriveTheFocusRailAndTheRailGetsASecondAtTheEnd)
{
    brxTFakeMaid maid;
    auto clock = std::make_shared<ManualRailClock>();
    brxTNikonSetup setup;
    setup.FOpenModule = maid.Opener();
    setup.FRailBackend = QStringLiteral("simulator");
    // The clock is shared, so the test can still read it after the driver is gone.
    setup.FClock = clock;
    auto driver = std::make_unique<brxTNikon>(setup);

    // Moves are relative: 1.5 and then -0.5 end at 1.0. Setting zero makes the present place 0
    // without a move, so the following 2.0 reads as 2.0, and the return goes back to that new
    // zero. The order of the rows therefore matters. No CONNECT comes first: the rail needs no
    // camera session.
    const struct
    {
        const char *word;
        double distance;
        float position;
    } steps[] = {
        {"STACKSHOTOPEN", 0, 0.0f},        {"STACKSHOTRAILMOVE", 1.5, 1.5f},
        {"STACKSHOTRAILMOVE", -0.5, 1.0f}, {"STACKSHOTRAILSETZERO", 0, 0.0f},
        {"STACKSHOTRAILMOVE", 2.0, 2.0f},  {"STACKSHOTRAILRETURNTOZERO", 0, 0.0f},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.word);
        brxTCommand cmd = Command(QLatin1String(step.word));
        cmd.FParamValDouble = step.distance;
        ASSERT_TRUE(driver->Execute(cmd));
        EXPECT_TRUE(cmd.FSuccess);
        EXPECT_EQ(cmd.FErrorCode, 0);
        ASSERT_NE(driver->StackShot(), nullptr);
        // A rail that gives no position is read as -99, which lies far from every expected value
        // and so fails the check.
        EXPECT_NEAR(driver->StackShot()->ReadRailPosition().value_or(-99.0f), step.position, 1e-4);
    }
    const std::int64_t before = clock->NowMs();
    // Destroying a driver that has a rail waits on the clock for at least a second.
    driver.reset();
    EXPECT_GE(clock->NowMs() - before, 1000);

    // Without a rail object the words leave the command unsuccessful, code 0.
    auto second = std::make_unique<brxTNikon>(setup);
    brxTCommand move = Command(QStringLiteral("STACKSHOTRAILMOVE"));
    ASSERT_TRUE(second->Execute(move));
    EXPECT_FALSE(move.FSuccess);
    EXPECT_EQ(move.FErrorCode, 0);
    EXPECT_EQ(clock->NowMs(), before + 1000) << "no rail, no wait";
}

// For a manufacturer it does not serve, Create answers null instead of a driver.
TEST(NikonFactory, TheDriverServesNikonOnly)
{
    EXPECT_NE(brxTNikon::Create(brxNikon), nullptr);
    EXPECT_EQ(brxTNikon::Create(brxCanon), nullptr);
}

} // namespace
