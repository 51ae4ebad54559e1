// The Nikon driver's setting, live-view and movie words on a camera module inside the test
// process: the capabilities each word reads and writes, in order, the values it hands on,
// the frame headers of each layout, and the failures of each step.

#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "camera/nikon/brxTNikonLiveView.h"
#include "camera/nikon/brxTNikonMovie.h"
#include "camera/stackshot/brxTRailClock.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "tests/camera/fakes/brxTRaisedEvent.h"
#include "tests/camera/nikon/brxTFakeMaid.h"
#include "tests/support/ScopedTempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

// Drives the real driver object through its command interface and compares what it did with a
// scripted camera module. Connect builds a fresh driver on the fixture's one fake module and
// empties the journal; a test then seeds capability bytes, array bytes or result codes in the
// fake, sends a word through Run, and checks the returned command, the journal of module calls,
// the bytes last set and the raised events. The fake outlives each reconnect, so seeded values and
// injected failures stay until a test overwrites or clears them. Taking the journal also empties
// it, so each check covers just the calls since the previous take.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Copies the object's memory as it lies, padding included, which is the form in which the fake
// holds a capability's value. It suits plain records and numbers without pointers or members that
// own memory.
template <class T> QByteArray Bytes(const T &AValue)
{
    return QByteArray(reinterpret_cast<const char *>(&AValue), sizeof AValue);
}

// The reverse of Bytes, for looking into what the driver sent. Copying into a local avoids reading
// a record through a pointer that may not be aligned for it.
template <class T> T Value(const QByteArray &ABytes)
{
    T value{};
    // The smaller of the two sizes bounds the copy: a short array leaves the rest of the value
    // zero, and a longer one is cut off.
    std::memcpy(&value, ABytes.constData(), std::min<std::size_t>(sizeof value, std::size_t(ABytes.size())));
    return value;
}

// Builds an enumeration record with a current choice and an element count. It holds no element
// texts; a test that lists them puts them into FArrays under the same capability.
QByteArray Enum(quint32 AValue, quint32 AElements = 4)
{
    NkMAIDEnumLONG e{};
    e.ulValue = AValue;
    e.ulElements = AElements;
    e.wPhysicalBytes = 4;
    return Bytes(e);
}

// Four bytes in the machine's own byte order, unlike the frame headers further down, which are
// written high byte first.
QByteArray Unsigned(quint32 AValue)
{
    return Bytes(AValue);
}

// Spells a journal line for object 0x1, so Entry("CapGet", 0x8112) gives CapGet(0x1,0x8112). The
// same text is the key for an injected result in FResults, so its form and its lower-case hex
// digits must match the fake's exactly. Calls on object 0x4 are spelled out by the movie tests
// themselves.
QString Entry(const char *AName, std::uint32_t ACap)
{
    return QStringLiteral("%1(0x1,0x%2)").arg(QLatin1String(AName)).arg(ACap, 0, 16);
}

// Time here moves just when someone sleeps, and then by exactly the requested amount. A wait in
// the driver costs the test no real time and can be measured to the millisecond.
class ManualClock final : public brxTRailClock
{
public:
    std::int64_t NowMs() const override { return FNow; }
    void SleepMs(int AMs) override { FNow += AMs; }

private:
    std::int64_t FNow = 0;
};

// A Nikon driver connected to the fake module as a given body, with every event kept.
class NikonCommandsTest : public ::testing::Test
{
protected:
    // Starts a test, or one row of a table, on a new driver for the given body. The ASSERT inside
    // leaves this helper alone, so after a failed connection the calling test still runs on.
    void Connect(brxTBody ABody)
    {
        // The old driver must go first: assigning over it would build the new one while the old
        // one still held the same fake module.
        FDriver.reset();
        brxTNikon::TSetup setup;
        setup.FPathModules = QStringLiteral("/opt/vantorix/Modules/");
        setup.FOpenModule = FMaid.Opener();
        setup.FClock = FClock;
        FDriver = std::make_unique<brxTNikon>(setup);
        FDriver->SetOnEvent([this](const QString &AWord, brxTCamEventData *AData) {
            // Events pile up across connections because Connect does not empty the vector. Tests
            // that count events after reconnecting clear it themselves.
            FRaised.push_back(brxTRaisedEvent::Of(AWord, AData));
        });
        brxTCommand connect = Command("CONNECT");
        connect.FParamValStr = ConvertBodyToString(ABody);
        ASSERT_TRUE(FDriver->Connect(connect));
        // Drops the calls made while connecting, so that a test's first journal check sees its own
        // word alone.
        FMaid.TakeJournal();
    }

    // A command with the maker and the word filled in and the rest at its defaults. Tests use it
    // directly when they need an input that Run has no parameter for, such as a point, a double or
    // an error code set beforehand.
    static brxTCommand Command(const char *AWord)
    {
        brxTCommand cmd;
        cmd.FManufacturer = brxNikon;
        cmd.FCommand = QLatin1String(AWord);
        return cmd;
    }

    // Execute writes its answers into the command it is given, and that same command is returned.
    // The check here is just that the driver took the word: a camera failure still passes it and
    // shows in FSuccess and FErrorCode, which are left to the caller.
    brxTCommand Run(const char *AWord, qint32 AInt = 0, const QString &AStr = QString(), bool ABool = false)
    {
        brxTCommand cmd = Command(AWord);
        cmd.FParamValInt = AInt;
        cmd.FParamValStr = AStr;
        cmd.FParamValBool = ABool;
        EXPECT_TRUE(FDriver->Execute(cmd)) << AWord;
        return cmd;
    }

    // Shared with the driver, so a test can read the time that the driver's waits have added. It
    // runs on across reconnects, so waits are measured as differences.
    std::shared_ptr<ManualClock> FClock = std::make_shared<ManualClock>();
    // Declared before FDriver, so it is destroyed after it; the driver holds an opener that comes
    // from this object.
    brxTFakeMaid FMaid;
    std::unique_ptr<brxTNikon> FDriver;
    std::vector<brxTRaisedEvent> FRaised;
};

// ---------------------------------------------------------------------------------------
// Settings

TEST_F(NikonCommandsTest, TheThreeShapesReadListAndSetACameraList)
{
    Connect(brxNikonD850);
    FMaid.FValues[brxMaidCap_ShutterSpeed] = Enum(2, 17);
    // The length is given because a plain C string would end at the first zero. The 17 bytes are 6
    // + 6 for the first two texts with their zeros, 4 for 1/60, and the literal's own terminator.
    // The literal is split after each \0 because a following digit 1 would join it as the octal
    // escape \01.
    FMaid.FArrays[brxMaidCap_ShutterSpeed] = QByteArray("1/250\0"
                                                        "1/125\0"
                                                        "1/60",
                                                        17);

    const brxTCommand get = Run("SHUTTERSPEED_GET");
    EXPECT_EQ(get.FErrorCode, 0);
    EXPECT_EQ(get.FResValInt, 2);
    // Reading the current choice takes a single call; the texts are fetched just for the list word
    // below, which adds the array read after the same CapGet.
    EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapGet", 0x8112)});

    const brxTCommand list = Run("SHUTTERSPEEDLIST_GET");
    EXPECT_EQ(list.FResValList, (QStringList{"1/250", "1/125", "1/60"}))
        << "the last text ends at the buffer's end";
    EXPECT_EQ(list.FResValInt, 2);
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8112), Entry("CapGetArray", 0x8112)}));

    // The index comes as text; the record goes back as read but for the choice.
    const brxTCommand set = Run("SHUTTERSPEED_SET", 0, QStringLiteral("7"));
    EXPECT_TRUE(set.FSuccess);
    EXPECT_EQ(set.FResValInt, 2) << "the old choice";
    const auto sent = Value<NkMAIDEnumLONG>(FMaid.FSets.at(brxMaidCap_ShutterSpeed));
    EXPECT_EQ(sent.ulValue, 7u);
    // The count of 17 was never passed to the word, so finding it here shows that the record sent
    // is the one that was read.
    EXPECT_EQ(sent.ulElements, 17u);
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8112), Entry("CapSet", 0x8112)}));

    // The aperture's texts carry "f/ " in front.
    FMaid.FValues[brxMaidCap_Aperture] = Enum(0, 8);
    // 4 + 2 + 3 = 9 bytes, each text with its own zero. The literal's extra terminator is left out
    // this time, so the buffer ends on the last text's zero.
    FMaid.FArrays[brxMaidCap_Aperture] = QByteArray("5.6\0"
                                                    "8\0"
                                                    "11\0",
                                                    9);
    EXPECT_EQ(Run("APERTURELIST_GET").FResValList, (QStringList{"f/ 5.6", "f/ 8", "f/ 11"}));
    FMaid.TakeJournal();

    // A first read that fails ends the command with its code and sets nothing.
    FMaid.FResults[Entry("CapGet", 0x8117)] = -127;
    // Listing and setting both begin with the same read, so the refusal stops each after one
    // CapGet. ISO takes its index from the integer parameter, where the shutter speed above took
    // text.
    for (const char *word : {"ISOLIST_GET", "ISO_SET"}) {
        const brxTCommand failed = Run(word, 3);
        EXPECT_EQ(failed.FErrorCode, -127) << word;
        EXPECT_TRUE(failed.FResValList.isEmpty());
    }
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8117), Entry("CapGet", 0x8117)}));

    // A choice that is no number reaches nothing.
    const brxTCommand bad = Run("IMAGEQUALITYFORMAT_SET", 0, QStringLiteral("fine"));
    // The text is turned into a number before the camera is asked, so not even the first read
    // appears. The same code answers a zoom position outside its list.
    EXPECT_EQ(bad.FErrorCode, -125);
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
}

TEST_F(NikonCommandsTest, TheDfLocksItsControlsAroundAShutterSpeedOnly)
{
    // The extra capability is added to this test's fake before the driver connects, with both
    // reading and writing allowed, because the lock is read before it is set.
    FMaid.AddCap(brxMaidObject_Source, brxMaidCap_ControlLock, brxMaidData_Boolean,
                 brxMaidOp_Get | brxMaidOp_Set);
    Connect(brxNikonDf);
    // A boolean capability is one byte here, so the control lock starts as off.
    FMaid.FValues[brxMaidCap_ControlLock] = QByteArray(1, '\0');
    FMaid.FValues[brxMaidCap_ShutterSpeed] = Enum(1, 20);
    FMaid.FValues[brxMaidCap_Sensitivity] = Enum(1, 20);

    EXPECT_TRUE(Run("SHUTTERSPEED_SET", 0, QStringLiteral("4"), true).FSuccess);
    // Locking and releasing leave the same three calls: is the camera alive, read the lock, write
    // the lock. With the flag on, the shutter speed therefore gives eight entries: its own read,
    // three to lock, its own write, three to release. The first read stands outside the lock.
    const QStringList lock = {Entry("CapGet", brxMaidCap_IsAlive), Entry("CapGet", 0x8141),
                              Entry("CapSet", 0x8141)};
    EXPECT_EQ(FMaid.TakeJournal(),
              QStringList{Entry("CapGet", 0x8112)} + lock + QStringList{Entry("CapSet", 0x8112)} + lock);
    // ISO ignores the flag.
    Run("ISO_SET", 2, QString(), true);
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8117), Entry("CapSet", 0x8117)}));
}

// The same word must reach another capability once movie live view is on: on the D850 the shutter
// speed moves from 0x8112 to 0x8336. The white balance mode keeps its address even then, and the
// D90 keeps the still one although the mode is set.
TEST_F(NikonCommandsTest, ExposureWordsAddressTheMovieSettingsInMovieLiveView)
{
    const struct
    {
        brxTBody body;
        bool movieMode;
        const char *word;
        std::uint32_t cap;
    } cases[] = {
        {brxNikonD850, true, "SHUTTERSPEED_GET", 0x8336}, {brxNikonD850, true, "APERTURE_GET", 0x8337},
        {brxNikonD850, true, "ISO_GET", 0x8338},          {brxNikonD850, true, "COMPENSATION_GET", 0x8339},
        {brxNikonD850, true, "WBMODE_GET", 0x8118},       {brxNikonD850, false, "SHUTTERSPEED_GET", 0x8112},
        {brxNikonD90, true, "SHUTTERSPEED_GET", 0x8112},  {brxNikonZ6, true, "ISO_GET", 0x8338},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        Connect(c.body);
        // Set by hand rather than by starting live view, and after Connect, because the mode
        // belongs to the driver object that Connect has just replaced.
        FDriver->SetInLiveViewMovieMode(c.movieMode);
        Run(c.word);
        // The test seeds no values for these reads; it checks the address and leaves the answer
        // alone.
        EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapGet", c.cap)});
    }
}

// A range from -3 to 3 with 13 steps counts both ends, so neighbours lie 6 / 12 = 0.5 apart: index
// 0 is -3.00, index 6 is 0.00, index 9 is 1.50 and index 12 is 3.00.
TEST_F(NikonCommandsTest, RangesListTheirStepsAndSetAStepIndex)
{
    Connect(brxNikonD850);
    brxMaidRange range{};
    range.lfLower = -3;
    range.lfUpper = 3;
    range.ulSteps = 13;
    range.ulValueIndex = 6;
    FMaid.FValues[brxMaidCap_Compensation] = Bytes(range);
    const brxTCommand list = Run("COMPENSATIONLIST_GET");
    EXPECT_EQ(list.FResValList.size(), 13);
    EXPECT_EQ(list.FResValList.first(), QStringLiteral("-3.00"));
    EXPECT_EQ(list.FResValList.last(), QStringLiteral("3.00"));
    EXPECT_EQ(list.FResValInt, 6);
    EXPECT_EQ(Run("COMPENSATION_GET").FResValInt, 6);
    EXPECT_TRUE(Run("COMPENSATION_SET", 9).FSuccess);
    const auto sent = Value<brxMaidRange>(FMaid.FSets.at(brxMaidCap_Compensation));
    EXPECT_EQ(sent.ulValueIndex, 9u);
    // The limits and the step count go back as they were read; just the index differs from the
    // seeded record.
    EXPECT_EQ(sent.ulSteps, 13u);
    EXPECT_EQ(sent.lfLower, -3.0);
}

struct ClumpCase
{
    brxTBody body;
    const char *word;
    std::uint32_t cap;
    // Kept as raw bytes because the rows differ in kind: the flash mode is an enumeration record,
    // the manual powers are plain unsigned numbers.
    QByteArray stored;
    // Where the camera's value stands in the driver's list, counted from zero, or -1 when the list
    // does not have it.
    qint32 position;
    int clumps;
    qint32 code; // the read's code stands after the long list
};

// The answer is a position, not the camera's own number. The D7000's mode 3 is at position 2 of
// three, while its mode 2 is in no clump and gives -1. Position depends on the body's list as
// well: 13 stands at 8 of the D300's 22 entries, and 22 stands at 8 of the D5600's nine.
TEST_F(NikonCommandsTest, FlashListsFindTheCameraValueAmongTheirClumps)
{
    const ClumpCase cases[] = {
        {brxNikonD7000, "INTERNALFLASHMODELIST_GET", 0x8175, Enum(3), 2, 3, 0},
        {brxNikonD7000, "INTERNALFLASHMODELIST_GET", 0x8175, Enum(2), -1, 3, 0},
        {brxNikonD300, "INTERNALFLASHMODEMANUALLIST_GET", 0x81C5, Unsigned(13), 8, 22, 0},
        {brxNikonD300, "INTERNALFLASHMODEMANUAL_GET", 0x81C5, Unsigned(13), 8, 22, 0},
        {brxNikonD80, "INTERNALFLASHMODEMANUAL_GET", 0x81C5, Unsigned(7), 7, 8, 0},
        {brxNikonD5600, "INTERNALFLASHMODEMANUALLIST_GET", 0x81C5, Unsigned(22), 8, 9, 0},
        // The groups' GET answers with the built-in flash's list.
        {brxNikonD80, "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_GET", 0x81FE, Unsigned(6), 6, 8, 0},
        {brxNikonD90, "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMPLIST_GET", 0x8201, Unsigned(21), 20, 22, 0},
    };
    for (const ClumpCase &c : cases) {
        SCOPED_TRACE(c.word);
        Connect(c.body);
        FMaid.FValues[c.cap] = c.stored;
        const brxTCommand cmd = Run(c.word);
        EXPECT_EQ(cmd.FResValInt, c.position);
        EXPECT_EQ(cmd.FResValList2.Count(), c.clumps);
        EXPECT_EQ(cmd.FErrorCode, c.code);
    }

    // A refused read: a body with a short list succeeds with it, the long list and a body
    // without a list keep the read's code.
    const struct
    {
        brxTBody body;
        qint32 code;
        bool success;
    } refused[] = {{brxNikonD80, 0, true}, {brxNikonD300, -127, false}, {brxNikonZ6, -127, false}};
    for (const auto &r : refused) {
        SCOPED_TRACE(ConvertBodyToString(r.body).toStdString());
        Connect(r.body);
        FMaid.FResults[Entry("CapGet", 0x81C5)] = -127;
        const brxTCommand cmd = Run("INTERNALFLASHMODEMANUALLIST_GET");
        EXPECT_EQ(cmd.FErrorCode, r.code);
        EXPECT_EQ(cmd.FSuccess, r.success);
        // Cleared before the next body connects, so that the refusal is in force for the list word
        // alone.
        FMaid.FResults.clear();
    }
}

TEST_F(NikonCommandsTest, UnsignedSettingsListTheDriversTextsThenTheirValue)
{
    Connect(brxNikonD7000);
    FMaid.FValues[brxMaidCap_CommanderChannel] = Unsigned(2);
    const brxTCommand list = Run("INTERNALFLASHMODECHANNELLIST_GET");
    EXPECT_EQ(list.FResValList, (QStringList{"Ch 1", "Ch 2", "Ch 3", "Ch 4"}));
    EXPECT_EQ(list.FResValInt, 2);
    FMaid.TakeJournal();
    EXPECT_TRUE(Run("INTERNALFLASHMODECHANNEL_SET", 3).FSuccess);
    // The channel is read before it is written, although the new value replaces the old number
    // whole. The two words at the end of this test write without a read.
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x81FA), Entry("CapSet", 0x81FA)}));
    EXPECT_EQ(Value<quint32>(FMaid.FSets.at(0x81FA)), 3u);

    // Save media: the three texts for every body, then the camera's value; set unread.
    FMaid.FValues[brxMaidCap_SaveMedia] = Unsigned(1);
    const brxTCommand media = Run("SAVEMEDIALIST_GET");
    EXPECT_EQ(media.FResValList, (QStringList{"Card only", "Computer only", "Card and computer"}));
    EXPECT_EQ(media.FResValInt, 1);
    FMaid.TakeJournal();
    Run("SAVEMEDIA_SET", 2);
    Run("CONTINUOUSSHOOTINGNUM_SET", 5);
    // One check after both words: two entries in total mean that neither asked the camera first.
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapSet", 0x8305), Entry("CapSet", 0x81AE)}));
}

// One word, two capabilities of different kinds: the D850 keeps a four-byte number under 0x8347,
// the D90 a single byte under 0x8199. Sending the wrong width would show in the bytes set.
TEST_F(NikonCommandsTest, TheExposureDelayFollowsTheBody)
{
    Connect(brxNikonD850);
    FMaid.FValues[brxMaidCap_ExposureDelayTime] = Unsigned(4);
    EXPECT_EQ(Run("EXPOSUREDELAY_GET").FResValInt, 4);
    Run("EXPOSUREDELAY_SET", 2);
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8347), Entry("CapSet", 0x8347)}));

    Connect(brxNikonD90);
    FMaid.FValues[brxMaidCap_ExposureDelay] = QByteArray(1, '\1');
    EXPECT_EQ(Run("EXPOSUREDELAY_GET").FResValInt, 1);
    // 0x100 tells narrowing from a test for non-zero: its low byte is 0 and switches the delay
    // off, whereas a conversion to a truth value would have sent 1.
    Run("EXPOSUREDELAY_SET", 0x100);
    EXPECT_EQ(FMaid.FSets.at(0x8199), QByteArray(1, '\0')) << "the low byte";
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGet", 0x8199), Entry("CapSet", 0x8199)}));

    // The list asks the camera nothing; a body without one keeps the code it had.
    Connect(brxNikonZ50);
    brxTCommand list = Command("EXPOSUREDELAYLIST_GET");
    // An unlikely code put in beforehand shows whether the word touches the field; a default of
    // zero could not tell untouched from set to success.
    list.FErrorCode = 77;
    ASSERT_TRUE(FDriver->Execute(list));
    EXPECT_TRUE(list.FResValList.isEmpty());
    EXPECT_EQ(list.FErrorCode, 77);
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
}

TEST_F(NikonCommandsTest, ThePresetMeasurementIsLockedOnTheMirrorlessBodiesButTheZ6II)
{
    for (const brxTBody body : {brxNikonZ6, brxNikonZ6II, brxNikonD850}) {
        SCOPED_TRACE(ConvertBodyToString(body).toStdString());
        FMaid.AddCap(brxMaidObject_Source, brxMaidCap_ControlLock, brxMaidData_Boolean,
                     brxMaidOp_Get | brxMaidOp_Set);
        Connect(body);
        FMaid.FValues[brxMaidCap_ControlLock] = QByteArray(1, '\0');
        EXPECT_TRUE(Run("WBPRECAPTURE").FSuccess);
        const QStringList journal = FMaid.TakeJournal();
        // Two writes are the lock and its release, so the Z6 shows both and the other two bodies
        // show none. The lock is available on each of the three, so its absence from the journal
        // is the driver's choice and not a missing capability.
        EXPECT_EQ(journal.count(Entry("CapSet", 0x8141)), body == brxNikonZ6 ? 2 : 0);
        EXPECT_TRUE(journal.contains(Entry("CapStart", 0x8104)));
        // Takes away the lock capability that this round added at the end of the list, so that the
        // entries do not pile up from body to body.
        FMaid.FCaps[brxMaidObject_Source].pop_back();
    }
}

TEST_F(NikonCommandsTest, TheClockCountsItsMonthsFromZero)
{
    Connect(brxNikonD850);
    FMaid.FValues[brxMaidCap_ClockDateTime] = Bytes(brxMaidDateTime{2021, 2, 15, 10, 20, 30, 500, 0});
    const brxTCommand get = Run("CLOCK_GET");
    EXPECT_TRUE(get.FSuccess);
    // The record's month 2 is March, because the camera counts from 0 and QDate from 1.
    EXPECT_EQ(delphi::ToQDateTime(get.FResValDateTime),
              QDateTime(QDate(2021, 3, 15), QTime(10, 20, 30, 500)));

    // The word takes the current time itself, so the test can only enclose it between two readings
    // of the clock. The lower bound allows one millisecond less than the first reading.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(Run("CLOCK_SET").FSuccess);
    const QDateTime after = QDateTime::currentDateTime();
    const auto sent = Value<brxMaidDateTime>(FMaid.FSets.at(brxMaidCap_ClockDateTime));
    const QDateTime set(QDate(sent.nYear, sent.nMonth + 1, sent.nDay),
                        QTime(sent.nHour, sent.nMinute, sent.nSecond, sent.nMilliseconds));
    EXPECT_GE(set, before.addMSecs(-1));
    EXPECT_LE(set, after);
    EXPECT_EQ(sent.nReserved, 0);

    // A record that names no day is no date.
    FMaid.FValues[brxMaidCap_ClockDateTime] = Bytes(brxMaidDateTime{2021, 12, 15, 10, 20, 30, 0, 0});
    // With months from 0 to 11, a 12 would be a thirteenth month. The read itself went well, so
    // the code comes from turning the record into a date.
    EXPECT_EQ(Run("CLOCK_GET").FErrorCode, -126);
}

// ---------------------------------------------------------------------------------------
// Live view

struct EnableCase
{
    const char *name;
    brxTBody body;
    // The camera's own refusal, read before the start; the row with a 1 here ends with 152 and the
    // busy flag, and sets nothing.
    quint32 prohibit;
    // The state before the word, and its meaning depends on the body: 0 makes the D850 start, but
    // the Z6 starts from 4 and leaves 0 alone.
    quint32 state;
    // The position of the camera's live-view selector. On the D850, 1 leads to movie mode when the
    // word really starts live view.
    quint32 selector;
    QStringList sets; // the capabilities set, in order
    qint32 code;
    // Movie mode as expected on bodies with a selector. The loop does not use it for the D7000 and
    // the D3, whose answer depends on whether anything was set.
    bool movie;
};

// The selector counts only when the word starts live view: a D850 that is already on keeps the new
// driver's movie mode off, although its selector stands at 1. The D3 needs its mode written to
// 0x823c before 0x823e switches live view on, so the order of the sets is part of the check.
TEST_F(NikonCommandsTest, LiveViewStartsByTheBodysState)
{
    const EnableCase cases[] = {
        {"D850 off", brxNikonD850, 0, 0, 1, {"0x823e"}, 0, true},
        {"D850 on already", brxNikonD850, 0, 1, 1, {}, 0, false},
        {"D850 refused", brxNikonD850, 1, 0, 0, {}, 152, false},
        {"D3 with its mode", brxNikonD3, 0, 0, 0, {"0x823c", "0x823e"}, 0, true},
        {"D7000 without selector", brxNikonD7000, 0, 0, 1, {"0x823e"}, 0, true},
        {"Z6 idle", brxNikonZ6, 0, 4, 0, {"0x823e"}, 0, false},
        {"Z6 off", brxNikonZ6, 0, 0, 0, {}, 0, false},
    };
    for (const EnableCase &c : cases) {
        SCOPED_TRACE(c.name);
        Connect(c.body);
        FMaid.FValues[brxMaidCap_LiveViewProhibit] = Unsigned(c.prohibit);
        FMaid.FValues[brxMaidCap_LiveViewState] = Unsigned(c.state);
        FMaid.FValues[brxMaidCap_LiveViewSelector] = Enum(c.selector, 2);
        const brxTCommand cmd = Run("LIVEVIEW_ENABLE");
        EXPECT_EQ(cmd.FErrorCode, c.code);
        EXPECT_EQ(cmd.FDeviceBusy, c.code == 152);
        // Reduces the journal to the addresses written: from CapSet(0x1,0x823e) the part after the
        // comma is taken and the closing bracket cut off, which leaves 0x823e. The reads are left
        // out because they differ between bodies.
        QStringList sets;
        for (const QString &e : FMaid.TakeJournal())
            if (e.startsWith(QLatin1String("CapSet")))
                sets.append(e.section(u',', 1).chopped(1));
        EXPECT_EQ(sets, c.sets);
        // Bodies without a selector are simply on; the others tell movie live view.
        const bool expected = c.body == brxNikonD7000 || c.body == brxNikonD3 ? !c.sets.isEmpty() : c.movie;
        EXPECT_EQ(cmd.FResValBool, expected);
        EXPECT_EQ(FDriver->IsInLiveViewMovieMode(),
                  c.body != brxNikonD7000 && c.body != brxNikonD3 && c.movie);
    }
    // The Z6 woken from idle reports its selector; off again it goes from 3 to 0.
    Connect(brxNikonZ6);
    FMaid.FValues[brxMaidCap_LiveViewState] = Unsigned(3);
    Run("LIVEVIEW_DISABLE");
    EXPECT_EQ(Value<quint32>(FMaid.FSets.at(0x823E)), 0u);
}

// A frame of a layout: the header with the values the test names at the layout's offsets,
// then a JPEG stand-in.
class FrameBuilder
{
public:
    // The header starts as zeros, so a field that the test does not name reads as 0. Later writes
    // must stay inside this size.
    explicit FrameBuilder(int AHeaderSize) : FHeader(AHeaderSize, '\0') {}
    // Writes high byte first whatever the machine's order: 640 is 0x0280 and becomes 02 80.
    // Returning the builder lets the fields of one header be chained.
    FrameBuilder &Word(int AOffset, quint16 AValue)
    {
        FHeader[AOffset] = char(AValue >> 8);
        FHeader[AOffset + 1] = char(AValue);
        return *this;
    }
    // Two words, the upper one first. Negative values come in as their unsigned pattern, so -3 is
    // written as FF FF FF FD.
    FrameBuilder &Long(int AOffset, quint32 AValue)
    {
        Word(AOffset, quint16(AValue >> 16));
        return Word(AOffset + 2, quint16(AValue));
    }
    FrameBuilder &Byte(int AOffset, quint8 AValue)
    {
        FHeader[AOffset] = char(AValue);
        return *this;
    }
    // The header followed by eight bytes: the JPEG start marker, four letters and the end marker.
    // Nothing decodes the picture here; the tests check where the driver cuts the header off.
    QByteArray Frame() const { return FHeader + QByteArray("\xFF\xD8jpeg\xFF\xD9"); }

private:
    QByteArray FHeader;
};

TEST_F(NikonCommandsTest, FrameHeadersOfEachLayoutGiveTheirState)
{
    // Layout A (D850): JPEG 640 x 424 of a sensor 6048 x 4024, the whole of it shown.
    Connect(brxNikonD850);
    // The size that the fake reports for the driver's buffer. It may exceed the frame, which is
    // 384 + 8 = 392 bytes here, but a frame must fit into it.
    FMaid.FFrameSize = 2000;
    FrameBuilder a(384);
    a.Word(8, 640).Word(10, 424).Word(12, 6048).Word(14, 4024).Word(16, 6048).Word(18, 4024);
    a.Word(24, 600).Word(26, 400).Word(28, 3024).Word(30, 2012);
    a.Byte(37, 2).Byte(38, 1).Word(46, 30).Byte(48, 1).Byte(49, 2);
    a.Long(52, quint32(-3)).Long(56, 4).Long(60, 90).Long(64, 1200).Byte(68, 1);
    a.Byte(352, 60).Byte(353, 58).Byte(354, 41).Byte(355, 39);
    FMaid.FFrames = {a.Frame()};
    brxTCommand frame = Run("LIVEVIEWIMAGE_GET", 1);
    ASSERT_EQ(frame.FErrorCode, 0);
    // A reference into frame, so the checks through it have to stay above the next assignment to
    // frame, which would change what they see.
    const brxTCamLiveViewImage &i = frame.FLiveViewImage;
    EXPECT_EQ(i.FImageJpegStream, QByteArray("\xFF\xD8jpeg\xFF\xD9"));
    EXPECT_EQ(i.FJPEGSizeX, 640);
    EXPECT_EQ(i.FTotalSizeX, 6048);
    EXPECT_EQ(i.FAFFrameCenterCoordsX, 320) << "3024 of 6048 on a JPEG of 640";
    EXPECT_EQ(i.FAFFrameCenterCoordsY, 212);
    // 600 of 6048 on a JPEG of 640 is 63.49, rounded to 63.
    EXPECT_EQ(i.FAFFrameSizeX, 63);
    EXPECT_EQ(i.FZoomX, 1.0f);
    EXPECT_EQ(i.FDirectionOfRotation, 2);
    EXPECT_EQ(i.FFocusDriveState, 1);
    EXPECT_EQ(i.FCountDownTime, 30);
    EXPECT_EQ(i.FFocusResult, 1);
    EXPECT_EQ(i.FAFState, 2);
    EXPECT_EQ(i.FVirtualHorizonRolling, -3.0);
    EXPECT_EQ(i.FVirtualHorizonPitching, 4.0);
    EXPECT_EQ(i.FVirtualHorizonYawing, 90.0);
    EXPECT_EQ(i.FMovieRecordingTimeRemaining, 1200);
    EXPECT_EQ(i.FMovieRecordingActive, 1);
    EXPECT_EQ(i.FSoundLevelPeakLeft, 60);
    EXPECT_EQ(i.FSoundLevelRight, 39);
    EXPECT_EQ(i.FRawHeaderLen, 0);
    // The debug flag passes the whole frame on.
    const std::vector<brxTRaisedEvent> debug = [this] {
        std::vector<brxTRaisedEvent> out;
        for (const brxTRaisedEvent &e : FRaised)
            if (e.word == QLatin1String("DEBUG_SAVE_GETLIVEVIEWIMAGE_DATA"))
                out.push_back(e);
        return out;
    }();
    ASSERT_EQ(debug.size(), 1u);
    // All 392 bytes, header included, although the command itself hands out the JPEG part alone
    // and keeps no raw header for this layout.
    EXPECT_EQ(debug[0].bytes, a.Frame());

    // Zoomed: a quarter of the width shown; the AF frame sits in the JPEG's middle.
    FrameBuilder zoomed = a;
    // The zoom is the total size over the size shown: 6048 / 1512 = 4 and 4024 / 1006 = 4. The
    // copied builder keeps its other fields, so just the zoom differs from the first frame.
    zoomed.Word(16, 1512).Word(18, 1006);
    FMaid.FFrames = {zoomed.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(frame.FLiveViewImage.FZoomX, 4.0f);
    EXPECT_EQ(frame.FLiveViewImage.FZoomY, 4.0f);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsX, 320);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsY, 212);
    // 600 of the 1512 shown, on a width of 640, is 253.97 and rounds to 254. Scaling the earlier
    // 63 by four would have given 252, so the rounding comes last.
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameSizeX, 254);

    // No total size: the AF frame is a fixed small square.
    FrameBuilder empty = a;
    // The total width is the divisor in the scaling, so a zero needs a way of its own; the fixed
    // square at 20, 20 takes the place of the scaled values.
    empty.Word(12, 0);
    FMaid.FFrames = {empty.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsX, 20);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsY, 20);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameSizeX, 6);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameSizeY, 6);

    // Layout B (D800): fixed-point horizon, the raw header kept.
    Connect(brxNikonD800);
    FMaid.FFrameSize = 2000;
    FrameBuilder b(384);
    // The same run of sizes as in the layout before, but starting at offset 0 instead of 8.
    // Reading it with the other table would shift each value by four words.
    b.Word(0, 640).Word(2, 424).Word(4, 7360).Word(6, 4912).Word(8, 7360).Word(10, 4912);
    b.Word(16, 736).Word(18, 491).Word(20, 3680).Word(22, 2456);
    // Each angle is a signed whole word and a signed word of 65536ths: -1 - 32767 / 65536 is about
    // -1.49998, and 2 + 16384 / 65536 is 2.25. The fraction carries its own sign, and the
    // tolerance below covers the missing 65536th.
    b.Word(44, quint16(-1)).Word(46, quint16(-32767)).Word(48, 2).Word(50, 16384).Byte(60, 1).Byte(347, 33);
    FMaid.FFrames = {b.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    ASSERT_EQ(frame.FErrorCode, 0);
    EXPECT_NEAR(frame.FLiveViewImage.FVirtualHorizonRolling, -1.5, 1e-4);
    EXPECT_NEAR(frame.FLiveViewImage.FVirtualHorizonPitching, 2.25, 1e-4);
    EXPECT_EQ(frame.FLiveViewImage.FMovieRecordingActive, 1);
    EXPECT_EQ(frame.FLiveViewImage.FSoundLevelRight, 33);
    EXPECT_EQ(frame.FLiveViewImage.FRawHeaderLen, 384);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(frame.FLiveViewImage.FRawHeader.data()), 384),
              b.Frame().first(384));
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsX, 320);

    // Layout C (Z7): the AF frame from its list; a number beyond the header reads nothing.
    Connect(brxNikonZ7);
    FMaid.FFrameSize = 2000;
    FrameBuilder c(512);
    c.Word(28, 640).Word(30, 424).Word(16, 8256).Word(18, 5504).Word(20, 8256).Word(22, 5504);
    // Byte 44 holds the number of the frame in use, and its entry is four words: width, height and
    // the centre's two coordinates. Scaled to the JPEG, 825 of 8256 gives 64 and 4128 gives 320.
    c.Byte(44, 2).Word(52, 825).Word(54, 550).Word(56, 4128).Word(58, 2752);
    c.Byte(41, 1).Word(400, 12).Byte(403, 3).Word(404, 5).Word(406, 0).Long(384, 300).Byte(392, 1);
    FMaid.FFrames = {c.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    ASSERT_EQ(frame.FErrorCode, 0);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsX, 320) << "frame 2's entry at 52";
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameSizeX, 64);
    EXPECT_EQ(frame.FLiveViewImage.FDirectionOfRotation, 3);
    EXPECT_EQ(frame.FLiveViewImage.FCountDownTime, 12);
    EXPECT_EQ(frame.FLiveViewImage.FVirtualHorizonRolling, 5.0);
    EXPECT_EQ(frame.FLiveViewImage.FMovieRecordingTimeRemaining, 300);
    EXPECT_EQ(frame.FLiveViewImage.FRawHeaderLen, 512);
    FrameBuilder far = c;
    // Even 200 entries of four words would take 1600 bytes, far past a header of 512. The picture
    // is still good, so the word succeeds and the focus frame stays at zero.
    far.Byte(44, 200);
    FMaid.FFrames = {far.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(frame.FErrorCode, 0);
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameSizeX, 0) << "no entry read past the header";
    EXPECT_EQ(frame.FLiveViewImage.FAFFrameCenterCoordsX, 0);

    // Layout D (D300): no horizon, no movie fields.
    Connect(brxNikonD300);
    FMaid.FFrameSize = 2000;
    FrameBuilder d(64);
    // The sizes lie where the D800 has them, but this header is 64 bytes long, so a read at one of
    // the later offsets of the larger layouts would land outside it.
    d.Word(0, 640).Word(2, 424).Word(4, 4288).Word(6, 2848).Word(8, 4288).Word(10, 2848).Byte(41, 1);
    FMaid.FFrames = {d.Frame()};
    frame = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(frame.FErrorCode, 0);
    EXPECT_EQ(frame.FLiveViewImage.FAFState, 1);
    EXPECT_EQ(frame.FLiveViewImage.FVirtualHorizonRolling, 0.0);
    EXPECT_EQ(frame.FLiveViewImage.FImageJpegStream, QByteArray("\xFF\xD8jpeg\xFF\xD9"));
}

TEST_F(NikonCommandsTest, FramesNeverOverrunTheBuffer)
{
    Connect(brxNikonD850);
    FrameBuilder small(384);
    small.Word(8, 640).Word(10, 424);
    const QByteArray first = small.Frame();
    // 392 + 1500 = 1892 bytes: the first frame fits the buffer of 1000 and this one does not.
    QByteArray larger = first + QByteArray(1500, 'x');
    FMaid.FFrameSize = 1000;
    FMaid.FFrames = {first, larger};
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").FErrorCode, 0);
    EXPECT_EQ(FDriver->LiveView().LiveViewDataSize(), 1000);
    // The larger frame does not fit: the size is asked again and the buffer grows.
    FMaid.FFrameSize = 4000;
    FMaid.TakeJournal();
    const brxTCommand grown = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(grown.FErrorCode, 0);
    EXPECT_EQ(grown.FLiveViewImage.FImageJpegStream.size(), larger.size() - 384);
    EXPECT_EQ(FDriver->LiveView().LiveViewDataSize(), 4000);
    // The driver first tries the buffer it has, is refused, asks for the size and reads once more.
    // The size is therefore not asked for while frames fit, and the refused try does not lose the
    // frame.
    EXPECT_EQ(FMaid.TakeJournal(), (QStringList{Entry("CapGetArray", 0x8247), Entry("CapGet", 0x8247),
                                                Entry("CapGetArray", 0x8247)}));

    // A frame shorter than its header, a refused read and a refused size are errors.
    FMaid.FFrames = {QByteArray(100, 'x')};
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").FErrorCode, 166);
    FMaid.FFrames.clear();
    const brxTCommand none = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(none.FErrorCode, 166);
    EXPECT_EQ(none.FErrorDesc, QStringLiteral("Live View image get"));
    // A new driver has no buffer yet and must ask for the size first. The old one would have gone
    // straight to reading the frame and ended with 166 again.
    Connect(brxNikonD850);
    FMaid.FResults[Entry("CapGet", 0x8247)] = -127;
    const brxTCommand unsized = Run("LIVEVIEWIMAGE_GET");
    EXPECT_EQ(unsized.FErrorCode, 165);
    EXPECT_EQ(unsized.FErrorDesc, QStringLiteral("Live View image size get"));
    FMaid.FResults.clear();
    // Bodies without live view: 165, nothing asked.
    Connect(brxNikonD40);
    EXPECT_EQ(Run("LIVEVIEWIMAGE_GET").FErrorCode, 165);
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
}

TEST_F(NikonCommandsTest, LiveViewControlsSetTheirCapabilities)
{
    Connect(brxNikonZ7);
    FMaid.FValues[brxMaidCap_LiveViewZoomZ] = Enum(0, 4);
    // Position 3 is the second "200 %": step 1, as position 2.
    EXPECT_TRUE(Run("LIVEVIEWZOOM_SET", 3).FSuccess);
    // List positions and zoom steps are not the same number: four positions share fewer steps, so
    // the position has to be translated before it is sent.
    EXPECT_EQ(Value<NkMAIDEnumLONG>(FMaid.FSets.at(0x8518)).ulValue, 1u);
    FMaid.TakeJournal();
    // A position the list does not have sends nothing.
    for (const qint32 position : {4, -1}) {
        const brxTCommand outside = Run("LIVEVIEWZOOM_SET", position);
        // Both ends are checked, and before the camera is asked: with four entries the positions
        // run from 0 to 3.
        EXPECT_EQ(outside.FErrorCode, -125);
        EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
    }
    const brxTCommand zooms = Run("LIVEVIEWZOOMLIST_GET");
    EXPECT_EQ(zooms.FResValList.size(), 4);
    EXPECT_EQ(zooms.FResValInt, 0);

    Run("LIVEVIEWEXPOSUREPREVIEW_SET", 1);
    EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapSet", 0x8516)}) << "set unread";
    EXPECT_EQ(Value<NkMAIDEnumLONG>(FMaid.FSets.at(0x8516)).ulValue, 1u);

    // Built by hand because the coordinates travel in FParamValPoint, which Run does not fill.
    brxTCommand area = Command("LIVEVIEWCONTRASTAFAREA_SET");
    area.FParamValPoint = QPoint(1200, 800);
    FDriver->Execute(area);
    const auto point = Value<brxMaidPoint>(FMaid.FSets.at(0x824A));
    EXPECT_EQ(point.x, 1200);
    EXPECT_EQ(point.y, 800);
    Run("LIVEVIEWCONTRASTAF_START");
    EXPECT_EQ(Value<quint32>(FMaid.FSets.at(0x8240)), 0u);

    brxMaidRange step{};
    step.lfLower = 1;
    step.lfUpper = 100;
    step.ulSteps = 100;
    FMaid.FValues[brxMaidCap_FocusStep] = Bytes(step);
    brxTCommand focusStep = Command("LIVEVIEWFOCUSSTEP_SET");
    focusStep.FParamValDouble = 25;
    FDriver->Execute(focusStep);
    // The focus step goes back as the value itself in lfValue, where the exposure compensation
    // sends an index into its range.
    EXPECT_EQ(Value<brxMaidRange>(FMaid.FSets.at(0x8248)).lfValue, 25.0);

    // The focus drive waits the padding on the driver's clock after each step.
    Run("LIVEVIEWFOCUSPADDING_SET", 250);
    // The difference must be exactly the padding of 250, which holds only if the driver waits
    // through the clock it was given and makes no other wait on the way.
    const std::int64_t before = FClock->NowMs();
    Run("LIVEVIEWFOCUSDRIVE_SET", 1);
    EXPECT_EQ(FClock->NowMs() - before, 250);
    EXPECT_EQ(Value<quint32>(FMaid.FSets.at(0x8249)), 1u);

    // The image size is set only after a good read; a refused read sets no code.
    FMaid.FValues[brxMaidCap_LiveViewImageSize] = Enum(0, 2);
    EXPECT_TRUE(Run("LIVEVIEWIMAGESIZE_SET", 1).FSuccess);
    FMaid.FResults[Entry("CapGet", 0x8353)] = -127;
    FMaid.TakeJournal();
    const brxTCommand refused = Run("LIVEVIEWIMAGESIZE_SET", 0);
    EXPECT_FALSE(refused.FSuccess);
    // A caller has to look at FSuccess here, since the code alone would pass for a success.
    EXPECT_EQ(refused.FErrorCode, 0);
    EXPECT_EQ(FMaid.TakeJournal(), QStringList{Entry("CapGet", 0x8353)});

    // The depth-of-field preview does nothing at all.
    const brxTCommand dof = Run("LIVEVIEWDOFPREVIEW_SET");
    EXPECT_FALSE(dof.FSuccess);
    EXPECT_TRUE(FMaid.TakeJournal().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Movies

QByteArray MovieBytes(qsizetype ASize)
{
    QByteArray bytes(ASize, '\0');
    // The product repeats every 256 bytes, and chunks start at multiples of that; the slow
    // quotient shifts the pattern along the file. A chunk written twice or in the wrong place
    // therefore differs from the original.
    for (qsizetype i = 0; i < ASize; ++i)
        bytes[i] = char((i * 31 + i / 4093) & 0xFF);
    return bytes;
}

// 12 megabytes come as 5, 5 and 2. The progress after each is cut down to whole percents: 5 / 12
// gives 41, 10 / 12 gives 83, and the last gives 100; the two zeros come before any data has
// arrived.
TEST_F(NikonCommandsTest, AMovieComesInFiveMegabyteChunksToATemporaryFile)
{
    for (const brxTBody body : {brxNikonD850, brxNikonZ6}) {
        SCOPED_TRACE(ConvertBodyToString(body).toStdString());
        Connect(body);
        FRaised.clear();
        FMaid.FSourceChildren = {0x2001};
        FMaid.FMovie = MovieBytes(12 * 1024 * 1024);
        const brxTCommand get = Run("RECORDMOVIE_GET");
        EXPECT_TRUE(get.FSuccess);
        EXPECT_EQ(PercentsOf(FRaised, QStringLiteral("MOVIETRANSFER_PROGRESS")),
                  (std::vector<qint32>{0, 0, 41, 83, 100}));
        const std::vector<brxTRaisedEvent> done = [this] {
            std::vector<brxTRaisedEvent> out;
            for (const brxTRaisedEvent &e : FRaised)
                if (e.word == QLatin1String("MOVIETRANSFER_COMPLETE"))
                    out.push_back(e);
            return out;
        }();
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].text2, QStringLiteral("mov"));
        // The completion event carries the file's path and its extension, not the movie's
        // contents.
        EXPECT_TRUE(done[0].bytes.isEmpty());
        QFile file(done[0].text);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), FMaid.FMovie);
        // The driver leaves a finished file to whoever receives the event, so the test has to
        // remove it.
        file.remove();
        const QStringList journal = FMaid.TakeJournal();
        // The Z6 hands out movie data through another capability than the D850; the rest of the
        // transfer is expected to be the same.
        const std::uint32_t cap = body == brxNikonZ6 ? 0x8503 : 0x8317;
        EXPECT_TRUE(journal.contains(QStringLiteral("Open(0x4)")));
        EXPECT_EQ(journal.count(QStringLiteral("CapGetArray(0x4,0x%1)").arg(cap, 0, 16)), 3);
        EXPECT_TRUE(journal.contains(QStringLiteral("Close(0x2001)")));
    }
}

TEST_F(NikonCommandsTest, AFailedMovieChunkLeavesNoFileAndNoCompletion)
{
    // A temporary folder of the test's own, so that no other test's files come and go.
    const vtest::ScopedTempDir temp;
    const struct
    {
        const char *name;
        std::uint32_t chunk; // the longest chunk the module hands over
        const char *failing; // a journal entry that fails
        qint32 code;
    } cases[] = {
        {"a refused chunk", 0xFFFFFFFF, "CapGetArray(0x4,0x8317)", -116},
        {"an empty chunk", 0, nullptr, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Connect(brxNikonD810);
        FRaised.clear();
        FMaid.FResults.clear();
        FMaid.FSourceChildren = {0x2001};
        // Seven megabytes need two chunks, so a transfer stopped at its first chunk is clearly
        // incomplete.
        FMaid.FMovie = MovieBytes(7 * 1024 * 1024);
        FMaid.FMovieChunk = c.chunk;
        if (c.failing)
            FMaid.FResults[QLatin1String(c.failing)] = c.code;
        const brxTCommand get = Run("RECORDMOVIE_GET");
        EXPECT_FALSE(get.FSuccess);
        // A refused chunk passes on the module's code, while a chunk that succeeds with no bytes
        // gets a code of the driver's own. Without that, an empty answer could be asked for again
        // without end.
        EXPECT_EQ(get.FErrorCode, c.code);
        EXPECT_EQ(WordsOf(FRaised).count(QStringLiteral("MOVIETRANSFER_COMPLETE")), 0);
        EXPECT_TRUE(QDir(temp.Path()).isEmpty()) << "no file left";
        FMaid.FMovieChunk = 0xFFFFFFFF;
    }
    // Nothing on the card: the command ends without a code.
    Connect(brxNikonD810);
    FMaid.FSourceChildren.clear();
    const brxTCommand none = Run("RECORDMOVIE_GET");
    EXPECT_FALSE(none.FSuccess);
    EXPECT_EQ(none.FErrorCode, 0);
}

// A movie is whole only when its chunks come to exactly the size the camera announced; any
// other end is raised as a failed movie download, with no file left behind.
TEST_F(NikonCommandsTest, ShortChunkSumOrEmptyMovieFailsTheDownload)
{
    const vtest::ScopedTempDir temp;
    // The amount held and the amount announced are set apart. 1000 bytes against 600 run over, and
    // against 1500 the data ends early with code 5, as for an empty chunk. An announced 0 fails
    // even when 1000 bytes are there.
    const struct
    {
        const char *name;
        qsizetype size;          // what the module holds
        std::uint64_t announced; // what it says it holds
        qint32 code;
        const char *text;
    } cases[] = {
        {"chunks that come to more", 1000, 600, brxTNikonMovie::ErrMovieSize,
         "The movie's pieces came to more than its 600 bytes"},
        {"chunks that come to less", 1000, 1500, 5, "Only 1000 of 1500 bytes arrived"},
        {"an empty movie", 0, 0, brxTNikonMovie::ErrMovieSize, "The camera announced a movie of 0 bytes"},
        {"an announced empty movie", 1000, 0, brxTNikonMovie::ErrMovieSize,
         "The camera announced a movie of 0 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Connect(brxNikonD810);
        FRaised.clear();
        FMaid.FSourceChildren = {0x2001};
        FMaid.FMovie = MovieBytes(c.size);
        FMaid.FMovieAnnounced = c.announced;
        const brxTCommand get = Run("RECORDMOVIE_GET");
        EXPECT_FALSE(get.FSuccess);
        EXPECT_EQ(get.FErrorCode, c.code);
        const QStringList words = WordsOf(FRaised);
        EXPECT_EQ(words.count(QStringLiteral("MOVIETRANSFER_COMPLETE")), 0);
        // Stops the test when nothing was raised, because back() on an empty vector is undefined.
        ASSERT_FALSE(FRaised.empty());
        // The code is part of the event's word, after the colon, so a receiver that compares the
        // whole word would miss it. The failure has to be the last event raised.
        EXPECT_EQ(FRaised.back().word, QStringLiteral("CUSTOM_GETMOVIE_FAIL:%1").arg(c.code));
        EXPECT_EQ(FRaised.back().text, QLatin1String(c.text));
        EXPECT_EQ(FRaised.back().text2, QStringLiteral("mov"));
        EXPECT_TRUE(QDir(temp.Path()).isEmpty()) << "no file left";
    }
    // Goes back to no announced size of the test's own before the last case, which has no movie at
    // all.
    FMaid.FMovieAnnounced.reset();
    // A step before the transfer that fails is raised too, with no code.
    Connect(brxNikonD810);
    FRaised.clear();
    FMaid.FSourceChildren.clear();
    EXPECT_FALSE(Run("RECORDMOVIE_GET").FSuccess);
    EXPECT_EQ(WordsOf(FRaised), QStringList{QStringLiteral("CUSTOM_GETMOVIE_FAIL:0")});
    EXPECT_EQ(FRaised.back().text, QStringLiteral("The camera announced a movie but holds none"));
}

// The Z6 and the D850 take answers such as 173, 174 and 175 to the start as success, while on the
// D810 a 174 stays an error. A prohibition ends with 152 although the start itself would have been
// answered with 0.
TEST_F(NikonCommandsTest, RecordingStartsUnlessTheCameraRefuses)
{
    const struct
    {
        brxTBody body;
        quint32 prohibit;
        qint32 result; // the module's answer to the start
        qint32 code;
    } cases[] = {
        {brxNikonZ6, 0, 174, 0},     {brxNikonD850, 0, 173, 0}, {brxNikonD850, 0, 175, 0},
        {brxNikonD810, 0, 174, 174}, {brxNikonD810, 1, 0, 152}, {brxNikonD810, 0, -116, -116},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.result));
        Connect(c.body);
        FMaid.FValues[brxMaidCap_MovieProhibit] = Unsigned(c.prohibit);
        FMaid.FResults[Entry("CapSet", 0x8298)] = c.result;
        EXPECT_EQ(Run("RECORDMOVIE_BEGIN").FErrorCode, c.code);
        // Without this, the last row's -116 would still answer writes to 0x8298 and make the end
        // of the recording below fail, since start and stop share that capability.
        FMaid.FResults.clear();
    }
    Connect(brxNikonD810);
    EXPECT_TRUE(Run("RECORDMOVIE_END").FSuccess);
    EXPECT_EQ(Value<quint32>(FMaid.FSets.at(0x8298)), 0u);
}

} // namespace
