/*
 * Runs the main window against temporary folders, feeds it rendered camera bytes and reads back
 * what it put on disk. SetUp starts the program and points it at the folders before a test touches
 * the window. Deliver then hands bytes straight to the transfer handler, and FilesBelow and
 * ExifToolTag inspect the result.
 */
#include "tests/mainwindow/CaptureFilingFixture.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigShotInfo.h"
#include "simulators/rig/SimRigView.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>

namespace {

SimRigShotInfo Shot()
{
    SimRigShotInfo shot;
    shot.FModel = "Canon EOS 5D Mark IV";
    shot.FDateTime = "2026:12:17 10:00:00";
    return shot;
}

QByteArray Bytes(const std::vector<std::uint8_t> &AData)
{
    return QByteArray(reinterpret_cast<const char *>(AData.data()), qsizetype(AData.size()));
}

} // namespace

QString ExifToolTag(const QString &ATag, const QString &AFile)
{
    QProcess exiftool;
    // -s3 prints the bare value without the tag name, and the charset option makes IPTC text such
    // as "Brücke" come out as UTF-8.
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-charset"),
                                                QStringLiteral("iptc=UTF8"), QStringLiteral("-") + ATag, AFile});
    // False on a timeout and also when exiftool could not be started, so the marker text stands
    // for both; a missing tag gives an empty string.
    if (!exiftool.waitForFinished(30000))
        return QStringLiteral("<exiftool did not finish>");
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

void CaptureFilingFixture::SetUp()
{
    StartProgram();
    RunStartupTimer();
    Main().edtFolder->setText(FCaptures.Path());
    Main().edtFileName->setText(QStringLiteral("IMG"));
    Main().SetFallbackFolders({FUnfiled.Path()});
    SetImageType(QStringLiteral("JPEG"));
}

const QByteArray &CaptureFilingFixture::Jpeg()
{
    // Rendered on the first call and shared by later ones, so a test can compare a filed file with
    // the very bytes it delivered.
    static const QByteArray bytes = Bytes(SimRigCapture::Jpeg(SimRigView{}, Shot(), 320, 240, 85));
    return bytes;
}

const QByteArray &CaptureFilingFixture::Cr2()
{
    static const QByteArray bytes = Bytes(SimRigCapture::Raw(SimRigCapture::RawKind::CR2, SimRigView{}, Shot(), 320, 240));
    return bytes;
}

const QByteArray &CaptureFilingFixture::Tiff()
{
    static const QByteArray bytes = Bytes(SimRigCapture::Tiff(SimRigView{}, Shot(), 64, 48));
    return bytes;
}

void CaptureFilingFixture::Deliver(const QString &AExtension, const QByteArray &ABytes)
{
    brxTCamEventData data;
    data.FEventValStr = AExtension;
    data.FEventValStream = ABytes;
    // The event lives on this stack frame, so its address is good only during the call.
    Main().CamcontrollerOnImageTransferComplete(Main().CamController, QString(), &data);
}

QStringList CaptureFilingFixture::FilesBelow(const QString &AFolder)
{
    QStringList files;
    // QDir::System also lists dangling links, such as the one that blocks a rename.
    QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(AFolder).relativeFilePath(it.next());
    // Iteration order is unspecified; sorted, "IMG--(0).jpg" comes before "IMG.jpg".
    files.sort();
    return files;
}

void CaptureFilingFixture::KeepLiveViewFrame()
{
    TfrmMain &main = Main();
    main.CamController->SetLiveViewEnabled(true);
    main.WorkflowTabs().FLVImageSave = true;
    QImage frame(4, 3, QImage::Format_ARGB32);
    // Each pixel differs, which exposes flipped rows or swapped channels: (3, 2) is red 30, green
    // 40, blue 200.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgba(10 * x, 20 * y, 200, 255));
    main.FLVImage = frame;
    QBuffer jpeg(&main.FLVImageJPG);
    jpeg.open(QIODevice::WriteOnly);
    frame.save(&jpeg, "JPG");
}

void CaptureFilingFixture::SetImageType(const QString &AText)
{
    TsComboBox *types = Main().cbImageType;
    if (types->findText(AText) < 0)
        types->addItem(AText);
    types->setCurrentIndex(types->findText(AText));
}
