#pragma once

#include "foundation/forms/brxTForm.h"
#include "foundation/windows/brxTMaximizeButton.h"

#include <functional>

class brxTMainForm;

// The window that holds live view while it is detached from the main window. It has no
// controls of its own besides btnMaximize, which toggles between maximised and a normal
// size 200 pixels smaller than the monitor (the desktop's title bar takes no buttons of
// ours, so it sits in the window's top right corner). Closing it keeps its placement,
// hides it and calls the main window back to attach live view again; it is never freed
// before the main window.
class TfrmLiveViewExt : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int RestoredInset = brxTMaximizeButton::RestoredInset;

    explicit TfrmLiveViewExt(QWidget *AOwner = nullptr);

    // The main window's handler that moves live view back into it.
    void SetOnAttach(std::function<void()> AOnAttach) { FOnAttach = std::move(AOnAttach); }

    // Restores a maximised window; maximises any other, with a restored size that leaves
    // RestoredInset pixels of the monitor on each side.
    void ToggleMaximized();

    QToolButton *btnMaximize = nullptr;

protected:
    void closeEvent(QCloseEvent *AEvent) override;

private:
    std::function<void()> FOnAttach;
};

// Creates the detached live-view window once, hidden, with its placement loaded; later
// calls return the same window.
TfrmLiveViewExt *CreateLiveViewExt(brxTMainForm *AHost);
// The detached live-view window; null until it is created and after the main window is freed.
TfrmLiveViewExt *frmLiveViewExt();
