#pragma once

#include "foundation/forms/brxTForm.h"

class brxTAppContext;
class brxTMainForm;
class BRXTsLabel;
class TsButton;
class TsWebLabel;

// The about window: the edition's full name, its build, the maker's web address and the
// copyright line with the current year. Fixed size, white, no title-bar buttons; Esc and
// "Close" close it, which frees it. Its position is kept ("frmAboutLeft", "frmAboutTop").
class TfrmAbout : public brxTForm
{
    Q_OBJECT

public:
    TfrmAbout(const brxTAppContext &AContext, QWidget *AOwner = nullptr);
    ~TfrmAbout() override;

    BRXTsLabel *lblAppContext;
    BRXTsLabel *lblAbout;
    TsWebLabel *lblSite;
    BRXTsLabel *lblCopyright;
    TsButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    QString FFullName;
    QString FBuild;
};

// Creates the about window on first use (key and docking from the main window) and
// shows it, not modally.
TfrmAbout *ShowAbout(brxTMainForm *AHost, const brxTAppContext &AContext);
// The open about window; null while it is closed.
TfrmAbout *frmAbout();
