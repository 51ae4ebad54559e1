#pragma once

#include "foundation/forms/brxTForm.h"
#include "foundation/windows/brxTMaximizeButton.h"

class brxTMainForm;

// The separate window that holds the image browser frame while the browser is detached from
// the main window (the main window creates the frame inside it). Its one button of its own,
// in the top right corner, toggles between maximised and a normal size 100 pixels inside
// each edge of its monitor. Closing it keeps its placement and frees it together with the
// frame inside, whose own settings are not saved on this path.
class TfrmImageBrowser : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int RestoredInset = brxTMaximizeButton::RestoredInset;

    explicit TfrmImageBrowser(QWidget *AOwner = nullptr);
    ~TfrmImageBrowser() override;

    void TitleButtonMouseDown();
    void LoadSettings() { LoadPlacement(); }
    void SaveSettings() const { SavePlacement(); }

    QToolButton *btnTitleMaximize = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    bool FPlaced = false;
};

// Shows the image browser window, creating it (docked to nothing, with AHost's settings key)
// when it does not exist.
TfrmImageBrowser *OpenImageBrowserForm(brxTMainForm *AHost);
// The window while it exists; null otherwise.
TfrmImageBrowser *frmImageBrowser();
