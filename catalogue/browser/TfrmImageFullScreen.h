#pragma once

#include "foundation/forms/brxTForm.h"

#include <QPointer>
#include <QTimer>

class BRXTsSkinManager;
class TSettings;
class brxTDBImage;
class brxTDataSource;
class brxTMainForm;

// The viewer: a large window showing the preview of the current row of whatever data
// source it was last given, loading the full image after the browser's delay. Esc or
// minimising closes it; closing hides it and keeps its placement and magnifier power. It is
// created once and lives until the main window goes.
//
// The very first close request of a run is granted 200 ms late (tmrClose): a close that
// arrives while the window is still being set up is not lost, it merely waits.
class TfrmImageFullScreen : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int CloseDelayMs = 200;

    TfrmImageFullScreen(TSettings &ASettings, QWidget *AOwner = nullptr);
    ~TfrmImageFullScreen() override;

    Q_INVOKABLE void btnCloseClick() { close(); }
    // The placement of the settings key and the image view's settings.
    void LoadSettings();
    void SaveSettings();

    brxTDBImage *brxDBImage;
    QTimer tmrClose;
    bool FCanClose = false;
    QPointer<brxTDataSource> FDataSource;
    // Whether the last show found the settings key and took its values.
    bool FSettingsLoaded = false;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ImageChanged();
    void CloseTimer();

    TSettings &FSettings;
};

// Shows the viewer on a data source, creating it (owned by AMainForm, docked to it with a
// margin of 10) the first time; later calls only point it at the data source again.
TfrmImageFullScreen *ShowImageFullScreen(brxTMainForm *AMainForm, TSettings &ASettings, BRXTsSkinManager *ASkinManager,
                                         brxTDataSource *ADataSource);
// The viewer once it was created; null before.
TfrmImageFullScreen *frmImageFullScreen();
// Titles the viewer, when it exists, with the current row's folder and file name.
void SetImageFullScreenCaption(const QString &ACaption);
