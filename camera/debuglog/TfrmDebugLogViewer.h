#pragma once

#include "camera/debuglog/brxTCamLogRows.h"
#include "foundation/forms/brxTForm.h"

#include <QPointer>

class brxTCamController;
class brxTMainForm;
class BRXTsLabel;
class QListWidget;
class TsButton;

// The command stack: every camera command and event as it passes through the camera
// controller, one row each, a command's row updated in place as it starts and completes,
// with the number of commands waiting in the camera thread. While it is open the
// controller keeps its log (FDebug) and reports each entry to it; closing it ends that.
class TfrmDebugLogViewer : public brxTForm
{
    Q_OBJECT

public:
    explicit TfrmDebugLogViewer(brxTCamController *AController, QWidget *AOwner = nullptr);
    ~TfrmDebugLogViewer() override;

    // The controller's log event: adds or updates a row inside one list update.
    void LogUpdate(brxTCamController *ASender, qint32 AIndex, brxTCamLogItem *ACamLogItem);
    // "Clear": forgets every row.
    void btnClearClick();

    const brxTCamLogRows &Rows() const { return FRows; }

    QListWidget *lbCommands;
    BRXTsLabel *lblStackCount;
    TsButton *btnClear;
    TsButton *btnClose;
    QPointer<brxTCamController> FCamController; // not owned

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    brxTCamLogRows FRows;
    bool FPlaced = false;
};

// Creates the command stack on first use for the controller, which then logs, and shows it.
TfrmDebugLogViewer *ShowDebugLogViewer(brxTMainForm *AHost, brxTCamController *AController);
// The open command stack; null while it is closed.
TfrmDebugLogViewer *frmDebugLogViewer();
