// Filing a downloaded image: folder and name from the templates, the bytes written under a
// temporary name with the IPTC texts of the Metadata tab, the final name that never
// replaces a file, and the catalogue entry. It runs inside the camera controller's
// blocking report, so a message shown here holds the camera thread until it is closed.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/core/brxTCamEventData.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "mainwindow/frmmain/brxTIptcFields.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <cerrno>

namespace {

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

bool IsNetworkPath(const QString &APath)
{
    return APath.startsWith(QLatin1String("\\\\")) || APath.startsWith(QLatin1String("//"));
}

} // namespace

void TfrmMain::CamcontrollerOnImageTransferComplete(brxTCamController *, const QString &, brxTCamEventData *AData)
{
    const QString extension = AData->FEventValStr.toLower();
    SetTransferProgress(100, true);

    QString folderTemplate = edtFolder->text().trimmed();
    if (folderTemplate.isEmpty()) {
        edtFolder->setText(GetMyDocumentsFolder());
        folderTemplate = edtFolder->text().trimmed();
    }
    if (IsNetworkPath(folderTemplate)) {
        ShowCaptureMessage({TranslateText("Storage"),
                            TranslateText("UNC paths not supported.  Map a drive to the UNC path instead."),
                            folderTemplate});
        edtFolder->setText(brxDBProfile()->GetKeyValStr(QStringLiteral("Storage.Folder"), GetMyDocumentsFolder()));
        SetTransferProgress(0, false);
        return;
    }

    const QString folder = FImageStorage->CalcPath(folderTemplate, extension);
    errno = 0;
    if (!QDir().mkpath(folder)) {
        ShowCaptureMessage({TranslateText("Storage"), TranslateText("Unable to create folder"), folder,
                            TranslateText("Error Code") + QStringLiteral(": ") + QString::number(errno)});
        SetTransferProgress(0, false);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        ShowCaptureMessage({TranslateText("Storage"), TranslateText("Unable to create folder"), folder});
        SetTransferProgress(0, false);
        return;
    }

    // The JPEG of a RAW+JPEG pair comes first; both files of a shot share one name.
    FImageStorage->FExpectingRAWandJPG = cbImageType->currentText().contains(QLatin1Char('+'));
    FImageStorage->FFirstOfRawJPGSeries = FImageStorage->FExpectingRAWandJPG && extension == QLatin1String("jpg");

    const QString nameTemplate = edtFileName->text().trimmed();
    FImageStorage->FCounterMain = FSettings->FImageStorageCounterMain;
    QString name = FImageStorage->CalcFileName(nameTemplate.isEmpty() ? QStringLiteral("@MCT") : nameTemplate);
    FSettings->FImageStorageCounterMain = FImageStorage->FCounterMain;
    if (QFileInfo::exists(folder + name + QLatin1Char('.') + extension))
        name += QStringLiteral("--(%1)").arg(brxTCaptureStorage::FindMaxDuplicateCounter(folder, name, extension));

    // In a focus-stack preview the capture itself is not kept.
    QString finalPath = folder + name + QLatin1Char('.') + extension;
    if (!BRXGuiStateManager()->InState(gsInProcessStackingPreview)) {
        for (const brxTIptcField &field : brxTIptcFields::All())
            FImageStorage.get()->*field.FStorageValue = (this->*field.FEdit)->text().trimmed();
        const brxTCaptureWriter::TResult result =
            brxTCaptureWriter::Save(*FImageStorage, folder, name, extension, AData->FEventValStream);
        const QString temporary = finalPath + QLatin1String(brxTCaptureWriter::TemporarySuffix);
        if (result.FPath.isEmpty()) {
            ShowCaptureMessage(WriterFailure(result.FErrors.value(0), temporary));
            SetTransferProgress(0, false);
            return;
        }
        for (const QString &error : result.FErrors)
            ShowCaptureMessage(WriterFailure(error, temporary));
        if (result.FPath != finalPath) {
            SetTransferProgress(0, false);
            return; // the bytes stay under the temporary name
        }
    }
    SetTransferProgress(0, false);

    if (extension != QLatin1String("tiff"))
        QueueForCatalogue(finalPath);
}

void TfrmMain::QueueForCatalogue(const QString &AFinalPath)
{
    // The image browser's catalogue is kept up to date from the first capture on, also
    // before the browser is shown.
    if (FSettings->FfrmImageBrowserMode == BrowserHidden)
        return;
    if (FSettings->FImageBrowserForceCapturedImageHighQuality)
        brxThumbRepository->ProcessThumbnailHighQuality(AFinalPath);
    else
        brxThumbRepository->ProcessThumbnail(AFinalPath);
    FSettings->FImageBrowserRecentPath = QFileInfo(AFinalPath).absolutePath();
}

void TfrmMain::SetTransferProgress(int APosition, bool AVisible)
{
    gaFileTransfer->setValue(std::clamp(APosition, 0, 100));
    gaFileTransfer->setVisible(AVisible);
}

void TfrmMain::ShowCaptureMessage(const QStringList &ALines)
{
    DlgShowMessage(ALines, CallerRect());
}
