#pragma once

#include "camera/core/brxTCamDriver.h"
#include "tests/camera/fakes/brxTFakeCamDriver.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The parameters a driver was handed for one command.
struct brxTExecutedCommand
{
    QString Word;
    QString Str;
    qint32 Int = 0;
    QString Readable;
    QPoint Point;
    double Double = 0;
    bool Bool = false;
    qint32 ScriptID = -1;
};

// Shared between a test (main thread) and its drivers (camera thread): what the drivers
// ran, and a word whose Execute holds the camera thread until the test releases it.
class brxTDriverProbe
{
public:
    void HoldOn(const QString &AWord);
    void Release();
    // The held word's Execute has begun and waits. Tests poll it while serving reports.
    bool Held() const;
    QList<brxTExecutedCommand> Executed() const;
    int Destroyed() const;

    // Used by the driver.
    void Record(const brxTExecutedCommand &ACommand);
    void HoldIfAsked(const QString &AWord);
    void CountDestroyed();

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    QList<brxTExecutedCommand> FExecuted;
    QString FHoldWord;
    bool FHeld = false;
    bool FReleased = false;
    int FDestroyed = 0;
};

// A fake driver that also records the parameters of every command it runs.
class brxTRecordingCamDriver final : public brxTCamDriver
{
public:
    brxTRecordingCamDriver(std::shared_ptr<brxTFakeCamScript> AScript,
                           std::shared_ptr<brxTDriverProbe> AProbe);
    ~brxTRecordingCamDriver() override;

    bool Connected() const override { return FInner.Connected(); }
    bool Connect(brxTCommand &ACmd) override;
    void Disconnect(brxTCommand &ACmd) override;
    void Poll() override;
    void DSUSBConnect(brxTCommand &ACmd) override;
    void DSUSBDisconnect(brxTCommand &ACmd) override;
    bool Execute(brxTCommand &ACmd) override;

    static std::function<std::unique_ptr<brxTCamDriver>(brxTManufacturer)>
    Factory(std::shared_ptr<brxTFakeCamScript> AScript, std::shared_ptr<brxTDriverProbe> AProbe);

private:
    void Record(const brxTCommand &ACmd);

    brxTFakeCamDriver FInner;
    std::shared_ptr<brxTDriverProbe> FProbe;
};
