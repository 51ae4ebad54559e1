/*
 * Provides the separate window for live view and keeps one instance of it, created hidden by
 * CreateLiveViewExt. Closing saves the placement, lets the base class handle the event and then
 * calls the attach handler, if one is set. The window is not deleted on close, so it can be shown
 * again.
 */
#include "foundation/windows/TfrmLiveViewExt.h"

#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/windows/brxTMaximizeButton.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<TfrmLiveViewExt> GLiveViewExt;

} // namespace

TfrmLiveViewExt::TfrmLiveViewExt(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmLiveViewExt"));
    setWindowTitle(QStringLiteral("Live View"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(300, 200);
    QFont font = this->font();
    font.setPixelSize(12);
    setFont(font);

    // The live-view frame fills the window once the main window puts it here.
    auto *layout = new QVBoxLayout(this);
    // Without margins the hosted frame reaches the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);

    btnMaximize = new brxTMaximizeButton(this, QStringLiteral("btnMaximize"), palette().color(QPalette::WindowText));
}

void TfrmLiveViewExt::ToggleMaximized()
{
    brxTMaximizeButton::ToggleMaximized(this);
}

void TfrmLiveViewExt::closeEvent(QCloseEvent *AEvent)
{
    SavePlacement();
    brxTForm::closeEvent(AEvent);
    if (FOnAttach)
        FOnAttach();
}

TfrmLiveViewExt *CreateLiveViewExt(brxTMainForm *AHost)
{
    // An existing window is returned untouched, so its placement is not loaded again.
    if (GLiveViewExt)
        return GLiveViewExt;
    // Owned by the main window and freed with it.
    TfrmLiveViewExt *window = brxCreateForm<TfrmLiveViewExt>(AHost).release();
    AHost->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
    window->LoadPlacement();
    window->hide();
    GLiveViewExt = window;
    return window;
}

TfrmLiveViewExt *frmLiveViewExt()
{
    return GLiveViewExt;
}
