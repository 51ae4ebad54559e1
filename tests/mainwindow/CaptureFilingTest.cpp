// Captures through the real transfer handler with the simulated camera's bytes: names and
// duplicates, the RAW+JPEG pair with its metadata and side picture, the stack preview,
// "tiff", mirrors, every failure with what it leaves on disk, and the main counter across
// a restart.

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

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
{};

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
    main.Settings()->FImageBrowserRecentPath.clear();
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_TRUE(QFile::exists(FCaptures.File(QStringLiteral("IMG.jpg"))));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("Error|Unable to save copy mirror file.|") + mirrored +
                                              QStringLiteral("/IMG.jpgvzntmp")))
        << Messages().first().toStdString();
    EXPECT_EQ(main.Settings()->FImageBrowserRecentPath, FCaptures.Path());
}

// Every way filing can fail, and what it leaves: a message, and the bytes either filed,
// left under the temporary name, or kept in the fallback folder.
TEST_F(CaptureFiling, EachFailureIsReportedAndTheBytesAreNeverLost)
{
    TfrmMain &main = Main();
    const QString profileFolder = brxDBProfile()->GetKeyValStr(QStringLiteral("Storage.Folder"), GetMyDocumentsFolder());
    const QByteArray notAJpeg("these bytes are no JPEG");
    const struct
    {
        const char *FName;
        std::function<void(const QString &AFolder)> FArrange;
        QByteArray FBytes;
        QString FMessageStart; // with "%1" for the row's folder
        QStringList FFiled;    // in the row's folder
        bool FKeptElsewhere;
    } cases[] = {
        {"network folder", [&main](const QString &) { main.edtFolder->setText(QStringLiteral("//server/share")); },
         Jpeg(), QStringLiteral("Storage|UNC paths not supported.  Map a drive to the UNC path instead.|//server/share|"),
         {}, true},
        {"network mirror",
         [&main](const QString &) {
             main.Settings()->FMirrorEnabled = true;
             main.Settings()->FPathMirrorFolder = QStringLiteral("\\\\server\\mirror");
         },
         Jpeg(),
         QStringLiteral("Storage|Mirror: UNC paths not supported.  Map a drive to the UNC path instead.|\\\\server\\mirror|"),
         {}, true},
        {"folder below a file",
         [&main](const QString &AFolder) {
             Touch(AFolder + QStringLiteral("/blocker"));
             main.edtFolder->setText(AFolder + QStringLiteral("/blocker/sub"));
         },
         Jpeg(), QStringLiteral("Storage|Unable to create folder|%1/blocker/sub/|Error Code: "), {"blocker"}, true},
        {"write refused", [](const QString &AFolder) { QDir().mkpath(AFolder + QStringLiteral("/IMG.jpgvzntmp/x")); },
         Jpeg(), QStringLiteral("Error|Unable to save image.|%1/IMG.jpgvzntmp|"), {}, true},
        {"metadata refused", [](const QString &) {}, notAJpeg, QStringLiteral("Error|Unable to save metadata.|%1/IMG.jpgvzntmp|"),
         {"IMG.jpg"}, false},
        {"rename refused",
         [](const QString &AFolder) {
             QDir().mkpath(AFolder);
             QFile::link(QStringLiteral("/nonexistent/target"), AFolder + QStringLiteral("/IMG.jpg"));
         },
         Jpeg(), QStringLiteral("Error|Unable to save rename file.|%1/IMG.jpgvzntmp|"), {"IMG.jpg", "IMG.jpgvzntmp"},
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
    Main().edtFileName->clear();
    Main().ImageStorage()->FMCTCounterLeadingZeroes = 0;
    Main().Settings()->FImageStorageCounterMain = 17;
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Filed(), QStringList{QStringLiteral("17.jpg")});
    ASSERT_TRUE(CloseTwoPass());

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
