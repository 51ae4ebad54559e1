#pragma once

#include "foundation/guistate/brxTGuiRefreshClock.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class brxTForm;

// Base of the main window. It creates the program's GUI state manager, which lives as
// long as the window, with state 10 (starting up) already active while the subclass
// builds itself; once the controls exist (FinishCreate) it registers the window with the
// manager and applies the rules. It also checks a stored position against the monitors,
// maximises the window and configures the tool windows it opens.
class brxTMainForm : public QMainWindow
{
    Q_OBJECT

public:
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

    QString FAppRootKey; // registry file as brxTRegistry takes it; empty: the user's own
    QString FAppKey;     // the settings key, "\Software\<short name>"

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    bool FFinished = false;
};
