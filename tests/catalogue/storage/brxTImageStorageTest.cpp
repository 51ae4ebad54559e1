/*
 * Checks how the image storage turns folder and file name templates into paths and names. Tables
 * of cases set up a batch, ask values or a shooting workflow, call CalcPath or CalcFileName and
 * compare the text and the counters afterwards. Names depend on state that moves from call to
 * call: the main counter, the batch counter and the workflows' own counters, plus the time stamp a
 * RAW+JPEG pair shares. A settable clock supplies the times. The last test feeds awkward outside
 * text through both methods.
 */
#include "catalogue/storage/brxTImageStorage.h"

#include "tests/catalogue/storage/StorageClock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vtest::At;

class ImageStorage : public ::testing::Test
{
protected:
    // The 123 milliseconds show up in "@DT1" but not in "@DT2", which stops at seconds.
    ImageStorage() : FClock(At(2023, 2, 12, 10, 15, 0, 123))
    {
        FStorage.SetClock([this] { return FClock(); });
        // Minimum widths: with 6, main counter 41 is written as "000041", and with 3, batch
        // counter 5 as "005".
        FStorage.FMCTCounterLeadingZeroes = 6;
        FStorage.FBatchIDCounterLeadingZeroes = 3;
        // What the main window sets before each image.
        for (QString *pattern :
             {&FStorage.FFocusStackingFolderTemplate, &FStorage.FBurstFolderTemplate,
              &FStorage.FPulseFolderTemplate, &FStorage.FBracketFolderTemplate, &FStorage.FTLFolderTemplate})
            *pattern = QStringLiteral("YYYYMMDD_HHNNSS");
        FStorage.FFocusstackingFolderPrefix = QStringLiteral("Stack");
        FStorage.FBurstFolderPrefix = QStringLiteral("Burst");
        FStorage.FPulseFolderPrefix = QStringLiteral("Pulse");
        FStorage.FBracketFolderPrefix = QStringLiteral("Bracket");
        FStorage.FTLFolderPrefix = QStringLiteral("Timelapse");
    }

    // Puts the storage into a focus stack of 50 slices with step 100, which gives the "50x100"
    // folder suffix. The start time is set by hand, as it is for time-lapse, whereas a burst takes
    // its start from the clock when it is switched on.
    void StartStack(bool ASubfolders, bool APreview = false)
    {
        FStorage.FStackStarted = delphi::FromQDateTime(At(2023, 2, 12, 10, 15, 0));
        FStorage.FStackSlices = 50;
        FStorage.FStackStep = 100;
        FStorage.FFSUseSubfolders = ASubfolders;
        FStorage.FIsStackPreview = APreview;
        FStorage.SetIsStacking(true);
    }

    vtest::StorageClock FClock;
    brxTImageStorage FStorage;
};

// One CalcPath call. An empty setup means that no workflow, batch or ask value is active.
struct PathCase
{
    const char *what;
    std::function<void(brxTImageStorage &)> setup;
    const char *folderTemplate;
    const char *extension;
    const char *expected;
};

// A workflow folder goes at the end of the path, or before the extension folder when the template
// ends in "@EXT". The prefix folder appears with or without subfolders; the subfolder setting only
// adds the start time to it. The stack's size suffix is appended last, so it lands on whichever
// folder is last, and a preview puts two more underscores before it.
TEST_F(ImageStorage, FoldersFollowTheTemplateTokensAndWorkflows)
{
    const auto stack = [this](bool ASubfolders, bool APreview) {
        // The flags are captured by copy because the returned function runs long after this call
        // has ended. It can ignore its argument, since the loop passes the same FStorage that
        // StartStack changes.
        return [=, this](brxTImageStorage &) { StartStack(ASubfolders, APreview); };
    };
    const PathCase cases[] = {
        {"date", {}, "/shots/@D1/", "jpg", "/shots/20230212/"},
        {"extension", {}, "/shots/@EXT", "nef", "/shots/nef/"},
        {"lower-case date alone stays", {}, "/shots/@d1", "jpg", "/shots/@d1/"},
        {"upper case present: every case goes", {}, "/shots/@D1/@d1", "jpg", "/shots/20230212/20230212/"},
        {"file-name tokens stay literal", {}, "/shots/@DT1/@MCT", "jpg", "/shots/@DT1/@MCT/"},
        {"doubled and missing separators", {}, " /shots//day ", "jpg", "/shots/day/"},
        {"empty template", {}, "", "jpg", "/"},
        {"stack with subfolders", stack(true, false), "/shots", "jpg",
         "/shots/Stack_20230212_101500_50x100/"},
        {"stack preview", stack(true, true), "/shots", "jpg", "/shots/Stack_20230212_101500___50x100/"},
        {"stack suffix lands on the extension folder", stack(true, false), "/shots/@EXT", "jpg",
         "/shots/Stack_20230212_101500/jpg_50x100/"},
        {"stack without subfolders", stack(false, false), "/shots", "jpg", "/shots/Stack_50x100/"},
        {"burst without subfolders", [](brxTImageStorage &s) { s.SetIsBurst(true); }, "/b/@EXT", "nef",
         "/b/Burst/nef/"},
        {"pulse with subfolders",
         [](brxTImageStorage &s) {
             s.FPulseUseSubfolders = true;
             s.SetIsPulse(true);
         },
         "/p/@EXT", "jpg", "/p/Pulse_20230212_101500/jpg/"},
        {"bracket with subfolders",
         [](brxTImageStorage &s) {
             s.FBracketUseSubfolders = true;
             s.SetIsBracketing(true);
         },
         "/h", "cr2", "/h/Bracket_20230212_101500/"},
        {"time-lapse with subfolders",
         [](brxTImageStorage &s) {
             s.FTLUseSubfolders = true;
             // The start lies on the day before the clock's date, so the expected folder proves
             // that FTLStarted is used and that switching time-lapse on does not overwrite it.
             s.FTLStarted = delphi::FromQDateTime(At(2023, 2, 11, 22, 0, 5));
             s.SetIsTLing(true);
         },
         "/t/@EXT", "jpg", "/t/Timelapse_20230211_220005/jpg/"},
        {"time-lapse chained with bracketing",
         [](brxTImageStorage &s) {
             // With both workflows on there is one folder, not two: it takes the bracketing prefix
             // and the time-lapse start.
             s.FBracketFolderPrefix = QStringLiteral("TimelapseHDR");
             s.FTLUseSubfolders = true;
             s.FTLStarted = delphi::FromQDateTime(At(2023, 2, 11, 22, 0, 5));
             s.SetIsTLing(true);
             s.SetIsBracketing(true);
         },
         "/t", "jpg", "/t/TimelapseHDR_20230211_220005/"},
        {"batch values",
         [](brxTImageStorage &s) {
             s.FBatchID = QStringLiteral("B12");
             s.FJob = QStringLiteral("Spring");
             // Array indexes start at 0 and token numbers at 1, so index 0 is "@BD1" and index 8
             // is "@BD9".
             s.FBatchDesc[0] = QStringLiteral("Chairs");
             s.FBatchDesc[8] = QStringLiteral("Oak");
         },
         "/b/@BID/@JOB_@BD1_@BD9", "jpg", "/b/B12/Spring_Chairs_Oak/"},
        {"ask values in any case, sanitised",
         [](brxTImageStorage &s) {
             s.FAsk[0] = QStringLiteral("a/b");
             s.FAsk[8] = QStringLiteral("x:y");
         },
         "/a/@ask1/@ASK9", "jpg", "/a/a_b/x_y/"},
        {"empty values leave empty pieces", {}, "/e/@JOB/@ASK2/x", "jpg", "/e/x/"},
    };
    for (const PathCase &c : cases) {
        brxTImageStorage &s = FStorage;
        // The cases share one storage, so switches, batch values and ask values are reset here.
        // The subfolder flags and prefixes are not: "burst without subfolders" works only because
        // no earlier case turns its flag on. A new case should set the flags it depends on.
        s.SetIsStacking(false);
        s.SetIsBurst(false);
        s.SetIsPulse(false);
        s.SetIsBracketing(false);
        s.SetIsTLing(false);
        s.BatchClear();
        s.FAsk = {};
        if (c.setup)
            c.setup(s);
        EXPECT_EQ(s.CalcPath(QString::fromUtf8(c.folderTemplate), QString::fromLatin1(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}

// CalcPath writes the cleaned batch value back to its field, but only for a token the template
// uses. Ask values are cleaned in a copy, so the typed "a/b" is still there for the metadata.
TEST_F(ImageStorage, BatchValuesAreSanitisedInPlaceAskValuesInACopy)
{
    FStorage.FBatchID = QStringLiteral("A:7");
    FStorage.FJob = QStringLiteral("x*y");
    FStorage.FAsk[0] = QStringLiteral("a/b");
    EXPECT_EQ(FStorage.CalcPath(QStringLiteral("/c/@BID/@ASK1"), QStringLiteral("jpg")),
              QStringLiteral("/c/A_7/a_b/"));
    EXPECT_EQ(FStorage.FBatchID, QStringLiteral("A_7"));
    EXPECT_EQ(FStorage.FJob, QStringLiteral("x*y")); // not in the template: untouched
    EXPECT_EQ(FStorage.FAsk[0], QStringLiteral("a/b"));
}

// One storage and a run of names from it. The length of expected decides how many calls are made,
// and mainCounterAfter is compared after the last one, counting from 41.
struct NameCase
{
    const char *what;
    std::function<void(brxTImageStorage &)> setup;
    const char *nameTemplate;
    QStringList expected; // names of consecutive calls
    int mainCounterAfter;
};

// With subfolders a workflow numbers its files from 0 with its own width: three digits for a
// stack, two for burst, pulse and bracketing, four for time-lapse. The main counter then stays at
// 41. Without subfolders the main counter is used, and it moves on even when the template has no
// counter token, because the workflow's shots still count: two calls take it from 41 to 43.
TEST_F(ImageStorage, NamesFollowTheTemplateTokensAndCounters)
{
    const NameCase cases[] = {
        {"main counter", {}, "IMG_@MCT", {"IMG_000041", "IMG_000042"}, 43},
        {"no counter token, no workflow", {}, "IMG", {"IMG", "IMG"}, 41},
        {"date and time stamps", {}, "@DT1-@DT2", {"230212_101500123-230212_101500"}, 41},
        {"lower-case main counter alone stays", {}, "IMG_@mct", {"IMG_@mct"}, 41},
        {"folder tokens stay literal in names", {}, "@D1_@EXT", {"@D1_@EXT"}, 41},
        {"batch values in a name",
         [](brxTImageStorage &s) {
             s.FBatchID = QStringLiteral("B12");
             s.FJob = QStringLiteral("Spring");
             s.FBatchDesc[8] = QStringLiteral("Oak");
         },
         "@BID_@JOB_@BD9",
         {"B12_Spring_Oak"},
         41},
        {"wider counter keeps its digits",
         [](brxTImageStorage &s) { s.FMCTCounterLeadingZeroes = 1; },
         "@MCT",
         {"41", "42"},
         43},
        {"batch counter without batch id is the main counter", {}, "shot-@BIDCTR", {"shot-000041"}, 42},
        {"batch counter",
         [](brxTImageStorage &s) {
             // With a batch id the hyphen before the token is replaced as well: "-@BIDCTR" becomes
             // "_A7-005". The main counter is not touched.
             s.FBatchID = QStringLiteral("A7");
             s.FCounterBatch = 5;
         },
         "shot-@BIDCTR",
         {"shot_A7-005", "shot_A7-006"},
         41},
        {"ask value in a name",
         [](brxTImageStorage &s) { s.FAsk[0] = QStringLiteral("a/b"); },
         "@ASK1_x",
         {"a_b_x"},
         41},
        {"stack with subfolders",
         [](brxTImageStorage &s) {
             s.FFSUseSubfolders = true;
             s.SetIsStacking(true);
         },
         "IMG_@MCT",
         {"IMG_000", "IMG_001", "IMG_002"},
         41},
        {"stack with subfolders, no counter token",
         [](brxTImageStorage &s) {
             // Inside a stack folder the slices would all be called "IMG", so the counter is
             // appended when the template has none.
             s.FFSUseSubfolders = true;
             s.SetIsStacking(true);
         },
         "IMG",
         {"IMG000", "IMG001"},
         41},
        {"stack without subfolders takes and moves the main counter",
         [](brxTImageStorage &s) { s.SetIsStacking(true); },
         "IMG",
         {"IMG", "IMG"},
         43},
        {"burst with subfolders",
         [](brxTImageStorage &s) {
             s.FBurstUseSubfolders = true;
             s.SetIsBurst(true);
         },
         "B_@MCT",
         {"B_00", "B_01"},
         41},
        {"burst without subfolders takes the main counter",
         [](brxTImageStorage &s) { s.SetIsBurst(true); },
         "B_@MCT",
         {"B_000041", "B_000042"},
         43},
        {"pulse with subfolders",
         [](brxTImageStorage &s) {
             s.FPulseUseSubfolders = true;
             s.SetIsPulse(true);
         },
         "P_@MCT",
         {"P_00", "P_01"},
         41},
        {"pulse without subfolders moves the main counter without a token",
         [](brxTImageStorage &s) { s.SetIsPulse(true); },
         "P",
         {"P", "P"},
         43},
        {"bracket with subfolders",
         [](brxTImageStorage &s) {
             s.FBracketUseSubfolders = true;
             s.SetIsBracketing(true);
         },
         "H_@MCT",
         {"H_00", "H_01"},
         41},
        {"time-lapse chained with bracketing",
         [](brxTImageStorage &s) {
             // The time-lapse counter wins over the bracketing one, hence four digits instead of
             // two. Only the time-lapse subfolder flag is set here.
             s.FTLUseSubfolders = true;
             s.SetIsTLing(true);
             s.SetIsBracketing(true);
         },
         "T_@MCT",
         {"T_0000", "T_0001"},
         41},
        {"time-lapse without subfolders",
         [](brxTImageStorage &s) { s.SetIsTLing(true); },
         "T_@MCT",
         {"T_000041", "T_000042"},
         43},
        {"time-lapse with subfolders",
         [](brxTImageStorage &s) {
             s.FTLUseSubfolders = true;
             s.SetIsTLing(true);
         },
         "T_@MCT",
         {"T_0000", "T_0001"},
         41},
    };
    for (const NameCase &c : cases) {
        // A new storage for each case keeps counters and subfolder flags from carrying over.
        brxTImageStorage s;
        s.SetClock([this] { return FClock(); });
        s.FMCTCounterLeadingZeroes = 6;
        s.FBatchIDCounterLeadingZeroes = 3;
        s.FCounterMain = 41;
        if (c.setup)
            c.setup(s);
        QStringList names;
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            names << s.CalcFileName(QString::fromUtf8(c.nameTemplate));
        EXPECT_EQ(names, c.expected) << c.what;
        EXPECT_EQ(s.FCounterMain, c.mainCounterAfter) << c.what;
    }
}

// A workflow counter restarts only when its switch goes from off to on. Setting a switch that is
// already on must change nothing, or a running series would begin again at 0 and repeat its names.
TEST_F(ImageStorage, WorkflowCountersAdvanceAndRestartWithTheirSwitch)
{
    FStorage.FTLUseSubfolders = true;
    FStorage.SetIsTLing(true);
    FStorage.SetIsBracketing(true);
    FStorage.CalcFileName(QStringLiteral("@MCT"));
    FStorage.CalcFileName(QStringLiteral("@MCT"));
    EXPECT_EQ(FStorage.FCounterTL, 2);
    EXPECT_EQ(FStorage.FCounterBracket, 2); // advances with the time-lapse counter

    FStorage.SetIsTLing(true); // already on: nothing changes
    EXPECT_EQ(FStorage.FCounterTL, 2);
    FStorage.SetIsTLing(false);
    FStorage.SetIsTLing(true);
    EXPECT_EQ(FStorage.FCounterTL, 0);

    FStorage.SetIsBurst(true);
    // A value other than 0 makes a wrong restart visible.
    FStorage.FCounterBurst = 7;
    // Moving the clock from 10:15 to 11:00 lets the last check tell the second burst's start from
    // the first one's.
    FClock.Set(At(2023, 2, 12, 11, 0, 0));
    FStorage.SetIsBurst(true);
    EXPECT_EQ(FStorage.FCounterBurst, 7);
    FStorage.SetIsBurst(false);
    FStorage.SetIsBurst(true);
    EXPECT_EQ(FStorage.FCounterBurst, 0);
    EXPECT_EQ(FStorage.FBurstStarted, delphi::FromQDateTime(At(2023, 2, 12, 11, 0, 0)));
}

// The JPEG takes the time stamp and the raw file reuses it. The raw file is also the one that
// moves the counters, so the pair shares number 7 and the next shot gets 8.
TEST_F(ImageStorage, RawAndJpegOfOneShotShareCountersAndTimeStamp)
{
    FStorage.FExpectingRAWandJPG = true;
    FStorage.FCounterMain = 7;
    // Each call moves the clock on by 250 ms after naming, so a file that took its own time would
    // show it. The fourth name is taken at 123 + 3 * 250 = 873 ms, which is the stamp the second
    // JPEG carries.
    const auto name = [this](bool AJpeg) {
        FStorage.FFirstOfRawJPGSeries = AJpeg;
        const QString result = FStorage.CalcFileName(QStringLiteral("@DT1_@MCT"));
        FClock.AddMilliseconds(250);
        return result;
    };
    const QString jpeg = name(true);
    const QString raw = name(false);
    EXPECT_EQ(jpeg, QStringLiteral("230212_101500123_000007"));
    EXPECT_EQ(raw, jpeg);
    EXPECT_EQ(FStorage.FCounterMain, 8);

    // A raw file named first keeps the previous shot's stamp and moves the counters on.
    const QString rawFirst = name(false);
    const QString jpegAfter = name(true);
    EXPECT_EQ(rawFirst, QStringLiteral("230212_101500123_000008"));
    EXPECT_EQ(jpegAfter, QStringLiteral("230212_101500873_000009"));
}

// The sharing rule has to hold for whichever counter a name draws on: batch, workflow or main.
// Each expected list covers two shots, so it also shows that the counter moves once per shot and
// not once per file.
TEST_F(ImageStorage, RawAndJpegOfOneShotShareEveryCounter)
{
    struct Case
    {
        const char *what;
        std::function<void(brxTImageStorage &)> setup;
        const char *nameTemplate;
        QStringList expected; // JPEG, raw, JPEG, raw
    };
    const Case cases[] = {
        {"batch counter",
         [](brxTImageStorage &s) {
             s.FBatchID = QStringLiteral("A7");
             s.FCounterBatch = 5;
         },
         "shot-@BIDCTR",
         {"shot_A7-005", "shot_A7-005", "shot_A7-006", "shot_A7-006"}},
        {"stack counter",
         [](brxTImageStorage &s) {
             s.FFSUseSubfolders = true;
             s.SetIsStacking(true);
         },
         "IMG_@MCT",
         {"IMG_000", "IMG_000", "IMG_001", "IMG_001"}},
        {"main counter moved by a workflow without subfolders",
         [](brxTImageStorage &s) { s.SetIsTLing(true); },
         "T_@MCT",
         {"T_000041", "T_000041", "T_000042", "T_000042"}},
    };
    for (const Case &c : cases) {
        brxTImageStorage s;
        s.SetClock([this] { return FClock(); });
        s.FMCTCounterLeadingZeroes = 6;
        s.FBatchIDCounterLeadingZeroes = 3;
        s.FCounterMain = 41;
        s.FExpectingRAWandJPG = true;
        c.setup(s);
        QStringList names;
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            // Even calls are the JPEG and odd calls its raw file, the order in which a pair shares
            // its numbers.
            s.FFirstOfRawJPGSeries = i % 2 == 0;
            names << s.CalcFileName(QString::fromUtf8(c.nameTemplate));
        }
        EXPECT_EQ(names, c.expected) << c.what;
    }
}

// Batch and ask values are free text, so they must not add folder levels, climb out of "/cap/" or
// bring control characters into a path or name.
TEST_F(ImageStorage, OutsideTextNeverLeavesTheCaptureFolder)
{
    // The last value matters because simply deleting the carriage return would leave "..".
    const QString hostile[] = {
        QStringLiteral(".."),
        QStringLiteral("."),
        QStringLiteral("../../etc"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("a\\..\\b"),
        QStringLiteral("x\ny\tz"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QStringLiteral("\x7f"),
        QStringLiteral("..\r"),
    };
    // Some templates build a dangerous folder name out of harmless parts: "/cap/.@BD1" with "."
    // gives "..", and so does "@ASK1@ASK2" when both are ".". Checking each value alone would not
    // catch these.
    const QString templates[] = {
        QStringLiteral("/cap/@BID/"),      QStringLiteral("/cap/@JOB"),      QStringLiteral("/cap/.@BD1"),
        QStringLiteral("/cap/@ASK1@ASK2"), QStringLiteral("/cap/@BID/@EXT"),
    };
    for (const QString &value : hostile)
        for (const QString &folderTemplate : templates) {
            // The values are set again for each template because CalcPath may have replaced the
            // batch fields with their cleaned text.
            FStorage.FBatchID = value;
            FStorage.FJob = value;
            FStorage.FBatchDesc[0] = value;
            FStorage.FAsk[0] = value;
            FStorage.FAsk[1] = QStringLiteral(".");
            const QString path = FStorage.CalcPath(folderTemplate, QStringLiteral("jpg"));
            const QString where = folderTemplate + QStringLiteral(" with ") + value.toHtmlEscaped();
            EXPECT_TRUE(path.startsWith(QStringLiteral("/cap/")))
                << where.toStdString() << " -> " << path.toStdString();
            // The prefix check alone would accept "/cap/../x". A path that cleanPath leaves as it
            // is, apart from the final slash, has no "." or ".." folder and no doubled separator.
            EXPECT_EQ(QDir::cleanPath(path) + QLatin1Char('/'), path)
                << where.toStdString() << " -> " << path.toStdString();
            for (const QChar c : path)
                EXPECT_GE(c.unicode(), 32) << where.toStdString();

            // CalcPath has cleaned only the batch values its template named, so CalcFileName still
            // meets the others in their raw form.
            const QString name = FStorage.CalcFileName(QStringLiteral("@BID@JOB@BD1@ASK1"));
            EXPECT_FALSE(name.contains(QLatin1Char('/')))
                << where.toStdString() << " -> " << name.toStdString();
            for (const QChar c : name)
                EXPECT_TRUE(c.unicode() >= 32 && c.unicode() != 127) << where.toStdString();
        }
}

} // namespace
