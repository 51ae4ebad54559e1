/*
 * Builds the main window in two stages. The constructor creates the skin manager and the global
 * state manager and enters the starting-up state; FinishCreate then collects the controls that
 * exist by that time, at the latest when the window is first shown. Skin events run from the skin
 * manager through DoSkinChanging and DoSkinChanged to whichever handlers are set, and LoadTheme
 * relies on SkinFolder and ThemeExists to choose the theme it activates.
 */
#include "foundation/forms/brxTMainForm.h"

#include "foundation/forms/brxFormGeometry.h"
#include "foundation/forms/brxTForm.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiRefreshClock.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTThemeFile.h"
#include "foundation/utils/brxUtils.h"
#include "platform/qt/brxObjectTags.h"

#include <QCoreApplication>
#include <QDir>

brxTMainForm::brxTMainForm(QWidget *AParent, std::unique_ptr<brxTGuiRefreshClock> AClock)
    : QMainWindow(AParent)
{
    CreateSkinManager();
    CreateSkinProvider();
    BRXTGuiStateManager *manager = BRXTGuiStateManager::CreateGlobal(std::move(AClock));
    manager->LoadStorage();
    // Only the state is set here, without a refresh: the subclass has not built its controls yet,
    // so the rules would find nothing to act on.
    manager->RemoveAddState(gsNone, gsStartingUp);
}

brxTMainForm::~brxTMainForm()
{
    // This body runs before QWidget deletes the child widgets, so the state manager is gone before
    // the controls and the skin manager are.
    BRXTGuiStateManager::DestroyGlobal();
}

void brxTMainForm::CreateSkinManager()
{
    // The skin stays off until a theme is loaded; the pack's switches for animations,
    // borders and foreign control classes have no counterpart here.
    FSkinManager = new BRXTsSkinManager(this);
    FSkinManager->setObjectName(QStringLiteral("SkinManager"));
    FSkinManager->SetScaleMode(BRXTsSkinManager::ScaleModeAuto);
    // The handlers are looked up when the event fires, so one set after construction is still
    // called.
    FSkinManager->SetOnSkinChangingEvent([this](const QString &AName) { DoSkinChanging(AName); });
    FSkinManager->SetOnSkinChangedEvent([this](const QString &AName) { DoSkinChanged(AName); });
}

void brxTMainForm::CreateSkinProvider()
{
    // The window's own surface takes the skin's form colours.
    BRXTsSkinManager::SetSkinSection(this, QStringLiteral("FORM"));
}

void brxTMainForm::DoSkinChanging(const QString &AName)
{
    if (FOnSkinChangingEvent)
        FOnSkinChangingEvent(AName);
}

void brxTMainForm::DoSkinChanged(const QString &AName)
{
    if (FOnSkinChangedEvent)
        FOnSkinChangedEvent(AName);
}

QString brxTMainForm::SkinFolder() const
{
    const QString folder =
        FExecutableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FExecutableFolder;
    return AddTrailingBackslash(folder) + QStringLiteral("Themes");
}

bool brxTMainForm::ThemeExists(const QString &AName) const
{
    if (AName.isEmpty())
        return false;
    try {
        const QString path = QDir(SkinFolder()).filePath(AName + QLatin1String(brxTThemeFile::Extension));
        // The name inside the file must match exactly, case included: asking for "dark" fails if
        // the loaded theme calls itself "Dark". An unreadable theme counts as absent.
        return brxTThemeFile::Load(path).Name() == AName;
    } catch (const brxEThemeFile &) {
        return false;
    }
}

void brxTMainForm::LoadTheme(const QString &ATheme, const QString &ADefaultTheme, int AHueOffset, int ASaturation,
                             int ABrightness)
{
    FSkinManager->BeginUpdate();
    FSkinManager->SetSkinDirectory(SkinFolder());
    // Only ATheme is checked; ADefaultTheme is passed on as it is.
    FSkinManager->SetSkinName(ThemeExists(ATheme) ? ATheme : ADefaultTheme);
    FSkinManager->SetHueOffset(AHueOffset);
    FSkinManager->SetSaturation(ASaturation);
    FSkinManager->SetBrightness(ABrightness);
    FSkinManager->SetActive(true);
    FSkinManager->EndUpdate(true);
    if (brxTColorProfile *profile = FSkinManager->brxColorProfile())
        profile->UpdateColors();
    FSkinManager->RepaintForms();
}

void brxTMainForm::FinishCreate()
{
    if (FFinished)
        return;
    // Set before the work, so a show event arriving during registration cannot start it again.
    FFinished = true;
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager)
        return;
    const QString name = brx::ComponentName(this);
    if (!name.isEmpty())
        manager->Registry().RegisterWindow(name, this);
    manager->GetAllWinControls();
    // Must follow GetAllWinControls, because the rules act on the collected controls. If the
    // manager is no more than 100 ms old, this arms the timer instead of refreshing at once.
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
    // Adding the flag keeps the other window states.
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
