// Captures through the real transfer handler with the simulated camera's bytes: names and
// duplicates, the RAW+JPEG pair with its metadata and side picture, the stack preview,
// "tiff", mirrors, every failure with what it leaves on disk, the main counter across a
// restart and a crash, sidecars and leftovers of other files, and names that would leave
// their folder.

#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/mainwindow/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QtEndian>

#include <functional>

namespace {

QByteArray ReadFile(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small file, with its folders.
void Touch(const QString &APath)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

class CaptureFiling : public CaptureFilingFixture
{
protected:
    // Files 17.jpg by the main counter, ends the run (closed, or killed: nothing of the
    // close runs), starts again and files the next capture, which must be 18.jpg.
    void ExpectTheCounterToContinueAfter(bool AClosed)
    {
        Main().edtFileName->clear();
        Main().ImageStorage()->FMCTCounterLeadingZeroes = 0;
        Main().Settings()->FImageStorageCounterMain = 17;
        Deliver(QStringLiteral("jpg"), Jpeg());
        EXPECT_EQ(Filed(), QStringList{QStringLiteral("17.jpg")});
        if (AClosed) {
            ASSERT_TRUE(CloseTwoPass());
        }

        RestartProgram();
        RunStartupTimer();
        EXPECT_EQ(Main().Settings()->FImageStorageCounterMain, 18);
        Main().edtFolder->setText(FCaptures.Path());
        Main().edtFileName->clear();
        Main().ImageStorage()->FMCTCounterLeadingZeroes = 0;
        Main().SetFallbackFolders({FUnfiled.Path()});
        Deliver(QStringLiteral("jpg"), Jpeg());
        EXPECT_EQ(Filed(), (QStringList{"17.jpg", "18.jpg"}));
    }
};

TEST_F(CaptureFiling, ADuplicateNameCountsOnFromTheHighestSuffixInTheFolder)
{
    const struct
    {
        QStringList FExisting;
        QString FExpected;
    } cases[] = {
        {{}, QStringLiteral("IMG.jpg")},
        {{QStringLiteral("IMG.jpg")}, QStringLiteral("IMG--(0).jpg")},
        {{QStringLiteral("IMG.jpg"), QStringLiteral("IMG--(0).jpg")}, QStringLiteral("IMG--(1).jpg")},
        {{QStringLiteral("IMG.jpg"), QStringLiteral("old_IMG--(7).JPG")}, QStringLiteral("IMG--(8).jpg")},
    };
    int row = 0;
    for (const auto &c : cases) {
        const QString folder = FCaptures.File(QStringLiteral("row%1").arg(row++));
        for (const QString &name : c.FExisting)
            Touch(folder + u'/' + name);
        Main().edtFolder->setText(folder);
        Deliver(QStringLiteral("jpg"), Jpeg());
        QStringList expected = c.FExisting;
        expected << c.FExpected;
        expected.sort();
        EXPECT_EQ(FilesBelow(folder), expected) << c.FExpected.toStdString();
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(CaptureFiling, ARawPlusJpegShotIsOneNameWithItsMetadataOneSidePictureAndOneCounterStep)
{
    TfrmMain &main = Main();
    SetImageType(QStringLiteral("RAW + JPEG"));
    KeepLiveViewFrame();
    main.edtFileName->setText(QStringLiteral("PAIR_@MCT"));
    main.edtIPTCCity->setText(QStringLiteral(" Lyon "));
    main.edtIPTCHeadline->setText(QStringLiteral("Der Fuchs über der Brücke"));
    main.Settings()->FImageStorageCounterMain = 5;
    main.ImageStorage()->FMCTCounterLeadingZeroes = 0;

    Deliver(QStringLiteral("jpg"), Jpeg());
    Deliver(QStringLiteral("cr2"), Cr2());

    EXPECT_EQ(Filed(), (QStringList{"PAIR_5.cr2", "PAIR_5.jpg", "PAIR_5.lvbmp", "PAIR_5.xmp"}));
    EXPECT_EQ(main.Settings()->FImageStorageCounterMain, 6);
    EXPECT_EQ(ExifToolTag(QStringLiteral("IPTC:City"), FCaptures.File(QStringLiteral("PAIR_5.jpg"))),
              QStringLiteral("Lyon"));
    EXPECT_EQ(ExifToolTag(QStringLiteral("IPTC:Headline"), FCaptures.File(QStringLiteral("PAIR_5.jpg"))),
              QStringLiteral("Der Fuchs über der Brücke"));
    EXPECT_EQ(ExifToolTag(QStringLiteral("XMP:City"), FCaptures.File(QStringLiteral("PAIR_5.xmp"))),
              QStringLiteral("Lyon"));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("PAIR_5.cr2"))), Cr2()) << "raw bytes stay as delivered";

    // The side picture: the 54-byte header, then BGRA rows from the top.
    const QByteArray bmp = ReadFile(FCaptures.File(QStringLiteral("PAIR_5.lvbmp")));
    ASSERT_EQ(bmp.size(), 54 + 4 * 3 * 4);
    const struct
    {
        int FOffset;
        int FSize;
        qint64 FValue;
    } header[] = {{0, 2, 0x4D42}, {2, 4, 102}, {6, 4, 0},  {10, 4, 54}, {14, 4, 40}, {18, 4, 4},
                  {22, 4, -3},    {26, 2, 1},   {28, 2, 32}, {30, 4, 0},  {34, 4, 48}, {38, 4, 0},
                  {42, 4, 0},     {46, 4, 0},   {50, 4, 0}};
    for (const auto &field : header) {
        const char *at = bmp.constData() + field.FOffset;
        const qint64 value = field.FSize == 2 ? qint64(qFromLittleEndian<qint16>(at)) : qint64(qFromLittleEndian<qint32>(at));
        EXPECT_EQ(value, field.FValue) << "offset " << field.FOffset;
    }
    const auto pixel = [&bmp](int AX, int AY) {
        const auto *p = reinterpret_cast<const uchar *>(bmp.constData() + 54 + (AY * 4 + AX) * 4);
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(1, 0), (std::array<int, 4>{200, 0, 10, 255}));
    EXPECT_EQ(pixel(3, 2), (std::array<int, 4>{200, 40, 30, 255}));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(CaptureFiling, AStackPreviewKeepsTheLiveViewFrameAsJpegInPlaceOfTheCapture)
{
    TfrmMain &main = Main();
    main.Settings()->FStackingLiveViewSaveImage = true;
    KeepLiveViewFrame();
    States().AddState(gsInProcessStackingPreview);

    Deliver(QStringLiteral("jpg"), Jpeg());

    const QStringList filed = Filed();
    ASSERT_EQ(filed.size(), 1) << filed.join(u' ').toStdString();
    EXPECT_TRUE(filed.first().startsWith(QStringLiteral("Stack"))) << filed.first().toStdString();
    EXPECT_TRUE(filed.first().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(ReadFile(FCaptures.File(filed.first())), main.FLVImageJPG);
}

TEST_F(CaptureFiling, ATiffIsFiledAndCountedButNeverAnnouncedToTheCatalogue)
{
    TfrmMain &main = Main();
    brxTThumbnailController strip;
    main.SetStripController(QStringLiteral("brxThumbnailControllerBurst"), &strip);
    main.WorkflowTabs().FBurstShootingNum = 100;
    main.WorkflowTabs().FBurstSubfolders = false; // the first start's profile ticks it
    States().AddState(gsWorkflowBurstActive);

    Deliver(QStringLiteral("tiff"), Tiff());
    EXPECT_EQ(Filed(), QStringList{QStringLiteral("Burst/IMG.tiff")});
    EXPECT_TRUE(strip.IgnoreList().isEmpty());
    EXPECT_EQ(main.ImageStorage()->FCounterBurst, 1);

    Deliver(QStringLiteral("jpg"), Jpeg());
    const QString jpeg = FCaptures.File(QStringLiteral("Burst/IMG.jpg"));
    EXPECT_TRUE(strip.IgnoreList().contains(jpeg));
    EXPECT_EQ(strip.Path(), FCaptures.File(QStringLiteral("Burst/")));
    EXPECT_EQ(main.Settings()->FBurstRecentPath, FCaptures.File(QStringLiteral("Burst/")));
    main.SetStripController(QStringLiteral("brxThumbnailControllerBurst"), nullptr);
}

TEST_F(CaptureFiling, MirrorCopiesTakeTheSidecarAlongAndAFailedCopyIsReportedWhileFilingGoesOn)
{
    TfrmMain &main = Main();
    vtest::TempFolder mirror;
    main.Settings()->FMirrorEnabled = true;
    main.Settings()->FPathMirrorFolder = mirror.Path();
    const QString mirrored = mirror.Path() + FCaptures.Path(); // the root takes the path below "/"

    Deliver(QStringLiteral("cr2"), Cr2());
    EXPECT_EQ(FilesBelow(mirrored), (QStringList{"IMG.cr2", "IMG.xmp"}));
    EXPECT_EQ(ReadFile(mirrored + QStringLiteral("/IMG.xmp")), ReadFile(FCaptures.File(QStringLiteral("IMG.xmp"))));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();

    // A mirror copy that cannot be written: the capture is still filed and catalogued.
    QDir().mkpath(mirrored + QStringLiteral("/IMG.jpgvzntmp/in the way"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_TRUE(QFile::exists(FCaptures.File(QStringLiteral("IMG.jpg"))));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("Error|Unable to save copy mirror file.|") + mirrored +
                                              QStringLiteral("/IMG.jpgvzntmp")))
        << Messages().first().toStdString();
    ASSERT_NE(main.ImageBrowser(), nullptr);
    EXPECT_TRUE(main.ImageBrowser()->brxThumbnailController->IgnoreList().contains(FCaptures.File(QStringLiteral("IMG.jpg"))))
        << "the image browser was told of the capture";
}

// Every way filing can fail, and what it leaves: a message, and the bytes either filed,
// left under the temporary name, or kept in the fallback folder.
TEST_F(CaptureFiling, EachFailureIsReportedAndTheBytesAreNeverLost)
{
    TfrmMain &main = Main();
    const QString profileFolder = brxDBProfile()->GetKeyValStr(QStringLiteral("Storage.Folder"), GetMyDocumentsFolder());
    const QByteArray notAJpeg("these bytes are no JPEG");
    std::unique_ptr<vtest::FullDisk> refusing; // a disk that takes no byte
    const struct
    {
        const char *FName;
        std::function<void(const QString &AFolder)> FArrange;
        QByteArray FBytes;
        QString FMessageStart; // with "%1" for the row's folder
        QStringList FFiled;    // in the row's folder
        bool FKeptElsewhere;
    } cases[] = {
        {"network folder",
         [&main](const QString &) { main.edtFolder->setText(QStringLiteral("//server/share")); },
         Jpeg(),
         QStringLiteral(
             "Storage|UNC paths not supported.  Map a drive to the UNC path instead.|//server/share|"),
         {},
         true},
        {"network mirror",
         [&main](const QString &) {
             main.Settings()->FMirrorEnabled = true;
             main.Settings()->FPathMirrorFolder = QStringLiteral("\\\\server\\mirror");
         },
         Jpeg(),
         QStringLiteral("Storage|Mirror: UNC paths not supported.  Map a drive to the UNC path "
                        "instead.|\\\\server\\mirror|"),
         {},
         true},
        {"folder below a file",
         [&main](const QString &AFolder) {
             Touch(AFolder + QStringLiteral("/blocker"));
             main.edtFolder->setText(AFolder + QStringLiteral("/blocker/sub"));
         },
         Jpeg(),
         QStringLiteral("Storage|Unable to create folder|%1/blocker/sub/|Error Code: "),
         {"blocker"},
         true},
        {"write refused",
         [&main, &refusing](const QString &AFolder) {
             QDir().mkpath(AFolder);
             refusing = std::make_unique<vtest::FullDisk>(AFolder, 0);
             main.SetCaptureDisk(*refusing);
         },
         Jpeg(),
         QStringLiteral("Error|Unable to save image.|%1/IMG.jpgvzntmp|No space left on device|"),
         {},
         true},
        {"metadata refused",
         [](const QString &) {},
         notAJpeg,
         QStringLiteral("Error|Unable to save metadata.|%1/IMG.jpgvzntmp|"),
         {"IMG.jpg"},
         false},
        {"rename refused",
         [](const QString &AFolder) {
             QDir().mkpath(AFolder);
             QFile::link(QStringLiteral("/nonexistent/target"), AFolder + QStringLiteral("/IMG.jpg"));
         },
         Jpeg(),
         QStringLiteral("Error|Unable to save rename file.|%1/IMG.jpgvzntmp|"),
         {"IMG.jpg", "IMG.jpgvzntmp"},
         false},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        const QString folder = FCaptures.File(QStringLiteral("row%1").arg(row++));
        main.Settings()->FMirrorEnabled = false;
        main.edtFolder->setText(folder);
        c.FArrange(folder);
        const qsizetype asked = Messages().size();
        const QStringList keptBefore = FilesBelow(FUnfiled.Path());

        Deliver(QStringLiteral("jpg"), c.FBytes);

        ASSERT_EQ(Messages().size(), asked + 1);
        const QString message = Messages().last();
        EXPECT_TRUE(message.startsWith(c.FMessageStart.contains(QStringLiteral("%1")) ? c.FMessageStart.arg(folder)
                                                                                     : c.FMessageStart))
            << message.toStdString();
        EXPECT_EQ(FilesBelow(folder), c.FFiled);
        main.SetCaptureDisk(brxTDiskIO::System());
        const QStringList kept = FilesBelow(FUnfiled.Path());
        EXPECT_EQ(kept.size(), keptBefore.size() + (c.FKeptElsewhere ? 1 : 0));
        if (c.FKeptElsewhere) {
            QStringList added = kept;
            for (const QString &old : keptBefore)
                added.removeOne(old);
            ASSERT_EQ(added.size(), 1);
            EXPECT_EQ(ReadFile(FUnfiled.File(added.first())), c.FBytes);
            EXPECT_TRUE(message.endsWith(QStringLiteral("|The picture was kept as|") + FUnfiled.File(added.first())))
                << message.toStdString();
        }
    }
    // The refused network folder gives the edit the profile's folder back.
    main.edtFolder->setText(QStringLiteral("//server/share"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(main.edtFolder->text(), profileFolder);
}

TEST_F(CaptureFiling, TheMainCounterContinuesAfterARestart)
{
    ExpectTheCounterToContinueAfter(true);
}

// Writes AContent to each of the files below AFolder, creating it.
void Place(const QString &AFolder, const QStringList &ANames, const QByteArray &AContent)
{
    QDir().mkpath(AFolder);
    for (const QString &name : ANames) {
        QFile file(AFolder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
    }
}

// A raw capture's name must be free for its sidecar too: IMG.xmp beside IMG.nef belongs to
// that file, here and in the mirror, and is never written over.
TEST_F(CaptureFiling, AForeignSidecarIsNeverReplacedByARawCapturesOwn)
{
    TfrmMain &main = Main();
    vtest::TempFolder mirror;
    const QByteArray foreign("<x:xmpmeta>IMG.nef's own</x:xmpmeta>");
    const struct
    {
        const char *FName;
        QStringList FInCaptures; // beside the capture before it arrives
        QStringList FInMirror;
        QStringList FFiled; // in the capture folder afterwards
        QStringList FMirrored;
    } cases[] = {
        {"sidecar of another raw file",
         {"IMG.nef", "IMG.xmp"},
         {},
         {"IMG--(0).cr2", "IMG--(0).xmp", "IMG.nef", "IMG.xmp"},
         {"IMG--(0).cr2", "IMG--(0).xmp"}},
        {"sidecar alone",
         {"IMG.xmp"},
         {},
         {"IMG--(0).cr2", "IMG--(0).xmp", "IMG.xmp"},
         {"IMG--(0).cr2", "IMG--(0).xmp"}},
        {"sidecar in the mirror",
         {},
         {"IMG.xmp"},
         {"IMG--(0).cr2", "IMG--(0).xmp"},
         {"IMG--(0).cr2", "IMG--(0).xmp", "IMG.xmp"}},
        {"the next suffix taken by a sidecar too",
         {"IMG.xmp", "IMG--(0).xmp"},
         {},
         {"IMG--(0).xmp", "IMG--(1).cr2", "IMG--(1).xmp", "IMG.xmp"},
         {"IMG--(1).cr2", "IMG--(1).xmp"}},
    };
    main.Settings()->FMirrorEnabled = true;
    main.Settings()->FPathMirrorFolder = mirror.Path();
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        const QString folder = FCaptures.File(QStringLiteral("row%1").arg(row++));
        const QString mirrorFolder = mirror.Path() + folder;
        Place(folder, c.FInCaptures, foreign);
        Place(mirrorFolder, c.FInMirror, foreign);
        main.edtFolder->setText(folder);

        Deliver(QStringLiteral("cr2"), Cr2());

        EXPECT_EQ(FilesBelow(folder), c.FFiled);
        EXPECT_EQ(FilesBelow(mirrorFolder), c.FMirrored);
        for (const QString &name : c.FInCaptures)
            EXPECT_EQ(ReadFile(folder + u'/' + name), foreign) << name.toStdString();
        for (const QString &name : c.FInMirror)
            EXPECT_EQ(ReadFile(mirrorFolder + u'/' + name), foreign) << name.toStdString();
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

// "../", "..\\" and separators in the file-name template, however they got there, are
// refused by the preview and cleaned when a capture arrives: it stays in its folder.
TEST_F(CaptureFiling, DotDotInNameIsRefusedByThePreviewAndTheCaptureStaysInItsFolder)
{
    TfrmMain &main = Main();
    const struct
    {
        const char *FTemplate;
        const char *FFiled;
    } cases[] = {
        {"../escape", "___escape.jpg"},
        {"..\\..\\up", "______up.jpg"},
        {"a/b", "a_b.jpg"},
        {"sub/../../x", "sub_______x.jpg"},
        {"..", "__.jpg"},
    };
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FTemplate);
        const QString parent = FCaptures.File(QStringLiteral("row%1").arg(row++));
        const QString folder = parent + QStringLiteral("/in/deeper");
        main.edtFolder->setText(folder);
        main.edtFileName->setText(QString::fromLatin1(c.FTemplate));
        main.CalcTestPath();
        EXPECT_EQ(main.lblStorageExData->text(), QStringLiteral("Invalid path characters"));

        Deliver(QStringLiteral("jpg"), Jpeg());

        EXPECT_EQ(FilesBelow(parent), QStringList{QStringLiteral("in/deeper/") + QLatin1String(c.FFiled)});
    }
    // The same template from a profile.
    brxDBProfile()->SetKeyValStr(QStringLiteral("Storage.FileName"), QStringLiteral("../from/profile"));
    main.ProfileApply();
    const QString folder = FCaptures.File(QStringLiteral("profile"));
    main.edtFolder->setText(folder);
    main.CalcTestPath();
    EXPECT_EQ(main.lblStorageExData->text(), QStringLiteral("Invalid path characters"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(FilesBelow(folder), QStringList{QStringLiteral("___from_profile.jpg")});
    EXPECT_EQ(Filed().filter(QStringLiteral("profile")),
              QStringList{QStringLiteral("profile/___from_profile.jpg")});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

// The main counter is stored as soon as a capture is named: a run that is killed, and so
// never closes, does not give the next capture a number that is on disk already.
TEST_F(CaptureFiling, CounterSurvivesKill)
{
    ExpectTheCounterToContinueAfter(false);
}

// A run killed between writing a capture and moving it to its name leaves it under its
// temporary name. The next start moves it to its name and says so; the next capture of the
// same name never opens that file, let alone empties it.
TEST_F(CaptureFiling, KilledBeforeRenameLeavesACaptureTheNextStartAndCaptureKeep)
{
    ASSERT_TRUE(CloseTwoPass()); // the profile keeps the capture folder and the name
    const QByteArray left = Jpeg() + QByteArray("left by the killed run");
    FCaptures.Write(QStringLiteral("IMG.jpgvzntmp"), left);
    FCaptures.Write(QStringLiteral("IMG.lvbmpvzntmp"), QByteArray("a side picture is no capture"));

    RestartProgram();
    Main().SetFallbackFolders({FUnfiled.Path()});
    RunStartupTimer();
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Messages().last(),
              QStringLiteral("Storage|Captures that the last run did not finish were kept:|") +
                  FCaptures.File(QStringLiteral("IMG.jpg")));
    EXPECT_EQ(Filed(), (QStringList{"IMG.jpg", "IMG.lvbmpvzntmp"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG.jpg"))), left);

    const qsizetype asked = Messages().size();
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Filed(), (QStringList{"IMG--(0).jpg", "IMG.jpg", "IMG.lvbmpvzntmp"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG.jpg"))), left);

    // A leftover that turns up while the program runs is passed over the same way.
    FCaptures.Write(QStringLiteral("IMG--(1).jpgvzntmp"), left);
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Filed(), (QStringList{"IMG--(0).jpg", "IMG--(1).jpgvzntmp", "IMG--(2).jpg", "IMG.jpg",
                                    "IMG.lvbmpvzntmp"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG--(1).jpgvzntmp"))), left);
    EXPECT_EQ(Messages().size(), asked);
}

// A full disk is named as the cause, for the capture (which then goes to the fallback
// folder) and for its mirror copy (the capture itself is filed).
TEST_F(CaptureFiling, AFullDiskIsNamedAsTheCause)
{
    TfrmMain &main = Main();
    vtest::TempFolder mirror;
    const struct
    {
        const char *FName;
        QString FFullFolder;
        bool FMirror;
        QString FMessage;
        QStringList FFiled;
        int FKept; // files in the fallback folder, so far
    } cases[] = {
        {"capture folder",
         FCaptures.Path(),
         false,
         QStringLiteral("Error|Unable to save image.|") + FCaptures.File(QStringLiteral("IMG.jpgvzntmp")) +
             QStringLiteral("|No space left on device|The picture was kept as|"),
         {},
         1},
        {"mirror folder",
         mirror.Path(),
         true,
         QStringLiteral("Error|Unable to save copy mirror file.|") + mirror.Path() +
             FCaptures.File(QStringLiteral("IMG.jpgvzntmp")) + QStringLiteral("|No space left on device"),
         {"IMG.jpg"},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FName);
        vtest::FullDisk disk(c.FFullFolder, 1000);
        main.SetCaptureDisk(disk);
        main.Settings()->FMirrorEnabled = c.FMirror;
        main.Settings()->FPathMirrorFolder = mirror.Path();
        const qsizetype asked = Messages().size();

        Deliver(QStringLiteral("jpg"), Jpeg());

        ASSERT_EQ(Messages().size(), asked + 1);
        EXPECT_TRUE(Messages().last().startsWith(c.FMessage)) << Messages().last().toStdString();
        EXPECT_EQ(Filed(), c.FFiled);
        EXPECT_EQ(FilesBelow(FUnfiled.Path()).size(), c.FKept);
        EXPECT_TRUE(FilesBelow(mirror.Path()).filter(QStringLiteral("vzntmp")).isEmpty());
        main.SetCaptureDisk(brxTDiskIO::System());
    }
}

// A batch filed into a folder of its own ("@BID") counts on from the captures already
// there each time it is activated again, so no name and no transmission reference repeats.
TEST_F(CaptureFiling, BatchCounterContinuesInTheBatchsOwnFolderOnEveryActivation)
{
    TfrmMain &main = Main();
    main.Settings()->FBatchDisableQuery = true; // the entered id is the batch, no lookup
    main.ImageStorage()->FBatchIDCounterLeadingZeroes = 3;
    main.edtFolder->setText(FCaptures.Path() + QStringLiteral("/@BID"));
    main.edtFileName->setText(QStringLiteral("IMG_@BIDCTR"));
    main.edtIPTCTransmissionReference->setText(QStringLiteral("@BIDCTR"));
    const auto activate = [&main](const QString &AID) {
        main.Batch()->SetEnteredBatchID(AID);
        main.btnBatchActivateClick();
    };

    activate(QStringLiteral("A1"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    Deliver(QStringLiteral("jpg"), Jpeg());
    activate(QStringLiteral("B7"));
    Deliver(QStringLiteral("jpg"), Jpeg());
    activate(QStringLiteral("A1")); // scanned again later in the run
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Filed(), (QStringList{"A1/IMG_A1-000.jpg", "A1/IMG_A1-001.jpg", "A1/IMG_A1-002.jpg",
                                    "B7/IMG_B7-000.jpg"}));
    EXPECT_EQ(ExifToolTag(QStringLiteral("OriginalTransmissionReference"), FCaptures.Path() + "/A1/IMG_A1-002.jpg"),
              QStringLiteral("002"));
}

} // namespace
