// The whole road of a picture through the program as main() starts it: the staged Canon
// edition connects to its simulated "5D Mark IV", the shoot button fires it, the JPEG it
// downloads is filed by the templates with the IPTC texts typed into the Metadata tab,
// the catalogue bakes it, and the two-pass close keeps the counter and the window.

#include "camera/controller/brxTCamController.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/mainwindow/RawJpegPairs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QStandardPaths>

namespace {

// One tag as exiftool reads it from the file; empty when it has none.
QString ExifTool(const QString &ATag, const QString &AFile)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-charset"),
                                                QStringLiteral("iptc=UTF8"), QStringLiteral("-") + ATag, AFile});
    if (!exiftool.waitForFinished(30000))
        return QStringLiteral("<exiftool did not finish>");
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

class EndToEnd : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty());
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\n"});
        RunStartupTimer();
    }

    // The filed JPEGs of the captures folder, by name.
    QStringList FiledJpegs() const
    {
        return QDir(FCaptures.Path()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    int CatalogueRows(const QString &AFileName) const
    {
        return Main()
            .RepositoryConnection()
            ->Connection()
            .Scalar(QStringLiteral("SELECT COUNT(*) FROM IMAGE WHERE SRC_FILE_NAME = ?"), {AFileName}, -1)
            .toInt();
    }

    vtest::TempFolder FCaptures;
};

TEST_F(EndToEnd, AShotIsFiledWithItsMetadataCataloguedAndItsCounterKept)
{
    TfrmMain &main = Main();
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    main.edtFolder->setText(FCaptures.Path());
    main.edtFileName->setText(QStringLiteral("E2E_@MCT"));
    main.edtIPTCCity->setText(QStringLiteral("  Lyon "));
    main.edtIPTCHeadline->setText(QStringLiteral("Der Fuchs über der Brücke"));
    main.edtIPTCKeywords->setText(QStringLiteral("tethered"));

    // The user clicks once the state rules have made the button usable.
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
    main.btnConnect->click();
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }))
        << States().StateList().join(QLatin1Char(',')).toStdString() << " / "
        << Messages().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(States().InState(gsConnecting));
    EXPECT_TRUE(States().InState(States().ConvertBodyStringToBody(QStringLiteral("5D Mark IV"))));
    EXPECT_TRUE(main.CamController->SuccessfullyConnected());
    EXPECT_FALSE(main.tmrConnect->isActive());
    EXPECT_EQ(main.cbShutterSpeed->currentText(), QStringLiteral("1/60"));
    // What was typed before connecting is still there.
    EXPECT_EQ(main.edtFolder->text(), FCaptures.Path());
    EXPECT_EQ(main.edtIPTCCity->text(), QStringLiteral("Lyon"));

    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnShootNoAF->isEnabled(); }));
    main.btnShootNoAF->click();
    ASSERT_TRUE(vtest::WaitFor([this] { return !FiledJpegs().isEmpty(); }))
        << Messages().join(QLatin1Char('/')).toStdString();
    // The batch of the shot ends with the camera free again.
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    const QStringList jpegs = FiledJpegs();
    ASSERT_EQ(jpegs.size(), 1) << jpegs.join(QLatin1Char(' ')).toStdString();
    const QString jpeg = FCaptures.File(jpegs.first());
    EXPECT_TRUE(jpegs.first().startsWith(QStringLiteral("E2E_"))) << jpegs.first().toStdString();
    EXPECT_TRUE(QDir(FCaptures.Path()).entryList({QStringLiteral("*vzntmp")}, QDir::Files).isEmpty());
    EXPECT_FALSE(main.gaFileTransfer->isVisible());

    // The IPTC texts as typed (trimmed), and the camera's EXIF untouched.
    EXPECT_EQ(ExifTool(QStringLiteral("IPTC:City"), jpeg), QStringLiteral("Lyon"));
    EXPECT_EQ(ExifTool(QStringLiteral("IPTC:Headline"), jpeg), QStringLiteral("Der Fuchs über der Brücke"));
    EXPECT_EQ(ExifTool(QStringLiteral("IPTC:Keywords"), jpeg), QStringLiteral("tethered"));
    EXPECT_EQ(ExifTool(QStringLiteral("IPTC:OriginatingProgram"), jpeg), QStringLiteral("VantorixCanon"));
    EXPECT_EQ(ExifTool(QStringLiteral("EXIF:Model"), jpeg), QStringLiteral("Canon EOS 5D Mark IV"));
    EXPECT_FALSE(ExifTool(QStringLiteral("EXIF:DateTimeOriginal"), jpeg).isEmpty());

    // The catalogue bakes the capture from the head of its queue.
    ASSERT_TRUE(vtest::WaitFor([this, &jpegs] { return CatalogueRows(jpegs.first()) == 1; }));
    // The image browser went to the capture's folder.
    EXPECT_EQ(main.Settings()->FImageBrowserRecentPath, FCaptures.Path() + u'/');

    // The close ends the session and the pipeline, then keeps the counter and the window.
    const int counter = main.Settings()->FImageStorageCounterMain;
    EXPECT_GE(counter, 1);
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(40, 30, 1100, 760);
    ASSERT_TRUE(CloseTwoPass());
    EXPECT_TRUE(vtest::WaitFor([&main] { return !main.CamController->Active(); }));
    EXPECT_TRUE(States().InState(gsDisconnected));

    RestartProgram();
    const TSettings &settings = *Main().Settings();
    EXPECT_EQ(settings.FImageStorageCounterMain, counter);
    EXPECT_FALSE(settings.FfrmMainMaximized);
    EXPECT_EQ(QRect(settings.FfrmMainLeft, settings.FfrmMainTop, settings.FfrmMainWidth, settings.FfrmMainHeight),
              QRect(40, 30, 1100, 760));
    // The profile brought back the templates and the texts.
    EXPECT_EQ(Main().edtFolder->text(), FCaptures.Path());
    EXPECT_EQ(Main().edtIPTCCity->text(), QStringLiteral("Lyon"));
    EXPECT_EQ(Main().cbCamera->currentText(), QStringLiteral("5D Mark IV"));
}

// The Canon side of RAW+JPEG naming: the two files of a shot under one name.
TEST_F(EndToEnd, RawJpegPairSharesNameAndTheCounterAdvancesOncePerShot)
{
    TfrmMain &main = Main();
    main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
    Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
    main.edtFolder->setText(FCaptures.Path());
    main.edtFileName->setText(QStringLiteral("@MCT"));
    ASSERT_TRUE(vtest::ClickWhenEnabled(main.btnConnect));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.cbImageType->count() > 0; }));

    const auto pick = [&main](const QString &AStart, bool APair) {
        for (int i = 0; i < main.cbImageType->count(); ++i) {
            const QString text = main.cbImageType->itemText(i);
            if (text.startsWith(AStart) && text.contains(QLatin1Char('+')) == APair) {
                main.cbImageType->setCurrentIndex(i);
                Q_EMIT main.cbImageType->activated(i);
                return true;
            }
        }
        return false;
    };
    const auto captures = [this] {
        return QDir(FCaptures.Path())
            .entryList({QStringLiteral("*.jpg"), QStringLiteral("*.cr2")}, QDir::Files, QDir::Name);
    };
    const auto shoot = [&](int AFiles) {
        const qsizetype until = captures().size() + AFiles;
        return vtest::ClickWhenEnabled(main.btnShootNoAF) &&
               vtest::WaitFor([&] { return captures().size() >= until; }) &&
               vtest::WaitFor([] { return !States().InState(gsCamBusy); });
    };
    ASSERT_TRUE(pick(QStringLiteral("RAW"), true));
    for (int shot = 0; shot < 3; ++shot)
        ASSERT_TRUE(shoot(2)) << "shot " << shot + 1 << ": " << captures().join(' ').toStdString();
    ASSERT_TRUE(pick(QStringLiteral("JPG"), false));
    ASSERT_TRUE(shoot(1));
    EXPECT_TRUE(vtest::RawJpegPairsShareNames(captures(), QStringLiteral("cr2"), 3, 1));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('/').toStdString();
}

} // namespace
