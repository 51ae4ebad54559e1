/*
 * Builds the world the image browser tests run in: simulated camera captures on disk, a thumbnail
 * repository working on a test database, a loaded skin, and the frame wired to a host that answers
 * from queues. A test writes captures, places the frame, then points the folder tree at a folder
 * and waits until the query lists the expected number of rows. Thumbnails are baked in the
 * background, so results are polled for and the teardown has an order to keep. The rows read back
 * through the query are those of the frame's own thumbnail controller.
 */
#include "tests/catalogue/browser/ImageBrowserFixture.h"

#include "catalogue/browser/brxTImageBrowserPlacement.h"
#include "catalogue/browser/brxTRollOutPanel.h"
#include "catalogue/metadata/brxTIptcWriter.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsDateEdit.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigMovie.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace vtest {

namespace {

QByteArray Bytes(const std::vector<std::uint8_t> &AData)
{
    return QByteArray(reinterpret_cast<const char *>(AData.data()), qsizetype(AData.size()));
}

SimRigShotInfo Shot(const char *AMake, const char *AModel, const QString &ADateTime, int AWidth, int AHeight)
{
    SimRigShotInfo shot;
    shot.FMake = AMake;
    shot.FModel = AModel;
    shot.FDateTime = ADateTime.toStdString();
    shot.FWidth = AWidth;
    shot.FHeight = AHeight;
    return shot;
}

} // namespace

std::optional<QString> TestBrowserHost::SelectThumbstripFolder(const QString &APath)
{
    FFolderRequests << APath;
    // front() on an empty deque is undefined, so an unexpected dialog is recorded as a failure and
    // answered like a cancel; the test then runs on to its end.
    if (FFolders.empty()) {
        ADD_FAILURE() << "no folder answer queued";
        FFolders.push_back(std::nullopt);
    }
    // Both parts of the answer are copied out before pop_front destroys the element they come
    // from.
    const QString answer = FFolders.front().value_or(QString());
    const bool chosen = FFolders.front().has_value();
    FFolders.pop_front();
    return chosen ? std::optional<QString>(answer) : std::nullopt;
}

// The repository's clock is a lambda over FNow, so a test moves time by assigning that field. The
// host keeps a reference to the settings and a plain pointer to the skin, so both are declared
// before it and outlive it.
ImageBrowserFixture::ImageBrowserFixture()
    : FSkin(std::make_unique<BRXTsSkinManager>()), FRepository(nullptr, [this] { return FNow; }),
      FHost(FSettings, FSkin.get(), FMain.Host())
{
    FThemes.Add(QStringLiteral("Browser Test"), ThemeFolder::ThemeText(ThemeFolder::TestPalette()));
    FSkin->LoadTheme(FThemes.Path(), QStringLiteral("Browser Test"), QStringLiteral("Browser Test"), 0, 0, 0);
    FSettings.FAppRootKey = FMain->FAppRootKey;
    FSettings.FAppKey = FMain->FAppKey;
    // The connection, the thread limit and the map file are all set before the repository is
    // activated.
    FRepository.SetSQLConnection(&FDb.Factory());
    FRepository.Settings().FMaxThreads = 2;
    FRepository.Settings().FMapFile = FFiles.File(QStringLiteral("no-map.ini"));
    FRepository.SetActive(true);
}

ImageBrowserFixture::~ImageBrowserFixture()
{
    // The frame goes first, while the repository, host and skin it was created with still exist.
    // The processor is then told to stop, and the wait lasts until its dispatcher is gone, so the
    // members are not destroyed under running work.
    FFrame.reset();
    if (brxTThumbnailProcessor *processor = FRepository.ThumbnailProcessor()) {
        processor->ShutDown();
        WaitFor([&] { return !processor->HasDispatcher(); });
    }
}

QString ImageBrowserFixture::WriteJpeg(const QString &ARelative, const QString &ADateTime, const QStringList &AKeywords,
                                       const QString &ACity)
{
    const QString path = FFiles.Write(
        ARelative, Bytes(SimRigCapture::Jpeg(SimRigView{}, Shot("Canon", "Canon EOS R5", ADateTime, 640, 480), 640, 480, 90)));
    // City is IPTC dataset 90 and keywords are dataset 25. With neither given the file is not
    // rewritten and stays as the camera rig encoded it.
    std::vector<brxTIptcDataset> iptc;
    if (!ACity.isEmpty())
        iptc.push_back({90, {ACity}});
    if (!AKeywords.isEmpty())
        iptc.push_back({25, AKeywords});
    if (!iptc.empty())
        brxTIptcWriter::Write(path, iptc);
    return path;
}

QString ImageBrowserFixture::WriteCaptures(const QString &ARelative)
{
    const QString folder = AddTrailingBackslash(FFiles.File(ARelative));
    WriteJpeg(ARelative + "/IMG_0001.JPG", "2024:05:01 12:00:00", {"o'neil", "100%"}, "Lyon");
    FFiles.Write(ARelative + "/IMG_0002.CR2",
                 Bytes(SimRigCapture::Raw(SimRigCapture::RawKind::CR2, SimRigView{},
                                          Shot("Canon", "Canon EOS 5D Mark IV", "2024:05:02 12:00:00", 1200, 800), 1200, 800)));
    FFiles.Write(ARelative + "/DSC_0003.NEF",
                 Bytes(SimRigCapture::Raw(SimRigCapture::RawKind::NEF, SimRigView{},
                                          Shot("NIKON CORPORATION", "NIKON D850", "2024:05:03 12:00:00", 900, 600), 900, 600)));
    // A movie keeps the live-view frame of its start beside it, which stands in for its preview.
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 3; ++i) {
        SimRigView view;
        view.FCounter = i;
        frames.push_back(SimRigCapture::Jpeg(view, Shot("Canon", "Canon EOS R5", "2024:05:04 12:00:00", 320, 240), 320, 240, 80));
    }
    FFiles.Write(ARelative + "/MVI_0004.MOV", Bytes(SimRigMovie::Build(frames, 320, 240, 25)));
    // The side image has the movie's base name and holds the same bytes as its first frame.
    FFiles.Write(ARelative + "/MVI_0004.lvbmp", Bytes(frames.front()));
    return folder;
}

void ImageBrowserFixture::Place(bool ADocked)
{
    FFrame = brxTImageBrowserPlacement::Create(FHost, nullptr, {&FDb.Factory(), &FRepository, ADocked});
    FFrame->resize(1000, 700);
}

void ImageBrowserFixture::ShowFolder(const QString &AFolder, int ARows)
{
    FFrame->ShellFolderTree->SetPath(AFolder);
    // A failed ASSERT leaves just this helper, not the calling test. The names listed at that
    // moment are printed with the failure.
    ASSERT_TRUE(WaitFor([&] { return Names().size() == ARows; })) << Names().join(",").toStdString();
}

brxTDataSet &ImageBrowserFixture::Query()
{
    return *FFrame->brxThumbnailController->SQLQuery();
}

QStringList ImageBrowserFixture::Names()
{
    QStringList names;
    brxTDataSet &query = Query();
    // Rows are addressed by number, so no First or Next is called on the query the frame works
    // with.
    for (int row = 0; row < query.RecordCount(); ++row)
        names << query.Value(row, QStringLiteral("SRC_FILE_NAME")).toString();
    return names;
}

void ImageBrowserOnCaptures::SetUp()
{
    // The files are on disk before the tree is pointed at them, and the frame has to exist before
    // ShowFolder uses it.
    FFolder = WriteCaptures(QStringLiteral("shoot"));
    Place();
    ShowFolder(FFolder, 4);
}

} // namespace vtest
