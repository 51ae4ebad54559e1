// The transfer gauge, the messages of the filing of captures (TfrmMain_filing.cpp,
// TfrmMain_movies.cpp) and of the downloads that did not bring their file.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"

#include <QProgressBar>

#include <algorithm>

void TfrmMain::SetTransferProgress(int APosition, bool AVisible)
{
    gaFileTransfer->setValue(std::clamp(APosition, 0, 100));
    gaFileTransfer->setVisible(AVisible);
}

void TfrmMain::ShowCaptureMessage(const QStringList &ALines)
{
    DlgShowMessage(ALines, CallerRect());
}

void TfrmMain::CamcontrollerOnImageTransferFailed(brxTCamController *, const QString &AEvent,
                                                  brxTCamEventData *AData)
{
    ReportFailedDownload(AEvent, AData, false);
}

void TfrmMain::CamControllerMovieTransferFailed(brxTCamController *, const QString &AEvent,
                                                brxTCamEventData *AData)
{
    // No filing follows: the recording's busy and transferring states end here.
    if (BRXTGuiStateManager *states = BRXGuiStateManager()) {
        states->RemoveState(gsCamBusy);
        states->RemoveAddRefreshState(gsMovieTransferring, gsNone);
    }
    ReportFailedDownload(AEvent, AData, true);
}

void TfrmMain::ReportFailedDownload(const QString &AEvent, const brxTCamEventData *AData, bool AMovie)
{
    SetTransferProgress(0, false);
    if (AData && AData->FEventValBool) {
        // The file came and was filed; only a later step of the camera's failed.
        qWarning("Download finished, then the camera reported: %s", qUtf8Printable(AData->FEventValStr));
        return;
    }
    // The camera's own name when it told one; otherwise the kind of file.
    QString file = AData ? AData->FEventValBodyFileNameStr : QString();
    if (file.isEmpty()) {
        file = TranslateText(AMovie ? "A new movie on the camera" : "A new file on the camera");
        if (AData && !AData->FEventValStr2.isEmpty())
            file += QStringLiteral(" (") + AData->FEventValStr2.toUpper() + QLatin1Char(')');
    }
    const QString reason = AData && !AData->FEventValStr.isEmpty() ? AData->FEventValStr : AEvent;
    // The shot was taken: a workflow counting its captures must not wait for this one.
    if (!AMovie) {
        const QString kind = AData ? AData->FEventValStr2.toLower() : QString();
        CountLostCapture(kind.isEmpty() ? QStringLiteral("jpg") : kind);
    }
    CamController->SessionMsg(0, TranslateText("Download failed") + QStringLiteral(": ") + file, -1);
    ShowCaptureMessage({TranslateText("Download"),
                        TranslateText(AMovie ? "The camera could not deliver this movie:"
                                             : "The camera could not deliver this file:"),
                        file, TranslateText("Reason") + QStringLiteral(": ") + reason});
}
