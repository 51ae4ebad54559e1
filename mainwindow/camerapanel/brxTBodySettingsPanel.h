#pragma once

#include "mainwindow/camerapanel/brxTCamSettingRow.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <span>

class BRXTsExposureMeter;
class QComboBox;
class TfrmMain;
class brxTCamController;
class brxTCommand;

// The camera panel's Body and Flash settings: every drop-down list mirrors one camera
// setting through the one pattern of brxTCamSettingRow (the camera is the master, the
// panel never invents a value), plus the readings around them: battery, exposure meter,
// flash status, exposure-mode states, ISO pinning's capture ISO and the "Card only"
// storage. Lives as long as the main window and acts on its controls by name.
class brxTBodySettingsPanel : public QObject
{
    Q_OBJECT

public:
    explicit brxTBodySettingsPanel(TfrmMain &AMain);

    // A user's choice in the named list, as if picked there; profile apply runs it too.
    void UserChange(const QString &AControl);
    QComboBox *Combo(const QString &AControl) const;
    BRXTsExposureMeter *ExposureMeter() const { return FExposureMeter; }
    // "Always reverse exposure meter" changed: the meter turns at once, back to the
    // camera's own direction when it is switched off.
    void SetExposureMeterReverse(bool AReverse);

    // The shutter speeds offered outside live view (some bodies offer fewer in it).
    const QStringList &ShutterSpeedListFull() const { return FShutterSpeedListFull; }
    void ClearShutterSpeedListFull() { FShutterSpeedListFull.clear(); }

    // The exposure-mode state of an English mode name: "Manual" 30 ... any other 34.
    static int ExposureModeState(const QString &AEnglishName);
    // Whether an exposure-mode answer is one the panel can use on that body.
    static bool ExposureModeAccepted(brxTManufacturer AMaker, brxTBody ABody, int AValue);
    // The battery read-out: "Ext" on external power (-1), else the percentage.
    static QString BatteryText(int ALevel);
    // The storage row's widths for the maker (Canon has one combined quality list).
    void pnlBodyStorageResize();

    // At connect, for a body with the built-in flash: the lists of the flash mode the panel
    // shows now (the last session's, or the profile's) are asked within the connect
    // batch, for the profile applied at its end; the other modes' lists are emptied, so
    // that no stale or stored entry is sent as the camera's choice. The lists of the
    // camera's own mode follow its answer.
    void QueueFlashModeListsAtConnect();
    // Empties the named lists: the connected body has no such setting.
    void ClearLists(std::span<const char *const> AControls);
    // Empties every list of the Flash panel: the connected body has no built-in flash.
    void ClearFlashLists();

private:
    void Wire(const brxTCamSettingRow &ARow);
    void ListArrived(const brxTCamSettingRow &ARow, const brxTCommand &ACmd);
    void ValueArrived(const brxTCamSettingRow &ARow, const brxTCommand &ACmd);
    void SetCompleted(const brxTCamSettingRow &ARow);
    void Send(const brxTCamSettingRow &ARow, QComboBox &ABox);
    void AfterList(const brxTCamSettingRow &ARow, const brxTCommand &ACmd);
    void AfterValue(const brxTCamSettingRow &ARow);
    void AfterUserChange(const brxTCamSettingRow &ARow, QComboBox &ABox);

    void CamcontrollerOnExposureModeGet(const brxTCommand &ACmd);
    void CamcontrollerOnExposureModeChange();
    void SetExposureModeStateByName(const QString &AText);
    void cbISOChange(QComboBox &ABox);
    void cbSaveMediaChange(QComboBox &ABox);
    void CamcontrollerOnISOListGet(const QComboBox &ABox);
    void WireReadings();
    void UpdateFlashControls();
    // Asks for the lists the flash mode AMode shows, unless this session has asked already.
    void AskFlashModeLists(const QString &AMode);
    bool BodyHasFeature(int AFeature) const;
    void BuildExposureMeter();
    void BuildFlashTab();

    TfrmMain &FMain;
    brxTCamController &FCamera;
    QHash<QString, QComboBox *> FCombos;
    BRXTsExposureMeter *FExposureMeter = nullptr;
    // The meter's direction as the camera last reported it.
    int FCameraMeterDirection = 0;
    QStringList FShutterSpeedListFull;
    QSet<QString> FFlashModeListsAsked; // the modes whose lists this session has asked for
};
