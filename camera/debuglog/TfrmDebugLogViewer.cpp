/*
 * Builds the command stack window and feeds it from the controller's log signal. Each log item
 * goes first into FRows, which decides whether it is a count, a new row, a changed row or nothing
 * to show, and LogUpdate then brings the list widget in line. The delegate paints from FRows and
 * not from the widget's items, so row numbers must match in both.
 */
#include "camera/debuglog/TfrmDebugLogViewer.h"

#include "camera/controller/brxTCamController.h"
#include "camera/debuglog/brxTCamLogRowDelegate.h"
#include "foundation/forms/brxShowToolWindow.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// A QPointer, so it turns null by itself once the window is destroyed.
QPointer<TfrmDebugLogViewer> GDebugLogViewer;
} // namespace

TfrmDebugLogViewer::TfrmDebugLogViewer(brxTCamController *AController, QWidget *AOwner)
    : brxTForm(AOwner), FCamController(AController)
{
    setObjectName(QStringLiteral("frmDebugLogViewer"));
    setWindowTitle(QStringLiteral("Command Stack"));

    auto *layout = new QVBoxLayout(this);
    lblStackCount = new BRXTsLabel(this);
    lblStackCount->setObjectName(QStringLiteral("lblStackCount"));
    layout->addWidget(lblStackCount);
    lbCommands = new QListWidget(this);
    lbCommands->setObjectName(QStringLiteral("lbCommands"));
    lbCommands->setUniformItemSizes(true);
    lbCommands->setItemDelegate(new brxTCamLogRowDelegate(FRows, lbCommands));
    layout->addWidget(lbCommands, 1);

    auto *footer = new QHBoxLayout;
    btnClear = new TsButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClose = new TsButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    footer->addWidget(btnClear);
    footer->addStretch(1);
    footer->addWidget(btnClose);
    layout->addLayout(footer);

    connect(btnClear, &QPushButton::clicked, this, &TfrmDebugLogViewer::btnClearClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    if (FCamController) {
        // Logging is switched on for as long as the viewer is open; closeEvent and the destructor
        // switch it off again.
        FCamController->FDebug = true;
        connect(FCamController, &brxTCamController::OnLogUpdate, this, &TfrmDebugLogViewer::LogUpdate);
    }
}

TfrmDebugLogViewer::~TfrmDebugLogViewer()
{
    // The QPointer is null if the controller was destroyed first.
    if (FCamController)
        FCamController->FDebug = false;
}

void TfrmDebugLogViewer::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    // Show events also come when a hidden window is shown again; loading just once keeps it where
    // the user has moved it since.
    if (!FPlaced) {
        FPlaced = true;
        LoadPlacement();
    }
}

void TfrmDebugLogViewer::closeEvent(QCloseEvent *AEvent)
{
    if (FCamController)
        FCamController->FDebug = false;
    btnClearClick();
    SavePlacement();
    brxTForm::closeEvent(AEvent);
}

void TfrmDebugLogViewer::btnClearClick()
{
    // Rows go before items; in between, the delegate's range check covers items that have no row.
    FRows.Clear();
    lbCommands->clear();
}

void TfrmDebugLogViewer::LogUpdate(brxTCamController *, qint32, brxTCamLogItem *ACamLogItem)
{
    if (!ACamLogItem)
        return;
    // One repaint for the whole update.
    lbCommands->setUpdatesEnabled(false);
    const brxTCamLogRows::TUpdate update = FRows.LogUpdate(*ACamLogItem);
    switch (update.FKind) {
    case brxTCamLogRows::TUpdate::StackCount:
        lblStackCount->setText(update.FStackCount);
        break;
    case brxTCamLogRows::TUpdate::Appended:
        lbCommands->addItem(brxTCamLogRows::Key(FRows.At(update.FRow)));
        break;
    case brxTCamLogRows::TUpdate::Replaced:
        // The item stays as it is; the changed row is already in FRows and only needs painting.
        lbCommands->setCurrentRow(update.FRow);
        lbCommands->viewport()->update();
        break;
    case brxTCamLogRows::TUpdate::Dropped:
        break;
    }
    lbCommands->setUpdatesEnabled(true);
}

TfrmDebugLogViewer *ShowDebugLogViewer(brxTMainForm *AHost, brxTCamController *AController)
{
    return brxShowToolWindow(GDebugLogViewer, AHost, AController);
}

TfrmDebugLogViewer *frmDebugLogViewer()
{
    return GDebugLogViewer;
}
