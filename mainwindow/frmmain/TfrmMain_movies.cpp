// Movies recorded from live view: a refused recording, the download a Nikon body needs to
// be asked for, and the filing of the driver's temporary file by the capture templates,
// with the live-view frame beside it. Whatever happens, the movie's busy and transferring
// states end with the filing.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/storage/brxTCaptureFallback.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTMovieStorage.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/frmmain/brxTIptcFields.h"
#include "platform/files/brxTNewFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

constexpr int ManufacturerNikon = 0;

// Ends the movie's busy and transferring states on every way out of the filing.
class TMovieStatesEnd
{
public:
    ~TMovieStatesEnd()
    {
        States().RemoveState(gsCamBusy);
        States().RemoveAddRefreshState(gsMovieTransferring, gsNone);
    }
};

} // namespace

void TfrmMain::CamcontrollerOnRecordMovieBegin(brxTCamController *, brxTCommand *ACmd)
{
    if (!ACmd || ACmd->FSuccess)
        return;
    const bool nikon = CamController->Manufacturer() == ManufacturerNikon;
    // The record button comes up: its next press starts a recording again instead of
    // ending one that never began.
    TframeLiveView *frame = LiveViewFrame();
    if (frame) {
        if (TsSpeedButton *record = frame->Button(QStringLiteral("btnRecord")))
            record->setChecked(false);
    }
    ShowCaptureMessage({TranslateText("Record Movie"),
                        nikon ? TranslateText("Unable to record.  Check body settings and try again.")
                              : TranslateText("Unable to record.  Set the body to movie mode and restart VantorixCanon.")});
    CamController->SessionMsg(0, QString(), -1);
    States().RemoveState(gsCamBusy);
    States().RemoveAddRefreshState(gsRecordingMovie, gsRecordingMovieNot);
    if (nikon) {
        CamController->Cancel(-1);
        if (frame)
            frame->ClearMovieMsg();
        CloseLiveViewFrame();
    }
}

void TfrmMain::CamControllerMovieAddedToCard(brxTCamController *, const QString &, brxTCamEventData *)
{
    CamController->RecordMovieGet(0, -1);
}

void TfrmMain::CamControllerMovieTransferProgress(brxTCamController *, const QString &, brxTCamEventData *AData)
{
    SetTransferProgress(AData->FEventValInt, true);
}

void TfrmMain::CamControllerMovieTransferComplete(brxTCamController *, const QString &, brxTCamEventData *AData)
{
    const TMovieStatesEnd statesEnd;
    const QString driverFile = AData->FEventValStr;
    const QString extension = AData->FEventValStr2.toLower();
    brxTMovieStorage &storage = *FMovieStorage;
    SetTransferProgress(100, true);
    storage.SetIsIntervalometer(States().InState(gsInProcessIntervalometer));

    // Before the copy the movie exists only in the driver's temporary file, in a folder
    // that is no place to keep it: it moves to the fallback folder, which the message names.
    // While it cannot, it stays where it is.
    const auto endUnfiled = [&](QStringList AMessage) {
        SetTransferProgress(0, false);
        CamController->SessionMsg(0, QString(), -1);
        const QString kept = FFallbackFolders.isEmpty()
                                 ? brxTCaptureFallback::KeepFile(driverFile, QFileInfo(driverFile).baseName(), extension)
                                 : brxTCaptureFallback::KeepFile(driverFile, QFileInfo(driverFile).baseName(),
                                                                 extension, FFallbackFolders);
        if (!kept.isEmpty()) {
            QFile::remove(driverFile);
            AMessage << TranslateText("The movie was kept as") << kept;
        }
        ShowCaptureMessage(AMessage);
    };
    QStringList message;
    TCaptureTarget target;
    if (!PrepareCaptureTarget(storage, extension, target, message))
        return endUnfiled(message);
    const QString &folder = target.Folder;
    const QString &mirrorFolder = target.MirrorFolder;
    const QString &name = target.Name;
    const QString &finalPath = target.FinalPath;
    const QString &temporary = target.Temporary;

    // The bake worker takes the side picture as the movie's picture; without it the movie
    // is still filed.
    const QString side = SaveSideImage(folder, name, false);

    QString error;
    if (!brxTCaptureWriter::CopyToNew(driverFile, temporary, error, *FCaptureDisk)) {
        // The side picture stands for a movie that is not there.
        if (!side.isEmpty())
            QFile::remove(side);
        return endUnfiled(
            {TranslateText("Error"), TranslateText("Unable to copy movie temp file."), driverFile, error});
    }
    QFile::remove(driverFile);

    for (const brxTIptcField &field : brxTIptcFields::All())
        storage.*field.FStorageValue = (this->*field.FEdit)->text().trimmed();
    storage.WriteMetadata(temporary, extension);

    if (!brxTNewFile::MoveWithoutReplacing(temporary, finalPath, error)) {
        SetTransferProgress(0, false);
        CamController->SessionMsg(0, QString(), -1);
        ShowCaptureMessage({TranslateText("Error"), TranslateText("Unable to save rename file."), temporary, error});
        return;
    }
    SetTransferProgress(0, false);
    CamController->SessionMsg(0, QString(), -1);

    if (!mirrorFolder.isEmpty())
        MirrorCopies(finalPath, mirrorFolder);
    // Movies are no part of the workflow strips.
    AnnounceCapture(finalPath, false);
}
