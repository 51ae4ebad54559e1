// The transfer gauge and the messages of the filing of captures (TfrmMain_filing.cpp,
// TfrmMain_movies.cpp).

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/dialogs/brxDialogs.h"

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
