#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class TSettings;
class brxTAppContext;

// The window shown while the main window starts: the edition's name, its build, the
// current start-up step with a gauge, and the copyright line. No skin is loaded yet, so
// it paints itself in the colours of the skin that was active at the last exit.
class TfrmSplashScreen : public QWidget
{
    Q_OBJECT

public:
    TfrmSplashScreen(const TSettings &ASettings, const brxTAppContext &AContext);

    // Shows the step and its percentage (0..100) and repaints at once: the start-up keeps
    // the main thread busy between two steps.
    void UpdateStatus(const QString &AMsg, int APerc);

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblStatus;
    QProgressBar *gaStatus;
    QLabel *lblCopyright;
};

// Creates the splash screen (no owner) and shows it; CloseSplash closes and frees it.
TfrmSplashScreen *ShowSplash(const TSettings &ASettings, const brxTAppContext &AContext);
void CloseSplash();
// The splash screen; null once it is closed.
TfrmSplashScreen *frmSplashScreen();
