/*
 * Builds the detached browser window and hands out its single instance. OpenImageBrowserForm
 * creates the window when none exists, sets it up for its host and shows it; a further call shows
 * the same window again. The first show loads the saved placement. Closing saves the placement,
 * deletes the browser frame if it sits inside this window, and then schedules the window's own
 * deletion.
 */
#include "catalogue/browser/TfrmImageBrowser.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/windows/brxTMaximizeButton.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Clears itself when the window is destroyed, so the next open after that creates a new one.
QPointer<TfrmImageBrowser> GImageBrowserForm;

QColor GlobalFontColor(const QWidget &AWindow)
{
    if (const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager(); manager && manager->IsSkinned())
        return delphi::ColorToQColor(manager->SkinColors().GlobalFontColor());
    return AWindow.palette().color(QPalette::WindowText);
}

} // namespace

TfrmImageBrowser::TfrmImageBrowser(QWidget *AOwner) : brxTForm(AOwner)
{
    setObjectName(QStringLiteral("frmImageBrowser"));
    setWindowTitle(QStringLiteral("Image Browser"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(300, 200);
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    // The browser frame fills the window once the main window puts it here.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // It acts on the press, as a title-bar button does.
    btnTitleMaximize = new brxTMaximizeButton(this, QStringLiteral("btnTitleMaximize"), GlobalFontColor(*this),
                                              brxTMaximizeButton::TTrigger::Press);
}

TfrmImageBrowser::~TfrmImageBrowser() = default;

void TfrmImageBrowser::TitleButtonMouseDown()
{
    brxTMaximizeButton::ToggleMaximized(this);
}

void TfrmImageBrowser::showEvent(QShowEvent *AEvent)
{
    // The flag limits loading to the first show; showing the same window again leaves it where the
    // user put it.
    if (!FPlaced) {
        FPlaced = true;
        LoadSettings();
    }
    brxTForm::showEvent(AEvent);
}

void TfrmImageBrowser::closeEvent(QCloseEvent *AEvent)
{
    SaveSettings();
    // The frame goes with the window, without saving its settings.
    if (TframeImageBrowser *frame = frameImageBrowser(); frame && isAncestorOf(frame))
        delete frame;
    brxTForm::closeEvent(AEvent);
    // Deletion waits for the event loop, because this handler still runs inside the window being
    // closed.
    deleteLater();
}

TfrmImageBrowser *OpenImageBrowserForm(brxTMainForm *AHost)
{
    if (!GImageBrowserForm) {
        TfrmImageBrowser *window = brxCreateForm<TfrmImageBrowser>(AHost).release(); // freed when closed
        if (AHost)
            AHost->ConfigureToolWindow(*window, brxTForm::DefaultMagneticMargin);
        // Set after ConfigureToolWindow, which is given a magnetic margin, so that this window
        // ends up without docking.
        window->FMagneticEnabled = false;
        GImageBrowserForm = window;
    }
    GImageBrowserForm->show();
    return GImageBrowserForm;
}

TfrmImageBrowser *frmImageBrowser()
{
    return GImageBrowserForm;
}
