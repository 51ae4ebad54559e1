/*
 * Shows a frameless notice, kept as a single instance, while the program closes. ShowShuttingDown
 * creates it on the first call; each call then sets the caption, centres the notice on the host if
 * there is one, and raises it.
 */
#include "foundation/windows/TfrmShuttingDown.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/widgets/TsPanel.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<TfrmShuttingDown> GShuttingDown;
} // namespace

TfrmShuttingDown::TfrmShuttingDown(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmShuttingDown"));
    setWindowTitle(QStringLiteral("Shutting Down"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(278, 67);
    SetColor(Qt::white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblMsg = new TsPanel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setFrameShape(QFrame::Box);
    QFont font = lblMsg->font();
    font.setPixelSize(21);
    lblMsg->setFont(font);
    layout->addWidget(lblMsg);
}

TfrmShuttingDown *ShowShuttingDown(QWidget *AHost)
{
    if (!GShuttingDown) {
        GShuttingDown = brxCreateForm<TfrmShuttingDown>(AHost).release();
        // Magnetic docking is switched off for this window, although the host form is still
        // recorded.
        GShuttingDown->FMagneticEnabled = false;
        GShuttingDown->FMagneticHostForm = AHost;
    }
    GShuttingDown->lblMsg->SetCaption(TranslateText(QStringLiteral("Shutting down")) + QStringLiteral("..."));
    // Half the notice's size is taken off the host's centre: rect().center() is (138, 33) for 278
    // x 67.
    if (AHost)
        GShuttingDown->move(AHost->frameGeometry().center() - GShuttingDown->rect().center());
    GShuttingDown->show();
    GShuttingDown->raise();
    return GShuttingDown;
}

TfrmShuttingDown *frmShuttingDown()
{
    return GShuttingDown;
}
