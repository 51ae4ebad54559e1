// Movies from the driver's temporary file, and the export script run after a saved image.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/capture/brxTExportCommand.h"
#include "simulators/rig/SimRigCapture.h"
#include "simulators/rig/SimRigMovie.h"
#include "simulators/rig/SimRigShotInfo.h"
#include "simulators/rig/SimRigView.h"
#include "tests/mainwindow/CaptureFilingFixture.h"
#include "tests/mainwindow/FullDisk.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A missing or unreadable file gives an empty array, just as an empty file does, so comparing with
// known non-empty bytes also proves that the file exists.
QByteArray ReadFile(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plays the driver's part without a recording: DriverMovie writes the file, Complete hands its
// path straight to the window's handler, and the tests look at the folders as soon as that call
// returns. Nothing here waits, so the handler has to finish its filing before it returns.
class MovieFiling : public CaptureFilingFixture
{
protected:
    // What the Canon driver leaves after downloading a recording: a movie in its own folder.
    QString DriverMovie()
    {
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < 3; ++i) {
            SimRigView view;
            view.FCounter = i;
            frames.push_back(SimRigCapture::Jpeg(view, SimRigShotInfo{}, 160, 120, 70));
        }
        const std::vector<std::uint8_t> movie = SimRigMovie::Build(frames, 160, 120, 25);
        // Copies the bytes out of the local vector and keeps them for the tests, which compare the
        // filed movie with them byte for byte.
        FMovieBytes = QByteArray(reinterpret_cast<const char *>(movie.data()), qsizetype(movie.size()));
        // The name is the same on each call, so a second movie in one test reuses the path that
        // the first one had.
        return FDriverFolder.Write(QStringLiteral("MVI_0001.MOV.tmp"), FMovieBytes);
    }

    void Complete(const QString &ADriverFile)
    {
        // Both states are set by hand because the handler is expected to end them; without this
        // the later checks that they are gone would prove nothing.
        States().AddState(gsCamBusy);
        States().AddState(gsMovieTransferring);
        brxTCamEventData data;
        data.FEventValStr = ADriverFile;
        // The extension goes in as capitals, while the tests expect the filed name to end in
        // ".mov".
        data.FEventValStr2 = QStringLiteral("MOV");
        Main().CamControllerMovieTransferComplete(Main().CamController, QString(), &data);
    }

    // Apart from the captures folder, so the driver's own file does not turn up in the list of
    // filed names.
    vtest::TempFolder FDriverFolder;
    QByteArray FMovieBytes;
};

TEST_F(MovieFiling, AMovieIsFiledWithItsSidePictureAndTheDriversFileGoes)
{
    KeepLiveViewFrame();
    const QString driverFile = DriverMovie();
    Complete(driverFile);
    EXPECT_EQ(Filed(), (QStringList{"IMG.lvbmp", "IMG.mov"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG.mov"))), FMovieBytes);
    // A header of 54 bytes and 48 bytes of picture, 102 in all; the size shows that the kept frame
    // was really written and not just an empty picture.
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG.lvbmp"))).size(), 54 + 4 * 3 * 4);
    EXPECT_FALSE(QFile::exists(driverFile));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_FALSE(States().InState(gsMovieTransferring));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();

    // The next movie of the same name takes the duplicate suffix, side picture too; with
    // no frame kept the side picture is the header alone.
    Main().FLVImage = QImage();
    Complete(DriverMovie());
    // The first pair must still be there beside the second. The suffixed names come first because
    // '-' sorts before '.'.
    EXPECT_EQ(Filed(), (QStringList{"IMG--(0).lvbmp", "IMG--(0).mov", "IMG.lvbmp", "IMG.mov"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG--(0).lvbmp"))).size(), 54);
}

// A movie that cannot be copied into its folder (a full disk) goes to the unfiled
// captures, the message names the real cause, no side picture is left for it, and the
// movie's states end.
TEST_F(MovieFiling, AMovieThatCannotBeCopiedGoesToTheUnfiledCapturesAndLeavesNoSidePicture)
{
    KeepLiveViewFrame();
    // The path is the name the movie would be filed under, so the failure strikes the movie itself
    // and not some other file.
    vtest::FullDisk disk(FCaptures.Path() + QStringLiteral("/IMG.mov"), 1000);
    Main().SetCaptureDisk(disk);
    const QString driverFile = DriverMovie();
    Complete(driverFile);
    // The system's disk is put back before the checks, since an ASSERT may leave the test early
    // and the local disk ends with this function.
    Main().SetCaptureDisk(brxTDiskIO::System());

    // Empty means that neither a part of the movie nor a side picture stayed behind, although a
    // live-view frame was there to be saved.
    EXPECT_TRUE(Filed().isEmpty()) << Filed().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(driverFile));
    const QStringList kept = FilesBelow(FUnfiled.Path());
    // Stops the test here when nothing was kept, because the lines below take the first entry of
    // the list.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(ReadFile(FUnfiled.File(kept.first())), FMovieBytes);
    ASSERT_FALSE(Messages().isEmpty());
    // The parts are joined with '|': the kind, the text, the driver's path, the system's reason
    // and the place where the movie is now. The driver's path is still named although that file
    // has gone.
    EXPECT_EQ(Messages().last(), QStringLiteral("Error|Unable to copy movie temp file.|") + driverFile +
                                     QStringLiteral("|No space left on device|The movie was kept as|") +
                                     FUnfiled.File(kept.first()));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_FALSE(States().InState(gsMovieTransferring));
}

// A leftover temporary file of the same name is never opened: the movie takes the next name.
TEST_F(MovieFiling, ALeftoverTemporaryFileIsPassedOver)
{
    // The movie's own name with "vzntmp" added. IMG.mov itself is free, so it is this file alone
    // that makes the movie move on to the next name.
    FCaptures.Write(QStringLiteral("IMG.movvzntmp"), "left by a killed run");
    Complete(DriverMovie());
    // No live-view frame was kept in this test, and a side picture is expected all the same, under
    // the same suffixed name as the movie.
    EXPECT_EQ(Filed(), (QStringList{"IMG--(0).lvbmp", "IMG--(0).mov", "IMG.movvzntmp"}));
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG--(0).mov"))), FMovieBytes);
    EXPECT_EQ(ReadFile(FCaptures.File(QStringLiteral("IMG.movvzntmp"))), QByteArray("left by a killed run"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
}

TEST_F(MovieFiling, ARefusedRecordingOnACanonBodyAsksForMovieModeAndEndsTheRecordingStates)
{
    TfrmMain &main = Main();
    ASSERT_EQ(main.CamController->Manufacturer(), brxCanon); // the Canon edition's maker
    brxTCommand command;
    // The accepted recording goes first and must stay silent, which also leaves the message list
    // empty for the exact comparison further down.
    command.FSuccess = true;
    main.CamcontrollerOnRecordMovieBegin(main.CamController, &command);
    EXPECT_TRUE(Messages().isEmpty());

    States().AddState(gsCamBusy);
    // Trades one state of the pair for the other, as during a recording; the refusal has to trade
    // them back.
    States().RemoveAddState(gsRecordingMovieNot, gsRecordingMovie);
    ASSERT_NE(main.LiveViewFrame(), nullptr);
    TsSpeedButton *record = main.LiveViewFrame()->Button(QStringLiteral("btnRecord"));
    // setChecked does not emit clicked, so the button goes down without a click of its own being
    // handled.
    record->setChecked(true); // down, as the record click left it
    command.FSuccess = false;
    main.CamcontrollerOnRecordMovieBegin(main.CamController, &command);
    // Compares the whole list, so a second message would fail the test as well as a wrong text.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "Record Movie|Unable to record.  Set the body to movie mode and restart VantorixCanon.")});
    EXPECT_FALSE(record->isChecked()) << "the record button is up again";
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_FALSE(States().InState(gsRecordingMovie));
    EXPECT_TRUE(States().InState(gsRecordingMovieNot));
}

// The export script as a user writes it: it records how many arguments it got and each
// one on a line of its own, beside itself, and touches nothing else.
class Export : public CaptureFilingFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as the settings below are reached through Main().
        CaptureFilingFixture::SetUp();
        // The arguments are written to a ".part" file that is then renamed, so a reader waiting
        // for args.txt cannot catch it half written. The count in the first line shows whether a
        // name with blanks was split. The folder is taken from $0, which makes the result
        // independent of the working folder.
        FScript = FScripts.Write(QStringLiteral("export.sh"),
                                 "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args.txt\"\n"
                                 "printf '%s\\n' \"$#\" \"$1\" \"$2\" \"$3\" > \"$out.part\"\n"
                                 "mv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(FScript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Main().Settings()->FExportEnabled = true;
        Main().Settings()->FExportPath = FScript;
    }

    // The arguments the script received, once it has run.
    QStringList Received()
    {
        const QString out = FScripts.File(QStringLiteral("args.txt"));
        if (!vtest::WaitFor([&out] { return QFile::exists(out); }))
            return {QStringLiteral("<the script did not run>")};
        QStringList lines = QString::fromUtf8(ReadFile(out)).split(u'\n');
        // The script ends each line with a newline, so the split leaves an empty piece at the end:
        // "3", the path, the name, the extension and "" become the four lines wanted.
        lines.removeLast();
        // Removed so that the next call waits for the next run instead of reading this one again.
        QFile::remove(out);
        return lines;
    }

    vtest::TempFolder FScripts;
    QString FScript;
};

TEST_F(Export, TheScriptGetsThePathTheNameAndTheExtensionOfEachSavedImage)
{
    Deliver(QStringLiteral("jpg"), Jpeg());
    EXPECT_EQ(Received(), (QStringList{"3", FCaptures.File(QStringLiteral("IMG.jpg")), "IMG.jpg", ".jpg"}));

    // A name with blanks, quotes and a command substitution arrives whole and runs nothing.
    const QString name = QStringLiteral("it's \"a\" $(touch pwned) `touch pwned2`;x");
    Main().edtFileName->setText(name);
    Deliver(QStringLiteral("jpg"), Jpeg());
    const QString filed = FCaptures.File(name + QStringLiteral(".jpg"));
    // The name must reach the disk unchanged first, otherwise the arguments compared below would
    // be checked against a file that does not exist.
    ASSERT_TRUE(QFile::exists(filed)) << Filed().join(u' ').toStdString();
    EXPECT_EQ(Received(), (QStringList{"3", filed, name + QStringLiteral(".jpg"), ".jpg"}));
    // The touch commands use relative names, so a shell that ran them would leave the files in its
    // working folder; the likely ones are searched.
    for (const QString &folder : {FScripts.Path(), FCaptures.Path(), QDir::currentPath()}) {
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pwned")));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pwned2")));
    }
}

TEST(ExportCommand, IsBuiltAsSeparateArgumentsInTheScriptsFolder)
{
    // An empty FProgram means that no command is expected, which holds for a path of blanks and
    // for an empty script. "IMG 1.CR2" keeps its capitals as a name but gives ".cr2" as extension,
    // and "NOEXT" gives an empty last argument, so the script still receives three.
    const struct
    {
        QString FScript;
        QString FPath;
        QString FProgram;
        QStringList FArguments;
    } cases[] = {
        {QStringLiteral("/scripts/missing.sh"), QStringLiteral("/p/IMG 1.CR2"), QStringLiteral("sh"),
         {"/scripts/missing.sh", "/p/IMG 1.CR2", "IMG 1.CR2", ".cr2"}},
        {QStringLiteral("/scripts/missing.sh"), QStringLiteral("   "), QString(), {}},
        {QString(), QStringLiteral("/p/IMG.jpg"), QString(), {}},
        {QStringLiteral("/scripts/missing.sh"), QStringLiteral("/p/NOEXT"), QStringLiteral("sh"),
         {"/scripts/missing.sh", "/p/NOEXT", "NOEXT", ""}},
    };
    for (const auto &c : cases) {
        const brxTExportCommand::TCommand command = brxTExportCommand::Build(c.FScript, c.FPath);
        EXPECT_EQ(command.FProgram, c.FProgram) << c.FPath.toStdString();
        EXPECT_EQ(command.FArguments, c.FArguments) << c.FPath.toStdString();
        // The working folder is compared only for the rows that expect a command.
        if (!c.FProgram.isEmpty()) {
            EXPECT_EQ(command.FWorkingFolder, QStringLiteral("/scripts"));
        }
    }
}

} // namespace
