#pragma once

#include "foundation/guistate/brxTGuiRefreshClock.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class BRXTsSkinManager;
class brxTForm;

// Base of the main window. It creates the program's skin manager and the GUI state
// manager, both living as long as the window, with state 10 (starting up) already active
// while the subclass builds itself; once the controls exist (FinishCreate) it registers
// the window with the state manager and applies the rules. It loads themes from the
// "Themes" folder beside the executable, checks a stored position against the monitors,
// maximises the window and configures the tool windows it opens.
class brxTMainForm : public QMainWindow
{
    Q_OBJECT

public:
    using BRXTSkinChangedEvent = std::function<void(const QString &AThemeName)>;
    using BRXTSkinChangingEvent = std::function<void(const QString &AThemeName)>;

    // AClock: the GUI state manager's refresh clock; none means the Qt timer.
    explicit brxTMainForm(QWidget *AParent = nullptr, std::unique_ptr<brxTGuiRefreshClock> AClock = nullptr);
    ~brxTMainForm() override;

    // Registers the window and its controls with the GUI state manager and refreshes with
    // state 10 active. Runs once; brxCreateForm calls it.
    void FinishCreate();
    bool IsFinished() const { return FFinished; }

    // Replaces a stored position that lies on no monitor by (50, 50); no tolerance.
    void ValidateFormPosition(int &ALeft, int &ATop) const;
    void brxMaximize();

    // Opening a tool window: its placement key is this window's, it docks magnetically
    // to this window with AMargin.
    void ConfigureToolWindow(brxTForm &AForm, int AMargin);

    // Activates ATheme from the skin folder, or ADefaultTheme when the folder has no such
    // theme, shifted by the three values, in one update of the skin manager; then the
    // colour profile follows and every window repaints.
    void LoadTheme(const QString &ATheme, const QString &ADefaultTheme, int AHueOffset, int ASaturation,
                   int ABrightness);
    // Whether the skin folder holds a usable theme of that name.
    bool ThemeExists(const QString &AName) const;
    // The executable's folder + "Themes".
    QString SkinFolder() const;

    BRXTsSkinManager *SkinManager() const { return FSkinManager; }

    // Raised before and after every change of the skin, with the theme's name.
    void SetOnSkinChangingEvent(BRXTSkinChangingEvent AEvent) { FOnSkinChangingEvent = std::move(AEvent); }
    void SetOnSkinChangedEvent(BRXTSkinChangedEvent AEvent) { FOnSkinChangedEvent = std::move(AEvent); }

    QString FAppRootKey; // registry file as brxTRegistry takes it; empty: the user's own
    QString FAppKey;     // the settings key, "\Software\<short name>"
    // The folder the program runs from, with a trailing "/"; empty: the running
    // executable's. The skin folder lies in it.
    QString FExecutableFolder;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void DoSkinChanging(const QString &AName);
    void DoSkinChanged(const QString &AName);

private:
    void CreateSkinManager();
    void CreateSkinProvider();

    bool FFinished = false;
    BRXTsSkinManager *FSkinManager = nullptr; // owned through the window
    BRXTSkinChangingEvent FOnSkinChangingEvent;
    BRXTSkinChangedEvent FOnSkinChangedEvent;
};
