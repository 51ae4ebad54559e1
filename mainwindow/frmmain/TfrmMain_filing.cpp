// Filing a downloaded image: the workflow switches and templates set from the GUI states,
// the folder and its mirror made, the name from the templates (the JPEG of a RAW+JPEG pair
// first, both files one name), the live-view frame saved beside it, the bytes written under
// a temporary name with the IPTC texts and moved to a name that never replaces a file, the
// mirror copies, the catalogue and the workflow strips, the ends of the counting workflows
// and the export script. It runs inside the camera controller's blocking report, so a
// message shown here holds the camera thread until it is closed.

#include "mainwindow/frmmain/TfrmMain.h"

#include "workflows/sequences/brxTTimedSequences.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/metadata/brxTCaptureMetadataWriter.h"
#include "catalogue/storage/brxTCaptureFallback.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/storage/brxTSideImageWriter.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "liveview/frame/TframeLiveView.h"
#include "mainwindow/ask/TAskList.h"
#include "mainwindow/capture/brxTExportCommand.h"
#include "mainwindow/frmmain/brxTIptcFields.h"
#include "platform/db/brxTDBConnectionFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

bool InAny(std::initializer_list<int> AStates)
{
    for (int state : AStates)
        if (States().InState(state))
            return true;
    return false;
}

// "Toggle IB/LV" of the action catalogue.
constexpr int ActionToggleBrowserLiveView = 64;

QString ErrorLine(int AErrno)
{
    return TranslateText("Error Code") + QStringLiteral(": ") + QString::number(AErrno);
}

// A workflow prefix in the user's language; a translation marked "*" is not finished.
QString WorkflowPrefix(const char *AEnglish)
{
    const QString english = QString::fromLatin1(AEnglish);
    const QString translated = TranslateText(english);
    return translated.startsWith(QLatin1Char('*')) ? english : translated;
}

// The capture writer's failures are its sentence, then the system's reason in brackets:
// the sentence is shown in the user's language, the reason as the system gave it.
QStringList WriterFailure(const QString &AError, const QString &APath)
{
    const qsizetype reason = AError.indexOf(QStringLiteral(" ("));
    const QString sentence = reason < 0 ? AError : AError.left(reason);
    QStringList lines{TranslateText("Error"), TranslateText(sentence), APath};
    if (reason >= 0)
        lines << AError.mid(reason + 2).chopped(1);
    return lines;
}

// The workflows whose switch, subfolder template and prefix every capture sets.
struct TWorkflowSwitch
{
    std::initializer_list<int> FStates;
    void (brxTImageStorage::*FSet)(bool);
    QString brxTImageStorage::*FTemplate;
    QString brxTImageStorage::*FPrefix;
    const char *FEnglishPrefix;
    bool brxTImageStorage::*FUseSubfolders;
    bool brxTWorkflowTabValues::*FSubfolderBox;
};

using S = brxTImageStorage;
using W = brxTWorkflowTabValues;

const TWorkflowSwitch WorkflowSwitches[] = {
    {{gsInProcessStackingCapture, gsInProcessStackingPreview}, &S::SetIsStacking, &S::FFocusStackingFolderTemplate,
     &S::FFocusstackingFolderPrefix, "Stack", &S::FFSUseSubfolders, &W::FFSSubfolders},
    {{gsWorkflowBurstActive}, &S::SetIsBurst, &S::FBurstFolderTemplate, &S::FBurstFolderPrefix, "Burst",
     &S::FBurstUseSubfolders, &W::FBurstSubfolders},
    {{gsWorkflowPulseActive}, &S::SetIsPulse, &S::FPulseFolderTemplate, &S::FPulseFolderPrefix, "Pulse",
     &S::FPulseUseSubfolders, &W::FPulseSubfolders},
    {{gsWorkflowTLCaptureActive}, &S::SetIsTLing, &S::FTLFolderTemplate, &S::FTLFolderPrefix, "Timelapse",
     &S::FTLUseSubfolders, &W::FTLSubfolders},
};

const char WorkflowFolderTemplate[] = "YYYYMMDD_HHNNSS";

// The workflow strips a capture is announced to, each when its test holds.
struct TStripRow
{
    bool (*FTest)(const brxTImageStorage &);
    const char *FController;
    QString TSettings::*FRecentPath;
    bool FHighQualityAllowed;
    bool FRefreshStates;
};

const TStripRow StripRows[] = {
    {[](const S &) { return InAny({gsInProcessStackingCapture, gsInProcessStackingPreview}); },
     "brxThumbnailControllerFocusStacking", &TSettings::FFSRecentPath, true, false},
    {[](const S &) { return InAny({gsWorkflowBurstActive}); }, "brxThumbnailControllerBurst",
     &TSettings::FBurstRecentPath, true, false},
    {[](const S &) { return InAny({gsWorkflowBulb}); }, "brxThumbnailControllerBulb", &TSettings::FBulbRecentPath,
     true, false},
    {[](const S &) { return InAny({gsWorkflowPulseActive}); }, "brxThumbnailControllerPulse",
     &TSettings::FPulseRecentPath, true, true},
    {[](const S &) { return InAny({gsInProcessBracketingCapture}); }, "brxThumbnailControllerHDR",
     &TSettings::FHDRRecentPath, false, false},
    {[](const S &) { return InAny({gsWorkflowTLCaptureActive}); }, "brxThumbnailControllerTL",
     &TSettings::FTLRecentPath, false, false},
    {[](const S &AStorage) { return InAny({gsWorkflowBatch}) && !AStorage.FBatchID.isEmpty(); },
     "brxThumbnailControllerBatch", &TSettings::FBatchRecentPath, false, false},
    {[](const S &) { return InAny({gsWorkflowStopMotionActive}); }, "brxThumbnailControllerStopMotion",
     &TSettings::FSMRecentPath, true, false},
};

} // namespace

void TfrmMain::WireFiling()
{
    using C = brxTCamController;
    connect(CamController, &C::OnRecordMovieBegin, this, &TfrmMain::CamcontrollerOnRecordMovieBegin);
    connect(CamController, &C::OnMovieAddedToCard, this, &TfrmMain::CamControllerMovieAddedToCard);
    connect(CamController, &C::OnMovieTransferProgress, this, &TfrmMain::CamControllerMovieTransferProgress);
    connect(CamController, &C::OnMovieTransferComplete, this, &TfrmMain::CamControllerMovieTransferComplete);
}

bool TfrmMain::UsingLVViewerGL() const
{
    const TframeLiveView *frame = LiveViewFrame();
    return frame && FSettings && FSettings->FUseLiveViewGL && frame->ViewerGL();
}

bool TfrmMain::MustSaveLVImage() const
{
    if (!FSettings)
        return false;
    if (UsingLVViewerGL())
        return FWorkflowTabs.FGLImageSaveOnCapture || FSettings->FSMEnabled || FLVMovieFirstFrame ||
               (FSettings->FStackingLiveViewSaveImage && States().InState(gsInProcessStackingPreview));
    return FWorkflowTabs.FLVImageSave || FSettings->FSMEnabled || FSettings->FStackingLiveViewSaveImage;
}

bool TfrmMain::MustSaveLVImageAsJPG() const
{
    if (!FSettings)
        return false;
    if (UsingLVViewerGL())
        return (FSettings->FStackingLiveViewSaveImage && States().InState(gsInProcessStackingPreview)) ||
               FLVMovieFirstFrame;
    return FSettings->FStackingLiveViewSaveImage;
}

void TfrmMain::SetStripController(const QString &AName, brxTThumbnailController *AController)
{
    FStripControllers.insert(AName, AController);
}

void TfrmMain::PrepareImageStorage(brxTImageStorage &AStorage, const QString &AExtension)
{
    for (int id = 0; id < brxTImageStorage::AskCount; ++id)
        AStorage.FAsk[std::size_t(id)] = FAskList->FindIDValue(TAskItemID(id));

    AStorage.SetIsIntervalometer(States().InState(gsInProcessIntervalometer));
    for (const TWorkflowSwitch &workflow : WorkflowSwitches) {
        bool on = false;
        for (int state : workflow.FStates)
            on = on || States().InState(state);
        (AStorage.*workflow.FSet)(on);
        AStorage.*workflow.FTemplate = QLatin1String(WorkflowFolderTemplate);
        AStorage.*workflow.FPrefix = WorkflowPrefix(workflow.FEnglishPrefix);
        AStorage.*workflow.FUseSubfolders = FWorkflowTabs.*workflow.FSubfolderBox;
    }
    AStorage.FIsStackPreview = States().InState(gsInProcessStackingPreview);
    // A time-lapse with "Chain HDR" brackets every interval into the time-lapse's folder.
    const bool chainedHDR = FWorkflowTabs.FTLHDR && States().InState(gsWorkflowTLCaptureActive);
    AStorage.SetIsBracketing(chainedHDR || States().InState(gsInProcessBracketingCapture));
    AStorage.FBracketFolderTemplate = QLatin1String(WorkflowFolderTemplate);
    AStorage.FBracketFolderPrefix = WorkflowPrefix(chainedHDR ? "TimelapseHDR" : "Bracket");
    AStorage.FBracketUseSubfolders = chainedHDR ? false : FWorkflowTabs.FHDRSubfolders;

    // Both files of a RAW+JPEG shot share one name; the name a template shows is the one
    // the next shot's first file (its JPEG, on most bodies) will take.
    AStorage.FExpectingRAWandJPG = cbImageType->currentText().contains(QLatin1Char('+'));
    AStorage.FFirstOfRawJPGSeries = AStorage.FExpectingRAWandJPG && AExtension == QLatin1String("jpg");
}

void TfrmMain::FollowRawJpegPair(brxTImageStorage &AStorage, const QString &AExtension)
{
    // The naming holds the counters for the first file of a pair and moves them on after
    // the second. Taking the JPEG for the first one gave the two files of a shot different
    // names whenever the camera handed the raw file over first (and the next JPEG-only
    // shot the name of the last pair's JPEG): the first file is the one that comes with no
    // half pair waiting, or one of the same kind as the waiting half, whose twin never came.
    AStorage.FFirstOfRawJPGSeries =
        AStorage.FExpectingRAWandJPG && (FPairFirstExtension.isEmpty() || FPairFirstExtension == AExtension);
    FPairFirstExtension = AStorage.FFirstOfRawJPGSeries ? AExtension : QString();
}

QString TfrmMain::FolderTemplate()
{
    if (edtFolder->text().trimmed().isEmpty())
        edtFolder->setText(GetMyDocumentsFolder());
    return edtFolder->text().trimmed();
}

bool TfrmMain::RefuseNetworkFolder(const QString &AFolderTemplate, QStringList &AMessage)
{
    if (!brxTCaptureStorage::IsNetworkPath(AFolderTemplate))
        return false;
    AMessage = {TranslateText("Storage"),
                TranslateText("UNC paths not supported.  Map a drive to the UNC path instead."), AFolderTemplate};
    edtFolder->setText(brxDBProfile()->GetKeyValStr(QStringLiteral("Storage.Folder"), GetMyDocumentsFolder()));
    return true;
}

bool TfrmMain::MakeCaptureFolders(const QString &AFolder, QString &AMirrorFolder, QStringList &AMessage)
{
    const auto make = [&AMessage](const QString &AFolderToMake, const char *AText) {
        errno = 0;
        if (!QDir().mkpath(AFolderToMake)) {
            AMessage = {TranslateText("Storage"), TranslateText(AText), AFolderToMake, ErrorLine(errno)};
            return false;
        }
        if (!QFileInfo(AFolderToMake).isDir()) {
            AMessage = {TranslateText("Storage"), TranslateText(AText), AFolderToMake};
            return false;
        }
        return true;
    };
    if (!make(AFolder, "Unable to create folder"))
        return false;
    AMirrorFolder.clear();
    if (!FSettings->FMirrorEnabled)
        return true;
    if (brxTCaptureStorage::IsNetworkPath(FSettings->FPathMirrorFolder)) {
        AMessage = {TranslateText("Storage"),
                    TranslateText("Mirror: UNC paths not supported.  Map a drive to the UNC path instead."),
                    FSettings->FPathMirrorFolder};
        return false;
    }
    AMirrorFolder = brxTCaptureStorage::CalcMirrorPath(AFolder, FSettings->FPathMirrorFolder);
    return make(AMirrorFolder, "Unable to create Mirror folder");
}

bool TfrmMain::PrepareCaptureTarget(brxTCaptureStorage &AStorage, const QString &AExtension, TCaptureTarget &ATarget,
                                    QStringList &AMessage)
{
    const QString folderTemplate = FolderTemplate();
    if (RefuseNetworkFolder(folderTemplate, AMessage))
        return false;
    ATarget.Folder = AStorage.CalcPath(folderTemplate, AExtension);
    if (!MakeCaptureFolders(ATarget.Folder, ATarget.MirrorFolder, AMessage))
        return false;
    // A raw capture brings its sidecar: the name must be free for both, here and in the mirror.
    QStringList extensions{AExtension};
    if (brxTCaptureMetadataWriter::TargetOf(AExtension) == brxTCaptureMetadataWriter::TTarget::Sidecar)
        extensions << QStringLiteral("xmp");
    const QStringList mirror =
        ATarget.MirrorFolder.isEmpty() ? QStringList() : QStringList{ATarget.MirrorFolder};
    ATarget.Name =
        brxTCaptureStorage::FreeName(ATarget.Folder, NameWithMainCounter(AStorage), extensions, mirror);
    ATarget.FinalPath = ATarget.Folder + ATarget.Name + QLatin1Char('.') + AExtension;
    ATarget.Temporary = ATarget.FinalPath + QLatin1String(brxTCaptureStorage::TemporarySuffix);
    return true;
}

QString TfrmMain::NameWithMainCounter(brxTCaptureStorage &AStorage)
{
    const QString nameTemplate = edtFileName->text().trimmed();
    AStorage.FCounterMain = FSettings->FImageStorageCounterMain;
    const QString name = AStorage.CalcFileName(nameTemplate.isEmpty() ? QStringLiteral("@MCT") : nameTemplate);
    FSettings->FImageStorageCounterMain = AStorage.FCounterMain;
    // The counter is kept at once: after a crash the next start must not name a capture
    // again with a number that is already on disk.
    FSettings->SaveValue(QStringLiteral("ImageStorageCounterMain"));
    return brxTCaptureStorage::SafeFileName(name);
}

QStringList TfrmMain::KeepUnfiled(QStringList AMessage, const QByteArray &ABytes, const QString &AExtension)
{
    const QString hint = QStringLiteral("capture_") + QString::number(FSettings->FImageStorageCounterMain);
    const QString kept = FFallbackFolders.isEmpty()
                             ? brxTCaptureFallback::Keep(ABytes, hint, AExtension)
                             : brxTCaptureFallback::Keep(ABytes, hint, AExtension, FFallbackFolders);
    if (kept.isEmpty())
        AMessage << TranslateText("The picture could not be kept anywhere else either.");
    else
        AMessage << TranslateText("The picture was kept as") << kept;
    return AMessage;
}

QString TfrmMain::SaveSideImage(const QString &AFolder, const QString &AName, bool AAsJpeg)
{
    const QString extension = AAsJpeg ? QStringLiteral("jpg") : QStringLiteral("lvbmp");
    const QString side =
        AFolder + brxTCaptureStorage::FreeName(AFolder, AName, {extension}) + QLatin1Char('.') + extension;
    QString error;
    bool renaming = false;
    const QByteArray bytes = AAsJpeg ? FLVImageJPG : brxTSideImageWriter::EncodeLvBmp(FLVImage);
    if (brxTSideImageWriter::Save(side, bytes, error, renaming, *FCaptureDisk))
        return side;
    // The capture is still filed: a missing side picture costs only the bake its picture.
    if (renaming)
        ShowCaptureMessage({TranslateText("Error"), TranslateText("Unable to save rename live view file."),
                            side + QLatin1String(brxTCaptureStorage::TemporarySuffix), error});
    else
        ShowCaptureMessage({TranslateText("Error"), TranslateText("Unable to save live view image."), side, error});
    return QString();
}

void TfrmMain::MirrorCopies(const QString &AFiled, const QString &AMirrorFolder)
{
    QStringList paths;
    const QStringList errors = brxTCaptureWriter::Mirror(AFiled, AMirrorFolder, &paths, *FCaptureDisk);
    for (qsizetype i = 0; i < errors.size(); ++i)
        ShowCaptureMessage(WriterFailure(errors[i], paths.value(i)));
}

void TfrmMain::AnnounceCapture(const QString &AFiled, bool AToStrips)
{
    const QString dir = AddTrailingBackslash(QFileInfo(AFiled).absolutePath());
    const auto queue = [this, &AFiled](bool AHighQuality) {
        if (AHighQuality && FSettings->FImageBrowserForceCapturedImageHighQuality)
            brxThumbRepository->ProcessThumbnailHighQuality(AFiled);
        else
            brxThumbRepository->ProcessThumbnail(AFiled);
    };
    if (AToStrips) {
        for (const TStripRow &row : StripRows) {
            if (!row.FTest(*FImageStorage))
                continue;
            if (brxTThumbnailController *controller = FStripControllers.value(QLatin1String(row.FController))) {
                if (controller->Path() != dir)
                    controller->SetPath(dir);
                controller->IgnoreFile(AFiled);
            }
            FSettings.get()->*row.FRecentPath = dir;
            queue(row.FHighQualityAllowed);
            if (row.FRefreshStates)
                States().Refresh();
        }
    }
    // The image browser follows the captures while its Sync is on; a hidden browser is left
    // alone. A browser placed but not there (its window closed) still has the capture baked.
    if (FSettings->FfrmImageBrowserMode == BrowserHidden)
        return;
    TframeImageBrowser *frame = ImageBrowser();
    brxTThumbnailController *browser = frame ? frame->brxThumbnailController : nullptr;
    if (!browser) {
        queue(true);
        FSettings->FImageBrowserRecentPath = dir;
        return;
    }
    if (!browser->AutoSync())
        return;
    browser->IgnoreFile(AFiled);
    queue(true);
    if (browser->Path() != dir) {
        // The tree reports the folder to the frame, which moves its controller there.
        frame->ShellFolderTree->SetPath(RemoveTrailingBackslash(dir));
        if (browser->Path() != dir)
            browser->SetPath(dir);
        FSettings->FImageBrowserRecentPath = browser->Path();
    }
}

void TfrmMain::CountLostCapture(const QString &AExtension)
{
    brxTImageStorage &storage = *FImageStorage;
    PrepareImageStorage(storage, AExtension);
    FollowRawJpegPair(storage, AExtension);
    NameWithMainCounter(storage);
    if (!(storage.FExpectingRAWandJPG && storage.FFirstOfRawJPGSeries))
        AdvanceWorkflows(false);
}

void TfrmMain::AdvanceWorkflows(bool ACameIn)
{
    brxTImageStorage &storage = *FImageStorage;
    if (InAny({gsInProcessStackingCapture, gsInProcessStackingPreview}) &&
        FWorkflowTabs.FFSSlices == storage.FCounterStack) {
        States().RemoveState(gsInProcessStackingCapture);
        States().Refresh();
        States().RemoveState(gsInProcessStackingPreview);
        States().Refresh();
        FSequences->FocusStack.CaptureFinished();
        if (QFileInfo(FSettings->FFocusStackZSPath).isFile() && FWorkflowTabs.FFSExportZerene &&
            FWorkflowTabs.FFSSubfolders)
            StartFocusStacker();
    }

    // A Nikon body shoots the burst's count of frames. A Canon body holds the shutter for
    // that many seconds and shoots at its own rate meanwhile: its burst lasts until the
    // next one starts, so that no frame of it starts the burst's folder and numbering anew.
    if (States().InState(gsWorkflowBurstActive) && storage.FCounterBurst == FWorkflowTabs.FBurstShootingNum &&
        CamController->Manufacturer() != brxCanon)
        storage.SetIsBurst(false);

    if (ACameIn && FSettings->FLVIBAutoToggle && States().InState(gsInLiveView) && States().InState(gsWorkflowNone)) {
        // The browser comes in front as "Toggle IB/LV" brings it, with that action's
        // requirements and its record of which view is in front; the return timer counts
        // afresh from this capture.
        tmrLVIBToggle->stop();
        ExecuteActionId(ActionToggleBrowserLiveView);
        tmrLVIBToggle->start();
    }

    const bool chainedHDR = FWorkflowTabs.FTLHDR && States().InState(gsWorkflowTLCaptureActive);
    if (chainedHDR || States().InState(gsInProcessBracketingCapture)) {
        if (FWorkflowTabs.FHDRCount == storage.FCounterBracket) {
            CamController->SessionMsg(0, QString(), -1);
            States().RemoveState(gsInProcessBracketingCapture);
            if (!chainedHDR) {
                States().RemoveState(gsCamBusy);
                States().Refresh();
            }
            storage.SetIsBracketing(false);
            FSequences->HDR.CaptureFinished();
        } else if (FWorkflowTabs.FHDRCount > storage.FCounterBracket) {
            FWorkflowTabs.FHDRItemIndex = storage.FCounterBracket;
            FWorkflowTabs.FTLPosition = storage.FCounterTL;
        }
    }

    if (States().InState(gsWorkflowTLCaptureActive)) {
        bool ends = false;
        if (FWorkflowTabs.FTLHDR)
            ends = !storage.FIsBracketing && FWorkflowTabs.FHDRCount * FTLTotalToShoot == storage.FCounterTL;
        else
            ends = storage.FCounterTL == FTLTotalToShoot;
        if (ends) {
            CamController->SessionMsg(0, QString(), -1);
            States().RemoveAddState(gsWorkflowTLCaptureActive, gsWorkflowTLCaptureInActive);
            States().RemoveState(gsCamBusy);
            States().Refresh();
            storage.SetIsTLing(false);
        }
        if (storage.FCounterTL < FTLTotalToShoot)
            FWorkflowTabs.FTLPosition = storage.FCounterTL;
    }

    if (States().InState(gsWorkflowLongExposureCap)) {
        FWorkflowTabs.FLEShutterSpeed = ReadLastShutterSpeed();
        edtLEShutterSpeed->setText(FWorkflowTabs.FLEShutterSpeed);
        States().RemoveState(gsWorkflowLongExposureCap);
    }
    ShowWorkflowProgress();
}

void TfrmMain::CamcontrollerOnImageTransferComplete(brxTCamController *, const QString &, brxTCamEventData *AData)
{
    const QString extension = AData->FEventValStr.toLower();
    const QByteArray &bytes = AData->FEventValStream;
    brxTImageStorage &storage = *FImageStorage;
    SetTransferProgress(100, true);
    PrepareImageStorage(storage, extension);
    FollowRawJpegPair(storage, extension);

    // Until the bytes are on disk, every way out keeps them in the fallback folder.
    const auto endUnfiled = [&](const QStringList &AMessage) {
        SetTransferProgress(0, false);
        ShowCaptureMessage(States().InState(gsInProcessStackingPreview) ? AMessage
                                                                        : KeepUnfiled(AMessage, bytes, extension));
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

    // Once per shot: of a RAW+JPEG pair, the JPEG brings the side picture.
    const bool pairGate = !(storage.FExpectingRAWandJPG && storage.FFirstOfRawJPGSeries);
    const bool stackPreview = States().InState(gsInProcessStackingPreview);
    const bool sideAsJpeg = FSettings->FStackingLiveViewSaveImage && stackPreview;
    QString side;
    if (CamController->LiveViewEnabled() && MustSaveLVImage() &&
        (!storage.FExpectingRAWandJPG || storage.FFirstOfRawJPGSeries))
        side = SaveSideImage(folder, name, sideAsJpeg);

    // In a focus-stack preview the capture itself is not kept: the side JPEG stands for it.
    QString filed;
    if (!stackPreview) {
        for (const brxTIptcField &field : brxTIptcFields::All())
            storage.*field.FStorageValue = (this->*field.FEdit)->text().trimmed();
        const brxTCaptureWriter::TResult result =
            brxTCaptureWriter::Save(storage, folder, name, extension, bytes, *FCaptureDisk);
        if (result.FPath.isEmpty())
            return endUnfiled(WriterFailure(result.FErrors.value(0), temporary));
        SetTransferProgress(0, false);
        for (const QString &error : result.FErrors)
            ShowCaptureMessage(WriterFailure(error, temporary));
        if (result.FPath != finalPath)
            return; // the bytes stay under the temporary name
        filed = finalPath;
    } else if (sideAsJpeg && extension == QLatin1String("jpg")) {
        filed = side;
    }
    SetTransferProgress(0, false);

    if (!filed.isEmpty() && !mirrorFolder.isEmpty())
        MirrorCopies(filed, mirrorFolder);
    if (!filed.isEmpty() && extension != QLatin1String("tiff"))
        AnnounceCapture(filed, true);
    if (pairGate)
        AdvanceWorkflows();
    if (!filed.isEmpty() && FSettings->FExportEnabled)
        FileExport(filed);
}

void TfrmMain::FileExport(const QString &AFullPath)
{
    brxTExportCommand::Run(FSettings->FExportPath, AFullPath);
}
