// The white-balance calibration window: created with the main window, opened from the
// Tools menu after the camera was asked for its presets, and handed the camera's answers.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/widgets/TsComboBox.h"
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"

#include <QAction>

void TfrmMain::WireCalibrateWB()
{
    frmCalibrateWB =
        brxCreateForm<TfrmCalibrateWB>(*CamController, [this](const QString &AText) { return SelectWBMode(AText); },
                                       this)
            .release();
    if (QAction *item = MenuItem(QStringLiteral("mnuToolsCalibrateWB")))
        connect(item, &QAction::triggered, this, &TfrmMain::mnuToolsCalibrateWBClick);
    connect(CamController, &brxTCamController::OnWBModePresetsListGet, this,
            [this](brxTCamController *, brxTCommand *ACmd) { CamcontrollerOnWBModePresetsListGet(*ACmd); });
    // A run under way hears its ends even when its window was closed meanwhile: otherwise
    // calibration mode, and the disabled camera controls, would stay on.
    connect(CamController, &brxTCamController::OnWBPresetSet, this, [this](brxTCamController *, brxTCommand *ACmd) {
        if (CalibrationListening())
            frmCalibrateWB->WBPresetSetComplete(*ACmd);
    });
    connect(CamController, &brxTCamController::OnWBPrecapture, this, [this](brxTCamController *, brxTCommand *ACmd) {
        if (CalibrationListening())
            frmCalibrateWB->WBPrecaptureComplete(*ACmd);
    });
}

TfrmCalibrateWB *TfrmMain::CalibrateWB() const
{
    return frmCalibrateWB;
}

bool TfrmMain::CalibrationListening() const
{
    return frmCalibrateWB && (frmCalibrateWB->isVisible() || frmCalibrateWB->Running());
}

void TfrmMain::mnuToolsCalibrateWBClick()
{
    CamController->Queue(QStringLiteral("WBMODEPRESETSLIST_GET"), 0);
    ShowCalibrateWB();
}

void TfrmMain::ShowCalibrateWB()
{
    if (!frmCalibrateWB)
        return;
    ConfigureToolWindow(*frmCalibrateWB, brxTForm::DefaultMagneticMargin);
    frmCalibrateWB->show();
    frmCalibrateWB->raise();
}

void TfrmMain::CamcontrollerOnWBModePresetsListGet(const brxTCommand &ACmd)
{
    if (!frmCalibrateWB || !frmCalibrateWB->isVisible())
        return;
    QStringList presets;
    for (const QString &preset : ACmd.FResValList)
        presets << TranslateText(preset);
    frmCalibrateWB->FillPresets(presets, ACmd.FResValInt, cbWBMode->currentText());
}

bool TfrmMain::SelectWBMode(const QString &AText)
{
    const int index = cbWBMode->findText(AText, Qt::MatchExactly);
    if (index < 0)
        return false;
    cbWBMode->setCurrentIndex(index);
    FBodySettings->UserChange(cbWBMode->objectName());
    return true;
}
