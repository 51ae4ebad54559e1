#include "foundation/forms/brxTMainForm.h"

#include "foundation/forms/brxFormGeometry.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiRefreshClock.h"
#include "platform/qt/brxObjectTags.h"

brxTMainForm::brxTMainForm(QWidget *AParent, std::unique_ptr<brxTGuiRefreshClock> AClock)
    : QMainWindow(AParent)
{
    BRXTGuiStateManager *manager = BRXTGuiStateManager::CreateGlobal(std::move(AClock));
    manager->LoadStorage();
    manager->RemoveAddState(gsNone, gsStartingUp);
}

brxTMainForm::~brxTMainForm()
{
    BRXTGuiStateManager::DestroyGlobal();
}

void brxTMainForm::FinishCreate()
{
    if (FFinished)
        return;
    FFinished = true;
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager)
        return;
    const QString name = brx::ComponentName(this);
    if (!name.isEmpty())
        manager->Registry().RegisterWindow(name, this);
    manager->GetAllWinControls();
    manager->RemoveAddRefreshState(gsNone, gsStartingUp);
}

void brxTMainForm::showEvent(QShowEvent *AEvent)
{
    FinishCreate();
    QMainWindow::showEvent(AEvent);
}

void brxTMainForm::ValidateFormPosition(int &ALeft, int &ATop) const
{
    ::ValidateFormPosition(ALeft, ATop, MainFormTolerance);
}

void brxTMainForm::brxMaximize()
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

void brxTMainForm::ConfigureToolWindow(brxTForm &AForm, int AMargin)
{
    AForm.FAppRootKey = FAppRootKey;
    AForm.FAppKey = FAppKey;
    AForm.FMagneticEnabled = true;
    AForm.FMagneticMargin = AMargin;
    AForm.FMagneticHostForm = this;
}
