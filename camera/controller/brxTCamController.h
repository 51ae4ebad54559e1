#pragma once

#include "camera/controller/brxTCamCommandArgs.h"
#include "camera/controller/brxTCamLog.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamClock.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCamLogItem.h"
#include "camera/core/brxTCamThread.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTManufacturer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

// The main thread's side of the camera: starts and ends the camera thread of a
// connection, queues its commands, turns the thread's synchronous reports into events,
// keeps a command and event log while debugging and reports GUI states to its owner
// through OnStateChangeEvent. Main thread only; the objects handed to the events belong
// to the camera thread and are valid during the call only.
//
// The driver of a connection comes from the factory the program sets: the controller
// knows no maker's driver itself.
class brxTCamController : public QObject
{
    Q_OBJECT

public:
    explicit brxTCamController(QObject *AOwner = nullptr);
    ~brxTCamController() override;

    // Set before Init; a thread started without a factory ends at once.
    void SetDriverFactory(brxTCamThread::DriverFactory AFactory) { FDriverFactory = std::move(AFactory); }
    // The clock of the threads started from now on and of "date now"; the system clocks
    // when null.
    void SetClock(std::shared_ptr<const brxTCamClock> AClock);

    // ---- life cycle ----
    // Mounts a thread for the body's maker and queues CONNECT for it. False, with nothing
    // mounted, when ABody is no body's display name.
    bool Init(const QString &ABody);
    void Mount(brxTManufacturer AManufacturer);
    void UnInit();
    // Ends the mounted thread and waits for it while still serving its reports. Called
    // from inside one of the thread's reports it only asks the thread to end, since the
    // thread is waiting for that report to return.
    void Terminate();
    // Forgets a thread that does not answer: it is told to end, its late reports are
    // dropped and it is deleted whenever it ends; the controller is inactive at once.
    void KillThreadDead();
    void ClearLog();
    void SuppressExposureStatusEventEvent() { FSuppressExposureStatusEvent = true; }
    void UnsuppressExposureStatusEventEvent() { FSuppressExposureStatusEvent = false; }

    // ---- state ----
    bool Active() const { return FActive; }
    bool Uninitializing() const { return FUninitializing; }
    brxTCamThread *CamThread() const { return FCamThread; }
    brxTManufacturer Manufacturer() const { return FManufacturer; }
    brxTBody Body() const { return FBody; }
    bool CamBusy() const { return FCamBusy; }
    bool LiveViewEnabled() const { return FLiveViewEnabled; }
    bool InternalFlashDown() const { return FInternalFlashDown; }
    bool InBulbMode() const { return FInBulbMode; }
    bool InContinuousMode() const { return FInContinuousMode; }
    bool InPhaseAutoFocusing() const { return FInPhaseAutoFocusing; }
    bool InLiveViewTransition() const { return FInLiveViewTransition; }
    bool InShootNoAF() const { return FInShootNoAF; }
    bool InCalibratingWBMode() const { return FInCalibratingWBMode; }
    bool InShootAF() const { return FInPShootAF; }
    bool InLiveViewPanning() const { return FInLiveViewPanning; }
    bool ExposureStatusSuppressed() const { return FSuppressExposureStatusEvent; }
    const brxTCamLog &Log() const { return FLog; }

    // The shooting path questions for the connection's maker and body: the shoot button
    // and the focus stack go through smart live view, the long exposures through bulb.
    bool CanDo_SmartLiveView() const;
    bool CanDo_Bulb() const;

    // Published properties.
    qint32 ThreadWaitMS() const { return FThreadWaitMS; }
    void SetThreadWaitMS(qint32 AValue);
    qint32 PollFreqHZ() const { return FPollFreqHz; }
    void SetPollFreqHZ(qint32 AValue);
    bool UseOldNikonLib() const { return FUseOldNikonLib; }
    void SetUseOldNikonLib(bool AValue) { FUseOldNikonLib = AValue; }
    bool SuccessfullyConnected() const { return FSuccessfullyConnected; }
    void SetSuccessfullyConnected(bool AValue) { FSuccessfullyConnected = AValue; }

    // State setters: store the flag and report the GUI states.
    void SetCamBusy(bool AValue);
    void SetInPhaseAutoFocusing(bool AValue);
    void SetInContinuousMode(bool AValue);
    void SetInCalibratingWBMode(bool AValue);
    void SetInShootNoAF(bool AValue);
    void SetInShootAF(bool AValue);
    void SetInLiveViewTransition(bool AValue);
    void SetInBulbMode(bool AValue);
    void SetInternalFlashDown(bool AValue);
    void SetLiveViewEnabled(bool AValue);
    void SetManufacturer(brxTManufacturer AValue);

    // Debug switches: the command-stack window sets FDebug while it is open; the debug
    // menu item asks for the next live-view data block to be saved.
    bool FDebug = false;
    bool FDebug_Save_GetLiveViewImage_Data = false;

    // ---- queueing ----
    // Queues any word of the command catalogue with its arguments, filled by the word's
    // shape. False for a word that is not in the catalogue; a command queued while no
    // thread is active is dropped silently.
    bool Queue(const QString &AWord, double ADate, const brxTCamCommandArgs &AArgs = {});
    // The low-level queueing every operation ends in.
    void QueueCommand(const QString &AWord, const QString &AParamStr, const QString &AReadable, qint32 AInt,
                      QPoint APoint, double ADouble, bool ABool, qint32 AScriptID, double ADate);

    // Session and thread words.
    void Connect(double ADate, brxTBody ABody, const QString &AModulePath, qint32 AScriptID);
    void Disconnect(double ADate, qint32 AScriptID);
    void ShutDown(double ADate);
    void Cancel(qint32 AScriptID);
    void Pause(double ADate, qint32 AElapsedMS, qint32 AScriptID);
    void BatchBegin(qint32 AType);
    void BatchEnd(qint32 AType);
    void SessionMsg(double ADate, const QString &AMsg, qint32 AScriptID);
    void Comment(double ADate, const QString &AMsg, bool AIsError);
    void NOP(double ADate);
    void SetThreadWait(double ADate, qint32 AVal, qint32 AScriptID);
    void SetPollFreq(double ADate, qint32 AVal, qint32 AScriptID);
    // Sends AData at once, then queues the word so that the send shows in the log.
    void SendUDPPacket(double ADate, const QString &AAddress, quint16 APort, const QString &AData,
                       qint32 AScriptID);
    void DSUSBConnect(double ADate, qint32 AModel, qint32 AScriptID);
    void DSUSBDisconnect(double ADate, qint32 AScriptID);
    void CounterClear(double ADate, qint32 AScriptID);
    void CounterIncBy(double ADate, qint32 AVal, qint32 AScriptID);
    void LiveViewImageSave(double ADate, qint32 AScriptID);

    // Shooting.
    void ShootNoAF(double ADate, qint32 AIsBulb, qint32 AScriptID);
    void ShootNoAFRepeat(double ADate, qint32 AScriptID, qint32 ANum, double AInterval);
    void ShootAF(double ADate, qint32 AScriptID);
    void AutoFocusSet(double ADate, qint32 AScriptID);
    void BulbStart(double ADate, qint32 AScriptID);
    void BulbEnd(double ADate, qint32 AScriptID);

    // Live view and movies.
    void LiveViewEnable(double ADate, qint32 AScriptID);
    void LiveViewDisable(double ADate, qint32 AScriptID);
    void LiveViewImageGet(double ADate, qint32 AScriptID);
    void LiveViewZoomListGet(double ADate);
    void LiveViewZoomSet(double ADate, qint32 AIndex, const QString &AReadable);
    void LiveViewSetContrastAFArea(double ADate, qint32 X, qint32 Y);
    // The focus drive's step size (AValue) and one drive by it: ADrive 1 towards far, 0
    // towards near. AReadable is for the log ("Far 5").
    void LiveViewFocusStepSet(double ADate, double AValue, const QString &AReadable, qint32 AScriptID);
    void LiveViewFocusDriveSet(double ADate, qint32 ADrive, const QString &AReadable, qint32 AScriptID);
    void LiveViewContrastAutoFocusStart(double ADate);
    // AValue 1 turns the depth-of-field preview on, 0 off.
    void LiveViewDOFPreviewSet(double ADate, qint32 AValue, const QString &AReadable);
    void RecordMovieBegin(double ADate, qint32 AScriptID);
    void RecordMovieEnd(double ADate, qint32 AScriptID);
    void RecordMovieGet(double ADate, qint32 AScriptID);

    // Reads and writes the main window and the workflows call by name; every other
    // setting word goes through Queue.
    void ISOSet(double ADate, qint32 AIndex, const QString &AReadable, qint32 AScriptID);
    void SaveMediaListGet(double ADate);
    void BatteryLevelGet(double ADate);
    void ExposureStatusGet(double ADate);
    void IFStatusGet(double ADate);

    // Focus rail.
    void StackShotOpen(double ADate, qint32 AScriptID);
    void StackShotClose(double ADate, qint32 AScriptID);
    void StackshotRailReturnToZero(double ADate, qint32 AScriptID);
    void StackShotRailSetZero(double ADate, qint32 AScriptID);
    void StackShotRailStop(double ADate, qint32 AScriptID);
    void StackshotRailMove(double ADate, float AValue, bool AImmediate, const QString &AReadable,
                           qint32 AScriptID);

    // ---- reports of the mounted thread (main thread) ----
    void CamThreadCommandUpdate(brxTCommand *ACmd);
    void CamThreadEvent(const QString &AEvent, brxTCamEventData *AData);
    // Raises the command's events by the catalogue; reports of an inactive controller
    // are dropped.
    void DispatchCommand(brxTCommand *ACmd);
    void LogCommand(const brxTCommand &ACmd);
    void LogEvent(const QString &AEvent);
    void CamThreadTerminated();

    // The file the debug live-view block of the current body is saved to.
    QString LiveViewDataFileName() const;

Q_SIGNALS:
    // General.
    void OnStateChangeEvent(brxTCamController *ASender, qint32 AStateRemove, qint32 AStateAdd);
    void OnLogUpdate(brxTCamController *ASender, qint32 AIndex, brxTCamLogItem *AItem);
    void OnCommandUpdate(brxTCamController *ASender, brxTCommand *ACmd);
    void OnThreadTerminated(brxTCamController *ASender);
    void OnScriptCmd(brxTCamController *ASender, brxTCommand *ACmd);

    // Session and thread words.
    void OnConnected(brxTCamController *ASender, brxTCommand *ACmd);
    void OnDisconnected(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCancel(brxTCamController *ASender);
    void OnBatchBegin(brxTCamController *ASender, brxTCommand *ACmd);
    void OnBatchEnd(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSessionMsg(brxTCamController *ASender, brxTCommand *ACmd);
    void OnComment(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSetThreadWait(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSetPollFreq(brxTCamController *ASender, brxTCommand *ACmd);
    void OnDSUSBConnected(brxTCamController *ASender, brxTCommand *ACmd);
    void OnDSUSBDisconnected(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCounterClear(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCounterIncBy(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewImageSave(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);

    // Shooting.
    void OnShootNoAF(brxTCamController *ASender, brxTCommand *ACmd);
    void OnShootAF(brxTCamController *ASender, brxTCommand *ACmd);
    void OnAutoFocusSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnTerminateCapture(brxTCamController *ASender, brxTCommand *ACmd);

    // Live view and movies.
    void OnLiveViewEnable(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewDisable(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewImageGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewZoomListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewZoomSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewImageSizeSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnRecordMovieBegin(brxTCamController *ASender, brxTCommand *ACmd);
    void OnRecordMovieEnd(brxTCamController *ASender, brxTCommand *ACmd);
    void OnLiveViewContrastAF(brxTCamController *ASender);

    // Camera settings: read, list, write.
    void OnShutterSpeedGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnShutterSpeedListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnShutterSpeedSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnApertureGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnApertureListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnApertureSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCompensationGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCompensationListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnCompensationSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnISOGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnISOListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnISOSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureModeGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureModeListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureModeSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBModeGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBModeListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBModeSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureDelayGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureDelayListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureDelaySet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualityFormatGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualityFormatListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualityFormatSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualitySizeGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualitySizeListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnImageQualitySizeSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSaveMediaGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSaveMediaListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnSaveMediaSet(brxTCamController *ASender, brxTCommand *ACmd);

    // Other reads and writes.
    void OnBatteryLevelGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureStatusGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnExposureIndicatorDisplayGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnContShootRemainingNumGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnContShootNumSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBModePresetsListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBPresetSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnWBPrecapture(brxTCamController *ASender, brxTCommand *ACmd);
    void OnClockGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnClockSet(brxTCamController *ASender, brxTCommand *ACmd);

    // Built-in flash.
    void OnIFStatusGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeTTLListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeTTLGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeTTLSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeManualListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeManualGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeManualSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeChannelListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeChannelGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeChannelSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupAListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupAGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupASet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInTTLCompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInTTLCompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInTTLCompSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInManualCompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInManualCompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderBuiltInManualCompSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupATTLAACompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupATTLAACompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupATTLAACompSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBTTLAACompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBTTLAACompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBTTLAACompSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupAManualCompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupAManualCompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupAManualCompSet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBManualCompListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBManualCompGet(brxTCamController *ASender, brxTCommand *ACmd);
    void OnIFModeCommanderGroupBManualCompSet(brxTCamController *ASender, brxTCommand *ACmd);

    // Focus rail.
    void OnStackShotOpen(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotClose(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotGetInfo(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotRailReturnToZero(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotRailSetZero(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotRailStop(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotRailMove(brxTCamController *ASender, brxTCommand *ACmd);
    void OnStackShotLog(brxTCamController *ASender, const QString &AText);

    // Camera events.
    void OnImageTransferProgress(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnImageTransferComplete(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnMovieTransferProgress(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnMovieTransferComplete(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnMovieAddedToCard(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    // A download ended without its file: the data names the file (when the camera told)
    // and the reason.
    void OnImageTransferFailed(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnMovieTransferFailed(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void OnBatteryLevelChange(brxTCamController *ASender);
    void OnShutterSpeedChange(brxTCamController *ASender);
    void OnShutterSpeedListChange(brxTCamController *ASender);
    void OnApertureChange(brxTCamController *ASender);
    void OnApertureListChange(brxTCamController *ASender);
    void OnCompensationChange(brxTCamController *ASender);
    void OnCompensationListChange(brxTCamController *ASender);
    void OnISOChange(brxTCamController *ASender);
    void OnISOListChange(brxTCamController *ASender);
    void OnExposureModeChange(brxTCamController *ASender);
    void OnWBModeChange(brxTCamController *ASender);
    void OnExposureDelayChange(brxTCamController *ASender);
    void OnExposureStatusChange(brxTCamController *ASender);
    void OnExposureIndicatorDisplayChange(brxTCamController *ASender);
    void OnImageQualityFormatChange(brxTCamController *ASender);
    void OnImageQualitySizeChange(brxTCamController *ASender);
    void OnSaveMediaChange(brxTCamController *ASender);
    void OnSaveMediaListChange(brxTCamController *ASender);
    void OnIFStatusChange(brxTCamController *ASender);
    void OnIFModeChange(brxTCamController *ASender);
    void OnIFModeTTLChange(brxTCamController *ASender);
    void OnIFModeManualChange(brxTCamController *ASender);
    void OnIFModeChannelChange(brxTCamController *ASender);
    void OnIFModeCommanderBuiltInChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupAChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupBChange(brxTCamController *ASender);
    void OnIFModeCommanderBuiltInTTLCompChange(brxTCamController *ASender);
    void OnIFModeCommanderBuiltInManualCompChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupATTLAACompChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupBTTLAACompChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupAManualCompChange(brxTCamController *ASender);
    void OnIFModeCommanderGroupBManualCompChange(brxTCamController *ASender);
    void OnConnectionChange(brxTCamController *ASender);
    void OnFocusChange(brxTCamController *ASender);

private:
    bool QueueWord(QLatin1String AWord, double ADate, const brxTCamCommandArgs &AArgs = {});
    double Now() const;
    void ReportState(qint32 ARemove, qint32 AAdd);
    // Reports the move from one of two states to the other: into AOnState when AOn holds.
    void ReportSwitch(bool AOn, qint32 AOffState, qint32 AOnState);
    void SetFlagReportingChange(bool &AFlag, bool AValue, qint32 AState);
    // What a session held when its thread ended: nothing of it runs any more.
    void EndSessionFlags();
    void ThreadEnded(const QPointer<brxTCamThread> &AThread);
    void SaveLiveViewData(const brxTCamEventData *AData);

    bool FSuccessfullyConnected = false;
    bool FActive = false;
    brxTManufacturer FManufacturer = brxNikon;
    brxTBody FBody = brxNikon1V3;
    QPointer<brxTCamThread> FCamThread;
    brxTCamLog FLog;
    bool FSuppressExposureStatusEvent = false;
    bool FCamBusy = false;
    bool FLiveViewEnabled = false;
    bool FInternalFlashDown = false;
    bool FInBulbMode = false;
    bool FInContinuousMode = false;
    bool FInPhaseAutoFocusing = false;
    bool FInLiveViewTransition = false;
    bool FInShootNoAF = false;
    bool FInCalibratingWBMode = false;
    bool FInPShootAF = false;
    bool FInLiveViewPanning = false; // no word sets it: live-view panning is never held back
    bool FUninitializing = false;
    qint32 FThreadWaitMS = 0;
    qint32 FPollFreqHz = 0;
    bool FUseOldNikonLib = false;

    brxTCamThread::DriverFactory FDriverFactory;
    std::shared_ptr<const brxTCamClock> FClock;
    int FReportDepth = 0;                      // > 0 while a report of the thread runs
    QPointer<brxTCamThread> FWaitingFor;       // the thread Terminate waits for
    QList<QPointer<brxTCamThread>> FAbandoned; // let go by KillThreadDead, still running
};
